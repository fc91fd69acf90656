#include "app/modProt.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/TextCodec.h"

namespace
{

std::tm localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    return local;
}

ProtocolClock gClock = localNow;

std::string errorDescription(int error)
{
    char buffer[256];
    // GNU strerror_r: the description in the user's language when the locale provides one.
    return strerror_r(error, buffer, sizeof buffer);
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

void SetProtocolClock(ProtocolClock clock)
{
    gClock = clock ? clock : localNow;
}

std::string ProtocolFile()
{
    return AddBackslash(gAppPath) + "protokol.txt";
}

void InitProtocol()
{
    const std::string file = ProtocolFile();
    if (FileExists(file) && ::unlink(file.c_str()) != 0) platform::MessageBox(errorDescription(errno));
}

bool WriteProtocol(const std::string& message)
{
    try {
        const std::tm stamp = gClock();
        char when[32];
        if (std::strftime(when, sizeof when, "%d.%m.%Y %H:%M:%S", &stamp) == 0) when[0] = '\0';
        const std::string line = platform::Utf8ToWindows1252("\"" + std::string(when) + ": " + message + "\"") + "\r\n";
        const int fd = ::open(ProtocolFile().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0) {
            platform::MessageBox(errorDescription(errno));
            return false;
        }
        const bool written = writeAll(fd, line);
        const int writeError = errno;
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            platform::MessageBox(errorDescription(written ? errno : writeError));
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        platform::MessageBox(e.what());
        return false;
    }
}

// Counts how often a file is replaced by a rename onto its name (a save through a file beside it),
// as the kernel reports it (inotify on the file's directory, which must exist).
#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace testing_support {

class FileRewrites {
public:
    FileRewrites(const std::string& directory, std::string fileName) : name(std::move(fileName))
    {
        fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd >= 0 && ::inotify_add_watch(fd, directory.c_str(), IN_MOVED_TO) < 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~FileRewrites()
    {
        if (fd >= 0) ::close(fd);
    }
    FileRewrites(const FileRewrites&) = delete;
    FileRewrites& operator=(const FileRewrites&) = delete;

    bool Watching() const { return fd >= 0; }

    // The renames onto the name since the watch began (the events queued by now).
    int Count()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name == event->name) ++renames;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return renames;
    }

private:
    std::string name;
    int fd = -1;
    int renames = 0;
};

} // namespace testing_support

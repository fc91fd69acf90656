#include "options/Autostart.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "app/modMain.h"
#include "platform/Translate.h"
#include "platform/WholeFile.h"

namespace
{

namespace fs = std::filesystem;

constexpr const char* kEntryName = "korbalo.desktop";
constexpr const char* kGroup = "[Desktop Entry]";
// An entry is a few hundred bytes; a larger file of that name is no entry of ours.
constexpr std::uint64_t kMaxEntrySize = 64 * 1024;

bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool HasControlCharacter(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// The value of a string key: a backslash is written as two.
std::string EscapeString(const std::string& value)
{
    std::string escaped;
    for (const char c : value) {
        if (c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// One argument of an Exec line: quoted where the desktop's shell-like splitting would break it,
// a literal "%" doubled (it would start a field code), then escaped as every string value is.
std::string ExecArgument(const std::string& argument)
{
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    if (argument.find_first_of(kReserved) == std::string::npos) {
        quoted = argument;
    } else {
        quoted = "\"";
        for (const char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    }
    std::string doubled;
    for (const char c : quoted) {
        if (c == '%') doubled += '%';
        doubled += c;
    }
    return EscapeString(doubled);
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The keys of the main group that say whose the entry is and whether it runs.
struct EntryKeys {
    bool ours = false;
    bool hidden = false;
    bool switchedOff = false; // GNOME's session settings keep the entry and switch it off
};

// Only a regular file is read: a link of that name is someone else's arrangement.
bool ReadEntry(const std::string& file, std::string& bytes)
{
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    int error = 0;
    return platform::ReadWholeFile(file, bytes, error, kMaxEntrySize);
}

EntryKeys ReadKeys(const std::string& bytes)
{
    EntryKeys keys;
    bool inGroup = false;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = Trim(bytes.substr(from, end - from));
        from = end + 1;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inGroup = line == kGroup;
            continue;
        }
        const auto equals = line.find('=');
        if (!inGroup || equals == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        if (key == kAutostartMark)
            keys.ours = value == "true";
        else if (key == "Hidden")
            keys.hidden = value == "true";
        else if (key == "X-GNOME-Autostart-enabled")
            keys.switchedOff = value == "false";
    }
    return keys;
}

bool IsOurs(const std::string& file)
{
    std::string bytes;
    return ReadEntry(file, bytes) && ReadKeys(bytes).ours;
}

} // namespace

std::string AutostartFile(const platform::EnvironmentLookup& environment)
{
    std::string config;
    if (const auto xdg = environment("XDG_CONFIG_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/')
        config = *xdg;
    else
        config = (fs::path(platform::HomeDirectory(environment)) / ".config").string();
    return (fs::path(config) / "autostart" / kEntryName).lexically_normal().string();
}

std::string AutostartFile()
{
    return AutostartFile(platform::RealEnvironment);
}

std::string AutostartProgram(const std::string& programFile)
{
    std::error_code error;
    fs::path program = programFile.empty() ? fs::read_symlink("/proc/self/exe", error) : fs::path(programFile);
    if (const fs::path real = fs::weakly_canonical(fs::absolute(program, error), error); !error) program = real;
    // The layout of an install (cmake/Install.cmake): <prefix>/lib/korbalo/ and <prefix>/bin/korbalo,
    // the launcher that finds the display before it starts the program.
    const fs::path directory = program.parent_path();
    if (directory.filename() == "korbalo" && directory.parent_path().filename() == "lib") {
        const fs::path launcher = directory.parent_path().parent_path() / "bin" / "korbalo";
        struct stat info {};
        if (::stat(launcher.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(launcher.c_str(), X_OK) == 0)
            return launcher.string();
    }
    return program.string();
}

std::string AutostartEntry(const std::string& program)
{
    if (program.empty() || HasControlCharacter(program) || !IsUtf8(program)) return "";
    return std::string(kGroup) +
           "\n"
           "Type=Application\n"
           "Name=Korbalo\n"
           "GenericName=Zwischenablage-Verwaltung\n"
           "Comment=Inhalte der Zwischenablage mit allen Formaten sammeln, ordnen und wieder einfügen\n"
           "Exec=" +
           ExecArgument(program) + " " + kStartInTrayArgument +
           "\n"
           // Once the program is uninstalled, the desktop passes the entry over.
           "TryExec=" +
           EscapeString(program) +
           "\n"
           "Icon=korbalo\n"
           "Terminal=false\n"
           "StartupNotify=false\n" +
           kAutostartMark + "=true\n";
}

bool AutostartIsOn(const std::string& file)
{
    std::string bytes;
    if (!ReadEntry(file, bytes)) return false;
    const EntryKeys keys = ReadKeys(bytes);
    return keys.ours && !keys.hidden && !keys.switchedOff;
}

bool SetAutostart(const std::string& file, bool on, const std::string& program, std::string& problem)
{
    problem.clear();
    int error = 0;
    if (!on) {
        if (!IsOurs(file) || ::unlink(file.c_str()) == 0 || errno == ENOENT) return true;
        problem = platform::DescribeFileError(errno);
        return false;
    }
    const std::string entry = AutostartEntry(program);
    if (entry.empty()) {
        problem = TrText("Autostart", "Der Pfad des Programms kann in keinem Autostart-Eintrag stehen: ") + program;
        return false;
    }
    if (std::string bytes; ReadEntry(file, bytes) && bytes == entry) return true;
    platform::MakePrivateDirectories(fs::path(file).parent_path().string());
    if (platform::ReplaceFileAtomically(file, entry, error)) return true;
    problem = platform::DescribeFileError(error);
    return false;
}

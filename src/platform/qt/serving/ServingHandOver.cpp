#include "platform/qt/serving/ServingHandOver.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/WriteAll.h"
#include "platform/qt/session/DesktopSession.h"
#include "platform/qt/x11/X11Desktop.h"

extern char** environ;

namespace platform
{

namespace
{

// Descriptors handed to the serving process are first moved above the numbers they get there,
// so that no dup2 overwrites a source still to be placed.
constexpr int kFirstHighDescriptor = 10;

int MoveHigh(int fd)
{
    if (fd < 0) return -1;
    const int high = fcntl(fd, F_DUPFD_CLOEXEC, kFirstHighDescriptor);
    ::close(fd);
    return high;
}

void Close(int& fd)
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}


// The serving process's environment: the program's, without what would make a background
// process part of the desktop session (session management restarts its clients at the next
// log-in) or load the desktop's theme plug-ins for a process that shows nothing. The display is
// the program's own.
std::vector<std::string> ServingEnvironment()
{
    std::string display = X11DisplayName();
    static const char* const dropped[] = {"SESSION_MANAGER=",    "QT_QPA_PLATFORM=",      "QT_QPA_PLATFORMTHEME=",
                                          "DESKTOP_STARTUP_ID=", "XDG_ACTIVATION_TOKEN=", "DISPLAY="};
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        if (text.starts_with("DISPLAY=") && display.empty()) display = text.substr(8);
        if (std::none_of(std::begin(dropped), std::end(dropped),
                         [&](const char* prefix) { return text.starts_with(prefix); }))
            environment.emplace_back(text);
    }
    if (!display.empty()) environment.push_back("DISPLAY=" + display);
    environment.push_back(std::string("QT_QPA_PLATFORM=") + kWindowPlatform);
    environment.emplace_back("QT_QPA_PLATFORMTHEME=generic");
    return environment;
}

class SpawnSetup
{
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

} // namespace

ClipboardManagerState ProbeClipboardManager(int answerMs)
{
    xcb_connection_t* connection = X11Connection();
    const std::uint32_t manager = X11Atom("CLIPBOARD_MANAGER");
    if (!connection || !manager) return ClipboardManagerState::Absent;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager), nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    std::free(reply);
    if (!owned) return ClipboardManagerState::Absent;

    // Asked over a connection of its own: Qt's connection hands every event to Qt.
    const std::string display = X11DisplayName();
    int screenNumber = 0;
    xcb_connection_t* own = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    const auto close = [&](ClipboardManagerState state) {
        xcb_disconnect(own); // takes the window and its property along
        return state;
    };
    if (xcb_connection_has_error(own)) return close(ClipboardManagerState::Silent);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(own));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0) return close(ClipboardManagerState::Silent);
    const auto intern = [&](const char* name) {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            own, xcb_intern_atom(own, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const std::uint32_t value = atom ? atom->atom : XCB_NONE;
        std::free(atom);
        return value;
    };
    const std::uint32_t managerAtom = intern("CLIPBOARD_MANAGER");
    const std::uint32_t targets = intern("TARGETS");
    const std::uint32_t property = intern("KORBALO_MANAGER_TARGETS");
    const std::uint32_t window = xcb_generate_id(own);
    xcb_create_window(own, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // Every owner answers a conversion, if only with a refusal; one that does not is stuck or gone.
    xcb_convert_selection(own, window, managerAtom, targets, property, XCB_CURRENT_TIME);
    xcb_flush(own);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerMs);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(own)) {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            const bool answer = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY && notify->requestor == window &&
                                notify->selection == managerAtom;
            std::free(event);
            if (answer) return close(ClipboardManagerState::Answers);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(own)) return close(ClipboardManagerState::Silent);
        pollfd wait{xcb_get_file_descriptor(own), POLLIN, 0};
        ::poll(&wait, 1, static_cast<int>(left.count()));
    }
}

std::string ServingProgramPath()
{
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/korbalo-serve")).toStdString();
}

ServingHandOver::ServingHandOver(const std::string& clipFile)
{
    if (clipFile.empty()) return;
    // O_NONBLOCK: a FIFO put in the clip's place does not hang the exit.
    int fd = ::open(clipFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat info;
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) Close(fd);
    clip = MoveHigh(fd);
}

ServingHandOver::~ServingHandOver()
{
    Close(clip);
    Close(copy);
}

bool ServingHandOver::clipHolds(const char* bytes, std::size_t size, std::int64_t offset) const
{
    if (clip < 0 || offset < 0) return false;
    constexpr std::size_t kPiece = 1u << 20;
    const auto buffer = std::make_unique<char[]>(std::min(size, kPiece) + 1);
    std::size_t done = 0;
    while (done < size) {
        const std::size_t want = std::min(size - done, kPiece);
        const ssize_t got =
            ::pread(clip, buffer.get(), want, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || std::memcmp(buffer.get(), bytes + done, static_cast<std::size_t>(got)) != 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool ServingHandOver::appendCopy(const char* bytes, std::size_t size, std::int64_t& offset)
{
    if (copy < 0) copy = MoveHigh(memfd_create("korbalo-serve", MFD_CLOEXEC));
    if (copy < 0 || ::lseek(copy, static_cast<off_t>(copySize), SEEK_SET) != static_cast<off_t>(copySize) ||
        !WriteAll(copy, bytes, size))
        return false;
    offset = copySize;
    copySize += static_cast<std::int64_t>(size);
    return true;
}

void ServingHandOver::Add(const OutgoingFormat& format, const char* bytes, std::size_t size, std::int64_t clipOffset)
{
    if (!bytes || size == 0) return;
    const auto known = std::find_if(sources.begin(), sources.end(),
                                    [&](const Source& s) { return s.bytes == bytes && s.size == size; });
    Source source{bytes, size, ServedSource::ClipFile, clipOffset};
    if (known != sources.end()) {
        source = *known;
    } else {
        if (!clipHolds(bytes, size, clipOffset)) {
            source.source = ServedSource::Copy;
            if (!appendCopy(bytes, size, source.offset)) return;
        }
        sources.push_back(source);
    }
    formats.push_back(ServedFormat{format.mimeType, source.source, source.offset, static_cast<std::int64_t>(size),
                                   format.conversion});
}

bool ServingHandOver::Start(const std::string& program, int timeoutMs)
{
    // A display that went away (the session ended) has no clipboard to keep.
    xcb_connection_t* connection = X11Connection();
    if (formats.empty() || !connection || xcb_connection_has_error(connection)) return false;
    const QByteArray description = DescribeServedFormats(formats);
    int input = MoveHigh(memfd_create("korbalo-serve-formats", MFD_CLOEXEC));
    int status[2] = {-1, -1};
    const auto closeAll = [&] {
        Close(input);
        Close(status[0]);
        Close(status[1]);
    };
    if (input < 0 || !WriteAll(input, description.constData(), static_cast<std::size_t>(description.size())) ||
        ::lseek(input, 0, SEEK_SET) != 0 || pipe2(status, O_CLOEXEC) != 0) {
        closeAll();
        return false;
    }
    status[1] = MoveHigh(status[1]);

    SpawnSetup setup;
    posix_spawn_file_actions_t* actions = &setup.actions;
    posix_spawn_file_actions_adddup2(actions, input, 0);
    posix_spawn_file_actions_adddup2(actions, status[1], 1);
    posix_spawn_file_actions_addopen(actions, 2, "/dev/null", O_WRONLY, 0);
    if (clip >= 0)
        posix_spawn_file_actions_adddup2(actions, clip, kServedClipFileDescriptor);
    else
        posix_spawn_file_actions_addopen(actions, kServedClipFileDescriptor, "/dev/null", O_RDONLY, 0);
    if (copy >= 0)
        posix_spawn_file_actions_adddup2(actions, copy, kServedCopyDescriptor);
    else
        posix_spawn_file_actions_addopen(actions, kServedCopyDescriptor, "/dev/null", O_RDONLY, 0);
    // Nothing else of the program: no X connection, no lock, no pipe of whoever started it.
    posix_spawn_file_actions_addclosefrom_np(actions, kServedCopyDescriptor + 1);

    // A session of its own, no signal blocked or ignored because the program had it so.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGCHLD, SIGTTIN, SIGTTOU, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, signal);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);

    std::vector<std::string> environment = ServingEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string name = "korbalo-serve";
    char* argv[] = {name.data(), nullptr};

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), actions, &setup.attributes, argv, envp.data());
    Close(status[1]);
    Close(input);
    if (spawned != 0) {
        closeAll();
        return false;
    }

    // "ok" once it owns the clipboard; the end of the pipe without it: it gave up.
    char answer[3] = {};
    std::size_t got = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got < sizeof answer) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{status[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = ::read(status[0], answer + got, sizeof answer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    closeAll();
    const bool owns = got == sizeof answer && std::memcmp(answer, "ok\n", sizeof answer) == 0;
    // One that gave up is gone already; one still starting is left to finish on its own.
    if (!owns) waitpid(pid, nullptr, WNOHANG);
    return owns;
}

void NoticeClipboardTaken(int timeoutMs)
{
    // Qt learns of the loss from the selection-clear event the server sent when the serving
    // process took over; until it handles it, Qt's exit would still offer the clipboard to a
    // clipboard manager and wait for the answer.
    QClipboard* clipboard = QGuiApplication::clipboard();
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(timeoutMs);
    while (clipboard->ownsClipboard() && bound.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform

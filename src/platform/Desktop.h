// What the program asks of the desktop beyond the clipboard: message boxes, the beep, the busy
// pointer, the help viewer and the running instance. One object serves the process; the desktop
// half installs the real one, tests install a recorder. Without either, a headless object
// answers every message box with its default button.
#pragma once

#include <string>

#include "platform/Win32Types.h"

namespace platform {

// Message box styles and answers (the values of the Windows message box).
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_BUTTONMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The application title: caption of every message box without a title of its own, and the
// application name of the settings store.
inline constexpr const char* kApplicationTitle = "Zorvex";

struct MessageBoxRequest {
    std::string text;
    std::string title; // already resolved: kApplicationTitle when the caller gave none
    UINT style = MB_OK;
    int defaultAnswer() const; // the answer of the preselected button
};

enum class HelpCommand { Context, Contents, Search };

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    virtual void beep() = 0;
    virtual void setBusy(bool busy) = 0; // hourglass pointer on / back to the previous pointer
    // Opens the help viewer; false when the topic cannot be shown.
    virtual bool showHelp(HWND owner, HelpCommand command, std::uint32_t context) = 0;
    // Takes the per-user lock that makes this process the one running instance, and holds it for
    // the life of the process; true when another instance of this user holds it.
    virtual bool otherInstanceRunning() = 0;
    // Asks the running instance for a top-level window with this caption; when it has one, the
    // running instance restores it if minimised and brings it to the front. A running instance
    // still starting answers once its start-up is finished.
    virtual bool activateOtherInstanceWindow(const std::string& caption) = 0;
    // Where this process holds the lock; "" when it holds none.
    virtual std::string instanceLockPlace() const { return {}; }
    // Start-up is finished: waiting activation requests are answered from now on.
    virtual void startupFinished() {}
};

Desktop& desktop();
void SetDesktop(Desktop* desktop); // nullptr restores the headless object

// The message box of the program: title "" means the application title.
int MessageBox(const std::string& text, UINT style = MB_OK, const std::string& title = "");

// Busy pointer for the life of a scope.
class BusyCursor {
public:
    BusyCursor() { desktop().setBusy(true); }
    ~BusyCursor() { desktop().setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform

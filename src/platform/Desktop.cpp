#include "platform/Desktop.h"

namespace platform {

int MessageBoxRequest::defaultAnswer() const
{
    const UINT buttons = style & MB_BUTTONMASK;
    const int index = static_cast<int>((style & MB_DEFMASK) >> 8);
    switch (buttons) {
    case MB_OKCANCEL:
        return index == 1 ? IDCANCEL : IDOK;
    case MB_YESNOCANCEL:
        return index == 2 ? IDCANCEL : (index == 1 ? IDNO : IDYES);
    case MB_YESNO:
        return index == 1 ? IDNO : IDYES;
    case MB_RETRYCANCEL:
        return index == 1 ? IDCANCEL : IDRETRY;
    default:
        return IDOK;
    }
}

namespace {

// Without a desktop every question takes its preselected answer; nothing is shown.
class HeadlessDesktop final : public Desktop {
public:
    int messageBox(const MessageBoxRequest& request) override { return request.defaultAnswer(); }
    void beep() override {}
    void setBusy(bool) override {}
    bool showHelp(HWND, HelpCommand, std::uint32_t) override { return false; }
    bool otherInstanceRunning() override { return false; }
    bool activateOtherInstanceWindow(const std::string&) override { return false; }
};

HeadlessDesktop gHeadless;
Desktop* gDesktop = &gHeadless;

} // namespace

Desktop& desktop() { return *gDesktop; }

void SetDesktop(Desktop* desktop) { gDesktop = desktop ? desktop : &gHeadless; }

int MessageBox(const std::string& text, UINT style, const std::string& title)
{
    MessageBoxRequest request;
    request.text = text;
    request.title = title.empty() ? std::string(kApplicationTitle) : title;
    request.style = style;
    return gDesktop->messageBox(request);
}

} // namespace platform

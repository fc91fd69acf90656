#include "app/modHelp.h"

#include <exception>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"

std::string gHelpFile = kHelpFile;

namespace
{

void showHelp(platform::HWND owner, platform::HelpCommand command, std::uint32_t context)
{
    if (gHelpFile.empty()) {
        platform::MessageBox(TrText("modHelp", "Es wurde keine Hilfedatei in diesem Projekt festgelegt."), platform::MB_ICONINFORMATION,
                             kAppTitle);
        return;
    }
    std::string failure;
    try {
        if (!platform::desktop().showHelp(owner, command, context))
            failure = TrText("modHelp", "Die Hilfe konnte nicht angezeigt werden.");
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) platform::MessageBox(failure);
}

} // namespace

void ShowHelpContext(platform::HWND owner, std::uint32_t context)
{
    showHelp(owner, platform::HelpCommand::Context, context);
}

void ShowHelpIndex(platform::HWND owner, bool search)
{
    showHelp(owner, search ? platform::HelpCommand::Search : platform::HelpCommand::Contents, 0);
}

#include "ui/main/Confirm.h"

#include "platform/Desktop.h"

bool Confirm(const std::string& question, const std::string& title)
{
    return platform::MessageBox(question, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2,
                                title) == platform::IDYES;
}

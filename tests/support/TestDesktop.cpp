#include "support/TestDesktop.h"

namespace testing_support {

TestDesktop::TestDesktop()
{
    platform::SetDesktop(this);
    platform::SetSettingsBackend(&settings);
}

TestDesktop::~TestDesktop()
{
    platform::SetDesktop(nullptr);
    platform::SetSettingsBackend(nullptr);
}

int TestDesktop::messageBox(const platform::MessageBoxRequest& request)
{
    shown.push_back(request);
    if (whileMessageBoxOpen)
        whileMessageBoxOpen();
    if (answers.empty())
        return request.defaultAnswer();
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

bool TestDesktop::showHelp(platform::HWND owner, platform::HelpCommand command, std::uint32_t context)
{
    helpRequests.push_back({owner, command, context});
    return helpResult;
}

bool TestDesktop::activateOtherInstanceWindow(const std::string& caption)
{
    activationRequests.push_back(caption);
    return instanceRunning && caption == otherInstanceCaption;
}

std::vector<std::string> TestDesktop::texts() const
{
    std::vector<std::string> result;
    for (const auto& request : shown)
        result.push_back(request.text);
    return result;
}

} // namespace testing_support

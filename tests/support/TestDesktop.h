// A desktop for tests: records every message box, beep and help request, and answers message
// boxes from a queue (the preselected button when the queue is empty). Installs itself for the
// life of the object and also gives the test a fresh in-memory settings store.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Settings.h"

namespace testing_support {

struct HelpRequest {
    platform::HWND owner;
    platform::HelpCommand command;
    std::uint32_t context;
};

class TestDesktop final : public platform::Desktop {
public:
    TestDesktop();
    ~TestDesktop() override;

    int messageBox(const platform::MessageBoxRequest& request) override;
    void beep() override { ++beeps; }
    void setBusy(bool busy) override { busyCalls.push_back(busy); }
    bool showHelp(platform::HWND owner, platform::HelpCommand command, std::uint32_t context) override;
    bool otherInstanceRunning() override { return instanceRunning; }
    bool activateOtherInstanceWindow(const std::string& caption) override;
    std::string instanceLockPlace() const override { return lockPlace; }
    void startupFinished() override
    {
        if (onStartupFinished) onStartupFinished();
    }

    void answerNext(int answer) { answers.push_back(answer); }
    std::vector<std::string> texts() const; // the texts of all message boxes shown

    std::vector<platform::MessageBoxRequest> shown;
    std::deque<int> answers;
    int beeps = 0;
    std::vector<bool> busyCalls;
    std::vector<HelpRequest> helpRequests;
    bool helpResult = true;
    bool instanceRunning = false;
    std::string otherInstanceCaption; // the caption the running instance's main window has
    std::vector<std::string> activationRequests;
    std::string lockPlace;
    std::function<void()> onStartupFinished;
    std::function<void()> whileMessageBoxOpen; // runs inside every message box, before it answers
    platform::MemorySettingsBackend settings;
};

} // namespace testing_support

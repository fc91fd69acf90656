// The desktop of the real program: Qt message boxes (through the modal seam), beep, busy
// pointer, the help window and the running instance of this user.
#pragma once

#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/Desktop.h"
#include "platform/InstanceLock.h"
#include "platform/qt/shell/InstanceServer.h"
#include "platform/qt/shell/Translations.h"

class QMessageBox;

namespace platform
{

class HelpViewer;

class QtDesktop final : public Desktop
{
public:
    // helpDirectory is asked each time help is opened (the directory is known only once start-up
    // has found the application's resources). lockPlace chooses where the instance lock lies
    // (empty: ChooseLockPlace for this user); a later start waits up to startWaitMs for the
    // running instance to answer.
    explicit QtDesktop(std::function<QString()> helpDirectory, std::function<LockPlace()> lockPlace = {},
                       int startWaitMs = kStartWaitMs);
    ~QtDesktop() override;

    // Long enough for a running instance to get through its splash and the load of its window.
    static constexpr int kStartWaitMs = 15000;

    int messageBox(const MessageBoxRequest& request) override;
    void beep() override;
    void setBusy(bool busy) override;
    bool showHelp(HWND owner, HelpCommand command, std::uint32_t context) override;
    bool otherInstanceRunning() override;
    bool activateOtherInstanceWindow(const std::string& caption) override;
    std::string instanceLockPlace() const override;
    void startupFinished() override;

    HelpViewer* helpViewer() const; // nullptr before help was first asked for

    // The message box of a request, as it is shown; the answer of a clicked standard button.
    static std::unique_ptr<QMessageBox> BuildMessageBox(const MessageBoxRequest& request);
    static int AnswerOf(int standardButton, UINT style);

private:
    void listenForLaterStarts();
    void tellNoLock(const std::string& place, const std::string& problem);

    std::function<QString()> helpDirectory;
    std::function<LockPlace()> lockPlace;
    int startWaitMs;
    InstanceLock lock;
    std::string lockDirectory; // set while the lock is held
    QString serverName;
    QDeadlineTimer answerDeadline;          // of the running instance, for a later start
    std::unique_ptr<InstanceServer> server; // declared after the lock: its socket goes first
    QPointer<HelpViewer> viewer;
    int busyDepth = 0;
};

} // namespace platform

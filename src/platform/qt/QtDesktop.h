// The desktop of the real program: Qt message boxes (through the modal seam), beep, busy
// pointer, the help window and the running instance of this user.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/Desktop.h"
#include "platform/qt/InstanceServer.h"

class QMessageBox;

namespace platform
{

class HelpViewer;

// Loads Qt's German translations (standard buttons "Ja", "Nein", "Abbrechen") into the
// application; false when they are not installed.
bool InstallGermanTranslations();

class QtDesktop final : public Desktop
{
public:
    // helpDirectory is asked each time help is opened (the directory is known only once start-up
    // has found the application's resources).
    explicit QtDesktop(std::function<QString()> helpDirectory, QString instanceName = DefaultInstanceName());
    ~QtDesktop() override;

    int messageBox(const MessageBoxRequest& request) override;
    void beep() override;
    void setBusy(bool busy) override;
    bool showHelp(HWND owner, HelpCommand command, std::uint32_t context) override;
    bool otherInstanceRunning() override;
    bool activateOtherInstanceWindow(const std::string& caption) override;

    // Starts answering second instances; called once start-up is past the instance check.
    bool startInstanceServer();
    HelpViewer* helpViewer() const; // nullptr before help was first asked for

    // The message box of a request, as it is shown; the answer of a clicked standard button.
    static std::unique_ptr<QMessageBox> BuildMessageBox(const MessageBoxRequest& request);
    static int AnswerOf(int standardButton, UINT style);

private:
    std::function<QString()> helpDirectory;
    QString instanceName;
    std::unique_ptr<InstanceServer> server;
    QPointer<HelpViewer> viewer;
    int busyDepth = 0;
};

} // namespace platform

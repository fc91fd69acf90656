// "Info zu Korbalo": product, version, and two ways out: the desktop's system-information program
// (where one is installed) and the homepage link delivered beside the program (where it is).
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include "ui/dialogs/DialogOpenFlag.h"

class QLabel;
class QPushButton;

class frmAbout final : public QDialog
{
public:
    // The link file in the program directory: a freedesktop entry of Type=Link.
    static constexpr const char* kLinkFile = "Korbalo-Homepage.desktop";

    explicit frmAbout(QWidget* parent = nullptr);

    void done(int result) override;

    // The first system-information program found on PATH; "" when there is none.
    static QString FindSystemInfoProgram();
    // The web address of a link file; empty when the file is missing, is not a link, or names
    // anything but an http or https address.
    static QUrl ReadLinkFileUrl(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void StartSystemInfo();
    void OpenHomepage();

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
    QPushButton* cmdHomepage;
    QString systemInfoProgram;
    QUrl homepage;
    DialogOpenFlag dialogOpen;
};

// Opens the window modally, owned by owner (the main window).
void ShowAboutDialog(QWidget* owner);

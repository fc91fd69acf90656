#include "ui/frmMain.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/modMain.h"

frmMain* gMainForm = nullptr;

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(gProductTitle.empty() ? kProductTitle : gProductTitle));
}

frmMain::~frmMain()
{
    if (gMainForm == this) gMainForm = nullptr;
}

void frmMain::load()
{
    // Twice the size of a dialog, centred on the screen the window opens on.
    resize(820, 580);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - rect().center());
    }
}

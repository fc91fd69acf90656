#include "ui/dialogs/frmSplash.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/modMain.h"
#include "platform/Translate.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/Translations.h"
#include "ui/Version.h"

std::string VersionText()
{
    return TrText("frmSplash", "Version ") + kVersionNumber;
}

namespace
{

QPointer<frmSplash> gModeless;

} // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Not the product title: a second start looks for the main window by exactly that caption.
    setWindowTitle(QString::fromLatin1(kProductTitle) + Tr("frmSplash", " - Startbild"));
    // A frameless dialog, not Qt::SplashScreen: showing a splash screen runs pending events
    // before the modal loop has started, and a close among them would be lost.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setStyleSheet(QStringLiteral("#Frame1 { background: #ffffff; border: 1px solid #1d4a7d; }"
                                        "#Band { background: #2f6fb5; }"
                                        "#lblClose { color: #ffffff; }"));

    auto* band = new QFrame(panel);
    band->setObjectName(QStringLiteral("Band"));
    band->setFixedHeight(12);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/icons/korbalo.svg")).pixmap(64, 64));
    icon->setFixedSize(72, 72);
    icon->setAlignment(Qt::AlignCenter);

    lblProduct = new QLabel(QString::fromLatin1(kProductTitle), panel);
    lblProduct->setObjectName(QStringLiteral("lblProduct"));
    QFont productFont = lblProduct->font();
    productFont.setPointSizeF(productFont.pointSizeF() * 2.4);
    productFont.setBold(true);
    lblProduct->setFont(productFont);
    lblProduct->setStyleSheet(QStringLiteral("color: #1d4a7d;"));

    auto* lblDescription = new QLabel(Tr("frmSplash", "Clipboard-Manager für den Linux-Desktop"), panel);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));

    lblVersion = new QLabel(QString::fromStdString(VersionText()), panel);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont versionFont = lblVersion->font();
    versionFont.setBold(true);
    lblVersion->setFont(versionFont);

    lblClose = new QLabel(Tr("frmSplash", "Schließen"), panel);
    lblClose->setObjectName(QStringLiteral("lblClose"));
    lblClose->setToolTip(Tr("frmSplash", "Fenster schließen"));
    lblClose->setCursor(Qt::PointingHandCursor);
    lblClose->setStyleSheet(QStringLiteral("color: #2f6fb5; text-decoration: underline;"));
    lblClose->installEventFilter(this);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(lblProduct);
    texts->addWidget(lblDescription);
    texts->addSpacing(10);
    texts->addWidget(lblVersion);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(20, 18, 24, 6);
    body->setSpacing(16);
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addLayout(texts, 1);

    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(20, 0, 14, 10);
    foot->addStretch(1);
    foot->addWidget(lblClose);

    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    inner->addWidget(band);
    inner->addLayout(body, 1);
    inner->addLayout(foot);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);

    setFixedSize(440, 200);
}

void frmSplash::SetDisplayTime(int milliseconds)
{
    displayTime = milliseconds;
}

void frmSplash::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && !dialogOpen.Loaded()) {
        dialogOpen.Load();
        if (!parentWidget())
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                move(screen->availableGeometry().center() - rect().center());
        Timer1->start(displayTime);
    }
    QDialog::showEvent(event);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblClose && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSplash::done(int result)
{
    Timer1->stop();
    dialogOpen.Unload();
    QDialog::done(result);
}

void ShowSplashWindow(QWidget* owner, bool modal)
{
    if (modal) {
        frmSplash splash(owner);
        platform::ExecModal(splash);
        return;
    }
    if (!gModeless) {
        gModeless = new frmSplash(owner);
        gModeless->setAttribute(Qt::WA_DeleteOnClose);
    }
    gModeless->show();
    gModeless->raise();
    gModeless->activateWindow();
}

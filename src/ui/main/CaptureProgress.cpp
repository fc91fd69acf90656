#include "ui/main/CaptureProgress.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/modMain.h"
#include "app/modProt.h"
#include "platform/qt/shell/Translations.h"

namespace
{

CaptureProgress* gRunning = nullptr;
int gSilenceMs = 0;
int gShowAfterMs = 0;

int Silence()
{
    return gSilenceMs > 0 ? gSilenceMs : CaptureProgress::kSilenceMs;
}

// Input that acts on a window: what the capture holds back from all but its progress window.
bool IsActingInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

CaptureProgress::CaptureProgress(QWidget* mainWindow) : transfer(Silence()), mainWindow(mainWindow), previous(gRunning)
{
    gRunning = this;
    transfer.onProgress = [this](const QString& what, std::uint64_t count) { progress(what, count); };
    transfer.onWaiting = [this](const QString& what) { waitingFor(what); };
    showTimer.setSingleShot(true);
    connect(&showTimer, &QTimer::timeout, this, &CaptureProgress::show);
    showTimer.start(gShowAfterMs > 0 ? gShowAfterMs : kShowAfterMs);
    qApp->installEventFilter(this);
}

CaptureProgress::~CaptureProgress()
{
    qApp->removeEventFilter(this);
    delete dialog.data();
    gRunning = previous;
}

CaptureProgress* CaptureProgress::Running()
{
    return gRunning;
}

void CaptureProgress::RequestClose()
{
    closeRequested = true;
    transfer.Cancel();
}

QDialog* CaptureProgress::Window() const
{
    return dialog.data();
}

void CaptureProgress::SetTimesForTests(int silenceMs, int showAfterMs)
{
    gSilenceMs = silenceMs;
    gShowAfterMs = showAfterMs;
}

bool CaptureProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsActingInput(event->type())) return false;
    // The progress window and a message box the capture shows (a write error) take input.
    const QWidget* open[] = {dialog.data(), QApplication::activeModalWidget()};
    for (const QWidget* taker : open) {
        if (!taker) continue;
        if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == taker) return false;
        if (const auto* window = qobject_cast<QWindow*>(watched); window && window == taker->windowHandle())
            return false;
    }
    return true;
}

void CaptureProgress::show()
{
    if (dialog || transfer.Stopped()) return;
    // A window of its own, not one that belongs to the main window: it is seen also while the
    // main window is minimised, as it is after a capture with "IconAfterSnap".
    auto* window = new QDialog(nullptr, Qt::Dialog);
    window->setObjectName(QStringLiteral("frmErfassen"));
    window->setWindowTitle(Tr("CaptureProgress", "Erfassen"));
    // Not modal: a modal window would keep the main window from closing.
    window->setWindowModality(Qt::NonModal);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Closing it cancels the capture, never ends the program (the main window may be in the tray).
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // The user may still be typing in the program that copied: a Return meant for it must not
    // land on "Abbrechen".
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    text = new QLabel(window);
    text->setObjectName(QStringLiteral("lblFormat"));
    text->setTextFormat(Qt::PlainText); // the format name comes from the other program
    text->setMinimumWidth(320);
    auto* cancel = new QPushButton(Tr("CaptureProgress", "Abbrechen"), window);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    cancel->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    layout->addLayout(buttons);
    // "Abbrechen", Escape and the window's own close all end the capture.
    connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    connect(window, &QDialog::rejected, this, [this] { transfer.Cancel(); });
    dialog = window;
    showText();
    window->adjustSize();
    if (mainWindow && mainWindow->isVisible() && !mainWindow->isMinimized())
        window->move(mainWindow->geometry().center() - window->rect().center());
    window->show();
}

void CaptureProgress::progress(const QString& what, std::uint64_t count)
{
    current = what;
    bytes = count;
    awaiting = false;
    showText();
}

void CaptureProgress::waitingFor(const QString& what)
{
    current = what;
    awaiting = true;
    showText();
    if (gDebugMode) WriteProtocol("Erfassen: " + labelText().toStdString());
}

QString CaptureProgress::labelText() const
{
    return current + QStringLiteral(": ") +
           (awaiting ? Tr("CaptureProgress", "Warten auf die Anwendung ...")
                     : QLocale(QLocale::German).toString(static_cast<qulonglong>(bytes)) + Tr("CaptureProgress", " Bytes"));
}

void CaptureProgress::showText()
{
    if (text) text->setText(labelText());
}

// What a capture shows and guards while it reads the other application's data: the limit on the
// owner's silence in the middle of a transfer, a window "Erfassen" with the format and bytes so
// far (or that the capture waits for the application) and "Abbrechen" once the capture has taken
// longer than a second, and the program's windows held still meanwhile — they paint and can be
// moved or closed, but clicks and keys that would change the tree under the capture wait for its
// end (only the progress window takes them).
//
// Five seconds of silence within a transfer: a local owner sends its next chunk at once and a
// remote one (ssh -X) within a second or two; one that stops for longer has hung. Before its
// first byte an owner is awaited as long as it lives, however long it prepares a large picture;
// the user ends that wait with "Abbrechen", and a new copy ends it as well.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>

#include "platform/qt/transfer/ForeignTransfer.h"

class QDialog;
class QLabel;
class QWidget;

class CaptureProgress final : public QObject
{
public:
    static constexpr int kSilenceMs = 5000;
    static constexpr int kShowAfterMs = 1000;

    // The progress window is placed over the main window where that is shown.
    explicit CaptureProgress(QWidget* mainWindow);
    ~CaptureProgress() override;

    // The capture that runs now; none between captures.
    static CaptureProgress* Running();

    // Nothing more is read: "Abbrechen", the silence limit, the main window closing or a new owner.
    bool Stopped() const { return transfer.Stopped(); }
    bool PastDeadline() const { return transfer.PastDeadline() && !transfer.Cancelled(); }
    // A read was ended before its format was complete.
    bool Interrupted() const { return transfer.Interrupted(); }
    // The main window was asked to close meanwhile: it closes once the capture has ended.
    void RequestClose();
    bool CloseRequested() const { return closeRequested; }

    // The progress window once it is shown; none before.
    QDialog* Window() const;

    // For tests: other times than kSilenceMs and kShowAfterMs; 0 restores them.
    static void SetTimesForTests(int silenceMs, int showAfterMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void progress(const QString& what, std::uint64_t bytes);
    void waitingFor(const QString& what);
    QString labelText() const;
    void showText();

    platform::ForeignTransfer transfer;
    QPointer<QWidget> mainWindow;
    QTimer showTimer;
    QPointer<QDialog> dialog;
    QLabel* text = nullptr;
    QString current;
    std::uint64_t bytes = 0;
    bool awaiting = false;
    bool closeRequested = false;
    CaptureProgress* previous;
};

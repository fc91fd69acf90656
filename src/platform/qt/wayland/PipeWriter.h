// Writes bytes to a reader's pipe from the event loop, a chunk whenever the pipe takes one, so
// that a slow or stalled reader never stops the program. Owns the descriptor; done (and closed)
// when everything is written, the reader went away or it stalled for the timeout.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace platform
{

class PipeWriter final : public QObject
{
public:
    static constexpr int kStallMs = 30000;

    PipeWriter(int descriptor, QByteArray bytes, QObject* parent = nullptr);
    ~PipeWriter() override;

    bool Done() const { return descriptor < 0; }

    // Writes what the pipe takes now; the rest follows as it becomes writable.
    void Start();

private:
    void writeSome();
    void finish();

    int descriptor;
    QByteArray bytes;
    qsizetype written = 0;
    QSocketNotifier* notifier = nullptr;
    QTimer stall;
};

} // namespace platform

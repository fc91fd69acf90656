#include "ui/widgets/ClipIndexReader.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>

#include "tree/ClipTextIndex.h"

namespace {
// A batch goes to the window after this many clips or milliseconds, whichever comes first.
constexpr std::size_t kBatchClips = 256;
constexpr qint64 kBatchMilliseconds = 50;
} // namespace

ClipIndexReader::ClipIndexReader(ClipTextIndex& index, QObject* parent) : QObject(parent), index(index)
{
    pool.setMaxThreadCount(1);
}

ClipIndexReader::~ClipIndexReader()
{
    stop->store(true);
    pool.waitForDone();
}

void ClipIndexReader::Start()
{
    if (running) {
        again = true;
        return;
    }
    std::vector<Job> jobs;
    for (const ClipIndexEntry* entry : index.Unread())
        jobs.push_back({entry->self, entry->file, entry->stamp});
    if (jobs.empty()) {
        emit finished();
        return;
    }
    running = true;
    again = false;
    pool.start([this, jobs = std::move(jobs)]() mutable { run(std::move(jobs)); });
}

void ClipIndexReader::run(std::vector<Job> jobs)
{
    // Runs on the pool's thread: only the files are touched here, the index on the window's.
    const std::shared_ptr<std::atomic<bool>> stopped = stop;
    QPointer<ClipIndexReader> self(this);
    auto batch = std::make_shared<std::vector<std::pair<Job, ClipIndexText>>>();
    QElapsedTimer clock;
    clock.start();
    const auto send = [&](bool last) {
        if (stopped->load()) return;
        QMetaObject::invokeMethod(
            this,
            [self, batch, last] {
                if (!self) return;
                self->take(batch);
                if (!last) return;
                self->running = false;
                if (self->again) self->Start();
                else emit self->finished();
            },
            Qt::QueuedConnection);
    };
    for (Job& job : jobs) {
        if (stopped->load()) return;
        ClipIndexText text = ReadClipIndexText(job.file);
        batch->emplace_back(std::move(job), std::move(text));
        if (batch->size() >= kBatchClips || clock.elapsed() >= kBatchMilliseconds) {
            send(false);
            batch = std::make_shared<std::vector<std::pair<Job, ClipIndexText>>>();
            clock.restart();
        }
    }
    send(true);
}

void ClipIndexReader::take(const std::shared_ptr<std::vector<std::pair<Job, ClipIndexText>>>& batch)
{
    for (auto& [job, text] : *batch)
        index.SetText(job.clip, job.file, job.stamp, std::move(text));
    if (!batch->empty()) emit progressed();
}

// Fills the quick pick's index in the background: the texts of clips not read yet are read on a
// thread of the reader's own, newest first, and put into the index on the window's thread in
// batches, so that the window never waits for a clip file.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class ClipTextIndex;
class TreeNode;
struct ClipIndexText;

class ClipIndexReader final : public QObject {
    Q_OBJECT

public:
    explicit ClipIndexReader(ClipTextIndex& index, QObject* parent = nullptr);
    ~ClipIndexReader() override; // stops the reading and waits for it

    // Reads what the index has not read; a call while a run is going starts another after it.
    void Start();
    bool Busy() const { return running; }

signals:
    void progressed(); // texts were put into the index
    void finished();   // nothing left to read

private:
    struct Job {
        const TreeNode* clip; // only a key: never followed on the reading thread
        std::string file;
        std::string stamp;
    };
    void run(std::vector<Job> jobs);
    void take(const std::shared_ptr<std::vector<std::pair<Job, ClipIndexText>>>& batch);

    ClipTextIndex& index;
    bool running = false;
    bool again = false;
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
    QThreadPool pool;
};

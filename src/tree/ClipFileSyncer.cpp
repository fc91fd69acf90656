#include "tree/ClipFileSyncer.h"

#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace {

// A file that went meanwhile (its clip was deleted) has nothing left to sync.
void Sync(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string DirectoryOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash + 1);
}

} // namespace

ClipFileSyncer::~ClipFileSyncer()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    work.notify_all();
    if (worker.joinable()) worker.join();
}

void ClipFileSyncer::Add(const std::string& file)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        queued.push_back(file);
        ++added;
        if (!worker.joinable()) worker = std::thread([this] { run(); });
    }
    work.notify_one();
}

void ClipFileSyncer::WaitAll()
{
    std::unique_lock<std::mutex> lock(mutex);
    const std::size_t wanted = added;
    done.wait(lock, [&] { return synced >= wanted; });
}

void ClipFileSyncer::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        work.wait(lock, [this] { return stopping || !queued.empty(); });
        if (queued.empty()) return; // stopping, nothing left
        std::vector<std::string> batch;
        batch.swap(queued);
        lock.unlock();
        std::set<std::string> directories;
        for (const std::string& file : batch) {
            Sync(file, O_RDONLY);
            directories.insert(DirectoryOf(file));
        }
        for (const std::string& directory : directories)
            Sync(directory, O_RDONLY | O_DIRECTORY);
        lock.lock();
        synced += batch.size();
        done.notify_all();
    }
}

// Syncs the clip files captures write, on a thread of its own, as soon as they are written: the
// tree save that must not name a clip before its file is on disk then waits only for the files of
// the last moment, instead of the user-interface thread waiting for the disk once per file.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ClipFileSyncer {
public:
    ClipFileSyncer() = default;
    ~ClipFileSyncer();
    ClipFileSyncer(const ClipFileSyncer&) = delete;
    ClipFileSyncer& operator=(const ClipFileSyncer&) = delete;

    // The file and its directory go to disk soon.
    void Add(const std::string& file);
    // Returns once every file added before is synced, with its directory.
    void WaitAll();

private:
    void run();

    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable done;
    std::vector<std::string> queued;
    std::size_t added = 0;
    std::size_t synced = 0;
    bool stopping = false;
    std::thread worker; // started with the first file
};

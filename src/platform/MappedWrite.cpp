#include "platform/MappedWrite.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform
{

namespace
{

constexpr unsigned kMaxCopiers = 4;
constexpr std::size_t kWindow = 4u << 20; // a multiple of every page size

} // namespace

bool WriteThroughMapping(int fd, off_t position, const char* bytes, std::size_t size)
{
    if (size == 0 || position < 0) return false;
    struct stat info;
    // Only regular files: a pipe or a device has no pages to map.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const off_t before = info.st_size;
    // The space is taken before anything is mapped: a page of a mapping that finds no room on
    // the disk would end the program instead of failing a write. (posix_fallocate would write
    // zeroes where the file system cannot do this: a second write of everything.)
    if (::fallocate(fd, 0, position, static_cast<off_t>(size)) != 0) {
        // What a refused reservation may have taken is given back; the caller writes as usual.
        const int restored = ::ftruncate(fd, before);
        static_cast<void>(restored);
        return false;
    }
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Each thread copies its share window by window: a mapped page counts as the program's own
    // while it is mapped, and a whole record mapped at once would count twice (as its source and
    // in the file) for as long as the copy takes.
    const unsigned copiers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxCopiers);
    std::size_t share = (size + copiers - 1) / copiers;
    share = std::max((share + kWindow - 1) / kWindow * kWindow, kWindow);
    std::atomic<bool> failed = false;
    const auto copy = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to && !failed; at += kWindow) {
            const std::size_t length = std::min(kWindow, to - at);
            const off_t fileAt = position + static_cast<off_t>(at);
            const off_t mapStart = fileAt - fileAt % static_cast<off_t>(page);
            const auto lead = static_cast<std::size_t>(fileAt - mapStart);
            void* mapping = ::mmap(nullptr, lead + length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, mapStart);
            if (mapping == MAP_FAILED) {
                failed = true;
                return;
            }
            std::memcpy(static_cast<char*>(mapping) + lead, bytes + at, length);
            ::munmap(mapping, lead + length);
        }
    };
    std::vector<std::thread> threads;
    try {
        for (std::size_t from = share; from < size; from += share) threads.emplace_back(copy, from, std::min(size, from + share));
    } catch (...) {
        // No more threads to be had: this one copies the rest as well.
        copy(share * (threads.size() + 1), size);
    }
    copy(0, std::min(size, share));
    for (std::thread& thread : threads) thread.join();
    // A window that could not be mapped loses nothing: the caller writes the whole range again.
    return !failed;
}

} // namespace platform

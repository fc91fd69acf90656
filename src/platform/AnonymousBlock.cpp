#include "platform/AnonymousBlock.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace platform
{

namespace
{
// The block starts a cache line into its mapping, not on a page: copies between a page-aligned
// block and the page cache (whose pages are aligned too) ran about a tenth slower here.
constexpr std::size_t kLead = 64;
} // namespace

std::shared_ptr<unsigned char[]> NewAnonymousBlock(std::size_t size) noexcept
{
    if (size == 0 || size > SIZE_MAX - kLead) return nullptr;
    void* memory = ::mmap(nullptr, kLead + size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    const auto unmap = [size](unsigned char* block) { ::munmap(block - kLead, kLead + size); };
    try {
        return std::shared_ptr<unsigned char[]>(static_cast<unsigned char*>(memory) + kLead, unmap);
    } catch (const std::bad_alloc&) {
        return nullptr; // the deleter has given the block back
    }
}

void PopulatePages(unsigned char* from, unsigned char* to) noexcept
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
    const auto last = reinterpret_cast<std::uintptr_t>(to) / page * page;
    if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

} // namespace platform

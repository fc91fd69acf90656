#include "platform/AnonymousBlock.h"

#include <new>
#include <sys/mman.h>

namespace platform
{

std::shared_ptr<unsigned char[]> NewAnonymousBlock(std::size_t size) noexcept
{
    if (size == 0) return nullptr;
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    const auto unmap = [size](unsigned char* block) { ::munmap(block, size); };
    try {
        return std::shared_ptr<unsigned char[]>(static_cast<unsigned char*>(memory), unmap);
    } catch (const std::bad_alloc&) {
        return nullptr; // the deleter has given the block back
    }
}

} // namespace platform

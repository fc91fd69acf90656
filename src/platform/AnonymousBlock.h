// Large blocks taken straight from the system and given back whole when the last owner lets go.
//
// malloc raises its mapping threshold after every large block it frees (up to 32 MB), so the next
// blocks of a few MB come from its heap, and what is freed there stays resident for reuse: after
// two pictures of ten MB, ten MB of freed pixels would stay with the program while it runs.
#pragma once

#include <cstddef>
#include <memory>

namespace platform
{

// From this size on, the program's own large blocks come from here.
constexpr std::size_t kAnonymousBlockMin = 8u << 20;

// A zero-filled block of the size (its pages arrive when touched); empty when there is no memory.
std::shared_ptr<unsigned char[]> NewAnonymousBlock(std::size_t size) noexcept;

// Faults in the whole pages between the two addresses, ready to be written, so that whoever
// writes there next finds them present (on older kernels nothing happens: pages arrive on use).
void PopulatePages(unsigned char* from, unsigned char* to) noexcept;

} // namespace platform

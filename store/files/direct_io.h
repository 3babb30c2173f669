#pragma once
// Transfers that bypass the page cache (O_DIRECT), for large files written once and read
// back once or in part: caching them only costs the system fresh pages and a copy of
// every byte. They move whole blocks from memory aligned to a block.

#include <cstddef>
#include <memory>

// Offsets, sizes and buffers of direct transfers are multiples of this.
inline constexpr std::size_t DirectBlockBytes = 4096;

struct TFreeAligned {
    void operator()(std::byte* bytes) const;
};
using TAlignedBytes = std::unique_ptr<std::byte[], TFreeAligned>;

// size bytes aligned to DirectBlockBytes (size a multiple of it); throws std::bad_alloc.
TAlignedBytes AllocateAligned(std::size_t size);

// Turns direct transfers on or off for an open file; false when the file system refuses
// them (tmpfs), which leaves the file as it was.
bool SetDirectTransfers(int descriptor, bool direct);

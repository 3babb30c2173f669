/*
 * Allocates buffers aligned to DirectBlockBytes and released with free, and switches O_DIRECT on
 * or off for an open descriptor.
 */
#include "store/files/direct_io.h"

#include <fcntl.h>

#include <cstdlib>
#include <new>

void TFreeAligned::operator()(std::byte* bytes) const { std::free(bytes); }

TAlignedBytes AllocateAligned(std::size_t size) {
    TAlignedBytes bytes(static_cast<std::byte*>(std::aligned_alloc(DirectBlockBytes, size)));
    if (!bytes) throw std::bad_alloc();
    return bytes;
}

bool SetDirectTransfers(int descriptor, bool direct) {
    const int flags = fcntl(descriptor, F_GETFL);
    // The flags are read first so only O_DIRECT changes; a failed read or set gives false.
    return flags >= 0 && fcntl(descriptor, F_SETFL, direct ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
}

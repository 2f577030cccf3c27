// Aligned byte blocks for images and streams: the allocator that the codec and its callers share.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <memory>

namespace t81 {

inline constexpr std::size_t kBlockAlignment = 64;

// A block of size bytes aligned to kBlockAlignment, or null when it cannot be allocated.
BYTE* AlignedAlloc(std::size_t size);
void AlignedFree(BYTE* block);

struct AlignedDeleter {
    void operator()(BYTE* block) const { AlignedFree(block); }
};

using AlignedBlock = std::unique_ptr<BYTE[], AlignedDeleter>;

inline AlignedBlock MakeAlignedBlock(std::size_t size) { return AlignedBlock(AlignedAlloc(size)); }

}  // namespace t81

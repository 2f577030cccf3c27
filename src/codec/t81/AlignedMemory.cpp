// Aligned allocation over the standard library's aligned operator new.
#include "codec/t81/AlignedMemory.h"

#include <new>

namespace t81 {

BYTE* AlignedAlloc(std::size_t size)
{
    return static_cast<BYTE*>(::operator new(size == 0 ? 1 : size, std::align_val_t{kBlockAlignment}, std::nothrow));
}

void AlignedFree(BYTE* block)
{
    ::operator delete(block, std::align_val_t{kBlockAlignment});
}

}  // namespace t81

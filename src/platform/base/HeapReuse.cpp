#include "platform/base/HeapReuse.h"

#include <malloc.h>

namespace ris {

void keepFreedHeapForReuse()
{
    constexpr int kMapThreshold = 32 << 20;  // the allocator's own largest threshold
    constexpr int kTrimThreshold = 64 << 20; // twice it, as the allocator sets it
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

} // namespace ris

// How the C library's allocator gives freed memory back to the system. Its
// default hands the heap's free top back after every large free and maps each
// block of 128 KB or more afresh, until a big block's free teaches it
// otherwise; a window that reads a list of thousands of rows, frees it and
// reads it again then pays the system for the same memory at every search.
#pragma once

namespace ris {

// Keeps freed heap memory for reuse from the start, as the allocator does by
// itself once it has freed a block of 32 MB: blocks under 32 MB come from the
// heap, and the heap's free top goes back to the system only past 64 MB.
// Called once at start-up, before other threads run.
void keepFreedHeapForReuse();

} // namespace ris

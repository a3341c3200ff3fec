// SQLite's memory in the test programs built with the address sanitizer.
//
// The system's SQLite is built without its own pool of small blocks, so every
// statement it prepares or steps takes and gives back many small blocks of the
// C heap; under the sanitizer each of those records a stack trace and goes
// through its quarantine, which took a fifth of a day-of-work walk. Here the
// blocks SQLite gives back are kept by size and handed out again. Each block is
// still an allocation of its own, so one SQLite never gives back is still a
// leak, and a block kept for reuse is poisoned, so reading what SQLite gave
// back (a value read after its statement moved on) is still caught until the
// block is handed out again. SQLite's count of its memory in use, which nothing
// of ours reads, is switched off.
#pragma once

namespace testsupport {

// Must run before SQLite is first used; without the sanitizer it does nothing.
void useSqliteHeap();

} // namespace testsupport

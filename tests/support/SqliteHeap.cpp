/*
 * Gives SQLite an allocator that keeps returned blocks in lists by size and hands them out again;
 * without the address sanitizer the one public function is empty. SQLite reaches the functions
 * through kMethods. They share one Heap under its mutex, and the size stored in front of each
 * block tells giveBack which list it belongs to and resize how much to copy.
 */
#include "SqliteHeap.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>

namespace {

// Blocks of 16 bytes to 128 KiB, by powers of two; larger ones are not kept.
constexpr int kClasses = 14;
constexpr std::size_t kSmallest = 16;
// Each block starts with its size (and, while it waits, the next one waiting).
constexpr std::size_t kHeader = 16;
// At most this much of each size waits for reuse.
constexpr std::size_t kKeptBytes = std::size_t(8) << 20;

// Laid over the header of a waiting block: size stays where sizeField reads it, and next uses the
// rest of the 16 bytes on a 64-bit machine.
struct Waiting
{
    std::size_t size;
    Waiting *next;
};

struct Heap
{
    std::mutex mutex;
    Waiting *waiting[kClasses] = {};
    std::size_t kept[kClasses] = {};
};

Heap &heap()
{
    static Heap *h = new Heap; // never destroyed: SQLite may give blocks back at exit
    return *h;
}

int classOf(std::size_t n)
{
    // Subtracting 1 keeps an exact power of two in its own class, and the OR puts everything up to
    // 16 in class 0. For 100, 99 | 15 is 111, which is 7 bits wide, so the class is 3 and sizeOf
    // gives 128.
    return std::bit_width((std::max(n, kSmallest) - 1) | (kSmallest - 1)) - 4;
}

std::size_t sizeOf(int cls)
{
    return kSmallest << cls;
}

std::size_t &sizeField(void *p)
{
    return *reinterpret_cast<std::size_t *>(static_cast<char *>(p) - kHeader);
}

void *take(int n)
{
    const std::size_t wanted = std::size_t(n);
    const int cls = classOf(wanted);
    const std::size_t size = cls < kClasses ? sizeOf(cls) : wanted;
    if (cls < kClasses) {
        Heap &h = heap();
        std::lock_guard lock(h.mutex);
        if (Waiting *w = h.waiting[cls]) {
            // The whole block must be readable and writable again before SQLite gets it.
            ASAN_UNPOISON_MEMORY_REGION(w, kHeader + size);
            h.waiting[cls] = w->next;
            h.kept[cls] -= size;
            w->size = size;
            return reinterpret_cast<char *>(w) + kHeader;
        }
    }
    auto *block = static_cast<char *>(std::malloc(kHeader + size));
    if (!block) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t *>(block) = size;
    return block + kHeader;
}

void giveBack(void *p)
{
    if (!p) {
        return;
    }
    const std::size_t size = sizeField(p);
    auto *block = static_cast<char *>(p) - kHeader;
    const int cls = classOf(size);
    if (cls < kClasses && sizeOf(cls) == size) {
        Heap &h = heap();
        std::lock_guard lock(h.mutex);
        // The limit counts sizes without headers, so the 128 KiB class keeps at most 64 blocks.
        // Blocks beyond it, and those too large for a class, go to free.
        if (h.kept[cls] + size <= kKeptBytes) {
            auto *w = reinterpret_cast<Waiting *>(block);
            w->next = h.waiting[cls];
            h.waiting[cls] = w;
            h.kept[cls] += size;
            // Starts after the Waiting fields, which the list itself still has to read.
            ASAN_POISON_MEMORY_REGION(block + sizeof(Waiting), kHeader + size - sizeof(Waiting));
            return;
        }
    }
    std::free(block);
}

int blockSize(void *p)
{
    return p ? int(sizeField(p)) : 0;
}

void *resize(void *p, int n)
{
    const int had = blockSize(p);
    // Blocks are rounded up, so growth often fits in place: one asked for at 100 bytes holds 128.
    // If a larger block can't be had, the old one is left untouched and null is returned.
    if (had >= n) {
        return p;
    }
    void *q = take(n);
    if (q && p) {
        std::memcpy(q, p, std::size_t(had));
        giveBack(p);
    }
    return q;
}

// Must agree with the size take really allots, since SQLite uses this answer to plan its requests.
int roundUp(int n)
{
    const int cls = classOf(std::size_t(n));
    return cls < kClasses ? int(sizeOf(cls)) : n;
}

int start(void *)
{
    return SQLITE_OK;
}

void stop(void *) {}

const sqlite3_mem_methods kMethods{take, giveBack, resize, blockSize, roundUp, start, stop, nullptr};

} // namespace

void testsupport::useSqliteHeap()
{
    sqlite3_config(SQLITE_CONFIG_MALLOC, &kMethods);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

#else

void testsupport::useSqliteHeap() {}

#endif

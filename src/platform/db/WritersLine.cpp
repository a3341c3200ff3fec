#include "platform/db/WritersLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace db::detail {

namespace {

// The file: the next ticket as eight bytes at its start, locked while a ticket
// is taken; each ticket's own byte at kSlotsAt + ticket % kSlots (locks only,
// nothing is written there). Open-file locks, not process locks: two
// connections of one process stand in the line apart, and closing one file
// drops no other lock of the process.
constexpr off_t kCounterAt = 0;
constexpr off_t kCounterSize = 8;
constexpr off_t kSlotsAt = 4096;
constexpr std::int64_t kSlots = 1 << 16;

// The first page of the file is shared memory besides: kBells words from
// kBellsAt, each a count that a writer leaving the line with ticket t raises
// (word t % kBells) before it wakes whoever sleeps on it, so that the writer
// behind wakes as soon as the one ahead lets go, without looking again and
// again. A writer that ends without leaving (a process that died) rings no
// bell: the kernel drops its lock, and the writer behind sees that at its
// next look, kLongestSleep later at most.
constexpr off_t kPageSize = 4096;
constexpr off_t kBellsAt = 64;
constexpr std::int64_t kBells = 64;
constexpr std::chrono::milliseconds kLongestSleep{20};

// Where the file cannot be mapped, the writer behind looks now and then:
// short, since every writer behind waits for the one ahead.
constexpr std::chrono::microseconds kFirstPause{100};
constexpr std::chrono::microseconds kLongestPause{1000};

off_t slotAt(std::int64_t ticket)
{
    return kSlotsAt + off_t(((ticket % kSlots) + kSlots) % kSlots);
}

bool setLock(int fd, short type, off_t start, off_t length, bool wait)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Whether another open file holds a lock on the ticket's byte. A failed look
// counts as free: the writer then waits for the lock itself, as without a line.
bool slotHeld(int fd, std::int64_t ticket)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = slotAt(ticket);
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

std::int64_t readCounter(int fd)
{
    unsigned char bytes[kCounterSize] = {};
    if (::pread(fd, bytes, sizeof bytes, kCounterAt) != ssize_t(sizeof bytes)) {
        return 0;
    }
    std::uint64_t n = 0;
    for (int i = int(kCounterSize) - 1; i >= 0; --i) {
        n = (n << 8) | bytes[i];
    }
    return std::int64_t(n & 0x7fffffffffffffffULL);
}

bool writeCounter(int fd, std::int64_t value)
{
    unsigned char bytes[kCounterSize];
    auto n = std::uint64_t(value);
    for (unsigned char &b : bytes) {
        b = static_cast<unsigned char>(n & 0xff);
        n >>= 8;
    }
    return ::pwrite(fd, bytes, sizeof bytes, kCounterAt) == ssize_t(sizeof bytes);
}

std::uint32_t *bellOf(void *page, std::int64_t ticket)
{
    auto *words = reinterpret_cast<std::uint32_t *>(static_cast<char *>(page) + kBellsAt);
    return words + ((ticket % kBells) + kBells) % kBells;
}

std::uint32_t rung(std::uint32_t *bell)
{
    return std::atomic_ref<std::uint32_t>(*bell).load();
}

// Sleeps while the bell still reads `seen`, for `longest` at most; a process
// that rings it wakes the sleeper at once.
void sleepOnBell(std::uint32_t *bell, std::uint32_t seen, std::chrono::nanoseconds longest)
{
    timespec timeout{};
    timeout.tv_sec = time_t(longest.count() / 1000000000);
    timeout.tv_nsec = long(longest.count() % 1000000000);
    ::syscall(SYS_futex, bell, FUTEX_WAIT, seen, &timeout, nullptr, 0);
}

void ring(std::uint32_t *bell)
{
    std::atomic_ref<std::uint32_t>(*bell).fetch_add(1);
    ::syscall(SYS_futex, bell, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

} // namespace

WritersLine::WritersLine(QString mainFile)
    : m_path(QFileInfo(mainFile).dir().filePath(kWritersLineFileName.toString()))
    , m_mainFile(std::move(mainFile))
{}

WritersLine::~WritersLine()
{
    if (m_page) {
        ::munmap(m_page, std::size_t(kPageSize));
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// The file is made with the main file's permissions, so that whoever may save
// to the database may stand in its line.
bool WritersLine::open()
{
    if (m_fd >= 0 || m_unusable) {
        return m_fd >= 0;
    }
    const QByteArray path = QFile::encodeName(m_path);
    m_fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0 && errno == ENOENT) {
        struct stat main
        {
        };
        const mode_t mode = ::stat(QFile::encodeName(m_mainFile).constData(), &main) == 0
                                ? (main.st_mode & 0666)
                                : 0600;
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            ::fchmod(m_fd, mode);
        } else if (errno == EEXIST) {
            m_fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        }
    }
    m_unusable = m_fd < 0;
    if (!m_unusable) {
        mapBells();
    }
    return !m_unusable;
}

// The bells' page, the file made that long first (only ever lengthened: the
// counter before it is kept). Without it the writers behind look now and then.
void WritersLine::mapBells()
{
    struct stat st
    {
    };
    if (::fstat(m_fd, &st) != 0 || (st.st_size < kPageSize && ::ftruncate(m_fd, kPageSize) != 0)) {
        return;
    }
    void *page
        = ::mmap(nullptr, std::size_t(kPageSize), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (page != MAP_FAILED) {
        m_page = page;
    }
}

bool WritersLine::waitForTurn(std::chrono::steady_clock::time_point deadline)
{
    if (!open()) {
        return true;
    }
    if (m_ticket < 0) {
        // The ticket and its byte's lock are taken together, so a writer that
        // takes the next ticket always finds this one held until it lets go.
        if (!setLock(m_fd, F_WRLCK, kCounterAt, kCounterSize, true)) {
            return true;
        }
        const std::int64_t ticket = readCounter(m_fd);
        if (writeCounter(m_fd, ticket + 1) && setLock(m_fd, F_WRLCK, slotAt(ticket), 1, false)) {
            m_ticket = ticket;
        }
        setLock(m_fd, F_UNLCK, kCounterAt, kCounterSize, false);
        if (m_ticket < 0) {
            return true;
        }
    }
    // The writer ahead lets go only once it has given the lock back, or left
    // the line without it; so each writer waits for the one ahead alone.
    auto pause = kFirstPause;
    for (;;) {
        // The bell is read before the look: a ring between the two ends the
        // sleep at once.
        std::uint32_t *bell = m_page ? bellOf(m_page, m_ticket - 1) : nullptr;
        const std::uint32_t seen = bell ? rung(bell) : 0;
        if (!slotHeld(m_fd, m_ticket - 1)) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        const auto left = deadline - now;
        if (bell) {
            sleepOnBell(bell,
                        seen,
                        std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::min<std::chrono::steady_clock::duration>(kLongestSleep, left)));
            continue;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, left));
        pause = std::min(pause * 2, kLongestPause);
    }
}

bool WritersLine::othersInLine()
{
    if (m_ticket >= 0 || !open() || !setLock(m_fd, F_RDLCK, kCounterAt, kCounterSize, true)) {
        return false;
    }
    const std::int64_t next = readCounter(m_fd);
    setLock(m_fd, F_UNLCK, kCounterAt, kCounterSize, false);
    return next > 0 && slotHeld(m_fd, next - 1);
}

void WritersLine::leave()
{
    if (m_ticket < 0) {
        return;
    }
    setLock(m_fd, F_UNLCK, slotAt(m_ticket), 1, false);
    if (m_page) {
        ring(bellOf(m_page, m_ticket));
    }
    m_ticket = -1;
}

} // namespace db::detail

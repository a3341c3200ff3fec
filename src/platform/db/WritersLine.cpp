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
#include <utility>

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

// Beside the bells, a word per ticket (word t % kBells) that says how its
// writer holds the turn: the ticket's low 24 bits, what the writer does, and
// a figure (a count of turns taken up while holding, or when the turn was
// kept, in microseconds). A writer sets it before it lets go of its byte, so
// the writer behind that finds the byte free reads why: left, dead (still
// holding, the same word before and after the look), or keeping its turn
// since then. A kept turn is taken on by the writer behind with a compare and
// swap that the keeper's taking it up again races with: one of them wins. A
// word of another ticket (a build without these words) says nothing, and the
// free byte is the turn.
constexpr off_t kTurnsAt = 512;
enum class Turn : std::uint64_t { Left = 0, Holding = 1, Kept = 2 };
constexpr int kFigureBits = 38;
constexpr std::uint64_t kFigureMask = (std::uint64_t(1) << kFigureBits) - 1;
constexpr std::uint64_t kTicketMask = (std::uint64_t(1) << 24) - 1;

std::uint64_t turnWord(std::int64_t ticket, Turn turn, std::uint64_t figure)
{
    return ((std::uint64_t(ticket) & kTicketMask) << (kFigureBits + 2))
           | (std::uint64_t(turn) << kFigureBits) | (figure & kFigureMask);
}

bool wordOf(std::uint64_t word, std::int64_t ticket)
{
    return (word >> (kFigureBits + 2)) == (std::uint64_t(ticket) & kTicketMask);
}

Turn turnIn(std::uint64_t word)
{
    return Turn((word >> kFigureBits) & 3);
}

std::uint64_t nowUs()
{
    return std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
}

// How long ago a kept turn was kept (the clock is the system's, one for every
// process).
std::chrono::microseconds keptFor(std::uint64_t word)
{
    return std::chrono::microseconds((nowUs() - word) & kFigureMask);
}

std::atomic_ref<std::uint64_t> turnOf(void *page, std::int64_t ticket)
{
    auto *words = reinterpret_cast<std::uint64_t *>(static_cast<char *>(page) + kTurnsAt);
    return std::atomic_ref<std::uint64_t>(words[((ticket % kBells) + kBells) % kBells]);
}

// Beside the turns, a word per ticket (word t % kBells) in which the writer
// behind asks to be woken when the writer with ticket t keeps its turn after a
// save: it needs to know only once the turn may pass to it, kComeBack after a
// turn kept and not taken up. A writer saving again and again (saves shorter
// than a wake-up) is not asked: the writer behind, having seen it keep its
// turn and take it up again, looks again after kBurstLook, and asks only when
// the writer ahead is still in the same save then. So the writer that holds
// the turn wakes no one at each save, and the writer behind wakes at most
// every kBurstLook while the one ahead saves in a burst.
constexpr off_t kAsksAt = 1024;
constexpr std::chrono::milliseconds kBurstLook{1};

std::atomic_ref<std::uint32_t> askOf(void *page, std::int64_t ticket)
{
    auto *words = reinterpret_cast<std::uint32_t *>(static_cast<char *>(page) + kAsksAt);
    return std::atomic_ref<std::uint32_t>(words[((ticket % kBells) + kBells) % kBells]);
}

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
// that rings it wakes the sleeper at once. True when the sleep ran out unrung.
bool sleepOnBell(std::uint32_t *bell, std::uint32_t seen, std::chrono::nanoseconds longest)
{
    timespec timeout{};
    timeout.tv_sec = time_t(longest.count() / 1000000000);
    timeout.tv_nsec = long(longest.count() % 1000000000);
    return ::syscall(SYS_futex, bell, FUTEX_WAIT, seen, &timeout, nullptr, 0) != 0
           && errno == ETIMEDOUT;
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
    handOnKeptTurn();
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
    if (m_ticket < 0 && takeUpKeptTurn()) {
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
            if (m_page) {
                turnOf(m_page, ticket).store(turnWord(ticket, Turn::Holding, m_takenUp));
            }
        }
        setLock(m_fd, F_UNLCK, kCounterAt, kCounterSize, false);
        if (m_ticket < 0) {
            return true;
        }
    }
    // The writer ahead lets go only once it has given the lock back, or left
    // the line without it; so each writer waits for the one ahead alone.
    const std::int64_t ahead = m_ticket - 1;
    auto pause = kFirstPause;
    // Whether the writer ahead has been seen keeping its turn, and the word
    // it held the turn with at the last look (see kAsksAt).
    bool aheadKept = false;
    std::uint64_t lastHeld = 0;
    // When the last sleep ran out, if it was a long one that no ring ended (0
    // otherwise): a turn kept before then should have rung.
    std::uint64_t sleptLongestUntil = 0;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        const auto left = deadline - now;
        // The bell is read before the look: a ring between the two ends the
        // sleep at once.
        std::uint32_t *bell = m_page ? bellOf(m_page, ahead) : nullptr;
        const std::uint32_t seen = bell ? rung(bell) : 0;
        const std::uint64_t before = m_page ? turnOf(m_page, ahead).load() : 0;
        if (!slotHeld(m_fd, ahead)) {
            std::uint64_t word = m_page ? turnOf(m_page, ahead).load() : 0;
            if (word != before) {
                continue;
            }
            if (!m_page || !wordOf(word, ahead) || turnIn(word) != Turn::Kept) {
                m_turnSince = now;
                return true;
            }
            aheadKept = true;
            if (const std::uint64_t until = std::exchange(sleptLongestUntil, 0);
                until != 0 && (word & kFigureMask) <= (until & kFigureMask)) {
                ++m_keptTurnsSleptThrough;
            }
            const auto kept = keptFor(word);
            if (kept >= kComeBack) {
                if (turnOf(m_page, ahead)
                        .compare_exchange_strong(word, turnWord(ahead, Turn::Left, 0))) {
                    m_turnSince = now;
                    return true;
                }
                continue;
            }
            if (now >= deadline) {
                return false;
            }
            sleepOnBell(bell,
                        seen,
                        std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::min<std::chrono::steady_clock::duration>(kComeBack - kept, left)));
            continue;
        }
        if (now >= deadline) {
            return false;
        }
        if (bell) {
            // In a burst of saves (the writer ahead seen keeping its turn, or
            // holding it by another word than at the last look: it saved and
            // took the turn up again) the next look comes soon; otherwise the
            // writer ahead is asked to ring as it keeps its turn. Asked, it
            // either finds the ask or has changed its word before this look.
            const bool burst = (aheadKept || lastHeld != 0) && before != lastHeld;
            lastHeld = before;
            if (!burst) {
                askOf(m_page, ahead).store(1);
                if (turnOf(m_page, ahead).load() != before) {
                    continue;
                }
            }
            const bool ranOut = sleepOnBell(
                bell,
                seen,
                std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::min<std::chrono::steady_clock::duration>(
                        burst ? std::chrono::steady_clock::duration(kBurstLook)
                              : std::chrono::steady_clock::duration(kLongestSleep),
                        left)));
            sleptLongestUntil = ranOut && !burst && left > kLongestSleep ? nowUs() : 0;
            continue;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, left));
        pause = std::min(pause * 2, kLongestPause);
    }
}

// The byte is taken again before the word says so: a writer behind that finds
// the byte free never reads a word that says the keeper holds the turn.
bool WritersLine::takeUpKeptTurn()
{
    if (m_kept < 0) {
        return false;
    }
    if (!setLock(m_fd, F_WRLCK, slotAt(m_kept), 1, false)) {
        handOnKeptTurn();
        return false;
    }
    const std::int64_t ticket = std::exchange(m_kept, -1);
    std::uint64_t word = m_keptWord;
    if (!turnOf(m_page, ticket)
             .compare_exchange_strong(word, turnWord(ticket, Turn::Holding, ++m_takenUp))) {
        setLock(m_fd, F_UNLCK, slotAt(ticket), 1, false);
        return false;
    }
    m_ticket = ticket;
    return true;
}

void WritersLine::handOnKeptTurn()
{
    if (m_kept < 0) {
        return;
    }
    const std::int64_t ticket = std::exchange(m_kept, -1);
    std::uint64_t word = m_keptWord;
    if (turnOf(m_page, ticket).compare_exchange_strong(word, turnWord(ticket, Turn::Left, 0))) {
        ring(bellOf(m_page, ticket));
    }
}

int WritersLine::standing()
{
    if (!open() || !setLock(m_fd, F_RDLCK, kCounterAt, kCounterSize, true)) {
        return 0;
    }
    const std::int64_t next = readCounter(m_fd);
    setLock(m_fd, F_UNLCK, kCounterAt, kCounterSize, false);
    int count = 0;
    for (std::int64_t t = next - 1; t >= 0 && t >= next - kSlots && slotHeld(m_fd, t); --t) {
        ++count;
    }
    return count;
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
    handOnKeptTurn();
    if (m_ticket < 0) {
        return;
    }
    if (m_page) {
        turnOf(m_page, m_ticket).store(turnWord(m_ticket, Turn::Left, 0));
    }
    setLock(m_fd, F_UNLCK, slotAt(m_ticket), 1, false);
    if (m_page) {
        ring(bellOf(m_page, m_ticket));
    }
    m_ticket = -1;
}

void WritersLine::saved()
{
    if (m_ticket < 0 || !m_page || std::chrono::steady_clock::now() - m_turnSince >= kSlice) {
        leave();
        return;
    }
    m_kept = std::exchange(m_ticket, -1);
    m_keptWord = turnWord(m_kept, Turn::Kept, nowUs());
    turnOf(m_page, m_kept).store(m_keptWord);
    setLock(m_fd, F_UNLCK, slotAt(m_kept), 1, false);
    // The writer behind learns when the turn was kept, if it asked.
    if (askOf(m_page, m_kept).exchange(0) != 0) {
        ring(bellOf(m_page, m_kept));
    }
}

} // namespace db::detail

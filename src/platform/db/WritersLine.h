// The line in which the embedded database's writers wait for the writers' lock
// (see WriteLocks.h), so that they get it in the order they asked for it.
//
// SQLite's own wait only retries now and then: the writer that has just
// committed takes the lock again at once, before any writer that has been
// waiting wakes, and with several workstations saving back to back one of
// them could wait a minute and fail. So each writer first takes a ticket from
// a small file beside the database files and waits until the writer with the
// ticket before its own has let go, asleep until that writer wakes it as it
// leaves. Every ticket holds an open-file lock on a
// byte of its own in that file, taken with the ticket and held until the
// writers' lock is given back: the kernel lets go of it when a process ends,
// so a workstation that dies in line or holding the lock holds up no one.
// Where the file cannot be opened (a folder the user may only read) there is
// no line, and a writer waits as SQLite's own wait does.
//
// A writer that has just given the lock back keeps its turn for a moment
// (kComeBack), and takes it up again if it saves again in that moment, until
// it has held the turn for kSlice: a hand-over wakes the writer behind, and
// with saves that take less time than that wake-up (a fast disk) a hand-over
// after every save served the writers at a fraction of the engine's pace. A
// writer that lets its moment pass, or has had its slice, hands the turn on,
// and the writers still take turns in the order they asked. A writer that
// dies keeping its turn holds the writer behind up for kComeBack at most, or
// a millisecond more in a burst of saves: the writer behind, asleep, is woken
// as the turn is kept only when it asked to be, and while the writer ahead
// saves again and again it looks now and then instead of asking.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

namespace db::detail {

// How long a writer that has given the lock back keeps its turn for its next
// save, and how long at most it holds the turn in all (see above).
inline constexpr std::chrono::microseconds kComeBack{200};
inline constexpr std::chrono::milliseconds kSlice{4};

// The line's file in a database folder, beside the main file.
inline constexpr QStringView kWritersLineFileName = u"writers.line";

class WritersLine
{
public:
    // The line of the database whose main file is at mainFile; the line's file
    // is opened when first needed.
    explicit WritersLine(QString mainFile);
    ~WritersLine();
    WritersLine(const WritersLine &) = delete;
    WritersLine &operator=(const WritersLine &) = delete;

    // Takes up the turn it kept after its last save, if no writer behind has
    // taken it on; otherwise joins the line, unless already in it, and waits
    // until every writer that joined before has let go or the deadline has
    // passed. True when the turn has come (at once where there is no line);
    // false at the deadline, still in the line.
    bool waitForTurn(std::chrono::steady_clock::time_point deadline);
    // Whether another writer is in the line or holds the lock through it.
    bool othersInLine();
    // Leaves the line (nothing when not in it): the next writer's turn.
    void leave();
    // The writers' lock has been given back after a save: leaves the line, or
    // keeps the turn for a save begun within kComeBack while its slice lasts.
    void saved();
    bool inLine() const { return m_ticket >= 0; }
    // How many writers stand in the line or hold the lock through it: the
    // newest tickets whose bytes are held, back to the first free one.
    int standing();
    // How often this writer found the turn kept by the writer ahead only after
    // a long sleep ran out: each time the keeper failed to wake it as asked.
    int keptTurnsSleptThrough() const { return m_keptTurnsSleptThrough; }

private:
    bool open();
    void mapBells();
    bool takeUpKeptTurn();
    void handOnKeptTurn();

    QString m_path;
    QString m_mainFile;
    int m_fd = -1;
    void *m_page = nullptr; // the file's first page, shared: the bells and turns
    bool m_unusable = false;
    std::int64_t m_ticket = -1;
    // Since when the writer has held its turn.
    std::chrono::steady_clock::time_point m_turnSince;
    // The turn kept after a save (its ticket, -1 when none) and what its word
    // read when it was kept.
    std::int64_t m_kept = -1;
    std::uint64_t m_keptWord = 0;
    // Raised each time a kept turn is taken up, so that the writer behind
    // tells one holding of the turn from the next.
    std::uint64_t m_takenUp = 0;
    int m_keptTurnsSleptThrough = 0;
};

} // namespace db::detail

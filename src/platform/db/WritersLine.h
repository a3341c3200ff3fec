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
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

namespace db::detail {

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

    // Joins the line, unless already in it, and waits until every writer that
    // joined before has let go or the deadline has passed. True when the turn
    // has come (at once where there is no line); false at the deadline, still
    // in the line.
    bool waitForTurn(std::chrono::steady_clock::time_point deadline);
    // Whether another writer is in the line or holds the lock through it.
    bool othersInLine();
    // Leaves the line (nothing when not in it): the next writer's turn.
    void leave();
    bool inLine() const { return m_ticket >= 0; }

private:
    bool open();
    void mapBells();

    QString m_path;
    QString m_mainFile;
    int m_fd = -1;
    void *m_page = nullptr; // the file's first page, shared: the bells
    bool m_unusable = false;
    std::int64_t m_ticket = -1;
};

} // namespace db::detail

// When the writers' lock (the main file's write lock, see WriteLocks.h) is
// given back at the end of a save.
//
// At a commit SQLite ends each file's transaction in the order the files were
// attached, the main file first: it gives back the main file's lock and only
// then ends the journal of each file the commit wrote, with a sync. Another
// writer that took the main file's lock in that gap found the written file
// still locked and slept, holding the lock every other writer waits for, and
// the writers handed the lock round many times more than they needed. So the
// main file is opened through a thin wrapper, and while a connection commits,
// the main file's lock does not come down: it comes down to what SQLite last
// asked for once the commit is over, every written file let go.
#pragma once

struct sqlite3;
struct sqlite3_file;
struct sqlite3_vfs;

namespace db::detail {

class WritersLine;

// The size of a file opened through the file layer over a base layer whose
// files take baseSize bytes.
int wrappedFileSize(int baseSize);

// Opens a database file through base: the main file in the wrapper, any other
// as it is. Takes the arguments of a file layer's open.
int openDatabaseFile(
    sqlite3_vfs *base, const char *name, sqlite3_file *file, int flags, int *outFlags);

// The line of writers of the connection's database (see WritersLine.h); none
// for a connection whose main file is not in the wrapper.
WritersLine *writersLineOf(sqlite3 *handle);

// Keeps the connection's writers' lock, if it holds it, from coming down
// while the object lives; at its end the main file's lock comes down to what
// SQLite asked for meanwhile. Made around the statement that commits. Nothing
// for a connection whose main file is not in the wrapper (PostgreSQL, memory).
class WritersLockKeptThroughCommit
{
public:
    explicit WritersLockKeptThroughCommit(sqlite3 *handle);
    ~WritersLockKeptThroughCommit();
    WritersLockKeptThroughCommit(const WritersLockKeptThroughCommit &) = delete;
    WritersLockKeptThroughCommit &operator=(const WritersLockKeptThroughCommit &) = delete;

private:
    sqlite3_file *m_main = nullptr;
};

} // namespace db::detail

// The program's database connection: the embedded SQLite database (one file per
// original database, attached under its name to a main file in the same folder)
// or a PostgreSQL database (one schema per original database). Every statement
// binds its values; none is ever pasted into SQL text, on either engine.
#pragma once

#include "platform/db/Error.h"
#include "platform/db/Location.h"
#include "platform/db/Row.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class QSqlError;

namespace db {

class Args;
class Connection;
struct ProcedureDef;

namespace detail {
class RowSource;
class PgSession;
} // namespace detail

// The databases of the hospital that hold tables. LABORATORY and CARDIO hold only
// procedures, which are C++ here, so they have no file or schema.
const QStringList &databaseNames();

// The embedded database's files in its folder: one per database, and the main
// file they are attached to, which holds no tables. With all of them in rollback
// journal mode SQLite commits a transaction that wrote to several files through
// a super-journal beside the main file, so it is whole or absent on every file.
QString databaseFileName(const QString &database);
inline constexpr QStringView kMainFileName = u"main.db";

// A forward-only walk over a statement's rows. Valid while its connection lives.
class Cursor
{
public:
    Cursor(Cursor &&) noexcept;
    Cursor &operator=(Cursor &&) noexcept;
    ~Cursor();

    // Moves to the next row; false after the last.
    bool next();
    Value operator[](const QString &name) const;
    Value operator[](int i) const;
    // (*this)[i].toText(), without the variant where the engine hands text over.
    QString text(int i) const;
    // (*this)[i].toLocalDateTime(), read from the engine's own form of the field.
    LocalDateTime localDateTime(int i) const;
    const Columns &columns() const { return *m_columns; }
    // The current row, detached from the cursor.
    Row row() const;

private:
    friend class Connection;
    Cursor(std::unique_ptr<detail::RowSource> rows, const QString &sql);
    std::unique_ptr<detail::RowSource> m_rows;
    std::shared_ptr<const Columns> m_columns;
    QString m_sql;
};

// A statement or procedure call as it was sent to the connection, for the tests
// that check which statements a piece of code sends, in what order and with what
// values.
struct SentStatement
{
    enum class Kind { Statement, Call };
    Kind kind = Kind::Statement;
    QString text; // the SQL text, or the procedure's name as the caller gave it
    QVariantList args;
    // How many procedure calls of this connection were running when it was sent:
    // 0 for the caller's own statements, 1 for those of a procedure it called.
    int procedureDepth = 0;
};
using StatementObserver = std::function<void(const SentStatement &)>;

class Connection
{
public:
    // Opens the existing database at a location text (see Location). Throws
    // db::Error with a message naming the location (never a credential) and, for
    // the embedded database, the file when a file is missing, empty or damaged,
    // and the cause when the folder or a file may not be entered or read.
    //
    // Opening the embedded database removes the super-journals that commits cut
    // short left behind and that no journal names any more, once it holds every
    // file's write lock for a moment (so no other workstation is in a commit);
    // when another one is writing, they are left for a later opening.
    static std::unique_ptr<Connection> open(const QString &location);
    // Makes a new embedded database: the folder (readable by its owner only) and
    // empty files (mode 0600), which must not hold a database yet. On PostgreSQL
    // the same as open(): its database is made by the server's administrator.
    static std::unique_ptr<Connection> create(const QString &location);
    // An embedded database held in memory (every database attached empty); for tests.
    static std::unique_ptr<Connection> openInMemory();

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Engine engine() const { return m_location.engine; }
    const Location &location() const { return m_location; }
    bool isOpen() const;
    void close();

    // Runs a statement and walks its rows.
    Cursor query(const QString &sql, const QVariantList &args = {});
    // Runs a statement and reads all its rows.
    Rows select(const QString &sql, const QVariantList &args = {});
    // The first row, if any.
    std::optional<Row> first(const QString &sql, const QVariantList &args = {});
    // Runs a statement that returns no rows; gives the number of rows it changed.
    int execute(const QString &sql, const QVariantList &args = {});
    // Runs one statement once for each list of values, in order (a bulk load);
    // gives the number of rows changed. SQLite prepares it once for them all.
    qint64 executeEach(const QString &sql, const QList<QVariantList> &argLists);
    // The first field of the first row; a null Value when there is no row.
    Value scalar(const QString &sql, const QVariantList &args = {});
    // Runs a script of statements separated by ";" at line ends (schema files).
    void executeScript(const QString &script, const QString &source);

    // Calls a stored procedure by name ("RADIOLOGY..spRadio_X", "Db.dbo.X" or "X",
    // any case) inside a transaction of its own, or a savepoint of the caller's, so
    // a failing procedure leaves nothing behind. Throws db::Error naming the
    // procedure when none is registered under the name.
    //
    // On the embedded database a call outside a transaction first runs with read
    // locks on every file, taking a file's write lock only when it writes there:
    // a procedure that only reads then commits with no journal and no disk sync.
    // When another workstation holds a write lock the procedure needs, SQLite
    // refuses it at once (waiting could deadlock); the procedure is then rolled
    // back whole and run again with the writers' lock taken first, as a save.
    Rows call(const QString &name, const QVariantList &args = {});

    // The server clock in the hospital's local time. A pinned clock (tests) answers
    // the pinned moment instead.
    QDateTime serverDateTime();
    void pinClock(const QDateTime &moment) { m_pinnedClock = moment; }
    void unpinClock() { m_pinnedClock.reset(); }

    // Seconds a statement may run before the server cancels it (PostgreSQL; SQLite
    // has no such limit and keeps the value only for callers that read it).
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);

    // The error of the last statement or procedure that failed on this
    // connection, kept until another one fails (the original's Errors list);
    // none before the first failure.
    const std::optional<Error> &lastError() const { return m_lastError; }
    // The first failure of this connection that found a file of the embedded
    // database damaged; its description names the file and the check to run. It
    // is kept for the connection's life: a damaged file does not mend itself, and
    // a caller that took the failure as an ordinary one must not go on over it.
    const std::optional<Error> &damage() const { return m_damage; }

    int transactionDepth() const { return m_depth; }
    // How many connections of the program hold a transaction open now (a save's,
    // or a procedure call's own). A question shown while one is open would keep
    // it, with its locks, until the user answers.
    static int openTransactions();

    // Shows the observer every statement (query, select, first, scalar, execute,
    // each value list of executeEach, each statement of a script) and every
    // procedure call before it runs, one that then fails too; not the transaction
    // and savepoint statements the connection sends itself. For tests. The
    // observer must not throw nor use the connection; an empty one turns it off.
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }
    // The Qt handle of the embedded database, for the benchmark that compares the
    // layer with raw queries; an invalid handle on PostgreSQL.
    QSqlDatabase &handle() { return m_db; }

private:
    friend class Transaction;
    enum class Files { Existing, New, InMemory };
    Connection(const Location &location, const QString &connectionName);
    void openSqlite(Files files);
    void openPostgres();
    std::unique_ptr<detail::RowSource> run(const QString &sql, const QVariantList &args);
    std::unique_ptr<detail::RowSource> runStatement(const QString &sql, const QVariantList &args);
    [[noreturn]] void failSqlite(const QSqlError &e, const QString &source);
    std::optional<Rows> callWithReadLocks(const ProcedureDef &proc, const Args &args);
    void begin(bool deferWriteLocks = false);
    void takeReadLocks();
    void rollbackOpen() noexcept;
    bool engineTransactionOpen() const;
    void removeStaleSuperJournals();
    QString readOnlyCause() const;
    void commitTop();
    void rollbackTop() noexcept;
    void notify(SentStatement::Kind kind, const QString &text, const QVariantList &args);

    Location m_location;
    QString m_name;
    QSqlDatabase m_db;                       // SQLite
    std::unique_ptr<detail::PgSession> m_pg; // PostgreSQL
    std::optional<QDateTime> m_pinnedClock;
    std::optional<Error> m_lastError;
    std::optional<Error> m_damage;
    int m_commandTimeout = 120;
    int m_depth = 0;
    int m_savepointSerial = 0;
    // A call running with read locks only (see call()), and whether SQLite
    // refused it a write lock while it ran.
    bool m_readLockedCall = false;
    bool m_writeLockRefused = false;
    StatementObserver m_observer;
    int m_procedureDepth = 0;
};

// A transaction that rolls back unless committed; nested ones become savepoints.
// Its destructor never throws.
class Transaction
{
public:
    explicit Transaction(Connection &c);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Throws db::Error when the commit fails; the transaction is then rolled back.
    void commit();
    Connection &connection() { return m_c; }

private:
    friend class Connection;
    // At the outermost level on SQLite, a procedure's transaction: read locks on
    // every file first instead of the writers' lock (see Connection::call()).
    Transaction(Connection &c, bool deferWriteLocks);
    Connection &m_c;
    int m_level = 0;
    bool m_done = false;
};

} // namespace db

#include "platform/db/Connection.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"
#include "platform/db/FileLayer.h"
#include "platform/db/FolderContents.h"
#include "platform/db/PgSession.h"
#include "platform/db/Procedures.h"
#include "platform/db/RowSource.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqliteRows.h"
#include "platform/db/StatementCache.h"
#include "platform/db/SuperJournals.h"
#include "platform/db/TextTooLong.h"
#include "platform/db/WriteLocks.h"
#include "platform/db/WritersLockRelease.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace db {

namespace {

QString nextConnectionName()
{
    static std::atomic<int> serial{0};
    return u"ris-db-"_s + QString::number(++serial);
}

// Text the database cannot hold as it is: a NUL character (PostgreSQL's text
// cannot hold one) or half of a surrogate pair, which has no UTF-8 form and would
// be stored as something else. Refused on both engines alike.
void checkText(const QString &text, qsizetype position, const QString &sql)
{
    const auto refuse = [&](const QString &what) {
        throw Error(-1,
                    sql,
                    u"Value "_s + QString::number(position + 1) + u" of the statement holds "_s
                        + what + u"; nothing was stored."_s);
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isNull()) {
            refuse(u"a NUL character"_s);
        }
        if (c.isHighSurrogate()) {
            if (i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            refuse(u"half of a surrogate pair (text that is not valid Unicode)"_s);
        }
        if (c.isLowSurrogate()) {
            refuse(u"half of a surrogate pair (text that is not valid Unicode)"_s);
        }
    }
}

// Dates travel as ISO text on both engines: SQLite stores them so, and PostgreSQL
// casts the untyped value to the column's DATE or TIMESTAMP.
QVariant bindable(const QVariant &v)
{
    if (!v.isValid()) {
        return QVariant(QMetaType::fromType<QString>());
    }
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(d.toString(u"yyyy-MM-dd"))
                           : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? QVariant(dt.toString(u"yyyy-MM-dd HH:mm:ss.zzz"))
                            : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        return t.isValid() ? QVariant(t.toString(u"HH:mm:ss.zzz"))
                           : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    default:
        return v;
    }
}

QString describe(const QSqlError &e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) {
        text = e.driverText().trimmed();
    }
    return text.section(u'\n', 0, 0).trimmed();
}

int errorNumber(const QSqlError &e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

const QStringList &databaseNames()
{
    static const QStringList names = {u"radiology"_s,
                                      u"build_file"_s,
                                      u"patient_data"_s,
                                      u"station"_s,
                                      u"billing"_s,
                                      u"password"_s,
                                      u"inventory"_s,
                                      u"clinical_area"_s,
                                      u"nuclear"_s,
                                      u"prepaid"_s};
    return names;
}

QString databaseFileName(const QString &database)
{
    return database + u".db"_s;
}

// ---- Cursor -------------------------------------------------------------------

namespace {

// Each open embedded connection's kept statements, dropped when it closes.
std::mutex g_statementsMutex;
std::unordered_map<const Connection *, std::shared_ptr<detail::StatementCache>> g_statements;

std::shared_ptr<detail::StatementCache> statementsOf(const Connection *c)
{
    const std::lock_guard lock(g_statementsMutex);
    auto &cache = g_statements[c];
    if (!cache) {
        cache = std::make_shared<detail::StatementCache>();
    }
    return cache;
}

void dropStatementsOf(const Connection *c)
{
    std::shared_ptr<detail::StatementCache> dropped;
    {
        const std::lock_guard lock(g_statementsMutex);
        const auto it = g_statements.find(c);
        if (it == g_statements.end()) {
            return;
        }
        dropped = std::move(it->second);
        g_statements.erase(it);
    }
    dropped->clear();
}

// SQLite's primary result codes.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// Each file is read through a memory map rather than copied page by page into
// SQLite's page cache (2 MB by default, against files of a gigabyte): a list of
// a month's requests then reads the pages the system already holds in place.
// SQLite clamps the size to its own build's limit (2 GB on Debian) and still
// writes through ordinary file writes.
constexpr qint64 kMemoryMapBytes = qint64(2) << 30;

// Takes the writers' lock for the transaction open (see WriteLocks.h); an
// invalid error once it is held. A save over several files writes a new
// super-journal beside them, which SQLite refuses in a folder the user may not
// write: every save is refused there alike, with the error SQLite gives. A
// procedure running with read locks on every file does not wait for the lock
// (holding them while waiting could keep the holder from committing); refused,
// it runs again whole with the lock taken first.
// The statement that takes the lock is kept with the connection's statements,
// prepared once.
QSqlError takeWritersLock(const Connection *c, QSqlDatabase &db, const QString &folder, bool wait)
{
    if (folder != u":memory:" && ::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
        return QSqlError(QString(),
                         u"attempt to write a readonly database"_s,
                         QSqlError::StatementError,
                         QString::number(kSqliteReadOnly));
    }
    static const QString sql = detail::kWritersLockStatement.toString();
    const std::shared_ptr<detail::StatementCache> kept = statementsOf(c);
    std::unique_ptr<QSqlQuery> lock = kept->take(sql, 0);
    const QSqlError e = detail::takeWritersLock(db, lock, wait);
    if (lock) {
        kept->keep(sql, 0, std::move(lock));
    }
    return e;
}

bool isDamageCode(int number)
{
    const int primary = number & 0xff;
    return number > 0 && (primary == kSqliteCorrupt || primary == kSqliteNotADatabase);
}

// What to do about a damaged file: the check names every damaged file and what
// is wrong in it.
QString checkAdvice(const QString &where)
{
    return u" Check the database with: risdb check "_s + where;
}

QString damageText(const QStringList &files, const QString &where, const QString &sqliteText)
{
    const QString subject = files.size() == 1
                                ? u"The file "_s + files.first() + u" of the database at "_s + where
                                      + u" is damaged"_s
                                : u"The files "_s + files.join(u", "_s) + u" of the database at "_s
                                      + where + u" are damaged"_s;
    return subject + u" ("_s + sqliteText + u")."_s + checkAdvice(where);
}

// Why a path cannot be reached, told as it is: a folder on the way that the
// user may not enter is not a missing file. Empty when it can be looked at.
QString pathProblem(const QString &path, const QString &what, const QString &missing)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        return {};
    }
    if (errno == EACCES) {
        return u"permission denied: "_s + what + u" lies in a folder you may not enter."_s;
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return missing;
    }
    return what + u": "_s + qt_error_string(errno) + u'.';
}

// Why the folder itself may not be used: it may not be entered or read.
QString folderProblem(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::access(path.constData(), X_OK | R_OK) == 0 || errno != EACCES) {
        return {};
    }
    const QFileInfo info(folder);
    const QString whose = info.ownerId() != ::geteuid() && !info.owner().isEmpty()
                              ? u" (it belongs to "_s + info.owner() + u')'
                              : QString();
    return u"permission denied: you may not enter the folder"_s + whose + u'.';
}

// The file's own permissions, when they keep the user out.
QString fileAccessProblem(const QString &path)
{
    if (::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0 || errno != EACCES) {
        return {};
    }
    return u"permission denied on the file "_s + QFileInfo(path).fileName() + u'.';
}

// A file made empty and readable by its owner only; an empty file is a valid
// empty SQLite database, and the journals SQLite makes beside it take its mode.
bool makePrivateFile(const QString &path)
{
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

Cursor::Cursor(std::unique_ptr<detail::RowSource> rows, const QString &sql)
    : m_rows(std::move(rows))
    , m_columns(std::make_shared<const Columns>(m_rows->names()))
    , m_sql(sql)
{}

namespace {

// A cursor's field by position exists, or the statement's error says it does not.
void requireColumn(const Columns &columns, int i, const QString &sql)
{
    if (i < 0 || i >= columns.count()) {
        throw Error(-1, sql, u"Item cannot be found in the collection."_s);
    }
}

} // namespace

Cursor::Cursor(Cursor &&) noexcept = default;
Cursor &Cursor::operator=(Cursor &&) noexcept = default;
Cursor::~Cursor() = default;

bool Cursor::next()
{
    return m_rows->next();
}

Value Cursor::operator[](const QString &name) const
{
    const int i = m_columns->indexOf(name);
    if (i < 0) {
        throw Error(-1, m_sql, u"Item cannot be found in the collection: "_s + name);
    }
    return Value(m_rows->value(i));
}

Value Cursor::operator[](int i) const
{
    requireColumn(*m_columns, i, m_sql);
    return Value(m_rows->value(i));
}

QString Cursor::text(int i) const
{
    requireColumn(*m_columns, i, m_sql);
    return m_rows->text(i);
}

LocalDateTime Cursor::localDateTime(int i) const
{
    requireColumn(*m_columns, i, m_sql);
    return m_rows->localDateTime(i);
}

Row Cursor::row() const
{
    const int n = m_columns->count();
    QVariantList values;
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
        values.append(m_rows->value(i));
    }
    return Row(m_columns, std::move(values));
}

// ---- Connection ---------------------------------------------------------------

namespace {

// How many connections hold a transaction open (Connection::openTransactions).
std::atomic<int> &openTransactionCount()
{
    static std::atomic<int> count{0};
    return count;
}

} // namespace

Connection::Connection(const Location &location, const QString &connectionName)
    : m_location(location)
    , m_name(connectionName)
{}

Connection::~Connection()
{
    close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::removeDatabase(m_name);
    }
}

std::unique_ptr<Connection> Connection::open(const QString &locationText)
{
    const Location loc = Location::parse(locationText);
    std::unique_ptr<Connection> c(new Connection(loc, nextConnectionName()));
    if (loc.engine == Engine::Sqlite) {
        c->openSqlite(Files::Existing);
    } else {
        c->openPostgres();
    }
    return c;
}

std::unique_ptr<Connection> Connection::create(const QString &locationText)
{
    const Location loc = Location::parse(locationText);
    std::unique_ptr<Connection> c(new Connection(loc, nextConnectionName()));
    if (loc.engine == Engine::Sqlite) {
        c->openSqlite(Files::New);
    } else {
        c->openPostgres();
    }
    return c;
}

std::unique_ptr<Connection> Connection::openInMemory()
{
    Location loc;
    loc.engine = Engine::Sqlite;
    loc.folder = u":memory:"_s;
    std::unique_ptr<Connection> c(new Connection(loc, nextConnectionName()));
    c->openSqlite(Files::InMemory);
    return c;
}

void Connection::openSqlite(Files files)
{
    const QString where = m_location.display();
    const auto cannot = [&](const QString &why, int number = -1) {
        return Error(number, where, u"Cannot open the database at "_s + where + u": "_s + why);
    };
    const QDir dir(m_location.folder);
    if (const QString problem = fileInPlaceOfFolder(m_location.folder); !problem.isEmpty()) {
        throw cannot(problem);
    }
    if (files == Files::New) {
        // A folder made here is its owner's only; a folder that was there keeps
        // the mode its owner gave it, for whatever else it holds.
        const bool made = !dir.exists();
        if (!QDir().mkpath(m_location.folder)
            || (made
                && !QFile::setPermissions(
                    m_location.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))) {
            throw cannot(u"the folder cannot be created."_s);
        }
        for (const QString &name : databaseNames()) {
            const QFileInfo file(dir.filePath(databaseFileName(name)));
            // What a creation stopped short left (files without a table) is
            // no database, and is created over.
            if (file.exists() && file.size() > 0 && holdsTables(file.filePath())) {
                throw cannot(u"the file "_s + file.fileName() + u" already holds a database."_s);
            }
        }
    } else if (files == Files::Existing) {
        if (const QString problem
            = pathProblem(m_location.folder, u"the folder"_s, u"the folder does not exist."_s);
            !problem.isEmpty()) {
            throw cannot(problem);
        }
        if (const QString problem = folderProblem(m_location.folder); !problem.isEmpty()) {
            throw cannot(problem);
        }
        // A missing or empty file is never made anew here: that would silently
        // start an empty database in place of the hospital's.
        for (const QString &name : databaseNames()) {
            const QFileInfo file(dir.filePath(databaseFileName(name)));
            const QString what = u"the file "_s + file.fileName();
            if (const QString problem
                = pathProblem(file.filePath(), what, what + u" is missing."_s);
                !problem.isEmpty()) {
                throw cannot(problem);
            }
            if (file.size() == 0) {
                throw cannot(u"the file "_s + file.fileName() + u" is empty."_s);
            }
        }
    }
    const bool inMemory = files == Files::InMemory;
    const QString mainFile = inMemory ? u":memory:"_s : dir.filePath(kMainFileName.toString());
    if (!inMemory) {
        for (const QString &name : databaseNames() + QStringList{QString()}) {
            const QString path = name.isEmpty() ? mainFile : dir.filePath(databaseFileName(name));
            if (!QFileInfo::exists(path) && !makePrivateFile(path)) {
                throw cannot(u"the file "_s + QFileInfo(path).fileName()
                             + u" cannot be created."_s);
            }
        }
    }
    m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
    m_db.setDatabaseName(mainFile);
    if (!inMemory) {
        detail::installFileLayer();
    }
    if (!m_db.open()) {
        const QString problem = fileAccessProblem(mainFile);
        throw cannot(problem.isEmpty()
                         ? kMainFileName.toString() + u": "_s + describe(m_db.lastError())
                         : problem);
    }
    detail::waitForLocks(detail::sqliteHandle(m_db), true);
    installSqliteFunctions(m_db);
    for (const QString &name : databaseNames()) {
        const QString file = inMemory ? u":memory:"_s : dir.filePath(databaseFileName(name));
        QSqlQuery q(m_db);
        // The schema name comes from the fixed list above, never from input.
        if (!q.prepare(u"ATTACH DATABASE ? AS "_s + name)) {
            failSqlite(q.lastError(), where);
        }
        q.addBindValue(file);
        if (!q.exec()) {
            const int number = errorNumber(q.lastError());
            if (isDamageCode(number)) {
                // SQLite cannot read the file's list of tables, or its header.
                QString why = describe(q.lastError());
                if (why.startsWith(u"unable to open database")) {
                    why = u"its list of tables cannot be read"_s;
                }
                throw cannot(u"the file "_s + databaseFileName(name) + u" is damaged ("_s + why
                                 + u")."_s + checkAdvice(where),
                             number);
            }
            const QString problem = fileAccessProblem(file);
            throw cannot(problem.isEmpty()
                             ? databaseFileName(name) + u": "_s + describe(q.lastError())
                             : problem,
                         number);
        }
        if (!inMemory) {
            // Rollback journals, not write-ahead logs: only then does SQLite commit
            // a transaction over several files atomically. A file still held in
            // write-ahead mode by an older program cannot be switched.
            QSqlQuery mode(m_db);
            if (!mode.exec(u"PRAGMA "_s + name + u".journal_mode=TRUNCATE"_s)) {
                throw cannot(databaseFileName(name) + u": "_s + describe(mode.lastError()),
                             errorNumber(mode.lastError()));
            }
            if (!mode.next()
                || mode.value(0).toString().compare(u"truncate", Qt::CaseInsensitive)) {
                throw cannot(databaseFileName(name)
                             + u" is held in write-ahead mode by another program;"
                               u" close the other programs and try again."_s);
            }
            if (!mode.exec(u"PRAGMA "_s + name + u".mmap_size = "_s
                           + QString::number(kMemoryMapBytes))) {
                throw cannot(databaseFileName(name) + u": "_s + describe(mode.lastError()),
                             errorNumber(mode.lastError()));
            }
        }
    }
    // The main file holds no tables and no transaction changes it: its write lock
    // is only the writers' lock (see WriteLocks.h). Unsynced, it does not count as
    // a file of the commit, so a commit that changed one file syncs as one file
    // and one that changed several still goes through a super-journal.
    QSqlQuery unsynced(m_db);
    if (!unsynced.exec(u"PRAGMA main.synchronous = OFF"_s)) {
        throw cannot(kMainFileName.toString() + u": "_s + describe(unsynced.lastError()),
                     errorNumber(unsynced.lastError()));
    }
    if (files == Files::Existing) {
        removeStaleSuperJournals();
    } else {
        // A save writes only the files it changes, and a file no table was put in
        // would stay empty, to be taken for a damaged one when the database is
        // opened again: each file gets its first page now.
        QSqlQuery q(m_db);
        if (!q.exec(u"BEGIN IMMEDIATE"_s) || !q.exec(u"COMMIT"_s)) {
            throw cannot(kMainFileName.toString() + u": "_s + describe(q.lastError()),
                         errorNumber(q.lastError()));
        }
    }
}

// A super-journal is stale when its commit can no longer be running and no
// journal names it. While this connection holds the write lock of every file,
// no other process is inside a commit (a commit holds the write locks of the
// files it writes until its super-journal is gone), and taking the locks rolled
// back every journal a commit cut short left: a super-journal still there then
// is one SQLite will never read again. When another workstation holds a write
// lock the removal waits for a later opening; nothing else depends on it.
void Connection::removeStaleSuperJournals()
{
    const QString folder = m_location.folder;
    if (detail::superJournals(folder).isEmpty()) {
        return;
    }
    sqlite3 *handle = detail::sqliteHandle(m_db);
    detail::waitForLocks(handle, false);
    QSqlQuery q(m_db);
    if (q.exec(u"BEGIN IMMEDIATE"_s)) {
        const QStringList named = detail::namedSuperJournals(folder);
        const auto found = detail::superJournals(folder);
        for (const QString &name : found) {
            if (!named.contains(name)) {
                QFile::remove(QDir(folder).filePath(name));
            }
        }
        q.exec(u"ROLLBACK"_s);
    }
    detail::waitForLocks(handle, true);
}

void Connection::openPostgres()
{
    m_pg = std::make_unique<detail::PgSession>(m_location);
    // Timestamps hold the hospital's local time; the session reads and writes in
    // the workstation's zone so LOCALTIMESTAMP is the hospital's clock.
    execute(u"SET client_min_messages = warning"_s);
    // The server's compiler of statements to machine code costs seconds for a
    // report's statement its planner prices high (a year of lines, each asking
    // an index), many times what it would save on statements that run for about
    // a second: the session plans without it.
    execute(u"SET jit = off"_s);
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (!zone.isEmpty() && QTimeZone(zone.toUtf8()).isValid()) {
        try {
            execute(u"SELECT set_config('TimeZone', ?, false)"_s, {zone});
        } catch (const Error &e) {
            // A zone name the server does not know keeps the server's default.
            qWarning("The session keeps the server's time zone: %s", e.what());
        }
    }
    setCommandTimeout(m_commandTimeout);
}

bool Connection::isOpen() const
{
    if (m_pg) {
        return m_pg->isOpen();
    }
    return m_db.isValid() && m_db.isOpen();
}

void Connection::close()
{
    if (m_pg) {
        m_pg->close();
    } else {
        dropStatementsOf(this);
        if (isOpen()) {
            m_db.close();
        }
    }
    if (m_depth > 0) {
        --openTransactionCount();
    }
    m_depth = 0;
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    if (engine() == Engine::Postgres && isOpen()) {
        execute(u"SELECT set_config('statement_timeout', ?, false)"_s,
                {QString::number(qint64(seconds) * 1000)});
    }
}

// Why SQLite found the database read-only: the folder, where a save writes its
// journals, or a file the user may not write.
QString Connection::readOnlyCause() const
{
    const QString folder = m_location.folder;
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
        return u"the folder is read-only for you, and a save writes its journals there"_s;
    }
    const QDir dir(folder);
    QStringList readOnly;
    for (const QString &name : databaseNames() + QStringList{kMainFileName.toString()}) {
        const QString file = name.endsWith(u".db") ? name : databaseFileName(name);
        if (::access(QFile::encodeName(dir.filePath(file)).constData(), W_OK) != 0) {
            readOnly << file;
        }
    }
    if (!readOnly.isEmpty()) {
        return (readOnly.size() == 1 ? u"the file "_s : u"the files "_s) + readOnly.join(u", "_s)
               + (readOnly.size() == 1 ? u" is"_s : u" are"_s) + u" read-only for you"_s;
    }
    return u"SQLite opened it read-only"_s;
}

void Connection::failSqlite(const QSqlError &e, const QString &source)
{
    const int number = errorNumber(e);
    QString text = describe(e);
    const int primary = number & 0xff;
    if (m_readLockedCall && primary == kSqliteBusy) {
        m_writeLockRefused = true;
    }
    if (const auto size = sqliteTextTooLong(text)) {
        throw Error(ris::kErrTextTooLong, source, textTooLongMessage(*size));
    }
    if (isDamageCode(number)) {
        // SQLite's message names no file; find the damaged ones so the user and
        // the administrator know which file to restore.
        QStringList damaged;
        for (const QString &name : databaseNames()) {
            QSqlQuery check(m_db);
            // The schema name comes from the fixed list, never from input.
            if (!check.exec(u"PRAGMA "_s + name + u".quick_check(1)"_s) || !check.next()
                || check.value(0).toString() != u"ok") {
                damaged << databaseFileName(name);
            }
        }
        const QString where = m_location.display();
        text = damaged.isEmpty() ? u"The database at "_s + where + u" is damaged ("_s + text
                                       + u")."_s + checkAdvice(where)
                                 : damageText(damaged, where, text);
        Error damage(number, source, text);
        if (!m_damage) {
            m_damage = damage;
        }
        throw damage;
    }
    if (primary == kSqliteBusy && !m_readLockedCall && m_location.folder != u":memory:") {
        text = u"The database at "_s + m_location.display()
               + u" is busy: another workstation is saving and did not finish in time."
                 u" Try again in a moment ("_s
               + text + u")."_s;
    }
    if (primary == kSqliteReadOnly && m_location.folder != u":memory:") {
        text = u"Cannot write to the database at "_s + m_location.display() + u": "_s
               + readOnlyCause() + u" ("_s + text + u")."_s;
    }
    throw Error(number, source, text);
}

std::unique_ptr<detail::RowSource> Connection::run(const QString &sql, const QVariantList &args)
{
    try {
        return runStatement(sql, args);
    } catch (const Error &e) {
        m_lastError = e;
        throw;
    }
}

std::unique_ptr<detail::RowSource> Connection::runStatement(const QString &sql,
                                                            const QVariantList &args)
{
    if (!isOpen()) {
        throw Error(-1, sql, u"The database connection is closed."_s);
    }
    QVariantList values;
    values.reserve(args.size());
    for (qsizetype i = 0; i < args.size(); ++i) {
        values.append(bindable(args.at(i)));
        if (values.last().typeId() == QMetaType::QString) {
            checkText(values.last().toString(), i, sql);
        }
    }
    if (m_pg) {
        return m_pg->run(sql, values);
    }
    if (m_depth > 0 && !engineTransactionOpen()) {
        // SQLite rolls a whole transaction back when a statement in it fails for
        // want of disk space or by an I/O error. What the caller goes on to write
        // would be committed statement by statement, outside the save it belongs
        // to: it is refused until the caller's transaction has ended.
        throw Error(-1,
                    sql,
                    u"The database rolled back the save after an earlier error;"
                    u" nothing of it was stored."_s);
    }
    const bool keep = detail::StatementCache::keeps(sql);
    const std::shared_ptr<detail::StatementCache> cache = keep ? statementsOf(this) : nullptr;
    std::unique_ptr<QSqlQuery> q = keep ? cache->take(sql, values.size()) : nullptr;
    if (!q) {
        q = std::make_unique<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            failSqlite(q->lastError(), sql);
        }
    }
    // The values are bound and the rows stepped through by the layer itself (see
    // SqliteRows.h); a step that fails, at any row, fails as the statement does.
    // The statement goes back to its connection's cache, if the connection is
    // still open, when its rows are done with.
    const auto rowsOf = [&](std::unique_ptr<QSqlQuery> ready) {
        return detail::sqliteRows(
            std::move(ready),
            values,
            [this, sql](const QSqlError &e) {
                try {
                    failSqlite(e, sql);
                } catch (const Error &error) {
                    m_lastError = error;
                    throw;
                }
            },
            [cache = std::weak_ptr(cache), sql, n = values.size()](
                std::unique_ptr<QSqlQuery> done) {
                if (const auto kept = cache.lock()) {
                    kept->keep(sql, n, std::move(done));
                }
            });
    };
    if (detail::statementWrites(*q) && !detail::holdsWritersLock(m_db)) {
        if (m_depth == 0 && !engineTransactionOpen()) {
            // A statement that writes on its own is a transaction of its own
            // that takes the writers' lock like any other.
            Transaction alone(*this);
            auto rows = detail::readOut(*rowsOf(std::move(q)));
            alone.commit();
            return rows;
        }
        if (m_depth > 0) {
            if (const QSqlError e = takeWritersLock(this, m_db, m_location.folder, !m_readLockedCall);
                e.isValid()) {
                failSqlite(e, sql);
            }
        }
    }
    return rowsOf(std::move(q));
}

void Connection::notify(SentStatement::Kind kind, const QString &text, const QVariantList &args)
{
    if (m_observer) {
        m_observer({kind, text, args, m_procedureDepth});
    }
}

Cursor Connection::query(const QString &sql, const QVariantList &args)
{
    notify(SentStatement::Kind::Statement, sql, args);
    return Cursor(run(sql, args), sql);
}

Rows Connection::select(const QString &sql, const QVariantList &args)
{
    Cursor c = query(sql, args);
    Rows rows;
    while (c.next()) {
        rows.append(c.row());
    }
    return rows;
}

std::optional<Row> Connection::first(const QString &sql, const QVariantList &args)
{
    Cursor c = query(sql, args);
    if (!c.next()) {
        return std::nullopt;
    }
    return c.row();
}

int Connection::execute(const QString &sql, const QVariantList &args)
{
    notify(SentStatement::Kind::Statement, sql, args);
    return run(sql, args)->rowsAffected();
}

qint64 Connection::executeEach(const QString &sql, const QList<QVariantList> &argLists)
{
    if (m_pg) {
        qint64 changed = 0;
        for (const auto &args : argLists) {
            changed += execute(sql, args);
        }
        return changed;
    }
    try {
        if (!isOpen()) {
            throw Error(-1, sql, u"The database connection is closed."_s);
        }
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            failSqlite(q.lastError(), sql);
        }
        const bool writes = detail::statementWrites(q);
        // Outside a transaction each list of values is saved alone, as execute() does.
        const bool alone = writes && m_depth == 0 && !engineTransactionOpen();
        if (writes && m_depth > 0 && !detail::holdsWritersLock(m_db)) {
            if (const QSqlError e = takeWritersLock(this, m_db, m_location.folder, !m_readLockedCall);
                e.isValid()) {
                failSqlite(e, sql);
            }
        }
        qint64 changed = 0;
        for (const auto &args : argLists) {
            std::optional<Transaction> own;
            if (alone) {
                own.emplace(*this);
            }
            notify(SentStatement::Kind::Statement, sql, args);
            for (qsizetype i = 0; i < args.size(); ++i) {
                const QVariant value = bindable(args.at(i));
                if (value.typeId() == QMetaType::QString) {
                    checkText(value.toString(), i, sql);
                }
                q.bindValue(int(i), value);
            }
            if (!q.exec()) {
                failSqlite(q.lastError(), sql);
            }
            changed += q.numRowsAffected();
            if (own) {
                own->commit();
            }
        }
        return changed;
    } catch (const Error &e) {
        m_lastError = e;
        throw;
    }
}

Value Connection::scalar(const QString &sql, const QVariantList &args)
{
    Cursor c = query(sql, args);
    if (!c.next() || c.columns().count() == 0) {
        return Value();
    }
    return c[0];
}

void Connection::executeScript(const QString &script, const QString &source)
{
    QString statement;
    const auto lines = script.split(u'\n');
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"--") || (trimmed.isEmpty() && statement.isEmpty())) {
            continue;
        }
        statement += line + u'\n';
        if (trimmed.endsWith(u';')) {
            notify(SentStatement::Kind::Statement, statement.trimmed(), {});
            try {
                run(statement.trimmed(), {});
            } catch (const Error &e) {
                throw Error(e.number(), source, e.description() + u" in: "_s + statement.trimmed());
            }
            statement.clear();
        }
    }
    if (!statement.trimmed().isEmpty()) {
        notify(SentStatement::Kind::Statement, statement.trimmed(), {});
        run(statement.trimmed(), {});
    }
}

Rows Connection::call(const QString &name, const QVariantList &args)
{
    notify(SentStatement::Kind::Call, name, args);
    ++m_procedureDepth;
    const auto ended = qScopeGuard([this] { --m_procedureDepth; });
    try {
        const ProcedureDef *proc = ProcedureRegistry::instance().find(name);
        if (!proc) {
            throw Error(
                2812, name, u"Could not find stored procedure '"_s + name.trimmed() + u"'."_s);
        }
        const Args a = proc->bind(args);
        // A procedure registered to run its statements alone needs no
        // transaction of its own (see CallScope).
        if (m_depth == 0 && proc->scope == CallScope::Statements) {
            return proc->body(*this, a);
        }
        if (engine() == Engine::Sqlite && m_depth == 0) {
            if (auto rows = callWithReadLocks(*proc, a)) {
                return std::move(*rows);
            }
        }
        Transaction tx(*this);
        Rows rows = proc->body(*this, a);
        tx.commit();
        return rows;
    } catch (const Error &e) {
        // The procedure's own failure, not only the statement inside it that failed.
        m_lastError = e;
        throw;
    }
}

// The procedure's rows, or nullopt when SQLite refused it a write lock (then
// everything it did is rolled back and it is to run again with the write locks
// taken first). A refusal counts even when the procedure caught the error.
std::optional<Rows> Connection::callWithReadLocks(const ProcedureDef &proc, const Args &args)
{
    m_writeLockRefused = false;
    m_readLockedCall = true;
    const auto done = qScopeGuard([this] { m_readLockedCall = false; });
    try {
        Transaction tx(*this, true);
        Rows rows = proc.body(*this, args);
        if (!m_writeLockRefused) {
            tx.commit();
            return rows;
        }
    } catch (const Error &) {
        if (!m_writeLockRefused) {
            throw;
        }
    }
    return std::nullopt;
}

QDateTime Connection::serverDateTime()
{
    if (m_pinnedClock) {
        return *m_pinnedClock;
    }
    const QString sql
        = engine() == Engine::Postgres
              ? u"SELECT LOCALTIMESTAMP AS serverdate"_s
              : u"SELECT strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime') AS serverdate"_s;
    return scalar(sql).toDateTime();
}

// ---- transactions -------------------------------------------------------------

int Connection::openTransactions()
{
    return openTransactionCount().load();
}

void Connection::begin(bool deferWriteLocks)
{
    if (m_depth == 0) {
        if (m_pg) {
            if (!isOpen()) {
                throw Error(-1, u"BEGIN"_s, u"The database connection is closed."_s);
            }
            m_pg->begin();
        } else {
            // Each file's write lock comes with the first statement that writes
            // there; a save first takes the writers' lock, a procedure first its
            // read locks.
            run(u"BEGIN DEFERRED"_s, {});
            try {
                if (deferWriteLocks) {
                    takeReadLocks();
                } else {
                    if (const QSqlError e = takeWritersLock(this, m_db, m_location.folder, true);
                        e.isValid()) {
                        failSqlite(e, u"BEGIN"_s);
                    }
                }
            } catch (...) {
                rollbackOpen();
                throw;
            }
        }
    } else {
        run(u"SAVEPOINT sp"_s + QString::number(m_depth), {});
    }
    if (++m_depth == 1) {
        ++openTransactionCount();
    }
}

// Read locks on every file at once, in the order SQLite takes a commit's write
// locks. Taken one by one as the procedure reads, in its own order, a reader
// could wait for a file a committing writer holds while the writer waits for a
// file the reader holds. Held to the end, they also give the procedure one
// consistent view of all the files.
void Connection::takeReadLocks()
{
    static const QString sql = [] {
        QStringList parts;
        // The schema names come from the fixed list, never from input.
        for (const QString &name : databaseNames()) {
            parts << u"SELECT 1 FROM "_s + name + u".sqlite_master WHERE 0"_s;
        }
        return parts.join(u" UNION ALL "_s);
    }();
    run(sql, {});
}

void Connection::commitTop()
{
    if (m_depth == 1) {
        // Other writers get the writers' lock only once every file the save
        // wrote is let go (see WritersLockRelease.h).
        const detail::WritersLockKeptThroughCommit kept(detail::sqliteHandle(m_db));
        run(u"COMMIT"_s, {});
    } else {
        run(u"RELEASE SAVEPOINT sp"_s + QString::number(m_depth - 1), {});
    }
    if (--m_depth == 0) {
        --openTransactionCount();
    }
}

// Whether the engine still holds the transaction open: after a failed statement
// or commit SQLite may have rolled it back already, and a failed COMMIT ends it
// on PostgreSQL. Only what is still open is rolled back, so that a rollback
// that fails is always worth its warning.
bool Connection::engineTransactionOpen() const
{
    if (m_pg) {
        return m_pg->inTransaction();
    }
    sqlite3 *handle = detail::sqliteHandle(m_db);
    return handle && sqlite3_get_autocommit(handle) == 0;
}

void Connection::rollbackOpen() noexcept
{
    if (!engineTransactionOpen()) {
        return;
    }
    try {
        run(u"ROLLBACK"_s, {});
    } catch (const Error &e) {
        qWarning("A rollback failed: %s", e.what());
    }
}

void Connection::rollbackTop() noexcept
{
    if (m_depth <= 0) {
        return;
    }
    if (--m_depth == 0) {
        --openTransactionCount();
    }
    if (!isOpen() || !engineTransactionOpen()) {
        return;
    }
    try {
        if (m_depth == 0) {
            run(u"ROLLBACK"_s, {});
        } else {
            const QString sp = u"sp"_s + QString::number(m_depth);
            run(u"ROLLBACK TO SAVEPOINT "_s + sp, {});
            run(u"RELEASE SAVEPOINT "_s + sp, {});
        }
    } catch (const Error &e) {
        // Nothing is left to undo when the rollback itself fails: the server ends
        // the transaction, and SQLite rolls back a transaction whose statement failed.
        qWarning("A rollback failed: %s", e.what());
    }
}

Transaction::Transaction(Connection &c)
    : Transaction(c, false)
{}

Transaction::Transaction(Connection &c, bool deferWriteLocks)
    : m_c(c)
{
    m_c.begin(deferWriteLocks);
    m_level = m_c.m_depth;
}

Transaction::~Transaction()
{
    if (!m_done && m_c.m_depth == m_level) {
        m_c.rollbackTop();
    }
}

void Transaction::commit()
{
    if (m_done) {
        return;
    }
    if (m_c.m_depth != m_level) {
        throw Error(-1, u"commit"_s, u"An inner transaction is still open."_s);
    }
    try {
        m_c.commitTop();
    } catch (...) {
        m_c.rollbackTop();
        m_done = true;
        throw;
    }
    m_done = true;
}

} // namespace db

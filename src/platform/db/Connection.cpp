#include "platform/db/Connection.h"

#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>

#include <atomic>

using namespace Qt::StringLiterals;

namespace db {

namespace {

QString nextConnectionName()
{
    static std::atomic<int> serial{0};
    return u"ris-db-"_s + QString::number(++serial);
}

// Dates travel as ISO text on both engines: SQLite stores them so, and PostgreSQL
// casts the untyped literal to the column's DATE or TIMESTAMP. (Qt's PostgreSQL
// driver would send a QDateTime as UTC, shifting local hospital times.)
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

// The first line of the server's message, without PostgreSQL's "ERROR:" prefix
// and without its DETAIL lines, which quote the values of the failing row.
QString describe(const QSqlError &e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) {
        text = e.driverText().trimmed();
    }
    const qsizetype detail = text.indexOf(u"DETAIL:");
    if (detail >= 0) {
        text.truncate(detail);
    }
    text = text.section(u'\n', 0, 0).trimmed();
    if (text.startsWith(u"ERROR:")) {
        text = text.mid(6).trimmed();
    }
    return text;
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

// ---- Cursor -------------------------------------------------------------------

Cursor::Cursor(std::unique_ptr<QSqlQuery> q, const QString &sql)
    : m_query(std::move(q))
    , m_sql(sql)
{
    const QSqlRecord rec = m_query->record();
    QStringList names;
    names.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) {
        names.append(rec.fieldName(i));
    }
    m_columns = std::make_shared<const Columns>(names);
}

Cursor::Cursor(Cursor &&) noexcept = default;
Cursor &Cursor::operator=(Cursor &&) noexcept = default;
Cursor::~Cursor() = default;

bool Cursor::next()
{
    return m_query->next();
}

Value Cursor::operator[](const QString &name) const
{
    const int i = m_columns->indexOf(name);
    if (i < 0) {
        throw Error(-1, m_sql, u"Item cannot be found in the collection: "_s + name);
    }
    return Value(m_query->value(i));
}

Value Cursor::operator[](int i) const
{
    if (i < 0 || i >= m_columns->count()) {
        throw Error(-1, m_sql, u"Item cannot be found in the collection."_s);
    }
    return Value(m_query->value(i));
}

Row Cursor::row() const
{
    const int n = m_columns->count();
    QVariantList values;
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
        values.append(m_query->value(i));
    }
    return Row(m_columns, std::move(values));
}

// ---- Connection ---------------------------------------------------------------

Connection::Connection(const Location &location, const QString &connectionName)
    : m_location(location)
    , m_name(connectionName)
{}

Connection::~Connection()
{
    close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<Connection> Connection::open(const QString &locationText)
{
    const Location loc = Location::parse(locationText);
    std::unique_ptr<Connection> c(new Connection(loc, nextConnectionName()));
    if (loc.engine == Engine::Sqlite) {
        c->openSqlite(false);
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
    c->openSqlite(true);
    return c;
}

void Connection::openSqlite(bool inMemory)
{
    const QString where = m_location.display();
    if (!inMemory && !QDir(m_location.folder).exists()) {
        throw Error(-1,
                    where,
                    u"Cannot open the database at "_s + where + u": the folder does not exist."_s);
    }
    m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
    m_db.setDatabaseName(u":memory:"_s);
    m_db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=10000"_s);
    if (!m_db.open()) {
        throw Error(-1,
                    where,
                    u"Cannot open the database at "_s + where + u": "_s
                        + describe(m_db.lastError()));
    }
    const QDir dir(m_location.folder);
    for (const QString &name : databaseNames()) {
        const QString file = inMemory ? u":memory:"_s : dir.filePath(name + u".db"_s);
        QSqlQuery q(m_db);
        // The schema name comes from the fixed list above, never from input.
        if (!q.prepare(u"ATTACH DATABASE ? AS "_s + name)) {
            fail(q, where);
        }
        q.addBindValue(file);
        if (!q.exec()) {
            throw Error(errorNumber(q.lastError()),
                        where,
                        u"Cannot open the database at "_s + where + u": "_s
                            + describe(q.lastError()));
        }
        if (!inMemory) {
            QSqlQuery wal(m_db);
            if (!wal.exec(u"PRAGMA "_s + name + u".journal_mode=WAL"_s)) {
                fail(wal, where);
            }
        }
    }
}

void Connection::openPostgres()
{
    const QString where = m_location.display();
    m_db = QSqlDatabase::addDatabase(u"QPSQL"_s, m_name);
    m_db.setHostName(m_location.host);
    m_db.setPort(m_location.port);
    m_db.setDatabaseName(m_location.database);
    if (!m_location.user.isEmpty()) {
        m_db.setUserName(m_location.user);
    }
    m_db.setConnectOptions(u"connect_timeout=10"_s);
    if (!m_db.open()) {
        throw Error(errorNumber(m_db.lastError()),
                    where,
                    u"Cannot open the database at "_s + where + u": "_s
                        + describe(m_db.lastError()));
    }
    // Timestamps hold the hospital's local time; the session reads and writes in
    // the workstation's zone so LOCALTIMESTAMP is the hospital's clock.
    execute(u"SET client_min_messages = warning"_s);
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (!zone.isEmpty() && QTimeZone(zone.toUtf8()).isValid()) {
        QSqlQuery q(m_db);
        q.prepare(u"SELECT set_config('TimeZone', ?, false)"_s);
        q.addBindValue(zone);
        q.exec(); // an unknown zone name keeps the server's default
    }
    setCommandTimeout(m_commandTimeout);
}

bool Connection::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void Connection::close()
{
    if (isOpen()) {
        m_db.close();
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

void Connection::fail(const QSqlQuery &q, const QString &source) const
{
    const QSqlError e = q.lastError();
    throw Error(errorNumber(e), source, describe(e));
}

std::unique_ptr<QSqlQuery> Connection::run(const QString &sql, const QVariantList &args)
{
    if (!isOpen()) {
        throw Error(-1, sql, u"The database connection is closed."_s);
    }
    auto q = std::make_unique<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    if (args.isEmpty()) {
        // Unprepared: PostgreSQL cannot prepare DDL or transaction control.
        if (!q->exec(sql)) {
            fail(*q, sql);
        }
        return q;
    }
    if (!q->prepare(sql)) {
        fail(*q, sql);
    }
    for (const QVariant &v : args) {
        q->addBindValue(bindable(v));
    }
    if (!q->exec()) {
        fail(*q, sql);
    }
    return q;
}

Cursor Connection::query(const QString &sql, const QVariantList &args)
{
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
    const auto q = run(sql, args);
    return q->numRowsAffected();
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
            try {
                run(statement.trimmed(), {});
            } catch (const Error &e) {
                throw Error(e.number(), source, e.description() + u" in: "_s + statement.trimmed());
            }
            statement.clear();
        }
    }
    if (!statement.trimmed().isEmpty()) {
        run(statement.trimmed(), {});
    }
}

Rows Connection::call(const QString &name, const QVariantList &args)
{
    const Procedure *proc = ProcedureRegistry::instance().find(name);
    if (!proc) {
        throw Error(2812, name, u"Could not find stored procedure '"_s + name.trimmed() + u"'."_s);
    }
    Transaction tx(*this);
    const Args a(args);
    Rows rows = (*proc)(*this, a);
    tx.commit();
    return rows;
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

void Connection::begin()
{
    if (m_depth == 0) {
        run(engine() == Engine::Sqlite ? u"BEGIN IMMEDIATE"_s : u"BEGIN"_s, {});
    } else {
        run(u"SAVEPOINT sp"_s + QString::number(m_depth), {});
    }
    ++m_depth;
}

void Connection::commitTop()
{
    if (m_depth == 1) {
        run(u"COMMIT"_s, {});
    } else {
        run(u"RELEASE SAVEPOINT sp"_s + QString::number(m_depth - 1), {});
    }
    --m_depth;
}

void Connection::rollbackTop() noexcept
{
    if (m_depth <= 0) {
        return;
    }
    --m_depth;
    if (!isOpen()) {
        return;
    }
    QSqlQuery q(m_db);
    if (m_depth == 0) {
        q.exec(u"ROLLBACK"_s);
    } else {
        const QString sp = u"sp"_s + QString::number(m_depth);
        q.exec(u"ROLLBACK TO SAVEPOINT "_s + sp);
        q.exec(u"RELEASE SAVEPOINT "_s + sp);
    }
}

Transaction::Transaction(Connection &c)
    : m_c(c)
{
    m_c.begin();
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

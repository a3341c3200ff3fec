/*
 * Reads the declared column types from the SQLite catalogue and writes one insert and one update
 * trigger for each table with sized text columns. Creating them drops those of every version
 * first, found by the wide name pattern, while the presence test looks for the current prefix, so
 * checks made under another digit count as absent. The version bytes are the trigger text for a
 * sample table, built by the same function as the real triggers.
 */
#include "database/ColumnSizeChecks.h"

#include "platform/db/Connection.h"
#include "platform/db/TextTooLong.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The checks' names begin with it; the digit changes with the way they are made.
constexpr QStringView kPrefix = u"ris_size1_";
constexpr QStringView kAnyVersion = u"ris_size%";

struct SizedColumn
{
    QString name;
    int size = 0;
    QString signal; // the text its check raises
};

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

// A trigger body cannot hold bound parameters, so the signal is written into the SQL, its single
// quotes doubled.
QString literal(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'';
}

QList<SizedColumn> sizedColumns(db::Connection &c, const QString &database, const QString &table)
{
    QList<SizedColumn> out;
    for (const db::Row &r : c.select(u"SELECT name, type FROM pragma_table_info(?, ?)"_s,
                                     {table, database})) {
        if (const auto size = declaredTextSize(r[1].toText())) {
            const QString name = r[0].toText();
            out.append({name, *size,
                        db::textTooLongSignal(*size, database + u'.' + table + u'.' + name)});
        }
    }
    return out;
}

// A column's text longer than its size: the cheap test first, then the one
// that lets trailing spaces through.
QString tooLong(const SizedColumn &col)
{
    const QString size = QString::number(col.size);
    return u"length(NEW."_s + quoted(col.name) + u") > "_s + size;
}
// Only spaces at the end are dropped: with size 3, "abc  " measures 3 and passes, "abcd " measures
// 4 and stops.
QString tooLongPastSpaces(const SizedColumn &col)
{
    return u"length(rtrim(NEW."_s + quoted(col.name) + u", ' ')) > "_s
           + QString::number(col.size);
}
// IS NOT also compares nulls: going from null to a text counts as a change, where <> would give
// null and the check would stay silent.
QString changed(const SizedColumn &col)
{
    return u"NEW."_s + quoted(col.name) + u" IS NOT OLD."_s + quoted(col.name);
}

QString check(const QString &database,
              const QString &table,
              const QList<SizedColumn> &columns,
              bool update)
{
    QStringList when;
    QStringList body;
    QStringList names;
    for (const SizedColumn &col : columns) {
        // The condition stands in WHEN and again in the body: WHEN is true as soon as one column
        // is too long, so each SELECT must test its own. On an update this keeps an old overlong
        // text, set again unchanged, from raising when another column sets off the trigger.
        const QString condition = update ? tooLong(col) + u" AND "_s + changed(col) : tooLong(col);
        when << u'(' + condition + u')';
        body << u"SELECT RAISE(ABORT, "_s + literal(col.signal) + u") WHERE "_s + condition
                    + u" AND "_s + tooLongPastSpaces(col) + u';';
        names << quoted(col.name);
    }
    const QString name = kPrefix + (update ? u"update_"_s : u"insert_"_s) + table;
    // The database name is one of the fixed list, the rest come from its catalogue.
    return u"CREATE TRIGGER "_s + database + u'.' + quoted(name)
           + (update ? u" BEFORE UPDATE OF "_s + names.join(u", "_s) : u" BEFORE INSERT"_s)
           + u" ON "_s + quoted(table) + u" WHEN "_s + when.join(u" OR "_s) + u" BEGIN "_s
           + body.join(u' ') + u" END"_s;
}

} // namespace

std::optional<int> declaredTextSize(const QString &type)
{
    static const QRegularExpression sized(u"^\\s*(N?VARCHAR|N?CHAR|CHARACTER VARYING|"
                                          u"CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = sized.match(type);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    return m.captured(2).toInt();
}

void dropColumnSizeChecks(db::Connection &c)
{
    for (const QString &database : db::databaseNames()) {
        // The database name is one of the fixed list checked by databaseNames().
        const db::Rows checks
            = c.select(u"SELECT name FROM "_s + database
                           + u".sqlite_master WHERE type = 'trigger' AND name LIKE ?"_s,
                       {kAnyVersion.toString()});
        for (const db::Row &r : checks) {
            c.execute(u"DROP TRIGGER "_s + database + u'.' + quoted(r[0].toText()));
        }
    }
}

void createColumnSizeChecks(db::Connection &c)
{
    // CREATE TRIGGER fails on a name already in use, so the old checks must go first.
    dropColumnSizeChecks(c);
    for (const QString &database : db::databaseNames()) {
        // In LIKE a bare underscore matches any character; escaped, it leaves out SQLite's own
        // "sqlite_" tables but keeps one named "sqliteX".
        const db::Rows tables = c.select(u"SELECT name FROM "_s + database
                                         + u".sqlite_master WHERE type = 'table'"
                                           u" AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"_s);
        for (const db::Row &t : tables) {
            const QString table = t[0].toText();
            const QList<SizedColumn> columns = sizedColumns(c, database, table);
            // Without sized columns the WHEN clause would be empty and the statement invalid.
            if (columns.isEmpty()) {
                continue;
            }
            c.execute(check(database, table, columns, false));
            c.execute(check(database, table, columns, true));
        }
    }
}

// One trigger in one database is enough for true; the tables are not gone through.
bool columnSizeChecksPresent(db::Connection &c)
{
    for (const QString &database : db::databaseNames()) {
        if (c.scalar(u"SELECT count(*) FROM "_s + database
                         + u".sqlite_master WHERE type = 'trigger' AND name LIKE ?"_s,
                     {QString(kPrefix + u'%')})
                .toInt()
            > 0) {
            return true;
        }
    }
    return false;
}

QByteArray columnSizeChecksVersion()
{
    // The checks of a sample table show any change in the way they are made.
    const SizedColumn sample{u"c"_s, 1, db::textTooLongSignal(1, u"radiology.t.c"_s)};
    // Both forms are included because the update one has its own column list and condition.
    return (check(u"radiology"_s, u"t"_s, {sample}, false)
            + check(u"radiology"_s, u"t"_s, {sample}, true))
        .toUtf8();
}

} // namespace database

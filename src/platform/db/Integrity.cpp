/*
 * Checks a database part by part and gathers the findings in one list. checkDatabase parses the
 * location and takes one of two ways. For SQLite, checkFile opens each file over a connection of
 * its own, and super-journals listed beforehand follow as parts that carry a note. For PostgreSQL,
 * one connection serves checkSchema for each schema in turn, which reads the tables through and,
 * with amcheck, tests the btree indexes. A failure inside a file, table or index becomes a line
 * among that part's problems, and the checking goes on.
 */
#include "platform/db/Integrity.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FolderContents.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SuperJournals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

using namespace Qt::StringLiterals;

namespace db {

namespace {

constexpr int kMostProblems = 20;

// SQLite's own check of one file, opened alone so that a damaged neighbour
// cannot stop it.
PartCheck checkFile(const QString &path)
{
    const QFileInfo file(path);
    PartCheck part{file.fileName(), {}, {}};
    // Tested before opening, because the QSQLITE driver creates a file that is not there, and an
    // empty new one would pass the check.
    if (!file.exists()) {
        part.problems << u"the file is missing."_s;
        return part;
    }
    // Either bit is enough: mode 0640 sets this, 0600 does not. It is read before the size test,
    // so an empty file reports it too.
    part.readableByOthers = bool(file.permissions() & (QFile::ReadGroup | QFile::ReadOther));
    // SQLite takes a file of no bytes for a valid empty database and would answer "ok".
    if (file.size() == 0) {
        part.problems << u"the file is empty."_s;
        return part;
    }
    QStringList &problems = part.problems;
    // Qt keeps connections by name for the whole process, and adding a name already in use
    // replaces the earlier connection; the atomic counter keeps checks on different threads apart.
    static std::atomic<int> serial{0};
    const QString name = u"ris-check-"_s + QString::number(++serial);
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        c.setDatabaseName(path);
        c.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=10000"_s);
        if (!c.open()) {
            problems << c.lastError().text();
        } else {
            // The indexes on UPPER(...) were written with the program's UPPER;
            // SQLite's own would find their keys wrong for non-ASCII names.
            try {
                installSqliteFunctions(c);
            } catch (const Error &e) {
                problems << e.description();
            }
            QSqlQuery q(c);
            if (!q.exec(u"PRAGMA integrity_check("_s + QString::number(kMostProblems) + u')')) {
                problems << q.lastError().databaseText();
            } else {
                while (q.next()) {
                    const QString line = q.value(0).toString();
                    if (line != u"ok") {
                        problems << line;
                    }
                }
                // A check that failed partway through is no "ok".
                if (q.lastError().isValid()) {
                    problems << q.lastError().databaseText();
                }
            }
        }
        c.close();
    }
    // The block above has ended the connection handle and its query, which must be gone before the
    // name is removed: Qt warns about a connection still in use otherwise.
    QSqlDatabase::removeDatabase(name);
    return part;
}

QString quotedName(const QString &name)
{
    // A quote inside the name is doubled, so a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

QStringList checkSchema(Connection &c, const QString &schema, bool amcheck)
{
    // Without this test a missing schema would list no tables and pass as sound.
    if (c.scalar(u"SELECT COUNT(*) FROM pg_namespace WHERE nspname = ?"_s, {schema}).toInt() == 0) {
        return {u"the schema is missing."_s};
    }
    QStringList problems;
    const Rows tables = c.select(u"SELECT c.relname FROM pg_class c"
                                 u" JOIN pg_namespace n ON n.oid = c.relnamespace"
                                 u" WHERE n.nspname = ? AND c.relkind = 'r' ORDER BY c.relname"_s,
                                 {schema});
    for (const Row &t : tables) {
        const QString table = t[0].toText();
        // One try per table lets the loop go on after a failure. That needs each statement to run
        // outside a transaction, since PostgreSQL refuses further statements in one that has
        // failed.
        try {
            // Reads every row, so an unreadable page shows. The names come from
            // the catalogue and a fixed list, quoted as identifiers.
            c.scalar(u"SELECT COUNT(*) FROM "_s + schema + u'.' + quotedName(table));
        } catch (const Error &e) {
            problems << table + u": "_s + e.description();
        }
    }
    if (amcheck) {
        // bt_index_check accepts B-tree indexes alone, so the query leaves other kinds out.
        const Rows indexes = c.select(u"SELECT c.oid, c.relname FROM pg_index i"
                                      u" JOIN pg_class c ON c.oid = i.indexrelid"
                                      u" JOIN pg_namespace n ON n.oid = c.relnamespace"
                                      u" JOIN pg_am am ON am.oid = c.relam"
                                      u" WHERE n.nspname = ? AND am.amname = 'btree'"
                                      u" ORDER BY c.relname"_s,
                                      {schema});
        for (const Row &ix : indexes) {
            try {
                c.execute(u"SELECT bt_index_check(c.oid) FROM pg_class c WHERE c.oid = ?"_s,
                          {ix[0].toInt()});
            } catch (const Error &e) {
                problems << ix[1].toText() + u": "_s + e.description();
            }
        }
    }
    return problems;
}

} // namespace

QList<PartCheck> checkDatabase(const QString &location)
{
    const Location loc = Location::parse(location);
    QList<PartCheck> parts;
    if (loc.engine == Engine::Sqlite) {
        const QDir dir(loc.folder);
        if (!dir.exists()) {
            // QDir::exists is false for a plain file too; this tells the two cases apart for the
            // message.
            const QString problem = fileInPlaceOfFolder(loc.folder);
            throw Error(-1,
                        loc.display(),
                        u"Cannot open the database at "_s + loc.display() + u": "_s
                            + (problem.isEmpty() ? u"the folder does not exist."_s : problem));
        }
        // The super-journals first: the checks below open the files, and an
        // opening rolls back a commit cut short, which may take its super-journal.
        const QStringList leftOver = detail::superJournals(loc.folder);
        const QStringList named = detail::namedSuperJournals(loc.folder);
        for (const QString &name : databaseNames()) {
            parts.append(checkFile(dir.filePath(databaseFileName(name))));
        }
        // The problems stay empty, as a leftover is not reported as damage; the note depends on
        // whether a file's journal still names it.
        for (const QString &name : leftOver) {
            parts.append({name,
                          {},
                          named.contains(name)
                              ? u"left by a commit that was cut short, and named by a file's"
                                u" journal: opening the database rolls that commit back."_s
                              : u"left by a commit that was cut short and no longer needed:"
                                u" the program removes it when it next opens the database."_s});
        }
        return parts;
    }
    auto c = Connection::open(location);
    const bool amcheck
        = c->scalar(u"SELECT COUNT(*) FROM pg_extension WHERE extname = 'amcheck'"_s).toInt() > 0;
    for (const QString &name : databaseNames()) {
        parts.append({name, checkSchema(*c, name, amcheck), {}});
    }
    if (!amcheck) {
        parts.append({u"indexes"_s,
                      {},
                      u"not checked: the amcheck extension is not installed"
                      u" (CREATE EXTENSION amcheck)."_s});
    }
    return parts;
}

} // namespace db

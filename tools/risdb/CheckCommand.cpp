// risdb check: SQLite's integrity check on every file of an embedded database, or
// PostgreSQL's catalogue and index checks, one line for each file or schema.
#include "Commands.h"
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FolderContents.h"
#include "platform/db/Integrity.h"
#include "platform/db/Location.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// An embedded database's folder none of whose files holds a table (missing,
// empty, or with only the first page a creation cut short leaves) holds no
// database: each file would pass SQLite's own check, and the program would
// still find nothing to open.
bool folderHoldsNoDatabase(const db::Location &loc)
{
    if (loc.engine != db::Engine::Sqlite || !QDir(loc.folder).exists()) {
        return false;
    }
    const QDir dir(loc.folder);
    const QStringList names = db::databaseNames();
    return std::none_of(names.begin(), names.end(), [&](const QString &name) {
        const QString file = dir.filePath(db::databaseFileName(name));
        return QFileInfo::exists(file) && db::holdsTables(file);
    });
}

// Files that check soundly are still no database until a creation has
// finished: one that stopped half-way leaves them without the program's record
// of its schema (its journals rolled back), which the program refuses. A
// location that cannot be opened is left to the checks that name what is wrong.
bool holdsNoSchema(const QString &location)
{
    try {
        return !database::hasSchema(*db::Connection::open(location));
    } catch (const db::Error &) {
        return false;
    }
}

} // namespace

int checkCommand(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: risdb check LOCATION\n";
        return 2;
    }
    try {
        const db::Location loc = db::Location::parse(args.first());
        if (folderHoldsNoDatabase(loc)) {
            err << "There is no database at " << loc.display()
                << ": none of its files holds a table (a creation that did not finish leaves"
                   " them so). Create it with: risdb create LOCATION\n";
            return 1;
        }
        int damaged = 0;
        QStringList exposed;
        const auto parts = db::checkDatabase(args.first());
        const bool sound = std::all_of(
            parts.begin(), parts.end(), [](const auto &part) { return part.problems.isEmpty(); });
        if (sound && holdsNoSchema(args.first())) {
            err << "There is no database at " << loc.display()
                << ": its files hold no finished database of the program (a creation that did"
                   " not finish leaves them so). Move them aside and create it with: risdb"
                   " create LOCATION\n";
            return 1;
        }
        for (const auto &part : parts) {
            if (part.readableByOthers) {
                exposed << QDir(loc.folder).filePath(part.part);
                out << part.part << ": OTHER USERS MAY READ IT\n"
                    << "    other users may read the file: make it readable by its owner only.\n";
            }
            if (part.problems.isEmpty()) {
                if (!part.readableByOthers) {
                    out << part.part << ": " << (part.note.isEmpty() ? u"ok"_s : part.note) << '\n';
                }
                continue;
            }
            ++damaged;
            out << part.part << ": NOT SOUND\n";
            for (const QString &problem : part.problems) {
                out << "    " << problem << '\n';
            }
        }
        printUpgradeDecisions(args.first(), out);
        if (!exposed.isEmpty()) {
            err << exposed.size() << (exposed.size() == 1 ? " file" : " files")
                << " other users may read: make " << (exposed.size() == 1 ? "it" : "them")
                << " readable by the owner only with: chmod 600 " << exposed.join(u' ') << '\n';
        }
        if (damaged > 0) {
            err << damaged << (damaged == 1 ? " part needs" : " parts need")
                << " attention: a damaged file is restored from the last backup.\n";
        }
        return damaged > 0 || !exposed.isEmpty() ? 1 : 0;
    } catch (const db::Error &e) {
        err << e.description() << '\n';
        return 1;
    }
}

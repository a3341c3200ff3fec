// risdb check: SQLite's integrity check on every file of an embedded database, or
// PostgreSQL's catalogue and index checks, one line for each file or schema.
#include "Commands.h"
#include "platform/db/Error.h"
#include "platform/db/Integrity.h"

#include <QTextStream>

using namespace Qt::StringLiterals;

int checkCommand(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: risdb check LOCATION\n";
        return 2;
    }
    try {
        int damaged = 0;
        const auto parts = db::checkDatabase(args.first());
        for (const auto &part : parts) {
            if (part.problems.isEmpty()) {
                out << part.part << ": " << (part.note.isEmpty() ? u"ok"_s : part.note) << '\n';
                continue;
            }
            ++damaged;
            out << part.part << ": NOT SOUND\n";
            for (const QString &problem : part.problems) {
                out << "    " << problem << '\n';
            }
        }
        if (damaged > 0) {
            err << damaged << (damaged == 1 ? " part needs" : " parts need")
                << " attention: a damaged file is restored from the last backup.\n";
            return 1;
        }
        return 0;
    } catch (const db::Error &e) {
        err << e.description() << '\n';
        return 1;
    }
}

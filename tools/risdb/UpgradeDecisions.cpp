// risdb check's list of what the upgrade decided for older money rows.
#include "Commands.h"
#include "database/OlderMoneyRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QTextStream>

void printUpgradeDecisions(const QString &location, QTextStream &out)
{
    QStringList decisions;
    try {
        decisions = database::olderRowDecisions(*db::Connection::open(location));
    } catch (const db::Error &) {
        return; // a database that cannot be read is named by the checks before
    }
    if (decisions.isEmpty()) {
        return;
    }
    out << "decided at the upgrade, for money rows an earlier version left open:\n";
    for (const QString &decision : decisions) {
        out << "    " << decision << '\n';
    }
}

/*
 * A table name cannot be bound as a statement parameter, so it is checked for shape and then
 * against the schema before it is joined into SQL text.
 */
#include "database/procedures/SectionTables.h"

#include "database/Schema.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace database {

QString radiologyTable(db::Connection &c, const QString &table, const QString &source)
{
    static const QRegularExpression plainName(u"^[A-Za-z_][A-Za-z0-9_]{0,59}$"_s);
    // The pattern runs first, so tableExists() is asked about plain names only.
    if (!plainName.match(table).hasMatch() || !tableExists(c, u"radiology"_s, table)) {
        throw db::Error(
            ris::kErrInvalidObjectName, source, u"Invalid object name '"_s + table + u"'."_s);
    }
    return u"radiology."_s + table;
}

} // namespace database

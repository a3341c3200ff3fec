#include "database/demo/RowInsert.h"

#include "platform/db/Connection.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace database {

void insertRow(db::Connection &c, const QString &table, const ColumnValues &values)
{
    QStringList columns;
    QStringList marks;
    QVariantList args;
    for (const auto &[column, value] : values) {
        columns.append(column);
        marks.append(u"?"_s);
        args.append(value);
    }
    c.execute(u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s
                  + marks.join(u", "_s) + u')',
              args);
}

} // namespace database

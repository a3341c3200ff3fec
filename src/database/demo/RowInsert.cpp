/*
 * Turns a list of column and value pairs into one INSERT and runs it, with or without handing back
 * a column of the new row. Both public functions share rowInsertStatement, which binds the values
 * but joins table and column names in as they stand.
 */
#include "database/demo/RowInsert.h"

#include "platform/db/Connection.h"
#include "platform/db/Row.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Appends to args in column order, so args must arrive empty and values must hold at least one
// pair.
QString rowInsertStatement(const QString &table, const ColumnValues &values, QVariantList &args)
{
    QStringList columns;
    QStringList marks;
    for (const auto &[column, value] : values) {
        columns.append(column);
        marks.append(u"?"_s);
        args.append(value);
    }
    return u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s
           + marks.join(u", "_s) + u')';
}

} // namespace

void insertRow(db::Connection &c, const QString &table, const ColumnValues &values)
{
    QVariantList args;
    const QString sql = rowInsertStatement(table, values, args);
    c.execute(sql, args);
}

// Gives 0 when the statement returns no row.
qint64 insertRowReturning(db::Connection &c,
                          const QString &table,
                          const ColumnValues &values,
                          const QString &idColumn)
{
    QVariantList args;
    const QString sql = rowInsertStatement(table, values, args) + u" RETURNING "_s + idColumn;
    const auto row = c.first(sql, args);
    return row ? (*row)[0].toInt() : 0;
}

} // namespace database

// Inserting one row from column-value pairs, for the demo data and the test
// fixtures. The table and column names are the caller's constants, never input.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {
class Connection;
}

namespace database {

using ColumnValues = QList<std::pair<QString, QVariant>>;

// INSERT INTO table (columns...) VALUES (?, ...) with every value bound.
// Throws db::Error.
void insertRow(db::Connection &c, const QString &table, const ColumnValues &values);
// The same, giving the value the row took in its identity column `idColumn`.
qint64 insertRowReturning(db::Connection &c,
                          const QString &table,
                          const ColumnValues &values,
                          const QString &idColumn);

} // namespace database

// The rows of an executed SQLite statement, read from SQLite itself rather than
// through the Qt driver's row cache.
#pragma once

#include "platform/db/RowSource.h"

#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

// Walks the rows of a statement the Qt driver has prepared and executed (so its
// errors, bound values and first step are the driver's), reading each field
// straight from SQLite: a text as its UTF-8 bytes, with no UTF-16 copy made
// inside SQLite and no second copy in the driver's cache. The values have the
// driver's types: qlonglong, double, QString, QByteArray, and a null QString.
// When the rows are done with, the query goes to done, if given.
using QueryDone = std::function<void(std::unique_ptr<QSqlQuery>)>;
std::unique_ptr<RowSource> sqliteRows(std::unique_ptr<QSqlQuery> q, QueryDone done = {});

// The SQLite statement behind a query of the Qt driver; null when it has none.
sqlite3_stmt *statementHandle(const QSqlQuery &q);

// The SQLite connection behind an open database of the Qt driver; null when
// it has none.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

} // namespace db::detail

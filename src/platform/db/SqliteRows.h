// The rows of an executed SQLite statement, read from SQLite itself rather than
// through the Qt driver's row cache.
#pragma once

#include "platform/db/RowSource.h"

#include <QVariantList>

#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

// Runs a statement the Qt driver has prepared and walks its rows, binding the
// values and stepping it here rather than in the driver, and reading each field
// straight from SQLite: a text as its UTF-8 bytes, with no UTF-16 copy made
// inside SQLite and no second copy in the driver's cache. The values have the
// driver's types: qlonglong, double, QString, QByteArray, and a null QString.
//
// The statement runs to its first row (or its end) before this returns. A step
// that answers anything but a row or the end (an I/O error, a damaged page, a
// lock not had in time), there or at any later row, goes to failed, which
// throws the layer's error: a walk never ends early as if the rows had run out.
// The row is as wide as the statement is when it runs: SQLite prepares a
// statement again when its tables changed since it was prepared (another
// workstation added a column, and "*" now reads one more), and the columns are
// read from it as it then is; a row of another width later in the same walk
// fails rather than be read past its end.
//
// When the rows are done with, the query goes to done, if given, unless a step
// failed.
using QueryDone = std::function<void(std::unique_ptr<QSqlQuery>)>;
using StepFailed = std::function<void(const QSqlError &)>;
std::unique_ptr<RowSource> sqliteRows(std::unique_ptr<QSqlQuery> q,
                                      const QVariantList &values,
                                      StepFailed failed,
                                      QueryDone done = {});

// The SQLite statement behind a query of the Qt driver; null when it has none.
sqlite3_stmt *statementHandle(const QSqlQuery &q);

// The SQLite connection behind an open database of the Qt driver; null when
// it has none.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

} // namespace db::detail

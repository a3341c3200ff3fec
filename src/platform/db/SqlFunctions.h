// Scalar functions that statements call by name inside SQL text
// ("SELECT fn_GetDoctorsName(DoctorID) ..."), with one meaning on both engines.
// PostgreSQL keeps them in the database as SQL functions; SQLite has no such
// thing, so every SQLite connection gets them registered on its handle when it
// opens. Statements call them without a schema name, which both engines accept.
#pragma once

#include <QString>
#include <QVariantList>

#include <deque>
#include <functional>

class QSqlDatabase;

namespace db {

class Connection;

struct SqlFunction
{
    QString name; // "fn_GetDoctorsName"
    int arity = 1;
    // Either a query that gives the answer as the first field of its first row,
    // its arguments written ?1, ?2, ... (null when it gives no row); the same text
    // becomes the PostgreSQL function's body, so both engines read the same rows.
    QString query;
    // Or a computation in C++ over the arguments (null arguments arrive as null
    // QVariants); PostgreSQL then needs the body below, written to match it.
    std::function<QVariant(const QVariantList &)> compute;
    QString postgresBody;
    // Argument types of the PostgreSQL function, one per argument.
    QStringList postgresArgumentTypes;
    QString postgresResultType = QStringLiteral("VARCHAR");
};

// Adds a function to those every SQLite connection opened afterwards gets, and
// that createPostgresFunctions makes. Throws std::logic_error for a name added twice.
void registerSqlFunction(const SqlFunction &function);
const std::deque<SqlFunction> &sqlFunctions();

// Registers every function on an open SQLite connection's handle. Throws
// db::Error when SQLite refuses one.
void installSqliteFunctions(QSqlDatabase &database);
// Creates or replaces every function in the PostgreSQL database.
void createPostgresFunctions(Connection &c);

} // namespace db

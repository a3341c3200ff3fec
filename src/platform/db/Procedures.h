// The stored procedures of the hospital's databases are C++ functions here,
// registered under their database and name with the parameters they declare.
// Connection::call finds them whatever the case of the name and whether it is
// written "DB..name", "DB.dbo.name" or "name", and checks the caller's arguments
// against the declaration before the procedure runs, as the server would.
#pragma once

#include "platform/db/Row.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace db {

class Connection;

// What a parameter accepts. A null argument is passed on as null whatever the type.
enum class ParamType {
    Text,     // any value, as text (numbers in their plain form, dates as ISO text)
    Integer,  // a whole number within 64 bits: integers, or text of digits
    Number,   // a finite number: integers, doubles, or numeric text (kept exact)
    DateTime, // a QDate, a QDateTime or ISO text
};

struct Param
{
    QString name; // as the server names it: "@TypeID"
    ParamType type = ParamType::Text;
    bool optional = false;
    QVariant fallback; // the value of an optional parameter the caller leaves out
};

inline Param textParam(const QString &name)
{
    return {name, ParamType::Text, false, {}};
}
inline Param integerParam(const QString &name)
{
    return {name, ParamType::Integer, false, {}};
}
inline Param numberParam(const QString &name)
{
    return {name, ParamType::Number, false, {}};
}
inline Param dateTimeParam(const QString &name)
{
    return {name, ParamType::DateTime, false, {}};
}
// The parameter made optional: a call that leaves it out passes the fallback.
inline Param optionalParam(Param p, const QVariant &fallback = {})
{
    p.optional = true;
    p.fallback = fallback;
    return p;
}

// A procedure's arguments, one per declared parameter, each already converted to
// its parameter's type (a text of digits for an Integer parameter arrives as a
// qint64), so the procedure reads them without checking again.
class Args
{
public:
    explicit Args(QVariantList values, int given = -1)
        : m_values(std::move(values))
        , m_given(given < 0 ? int(m_values.size()) : given)
    {}
    int count() const { return int(m_values.size()); }
    // How many arguments the caller passed; the rest are fallbacks. A procedure
    // whose callers send different argument lists tells them apart by this.
    int given() const { return m_given; }
    // Throws std::out_of_range past the declared parameters: the procedure's own fault.
    Value operator[](int i) const { return Value(m_values.at(i)); }
    const QVariant &raw(int i) const { return m_values.at(i); }

private:
    QVariantList m_values;
    int m_given = 0;
};

using Procedure = std::function<Rows(Connection &, const Args &)>;

// How a call made outside any transaction runs a procedure (inside one, a
// procedure always runs in a savepoint).
enum class CallScope {
    // In a transaction of its own, so that it stays whole; on SQLite with a read
    // lock on every file first, so that it never waits for a file a committing
    // writer holds while holding one the writer needs.
    Whole,
    // Each statement on its own, without a transaction: for a procedure that
    // writes with one statement, whole by itself, and reads nothing it must see
    // consistent with that write. On SQLite it then locks only the file it writes.
    Statements,
};

// A registered procedure: its name as registered, its parameters and its body.
struct ProcedureDef
{
    QString name;
    std::vector<Param> params;
    Procedure body;
    CallScope scope = CallScope::Whole;

    // Checks a caller's arguments against the parameters and converts each to its
    // parameter's type; optional parameters left out get their fallback. Throws
    // db::Error naming the procedure and the parameter: too many arguments, a
    // required one missing, or a value its type refuses.
    Args bind(const QVariantList &arguments) const;
};

class ProcedureRegistry
{
public:
    ProcedureRegistry() = default;
    ProcedureRegistry(const ProcedureRegistry &) = delete;
    ProcedureRegistry &operator=(const ProcedureRegistry &) = delete;

    // The registry that Connection::call looks in.
    static ProcedureRegistry &instance();

    // Registers a procedure under "DB..name" (or "DB.dbo.name"). Throws
    // std::logic_error, naming it, when the name has no database or the database
    // already has a procedure of that name: a program that registers a name twice
    // fails at start rather than running whichever came last.
    void add(const QString &name,
             std::vector<Param> params,
             const Procedure &body,
             CallScope scope = CallScope::Whole);
    // Takes a procedure out again; for tests that register one of their own.
    void remove(const QString &name);
    // The procedure a call names: by database and name, or by name alone when
    // exactly one database has it. Null when there is none; throws db::Error when a
    // bare name is registered in several databases.
    const ProcedureDef *find(const QString &name) const;
    bool contains(const QString &name) const { return find(name) != nullptr; }
    // Every registered name, as registered.
    QStringList names() const;

    struct Key
    {
        QString database; // lower case; empty when the name has none
        QString name;     // lower case, brackets removed
    };
    // "RADIOLOGY..spRadio_X", "radiology.dbo.[SPRADIO_X]" give {radiology, spradio_x};
    // "spRadio_X" gives {"", spradio_x}.
    static Key key(const QString &name);

private:
    QHash<QString, ProcedureDef> m_procedures;     // "database.name" -> procedure
    QHash<QString, QStringList> m_databasesByName; // name -> databases that have it
};

} // namespace db

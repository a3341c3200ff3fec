// The stored procedures of the hospital's databases are C++ functions here,
// registered by name. Connection::call finds them whatever the case of the name
// and whether it is written "DB..name", "DB.dbo.name" or "name".
#pragma once

#include "platform/db/Row.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>

namespace db {

class Connection;

// A procedure's arguments as passed by its caller; one past the end reads null,
// as an omitted optional argument does.
class Args
{
public:
    explicit Args(const QVariantList &values)
        : m_values(values)
    {}
    int count() const { return int(m_values.size()); }
    Value operator[](int i) const
    {
        return i >= 0 && i < m_values.size() ? Value(m_values.at(i)) : Value();
    }
    QVariant raw(int i) const
    {
        return i >= 0 && i < m_values.size() ? m_values.at(i) : QVariant();
    }

private:
    const QVariantList &m_values;
};

using Procedure = std::function<Rows(Connection &, const Args &)>;

class ProcedureRegistry
{
public:
    static ProcedureRegistry &instance();

    // Registers a procedure under its name; registering a name twice replaces it.
    void add(const QString &name, const Procedure &procedure);
    const Procedure *find(const QString &name) const;
    bool contains(const QString &name) const { return find(name) != nullptr; }
    // "RADIOLOGY..spRadio_X", "radiology.dbo.SPRADIO_X" and "spRadio_X" all give
    // "spradio_x".
    static QString key(const QString &name);

private:
    QHash<QString, Procedure> m_procedures;
};

} // namespace db

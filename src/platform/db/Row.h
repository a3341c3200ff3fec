// Rows read from a statement or returned by a procedure. Fields are found by
// name whatever their case (PostgreSQL returns lower case, SQLite the declared
// case) or by position.
#pragma once

#include "platform/db/Value.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace db {

// The column names of a result, shared by all of its rows.
class Columns
{
public:
    explicit Columns(QStringList names);
    int count() const { return int(m_names.size()); }
    const QStringList &names() const { return m_names; }
    // -1 when the result has no such column.
    int indexOf(const QString &name) const;

private:
    QStringList m_names;
    QHash<QString, int> m_index; // lower-case name -> first position
};

class Row
{
public:
    Row() = default;
    Row(std::shared_ptr<const Columns> columns, QVariantList values);

    int count() const { return int(m_values.size()); }
    QString name(int i) const;
    bool has(const QString &name) const;
    // Throws db::Error naming the field when the row has no such field or position:
    // a misspelt field is a fault of the caller, never a silent empty value.
    Value operator[](const QString &name) const;
    Value operator[](int i) const;
    // (*this)[i].toText(), without copying the variant.
    QString text(int i) const;
    const QVariantList &values() const { return m_values; }
    const Columns *columns() const { return m_columns.get(); }

private:
    std::shared_ptr<const Columns> m_columns;
    QVariantList m_values;
};

using Rows = QList<Row>;

// Builds rows for a procedure that composes its answer in C++.
class RowsBuilder
{
public:
    explicit RowsBuilder(const QStringList &names);
    RowsBuilder &add(QVariantList values);
    Rows rows() const { return m_rows; }

private:
    std::shared_ptr<const Columns> m_columns;
    Rows m_rows;
};

} // namespace db

// What a cursor walks: the rows of one statement as an engine hands them over.
#pragma once

#include "platform/db/Value.h"

#include <QStringList>
#include <QVariant>

namespace db::detail {

class RowSource
{
public:
    virtual ~RowSource() = default;
    // The result's column names, in order.
    virtual QStringList names() const = 0;
    // Moves to the next row; false after the last.
    virtual bool next() = 0;
    // A field of the current row; valid only after next() answered true.
    virtual QVariant value(int i) const = 0;
    // A field of the current row as Value::toText() reads it; an engine that
    // hands text over as text may skip the variant.
    virtual QString text(int i) const { return Value(value(i)).toText(); }
    // Rows changed by an INSERT, UPDATE or DELETE.
    virtual int rowsAffected() const = 0;
};

} // namespace db::detail

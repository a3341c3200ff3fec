// What a cursor walks: the rows of one statement as an engine hands them over.
#pragma once

#include "platform/db/Value.h"

#include <QByteArrayView>
#include <QStringList>
#include <QVariant>

#include <optional>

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
    // A field of the current row as Value::toLocalDateTime() reads it; an engine
    // may read it from the form it hands the field over in, without the variant.
    virtual LocalDateTime localDateTime(int i) const { return Value(value(i)).toLocalDateTime(); }
    // Rows changed by an INSERT, UPDATE or DELETE.
    virtual int rowsAffected() const = 0;
};

// What a local-time QDateTime made of a date and a time of day shows
// (Value::toLocalDateTime() of that QDateTime), made only on a day the clocks change.
LocalDateTime shownLocal(const QDate &date, const QTime &time);
// Value::toLocalDateTime() of a text in UTF-8 when it is in one of the stored
// forms it reads without Qt's general parser; nullopt for any other text, which
// the caller reads through a Value.
std::optional<LocalDateTime> localDateTimeOfUtf8(QByteArrayView text);

} // namespace db::detail

// A field value as read from either engine, with the null-aware conversions the
// program reads fields through. The engines return values typed differently
// (SQLite: qlonglong and ISO text; PostgreSQL: int, QDate, numeric as text), so
// nothing outside this class looks at the QVariant's type.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace db {

// A date and time of day as the program's local-time QDateTime of a value shows
// them (Value::toDateTime()), read without building that QDateTime: the
// database holds the hospital's local time, so on a day the clocks do not change
// the stored text is what is shown and no time-zone look-up is needed.
struct LocalDateTime
{
    QDate date;         // what QDateTime::date() gives, valid or not
    QTime time;         // what QDateTime::time() gives
    bool valid = false; // what QDateTime::isValid() gives

    bool isValid() const { return valid; }
};

class Value
{
public:
    Value() = default;
    explicit Value(QVariant v)
        : m_v(std::move(v))
    {}

    bool isNull() const;
    const QVariant &variant() const { return m_v; }

    // Null reads as the empty text.
    QString toText() const;
    // Null and empty or blank text read as 0. Throws db::Error: a text that is not
    // a number (kErrTypeMismatch), never read as 0, and for toInt() a number
    // beyond 64 bits (kErrOverflow). toInt() rounds half away from zero.
    double toDouble() const;
    qint64 toInt() const;
    // The platform's text-to-Boolean rule: "True"/"False" in any case, a number
    // (0 is False, anything else True); any other text, and null, cannot be
    // converted and gives nullopt.
    std::optional<bool> toBoolean() const;
    // toBoolean() with a fallback for what cannot be converted.
    bool toBool(bool fallback = false) const { return toBoolean().value_or(fallback); }
    // Dates come back as QDate/QDateTime on PostgreSQL and as ISO text on SQLite;
    // both read here. Null or unparsable gives an invalid date.
    QDate toDate() const;
    QDateTime toDateTime() const;
    // toDateTime()'s date and time, at a fraction of its cost on long lists.
    LocalDateTime toLocalDateTime() const;
    QByteArray toBytes() const;

private:
    QVariant m_v;
};

// Parses the platform's numeric text ("12", " 3.5 ", "-1e3"); nullopt otherwise,
// and for what is not a finite number ("inf", "1e999").
std::optional<double> parseNumber(const QString &text);
// Parses a whole number written in digits with an optional sign (" -12 ");
// nullopt for anything else ("2.5", "1e3", "") and beyond 64 bits.
std::optional<qint64> parseWholeNumber(const QString &text);

} // namespace db

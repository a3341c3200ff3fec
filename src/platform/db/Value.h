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
    // Null, empty or non-numeric text reads as 0.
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
    QByteArray toBytes() const;

private:
    QVariant m_v;
};

// Parses the platform's numeric text ("12", " 3.5 ", "-1e3"); nullopt otherwise.
std::optional<double> parseNumber(const QString &text);

} // namespace db

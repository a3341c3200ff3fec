// Money as the original's Currency type: a fixed-point amount with four decimal
// places, so that amounts add and compare exactly as the hospital's books do.
#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace ris {

class Currency
{
public:
    constexpr Currency() = default;

    // From decimal text ("450", "-12.5", "1250.0000"); more than four decimals
    // round half away from zero. Nullopt for text that is not a plain decimal
    // number or lies beyond the range.
    static std::optional<Currency> fromText(const QString &text);
    // From a double, rounded to four decimals; nullopt for a value that is not
    // finite or lies beyond the range.
    static std::optional<Currency> fromDouble(double value);
    static constexpr Currency fromUnits(qint64 tenThousandths)
    {
        Currency c;
        c.m_units = tenThousandths;
        return c;
    }

    // The amount in ten-thousandths.
    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / kScale; }
    // The shortest decimal text: "450", "12.5", "-0.0001".
    QString toText() const;

    constexpr bool isZero() const { return m_units == 0; }
    friend constexpr auto operator<=>(Currency, Currency) = default;

    static constexpr qint64 kScale = 10000;

private:
    qint64 m_units = 0;
};

} // namespace ris

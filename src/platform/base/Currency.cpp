/*
 * Converts money between text, double and a whole count of ten-thousandths. Both parsers return
 * nullopt for input they cannot hold and otherwise finish in fromUnits; toText turns the count
 * back into text.
 */
#include "platform/base/Currency.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace ris {

namespace {

// Whole ten-thousandths a qint64 holds with room for rounding.
constexpr qint64 kMaxUnits = std::numeric_limits<qint64>::max() / 10;

} // namespace

std::optional<Currency> Currency::fromText(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    qint64 units = 0;
    int decimals = -1; // -1 before the point
    bool digits = false;
    bool roundUp = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        // isDigit() also accepts digits of other scripts, hence the upper bound. A second decimal
        // point is refused here too.
        if (!ch.isDigit() || ch.unicode() > u'9') {
            return std::nullopt;
        }
        digits = true;
        const int d = ch.unicode() - u'0';
        // Only the fifth decimal decides the rounding; later ones are just checked to be digits.
        // "-12.34567" collects 123456, rounds up to 123457 and then takes its sign.
        if (decimals >= 4) {
            if (decimals == 4) {
                roundUp = d >= 5;
            }
            ++decimals;
            continue;
        }
        // Tested before multiplying, so neither the next digit nor the final rounding step can
        // overflow.
        if (units > kMaxUnits / 10) {
            return std::nullopt;
        }
        units = units * 10 + d;
        if (decimals >= 0) {
            ++decimals;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    // Scales up for the decimals not typed: "450" is multiplied by ten four times and gives
    // 4500000.
    for (int k = std::max(decimals, 0); k < 4; ++k) {
        if (units > kMaxUnits / 10) {
            return std::nullopt;
        }
        units *= 10;
    }
    if (roundUp) {
        ++units;
    }
    return fromUnits(negative ? -units : units);
}

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double scaled = std::round(value * double(kScale));
    if (std::fabs(scaled) >= double(kMaxUnits)) {
        return std::nullopt;
    }
    return fromUnits(qint64(scaled));
}

QString Currency::toText() const
{
    const bool negative = m_units < 0;
    // Negated as unsigned, because the smallest qint64 has no positive counterpart.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_units) : quint64(m_units);
    QString text = QString::number(magnitude / kScale);
    quint64 fraction = magnitude % kScale;
    if (fraction != 0) {
        // Padding keeps the leading zeros: 10050 units leave the fraction 50, which becomes "0050"
        // and gives "1.005".
        QString decimals = QString::number(fraction).rightJustified(4, u'0');
        while (decimals.endsWith(u'0')) {
            decimals.chop(1);
        }
        text += u'.' + decimals;
    }
    return negative ? u'-' + text : text;
}

} // namespace ris

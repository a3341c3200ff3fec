#include "pricing/TypedFigures.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pricing {

namespace {

// The text when it is digits with at most one decimal point (and a digit).
bool typedFiguresPlainDecimal(const QString &t)
{
    bool point = false;
    bool digit = false;
    for (const QChar ch : t) {
        if (ch == u'.') {
            if (point) {
                return false;
            }
            point = true;
        } else if (ch >= u'0' && ch <= u'9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit;
}

// The number digits (and nothing else) write; none for any other text, or
// for more digits than the ceiling's, refused before they are read.
std::optional<qint64> typedFiguresWhole(QString digits)
{
    if (!typedFiguresPlainDecimal(digits) || digits.contains(u'.')) {
        return std::nullopt;
    }
    while (digits.size() > 1 && digits.startsWith(u'0')) {
        digits.remove(0, 1);
    }
    if (digits.size() > 9) {
        return std::nullopt;
    }
    return digits.toLongLong();
}

QString typedFiguresGrouped(qint64 whole)
{
    return QLocale(QLocale::English).toString(whole);
}

// The amount rule in words, from the least amount up to the ceiling.
QString typedFiguresAmountFrom(const QString &least)
{
    return u"an amount in digits with at most one decimal point and two decimals, from "_s + least
           + u" to "_s + typedFiguresGrouped(kAmountCeilingUnits / ris::Currency::kScale)
           + u".99"_s;
}

} // namespace

std::optional<ris::Currency> typedAmount(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return ris::Currency();
    }
    if (!typedFiguresPlainDecimal(t)) {
        return std::nullopt;
    }
    const auto value = ris::Currency::fromText(t);
    if (!value || value->units() > kAmountCeilingUnits || value->units() % 100 != 0) {
        return std::nullopt;
    }
    // Five or more decimals round inside Currency: only zeros may follow the cents.
    const qsizetype point = t.indexOf(u'.');
    if (point >= 0) {
        for (qsizetype i = point + 3; i < t.size(); ++i) {
            if (t[i] != u'0') {
                return std::nullopt;
            }
        }
    }
    return value;
}

std::optional<qint64> typedQuantity(const QString &text, std::optional<qint64> maximum)
{
    const auto n = typedFiguresWhole(text.trimmed());
    const qint64 most
        = maximum && *maximum > 0 ? std::min(*maximum, kQuantityCeiling) : kQuantityCeiling;
    if (!n || *n < 1 || *n > most) {
        return std::nullopt;
    }
    return n;
}

std::optional<qint64> typedFilmCount(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return 0;
    }
    const bool lowered = t.startsWith(u'-');
    const auto n = typedFiguresWhole(lowered ? t.mid(1) : t);
    if (!n || *n > kQuantityCeiling) {
        return std::nullopt;
    }
    return lowered ? -*n : *n;
}

QString amountRuleText()
{
    return typedFiguresAmountFrom(u"0"_s);
}

QString paymentRuleText()
{
    return typedFiguresAmountFrom(u"0.01"_s);
}

QString quantityRuleText(std::optional<qint64> maximum)
{
    const qint64 most
        = maximum && *maximum > 0 ? std::min(*maximum, kQuantityCeiling) : kQuantityCeiling;
    return u"a whole number from 1 to "_s + typedFiguresGrouped(most);
}

QString filmCountRuleText()
{
    return u"a whole number from -"_s + typedFiguresGrouped(kQuantityCeiling) + u" to "_s
           + typedFiguresGrouped(kQuantityCeiling);
}

QString
figureRefusal(const QString &where, const QString &field, const QString &rule, const QString &typed)
{
    return where + u": the "_s + field + u" must be "_s + rule + u". \""_s + typed.trimmed()
           + u"\" is not."_s;
}

} // namespace pricing

// The one rule for a figure the clerk or the administrator types: an amount of
// money or a quantity. Every charge cell and the exam window's rates and
// maximum read typed figures through it, at Enter and again at Save, so what is
// charged is what was shown and nothing beyond what the books can add up.
#pragma once

#include "platform/base/Currency.h"

#include <QString>

#include <optional>

namespace pricing {

// The largest amount one figure may hold: 999,999,999.99. A grid of many lines
// at this ceiling still sums within the currency's range.
inline constexpr qint64 kAmountCeilingUnits = Q_INT64_C(9999999999900);
// The most of an item one line may charge when its exam sets no maximum: the
// range the stock postings take.
inline constexpr qint64 kQuantityCeiling = 32767;

// An amount as typed: digits with at most one decimal point and cents at most
// (further decimals only as zeros), from 0 up to the ceiling; a blank cell is 0.
// None for anything else: a sign, a comma, letters, a second point.
std::optional<ris::Currency> typedAmount(const QString &text);

// A quantity as typed: a whole number in digits, from 1 up to the maximum, or
// the ceiling without one. None for anything else (a point, a sign, blanks).
std::optional<qint64> typedQuantity(const QString &text, std::optional<qint64> maximum = {});

// A film count as typed: a whole number in digits, with a minus sign before
// it where a count is lowered below 0 (a count below 0 holds no film, so at
// most what was issued goes back), from minus the ceiling up to the ceiling of
// quantities; a blank cell is 0. None for anything else (a point, letters, an
// exponent, blanks inside, a plus sign).
std::optional<qint64> typedFilmCount(const QString &text);

// What the rule asks, for the message that refuses a figure.
QString amountRuleText();                                     // "an amount from 0 to ..."
QString paymentRuleText(); // the same from 0.01: what pays something
QString quantityRuleText(std::optional<qint64> maximum = {}); // "a whole number from 1 to ..."
QString filmCountRuleText(); // "a whole number from -32,767 to 32,767"

// The message that refuses a figure, naming where it was typed:
// "<where>: the <field> must be <rule>. "<text>" is not."
QString figureRefusal(const QString &where,
                      const QString &field,
                      const QString &rule,
                      const QString &typed);

} // namespace pricing

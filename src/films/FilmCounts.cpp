/*
 * Turns the text of a count cell into a 16-bit film count, and picks the rows and headings of the
 * correction grids. The lenient and the strict reading both end in one rounding and range check,
 * while typed counts go through the pricing rule for typed figures. A count out of range comes
 * back as no value and is not clamped, so callers must test the result. The film rows come from
 * constant tables chosen by site, dialog and section form.
 */
#include "films/FilmCounts.h"

#include "pricing/TypedFigures.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace films {

namespace {

// A film count issues stock at the site that keeps it: it goes no higher than
// the one ceiling of quantities; below 0 it returns films.
static_assert(pricing::kQuantityCeiling <= std::numeric_limits<qint16>::max());

// Rounds to the even neighbour on a half, as the default floating-point
// rounding mode does; none outside a film count's range.
std::optional<qint16> toFilmCount(double value)
{
    // Rounding comes before the range check, so -32768.5 becomes -32768 and is accepted. A half
    // goes to the even side: 0.5 gives 0 and 1.5 gives 2.
    const double rounded = std::nearbyint(value);
    // Infinity and values out of range must be turned away before the cast, since converting a
    // double that does not fit a qint16 is undefined in C++.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint16>::min()
        || rounded > double(pricing::kQuantityCeiling)) {
        return std::nullopt;
    }
    return qint16(rounded);
}

const FilmRow kGeneralRows[] = {{u"1"_s, u"8x10"_s},
                                {u"2"_s, u"10x12"_s},
                                {u"3"_s, u"11x14"_s},
                                {u"4"_s, u"14x14"_s},
                                {u"5"_s, u"14x17"_s},
                                {u"6"_s, u"15x30"_s},
                                {u"7"_s, u"17x24"_s},
                                {u"8"_s, u"SCF"_s}};
// One site orders its larger sizes otherwise and has no SCF.
const FilmRow kDovranLastRows[]
    = {{u"6"_s, u"17x24"_s}, {u"7"_s, u"15x30"_s}, {u"8"_s, u"12x12"_s}};
const FilmRow kItemRows[] = {{u"1170"_s, u"(8X10)"_s},
                             {u"1171"_s, u"(10X12)"_s},
                             {u"1172"_s, u"(11X14)"_s},
                             {u"1173"_s, u"(14X14)"_s},
                             {u"1174"_s, u"(14X17)"_s}};

QList<FilmRow> generalRows(const QString &site)
{
    QList<FilmRow> rows(std::begin(kGeneralRows), std::end(kGeneralRows));
    if (site == u"DOVRAN"_s) {
        for (int i = 0; i < 3; ++i) {
            // Indexes 5 to 7 are film rows 6 to 8. The codes stay 6, 7 and 8 and only the sizes
            // change, so code 6 is 17x24 at this site and 15x30 elsewhere.
            rows[5 + i] = kDovranLastRows[i];
        }
    }
    return rows;
}

FilmLayout itemLayout()
{
    return {{u"ItemID"_s, u"Film Sizes"_s, u"Film Used"_s},
            QList<FilmRow>(std::begin(kItemRows), std::end(kItemRows))};
}

} // namespace

double leadingNumber(const QString &text)
{
    // Anchored at the start only, so what follows the number is ignored. Exponents are not part of
    // it: "1e3" reads as 1, and "-.5x" as -0.5.
    static const QRegularExpression number(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)"_s);
    QString packed = text;
    packed.remove(QRegularExpression(u"\\s"_s));
    const auto match = number.match(packed);
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

std::optional<qint16> cellCount(const QString &text)
{
    return toFilmCount(leadingNumber(text));
}

bool countsAsFilm(const QString &text)
{
    return leadingNumber(text) > 0;
}

std::optional<qint16> strictCellCount(const QString &text)
{
    static const QRegularExpression whole(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"_s);
    // The last character is tested before trimming and the pattern after it. So " 12" is 12, while
    // "12 " and "12." are 0, and "1 2" is 0 here although cellCount() makes it 12.
    if (text.isEmpty() || !text.back().isDigit() || !whole.match(text.trimmed()).hasMatch()) {
        return qint16(0);
    }
    return toFilmCount(text.trimmed().toDouble());
}

QString countText(int count)
{
    return QString::number(count);
}

QString FilmCountText(int count)
{
    return count < 0 ? QString::number(count) : u' ' + QString::number(count);
}

QString countRangeMessage()
{
    return u"A film count must lie between "_s
           + QString::number(std::numeric_limits<qint16>::min()) + u" and "_s
           + QString::number(pricing::kQuantityCeiling) + u'.';
}

std::optional<qint16> typedCount(const QString &text)
{
    const auto count = pricing::typedFilmCount(text);
    return count ? std::optional<qint16>(qint16(*count)) : std::nullopt;
}

QString countRefusal(const QString &where, const QString &film, const QString &typed, bool spoiled)
{
    return pricing::figureRefusal(where,
                                  (spoiled ? u"spoiled count of film "_s : u"count of film "_s)
                                      + film,
                                  pricing::filmCountRuleText(),
                                  typed);
}

FilmLayout filmLayout(FilmDialog dialog, const QString &site, const QString &sectionForm)
{
    if (site == u"QEL"_s) {
        // The wasted dialog has the item rows whatever the section form; only the used dialog
        // tells the sections apart.
        if (dialog == FilmDialog::Wasted || sectionForm == u"XRAY"_s) {
            return itemLayout();
        }
        if (sectionForm == u"CTSCAN"_s) {
            return {{u"ItemID"_s, u"Film Used"_s, u"Quantity"_s},
                    {{u"1170"_s, u"KODAK DRYFILM"_s}}};
        }
        // A used dialog for another section form gets no rows, which leaves its grid bare and its
        // Save disabled.
        return {};
    }
    return {{u"Film Code"_s,
             u"Film Size"_s,
             dialog == FilmDialog::Used ? u"Films Used"_s : u"Wasted"_s},
            generalRows(site)};
}

} // namespace films

// The film counts of a request: what a typed count cell is worth, how a count
// is written back, and the film rows of the correction dialogs by site and
// section.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace films {

// The number a cell's text begins with, blanks ignored wherever they stand: 0
// for an empty text or one that begins with no number ("12abc" is 12, "1 2"
// is 12, "abc" is 0).
double leadingNumber(const QString &text);

// The count of a cell: its leading number rounded to a whole number, halves to
// the even neighbour (2.5 gives 2, 3.5 gives 4). None when the count does not
// fit a film count (-32768 to 32767).
std::optional<qint16> cellCount(const QString &text);

// True when the cell's leading number is above 0, before rounding (0.4 is).
bool countsAsFilm(const QString &text);

// The stricter reading of one site's used-films grid: the rounded number when
// the text ends in a digit and reads whole as a number, else 0 ("12a" is 0).
// None when it does not fit a film count.
std::optional<qint16> strictCellCount(const QString &text);

// A count as a grid cell shows it: its digits, with a minus sign when negative.
QString countText(int count);

// The count as the films-used procedure receives it: one blank before a zero
// or positive count, the minus sign before a negative one (" 2", " 0", "-1").
QString FilmCountText(int count);

// The message that refuses a count outside a film count's range.
QString countRangeMessage();

// A count as typed into a film dialog's count cell, by the one rule of typed
// figures: a whole number, below 0 for films given back; a blank cell is 0.
// None for anything else.
std::optional<qint16> typedCount(const QString &text);

// The message that refuses a typed count, naming the window and the film (and
// whether it is the count of films spoiled).
QString
countRefusal(const QString &where, const QString &film, const QString &typed, bool spoiled = false);

// One film row of a correction grid: its code (or item) and its size.
struct FilmRow
{
    QString code;
    QString size;
};

// The film grid of a correction dialog: the three headings of row 0 and the
// film rows (film size k is row k). A layout without rows offers no counts.
struct FilmLayout
{
    QStringList headings;
    QList<FilmRow> rows;
};

enum class FilmDialog { Used, Wasted };

// The film rows of the films-used and films-wasted dialogs at a site
// (gSiteCode) for a section form code (gSectionForm).
FilmLayout filmLayout(FilmDialog dialog, const QString &site, const QString &sectionForm);

} // namespace films

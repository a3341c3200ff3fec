// What the report engine's tests share: the sample database, the sample
// templates, and reading a PDF's text back.
#pragma once

#include "platform/db/Connection.h"
#include "support/PdfPrinter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace reporttest {

// Points (the page's unit) in a millimetre.
inline constexpr double kPointsPerMm = 72.0 / 25.4;

// The folder of the sample templates.
QString templatesDir();
QString samplePath(const QString &name);

// An in-memory database holding the sample charges, signers and photographs:
//   CT    Abdomen  Ed Fox       5000.00  03/05/2024
//   CT    Abdomen  Fay Go       5000.00  03/06/2024
//   CT    Head     Dina Eng     3500.00  03/04/2024
//   XRAY  Chest PA Ana Cruz      250.00  03/01/2024
//   XRAY  Chest PA Ben O'Brien   250.00  03/02/2024
//   XRAY  Skull    Carl Diaz     400.50  03/03/2024
std::unique_ptr<db::Connection> sampleDatabase();

using testsupport::pdfPageCount;
using testsupport::pdfText;
using testsupport::runTool;

// A small PNG image, as a photograph column holds.
QByteArray samplePng();

// A word of a PDF page and its box, in points from the page's top-left corner.
struct PdfWord
{
    int page = 0; // 1-based
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    QString text;
};
// Every word of a PDF, page by page, in reading order.
QList<PdfWord> pdfWords(const QString &path);
// The words of one page that stand on one line (the same top, give or take a
// point), left to right, joined by blanks; lines from the top of the page.
QStringList pdfLines(const QList<PdfWord> &words, int page);
// Words from the top of the page, left to right on each line.
QList<PdfWord> sortedWords(QList<PdfWord> words);
// Their texts in that order, joined by blanks.
QString joined(const QList<PdfWord> &words);
QString withoutBlanks(QString text);

// The parts of a page: the words under the column headings and above the
// footer, and the footer's own words.
struct PageParts
{
    QList<PdfWord> body;
    QList<PdfWord> footer;
    double footerTop = 0; // the top of the footer's first word
};
// footerStart: the first word of the footer; bodyAfter: a word of the last line
// above the body (a column heading).
PageParts pageParts(const QList<PdfWord> &words,
                    int page,
                    const QString &footerStart,
                    const QString &bodyAfter);

// A cell of an .xlsx sheet as its XML holds it.
struct SheetCell
{
    QString type;         // "s" shared text, "n" number (dates too), "b", "str"
    QString value;        // the text for "s", else the stored value
    QString numberFormat; // the format code of its style ("General" when none)
    bool wrap = false;
};
struct Sheet
{
    QHash<QString, SheetCell> cells; // by reference, "B2"
    QString xml;                     // the sheet's own XML (panes, filter, columns)
};
// Reads the first sheet of an .xlsx file.
Sheet readSheet(const QString &path);

} // namespace reporttest

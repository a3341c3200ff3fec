// Page layout read back from the PDF: rows taller than a page, cells starting at
// the row's top, row rules and spacing, group headings repeated on the pages
// that continue them, the cross-tab, wrapping and cutting, summaries.
#include "platform/reporting/Layout.h"

#include "ReportSamples.h"
#include "platform/db/Row.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Report.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reporttest;

namespace {

// Rows for a provider: Number, Label, Text and Section, made by the test.
db::Rows &providedRows()
{
    static db::Rows rows;
    return rows;
}

class LayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = sampleDatabase();
        m_db->pinClock(QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
        reporting::registerProvider(
            u"layout.rows"_s,
            [](db::Connection &, const reporting::ProviderRequest &) { return providedRows(); });
    }
    void TearDown() override { providedRows().clear(); }

    static void provide(const QList<QVariantList> &values)
    {
        db::RowsBuilder b({u"Number"_s, u"Label"_s, u"Text"_s, u"Section"_s});
        for (const auto &v : values) {
            b.add(v);
        }
        providedRows() = b.rows();
    }

    QString renderPath(reporting::Report &r)
    {
        const QString pdf = m_dir.filePath(u"out%1.pdf"_s.arg(++m_serial));
        r.exportPdf(pdf);
        return pdf;
    }

    QString renderTemplate(const QString &text)
    {
        reporting::Report r(reporting::parseTemplate(text, u"layout.rpt"_s));
        r.setConnection(m_db.get());
        r.setUser(u"EMP01"_s);
        return renderPath(r);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
    int m_serial = 0;
};

const QString kWrapTemplate = u"paper A4\nfont 9\n"
                              u"provider layout.rows\n"
                              u"header center \"Wrapped Rows\" bold\n"
                              u"footer right \"Page {page} of {pages}\"\n"
                              u"column Number \"No.\" width=15 align=right\n"
                              u"column Text \"Text\" width=120\n"_s;

// The rows' text lines "rNNN lJ" as printed, page by page, and each row's
// number cell.
struct PrintedRows
{
    struct Row
    {
        QList<int> pages; // the page of each text line, in the order printed
        QList<int> lineNumbers;
        int numberPage = 0;
        double numberTop = 0;
        double firstLineTop = 0;
    };
    QHash<int, Row> rows;
};

PrintedRows readRows(const QString &pdf, int pages)
{
    PrintedRows out;
    const auto words = pdfWords(pdf);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const PageParts parts = pageParts(words, p, u"Page"_s, u"Text"_s);
        EXPECT_EQ(joined(parts.footer), u"Page %1 of %2"_s.arg(p).arg(pages));
        const QList<PdfWord> body = sortedWords(parts.body);
        for (int i = 0; i < body.size(); ++i) {
            const PdfWord &w = body[i];
            EXPECT_LE(w.yMax, parts.footerTop) << w.text.toStdString();
            if (w.text.startsWith(u'r') && i + 1 < body.size()) {
                auto &row = out.rows[w.text.mid(1).toInt()];
                const int j = body[i + 1].text.mid(1).toInt();
                row.pages << p;
                row.lineNumbers << j;
                if (j == 1) {
                    row.firstLineTop = w.yMin;
                }
            } else if (w.xMax < 100 && w.text.toInt() > 0) {
                out.rows[w.text.toInt()].numberPage = p;
                out.rows[w.text.toInt()].numberTop = w.yMin;
            }
        }
    }
    return out;
}

QString rowText(int row, int lines)
{
    QStringList text;
    for (int j = 1; j <= lines; ++j) {
        text << u"r%1 l%2"_s.arg(row, 3, 10, QChar(u'0')).arg(j);
    }
    return text.join(u'\n');
}

TEST_F(LayoutTest, RowLongerThanAPageFillsEachPageAndGoesOn)
{
    provide({{1, QString(), rowText(1, 150), QString()}});
    const QString pdf = renderTemplate(kWrapTemplate);
    const int pages = pdfPageCount(pdf);
    const PrintedRows printed = readRows(pdf, pages);
    const auto &row = printed.rows[1];
    ASSERT_EQ(row.pages.size(), 150) << "lines lost";
    for (int j = 0; j < 150; ++j) {
        ASSERT_EQ(row.lineNumbers[j], j + 1);
    }
    // each page but the last is full: it holds as many lines as the first
    const int perPage = int(row.pages.count(1));
    EXPECT_GT(perPage, 40);
    for (int p = 1; p < pages; ++p) {
        EXPECT_EQ(row.pages.count(p), perPage) << p;
    }
    EXPECT_EQ(pages, (150 + perPage - 1) / perPage);
    // the row starts right under the column headings, its number level with
    // its first line
    double headingBottom = 0;
    for (const auto &w : pdfWords(pdf)) {
        headingBottom = w.page == 1 && w.text == u"Text" ? w.yMax : headingBottom;
    }
    EXPECT_EQ(row.numberPage, 1);
    EXPECT_NEAR(row.numberTop, row.firstLineTop, 0.5);
    EXPECT_GT(row.firstLineTop, headingBottom);
    EXPECT_LT(row.firstLineTop - headingBottom, 9.0);
}

TEST_F(LayoutTest, RowsBreakOverPagesKeepingTwoLinesOnEachSide)
{
    // Row r has 1 + r % 5 lines; row 60 has 150, more than two pages hold.
    QList<QVariantList> rows;
    QList<int> lineCounts;
    for (int r = 1; r <= 120; ++r) {
        lineCounts << (r == 60 ? 150 : 1 + r % 5);
        rows << QVariantList{r, QString(), rowText(r, lineCounts.last()), QString()};
    }
    provide(rows);
    const QString pdf = renderTemplate(kWrapTemplate);
    const PrintedRows printed = readRows(pdf, pdfPageCount(pdf));
    ASSERT_EQ(printed.rows.size(), 120);
    for (int r = 1; r <= 120; ++r) {
        SCOPED_TRACE(r);
        const auto &row = printed.rows[r];
        ASSERT_EQ(row.pages.size(), lineCounts[r - 1]) << "lines lost";
        for (int j = 0; j < row.lineNumbers.size(); ++j) {
            EXPECT_EQ(row.lineNumbers[j], j + 1);
        }
        // every cell starts at the row's top
        EXPECT_EQ(row.numberPage, row.pages.first());
        EXPECT_NEAR(row.numberTop, row.firstLineTop, 0.5);
        // a row that a page could hold whole keeps two lines on each side of a break
        const qsizetype onFirst = row.pages.count(row.pages.first());
        if (row.pages.first() != row.pages.last() && r != 60) {
            EXPECT_GE(onFirst, 2);
            EXPECT_GE(row.pages.size() - onFirst, 2);
        }
    }
    // the long row starts on the page where the row before it ended
    EXPECT_EQ(printed.rows[60].pages.first(), printed.rows[59].pages.last());
    EXPECT_GE(printed.rows[60].pages.last() - printed.rows[60].pages.first(), 2);
}

TEST_F(LayoutTest, RowRulesAndSpacingSetRowsApart)
{
    provide({{1, u"one"_s, u"first"_s, QString()}, {2, u"two"_s, u"second"_s, QString()}});
    auto rowPitch = [&](const QString &rows) {
        const auto words = pdfWords(renderTemplate(kWrapTemplate + rows));
        double first = 0;
        double second = 0;
        for (const auto &w : words) {
            first = w.text == u"first" ? w.yMin : first;
            second = w.text == u"second" ? w.yMin : second;
        }
        return second - first;
    };
    const double plain = rowPitch({});
    EXPECT_NEAR(rowPitch(u"rows spacing=4\n"_s) - plain, 4 * kPointsPerMm, 0.3);

    // the rule: grey pixels across the page between the two rows, none without it
    auto ruleBetweenRows = [&](const QString &rows) {
        reporting::Report r(reporting::parseTemplate(kWrapTemplate + rows, u"rule.rpt"_s));
        r.setConnection(m_db.get());
        const auto doc = r.render();
        const auto &lines = doc->pages.first();
        const double scale = 2.0; // pixels per point
        const QImage img = doc->pageImage(0, int(doc->pageWidth() * scale));
        int ruled = 0;
        for (double y = lines[0].y + 2; y < lines[1].y + 2; y += 0.5) {
            const QColor c = img.pixelColor(int(doc->pageWidth() * scale / 2), int(y * scale));
            ruled += c.red() < 235 ? 1 : 0;
        }
        return ruled > 0;
    };
    EXPECT_FALSE(ruleBetweenRows({}));
    EXPECT_TRUE(ruleBetweenRows(u"rows rule spacing=2\n"_s));
}

TEST_F(LayoutTest, PagesThatContinueAGroupStartWithItsHeadingsMarkedContinued)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 150; ++i) {
        rows << QVariantList{
            i, i <= 100 ? u"Chest"_s : u"Skull"_s, u"Patient %1"_s.arg(i), u"XRAY"_s};
    }
    provide(rows);
    const QString pdf = renderTemplate(u"provider layout.rows\n"
                                       u"header center \"Grouped Rows\" bold\n"
                                       u"footer right \"Page {page} of {pages}\"\n"
                                       u"column Number \"No.\" width=15 align=right\n"
                                       u"column Text \"Patient\" width=60\n"
                                       u"group Section header=\"Section: {value}\"\n"
                                       u"group Label header=\"Exam: {value}\" footer=\"{value}: "
                                       u"{count}\"\n"_s);
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 3);
    const auto words = pdfWords(pdf);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QStringList lines = pdfLines(pageParts(words, p, u"Page"_s, u"Patient"_s).body, p);
        ASSERT_GE(lines.size(), 3);
        if (p == 1) {
            EXPECT_EQ(lines[0], u"Section: XRAY"_s);
            EXPECT_EQ(lines[1], u"Exam: Chest"_s);
            continue;
        }
        EXPECT_EQ(lines[0], u"Section: XRAY (continued)"_s);
        // the exam goes on, or its heading opens the page without the mark
        EXPECT_TRUE(lines[1] == u"Exam: Chest (continued)"_s || lines[1] == u"Exam: Skull"_s
                    || lines[1] == u"Exam: Skull (continued)"_s)
            << lines[1].toStdString();
    }
    int skullHeadings = 0;
    for (int p = 1; p <= pages; ++p) {
        skullHeadings += int(pdfLines(words, p).count(u"Exam: Skull"_s));
    }
    EXPECT_EQ(skullHeadings, 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(u"Chest: 100"_s) && text.contains(u"Skull: 50"_s));
}

TEST_F(LayoutTest, CrossTabIsLaidOutFromItsCellsWithWrappedHeadings)
{
    // 140 charges of 100.00 over eight exams with long names, eight at a time,
    // the even eights in CT and the odd ones in XRAY; "Skull Series" is XRAY's
    // alone. CT: 9 eights, 900.00 an exam, 6,300.00 in all.
    const QStringList exams = {u"Abdomen with Contrast"_s,
                               u"Chest Posteroanterior and Lateral"_s,
                               u"Head without Contrast"_s,
                               u"Lumbar Spine Two Views"_s,
                               u"Pelvis Anteroposterior"_s,
                               u"Shoulder Three Views"_s,
                               u"Skull Series"_s,
                               u"Thoracic Spine Two Views"_s};
    m_db->execute(u"DELETE FROM radiology.tbReportSample"_s);
    for (int i = 0; i < 140; ++i) {
        const QString &exam = exams[i % 8];
        const QString section = exam == u"Skull Series" || (i / 8) % 2 ? u"XRAY"_s : u"CT"_s;
        m_db->execute(u"INSERT INTO radiology.tbReportSample (Section, Exam, Patient, Amount)"
                      u" VALUES (?, ?, 'P', 100)"_s,
                      {section, exam});
    }
    struct Case
    {
        const char *name;
        QString options;
        QString ctRow; // the CT row as the page prints it
    };
    const Case cases[] = {
        {"empty cells print empty",
         QString(),
         u"CT 900.00 900.00 900.00 900.00 900.00 900.00 900.00 6,300.00"_s},
        {"zeros when asked",
         u" zeros=yes"_s,
         u"CT 900.00 900.00 900.00 900.00 900.00 900.00 0.00 900.00 6,300.00"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = renderTemplate(
            u"paper A4 landscape\ntable radiology.tbReportSample\n"
            u"query\nSELECT Section, Exam, Amount FROM {tbReportSample}\nend\n"
            u"header center \"Charges by Section and Exam\" bold\n"
            u"footer right \"Page {page} of {pages}\"\n"
            u"crosstab row=Section column=Exam value=Amount format=grouped:2 rowtitle=\"Section\""_s
            + c.options + u'\n');
        EXPECT_EQ(pdfPageCount(pdf), 1);
        const auto words = pdfWords(pdf);
        const QStringList lines = pdfLines(words, 1);
        const auto ct = std::find_if(
            lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(u"CT "_s); });
        ASSERT_NE(ct, lines.end()) << lines.join(u'\n').toStdString();
        EXPECT_EQ(*ct, c.ctRow);
        // the first row stands right under the headings, near the top of the page
        double ctTop = 0;
        double headingTop = 0;
        for (const auto &w : words) {
            ctTop = w.text == u"CT" ? w.yMin : ctTop;
            headingTop = w.text == u"Section" ? w.yMin : headingTop;
        }
        EXPECT_LT(ctTop, 120.0);
        // every heading is printed whole in its own column, over as many lines
        // as it needs, broken only between its words: its lines end where the
        // figures under it end (all right-aligned)
        EXPECT_FALSE(pdfText(pdf).contains(u"…"_s));
        double xrayTop = -100;
        for (const auto &w : words) {
            xrayTop = w.text == u"XRAY" ? w.yMin : xrayTop;
        }
        QList<PdfWord> xray; // the XRAY row's figures, one under each exam and the total
        for (const auto &w : words) {
            if (std::abs(w.yMin - xrayTop) <= 1 && w.text != u"XRAY") {
                xray << w;
            }
        }
        xray = sortedWords(xray);
        ASSERT_EQ(xray.size(), exams.size() + 1) << joined(xray).toStdString();
        double sectionRight = 0;
        for (const auto &w : words) {
            sectionRight = w.text == u"Section" ? w.xMax : sectionRight;
        }
        for (int i = 0; i < exams.size(); ++i) {
            const double left = i == 0 ? sectionRight : xray[i - 1].xMax;
            QList<PdfWord> cell;
            for (const auto &w : words) {
                if (w.yMin >= headingTop - 1 && w.yMax < ctTop && w.xMin > left
                    && w.xMax <= xray[i].xMax + 1.5) {
                    cell << w;
                }
            }
            EXPECT_EQ(joined(cell), exams[i]);
            // each line of the heading ends where the figures under it end
            QMap<int, double> lineEnds;
            for (const auto &w : std::as_const(cell)) {
                lineEnds[qRound(w.yMin)] = std::max(lineEnds.value(qRound(w.yMin)), w.xMax);
            }
            for (const double end : std::as_const(lineEnds)) {
                EXPECT_NEAR(end, xray[i].xMax, 1.5);
            }
        }
        // and the columns keep apart: a figure ends well before the next begins
        for (int i = 1; i < xray.size(); ++i) {
            EXPECT_GE(xray[i].xMin - xray[i - 1].xMax, 1.5 * kPointsPerMm);
        }
    }
}

TEST_F(LayoutTest, TextWrapsUnlessTheTemplateSaysToCut)
{
    const QString name = u"Dr. Maximiliano Bartholomew Fitzgerald-Santos III"_s;
    provide({{1, name, name, QString()}});
    struct Case
    {
        const char *name;
        QString column;
        bool cut;
    };
    const Case cases[] = {
        {"wraps by default", u"column Label \"Signed by\" width=25\n"_s, false},
        {"cut when asked", u"column Label \"Signed by\" width=25 cut\n"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = pdfText(renderTemplate(
            u"provider layout.rows\n"_s + u"header left \"%1\"\n"_s.arg(name) + c.column));
        EXPECT_EQ(text.contains(u"…"_s), c.cut) << text.toStdString();
        // the header line is a text too: it wraps and keeps every word
        EXPECT_TRUE(text.contains(name)) << text.toStdString();
        EXPECT_EQ(withoutBlanks(text).count(withoutBlanks(name)), c.cut ? 1 : 2)
            << text.toStdString();
    }
}

TEST_F(LayoutTest, SummaryKeepsOnlySummedHeadingsUnderOneRule)
{
    auto r = reporting::Report::open(samplePath(u"summary.rpt"_s));
    r->setConnection(m_db.get());
    const auto doc = r->render();
    ASSERT_TRUE(doc->columnHeader);
    QStringList headings;
    for (const auto &c : doc->columnHeader->cells) {
        headings << c.lines.join(u' ');
    }
    EXPECT_EQ(headings, QStringList{u"Amount"_s});
    const auto &lines = doc->pages.first();
    ASSERT_GE(lines.size(), 3);
    EXPECT_FALSE(lines[0].line.ruleAbove); // the heading's rule is the only one above it
    EXPECT_TRUE(lines.last().line.ruleAbove);
}

// Group values typed as the PostgreSQL engine hands them over (dates and
// date-times) sort as such, rows on one day keeping the query's order; rows
// already in order stay as given.
TEST_F(LayoutTest, RowsSortByTypedDatesKeepingTheQueryOrderWithinAGroup)
{
    const reporting::Report r(reporting::parseTemplate(
        u"provider layout.rows\ngroup Section\ncolumn Number \"No.\" width=15\n"_s, u"sort.rpt"_s));
    const auto order = [&](const QList<QVariant> &sections) {
        QList<QVariantList> values;
        for (int i = 0; i < sections.size(); ++i) {
            values << QVariantList{i + 1, QVariant(), QVariant(), sections[i]};
        }
        provide(values);
        QStringList numbers;
        for (const auto &row : reporting::sortedRows(r, providedRows())) {
            numbers << row[u"Number"_s].toText();
        }
        return numbers.join(u' ');
    };
    const QDate d(2026, 3, 9);
    const QDateTime t(d, QTime(23, 59));
    struct Case
    {
        QList<QVariant> sections;
        QString order;
    };
    const Case cases[] = {
        {{d.addDays(1), d, d.addDays(-1), d}, u"3 2 4 1"_s},
        {{t, t.addSecs(-60), t.addMSecs(1), t}, u"2 1 4 3"_s},
        {{d, d, d.addDays(1), d.addDays(1)}, u"1 2 3 4"_s},
        {{u"b"_s, u"A"_s, u"a"_s, u"B"_s}, u"2 3 1 4"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(order(c.sections), c.order) << c.order.toStdString();
    }
}

TEST(GroupValues, OneGroupOnlyForEqualValues)
{
    const QDate d(2026, 3, 9);
    const QDateTime t(d, QTime(23, 59, 59, 500));
    struct Case
    {
        QVariant a;
        QVariant b;
        bool same;
    };
    const Case cases[] = {
        {d, d, true},
        {d, d.addDays(1), false},
        {t, t, true},
        {t, t.addMSecs(1), false},
        {u"RTECH02"_s, u"rtech02"_s, true},
        {u"X-RAY"_s, u"X-RAY"_s, true},
        {u"01"_s, u"1"_s, false},
        {u"2026-03-09"_s, u"2026-03-10"_s, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(reporting::sameGroupValue(c.a, c.b), c.same)
            << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
    }
}

} // namespace

// The program's templates printed on either engine and read back: the result's
// rich text drawn once and at its own spacing, subreports without rows left
// out, user logs grouped as the database compares codes with a gap between
// their columns, and a cross-tab whose headings break between words.
#include "ReportSamples.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"
#include "support/QtPrinters.h"
#include "support/db/EngineDatabase.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reporttest;

namespace {

// Prints report templates from rows inserted into a database, then reads the output back and
// checks texts, word positions and page counts. Fixtures derived from this one create their tables
// in SetUp() and build a Report through program(), which fills its parameters by position. A test
// passes the report to pdfOf(), and the readers of reporttest turn the written file into words,
// lines or pages; the user logs also go through a spreadsheet. The cross-tab test parses its
// template from a string instead. Each SetUp() runs its base first and stops if that skipped the
// test.
class PrintedOutputTest : public testsupport::EngineDbTest
{
protected:
    void SetUp() override
    {
        EngineDbTest::SetUp();
        // A skip inside the base SetUp() returns from that function only, so it has to be asked
        // for here before anything else is prepared.
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(m_dir.isValid());
    }

    // Values are matched to the template's parameters by index, so the list must follow the
    // template's own order and hold no more values than it has parameters.
    std::shared_ptr<reporting::Report> program(const QString &file, const QVariantList &values)
    {
        auto r = reporting::Report::open(QStringLiteral(RIS_PROGRAM_REPORTS) + u'/' + file);
        r->setConnection(&db());
        r->setUser(u"EMP01"_s);
        for (int i = 0; i < values.size(); ++i) {
            r->parameterFields()[i].addCurrentValue(values[i]);
        }
        return r;
    }

    QString pdfOf(reporting::Report &r)
    {
        // The serial rises before use, giving out1.pdf, out2.pdf and so on, so a test that prints
        // in a loop never reads an earlier case's file.
        const QString pdf = m_dir.filePath(u"out%1.pdf"_s.arg(++m_serial));
        r.exportPdf(pdf);
        return pdf;
    }

    // Removed with its contents when the fixture is destroyed, so a path from pdfOf() is good only
    // within its test.
    QTemporaryDir m_dir;
    int m_serial = 0;
};

// ---- the printed result

// A result as a word processor stores it: a title in large type, 48 findings of two lines,
// a bulleted list, a table of 20 rows and a paragraph of 150 numbered clauses,
// far longer than a page, in 11-point Arial at single spacing.
QString longResult()
{
    // RTF counts font sizes in half-points: \fs22 is 11 points and the title's \fs32 is 16. The
    // title has a group of its own, so its bold and size end at the closing brace.
    QString rtf = uR"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs22 )"
                  uR"({\b\fs32 CHEST RADIOGRAPH}\par )"_s;
    for (int n = 1; n <= 48; ++n) {
        rtf += u"Finding %1. The lung fields are clear and the heart is of normal size and shape,"
               u" with no effusion, no mass and no fracture of the ribs seen on this study.\\par "_s
                   .arg(n, 2, 10, QChar(u'0'));
        // The list follows finding 12 and not an earlier one: the spacing test measures the first
        // twelve findings and needs nothing between them.
        if (n == 12) {
            for (int i = 1; i <= 5; ++i) {
                // \pntext carries the bullet as plain text and \pn describes the same bullet for
                // readers that draw it themselves. The indents are in twips: 720 is half an inch,
                // with the first line pulled back by 360.
                rtf += uR"({\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}\li720\fi-360 Item )"_s
                       + QString::number(i) + uR"( of the list.\par\pard )"_s;
            }
        }
        if (n == 24) {
            for (int row = 1; row <= 20; ++row) {
                // Row 4 becomes "Row 04" and "12 mm". Without the leading zero "Row 1" would also
                // be found inside "Row 10", and the test that counts each marker once would fail.
                rtf += uR"(\trowd\trbrdrt\brdrs\cellx3000\cellx6000\cellx9000)"
                       uR"(\pard\intbl Row %1\cell %2 mm\cell normal\cell\row )"_s
                           .arg(row, 2, 10, QChar(u'0'))
                           .arg(row * 3);
            }
            // Resets the paragraph properties, \intbl among them, so that finding 25 starts
            // outside the table.
            rtf += uR"(\pard )"_s;
        }
    }
    // No \par is written between the clauses, so all 150 form one paragraph of about 5,100
    // characters that has to be carried across a page break by lines.
    for (int c = 1; c <= 150; ++c) {
        rtf += u"Clause_%1 of the long paragraph. "_s.arg(c, 3, 10, QChar(u'0'));
    }
    return rtf + uR"(\par Impression: normal chest.\par})"_s;
}

// Holds one result row, for user EMP01 and admission A100, which result() asks for again. The
// doctors' table is created but stays empty, and the test of subreports without rows depends on
// that.
class ResultTemplateTest : public PrintedOutputTest
{
protected:
    void SetUp() override
    {
        PrintedOutputTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        db().execute(u"CREATE TABLE radiology.tbRadioResult (PrintID INTEGER, UserID VARCHAR(20),"
                     u" AdmNum VARCHAR(20), CTNum VARCHAR(20), PatientName VARCHAR(80),"
                     u" HOSPNUM VARCHAR(20), Age VARCHAR(10), Sex VARCHAR(2),"
                     u" CivilStatus VARCHAR(10), Doctor VARCHAR(80), RoomNo VARCHAR(20),"
                     u" Examination VARCHAR(80), ExamDate TIMESTAMP, TransDate TIMESTAMP,"
                     u" RevenueID VARCHAR(10), Interpretation TEXT, Radiologist VARCHAR(80),"
                     u" Radiologist2 VARCHAR(80), Radiologist3 VARCHAR(80), Verifier VARCHAR(80),"
                     u" ResultDate TIMESTAMP)"_s);
        db().execute(u"CREATE TABLE build_file.tbCoDoctor (DoctorID VARCHAR(20),"
                     u" FirstName VARCHAR(50), LastName VARCHAR(50), Title VARCHAR(20),"
                     u" Position VARCHAR(50))"_s);
        db().execute(u"CREATE TABLE password.tbPasswordMain (EmployeeID VARCHAR(20),"
                     u" FirstName VARCHAR(50), LastName VARCHAR(50))"_s);
        // TECH7 exists only among the employees and RT9 only among the technologists below, so
        // each signature case can get its name from just one of the two tables.
        db().execute(u"INSERT INTO password.tbPasswordMain VALUES ('TECH7', 'Lea', 'Garcia')"_s);
        db().execute(u"CREATE TABLE radiology.tbRadTechnologists (RadTechID VARCHAR(20),"
                     u" LastName VARCHAR(50), FirstName VARCHAR(50), MiddleName VARCHAR(50))"_s);
        db().execute(u"INSERT INTO radiology.tbRadTechnologists VALUES ('RT9', 'Dizon', 'Paolo',"
                     u" 'Cruz')"_s);
        const QDateTime exam(QDate(2026, 3, 9), QTime(9, 15));
        // The interpretation is bound as a parameter because its RTF contains backslashes and
        // single quotes (\'b7) that would otherwise have to be escaped in the statement.
        db().execute(
            u"INSERT INTO radiology.tbRadioResult (PrintID, UserID, AdmNum, CTNum,"
            u" PatientName, HOSPNUM, Age, Sex, Examination, ExamDate, Interpretation,"
            u" Radiologist, ResultDate) VALUES (1, 'EMP01', 'A100', 'X0002',"
            u" 'Reyes, Maria Luz', 'H1002', '40', 'F', 'Chest PA', ?, ?, 'Dr. Ana Santos', ?)"_s,
            {exam, longResult(), exam});
    }

    // EMP01 and A100 must stay equal to the UserID and AdmNum inserted by SetUp(). Each call opens
    // a new report, so parameter values added in one case do not reach the next.
    std::shared_ptr<reporting::Report> result()
    {
        return program(u"RadioResult.rpt"_s,
                       {u"XRAY"_s,
                        u"Demo General Hospital"_s,
                        u"1 Hospital Road"_s,
                        u"EMP01"_s,
                        u"A100"_s,
                        u"01/02/1986"_s});
    }
};

TEST_P(ResultTemplateTest, EveryLineOfTheResultIsInThePdfOnce)
{
    auto r = result();
    const QString pdf = pdfOf(*r);
    // Three pages give at least two page breaks, the places where a line could be lost or drawn
    // again.
    ASSERT_GE(pdfPageCount(pdf), 3);
    // Line breaks become single blanks, so a marker that wraps at the end of a line is still
    // found.
    const QString text = pdfText(pdf).simplified();
    QStringList markers;
    for (int n = 1; n <= 48; ++n) {
        markers << u"Finding %1."_s.arg(n, 2, 10, QChar(u'0'));
    }
    for (int n = 1; n <= 5; ++n) {
        markers << u"Item %1 of the list."_s.arg(n);
    }
    for (int n = 1; n <= 20; ++n) {
        markers << u"Row %1"_s.arg(n, 2, 10, QChar(u'0'));
    }
    for (int n = 1; n <= 150; ++n) {
        markers << u"Clause_%1"_s.arg(n, 3, 10, QChar(u'0'));
    }
    markers << u"Impression: normal chest."_s;
    for (const auto &m : std::as_const(markers)) {
        // A count of 0 means a line was lost and 2 that it was drawn twice, for instance at the
        // foot of one page and the head of the next.
        EXPECT_EQ(text.count(m), 1) << m.toStdString();
    }
}

// Lines of a paragraph stand one line of its own font apart, as the stored
// document sets them: about 1.15 times the size for 11-point Arial, never the
// one and a half lines of a loose leading.
TEST_P(ResultTemplateTest, TheResultKeepsTheDocumentsOwnSpacing)
{
    auto r = result();
    const auto words = pdfWords(pdfOf(*r));
    QList<double> findingTops;
    // The word is compared whole and occurs once in each finding's text, so every top collected
    // from the result is that of a finding's first line.
    for (const auto &w : words) {
        if (w.page == 1 && w.text == u"Finding") {
            findingTops << w.yMin;
        }
    }
    // the first twelve findings stand on the first page, one after another
    ASSERT_GE(findingTops.size(), 12);
    // each finding takes two lines on the page: two line pitches a finding
    for (int i = 1; i < 12; ++i) {
        // Two lines of 11 points at 1.15 make 25.3 points, inside the allowed 23.1 to 27.5. A
        // leading of one and a half would give 33 and fail.
        const double pitch = findingTops[i] - findingTops[i - 1];
        EXPECT_GT(pitch, 2 * 11 * 1.05);
        EXPECT_LT(pitch, 2 * 11 * 1.25);
    }
}

// A short reading as the result window stores it: one paragraph inside a
// group that sets its font.
TEST_P(ResultTemplateTest, AOneParagraphReadingIsPrinted)
{
    // No WHERE is needed, as SetUp() inserted a single row. The settings after the inner group
    // closes apply to no text, so the reading has to be found inside that group.
    db().execute(u"UPDATE radiology.tbRadioResult SET Interpretation = ?"_s,
                 {u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset0"
                  u" Arial;}}{\\colortbl ;}\n\\viewkind4\n\\pard{\\plain\\f0\\fs20 Heart normal size."
                  u" Lungs clear.}\\plain\\f0\\fs20}"_s});
    auto r = result();
    EXPECT_TRUE(pdfText(pdfOf(*r)).simplified().contains(u"Heart normal size. Lungs clear."_s));
}

TEST_P(ResultTemplateTest, SubreportsWithoutRowsPrintNothing)
{
    struct Case
    {
        const char *name;
        QString technologist;
        QString signedName; // none: no signature
    };
    // The lower-case tech7 must find the stored TECH7, so the look-up has to ignore case on either
    // engine.
    const Case cases[] = {
        {"no technologist: no heading, no page of headings", QString(), QString()},
        {"an employee: the heading stands with the name", u"tech7"_s, u"Lea Garcia"_s},
        {"a technologist who is no employee, named from the technologists' list",
         u"RT9"_s,
         u"Paolo Cruz Dizon"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto r = result();
        // With no technologist the subreport's parameter is left without a value instead of being
        // given a blank one.
        if (!c.technologist.isEmpty()) {
            r->openSubreport(u"TechSignature.rpt"_s)
                .parameterField(u"RadTechID"_s)
                .addCurrentValue(c.technologist);
        }
        const QString pdf = pdfOf(*r);
        const int pages = pdfPageCount(pdf);
        // the physician's block has no doctor: neither its headings nor its page
        EXPECT_FALSE(pdfText(pdf).contains(u"Physician"_s));
        EXPECT_TRUE(pdfText(pdf).contains(u"END OF REPORT"_s));
        // Zero means not found on any page; otherwise the loop leaves the number of the last page
        // that holds the text.
        int headingPage = 0;
        int namePage = 0;
        for (int p = 1; p <= pages; ++p) {
            const QString page = pdfText(pdf, p);
            headingPage = page.contains(u"Radiologic Technologist"_s) ? p : headingPage;
            // An empty name is ruled out first, because contains() is true for an empty string and
            // every page would count as signed.
            const bool named = !c.signedName.isEmpty() && page.contains(c.signedName);
            namePage = named ? p : namePage;
            // every page holds some of the result, not headings alone
            EXPECT_TRUE(page.contains(u"Finding"_s) || page.contains(u"Clause"_s)
                        || page.contains(u"END OF REPORT"_s) || named)
                << "page " << p << ": " << page.toStdString();
        }
        // The heading must be there exactly when a name is expected, which rules out both a bare
        // heading and a signature that went missing.
        EXPECT_EQ(headingPage > 0, !c.signedName.isEmpty());
        // Heading and name may not be split over two pages. Without a technologist both are 0, so
        // the comparison holds there too.
        EXPECT_EQ(namePage, headingPage);
    }
}

// ---- user logs

class UserLogsOutputTest : public PrintedOutputTest
{
protected:
    // Creates its own, shorter tbPasswordMain, with last name before first name. Codes are stored
    // there in capitals while some logins below are not, so joining the two has to ignore case.
    void SetUp() override
    {
        PrintedOutputTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        db().execute(u"CREATE TABLE radiology.tbRadiology_UserLogin (LogSequence INTEGER,"
                     u" EmployeeID VARCHAR(20), LogInDate TIMESTAMP, LogOutDate TIMESTAMP,"
                     u" Remarks TEXT, RevenueID VARCHAR(10), Module VARCHAR(20))"_s);
        db().execute(u"CREATE TABLE password.tbPasswordMain (EmployeeID VARCHAR(20),"
                     u" LastName VARCHAR(50), FirstName VARCHAR(50))"_s);
        db().execute(u"INSERT INTO password.tbPasswordMain VALUES ('RTECH02', 'Diaz', 'Carl'),"
                     u" ('NURSE1', 'Cruz', 'Ana')"_s);
        // one technologist's code as three workstations stored it, between two
        // logins of another user
        const struct
        {
            int seq;
            const char16_t *employee;
            int day;
        } logins[] = {{7, u"NURSE1", 1},
                      {19, u"RTECH02", 3},
                      {20, u"rtech02", 4},
                      {108, u"Rtech02", 5},
                      {109, u"nurse1", 6}};
        for (const auto &l : logins) {
            const QDateTime in(QDate(2024, 3, l.day), QTime(8, 5));
            // Each login lasts an hour, from 08:05 to 09:05 on its day.
            db().execute(
                u"INSERT INTO radiology.tbRadiology_UserLogin (LogSequence, EmployeeID,"
                u" LogInDate, LogOutDate, Remarks, Module) VALUES (?, ?, ?, ?, ?, '')"_s,
                {l.seq, QString::fromUtf16(l.employee), in, in.addSecs(3600), u"Saved results."_s});
        }
    }

    // Gives a new report on each call; the grouping test uses one for the PDF and another for the
    // spreadsheet.
    std::shared_ptr<reporting::Report> userLogs()
    {
        return program(
            u"listuserlogs.rpt"_s,
            {u"3"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"Test Hospital"_s, u"1 Test Street"_s});
    }
};

TEST_P(UserLogsOutputTest, OneGroupForACodeWhateverItsCase)
{
    const QString pdf = pdfOf(*userLogs());
    const QStringList lines = pdfLines(pdfWords(pdf), 1);
    // Only lines that start with the label are kept, and they stay in page order, so the
    // comparison below also checks the order of the groups.
    const QStringList headings = lines.filter(QRegularExpression(u"^User ID:"_s));
    // Comparing whole lists also catches a surplus group: had rtech02 been grouped apart from
    // RTECH02, a third heading would appear.
    EXPECT_EQ(
        headings,
        (QStringList{u"User ID: NURSE1 Name: Cruz, Ana"_s, u"User ID: RTECH02 Name: Diaz, Carl"_s}))
        << lines.join(u'\n').toStdString();
    const QStringList footers = lines.filter(QRegularExpression(u"^Logins of"_s));
    // Logins 7 and 109 make the two of NURSE1; 19, 20 and 108 make the three of RTECH02.
    EXPECT_EQ(footers, (QStringList{u"Logins of NURSE1: 2"_s, u"Logins of RTECH02: 3"_s}));

    // the spreadsheet: each login under its group's code as the group shows it
    const QString xlsx = m_dir.filePath(u"logs.xlsx"_s);
    userLogs()->exportXlsx(xlsx);
    const Sheet sheet = readSheet(xlsx);
    QStringList users;
    QStringList sequences;
    // Rows 2 to 6 hold the five logins. A cell that is absent reads as an empty value, so a
    // shifted sheet fails the comparison and does not crash.
    for (int row = 2; row <= 6; ++row) {
        users << sheet.cells.value(u"A%1"_s.arg(row)).value;
        sequences << sheet.cells.value(u"C%1"_s.arg(row)).value;
    }
    EXPECT_EQ(users.join(u' '), u"NURSE1 NURSE1 RTECH02 RTECH02 RTECH02"_s);
    // Within a group the sequence is numeric: sorted as text, 108 would come before 19.
    EXPECT_EQ(sequences.join(u' '), u"7 109 19 20 108"_s);
    EXPECT_EQ(sheet.cells.value(u"A8"_s).value, u"Total logins: 5"_s);
}

// The right-aligned sequence numbers and the dates after them, the dates and
// the activities: at least 1.5 mm of paper between neighbouring columns.
TEST_P(UserLogsOutputTest, ColumnsKeepAGapWhateverTheirAlignment)
{
    auto r = userLogs();
    const QString pdf = pdfOf(*r);
    // the words of the heading row and the detail rows (those with dates),
    // the page footer aside
    const auto all = pdfWords(pdf);
    const QRegularExpression date(u"^\\d\\d/\\d\\d/"_s);
    QList<PdfWord> words;
    for (const auto &w : all) {
        // Tells whether any word on the same line as w, its top within one point on the same page,
        // meets the condition. It scans the whole document for each word, which is affordable for
        // a few rows.
        const auto onLine = [&](const std::function<bool(const QString &)> &is) {
            return std::any_of(all.begin(), all.end(), [&](const PdfWord &o) {
                return o.page == w.page && std::abs(o.yMin - w.yMin) <= 1 && is(o.text);
            });
        };
        if (onLine([&](const QString &t) { return t == u"Seq." || t.contains(date); })
            && !onLine([](const QString &t) { return t == u"Printed"; })) {
            words << w;
        }
    }
    // Guards the loops below, which would pass without checking anything if no row had been
    // recognised.
    ASSERT_GT(words.size(), 30);
    // the column edges, from the template
    QList<double> edges;
    // Column widths are added up from the left margin, so each edge is where one column ends and
    // the next begins.
    double x = r->definition().marginMm;
    for (const auto &c : r->definition().columns) {
        x += c.widthMm;
        edges << x * kPointsPerMm;
    }
    // The last edge has no column to its right and so no gap to keep.
    edges.removeLast();
    int checked = 0;
    for (const auto &w : words) {
        for (const double edge : std::as_const(edges)) {
            // Looks at words ending less than 20 points left of the edge or running over it. Each
            // side must keep 0.75 mm, about 2.1 points, which together make the 1.5 mm. A word
            // that crosses the edge meets both conditions and fails both.
            if (w.xMin < edge && w.xMax > edge - 20) {
                EXPECT_LE(w.xMax, edge - 0.75 * kPointsPerMm) << w.text.toStdString();
                ++checked;
            }
            if (w.xMax > edge && w.xMin < edge + 20) {
                EXPECT_GE(w.xMin, edge + 0.75 * kPointsPerMm) << w.text.toStdString();
                ++checked;
            }
        }
    }
    // Proves that enough words stood near an edge for the gaps to have been measured at all.
    EXPECT_GT(checked, 20);
}

// ---- a cross-tab on a landscape page

TEST_P(PrintedOutputTest, CrossTabHeadingsBreakBetweenWordsAndFiguresStandApart)
{
    db().execute(u"CREATE TABLE radiology.tbCrossSample (Section VARCHAR(20), Exam VARCHAR(80),"
                 u" Amount NUMERIC(19,4))"_s);
    const QStringList exams = {u"Hepatobiliary Tree"_s,
                               u"Lumbosacral Spine APL"_s,
                               u"Pelvis (Transvaginal)"_s,
                               u"Abdomen with Contrast"_s,
                               u"Chest Posteroanterior and Lateral"_s,
                               u"Thoracolumbar Spine"_s,
                               u"Mammography Bilateral"_s,
                               u"Cholangiography"_s};
    // Each exam gets 64 / 8 = 8 rows. Since 8 is even, i % 2 and i % 8 move together and an exam
    // falls in one section only, which leaves half the cells of each section's row without
    // charges.
    for (int i = 0; i < 64; ++i) {
        db().execute(u"INSERT INTO radiology.tbCrossSample VALUES (?, ?, ?)"_s,
                     {i % 2 ? u"ULTRASOUND"_s : u"CT"_s, exams[i % 8], 123456.75});
    }
    // A cell width of 18 mm is about 51 points, too narrow for "Chest Posteroanterior and Lateral"
    // on one line, so headings have to wrap.
    reporting::Report r(reporting::parseTemplate(
        u"paper A4 landscape\nmargin 12\ntable radiology.tbCrossSample\n"
        u"query\nSELECT Section, Exam, Amount FROM {tbCrossSample}\nend\n"
        u"header center \"Charges by Section and Exam\" bold\n"
        u"crosstab row=Section column=Exam value=Amount format=grouped:2 rowtitle=\"Section\""
        u" rowwidth=30 cellwidth=18\n"_s,
        u"crosstab.rpt"_s));
    r.setConnection(&db());
    const QString pdf = pdfOf(r);
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const auto words = pdfWords(pdf);
    // every word of every heading is printed whole
    QSet<QString> printed;
    double right = 0;
    for (const auto &w : words) {
        // A heading word split in the middle would be read back as two fragments, and the whole
        // word would be missing from this set.
        printed << w.text;
        right = std::max(right, w.xMax);
    }
    for (const auto &exam : exams) {
        for (const auto &word : exam.split(u' ')) {
            EXPECT_TRUE(printed.contains(word)) << word.toStdString();
        }
    }
    // within the page's margins
    EXPECT_LE(right, (297 - 12) * kPointsPerMm);
    // the total row: nine figures (eight exams and the total), each apart
    // from the next by at least 1.5 mm
    QList<PdfWord> totals;
    double totalTop = -1;
    // Sorting puts the row's label before its figures, which the loop relies on: figures are
    // collected only after "Total" has been seen. The limit of 50 mm keeps out a column heading of
    // the same text further right.
    for (const auto &w : sortedWords(words)) {
        if (w.text == u"Total" && w.xMin < 50 * kPointsPerMm) {
            totalTop = w.yMin;
        } else if (totalTop >= 0 && std::abs(w.yMin - totalTop) <= 1) {
            totals << w;
        }
    }
    ASSERT_EQ(totals.size(), 9) << joined(totals).toStdString();
    // Eight rows of 123,456.75 give 987,654.00 for an exam, and all 64 give 7,901,232.00.
    EXPECT_EQ(totals.first().text, u"987,654.00"_s);
    EXPECT_EQ(totals.last().text, u"7,901,232.00"_s);
    for (int i = 1; i < totals.size(); ++i) {
        EXPECT_GE(totals[i].xMin - totals[i - 1].xMax, 1.5 * kPointsPerMm)
            << totals[i - 1].text.toStdString() << " | " << totals[i].text.toStdString();
    }
}

// A TEST_P suite runs only when instantiated, so each fixture needs its own line. The derived
// fixtures do not repeat the base's cross-tab test, as tests belong to the suite they are named
// under.
RIS_INSTANTIATE_DB_TEST(PrintedOutputTest);
RIS_INSTANTIATE_DB_TEST(ResultTemplateTest);
RIS_INSTANTIATE_DB_TEST(UserLogsOutputTest);

} // namespace

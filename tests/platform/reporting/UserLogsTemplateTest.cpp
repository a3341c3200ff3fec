// The program's user-logs template on logins whose trails wrap, one of them
// longer than a page: the PDF and the spreadsheet read back.
#include "ReportSamples.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reporttest;

namespace {

// Renders the program's own user-logs template from an in-memory database and checks the PDF and
// the spreadsheet cell by cell or word by word. SetUp creates the two tables and four logins, and
// keeps each activity trail in m_trails as the text to look for later. userLogs opens the template
// with its parameters filled in, and each test exports it in one format. The trail of 14,000
// characters is there to run over several pages.
class UserLogsTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = db::Connection::openInMemory();
        m_db->pinClock(QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
        m_db->execute(u"CREATE TABLE radiology.tbRadiology_UserLogin (LogSequence INTEGER,"
                      u" EmployeeID VARCHAR(20), LogInDate TIMESTAMP, LogOutDate TIMESTAMP,"
                      u" Remarks TEXT, RevenueID VARCHAR(10), Module VARCHAR(20))"_s);
        m_db->execute(u"CREATE TABLE password.tbPasswordMain (EmployeeID VARCHAR(20),"
                      u" LastName VARCHAR(50), FirstName VARCHAR(50))"_s);
        m_db->execute(u"INSERT INTO password.tbPasswordMain VALUES ('NURSE1', 'Cruz', 'Ana'),"
                      u" ('TECH2', 'Diaz', 'Carl')"_s);
        const struct
        {
            const char16_t *employee;
            int length;
        } logins[] = {{u"NURSE1", 300}, {u"NURSE1", 14000}, {u"NURSE1", 40}, {u"TECH2", 900}};
        int seq = 0;
        for (const auto &l : logins) {
            QString trail;
            // Pieces are added until the length is reached, so a trail can run past it by part of
            // a piece. The first piece of the first trail is "Saved result 1-1 of H7919; ". Login
            // and piece numbers make each piece unique, so a lost or swapped one shows up.
            for (int n = 1; trail.size() < l.length; ++n) {
                trail
                    += u"Saved result %1-%2 of H%3; "_s.arg(seq + 1).arg(n).arg(n * 7919 % 100000);
            }
            // The last piece ends in a blank. It goes before the trail is stored, so the database
            // and m_trails hold the same text.
            trail = trail.trimmed();
            m_trails << trail;
            // The hour uses seq before it is raised below: the first login starts at 08:00 and
            // gets LogSequence 1, the second starts at 09:00 and gets 2.
            const QDateTime in(QDate(2024, 3, 14), QTime(8 + seq, 0));
            m_db->execute(u"INSERT INTO radiology.tbRadiology_UserLogin (LogSequence, EmployeeID,"
                          u" LogInDate, LogOutDate, Remarks, Module) VALUES (?, ?, ?, ?, ?, '')"_s,
                          {++seq, QString::fromUtf16(l.employee), in, in.addSecs(1800), trail});
        }
    }

    std::shared_ptr<reporting::Report> userLogs()
    {
        auto r = reporting::Report::open(QStringLiteral(RIS_PROGRAM_REPORTS "/listuserlogs.rpt"));
        r->setConnection(m_db.get());
        r->setUser(u"EMP01"_s);
        // These go in by position, so they must keep the order of the template's parameters, and
        // the template needs at least eight of them. The empty values leave the report without a
        // date range.
        const QVariantList values{
            u"3"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"Test Hospital"_s, u"1 Test Street"_s};
        for (int i = 0; i < values.size(); ++i) {
            r->parameterFields()[i].addCurrentValue(values[i]);
        }
        return r;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
    QStringList m_trails;
};

TEST_F(UserLogsTemplateTest, EveryCharacterOfEveryTrailIsPrintedAboveTheFooter)
{
    auto r = userLogs();
    const QString pdf = m_dir.filePath(u"logs.pdf"_s);
    r->exportPdf(pdf);
    const int pages = pdfPageCount(pdf);
    // With three pages or more there is at least one page between the first and the last, which
    // the heading check below needs for its "(continued)" form.
    ASSERT_GE(pages, 3);
    // the Activities column starts after the margin and the columns before it
    double activitiesLeft = r->definition().marginMm;
    // Adds up the widths of the columns to the left of Remarks, the field shown under the heading
    // Activities. Taking them from the template keeps the test right when a width changes.
    for (const auto &c : r->definition().columns) {
        if (c.field == u"Remarks") {
            break;
        }
        activitiesLeft += c.widthMm;
    }
    // The template measures in millimetres and the word positions in the PDF are in points.
    activitiesLeft *= kPointsPerMm;

    const auto words = pdfWords(pdf);
    QList<PdfWord> activities;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const PageParts parts = pageParts(words, p, u"Printed"_s, u"Activities"_s);
        EXPECT_EQ(joined(parts.footer),
                  u"Printed 03/09/2026 10:30 AM by EMP01 Page %1 of %2"_s.arg(p).arg(pages));
        for (const auto &w : parts.body) {
            // A long trail must break to the next page before it runs into the footer.
            EXPECT_LE(w.yMax, parts.footerTop) << w.text.toStdString();
            // One point of slack allows for rounding in the word positions.
            if (w.xMin >= activitiesLeft - 1) {
                activities << w;
            }
        }
        // the user is named at the top of every page; the last page holds
        // only the report's total, which the page before had no room for
        const QStringList lines = pdfLines(parts.body, p);
        ASSERT_FALSE(lines.isEmpty());
        // TECH2's login starts partway down a page, so no page opens with that user.
        EXPECT_EQ(lines.first(),
                  p == 1      ? u"User ID: NURSE1 Name: Cruz, Ana"_s
                  : p < pages ? u"User ID: NURSE1 Name: Cruz, Ana (continued)"_s
                              : u"Total logins: 4"_s);
        // no date range without dates: not even its separator
        EXPECT_FALSE(pdfLines(words, p).contains(u"-"_s));
    }
    // page by page, the Activities column holds every trail whole and in order
    QString column;
    for (int p = 1; p <= pages; ++p) {
        QList<PdfWord> onPage;
        for (const auto &w : std::as_const(activities)) {
            if (w.page == p) {
                onPage << w;
            }
        }
        // Wrapping puts line breaks where the trail has a blank or none at all. Both sides drop
        // their blanks, so only the characters and their order are compared.
        column += withoutBlanks(joined(onPage));
    }
    qsizetype from = 0;
    for (const auto &trail : std::as_const(m_trails)) {
        const qsizetype at = column.indexOf(withoutBlanks(trail), from);
        EXPECT_GE(at, 0) << "trail of " << trail.size() << " characters not printed whole";
        // The next search may start at the same place, since the login number in each piece keeps
        // one trail from matching another.
        from = at < 0 ? from : at;
    }
    EXPECT_TRUE(pdfText(pdf).contains(u"Total logins: 4"_s));
}

TEST_F(UserLogsTemplateTest, SpreadsheetHasTheUserColumnsDatesAndAFrozenHeading)
{
    const QString xlsx = m_dir.filePath(u"logs.xlsx"_s);
    userLogs()->exportXlsx(xlsx);
    const Sheet sheet = readSheet(xlsx);
    const QStringList headings{
        u"User ID"_s, u"Name"_s, u"Seq."_s, u"Login Date"_s, u"Logout Date"_s, u"Activities"_s};
    for (int c = 0; c < headings.size(); ++c) {
        // The column letter is counted up from A, so the six headings are looked for in A1 to F1.
        EXPECT_EQ(sheet.cells.value(QChar(u'A' + c) + u"1"_s).value, headings[c]);
    }
    // the first login: 03/14/2024 08:00 to 08:30, as days since 12/30/1899
    const double loginDay = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 14));
    struct CellCase
    {
        const char *ref;
        QString type;
        QString value;
        QString format;
        bool wrap;
    };
    // Row 1 holds the headings, rows 2 to 5 the four logins, row 6 is empty and row 7 has the
    // total. A time is the fraction of a day added to the date: 08:00 is 8/24, so D2 holds about
    // 45365.3333.
    const CellCase cells[] = {
        {"A2", u"s"_s, u"NURSE1"_s, u"General"_s, true},
        {"B2", u"s"_s, u"Cruz, Ana"_s, u"General"_s, true},
        {"C2", u"n"_s, u"1"_s, u"General"_s, false},
        {"D2",
         u"n"_s,
         QString::number(loginDay + 8.0 / 24, 'g', 15),
         u"mm/dd/yyyy hh:mm AM/PM"_s,
         false},
        {"E2",
         u"n"_s,
         QString::number(loginDay + 8.5 / 24, 'g', 15),
         u"mm/dd/yyyy hh:mm AM/PM"_s,
         false},
        {"F2", u"s"_s, m_trails[0], u"General"_s, true},
        {"A5", u"s"_s, u"TECH2"_s, u"General"_s, true},
        {"F3", u"s"_s, m_trails[1], u"General"_s, true},
        {"A7", u"s"_s, u"Total logins: 4"_s, u"General"_s, false},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(c.ref);
        // A cell that isn't in the sheet comes back as an empty one, so the comparisons below fail
        // with its reference in the trace.
        const SheetCell cell = sheet.cells.value(QString::fromLatin1(c.ref));
        EXPECT_EQ(cell.type, c.type);
        // Dates are fractions that may differ in the last digits. The tolerance of 0.000001 day is
        // less than a tenth of a second; a plain number such as the sequence is compared as text.
        if (c.type == u"n" && c.format != u"General") {
            EXPECT_NEAR(cell.value.toDouble(), c.value.toDouble(), 1e-6);
        } else {
            EXPECT_EQ(cell.value, c.value);
        }
        EXPECT_EQ(cell.numberFormat, c.format);
        EXPECT_EQ(cell.wrap, c.wrap);
    }
    EXPECT_FALSE(sheet.cells.contains(u"A6"_s)); // the totals stand apart from the rows
    EXPECT_TRUE(sheet.xml.contains(u"<pane ySplit=\"1\" topLeftCell=\"A2\""_s))
        << sheet.xml.toStdString();
    EXPECT_TRUE(sheet.xml.contains(u"state=\"frozen\""_s));
    // The filter covers the headings and the four logins but ends before the total, so sorting or
    // filtering leaves row 7 alone.
    EXPECT_TRUE(sheet.xml.contains(u"<autoFilter ref=\"A1:F5\"/>"_s));
}

} // namespace

// Each template construct rendered to PDF and read back as text.
#include "ReportSamples.h"
#include "platform/db/Row.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Report.h"

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reporttest;

namespace {

// Renders report templates to PDF against a sample database, reads the text back and compares it
// with what each template should print. SetUp prepares the database, a pinned clock and the C++
// provider; open then loads a template and sets connection, user and parameters, and renderText or
// renderPath exports it. Table-driven tests cover the constructs, parameter binding and template
// faults, while others look closely at cross-tab cells, pictures and page breaks. Faults are
// expected to come out as reporting::Error from render, not from parsing or from setting a
// parameter.
void registerSampleProvider()
{
    reporting::registerProvider(u"sample.numbers"_s,
                                [](db::Connection &, const reporting::ProviderRequest &r) {
                                    db::RowsBuilder b({u"Number"_s, u"Label"_s});
                                    const qint64 n = r.params.value(u"Count"_s).toLongLong();
                                    for (qint64 i = 1; i <= n; ++i) {
                                        b.add({i, u"Line %1"_s.arg(i)});
                                    }
                                    return b.rows();
                                });
}

// Each test gets its own folder and database, so files and data changed by one test don't reach
// the next.
class TemplateRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = sampleDatabase();
        // The printed footer holds the time of the run. With the clock pinned it reads 03/09/2026
        // 10:30 on every run and can be compared as fixed text.
        m_db->pinClock(QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
        // This runs before each test, so the same provider name is registered again and again
        // within one process.
        registerSampleProvider();
    }

    // Loads a sample template and makes it ready to render. The values are set by parameter name,
    // so their order in the list doesn't have to follow the template.
    std::shared_ptr<reporting::Report> open(const QString &file,
                                            const QList<std::pair<QString, QVariant>> &params)
    {
        auto r = reporting::Report::open(samplePath(file));
        // The report gets a plain pointer while the fixture keeps ownership, so a report must not
        // be rendered after the fixture is gone.
        r->setConnection(m_db.get());
        r->setUser(u"EMP01"_s);
        for (const auto &[name, value] : params) {
            r->parameterField(name).addCurrentValue(value);
        }
        return r;
    }

    QString renderText(reporting::Report &r)
    {
        // The serial number is raised before use, giving out1.pdf, out2.pdf and so on, so a second
        // render in the same test doesn't overwrite the first.
        const QString pdf = m_dir.filePath(u"out%1.pdf"_s.arg(++m_serial));
        r.exportPdf(pdf);
        return pdfText(pdf);
    }

    // Shares the serial number with renderText but hands back the file instead of its text, for
    // tests that need page counts or image lists.
    QString renderPath(reporting::Report &r)
    {
        const QString pdf = m_dir.filePath(u"out%1.pdf"_s.arg(++m_serial));
        r.exportPdf(pdf);
        return pdf;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
    int m_serial = 0;
};

// The text line that starts with a word, whitespace trimmed.
QString lineStarting(const QString &text, const QString &start)
{
    for (const auto &line : text.split(u'\n')) {
        if (line.trimmed().startsWith(start)) {
            // Runs of blanks between columns shrink to one, so the expected line doesn't depend on
            // column widths. Without a match the result is empty and the caller's comparison
            // fails.
            return line.simplified();
        }
    }
    return {};
}

// One template with its parameters and the texts its PDF must and must not hold. The order matters
// only for the expected texts; the absent ones may not appear anywhere.
struct ConstructCase
{
    const char *name;
    const char16_t *file;
    QList<std::pair<QString, QVariant>> params;
    QStringList expected; // in this order in the text
    QStringList absent;
};

TEST_F(TemplateRenderTest, EachConstructRendersItsTitleRowsTotalsAndPageNumbers)
{
    // The amounts agree across the cases: CT is 10,000.00 for Abdomen plus 3,500.00 for Head,
    // which makes 13,500.00, and with 900.50 for XRAY the grand total is 14,400.50. A change to
    // the sample rows therefore touches several cases at once. The sort case passes "amount" in
    // lower case although the list names it Amount, so the choice must be matched without regard
    // to case.
    const ConstructCase cases[] = {
        {"groups with counts and sums",
         u"groups.rpt",
         {{u"FromDate"_s, u"03/01/2024"_s},
          {u"ToDate"_s, QDate(2024, 3, 31)},
          {u"Section"_s, u""_s}},
         {u"Sample Hospital"_s,
          u"1 Sample Street"_s,
          u"Charges from 03/01/2024 to 03/31/2024"_s,
          u"Patient"_s,
          u"Charge Date"_s,
          u"Amount"_s,
          u"Section: CT"_s,
          u"Exam: Abdomen"_s,
          u"Ed Fox"_s,
          u"03/05/2024"_s,
          u"Fay Go"_s,
          u"Exam Abdomen: 2"_s,
          u"10,000.00"_s,
          u"Exam: Head"_s,
          u"Dina Eng"_s,
          u"Section CT total (3 charges)"_s,
          u"13,500.00"_s,
          u"Section: XRAY"_s,
          u"Ana Cruz"_s,
          u"Ben O'Brien"_s,
          u"Carl Diaz"_s,
          u"400.50"_s,
          u"Section XRAY total (3 charges)"_s,
          u"900.50"_s,
          u"Grand total (6 charges)"_s,
          u"14,400.50"_s,
          u"Printed 03/09/2026 10:30 by EMP01"_s,
          u"Page 1 of 1"_s},
         {}},
        {"group filter by a parameter",
         u"groups.rpt",
         {{u"FromDate"_s, u"03/01/2024"_s},
          {u"ToDate"_s, u"03/31/2024"_s},
          {u"Section"_s, u"CT"_s}},
         {u"Section: CT"_s, u"Grand total (3 charges)"_s, u"13,500.00"_s, u"Page 1 of 1"_s},
         {u"Section: XRAY"_s, u"Ana Cruz"_s}},
        {"cross-tab",
         u"crosstab.rpt",
         {},
         {u"Sample Hospital"_s,
          u"Charges by Section and Exam"_s,
          u"Abdomen"_s,
          u"Chest PA"_s,
          u"Head"_s,
          u"Skull"_s,
          u"Total"_s,
          u"Page 1 of 1"_s},
         {}},
        {"subreport with its parameter from the parent",
         u"subreport.rpt",
         {{u"Section"_s, u"XRAY"_s}},
         {u"Sample Hospital"_s,
          u"Section XRAY"_s,
          u"Ana Cruz"_s,
          u"Carl Diaz"_s,
          u"Total"_s,
          u"900.50"_s,
          u"Signed for section XRAY"_s,
          u"Signer"_s,
          u"Dr. Xavier Ray"_s,
          u"Page 1 of 1"_s},
         {u"Dr. Clara Tomas"_s, u"Dina Eng"_s}},
        {"picture column",
         u"picture.rpt",
         {},
         {u"Sample Hospital"_s,
          u"Patient Photographs"_s,
          u"Hosp. No."_s,
          u"H001"_s,
          u"Ana Cruz"_s,
          u"Page 1 of 1"_s},
         {}},
        {"summary only",
         u"summary.rpt",
         {},
         {u"Income Summary"_s,
          u"CT (3)"_s,
          u"13,500.00"_s,
          u"XRAY (3)"_s,
          u"900.50"_s,
          u"All sections (6)"_s,
          u"14,400.50"_s,
          u"Page 1 of 1"_s},
         {u"Ana Cruz"_s, u"Ed Fox"_s, u"Patient"_s}},
        {"sort order from the fixed list",
         u"sorted.rpt",
         {{u"SortBy"_s, u"amount"_s}},
         {u"Ed Fox"_s,
          u"Fay Go"_s,
          u"Dina Eng"_s,
          u"Carl Diaz"_s,
          u"Ana Cruz"_s,
          u"Ben O'Brien"_s,
          u"Page 1 of 1"_s},
         {}},
        {"first sort order when none is chosen",
         u"sorted.rpt",
         {{u"SortBy"_s, u""_s}},
         {u"Ana Cruz"_s, u"Ben O'Brien"_s, u"Carl Diaz"_s, u"Dina Eng"_s, u"Ed Fox"_s, u"Fay Go"_s},
         {}},
        {"C++ provider",
         u"provider.rpt",
         {{u"Count"_s, 3}},
         {u"Numbered Lines"_s,
          u"Line 1"_s,
          u"Line 2"_s,
          u"Line 3"_s,
          u"Lines: 3"_s,
          u"Page 1 of 1"_s},
         {u"Line 4"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto r = open(QString::fromUtf16(c.file), c.params);
        const QString text = renderText(*r);
        // Each search begins where the last text was found, which is what checks the order. A text
        // that appears only earlier on the page counts as missing.
        qsizetype from = 0;
        for (const auto &e : c.expected) {
            const qsizetype at = text.indexOf(e, from);
            EXPECT_GE(at, 0) << "missing or out of order: " << e.toStdString() << "\n"
                             << text.toStdString();
            // After a miss the position stays put, so one missing text doesn't make the later ones
            // fail too.
            from = at < 0 ? from : at;
        }
        for (const auto &a : c.absent) {
            EXPECT_FALSE(text.contains(a)) << a.toStdString();
        }
    }
}

TEST_F(TemplateRenderTest, CrossTabCellsAndTotals)
{
    auto r = open(u"crosstab.rpt"_s, {});
    const QString text = renderText(*r);
    // columns: Abdomen, Chest PA, Head, Skull, Total; a cell without charges is empty
    EXPECT_EQ(lineStarting(text, u"CT"_s), u"CT 10,000.00 3,500.00 13,500.00"_s);
    // XRAY has no Abdomen or Head charges. Those empty cells leave only blanks, which lineStarting
    // removes, so three amounts remain: 500.00, 400.50 and their sum 900.50.
    EXPECT_EQ(lineStarting(text, u"XRAY"_s), u"XRAY 500.00 400.50 900.50"_s);
    EXPECT_EQ(lineStarting(text, u"Total"_s),
              u"Total 10,000.00 500.00 3,500.00 400.50 14,400.50"_s);
}

TEST_F(TemplateRenderTest, PictureColumnEmbedsTheImage)
{
    auto r = open(u"picture.rpt"_s, {});
    // The images are counted by an outside tool because the text of a PDF doesn't show whether a
    // picture was embedded.
    const QString list = runTool(u"pdfimages"_s, {u"-list"_s, renderPath(*r)});
    // a header of two lines, then one line per image
    EXPECT_EQ(list.trimmed().split(u'\n').size(), 3) << list.toStdString();
}

TEST_F(TemplateRenderTest, TwoThousandRowsPaginateWithHeadingsOnEveryPage)
{
    auto r = open(u"provider.rpt"_s, {{u"Count"_s, 2000}});
    const QString pdf = renderPath(*r);
    const int pages = pdfPageCount(pdf);
    // The checks on page breaks mean little for a short report, so the test stops here if the rows
    // didn't spread over more than 20 pages.
    ASSERT_GT(pages, 20);
    int rows = 0;
    static const QRegularExpression rowLine(u"^\\s*(\\d+)\\s+Line (\\d+)\\s*$"_s,
                                            QRegularExpression::MultilineOption);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString text = pdfText(pdf, p);
        EXPECT_TRUE(text.contains(u"Numbered Lines"_s));
        // The title "Numbered Lines" also starts with "Number". Searching for "Number L" passes
        // over it and finds the column headings.
        EXPECT_EQ(lineStarting(text, u"Number L"_s), u"Number Label"_s);
        EXPECT_TRUE(text.contains(u"Page %1 of %2"_s.arg(p).arg(pages)));
        for (auto it = rowLine.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // Number and label come from the same row, so two different values would mean that
            // cells of separate rows ended up on one line.
            EXPECT_EQ(m.captured(1), m.captured(2));
            ++rows;
        }
        if (p == pages) {
            EXPECT_TRUE(text.contains(u"Lines: 2000"_s));
        }
    }
    // The count runs over all pages, so a row lost or printed twice at a page break changes it.
    EXPECT_EQ(rows, 2000);
}

TEST_F(TemplateRenderTest, ParameterTextIsBoundNeverPartOfTheQuery)
{
    // The template is parsed once and shared by the cases. Its total line prints the number of
    // rows found, which shows whether the value matched a patient.
    const auto def = reporting::parseTemplate(u"table radiology.tbReportSample\n"
                                              u"param Name text\n"
                                              u"query\n"
                                              u"SELECT Patient, Amount FROM {tbReportSample}"
                                              u" WHERE Patient = :Name\n"
                                              u"end\n"
                                              u"column Patient \"Patient\"\n"
                                              u"total label=\"Found {count}\"\n"_s,
                                              u"bound.rpt"_s);
    struct BindCase
    {
        const char *name;
        QString value;
        QString expected;
    };
    // Each value has to be compared as a whole with Patient. Put into the query as text, the
    // apostrophe in O'Brien would end the literal early, and the always-true condition would find
    // all 6 rows instead of 0.
    const BindCase cases[] = {
        {"apostrophe in a name", u"Ben O'Brien"_s, u"Found 1"_s},
        {"statement text", u"x'; DROP TABLE radiology.tbReportSample; --"_s, u"Found 0"_s},
        {"always-true condition", u"' OR '1'='1"_s, u"Found 0"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new report for each case keeps the value added for the last case out of this one.
        reporting::Report r(def);
        r.setConnection(m_db.get());
        r.parameterField(u"Name"_s).addCurrentValue(c.value);
        const QString text = renderText(r);
        EXPECT_TRUE(text.contains(c.expected)) << text.toStdString();
        // The six sample rows must still be there, which shows that the DROP in the second case
        // was treated as data.
        EXPECT_EQ(m_db->scalar(u"SELECT COUNT(*) FROM radiology.tbReportSample"_s).toInt(), 6);
    }
}

TEST_F(TemplateRenderTest, TemplateFaultsAreReportedWhenRendering)
{
    // The message is only the part of the error text that names the culprit, so the wording around
    // it can change without breaking the test.
    struct FaultCase
    {
        const char *name;
        QString text;
        QString message;
    };
    const FaultCase cases[] = {
        {"undeclared table", u"query\nSELECT 1 AS A FROM {tbNowhere}\nend\n"_s, u"{tbNowhere}"_s},
        {"undeclared parameter", u"query\nSELECT :Missing AS A\nend\n"_s, u"\"Missing\""_s},
        {"unknown database",
         u"table secrets.tbX\nquery\nSELECT * FROM {tbX}\nend\n"_s,
         u"secrets.tbX"_s},
        {"table name with SQL",
         u"table radiology.tbX;DROP\nquery\nSELECT * FROM {tbX;DROP}\nend\n"_s,
         u"radiology.tbX;DROP"_s},
        {"field the data lacks", u"query\nSELECT 1 AS A\nend\ncolumn B \"B\"\n"_s, u"\"B\""_s},
        {"unregistered provider", u"provider no.such\n"_s, u"no.such"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing stands outside the try block. These templates must parse without an error, and
        // the fault has to appear only when render runs.
        reporting::Report r(reporting::parseTemplate(c.text, u"fault.rpt"_s));
        r.setConnection(m_db.get());
        try {
            r.render();
            // This records the failure without leaving the test, so the remaining faults are still
            // tried.
            ADD_FAILURE() << "rendered";
        } catch (const reporting::Error &e) {
            EXPECT_TRUE(e.text().contains(c.message)) << e.text().toStdString();
        }
    }
}

TEST_F(TemplateRenderTest, SortOrderOutsideTheListIsRefused)
{
    auto r = open(u"sorted.rpt"_s, {{u"SortBy"_s, u"Patient; DROP"_s}});
    try {
        r->render();
        FAIL() << "rendered";
    } catch (const reporting::Error &e) {
        // The whole message is compared here, since it must name the rejected value, the report
        // and the choices the user has.
        EXPECT_EQ(e.text(),
                  u"\"Patient; DROP\" is not a sort order of report sorted.rpt; choose one of: "
                  u"Patient, Amount."_s);
    }
}

} // namespace

// Spreadsheet export, printing with copies, and the viewer control.
#include "ReportSamples.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Printing.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "support/PdfPrinter.h"
#include "support/forms/DialogScript.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;
using namespace reporttest;

namespace {

// Exports sample reports to a spreadsheet and to PDF, prints them and shows them in a viewer, then
// checks the files, counts and sizes that come out. SetUp builds the temporary folder first,
// because the path of the printed file is made from it. Printing in these tests is read back from
// that one file, while the dialog script answers print dialogs in the user's place, so copies can
// be counted as pages. A viewer is given its report with setReportSource before viewReport is
// called.
class OutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal check, so no path is built on a folder that could not be made.
        ASSERT_TRUE(m_dir.isValid());
        m_db = sampleDatabase();
        m_printed = m_dir.filePath(u"printed.pdf"_s);
        m_printer.emplace(m_printed);
    }
    // Opens the sample again for each caller and fills its three parameters, so the tests need no
    // set-up of their own. The report gets a bare pointer to the connection; m_db keeps ownership
    // and has to outlive the report's use of it.
    std::shared_ptr<reporting::Report> groups()
    {
        auto r = reporting::Report::open(samplePath(u"groups.rpt"_s));
        r->setConnection(m_db.get());
        r->parameterField(u"FromDate"_s).addCurrentValue(QDate(2024, 3, 1));
        r->parameterField(u"ToDate"_s).addCurrentValue(QDate(2024, 3, 31));
        r->parameterField(u"Section"_s).addCurrentValue(u""_s);
        return r;
    }

    QTemporaryDir m_dir;
    forms::test::DialogScript m_dialogs;
    std::unique_ptr<db::Connection> m_db;
    QString m_printed;
    // Optional because its path is known only in SetUp. Members are destroyed in reverse order, so
    // the printer goes before the folder that holds its file.
    std::optional<testsupport::PdfPrinter> m_printer;
};

TEST_F(OutputTest, SpreadsheetHoldsGroupColumnsTypedCellsAndTheTotals)
{
    const QString xlsx = m_dir.filePath(u"groups.xlsx"_s);
    groups()->exportXlsx(xlsx);
    const QString workbook = runTool(u"unzip"_s, {u"-p"_s, xlsx, u"xl/workbook.xml"_s});
    EXPECT_TRUE(workbook.contains(u"name=\"groups\""_s));
    const Sheet sheet = readSheet(xlsx);
    // the groups' fields first, titled as their headings label them
    const QStringList headings{
        u"Section"_s, u"Exam"_s, u"Patient"_s, u"Charge Date"_s, u"Amount"_s};
    // The column letter is counted up from A: c = 0 reads A1 and c = 4 reads E1.
    for (int c = 0; c < headings.size(); ++c) {
        EXPECT_EQ(sheet.cells.value(QChar(u'A' + c) + u"1"_s).value, headings[c]);
    }
    // rows in the report's order: by section and exam, then by patient
    const QStringList patients{
        u"Ed Fox"_s, u"Fay Go"_s, u"Dina Eng"_s, u"Ana Cruz"_s, u"Ben O'Brien"_s, u"Carl Diaz"_s};
    // Row 1 holds the headings, so patient r stands in row r + 2: the first in C2, the sixth in
    // C7.
    for (int r = 0; r < patients.size(); ++r) {
        EXPECT_EQ(sheet.cells.value(u"C%1"_s.arg(r + 2)).value, patients[r]);
    }
    // Spreadsheets store a date as days counted from 30 December 1899, which makes 5 March 2024
    // the number 45356. The cell is therefore of type "n", and only its format shows it as a date.
    const double march5 = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5)); // a date's serial
    struct CellCase
    {
        const char *ref;
        QString type;
        QString value;
        QString format;
    };
    // The type, the raw value and the number format are compared separately: E2 holds 5000, and
    // the grouping and two decimals come from the format alone. The data ends in row 7 and the
    // totals stand in row 9.
    const CellCase cells[] = {
        {"A2", u"s"_s, u"CT"_s, u"General"_s},
        {"B2", u"s"_s, u"Abdomen"_s, u"General"_s},
        {"D2", u"n"_s, QString::number(march5), u"mm/dd/yyyy"_s},
        {"E2", u"n"_s, u"5000"_s, u"#,##0.00"_s},
        {"B7", u"s"_s, u"Skull"_s, u"General"_s},
        {"E7", u"n"_s, u"400.5"_s, u"#,##0.00"_s},
        {"A9", u"s"_s, u"Grand total (6 charges)"_s, u"General"_s},
        {"E9", u"n"_s, u"14400.5"_s, u"#,##0.00"_s},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(c.ref);
        const SheetCell cell = sheet.cells.value(QString::fromLatin1(c.ref));
        EXPECT_EQ(cell.type, c.type);
        EXPECT_EQ(cell.value, c.value);
        EXPECT_EQ(cell.numberFormat, c.format);
    }
    // Row 8 is left out of the XML altogether, which is why the count is 8 although the last row
    // is numbered 9.
    EXPECT_EQ(sheet.xml.count(u"<row "_s), 8); // headings, six rows, the totals
    EXPECT_TRUE(sheet.xml.contains(u"state=\"frozen\""_s));
    // The filter stops at row 7, so filtering or sorting the charges leaves the totals where they
    // are.
    EXPECT_TRUE(sheet.xml.contains(u"<autoFilter ref=\"A1:E7\"/>"_s));
    // widths follow the page: the 60 mm patient column is twice the 30 mm date column
    static const QRegularExpression col(u"<col min=\"(\\d+)\" max=\"\\d+\" width=\"([0-9.]+)\""_s);
    QHash<int, double> widths;
    // Widths are keyed by the first column each col element covers, counted from 1: 3 is the
    // patient and 4 the charge date.
    for (auto it = col.globalMatch(sheet.xml); it.hasNext();) {
        const auto m = it.next();
        widths.insert(m.captured(1).toInt(), m.captured(2).toDouble());
    }
    EXPECT_NEAR(widths.value(3), 2 * widths.value(4), 1.0);
}

TEST_F(OutputTest, PdfIsTitledByTheReportAndMadeByTheProgram)
{
    auto r = groups();
    r->setTitle(u"Test Hospital"_s); // the summary text the runner gives
    const QString pdf = m_dir.filePath(u"groups.pdf"_s);
    r->exportPdf(pdf);
    const QString info = runTool(u"pdfinfo"_s, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Title:\\s+Sample Hospital\n"_s)))
        << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression(u"Creator:\\s+%1\n"_s.arg(reporting::programName()))))
        << info.toStdString();
    // With an empty name the pattern above would accept a blank Creator entry, so the name itself
    // has to be checked too.
    EXPECT_FALSE(reporting::programName().isEmpty());
}

TEST_F(OutputTest, SpreadsheetInAMissingFolderIsAnError)
{
    EXPECT_THROW(groups()->exportXlsx(m_dir.filePath(u"no/such/folder/x.xlsx"_s)),
                 reporting::Error);
}

TEST_F(OutputTest, DirectPrintGivesEveryCopyWithoutADialog)
{
    bool dialogShown = false;
    // The assignment both records that a dialog came up and accepts it, so an unwanted dialog
    // shows up as a failed check below.
    m_dialogs.answerEveryPrint([&](QPrinter &) { return dialogShown = true; });
    auto r = groups();
    const int pages = r->render()->pageCount();
    EXPECT_TRUE(r->printOut(false, 2));
    EXPECT_FALSE(dialogShown);
    // Copies come out as repeated pages in one file: a report of 3 pages printed twice gives 6.
    // The total line, printed once per copy, shows that whole copies were repeated.
    EXPECT_EQ(pdfPageCount(m_printed), 2 * pages);
    EXPECT_EQ(pdfText(m_printed).count(u"Grand total (6 charges)"_s), 2);
}

TEST_F(OutputTest, CopiesChosenInThePrintDialogArePrinted)
{
    struct Case
    {
        const char *name;
        int offered; // the copies the dialog opens with
        int chosen;  // what the user leaves there; 0: does not touch it
        int expected;
    };
    const Case cases[] = {
        {"user keeps the offered copy", 1, 0, 1},
        {"user asks for three", 1, 3, 3},
        {"user lowers two to one", 2, 1, 1},
    };
    auto r = groups();
    const int pages = r->render()->pageCount();
    reporting::ReportViewer viewer;
    viewer.setReportSource(r);
    viewer.viewReport();
    // Each case is printed twice, from the viewer and from the report itself, since both have to
    // offer and honour the same count. In the last case 2 is offered and 1 chosen, so the dialog's
    // number must win over the argument.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int offered = 0;
        m_dialogs.answerEveryPrint([&](QPrinter &printer) {
            offered = printer.copyCount();
            // Zero leaves the printer untouched, so the count it was offered with has to carry
            // through to the pages.
            if (c.chosen > 0) {
                printer.setCopyCount(c.chosen);
            }
            return true;
        });
        for (const bool fromViewer : {true, false}) {
            SCOPED_TRACE(fromViewer ? "viewer" : "report");
            // Removes the last run's output, so the page count can only come from this print.
            QFile::remove(m_printed);
            EXPECT_TRUE(fromViewer ? viewer.printReport(c.offered) : r->printOut(true, c.offered));
            EXPECT_EQ(offered, c.offered);
            EXPECT_EQ(pdfPageCount(m_printed), c.expected * pages);
        }
    }
}

TEST_F(OutputTest, NoPrinterIsAnError)
{
    // The factory hands back a null printer, which printOut has to report as an error before using
    // it.
    reporting::setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    try {
        groups()->printOut(false, 1);
        FAIL();
    } catch (const reporting::Error &e) {
        EXPECT_EQ(e.text(), u"No printer is installed on this workstation."_s);
    }
}

// A page fitted to the width fits the page area of the window it is shown in,
// though the report was handed over before the window was shown and laid
// out; at its printed size it stays wider than a small window.
TEST_F(OutputTest, AFittedPageFitsTheShownWindow)
{
    for (const bool fit : {true, false}) {
        SCOPED_TRACE(fit ? "fitted" : "printed size");
        // Owns the layout and the viewer as its children, so each round starts with a new window
        // and leaves nothing behind.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *viewer = new reporting::ReportViewer(&window);
        layout->addWidget(viewer);
        window.resize(500, 400);
        viewer->setFitWidth(fit);
        viewer->setReportSource(groups());
        viewer->viewReport();
        window.show();
        // Lets the pending show and layout events run; until then the scroll area does not have
        // its final size and the widths below would mean nothing.
        QCoreApplication::processEvents();
        const auto *scroll = viewer->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        const int page = scroll->widget()->width();
        const int area = scroll->viewport()->width();
        // One comparison serves both rounds: the page must fit the area when fitting is on and
        // must be wider than it when fitting is off.
        EXPECT_EQ(page <= area, fit) << page << " in " << area;
        // Keeps a page shrunk to almost nothing from passing as fitted.
        EXPECT_GT(page, area / 2);
    }
}

TEST_F(OutputTest, ViewerShowsPagesAndPrintsOnlyWhenTheDialogIsAccepted)
{
    auto r = reporting::Report::open(samplePath(u"provider.rpt"_s));
    reporting::registerProvider(
        u"sample.numbers"_s, [](db::Connection &, const reporting::ProviderRequest &q) {
            db::RowsBuilder b({u"Number"_s, u"Label"_s});
            // The provider makes as many rows as the Count parameter asks for; the 200 set below
            // are enough for more than one page.
            for (qint64 i = 1; i <= q.params.value(u"Count"_s).toLongLong(); ++i) {
                b.add({i, u"Line %1"_s.arg(i)});
            }
            return b.rows();
        });
    r->setConnection(m_db.get());
    r->parameterField(u"Count"_s).addCurrentValue(200);
    reporting::ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.setReportSource(r);
    viewer.viewReport();
    ASSERT_GT(viewer.pageCount(), 1);
    // Pages are counted from zero, and a number past the end goes to the last page instead of
    // failing.
    viewer.showPage(99);
    EXPECT_EQ(viewer.currentPage(), viewer.pageCount() - 1);

    bool accept = false;
    int dialogs = 0;
    // Captures by reference, so changing accept later turns the same script from refusing into
    // accepting.
    m_dialogs.answerEveryPrint([&](QPrinter &) {
        ++dialogs;
        return accept;
    });
    EXPECT_FALSE(viewer.printReport());
    // A refused dialog must leave no file at all, not an empty one.
    EXPECT_FALSE(QFile::exists(m_printed));
    accept = true;
    EXPECT_TRUE(viewer.printReport());
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(pdfPageCount(m_printed), viewer.pageCount());

    // the toolbar's print button asks its receiver first
    int notified = 0;
    QObject::connect(
        &viewer, &reporting::ReportViewer::printButtonClicked, &viewer, [&](bool &useDefault) {
            ++notified;
            // The signal passes the flag by reference and the slot runs at once in the same
            // thread, so the viewer sees false before it decides. Printing is then left to the
            // receiver, and the dialog count stays at 2.
            useDefault = false;
        });
    viewer.printButton()->click();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(dialogs, 2);
}

} // namespace

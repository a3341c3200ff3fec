// Spreadsheet export, printing with copies, and the viewer control.
#include "ReportSamples.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Printing.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "support/forms/DialogScript.h"

#include <QDate>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reporttest;

namespace {

class OutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = sampleDatabase();
        m_printed = m_dir.filePath(u"printed.pdf"_s);
        reporting::setPrinterFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(m_printed);
            return p;
        });
    }
    void TearDown() override { reporting::setPrinterFactory({}); }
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
};

TEST_F(OutputTest, SpreadsheetHoldsColumnTitlesAndDetailRows)
{
    const QString xlsx = m_dir.filePath(u"groups.xlsx"_s);
    groups()->exportXlsx(xlsx);
    const QString listing = runTool(u"unzip"_s, {u"-l"_s, xlsx});
    EXPECT_TRUE(listing.contains(u"xl/worksheets/sheet1.xml"_s)) << listing.toStdString();
    const QString workbook = runTool(u"unzip"_s, {u"-p"_s, xlsx, u"xl/workbook.xml"_s});
    EXPECT_TRUE(workbook.contains(u"name=\"groups\""_s));
    const QString strings = runTool(u"unzip"_s, {u"-p"_s, xlsx, u"xl/sharedStrings.xml"_s});
    for (const auto &s : {u"Patient"_s,
                          u"Charge Date"_s,
                          u"Amount"_s,
                          u"Ana Cruz"_s,
                          u"Ben O'Brien"_s,
                          u"Fay Go"_s,
                          u"03/05/2024"_s}) {
        EXPECT_TRUE(strings.contains(s)) << s.toStdString();
    }
    const QString sheet = runTool(u"unzip"_s, {u"-p"_s, xlsx, u"xl/worksheets/sheet1.xml"_s});
    EXPECT_EQ(sheet.count(u"<row "_s), 7);          // titles and six rows
    EXPECT_TRUE(sheet.contains(u"<v>400.5</v>"_s)); // amounts stay numbers
}

TEST_F(OutputTest, SpreadsheetInAMissingFolderIsAnError)
{
    EXPECT_THROW(groups()->exportXlsx(m_dir.filePath(u"no/such/folder/x.xlsx"_s)),
                 reporting::Error);
}

TEST_F(OutputTest, DirectPrintGivesEveryCopyWithoutADialog)
{
    bool dialogShown = false;
    m_dialogs.answerEveryPrint([&](QPrinter &) { return dialogShown = true; });
    auto r = groups();
    const int pages = r->render()->pageCount();
    EXPECT_TRUE(r->printOut(false, 2));
    EXPECT_FALSE(dialogShown);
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int offered = 0;
        m_dialogs.answerEveryPrint([&](QPrinter &printer) {
            offered = printer.copyCount();
            if (c.chosen > 0) {
                printer.setCopyCount(c.chosen);
            }
            return true;
        });
        for (const bool fromViewer : {true, false}) {
            SCOPED_TRACE(fromViewer ? "viewer" : "report");
            QFile::remove(m_printed);
            EXPECT_TRUE(fromViewer ? viewer.printReport(c.offered) : r->printOut(true, c.offered));
            EXPECT_EQ(offered, c.offered);
            EXPECT_EQ(pdfPageCount(m_printed), c.expected * pages);
        }
    }
}

TEST_F(OutputTest, NoPrinterIsAnError)
{
    reporting::setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    try {
        groups()->printOut(false, 1);
        FAIL();
    } catch (const reporting::Error &e) {
        EXPECT_EQ(e.text(), u"No printer is installed on this workstation."_s);
    }
}

TEST_F(OutputTest, ViewerShowsPagesAndPrintsOnlyWhenTheDialogIsAccepted)
{
    auto r = reporting::Report::open(samplePath(u"provider.rpt"_s));
    reporting::registerProvider(
        u"sample.numbers"_s, [](db::Connection &, const reporting::ProviderRequest &q) {
            db::RowsBuilder b({u"Number"_s, u"Label"_s});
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
    viewer.showPage(99);
    EXPECT_EQ(viewer.currentPage(), viewer.pageCount() - 1);

    bool accept = false;
    int dialogs = 0;
    m_dialogs.answerEveryPrint([&](QPrinter &) {
        ++dialogs;
        return accept;
    });
    EXPECT_FALSE(viewer.printReport());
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
            useDefault = false;
        });
    viewer.printButton()->click();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(dialogs, 2);
}

} // namespace

// The composed result on paper (a PDF printer): every page carries the header,
// the patient block and its page number; the body runs in order over the pages;
// and a second patient's pages never show the first patient's data.
#include "PrintingTestSupport.h"

#include "platform/db/Connection.h"
#include "results/printing/PageLayout.h"
#include "results/printing/PrintRow.h"
#include "results/printing/ResultPrintCommands.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace ResultPrinting;

namespace printingtest {
namespace {

class PrintedPagesTest : public PrintingFixture
{
protected:
    // Writes the patient's print row as the Preview command does, and prints it
    // as the preview's Print does.
    int printPatient(const PatientRequest &p, const QString &body, ResultPage &page)
    {
        writePrintRow(db(), windowValues(p, body), options(), PrintRoad::Preview);
        QFile::remove(printedPdf());
        return PrintResult(db(), page, p.requestNum, p.hospNum, u"EMP01"_s, p.revenueId, p.requestNum, options());
    }

    static QStringList pagesOf(const QString &text)
    {
        QStringList pages = text.split(u'\f');
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
            pages.removeLast();
        }
        return pages;
    }
};

TEST_P(PrintedPagesTest, ThreePagesEachWithHeaderPatientAndPageNumber)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    ResultPage page = loadedWindowPage(u"DEMO"_s);
    constexpr int kFindings = 60;
    const int printedPages = printPatient(p, numberedResult(kFindings, u"MRL"_s), page);
    // A picture of the first page for the record.
    const QString png = QString::fromLocal8Bit(qgetenv("RIS_PRINT_PICTURE"));
    if (!png.isEmpty()) {
        QFile::copy(printedPdf(), png + u".pdf"_s);
        reportdata::runTool(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                                            printedPdf(), png});
    }
    ASSERT_EQ(printedPages, 3);
    ASSERT_EQ(reportdata::pdfPageCount(printedPdf()), 3);

    const QStringList pages = pagesOf(printedText());
    ASSERT_EQ(pages.size(), 3);
    QString body;
    for (int i = 0; i < 3; ++i) {
        const QString &text = pages[i];
        EXPECT_TRUE(text.contains(u"Demo General Hospital"_s)) << i;
        EXPECT_TRUE(text.contains(u"DIAGNOSTIC X-RAY SECTION"_s)) << i;
        EXPECT_TRUE(text.contains(u"Reyes, Maria Luz"_s)) << i;
        EXPECT_TRUE(text.contains(u"H1002"_s)) << i;
        EXPECT_TRUE(text.contains(u"Page %1 of 3"_s.arg(i + 1))) << i;
        EXPECT_TRUE(text.simplified().contains(u"PRINT DATE: Mar 9 2026 10:30AM"_s)) << i;
        EXPECT_EQ(text.contains(u"-END OF REPORT-"_s), i == 2) << i;
        EXPECT_EQ(text.contains(u"Ana L. Santos, M.D."_s), i == 2) << i;
        body += text;
    }
    // Every finding once, in order, none cut: each sentence ends on the page
    // where it starts or on the next, and none is lost.
    int last = -1;
    for (int n = 1; n <= kFindings; ++n) {
        const QString marker = u"Finding %1 of MRL:"_s.arg(n, 3, 10, QChar(u'0'));
        EXPECT_EQ(body.count(marker), 1) << n;
        const int at = int(body.indexOf(marker));
        EXPECT_GT(at, last) << n;
        last = at;
    }
    EXPECT_EQ(body.count(u"no effusion."_s), kFindings);
    EXPECT_TRUE(pages[2].contains(u"REPORT ELECTRONICALLY SIGNED OUT"_s));
    EXPECT_FALSE(body.contains(u"Unofficial Result"_s));

}

TEST_P(PrintedPagesTest, ADraftPrintsTheNoticeAndNoSignOff)
{
    // A name holding braces and a backslash prints as typed.
    const PatientRequest p{u"X0001"_s, u"H1001"_s, u"Dela {Cruz}"_s, u"Juan\\"_s, u"Abad"_s};
    addRequest(p);
    ResultPage page = loadedWindowPage(u"DEMO"_s);
    ASSERT_EQ(printPatient(p, numberedResult(3, u"JAD"_s), page), 1);
    const QString text = printedText();
    EXPECT_TRUE(text.contains(u"Page 1 of 1"_s));
    EXPECT_TRUE(text.contains(u"Dela {Cruz}, Juan\\ Abad"_s));
    EXPECT_TRUE(text.contains(u"Unofficial Result"_s));
    EXPECT_FALSE(text.contains(u"SIGNED OUT"_s));
}

TEST_P(PrintedPagesTest, TwoPatientsInARowNeverMix)
{
    const PatientRequest first{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    const PatientRequest second{u"X0003"_s, u"H2003"_s, u"Tan"_s, u"Pedro"_s, u"Go"_s};
    addRequest(first);
    addRequest(second);
    // One result window prints both, as the preview's shared window does.
    ResultPage page = loadedWindowPage(u"DEMO"_s);
    ASSERT_EQ(printPatient(first, numberedResult(60, u"MRL"_s), page), 3);
    ASSERT_EQ(printPatient(second, numberedResult(2, u"PTG"_s), page), 1);
    const QString text = printedText();
    EXPECT_TRUE(text.contains(u"Tan, Pedro Go"_s));
    for (const QString &firstsData : {u"Reyes"_s, u"Maria"_s, u"H1002"_s, u"X0002"_s, u"MRL"_s, u"SIGNED OUT"_s,
                                      u"Page 2"_s}) {
        EXPECT_FALSE(text.contains(firstsData)) << firstsData.toStdString();
    }

    // The second patient without a print row of this user: a message and no
    // page at all, never the first patient's parts left in the window.
    db().execute(u"DELETE FROM radiology.tbRadioResult WHERE CTNum = 'X0003'"_s);
    QFile::remove(printedPdf());
    m_prompts.expect(noPrintRowMessage(), forms::vbOK);
    EXPECT_EQ(PrintResult(db(), page, u"X0003"_s, u"H2003"_s, u"EMP01"_s, u"XR"_s, u"X0003"_s, options()), 0);
    EXPECT_FALSE(printed());
}

TEST_P(PrintedPagesTest, SectionWithoutAlignmentGetsAMessageAndNoOutput)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    db().execute(u"DELETE FROM radiology.tbRadioPrintAlignment WHERE RevenueID = 'XR'"_s);
    ResultPage page = loadedWindowPage(u"DEMO"_s);
    m_prompts.expect(noAlignmentMessage(u"XR"_s), forms::vbOK);
    EXPECT_EQ(printPatient(p, numberedResult(3, u"MRL"_s), page), 0);
    EXPECT_FALSE(printed());
}

TEST_P(PrintedPagesTest, TemplatePrintModeFillsThePageFromTheTemplateRow)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    writePrintRow(db(), windowValues(p, numberedResult(3, u"TPL"_s)), options(), PrintRoad::Preview);
    ResultPage page = loadedWindowPage(u"DEMO"_s);
    ASSERT_EQ(PrintResultSP(db(), page, u"X0002"_s, u"H1002"_s, u"EMP01"_s, true, u"XR"_s, u"X0002"_s, options()), 1);
    const QString text = printedText();
    EXPECT_TRUE(text.contains(u"Reyes, Maria Luz"_s));
    EXPECT_TRUE(text.contains(u"Finding 003 of TPL"_s));
    EXPECT_TRUE(text.contains(u"SIGNED OUT"_s));
    EXPECT_FALSE(text.contains(u"<<"_s));
}

RIS_INSTANTIATE_DB_TEST(PrintedPagesTest);

TEST(PageGeometryTest, RegionsFromTheAlignmentRow)
{
    const Margins m;
    // Every column 0: the document rectangle sits at the margins and every region
    // but the body starts at the top line.
    const PageGeometry zero = pageGeometry({}, m, 11906, 16838, 0, 0, Target::Preview, {});
    EXPECT_EQ(QRect(QPoint(zero.docLeft, zero.docTop), QPoint(zero.docRight, zero.docBottom)),
              QRect(QPoint(1400, 1400), QPoint(11906 - 1400, 16838 - 1400)));
    for (const Part p : {Part::Header, Part::Patient, Part::Info, Part::Logo1, Part::Logo2, Part::EndOfReport,
                         Part::Signature1, Part::Signature2, Part::Disclaimer, Part::DraftNotice, Part::PrintDate}) {
        EXPECT_EQ(zero[p].top(), 1400) << int(p);
    }

    Alignment a;
    a.DLeftMargin = 100;
    a.BodyRightMargin = 300;
    a.HTop = 900;
    a.F4Bottom = 200;
    // The printer: offsets subtracted, the body's right edge moved the other way.
    const PageGeometry printer = pageGeometry(a, m, 12240, 15840, 250, 300, Target::Printer, u"DEMO"_s);
    const PageGeometry preview = pageGeometry(a, m, 12240, 15840, 250, 300, Target::Preview, u"DEMO"_s);
    EXPECT_EQ(printer.docLeft, 1400 - 250 - 100);
    EXPECT_EQ(printer.topLine, 1100);
    EXPECT_EQ(printer[Part::Header].top(), 1100 - 900);
    EXPECT_EQ(printer[Part::Disclaimer].bottom() + 1, 15840 - 1400 - 300 + 200);
    EXPECT_EQ((printer[Part::Body].right() + 1) - (preview[Part::Body].right() + 1), 2 * 300);
    // At ROLK the printer's document edge is DLeftMargin alone.
    const PageGeometry rolk = pageGeometry(a, m, 12240, 15840, 250, 300, Target::Printer, u"ROLK"_s);
    EXPECT_EQ(rolk.docLeft, 100);
    EXPECT_EQ(pageGeometry(a, Margins{3000, 1400, 1400, 1400}, 12240, 15840, 900, 300, Target::Printer, u"ROLK"_s).docLeft,
              100);
}

} // namespace
} // namespace printingtest

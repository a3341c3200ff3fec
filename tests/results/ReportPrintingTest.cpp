// The result through the report templates: the report type decided before
// anything prints, direct printing with the copies or the viewer, the signature
// subreports, the formatted report, and the templates' own output.
#include "PrintingTestSupport.h"

#include "state/CurrentSection.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/db/Connection.h"
#include "platform/store/Settings.h"
#include "results/printing/PrintRow.h"
#include "results/printing/ResultPrintCommands.h"
#include "results/printing/frmPreview.h"
#include "support/forms/TemporarySettings.h"

#include <QFile>

using namespace Qt::StringLiterals;
using namespace ResultPrinting;

namespace printingtest {
namespace {

// Each test starts with direct printing on and one copy. The two patients are only values here: a
// test must pass one to addRequest before the database knows the request.
class ReportPrintingTest : public PrintingFixture
{
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        useProgramReports();
        setDirect(u"1"_s, u"1"_s);
    }

    // Direct "1" sends the report to the printer and "0" opens the viewer. Copies is kept as text,
    // which lets a test store something that is not a number.
    void setDirect(const QString &direct, const QString &copies)
    {
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"DIRECTRESULTPRINTING"_s, direct);
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"RESULTPRINTCOPIES"_s, copies);
    }

    const PatientRequest m_verified{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    const PatientRequest m_draft{u"X0001"_s, u"H1001"_s, u"Dela Cruz"_s, u"Juan"_s, u"Abad"_s};
    forms::test::TemporarySettings m_settings;
};

// The bold and italic groups break up the sentences, so finding "Heart size within normal limits."
// in the output shows that the rich text was rendered and its runs joined.
QString boldResult()
{
    return u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 {\\b IMPRESSION:} Normal chest."
           u"\\par Heart size {\\i within} normal limits.\\par}"_s;
}

TEST_P(ReportPrintingTest, ReportTypeFromVerificationAndTheUsersRight)
{
    addRequest(m_verified);
    addRequest(m_draft);
    // The UserID column is what makes DOC01 a doctor. The fixture's D100 and D200 have no UserID,
    // so EMP01 does not count as one.
    db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, UserID)"
                 u" VALUES ('D300', 'Lim', 'Carl', 'DOC01')"_s);
    struct Case
    {
        const char *name;
        bool verified;
        QString employee;
        bool right;
        QString type;
        QString caption;
    };
    // For a verified result, being a doctor or holding the right is enough to print; with neither,
    // the type is view only. The draft row has both and still expects an empty type and caption,
    // so verification is decided first.
    const Case cases[] = {
        {"verified, doctor", true, u"DOC01"_s, false, u"PRINTRESULT"_s,
         u"Patient's Examination Result Viewing and Printing"_s},
        {"verified, right 39", true, u"EMP01"_s, true, u"PRINTRESULT"_s,
         u"Patient's Examination Result Viewing and Printing"_s},
        {"verified, neither", true, u"EMP01"_s, false, u"VIEWRESULTONLY"_s,
         u"--[Patient's Examination Result Viewing Only]--"_s},
        {"draft, doctor", false, u"DOC01"_s, true, QString(), QString()},
    };
    for (const auto &c : cases) {
        PrintOptions o = options();
        o.employeeCode = c.employee;
        o.printResultRight = c.right;
        const ReportType t = decideReportType(db(), windowValues(c.verified ? m_verified : m_draft, {}), o);
        EXPECT_EQ(t.type, c.type) << c.name;
        EXPECT_EQ(t.caption, c.caption) << c.name;
    }
}

TEST_P(ReportPrintingTest, DirectPrintOfTheResultTemplateWithItsRichTextAndSignature)
{
    addRequest(m_verified);
    PrintOptions o = options();
    o.printResultRight = true;
    o.physicianSignature = true;
    const ResultWindowValues v = windowValues(m_verified, boldResult());
    // PrintResultReport reads the print row stored for the employee code it is given, so the row
    // has to be written first.
    writePrintRow(db(), v, o, PrintRoad::Preview);
    PrintResultReport(db(), v, o, o.employeeCode);
    ASSERT_TRUE(printed());
    // With RIS_REPORT_PDF set, the PDF is kept for inspection. QFile::copy does not overwrite, so
    // an existing file at that path stays as it was.
    const QString pdf = QString::fromLocal8Bit(qgetenv("RIS_REPORT_PDF"));
    if (!pdf.isEmpty()) {
        QFile::copy(printedPdf(), pdf);
    }
    // Simplifying turns line breaks and runs of blanks into single spaces, so a phrase is found
    // even where the layout wraps or spaces it.
    const QString text = printedText().simplified();
    EXPECT_TRUE(text.contains(u"Demo General Hospital"_s));
    EXPECT_TRUE(text.contains(u"Reyes, Maria Luz"_s));
    EXPECT_TRUE(text.contains(u"IMPRESSION: Normal chest."_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Heart size within normal limits."_s));
    EXPECT_FALSE(text.contains(u"\\rtf1"_s));
    EXPECT_TRUE(text.contains(u"REPORT ELECTRONICALLY SIGNED OUT"_s));
    // The window's values say "Ana L. Santos", so this shorter form cannot match them; it has to
    // come from the doctor's own names, Ana and Santos.
    EXPECT_TRUE(text.contains(u"Ana Santos"_s)); // the physician's signature block
    EXPECT_TRUE(text.contains(u"Page 1 of 1"_s));
}

// The exam date is a date: the printed result shows it as stored, with no
// time of day made up for it, through the result template and the formatted
// report alike.
TEST_P(ReportPrintingTest, PrintedExamDateAsStored)
{
    addRequest(m_verified);
    // The formatted pass below writes no print row, so the date and the text must also stand in
    // the result table.
    db().execute(u"UPDATE radiology.tbXRResult SET ExamDate = ?, Interpretation = ? WHERE RequestNum = 'X0002'"_s,
                 {QDateTime(QDate(2026, 3, 2), QTime(0, 0)), boldResult()});
    ResultWindowValues v = windowValues(m_verified, boldResult());
    v.examDate = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    PrintOptions o = options();
    o.printResultRight = true;
    // The template pass must come first, because resultFormatted is switched on in the second pass
    // and never switched back.
    for (const bool formatted : {false, true}) {
        SCOPED_TRACE(formatted ? "formatted report" : "result template");
        // Without this, the first pass's PDF would still satisfy printed() in the second.
        QFile::remove(printedPdf());
        if (formatted) {
            o.resultFormatted = true;
            PrintFormattedResult(db(), v, o);
        } else {
            writePrintRow(db(), v, o, PrintRoad::Preview);
            PrintResultReport(db(), v, o, o.employeeCode);
        }
        ASSERT_TRUE(printed());
        const QString text = printedText().simplified();
        // The blank after the date means other text must follow it directly. Midnight would show
        // as 12:00 if a time were printed, which the next check rules out.
        EXPECT_TRUE(text.contains(u"Exam date: 03/02/2026 "_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"03/02/2026 12:00"_s)) << text.toStdString();
    }
}

TEST_P(ReportPrintingTest, ViewOnlyUserGetsNothingOnPaper)
{
    addRequest(m_verified);
    const ResultWindowValues v = windowValues(m_verified, boldResult());
    // The default options carry no print right and EMP01 is not a doctor, so this verified result
    // is view only. The row is written all the same, so the refusal comes from the missing right
    // and not from missing data.
    writePrintRow(db(), v, options(), PrintRoad::Preview);
    m_prompts.expect(u"Direct Printing Cancelled. (No Access)"_s);
    PrintResultReport(db(), v, options(), options().employeeCode);
    EXPECT_FALSE(printed());
}

TEST_P(ReportPrintingTest, ViewerShowsTheResultWithItsCaptionAndType)
{
    addRequest(m_draft);
    setDirect(u"0"_s, u"1"_s);
    const ResultWindowValues v = windowValues(m_draft, boldResult());
    writePrintRow(db(), v, options(), PrintRoad::Preview);
    bool shown = false;
    // The handler runs while PrintResultReport is showing the viewer, so it must be registered
    // before the call, and it closes the window to let the call return. The flag proves that the
    // viewer opened; otherwise the check inside could be skipped unnoticed.
    m_modals.on<frmReport>([&](frmReport &w) {
        shown = true;
        EXPECT_EQ(w.TypeReport, QString());
        w.cmdClose_Click();
    });
    PrintResultReport(db(), v, options(), options().employeeCode);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(printed());
}

// The viewer of a verified result releases it in the result's own section
// table and audits it under that section's form, also after the program's
// current section moved on.
TEST_P(ReportPrintingTest, ViewerReleasesInTheResultsOwnSection)
{
    addRequest(m_verified);
    setDirect(u"0"_s, u"1"_s);
    PrintOptions o = options();
    o.printResultRight = true;
    const ResultWindowValues v = windowValues(m_verified, boldResult());
    writePrintRow(db(), v, o, PrintRoad::Preview);
    // The globals now point at the nuclear section while the options still say tbXRResult and
    // XRAY. The viewer must therefore take its table and form from the options passed in.
    gResultTable = u"tbNUCResult"_s;
    gSectionForm = u"NUCLEAR"_s;
    m_modals.on<frmReport>([](frmReport &w) {
        EXPECT_EQ(w.TypeReport, u"PRINTRESULT"_s);
        EXPECT_EQ(w.REsultTable, u"tbXRResult"_s);
        EXPECT_EQ(w.Form, u"XRAY"_s);
        w.cmdClose_Click();
    });
    PrintResultReport(db(), v, o, o.employeeCode);
}

TEST_P(ReportPrintingTest, FailuresAndTheirMessages)
{
    addRequest(m_draft);
    const ResultWindowValues v = windowValues(m_draft, boldResult());
    writePrintRow(db(), v, options(), PrintRoad::Preview);

    // A copies setting that is no number ends the print with the error's text.
    setDirect(u"1"_s, u"two"_s);
    m_prompts.expect(u"Type mismatch"_s);
    PrintResultReport(db(), v, options(), options().employeeCode);
    EXPECT_EQ(m_prompts.shown().last().title, u"Rudozudazo Vidozev Evizuv"_s);
    EXPECT_FALSE(printed());

    // A missing standard template: the message names it.
    qputenv("RIS_REPORTS_DIR", m_reports.toUtf8());
    m_prompts.expect(u"The file "_s + ModFunc::ReportPath(u"RadioResult.rpt"_s)
                     + u" does not exists. Please contact IT department."_s);
    // The copies setting still reads "two" here, yet the missing file is the message expected, so
    // the template is checked before the copies are converted.
    PrintResultReport(db(), v, options(), options().employeeCode);
    m_prompts.expect(u"The file "_s + ModFunc::ReportPath(u"RadioResult_Formatted.rpt"_s)
                     + u" does not exists. Please inform Technical Support."_s);
    PrintFormattedResult(db(), v, options());

    // A template without the signature subreport.
    setDirect(u"1"_s, u"1"_s);
    writeSimpleTemplate(u"RadioResult.rpt"_s, u"Result"_s, u"param A text\n"_s);
    PrintOptions o = options();
    o.physicianSignature = true;
    o.techSignature = true;
    // Both signatures are requested and the template has neither, but only the physician's message
    // is expected: the print stops at the first missing subreport.
    m_prompts.expect(u"Invalid subreport name. Physician signature."_s);
    PrintResultReport(db(), v, o, o.employeeCode);
    EXPECT_FALSE(printed());
}

TEST_P(ReportPrintingTest, FormattedResultTakesTheOnePrintPathAndWritesNoPrintRow)
{
    addRequest(m_verified);
    // The formatted report takes its text from the stored result, since this path writes no print
    // row to carry it.
    db().execute(u"UPDATE radiology.tbXRResult SET Interpretation = ? WHERE RequestNum = 'X0002'"_s, {boldResult()});
    PrintOptions o = options();
    o.resultFormatted = true;
    o.printResultRight = true;
    o.userInitials = u"AMS"_s;
    ResultWindowValues v = windowValues(m_verified, boldResult());
    v.selectedVersion = u"2"_s;
    ResultPage page;
    setDirect(u"1"_s, u"2"_s);
    // The values and options show up in the output: selectedVersion 2 as "Version 2" and
    // userInitials as "Transcribed by AMS". The result fills one page, so two copies make the two
    // pages counted below.
    cmdPrint1_Click(db(), v, o, page);
    // One direct print of the two copies.
    EXPECT_EQ(reportdata::pdfPageCount(printedPdf()), 2);
    const QString text = printedText().simplified();
    EXPECT_TRUE(text.contains(u"IMPRESSION: Normal chest."_s));
    EXPECT_TRUE(text.contains(u"Version 2"_s));
    EXPECT_TRUE(text.contains(u"Transcribed by AMS"_s));
    // Both counts stay at zero because the formatted path leaves before the print row and its log
    // entry are written; the unknown print mode test below shows the same command writing one of
    // each.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(), 0);

    // A view-only user gets nothing on paper, not even a first copy.
    QFile::remove(printedPdf());
    o.printResultRight = false;
    m_prompts.expect(u"Direct Printing Cancelled. (No Access)"_s);
    cmdPrint1_Click(db(), v, o, page);
    EXPECT_FALSE(printed());
}

TEST_P(ReportPrintingTest, VersionPrintWritesTheVersionAndPrintsTheTemplateWhateverTheMode)
{
    addRequest(m_verified);
    PrintOptions o = options();
    // Mode 3 is set to show that the version print ignores it: the template is printed and the
    // shared preview stays hidden.
    o.printMode = 3;
    o.printResultRight = true;
    o.mssClassification = true;
    ResultWindowValues v = windowValues(m_verified, boldResult());
    v.selectedVersion = u"4"_s;
    cmdPrintVersion_Click(db(), v, o);
    EXPECT_EQ(db().scalar(u"SELECT VersionNum FROM radiology.tbRadioResult"_s).toText(), u"4"_s);
    // The numCase column is expected to stay null even though mssClassification is on.
    EXPECT_TRUE(db().scalar(u"SELECT numCase FROM radiology.tbRadioResult"_s).isNull());
    EXPECT_TRUE(printedText().contains(u"IMPRESSION:"_s));
    EXPECT_FALSE(frmPreview::shared().isVisible());
}

// With the administrator override on, the acting employee differs from the
// signed-in user: each print reads the row its own command wrote, so none comes
// out empty.
TEST_P(ReportPrintingTest, UnderTheOverrideEachPrintReadsTheRowItWrote)
{
    addRequest(m_verified);
    PrintOptions o = options();
    o.printMode = 0;
    o.printResultRight = true;
    // EMP01 stays the signed-in user while ADM01 acts, so a row written under one code and read
    // under the other would give an empty print.
    o.actingEmployee = u"ADM01"_s;
    const ResultWindowValues v = windowValues(m_verified, boldResult());
    // The PDF is removed after each look, so every command has to produce its own. printed() comes
    // first in the condition, so no text is read from a file that does not exist.
    const auto printedResult = [&] {
        const bool shown = printed() && printedText().contains(u"Reyes, Maria Luz"_s)
                           && printedText().contains(u"IMPRESSION:"_s);
        QFile::remove(printedPdf());
        return shown;
    };

    ResultPage page;
    cmdPrint1_Click(db(), v, o, page);
    EXPECT_TRUE(printedResult()) << "the preview command";

    cmdPrintVersion_Click(db(), v, o);
    EXPECT_TRUE(printedResult()) << "the version print";

    // This road is read back with the acting employee, ADM01, unlike the direct tests above, which
    // read their Preview row with employeeCode. The writer and the code passed to
    // PrintResultReport must stay paired.
    writeVerifyPrintRow(db(), v, o, PrintRoad::VerifyPrint);
    PrintResultReport(db(), v, o, o.actingEmployee);
    EXPECT_TRUE(printedResult()) << "the verification's print";
}

TEST_P(ReportPrintingTest, UnknownPrintModeWritesTheRowAndShowsNothing)
{
    addRequest(m_draft);
    PrintOptions o = options();
    o.printMode = 5;
    ResultPage page;
    // The print row, its log entry and the page's parts are all produced before the mode is looked
    // at, so mode 5 leaves them behind and merely prints nothing.
    cmdPrint1_Click(db(), windowValues(m_draft, boldResult()), o, page);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(), 1);
    EXPECT_FALSE(printed());
    EXPECT_FALSE(page[Part::Header].isEmpty());
    // A one-digit day is padded to two places, hence the two blanks before the 9. Page text that
    // has been simplified shows only one.
    EXPECT_TRUE(page[Part::PrintDate].contains(u"PRINT DATE: Mar  9 2026 10:30AM"_s));
}

TEST_P(ReportPrintingTest, UserFullName)
{
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName)"
                 u" VALUES ('T01', 'Garcia', 'Lea', 'Mae')"_s);
    PrintOptions o = options();
    o.userInitials = u"AMS"_s;
    // With the flag true, the stored name is built as "Last, First Middle"; with false, the
    // options' initials are returned whatever the employee. An unknown code comes back unchanged,
    // and an empty one gives an empty string.
    EXPECT_EQ(GetUserFullName(db(), u"T01"_s, true, o), u"Garcia, Lea Mae"_s);
    EXPECT_EQ(GetUserFullName(db(), u"T01"_s, false, o), u"AMS"_s);
    EXPECT_EQ(GetUserFullName(db(), u"NOBODY"_s, true, o), u"NOBODY"_s);
    EXPECT_EQ(GetUserFullName(db(), {}, true, o), QString());
}

// TEST_P only defines the cases; they run through this instantiation, once for each database
// parameter it supplies.
RIS_INSTANTIATE_DB_TEST(ReportPrintingTest);

} // namespace
} // namespace printingtest

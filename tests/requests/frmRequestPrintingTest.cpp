// The clinics' request-form queue on both engines: the queue and the searches
// as a table (search mode, show printed), printing a request to PDF and its
// printed mark on its own row only, the request's own charge slip on the form,
// a missing template that leaves the request queued, and the empty category.
#include "requests/status/frmRequestPrinting.h"

#include "WardFixture.h"
#include "data/ChargeSlipNumbers.h"
#include "data/frmReport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "support/PdfPrinter.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// The back colour a printed request's cells must carry; both the queue table and the printing test
// compare CellBackColor with it.
const QColor kPrinted(255, 192, 128);

// Holds three requests that differ in what matters: R1 is unprinted and has slip CS9, R2 is
// already printed and has no slip, and R3 shares admission A100 with R1 but belongs to CT.
class frmRequestPrintingTest : public wardtest::WardTest
{
protected:
    void SetUp() override
    {
        WardTest::SetUp();
        // These rows give the item codes their names, so XR02 in the queue reads as "SKULL AP" in
        // the grid.
        exec("INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description)"
             " VALUES ('XR', 'XR01', 'CHEST PA'), ('XR', 'XR02', 'SKULL AP')");
        queued("A100", "R1", "XR", "H1", "XR01", nullptr, "CS9");
        queued("A200", "R2", "XR", "H2", "XR02", "Y", nullptr);
        queued("A100", "R3", "CT", "H1", "CT01", nullptr, nullptr);
    }
    // Puts one request on file. A null pointer is stored as SQL NULL, which is how an unprinted
    // request and one without a slip are told apart from an empty text.
    void queued(const char *idNum,
                const char *requestNum,
                const char *revenueID,
                const char *hospNum,
                const char *exam,
                const char *printed,
                const char *slip)
    {
        const auto value
            = [](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        exec("INSERT INTO patient_data.tbOPDCommunicationFile (IdNum, RequestNum, RevenueID, "
             "HospNum,"
             " ExamCode, RequestDate, Printed, Quantity, Amount, ClinicName, DoctorName, RefNum)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, 1, 450, 'Pedia Clinic', 'Dr. Lim', ?)",
             {value(idNum),
              value(requestNum),
              value(revenueID),
              value(hospNum),
              value(exam),
              QDateTime(testsupport::kPinnedNow.date(), QTime(8, 0)),
              value(printed),
              value(slip)});
    }
    // Finds a request by column 10, its request number. Row 0 holds the headings, so the scan
    // starts at 1 and -1 means the request is not listed; callers test for a result above 0.
    static int rowOf(const frmRequestPrinting &w, const QString &requestNum)
    {
        for (int r = 1; r < w.grdRequest->Rows(); ++r) {
            if (w.grdRequest->TextMatrix(r, 10) == requestNum) {
                return r;
            }
        }
        return -1;
    }
};

struct QueueCase
{
    const char *name;
    int category; // -1 the section's queue, else the combo's index searched
    const char *typed;
    bool showPrinted;
    QStringList listed;
    // Hidden means a row height of 0: the row stays in the grid, so a hidden request still counts
    // in listed.
    bool printedHidden;
    bool printedColoured;
};

TEST_P(frmRequestPrintingTest, QueueAndSearches)
{
    // Searches find R2 as a plain row even with the box unticked; hiding and colouring are
    // expected in the queue cases alone. "a1" matches A100 whatever the letter case, and gives R1
    // without R3, which is a CT request under the same admission.
    const QueueCase cases[] = {
        {"queue, printed hidden", -1, "", false, {u"R1"_s, u"R2"_s}, true, true},
        {"queue, printed shown", -1, "", true, {u"R1"_s, u"R2"_s}, false, true},
        {"last name", 0, "bra", false, {u"R2"_s}, false, false},
        {"admission number", 1, "a1", true, {u"R1"_s}, false, false},
        {"hospital number", 2, "H2", false, {u"R2"_s}, false, false},
        {"cleared search text", 0, "", false, {u"R1"_s, u"R2"_s}, false, false},
    };
    for (const QueueCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that no search text or tick is carried over from the case
        // before.
        frmRequestPrinting w;
        w.load();
        EXPECT_EQ(w.cboSearch->Text(), u"1 - Last Name"_s);
        EXPECT_FALSE(w.lblOpenAddInfo->isVisibleTo(&w));
        if (c.showPrinted) {
            w.chkShow->setValue(forms::vbChecked);
        }
        if (c.category >= 0) {
            w.cboSearch->setListIndex(c.category);
            // The box first gets another text so that the typed one is a real change. Without it
            // the "cleared search text" case would set an empty box to empty and test nothing.
            w.txtSearch->setText(u"x"_s);
            w.txtSearch->setText(QString::fromUtf8(c.typed));
        }
        QStringList listed;
        for (int r = 1; r < w.grdRequest->Rows(); ++r) {
            listed << w.grdRequest->TextMatrix(r, 10);
        }
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(w.grdRequest->TextMatrix(0, 6), u"Exam Name "_s);
        const int printed = rowOf(w, u"R2"_s);
        // R2 is absent from the admission number search, so its checks run just where it is
        // listed; the list comparison above has already settled whether it should be there.
        if (printed > 0) {
            EXPECT_EQ(w.grdRequest->RowHeight(printed) == 0, c.printedHidden);
            EXPECT_EQ(w.grdRequest->CellBackColor(printed, 3) == kPrinted, c.printedColoured);
            EXPECT_EQ(w.grdRequest->TextMatrix(printed, 3), u"Bravo, Ana Go"_s);
            EXPECT_EQ(w.grdRequest->TextMatrix(printed, 6), u"SKULL AP"_s);
        }
        const int unprinted = rowOf(w, u"R1"_s);
        if (unprinted > 0) {
            EXPECT_GT(w.grdRequest->RowHeight(unprinted), 0);
            EXPECT_NE(w.grdRequest->CellBackColor(unprinted, 3), kPrinted);
        }
        w.cmdClose->click();
        // Holds for the cases that ticked the box too: the choice does not outlive the closing of
        // the window.
        EXPECT_FALSE(w.showPrinted());
    }
}

TEST_P(frmRequestPrintingTest, PrintsTheFormAndMarksOnlyItsOwnRow)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(
        [&](qsizetype n) { return dir.filePath(u"form%1.pdf"_s.arg(n)); });
    // A slip this workstation numbered for someone else must not reach the form.
    gLastSlipNumber = u"777001"_s;
    frmRequestPrinting w;
    w.load();
    // R2 is printed from the start, and its row would be hidden while the box is unticked.
    w.chkShow->setValue(forms::vbChecked);
    forms::test::DialogScript dialogs;
    dialogs.expectPrint().expectPrint();
    ModalScript modals;
    // Runs while the report window is open as a modal. Printing may already have closed the
    // window, so Close is pressed just when it is still loaded.
    const auto printAndClose = [](frmReport &r) {
        EXPECT_EQ(r.caption(), u"Radiology Request Form"_s);
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    };
    // Must be in place before the click, because the click does not return until the report window
    // has been dealt with. It is registered again for the second request.
    modals.on<frmReport>(printAndClose);
    w.grdRequest->setRow(rowOf(w, u"R1"_s));
    w.cmdPrint->click();
    // R2 was seeded as printed, so two rows match; the order by request number puts R1 first, and
    // that is the value compared.
    EXPECT_EQ(text("SELECT IdNum || RequestNum FROM patient_data.tbOPDCommunicationFile"
                   " WHERE Printed = 'Y' ORDER BY RequestNum"),
              u"A100R1"_s);
    // R3 has the same admission number as R1, so a mark written by patient instead of by request
    // would show up here. NULL reads as "-".
    EXPECT_EQ(text("SELECT COALESCE(Printed, '-') FROM patient_data.tbOPDCommunicationFile"
                   " WHERE RequestNum = 'R3'"),
              u"-"_s);
    // Loaded again: the category back to the first, the printed request coloured.
    EXPECT_EQ(w.cboSearch->Text(), u"1 - Last Name"_s);
    EXPECT_EQ(w.grdRequest->CellBackColor(rowOf(w, u"R1"_s), 1), kPrinted);
    EXPECT_TRUE(trail().contains(u"Click Print Request Form; "_s));

    modals.on<frmReport>(printAndClose);
    // The row is looked up again because printing R1 loaded the grid anew.
    w.grdRequest->setRow(rowOf(w, u"R2"_s));
    w.cmdPrint->click();
    ASSERT_EQ(printer.files().size(), 2);
    // simplified() folds line breaks and runs of blanks into single blanks, so a phrase is found
    // however the PDF lays it out.
    const QString form = testsupport::pdfText(printer.files().at(0)).simplified();
    for (const QString &t : {u"Saint Test Hospital"_s,
                             u"OUT-PATIENT RADIOLOGY REQUEST FORM"_s,
                             u"Abad, Ana Go"_s,
                             u"CHEST PA"_s,
                             u"Pedia Clinic"_s,
                             u"Dr. Lim"_s,
                             u"Slip No.: CS9"_s,
                             u"Printed by: Cruz, Bea"_s}) {
        EXPECT_TRUE(form.contains(t)) << t.toStdString() << " in: " << form.toStdString();
    }
    // R2 has no slip of its own, which makes its form the likelier place for the workstation's
    // last number, 777001, to slip in.
    const QString second = testsupport::pdfText(printer.files().at(1)).simplified();
    EXPECT_TRUE(second.contains(u"Bravo, Ana Go"_s)) << second.toStdString();
    for (const QString &pdf : {form, second}) {
        EXPECT_FALSE(pdf.contains(u"777001"_s)) << pdf.toStdString();
    }
}

TEST_P(frmRequestPrintingTest, MissingTemplateLeavesTheRequestQueued)
{
    QTemporaryDir empty;
    // Points the reports folder at an empty directory, so the template cannot be found.
    testsupport::ReportsFolder reports{empty.path()};
    frmRequestPrinting w;
    w.load();
    PromptScript prompts;
    prompts.expect(u"OPDRequestPrinting.rpt not exists. Please contact IT Department."_s);
    w.grdRequest->setRow(rowOf(w, u"R1"_s));
    w.cmdPrint->click();
    // The one printed row is R2 from the setup; a count of 2 would mean R1 was marked without a
    // form.
    EXPECT_EQ(text("SELECT COUNT(*) FROM patient_data.tbOPDCommunicationFile WHERE Printed = 'Y'"),
              u"1"_s);
}

TEST_P(frmRequestPrintingTest, SearchWithoutCategoryIsRefused)
{
    frmRequestPrinting w;
    w.load();
    // Index -1 leaves no category chosen, so the text set below has nothing to search by.
    w.cboSearch->setListIndex(-1);
    PromptScript prompts;
    prompts.expect(u"Choose a category before searching."_s);
    w.txtSearch->setText(u"A"_s);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().title, u"ERROR"_s);
    // An apostrophe typed into the box becomes a blank.
    int key = '\'';
    // The handler takes the key by reference and replaces it in place, which is why a variable is
    // passed.
    w.txtSearch_KeyPress(key);
    EXPECT_EQ(key, int(' '));
}

RIS_INSTANTIATE_DB_TEST(frmRequestPrintingTest);

} // namespace

// The discharge road played as a user on both engines: the poll's count, the
// notices window, a patient with pending requests refused, another cleared,
// the notice then read-only; the clearance, its audit row and the trail read
// back; the refusals of a save without a notice or with pending work, the
// administrator override, a failing audit that takes the clearance back, and
// the patient's ledger printed to PDF.
#include "WardFixture.h"
#include "data/frmReport.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Views.h"
#include "requests/ward/WardData.h"
#include "requests/ward/frmClearPatient.h"
#include "requests/ward/frmDischargeNotice.h"
#include "state/AdministratorOverride.h"
#include "state/RadioSetup.h"
#include "support/PdfPrinter.h"
#include "support/SignInSupport.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// The ward fixture supplies the database, the seeded rows and the trail; the two helpers here add
// the views that the notice tests keep asking for. The tests lean on seeded patient A100 of H1,
// whose notice is still open, and A200 of H2, and drive the real windows by their controls, then
// read the tables back to see what was written.
class DischargeTest : public wardtest::WardTest
{
protected:
    // Runs the stored procedure afresh on each call and reads RecCount from its first row, so a
    // count taken before and after a save shows what the save changed.
    int noticeCount()
    {
        return int(db().call(u"Radiology..spRadio_LoadDischargeNoticeCount"_s, {u"XR"_s})
                       .first()[u"RecCount"_s]
                       .toInt());
    }
    // List rows count from 1, so 0 is free to mean that no row holds the number. The id number
    // sits in sub-item 2 of a row.
    int rowOf(const frmDischargeNotice &w, const QString &idNum) const
    {
        for (int i = 1; i <= w.lvwRequest->ItemCount(); ++i) {
            if (w.lvwRequest->SubItem(i, 2) == idNum) {
                return i;
            }
        }
        return 0;
    }
};

TEST_P(DischargeTest, NoticeRefusedWithPendingThenClearedAndReadOnly)
{
    // The request gives A200 work that blocks clearing but does not take its notice off the count,
    // which stays at 2.
    pendingWardRequest("A200");
    EXPECT_EQ(noticeCount(), 2);

    frmDischargeNotice notices;
    notices.load();
    ASSERT_EQ(notices.lvwRequest->ColumnCount(), 5);
    EXPECT_EQ(notices.lvwRequest->headerItem()->text(4), u"Notice Time"_s);
    ASSERT_EQ(notices.lvwRequest->ItemCount(), 2);
    const int first = rowOf(notices, u"A100"_s);
    EXPECT_EQ(notices.lvwRequest->ItemText(first), u"Abad, Ana Go"_s);
    EXPECT_EQ(notices.lvwRequest->SubItem(first, 1), u"W3"_s);
    EXPECT_EQ(notices.lvwRequest->SubItem(first, 3), u"Reyes, Maria"_s);
    EXPECT_EQ(notices.statusKey(first), u"open"_s);

    {
        // The script must exist before the double-click, because the message comes up during that
        // call. The inner block ends it before the next choice, which should raise no message.
        PromptScript prompts;
        prompts.expect(u"Sorry, but you cannot clear patient with pending requests.\n"
                       u"Please process the request/s first."_s);
        notices.lvwRequest->setSelectedIndex(rowOf(notices, u"A200"_s));
        notices.lvwRequest_DblClick();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown().first().title, u"With Pending"_s);
        EXPECT_EQ(prompts.shown().first().icon(), forms::vbInformation);
    }
    // A refused choice still leaves A200 in IdNum and the window open, so a caller has to look at
    // Valid before it uses IdNum.
    EXPECT_FALSE(notices.Valid());
    EXPECT_EQ(notices.IdNum(), u"A200"_s);
    EXPECT_TRUE(notices.isLoaded());

    // The list was not reloaded since the row was looked up, so the number still points at A100.
    // This time the choice goes through the button instead of a double-click.
    notices.lvwRequest->setSelectedIndex(first);
    notices.cmdSelect->click();
    EXPECT_TRUE(notices.Valid());
    EXPECT_EQ(notices.IdNum(), u"A100"_s);
    // An accepted choice closes the window, yet the object keeps Valid and IdNum for whoever
    // opened it; the next window takes its patient from there.
    EXPECT_FALSE(notices.isLoaded());

    frmClearPatient clear;
    // The number has to be set before load, which fills the fields from it.
    clear.IdNum = notices.IdNum();
    clear.load();
    EXPECT_EQ(clear.caption(), u"Charges under XRAY department."_s);
    EXPECT_EQ(clear.txtSname->text(), u"Abad"_s);
    EXPECT_EQ(clear.txtHospNo->text(), u"H1"_s);
    EXPECT_EQ(clear.txtAdmNo->text(), u"A100"_s);
    EXPECT_EQ(clear.txtRoomNo->text(), u"W3"_s);
    EXPECT_EQ(clear.txtDoctor->text(), u"Santos, Jose"_s);
    EXPECT_EQ(clear.txtDischargeNurse->text(), u"Reyes, Maria"_s);
    EXPECT_EQ(clear.txtRemarks->text(), u"Home today"_s);
    EXPECT_EQ(clear.txtClearDate->text(), u"For clearing"_s);
    EXPECT_EQ(clear.txtClearedBy->text(), u"(E1) "_s);
    EXPECT_TRUE(clear.cmdSave->isEnabled());
    clear.txtClearRemarks->setText(u"Patient's bills settled"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Patient has been cleared for discharge."_s);
        clear.cmdSave->click();
    }
    EXPECT_FALSE(clear.isLoaded());

    // The clearance, its audit row and the trail.
    const auto row = db().first(u"SELECT ClearDate, UserID, ClearRemarks FROM"
                                u" station.tbDischargeNotice WHERE IdNum = 'A100'"_s);
    // Stops the test here when no row came back, since the lines below dereference it.
    ASSERT_TRUE(row);
    // Exact equality works because the clock is pinned for the tests.
    EXPECT_EQ((*row)[u"ClearDate"_s].toDateTime(), testsupport::kPinnedNow);
    EXPECT_EQ((*row)[u"UserID"_s].toText(), u"E1"_s);
    // The apostrophe typed in the remarks is stored as a backquote and turned back on reading:
    // "Patient's" is kept as "Patient`s" and shown as "Patient's" when the window opens again.
    EXPECT_EQ((*row)[u"ClearRemarks"_s].toText(), u"Patient`s bills settled"_s);
    EXPECT_EQ(text("SELECT EmployeeID || '|' || Module || '|' || Action"
                   " FROM build_file.tbLogUserUpdate"),
              u"E1|XRAY|SAVE CLEARANCE OF PATIENT; IDNUM:A100"_s);
    EXPECT_EQ(trail(),
              u"Open Clear Patient Form; Click Save discharge clearance of H1; "
              u"Exit Clear Patient Form; "_s);
    // Down from 2: A100 is cleared and A200 is left.
    EXPECT_EQ(noticeCount(), 1);

    // Opened again: read-only, with the stored clearance.
    frmClearPatient again;
    again.IdNum = u"A100"_s;
    again.load();
    EXPECT_NE(again.txtClearDate->text(), u"For clearing"_s);
    EXPECT_EQ(again.txtClearedBy->text(), u"Cruz, Bea"_s);
    EXPECT_EQ(again.txtClearRemarks->text(), u"Patient's bills settled"_s);
    EXPECT_TRUE(again.txtClearRemarks->Locked());
    EXPECT_FALSE(again.cmdSave->isEnabled());
    EXPECT_EQ(again.cmdIgnore->text(), u"&Close"_s);
    again.cmdIgnore->click();
    // Two exits stand side by side, the first from the save that closed its window and the second
    // from this close. Opening an already cleared notice therefore adds no open entry between
    // them.
    EXPECT_TRUE(trail().endsWith(u"Exit Clear Patient Form; Exit Clear Patient Form; "_s));

    // The same window object is loaded a second time. A100 is still listed, now keyed as clear,
    // although the count above no longer includes it.
    notices.load();
    EXPECT_EQ(notices.statusKey(rowOf(notices, u"A100"_s)), u"clear"_s);
    EXPECT_EQ(notices.statusKey(rowOf(notices, u"A200"_s)), u"open"_s);
    notices.cmdClose->click();
    // The earlier choice of A100 must not survive a reload that ends in Close, or the caller would
    // act on a stale patient.
    EXPECT_FALSE(notices.Valid());
    EXPECT_EQ(notices.IdNum(), QString());
}

// Each refusal writes nothing: no clearance, no audit row.
TEST_P(DischargeTest, SaveRefusals)
{
    struct Case
    {
        const char *name;
        const char *idNum;
        bool pendingRequest;
        QString message;
    };
    // The order matters: a pending request added for one case stays in the database for those
    // after it.
    const Case cases[] = {
        {"no notice loaded", "NOPE", false, u"There is no discharge notice to clear."_s},
        {"pending ward request",
         "A100",
         true,
         u"The patient still have pending requests. Please process the requests before clearing"
         u" the patient for discharge."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pendingRequest) {
            pendingWardRequest(c.idNum);
        }
        frmClearPatient w;
        w.IdNum = QString::fromUtf8(c.idNum);
        w.load();
        PromptScript prompts;
        prompts.expect(c.message);
        w.cmdSave->click();
        // A refusal keeps the window open with the clerk's entries, hence the explicit unload at
        // the end of the loop.
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(
            text("SELECT COUNT(*) FROM station.tbDischargeNotice WHERE ClearDate IS NOT NULL"),
            u"0"_s);
        EXPECT_EQ(text("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), u"0"_s);
        w.unload();
    }
}

// A clearance whose audit row cannot be written is taken back whole.
TEST_P(DischargeTest, ClearanceAndAuditAreOneTransaction)
{
    // With its table gone the audit insert must fail, while the clearance itself could still be
    // written.
    exec("DROP TABLE build_file.tbLogUserUpdate");
    frmClearPatient w;
    w.IdNum = u"A100"_s;
    w.load();
    PromptScript prompts;
    // The text stops at "tb" because PostgreSQL folds unquoted names to lower case, while SQLite
    // reports the name as it was written.
    prompts.expectContaining(u"build_file.tb"_s);
    w.cmdSave->click();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(text("SELECT COUNT(*) FROM station.tbDischargeNotice WHERE ClearDate IS NOT NULL"),
              u"0"_s);
    w.unload();
}

// With the override the administrator stands in the clearance and the audit
// row; the trail stays the signed-in employee's.
TEST_P(DischargeTest, AdministratorOverrideStandsInTheClearance)
{
    // A900 has to exist before the login dialog can accept it.
    signintest::addEmployees(db());
    gRightsLogin = makeRightsLogin();
    gLoginID = true;
    frmClearPatient w;
    w.IdNum = u"A100"_s;
    w.load();
    ModalScript modals;
    // The dialog is modal, so the click on Save does not return until it is answered; the handler
    // has to be registered first.
    modals.on<components::LoginDialog>([](components::LoginDialog &d) {
        signintest::signInWith(d, u"A900"_s, signintest::kPassword);
    });
    PromptScript prompts;
    prompts.expect(u"Patient has been cleared for discharge."_s);
    w.cmdSave->click();
    // Without the override the same save writes E1 here, as the first test shows.
    EXPECT_EQ(text("SELECT UserID FROM station.tbDischargeNotice WHERE IdNum = 'A100'"), u"A900"_s);
    EXPECT_EQ(text("SELECT EmployeeID FROM build_file.tbLogUserUpdate"), u"A900"_s);
    EXPECT_TRUE(trail().contains(u"Click Save discharge clearance of H1; "_s));
    gRightsLogin.reset();
}

// The ledger heading: the patient type follows the admission number's last
// character; an unknown visit leaves every value empty.
TEST_P(DischargeTest, LedgerHeadingValues)
{
    exec("INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum, AdmDate)"
         " VALUES ('OP7B', 'H2', 'H2', ?)",
         {testsupport::kPinnedNow});
    struct Case
    {
        const char *idNum;
        const char *hospNum;
        QString type, company, room;
    };
    // A100 ends in a digit and gives I; OP7B ends in a letter and gives O, with PERSONAL standing
    // in for the company it lacks. NONE1 also ends in a digit but has no visit, so its type stays
    // empty rather than I.
    const Case cases[] = {
        {"A100", "H1", u"I"_s, u"Acme Health"_s, u"W3"_s},
        {"OP7B", "H2", u"O"_s, u"PERSONAL"_s, QString()},
        {"NONE1", "H1", QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idNum);
        const auto h
            = ward::ledgerHeading(db(), QString::fromUtf8(c.hospNum), QString::fromUtf8(c.idNum));
        EXPECT_EQ(h.patientType, c.type);
        EXPECT_EQ(h.company, c.company);
        EXPECT_EQ(h.roomID, c.room);
        const QVariantList values
            = ward::ledgerValues(h, QString::fromUtf8(c.idNum), u"Hosp"_s, u"Addr"_s);
        // The values are read by position, so the size is checked before indexing, and a value
        // added in the middle would shift those after it.
        ASSERT_EQ(values.size(), 14);
        EXPECT_EQ(values.at(0).toString(), c.type);
        EXPECT_EQ(values.at(1).toString(), QString::fromUtf8(c.idNum));
        EXPECT_EQ(values.at(9).toString(), c.company);
    }
}

TEST_P(DischargeTest, ViewChargesPrintsTheLedgerToPdf)
{
    // Declared before the printer, so the folder is removed after the printer is gone.
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(dir.filePath(u"ledger.pdf"_s));
    // A100 owes 450 + 1250.5, which the ledger must print as 1,700.50. The 999 under CS3 belongs
    // to A200 and must stay out.
    exec("INSERT INTO billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity,"
         " Amount, TransDate) VALUES ('A100', 'H1', 'CS1', 'XR', 'XR01', 1, 450, ?),"
         " ('A100', 'H1', 'CS2', 'XR', 'XR02', 1, 1250.5, ?),"
         " ('A200', 'H2', 'CS3', 'XR', 'XR03', 1, 999, ?)",
         {testsupport::kPinnedNow.addDays(-2),
          testsupport::kPinnedNow.addDays(-1),
          testsupport::kPinnedNow});
    frmClearPatient w;
    w.IdNum = u"A100"_s;
    w.load();
    forms::test::DialogScript dialogs;
    dialogs.expectPrint();
    ModalScript modals;
    QString caption;
    // Runs while the report window is open, so the caption is copied out for checking later. The
    // report is closed if printing left it open, otherwise the click on View would not return.
    modals.on<frmReport>([&](frmReport &r) {
        caption = r.caption();
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    });
    w.cmdView->click();
    EXPECT_EQ(caption, u"Patient Ledger"_s);
    ASSERT_EQ(printer.files().size(), 1);
    // Runs of white space and line breaks from the extraction become single spaces, so that
    // phrases such as "Abad, Ana Go" can be found.
    const QString pdf = testsupport::pdfText(printer.files().first()).simplified();
    for (const QString &t : {u"PATIENT LEDGER"_s,
                             u"Abad, Ana Go"_s,
                             u"ACC1"_s,
                             u"Acme Health"_s,
                             u"CS1"_s,
                             u"CS2"_s,
                             u"1,700.50"_s}) {
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << " in: " << pdf.toStdString();
    }
    EXPECT_FALSE(pdf.contains(u"CS3"_s));
    w.unload();
}

// Gives the parameterised tests above their database engines; without it none of them would run.
RIS_INSTANTIATE_DB_TEST(DischargeTest);

} // namespace

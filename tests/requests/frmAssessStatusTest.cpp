// The assessment status list on the demo hospital, signed in as the demo
// administrator in the X-ray section, over a few assessments of today and
// yesterday: the search as a table of texts and switches with the lines each
// finds, the revoke cases, the reprint on both paths and the day's list.
#include "requests/cash/frmAssessStatus.h"

#include "MainWindowFixture.h"
#include "PdfForms.h"
#include "data/frmReport.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/reporting/ReportViewer.h"
#include "requests/cash/AssessStatusData.h"
#include "requests/cash/CashAssessmentWriter.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/AccountCheck.h"
#include "support/forms/DialogScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::DialogScript;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

class frmAssessStatusTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        startAs(u"9001"_s);
        gCompanyName = u"Demo General Hospital"_s;
        gCompanyAddress = u"1 Hospital Road"_s;
        // Only this test's assessments: the demo's paid receipts stay out.
        db().execute(u"DELETE FROM billing.tbCashAssessment"_s);
        const QDateTime today = testsupport::kPinnedNow;
        const QDateTime yesterday = today.addDays(-1);
        struct AssessedLine
        {
            const char16_t *refNum, *name, *hospNum, *revenueID, *section, *item;
            int amount;
            QDateTime date;
            const char16_t *status, *orNumber;
        };
        const AssessedLine lines[] = {
            {u"XR7001", u"MENDOZA, LIZA ", u"100002", u"XR", u"XR", u"XR001", 450, today, u"", u""},
            {u"XR7001", u"MENDOZA, LIZA ", u"100002", u"RD", u"XR", u"D2001", 500, today, u"", u""},
            {u"XR7002",
             u"O'NEIL, PAT ",
             u"100009",
             u"XR",
             u"XR",
             u"XR001",
             450,
             today,
             u"1",
             u"OR-9"},
            {u"XR7003",
             u"MENDEZ, ANA ",
             u"100010",
             u"XR",
             u"XR",
             u"XR001",
             450,
             yesterday,
             u"",
             u""},
            {u"XR7004",
             u"MENDOZA, LIZA ",
             u"100002",
             u"XR",
             u"XR",
             u"XR002",
             600,
             today,
             u"R",
             u""},
            {u"XR7005", u"100%_MEN, AL ", u"100011", u"XR", u"XR", u"XR001", 450, today, u"", u""},
            {u"XR7006", u"SANTOS, RAMON ", u"100007", u"XR", u"XR", u"XR001", 450, today, u"", u""},
            {u"XR7006",
             u"SANTOS, RAMON ",
             u"100007",
             u"XR",
             u"XR",
             u"XR002",
             600,
             today,
             u"1",
             u"OR-10"},
            {u"CT7007",
             u"MENDOZA, CARLO ",
             u"100012",
             u"CT",
             u"CT",
             u"CT001",
             900,
             today,
             u"",
             u""},
        };
        for (const AssessedLine &l : lines) {
            const auto text = [](const char16_t *t) {
                return *t ? QVariant(QString::fromUtf16(t)) : QVariant();
            };
            db().execute(
                u"INSERT INTO billing.tbCashAssessment (RefNum, PatientName, HospNum,"
                u" IdNum, RevenueID, SectionID, ItemID, Quantity, Amount, TransDate,"
                u" RecordStatus, ORNumber) VALUES (?, ?, ?, 'CASH', ?, ?, ?, 1, ?, ?, ?, ?)"_s,
                {QString::fromUtf16(l.refNum),
                 QString::fromUtf16(l.name),
                 QString::fromUtf16(l.hospNum),
                 QString::fromUtf16(l.revenueID),
                 QString::fromUtf16(l.section),
                 QString::fromUtf16(l.item),
                 l.amount,
                 l.date,
                 text(l.status),
                 text(l.orNumber)});
        }
    }
    static QStringList column(const frmAssessStatus &w, int c)
    {
        QStringList out;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            out << w.grdTable->TextMatrix(r, c);
        }
        return out;
    }
    static void search(frmAssessStatus &w, const QString &text)
    {
        w.txtLastname->setText(text);
        int key = forms::vbKeyReturn;
        w.txtLastname_KeyPress(key);
    }
    static void pick(frmAssessStatus &w, const QString &assessmentNum)
    {
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            if (w.grdTable->TextMatrix(r, 5) == assessmentNum) {
                w.grdTable->setRow(r);
                return;
            }
        }
        ADD_FAILURE() << "no line of " << assessmentNum.toStdString();
    }
    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                    u" WHERE EmployeeID = ? AND LogOutDate IS NULL"_s,
                    {gEmployeeCode})
            .toText();
    }
};

// The search: a name's start in any case, hostile text taken literally, the
// hospital number, today only or every date; the lines each finds (their
// assessment numbers) and the statuses shown.
TEST_P(frmAssessStatusTest, SearchFindsTheSectionsLines)
{
    struct Case
    {
        const char *name;
        const char16_t *text;
        bool byHospNum, previous;
        QStringList numbers, statuses;
    };
    const QString today = testsupport::kPinnedNow.date().toString(u"MM/dd/yyyy"_s);
    const Case cases[] = {
        {"name prefix in any case",
         u"men",
         false,
         false,
         {u"XR7001"_s, u"XR7001"_s, u"XR7004"_s},
         {today, today, u"REVOKED"_s}},
        {"previous assessments too",
         u"MEN",
         false,
         true,
         {u"XR7003"_s, u"XR7001"_s, u"XR7001"_s, u"XR7004"_s},
         {testsupport::kPinnedNow.date().addDays(-1).toString(u"MM/dd/yyyy"_s),
          today,
          today,
          u"REVOKED"_s}},
        {"an apostrophe is dropped", u"O'NEIL", false, false, {}, {}},
        {"the name as stored", u"ONEIL", false, false, {}, {}},
        {"wildcards are only text", u"100%_", false, false, {u"XR7005"_s}, {today}},
        {"a lone wildcard finds nothing", u"%", false, false, {}, {}},
        {"hospital number",
         u"100002",
         true,
         false,
         {u"XR7001"_s, u"XR7001"_s, u"XR7004"_s},
         {today, today, u"REVOKED"_s}},
        {"hospital number of a paid line", u"100009", true, false, {u"XR7002"_s}, {u"OR-9"_s}},
        {"hospital number of another section", u"100012", true, false, {}, {}},
    };
    frmAssessStatus w;
    w.load();
    EXPECT_TRUE(w.optLastName->isChecked());
    EXPECT_TRUE(w.Label6->text().endsWith(u" Patient`s Assessment Status "_s));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        (c.byHospNum ? w.optHospNum : w.optLastName)->setValue(true);
        {
            PromptScript none; // ticking with a text searches at once
            w.chkShowPrevious->setValue(c.previous);
        }
        search(w, QString::fromUtf16(c.text));
        if (c.numbers.isEmpty()) {
            EXPECT_TRUE(w.grdTable->TextMatrix(1, 5).isEmpty());
            EXPECT_FALSE(w.cmdRevoke->isEnabled());
            EXPECT_FALSE(w.cmdReprint->isEnabled());
            continue;
        }
        EXPECT_EQ(column(w, 5), c.numbers);
        EXPECT_EQ(column(w, 7), c.statuses);
        EXPECT_TRUE(w.cmdRevoke->isEnabled());
    }
    // The apostrophe's name is found by its stored start.
    w.optLastName->setValue(true);
    ASSERT_FALSE(w.optHospNum->isChecked());
    w.chkShowPrevious->setValue(false);
    search(w, u"O'"_s);
    EXPECT_EQ(column(w, 2), QStringList{u"O'NEIL, PAT "_s});
    // A doctor's fee shows the doctor; revoked lines are red.
    search(w, u"MENDOZA"_s);
    EXPECT_EQ(column(w, 4).mid(0, 2), (QStringList{u"CHEST PA"_s, u"DR. J. Garcia"_s}));
    EXPECT_EQ(column(w, 6), (QStringList{u"450.00"_s, u"500.00"_s, u"600.00"_s}));
    EXPECT_EQ(w.grdTable->CellForeColor(3, 2), QColor(255, 0, 0));
    EXPECT_NE(w.grdTable->CellForeColor(1, 2), QColor(255, 0, 0));

    // Ticking with no text, or Enter with no text among previous ones, refuses.
    w.txtLastname->setText(u" "_s);
    {
        PromptScript prompts;
        prompts.expect(u"Please enter a search text."_s);
        w.chkShowPrevious->setValue(true);
        prompts.expect(u"Please enter a search text."_s);
        int key = forms::vbKeyReturn;
        w.txtLastname_KeyPress(key);
        EXPECT_EQ(prompts.shown().back().title, u"MESSAGE"_s);
    }
    w.cmdClose_Click();
    EXPECT_TRUE(trail().contains(u"Open Assessment Status; "_s));
    EXPECT_TRUE(trail().contains(u"Exit Assessment Status; "_s));
}

// Revoke: an unpaid assessment after the question; one whose first line is
// paid is refused before it; one with a later line paid is refused by the
// revoke itself; No revokes nothing.
TEST_P(frmAssessStatusTest, RevokeCases)
{
    frmAssessStatus w;
    w.load();
    w.chkShowPrevious->setValue(false);
    search(w, QString());
    {
        PromptScript prompts;
        prompts.expect(u"Are you sure to revoke assessment?"_s, forms::vbNo);
        pick(w, u"XR7001"_s);
        w.cmdRevoke_Click();
    }
    EXPECT_EQ(cash::canRevokeAssessment(db(), u"XR7001"_s), true);
    {
        PromptScript prompts;
        prompts.expect(u"You cannot revoke this Assessment."_s);
        pick(w, u"XR7002"_s);
        w.cmdRevoke_Click();
        EXPECT_EQ(prompts.shown().front().title, frmAssessStatus::kTitle);
    }
    {
        PromptScript prompts;
        prompts.expect(u"Are you sure to revoke assessment?"_s, forms::vbYes);
        prompts.expect(u"You cannot revoke this Assessment."_s);
        pick(w, u"XR7006"_s);
        w.cmdRevoke_Click();
    }
    {
        PromptScript prompts;
        prompts.expect(u"Are you sure to revoke assessment?"_s, forms::vbYes);
        prompts.expect(u"Assessment has been revoked."_s);
        pick(w, u"XR7001"_s);
        w.cmdRevoke_Click();
    }
    const auto statuses = [&](const QString &number) {
        QStringList out;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            if (w.grdTable->TextMatrix(r, 5) == number) {
                out << w.grdTable->TextMatrix(r, 7);
            }
        }
        return out;
    };
    EXPECT_EQ(statuses(u"XR7001"_s), QStringList(2, u"REVOKED"_s));
    const QString today = testsupport::kPinnedNow.date().toString(u"MM/dd/yyyy"_s);
    EXPECT_EQ(statuses(u"XR7006"_s), (QStringList{today, u"OR-10"_s}));
    EXPECT_TRUE(trail().contains(u"Click Revoke; "_s));
    w.cmdClose_Click();
}

// A line bearing its receipt is paid, as the cashier's posting and the cash
// lists decide: it shows its receipt number whether the receipt left its
// status empty or the section has served it since; a processed line without
// a receipt has expired.
TEST_P(frmAssessStatusTest, PaidByTheReceipt)
{
    const struct
    {
        const char16_t *refNum, *status, *orNumber;
    } lines[] = {
        {u"XR7101", nullptr, u"OR-21"},
        {u"XR7102", u"X", u"OR-22"},
        {u"XR7103", u"X", nullptr},
        {u"XR7104", u"1", u"OR-24"},
    };
    for (const auto &l : lines) {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, PatientName, HospNum, IdNum,"
                     u" RevenueID, SectionID, ItemID, Quantity, Amount, TransDate, RecordStatus,"
                     u" ORNumber) VALUES (?, 'PAIDCASE, ANA ', '100013', 'CASH', 'XR', 'XR',"
                     u" 'XR001', 1, 450, ?, ?, ?)"_s,
                     {QString::fromUtf16(l.refNum),
                      testsupport::kPinnedNow,
                      l.status ? QVariant(QString::fromUtf16(l.status)) : QVariant(),
                      l.orNumber ? QVariant(QString::fromUtf16(l.orNumber)) : QVariant()});
    }
    frmAssessStatus w;
    w.load();
    search(w, u"PAIDCASE"_s);
    EXPECT_EQ(column(w, 5), (QStringList{u"XR7101"_s, u"XR7102"_s, u"XR7103"_s, u"XR7104"_s}));
    EXPECT_EQ(column(w, 7), (QStringList{u"OR-21"_s, u"OR-22"_s, u"EXPIRED"_s, u"OR-24"_s}));
    w.cmdClose_Click();
}

// An assessment sent for payment from a ward request takes the ward's rows;
// revoking it gives them back to the ward, pending under their own request
// number, and leaves the books as they were.
TEST_P(frmAssessStatusTest, RevokeGivesTheWardItsRequestBack)
{
    for (const QString &table :
         {u"station.tbNurseCommunicationFile"_s, u"station.tbNurseLogBook"_s}) {
        db().execute(u"INSERT INTO "_s + table
                         + u" (RequestNum, IDNum, HospNum, RevenueID, ItemID, RequestDate)"
                           u" VALUES ('W77', '2603000077', '100002', 'XR', 'XR001', ?),"
                           u" ('W77', '2603000077', '100002', 'XR', 'XR002', ?)"_s,
                     {testsupport::kPinnedNow, testsupport::kPinnedNow});
    }
    cash::AssessmentRequest request;
    request.patientName = u"WARDCASE, LIZA "_s;
    request.idNum = u"2603000077"_s;
    request.hospNum = u"100002"_s;
    request.doctorCode = u"0"_s;
    request.wardRequestNum = u"W77"_s;
    QList<cash::AssessmentItem> items;
    for (const auto &[code, amount] : {std::pair{u"XR001"_s, 450}, std::pair{u"XR002"_s, 600}}) {
        cash::AssessmentItem item;
        item.department = u"XR"_s;
        item.code = code;
        item.quantity = u"1"_s;
        item.amount = amount;
        items << item;
    }
    const QString number = cash::CashAssessmentWriter(db()).write(request, items);
    const auto wardRows = [&](const QString &table) {
        QStringList out;
        for (const auto &r :
             db().select(u"SELECT RequestNum, COALESCE(RecordStatus, '') AS S"
                         u" FROM "_s
                         + table + u" WHERE IDNum = '2603000077' ORDER BY ItemID"_s)) {
            out << r[0].toText() + u'|' + r[1].toText();
        }
        return out;
    };
    const QStringList taken = {number + u"|R"_s, number + u"|R"_s};
    ASSERT_EQ(wardRows(u"station.tbNurseCommunicationFile"_s), taken);
    ASSERT_EQ(wardRows(u"station.tbNurseLogBook"_s), taken);

    frmAssessStatus w;
    w.load();
    search(w, u"WARDCASE"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Are you sure to revoke assessment?"_s, forms::vbYes);
        prompts.expect(u"Assessment has been revoked."_s);
        pick(w, number);
        w.cmdRevoke_Click();
    }
    const QStringList pending = {u"W77|"_s, u"W77|"_s};
    EXPECT_EQ(wardRows(u"station.tbNurseCommunicationFile"_s), pending);
    EXPECT_EQ(wardRows(u"station.tbNurseLogBook"_s), pending);
    EXPECT_EQ(column(w, 7), QStringList(2, u"REVOKED"_s));
    w.cmdClose_Click();
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The reprint: the charge slip with the assessment's lines, and the cash
// request form only for a user with the right to print request forms; with
// the section's client form, the charge slip of the reprint with its audit row.
TEST_P(frmAssessStatusTest, ReprintAndTheDaysList)
{
    chargeforms::PdfForms printed;
    gCashRequestForm = true;
    DialogScript dialogs;
    dialogs.answerEveryPrint([](QPrinter &) { return true; });
    QStringList captions;
    ModalScript modals;
    // Each report window the clerk prints from.
    const auto printEach = [&](int windows) {
        for (int i = 0; i < windows; ++i) {
            modals.on<frmReport>([&](frmReport &r) {
                captions << r.caption();
                bool useDefault = true;
                r.crvReport_PrintButtonClicked(useDefault);
            });
        }
    };
    frmAssessStatus w;
    w.load();
    search(w, u"MENDOZA"_s);
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right);
        gRightPrintRequestForm = right;
        const qsizetype before = printed.files().size();
        printEach(right ? 2 : 1);
        pick(w, u"XR7001"_s);
        w.cmdReprint_Click();
        const QStringList files = printed.files().mid(before);
        ASSERT_EQ(files.size(), right ? 2 : 1);
        const QString slip = testsupport::pdfText(files[0]);
        for (const QString &shown : {u"XR7001"_s, u"CHEST PA"_s, u"950.00"_s}) {
            EXPECT_TRUE(slip.contains(shown)) << shown.toStdString() << "\n" << slip.toStdString();
        }
    }
    EXPECT_EQ(
        captions.mid(0, 3),
        (QStringList{u"Assessment Slip"_s, u"Assessment Slip"_s, u"Radiology Request Form"_s}));

    gClientForm = true;
    const qsizetype before = printed.files().size();
    printEach(1);
    pick(w, u"XR7001"_s);
    w.cmdReprint_Click();
    ASSERT_EQ(printed.files().size(), before + 1);
    const QString reprint = testsupport::pdfText(printed.files().last());
    EXPECT_TRUE(reprint.contains(u"Assessment No.: XR7001"_s)) << reprint.toStdString();
    EXPECT_TRUE(reprint.contains(u"950.00"_s));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate WHERE Action = ?"_s,
                          {u"REPRINT ASSESSMENT SLIP; REFNUM:XR7001"_s})
                  .toInt(),
              1);
    EXPECT_TRUE(trail().contains(u"Click Reprint; "_s));

    // The day's list of the section: today's assessments with their status
    // and totals, whatever the search shows.
    const qsizetype beforeList = printed.files().size();
    printEach(1);
    w.MnuPrintList_Click();
    ASSERT_EQ(printed.files().size(), beforeList + 1);
    const QString list = testsupport::pdfText(printed.files().last());
    for (const QString &shown : {u"LIST OF ASSESSMENTS"_s,
                                 u"XR7001"_s,
                                 u"XR7002"_s,
                                 u"PAID OR-9"_s,
                                 u"REVOKED"_s,
                                 u"UNPAID"_s,
                                 u"950.00"_s,
                                 u"3,500.00"_s}) {
        EXPECT_TRUE(list.contains(shown)) << shown.toStdString() << "\n" << list.toStdString();
    }
    EXPECT_FALSE(list.contains(u"XR7003"_s)); // yesterday's
    EXPECT_FALSE(list.contains(u"CT7007"_s)); // another section's
    EXPECT_EQ(captions.last(), u"LIST OF ASSESSMENTS"_s);
    w.cmdClose_Click();
}

// The assessment slip names the patient, hospital number and requesting
// doctor of the assessment asked for, read from its own lines, even after a
// reprint of another patient's assessment; the reader of a fee line is not
// the requesting doctor. It goes to the viewer, never straight to paper.
TEST_P(frmAssessStatusTest, AssessmentSlipReadsWhoseItIsFromTheAssessment)
{
    db().execute(u"UPDATE billing.tbCashAssessment SET DoctorName = 'CRUZ, JUAN'"
                 u" WHERE RefNum = 'XR7001' AND ItemID = 'XR001'"_s);
    db().execute(u"UPDATE billing.tbCashAssessment SET DoctorName = 'REYES, ANA', isDoctorFee = '1'"
                 u" WHERE RefNum = 'XR7001' AND ItemID = 'D2001'"_s);
    chargeforms::PdfForms printed;
    DialogScript dialogs;
    dialogs.answerEveryPrint([](QPrinter &) { return true; });
    QStringList captions;
    ModalScript modals;
    const auto printNext = [&] {
        modals.on<frmReport>([&](frmReport &r) {
            captions << r.caption();
            bool useDefault = true;
            r.crvReport_PrintButtonClicked(useDefault);
        });
    };
    frmAssessStatus w;
    w.load(); // loads the section's set-up
    gCashRequestForm = false;
    gAutoPrintForms = true; // the status list's slip still goes to the viewer
    search(w, u"SANTOS"_s);
    printNext();
    pick(w, u"XR7006"_s);
    w.cmdReprint_Click();

    const qsizetype before = printed.files().size();
    printNext();
    w.PrintAssessmentSlip(u"XR7001"_s);
    ASSERT_EQ(printed.files().size(), before + 1);
    EXPECT_EQ(captions.last(), u"Assessment Slip XR7001"_s);
    const QString slip = testsupport::pdfText(printed.files().last());
    for (const QString &shown : {u"ASSESSMENT NO. XR7001"_s,
                                 u"Patient: MENDOZA, LIZA"_s,
                                 u"Hospital No.: 100002"_s,
                                 u"Doctor: CRUZ, JUAN"_s,
                                 u"(9001)"_s}) {
        EXPECT_TRUE(slip.contains(shown)) << shown.toStdString() << "\n" << slip.toStdString();
    }
    EXPECT_FALSE(slip.contains(u"SANTOS"_s));
    EXPECT_FALSE(slip.contains(u"REYES"_s));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmAssessStatusTest);

// The out-patient save: a full request (two exams, one with a reader's fee, a
// radiologist's fee line, a film from stock, an e-mail service charge with two
// addresses, a file number and a sponsor-fund posting) read back from every
// table it wrote; the same request failed at each of its writes in turn leaves
// every table as it was and takes no slip number; the checks that refuse a
// save write nothing. The statements in the order the lines send them, with
// and without an O.R. number; the employee each kind of statement records
// under the administrator override; lines of two sections in one save, with a
// film, a fee and a code no section claims, the option read once; addresses
// refused at Save though never confirmed; the discounts with the hospital's
// switch on; the forms a user without the request-form right gets.
#include "DatabaseSnapshot.h"
#include "FileNumberRows.h"
#include "OutPatientFixture.h"
#include "ServiceDiscount.h"
#include "data/ChargeSlipNumbers.h"
#include "data/ReportRunner.h"
#include "platform/components/LoginDialog.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/forms/PromptScript.h"


#include <QLabel>
#include <QPushButton>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

using savetest::snapshot;

constexpr auto kVisit = u"26030001B";


class frmOutPatientSaveTest : public outpatienttest::OutPatientTest
{
protected:
    void SetUp() override
    {
        OutPatientTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // XR003 is the section's e-mail service fee.
        db().execute(u"UPDATE radiology.tbBillExamListing SET isEmailCharge = '1'"
                     u" WHERE RevenueID = 'XR' AND ItemID = 'XR003'"_s);
        // The visit's company account holds a fund for the section.
        const auto reg = db().first(
            u"SELECT HospNum, AccountNum FROM patient_data.tbOutPatient WHERE IDNum = ?"_s,
            {QString::fromUtf16(kVisit)});
        ASSERT_TRUE(reg.has_value());
        m_hospNum = (*reg)[u"HospNum"_s].toText();
        m_account = (*reg)[u"AccountNum"_s].toText();
        db().execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
                     u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                     u" VALUES (?, ?, 'CO-1', 'XR', '1', '50000', '0')"_s,
                     {m_hospNum, m_account});
        gEmailResultsEnabled = true;
        gUseFileNumbers = true;
        gPDAF = u"True"_s;
    }
    void TearDown() override
    {
        frmOutPatient::setSaveFaultInjector({});
        OutPatientTest::TearDown();
    }

    std::unique_ptr<frmOutPatient> openFull()
    {
        auto w = open(QString::fromUtf16(kVisit));
        w->txtHospNo->setText(m_hospNum);
        w->txtAccountNum->setText(m_account);
        w->txtSname->setText(u"Reyes"_s);
        w->txtFname->setText(u"Maria"_s);
        w->txtDoctorID->setText(u"D2001"_s);
        w->txtDoctor->setText(u"Garcia, Jose"_s);
        w->txtReason->setText(u"patient's request"_s);
        w->fraEmail->txtEmailAdd(0).setText(u"maria@example.org"_s);
        w->fraEmail->txtEmailAdd(2).setText(u"reyes@example.org"_s);
        w->Frame9->txtFileNumber->setText(u"F-0042"_s);
        auto &g = *w->grdTable;
        g.setRows(6);
        const auto setLine = [&](int row, std::initializer_list<std::pair<int, QString>> cells) {
            for (const auto &[c, text] : cells) {
                g.setTextMatrix(row, c, text);
            }
            if (g.TextMatrix(row, col::Routine).isEmpty()) {
                g.setTextMatrix(row, col::Routine, u"Routine"_s);
            }
        };
        setLine(1,
                {{col::Department, u"XR"_s},
                 {col::Code, u"XR001"_s},
                 {col::Exam, u"CHEST PA"_s},
                 {col::Quantity, u"1"_s},
                 {col::Amount, u"450"_s},
                 {col::Reader, u"D1001"_s},
                 {col::ReaderFee, u"150"_s}});
        setLine(2, {{col::Department, u"XR"_s}, {col::Code, u"XR003"_s},
                    {col::Exam, u"E-MAIL FEE"_s}, {col::Quantity, u"1"_s}, {col::Amount, u"50"_s}});
        setLine(3, {{col::Department, u"RD"_s}, {col::Code, u"D2001"_s},
                    {col::Exam, u"PROF. FEE"_s}, {col::Quantity, u"1"_s}, {col::Amount, u"500"_s}});
        setLine(4, {{col::Department, u"XS"_s}, {col::Code, u"FLM1417"_s},
                    {col::Exam, u"X-RAY FILM 14X17"_s}, {col::Quantity, u"3"_s},
                    {col::Amount, u"255"_s}, {col::LocationID, u"LXR"_s},
                    {col::InventoryCode, u"CS"_s}});
        w->LoadBuildSupplies(u"XR001"_s, u"XR"_s, u"1"_s);
        return w;
    }

    // The two sections' exams of the unified-sections tests, one a line.
    struct SectionLine
    {
        QString department, code, exam, amount;
    };
    // The visit's window with the lines typed in, and the line the clerk's
    // cursor moved on to: its department is the section the last code made
    // current; it has no code.
    std::unique_ptr<frmOutPatient> openWithSectionLines(std::initializer_list<SectionLine> lines)
    {
        auto w = open(QString::fromUtf16(kVisit));
        w->txtHospNo->setText(m_hospNum);
        w->txtDoctorID->setText(u"D2001"_s);
        w->txtReason->setText(u"cough"_s);
        auto &g = *w->grdTable;
        g.setRows(int(lines.size()) + 2);
        int row = 1;
        for (const SectionLine &l : lines) {
            g.setTextMatrix(row, col::Department, l.department);
            g.setTextMatrix(row, col::Code, l.code);
            g.setTextMatrix(row, col::Exam, l.exam);
            g.setTextMatrix(row, col::Quantity, u"1"_s);
            g.setTextMatrix(row, col::Amount, l.amount);
            g.setTextMatrix(row, col::Routine, u"Routine"_s);
            ++row;
        }
        g.setTextMatrix(row, col::Department, g.TextMatrix(row - 1, col::Department));
        w->grdTable_LeaveCell(); // no entry box left over a line set under it
        return w;
    }

    // X-ray and CT saved together, the X-ray window's slips in one department.
    void unifyXRayAndCT()
    {
        gPDAF = u"False"_s;
        db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'"
                     u" WHERE Department IN ('XR', 'CT')"_s);
        db().execute(
            u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'CT'"_s);
    }
    // "section number" of every file number the patient holds.
    QStringList fileNumbersHeld() { return filenumbertest::numbersHeld(db(), m_hospNum); }

    QString m_hospNum;
    QString m_account;
};

TEST_P(frmOutPatientSaveTest, FullSaveWritesEveryTableUnderOneSlip)
{
    auto w = openFull();
    ModalScript modals;
    bool fundShown = false;
    modals.on(u"frmPDAF"_s, [&](forms::Form &f) {
        fundShown = true;
        EXPECT_EQ(f.caption(), u"Reyes, Maria [ "_s + m_hospNum + u" ]"_s);
        f.unload();
    });
    w->cmdSave_Click();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(fundShown);

    const QString slip
        = db().scalar(u"SELECT RefNum FROM billing.tbBillOPDailyOut WHERE IDNum = ? AND ItemID = 'XR001'"
                      u" ORDER BY TransDate DESC LIMIT 1"_s,
                      {QString::fromUtf16(kVisit)})
              .toText();
    ASSERT_FALSE(slip.isEmpty());
    // The exams' requests and charges, the reader's fee, the radiologist's fee.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests WHERE RefNum = ?"_s,
                          {slip})
                  .toInt(),
              5); // two exams, the reader's fee, the radiologist's fee, the film
    EXPECT_EQ(db().scalar(u"SELECT ImagingReason FROM radiology.tbRadiologyRequests"
                          u" WHERE RefNum = ? AND ItemID = 'XR001'"_s,
                          {slip})
                  .toText(),
              u"patient`s request"_s);
    EXPECT_GE(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut WHERE RefNum = ?"_s,
                          {slip})
                  .toInt(),
              2);
    // The film issued from stock and the first exam's own build supply.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM inventory.tbInvStockCard WHERE RefNum = ?"_s,
                          {slip})
                  .toInt(),
              2);
    // The two addresses, in their boxes' order.
    EXPECT_EQ(db().select(u"SELECT EmailAddress FROM radiology.tbRISPatientEmailAddresses"
                          u" WHERE HospNum = ? ORDER BY SortOrder"_s,
                          {m_hospNum})
                  .size(),
              2u);
    // The file number of the section, and the fund postings of the exams and fee.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioFileNumbers"
                          u" WHERE HospNum = ? AND FileNum = 'F-0042'"_s,
                          {m_hospNum})
                  .toInt(),
              1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbPDAFPayment WHERE RefNum = ?"_s, {slip})
                  .toInt(),
              3); // XR001, XR003 and the film: the fund holds nothing for readers' fees
    // The audit row of the Save button.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate WHERE Action LIKE ?"_s,
                          {QString(u"SAVE OPD REQUEST; HOSPNUM:"_s + m_hospNum + u"%"_s)})
                  .toInt(),
              1);
}

// The fund object's asking and posting: With_Fund, then Save_PDAF's look-up of
// the registered account, its posting and the registration's balance.
const QStringList kFundAsked = {u"BILLING..sp_PDAF_GetAllocation"_s};
// A supply issued at a price is charged by its own journal entry.
const QString kJournal = u"INSERT billing.tbMoneyJournal"_s;
const QStringList kFundPosted = kFundAsked
                                + QStringList{u"BILLING..sp_PDAF_GetAllocation_RegAccount"_s,
                                              u"BILLING..sp_PARS_SaveCompanyPayment"_s,
                                              u"BILLING..SP_PDAF_UpdateOPDRegistration"_s};

TEST_P(frmOutPatientSaveTest, StatementsGoOutInTheOrderOfTheLines)
{
    auto w = openFull();
    ModalScript modals;
    modals.on(u"frmPDAF"_s, [](forms::Form &f) { f.unload(); });
    outpatienttest::SentStatements sent;
    w->cmdSave_Click();
    ASSERT_FALSE(w->isLoaded());

    // A stock-card line and its move of the stock on hand.
    const QStringList stockCard = {u"INSERT inventory.tbInvStockCard"_s,
                                   u"UPDATE inventory.tbinvent"_s};
    const QString requestOnly = u"RADIOLOGY..spRadio_SaveRequestOnly"_s;
    QStringList expected = {// Before the save: the reader looked up among the radiologists, the
                            // typed file number among the section's numbers.
                            u"radiology..spRadio_SearchRadiologists"_s,
                            u"RADIOLOGY..spComp_RadioSearch"_s,
                            u"UPDATE radiology.tbXROpd"_s, // the section's slip counter
                            u"DELETE radiology.tbRISPatientEmailAddresses"_s,
                            u"radiology..spRadio_SaveEmailAddresses"_s, // box 0
                            u"radiology..spRadio_SaveEmailAddresses"_s, // box 2
                            // XR001: the charge, its fund posting, the reader's fee (charge, short
                            // request, fund asked: nothing held for readers), its build supply
                            u"RADIOLOGY..spRadio_SaveOutCharge"_s};
    expected << kFundPosted << u"RADIOLOGY..spRadio_DoctorCharge1"_s << requestOnly << kFundAsked
             << stockCard;
    // XR003: the charge and its fund posting; no reader, no supplies
    expected << u"RADIOLOGY..spRadio_SaveOutCharge"_s << kFundPosted;
    // RD D2001: the doctor's charge and the long request; no fund posting
    expected << u"RADIOLOGY..spRadio_DoctorCharge"_s << requestOnly;
    // XS FLM1417: the stock-card issue and its charge in the money journal, the long
    // request, the fund posting
    expected << stockCard << kJournal << requestOnly << kFundPosted;
    // After the lines: the file number; after the commit: the fund window's
    // check, the audit row, the trail, the closing's trail.
    expected << u"RADIOLOGY..spRadio_FileNumUpdate"_s << u"Billing..sp_Pars_CheckCompany"_s
             << u"BUILD_FILE..spBuild_LogUserUpdate"_s
             << u"Radiology..sp_Radio_UpdateLogRemarks"_s
             << u"Radiology..sp_Radio_UpdateLogRemarks"_s;
    EXPECT_EQ(sent.writes(), expected);

    // Which line each request, charge and stock-card row belongs to.
    QStringList items;
    for (const QVariantList &args : sent.callsOf(u"RADIOLOGY..spRadio_SaveOutCharge"_s)) {
        items << args.value(2).toString();
    }
    EXPECT_EQ(items, (QStringList{u"XR001"_s, u"XR003"_s}));
    items.clear();
    for (const QVariantList &args : sent.callsOf(requestOnly)) {
        items << args.value(3).toString() + u' ' + args.value(9).toString() + u' '
                     + QString::number(args.size());
    }
    EXPECT_EQ(items, (QStringList{u"D1001 MD 13"_s, u"D2001 RD 22"_s, u"FLM1417 XS 22"_s}));
    items.clear();
    for (const db::SentStatement &s : sent.sent) {
        if (s.text.contains(u"INTO inventory.tbInvStockCard"_s)) {
            items << s.args.value(2).toString() + u' ' + s.args.value(5).toString();
        }
    }
    EXPECT_EQ(items, (QStringList{u"FLM1417 1"_s, u"FLM1417 3"_s})); // supply, then issue
    QStringList trail;
    for (const QVariantList &args : sent.callsOf(u"Radiology..sp_Radio_UpdateLogRemarks"_s)) {
        trail << args.value(1).toString();
    }
    EXPECT_EQ(trail.value(0), u"Click Save; "_s);
}

// A paid receipt's number makes an O.R. save: the receipt is the slip, each
// exam and supply line first serves its paid line, no doctor is charged, and
// the O.R. number is recorded after the lines. A number no paid line carries
// is no O.R. save, but the number is still recorded.
TEST_P(frmOutPatientSaveTest, OrNumberSavesSendTheirOwnStatements)
{
    // A stock-card line and its move of the stock on hand.
    const QStringList stockCard = {u"INSERT inventory.tbInvStockCard"_s,
                                   u"UPDATE inventory.tbinvent"_s};
    const QString requestOnly = u"RADIOLOGY..spRadio_SaveRequestOnly"_s;
    const QString cashUpdate = u"RADIOLOGY..spRadio_CashUpdate"_s;
    const QString charge = u"RADIOLOGY..spRadio_SaveOutCharge"_s;
    const QStringList emails = {u"DELETE radiology.tbRISPatientEmailAddresses"_s,
                                u"radiology..spRadio_SaveEmailAddresses"_s,
                                u"radiology..spRadio_SaveEmailAddresses"_s};
    const QStringList closing = {u"RADIOLOGY..Radio_UpdateCashCommunicationFile"_s,
                                 u"RADIOLOGY..spRadio_FileNumUpdate"_s,
                                 u"Billing..sp_Pars_CheckCompany"_s,
                                 u"BUILD_FILE..spBuild_LogUserUpdate"_s,
                                 u"Radiology..sp_Radio_UpdateLogRemarks"_s,
                                 u"Radiology..sp_Radio_UpdateLogRemarks"_s};
    // Before each save: the reader looked up among the radiologists, the typed
    // file number among the section's numbers.
    const QStringList lookUps
        = {u"radiology..spRadio_SearchRadiologists"_s, u"RADIOLOGY..spComp_RadioSearch"_s};
    QStringList orSave = lookUps + emails;
    // Each line is served from what the cashier took: nothing is drawn on the fund.
    orSave << cashUpdate << charge << stockCard; // XR001 and its supply
    orSave << cashUpdate << charge;              // XR003
    orSave << cashUpdate << stockCard << kJournal << requestOnly
           << closing; // the film; RD sends nothing
    QStringList counterSave = lookUps + QStringList{u"UPDATE radiology.tbXROpd"_s} + emails;
    counterSave << charge << kFundPosted << u"RADIOLOGY..spRadio_DoctorCharge1"_s << requestOnly
                << kFundAsked << stockCard;
    counterSave << charge << kFundPosted;
    counterSave << u"RADIOLOGY..spRadio_DoctorCharge"_s << requestOnly;
    counterSave << stockCard << kJournal << requestOnly << kFundPosted << closing;

    struct Case
    {
        QString typed;
        QStringList writes;
        bool slipIsTheOrNumber;
    };
    const Case cases[] = {
        {u"OR-0012 "_s, orSave, true},
        {u"or-0099"_s, counterSave, false},
    };
    // The receipt paid both exams and the film at the cashier; each line serves
    // its paid line.
    for (const auto &[department, item] : {std::pair{u"XR"_s, u"XR001"_s},
                                           std::pair{u"XR"_s, u"XR003"_s},
                                           std::pair{u"XS"_s, u"FLM1417"_s}}) {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, RevenueID, ItemID,"
                     u" SectionID, Quantity, Amount, RecordStatus) VALUES ('XR12', 'OR-0012', ?,"
                     u" ?, 'XR', 1, 450, '1')"_s,
                     {department, item});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        auto w = openFull();
        w->txtORNo->setText(c.typed);
        ModalScript modals;
        modals.on(u"frmPDAF"_s, [](forms::Form &f) { f.unload(); });
        outpatienttest::SentStatements sent;
        w->cmdSave_Click();
        ASSERT_FALSE(w->isLoaded());
        EXPECT_EQ(sent.writes(), c.writes);
        const QString slip = sent.callsOf(charge).value(0).value(8).toString();
        EXPECT_EQ(slip == u"OR-0012"_s, c.slipIsTheOrNumber) << slip.toStdString();
        for (const QVariantList &args : sent.callsOf(cashUpdate)) {
            EXPECT_EQ(args.value(0).toString(), u"OR-0012"_s); // as the cashier recorded it
            EXPECT_EQ(args.value(2).toString(), u"XR"_s);
        }
        const auto recorded = sent.callsOf(u"RADIOLOGY..Radio_UpdateCashCommunicationFile"_s);
        ASSERT_EQ(recorded.size(), 1);
        EXPECT_EQ(recorded[0].value(0).toString(), c.typed.trimmed());
    }
}

// With the override on, each statement carries the employee its kind records:
// the administrator who passed the override, or the user signed in.
TEST_P(frmOutPatientSaveTest, OverrideActsWhereTheLineRecordsTheActingEmployee)
{
    requireOverrideBy1001();
    auto w = openFull();
    ModalScript modals;
    modals.on<components::LoginDialog>(mainwindowtest::signingIn(u"1001"_s));
    modals.on(u"frmPDAF"_s, [](forms::Form &f) { f.unload(); });
    outpatienttest::SentStatements sent;
    w->cmdSave_Click();
    ASSERT_FALSE(w->isLoaded());
    ASSERT_EQ(gOverrideEmployeeCode, u"1001"_s);

    const QString acting = u"1001"_s;
    const QString signedIn = u"9001"_s;
    struct Case
    {
        QString procedure;
        int arguments; // 0: any number
        int employeeAt;
        QString employee;
    };
    const Case cases[] = {
        {u"RADIOLOGY..spRadio_SaveOutCharge"_s, 0, 7, acting},
        {u"RADIOLOGY..spRadio_DoctorCharge"_s, 0, 5, acting},
        {u"RADIOLOGY..spRadio_SaveRequestOnly"_s, 22, 10, acting}, // fee and film lines
        {u"RADIOLOGY..spRadio_DoctorCharge1"_s, 0, 5, signedIn},   // the reader's fee
        {u"RADIOLOGY..spRadio_SaveRequestOnly"_s, 13, 10, signedIn},
        {u"BUILD_FILE..spBuild_LogUserUpdate"_s, 0, 0, acting},
        {u"Radiology..sp_Radio_UpdateLogRemarks"_s, 0, 0, signedIn}, // the trail
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procedure.toStdString() + " " + std::to_string(c.arguments));
        int seen = 0;
        for (const QVariantList &args : sent.callsOf(c.procedure)) {
            if (c.arguments == 0 || args.size() == c.arguments) {
                ++seen;
                EXPECT_EQ(args.value(c.employeeAt).toString(), c.employee);
            }
        }
        EXPECT_GT(seen, 0);
    }
    const QString slip = sent.callsOf(u"RADIOLOGY..spRadio_SaveOutCharge"_s).value(0).value(8).toString();
    ASSERT_FALSE(slip.isEmpty());
    // The stock card (the film issued and the exam's supply) records the acting
    // employee, the fund postings the signed-in one.
    const auto usersOf = [&](const QString &table) {
        QStringList users;
        for (const db::Row &r :
             db().select(u"SELECT UserID FROM "_s + table + u" WHERE RefNum = ?"_s, {slip})) {
            users << r[u"UserID"_s].toText();
        }
        return users;
    };
    EXPECT_EQ(usersOf(u"inventory.tbInvStockCard"_s), (QStringList{acting, acting}));
    EXPECT_EQ(usersOf(u"billing.tbPDAFPayment"_s), (QStringList{signedIn, signedIn, signedIn}));
    EXPECT_EQ(db().scalar(u"SELECT EmployeeID FROM build_file.tbLogUserUpdate WHERE Action LIKE ?"_s,
                          {u"SAVE OPD REQUEST;%"_s})
                  .toText(),
              acting);
}

// Lines of two sections in one save: each line is written under its own
// section with the slip taken for the section current at Save; the program
// stays on the section of the last line; a failure half-way puts the starting
// section back and writes nothing.
TEST_P(frmOutPatientSaveTest, UnifiedSectionsSaveEachLineUnderItsOwnSection)
{
    gPDAF = u"False"_s;
    // A section option: each section's set-up row carries it. The signed-in
    // administrator works in both sections.
    db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'"
                 u" WHERE Department IN ('XR', 'CT')"_s);
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'CT'"_s);
    const SectionLine xr{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s};
    const SectionLine ct{u"CT"_s, u"CT001"_s, u"CT BRAIN PLAIN"_s, u"4500"_s};
    const auto openWith
        = [&](std::initializer_list<SectionLine> lines) { return openWithSectionLines(lines); };
    const auto requestsUnder = [&](const QString &table, const QString &code) {
        QStringList slips;
        for (const db::Row &r : db().select(u"SELECT RefNum FROM radiology."_s + table
                                                + u" WHERE IdNum = ? AND ItemID = ?"_s,
                                            {QString::fromUtf16(kVisit), code})) {
            slips << r[u"RefNum"_s].toText();
        }
        return slips;
    };

    struct Case
    {
        const char *name;
        std::initializer_list<SectionLine> lines;
        QStringList gtypes; // of the charges, in line order
        QString sectionAfter;
    };
    const Case cases[] = {
        {"X-ray, then CT", {xr, ct}, {u"1"_s, u"2"_s}, u"CT"_s},
        {"CT, then X-ray", {ct, xr}, {u"2"_s, u"1"_s}, u"XR"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StoredProcs::SetCurrentSection(u"XR"_s);
        StoredProcs::LoadRadioSetup(u"XR"_s);
        db().execute(u"DELETE FROM radiology.tbXRRequest"_s);
        db().execute(u"DELETE FROM radiology.tbCTRequest"_s);
        auto w = openWith(c.lines);
        outpatienttest::SentStatements sent;
        w->cmdSave_Click();

        ASSERT_FALSE(w->isLoaded());
        QStringList gtypes;
        QStringList slips;
        for (const QVariantList &args : sent.callsOf(u"RADIOLOGY..spRadio_SaveOutCharge"_s)) {
            gtypes << args.value(0).toString();
            slips << args.value(8).toString();
        }
        EXPECT_EQ(gtypes, c.gtypes);
        ASSERT_EQ(slips.size(), 2);
        EXPECT_EQ(slips[0], slips[1]);
        // One slip number, from the X-ray counter only.
        EXPECT_EQ(sent.writes().filter(u"Opd"_s), QStringList{u"UPDATE radiology.tbXROpd"_s});
        EXPECT_EQ(requestsUnder(u"tbXRRequest"_s, u"XR001"_s), QStringList{slips[0]});
        EXPECT_EQ(requestsUnder(u"tbCTRequest"_s, u"CT001"_s), QStringList{slips[0]});
        EXPECT_TRUE(requestsUnder(u"tbXRRequest"_s, u"CT001"_s).isEmpty());
        EXPECT_EQ(gRevenueID, c.sectionAfter);
        EXPECT_TRUE(gLastSlipXRay.isEmpty()); // the per-section slips are forgotten
    }

    // The CT line's charge fails: nothing stays, and X-ray is current again.
    StoredProcs::SetCurrentSection(u"XR"_s);
    StoredProcs::LoadRadioSetup(u"XR"_s);
    auto w = openWith({xr, ct});
    const auto before = snapshot(db());
    int charges = 0;
    frmOutPatient::setSaveFaultInjector([&](const QString &what) {
        if (what == u"RADIOLOGY..spRadio_SaveOutCharge"_s && ++charges == 2) {
            EXPECT_EQ(gRevenueID, u"CT"_s);
            throw std::runtime_error("injected failure");
        }
    });
    {
        PromptScript prompts;
        prompts.expectContaining(u"injected failure"_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(charges, 2);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(gRevenueID, u"XR"_s);
    EXPECT_EQ(gGtype, u"1"_s);
    EXPECT_EQ(gSectionForm, u"XRAY"_s);
    EXPECT_TRUE(snapshot(db()) == before);
    EXPECT_EQ(w->grdTable->TextMatrix(2, col::Code), u"CT001"_s);
}

// With unified sections, a slip of an X-ray and a CT exam saved from X-ray in
// either order: the file number typed in the X-ray window's frame is the
// patient's X-ray number, and the CT number the patient holds stays as it was.
TEST_P(frmOutPatientSaveTest, FileNumberStaysWithItsSection)
{
    unifyXRayAndCT();
    const SectionLine skull{u"XR"_s, u"XR002"_s, u"SKULL APL"_s, u"600"_s};
    const SectionLine brain{u"CT"_s, u"CT001"_s, u"CT BRAIN PLAIN"_s, u"4500"_s};
    const auto numbers = [&] { return fileNumbersHeld(); };
    struct Case
    {
        const char *name;
        std::initializer_list<SectionLine> lines;
    };
    const Case cases[] = {{"X-ray, then CT", {skull, brain}}, {"CT, then X-ray", {brain, skull}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        filenumbertest::onlyNumberHeld(db(), u"CT"_s, m_hospNum, u"CT-7"_s);
        StoredProcs::SetCurrentSection(u"XR"_s);
        StoredProcs::LoadRadioSetup(u"XR"_s);
        auto w = openWithSectionLines(c.lines);
        w->txtSname->setText(u"Reyes"_s);
        w->txtFname->setText(u"Maria"_s);
        w->Frame9->txtFileNumber->setText(u"XR-42"_s);
        w->cmdSave_Click();
        ASSERT_FALSE(w->isLoaded());
        EXPECT_EQ(numbers(), (QStringList{u"CT CT-7"_s, u"XR XR-42"_s}));
    }
}

// The same with the lines typed by keys: the CT line's code switches the
// current section to CT as it is entered, and still the box's number is saved
// under the window's own section, X-ray, and the patient's CT number stays.
TEST_P(frmOutPatientSaveTest, FileNumberStaysWithItsSectionWhenTypedOutPatient)
{
    unifyXRayAndCT();
    filenumbertest::onlyNumberHeld(db(), u"CT"_s, m_hospNum, u"C-5"_s);
    StoredProcs::SetCurrentSection(u"XR"_s);
    StoredProcs::LoadRadioSetup(u"XR"_s);
    auto w = open(QString::fromUtf16(kVisit));
    w->txtHospNo->setText(m_hospNum);
    w->txtDoctorID->setText(u"D2001"_s);
    w->txtReason->setText(u"cough"_s);
    w->txtSname->setText(u"Reyes"_s);
    w->txtFname->setText(u"Maria"_s);
    w->Frame9->txtFileNumber->setText(u"X2"_s);
    {
        go(*w, 1, col::Department);
        type(*w, u"XR"_s);
        type(*w, u"XR002"_s);
        ASSERT_EQ(w->grdTable->TextMatrix(1, col::Exam), u"SKULL APL"_s);
        w->grdTable->setRows(3);
        go(*w, 2, col::Department);
        type(*w, u"CT"_s);
        {
            PromptScript prompts;
            prompts.expectContaining(u"Patient was already charged with (CT001)"_s);
            type(*w, u"CT001"_s);
        }
        ASSERT_EQ(w->grdTable->TextMatrix(2, col::Code), u"CT001"_s);
        ASSERT_EQ(gRevenueID, u"CT"_s); // the typed line switched the section
        w->grdTable_LeaveCell();
        w->cmdSave_Click();
    }
    ASSERT_FALSE(w->isLoaded());
    EXPECT_EQ(fileNumbersHeld(), (QStringList{u"CT C-5"_s, u"XR X2"_s}));
}

// Lines of two sections with a film from stock, a radiologist's fee and a code
// no section claims, when only the starting section's set-up handles the
// sections together: the option is read once, so the lines after the CT exam
// still go back to X-ray; the film and the fee follow the section their codes
// belong to; the unclaimed code is reported before anything is written, and
// its line switches nothing. A failure puts X-ray back with its own option.
TEST_P(frmOutPatientSaveTest, UnifiedSectionsReadOnceFollowFeeAndSupplyLines)
{
    gPDAF = u"False"_s;
    db().execute(
        u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1' WHERE Department = 'XR'"_s);
    db().execute(
        u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '0' WHERE Department = 'CT'"_s);
    db().execute(
        u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'CT'"_s);
    const QString kUnclaimed = u"There is no assigned DepartmentCode for revenue 'ZZ' at build."_s;
    const auto openLines = [&] {
        StoredProcs::SetCurrentSection(u"XR"_s);
        StoredProcs::LoadRadioSetup(u"XR"_s);
        auto w = open(QString::fromUtf16(kVisit));
        w->txtHospNo->setText(m_hospNum);
        w->txtDoctorID->setText(u"D2001"_s);
        w->txtReason->setText(u"cough"_s);
        auto &g = *w->grdTable;
        g.setRows(7);
        const QList<QStringList> lines = {
            {u"CT"_s, u"CT001"_s, u"CT BRAIN PLAIN"_s, u"4500"_s, QString()},
            {u"XS"_s, u"FLM1417"_s, u"X-RAY FILM 14X17"_s, u"255"_s, u"LXR"_s},
            {u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s, QString()},
            {u"RD"_s, u"D2001"_s, u"PROF. FEE"_s, u"500"_s, QString()},
            {u"ZZ"_s, u"Z1"_s, u"UNCLAIMED ITEM"_s, u"10"_s, QString()},
        };
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList &l = lines[i];
            const int row = i + 1;
            g.setTextMatrix(row, col::Department, l[0]);
            g.setTextMatrix(row, col::Code, l[1]);
            g.setTextMatrix(row, col::Exam, l[2]);
            g.setTextMatrix(row, col::Quantity, u"1"_s);
            g.setTextMatrix(row, col::Amount, l[3]);
            g.setTextMatrix(row, col::LocationID, l[4]);
            g.setTextMatrix(row, col::InventoryCode, l[4].isEmpty() ? QString() : u"CS"_s);
            g.setTextMatrix(row, col::Routine, u"Routine"_s);
        }
        w->grdTable_LeaveCell(); // no entry box left over a line set under it
        return w;
    };

    {
        auto w = openLines();
        outpatienttest::SentStatements sent;
        int pendingAtFirstWrite = -1;
        PromptScript prompts;
        prompts.expect(kUnclaimed);
        frmOutPatient::setSaveFaultInjector([&](const QString &) {
            if (pendingAtFirstWrite < 0) {
                pendingAtFirstWrite = prompts.pending();
            }
        });
        w->cmdSave_Click();
        frmOutPatient::setSaveFaultInjector({});
        ASSERT_FALSE(w->isLoaded());
        EXPECT_EQ(pendingAtFirstWrite, 0); // the message came before the first write
        QStringList charges;
        for (const QVariantList &args : sent.callsOf(u"RADIOLOGY..spRadio_SaveOutCharge"_s)) {
            charges << args.value(0).toString() + u':' + args.value(2).toString();
        }
        EXPECT_EQ(charges, (QStringList{u"2:CT001"_s, u"1:XR001"_s}));
        QStringList requests; // the film's and the fee's, each under its section
        for (const QVariantList &args : sent.callsOf(u"RADIOLOGY..spRadio_SaveRequestOnly"_s)) {
            requests << args.value(3).toString() + u'@' + args.value(0).toString();
        }
        EXPECT_EQ(requests, (QStringList{u"FLM1417@XR"_s, u"D2001@XR"_s}));
        EXPECT_EQ(gRevenueID, u"XR"_s);
        EXPECT_TRUE(gUnifiedSections);
    }

    // The CT exam's charge fails once its line switched to a section whose
    // set-up has the option off: X-ray is current again, option and all.
    auto w = openLines();
    const auto before = snapshot(db());
    int charges = 0;
    frmOutPatient::setSaveFaultInjector([&](const QString &what) {
        if (what == u"RADIOLOGY..spRadio_SaveOutCharge"_s && ++charges == 1) {
            EXPECT_EQ(gRevenueID, u"CT"_s);
            EXPECT_FALSE(gUnifiedSections);
            throw std::runtime_error("injected failure");
        }
    });
    {
        PromptScript prompts;
        prompts.expect(kUnclaimed);
        prompts.expectContaining(u"injected failure"_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(charges, 1);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(gRevenueID, u"XR"_s);
    EXPECT_TRUE(gUnifiedSections);
    EXPECT_TRUE(snapshot(db()) == before);
}

// With the hospital's discount switch on: the patient's class and discount in
// the labels; an exam typed in takes its discount and net amount for its
// quantity, a change of quantity works them out again from the unit figures;
// the totals add every line; the save records the section's discount total
// with the slip, in the save's one transaction.
TEST_P(frmOutPatientSaveTest, DiscountsShownPricedTotalledAndSaved)
{
    gPDAF = u"False"_s;
    gOPDDiscountEnabled = true;
    // Each section keeps its own slip: the CT line below is another save's.
    db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '0'"_s);
    outpatienttest::giveServiceDiscount(db(), QString::fromUtf16(kVisit), m_hospNum, u"XR"_s,
                                        u"25"_s);
    db().execute(u"UPDATE radiology.tbBillExamListing SET RateA = '600'"
                 u" WHERE RevenueID = 'XR' AND ItemID = 'XR002'"_s);

    auto w = open(QString::fromUtf16(kVisit));
    EXPECT_EQ(w->lblPatientClass->text(), u"Service Patient : "_s);
    EXPECT_EQ(w->lblDiscount->text(), u"Med.Social Service Discount Class: C1"_s);
    EXPECT_FALSE(w->lblAccountName->isVisibleTo(w.get()));
    for (const QWidget *shown : std::initializer_list<const QWidget *>{
             w->lblDiscount, w->lblDiscountCaption, w->txtDiscount, w->lblPatientClass}) {
        EXPECT_TRUE(shown->isVisibleTo(w.get())) << shown->objectName().toStdString();
    }

    w->txtHospNo->setText(m_hospNum);
    w->txtDoctorID->setText(u"D2001"_s);
    w->txtReason->setText(u"cough"_s);
    go(*w, 1, col::Department);
    type(*w, u"XR"_s);
    type(*w, u"XR002"_s);
    ASSERT_EQ(w->grdTable->TextMatrix(1, col::Code), u"XR002"_s);
    // 25% of 600 for one unit.
    EXPECT_EQ(line(*w, 1, {col::Discount, col::NetAmount}),
              (QStringList{u"150.00"_s, u"450.00"_s}));
    for (const QString &quantity : {u"2"_s, u"3"_s}) {
        go(*w, 1, col::Quantity);
        w->grdTable->setTextMatrix(1, col::Quantity, quantity);
        w->RecomputeRowAmount();
    }
    EXPECT_EQ(line(*w, 1, {col::Amount, col::Discount, col::NetAmount}),
              (QStringList{u"1800.00"_s, u"450.00"_s, u"1350.00"_s}));
    // A line of another section counts in the totals, not in this section's
    // saved discount.
    auto &g = *w->grdTable;
    if (g.Rows() < 3) {
        g.setRows(3);
    }
    g.setTextMatrix(2, col::Department, u"CT"_s);
    g.setTextMatrix(2, col::Code, u"CT001"_s);
    g.setTextMatrix(2, col::Exam, u"CT BRAIN PLAIN"_s);
    g.setTextMatrix(2, col::Quantity, u"1"_s);
    g.setTextMatrix(2, col::Amount, u"4500.00"_s);
    g.setTextMatrix(2, col::Discount, u"100.00"_s);
    g.setTextMatrix(2, col::NetAmount, u"4400.00"_s);
    g.setTextMatrix(2, col::Routine, u"Routine"_s);
    w->ComputeTotal();
    EXPECT_EQ(w->txtDiscount->text(), u"550.00"_s);
    EXPECT_EQ(w->txtNetAmount->text(), u"5750.00"_s);

    outpatienttest::SentStatements sent;
    w->cmdSave_Click();
    ASSERT_FALSE(w->isLoaded());
    const auto charge = sent.callsOf(u"RADIOLOGY..spRadio_SaveOutCharge"_s);
    ASSERT_EQ(charge.size(), 1);
    const QString slip = charge[0].value(8).toString();
    const auto saved = db().select(u"SELECT IdNum, HospNum, DiscType, RevenueID, RefNum, Amount,"
                                   u" UserID FROM radiology.tbRadioDiscounts"_s);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0][u"IdNum"_s].toText(), QString::fromUtf16(kVisit));
    EXPECT_EQ(saved[0][u"HospNum"_s].toText(), m_hospNum);
    EXPECT_EQ(saved[0][u"DiscType"_s].toText(), u"QF"_s);
    EXPECT_EQ(saved[0][u"RevenueID"_s].toText(), u"XR"_s);
    EXPECT_EQ(saved[0][u"RefNum"_s].toText(), slip);
    EXPECT_DOUBLE_EQ(saved[0][u"Amount"_s].toDouble(), 450);
    EXPECT_EQ(saved[0][u"UserID"_s].toText(), u"9001"_s);
}

// The last slip numbers kept per section are forgotten once the save itself
// ran, even when it refused; a stop in the checks before it keeps them.
TEST_P(frmOutPatientSaveTest, UnifiedSectionsForgetTheSectionSlipsOnceTheSaveRan)
{
    gPDAF = u"False"_s;
    db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1' WHERE Department = 'XR'"_s);
    StoredProcs::LoadRadioSetup(u"XR"_s);
    ASSERT_TRUE(gUnifiedSections);
    struct Case
    {
        const char *name;
        std::function<void(frmOutPatient &)> change;
        QString message;
        bool forgotten;
    };
    const Case cases[] = {
        {"no entries",
         [](frmOutPatient &w) {
             for (int row = 1; row < w.grdTable->Rows(); ++row) {
                 w.grdTable->setTextMatrix(row, col::Exam, QString());
             }
         },
         u"There are no entries to be saved."_s,
         true},
        {"an unknown doctor",
         [](frmOutPatient &w) { w.txtDoctorID->setText(u"NOSUCH"_s); },
         u"Pls verify the doctor code."_s,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = openFull();
        c.change(*w);
        gLastSlipXRay = u"C41X"_s;
        gLastSlipCT = u"C7S"_s;
        {
            PromptScript prompts;
            prompts.expect(c.message);
            w->cmdSave_Click();
        }
        EXPECT_EQ(gLastSlipXRay.isEmpty(), c.forgotten);
        EXPECT_EQ(gLastSlipCT.isEmpty(), c.forgotten);
        w->unload();
    }
}

TEST_P(frmOutPatientSaveTest, AFailureAtAnyWriteLeavesNothingAndTakesNoNumber)
{
    // The writes of the full save, by name, in order.
    QStringList writes;
    {
        auto w = openFull();
        frmOutPatient::setSaveFaultInjector([&](const QString &what) { writes << what; });
        ModalScript modals;
        modals.on(u"frmPDAF"_s, [](forms::Form &f) { f.unload(); });
        w->cmdSave_Click();
    }
    frmOutPatient::setSaveFaultInjector({});
    ASSERT_GE(writes.size(), 15) << writes.join(u", "_s).toStdString();
    for (int failAt = 0; failAt < writes.size(); ++failAt) {
        SCOPED_TRACE("failing at write " + std::to_string(failAt) + ": "
                     + writes[failAt].toStdString());
        auto w = openFull();
        const auto before = snapshot(db()); // the slip counters included
        int seen = 0;
        frmOutPatient::setSaveFaultInjector([&](const QString &) {
            if (seen++ == failAt) {
                throw std::runtime_error("injected failure");
            }
        });
        {
            PromptScript prompts;
            prompts.expectContaining(u"injected failure"_s);
            w->cmdSave->click(); // through the handler, which shows the failure
        }
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(w->grdTable->TextMatrix(1, col::Code), u"XR001"_s);
        EXPECT_TRUE(snapshot(db()) == before);
        frmOutPatient::setSaveFaultInjector({});
        w->unload();
    }
}

// A fund allocation that cannot be read fails the whole save, rather than
// committing the lines with nothing posted to the fund.
TEST_P(frmOutPatientSaveTest, AnUnreadableFundStopsTheSave)
{
    db().execute(u"UPDATE billing.tbPDAFAllocation SET CompanyID = NULL"_s);
    auto w = openFull();
    const auto before = snapshot(db());
    {
        PromptScript prompts;
        prompts.expectContaining(u"Invalid use of Null"_s);
        w->cmdSave->click();
    }
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(w->grdTable->TextMatrix(1, col::Code), u"XR001"_s);
    EXPECT_TRUE(snapshot(db()) == before);
    w->unload();
}

TEST_P(frmOutPatientSaveTest, RefusedSavesWriteNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(frmOutPatient &)> change;
        QString message;
    };
    const Case cases[] = {
        {"e-mail fee without a first address",
         [](frmOutPatient &w) { w.fraEmail->txtEmailAdd(0).setText(QString()); },
         u"Atleast 1 email address is required."_s},
        {"e-mail fee with blanks for the first address",
         [](frmOutPatient &w) { w.fraEmail->txtEmailAdd(0).setText(u"   "_s); },
         u"Atleast 1 email address is required."_s},
        {"an address never confirmed in the panel",
         [](frmOutPatient &w) { w.fraEmail->txtEmailAdd(2).setText(u"reyes@@example.org"_s); },
         u"Invalid Email Address"_s},
        {"an address with a line break in it",
         [](frmOutPatient &w) {
             w.fraEmail->txtEmailAdd(0).setText(u"maria@example.org\r\nBcc: x@y.org"_s);
         },
         u"Invalid Email Address"_s},
        {"no doctor code",
         [](frmOutPatient &w) { w.txtDoctorID->setText(QString()); },
         u"Pls verify the doctor code."_s},
        {"an exam without amount",
         [](frmOutPatient &w) { w.grdTable->setTextMatrix(1, col::Amount, u"0"_s); },
         u"Please indicate the quantity for the exam 'CHEST PA'."_s},
        {"no entries",
         [](frmOutPatient &w) {
             for (int row = 1; row < w.grdTable->Rows(); ++row) {
                 w.grdTable->setTextMatrix(row, col::Exam, QString());
             }
         },
         u"There are no entries to be saved."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = openFull();
        c.change(*w);
        const auto before = snapshot(db());
        {
            PromptScript prompts;
            prompts.expect(c.message);
            w->cmdSave_Click();
        }
        EXPECT_TRUE(w->isLoaded());
        EXPECT_TRUE(snapshot(db()) == before);
        if (c.message.startsWith(u"Atleast"_s) || c.message.startsWith(u"Invalid"_s)) {
            EXPECT_TRUE(w->fraEmail->isVisible());
        }
        if (c.message.startsWith(u"Invalid"_s)) {
            // The refused address stays as typed for the clerk to mend.
            EXPECT_FALSE(w->fraEmail->txtEmailAdd(0).text().isEmpty());
            EXPECT_FALSE(w->fraEmail->txtEmailAdd(2).text().isEmpty());
        }
        if (c.message.startsWith(u"Please indicate"_s)) {
            EXPECT_EQ(at(*w), std::make_pair(1, col::Quantity));
        }
        w->unload();
    }
}

// Save/Print with the program's own templates, each printed form a PDF.
class frmOutPatientPrintTest : public frmOutPatientSaveTest
{
protected:
    void SetUp() override
    {
        frmOutPatientSaveTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_forms = std::make_unique<outpatienttest::PdfForms>();
        gPDAF = u"False"_s; // no fund window in the way
        gCompanyName = u"Demo General Hospital"_s;
        gCompanyAddress = u"1 Hospital Road"_s;
    }
    void TearDown() override
    {
        m_forms.reset();
        frmOutPatientSaveTest::TearDown();
    }
    QString savedSlip()
    {
        return db()
            .scalar(u"SELECT RefNum FROM billing.tbBillOPDailyOut WHERE IDNum = ? AND ItemID = 'XR001'"
                    u" ORDER BY TransDate DESC LIMIT 1"_s,
                    {QString::fromUtf16(kVisit)})
            .toText();
    }

    std::unique_ptr<outpatienttest::PdfForms> m_forms;
};

TEST_P(frmOutPatientPrintTest, SavePrintPrintsTheSlipAndTheRequestForm)
{
    gAutoPrintForms = true;
    gOPDRequestForm = true;
    gRightPrintRequestForm = true;
    auto w = openFull();
    w->cmdPrint_Click();
    EXPECT_FALSE(w->isLoaded());
    ASSERT_EQ(m_forms->files().size(), 2);
    const QString slip = savedSlip();
    const QString chargeSlip = testsupport::pdfText(m_forms->files()[0]);
    EXPECT_TRUE(chargeSlip.contains(u"CHARGE SLIP"_s)) << chargeSlip.toStdString();
    EXPECT_TRUE(chargeSlip.contains(slip));
    EXPECT_TRUE(chargeSlip.contains(u"Demo General Hospital"_s));
    EXPECT_TRUE(chargeSlip.contains(u"CHEST PA"_s)) << chargeSlip.toStdString();
    EXPECT_TRUE(chargeSlip.contains(u"Garcia, Jose"_s)); // the requesting doctor
    EXPECT_TRUE(chargeSlip.contains(u"1,405.00"_s)); // 450 + 50 + 150 + 500 + 255
    const QString form = testsupport::pdfText(m_forms->files()[1]);
    EXPECT_TRUE(form.contains(u"RADIOLOGY REQUEST FORM"_s)) << form.toStdString();
    EXPECT_TRUE(form.contains(u"patient`s request"_s));
    EXPECT_TRUE(form.contains(u"CHEST PA"_s));
}

TEST_P(frmOutPatientPrintTest, SiteFormsShowTheCostCentreSlipThenPrintVersion2)
{
    gClientForm = true;
    gSiteCode = u"DOVRAN"_s;
    gOPDRequestForm = true;
    gAutoPrintForms = true;
    gRightPrintRequestForm = true;
    auto w = openFull();
    w->RequestingNurse = u"NO-SUCH-NURSE"_s;
    ModalScript modals;
    QString costCentre;
    modals.on(u"frmReport"_s, [&](forms::Form &f) {
        EXPECT_TRUE(f.caption().startsWith(u"Charge Slip "_s));
        const QString path = m_forms->path(u"costcentre.pdf"_s);
        gReport->exportPdf(path);
        costCentre = testsupport::pdfText(path);
        f.unload();
    });
    w->cmdPrint_Click();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(costCentre.contains(u"COST CENTER SLIP"_s)) << costCentre.toStdString();
    EXPECT_TRUE(costCentre.contains(u"NO-SUCH-NURSE"_s));
    EXPECT_TRUE(costCentre.contains(u"CHEST PA"_s));
    EXPECT_TRUE(costCentre.contains(u"1,405.00"_s));
    ASSERT_EQ(m_forms->files().size(), 1);
    const QString form = testsupport::pdfText(m_forms->files()[0]);
    EXPECT_TRUE(form.contains(u"RADIOLOGY REQUEST FORM"_s)) << form.toStdString();
    EXPECT_TRUE(form.contains(u"CHEST PA"_s));
}

// A user without the right to print the request form gets the slip of either
// path and no request form, though the section asks for one.
TEST_P(frmOutPatientPrintTest, WithoutTheRightNoRequestFormOnEitherPath)
{
    struct Case
    {
        const char *name;
        bool siteForms;
        int printed;          // PDF files: the charge slip, directly printed
        bool costCentreShown; // the site's cost-centre slip, in its window
    };
    const Case cases[] = {
        {"charge slip and request form", false, 1, false},
        {"the site's cost-centre slip and version-2 form", true, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype printedBefore = m_forms->files().size();
        gClientForm = c.siteForms;
        gSiteCode = c.siteForms ? u"DOVRAN"_s : u"DEMO"_s;
        gOPDRequestForm = true;
        gAutoPrintForms = true;
        gRightPrintRequestForm = false;
        auto w = openFull();
        ModalScript modals;
        bool costCentreShown = false;
        if (c.costCentreShown) {
            modals.on(u"frmReport"_s, [&](forms::Form &f) {
                costCentreShown = f.caption().startsWith(u"Charge Slip "_s);
                f.unload();
            });
        }
        w->cmdPrint_Click();
        EXPECT_FALSE(w->isLoaded());
        EXPECT_EQ(costCentreShown, c.costCentreShown);
        ASSERT_EQ(m_forms->files().size() - printedBefore, c.printed);
        for (const QString &file : m_forms->files().mid(printedBefore)) {
            const QString text = testsupport::pdfText(file);
            EXPECT_FALSE(text.contains(u"RADIOLOGY REQUEST FORM"_s)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"CHARGE SLIP"_s)) << text.toStdString();
        }
    }
}

RIS_INSTANTIATE_DB_TEST(frmOutPatientPrintTest);

RIS_INSTANTIATE_DB_TEST(frmOutPatientSaveTest);

} // namespace

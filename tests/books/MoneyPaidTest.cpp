// Money paid is what was paid, played through the windows on the demo
// hospital with the walk's till kept beside: a receipt line pays what the
// cashier took for it, a line taken in full at the cashier takes no second
// discount, a manual fee bill is a payment on every document, and the patient
// ledger leaves out a fee whose exam was credited. Each case ends with the
// account check and the till. The till's own broken cases come last: a
// document that disagrees with it is named.
#include "MoneyWindows.h"
#include "ServiceDiscount.h"
#include "pricing/frmPDAF.h"
#include "data/MoneyLines.h"
#include "requests/cash/frmCashPatient.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/PdfPrinter.h"
#include "support/TemplateCheck.h"
#include "PickingDrugList.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using dayofwork::Desk;
namespace col = chargeentry::col;

namespace {

using moneywindows::kAquino;
using moneywindows::kMendoza;
using moneywindows::kTorres;
using moneywindows::Patient;

class MoneyPaidTest : public moneywindows::MoneyWindowsTest
{
};

// A late charge served on a receipt line is paid what the cashier took for
// it: an amount typed above the receipt's, and an admission's own rate above
// the cash rate, leave the rest owed; the ledger's paid line and income say
// what the cashier took.
TEST_P(MoneyPaidTest, AReceiptPaysWhatTheCashierTookNoMore)
{
    struct Case
    {
        const char *name;
        Patient patient;
        QString typed; // the amount typed over the line's, or none
    };
    const Patient billedVisit{u"26020005B"_s, u"100002"_s, u"Mendoza"_s, u"Liza"_s};
    const Patient admission{u"2602000008"_s, {}, {}, {}};
    const Case cases[] = {
        {"a visit's line typed at 900.00", billedVisit, u"900"_s},
        {"an admission's line at its own rate", admission, {}},
    };
    const qint64 taken = dayofwork::unitsOf(u"450"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Patient p = c.patient;
        if (p.hospNum.isEmpty()) {
            p.hospNum = db().scalar(u"SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = ?"_s,
                                    {p.idNum})
                            .toText()
                            .trimmed();
        }
        const QString receipt = u"OR55"_s + QString::number(++receipts);
        paidLine(receipt, u"XR001"_s, p, taken);
        till.open(db(), p.idNum);
        const qint64 balanceBefore = statementBalance(p.idNum);
        Desk desk;
        desk.answer(u"Requests have been saved."_s);
        frmReceivableEntry w;
        lateChargesOn(w, p, receipt);
        ASSERT_TRUE(dayofwork::typeLine(w, 1, col::Quantity, col::Amount, u"XR"_s, u"XR001"_s,
                                        u"1"_s, c.typed));
        const qint64 charged = dayofwork::unitsOf(w.grdTable->TextMatrix(1, col::Amount));
        if (!c.typed.isEmpty()) {
            ASSERT_EQ(charged, dayofwork::unitsOf(c.typed));
        }
        ASSERT_GT(charged, taken);
        ASSERT_TRUE(dayofwork::saveToTill(db(), till, w, p.idNum, false,
                                          [&] { w.cmdSave_Click(); }, receipt))
            << desk.shown.join(u" | "_s).toStdString();
        // The statement asks what the receipt left.
        EXPECT_EQ(statementBalance(p.idNum) - balanceBefore, charged - taken);
        // The ledger's paid line is what the cashier took.
        db().call(u"RADIOLOGY..spRadio_Ledger"_s,
                  {database::isAdmissionNumber(p.idNum) ? u"I"_s : u"O"_s, p.idNum, u"XR"_s,
                   u"9001"_s});
        QList<qint64> paid;
        for (const db::Row &r : database::preparedLedgerRows(db())) {
            if (r[u"RefNum"_s].toText().trimmed() == receipt
                && r[u"Description"_s].toText().startsWith(u"PAID AT CASHIER"_s)) {
                paid << database::moneyUnits(r[u"Payment"_s].variant());
            }
        }
        EXPECT_EQ(paid, QList<qint64>{taken});
        // Income counts the exam once, at what the cashier took.
        const QDate today = db().serverDateTime().date();
        qint64 income = 0;
        for (const reportdata::MoneyLine &l :
             reportdata::incomeLines(db(), {today, today, {}, false})) {
            if (l.itemId == u"XR001"_s && (l.slip == receipt || l.orNumber == receipt)) {
                income += l.gross.units();
            }
        }
        EXPECT_EQ(income, taken);
        expectTheBooks();
    }
}

// The demo's receipt OR-1002 (PLAIN ABDOMEN 500.00, paid whole at the
// cashier) served for a service patient with a fifth off X-ray: the window
// shows no discount on the line, the save records none, and income, the
// account and the till agree that 500.00 was earned and paid.
TEST_P(MoneyPaidTest, NoSecondDiscountOnALinePaidInFull)
{
    gOPDDiscountEnabled = true;
    outpatienttest::giveServiceDiscount(db(), kMendoza.idNum, kMendoza.hospNum, u"XR"_s, u"20"_s);
    dayofwork::cashierTakes(db(), till, u"XR502"_s, u"OR-1002"_s);
    auto picking = std::make_unique<cashtest::PickingPatient>();
    auto &patient = picking->Outpatient;
    patient.Idnumber = kMendoza.idNum;
    patient.HospitalNumber = kMendoza.hospNum;
    patient.LastName = kMendoza.last;
    patient.FirstName = kMendoza.first;
    patient.Sex = u"F"_s;
    std::unique_ptr<components::clsRadioSearch> search = std::move(gDirodovSearch);
    gDirodovSearch = std::move(picking);
    const auto restore = qScopeGuard([&] { gDirodovSearch = std::move(search); });
    const qint64 discountsBefore
        = db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioDiscounts"_s).toInt();
    const qint64 balanceBefore = statementBalance(kMendoza.idNum);
    Desk desk;
    desk.answer(u"was already charged with"_s).closing(u"frmPDAF"_s);
    bool saved = false;
    QString shownDiscount;
    desk.on(u"frmOutPatient"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmOutPatient &>(f);
        w.txtDoctorID->setText(u"D2001"_s);
        w.txtDoctor->setText(u"Garcia, Jose"_s);
        w.txtReason->setText(u"Cough"_s);
        // The clerk confirms the line's quantity.
        w.grdTable_LeaveCell();
        w.grdTable->setRow(1);
        w.grdTable->setCol(col::Quantity);
        w.grdTable_EnterCell();
        w.txtEntry->setText(u"1"_s);
        dayofwork::key(w.txtEntry, Qt::Key_Return, u"\r"_s);
        shownDiscount = w.txtDiscount->text();
        saved = dayofwork::saveToTill(db(), till, w, kMendoza.idNum, true,
                                      [&] { w.cmdSave_Click(); }, u"OR-1002"_s);
    });
    frmCashPatient list;
    list.setPatientName(u"MENDOZA"_s);
    list.load();
    list.txtAssessNum->setText(u"OR-1002"_s);
    list.cboSearchBy->setListIndex(list.cboSearchBy->findText(u"Out-Patient"_s));
    list.cmdSearch->click();
    ASSERT_TRUE(saved) << desk.shown.join(u" | "_s).toStdString();
    EXPECT_EQ(dayofwork::unitsOf(shownDiscount), 0) << shownDiscount.toStdString();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioDiscounts"_s).toInt(),
              discountsBefore);
    EXPECT_EQ(statementBalance(kMendoza.idNum), balanceBefore);
    qint64 gross = 0, discount = 0;
    for (const reportdata::MoneyLine &l :
         reportdata::incomeLines(db(), {QDate(2000, 1, 1), QDate(2100, 1, 1), u"XR"_s, false})) {
        if (l.slip == u"OR-1002"_s || l.orNumber == u"OR-1002"_s) {
            gross += l.gross.units();
            discount += l.discount.units();
        }
    }
    EXPECT_EQ(gross, dayofwork::unitsOf(u"500"_s));
    EXPECT_EQ(discount, 0);
    expectTheBooks();
}

// A receipt typed after its line was priced: the line still showed the class
// discount, so the first Save takes it off, shows the full figure and writes
// nothing; the next Save charges what is shown. An official receipt and a
// back-log receipt the cashier recorded are both served so.
TEST_P(MoneyPaidTest, AReceiptTypedAfterItsLineTakesTheDiscountOffBeforeTheSave)
{
    gOPDDiscountEnabled = true;
    outpatienttest::giveServiceDiscount(db(), kMendoza.idNum, kMendoza.hospNum, u"XR"_s, u"20"_s);
    const qint64 taken = dayofwork::unitsOf(u"450"_s);
    for (const QString &receipt : {u"OR7701"_s, u"BL-7702"_s}) {
        SCOPED_TRACE(receipt.toStdString());
        paidLine(receipt, u"XR001"_s, kMendoza, taken);
        till.open(db(), kMendoza.idNum);
        Desk desk;
        desk.answer(u"was already charged with"_s).closing(u"frmPDAF"_s);
        frmOutPatient w;
        openOn(w, kMendoza);
        ASSERT_TRUE(dayofwork::typeLine(w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s,
                                        u"1"_s, {}, {col::Reader, col::PF}));
        ASSERT_GT(dayofwork::unitsOf(w.grdTable->TextMatrix(1, col::Discount)), 0)
            << "the class discount before the receipt";
        w.txtORNo->setText(receipt);
        const qint64 billed = accountcheck::billedUnits(db(), kMendoza.idNum);
        w.cmdSave_Click();
        ASSERT_TRUE(w.isLoaded()) << "saved with a discount shown on a line paid in full";
        EXPECT_EQ(accountcheck::billedUnits(db(), kMendoza.idNum), billed);
        EXPECT_EQ(dayofwork::unitsOf(w.grdTable->TextMatrix(1, col::Discount)), 0);
        EXPECT_EQ(dayofwork::unitsOf(w.txtTotal->text()), taken);
        ASSERT_TRUE(dayofwork::saveToTill(db(), till, w, kMendoza.idNum, true,
                                          [&] { w.cmdSave_Click(); }, receipt))
            << desk.shown.join(u" | "_s).toStdString();
        expectTheBooks();
    }
}

// A 500.00 manual bill of a doctor's fee pays it on every document: the
// statement and the fee's ledger owe nothing for it, the census and the fee
// list call it settled. When the fee later falls with its exam, the bill stays
// on the account as a credit.
TEST_P(MoneyPaidTest, AManualBillIsAPaymentOnEveryDocument)
{
    outPatientSave(kTorres, {{u"XR"_s, u"XR001"_s, u"1"_s, {}}, {u"RD"_s, u"D2001"_s, u"1"_s, u"500"_s}});
    expectTheBooks();
    const qint64 balanceBefore = statementBalance(kTorres.idNum);
    manualBill(kTorres, u"D2001"_s, u"500.00"_s);
    EXPECT_EQ(statementBalance(kTorres.idNum), balanceBefore - dayofwork::unitsOf(u"500"_s));
    expectTheBooks();
    creditMemo(kTorres, u"XR001"_s);
    expectTheBooks();
}

// A fee whose exam was credited leaves the patient ledger, as it leaves the
// bill and the statement.
TEST_P(MoneyPaidTest, PatientLedgerFollowsTheFeeRule)
{
    outPatientSave(kTorres, {{u"XR"_s, u"XR002"_s, u"1"_s, {}}, {u"RD"_s, u"D2001"_s, u"1"_s, u"500"_s}});
    creditMemo(kTorres, u"XR002"_s);
    for (const db::Row &r : dayofwork::patientLedgerRows(db(), kTorres.idNum)) {
        EXPECT_FALSE(r[u"RefNum"_s].toText().trimmed() == slip
                     && r[u"ItemID"_s].toText().trimmed() == u"D2001"_s)
            << "the credited exam's fee is still on the patient ledger";
    }
    expectTheBooks();
}

// A fee standing on a slip whose exam a version before fees fell with their
// exams cancelled alone (the fee line left as it was, as stored data from then
// holds it): the fee rule takes the fee off the statement, and the patient
// ledger leaves it out as well.
TEST_P(MoneyPaidTest, PatientLedgerFollowsTheFeeRuleOnAnOlderCancellation)
{
    const qint64 balanceBefore = statementBalance(kTorres.idNum);
    outPatientSave(kTorres, {{u"XR"_s, u"XR002"_s, u"1"_s, {}}, {u"RD"_s, u"D2001"_s, u"1"_s, u"500"_s}});
    ASSERT_EQ(db().execute(u"UPDATE billing.tbBillOPDailyOut SET RecordStatus = 'C'"
                           u" WHERE RefNum = ? AND ItemID = 'XR002'"_s,
                           {slip}),
              1);
    db().execute(u"UPDATE radiology.tbXRRequest SET swfin = 'C' WHERE RefNum = ? AND ItemID = 'XR002'"_s,
                 {slip});
    EXPECT_EQ(statementBalance(kTorres.idNum), balanceBefore);
    for (const db::Row &r : dayofwork::patientLedgerRows(db(), kTorres.idNum)) {
        EXPECT_FALSE(r[u"RefNum"_s].toText().trimmed() == slip
                     && r[u"ItemID"_s].toText().trimmed() == u"D2001"_s)
            << "the fee of the cancelled exam is still on the patient ledger";
    }
}

// A bill of 0.01 on a 500.00 fee is a part payment: the fee stays on the fee
// list and unsettled in the census, the statement asks the rest; the rest paid
// under another receipt (no question: nothing paid it whole) settles it.
TEST_P(MoneyPaidTest, APartBillLeavesTheRestOwed)
{
    outPatientSave(kTorres, {{u"XR"_s, u"XR001"_s, u"1"_s, {}}, {u"RD"_s, u"D2001"_s, u"1"_s, u"500"_s}});
    const qint64 balanceBefore = statementBalance(kTorres.idNum);
    manualBill(kTorres, u"D2001"_s, u"0.01"_s);
    EXPECT_EQ(censusSettledBy(u"500"_s), QString());
    EXPECT_EQ(statementBalance(kTorres.idNum), balanceBefore - dayofwork::unitsOf(u"0.01"_s));
    expectTheBooks();
    manualBill(kTorres, u"D2001"_s, u"499.99"_s);
    EXPECT_EQ(censusSettledBy(u"500"_s), u"MB-"_s + QString::number(receipts));
    EXPECT_EQ(statementBalance(kTorres.idNum), balanceBefore - dayofwork::unitsOf(u"500"_s));
    expectTheBooks();
}

// Two reading fees of one doctor charged in one save (one moment, on
// PostgreSQL as under the pinned clock): a bill of 500.00 written from the
// 500.00 fee's census row pays that line alone; the 300.00 fee stays to be
// paid until its own bill.
TEST_P(MoneyPaidTest, TwoFeesOfOneDoctorInOneSaveAreBilledApart)
{
    Desk desk;
    desk.answer(u"was already charged with"_s).closing(u"frmPDAF"_s);
    frmOutPatient w;
    openOn(w, kTorres);
    // Each exam with its reader, D1001, and the reader's fee typed.
    const auto type = [&](const QString &text) {
        w.txtEntry->setText(text);
        dayofwork::key(w.txtEntry, Qt::Key_Return, u"\r"_s);
    };
    for (const auto &[exam, fee] : {std::pair{u"XR001"_s, u"300"_s}, std::pair{u"XR002"_s, u"500"_s}}) {
        const int row = w.grdTable->Row() < 1 ? 1 : w.grdTable->Row();
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(col::Department);
        w.grdTable_EnterCell();
        type(u"XR"_s);
        type(exam);
        for (int presses = 0; presses < 12 && w.grdTable->Row() == row; ++presses) {
            const int at = w.grdTable->Col();
            type(at == col::Quantity    ? u"1"_s
                 : at == col::Reader    ? u"D1001"_s
                 : at == col::ReaderFee ? fee
                 : at == col::PF        ? u"0"_s
                                        : w.txtEntry->text());
        }
        ASSERT_EQ(dayofwork::unitsOf(w.grdTable->TextMatrix(row, col::ReaderFee)),
                  dayofwork::unitsOf(fee))
            << exam.toStdString();
    }
    ASSERT_TRUE(dayofwork::saveToTill(db(), till, w, kTorres.idNum, true, [&] { w.cmdSave_Click(); }))
        << desk.shown.join(u" | "_s).toStdString();
    slip = dayofwork::savedSlip(db(), {}, {}, kTorres.idNum);
    expectTheBooks();
    // The larger fee first: a bill that reached both fees of the doctor and
    // moment would cover the smaller one too.
    manualBill(kTorres, u"D1001"_s, u"500.00"_s, u"500"_s);
    EXPECT_FALSE(censusSettledBy(u"500"_s).isEmpty());
    EXPECT_EQ(censusSettledBy(u"300"_s), QString());
    expectTheBooks();
    manualBill(kTorres, u"D1001"_s, u"300.00"_s, u"300"_s);
    EXPECT_FALSE(censusSettledBy(u"300"_s).isEmpty());
    expectTheBooks();
}

// A slip of two exams and two films, typed in that order, is on the patient
// ledger line by line in that order, films included, and the ledger's printed
// total for the slip is the total the window showed at Save: on a visit and on
// an admission.
TEST_P(MoneyPaidTest, ThePatientLedgerListsEveryChargeInTheOrderCharged)
{
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    const QStringList typed{u"XR001"_s, u"XR002"_s, u"FLM1417"_s, u"FLM1014"_s};
    const auto dropList = qScopeGuard([] { gListDrugs.reset(); });
    // The lines of the slip as typed: each film picked from the stock list.
    const auto typeSlip = [&](auto &w) {
        for (const QString &code : typed) {
            const bool film = code.startsWith(u"FLM"_s);
            if (film) {
                gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(code);
            }
            const int row = w.grdTable->Row() < 1 ? 1 : w.grdTable->Row();
            ASSERT_TRUE(dayofwork::typeLine(w, row, col::Quantity, col::Price,
                                            film ? u"XS"_s : u"XR"_s, film ? u"FILM"_s : code,
                                            u"1"_s, {}, {col::Reader, col::PF}))
                << code.toStdString();
        }
    };
    const auto expectOnTheLedger = [&](const QString &idNum, const QString &shown,
                                       const QString &patientType) {
        QStringList listed;
        qint64 total = 0;
        for (const db::Row &r : dayofwork::patientLedgerRows(db(), idNum)) {
            if (r[u"RefNum"_s].toText().trimmed() == slip) {
                listed << r[u"ItemID"_s].toText().trimmed();
                total += database::moneyUnits(r[u"Amount"_s].variant());
            }
        }
        EXPECT_EQ(listed, typed);
        EXPECT_EQ(total, dayofwork::unitsOf(shown)) << "shown " << shown.toStdString();
        QTemporaryDir dir;
        const QString printed = testsupport::printTemplate(
            u"PatientLedger.rpt"_s,
            {patientType, idNum, u"Test Hospital"_s, u"1 Test Street"_s, QString(), u"TORRES, ELENA"_s,
             QString(), QString(), QString(), QString(), u"100006"_s, QString(), QString(), QString()},
            reports::Runner::P, dir.filePath(u"ledger.pdf"_s));
        testsupport::expectPrinted(printed, {slip, u"XR001"_s, u"XR002"_s, u"FLM1417"_s,
                                             u"FLM1014"_s});
    };

    Desk desk;
    desk.answer(u"was already charged with"_s).closing(u"frmPDAF"_s);
    {
        frmOutPatient w;
        openOn(w, kTorres);
        typeSlip(w);
        const QString shown = w.txtTotal->text();
        ASSERT_TRUE(dayofwork::saveToTill(db(), till, w, kTorres.idNum, true, [&] { w.cmdSave_Click(); }))
            << desk.shown.join(u" | "_s).toStdString();
        slip = dayofwork::savedSlip(db(), {}, {}, kTorres.idNum);
        expectOnTheLedger(kTorres.idNum, shown, u"O"_s);
    }
    expectTheBooks();

    const QString admission = u"2603000004"_s;
    auto w = std::make_unique<frmInPatient>();
    w->txtAdmNo->setText(admission);
    w->txtHospNo->setText(kTorres.hospNum);
    w->txtSname->setText(kTorres.last);
    w->txtFname->setText(kTorres.first);
    w->load();
    w->txtAdmNo->setText(admission);
    w->txtHospNo->setText(kTorres.hospNum);
    w->txtRoomNo->setText(u"401"_s);
    w->txtDoctorID->setText(u"D2002"_s);
    w->txtDoctor->setText(u"Lim, Anna"_s);
    w->txtReason->setText(u"Cough"_s);
    dayofwork::showActive(*w);
    typeSlip(*w);
    const QString shown = w->txtTotal->text();
    desk.answer(u"Requests have been saved."_s);
    ASSERT_TRUE(dayofwork::saveToTill(db(), till, *w, admission, true, [&] { w->cmdSave_Click(); }))
        << desk.shown.join(u" | "_s).toStdString();
    slip = dayofwork::savedSlip(db(), {}, {}, admission);
    expectOnTheLedger(admission, shown, u"I"_s);
    expectTheBooks();
}

// The charge slip of a discounted visit says what is owed: each exam line's
// amount, the discount the window showed on it and what is left, with the
// totals of the three; its reprint after one exam is credited leaves that
// line out and its totals follow. The cost-centre slip of an assessment one
// of whose lines was revoked leaves the revoked line out of its lines and its
// total.
TEST_P(MoneyPaidTest, PrintedSlipsSayWhatIsOwed)
{
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    gOPDDiscountEnabled = true;
    outpatienttest::giveServiceDiscount(db(), kTorres.idNum, kTorres.hospNum, u"XR"_s, u"20"_s);
    struct SlipLine
    {
        QString code, amount, discount;
    };
    QList<SlipLine> shown;
    {
        Desk desk;
        desk.answer(u"was already charged with"_s).closing(u"frmPDAF"_s);
        frmOutPatient w;
        openOn(w, kTorres);
        for (const QString &code : {u"XR001"_s, u"XR002"_s}) {
            const int row = w.grdTable->Row() < 1 ? 1 : w.grdTable->Row();
            ASSERT_TRUE(dayofwork::typeLine(w, row, col::Quantity, col::Price, u"XR"_s, code,
                                            u"1"_s, {}, {col::Reader, col::PF}));
            shown.append({code, w.grdTable->TextMatrix(row, col::Amount),
                          w.grdTable->TextMatrix(row, col::Discount)});
        }
        ASSERT_TRUE(dayofwork::saveToTill(db(), till, w, kTorres.idNum, true, [&] { w.cmdSave_Click(); }))
            << desk.shown.join(u" | "_s).toStdString();
        slip = dayofwork::savedSlip(db(), {}, {}, kTorres.idNum);
    }
    expectTheBooks();
    const auto money = [](qint64 units) {
        return QLocale(QLocale::English).toString(double(units) / 10000, 'f', 2);
    };
    QTemporaryDir dir;
    const auto printSlip = [&] {
        return testsupport::printTemplate(u"ChargeSlip_NewFormat.rpt"_s,
                                          {slip, kTorres.idNum, u"XR"_s, u"1 Test Street"_s,
                                           u"Test Hospital"_s, u"Clerk, Demo"_s, u"1"_s},
                                          reports::Runner::P, dir.filePath(u"slip.pdf"_s));
    };
    QStringList expected;
    qint64 amounts = 0, discounts = 0;
    for (const SlipLine &l : shown) {
        const qint64 amount = dayofwork::unitsOf(l.amount);
        const qint64 discount = dayofwork::unitsOf(l.discount);
        ASSERT_GT(discount, 0) << l.code.toStdString();
        expected << l.code << money(amount) << money(discount) << money(amount - discount);
        amounts += amount;
        discounts += discount;
    }
    expected << money(amounts) << money(discounts) << money(amounts - discounts);
    testsupport::expectPrinted(printSlip(), expected);

    creditMemo(kTorres, u"XR001"_s);
    const SlipLine &left = shown.at(1);
    const qint64 amount = dayofwork::unitsOf(left.amount);
    const qint64 discount = dayofwork::unitsOf(left.discount);
    const QString reprint = printSlip();
    testsupport::expectPrinted(reprint,
                               {u"XR002"_s, money(amount), money(discount),
                                money(amount - discount), u"Total (1 lines)"_s},
                               {u"XR001"_s});
    expectTheBooks();

    // An assessment of two lines, the second revoked since.
    for (const auto &[item, status] : {std::pair{u"XR001"_s, QString()}, std::pair{u"XR003"_s, u"R"_s}}) {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ItemID, SectionID, RevenueID,"
                     u" HospNum, IdNum, PatientName, Quantity, Amount, TransDate, RecordStatus)"
                     u" VALUES ('A-REV', ?, 'XR', 'XR', ?, 'CASH', 'TORRES, ELENA', 1, ?, ?, ?)"_s,
                     {item, kTorres.hospNum, item == u"XR001"_s ? u"450"_s : u"725"_s,
                      db().serverDateTime(), status.isEmpty() ? QVariant() : QVariant(status)});
    }
    const QString costCentre = testsupport::printTemplate(
        u"ChargeSlip.rpt"_s, {u"A-REV"_s, u"CASH"_s, u"XR"_s}, reports::Runner::P,
        dir.filePath(u"costcentre.pdf"_s));
    testsupport::expectPrinted(costCentre, {u"XR001"_s, u"450.00"_s, u"Total"_s, u"450.00"_s},
                               {u"XR003"_s, u"725.00"_s, u"1,175.00"_s});
}

// The till's own fund rule, from what the window showed: the sponsor fund's
// patient, with a fifth off X-ray, is charged an exam; the till has the fund
// pay what the patient owed on it, the amount shown less the discount shown
// (up to what the fund had left), not the amount. What the save draws is held
// to the till by the walk; the out-patient save still draws at the amount, so
// the documents' fund figures are not compared here.
TEST_P(MoneyPaidTest, TheTillIsWrittenFromTheScreenWithItsOwnFundRule)
{
    const QString fundsWere = std::exchange(gPDAF, u"True"_s);
    forms::registerWindow(u"frmPDAF"_s, [] { return std::make_unique<frmPDAF>(); });
    const auto restore = qScopeGuard([&] {
        gPDAF = fundsWere;
        forms::unregisterWindow(u"frmPDAF"_s);
    });
    gOPDDiscountEnabled = true;
    outpatienttest::giveServiceDiscount(db(), kAquino.idNum, kAquino.hospNum, u"XR"_s, u"20"_s);
    const qint64 left
        = db().scalar(u"SELECT CAST(ROUND((AllocatedFund - UtilizedFund) * 10000) AS BIGINT)"
                      u" FROM billing.tbPDAFAllocation WHERE HospNum = ? AND DepartmentID = 'XR'"_s,
                      {kAquino.hospNum})
              .toText()
              .toLongLong();
    ASSERT_GT(left, 0);
    till.open(db(), kAquino.idNum);
    const qint64 usedBefore = till.expected(kAquino.idNum).fundUsed.value(u"XR"_s);

    Desk desk;
    desk.answer(u"was already charged with"_s).closing(u"frmPDAF"_s);
    frmOutPatient w;
    openOn(w, kAquino);
    ASSERT_TRUE(dayofwork::typeLine(w, 1, col::Quantity, col::Price, u"XR"_s, u"XR002"_s, u"1"_s,
                                    {}, {col::Reader, col::PF}));
    const qint64 amount = dayofwork::unitsOf(w.grdTable->TextMatrix(1, col::Amount));
    const qint64 discount = dayofwork::unitsOf(w.grdTable->TextMatrix(1, col::Discount));
    ASSERT_GT(discount, 0);
    ASSERT_TRUE(dayofwork::saveToTill(db(), till, w, kAquino.idNum, true, [&] { w.cmdSave_Click(); }))
        << desk.shown.join(u" | "_s).toStdString();
    EXPECT_EQ(till.expected(kAquino.idNum).fundUsed.value(u"XR"_s) - usedBefore,
              std::min(left, amount - discount));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The till's own broken cases: after a save with an exam and a fee, a change
// the walk did not make is named by the document it shows on, with the step,
// the figure, what the document shows and the till's figure.
TEST_P(MoneyPaidTest, TheTillNamesTheDocumentThatDisagrees)
{
    outPatientSave(kTorres, {{u"XR"_s, u"XR001"_s, u"1"_s, {}}, {u"RD"_s, u"D2001"_s, u"1"_s, u"500"_s}});
    expectTheBooks();
    const QString bill = u"billing.tbBillOPDailyOut"_s;
    struct Case
    {
        const char *name;
        QString change, undo;
        QStringList named; // "document: figure"
    };
    const Case cases[] = {
        {"an exam line charged 100.00 more",
         u"UPDATE "_s + bill + u" SET Amount = Amount + 100 WHERE RefNum = ? AND ItemID = 'XR001'"_s,
         u"UPDATE "_s + bill + u" SET Amount = Amount - 100 WHERE RefNum = ? AND ItemID = 'XR001'"_s,
         {u"bill: charges standing"_s, u"statement of account: balance due"_s,
          u"section ledgers: balance"_s, u"patient ledger: total charges"_s,
          u"income: gross of XR"_s}},
        {"an income line written behind the walk's back: a paid assessment line",
         u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, ItemID, SectionID, RevenueID,"
         u" HospNum, IdNum, Quantity, Amount, TransDate) SELECT 'A-X2', 'X-2', 'XR002', 'XR',"
         u" 'XR', '100006', IDNum, 1, 100, TransDate FROM "_s
             + bill + u" WHERE RefNum = ? AND ItemID = 'XR001'"_s,
         u"DELETE FROM billing.tbCashAssessment WHERE ORNumber = 'X-2' AND ? <> ''"_s,
         {u"income: cash taken for XR"_s}},
        {"the exam's film issued twice on the stock card",
         u"INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum,"
         u" Quantity, Amount, TransType, LocationID, RequestNum, EntryKind) SELECT HospNum, IDNum,"
         u" ItemID, TransDate, RefNum, Quantity, Amount, TransType, LocationID, RequestNum,"
         u" EntryKind FROM inventory.tbInvStockCard WHERE RefNum = ? AND TransType = 'PRN'"_s,
         u"DELETE FROM inventory.tbInvStockCard WHERE StockCardID = (SELECT MAX(StockCardID)"
         u" FROM inventory.tbInvStockCard WHERE RefNum = ?)"_s,
         {u"stock card: issued FLM1417 at LXR"_s}},
        {"the exam's film missing from the stock card",
         u"UPDATE inventory.tbInvStockCard SET EntryKind = 'X' WHERE RefNum = ? AND TransType = 'PRN'"_s,
         u"UPDATE inventory.tbInvStockCard SET EntryKind = 'I' WHERE RefNum = ? AND TransType = 'PRN'"_s,
         {u"stock card: issued FLM1417 at LXR"_s}},
        {"a payment the walk did not take",
         u"INSERT INTO billing.tbBillPayment (IDNum, RevenueID, ORNumber, Amount, PaymentDate)"
         u" SELECT IDNum, 'XR', 'X-1', 100, TransDate FROM "_s
             + bill + u" WHERE RefNum = ? AND ItemID = 'XR001'"_s,
         u"DELETE FROM billing.tbBillPayment WHERE ORNumber = 'X-1' AND ? <> ''"_s,
         {u"statement of account: payments"_s, u"statement of account: balance due"_s,
          u"section ledgers: balance"_s}},
        {"the fee fallen behind the walk's back",
         u"UPDATE "_s + bill + u" SET RecordStatus = 'C' WHERE RefNum = ? AND ItemID = 'D2001'"_s,
         u"UPDATE "_s + bill + u" SET RecordStatus = NULL WHERE RefNum = ? AND ItemID = 'D2001'"_s,
         {u"statement of account: doctors' fees"_s, u"patient ledger: total charges"_s,
          u"fee list: fees to be paid"_s, u"fee census: fees"_s}},
        {"a manual bill the walk did not write",
         u"INSERT INTO radiology.tbRadManualBill (IDNum, ItemID, RefNum, Amount, TransDate)"
         u" SELECT IDNum, ItemID, 'MB-X', 500, TransDate FROM "_s
             + bill + u" WHERE RefNum = ? AND ItemID = 'D2001'"_s,
         u"DELETE FROM radiology.tbRadManualBill WHERE RefNum = 'MB-X' AND ? <> ''"_s,
         {u"statement of account: payments"_s, u"fee census: fees unsettled"_s,
          u"fee list: fees to be paid"_s}},
    };
    // Each change is named, and undone agrees again.
    const auto breakEach = [&](const Patient &p, const QList<Case> &broken) {
        for (const Case &c : broken) {
            SCOPED_TRACE(c.name);
            db().execute(c.change, {slip});
            till.open(db(), p.idNum);
            QStringList named;
            for (const dayofwork::TillFinding &f : till.compare(db(), ++step)) {
                EXPECT_EQ(f.step, step);
                EXPECT_EQ(f.account, p.idNum);
            EXPECT_NE(f.till, f.found);
                EXPECT_TRUE(f.toText().contains(ris::Currency::fromUnits(f.found).toText())
                            && f.toText().contains(u"the till "_s
                                                   + ris::Currency::fromUnits(f.till).toText()))
                    << f.toText().toStdString();
                named << f.document + u": "_s + f.figure;
            }
            for (const QString &document : c.named) {
                EXPECT_TRUE(named.contains(document))
                    << document.toStdString() << " not named: " << named.join(u"; "_s).toStdString();
            }
            db().execute(c.undo, {slip});
            till.open(db(), p.idNum);
            EXPECT_TRUE(till.compare(db(), ++step).isEmpty()) << "after the change was undone";
        }
    };
    breakEach(kTorres, QList<Case>(std::begin(cases), std::end(cases)));
    // The sponsor fund's patient: the fund pays the exam and the fee as the
    // fund rule gives, and a draw changed behind the walk's back is named.
    const QString fundsWere = std::exchange(gPDAF, u"True"_s);
    forms::registerWindow(u"frmPDAF"_s, [] { return std::make_unique<frmPDAF>(); });
    const auto restore = qScopeGuard([&] {
        gPDAF = fundsWere;
        forms::unregisterWindow(u"frmPDAF"_s);
    });
    outPatientSave(kAquino, {{u"XR"_s, u"XR001"_s, u"1"_s, {}}, {u"RD"_s, u"D2001"_s, u"1"_s, u"500"_s}});
    expectTheBooks();
    breakEach(kAquino,
              {{"a fund draw 100.00 smaller",
                u"UPDATE billing.tbPDAFPayment SET Amount = Amount - 100 WHERE RefNum = ?"
                u" AND ItemID = 'XR001'"_s,
                u"UPDATE billing.tbPDAFPayment SET Amount = Amount + 100 WHERE RefNum = ?"
                u" AND ItemID = 'XR001'"_s,
                {u"statement of account: sponsor funds"_s, u"statement of account: balance due"_s}},
               {"the fund's used amount moved",
                u"UPDATE billing.tbPDAFAllocation SET UtilizedFund = UtilizedFund + 100"
                u" WHERE HospNum = '100003' AND DepartmentID = 'XR' AND ? <> ''"_s,
                u"UPDATE billing.tbPDAFAllocation SET UtilizedFund = UtilizedFund - 100"
                u" WHERE HospNum = '100003' AND DepartmentID = 'XR' AND ? <> ''"_s,
                {u"sponsor funds: used of XR"_s}}});
    // A refund the credit memo recorded that is not what the cashier took.
    till.expectRefund(++step, kTorres.idNum, 0, dayofwork::unitsOf(u"450"_s));
    const auto refund = till.compare(db(), step);
    ASSERT_EQ(refund.size(), 1);
    EXPECT_EQ(refund.front().document, u"refund slip"_s);
}

RIS_INSTANTIATE_DB_TEST(MoneyPaidTest);

} // namespace

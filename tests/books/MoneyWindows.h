// The money windows of the demo hospital played by a clerk, with the walk's
// till kept beside: the out-patient save, the cashier's paid receipt lines,
// the credit memo and the fee clerk's manual bill, each told to the till, and
// the books and the till compared after a step.
#pragma once

#include "CashWindowsFixture.h"
#include "DayOfWork.h"
#include "TillLines.h"
#include "accounts/frmCreditMemo.h"
#include "accounts/frmPFStat.h"
#include "database/procedures/AccountProcedures.h"
#include "database/procedures/SectionAccount.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "support/AccountCheck.h"

using namespace Qt::StringLiterals;

namespace moneywindows {

using dayofwork::Desk;

struct Patient
{
    QString idNum, hospNum, last, first;
};
inline const Patient kMendoza{u"26030001B"_s, u"100002"_s, u"Mendoza"_s, u"Liza"_s};
inline const Patient kTorres{u"26030003B"_s, u"100006"_s, u"Torres"_s, u"Elena"_s};
inline const Patient kAquino{u"26030004B"_s, u"100003"_s, u"Aquino"_s, u"Pedro"_s}; // a sponsor fund's

class MoneyWindowsTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        startAsPriceKeeper();
        forms::registerWindow(u"frmOutPatient"_s, [] { return std::make_unique<frmOutPatient>(); });
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            forms::unregisterWindow(u"frmOutPatient"_s);
        }
        MainWindowTest::TearDown();
    }

    // The books, and every document against the till.
    void expectTheBooks()
    {
        EXPECT_TRUE(accountcheck::booksBalance(db()));
        for (const dayofwork::TillFinding &f : till.compare(db(), ++step)) {
            ADD_FAILURE() << "the till: " << f.toText().toStdString();
        }
    }

    // The out-patient window opened on the visit, its header filled.
    static void openOn(frmOutPatient &w, const Patient &p)
    {
        forms::setInput(w, u"NursingRequest"_s, false);
        forms::setInput(w, u"IdNum"_s, p.idNum);
        w.load();
        w.txtOPDNo->setText(p.idNum);
        w.txtHospNo->setText(p.hospNum);
        w.txtSname->setText(p.last);
        w.txtFname->setText(p.first);
        w.txtDoctorID->setText(u"D2001"_s);
        w.txtDoctor->setText(u"Garcia, Jose"_s);
        w.txtReason->setText(u"Cough"_s);
        dayofwork::showActive(w);
    }

    // The late-charge window opened on the visit or admission to serve the
    // receipt, its header filled as the clerk fills it.
    static void lateChargesOn(frmReceivableEntry &w, const Patient &p, const QString &receipt)
    {
        w.load();
        w.txtOPDNo->setText(p.idNum);
        w.txtAdmNo->setText(p.idNum);
        if (!database::isAdmissionNumber(p.idNum)) {
            w.txtHospNo->setText(p.hospNum);
            w.txtSname->setText(p.last);
            w.txtRoomNo->setText(u"OPD"_s);
        }
        w.txtORNo->setText(receipt);
        w.txtDoctorID->setText(u"D2002"_s);
        w.txtDoctor->setText(u"Lim, Anna"_s);
        w.txtReason->setText(u"Cough"_s);
        dayofwork::showActive(w);
    }

    // The out-patient window on the visit, its lines typed and saved.
    void outPatientSave(const Patient &p, const QList<std::array<QString, 4>> &lines)
    {
        Desk desk;
        desk.answer(u"was already charged with"_s).closing(u"frmPDAF"_s);
        frmOutPatient w;
        openOn(w, p);
        for (const auto &[department, code, quantity, price] : lines) {
            const int row = w.grdTable->Row() < 1 ? 1 : w.grdTable->Row();
            namespace col = chargeentry::col;
            ASSERT_TRUE(dayofwork::typeLine(w, row, col::Quantity, col::Price, department, code,
                                            quantity, price, {col::Reader, col::PF}))
                << code.toStdString();
        }
        ASSERT_TRUE(dayofwork::saveToTill(db(), till, w, p.idNum, true, [&] { w.cmdSave_Click(); }))
            << desk.shown.join(u" | "_s).toStdString();
        slip = dayofwork::savedSlip(db(), {}, {}, p.idNum);
    }

    // The cashier's receipt of one paid line (of an assessment number of its
    // own), at what the cashier took.
    void paidLine(const QString &receipt, const QString &item, const Patient &p, qint64 taken)
    {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, ItemID, SectionID,"
                     u" RevenueID, HospNum, IdNum, Quantity, Amount, TransDate)"
                     u" VALUES (?, ?, ?, 'XR', 'XR', ?, ?, 1, ?, ?)"_s,
                     {QString(u"A-"_s + receipt), receipt, item, p.hospNum, p.idNum,
                      ris::Currency::fromUnits(taken).toText(), db().serverDateTime()});
        till.cashierTook(receipt, item, taken);
        till.cashierPaid(p.idNum, u"XR"_s, taken);
    }

    // A credit memo on the slip's line of the item.
    void creditMemo(const Patient &p, const QString &item)
    {
        Desk desk;
        desk.answer(u"Charge slip cancellation completed."_s);
        frmCreditMemo w;
        forms::setInput(w, u"HospNum"_s, p.hospNum);
        forms::setInput(w, u"IdNum"_s, p.idNum);
        forms::setInput(w, u"RefNum"_s, slip);
        forms::setInput(w, u"TransDate"_s, db().serverDateTime().toString(u"MM/dd/yyyy"_s));
        forms::setInput(w, u"RoomID"_s, QString());
        w.load();
        dayofwork::showActive(w);
        for (int r = 1; r < w.grdExams->Rows(); ++r) {
            if (w.grdExams->TextMatrix(r, frmCreditMemo::kItemID) == item) {
                w.grdExams->setRow(r);
            }
        }
        till.open(db(), p.idNum);
        w.cmdSave_Click();
        ASSERT_TRUE(desk.shown.join(u" | "_s).contains(u"completed"_s))
            << desk.shown.join(u" | "_s).toStdString();
        ASSERT_TRUE(till.reverse(p.idNum, slip, item));
        w.unload();
    }

    // The fee clerk's manual bill from the census row of the slip's fee (the
    // one charged `fee`, when given).
    void manualBill(const Patient &p, const QString &doctor, const QString &amount,
                    const QString &fee = {})
    {
        Desk desk;
        desk.answer(u"Database updated."_s);
        frmPFStat w;
        w.load();
        dayofwork::showActive(w);
        w.dtStart->setValue(w.dtEnd->Value().addDays(-1));
        w.cmdSearch->click();
        int row = 0;
        for (int i = 1; i <= w.lvwRequest->ItemCount(); ++i) {
            if (w.lvwRequest->SubItem(i, frmPFStat::kRefNum) == slip
                && (fee.isEmpty()
                    || dayofwork::unitsOf(w.lvwRequest->SubItem(i, frmPFStat::kPayment))
                           == dayofwork::unitsOf(fee))) {
                row = i;
            }
        }
        ASSERT_GT(row, 0) << "the fee of " << slip.toStdString() << " is not in the census";
        w.lvwRequest->setSelectedIndex(row);
        w.cmdInsertOR->click();
        w.txtDoctorID->setText(doctor);
        w.txtAmount->setText(amount);
        w.txtORNum->setText(u"MB-"_s + QString::number(++receipts));
        till.open(db(), p.idNum);
        w.lblUpdatePF->click();
        ASSERT_TRUE(desk.shown.contains(u"Database updated."_s))
            << desk.shown.join(u" | "_s).toStdString();
        till.manualBill(p.idNum, slip, doctor, dayofwork::unitsOf(amount),
                        fee.isEmpty() ? 0 : dayofwork::unitsOf(fee));
    }
    // The fee census's settlement of the slip's fee charged `fee`: its O.R.
    // number, empty while unsettled.
    QString censusSettledBy(const QString &fee)
    {
        const QDate today = db().serverDateTime().date();
        for (const db::Row &r : db().call(u"RADIOLOGY..Radio_SearchDailyCensusPF"_s,
                                          {today, today, u"XR"_s, QString()})) {
            if (r[u"RefNum"_s].toText().trimmed() == slip
                && database::moneyUnits(r[u"ProfFee"_s].variant()) == dayofwork::unitsOf(fee)) {
                return r[u"ORNum"_s].toText().trimmed();
            }
        }
        ADD_FAILURE() << "no fee of " << fee.toStdString() << " on " << slip.toStdString();
        return {};
    }

    qint64 statementBalance(const QString &idNum)
    {
        qint64 balance = 0;
        for (const db::Row &r : database::statementRows(db(), idNum)) {
            balance += database::moneyUnits(r[u"Amount"_s].variant());
        }
        return balance;
    }

    dayofwork::Till till{};
    QString slip;
    int step = 0;
    int receipts = 0;
};

} // namespace moneywindows

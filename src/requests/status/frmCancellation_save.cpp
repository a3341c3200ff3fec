// frmCancellation: Proceed. The checks run first and write nothing; then the
// cancellation runs in one transaction (per slip: every line, the slip's marks
// and queue numbers; per item: the chosen line), so a failure anywhere leaves
// every charge, request, stock figure, discount and fund balance as it was,
// and the window as the user left it for another try. The trail entry, the
// message and the closing come after the commit. Each line is reversed under
// the section it was charged in: with unified sections one save puts the lines
// of several sections on one slip, and the slip's cancellation takes them all.

#include "data/PatientLookups.h"
#include "data/StockCard.h"
#include "data/clsFunction.h"
#include "database/procedures/ReceiptOwners.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUps.h"
#include "pricing/clsPDAF.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/ChargeStatements.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/status/CancellationData.h"
#include "requests/status/CancellationValues.h"
#include "requests/status/frmCancellation.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HospitalInfo.h"
#include "state/RadioSetup.h"

#include <QPushButton>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;
namespace cs = ChargeStatements;

namespace {

const QString kCancellationTitle = forms::systemTitle();

chargeentry::SaveWrites &cancelWrites()
{
    static chargeentry::SaveWrites writes;
    return writes;
}

} // namespace

void frmCancellation::setFaultInjector(std::function<void(const QString &)> injector)
{
    cancelWrites().setFaultInjector(std::move(injector));
}

void frmCancellation::write(const QString &what, const std::function<void()> &statement)
{
    cancelWrites().write(what, statement);
}

// Proceed

void frmCancellation::cmdSave_Click()
{
    ValidateCancellation();
}

void frmCancellation::ValidateCancellation()
{
    if (txtReason->text().isEmpty() || txtReason->text() == u" "_s) {
        forms::MsgBox(u"Please Input a valid reason/remark before cancellation"_s,
                      forms::vbInformation,
                      kCancellationTitle);
        txtReason->setFocus();
        return;
    }
    if (gLoginID && !ModFunc::VerifyAdministrator()) {
        return;
    }
    SaveCancellation();
}

void frmCancellation::SaveCancellation()
{
    const bool slip = perSlip();
    if (!slip) {
        // Only a line the user chose is cancelled: the line the load left
        // highlighted is no choice.
        const int row = m_chosenRow;
        if (row < 1 || row > m_lineCount
            || (grdExams->TextMatrix(row, kCode).trimmed().isEmpty()
                && grdExams->TextMatrix(row, kRevenueID).trimmed().isEmpty())) {
            forms::MsgBox(
                u"The row being selected/ highlighted has no data. Please check your grid."_s,
                forms::vbCritical,
                kCancellationTitle);
            return;
        }
        if (!confirmLine(row)) {
            return;
        }
    }
    if (m_billed
        && forms::MsgBox(u"Are you sure you want to cancel charges? Patient is already billed?"_s,
                         forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion,
                         kCancellationTitle)
               != forms::vbYes) {
        return;
    }

    // The refusals come before the transaction, so no message waits while it
    // holds the database.
    const QList<int> rows = slip ? linesOfSlip() : QList<int>{m_chosenRow};
    for (const int row : rows) {
        if (slip
            && (grdExams->TextMatrix(row, kRequestNum).isEmpty() || txtCSlip->text().isEmpty())) {
            forms::MsgBox(u"There was a problem retrieving; Request number / Chargeslip. "_s
                          u"Cannot Proceed Cancellation."_s,
                          forms::vbCritical,
                          kCancellationTitle);
            return;
        }
        if (refusesInventory(row)) {
            return;
        }
    }

    try {
        // Rolled back, before the message below, unless committed.
        db::Transaction tx(appDb());
        for (const int row : rows) {
            if (!CancelChargeLine(row)) {
                return;
            }
        }
        if (slip) {
            QStringList sections;
            for (const int row : rows) {
                if (!sections.contains(lineSection(row))) {
                    sections << lineSection(row);
                }
            }
            write(u"slip marks"_s, [&] {
                for (const QString &section : std::as_const(sections)) {
                    CancellationData::MarkSlipCancelled(appDb(), section, txtCSlip->text());
                }
            });
            if (gQueueNumbersEnabled) {
                write(u"slip queue numbers"_s,
                      [&] { CancellationData::DeleteSlipQueueNumbers(appDb(), txtCSlip->text()); });
            }
        }
        tx.commit();
    } catch (const std::exception &e) {
        forms::MsgBox(QString::fromUtf8(e.what()), forms::vbCritical, kCancellationTitle);
        return;
    }

    chargeentry::afterSave(kCancellationTitle, [&] {
        gFunctions().Update_LogFile(gEmployeeCode,
                                    u"Click Save Cancelled exam of "_s + txtHospNo->text().trimmed()
                                        + u"; "_s);
    });
    txtSname->clear();
    forms::MsgBox(u"Record Successfully Cancelled."_s, forms::vbInformation, kCancellationTitle);
    unload();
}

// One line

bool frmCancellation::CancelChargeLine(int row)
{
    const auto cell = [&](int c) { return grdExams->TextMatrix(row, c); };
    const auto run = [](const QString &procedure, const QVariantList &args) {
        cancelWrites().run(appDb(), cs::Statement{procedure, QString(), args});
    };
    const QString admission = txtAdmNo->text().trimmed();
    const QString patientType
        = !admission.isEmpty() && admission.back().isDigit() ? u"I"_s : u"O"_s;
    const double amount = pricing::leadingNumber(cell(kAmount));
    const QString negatedAmount = QString::number(-amount, 'f', 2);
    const QString acting = ModFunc::ActingEmployeeCode();
    const QString revenue = cell(kRevenueID);
    // The line's own section and its type: another section's line of a
    // unified slip is reversed as that section's, never left standing.
    const QString section = lineSection(row);
    const QString gtype = section == gRevenueID
                              ? gGtype
                              : QString::number(ModFunc::GetRevenuetype(appDb(), section, false));
    // Every kind of line names its own request: the request the window was
    // opened for is only one of the slip's.
    const QString requestNum = cell(kRequestNum);
    const QString reason = cs::withBackticks(txtReason->text());
    const auto audit = [&](const QString &action) {
        run(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
            {acting,
             gSectionForm,
             QString(action + u"; IDNUM:"_s + txtAdmNo->text() + u"CSNO.:"_s + txtCSlip->text())});
    };

    // A fee listed with the slip that fell with its exam, cancelled before it
    // in this save, was reversed with the exam: nothing of it is left.
    if (chargeentry::isDoctorFeeDepartment(revenue)
        && !CancellationData::RequestOpen(appDb(), requestNum)) {
        return true;
    }
    if (revenue == section) {
        if (database::isReceiptSlip(appDb(), txtCSlip->text())) {
            run(u"RADIOLOGY..spRadio_CashCancellation"_s,
                {gtype,
                 requestNum,
                 txtAdmNo->text(),
                 cell(kCode),
                 cell(kAmount),
                 txtCSlip->text()});
            // A paid exam drew on the fund and issued its build supplies as
            // any other out-patient exam: both go back.
            reverseFund(section, section, -amount, cell(kCode), requestNum);
            PostSuppliesToStockCard(txtCSlip->text(), QString::number(row), requestNum);
        } else if (patientType == u"I"_s) {
            run(u"RADIOLOGY..spRadio_InCancellation3"_s,
                {gtype,
                 requestNum,
                 txtAdmNo->text(),
                 cell(kCode),
                 cell(kAmount),
                 txtCSlip->text(),
                 acting,
                 section});
            run(u"Radiology..spRadio_SaveRevokeCharges"_s, {section, requestNum, acting, reason});
            audit(u"CANCEL IPD REQUEST"_s);
            PostSuppliesToStockCard(txtCSlip->text(), QString::number(row), requestNum);
        } else {
            run(u"RADIOLOGY..spRadio_OutCancellation3"_s,
                {gtype,
                 requestNum,
                 txtAdmNo->text(),
                 cell(kCode),
                 cell(kAmount),
                 txtCSlip->text(),
                 acting,
                 section});
            run(u"Radiology..spRadio_SaveRevokeCharges_New"_s,
                {section, requestNum, acting, reason});
            audit(u"CANCEL OPD REQUEST"_s);
            reverseFund(section, section, -amount, cell(kCode), requestNum);
            PostSuppliesToStockCard(txtCSlip->text(), QString::number(row), requestNum);
        }
    } else if (chargeentry::isDoctorFeeDepartment(revenue)) {
        run(u"RADIOLOGY..spRadio_DoctorCharge1"_s,
            {patientType,
             txtCSlip->text(),
             txtAdmNo->text(),
             cell(kCode),
             negatedAmount,
             Session::currentEmployeeCode(),
             txtHospNo->text(),
             StoredProcs::GetAccountNum(appDb(), txtAdmNo->text())});
        run(u"RADIOLOGY..spRadio_CancelRequestOnly"_s, {section, requestNum});
        reverseFund(section, revenue, amount, cell(kCode), requestNum);
    } else if (!cell(kLocationID).isEmpty()) {
        if (refusesInventory(row)) {
            return false;
        }
        if (CheckInventoryCancelled(cell(kCode), gCancelRefNum)) {
            returnSupplyLine(row);
        }
        run(u"RADIOLOGY..spRadio_CancelRequestOnly"_s, {section, requestNum});
        // A supply a receipt paid is the cashier's again, as a paid exam is.
        if (database::isReceiptSlip(appDb(), txtCSlip->text())) {
            write(u"receipt line"_s, [&] {
                database::reopenReceiptLine(appDb(), txtCSlip->text(), cell(kCode), section);
            });
        }
        // The out-patient save draws a supply line on the fund too.
        reverseFund(section, section, -amount, cell(kCode), requestNum);
    }
    if (gQueueNumbersEnabled) {
        write(u"queue number"_s,
              [&] { CancellationData::DeleteClosedQueueNumbers(appDb(), txtCSlip->text()); });
    }
    return true;
}

// The section a line was charged in; the current one for a line that does
// not say.
QString frmCancellation::lineSection(int row) const
{
    const QString section = m_lineSections.value(row);
    return section.isEmpty() ? gRevenueID : section;
}

// Per item the clerk confirms the line about to go: its code, exam and amount.
bool frmCancellation::confirmLine(int row)
{
    const QString question = u"Cancel "_s + grdExams->TextMatrix(row, kCode).trimmed() + u" "_s
                             + grdExams->TextMatrix(row, kDescription).trimmed() + u", amount "_s
                             + grdExams->TextMatrix(row, kAmount) + u"?"_s;
    return forms::MsgBox(question,
                         forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion,
                         kCancellationTitle)
           == forms::vbYes;
}

QList<int> frmCancellation::linesOfSlip() const
{
    QList<int> rows;
    for (int row = 1; row <= m_lineCount; ++row) {
        rows.append(row);
    }
    return rows;
}

// A supply line goes back only to central supply or the pharmacy.
bool frmCancellation::refusesInventory(int row)
{
    const QString revenue = grdExams->TextMatrix(row, kRevenueID);
    const QString inventory = grdExams->TextMatrix(row, kInventoryCode);
    if (revenue == lineSection(row) || chargeentry::isDoctorFeeDepartment(revenue)
        || grdExams->TextMatrix(row, kLocationID).isEmpty() || inventory == u"CS"_s
        || inventory == u"PH"_s) {
        return false;
    }
    forms::MsgBox(u"Inventory code '"_s + inventory + u"' is invalid!"_s,
                  forms::vbCritical,
                  kCancellationTitle);
    return true;
}

// The fund payments saved for the line (its request) are reversed for what
// was posted, whatever amount is handed over, in the section the line was
// charged in.
void frmCancellation::reverseFund(const QString &section,
                                  const QString &revenueID,
                                  double amount,
                                  const QString &itemID,
                                  const QString &requestNum)
{
    if (!HospitalInfo::sponsorFundsOn()) {
        return;
    }
    if (!m_fund) {
        m_fund = std::make_unique<clsPDAF>(appDb());
    }
    m_fund->DeptID = section;
    m_fund->DrCr = u"C"_s;
    m_fund->HospNum = txtHospNo->text().trimmed();
    m_fund->IdNum = txtAdmNo->text().trimmed();
    m_fund->ItemAmount = amount;
    m_fund->ItemID = itemID;
    m_fund->RefNum = txtCSlip->text();
    m_fund->RevenueID = revenueID;
    m_fund->UserID = Session::currentEmployeeCode();
    m_fund->LineRequestNum = requestNum;
    write(u"fund reversal"_s, [&] { m_fund->With_SavedPayment(); });
}

void frmCancellation::returnSupplyLine(int row)
{
    const auto cell = [&](int c) { return grdExams->TextMatrix(row, c); };
    ModFunc::StockCardLine line;
    line.InventoryCode = cell(kInventoryCode);
    line.HospNum = txtHospNo->text();
    line.IdNum = txtAdmNo->text();
    line.ItemID = cell(kCode);
    line.RefNum = txtCSlip->text();
    line.Quantity = -pricing::leadingNumber(cell(kQuantity));
    line.Price = -pricing::leadingNumber(cell(kAmount));
    line.LocationID = cell(kLocationID);
    write(u"stock return"_s, [&] { ModFunc::PostDrugStockCardReturn(line, QString(), 0); });
}

// The build supplies

void frmCancellation::InitSuppliesGrid()
{
    m_supplies = std::make_unique<chargeentry::BuildSupplies>(*grdSupplies);
    m_supplies->init();
}

void frmCancellation::LoadExamSupplies()
{
    for (int row = 1; row <= m_lineCount; ++row) {
        grdExams->setRow(row);
        const QString code = grdExams->TextMatrix(row, kCode).trimmed();
        if (!code.isEmpty()) {
            LoadBuildSupplies(code, grdExams->TextMatrix(row, kRevenueID), QString::number(row));
        }
    }
}

void frmCancellation::LoadBuildSupplies(const QString &examCode,
                                        const QString &revenueID,
                                        const QString &row)
{
    m_supplies->load(chargeentry::buildSupplies(appDb(), revenueID, examCode), row);
}

// The exam's build supplies go back to stock as the slip's stock card issued
// them for the exam's request: each item from its location, for what is still
// out, whatever the exam's build lists today. Supplies issued before issues
// named their exam are told only by the slip, item and location: the exam's
// listed supplies go back, each no more than those unnamed issues still hold.
void frmCancellation::PostSuppliesToStockCard(const QString &reference,
                                              const QString &examRow,
                                              const QString &requestNum)
{
    namespace sc = chargeentry::supplycol;
    const auto giveBack = [&](const CancellationData::IssuedSupply &supply, bool named) {
        ModFunc::StockCardLine line;
        line.InventoryCode = supply.inventoryCode.isEmpty() ? u"CS"_s : supply.inventoryCode;
        line.HospNum = txtHospNo->text();
        line.IdNum = txtAdmNo->text();
        line.ItemID = supply.itemID;
        line.RefNum = reference;
        line.Quantity = -supply.quantity;
        line.LocationID = supply.locationID;
        line.RoomID = txtRoomNo->text();
        if (named) {
            line.RequestNum = requestNum.trimmed();
        }
        write(u"build supply return"_s,
              [&] { ModFunc::PostDrugStockCardReturn(line, QString(), 0); });
    };
    if (const auto issued = CancellationData::IssuedBuildSupplies(appDb(), reference, requestNum)) {
        for (const CancellationData::IssuedSupply &supply : *issued) {
            giveBack(supply, true);
        }
        return;
    }
    for (int r = 1; r < grdSupplies->Rows(); ++r) {
        const QString code = grdSupplies->TextMatrix(r, sc::Code);
        if (code.isEmpty() || grdSupplies->TextMatrix(r, sc::ExamRow) != examRow) {
            continue;
        }
        CancellationData::IssuedSupply supply{code,
                                              grdSupplies->TextMatrix(r, sc::Location),
                                              grdSupplies->TextMatrix(r, sc::InventoryCode)};
        supply.quantity = std::min(
            pricing::leadingNumber(grdSupplies->TextMatrix(r, sc::Quantity)),
            CancellationData::UnnamedBuildSupplyLeft(appDb(), reference, code, supply.locationID));
        if (supply.quantity > 0) {
            giveBack(supply, false);
        }
    }
}

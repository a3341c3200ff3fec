// frmReceivableEntry: Save and Save/Print, the charge slip and request form,
// and the file numbers. A late charge lands on a bill already made, so the
// save's checks write nothing, and every write of the save (the slip number,
// each line's charge, doctor charge, stock-card issue and request row, and the
// account's mark) runs in one transaction: a failure leaves no row and no slip
// number taken, and the window stays as the clerk left it for another try. The
// audit row, the trail, the printing and the closing come after the commit.

#include "data/ChargeSlipNumbers.h"
#include "data/ReportRunner.h"
#include "data/StockCard.h"
#include "data/clsFunction.h"
#include "database/procedures/ReceiptOwners.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Report.h"
#include "pricing/MarkUps.h"
#include "requests/chargeentry/ChargeForms.h"
#include "requests/chargeentry/FileNumberFrame.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/inpatient/InPatientStatements.h"
#include "requests/outpatient/OutPatientStatements.h"
#include "requests/receivables/LateChargeStatements.h"
#include "requests/receivables/ReceivableData.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QApplication>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;
namespace cs = ChargeStatements;
namespace lc = LateChargeStatements;

namespace {

chargeentry::SaveWrites &saveWrites()
{
    static chargeentry::SaveWrites writes;
    return writes;
}

QString receiptRefusal(const QString &receipt, const QStringList &lines)
{
    return u"These exams are not paid with O.R. # "_s + receipt + u", or were served already:\n"_s
           + lines.join(u'\n');
}

// Amounts reach the bill with two decimals: one that rounds to "0.00" is none.
bool isZeroAmount(double amount)
{
    return std::abs(amount) < 0.005;
}

} // namespace

void frmReceivableEntry::setSaveFaultInjector(std::function<void(const QString &)> injector)
{
    saveWrites().setFaultInjector(std::move(injector));
}

void frmReceivableEntry::write(const QString &what, const std::function<void()> &statement)
{
    saveWrites().write(what, statement);
}

// Save and Save/Print

void frmReceivableEntry::cmdSave_Click()
{
    saveFromButton(false);
}

void frmReceivableEntry::cmdPrint_Click()
{
    saveFromButton(true);
}

void frmReceivableEntry::saveFromButton(bool print)
{
    if (!chargeentry::settleOpenCell(*this, print ? u"Save/Print"_s : u"Save"_s) || !checkBeforeSave()) {
        return;
    }
    QString slip;
    if (!chargeentry::runSave([&] { return SaveCharges(slip); })) {
        return;
    }
    // Committed: whatever fails from here on is shown under the window's title
    // and the window still closes, so the save cannot be pressed again.
    const auto afterSave = std::bind_front(chargeentry::afterSave, kTitle);
    if (print) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    afterSave([&] {
        cs::run(appDb(),
                OutPatientStatements::auditLog(ModFunc::ActingEmployeeCode(),
                                               gSectionForm,
                                               print,
                                               txtHospNo->text(),
                                               txtOPDNo->text()));
    });
    afterSave([&] {
        gFunctions().Update_LogFile(gEmployeeCode,
                                    print ? u"Click Save and Print; "_s : u"Click Save; "_s);
    });
    if (print) {
        // Exactly the slip this save used: the save takes one number from the
        // current section's counter (or the O.R. number) and refuses lines of
        // other sections, so there is no other section's slip to print, and
        // none an earlier save or another window left behind.
        afterSave([&] { PrintChargeSlip(slip); });
        QApplication::restoreOverrideCursor();
    }
    unload();
}

// The lines' kinds and the save's checks

frmReceivableEntry::LineKind frmReceivableEntry::lineKind(int row) const
{
    const QString code = grdTable->TextMatrix(row, col::Code);
    if (code.isEmpty()) {
        return LineKind::None;
    }
    const QString department = grdTable->TextMatrix(row, col::Department);
    if (department == gRevenueID) {
        return LineKind::Exam;
    }
    // "RD" and "SN" fees, which the line entry takes, are charged as "MD" and
    // "RS" fees are.
    if (chargeentry::isDoctorFeeDepartment(department)) {
        return LineKind::DoctorFee;
    }
    if (!grdTable->TextMatrix(row, col::LocationID).isEmpty()) {
        return LineKind::Supply;
    }
    if (ModFunc::GetRevenuetype(appDb(), department, false) > 0) {
        return LineKind::OtherSection;
    }
    return LineKind::Other;
}

// A line paid with a receipt may carry no amount, but never lacks a quantity.
bool frmReceivableEntry::refuseMissingAmount(bool orPayment)
{
    for (int row = 1; row < grdTable->Rows(); ++row) {
        const bool missing
            = orPayment ? pricing::leadingNumber(grdTable->TextMatrix(row, col::Quantity)) <= 0
                        : isZeroAmount(pricing::leadingNumber(grdTable->TextMatrix(row, col::Amount)));
        if (grdTable->TextMatrix(row, col::Code).trimmed().isEmpty() || !missing) {
            continue;
        }
        forms::MsgBox(u"Please indicate the quantity for the exam '"_s
                          + grdTable->TextMatrix(row, col::Exam).trimmed() + u"'."_s,
                      forms::vbInformation,
                      u"Outpatient Charges"_s);
        // The cursor goes to the Quantity of the line it is on.
        grdTable_LeaveCell();
        grdTable->setCol(col::Quantity);
        grdTable_EnterCell();
        return true;
    }
    return false;
}

// One slip belongs to one section: exam lines of another section are named
// and the save refused before a number is taken, rather than left out.
bool frmReceivableEntry::refuseOtherSections()
{
    QStringList lines;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        if (lineKind(row) == LineKind::OtherSection) {
            lines << grdTable->TextMatrix(row, col::Department) + u" "_s
                         + grdTable->TextMatrix(row, col::Code) + u" "_s
                         + grdTable->TextMatrix(row, col::Exam).trimmed();
        }
    }
    if (lines.isEmpty()) {
        return false;
    }
    forms::MsgBox(u"These exams belong to another section and cannot be saved under "_s + gRevenueID
                      + u":\n"_s + lines.join(u'\n')
                      + u"\nPlease save the charges of each section separately."_s,
                  forms::vbExclamation,
                  kTitle);
    return true;
}

// A credit is the credit memo's: a line below zero is named and the save
// refused.
bool frmReceivableEntry::refuseNegativeAmount()
{
    for (int row = 1; row < grdTable->Rows(); ++row) {
        if (lineKind(row) == LineKind::None
            || pricing::leadingNumber(grdTable->TextMatrix(row, col::Amount)) >= 0) {
            continue;
        }
        forms::MsgBox(u"The amount of '"_s + grdTable->TextMatrix(row, col::Exam).trimmed()
                          + u"' is below zero. A credit is made with a credit memo."_s,
                      forms::vbExclamation,
                      kTitle);
        return true;
    }
    return false;
}

// An O.R. number serves only what the patient paid with it and no request has
// served yet: every exam line must have its paid line under the receipt.
bool frmReceivableEntry::refuseReceipt(const QString &receipt)
{
    receivables::ReceiptLines paid
        = receivables::receiptLines(appDb(), receipt, txtHospNo->text(), gRevenueID);
    if (!paid.paysPatient) {
        forms::MsgBox(u"O.R. # "_s + receipt + u" is not a paid receipt of this patient."_s,
                      forms::vbExclamation,
                      kTitle);
        return true;
    }
    QStringList lines;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        if (lineKind(row) != LineKind::Exam) {
            continue;
        }
        const QString code = grdTable->TextMatrix(row, col::Code);
        if (!paid.unservedItems.removeOne(code)) {
            lines << code + u" "_s + grdTable->TextMatrix(row, col::Exam).trimmed();
        }
    }
    if (lines.isEmpty()) {
        return false;
    }
    forms::MsgBox(receiptRefusal(receipt, lines), forms::vbExclamation, kTitle);
    return true;
}

// A doctor's fee is not charged with an O.R. payment: the clerk is told which
// fees stay out and what the save charges, and chooses.
bool frmReceivableEntry::refuseFeesWithReceipt()
{
    QStringList fees;
    double charged = 0;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        const double amount = pricing::leadingNumber(grdTable->TextMatrix(row, col::Amount));
        const LineKind kind = lineKind(row);
        if (kind == LineKind::DoctorFee) {
            fees << grdTable->TextMatrix(row, col::Exam).trimmed() + u" "_s
                        + pricing::amountText(amount);
        } else if (kind == LineKind::Exam || kind == LineKind::Supply) {
            charged += amount;
        }
    }
    if (fees.isEmpty()) {
        return false;
    }
    return forms::MsgBox(
               u"Doctors' fees are not charged with an O.R. payment; these are left out:\n"_s
                   + fees.join(u'\n') + u"\nSave the other lines, "_s + pricing::amountText(charged)
                   + u", without them?"_s,
               forms::vbYesNo | forms::vbQuestion,
               kTitle)
           != forms::vbYes;
}

// The save

QList<chargeentry::HeaderBox> frmReceivableEntry::sizedHeaderBoxes()
{
    return {{txtHospNo, u"HospNum"_s, u"Hospital No."_s},
            {txtAdmNo, u"IdNum"_s, u"Adm No."_s},
            {txtOPDNo, u"IdNum"_s, u"Adm No."_s},
            {txtRoomNo, u"RoomID"_s, u"Room No."_s},
            {txtDoctorID, u"RequestDoctorCode"_s, u"Attending Doctor"_s},
            {txtDoctor, u"RequestDoctorName"_s, u"Attending Doctor"_s},
            {txtORNo, u"RefNum"_s, u"O.R. #"_s}};
}

bool frmReceivableEntry::SaveCharges(QString &slip)
{
    // A receipt the cashier recorded as paid is one whatever its prefix or
    // letter case, under the number as recorded; a number typed with "OR"
    // that no paid line carries is still taken as one.
    const std::optional<QString> recorded = database::recordedReceipt(appDb(), txtORNo->text());
    const bool orPayment = recorded || txtORNo->text().startsWith(u"OR"_s);
    const QString receipt = recorded.value_or(txtORNo->text().trimmed());
    if (!chargeentry::saveOpens(
            *this,
            appDb(),
            m_grid,
            {.header = sizedHeaderBoxes(),
             .quantitiesRefused = [&] { return refuseMissingAmount(orPayment); },
             .maximumTitle = u"Outpatient Charges"_s,
             .linesRefused = [this] { return refuseNegativeAmount() || refuseOtherSections(); },
             .title = kTitle})) {
        return false;
    }
    if (orPayment && (refuseReceipt(receipt) || refuseFeesWithReceipt())) {
        return false;
    }

    // Billing may have closed the account while the window was open: the flag
    // is read again where the charges are written.
    QString closed;
    QString served;
    QString taken;
    {
        db::Transaction tx(appDb());
        if (receivables::isAccountClosed(appDb(), txtOPDNo->text().trimmed()).value_or(false)) {
            closed = receivables::accountClosedMessage();
        } else {
            if (orPayment) {
                taken = receipt;
            } else {
                write(u"charge-slip number"_s,
                      [&] { taken = StoredProcs::GetNextChargeSlipNum(appDb(), false); });
            }
            served = postLines(taken, orPayment ? receipt : QString());
            if (served.isEmpty()) {
                saveWrites().run(appDb(), lc::updateReceivableOtherInfo(txtOPDNo->text()));
                tx.commit();
            }
        }
    }
    // Rolled back: nothing written, no number taken.
    if (!closed.isEmpty()) {
        forms::MsgBox(closed, forms::vbInformation, u"Message"_s);
        return false;
    }
    if (!served.isEmpty()) {
        forms::MsgBox(receiptRefusal(receipt, {served}), forms::vbExclamation, kTitle);
        return false;
    }
    slip = taken;
    forms::MsgBox(u"Requests have been saved."_s, forms::vbInformation, QString());
    return true;
}

QString frmReceivableEntry::postLines(const QString &slip, const QString &receipt)
{
    const bool orPayment = !receipt.isEmpty();
    const QString idNum = txtOPDNo->text();
    const bool inPatient = receivables::isInPatientNumber(idNum);
    const QString acting = ModFunc::ActingEmployeeCode();
    const cs::Diagnosis diagnosis = frmAddInfo->diagnosis();
    const auto run = [](const cs::Statement &s) { saveWrites().run(appDb(), s); };

    for (int row = 1; row < grdTable->Rows(); ++row) {
        const auto cell = [&](int c) { return grdTable->TextMatrix(row, c); };
        const double amount = pricing::leadingNumber(cell(col::Amount));
        switch (lineKind(row)) {
        case LineKind::Exam: {
            if (orPayment) {
                bool held = false;
                write(u"receipt line"_s, [&] {
                    held = receivables::holdReceiptLine(
                        appDb(), receipt, txtHospNo->text(), cell(col::Code), gRevenueID);
                });
                if (!held) {
                    // Served elsewhere since the check before the save.
                    return cell(col::Code) + u" "_s + cell(col::Exam).trimmed();
                }
                run(OutPatientStatements::cashUpdate(receipt, cell(col::Code), gRevenueID));
            }
            lc::ExamCharge charge;
            charge.gtype = gGtype;
            charge.idNum = idNum;
            charge.code = cell(col::Code);
            charge.description = cell(col::Exam);
            charge.quantity = cell(col::Quantity);
            charge.amount = amount;
            charge.hospNum = txtHospNo->text();
            charge.doctorCode = txtDoctorID->text();
            charge.room = txtRoomNo->text();
            charge.actingEmployee = acting;
            charge.slip = slip;
            if (gSectionForm == u"XRAY"_s) {
                for (int f = 0; f < 7; ++f) {
                    charge.films[std::size_t(f)] = cell(col::FirstFilm + f);
                }
            }
            charge.doctorName = txtDoctor->text();
            charge.portable = chkPortable->Value() == forms::vbChecked ? 1 : 0;
            charge.department = cell(col::Department);
            run(inPatient ? lc::saveInCharge(charge) : lc::saveOutCharge(charge));
            break;
        }
        case LineKind::DoctorFee:
            // A fee paid with the receipt is the cashier's.
            if (orPayment) {
                break;
            }
            run(inPatient ? InPatientStatements::doctorCharge(slip,
                                                              idNum,
                                                              cell(col::Code),
                                                              cs::amountText(amount),
                                                              acting,
                                                              cell(col::Department))
                          : OutPatientStatements::doctorCharge(
                              slip, idNum, cell(col::Code), amount, acting, cell(col::Department)));
            // The fee's request, which the slip, the credit memo, the ledger
            // and the fee lists read, as every charge window writes it.
            run(cs::saveRequestLong(feeRequest(row, slip, acting, diagnosis)));
            break;
        case LineKind::Supply: {
            ModFunc::StockCardLine line;
            line.InventoryCode = cell(col::InventoryCode);
            line.HospNum = txtHospNo->text();
            line.IdNum = txtAdmNo->text();
            line.ItemID = cell(col::Code);
            line.RefNum = slip;
            line.Quantity = pricing::leadingNumber(cell(col::Quantity));
            line.Price = amount;
            line.LocationID = cell(col::LocationID);
            line.RoomID = txtRoomNo->text();
            write(u"stock card"_s, [&] { ModFunc::PostDrugStockCardIssue(line); });
            run(lc::saveRequestOnly({gRevenueID,
                                     txtHospNo->text(),
                                     txtAdmNo->text(),
                                     cell(col::Code),
                                     txtDoctorID->text(),
                                     cell(col::Quantity),
                                     amount,
                                     txtRoomNo->text(),
                                     slip,
                                     cell(col::Department),
                                     Session::currentEmployeeCode(),
                                     diagnosis}));
            break;
        }
        case LineKind::None:
        case LineKind::OtherSection: // refused before the transaction
        case LineKind::Other:
            break;
        }
    }
    return {};
}

cs::RequestLong frmReceivableEntry::feeRequest(int row,
                                               const QString &slip,
                                               const QString &acting,
                                               const cs::Diagnosis &diagnosis) const
{
    cs::RequestLong r = m_header.request(slip, acting, diagnosis);
    // A late charge is never STAT.
    r.column40 = u"Routine"_s;
    return m_grid.lineRequest(row, r);
}

// The charge slip and the request form

void frmReceivableEntry::PrintChargeSlip(const QString &slip)
{
    namespace cf = chargeentry;
    const QString database = u"RADIOLOGY"_s;
    // The request form's first five values: the slip, the section, the
    // hospital's name, address and title.
    const QVariantList formValues = cf::requestFormValues(slip, QString(), QString()).mid(0, 5);
    // The photo shows the patient of the slip.
    const QString hospNum = txtHospNo->text().trimmed();
    if (gAutoPrintForms) {
        if (cf::loadChargeSlip(slip, txtOPDNo->text())) {
            cf::showLoadedForm(true);
        }
        if (gOPDRequestForm && cf::loadRequestFormValues(formValues, hospNum)) {
            cf::showLoadedForm(true);
        }
        return;
    }
    ModFunc::LoadAndShowReport(database,
                               cf::chargeSlipTemplate(),
                               u"CHARGESLIP"_s,
                               false,
                               cf::chargeSlipValues(slip, txtOPDNo->text()));
    if (!gOPDRequestForm) {
        return;
    }
    if (!gRequestFormPhoto) {
        ModFunc::LoadAndShowReport(
            database, cf::requestFormTemplate(), u"REQUESTFORM"_s, false, formValues);
        return;
    }
    if (cf::loadRequestFormValues(formValues, hospNum)) {
        gReport->setTitle(gCompanyName);
        gReport->setComments(gCompanyAddress);
        ModFunc::ShowReport(false, u"REQUESTFORM"_s, false, 1, {}, {}, {}, {}, {});
    }
}

// File numbers: the shared frame, with the header's patient.

void frmReceivableEntry::cmdFileNum_Click()
{
    fraFileNumber->cmdFileNum_Click();
}

void frmReceivableEntry::txtFileNumber_Validate()
{
    fraFileNumber->txtFileNumber_Validate();
}

void frmReceivableEntry::CmdNewFileNo_Click()
{
    fraFileNumber->CmdNewFileNo_Click();
}

void frmReceivableEntry::CheckNewFileNumber()
{
    fraFileNumber->ConfirmNewFileNumber();
}

void frmReceivableEntry::cmdSaveFileNum_Click()
{
    fraFileNumber->cmdSaveFileNum_Click();
}

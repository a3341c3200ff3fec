// frmAssess's exam look-up with the assessment rates, the fee line of a
// doctor, the reader's fee, and the line amount and gross.
#include "data/PatientLookups.h"
#include "data/RateLookups.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUpController.h"
#include "requests/cash/AssessData.h"
#include "requests/cash/frmAssess.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/ExamRates.h"
#include "requests/chargeentry/PriceListData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "worklist/WorklistData.h"

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;
namespace acol = chargeentry::assesscol;

// Exam look-up

bool frmAssess::SelectExam(QString &criteria)
{
    // The answer is true only when the handler ran through and an exam was chosen. Since chosen
    // starts false, a selectExam that breaks off part way cannot pass for a choice.
    bool chosen = false;
    const bool ran = runHandler([&] { chosen = selectExam(criteria); },
                                forms::ErrorBox{QString(), QString(), forms::vbOKOnly, QString()});
    return ran && chosen;
}

// Works on the current grid row and fills it only after the look-up, the rate and the duplicate
// test have passed; on false none of the line's item cells has been filled here.
bool frmAssess::selectExam(QString &criteria)
{
    // The set-up must be loaded before the search and the rate. With separate sections only the
    // mark-up is loaded, and a line without a department code falls back on gRevenueID.
    if (gUnifiedSections) {
        StoredProcs::LoadMarkupSetup(gRowDeptCode);
        StoredProcs::SetCurrentSection(gRowDeptCode);
        StoredProcs::LoadRadioSetup(gRevenueID);
    } else {
        StoredProcs::LoadMarkupSetup(gRowDeptCode.isEmpty() ? gRevenueID : gRowDeptCode);
    }
    gCodeSearch->SearchMode = true;
    const QString idNum = txtIDNum->text().trimmed();
    const QString roomClass = ModFunc::GetRoomClass(idNum);
    const int row = grdTable->Row();
    const QString department = m_grid.cell(row, col::Department);

    // The searches are tried in the order given and the first hit wins. Its rule is kept with it,
    // because the rate below is figured by the rule of the search that found the exam.
    std::optional<chargeentry::AssessSearch> found;
    for (const auto &s : chargeentry::assessmentSearches(gSectionForm, department, gRevenueID)) {
        if (s.search.kind == 21) {
            gCodeSearch->OtherSectionID = department;
        }
        if (gCodeSearch->SearchListing(criteria, s.search.kind)) {
            found = s;
            break;
        }
    }
    // A clerk who cancelled the list gets no message; only a search that ran out without a hit is
    // reported.
    if (!found) {
        if (!gCodeSearch->Cancelled) {
            forms::MsgBox(u"Item does not exists."_s, forms::vbOKOnly | forms::vbExclamation);
        }
        return false;
    }
    const chargeentry::ExamRecord exam
        = chargeentry::examRecord(gCodeSearch->clsSearch(), found->search);
    // Neither In Patients nor walk-in checked means an out-patient. The room class and the ER
    // state come from the admission number on the screen, not from the exam.
    chargeentry::AssessmentRateInput in;
    in.rule = found->rule;
    in.patient = optConfined->isChecked() ? chargeentry::AssessPatient::InPatient
                 : optWalkin->isChecked() ? chargeentry::AssessPatient::Walkin
                                          : chargeentry::AssessPatient::OutPatient;
    in.evaluCashBaseIPD = gEvaluCashBaseIPD;
    in.evaluCashBaseOPD = gEvaluCashBaseOPD;
    in.evaluCashBaseWalkIn = gEvaluCashBaseWalkIn;
    in.cashBasis = gCashBasis;
    in.roomClass = roomClass;
    in.icuRule = gICURoomClassRule;
    in.er = StoredProcs::IsERPatient(txtIDNum->text());
    std::copy(exam.rates.begin(), exam.rates.end(), in.rates.begin());
    // Set after the copy, so rateI is what stands at index 8 whatever the copied rates hold.
    in.rates[8] = exam.rateI;
    const double rate = chargeentry::assessmentRate(in).rate;

    // Closed is the default. When the exam has an open-quantity answer it also sets the column
    // lock; without one the lock stays as it was. validateItemCode reads gOpenQuantity for its
    // move to the next cell.
    gOpenQuantity = u"0"_s;
    if (const auto open = chargeentry::openQuantity(appDb(), gRevenueID, exam.code)) {
        gOpenQuantity = *open ? u"1"_s : u"0"_s;
        m_grid.ColLocked[col::Quantity] = !*open;
    }
    // The add-on is a supplement to the rate: a rate of 500 with an add-on of 100 gives a portable
    // price of 600.
    const double portable = rate + pricing::portableAddOn(m_portable, rate);

    // The editor is closed first, then the cell emptied, then the editor opened again, so that it
    // loads the empty text and not the refused code.
    if (IsDuplicateEntry(row, exam.code, department)) {
        forms::MsgBox(u"Exam already selected."_s, forms::vbExclamation | forms::vbOKOnly, kTitle);
        grdTable_LeaveCell();
        m_grid.setCurrent(grdTable->Col(), QString());
        grdTable_EnterCell();
        return false;
    }
    m_grid.setCell(row, col::Code, exam.code);
    m_grid.setCell(row, col::Exam, exam.name);
    m_grid.setCell(row, acol::Regular, pricing::amountText(rate));
    m_grid.setCell(row, acol::Portable, pricing::amountText(portable));
    // Up to 15 significant digits, not two decimals: a fee of 150.125 stays 150.125, and
    // grossOfLines counts it as written.
    m_grid.setCell(
        row, acol::ReaderFee, QString::number(GetReaderFee(department, exam.code), 'g', 15));
    m_grid.setCell(row,
                   col::Price,
                   chkPortable->isChecked() ? pricing::amountText(portable)
                                            : pricing::amountText(rate));
    m_grid.setCell(row, acol::Classification, exam.classification);
    // The column holds the reverse of the exam's flag: N becomes Y, and anything else becomes N.
    // The editor stops at the amount only on a Y.
    m_grid.setCell(row, acol::FixedPrice, exam.fixRate == u"N" ? u"Y"_s : u"N"_s);
    return true;
}

// The fee has no rate to look up, so price and amount are left blank; validateItemCode then
// unlocks the price for the clerk to type.
bool frmAssess::SelectDoctorFee(QString &criteria)
{
    gCodeSearch->SearchMode = true;
    if (!gCodeSearch->SearchListing(criteria, 1)) {
        return false;
    }
    const auto &doctor = gCodeSearch->DoctorRecord;
    const int row = grdTable->Row();
    m_grid.setCell(row, col::Code, doctor.ResultCode);
    m_grid.setCell(
        row, col::Exam, u"PROF. FEE: DR. "_s + doctor.LastName + u", "_s + doctor.FirstName);
    m_grid.setCell(row, col::Quantity, u"1"_s);
    m_grid.setCell(row, col::Price, QString());
    m_grid.setCell(row, col::Amount, QString());
    m_grid.setCell(row, acol::FixedPrice, u"Y"_s);
    return true;
}

// The item code goes as typed (leading zeros and letters kept), and the room
// class is the current patient's, so a new patient is never priced by the
// previous one's class.
double frmAssess::GetReaderFee(const QString &revenueID, const QString &itemID)
{
    const QString idNum = txtIDNum->text().trimmed();
    LastRoomClass = ModFunc::GetRoomClass(idNum);
    return cash::assessmentReaderFee(
        appDb(), revenueID, itemID, LastRoomClass, StoredProcs::IsERPatient(txtIDNum->text()));
}

// Line amount and gross

void frmAssess::ComputeLineAmount()
{
    // Price times quantity of the current row: 350.00 times 2 gives 700.00. The amount is written
    // before the mark-ups are set up and the total is taken, as the total reads it from the cell.
    const int row = grdTable->Row();
    m_grid.setCell(row,
                   col::Amount,
                   pricing::amountText(pricing::leadingNumber(m_grid.cell(row, col::Price))
                                       * pricing::leadingNumber(m_grid.cell(row, col::Quantity))));
    m_markUps->InitMarkUps();
    ComputeTotal();
}

// The gross is what the save writes: every line's amount, and a reader's fee
// exactly where the save writes a fee line for it.
void frmAssess::ComputeTotal()
{
    // Refreshes the room class as well as the gross; showGross alone does no patient look-up.
    LastRoomClass = ModFunc::GetRoomClass(txtIDNum->text().trimmed());
    showGross();
}

ris::Currency frmAssess::grossOfLines() const
{
    // A line's amount goes to the assessment with two decimals, its reader's
    // fee as typed.
    const auto money = [](const QString &text) {
        return ris::Currency::fromText(pricing::amountText(pricing::leadingNumber(text)))
            .value_or(ris::Currency());
    };
    // Summed in whole currency units, so many lines add up without floating-point drift. Row 0 is
    // not a line. Text that gives no currency value counts as zero. Coded lines of 700.00 and
    // 350.00 with one written fee of 150 make 1200.00.
    qint64 units = 0;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (m_grid.cell(r, col::Code).isEmpty()) {
            continue; // the save writes only coded lines
        }
        units += money(m_grid.cell(r, col::Amount)).units();
        const QString fee = m_grid.cell(r, acol::ReaderFee);
        if (cash::writesReaderFeeLine(m_grid.cell(r, acol::Reader), fee)) {
            units += ris::Currency::fromDouble(pricing::leadingNumber(fee))
                         .value_or(ris::Currency())
                         .units();
        }
    }
    return ris::Currency::fromUnits(units);
}

void frmAssess::showGross()
{
    // Without the box there is nothing to show, so a total asked for before buildLines has made it
    // is passed over.
    if (txtGross) {
        txtGross->setText(pricing::amountText(grossOfLines().toDouble()));
    }
}

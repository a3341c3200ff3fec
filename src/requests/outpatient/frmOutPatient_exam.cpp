// frmOutPatient's exam pricing, the special HMO rates of loaded lines, and the
// build supplies and films of its exam lines.
#include "data/PatientLookups.h"
#include "data/RateLookups.h"
#include "data/RequestLookups.h"
#include "lookups/clsLoadExam.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/ExamRates.h"
#include "requests/chargeentry/FilmEntry.h"
#include "requests/chargeentry/LineEntry.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/outpatient/frmOutPatient.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QGroupBox>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

// Prices an exam for the visit and fills its charge line, puts special HMO rates on loaded lines,
// and keeps each exam line's build supplies. SelectExam is the main path: it reads the visit's
// classes, finds the exam, works out a unit price and writes the price, fees, locks and amount
// into the current row. The caller must set ExamDeptCode first, as routeEntry does. The section's
// globals and the shared code search carry state between the steps, so their order counts.
// Supplies are filed under the row number of their exam, written as text.
QString frmOutPatient::GetBusinessClass(const QString &idNum)
{
    return chargeentry::businessClass(appDb(), idNum);
}

bool frmOutPatient::IsExamSelected(int row, const QString &code)
{
    grdTable->setRedraw(false);
    const bool found = m_grid.isExamSelected(row, code, gRevenueID);
    grdTable->setRedraw(true);
    return found;
}

// True means the line is filled and the cursor may move on; false keeps it on the code. The code
// is passed by reference to the search, which may replace it.
bool frmOutPatient::SelectExam(QString &code)
{
    const QString opd = opdNumber();
    const QString department = ExamDeptCode;
    // The visit's classes in one statement (the business class, the
    // emergency-room flag and the special HMO), read afresh for each line.
    const StoredProcs::VisitRateClasses visit
        = StoredProcs::ReadVisitRateClasses(appDb(), opd, gCompanyRates);
    chargeentry::PatientClasses patient;
    patient.businessClass = visit.businessClass;
    // Section and set-up are switched before the kind of search is chosen, since that choice reads
    // gSectionForm.
    if (gUnifiedSections) {
        StoredProcs::SetCurrentSection(department);
        StoredProcs::LoadRadioSetup(gRevenueID);
    }
    gCodeSearch->SearchMode = true;
    const chargeentry::ExamSearch search = chargeentry::examSearchFor(gSectionForm, department);
    // This kind of search takes the department through OtherSectionID, which therefore has to be
    // set before searchExam runs.
    if (search.kind == 21) {
        gCodeSearch->OtherSectionID = department;
    }
    // Nothing has been written to the row yet, so a search without a result leaves the line as it
    // was.
    if (!chargeentry::searchExam(code, search.kind)) {
        return false;
    }
    const chargeentry::ExamRecord exam = chargeentry::examRecord(gCodeSearch->clsSearch(), search);

    patient.hmoClass = StoredProcs::CheckIfHMO(opd);
    patient.er = visit.er;
    patient.specialHMO = visit.specialHMO;
    chargeentry::RateSettings settings{gSiteCode, gSetupCompany, gAllowERRate, gEROut, gCompanyRates};
    chargeentry::RateSources sources;
    // The rates are handed over as functions, so a look-up runs only if unitPrice calls for it.
    // They refer to this method's own variables and must not be kept beyond it.
    sources.rateI = [&] { return StoredProcs::GetRateI(exam.code); };
    sources.listingHMORate = [&](bool er) {
        return chargeentry::listingHMORate(appDb(), department, exam.code, er);
    };
    sources.specialHMORate = [&] {
        return StoredProcs::GetSpecialHMORate(exam.code, patient.specialHMO);
    };
    sources.hmoRateA = [&] { return ModFunc::GetHMORate(exam.code, u"A"_s).toDouble(); };
    const double price = chargeentry::unitPrice(search.rules, patient, settings, exam, sources).price;

    // The item's row of the section's price list, read once for the quantity
    // lock, the fees and the free-item flag.
    const ModFunc::PriceListItem listing(appDb(), gRevenueID, exam.code);
    // When the price list does not say whether the quantity is open, the column keeps the lock it
    // had, while gOpenQuantity goes back to "0".
    if (!exam.code.isEmpty()) {
        gOpenQuantity = u"0"_s;
        if (const auto open = listing.openQuantity()) {
            gOpenQuantity = *open ? u"1"_s : u"0"_s;
            m_grid.ColLocked[col::Quantity] = !*open;
        }
    }

    const int row = grdTable->Row();
    // Must come before the exam's code and name are written below, while the row still holds its
    // earlier details.
    if (NursingRequest) {
        chargeentry::letGoOfChangedWardLine(
            appDb(), m_grid, row, col::Reference, opd, exam.code, gRevenueID, kTitle);
    }
    const double readerFee = listing.readerFee(u"A"_s, false).toDouble();
    const double profFee = listing.profFee(u"A"_s).toDouble();
    m_grid.setCell(row, col::Code, exam.code);
    m_grid.setCell(row, col::Exam, exam.name);
    // A price of 0 is accepted only for a free item. The price-list row already read answers for
    // the section's own department; another department needs its own look-up.
    const bool free
        = price == 0
          && (department == gRevenueID ? listing.isFreeItem()
                                       : StoredProcs::IsFreeItem(department, exam.code));
    if (price == 0 && !free) {
        forms::MsgBox(u"Cannot process Zero Amount. Contact IT department for details."_s,
                      forms::vbCritical,
                      kTitle);
        return false;
    }
    // Both prices are kept on the line and the portable box chooses between them: with a price of
    // 1000 and an add-on of 200, Regular holds 1000, Portable 1200, and Price takes 1200 when the
    // box is ticked.
    const double portable = price + pricing::portableAddOn(m_portable, price);
    StoredProcs::CheckCurrentCharges(txtOPDNo->text(), gRevenueID, exam.code, exam.name);
    m_grid.setCell(row, col::Regular, pricing::amountText(price));
    m_grid.setCell(row, col::Portable, pricing::amountText(portable));
    m_grid.setCell(row,
                   col::Price,
                   chkPortable->Value() == forms::vbChecked
                       ? m_grid.cell(row, col::Portable)
                       : pricing::amountText(m_grid.number(row, col::Regular)));
    m_grid.setCell(row, col::CanEdit, price == 0 || gSectionForm == u"ULTRA" ? u"Y"_s : u"N"_s);
    m_grid.setCell(row, col::Classification, exam.classification);
    m_grid.setCell(row, col::ReaderFee, pricing::amountText(readerFee));
    m_grid.setCell(row, col::PFFee, pricing::amountText(profFee));
    // ISExamFixRate's answer from the rows read above where it can be: the
    // price-list row, or the exam master's row that the search just read.
    bool fixed = false;
    if (!clsLoadExam::hasOwnMaster(gRevenueID)) {
        // Only an explicit N leaves the price open. A price-list row without an answer gives an
        // empty text here and counts as fixed.
        fixed = listing.fixRate().value_or(QString()) != u"N"_s;
    } else if (!exam.code.isEmpty() && chargeentry::masterRevenueCode(search.kind) == gRevenueID) {
        // The exam just found can answer only if its search read this section's own master;
        // otherwise the question is asked afresh below.
        fixed = exam.fixRate != u"N"_s;
    } else {
        fixed = gLoadExam().ISExamFixRate(gRevenueID, exam.code);
    }
    m_grid.ColLocked[col::Price] = fixed;
    m_grid.setCell(row, col::FixedRate, fixed ? u"True"_s : u"False"_s);
    if (fixed) {
        // Overrides the N that an exam with a price was given above.
        m_grid.setCell(row, col::CanEdit, u"Y"_s);
    }
    // A quantity already on the line is kept, so changing the exam does not reset it.
    if (m_grid.cell(row, col::Quantity).isEmpty()) {
        m_grid.setCell(row, col::Quantity, u"1"_s);
    }
    double quantity = m_grid.number(row, col::Quantity);
    // A quantity that reads as zero is priced as one: at price 800 the amount is 800.
    if (quantity == 0) {
        quantity = 1;
    }
    m_grid.setCell(row, col::Amount, pricing::amountText(m_grid.number(row, col::Price) * quantity));
    if (gOPDDiscountEnabled) {
        PriceDiscount(row, quantity);
    }

    // Check_Code saw only the typed text. The exam's real code is known after the search, so the
    // test for a repeated exam is made again here.
    if (IsExamSelected(row, m_grid.cell(row, col::Code))) {
        forms::MsgBox(u"Exam already selected."_s, forms::vbExclamation, kTitle);
        // The box is closed before the row is emptied and opened again afterwards, over the
        // cleared cell.
        grdTable_LeaveCell();
        // The refused line keeps nothing of the exam, so nothing of it counts.
        m_grid.clearPricing(row);
        m_grid.setCell(row, grdTable->Col(), QString());
        ComputeTotal();
        grdTable_EnterCell();
        return false;
    }
    return true;
}

// Applies only with company rates on and a patient who has a special HMO; otherwise the loaded
// prices stand.
void frmOutPatient::InitSpecializedRates(const QString &idNum)
{
    if (!gCompanyRates) {
        return;
    }
    const QString special = StoredProcs::CheckIfSpecialHMO(idNum);
    if (special.isEmpty()) {
        return;
    }
    for (int r = 1; r < grdTable->Rows(); ++r) {
        const QString code = m_grid.cell(r, col::Code).trimmed();
        if (code.isEmpty()) {
            continue;
        }
        const double rate = StoredProcs::GetSpecialHMORate(code, special);
        // No special rate, given as 0, leaves the line's price alone. A rate of 450 with quantity
        // 2 sets price 450 and amount 900; the total boxes are not refilled here.
        if (rate != 0) {
            m_grid.setCell(r, col::Price, pricing::amountText(rate));
            m_grid.setCell(r, col::Amount, pricing::amountText(rate * m_grid.number(r, col::Quantity)));
        }
    }
}

// Supplies and films.

void frmOutPatient::InitSuppliesGrid()
{
    m_supplies.init();
}

void frmOutPatient::LoadBuildSupplies(const QString &examCode,
                                      const QString &revenueID,
                                      const QString &examRow)
{
    // The supplies are filed under the exam's row, which is how clearing and posting find them
    // again.
    m_supplies.load(chargeentry::buildSupplies(appDb(), revenueID, examCode), examRow);
}

void frmOutPatient::ClearExamSupplies(const QString &examRow)
{
    m_supplies.clear(examRow);
}

void frmOutPatient::followSettledLine(int row)
{
    // Build supplies follow a changed line only while gFilmStockCard is on.
    if (gFilmStockCard) {
        m_supplies.follow(appDb(), m_grid, row, gRevenueID);
    }
}

void frmOutPatient::LoadAllBuildSupplies()
{
    for (int r = 1; r < grdTable->Rows(); ++r) {
        const QString code = m_grid.cell(r, col::Code);
        if (!code.trimmed().isEmpty()) {
            // The row number is the key, so the same exam on rows 2 and 5 gets two sets, "2" and
            // "5". Rows without a code are skipped.
            LoadBuildSupplies(code, m_grid.cell(r, col::Department), QString::number(r));
        }
    }
}

void frmOutPatient::PostSuppliesToStockCard(const QString &reference,
                                            const QString & /*examCode*/,
                                            const QString &examRow,
                                            const QString &requestNum)
{
    // The row alone picks what is posted; the exam code passed in plays no part in it.
    m_supplies.postExamRow(
        examRow, {txtHospNo->text(), txtOPDNo->text(), txtRoomNo->text(), reference, requestNum});
}

void frmOutPatient::cmdSupplies_Click()
{
    fraSupplies->setVisible(!fraSupplies->isVisible());
    if (fraSupplies->isVisible()) {
        // Brought to the front whenever it is shown, so that overlapping panels do not hide it.
        fraSupplies->raise();
    }
}

void frmOutPatient::cmdFilm_Click()
{
    // The counts belong to the current row, so they are entered before the cursor moves on.
    chargeentry::EnterFilmCounts(*grdTable, grdTable->Row(), col::FirstFilm);
    grdTable_LeaveCell();
    MoveToNextCell();
    grdTable_EnterCell();
}

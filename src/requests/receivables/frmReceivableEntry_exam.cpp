// frmReceivableEntry's exam look-up and pricing, its supply lines and the
// build supplies of its exam lines.
#include "data/PatientLookups.h"
#include "data/RateLookups.h"
#include "data/RequestLookups.h"
#include "lookups/clsLoadExam.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/LineEntry.h"
#include "requests/receivables/LateChargePricing.h"
#include "requests/receivables/ReceivableData.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

namespace {

// The record of the search kind: its code, description, rates and
// classification (an exam master's, "A" when empty; none for other revenues).
struct FoundItem
{
    QString code, name, classification;
    // Rate A sits at index 0 and rate H at index 7; foundItem fills them in that order, and
    // pricing receives the array unchanged.
    std::array<double, 8> rates{};
};

// Reads one record out of the shared search object's records, so it must be called after a
// successful search of the same kind. The result is a copy, which a later search cannot alter.
FoundItem foundItem(const components::codesearch::Records &r, receivables::ExamKind kind)
{
    using receivables::ExamKind;
    const auto from = [](const components::codesearch::ExamRates &e, const QString &name) {
        FoundItem f{e.ResultCode, name, e.Classification, {}};
        f.rates = {e.RateA, e.RateB, e.RateC, e.RateD, e.RateE, e.RateF, e.RateG, e.RateH};
        // An exam without a classification counts as "A". That value matters beyond display:
        // txtEntry_GotFocus presses Return by itself on the Quantity of an "A" line.
        if (f.classification.isEmpty()) {
            f.classification = u"A"_s;
        }
        return f;
    };
    switch (kind) {
    case ExamKind::CT:
        return from(r.CTExamRecord, r.CTExamRecord.CTExam);
    case ExamKind::XRay:
        return from(r.XRayExamRecord, r.XRayExamRecord.XRAYExam);
    case ExamKind::Ultrasound:
        return from(r.UltraSoundRecord, r.UltraSoundRecord.ULTRAExam);
    case ExamKind::Other:
        break;
    }
    // The shared helper has just turned an empty classification into "A", so it is cleared again
    // here. Otherwise other revenues would skip past Quantity as "A" exams do.
    FoundItem other = from(r.OtherRevenueRecord, r.OtherRevenueRecord.otherrevenue);
    other.classification.clear();
    return other;
}

} // namespace

// Searches by the typed text, prices what was found and fills the row. It returns true only for a
// line with a price. On false routeCode stops at the cell, without setting Quantity or Amount or
// moving on. The found code is returned through the grid, not through the parameter.
bool frmReceivableEntry::SelectExam(QString &code)
{
    const int row = grdTable->Row();
    const QString department = m_grid.cell(row, col::Department);
    gCodeSearch->SearchMode = true;
    StoredProcs::LoadMarkupSetup(gRevenueID);
    const receivables::ExamKind kind = receivables::examKindOf(gSectionForm);
    // The department is needed only by the search of other revenues, and has to be set before
    // searchExam runs.
    if (kind == receivables::ExamKind::Other) {
        gCodeSearch->OtherSectionID = department;
    }
    // The search gets its own copy, so the caller's text stays as it was typed.
    QString criteria = code;
    if (!chargeentry::searchExam(criteria, receivables::searchKindOf(kind))) {
        return false;
    }
    const FoundItem item = foundItem(gCodeSearch->clsSearch(), kind);

    receivables::LateChargeInput in;
    in.kind = kind;
    in.rateClass = RateClass;
    in.admissionHMOClass = StoredProcs::CheckIfHMO(txtAdmNo->text().trimmed());
    in.visitHMOClass = StoredProcs::CheckIfHMO(txtOPDNo->text().trimmed());
    in.inPatient = receivables::isInPatientNumber(txtOPDNo->text());
    in.setupCompany = gSetupCompany;
    in.companyMarkUpPercent = CompanyMarkUpPercent();
    in.rates = item.rates;
    // The site is tested first, so the admission type is queried only for "QEL".
    in.qelAdmissionType9
        = gSiteCode == u"QEL" && receivables::isAdmissionType9(appDb(), txtAdmNo->text());
    // Handed over as a function, so the query is made only if the pricing asks for this rate. It
    // refers to item and department of this call, so the input must not be kept after the method
    // returns.
    in.masterRateF = [&] { return receivables::masterRateF(appDb(), kind, item.code, department); };
    in.corvale = StoredProcs::IsCorvalePatient(txtAdmNo->text().trimmed());
    in.hmoRate
        = [&](const QString &letter) { return ModFunc::GetHMORate(item.code, letter).toDouble(); };
    const double price = receivables::lateChargePrice(in).price;
    const double portable = price + pricing::portableAddOn(m_portable, price);

    // This check comes before the row receives the found exam, so a repeated exam leaves the
    // line's price and description as they were.
    if (IsExamSelected(row, m_grid.cell(row, col::Code), m_grid.cell(row, col::Department))) {
        forms::MsgBox(u"Exam already selected."_s, forms::vbExclamation, kTitle);
        // The entry box is closed, the refused text cleared and the same cell entered again,
        // leaving the clerk where another code can be typed.
        grdTable_LeaveCell();
        m_grid.setCurrent(grdTable->Col(), QString());
        grdTable_EnterCell();
        return false;
    }
    m_grid.setCell(row, col::Code, item.code);
    m_grid.setCell(row, col::Exam, item.name);
    StoredProcs::CheckCurrentCharges(txtAdmNo->text(), gRevenueID, item.code, item.name);
    // The Holiday/Sunday box decides the portable price; Portable only which
    // of the two the line charges.
    m_grid.setCell(row, col::Regular, pricing::amountText(price));
    m_grid.setCell(row,
                   col::Portable,
                   pricing::amountText(chkHoliday->Value() == forms::vbChecked ? portable : price));
    // Reads back the two cells written just above, so they must be filled first. With a price of
    // 500 and an add-on of 100, both boxes ticked charge 600; Portable alone charges 500, because
    // the Portable cell then holds the plain price.
    m_grid.setCell(
        row,
        col::Price,
        pricing::amountText(m_grid.number(
            row, chkPortable->Value() == forms::vbChecked ? col::Portable : col::Regular)));
    m_grid.setCell(row, col::CanEdit, u"N"_s);
    m_grid.setCell(row, col::Classification, item.classification);
    const bool fixed = ModFunc::IsExamFixRate(item.code, gRevenueID);
    m_grid.setCell(row, col::FixedRate, fixed ? u"True"_s : u"False"_s);
    if (fixed) {
        m_grid.setCell(row, col::CanEdit, u"Y"_s);
    }
    // The locks belong to the whole column, not to this row, so they follow the exam chosen last.
    // routeCode restores them after moving to the next cell.
    ColumnLocked(col::Price) = fixed;
    ColumnLocked(col::Quantity) = fixed;
    // The price is read back from its cell, after rounding to two decimals, so 0.004 is also
    // refused as zero.
    if (m_grid.number(row, col::Price) == 0) {
        forms::MsgBox(u"Cannot process Zero Amount."_s + item.name
                          + u". Contact IT department for details."_s,
                      forms::vbOKOnly,
                      QString());
        return false;
    }
    return true;
}

// Supply lines

bool frmReceivableEntry::SelectSupply(const QString &code, const QString &location)
{
    gListDrugs->ListTitle = chargeentry::properCase(m_grid.current(col::Exam));
    gListDrugs->DrugsORCSR = false;
    // A numeric entry is taken as the item code itself and skips the list; other text opens the
    // list for the location. Either way the item must then be found at that location before the
    // line changes.
    const QString item = chargeentry::readsAsNumber(code)
                             ? code.trimmed()
                             : gListDrugs->ShowList(code, true, location);
    auto &drug = gDrugInfo->Drug();
    if (!drug.SearchDrug(item, location)) {
        forms::MsgBox(u"Supply not found on file."_s, forms::vbInformation, QString());
        return false;
    }
    m_grid.setCurrent(col::Code, item);
    m_grid.setCurrent(col::Exam, drug.DrugName());
    // In-patient prices apply to an in-patient number, and to everybody when the setting is on.
    const bool inPrice = receivables::isInPatientNumber(txtOPDNo->text()) || gInPatientDrugPrice;
    m_grid.setCurrent(
        col::Price, pricing::amountText(inPrice ? drug.SellingPriceIn() : drug.SellingPriceOut()));
    return true;
}

// The exam's build supplies, shown beside the grid (never saved from here).

void frmReceivableEntry::InitSuppliesGrid()
{
    m_supplies.init();
}

void frmReceivableEntry::LoadBuildSupplies(const QString &examCode,
                                           const QString &department,
                                           const QString &examRow)
{
    // The supplies are loaded under the exam's row text, the same kind of key that
    // RemoveExamSupplies uses to take them out again.
    m_supplies.load(chargeentry::buildSupplies(appDb(), department, examCode), examRow);
}

void frmReceivableEntry::followSettledLine(int row)
{
    // Runs when the entry box reports a settled line; without the film stock card the supplies are
    // left alone.
    if (gFilmStockCard) {
        m_supplies.follow(appDb(), m_grid, row, gRevenueID);
    }
}

void frmReceivableEntry::RemoveExamSupplies(const QString &examRow)
{
    m_supplies.clear(examRow);
}

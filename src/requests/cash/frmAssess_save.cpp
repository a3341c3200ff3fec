// frmAssess: the three commands that save. Save keeps the assessment for the
// cashier; Save/Print also prints its charge slip (and the cash request form);
// the quotation prints the priced lines and revokes them at once, so that a
// quotation is never payable.

#include "data/ChargeSlipNumbers.h"
#include "data/InputHelpers.h"
#include "data/RateLookups.h"
#include "data/ReportRunner.h"
#include "data/ServerClock.h"
#include "data/clsFunction.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Report.h"
#include "pricing/MarkUps.h"
#include "requests/cash/AssessData.h"
#include "requests/cash/AssessSlip.h"
#include "requests/cash/frmAssess.h"
#include "requests/chargeentry/ChargeForms.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

#include <QApplication>
#include <QScopeGuard>

#include <cmath>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;
namespace acol = chargeentry::assesscol;

namespace {

// Department codes whose lines assessmentAcceptable lets through without an amount while they have
// no price. The comparison is exact, so a code in lower case or with a trailing blank is judged as
// an ordinary line.
bool assessIsFeeKind(const QString &department)
{
    return department == u"RD" || department == u"MD" || department == u"SN" || department == u"RS";
}

void assessTrail(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

} // namespace

// Commands

void frmAssess::cmdSave_Click()
{
    // Cleared before the first check, so each early return below leaves it false; it turns true
    // only once runSave has reported success.
    m_saved = false;
    if (!commandMayStart(true)) {
        return;
    }
    QString number;
    // SaveAssessment fills number through the reference. On false the window stays open with its
    // entries, so they can be corrected and saved again.
    if (!chargeentry::runSave([&] { return SaveAssessment(number); })) {
        return;
    }
    m_saved = true;
    chargeentry::afterSave(kTitle, [] { assessTrail(u"Click Save; "_s); });
    unload();
}

// Saves through the same SaveAssessment as cmdSave_Click, then prints under the number it handed
// back. The log line and the printing are separate afterSave steps, so a failure in the first does
// not keep the second from running.
void frmAssess::cmdPrint_Click()
{
    if (!commandMayStart(true)) {
        return;
    }
    QString number;
    if (!chargeentry::runSave([&] { return SaveAssessment(number); })) {
        return;
    }
    // The assessment is committed: a failure from here on is shown and the
    // window still closes, so the save cannot be pressed twice.
    chargeentry::afterSave(kTitle, [] { assessTrail(u"Click Save and Print; "_s); });
    chargeentry::afterSave(kTitle, [&] { PrintChargeSlip(number); });
    txtSname->setText(QString());
    unload();
}

// A quotation is printed from a real assessment: SaveAssessment writes one to get a number,
// PrintQuotation prints it, and only then is it revoked. The order matters, because both later
// steps need the number of the committed save.
void frmAssess::cmdRequestQuotation_Click()
{
    if (!commandMayStart(false)) {
        return;
    }
    // A quotation may be asked for without a doctor. The code 0 and a blank name are put in before
    // SaveAssessment runs, because that is where the doctor is checked and both boxes are copied
    // into the request.
    if (txtDoctorID->text().isEmpty()) {
        txtDoctorID->setText(u"0"_s);
        txtDoctor->setText(u" "_s);
    }
    QString number;
    // Runs when the method is left, so the request is logged even when the save is refused. After
    // a successful save its line follows the one written by the first afterSave step. A command
    // stopped by commandMayStart is not logged, since the guard does not exist yet.
    const auto quoteTrail = qScopeGuard([] { assessTrail(u"Request Quote; "_s); });
    if (!chargeentry::runSave([&] { return SaveAssessment(number); })) {
        return;
    }
    chargeentry::afterSave(kTitle, [] { assessTrail(u"Click Save and Print; "_s); });
    chargeentry::afterSave(kTitle, [&] { PrintQuotation(number); });
    // Whatever the printing did, the quotation's assessment is revoked: a
    // quotation is never left for the cashier to collect.
    chargeentry::afterSave(kTitle, [&] {
        appDb().call(u"RADIOLOGY..spAssess_Revoke"_s, {u"NULL"_s, number, gRevenueID});
    });
    txtSname->setText(QString());
    unload();
}

// The save

bool frmAssess::assessmentAcceptable()
{
    // Three blank boxes join to a comma and two blanks, which trims to the bare comma tested
    // below.
    const QString name = txtSname->text().trimmed() + u", "_s + txtFname->text().trimmed() + u" "_s
                         + txtMname->text().trimmed();
    if (name.trimmed() == u",") {
        forms::MsgBox(u"Please enter the patient's lastname."_s, forms::vbExclamation, kTitle);
        return false;
    }
    // A line needs its particular and a code to be written: a grid without a
    // coded line would take a number and write nothing under it.
    bool anyParticular = false;
    bool anyCode = false;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        anyParticular = anyParticular || !m_grid.cell(row, col::Exam).isEmpty();
        anyCode = anyCode || !m_grid.cell(row, col::Code).isEmpty();
    }
    if (!anyParticular || !anyCode) {
        forms::MsgBox(u"There are no entries to be saved."_s, forms::vbExclamation, QString());
        return false;
    }
    if (!doctorGiven()) {
        // A disabled box cannot take the focus, so the refusal then leaves it where it is.
        if (txtDoctorID->isEnabled()) {
            txtDoctorID->setFocus();
        }
        return false;
    }
    for (int row = 1; row < grdTable->Rows(); ++row) {
        // Rows without a code are not judged, so blank rows in the grid do not block the save.
        // They still reach the writer, because assessmentItems leaves no row out.
        if (m_grid.cell(row, col::Code).isEmpty()) {
            continue;
        }
        const double quantity = pricing::leadingNumber(m_grid.cell(row, col::Quantity));
        const double amount = pricing::leadingNumber(m_grid.cell(row, col::Amount));
        const double price = pricing::leadingNumber(m_grid.cell(row, col::Price));
        // The amount counts as it is written with two decimals. A fee line
        // needs no amount while it has no price; a priced one is refused
        // without its amount, which would save it at nothing.
        const bool noAmount = std::abs(amount) < 0.005;
        // A fee line with price 0 and amount 0 passes; with price 500 and amount 0 it is refused.
        // Its quantity is not looked at. Another line needs both figures: quantity 2 with amount 0
        // is refused, and so is quantity 0 with amount 500.
        const bool refused = assessIsFeeKind(m_grid.cell(row, col::Department))
                                 ? noAmount && std::abs(price) >= 0.005
                                 : qFuzzyIsNull(quantity) || noAmount;
        if (refused) {
            forms::MsgBox(u"Please enter the quantity for the exam "_s + m_grid.cell(row, col::Exam)
                              + u"."_s,
                          forms::vbExclamation,
                          kTitle);
            return false;
        }
    }
    // The first call answers true for a refusal, hence the negation. linesChargeable is asked only
    // when no quantity was refused.
    return !chargeentry::refuseQuantityAboveMaximum(appDb(), m_grid, kTitle, {})
           && chargeentry::linesChargeable(*this, appDb(), m_grid, kTitle);
}

// One matching row is enough for true, and a row missing its department or code is not looked up.
// SaveAssessment uses the answer to decide whether an e-mail address is required.
bool frmAssess::emailChargeOnGrid()
{
    bool charge = false;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        const QString department = m_grid.cell(row, col::Department);
        const QString code = m_grid.cell(row, col::Code);
        if (!department.isEmpty() && !code.isEmpty()
            && StoredProcs::IsEmailCharge(department, code)) {
            charge = true;
        }
    }
    return charge;
}

// Gives one item for each row below row 0, blank ones included, so a grid of 5 rows yields 4
// items. Only the amount is turned into a number; quantity, film counts and reader's fee go on as
// the text in the grid.
QList<cash::AssessmentItem> frmAssess::assessmentItems() const
{
    QList<cash::AssessmentItem> items;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        cash::AssessmentItem item;
        item.department = m_grid.cell(row, col::Department);
        item.code = m_grid.cell(row, col::Code);
        item.quantity = m_grid.cell(row, col::Quantity);
        item.amount = pricing::leadingNumber(m_grid.cell(row, col::Amount));
        // The seven film columns must stay side by side and in this order: entry 0 comes from
        // FirstFilm and entry 6 from FirstFilm + 6.
        for (int f = 0; f < 7; ++f) {
            item.filmCounts[std::size_t(f)] = m_grid.cell(row, acol::FirstFilm + f);
        }
        item.reader = m_grid.cell(row, acol::Reader);
        item.readerFee = m_grid.cell(row, acol::ReaderFee);
        items.append(item);
    }
    return items;
}

// The save shared by all three commands, each of which runs it inside runSave. It checks the
// entries, gathers the request and writes it last. False means refused with nothing written and
// assessmentNum untouched; true means assessmentNum holds the new number.
bool frmAssess::SaveAssessment(QString &assessmentNum)
{
    if (!assessmentAcceptable()) {
        return false;
    }
    // Set after the checks, so their messages appear under the normal pointer. Override cursors
    // stack in Qt, so this one needs exactly one restore; the guard gives it on each return and
    // when the write throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    cash::AssessmentRequest request;
    request.patientName = txtSname->text().trimmed() + u", "_s + txtFname->text().trimmed() + u" "_s
                          + txtMname->text().trimmed();
    request.idNum = txtIDNum->text();
    request.hospNum = txtHospNum->text();
    request.doctorCode = txtDoctorID->text();
    request.doctorName = txtDoctor->text();
    request.reason = txtReason->text();
    request.history = txtSurgical->text();
    request.remarks = txtRemarks->text();
    if (gEmailResultsEnabled) {
        request.emailCharge = emailChargeOnGrid();
        // Asked before the number is taken: a refused save uses no number.
        if (request.emailCharge && fraEmail->txtEmailAdd(0).text().isEmpty()) {
            forms::MsgBox(
                u"Atleast 1 email address is required."_s, forms::vbInformation, QString());
            cmdEmailDetails_Click();
            return false;
        }
        // All three boxes are added even when blank, so an address keeps its position in the list.
        // Only the first is required, and only for an e-mail charge.
        for (int i = 0; i < 3; ++i) {
            request.emailAddresses << fraEmail->txtEmailAdd(i).text();
        }
    }
    if (gSiteCode == u"GX") {
        request.radTechID = txtRadTechID->text();
    }
    using Counter = cash::AssessmentRequest::Counter;
    if (gSiteCode == QStringView(ChargeSlips::kRevenueCodeSite)) {
        // Only this site picks a slip counter, by whether optReg is checked. Elsewhere the request
        // keeps its default, and the slip values below are updated only for a counter other than
        // Assessment.
        request.counter = optReg->isChecked() ? Counter::OutPatientSlip : Counter::InPatientSlip;
    }
    const QString prefix = gRevenueID;
    assessmentNum = cash::CashAssessmentWriter(appDb()).write(request, assessmentItems());
    if (request.counter != Counter::Assessment) {
        // The slip values keep the last number taken, as a charge slip's do.
        gLastSlipNumber = assessmentNum.mid(prefix.size());
        gLastSlipCT = assessmentNum;
    }
    return true;
}

// The documents

void frmAssess::PrintChargeSlip(const QString &assessmentNum)
{
    // The slip is loaded and shown before the request form is loaded, because showLoadedForm is
    // not told which report to show. The slip is printed in any case; the form depends on
    // mayPrintRequestForm.
    chargeentry::loadChargeSlip(assessmentNum, txtIDNum->text());
    chargeentry::showLoadedForm(gAutoPrintForms);
    if (!chargeentry::mayPrintRequestForm(gCashRequestForm)) {
        return;
    }
    ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultationChargedCash.rpt"_s),
                        u"RADIOLOGY"_s,
                        {assessmentNum, gRevenueID, gCompanyName, gCompanyAddress, gHospitalTitle});
    chargeentry::showLoadedForm(gAutoPrintForms);
}

// Takes its values from the same chargeSlipValues helper that serves charge slips, so a change to
// that list or its order reaches this report as well.
void frmAssess::PrintQuotation(const QString &assessmentNum)
{
    ModFunc::LoadReport(ModFunc::ReportPath(u"RequestforQuote.rpt"_s),
                        u"RADIOLOGY"_s,
                        chargeentry::chargeSlipValues(assessmentNum, txtIDNum->text()));
    chargeentry::showLoadedForm(gAutoPrintForms);
}

void frmAssess::PrintAssessmentSlip(const QString &assessmentNum)
{
    // Designated initializers must follow the order in which the struct declares its members, or
    // this does not compile. The remark is PORTABLE or empty; the text in txtRemarks is not used
    // here.
    cash::showAssessSlip(
        {.assessmentNum = assessmentNum,
         .patient = txtSname->text() + u", "_s + txtFname->text() + u" "_s + txtMname->text(),
         .remarks = chkPortable->isChecked() ? u"PORTABLE"_s : QString(),
         .userId = ModFunc::ActingEmployeeCode(),
         .hospNum = txtHospNum->text(),
         .doctor = txtDoctor->text(),
         .age = txtAge->text()},
        gAutoPrintForms);
}

// Prints at one site only and returns silently elsewhere. The assessment slip comes first, and the
// request form follows only while gCashRequestForm is on.
void frmAssess::PrintRequestForm(const QString &assessmentNum)
{
    if (gSiteCode != u"DOVRAN") {
        return;
    }
    PrintAssessmentSlip(assessmentNum);
    if (!gCashRequestForm) {
        return;
    }
    ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultation_Version2.rpt"_s),
                        u"RADIOLOGY"_s,
                        {assessmentNum, gRevenueID, gCompanyName, gCompanyAddress, gHospitalTitle});
    chargeentry::showLoadedForm(gAutoPrintForms);
}

// Prints a charge slip for each row found for the admission, each followed by its request form
// where allowed. The patient's ID comes from the window, so the window must be showing the patient
// of that admission.
void frmAssess::PrintSlipDetails(const QString &admissionNum)
{
    const QString issuer = Session::currentEmployeeName();
    for (const db::Row &row :
         cash::printSlipRows(appDb(), admissionNum, Session::currentEmployeeCode())) {
        const QString slip = row[u"requestNum"_s].toText();
        const QString section = row[u"Revenueid"_s].toText();
        // The values go by position, and this template takes the address before the company name,
        // the reverse of the request form below.
        ModFunc::LoadReport(
            chargeentry::chargeSlipTemplate(),
            u"RADIOLOGY"_s,
            {slip, txtIDNum->text().trimmed(), section, gCompanyAddress, gCompanyName, issuer});
        chargeentry::showLoadedForm(gAutoPrintForms);
        // A cash request form is a request form: it needs the right to print one.
        if (chargeentry::mayPrintRequestForm(gCashRequestForm)) {
            // The section comes from the row, not from gRevenueID as in PrintChargeSlip, so each
            // form carries the section of its own slip.
            ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultationChargedCash.rpt"_s),
                                u"RADIOLOGY"_s,
                                {slip, section, gCompanyName, gCompanyAddress, gHospitalTitle});
            chargeentry::showLoadedForm(gAutoPrintForms);
        }
    }
}

// frmInPatient's exam look-up with its room-class pricing, the doctor-fee and
// fee-doctor look-ups, the duplicate test, the totals, and the build supplies
// and default film of exam lines.
#include "data/DoctorLookups.h"
#include "data/PatientLookups.h"
#include "data/RateLookups.h"
#include "data/RequestLookups.h"
#include "data/clsFunction.h"
#include "lookups/clsLoadExam.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/ExamRates.h"
#include "requests/chargeentry/LineEntry.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/inpatient/InPatientData.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "worklist/WorklistData.h"

#include <cmath>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

namespace {

// What the look-up found and what it costs the admission.
struct InPatientExam
{
    bool found = false;
    chargeentry::ExamRecord exam;
    chargeentry::RoomClassPrice price;
    double readerFee = 0;
    double profFee = 0;
};

struct ExamQuestion
{
    QString admNo;       // trimmed
    QString rowDept;     // the line's department
    QString requestDept; // whose own exam list is searched
    QString roomClass;   // the rate letter
    double companyMarkUp = 0;
};

// The search, the price, the open-quantity flag and the fees of one exam.
// lockQuantity gets the quantity column's new lock.
InPatientExam lookUpInPatientExam(QString &criteria,
                                  const ExamQuestion &q,
                                  const std::function<void(bool)> &lockQuantity)
{
    InPatientExam out;
    const bool own = q.requestDept == chargeentry::ownDepartmentCode(gSectionForm, gRevenueID)
                     || gUnifiedSections;
    const chargeentry::ExamSearch search = chargeentry::inPatientExamSearch(gSectionForm, own);
    if (search.kind == 21) {
        gCodeSearch->OtherSectionID = q.rowDept;
    }
    if (!chargeentry::searchExam(criteria, search.kind)) {
        return out;
    }
    out.found = true;
    out.exam = chargeentry::examRecord(gCodeSearch->clsSearch(), search);
    const QString code = out.exam.code;

    chargeentry::RoomClassPricing in;
    in.roomClass = q.roomClass;
    in.ownDepartment = own;
    in.sectionForm = gSectionForm;
    in.siteCode = gSiteCode;
    in.setupCompany = gSetupCompany;
    in.hmo = StoredProcs::CheckIfHMO(q.admNo) == u"P";
    in.icu = own && StoredProcs::IsICUPatient(q.admNo) == u"True";
    in.allowICURate = gAllowICURate;
    in.corvaleIn = gCorvaleIn;
    in.corvale = gCorvaleIn && StoredProcs::IsCorvalePatient(q.admNo);
    in.erIn = gERIn;
    in.er = gERIn && StoredProcs::IsERPatient(q.admNo);
    in.companyMarkUp = q.companyMarkUp;
    in.exam = out.exam;
    in.icuRate = [&] { return StoredProcs::GetICURate(code); };
    in.listingHMORate = [&](const QString &letter) {
        return InPatientData::listingHMORateOfClass(appDb(), q.rowDept, code, letter);
    };
    in.hmoRate
        = [&](const QString &letter) { return ModFunc::GetHMORate(code, letter).toDouble(); };
    out.price = chargeentry::roomClassPrice(in);

    gOpenQuantity = u"0"_s;
    if (!code.isEmpty()) {
        if (const auto open = chargeentry::openQuantity(appDb(), gRevenueID, code)) {
            gOpenQuantity = *open ? u"1"_s : u"0"_s;
            lockQuantity(!*open);
        }
    }
    const bool hmoFees = out.price.hmoFees;
    out.readerFee = ModFunc::GetReaderFee(code, q.roomClass, hmoFees, hmoFees).toDouble();
    out.profFee = ModFunc::GetProfFee(code, q.roomClass).toDouble();
    return out;
}

} // namespace

// Exam look-up


bool frmInPatient::ValidateExams(QString &criteria)
{
    gCodeSearch->SearchMode = true;
    const int row = grdTable->Row();
    gRowDeptCode = m_grid.cell(row, col::Department);
    const auto switchToRowSection = [] {
        StoredProcs::LoadMarkupSetup(gRowDeptCode);
        StoredProcs::SetCurrentSection(gRowDeptCode);
        StoredProcs::LoadRadioSetup(gRevenueID);
    };
    if (gSiteCode == u"QEL") {
        if (gUnifiedSections) {
            switchToRowSection();
        }
    } else if (gRowDeptCode != gRevenueID && gUnifiedSections) {
        switchToRowSection();
    } else {
        StoredProcs::LoadMarkupSetup(gRevenueID);
    }

    const QString typed = txtEntry->isHidden() ? m_grid.cell(row, col::Code) : txtEntry->text();
    int self = row;
    if (IsDuplicateExam(self, typed, m_grid.cell(row, col::Department))) {
        forms::MsgBox(u"Exam already selected."_s, forms::vbExclamation, kTitle);
        txtEntry->setText(QString());
        for (const int c : {grdTable->Col(), col::Price, col::Amount, col::Exam}) {
            m_grid.setCell(row, c, QString());
        }
        return false;
    }

    // A ward request or schedule searches the list of the department it was
    // sent to; a plain opening the list of the line's own department, whatever
    // was handed over earlier in the session.
    mRequestDept = NursingRequest || SchedRequest ? gNurseRequestDept : gRowDeptCode;
    RoomClassID = ModFunc::GetRoomClass(txtAdmNo->text());
    if (RoomClassID.isEmpty()) {
        forms::MsgBox(u"Unidentified Room Classification. Room:"_s + txtRoomNo->text() + u"\r\n"_s
                          + u"Please Contact IT Department."_s,
                      forms::vbCritical,
                      QString());
        return false;
    }

    const ExamQuestion question{txtAdmNo->text().trimmed(),
                                m_grid.cell(row, col::Department),
                                mRequestDept,
                                RoomClassID.toUpper(),
                                CompanyMarkUp};
    const auto lockQuantity = [this](bool locked) { ColumnLocked(col::Quantity) = locked; };
    InPatientExam found;
    // A failed step is tried once more (a record may have been in the middle
    // of a change); a second failure ends the look-up with its message.
    for (int attempt = 0;; ++attempt) {
        try {
            found = lookUpInPatientExam(criteria, question, lockQuantity);
            break;
        } catch (const std::exception &e) {
            if (attempt == 1) {
                forms::MsgBox(QString::fromUtf8(e.what()), forms::vbOKOnly, QString());
                return false;
            }
        }
    }
    if (!found.found) {
        return false;
    }

    const chargeentry::ExamRecord &exam = found.exam;
    chargeentry::letGoOfChangedWardLine(
        appDb(), m_grid, row, kWardRequestCol, txtAdmNo->text(), exam.code, gRevenueID, kTitle);
    m_grid.setCell(row, col::Code, exam.code);
    m_grid.setCell(row, col::Exam, exam.name);
    self = row;
    if (IsDuplicateExam(self, m_grid.cell(row, col::Code), m_grid.cell(row, col::Department))) {
        forms::MsgBox(u"Exam already selected."_s, forms::vbExclamation, kTitle);
        grdTable_LeaveCell();
        refuseExam(row);
        m_grid.setCell(row, grdTable->Col(), QString());
        grdTable_EnterCell();
        return false;
    }
    m_grid.setCell(row, col::ReaderFee, pricing::amountText(found.readerFee));
    m_grid.setCell(row, col::PFFee, pricing::amountText(found.profFee));
    StoredProcs::CheckCurrentCharges(txtAdmNo->text(), gRevenueID, exam.code, exam.name);
    const QString price = pricing::amountText(found.price.price);
    m_grid.setCell(row, col::Regular, price);
    m_grid.setCell(row, col::Price, price);
    m_grid.setCell(row, col::Portable, u"0.00"_s);
    for (int c = chargeentry::inpatientcol::FirstMarkUp; c < chargeentry::inpatientcol::LineStat;
         ++c) {
        m_grid.setCell(row, c, u"0.00"_s);
    }
    if (m_grid.number(row, col::Price) == 0) {
        forms::MsgBox(u"Cannot process Zero Amount."_s + exam.name
                          + u". Please Contact IT department for details."_s,
                      forms::vbOKOnly,
                      QString());
        refuseExam(row);
        return false;
    }
    m_grid.setCell(row, col::CanEdit, u"N"_s);
    m_grid.setCell(row, col::Classification, exam.classification);
    const bool fixed = ModFunc::IsExamFixRate(exam.code, gRevenueID);
    ColumnLocked(col::Price) = fixed;
    ColumnLocked(col::Quantity) = fixed;
    m_grid.setCell(row, col::FixedRate, fixed ? u"True"_s : u"False"_s);
    if (fixed) {
        m_grid.setCell(row, col::CanEdit, u"Y"_s);
    }
    return true;
}

// The lines a ward request brought, each priced as though its code had been
// entered: the exam in the admission's room class and the patient's classes,
// then the mark-ups the boxes hold. The lines come with the price list's
// first rate, which no admission is charged by, so a line that cannot be
// priced keeps nothing to charge. True when every line was priced.
bool frmInPatient::priceWardLines()
{
    const int row = grdTable->Row();
    const int column = grdTable->Col();
    int priced = 0;
    bool refused = false;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        QString code = m_grid.cell(r, col::Code);
        if (code.trimmed().isEmpty()) {
            continue;
        }
        grdTable->setRow(r);
        grdTable->setCol(col::Code);
        if (ValidateExams(code)) {
            InitMarkUps(r);
            ++priced;
        } else {
            refuseExam(r);
            refused = true;
        }
    }
    grdTable->setRow(row);
    grdTable->setCol(column);
    ComputeTotal();
    return priced > 0 && !refused;
}

// A refused exam keeps nothing in its line that a save or the cashier could
// charge: no code, name, price, fees or amount.
void frmInPatient::refuseExam(int row)
{
    m_grid.clearPricing(row);
    m_grid.setCell(row, col::Code, QString());
    if (grdTable->Row() == row && grdTable->Col() == col::Code && !txtEntry->isHidden()) {
        txtEntry->setText(QString());
    }
    ComputeTotal();
}

// Doctors of the line

bool frmInPatient::SelectDoctorFee(QString &criteria)
{
    gCodeSearch->SearchMode = true;
    if (!gCodeSearch->SearchListing(criteria, 1)) {
        return false;
    }
    const auto &doctor = gCodeSearch->DoctorRecord;
    // A doctor without a last or a first name shows the part there is.
    QStringList name;
    for (const QString &part : {doctor.LastName, doctor.FirstName}) {
        if (!part.trimmed().isEmpty()) {
            name << part;
        }
    }
    m_grid.setCurrent(col::Code, doctor.ResultCode);
    m_grid.setCurrent(col::Exam, u"DR. "_s + name.join(u", "_s));
    m_grid.setCurrent(col::Quantity, u"1"_s);
    m_grid.setCurrent(col::Price, QString());
    m_grid.setCurrent(col::Amount, QString());
    m_grid.setCurrent(col::CanEdit, u"Y"_s);
    return true;
}

bool frmInPatient::ValidateReader(const QString &code)
{
    return chargeentry::setFeeDoctor(m_grid, code, col::Reader, col::ReaderName, col::ReaderFee);
}

bool frmInPatient::ValidatePFDoctor(const QString &code)
{
    return chargeentry::setFeeDoctor(m_grid, code, col::PF, col::PFName, col::PFFee);
}

// The code typed on another line of the same department, the open last line
// and the current line left out.
bool frmInPatient::Check_Code(const QString &code)
{
    return m_grid.checkCode(code, m_grid.current(col::Department));
}

QString frmInPatient::GetPatientClass(const QString &idNum)
{
    return ModFunc::GetPatientClass(idNum.trimmed());
}

// Totals

// The total counts each line's amount and the fees its save charges.
void frmInPatient::ComputeTotal()
{
    txtTotal->setText(pricing::amountText(m_grid.totals().total));
}

// After a Stat choice: every line counts, also those after an empty one.
void frmInPatient::ComputeStatTotal()
{
    ComputeTotal();
}

// Called by nothing; kept to the one total, so no figure other than what the
// save charges can show.
void frmInPatient::ComputeTotalWithReader()
{
    ComputeTotal();
}

void frmInPatient::ComputeTotalWithFees()
{
    ComputeTotal();
}

// Supplies and the default film

void frmInPatient::InitSuppliesGrid()
{
    m_supplies.init();
}

void frmInPatient::LoadBuildSupplies(const QString &examCode,
                                     const QString &department,
                                     const QString &examRow)
{
    m_supplies.load(chargeentry::buildSupplies(appDb(), department, examCode), examRow);
}

void frmInPatient::ClearBuildSupplies(const QString &examRow)
{
    m_supplies.clear(examRow);
}

void frmInPatient::followSettledLine(int row)
{
    if (gFilmStockCard) {
        m_supplies.follow(appDb(), m_grid, row, gRevenueID);
    }
}

void frmInPatient::LoadAllBuildSupplies()
{
    for (int r = 1; r < grdTable->Rows(); ++r) {
        const QString code = m_grid.cell(r, col::Code);
        if (!code.trimmed().isEmpty()) {
            LoadBuildSupplies(code, m_grid.cell(r, col::Department), QString::number(r));
        }
    }
}

void frmInPatient::PostSuppliesToStockCard(const QString &reference,
                                           const QString &examCode,
                                           const QString &examRow,
                                           const QString &requestNum)
{
    m_supplies.postExamRow(
        examRow, {txtHospNo->text(), txtAdmNo->text(), txtRoomNo->text(), reference, requestNum});
    gFunctions().Update_LogFile(gEmployeeCode,
                                u"Save supplies from In-Patient Request Entry Form: "_s + reference
                                    + u" and "_s + examCode + u"; "_s);
}

void frmInPatient::AddDefaultFilm()
{
    chargeentry::addDefaultFilm(
        appDb(),
        m_grid,
        gRevenueID,
        {[this](const QString &code) { ValidateRevenueCode(code); },
         [this](QString &code, QString &location) { ValidateSupply(code, location, false); },
         [this] { MoveToNextCell(); },
         col::LocationID});
}

// The report browser's panels and report buttons, as laid out.
#include "reports/ReportBrowserLayout.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

using T = BrowserTarget;

// Buttons of a panel whose tops the layout does not fix: one under another
// from the first row, 540 twips apart.
int row(int n)
{
    // Worked through: row(0) is 360, row(1) is 900 and row(4) is 2520. A panel must be taller than
    // the top of its last row, because a button whose top lies at or beyond the panel's height
    // cannot be reached. The census panel ends with row(5), which is 3060, and its height of 4095
    // leaves room for that.
    return 360 + n * 540;
}

// Each entry is filled by position in the field order of BrowserButton: control, caption, panel,
// top, shown, enabled, target, code, inputs. A field added in the middle of the struct would shift
// these values, so new fields belong at its end. The tops are kept even where they fall outside
// the panel: cmdRadReport(17) at 4260 lies inside the 5970 of its panel, while cmdRadReport(9) at
// 6120 does not, although it is marked shown and enabled.
QList<BrowserButton> buildButtons()
{
    // These texts are the only link between a button and its panel, so each must equal a name in
    // browserPanels() letter for letter. The compiler cannot notice a mismatch; findBrowserPanel
    // would simply return null for the button's panel.
    const QString other = u"mnuOtherReports"_s;
    const QString census = u"pctDailyCensus"_s;
    const QString radiology = u"pctRadiologyReport"_s;
    const QString stats = u"pctStatisticalReports"_s;
    const QString financial = u"pctFinancialReport"_s;
    const QString assessment = u"pctAssessmentReport"_s;
    const QString contri = u"pctDoctorsContri"_s;
    const QString comm = u"pctDoctorsComm"_s;
    const QString ultrasound = u"pctUltrasound"_s;
    const QString tat = u"pctTAT"_s;
    const QString inventory = u"pctInventory"_s;
    const QString cardio = u"pctCardio"_s;
    const QString radPet = u"pctRadAndPet"_s;
    // Despite the frm prefix this is a panel of the browser, listed in browserPanels() with
    // cmdRadReport(11) as its opener. It is not a window, and targetWindow never returns it.
    const QString weekly = u"frmRadiologistsRep"_s;
    // Several buttons hand over the same code and differ only in this one input. The three
    // Modality buttons all carry STATISCALREPORTS with "1", "2" or "3", and four staff buttons
    // carry OTHERSTATISCALREPORTS with "1" to "4". The value is stored as text, not as a number.
    const auto sub = [](const char16_t *code) {
        return QList<std::pair<QString, QVariant>>{{u"ReportSubCode"_s, QString::fromUtf16(code)}};
    };
    // The five weekly buttons share the code WEEKLYRADS, so this input is all that separates their
    // reports: I, O, OC, N and NC. Dropping it from an entry would make that button hand over the
    // same thing as any other without it.
    const auto ptype = [](const char16_t *type) {
        return QList<std::pair<QString, QVariant>>{{u"PatientType"_s, QString::fromUtf16(type)}};
    };
    // Shared by the summary and the detailed button, so both start from the same inputs. The
    // revenue code is fixed text here, unlike the entries for mnuCensusDaily and mnuStatRep, which
    // carry the placeholder for the current section.
    const QList<std::pair<QString, QVariant>> tatInputs{{u"RevID"_s, u"XR"_s},
                                                        {u"PatientType"_s, u"I"_s}};
    // clang-format off
    return {
        // The radiology reports (toolbar 0).
        {u"cmdRadReport(0)"_s, u"List of Exams"_s, other, 720, true, true, T::ExamList},
        {u"cmdRadReport(1)"_s, u"Film Transactions"_s, other, 1320, true, true, T::DateRange, u"MONTH"_s},
        {u"cmdRadReport(2)"_s, u"Logbook"_s, other, 1890, true, true, T::DateRange, u"RADLOGBOOK"_s,
         {{u"enableSearchingByCompany"_s, true}}},
        {u"cmdRadReport(5)"_s, u"Turn Around Time..."_s, other, 2490, true, true, T::DateRange, u"TURNAROUNDTIME"_s},
        {u"cmdRadReport(7)"_s, u"Radiologist Patient List"_s, other, 3090, true, true, T::DateRange, u"RadiologistPatientList"_s},
        {u"cmdRadReport(3)"_s, u"Adjustment/Cancellation Report"_s, other, 3690, true, true, T::DateRange, u"ADJUSTMENT"_s},
        {u"cmdRadReport(17)"_s, u"Efficiency Report"_s, other, 4260, true, true, T::DateRange, u"EFFICIENCY"_s},
        {u"cmdRadReport(21)"_s, u"REFFERAL FEE REPORT"_s, other, 4800, false, true, T::DateRange, u"CENSUSPERITEM"_s},
        {u"cmdRadReport(19)"_s, u"Portable Exams"_s, other, 5370, true, true, T::DateRange, u"PORTABLE_EXAMS"_s},
        {u"cmdRadReport(10)"_s, u"Reports From Old Module"_s, other, 5970, false, true, T::MammoMenu},
        {u"cmdRadReport(11)"_s, u"Weekly Radiologists Reports..."_s, other, 6090, true, false, T::SubPanel},
        {u"cmdRadReport(9)"_s, u"Xray Film 24 Hours Report"_s, other, 6120, true, true, T::Daily, u"24HOURS"_s},
        {u"cmdRadReport(8)"_s, u"Radiology D.I.P.S Report"_s, other, 6630, false, true, T::Daily, u"DIPS-REPORT"_s},
        {u"cmdRadReport(6)"_s, u"Patients's SOA"_s, other, 7110, true, false, T::Nothing},
        {u"cmdRadReport(4)"_s, u"Requests w/o Results"_s, other, 7260, false, false, T::DateRange, u"REQNORES"_s},
        // The weekly radiologists frame.
        {u"cmdAdmitted"_s, u"Admitted Patients"_s, weekly, row(0), true, true, T::DateRange, u"WEEKLYRADS"_s, ptype(u"I")},
        {u"cmdHMO"_s, u"Charge Patients"_s, weekly, row(1), true, true, T::DateRange, u"WEEKLYRADS"_s, ptype(u"O")},
        {u"cmdCHMO"_s, u"Cash Entry Charge Patients"_s, weekly, row(2), true, true, T::DateRange, u"WEEKLYRADS"_s, ptype(u"OC")},
        {u"cmdIndustrial"_s, u"Industrial Patients"_s, weekly, row(3), true, true, T::DateRange, u"WEEKLYRADS"_s, ptype(u"N")},
        {u"cmdCIndustrial"_s, u"Cash Entry Industrial Patients"_s, weekly, row(4), true, true, T::DateRange, u"WEEKLYRADS"_s, ptype(u"NC")},
        // The census reports (toolbar 1).
        {u"cmdInDaily"_s, u"In-Patient Daily Census"_s, census, row(0), true, true, T::Daily, u"IN"_s},
        {u"cmdOutDaily"_s, u"Out-Patient Daily Census"_s, census, row(1), true, true, T::Daily, u"OUT"_s},
        {u"mnuCen"_s, u"Census Report"_s, census, row(2), true, true, T::DateRange, u"CENSUS"_s},
        {u"cmdOutpatientCensus"_s, u"Inpatient && OutPatient Census Report"_s, census, row(3), true, true, T::DateRange, u"OutpatientList"_s},
        {u"mnuCenSec"_s, u"Census Report with Demographics"_s, census, row(4), true, true, T::DateRange, u"CENSUSPERSECTION"_s},
        {u"mnuCensusDaily"_s, u"Census Detailed"_s, census, row(5), true, true, T::DateRange, u"CENSUSV2"_s,
         {{u"RevID"_s, u"{gRevenueID}"_s}}},
        // The statistical reports (toolbar 2).
        {u"cmdProcedureReport"_s, u"&Procedure Summary Report"_s, radiology, 780, true, true, T::DateRange, u"PROCEDURE"_s},
        {u"cmdMosProcReport"_s, u"Revenues Summary Report"_s, radiology, 1380, true, true, T::DateRange, u"STATISTICALMODALITY"_s},
        {u"cmdStatiscalReports"_s, u"Modality( Admission Type )"_s, radiology, 2010, true, true, T::DateRange, u"STATISCALREPORTS"_s, sub(u"1")},
        {u"Command1"_s, u"Modality( Classification )"_s, radiology, 2640, true, true, T::DateRange, u"STATISCALREPORTS"_s, sub(u"2")},
        {u"Command2"_s, u"Modality( Account Type )"_s, radiology, 3270, true, true, T::DateRange, u"STATISCALREPORTS"_s, sub(u"3")},
        {u"cmdStatisticalbyDoc"_s, u"By Referring Doctor"_s, radiology, 3900, true, true, T::DateRange, u"statdoc"_s},
        {u"cmdStatistical"_s, u"Medicine and Supplies Report"_s, radiology, 4440, true, true, T::DateRange, u"stat"_s},
        {u"cmdTopTen"_s, u"Top 10 &Doctors"_s, radiology, 5070, true, true, T::DateRange, u"SUMMARY"_s},
        {u"cmdToptenDoc"_s, u"&Top 10 Doctors by Specialty"_s, radiology, 5700, true, true, T::DateRange, u"BYSPECIALTY"_s},
        {u"cmdStatisticalReports"_s, u"Other Statistical Reports >"_s, radiology, 6330, true, true, T::SubPanel},
        {u"cmdXrayInventory"_s, u"X-Ray Inve&ntory Report"_s, radiology, 7050, false, true, T::DateRange, u"filminvent"_s},
        {u"mnuTopDoctorsHMO"_s, u"Top Doctors by Section"_s, radiology, 8760, false, true, T::DateRange, u"TOPDOCHMO"_s},
        {u"cmdBorrowedFilm"_s, u"&Borrow Film Report"_s, radiology, 9330, false, true, T::BorrowReport},
        {u"cmdReturnedFilm"_s, u"&Returned Film Report"_s, radiology, 9900, false, true, T::ReturnReport},
        {u"cmdXrayFilmConsump"_s, u"&X-Ray Film Consumption Report"_s, radiology, 10470, false, true, T::FilmConsumption},
        {u"cmdXrayFilmWastage"_s, u"X-R&ay Film Wastage Report "_s, radiology, 11040, true, true, T::DateRange, u"XRAY-WASTE"_s},
        // Its other statistical reports, two columns (the left column first).
        {u"cmdReceptionist"_s, u"Receptionist"_s, stats, row(0), true, true, T::DateRange, u"OTHERSTATISCALREPORTS"_s, sub(u"1")},
        {u"cmdTechnologist"_s, u"Technologist"_s, stats, row(1), true, true, T::DateRange, u"OTHERSTATISCALREPORTS"_s, sub(u"2")},
        {u"cmdResident"_s, u"Resident/Draft"_s, stats, row(2), true, true, T::DateRange, u"OTHERSTATISCALREPORTS"_s, sub(u"3")},
        {u"cmdConsultant"_s, u"Consultant/Radiologist"_s, stats, row(3), true, true, T::DateRange, u"OTHERSTATISCALREPORTS"_s, sub(u"4")},
        {u"cmdReleased"_s, u"Result Releasing Staff"_s, stats, row(0), true, true, T::DateRange, u"RESULTRELEASING"_s},
        {u"Command3"_s, u"All Procedure Report"_s, stats, row(1), true, true, T::DateRange, u"ALLPROCEDUREREPORT"_s},
        {u"cmpPerCons"_s, u"Statistics Per Consultant"_s, stats, row(2), true, true, T::DateRange, u"PERCONSULTANT"_s},
        {u"cmdProcReportDetailed"_s, u"Procedure Report"_s, stats, row(3), true, true, T::DateRange, u"PROCEDUREREPORTDETAILED"_s},
        {u"mnuStatRep"_s, u"Statistical Report"_s, stats, 3120, false, true, T::DateRange, u"STATREPORTPERCLASS"_s,
         {{u"RevID"_s, u"{gRevenueID}"_s}}},
        {u"mnuStatGroup"_s, u"Grouped"_s, stats, 3660, false, true, T::DateRange, u"statgrouped"_s},
        {u"mnuStatGroupExam"_s, u"Grouped by Exam"_s, stats, 4200, false, true, T::DateRange, u"statgroupedexams"_s},
        {u"mnuStatCorvale"_s, u"Corvale"_s, stats, 4740, false, true, T::DateRange, u"statcorvale"_s},
        // The financial reports (toolbar 3).
        {u"cmdRadReport(12)"_s, u"&Assessment Reports..."_s, financial, 750, true, true, T::SubPanel},
        {u"cmdRadReport(13)"_s, u"&Audit Report"_s, financial, 1290, true, true, T::DateRange, u"audit"_s},
        {u"cmdRadReport(14)"_s, u"&Income Report"_s, financial, 1830, true, true, T::DateRange, u"income"_s},
        {u"cmdRadReport(18)"_s, u"Commission Report"_s, financial, 2400, true, true, T::DateRange, u"WOMEN_COMMISSION"_s},
        {u"cmdRadReport(15)"_s, QString(), financial, 3930, true, false, T::SubPanel},
        {u"cmdRadReport(16)"_s, u"Doctors Commision Reports..."_s, financial, 4470, true, true, T::SubPanel},
        {u"cmdPaid"_s, u"&Paid Assessment Report"_s, assessment, row(0), true, true, T::DateRange, u"PAIDASSESSMENT"_s},
        {u"cmdUnpaid"_s, u"&Unpaid Assessment Report"_s, assessment, row(1), true, true, T::DateRange, u"UNPAIDASSESSMENT"_s},
        {u"cmdByPhysician"_s, u"&By Physician"_s, contri, row(0), true, true, T::DateRange, u"DocContribution"_s},
        {u"cmdByProcedure"_s, u"By &Procedure"_s, contri, row(1), true, true, T::DateRange, u"DOCCONTRIBUTIONBYPROC"_s},
        {u"cmdByGender"_s, u"By &Gender"_s, contri, row(2), true, true, T::DateRange, u"DOCCONTRIBUTIONBYGENDER"_s},
        {u"cmdByDate"_s, u"By &Date"_s, contri, row(3), true, true, T::DateRange, u"DOCCONTRIBUTIONBYDATE"_s},
        {u"cmdBasedonTransDate"_s, u"&Based on Transaction Date"_s, comm, row(0), true, true, T::DateRange, u"commission_TD"_s},
        {u"cmdBasedonPaymentDate"_s, u"Based on &Payment Date"_s, comm, row(1), true, true, T::DateRange, u"commission_PD"_s},
        {u"cmdUltrasound"_s, u"(ULTRASOUND) Based on the Result Entry..."_s, comm, row(2), true, true, T::SubPanel},
        {u"cmdPaidPatient"_s, u"&Paid Patient"_s, ultrasound, row(0), true, true, T::DateRange, u"us_paidcommission"_s},
        {u"cmdUnpaidPatient"_s, u"&Unpaid Patient"_s, ultrasound, row(1), true, true, T::DateRange, u"us_unpaidcommission"_s},
        {u"mnuTatSummary"_s, u"&Summary"_s, tat, row(0), true, true, T::DateRange, u"TURN AROUND TIME - SUMMARY"_s, tatInputs},
        {u"mnuTatDetailed"_s, u"&Detailed"_s, tat, row(1), true, true, T::DateRange, u"TURN AROUND TIME - DETAILED"_s, tatInputs},
        // Inventory and supply (toolbar 4), or the cardiology reports at one site.
        {u"cmdInvDet"_s, u"&Consignment"_s, inventory, row(0), true, true, T::DateRange, u"INVENTORYDETAILED"_s, sub(u"4")},
        {u"cmdNonConsign"_s, u"&Non Consignment"_s, inventory, row(1), true, true, T::DateRange, u"INVENTORYDETAILEDCONSIGN"_s, sub(u"4")},
        {u"cmdInvSum"_s, u"&Summary"_s, inventory, row(2), false, true, T::DateRange, u"INVENTORYSUMMARY"_s, sub(u"4")},
        {u"cmdCardioLogBook"_s, u"&Logbook Report"_s, cardio, row(0), true, true, T::DateRange, u"CARDIOLOGBOOK"_s},
        {u"cmbCardioIncomeReport"_s, u"&Income Report"_s, cardio, row(1), true, true, T::DateRange, u"CARDIOINCOME"_s},
        {u"Command4"_s, u"&Accounts Recivable Report"_s, cardio, row(2), true, true, T::DateRange, u"ACCOUNTSRECIVABLEREPORTCARDIO"_s},
        {u"Command5"_s, u"Monthly Referral Fee"_s, cardio, row(3), true, true, T::DateRange, u"MONTHLYCARDIOREFFFEE"_s},
        {u"Command6"_s, u"Referral Fee Report"_s, cardio, row(4), true, true, T::DateRange, u"CARDIOREFFFEEE"_s},
        // Radiation oncology, PET/CT and the cath lab (toolbar 5).
        {u"cmdRadOnco"_s, u"&Rad Onco Report   (InPatient)"_s, radPet, 240, true, true, T::Procedure, u"RADONCOREPORT"_s},
        {u"RadOncoReportOut"_s, u"&Rad Onco Report (OutPatient)"_s, radPet, 660, true, true, T::Procedure, u"RADONCOREPORT_OUT"_s},
        {u"cmdRadOncoStat"_s, u"&Rad Onco Statistical"_s, radPet, 1080, true, true, T::Procedure, u"RADONCOREPORTSTATISTICAL"_s},
        {u"cmdPetCT"_s, u"&Pet CT Report"_s, radPet, 1500, true, true, T::DateRange, u"PETCTSCANREPORT"_s},
        {u"cmbCathCon"_s, u"&Consignment"_s, radPet, 1920, true, true, T::DateRange, u"CATHCONSIGN"_s},
        {u"cmbCathNonCon"_s, u"&Non Consignment"_s, radPet, 2340, true, true, T::DateRange, u"CATHNONCONS"_s},
    };
    // clang-format on
}

} // namespace

// The list is a local static, so it is built on the first call and the same one is returned
// afterwards; pointers from findBrowserPanel stay valid until the program ends. A panel with a
// toolbar number of 0 or more has no opener, and a sub-panel has -1 and, except for pctTAT, the
// control name of the button that opens it. Toolbar 4 has two panels at the same left and top,
// pctInventory and pctCardio, so code that looks a panel up by toolbar number alone finds both and
// must choose.
const QList<BrowserPanel> &browserPanels()
{
    // clang-format off
    static const QList<BrowserPanel> panels{
        {u"mnuOtherReports"_s, u"Radiology Reports"_s, 90, 120, 3495, 5970, 0},
        {u"pctDailyCensus"_s, u"Census Reports"_s, 120, 120, 3495, 4095, 1},
        {u"pctRadiologyReport"_s, u"Statistical Reports"_s, 120, 120, 3495, 6945, 2},
        {u"pctFinancialReport"_s, u"Financial Reports"_s, 120, 1500, 3495, 3060, 3},
        {u"pctInventory"_s, u"Inventory Report"_s, 120, 4650, 3495, 2040, 4},
        {u"pctCardio"_s, u"CARDIO"_s, 120, 4650, 6855, 2640, 4},
        {u"pctRadAndPet"_s, u"Reports"_s, 120, 5060, 3465, 2730, 5},
        {u"pctStatisticalReports"_s, u"Statistical Reports"_s, 3720, 3000, 6225, 3060, -1, u"cmdStatisticalReports"_s},
        {u"pctAssessmentReport"_s, u"Assessment Reports"_s, 3720, 1600, 3495, 2040, -1, u"cmdRadReport(12)"_s},
        {u"pctDoctorsContri"_s, u"Doctors Contribution Reports"_s, 3720, 2370, 3495, 3180, -1, u"cmdRadReport(15)"_s},
        {u"pctDoctorsComm"_s, u"Doctors Commission Reports"_s, 3720, 2910, 3495, 2580, -1, u"cmdRadReport(16)"_s},
        {u"pctUltrasound"_s, u"ULTRASOUND Based on Result Entry"_s, 7320, 3870, 3495, 2100, -1, u"cmdUltrasound"_s},
        {u"pctTAT"_s, u"Turn-Around Time"_s, 3720, 2910, 3495, 1980, -1},
        {u"frmRadiologistsRep"_s, u"Weekly Radiologists  Reports"_s, 3660, 4170, 3495, 3855, -1, u"cmdRadReport(11)"_s},
    };
    // clang-format on
    return panels;
}

// Entries keep the order in which buildButtons writes them. The list is constant and shared, so
// the state of a button while the browser is open has to be kept elsewhere; shown and enabled here
// are only the starting values.
const QList<BrowserButton> &browserButtons()
{
    // Built on the first call and not at program start. The language guarantees that this happens
    // once even if two threads arrive together, and later calls cost no more than returning the
    // reference.
    static const QList<BrowserButton> buttons = buildButtons();
    return buttons;
}

// The comparison is exact, including upper and lower case, so "pcttat" does not find pctTAT.
// Callers must test the result for null before using it.
const BrowserPanel *findBrowserPanel(const QString &name)
{
    // The loop variable has to be a reference. The function returns its address, which must point
    // into the static list; with a copy it would point to an object that is gone once the loop
    // moves on.
    for (const auto &panel : browserPanels()) {
        if (panel.name == name) {
            return &panel;
        }
    }
    // Reached for an unknown name and also for an empty one, since no panel has an empty name. An
    // empty opener or parent text can therefore not be mistaken for a real panel.
    return nullptr;
}

// For a control array the index is part of the name: "cmdRadReport(7)" is found, "cmdRadReport"
// alone is not. The opener of a sub-panel can be passed here to get the button that shows it. The
// result belongs to the static list and must not be deleted.
const BrowserButton *findBrowserButton(const QString &control)
{
    // The first match wins, so control names must stay unique over all panels and not just within
    // one. A second entry with the same name would be laid out in the table but could never be
    // looked up.
    for (const auto &button : browserButtons()) {
        if (button.control == control) {
            return &button;
        }
    }
    return nullptr;
}

// The layout marks all six buttons of pctRadAndPet as shown, so the table alone does not tell
// which of them fit a section. This function gives that choice as control names, which can be
// passed on to findBrowserButton. A renamed control must be changed both here and in buildButtons,
// since nothing else ties the two together.
QStringList radAndPetButtons(const QString &sectionName)
{
    // The whole name must match with its upper case and without surrounding blanks: "RadOnco" or
    // "RADONCO " falls through to the empty list at the end.
    if (sectionName == u"RADONCO") {
        return {u"cmdRadOnco"_s, u"RadOncoReportOut"_s, u"cmdRadOncoStat"_s};
    }
    if (sectionName == u"PETCTSCAN") {
        return {u"cmdPetCT"_s};
    }
    // This name contains a blank and is spelled out in full, so a shortened form is not
    // recognised.
    if (sectionName == u"CATHETERIZATION LAB") {
        return {u"cmbCathCon"_s, u"cmbCathNonCon"_s};
    }
    // An empty list is the normal answer for other sections, not an error. No button of the panel
    // belongs to them.
    return {};
}

// The switch names every enumerator and has no default branch. That lets the compiler warn when a
// new target is added to BrowserTarget without a decision about its window, a help that a default
// branch would silence.
QString targetWindow(BrowserTarget target)
{
    switch (target) {
    case BrowserTarget::DateRange:
        return u"frmDateRange"_s;
    case BrowserTarget::Daily:
        return u"frmDaily"_s;
    case BrowserTarget::Procedure:
        return u"frmDateRangeProcedure"_s;
    case BrowserTarget::ExamList:
        return u"PrintExamList"_s;
    case BrowserTarget::BorrowReport:
        return u"frmBorrowReport"_s;
    case BrowserTarget::ReturnReport:
        return u"frmReturnReport"_s;
    case BrowserTarget::MammoMenu:
        return u"frmMammoRep"_s;
    // These three share a result but not a meaning: one runs a rule, one opens a panel inside the
    // browser and one does nothing. A caller that receives an empty text must look at the target
    // itself to tell them apart.
    case BrowserTarget::FilmConsumption:
    case BrowserTarget::SubPanel:
    case BrowserTarget::Nothing:
        return {};
    }
    // Only a value outside the enumeration, such as a number cast to BrowserTarget, gets here. The
    // line also keeps the function from ending without a return value.
    return {};
}

} // namespace reports

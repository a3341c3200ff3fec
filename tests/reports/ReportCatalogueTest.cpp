// Every report code of the date-range dialog at every site, run through Ok with
// a recording runner: template, database, runner, caption and the typed slot
// values. The expected table is written from the report tables, label by label.
#include "reports/ReportCatalogue.h"

#include "ReportsTestSupport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "reports/frmDateRange.h"
#include "state/Globals.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reportstest {
namespace {

// One expected outcome, found by code and site through goldenFor. A code that differs at some site
// has one row naming that site and a further row with an empty site for the rest.
// STATREPORTPERCLASS, for example, has a DOVRAN row with runner L and a general row with runner P.
struct Golden
{
    QString code{};
    QString site{}; // empty: every site the table gives no row of its own
    // Relative to the reports folder, subfolder included, as in
    // customised/IncomeReport_Summary_Yearly.rpt. The test also passes it to touch before any
    // dialog runs.
    QString templateName{};
    // P is a load followed by a show, L a single loadAndShow and S the shared route. A trailing +
    // means the viewer option was set. summarise builds the same letters from the recorded calls,
    // so a new runner kind needs a letter in both places.
    QString runner{};
    // Empty for S rows, because a shared call leaves the database of the summary unset.
    QString database{};
    QString parameters{}; // labels as the tables write them, ";" between slots
    // Compared character by character, so the double blank in "Income  Report" counts. Empty for S
    // rows, like the database.
    QString caption{};
    // In the order they are handed over, since the lists are compared as lists.
    QStringList subreports{};
};

// The two spellings differ only in case, and QString comparison is case-sensitive, so a row also
// fixes which spelling its report passes on.
const QString kRad = u"RADIOLOGY"_s;
const QString kMixed = u"Radiology"_s;

// clang-format off
const QList<Golden> kGolden = {
    {u"RESULTSCLASSIFICATION"_s, {}, u"ResultType.rpt"_s, u"P"_s, kRad, uR"(HOSP; ADDR; "RESULTS"; D1; D2; REV)"_s, u"RESULTS"_s},
    {u"STATISCALREPORTS"_s, {}, u"Radiology_StatiscalReports.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; SUB; SECT; REV; D1; D2"_s, u"STATISTICAL REPORT"_s},
    {u"STATISTICALMODALITY"_s, {}, u"Radiology_StatisticalReportPerModality.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; EMP; D1; D2"_s, u"STATISTICAL SUMMARY REPORT"_s},
    {u"PENDINGRESULTS"_s, {}, u"PendingReaderReport.rpt"_s, u"P"_s, kRad, uR"(HOSP; ADDR; "PATIENT CENSUS"; D1; D2; REV; "D77")"_s, u"RESULTS"_s},
    {u"PATIENTCENSUS"_s, {}, u"PatientCensus.rpt"_s, u"P"_s, kRad, uR"(D1; D2; HOSP; ADDR; "PATIENT CENSUS"; REV)"_s, u"PATIENT CENSUS"_s},
    {u"MONTH"_s, {}, u"XRMonth.rpt"_s, u"P"_s, kRad, uR"("March"; D1; D2; REV; HOSP; ADDR; EMP)"_s, u"Monthly Report"_s},
    {u"AUDIT"_s, {}, u"RadioAudit.rpt"_s, u"P"_s, kRad, uR"(HOSP; ADDR; " Audit Report"; REV; D1; D2)"_s, u"Audit Report"_s},
    {u"PROCEDURE"_s, {}, u"RadioProcedure.rpt"_s, u"P"_s, kRad, uR"(HOSP; ADDR; "X-Ray"; REV; D1; D2)"_s, u"Procedure Report"_s},
    {u"ADJUSTMENT"_s, {}, u"CancellationReport.rpt"_s, u"P"_s, kRad, uR"(D1; D2; HOSP; ADDR; " Adjustment Report"; REV)"_s, u"Cancellation Report"_s},
    {u"LOGBOOK"_s, {}, u"LogbookReport.rpt"_s, u"P"_s, kRad, uR"(D1; D2; REV; HOSP; ADDR; "CT-Scan In Patient Logbook Report")"_s, u"Logbook Report"_s},
    {u"TURN AROUND TIME - SUMMARY"_s, {}, u"Report_TurnAroundTime_Summary.rpt"_s, u"P"_s, kRad, uR"(REV; D1; D2; "1"; HOSP; ADDR; SECT)"_s,
     u"TURN AROUND TIME - SUMMARY"_s, {u"Report_TurnAroundTime_Late.rpt"_s, u"Report_TurnAroundTime_OnTime.rpt"_s}},
    {u"TURN AROUND TIME - DETAILED"_s, {}, u"Report_TurnAroundTime_detailed.rpt"_s, u"P"_s, kRad, uR"(REV; D1; D2; "1"; HOSP; ADDR)"_s, u"TURN AROUND TIME - DETAILED"_s},
    {u"PAIDASSESSMENT"_s, {}, u"ReportAssessmentPaid.rpt"_s, u"P"_s, kRad, uR"("1"; D1; D2; REV; HOSP; ADDR)"_s, u"LIST OF ASSESSMENTS"_s},
    {u"UNPAIDASSESSMENT"_s, {}, u"ReportAssessmentUnPaid.rpt"_s, u"P"_s, kRad, uR"("X"; D1; D2; REV; HOSP; ADDR)"_s, u"LIST OF ASSESSMENTS"_s},
    {u"STAT"_s, {}, u"Report_inventory.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; REV; D1; D2"_s, u"Inventory Report"_s},
    {u"STATREPORTPERCLASS"_s, u"DOVRAN"_s, u"RadioStatisticalNew.rpt"_s, u"L"_s, kRad, u"D1; D2; REV; HOSP; ADDR"_s, u"Statistical Report"_s},
    {u"STATREPORTPERCLASS"_s, {}, u"StatisticalReport_perRoomClass.rpt"_s, u"P"_s, kRad, u"D1; D2; HOSP; ADDR; REV"_s, u"Statistical Report per room Report"_s},
    {u"WOMEN_COMMISSION"_s, {}, u"UltrasoundProfessionalFeeReportWomenCentre.rpt"_s, u"P+"_s, kMixed, u"D1; D2; HOSP; ADDR; REV"_s, u"X-Ray Commission Report"_s},
    {u"US_PAIDCOMMISSION"_s, {}, u"UltrasoundProfessionalFeeReportPaid.rpt"_s, u"P"_s, kMixed, u"D1; D2; HOSP; DEPT"_s, u"Monthly Commission Census of Doctors"_s},
    {u"US_UNPAIDCOMMISSION"_s, {}, u"UltrasoundProfessionalFeeReportUnpaid.rpt"_s, u"P"_s, kMixed, u"D1; D2; HOSP; DEPT"_s, u"Monthly Commission Census of Doctors"_s},
    {u"US_COMMISSION"_s, {}, u"UltrasoundProfessionalFeeReport.rpt"_s, u"P"_s, kMixed, u"D1; D2; HOSP; DEPT"_s, u"Monthly Commission Census of Doctors"_s},
    {u"COMMISSION_TD"_s, {}, u"DoctorsCommisionReport.rpt"_s, u"P"_s, kRad, u"D1; D2; REV; HOSP; ADDR; USER"_s, u"Monthly Commission Census of Doctors"_s},
    {u"COMMISSION_PD"_s, {}, u"DoctorsCommisionPaid.rpt"_s, u"P"_s, kRad, u"D1; D2; REV; HOSP; ADDR; USER"_s, u"Monthly Commission Census of Doctors"_s},
    {u"STATDOC"_s, {}, u"RadioStatDoc.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; SECT; REV; D1; D2"_s, u"Statistical Report by Referring Doctor"_s},
    {u"FILMINVENT"_s, {}, u"FilmInventory.rpt"_s, u"P"_s, kRad, u"D1; D2; ADDR; HOSP; DEPT; REV"_s, u"Film Inventory Report"_s},
    {u"DOCCONTRIBUTION"_s, {}, u"Report_DoctorsContribution.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; D1; D2; REV"_s, u"Doctors Contribution"_s},
    {u"DOCCONTRIBUTIONBYPROC"_s, {}, u"Report_DoctorsContribution_ByProcedure.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; D1; D2; REV"_s, u"Doctors Contribution"_s},
    {u"DOCCONTRIBUTIONBYGENDER"_s, {}, u"Report_DoctorsContribution_ByGender.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; D1; D2; REV"_s, u"Doctors Contribution By Gender"_s},
    {u"DOCCONTRIBUTIONBYDATE"_s, {}, u"Report_DoctorsContribution_ByDate.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; D1; D2; REV"_s, u"Doctors Contribution By Date"_s},
    {u"BYSPECIALTY"_s, {}, u"Report_DoctorsContribution_Specialty.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; D1; D2; REV"_s, u"Doctors Contribution By Specialty"_s},
    {u"SUMMARY"_s, {}, u"Report_DoctorsContribution_SUMMARY.rpt"_s, u"P"_s, kRad, u"HOSP; ADDR; D1; D2; REV"_s, u"Doctors Contribution"_s},
    {u"FILMWASTE"_s, {}, u"RadioSpoilageReport.rpt"_s, u"P"_s, kRad, uR"("Spoilage Report"; False; D1; D2; HOSP; ADDR)"_s, u"Spoilage Report"_s},
    {u"XRAY-FILM"_s, {}, u"RadioDailyFilm.rpt"_s, u"P"_s, kRad, u"D1U; HOSP; ADDR; USER; REV; D2U"_s, u"Radio Daily Film"_s},
    {u"CENSUSPERITEM"_s, u"TYV"_s, u"Rad-CardioRefferal.rpt"_s, u"P+"_s, kRad, u"D1; D2; REV"_s, u"Logbook Report"_s},
    {u"CENSUSPERITEM"_s, {}, u"CensusReportPerItem.rpt"_s, u"P+"_s, kRad, u"HOSP; ADDR; D1; D2; REV; PROC"_s, u"Census Report Per Item"_s},
    {u"CENSUS"_s, {}, u"Radiology_CensusReport.rpt"_s, u"P"_s, kRad, uR"(D1; D2; REV; HOSP; ADDR; "X-Ray Section Patient Census")"_s, u"Census Report"_s},
    {u"CENSUSPERSECTION"_s, {}, u"RadioCensusV2.rpt"_s, u"P+"_s, kRad, u"D1; D2; REV"_s, u"Logbook Report"_s},
    {u"CENSUSV2"_s, {}, u"RadioCensusV2Count.rpt"_s, u"P+"_s, kRad, u"D1; D2; REV"_s, u"Logbook Report"_s},
    {u"TOPDOCHMO"_s, {}, u"Report_DoctorsContribution_HMOType.rpt"_s, u"P"_s, kRad, u"D1; D2; REV; HOSP; ADDR"_s, u"Doctors' Contribution Report"_s},
    {u"XRAY-WASTE"_s, {}, u"RadioDaily.rpt"_s, u"P"_s, kRad, uR"("XRAY-FILM WASTAGE REPORT"; "As of March 02, 2026"; HOSP; ADDR; EMP; USER)"_s, u"Daily Report"_s},
    {u"WEEKLYRADS"_s, {}, u"RadioWeeklyRadiologists.rpt"_s, u"P"_s, kRad, uR"(HOSP; ADDR; " Radiologists Report"; REV; D1; D2; PTYPE)"_s, u"Audit Report"_s},
    {u"REQNORES"_s, {}, u"RadioCanceledRequests.rpt"_s, u"P"_s, kRad,
     uR"("Requests With No Results"; "As of March 02, 2026"; HOSP; ADDR; EMP; USER; D1; D2; REV)"_s, u"Requests With No Results"_s},
    {u"RADIOLOGISTPATIENTLIST"_s, {}, u"RadiologistPatientList.rpt"_s, u"P"_s, kRad, uR"("R1"; D1F; D2F; REV; HOSP; ADDR)"_s, u"Radiologist Patient List REPORT"_s},
    {u"DAILY CENSUS REPORT"_s, {}, u"DailyCensus_TEBA.rpt"_s, u"P"_s, kRad, uR"(D1; D2; EMPTY; HOSP; ADDR; "DAILY CENSUS REPORT"; EMPTY)"_s, u"DAILY CENSUS REPORT"_s},
    {u"RAD-TECH ON CALL REPORT"_s, {}, u"OnCallReports.rpt"_s, u"P"_s, kRad, uR"(D1; D2; EMPTY; HOSP; ADDR; "Rad-Tech On-Call Report"; EMPTY)"_s, u"RAD-TECH ON CALL REPORT"_s},
    {u"RADLOGBOOK"_s, u"DOVRAN"_s, u"LogbookReport.rpt"_s, u"P"_s, kRad, uR"(D1; D2; REV; HOSP; ADDR; "XRAY Logbook Report")"_s, u"Logbook Report"_s},
    {u"RADLOGBOOK"_s, u"QEL"_s, u"LogbookReport.rpt"_s, u"P"_s, kRad, uR"(D1; D2; REV; HOSP; ADDR; "XRAY Logbook Report")"_s, u"Logbook Report"_s},
    {u"RADLOGBOOK"_s, {}, u"LogbookReport.rpt"_s, u"P"_s, kRad, uR"(D1; D2; REV; HOSP; ADDR; "XRAY Logbook Report"; COMP; "O")"_s, u"Logbook Report"_s},
    {u"INCOME_MAMMO"_s, {}, u"ReportIncome_Mammo.rpt"_s, u"L"_s, kMixed, u"D1; D2; REV; ADDR; HOSP"_s, u"Income Report"_s},
    {u"MONTHLY_MAMMO"_s, {}, u"ReportStatistical_Mammo.rpt"_s, u"L"_s, kMixed, u"D1; D2; REV; ADDR; HOSP"_s, u"Statistical Report"_s},
    {u"PF_REPORT_MAMMO"_s, {}, u"ReportRadioPF_Mammo.rpt"_s, u"L"_s, kMixed, u"D1; D2; REV; ADDR; HOSP"_s, u"PF Report"_s},
    {u"INCOME_NEW"_s, {}, u"ReportIncome.rpt"_s, u"L"_s, kMixed, u"D1; D2; REV; ADDR; HOSP"_s, u"Statistical Report"_s},
    {u"PF_REPORT"_s, {}, u"ReportRadioPF.rpt"_s, u"L"_s, kMixed, u"D1; D2; REV; ADDR; HOSP"_s, u"PF Report"_s},
    {u"MONTHLY"_s, {}, u"ReportStatistical.rpt"_s, u"L"_s, kMixed, u"D1; D2; REV; ADDR; HOSP"_s, u"Statistical Report"_s},
    {u"STATGROUPED"_s, {}, u"RadioStatisticalGrouped.rpt"_s, u"L"_s, kRad, u"REV; D1; D2; HOSP; ADDR; USER"_s, u"Statistical Report"_s},
    {u"STATGROUPEDEXAMS"_s, {}, u"RadioStatisticalGroupedExams.rpt"_s, u"L"_s, kRad, u"REV; D1; D2; HOSP; ADDR; USER"_s, u"Statistical Report"_s},
    {u"STATCORVALE"_s, {}, u"RadioStatCorvale.rpt"_s, u"L"_s, kRad, u"D1; D2; REV; USER"_s, u"Statistical Report (CORVALE)"_s},
    {u"PROFESSIONAL"_s, {}, u"RadioProfessionalServicesBAXU.rpt"_s, u"L"_s, kRad, u"D1; D2"_s, u"Professional Services"_s},
    {u"GROSSINCOME"_s, {}, u"RadioGrossIncomeBAXU.rpt"_s, u"L"_s, kRad, u"D1; D2; USER"_s, u"Gross Income Report"_s},
    // Start and end of the range, as typed.
    {u"DAILYSUMMARY_OPD"_s, {}, u"RadioDailyChargesOPD.rpt"_s, u"L"_s, kRad, u"D1F; D2F; REV; HOSP; ADDR; SECT; USER"_s, u"List of Discharge Notices"_s},
    {u"STATBAXU"_s, {}, u"RadioStatBAXU.rpt"_s, u"L"_s, kRad, u"REV; D1; D2; HOSP; ADDR; SECT"_s, u"Statistical Report"_s},
    {u"STATDOCBAXU"_s, {}, u"RadioStatDocBAXU.rpt"_s, u"L"_s, kRad, u"REV; D1; D2; HOSP; ADDR; SECT"_s, u"Statistical Report by Referring Doctor"_s},
    {u"DOCTORCONTRIBUTION"_s, {}, u"DoctorsContribution_NoHeadingBAXU.rpt"_s, u"L"_s, kRad, u"D1F; D2F; REV; HOSP; ADDR; SECT"_s, u"Doctor's Contribution Report"_s},
    {u"OTHERSTATISCALREPORTS"_s, {}, u"Radiology_OtherStatiscalReports.rpt"_s, u"L"_s, kRad, u"HOSP; ADDR; SUB; SECT; REV; D1F; D2F"_s, u"STATISCAL REPORT"_s},
    {u"EFFICIENCY"_s, u"TYV"_s, u"Rad-CardioAccountsRecivable.rpt"_s, u"P+"_s, kRad, u"D1; D2; REV"_s, u"Logbook Report"_s},
    {u"EFFICIENCY"_s, {}, u"Radiology_efficiencyReport.rpt"_s, u"L"_s, kRad, u"HOSP; ADDR; SUB; SECT; REV; D1F; D2F"_s, u"STATISCAL REPORT"_s},
    {u"RESULTRELEASING"_s, {}, u"PrintReleasedResultLogsByUser.rpt"_s, u"L+"_s, kRad, u"HOSP; ADDR; FORM; D1F; D2F"_s, u"STATISCAL REPORT"_s},
    {u"PORTABLE_EXAMS"_s, u"TYV"_s, u"RadRefFee.rpt"_s, u"P+"_s, kRad, u"D1; D2; REV"_s, u"Logbook Report"_s},
    {u"PORTABLE_EXAMS"_s, {}, u"PortableRequests.rpt"_s, u"L+"_s, kRad, u"HOSP; ADDR; REV; D1F; D2F"_s, u"PORTABLE REQUESTS"_s},
    {u"OUTPATIENTLIST"_s, u"SALTOR"_s, u"RadioRadReport.rpt"_s, u"P"_s, kRad, uR"("R1"; D1F; D2F; REV)"_s, u"Professional Fee"_s},
    {u"OUTPATIENTLIST"_s, {}, u"OutpatientList.rpt"_s, u"L"_s, kRad, u"D1F; D2F; REV; HOSP; ADDR; SECT"_s, u"OutpatientList"_s},
    {u"ALLPROCEDUREREPORT"_s, {}, u"Report_Procedure_All.rpt"_s, u"L"_s, kRad, u"HOSP; ADDR; REV; D1F; D2F; REV"_s, u"Procedure Report"_s},
    {u"INVENTORYSUMMARY"_s, {}, u"InventoryReport.rpt"_s, u"L"_s, kRad, u"HOSP; ADDR; REV; D1F; D2F; REV"_s, u"Procedure Report"_s},
    {u"INVENTORYDETAILED"_s, {}, u"InventoryReportWithPName.rpt"_s, u"S"_s, {}, uR"("Inventory Report"; "False"; HOSP; ADDR; REV; D1F; D2F; REV)"_s, {}},
    {u"PERCONSULTANT"_s, {}, u"PerConsultant.rpt"_s, u"L"_s, kRad, u"HOSP; ADDR; REV; D1F; D2F; REV"_s, u"STATISCAL REPORT"_s},
    {u"PETCTSCANREPORT"_s, {}, u"ProcedureReportPet.rpt"_s, u"S"_s, {}, uR"(EMPTY; "RADIOLOGY"; D1F; D2F; REV)"_s, {}},
    {u"PROCEDUREREPORTDETAILED"_s, {}, u"Report_Procedure_Detailed.rpt"_s, u"L"_s, kRad, u"HOSP; ADDR; REV; D1F; D2F; REV"_s, u"Procedure Report"_s},
    {u"TURNAROUNDTIME"_s, {}, u"TurnAroundTIme.rpt"_s, u"L"_s, kRad, u"REV; D1F; D2F; REV; NUM0"_s, u"TurnAroundTime"_s},
    {u"INVENTORYDETAILEDCONSIGN"_s, {}, u"InventoryReportNonConsignment.rpt"_s, u"L"_s, kRad, u"HOSP; ADDR; REV; D1F; D2F; REV"_s, u"Inventory Report"_s},
    {u"CATHCONSIGN"_s, {}, u"CathlabInventoryReportConsignment.rpt"_s, u"L+"_s, kRad, uR"(EMPTY; EMPTY; EMPTY; D1F; D2F; "1")"_s, u"CathLabReport"_s},
    {u"CATHNONCONS"_s, {}, u"CathlabInventoryReportNonConsignment.rpt"_s, u"L+"_s, kRad, uR"(EMPTY; EMPTY; EMPTY; D1F; D2F; "2")"_s, u"CathLabReport"_s},
    {u"INCOMESUMMARYYEARLY"_s, {}, u"customised/IncomeReport_Summary_Yearly.rpt"_s, u"P+"_s, kRad, uR"(HOSP; ADDR; REV; D1; D2; "1")"_s, u"Income  Report"_s},
    {u"REQUESTINGPHYSICIAN"_s, {}, u"CensusReport_ByRequestingPhysician.rpt"_s, u"P+"_s, kRad, u"HOSP; ADDR; D1; D2; REV"_s, u"Income  Report"_s},
    {u"CARDIOLOGBOOK"_s, {}, u"RadCardioLogbook.rpt"_s, u"P+"_s, kRad, u"D1; D2; REV"_s, u"Logbook Report"_s},
    {u"CARDIOINCOME"_s, {}, u"RadCardio_IncomeReport.rpt"_s, u"P+"_s, kRad, uR"(HOSP; ADDR; "Cardio Report"; D1; D2; "HS")"_s, u"Income  Report"_s},
    {u"ACCOUNTSRECIVABLEREPORTCARDIO"_s, {}, u"Rad-CardioAccountsRecivable.rpt"_s, u"P+"_s, kRad, uR"(D1; D2; "HS")"_s, u"Logbook Report"_s},
    {u"MONTHLYCARDIOREFFFEE"_s, {}, u"RadRefFee.rpt"_s, u"P+"_s, kRad, uR"(D1; D2; "HS")"_s, u"Logbook Report"_s},
    {u"CARDIOREFFFEEE"_s, {}, u"Rad-CardioRefferal.rpt"_s, u"P+"_s, kRad, uR"(D1; D2; "HS")"_s, u"Logbook Report"_s},
};
// clang-format on

const QStringList kSites = {u"DOVRAN"_s,
                            u"QEL"_s,
                            u"TYV"_s,
                            u"SALTOR"_s,
                            u"MIVO"_s,
                            u"TREVAN"_s,
                            u"FENTA"_s,
                            u"BAXU"_s,
                            u"Dovran"_s};

// The value of a label in this fixture.
QVariant expectedValue(const QString &token)
{
    // The tables put a blank after each semicolon, and the split in expectedValues leaves it at
    // the front of the label.
    const QString t = token.trimmed();
    // A quoted token is literal text. Only the outer quotes go, so blanks inside them survive: "
    // Audit Report" keeps its leading blank. The quotes also decide the type: "False" is a string
    // here, while a bare False is looked up below as a bool.
    if (t.startsWith(u'"')) {
        return t.mid(1, t.size() - 2);
    }
    // These values have to agree with what the test enters in the dialog: SUB with the sub code 2,
    // PTYPE with I, PROC with P7 and COMP with C9. USER and EMPTY are empty strings rather than
    // invalid variants, which typed would tell apart. The plain, F and U date labels of one end
    // share the same text in this fixture.
    static const QHash<QString, QVariant> values{
        {u"HOSP"_s, u"Test Hospital"_s},
        {u"ADDR"_s, u"1 Test Street"_s},
        {u"REV"_s, u"XR"_s},
        {u"SECT"_s, u"X-Ray"_s},
        {u"FORM"_s, u"XRAY"_s},
        {u"USER"_s, QString()},
        {u"EMP"_s, u"E100"_s},
        {u"DEPT"_s, u"RADIOLOGY DEPARTMENT"_s},
        {u"D1"_s, u"03/02/2026"_s},
        {u"D2"_s, u"03/20/2026"_s},
        {u"D1F"_s, u"03/02/2026"_s},
        {u"D2F"_s, u"03/20/2026"_s},
        {u"D1U"_s, u"03/02/2026"_s},
        {u"D2U"_s, u"03/20/2026"_s},
        {u"SUB"_s, u"2"_s},
        {u"PTYPE"_s, u"I"_s},
        {u"PROC"_s, u"P7"_s},
        {u"COMP"_s, u"C9"_s},
        {u"EMPTY"_s, QString()},
        {u"False"_s, false},
        {u"NUM0"_s, 0},
    };
    const auto found = values.constFind(t);
    if (found == values.constEnd()) {
        // A mistyped label in the table is reported by name without ending the test. The invalid
        // variant returned after it becomes "null:" in typed, so the slot cannot pass for an empty
        // string.
        ADD_FAILURE() << "no value for " << t.toStdString();
        return {};
    }
    return *found;
}

// Turns the label string of a row into one value per slot, in order: "1"; D1; D2 gives the texts
// 1, 03/02/2026 and 03/20/2026. The split pays no heed to quotes, so a literal in the table must
// not contain a semicolon. An empty string still yields one slot, whose empty label is reported as
// unknown.
QVariantList expectedValues(const QString &parameters)
{
    QVariantList list;
    for (const QString &slot : parameters.split(u';')) {
        list << expectedValue(slot);
    }
    return list;
}

// Values with their types, so that "0" and 0 or "False" and false differ.
QStringList typed(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &v : values) {
        // The text 1 becomes "QString:1", the number of NUM0 "int:0" and a bare False
        // "bool:false". An invalid variant has no type name, hence the "null" fallback, which also
        // keeps a null pointer out of fromLatin1.
        out << QString::fromLatin1(v.typeName() ? v.typeName() : "null") + u':' + v.toString();
    }
    return out;
}

// What one run handed over, in the table's terms.
struct Handed
{
    // Whatever no call fills in stays empty, so a step that never ran shows up as a mismatch
    // against the row.
    QString templateName, runner, database, caption;
    // Already in the type:text form of typed, so the expected side has to go through typed as
    // well.
    QStringList values;
    QStringList subreports;
};

// Folds the recorded calls of one Ok click into a single result. A P report arrives as load, then
// any sub calls, then show, each supplying a part of it; L and S reports arrive in one call. Later
// calls overwrite the fields and append subreports, so the list must hold one run only.
Handed summarise(const QList<Call> &calls, const QString &reports)
{
    Handed h;
    // Cuts the reports folder and the slash after it, hence the + 1. A path outside that folder is
    // returned whole, so a template taken from the wrong place fails the comparison with its full
    // path in the message.
    const auto relative = [&](const QString &path) {
        return path.startsWith(reports + u'/') ? path.mid(reports.size() + 1) : path;
    };
    // Kinds without a branch are passed over. One of them is prepare, which the wastage test below
    // checks by itself.
    for (const Call &c : calls) {
        if (c.kind == u"load") {
            // The runner is left alone here and set by show, so a report that is loaded but never
            // shown ends with an empty runner and fails.
            h.templateName = relative(c.path);
            h.database = c.database;
            h.values = typed(c.values);
        } else if (c.kind == u"sub") {
            // Kept as recorded, without the folder being cut, so the table lists the bare
            // subreport names.
            h.subreports << c.path;
            EXPECT_EQ(c.database, u"RADIOLOGY"_s);
            // The four slots are fixed here for all subreports. Only TURN AROUND TIME - SUMMARY
            // has any in the table; a report whose subreports take other values would need its own
            // expectation.
            EXPECT_EQ(typed(c.values), typed(expectedValues(uR"(REV; D1; D2; "1")"_s)));
        } else if (c.kind == u"show") {
            h.runner = c.viewerOption ? u"P+"_s : u"P"_s;
            h.caption = c.caption;
        } else if (c.kind == u"loadAndShow") {
            h.templateName = relative(c.path);
            h.database = c.database;
            h.values = typed(c.values);
            h.runner = c.viewerOption ? u"L+"_s : u"L"_s;
            h.caption = c.caption;
        } else if (c.kind == u"shared") {
            h.runner = u"S"_s;
            // The first argument is the template and the rest are the slots. value(0) gives an
            // empty string when there are no arguments, where indexing would go out of range.
            h.templateName = relative(c.arguments.value(0));
            QVariantList args;
            for (qsizetype i = 1; i < c.arguments.size(); ++i) {
                // The arguments are strings, so each slot of an S report is typed as QString. That
                // is why INVENTORYDETAILED expects "False" in quotes, where FILMWASTE expects a
                // bare False.
                args << c.arguments[i];
            }
            h.values = typed(args);
        }
    }
    return h;
}

// Looks for a row of the site first and only then for the general one, so the order of rows in the
// table does not matter. EFFICIENCY at TYV gives Rad-CardioAccountsRecivable.rpt, and at QEL
// Radiology_efficiencyReport.rpt. The site is matched with its case: Dovran does not find the
// DOVRAN row of RADLOGBOOK and gets the general one, with its two extra slots.
const Golden &goldenFor(const QString &code, const QString &site)
{
    for (const Golden &g : kGolden) {
        if (g.code == code && g.site == site) {
            return g;
        }
    }
    for (const Golden &g : kGolden) {
        if (g.code == code && g.site.isEmpty()) {
            return g;
        }
    }
    // Reached when a code has site rows but no general row and the site is none of those named.
    // Every code in the table therefore needs a row with an empty site.
    throw std::logic_error("no golden row");
}

class CatalogueTest : public ReportsTest
{
};

// Runs each code of the table at each of the nine sites with the same dialog input, folds the
// recorded calls with summarise and compares them with the row that goldenFor picks. The templates
// are put in place first, because Ok prompts and stops when one is missing.
TEST_P(CatalogueTest, EveryCodeAtEverySiteHandsOverWhatTheTablesGive)
{
    // A set, so a code with several rows, such as RADLOGBOOK with three, is still run once per
    // site.
    QSet<QString> codes;
    for (const Golden &g : kGolden) {
        codes << g.code;
        touch(g.templateName);
    }
    // Every catalogue code is in the table, but for those the report procedures
    // and the role panel run (their own tests).
    for (const auto &entry : reports::catalogue()) {
        // The first variant decides for the whole entry, so each entry must have at least one;
        // first() on an empty list is undefined.
        const auto runner = entry.variants.first().runner;
        if (runner != reports::Runner::D && runner != reports::Runner::None) {
            EXPECT_TRUE(codes.contains(entry.code)) << entry.code.toStdString();
        }
    }
    for (const QString &site : kSites) {
        for (const QString &code : codes) {
            SCOPED_TRACE(QString(code + u" at "_s + site).toStdString());
            // Set before the dialog is built, so that its construction and the Ok click both see
            // the same site.
            gSiteCode = site;
            const Golden &g = goldenFor(code, site);
            // summarise reads the whole list, so calls left from the previous pair would mix into
            // this one, and its subreports would be added to these.
            m_runs.calls.clear();
            // The pick that the code search returns; PENDINGRESULTS expects it in its last slot.
            m_codeSearch->pick = u"D77"_s;
            auto w = dialog(code);
            // Differs from the XR that REV stands for in the table, so a report that passed this
            // preset on unchanged would fail.
            w->RevID = u"CT"_s;
            w->PatientType = u"I"_s;
            // All inputs are filled for every code, whether its report uses them or not, so one
            // setup serves the whole table. A field that leaks into a report which should not
            // carry it shows up as a wrong slot.
            w->ReportSubCode = u"2"_s;
            // Differs from the R1 of the doctor picked below. The radiologist rows expect R1, so
            // passing on this typed value would fail them.
            w->txtRadioID->setText(u"R09"_s);
            w->txtCode->setText(u"P7"_s);
            w->txtCompID->setText(u"C9"_s);
            w->chkSection->setValue(forms::vbChecked);
            w->optPxType(1).setValue(true);
            // Only these reports expect a picked doctor. OUTPATIENTLIST does so at SALTOR alone;
            // its general row has no R1 slot, so no pick is prepared at the other sites.
            const bool picksRadiologist = code == u"RADIOLOGISTPATIENTLIST"
                                          || (code == u"OUTPATIENTLIST" && site == u"SALTOR");
            if (picksRadiologist) {
                // Has to be arranged before the click, since Ok runs the report and needs the
                // answer while it does so.
                pickDoctor(m_modals, u"R1"_s);
            }
            w->cmdOk->click();
            const Handed h = summarise(m_runs.calls, m_reports);
            // EXPECT rather than ASSERT, so one wrong report does not keep the remaining codes and
            // sites from being checked. The trace above names the pair that failed.
            EXPECT_EQ(h.templateName, g.templateName);
            EXPECT_EQ(h.runner, g.runner);
            EXPECT_EQ(h.database, g.database);
            EXPECT_EQ(h.caption, g.caption);
            EXPECT_EQ(h.values, typed(expectedValues(g.parameters)));
            EXPECT_EQ(h.subreports, g.subreports);
            // A correct hand-over is not enough: a run that also put up a message fails.
            EXPECT_TRUE(m_prompts.shown().isEmpty());
        }
    }
}

// The wastage reports prepare the range first, with dates as dates.
TEST_P(CatalogueTest, WastageReportsPrepareTheRangeBeforeTheTemplateTest)
{
    // No template is touched in this test, so Ok meets a missing one. The second code is in lower
    // case and must still reach the REQNORES report.
    for (const auto &code : {u"XRAY-WASTE"_s, u"reqnores"_s}) {
        SCOPED_TRACE(code.toStdString());
        m_runs.calls.clear();
        auto w = dialog(code);
        // Registered before the click, because the prompt comes up while Ok is running.
        m_prompts.expectContaining(u" does not exists. Please inform Technical Support."_s);
        w->cmdOk->click();
        // Exactly one call means the range was prepared and nothing was loaded or shown
        // afterwards. ASSERT guards the indexing below, which would be out of range on an empty
        // list.
        ASSERT_EQ(m_runs.calls.size(), 1);
        EXPECT_EQ(m_runs.calls[0].kind, u"prepare"_s);
        EXPECT_EQ(m_runs.calls[0].path, u"RADIOLOGY..spRadio_InOutDailyRep_Waste"_s);
        // The order is start date, employee, end date. The dates are QDate values, unlike the
        // 03/02/2026 text that the template slots receive.
        EXPECT_EQ(m_runs.calls[0].values,
                  (QVariantList{QDate(2026, 3, 2), u"E100"_s, QDate(2026, 3, 20)}));
    }
}

// GoogleTest runs the TEST_P cases of a suite only once the suite is instantiated.
RIS_INSTANTIATE_DB_TEST(CatalogueTest);

// The catalogue itself: 91 rows in the order of the tests, each code once,
// upper case, and a variant for every other site.
TEST(ReportCatalogue, NinetyOneRowsInTestOrder)
{
    const auto &entries = reports::catalogue();
    // ASSERT, because the numbering check below means little if rows are missing or added. A new
    // report needs this number raised as well.
    ASSERT_EQ(entries.size(), 91);
    QSet<QString> seen;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Rows count from 1 and the index from 0: the first entry is row 1, the last, at index 90,
        // row 91.
        EXPECT_EQ(entries[i].row, i + 1);
        EXPECT_EQ(entries[i].code, entries[i].code.toUpper());
        EXPECT_FALSE(seen.contains(entries[i].code)) << entries[i].code.toStdString();
        seen << entries[i].code;
        // ANOTHER is not among the sites used above, so this asks for the variant that applies
        // where no site has its own. variantFor must find one for each entry without throwing.
        EXPECT_NO_THROW(reports::variantFor(entries[i], u"ANOTHER"_s));
    }
}

// Pins the small language of the slot tables: a semicolon separates slots, a plus joins parts
// within one slot, quotes enclose literal text and bare words must be known labels.
TEST(ReportCatalogue, RecipesReadAsTheTablesWriteThem)
{
    // Three slots come out, not four, because the semicolon in "a; b" is inside quotes. The middle
    // slot has two parts, that text and the SECT label.
    const auto recipes = reports::parseRecipes(uR"(HOSP; "a; b" + SECT; False)"_s);
    ASSERT_EQ(recipes.size(), 3);
    EXPECT_EQ(recipes[1].size(), 2);
    EXPECT_EQ(recipes[1][0].text, u"a; b"_s);
    EXPECT_EQ(recipes[1][1].value, reports::Value::Sect);
    // HOSPITAL begins with the known label HOSP, so this shows that a label must match as a whole
    // and that an unknown one throws instead of giving an empty slot.
    EXPECT_THROW(reports::parseRecipes(u"HOSPITAL"_s), std::logic_error);
    // A quote that is never closed is rejected too, rather than taking the rest of the string as
    // text.
    EXPECT_THROW(reports::parseRecipes(uR"("open)"_s), std::logic_error);
}

} // namespace
} // namespace reportstest

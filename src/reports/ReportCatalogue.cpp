// The report catalogue: every code of the date-range dialog in the order of its
// tests.
#include "reports/ReportCatalogue.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"

#include <QHash>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// The vocabulary of the recipes: a word that stands outside quotes must be a key here. Keys are
// case-sensitive, and "False" is the one written in mixed case, so FALSE in a recipe would be
// refused by parsePart. A new Value can be used in recipes only after it has been given a word in
// this table.
const QHash<QString, Value> &labels()
{
    // Kept as a static because parsePart asks for it once for every part of every recipe. Building
    // the table anew each time would repeat the same work hundreds of times while the catalogue is
    // filled.
    static const QHash<QString, Value> map{
        {u"HOSP"_s, Value::Hosp},     {u"ADDR"_s, Value::Addr},   {u"REV"_s, Value::Rev},
        {u"SECT"_s, Value::Sect},     {u"FORM"_s, Value::Form},   {u"SITE"_s, Value::Site},
        {u"GT"_s, Value::Gt},         {u"USER"_s, Value::User},   {u"EMP"_s, Value::Emp},
        {u"DEPT"_s, Value::Dept},     {u"D1"_s, Value::D1},       {u"D2"_s, Value::D2},
        {u"D1F"_s, Value::D1F},       {u"D2F"_s, Value::D2F},     {u"D1U"_s, Value::D1U},
        {u"D2U"_s, Value::D2U},       {u"D1L"_s, Value::D1L},     {u"D2L"_s, Value::D2L},
        {u"SUB"_s, Value::Sub},       {u"PTYPE"_s, Value::PType}, {u"RID"_s, Value::Rid},
        {u"RAD"_s, Value::Rad},       {u"PROC"_s, Value::Proc},   {u"COMP"_s, Value::Comp},
        {u"GRP"_s, Value::Grp},       {u"TITLE"_s, Value::Title}, {u"MONTH"_s, Value::Month},
        {u"DOCTOR"_s, Value::Doctor}, {u"False"_s, Value::False}, {u"NUM0"_s, Value::Num0},
        {u"EMPTY"_s, Value::Empty},
    };
    return map;
}

// Splits at a separator outside double quotes.
QStringList splitOutsideQuotes(const QString &text, QChar separator)
{
    // With ';' as the separator, the text "As of " + D1L; HOSP gives two pieces: the first keeps
    // its quotes and its plus sign, the second begins with a blank. Neither blanks nor quotes are
    // removed here, because parsePart needs the quotes to tell a literal from a label.
    QStringList pieces;
    QString current;
    // Every double quote flips this flag, and there is no escape for one. A literal in a recipe
    // can therefore contain semicolons and plus signs but no double quote of its own.
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
        }
        // Inside a literal the separator is ordinary text and goes to the other branch, as do the
        // quotes themselves. Without the test on the flag, a caption containing a plus sign would
        // be cut in two and its halves refused later.
        if (c == separator && !quoted) {
            pieces << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The flag is still set only when the number of quotes is odd. Recipes are constants of the
    // program, so this is a programming mistake and is raised as a logic_error, with the text
    // included so that the entry can be found.
    if (quoted) {
        throw std::logic_error("An unclosed literal in a report recipe: " + text.toStdString());
    }
    // The last piece has no separator after it and must be added here. As a result the list is
    // never empty: an empty text yields one empty piece, and a text that ends in a separator
    // yields an empty piece at its end.
    pieces << current;
    return pieces;
}

// Turns one piece into either fixed text or a label whose value is filled in later. Literals are
// tested first, so quoted words are never looked up: "HOSP" in quotes would print those four
// letters, while HOSP without them stands for Value::Hosp.
Part parsePart(const QString &raw)
{
    // Only blanks around the piece are removed, which permits the free spacing around ';' and '+'.
    // Blanks inside the quotes survive, and titles rely on that: " Audit Report" keeps its leading
    // blank.
    const QString token = raw.trimmed();
    // The length test makes sure that the opening and the closing quote are two different
    // characters. The shortest literal is a pair of quotes with nothing between them, which
    // becomes an empty text.
    if (token.size() >= 2 && token.startsWith(u'"') && token.endsWith(u'"')) {
        // Removes one character at each end. For the literal "1" the token has three characters,
        // so mid(1, 1) leaves the single digit.
        return {Value::Text, token.mid(1, token.size() - 2)};
    }
    const auto found = labels().constFind(token);
    if (found == labels().constEnd()) {
        // Also reached for an empty piece, as left by a trailing semicolon or a doubled plus sign.
        // Stopping here brings a misspelt label to light as soon as the catalogue is built,
        // whereas a silently skipped one would shift the slots after it.
        throw std::logic_error("An unknown label in a report recipe: " + token.toStdString());
    }
    // A label carries no text of its own; the second member is used only for Value::Text.
    return {*found, {}};
}

// Shorthand for the slot lists in the table below, parsed while the table is being built. The text
// must end with a null character, as string literals do, because no length is passed. The raw
// literals in the table save escaping the quotes that recipes are full of.
QList<Recipe> R(const char16_t *text)
{
    return parseRecipes(QString::fromUtf16(text));
}

// Shorthand for titles and captions, which are one recipe and not a list. A semicolon outside
// quotes is not split here; it would end up in a label and be refused. When the text itself
// contains a closing parenthesis followed by a quote, the raw literal needs a delimiter of its
// own, as the caption of STATCORVALE has with its tildes.
Recipe C(const char16_t *text)
{
    return parseRecipe(QString::fromUtf16(text));
}

// The rights of the report browser's toolbar buttons that lead to a code; codes
// that a launcher without a right also hands over demand none.
constexpr int kNoRight = 0;
// These numbers are compared as text with the RightsID values that holdsReportRight reads from the
// database. They must agree with the data there, so changing one here alone would lock users out
// of the codes that carry it.
constexpr int kCensusRight = 9;
// Used by codes from two panels of the browser, the radiology reports and the statistical reports:
// MONTH belongs to the first, PROCEDURE to the second.
constexpr int kRadiologyRight = 10;
// Paid and unpaid ultrasound commissions demand this right, while US_COMMISSION demands none. The
// right is set for each entry separately and cannot be inferred from a similar name.
constexpr int kFinancialRight = 31;
// The cardiology codes carry this right as well, because their panel sits behind the same toolbar
// button as the inventory panel. CARDIOINCOME therefore needs 49 and not the right of the
// financial reports.
constexpr int kInventoryRight = 49;

// Constructed while the program starts, and buildCatalogue copies it into several entries. The
// order in which source files initialise their globals is not fixed, so catalogue() must not be
// called from the initialiser of a global object in another file.
const QString kRadiologyMixedCase = u"Radiology"_s;

// Builds the variant of a code that is answered by a named procedure and has no template,
// parameters or caption. The site is left unset, so variantFor treats the result as the choice for
// every site. INCOME and BMDAUDIT are examples.
Variant procedure(const QString &name)
{
    Variant v;
    v.runner = Runner::D;
    // There is no template name in such a variant, so there is no file whose existence could be
    // tested first.
    v.checked = false;
    v.procedure = name;
    return v;
}

// Codes must be written in upper case, because findEntry raises only the text it is given and not
// the code stored here. Designated initialisers must follow the order in which Variant declares
// its fields, and those left out keep their defaults. Slot order differs between templates: most
// begin with HOSP; ADDR or with the dates, and INCOME_MAMMO puts ADDR before HOSP. A recipe copied
// from a neighbouring entry must therefore be checked slot by slot.
QList<Entry> buildCatalogue()
{
    using enum Runner;
    // clang-format off
    QList<Entry> e{
        {1, u"STATISTICALPERUSER"_s, kNoRight, {{.steps = {Step::RolePanel}, .checked = false, .runner = None}}},
        {2, u"RESULTSCLASSIFICATION"_s, kNoRight, {{.templateName = u"ResultType.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; "RESULTS"; D1; D2; REV)"), .caption = C(uR"("RESULTS")")}}},
        {3, u"STATISCALREPORTS"_s, kRadiologyRight, {{.templateName = u"Radiology_StatiscalReports.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; SUB; SECT; REV; D1; D2)"), .caption = C(uR"("STATISTICAL REPORT")")}}},
        {4, u"STATISTICALMODALITY"_s, kNoRight, {{.templateName = u"Radiology_StatisticalReportPerModality.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; EMP; D1; D2)"), .caption = C(uR"("STATISTICAL SUMMARY REPORT")")}}},
        {5, u"PENDINGRESULTS"_s, kNoRight, {{.steps = {Step::PickDoctor}, .templateName = u"PendingReaderReport.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; "PATIENT CENSUS"; D1; D2; REV; DOCTOR)"), .caption = C(uR"("RESULTS")")}}},
        {6, u"PATIENTCENSUS"_s, kNoRight, {{.templateName = u"PatientCensus.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; HOSP; ADDR; "PATIENT CENSUS"; REV)"), .caption = C(uR"("PATIENT CENSUS")")}}},
        {7, u"MONTH"_s, kRadiologyRight, {{.templateName = u"XRMonth.rpt"_s, .runner = P,
            .parameters = R(uR"(MONTH; D1; D2; REV; HOSP; ADDR; EMP)"), .caption = C(uR"("Monthly Report")")}}},
        {8, u"AUDIT"_s, kFinancialRight, {{.title = C(uR"(" Audit Report")"), .templateName = u"RadioAudit.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; TITLE; REV; D1; D2)"), .caption = C(uR"("Audit Report")")}}},
        {9, u"BMDAUDIT"_s, kNoRight, {procedure(u"ShowBMDAuditReport"_s)}},
        {10, u"MAMMO"_s, kNoRight, {procedure(u"ShowMammographyReport"_s)}},
        {11, u"INCOME"_s, kFinancialRight, {procedure(u"ShowIncomeReport"_s)}},
        {12, u"PROCEDURE"_s, kRadiologyRight, {{.title = C(uR"(SECT)"), .templateName = u"RadioProcedure.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; TITLE; REV; D1; D2)"), .caption = C(uR"("Procedure Report")")}}},
        {13, u"ADJUSTMENT"_s, kRadiologyRight, {{.title = C(uR"(" Adjustment Report")"), .templateName = u"CancellationReport.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; HOSP; ADDR; TITLE; REV)"), .caption = C(uR"("Cancellation Report")")}}},
        {14, u"LOGBOOK"_s, kNoRight, {{.steps = {Step::LogbookTitle}, .templateName = u"LogbookReport.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; REV; HOSP; ADDR; TITLE)"), .caption = C(uR"("Logbook Report")")}}},
        {15, u"TURN AROUND TIME - SUMMARY"_s, kNoRight, {{.templateName = u"Report_TurnAroundTime_Summary.rpt"_s, .runner = P,
            .parameters = R(uR"(REV; D1; D2; "1"; HOSP; ADDR; SECT)"), .caption = C(uR"("TURN AROUND TIME - SUMMARY")"),
            .subreports = {u"Report_TurnAroundTime_Late.rpt"_s, u"Report_TurnAroundTime_OnTime.rpt"_s},
            .subreportSlots = R(uR"(REV; D1; D2; "1")")}}},
        {16, u"TURN AROUND TIME - DETAILED"_s, kNoRight, {{.templateName = u"Report_TurnAroundTime_detailed.rpt"_s, .runner = P,
            .parameters = R(uR"(REV; D1; D2; "1"; HOSP; ADDR)"), .caption = C(uR"("TURN AROUND TIME - DETAILED")")}}},
        {17, u"PAIDASSESSMENT"_s, kFinancialRight, {{.templateName = u"ReportAssessmentPaid.rpt"_s, .runner = P,
            .parameters = R(uR"("1"; D1; D2; REV; HOSP; ADDR)"), .caption = C(uR"("LIST OF ASSESSMENTS")")}}},
        {18, u"UNPAIDASSESSMENT"_s, kFinancialRight, {{.templateName = u"ReportAssessmentUnPaid.rpt"_s, .runner = P,
            .parameters = R(uR"("X"; D1; D2; REV; HOSP; ADDR)"), .caption = C(uR"("LIST OF ASSESSMENTS")")}}},
        {19, u"STAT"_s, kRadiologyRight, {{.templateName = u"Report_inventory.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; REV; D1; D2)"), .caption = C(uR"("Inventory Report")")}}},
        {20, u"STATREPORTPERCLASS"_s, kRadiologyRight, {
            {.site = u"DOVRAN"_s, .templateName = u"RadioStatisticalNew.rpt"_s, .runner = L,
             .parameters = R(uR"(D1; D2; REV; HOSP; ADDR)"), .caption = C(uR"("Statistical Report")")},
            {.templateName = u"StatisticalReport_perRoomClass.rpt"_s, .runner = P,
             .parameters = R(uR"(D1; D2; HOSP; ADDR; REV)"), .caption = C(uR"("Statistical Report per room Report")")}}},
        {21, u"WOMEN_COMMISSION"_s, kFinancialRight, {{.templateName = u"UltrasoundProfessionalFeeReportWomenCentre.rpt"_s,
            .runner = PPlus, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; HOSP; ADDR; REV)"), .caption = C(uR"(SECT + " Commission Report")")}}},
        {22, u"US_PAIDCOMMISSION"_s, kFinancialRight, {{.templateName = u"UltrasoundProfessionalFeeReportPaid.rpt"_s,
            .runner = P, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; HOSP; DEPT)"), .caption = C(uR"("Monthly Commission Census of Doctors")")}}},
        {23, u"US_UNPAIDCOMMISSION"_s, kFinancialRight, {{.templateName = u"UltrasoundProfessionalFeeReportUnpaid.rpt"_s,
            .runner = P, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; HOSP; DEPT)"), .caption = C(uR"("Monthly Commission Census of Doctors")")}}},
        {24, u"US_COMMISSION"_s, kNoRight, {{.templateName = u"UltrasoundProfessionalFeeReport.rpt"_s,
            .runner = P, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; HOSP; DEPT)"), .caption = C(uR"("Monthly Commission Census of Doctors")")}}},
        {25, u"COMMISSION_TD"_s, kFinancialRight, {{.templateName = u"DoctorsCommisionReport.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; REV; HOSP; ADDR; USER)"), .caption = C(uR"("Monthly Commission Census of Doctors")")}}},
        {26, u"COMMISSION_PD"_s, kFinancialRight, {{.templateName = u"DoctorsCommisionPaid.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; REV; HOSP; ADDR; USER)"), .caption = C(uR"("Monthly Commission Census of Doctors")")}}},
        {27, u"STATDOC"_s, kRadiologyRight, {{.templateName = u"RadioStatDoc.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; SECT; REV; D1; D2)"), .caption = C(uR"("Statistical Report by Referring Doctor")")}}},
        {28, u"FILMINVENT"_s, kRadiologyRight, {{.templateName = u"FilmInventory.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; ADDR; HOSP; DEPT; REV)"), .caption = C(uR"("Film Inventory Report")")}}},
        {29, u"DOCCONTRIBUTION"_s, kFinancialRight, {{.templateName = u"Report_DoctorsContribution.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; D1; D2; REV)"), .caption = C(uR"("Doctors Contribution")")}}},
        {30, u"DOCCONTRIBUTIONBYPROC"_s, kFinancialRight, {{.templateName = u"Report_DoctorsContribution_ByProcedure.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; D1; D2; REV)"), .caption = C(uR"("Doctors Contribution")")}}},
        {31, u"DOCCONTRIBUTIONBYGENDER"_s, kFinancialRight, {{.templateName = u"Report_DoctorsContribution_ByGender.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; D1; D2; REV)"), .caption = C(uR"("Doctors Contribution By Gender")")}}},
        {32, u"DOCCONTRIBUTIONBYDATE"_s, kFinancialRight, {{.templateName = u"Report_DoctorsContribution_ByDate.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; D1; D2; REV)"), .caption = C(uR"("Doctors Contribution By Date")")}}},
        {33, u"BYSPECIALTY"_s, kRadiologyRight, {{.templateName = u"Report_DoctorsContribution_Specialty.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; D1; D2; REV)"), .caption = C(uR"("Doctors Contribution By Specialty")")}}},
        {34, u"SUMMARY"_s, kRadiologyRight, {{.templateName = u"Report_DoctorsContribution_SUMMARY.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; D1; D2; REV)"), .caption = C(uR"("Doctors Contribution")")}}},
        // Loaded and shown under the title its first slot carries.
        {35, u"FILMWASTE"_s, kNoRight, {{.templateName = u"RadioSpoilageReport.rpt"_s, .runner = P,
            .parameters = R(uR"("Spoilage Report"; False; D1; D2; HOSP; ADDR)"), .caption = C(uR"("Spoilage Report")")}}},
        {36, u"XRAY-FILM"_s, kRadiologyRight, {{.templateName = u"RadioDailyFilm.rpt"_s, .runner = P,
            .parameters = R(uR"(D1U; HOSP; ADDR; USER; REV; D2U)"), .caption = C(uR"("Radio Daily Film")")}}},
        {37, u"CENSUSPERITEM"_s, kRadiologyRight, {
            {.site = u"TYV"_s, .templateName = u"Rad-CardioRefferal.rpt"_s, .runner = PPlus,
             .parameters = R(uR"(D1; D2; REV)"), .caption = C(uR"("Logbook Report")")},
            {.templateName = u"CensusReportPerItem.rpt"_s, .runner = PPlus,
             .parameters = R(uR"(HOSP; ADDR; D1; D2; REV; PROC)"), .caption = C(uR"("Census Report Per Item")")}}},
        {38, u"CENSUS"_s, kCensusRight, {{.title = C(uR"(SECT + " Section Patient Census")"),
            .templateName = u"Radiology_CensusReport.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; REV; HOSP; ADDR; TITLE)"), .caption = C(uR"("Census Report")")}}},
        {39, u"CENSUSPERSECTION"_s, kCensusRight, {{.templateName = u"RadioCensusV2.rpt"_s, .runner = PPlus,
            .parameters = R(uR"(D1; D2; REV)"), .caption = C(uR"("Logbook Report")")}}},
        {40, u"CENSUSV2"_s, kCensusRight, {{.templateName = u"RadioCensusV2Count.rpt"_s, .runner = PPlus,
            .parameters = R(uR"(D1; D2; REV)"), .caption = C(uR"("Logbook Report")")}}},
        {41, u"TOPDOCHMO"_s, kRadiologyRight, {{.templateName = u"Report_DoctorsContribution_HMOType.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; REV; HOSP; ADDR)"), .caption = C(uR"("Doctors' Contribution Report")")}}},
        {42, u"XRAY-WASTE"_s, kRadiologyRight, {{.steps = {Step::WastePreparation}, .templateName = u"RadioDaily.rpt"_s, .runner = P,
            .parameters = R(uR"("XRAY-FILM WASTAGE REPORT"; "As of " + D1L; HOSP; ADDR; EMP; USER)"), .caption = C(uR"("Daily Report")")}}},
        {43, u"WEEKLYRADS"_s, kRadiologyRight, {{.title = C(uR"(" Radiologists Report")"),
            .templateName = u"RadioWeeklyRadiologists.rpt"_s, .runner = P,
            .parameters = R(uR"(HOSP; ADDR; TITLE; REV; D1; D2; PTYPE)"), .caption = C(uR"("Audit Report")")}}},
        {44, u"REQNORES"_s, kRadiologyRight, {{.steps = {Step::WastePreparation}, .templateName = u"RadioCanceledRequests.rpt"_s, .runner = P,
            .parameters = R(uR"("Requests With No Results"; "As of " + D1L; HOSP; ADDR; EMP; USER; D1; D2; REV)"),
            .caption = C(uR"("Requests With No Results")")}}},
        {45, u"RADIOLOGISTPATIENTLIST"_s, kRadiologyRight, {{.steps = {Step::PickRadiologist},
            .templateName = u"RadiologistPatientList.rpt"_s, .runner = P,
            .parameters = R(uR"(DOCTOR; D1F; D2F; REV; HOSP; ADDR)"), .caption = C(uR"("Radiologist Patient List REPORT")"),
            .spreadsheetExport = true}}},
        {46, u"DAILY CENSUS REPORT"_s, kNoRight, {{.title = C(uR"("DAILY CENSUS REPORT")"),
            .templateName = u"DailyCensus_TEBA.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; EMPTY; HOSP; ADDR; TITLE; EMPTY)"), .caption = C(uR"("DAILY CENSUS REPORT")")}}},
        {47, u"RAD-TECH ON CALL REPORT"_s, kNoRight, {{.title = C(uR"("Rad-Tech On-Call Report")"),
            .templateName = u"OnCallReports.rpt"_s, .runner = P,
            .parameters = R(uR"(D1; D2; EMPTY; HOSP; ADDR; TITLE; EMPTY)"), .caption = C(uR"("RAD-TECH ON CALL REPORT")")}}},
        {48, u"RADLOGBOOK"_s, kRadiologyRight, {
            {.site = u"DOVRAN"_s, .steps = {Step::PatientTypeOption}, .title = C(uR"(FORM + " Logbook Report")"),
             .templateName = u"LogbookReport.rpt"_s, .runner = P,
             .parameters = R(uR"(D1; D2; REV; HOSP; ADDR; TITLE)"), .caption = C(uR"("Logbook Report")")},
            {.site = u"QEL"_s, .steps = {Step::PatientTypeOption}, .title = C(uR"(FORM + " Logbook Report")"),
             .templateName = u"LogbookReport.rpt"_s, .runner = P,
             .parameters = R(uR"(D1; D2; REV; HOSP; ADDR; TITLE)"), .caption = C(uR"("Logbook Report")")},
            {.steps = {Step::PatientTypeOption}, .title = C(uR"(FORM + " Logbook Report")"),
             .templateName = u"LogbookReport.rpt"_s, .runner = P,
             .parameters = R(uR"(D1; D2; REV; HOSP; ADDR; TITLE; COMP; PTYPE)"), .caption = C(uR"("Logbook Report")")}}},
        {49, u"AUDIT_MAMMO"_s, kNoRight, {procedure(u"ShowMammoAuditReport"_s)}},
        {50, u"INCOME_MAMMO"_s, kNoRight, {{.templateName = u"ReportIncome_Mammo.rpt"_s, .runner = L, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; REV; ADDR; HOSP)"), .caption = C(uR"("Income Report")")}}},
        {51, u"MONTHLY_MAMMO"_s, kNoRight, {{.templateName = u"ReportStatistical_Mammo.rpt"_s, .runner = L, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; REV; ADDR; HOSP)"), .caption = C(uR"("Statistical Report")")}}},
        {52, u"PF_REPORT_MAMMO"_s, kNoRight, {{.templateName = u"ReportRadioPF_Mammo.rpt"_s, .runner = L, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; REV; ADDR; HOSP)"), .caption = C(uR"("PF Report")")}}},
        {53, u"INCOME_NEW"_s, kNoRight, {{.templateName = u"ReportIncome.rpt"_s, .runner = L, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; REV; ADDR; HOSP)"), .caption = C(uR"("Statistical Report")")}}},
        {54, u"PF_REPORT"_s, kNoRight, {{.templateName = u"ReportRadioPF.rpt"_s, .runner = L, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; REV; ADDR; HOSP)"), .caption = C(uR"("PF Report")")}}},
        {55, u"MONTHLY"_s, kNoRight, {{.templateName = u"ReportStatistical.rpt"_s, .runner = L, .database = kRadiologyMixedCase,
            .parameters = R(uR"(D1; D2; REV; ADDR; HOSP)"), .caption = C(uR"("Statistical Report")")}}},
        {56, u"STATGROUPED"_s, kRadiologyRight, {{.templateName = u"RadioStatisticalGrouped.rpt"_s, .runner = L,
            .parameters = R(uR"(REV; D1; D2; HOSP; ADDR; USER)"), .caption = C(uR"("Statistical Report")")}}},
        {57, u"STATGROUPEDEXAMS"_s, kRadiologyRight, {{.templateName = u"RadioStatisticalGroupedExams.rpt"_s, .runner = L,
            .parameters = R(uR"(REV; D1; D2; HOSP; ADDR; USER)"), .caption = C(uR"("Statistical Report")")}}},
        {58, u"STATCORVALE"_s, kRadiologyRight, {{.templateName = u"RadioStatCorvale.rpt"_s, .runner = L,
            .parameters = R(uR"(D1; D2; REV; USER)"), .caption = C(uR"~("Statistical Report (CORVALE)")~")}}},
        {59, u"AUDITBAXU"_s, kNoRight, {procedure(u"ShowAuditBAXUReport"_s)}},
        {60, u"INCOMEBAXU"_s, kNoRight, {procedure(u"ShowIncomeBAXUReport"_s)}},
        {61, u"PROFESSIONAL"_s, kNoRight, {{.templateName = u"RadioProfessionalServicesBAXU.rpt"_s, .runner = L,
            .parameters = R(uR"(D1; D2)"), .caption = C(uR"("Professional Services")")}}},
        // No existence test: the runner tells a missing template itself.
        {62, u"GROSSINCOME"_s, kNoRight, {{.templateName = u"RadioGrossIncomeBAXU.rpt"_s, .checked = false, .runner = L,
            .parameters = R(uR"(D1; D2; USER)"), .caption = C(uR"("Gross Income Report")")}}},
        // The range the user typed: start and end.
        {63, u"DAILYSUMMARY_OPD"_s, kNoRight, {{.templateName = u"RadioDailyChargesOPD.rpt"_s, .runner = L,
            .parameters = R(uR"(D1F; D2F; REV; HOSP; ADDR; SECT; USER)"), .caption = C(uR"("List of Discharge Notices")")}}},
        {64, u"STATBAXU"_s, kNoRight, {{.templateName = u"RadioStatBAXU.rpt"_s, .runner = L,
            .parameters = R(uR"(REV; D1; D2; HOSP; ADDR; SECT)"), .caption = C(uR"("Statistical Report")")}}},
        {65, u"STATDOCBAXU"_s, kNoRight, {{.templateName = u"RadioStatDocBAXU.rpt"_s, .runner = L,
            .parameters = R(uR"(REV; D1; D2; HOSP; ADDR; SECT)"), .caption = C(uR"("Statistical Report by Referring Doctor")")}}},
        {66, u"PROFFEES"_s, kNoRight, {[] {
            // The lambda is called on the spot. It is needed because procedure() returns a
            // finished variant and this entry has to add a step to it, which cannot be done inside
            // the braces of the list.
            Variant v = procedure(u"ShowProfessionalFeesReport"_s);
            // This code demands a radiologist before its procedure runs. UNPROFFEES, the next
            // entry, uses the plain helper and has no such step.
            v.steps = {Step::RadiologistNeeded};
            return v;
        }()}},
        {67, u"UNPROFFEES"_s, kNoRight, {procedure(u"ShowUnsettledFeesReport"_s)}},
        {68, u"DOCTORCONTRIBUTION"_s, kNoRight, {{.templateName = u"DoctorsContribution_NoHeadingBAXU.rpt"_s, .runner = L,
            .parameters = R(uR"(D1F; D2F; REV; HOSP; ADDR; SECT)"), .caption = C(uR"("Doctor's Contribution Report")")}}},
        {69, u"DIAGNOSTICLOG"_s, kNoRight, {procedure(u"ShowDiagnosticLogReport"_s)}},
        {70, u"OTHERSTATISCALREPORTS"_s, kRadiologyRight, {{.templateName = u"Radiology_OtherStatiscalReports.rpt"_s, .runner = L,
            .parameters = R(uR"(HOSP; ADDR; SUB; SECT; REV; D1F; D2F)"), .caption = C(uR"("STATISCAL REPORT")")}}},
        {71, u"EFFICIENCY"_s, kRadiologyRight, {
            {.site = u"TYV"_s, .templateName = u"Rad-CardioAccountsRecivable.rpt"_s, .runner = PPlus,
             .parameters = R(uR"(D1; D2; REV)"), .caption = C(uR"("Logbook Report")")},
            {.templateName = u"Radiology_efficiencyReport.rpt"_s, .runner = L,
             .parameters = R(uR"(HOSP; ADDR; SUB; SECT; REV; D1F; D2F)"), .caption = C(uR"("STATISCAL REPORT")")}}},
        {72, u"RESULTRELEASING"_s, kRadiologyRight, {{.templateName = u"PrintReleasedResultLogsByUser.rpt"_s, .runner = LPlus,
            .parameters = R(uR"(HOSP; ADDR; FORM; D1F; D2F)"), .caption = C(uR"("STATISCAL REPORT")")}}},
        {73, u"PORTABLE_EXAMS"_s, kRadiologyRight, {
            {.site = u"TYV"_s, .templateName = u"RadRefFee.rpt"_s, .runner = PPlus,
             .parameters = R(uR"(D1; D2; REV)"), .caption = C(uR"("Logbook Report")")},
            {.templateName = u"PortableRequests.rpt"_s, .runner = LPlus,
             .parameters = R(uR"(HOSP; ADDR; REV; D1F; D2F)"), .caption = C(uR"("PORTABLE REQUESTS")")}}},
        {74, u"OUTPATIENTLIST"_s, kCensusRight, {
            {.site = u"SALTOR"_s, .steps = {Step::PickRadiologist}, .templateName = u"RadioRadReport.rpt"_s, .runner = P,
             .parameters = R(uR"(DOCTOR; D1F; D2F; REV)"), .caption = C(uR"("Professional Fee")")},
            {.templateName = u"OutpatientList.rpt"_s, .runner = L,
             .parameters = R(uR"(D1F; D2F; REV; HOSP; ADDR; SECT)"), .caption = C(uR"("OutpatientList")")}}},
        {75, u"ALLPROCEDUREREPORT"_s, kRadiologyRight, {{.templateName = u"Report_Procedure_All.rpt"_s, .runner = L,
            .parameters = R(uR"(HOSP; ADDR; REV; D1F; D2F; REV)"), .caption = C(uR"("Procedure Report")")}}},
        {76, u"INVENTORYSUMMARY"_s, kInventoryRight, {{.templateName = u"InventoryReport.rpt"_s, .runner = L,
            .parameters = R(uR"(HOSP; ADDR; REV; D1F; D2F; REV)"), .caption = C(uR"("Procedure Report")")}}},
        {77, u"INVENTORYDETAILED"_s, kInventoryRight, {{.templateName = u"InventoryReportWithPName.rpt"_s, .runner = S,
            .parameters = R(uR"("Inventory Report"; False; HOSP; ADDR; REV; D1F; D2F; REV)")}}},
        {78, u"PERCONSULTANT"_s, kRadiologyRight, {{.templateName = u"PerConsultant.rpt"_s, .runner = L,
            .parameters = R(uR"(HOSP; ADDR; REV; D1F; D2F; REV)"), .caption = C(uR"("STATISCAL REPORT")")}}},
        // No existence test: the component tells a missing template itself.
        {79, u"PETCTSCANREPORT"_s, kNoRight, {{.templateName = u"ProcedureReportPet.rpt"_s, .checked = false, .runner = S,
            .parameters = R(uR"(EMPTY; "RADIOLOGY"; D1F; D2F; REV)")}}},
        {80, u"PROCEDUREREPORTDETAILED"_s, kRadiologyRight, {{.templateName = u"Report_Procedure_Detailed.rpt"_s, .runner = L,
            .parameters = R(uR"(HOSP; ADDR; REV; D1F; D2F; REV)"), .caption = C(uR"("Procedure Report")")}}},
        {81, u"TURNAROUNDTIME"_s, kRadiologyRight, {{.templateName = u"TurnAroundTIme.rpt"_s, .runner = L,
            .parameters = R(uR"(REV; D1F; D2F; REV; NUM0)"), .caption = C(uR"("TurnAroundTime")")}}},
        {82, u"INVENTORYDETAILEDCONSIGN"_s, kInventoryRight, {{.templateName = u"InventoryReportNonConsignment.rpt"_s, .runner = L,
            .parameters = R(uR"(HOSP; ADDR; REV; D1F; D2F; REV)"), .caption = C(uR"("Inventory Report")")}}},
        {83, u"CATHCONSIGN"_s, kNoRight, {{.templateName = u"CathlabInventoryReportConsignment.rpt"_s, .runner = LPlus,
            .parameters = R(uR"(EMPTY; EMPTY; EMPTY; D1F; D2F; "1")"), .caption = C(uR"("CathLabReport")")}}},
        {84, u"CATHNONCONS"_s, kNoRight, {{.templateName = u"CathlabInventoryReportNonConsignment.rpt"_s, .runner = LPlus,
            .parameters = R(uR"(EMPTY; EMPTY; EMPTY; D1F; D2F; "2")"), .caption = C(uR"("CathLabReport")")}}},
        {85, u"INCOMESUMMARYYEARLY"_s, kNoRight, {{.templateName = u"customised/IncomeReport_Summary_Yearly.rpt"_s, .runner = PPlus,
            .parameters = R(uR"(HOSP; ADDR; REV; D1; D2; GRP)"), .caption = C(uR"("Income  Report")")}}},
        {86, u"REQUESTINGPHYSICIAN"_s, kNoRight, {{.templateName = u"CensusReport_ByRequestingPhysician.rpt"_s, .runner = PPlus,
            .parameters = R(uR"(HOSP; ADDR; D1; D2; REV)"), .caption = C(uR"("Income  Report")")}}},
        {87, u"CARDIOLOGBOOK"_s, kInventoryRight, {{.templateName = u"RadCardioLogbook.rpt"_s, .runner = PPlus,
            .parameters = R(uR"(D1; D2; REV)"), .caption = C(uR"("Logbook Report")")}}},
        {88, u"CARDIOINCOME"_s, kInventoryRight, {{.templateName = u"RadCardio_IncomeReport.rpt"_s, .runner = PPlus,
            .parameters = R(uR"(HOSP; ADDR; "Cardio Report"; D1; D2; "HS")"), .caption = C(uR"("Income  Report")")}}},
        {89, u"ACCOUNTSRECIVABLEREPORTCARDIO"_s, kInventoryRight, {{.templateName = u"Rad-CardioAccountsRecivable.rpt"_s, .runner = PPlus,
            .parameters = R(uR"(D1; D2; "HS")"), .caption = C(uR"("Logbook Report")")}}},
        {90, u"MONTHLYCARDIOREFFFEE"_s, kInventoryRight, {{.templateName = u"RadRefFee.rpt"_s, .runner = PPlus,
            .parameters = R(uR"(D1; D2; "HS")"), .caption = C(uR"("Logbook Report")")}}},
        {91, u"CARDIOREFFFEEE"_s, kInventoryRight, {{.templateName = u"Rad-CardioRefferal.rpt"_s, .runner = PPlus,
            .parameters = R(uR"(D1; D2; "HS")"), .caption = C(uR"("Logbook Report")")}}},
    };
    // clang-format on
    return e;
}

} // namespace

// Works in two levels: semicolons separate the slots, then parseRecipe separates the parts of each
// slot. The text "As of " + D1L; HOSP gives two recipes, the first with two parts and the second
// with one. Slots stay in the order written, and a mistake in one of them throws, so no partly
// read list is returned.
QList<Recipe> parseRecipes(const QString &text)
{
    QList<Recipe> recipes;
    // An empty text means no slots at all. Without this test the splitter would return one empty
    // piece, and parsePart would refuse it as an unknown label. The test covers only a text that
    // is blank as a whole; an empty slot between two semicolons still throws.
    if (text.trimmed().isEmpty()) {
        return recipes;
    }
    for (const QString &slot : splitOutsideQuotes(text, u';')) {
        recipes << parseRecipe(slot);
    }
    return recipes;
}

// SECT + " Commission Report" becomes two parts, the label Sect and a text that starts with a
// blank. Nothing is joined here: the recipe only records what to put together and in which order,
// so one catalogue serves all sections and date ranges. An empty text throws, since unlike a slot
// list a single recipe must have at least one part.
Recipe parseRecipe(const QString &text)
{
    Recipe recipe;
    // A plus sign counts as a joint only outside quotes, so a caption may contain one as text.
    for (const QString &part : splitOutsideQuotes(text, u'+')) {
        recipe << parsePart(part);
    }
    return recipe;
}

// Gives access to the one shared catalogue. Entries and the variants inside them live until the
// program ends, which is why findEntry can hand out pointers and variantFor references without
// copying.
const QList<Entry> &catalogue()
{
    // The first call parses every recipe, so a bad one throws here, whichever report was asked
    // for. The static then counts as not yet initialised, and the next call builds the catalogue
    // again and throws again. Calling this once in a test is enough to check the syntax of all
    // recipes.
    static const QList<Entry> entries = buildCatalogue();
    return entries;
}

// Case does not matter to the caller, and the browser depends on this: it hands over "statdoc",
// "commission_TD" and "OutpatientList", which are stored as STATDOC, COMMISSION_TD and
// OUTPATIENTLIST. Blanks do matter, since nothing is trimmed and codes such as "TURN AROUND TIME -
// SUMMARY" contain them.
const Entry *findEntry(const QString &code)
{
    // Raised once before the loop, so that each step is a plain comparison.
    const QString upper = code.toUpper();
    // Searched from the top, and the first equal code wins. The loop variable is a reference
    // because its address is returned and must point into the catalogue.
    for (const Entry &entry : catalogue()) {
        if (entry.code == upper) {
            return &entry;
        }
    }
    // Null is an ordinary answer. The daily codes "24HOURS" and "DIPS-REPORT", for instance, are
    // handed over by browser buttons but have no entry here.
    return nullptr;
}

// A site's own variant takes precedence over the general one. EFFICIENCY has one variant for a
// single site and one with an empty site: the named site gets its own template, and every other
// site code gets the general one. The result refers into the entry passed in, so that entry must
// outlive it; entries from catalogue() do.
const Variant &variantFor(const Entry &entry, const QString &siteCode)
{
    // Site codes are compared exactly, case included. The test for an empty site keeps general
    // variants out of this pass, so an empty siteCode matches nothing here and goes on to the
    // second loop.
    for (const Variant &variant : entry.variants) {
        if (!variant.site.isEmpty() && variant.site == siteCode) {
            return variant;
        }
    }
    // A separate pass, so the place of the general variant in the list is of no importance. In a
    // single loop, a general variant written first would hide the site variants after it.
    for (const Variant &variant : entry.variants) {
        if (variant.site.isEmpty()) {
            return variant;
        }
    }
    // Each entry must have one variant without a site. An entry that lacks it would work at the
    // named sites and fail only elsewhere, so the gap is raised as a programming error and not
    // answered with some other site's variant.
    throw std::logic_error("A report entry without a variant for every other site.");
}

// The plus sign cannot be part of an enumerator's name, so PPlus and LPlus are written as "P+" and
// "L+" here. There is no default branch, which lets the compiler point out a runner added without
// a label.
QString runnerLabel(Runner runner)
{
    switch (runner) {
    case Runner::None:
        return u"none"_s;
    case Runner::P:
        return u"P"_s;
    case Runner::PPlus:
        return u"P+"_s;
    case Runner::L:
        return u"L"_s;
    case Runner::LPlus:
        return u"L+"_s;
    case Runner::D:
        return u"D"_s;
    case Runner::S:
        return u"S"_s;
    }
    // Reached only by a value outside the enumeration; every named runner has returned by now.
    return {};
}

// Answers for the employee of the current session. The rights are read from the database on each
// call and not kept, so a change there counts from the next call on, and a caller that tests many
// codes in a row pays for one query each.
bool holdsReportRight(int right)
{
    // Comes first so that codes with kNoRight need neither a signed-in employee nor the database.
    if (right == 0) {
        return true;
    }
    const QString employee = Session::currentEmployeeCode().trimmed();
    // Without an employee code there is nobody whose rights could be read. The answer is no, and
    // the query is not sent with an empty parameter.
    if (employee.isEmpty()) {
        return false;
    }
    const db::Rows rows = appDb().call(u"RADIOLOGY..spRadio_GetSavedUserRights"_s, {employee});
    for (const auto &row : rows) {
        // Both sides are compared as text after trimming, so padding in the column does no harm.
        // The whole text must be equal: right 10 is not met by "100", nor by "010".
        if (row[u"RightsID"_s].toText().trimmed() == QString::number(right)) {
            return true;
        }
    }
    // Also the answer for an employee with no saved rights, because the loop then has no rows to
    // go through.
    return false;
}

// Looks the code up in any spelling of upper and lower case and applies the right of its entry.
// The right belongs to the entry and not to the variant, so it is the same at every site.
bool mayRunReport(const QString &code)
{
    const Entry *entry = findEntry(code);
    // The null test must stay on the left, since it keeps the right-hand side from reading a
    // missing entry. A code without an entry has no right attached and yields true, so this result
    // does not show that the report exists; findEntry answers that.
    return entry == nullptr || holdsReportRight(entry->right);
}

// The template decides and not the code, because one code can lead to different templates.
// PORTABLE_EXAMS uses RadRefFee.rpt at one site and gets the reason there, while its general
// variant uses PortableRequests.rpt and gets none. The caller must therefore choose the variant
// first and pass its template name.
QString missingDataReason(const QString &templateName)
{
    // The price list and the bills hold readers' and professional fees, but
    // nothing records the fee due to a referring doctor.
    for (const QString &referralFees : {u"RadRefFee.rpt"_s, u"Rad-CardioRefferal.rpt"_s}) {
        // Case is ignored, as in Windows file names, but the whole name must match. A name with a
        // folder in front of it would not be recognised.
        if (templateName.compare(referralFees, Qt::CaseInsensitive) == 0) {
            return u"Not available: no referral fee is recorded for a referring doctor."_s;
        }
    }
    // An empty text means that nothing is known to be missing for this template. It says nothing
    // about whether the template file exists.
    return {};
}

} // namespace reports

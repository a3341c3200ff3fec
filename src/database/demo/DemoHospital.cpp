/*
 * Fills an empty database with a complete demo hospital. It writes the hospital row, the imaging
 * sections with their charge codes, the doctors' fee codes and the feature settings itself, then
 * hands the same connection to the other demo fillers. Those read back what earlier steps stored,
 * so the order of the calls is part of the design. Everything happens in one transaction that is
 * committed as the last step.
 */
#include "database/demo/DemoHospital.h"

#include "database/demo/DemoAccounts.h"
#include "database/demo/DemoCashPatients.h"
#include "database/demo/DemoComponents.h"
#include "database/demo/DemoInterpretations.h"
#include "database/demo/DemoBuildLists.h"
#include "database/demo/DemoFilms.h"
#include "database/demo/DemoLookups.h"
#include "database/demo/DemoMasterFiles.h"
#include "database/demo/DemoProfessionalFees.h"
#include "database/demo/DemoRequests.h"
#include "database/demo/DemoResultPrinting.h"
#include "database/demo/DemoSetup.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// One section gives two rows: the section itself and the revenue code that charges its exams. The
// form is what other fillers search by, such as XRAY for the film lendings, and the three table
// names are stored as data for later look-up.
struct DemoSection
{
    const char16_t *revenueId;
    int gtype;
    const char16_t *form;
    const char16_t *name;
    const char16_t *suffix;
    const char16_t *requestTable;
    const char16_t *resultTable;
    const char16_t *historyTable;
};

// The seven standard sections, all of the one imaging department (IMG1) the
// demo employees work in, so the clerk's requests of any section meet the
// radiologist's worklist.
constexpr char16_t kDepartment[] = u"IMG1";

// The two-letter codes are repeated as literals in the master files, the look-ups and the fee
// codes below, so a new or renamed section has to be changed there as well.
const DemoSection kSections[] = {
    {u"XR", 1, u"XRAY", u"X-RAY", u"X", u"tbXRRequest", u"tbXRResult", u"tbXrResultHistory"},
    {u"CT", 2, u"CTSCAN", u"CT SCAN", u"S", u"tbCTRequest", u"tbCTResult", u"tbCTResultHistory"},
    {u"US",
     3,
     u"ULTRA",
     u"ULTRASOUND",
     u"U",
     u"tbULRequest",
     u"tbULResult",
     u"tbUltraResultHistory"},
    {u"MR", 4, u"MRI", u"MRI", u"N", u"tbMRIRequest", u"tbMRIResult", u"tbMRIResultHistory"},
    {u"MM",
     5,
     u"MAMMO",
     u"MAMMOGRAPHY",
     u"M",
     u"tbMammoRequest",
     u"tbMammoResult",
     u"tbMammoResultHistory"},
    {u"OB",
     6,
     u"OBULTRA",
     u"OB ULTRASOUND",
     u"W",
     u"tbOBULRequest",
     u"tbOBULResult",
     u"tbOBResultHistory"},
    {u"NU",
     7,
     u"NUCLEAR",
     u"NUCLEAR MEDICINE",
     u"K",
     u"tbNUCRequest",
     u"tbNUCResult",
     u"tbNUCResultHistory"},
};

// Names of the 48 numbered features, as the feature table editor lists them.
const char16_t *const kFeatureNames[48] = {
    u"Reserved",
    u"E-mail results to patients",
    u"Film file numbers",
    u"E-mail for in-patients",
    u"Reserved",
    u"Manual posting",
    u"PEME filter",
    u"Reserved",
    u"Draft history",
    u"Queue numbers",
    u"Accept hospital revenue codes",
    u"Show ward request reason",
    u"Item code on request form",
    u"Charge slip number per section",
    u"Reserved",
    u"Reserved",
    u"E-mail body text",
    u"E-mail sender",
    u"Reserved",
    u"Require exam date",
    u"Require e-mail charge",
    u"Result ongoing status",
    u"Patient photo on request form",
    u"ICU room class rule",
    u"PACS exam list",
    u"Films",
    u"Refuse personal accounts",
    u"In-patient drug price for out-patients",
    u"Print physician signature",
    u"Print technologist signature",
    u"Load all ward items",
    u"Poll package requests",
    u"Reserved",
    u"Show current registration",
    u"Ward send for payment",
    u"Result entry library",
    u"Verify rights",
    u"Result print mode",
    u"Professional fee menu",
    u"Edit referring physician",
    u"Add consignment (cath lab)",
    u"Inventory",
    u"Spell check",
    u"Insert table",
    u"Insert image",
    u"Procedure timing",
    u"MSS classification",
    u"Default reader is the user",
};

// The demo turns on the features that show the department's everyday work.
QString featureValue(int id)
{
    // The numbers are the 1-based setting IDs, one more than the index in kFeatureNames: case 17
    // is the e-mail body text at index 16. Those two e-mail settings hold text, the switches hold
    // True, False or 0.
    switch (id) {
    case 17:
        return u"Please find attached your result."_s;
    case 18:
        return u"radiology@demo-hospital.example"_s;
    case 3:
    case 9:
    case 20:
    case 22:
    case 26:
    case 37:
    case 43:
    case 44:
    case 45:
    case 46:
        return u"True"_s;
    // The print mode is a number, not a switch. Without its own case it would fall to the default
    // and be stored as False.
    case 38:
        return u"0"_s;
    default:
        // A feature that is off is stored as 0 from ID 39 on and as False below it: feature 47
        // gets 0, feature 2 gets False. Those that are on hold True in both ranges, as 43 does.
        return id >= 39 ? u"0"_s : u"False"_s;
    }
}

} // namespace

// Expects tables without these rows, as the keys are fixed and nothing is looked up or replaced
// before an insert.
void fillDemoHospital(db::Connection &c)
{
    // Some demo rows are written through the program's own procedures.
    registerProcedures();
    // An error thrown by any step below leaves the function before the commit, so a half-filled
    // hospital is never committed.
    db::Transaction tx(c);
    c.execute(u"INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1,"
              u" IsAllowWalkInEntry, enableRISPrintCSlipCashOnRequest, RISIdleTimeLock, PDAF,"
              u" isRISUpdateAvail) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {u"DEMO"_s,
               u"Demo General Hospital"_s,
               u"1 Hospital Road, Demo City"_s,
               u"True"_s,
               u"0"_s,
               u"0"_s,
               u"False"_s,
               u"0"_s});
    for (const auto &s : kSections) {
        const QString revenueId = QString::fromUtf16(s.revenueId);
        // The location is the letter L before the section code, so XR gets LXR, the film room that
        // the stock filler creates. DeptNum holds the shared department, while the revenue code
        // row below holds the section's own code as its department.
        c.execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, Description, Form,"
                  u" SectionName, RefNumSuffix, RequestTableName, resultTableName,"
                  u" HistoryTableName, Active, Common, DeptNum, LocationID, ChargeSlipNum)"
                  u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1', '0', ?, ?, 1)"_s,
                  {revenueId,
                   s.gtype,
                   QString::fromUtf16(s.name),
                   QString::fromUtf16(s.form),
                   QString::fromUtf16(s.name),
                   QString::fromUtf16(s.suffix),
                   QString::fromUtf16(s.requestTable),
                   QString::fromUtf16(s.resultTable),
                   QString::fromUtf16(s.historyTable),
                   QString::fromUtf16(kDepartment),
                   QString(u"L"_s + revenueId)});
        // A section's own code charges its exams, which carry no stock: the
        // stock locations belong to the supply codes.
        c.execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName,"
                  u" DepartmentCode, risactive, RecordStatus) VALUES (?, ?, ?, '1', 'A')"_s,
                  {revenueId, QString::fromUtf16(s.name), revenueId});
    }
    // The doctors' fee codes, kept under the X-ray section: the sections are
    // handled together, so the window of any section of the department offers
    // them.
    for (const auto &[code, name] : {std::pair{u"RD", u"RADIOLOGIST FEES"},
                                     std::pair{u"MD", u"PHYSICIAN FEES"},
                                     std::pair{u"SN", u"SONOLOGIST FEES"},
                                     std::pair{u"RS", u"RESIDENT FEES"}}) {
        // The section is the fixed code XR, so that section has to keep its place in kSections.
        c.execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, DepartmentCode,"
                  u" risactive, RecordStatus) VALUES (?, ?, 'XR', '1', 'A')"_s,
                  {QString::fromUtf16(code), QString::fromUtf16(name)});
    }
    // The bound must equal the size of kFeatureNames, which is read at id - 1: ID 1 takes index 0
    // and ID 48 the last, index 47.
    for (int id = 1; id <= 48; ++id) {
        c.execute(u"INSERT INTO radiology.tbrissettings (SettingID, SettingName, SettingValue)"
                  u" VALUES (?, ?, ?)"_s,
                  {id, QString::fromUtf16(kFeatureNames[id - 1]), featureValue(id)});
    }
    fillDemoSetup(c);
    fillDemoFilms(c);
    // The look-ups come after this because they update the doctors and price-list rows written
    // here. They also reset fields on all revenue codes present, so the section and fee codes must
    // be in by then, and they add the supply codes only after that update.
    fillDemoMasterFiles(c);
    fillDemoLookups(c);
    fillDemoComponents(c);
    fillDemoInterpretations(c);
    // The lendings and film records further down pick their requests from the table by number.
    // Moved above this call they would find none and write nothing, without an error.
    fillDemoRequests(c);
    fillDemoPayments(c);
    fillDemoCashPatients(c);
    fillDemoProfessionalFees(c);
    fillDemoBorrowings(c);
    fillDemoFilmRecords(c);
    fillDemoResultPrinting(c);
    fillDemoResultTables(c);
    tx.commit();
}

} // namespace database

/*
 * Fills the demo's section set-up by plain inserts on the caller's connection, with no transaction
 * of its own. fillDemoSetup walks kDemoSections and gives each code a set-up row, an options row
 * and a slip-counter row, then starts the counter tables listed in kCounters. insertSetupRow
 * builds the set-up row from fixed charging settings and one value per name in flagColumns;
 * sectionFlag decides that value. The lists are tied by spelling alone: a flag named in flagsOn
 * but not in flagColumns would never be written.
 */
#include "database/demo/DemoSetup.h"

#include "platform/db/Connection.h"

#include <QDateTime>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Each code is stored as Department in the set-up row and as RevenueID in the options and slip
// rows, and sectionFlag compares it with CT, so the spelling must agree everywhere. A section
// added here gets no counter by itself; that needs its own line in kCounters.
const char16_t *const kDemoSections[] = {u"XR", u"CT", u"US", u"MR", u"MM", u"OB", u"NU"};

// The counter tables of the seven sections with their counter columns.
const char16_t *const kCounters[][2] = {
    {u"radiology.tbXROpd", u"CSlip"},
    {u"radiology.tbCTOpd", u"CSlip"},
    {u"radiology.tbULOpd", u"CSlip"},
    {u"radiology.tbmriopd", u"CSlip"},
    {u"radiology.tbMammoSlip", u"RefNum"},
    {u"radiology.tbOBULOPD", u"CSlip"},
    {u"radiology.tbNucSlip", u"ChargeSlip"},
};

// Flags of the demo's set-up rows that are on; every other flag is off.
const QStringList &flagsOn()
{
    // Built on the first call and then shared by reference, so asking once per flag and section
    // does not build the list again.
    static const QStringList on = {u"ResultFormatted"_s,
                                   u"VerifyByPassword"_s,
                                   u"CompanyRates"_s,
                                   u"OPDRequestForm"_s,
                                   u"CashRequestForm"_s,
                                   u"AdmRequestForm"_s,
                                   u"Film"_s,
                                   u"FilmStockCard"_s,
                                   u"OutsideDoctors"_s,
                                   u"WalkIn"_s,
                                   u"ItemPF"_s,
                                   u"ItemReader"_s,
                                   u"ReasonEdit"_s,
                                   u"EditResultSameUser"_s,
                                   u"AllowOPDRequest"_s,
                                   u"AllowPrepaidRequest"_s,
                                   u"UnifiedSections"_s,
                                   u"Signature"_s,
                                   u"ExStat"_s};
    return on;
}

const QStringList &flagColumns()
{
    // The order here only sets the order of columns in the INSERT. Each name must be a column of
    // radiology.tbRadioSetup, appear once and not be one that insertSetupRow adds by hand, as a
    // column named twice makes the statement fail.
    static const QStringList flags = {u"Pacs"_s,
                                      u"Bonzi"_s,
                                      u"Merlin"_s,
                                      u"Dictation"_s,
                                      u"ResultDLL"_s,
                                      u"ResultFormatted"_s,
                                      u"Signature"_s,
                                      u"ImagingReason"_s,
                                      u"VerifyByFingerPrint"_s,
                                      u"VerifyByPassword"_s,
                                      u"AddNurseRequests"_s,
                                      u"CompanyRates"_s,
                                      u"OPDRequestForm"_s,
                                      u"CashRequestForm"_s,
                                      u"UnifiedSections"_s,
                                      u"AdmRequestForm"_s,
                                      u"AutoPrintForms"_s,
                                      u"MultipleFormat"_s,
                                      u"SelectFormat"_s,
                                      u"Film"_s,
                                      u"FilmStockCard"_s,
                                      u"CorvaleIn"_s,
                                      u"CorvaleOut"_s,
                                      u"CorvaleCash"_s,
                                      u"ERIn"_s,
                                      u"EROut"_s,
                                      u"ERCash"_s,
                                      u"OutsideDoctors"_s,
                                      u"SupplyNoPrice"_s,
                                      u"ColorScheme"_s,
                                      u"ClientForm"_s,
                                      u"LoginID"_s,
                                      u"ExStat"_s,
                                      u"ExPortable"_s,
                                      u"ExBeyond"_s,
                                      u"ExER"_s,
                                      u"ExHoliday"_s,
                                      u"BGImage"_s,
                                      u"ZeroSupply"_s,
                                      u"ItemPF"_s,
                                      u"ItemReader"_s,
                                      u"ReasonEdit"_s,
                                      u"ResultUpdateOnlyByRadiologist"_s,
                                      u"EditResultSameUser"_s,
                                      u"DraftBySameUser"_s,
                                      u"WalkIn"_s,
                                      u"cancelRequestby"_s,
                                      u"AllowZeroOnHand"_s,
                                      u"EvaluCashBaseWalkIn"_s,
                                      u"EvaluCashBaseOPD"_s,
                                      u"EvaluCashBaseIPD"_s,
                                      u"AllowOPDRequest"_s,
                                      u"AllowPrepaidRequest"_s,
                                      u"AllowICURate"_s,
                                      u"AllowERRate"_s};
    return flags;
}

// A flag of one section's set-up. The sections of the demo's one department
// are handled together (on in flagsOn); CT verifies by fingerprint and the
// others by password, so the demo shows both ways of verifying.
bool sectionFlag(const QString &section, const QString &flag)
{
    // The two verify flags are settled before flagsOn is asked, so the section alone decides them.
    // CT gets fingerprint 1 and password 0, XR gets fingerprint 0 and password 1: one way of
    // verifying per section.
    if (flag == u"VerifyByFingerPrint"_s) {
        return section == u"CT"_s;
    }
    if (flag == u"VerifyByPassword"_s) {
        return section != u"CT"_s;
    }
    return flagsOn().contains(flag);
}

void insertSetupRow(db::Connection &c, const QString &department)
{
    QStringList columns = {u"Department"_s};
    QVariantList values = {department};
    // Appends to both lists at once, which keeps each value at the position of its column.
    // Appending to only one of them would shift the later values into the wrong columns.
    const auto add = [&](const QString &column, const QVariant &value) {
        columns.append(column);
        values.append(value);
    };
    // OPD rates, the "Rate H" company rule, STAT at a quarter over the price and
    // portable at 150 more; the beyond-hours (17:00 to 07:00), ER, holiday and
    // limit mark-ups are off (0).
    add(u"CashBasis"_s, u"2"_s);
    add(u"company"_s, u"3"_s);
    add(u"CompanyMarkUp"_s, u"0"_s);
    // The operator tells how the figure is applied. For STAT, 0.25 with * adds a quarter of the
    // price, so 400 becomes 500; for portable, 150 with + adds a flat sum, so 400 becomes 550.
    add(u"Markup"_s, u"0.25"_s);
    add(u"MarkUpOperator"_s, u"*"_s);
    add(u"PMarkUp"_s, u"150"_s);
    add(u"Operator"_s, u"+"_s);
    add(u"BeyondRegHrsMarkUp"_s, u"0"_s);
    add(u"BeyondRegHrsMarkUpOperator"_s, u"*"_s);
    // Both values carry the same date, so the end at 07:00 lies before the start at 17:00. The
    // span runs over midnight and makes sense only as times of day.
    add(u"BeyondRegHrsFrom"_s, QDateTime(QDate(2026, 1, 1), QTime(17, 0)));
    add(u"BeyondRegHrsTo"_s, QDateTime(QDate(2026, 1, 1), QTime(7, 0)));
    add(u"HighestMarkUpLimit"_s, u"0"_s);
    add(u"HMarkUpLimitOperator"_s, u"*"_s);
    add(u"ERPatientMarkUp"_s, u"0"_s);
    add(u"ERPatientOperator"_s, u"*"_s);
    add(u"HolidayMarkUp"_s, u"0"_s);
    add(u"HolidayOperator"_s, u"*"_s);
    add(u"FileNoSetup"_s, u"False"_s);
    add(u"FileNumber"_s, u""_s);
    add(u"FileNoPrefix"_s, u""_s);
    add(u"HMOFileNum"_s, u"H"_s);
    add(u"CashFileNum"_s, u"C"_s);
    add(u"CorvaleFileNum"_s, u"V"_s);
    add(u"ResultEdit"_s, u"3"_s);
    add(u"CancelRequestByStatus"_s, u"1"_s);
    add(u"PACSProvider"_s, u"URL"_s);
    for (const QString &flag : flagColumns()) {
        // Flags are stored as the text 1 or 0, unlike FileNoSetup above, which takes the word
        // False.
        add(flag, sectionFlag(department, flag) ? u"1"_s : u"0"_s);
    }
    QStringList marks;
    // fill resizes the empty list to one mark per column, so it must come after the last add.
    marks.fill(u"?"_s, columns.size());
    // Column names come from the fixed lists of this file.
    c.execute(u"INSERT INTO radiology.tbRadioSetup ("_s + columns.join(u", "_s) + u") VALUES ("_s
                  + marks.join(u", "_s) + u')',
              values);
}

} // namespace

// Does not look for rows that are already there, so it is meant for one run on a database without
// them. If an insert throws, the rows written before it are left for the caller's transaction to
// undo.
void fillDemoSetup(db::Connection &c)
{
    for (const char16_t *section : kDemoSections) {
        const QString revenueId = QString::fromUtf16(section);
        insertSetupRow(c, revenueId);
        c.execute(
            u"INSERT INTO radiology.tbRadioOptions (RevenueID, DischargeNotice, EnableRadioPF)"
            u" VALUES (?, '0', '0')"_s,
            {revenueId});
        // A site numbering by revenue code gives slips and assessments one form
        // (the code and digits): the out-patient and in-patient slip counters
        // start apart from each other and from the assessment counter.
        c.execute(u"INSERT INTO clinical_area.tbchargeslipsetup (Revenueid, IPDSlip, OPDSlip)"
                  u" VALUES (?, '200000', '100000')"_s,
                  {revenueId});
    }
    // Each of these tables serves one section, so the row needs no section code, only the starting
    // value 1. Table and column names cannot be bound as parameters and are joined into the text,
    // which is why they come from the fixed list.
    for (const auto &counter : kCounters) {
        c.execute(u"INSERT INTO "_s + QString::fromUtf16(counter[0]) + u" ("_s
                  + QString::fromUtf16(counter[1]) + u") VALUES ('1')"_s);
    }
}

} // namespace database

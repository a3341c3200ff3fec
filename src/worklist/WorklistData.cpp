/*
 * Small lookups behind the worklist, plus the switch of the current section. The lookups turn a
 * missing row or an empty value into a usable answer (an empty text, the code itself, or true).
 * makeSectionCurrent changes shared values instead, and must succeed before code that reads
 * gRevenueID works on a row.
 */
#include "worklist/WorklistData.h"

#include "data/OngoingMarker.h"
#include "database/SectionTables.h"
#include "platform/db/Connection.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(worklist, RIS_WORKLIST_VALUES)

namespace worklist {

QString ongoingHolder(db::Connection &c,
                      const QString &revenueID,
                      const QString &hospNum,
                      const QString &requestNum)
{
    const auto marker = OngoingMarker::read(c, revenueID, hospNum, requestNum);
    return marker ? marker->holder : QString();
}

void makeSectionCurrent(db::Connection &c, const QString &revenueID)
{
    // The same section costs no reload; its set-up stays as last loaded.
    if (revenueID == gRevenueID) {
        return;
    }
    StoredProcs::SetCurrentSection(c, gEmployeeCode, revenueID);
    // Success is read from gRevenueID: unless it now holds the wanted section, the set-up must not
    // be loaded.
    if (gRevenueID != revenueID) {
        throw std::runtime_error("The section " + revenueID.toStdString()
                                 + " is not one of the user's sections.");
    }
    StoredProcs::LoadRadioSetup(c, gRevenueID);
}

QString employeeName(db::Connection &c, const QString &employeeCode)
{
    const QString name = c.scalar(u"SELECT fn_GetEmployeeName(?)"_s, {employeeCode}).toText();
    return name.isEmpty() ? employeeCode : name;
}

QString resultFormatCode(db::Connection &c, const QString &revenueID, const QString &itemID)
{
    // Trimmed so that a code of blanks also counts as empty.
    return c
        .scalar(u"SELECT FORMTYPE FROM radiology.tbBillExamListing"
                u" WHERE RevenueID = ? AND ItemID = ?"_s,
                {revenueID, itemID})
        .toText()
        .trimmed();
}

bool isExamRequest(db::Connection &c, const QString &revenueID, const QString &requestNum)
{
    const auto request = c.first(u"SELECT issupply, LineDepartment"
                                 u" FROM radiology.tbRadiologyRequests"
                                 u" WHERE RequestNum = ? AND RevenueID = ?"_s,
                                 {requestNum, revenueID});
    if (!request) {
        return true;
    }
    static const QStringList kFees = {u"MD"_s, u"RD"_s, u"SN"_s, u"RS"_s};
    // Both tests must pass: issupply "0" with department "RD" gives false, "0" with "XR" gives
    // true, and "1" gives false whatever the department.
    return (*request)[u"issupply"_s].toText().trimmed() != u"1"_s
           && !kFees.contains((*request)[u"LineDepartment"_s].toText().trimmed());
}

} // namespace worklist

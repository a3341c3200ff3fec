/*
 * Puts the starting state of the setup tests in place: clean globals, and rows for employees,
 * sections and department setup, written through the connection the caller passes in. A setup row
 * is built in two steps, an insert that holds only the department and then one update per column,
 * first zeroing the flag columns and then applying the test's own values. Later changes to that
 * row take the same update path, so a department needs its row before it can be updated. None of
 * the helpers removes rows again.
 */
#include "SetupTestSupport.h"

#include "platform/db/Connection.h"
#include "session/ProgramGlobals.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace setuptest {

void resetDataGlobals()
{
    resetProgramGlobals();
    // Passing an empty hook drops a callback that an earlier test may have installed, so that it
    // isn't called in the next one.
    RadioSetup::setAppointmentTimerHook({});
}

void addEmployee(db::Connection &c, const QString &employeeCode, const QString &department)
{
    c.execute(
        u"INSERT INTO password.tbPasswordMain (EmployeeID, OriginalDepartment) VALUES (?, ?)"_s,
        {employeeCode, department});
}

// Derives the names from the revenue id: XR gives "XR name", "XR section" and the table names
// tbXRRequest, tbXRResult and tbXRHistory.
void addSection(db::Connection &c, const Section &s)
{
    testsupport::SectionRow row;
    row.revenueId = s.revenueId;
    row.gtype = s.gtype;
    row.form = s.form;
    row.sectionName = s.revenueId + u" name"_s;
    row.description = s.revenueId + u" section"_s;
    row.suffix = s.suffix;
    row.active = s.active;
    row.deptNum = s.deptNum;
    row.requestTable = u"tb"_s + s.revenueId + u"Request"_s;
    row.resultTable = u"tb"_s + s.revenueId + u"Result"_s;
    row.historyTable = u"tb"_s + s.revenueId + u"History"_s;
    row.chargeSlipNum = s.chargeSlipNum;
    testsupport::Fixture(c).section(row);
}

// The columns that addSetupRow sets to 0. Each name goes into an UPDATE, so it has to be a column
// of radiology.tbRadioSetup. The list is built on the first call and kept, so the returned
// reference stays valid.
const QStringList &setupFlagColumns()
{
    static const QStringList flags = {u"Bonzi"_s,
                                      u"Merlin"_s,
                                      u"Dictation"_s,
                                      u"ResultUpdateOnlyByRadiologist"_s,
                                      u"VerifyByFingerPrint"_s,
                                      u"VerifyByPassword"_s,
                                      u"ResultDLL"_s,
                                      u"ResultFormatted"_s,
                                      u"ImagingReason"_s,
                                      u"AddNurseRequests"_s,
                                      u"CompanyRates"_s,
                                      u"OPDRequestForm"_s,
                                      u"CashRequestForm"_s,
                                      u"UnifiedSections"_s,
                                      u"AdmRequestForm"_s,
                                      u"AutoPrintForms"_s,
                                      u"MultipleFormat"_s,
                                      u"Film"_s,
                                      u"FilmStockCard"_s,
                                      u"CorvaleIn"_s,
                                      u"CorvaleOut"_s,
                                      u"CorvaleCash"_s,
                                      u"ERIn"_s,
                                      u"EROut"_s,
                                      u"ERCash"_s,
                                      u"OutsideDoctors"_s,
                                      u"ColorScheme"_s,
                                      u"WalkIn"_s,
                                      u"ClientForm"_s,
                                      u"LoginID"_s,
                                      u"BGImage"_s,
                                      u"ItemPF"_s,
                                      u"ItemReader"_s,
                                      u"ZeroSupply"_s,
                                      u"ReasonEdit"_s,
                                      u"EditResultSameUser"_s,
                                      u"cancelRequestby"_s,
                                      u"EvaluCashBaseWalkIn"_s,
                                      u"EvaluCashBaseOPD"_s,
                                      u"EvaluCashBaseIPD"_s,
                                      u"AllowOPDRequest"_s,
                                      u"AllowPrepaidRequest"_s,
                                      u"Pacs"_s,
                                      u"AllowICURate"_s,
                                      u"AllowZeroOnHand"_s,
                                      u"AllowERRate"_s,
                                      u"SelectFormat"_s,
                                      u"DraftBySameUser"_s,
                                      u"ExStat"_s,
                                      u"ExPortable"_s,
                                      u"ExBeyond"_s,
                                      u"ExER"_s,
                                      u"ExHoliday"_s,
                                      u"Signature"_s,
                                      u"SupplyNoPrice"_s};
    return flags;
}

void addSetupRow(db::Connection &c, const QString &department, const Columns &columns)
{
    c.execute(u"INSERT INTO radiology.tbRadioSetup (Department) VALUES (?)"_s, {department});
    Columns all;
    for (const QString &flag : setupFlagColumns()) {
        all.append({flag, u"0"_s});
    }
    // The test's columns stand behind the zeros and are applied in that order, so they win: a Film
    // value of 1 is first written as 0 and then as 1.
    updateSetupRow(c, department, all + columns);
}

// Runs one UPDATE per pair, in list order, so a column given twice keeps its last value.
// Placeholders can stand for values but not for column names, so the name is joined into the
// statement. A department without a row matches nothing and nothing changes; an empty list runs no
// statement.
void updateSetupRow(db::Connection &c, const QString &department, const Columns &columns)
{
    for (const auto &[column, value] : columns) {
        // Column names come from the tests' own tables.
        c.execute(u"UPDATE radiology.tbRadioSetup SET "_s + column + u" = ? WHERE Department = ?"_s,
                  {value, department});
    }
}

} // namespace setuptest

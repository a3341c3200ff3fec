#include "SetupTestSupport.h"

#include "data/ActivityLog.h"
#include "data/ChargeSlipNumbers.h"
#include "data/CurrentSection.h"
#include "data/InputHelpers.h"
#include "data/RadioSetup.h"
#include "platform/db/Connection.h"
#include "session/Globals.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace setuptest {

void resetDataGlobals()
{
    resetSessionGlobals();
    resetCurrentSectionGlobals();
    resetRadioSetupGlobals();
    resetChargeSlipGlobals();
    resetActivityLogGlobals();
    resetInputHelperGlobals();
    RadioSetup::setAppointmentTimerHook({});
}

void addEmployee(db::Connection &c, const QString &employeeCode, const QString &department)
{
    // The two columns the department list reads, should the schema lack the table.
    c.execute(u"CREATE TABLE IF NOT EXISTS password.tbPasswordMain (EmployeeID VARCHAR(20) NOT NULL"
              u" PRIMARY KEY, OriginalDepartment VARCHAR(10))"_s);
    c.execute(
        u"INSERT INTO password.tbPasswordMain (EmployeeID, OriginalDepartment) VALUES (?, ?)"_s,
        {employeeCode, department});
}

void addSection(db::Connection &c, const Section &s)
{
    c.execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, Description, Form,"
              u" SectionName, RefNumSuffix, RequestTableName, resultTableName, HistoryTableName,"
              u" Active, DeptNum, ChargeSlipNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {s.revenueId,
               s.gtype,
               QString(s.revenueId + u" section"_s),
               s.form,
               QString(s.revenueId + u" name"_s),
               s.suffix,
               QString(u"tb"_s + s.revenueId + u"Request"_s),
               QString(u"tb"_s + s.revenueId + u"Result"_s),
               QString(u"tb"_s + s.revenueId + u"History"_s),
               s.active,
               s.deptNum,
               s.chargeSlipNum});
}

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
    updateSetupRow(c, department, all + columns);
}

void updateSetupRow(db::Connection &c, const QString &department, const Columns &columns)
{
    for (const auto &[column, value] : columns) {
        // Column names come from the tests' own tables.
        c.execute(u"UPDATE radiology.tbRadioSetup SET "_s + column + u" = ? WHERE Department = ?"_s,
                  {value, department});
    }
}

} // namespace setuptest

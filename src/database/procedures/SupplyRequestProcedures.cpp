#include "database/procedures/SupplyRequestProcedures.h"

#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// STATION..Nurse_AppendNurseLogBook (hospital number, admission number,
// patient type, item code, amount, quantity, dosage code, request kind,
// request date and time, charging department, attending doctor, request
// number, requesting employee, remarks, item description, revenue code, stat,
// item flag, flags 19 to 22): appends one pending line (no RecordStatus) to
// station.tbNurseLogBook with the values as given; an empty request number or
// doctor is stored as given. No rows.
db::Rows appendNurseLogBook(db::Connection &c, const db::Args &a)
{
    c.execute(u"INSERT INTO station.tbNurseLogBook (HospNum, IDNum, PatientType, ItemID, Amount,"
              u" Quantity, Dosage, RequestType, RequestDate, ChargeDepartment, DoctorID, RequestNum,"
              u" RequestBy, Remarks, Description, RevenueID, Stat, ItemFlag, Flag19, Flag20, Flag21,"
              u" Flag22) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {a[0].toText(),  a[1].toText(),  a[2].toText(),  a[3].toText(),  a[4].toDouble(),
               a[5].toDouble(), a[6].toText(), a[7].toText(),  a[8].toDateTime(), a[9].toText(),
               a[10].toText(), a[11].toText(), a[12].toText(), a[13].toText(), a[14].toText(),
               a[15].toText(), a[16].toText(), a[17].toText(), a[18].toText(), a[19].toText(),
               a[20].toText(), a[21].toInt()});
    return {};
}

} // namespace

void registerSupplyRequestProcedures(db::ProcedureRegistry &registry)
{
    std::vector<db::Param> params;
    const char *const names[] = {"@HospNum", "@IdNum", "@PatientType", "@ItemID", "@Amount",
                                 "@Quantity", "@Dosage", "@RequestType", "@RequestDate",
                                 "@ChargeDepartment", "@DoctorID", "@RequestNum", "@RequestBy",
                                 "@Remarks", "@Description", "@RevenueID", "@Stat", "@ItemFlag",
                                 "@Flag19", "@Flag20", "@Flag21", "@Flag22"};
    for (const char *name : names) {
        const QString n = QString::fromLatin1(name);
        if (n == u"@Amount"_s || n == u"@Quantity"_s) {
            params.push_back(db::numberParam(n));
        } else if (n == u"@RequestDate"_s) {
            params.push_back(db::dateTimeParam(n));
        } else if (n == u"@Flag22"_s) {
            params.push_back(db::integerParam(n));
        } else {
            params.push_back(db::textParam(n));
        }
    }
    registry.add(u"STATION..Nurse_AppendNurseLogBook"_s, params, appendNurseLogBook);
}

} // namespace database

#include "database/procedures/ResultCancellationProcedures.h"

#include "database/procedures/ProcedureHelpers.h"
#include "database/procedures/ResultInquiryProcedures.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Takes the saved result of a request back: the text and its verification go
// into the section's versions first (with the reason and who cancelled), then
// the result row is removed and the request is pending again, so the worklist
// lists it for a new result and result entry starts afresh. Refused when the
// request has no saved result.
void takeResultBack(db::Connection &c,
                    const ResultSection &s,
                    const QString &requestNum,
                    const QString &employee,
                    const QString &reason,
                    const QString &procedure)
{
    const auto row = c.first(u"SELECT Interpretation, RadCode, DoctorID, CoRadiologist1,"
                             u" ResultDate, ExamDate, VerifyByID, ResultCode, Verifier1,"
                             u" Verifier2 FROM "_s
                                 + s.resultTable + u" WHERE "_s + s.whereKey(),
                             s.keyArgs(requestNum));
    if (!row) {
        refuse(procedure, u"Request "_s + requestNum + u" has no saved result."_s);
    }
    const db::Row &r = *row;
    c.call(u"RADIOLOGY..spRadio_SaveVersion"_s,
           {s.gtype,
            requestNum,
            r[u"RadCode"_s].toText(),
            r[u"DoctorID"_s].toText(),
            r[u"Interpretation"_s].toText(),
            reason,
            r[u"CoRadiologist1"_s].toText(),
            r[u"ResultDate"_s].variant(),
            r[u"ExamDate"_s].variant(),
            employee,
            r[u"VerifyByID"_s].toText(),
            c.serverDateTime(),
            r[u"ResultCode"_s].toText(),
            r[u"Verifier1"_s].toText(),
            r[u"Verifier2"_s].toText(),
            QString(),
            QString()});
    c.execute(u"DELETE FROM "_s + s.resultTable + u" WHERE "_s + s.whereKey(),
              s.keyArgs(requestNum));
    c.execute(u"UPDATE "_s + s.requestTable + u" SET Status = 'X' WHERE "_s + s.whereKey(),
              s.keyArgs(requestNum));
}

// Radiology..Radio_DeleteWrongResult (request number, section, hospital
// number, authorising employee, reason): takes the verified result back as
// takeResultBack does, recording the employee and the reason with the version.
// Refused when the hospital number is not the request's patient's, so the
// result of one patient is never cancelled under another's number.
db::Rows deleteWrongResult(db::Connection &c, const db::Args &a)
{
    const QString procedure = u"Radio_DeleteWrongResult"_s;
    const auto s = resultSectionOfRevenue(c, a[1].toText().trimmed(), procedure);
    const QString requestNum = a[0].toText().trimmed();
    const QString hospNum = a[2].toText().trimmed();
    const auto owner
        = c.first(u"SELECT HospNum FROM "_s + s.requestTable + u" WHERE "_s + s.whereKey(),
                  s.keyArgs(requestNum));
    if (!owner || (*owner)[u"HospNum"_s].toText().trimmed() != hospNum) {
        refuse(procedure,
               u"Request "_s + requestNum + u" is not a request of hospital number "_s + hospNum
                   + u'.');
    }
    takeResultBack(c, s, requestNum, a[3].toText().trimmed(), a[4].toText(), procedure);
    return {};
}

// RADIOLOGY..spRadio_CancelResult (request number, section): takes the result
// back as takeResultBack does; the caller's audit row names who did it.
db::Rows cancelResult(db::Connection &c, const db::Args &a)
{
    const QString procedure = u"spRadio_CancelResult"_s;
    const auto s = resultSectionOfRevenue(c, a[1].toText().trimmed(), procedure);
    takeResultBack(c, s, a[0].toText().trimmed(), QString(), QString(), procedure);
    return {};
}

// RADIOLOGY..spRadio_GetRequest (request number, section): the request's date
// (TransDate), exam (Description), patient ("Last, First Middle" as PatientName)
// and charge slip (RefNum); no row for a request the section does not hold.
db::Rows getRequest(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfRevenue(c, a[1].toText().trimmed(), u"spRadio_GetRequest"_s);
    return c.select(u"SELECT TransDate, Description, COALESCE(LastName, '') || ', '"
                    u" || COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, '')"
                    u" AS PatientName, RefNum FROM "_s
                        + s.requestTable + u" WHERE "_s + s.whereKey(),
                    s.keyArgs(a[0].toText().trimmed()));
}

// RADIOLOGY..spRadio_InsertUpdateChargeSlip (section, slip number, employee):
// records the number for the section. A number already on a bill or already
// recorded by any workstation is refused, the latter by the table's key, so two
// workstations recording one number at once get one success.
db::Rows insertUpdateChargeSlip(db::Connection &c, const db::Args &a)
{
    const QString procedure = u"spRadio_InsertUpdateChargeSlip"_s;
    const QString refNum = a[1].toText().trimmed();
    const bool billed = c.first(u"SELECT 1 FROM billing.tbBillOPDailyOut WHERE RefNum = ?"
                                u" UNION SELECT 1 FROM billing.tbBillDailyBill WHERE RefNum = ?"_s,
                                {refNum, refNum})
                            .has_value();
    const int recorded
        = billed
              ? 0
              : c.execute(
                  u"INSERT INTO radiology.tbRadioRecordedChargeSlips"
                  u" (RefNum, RevenueID, EmployeeID, RecordedAt) VALUES (?, ?, ?, ?)"
                  u" ON CONFLICT (RefNum) DO NOTHING"_s,
                  {refNum, a[0].toText().trimmed(), a[2].toText().trimmed(), c.serverDateTime()});
    if (recorded == 0) {
        refuse(procedure, u"Chargeslip number already used."_s);
    }
    return {};
}

} // namespace

void registerResultCancellationProcedures(db::ProcedureRegistry &registry)
{
    const auto text = [](const char16_t *name) { return db::textParam(QString::fromUtf16(name)); };
    registry.add(u"Radiology..Radio_DeleteWrongResult"_s,
                 {text(u"@RequestNum"),
                  text(u"@RevenueID"),
                  text(u"@HospNum"),
                  text(u"@EmployeeID"),
                  text(u"@Reason")},
                 deleteWrongResult);
    registry.add(u"RADIOLOGY..spRadio_CancelResult"_s,
                 {text(u"@RequestNum"), text(u"@RevenueID")},
                 cancelResult);
    registry.add(u"RADIOLOGY..spRadio_GetRequest"_s,
                 {text(u"@RequestNum"), text(u"@RevenueID")},
                 getRequest);
    registry.add(u"RADIOLOGY..spRadio_InsertUpdateChargeSlip"_s,
                 {text(u"@RevenueID"), text(u"@RefNum"), text(u"@EmployeeID")},
                 insertUpdateChargeSlip);
}

} // namespace database

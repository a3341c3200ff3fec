/*
 * Adds the cash assessments, one late charge and the reasons for two cancellations to the data
 * already written, and returns them as records for the tests to compare with. Patients are taken
 * from the data by position and requests by number, so both lists must be filled before the call.
 * Amounts are kept as currency values and turned into doubles only when bound. All the rows are
 * written in one transaction.
 */
#include "support/ReportDataMoney.h"

#include "platform/db/Connection.h"
#include "support/ReportDataFixture.h"
#include "support/ReportDataWriting.h"

using namespace Qt::StringLiterals;

namespace testsupport {

using reportwriting::at;
using reportwriting::money;
using reportwriting::stored;

ReportMoney ReportMoney::write(db::Connection &c, const ReportData &data)
{
    ReportMoney m;
    // Lines with the same number form one assessment: A0001 has two, 500 and 650.50, or 1150.50
    // under a single receipt, and only the first of them is served.
    m.assessments = {
        // Paid: one line served since; the section's processing marked the
        // assessment 'X', the receipt still says it was paid.
        {u"A0001"_s, u"XR"_s, at(3, 3, 9, 0), u"REYES, ANA"_s, u"T0005"_s, u"XR01"_s,
         money("500"), u"OR-A0001"_s, u"X"_s, true},
        {u"A0001"_s, u"XR"_s, at(3, 3, 9, 0), u"REYES, ANA"_s, u"T0005"_s, u"XR03"_s,
         money("650.50"), u"OR-A0001"_s, u"X"_s, false},
        // Expired, open (an apostrophe in the name) and revoked.
        {u"A0002"_s, u"XR"_s, at(3, 4, 10, 0), u"SANTOS, PEDRO"_s, u"H004"_s, u"XR02"_s,
         money("800"), {}, u"X"_s, false},
        {u"A0003"_s, u"XR"_s, at(3, 2, 14, 0), u"D'ANGELO, TERESA"_s, u"T0007"_s, u"XR03"_s,
         money("650.25"), {}, {}, false},
        {u"A0004"_s, u"XR"_s, at(3, 2, 15, 0), u"D'ANGELO, TERESA"_s, u"T0007"_s, u"XR01"_s,
         money("500"), {}, u"R"_s, false},
        // Paid in another section, and paid after the range.
        {u"A0005"_s, u"CT"_s, at(3, 3, 11, 0), u"REYES, ANA"_s, u"T0005"_s, u"CT01"_s,
         money("4500.75"), u"OR-A0005"_s, u"1"_s, false},
        {u"A0006"_s, u"XR"_s, at(3, 5, 0, 0), u"REYES, ANA"_s, u"T0005"_s, u"XR01"_s,
         money("500"), u"OR-A0006"_s, u"1"_s, false},
    };
    // Requested on 27 February, before the range, but posted on 3 March, within it, so the date a
    // report goes by decides whether it counts. Net of the discount it is 2345.67 - 123.45 =
    // 2222.22.
    m.lateCharges = {{u"CT0010"_s, u"CT"_s, 0, u"CT02"_s, u"CT CHEST"_s, at(2, 27, 10, 0),
                      at(3, 3, 15, 0), money("2345.67"), money("123.45"), u"SLCT0010"_s}};
    // The request numbers must be those of requests in the fixture; both of these are cancelled
    // there. The revoking times fall after the request times, one hour for XR0009 and two for
    // R10005.
    m.revokes = {{u"XR0009"_s, u"Patient's request"_s, u"ACCT1"_s, u"ROXAS, NINA"_s,
                  at(3, 2, 17, 0), false},
                 {u"R10005"_s, u"Credit memo: wrong item"_s, u"ACCT1"_s, u"ROXAS, NINA"_s,
                  at(3, 4, 12, 0), true}};
    m.servedSlip = u"OR-A0001"_s;
    m.servedItem = u"XR01"_s;

    db::Transaction tx(c);
    // The id and the name must agree with the records above, since the revoke rows store only the
    // user id.
    c.execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
              u" VALUES ('ACCT1', 'ROXAS', 'NINA')"_s);
    // An empty receipt or status is written as NULL, so the open assessment A0003 has neither. A
    // served line gets a time 1800 seconds after the assessment, 9:30 for one made at 9:00.
    for (const ReportAssessmentLine &a : m.assessments) {
        c.execute(u"INSERT INTO billing.tbCashAssessment (RefNum, PatientName, TransDate,"
                  u" RevenueID, ItemID, Quantity, Amount, UserID, HospNum, SectionID, ORNumber,"
                  u" RecordStatus, ServedDate) VALUES (?, ?, ?, ?, ?, 1, ?, 'CLERK1', ?, ?, ?, ?,"
                  u" ?)"_s,
                  {a.number, stored(a.patientName), a.when, a.revenueId, a.itemId,
                   a.amount.toDouble(), a.hospNum, a.revenueId,
                   a.orNumber.isEmpty() ? QVariant() : QVariant(a.orNumber),
                   a.status.isEmpty() ? QVariant() : QVariant(a.status),
                   a.served ? QVariant(a.when.addSecs(1800)) : QVariant()});
    }
    // The served line charged on the walk-in's visit under the receipt.
    const ReportPatient &walkIn = data.patients()[4];
    // The receipt number serves as both slip and receipt here, which is what links the charge to
    // the assessment. The amount 500 and the time 9:30 are written out and must stay equal to
    // those of the served line. XR0013 has no request record, so this charge is not found through
    // requests().
    c.execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID, LineDepartment,"
              u" ChargeKind, ItemID, Quantity, Amount, RefNum, RequestNum, TransDate, UserID,"
              u" AccountNum, ORNumber) VALUES (?, ?, 'XR', 'XR', 'E', ?, 1, 500, ?, 'XR0013', ?,"
              u" 'CLERK1', ?, ?)"_s,
              {walkIn.visit, walkIn.hospNum, m.servedItem, m.servedSlip, at(3, 3, 9, 30),
               walkIn.hospNum, m.servedSlip});
    // The request table and the ledger are fixed here, so a late charge must be a CT exam of an
    // in-patient, as patient 0 is.
    for (const ReportLateCharge &l : m.lateCharges) {
        const ReportPatient &p = data.patients()[l.patient];
        c.execute(u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, PatientType, HospNum,"
                  u" IdNum, LastName, FirstName, ItemID, Description, LineDepartment, Quantity,"
                  u" Amount, RefNum, TransDate, UserID, Status)"
                  u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 'CLERK1', 'X')"_s,
                  {l.requestNum, l.revenueId, p.patientType(), p.hospNum, p.visit,
                   stored(p.lastName), stored(p.firstName), l.itemId, l.exam, l.revenueId,
                   l.amount.toDouble(), l.slip, l.requested});
        // The bill carries the posting time while the request row above keeps the time of the
        // request. No receipt number is set, so the charge is unpaid.
        c.execute(u"INSERT INTO billing.tbBillDailyBill (IDNum, HospNum, RevenueID, LineDepartment,"
                  u" ChargeKind, ItemID, Quantity, Amount, RefNum, RequestNum, TransDate, UserID,"
                  u" AccountNum) VALUES (?, ?, ?, ?, 'E', ?, 1, ?, ?, ?, ?, 'CLERK1', ?)"_s,
                  {p.visit, p.hospNum, l.revenueId, l.revenueId, l.itemId, l.amount.toDouble(),
                   l.slip, l.requestNum, l.posted, p.company.isEmpty() ? p.hospNum : p.company});
        c.execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType, RevenueID,"
                  u" RefNum, Amount, UserID) VALUES (?, ?, 'SC', ?, ?, ?, 'CLERK1')"_s,
                  {p.visit, p.hospNum, l.revenueId, l.slip, l.discount.toDouble()});
    }
    // A revoke takes its patient, slip and amount from the request, 650 for XR0009 and 3000 for
    // R10005. One whose number matches no request would write nothing.
    for (const ReportRevoke &v : m.revokes) {
        for (const ReportRequest &r : data.requests()) {
            if (r.requestNum != v.requestNum) {
                continue;
            }
            const ReportPatient &p = data.patientOf(r);
            c.execute(u"INSERT INTO radiology.tbRadioRevokeCharges (RevenueID, RequestNum,"
                      u" PatientType, HospNum, IdNum, ItemID, RefNum, Amount, UserID, Reason,"
                      u" RevokeDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                      {r.revenueId, r.requestNum, p.patientType(), p.hospNum, p.visit, r.itemId,
                       r.slip, r.amount, v.userId, stored(v.reason), v.when});
        }
    }
    tx.commit();
    return m;
}

} // namespace testsupport

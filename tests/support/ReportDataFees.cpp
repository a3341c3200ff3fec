/*
 * Charges a fixed list of doctors' fees to the patients' bills and returns the same list, so a
 * test can compute its expected sums from it. Each fee finds its request by number, and through
 * the request the patient, whose type decides the ledger. The requests, patients and visits must
 * already be in the database and in the data passed in. The fee rows and the discharge are
 * committed together.
 */
#include "support/ReportDataFees.h"

#include "platform/db/Connection.h"
#include "support/ReportDataFixture.h"
#include "support/ReportDataWriting.h"

using namespace Qt::StringLiterals;

namespace testsupport {

using reportwriting::at;
using reportwriting::money;

QList<ReportFee> ReportFee::write(db::Connection &c, const ReportData &data)
{
    const QList<ReportFee> fees = {
        {u"XR0001"_s, u"DR2"_s, money("150.25"), at(3, 2, 8, 45), u"OR-F0001"_s, false},
        {u"XR0002"_s, u"DR3"_s, money("200.50"), at(3, 2, 10, 0), {}, false},
        {u"XR0003"_s, u"DR2"_s, money("99.99"), at(3, 4, 23, 59), {}, false},
        {u"XR0004"_s, u"DR1"_s, money("300.75"), at(3, 3, 15, 0), {}, false},
        {u"XR0005"_s, u"DR3"_s, money("120"), at(3, 4, 11, 30), {}, true},
        {u"XR0006"_s, u"DR2"_s, money("250"), at(3, 5, 0, 0), {}, false},
        {u"XR0009"_s, u"DR2"_s, money("175"), at(3, 2, 16, 30), {}, false},
        {u"CT0001"_s, u"DR3"_s, money("1000.10"), at(3, 2, 10, 40), u"OR-F0002"_s, false},
        {u"CT0002"_s, u"DR2"_s, money("1200"), at(3, 3, 13, 30), {}, false},
    };
    db::Transaction tx(c);
    // A fee whose request number is not among the data's requests writes no row but is still
    // returned, so the numbers above must match the fixture's.
    for (const ReportFee &f : fees) {
        for (const ReportRequest &r : data.requests()) {
            if (r.requestNum != f.requestNum) {
                continue;
            }
            // The fee goes to the ledger that holds the exam's own charge: XR0001 belongs to an
            // in-patient and goes to the daily bill, CT0002 to an ER patient and goes to the
            // out-patient one.
            const ReportPatient &p = data.patientOf(r);
            const QString ledger = p.patientType() == u"I"_s ? u"billing.tbBillDailyBill"_s
                                                             : u"billing.tbBillOPDailyOut"_s;
            // The slip in RefNum ties the fee to its exam, as no RequestNum is written. The
            // doctor's code fills both ItemID and DoctorID.
            c.execute(u"INSERT INTO "_s + ledger
                          + u" (IDNum, HospNum, RevenueID, LineDepartment, ChargeKind, ItemID,"
                            u" DoctorID, Quantity, Amount, RefNum, TransDate, UserID, AccountNum,"
                            u" ORNumber, RecordStatus) VALUES (?, ?, 'MD', 'MD', 'D', ?, ?, 1, ?,"
                            u" ?, ?, 'CLERK1', ?, ?, ?)"_s,
                      {p.visit, p.hospNum, f.doctor, f.doctor, f.amount.toDouble(), r.slip,
                       f.posted, p.company.isEmpty() ? p.hospNum : p.company,
                       f.orNumber.isEmpty() ? QVariant() : QVariant(f.orNumber),
                       f.reversed ? QVariant(u"C"_s) : QVariant()});
        }
    }
    c.execute(u"UPDATE patient_data.tbPatient SET DischargeDate = ? WHERE IDNum = ?"_s,
              {dischargedOn(), dischargedVisit()});
    tx.commit();
    return fees;
}

} // namespace testsupport

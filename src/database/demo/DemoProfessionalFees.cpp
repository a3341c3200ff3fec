/*
 * Adds one doctor's fees to exams that are already billed, then writes two further rows for the
 * same out-patient account. X-ray charge lines are the input: each chosen slip gets a fee line in
 * the same bill table and a fee request carrying its reference number and date. The manual bill is
 * derived from a fee line just written, so those two steps depend on their order, while the cash
 * assessment looks up only the patient's name. The stored procedure called here is not registered
 * here, so it has to be registered beforehand.
 */
#include "database/demo/DemoProfessionalFees.h"

#include "database/demo/RowInsert.h"
#include "platform/db/Connection.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The accounts that carry the demo's fees: the out-patient visit of hospital
// number 100006 and the admission of 100005.
const QString kFeeVisit = u"26030003B"_s;
const QString kFeeAdmission = u"2603000003"_s;

// The reader's fee of Dr. Reyes on the first two X-ray slips of each account.
void fillFees(db::Connection &c)
{
    // Both accounts are searched for in both bill tables, so the code need not know which table
    // holds which account.
    for (const QString &bill : {u"billing.tbBillOPDailyOut"_s, u"billing.tbBillDailyBill"_s}) {
        // Grouping by RefNum folds a slip with several exam lines into one row. LIMIT 2 applies to
        // each table, so at most four fees are written, and lines marked C are left out so that a
        // cancelled exam earns none.
        const db::Rows slips
            = c.select(u"SELECT RefNum, MIN(IDNum) AS IDNum, MIN(HospNum) AS HospNum,"
                       u" MIN(AccountNum) AS AccountNum, MIN(TransDate) AS TransDate FROM "_s
                           + bill
                           + u" WHERE RevenueID = 'XR' AND ChargeKind = 'E' AND IDNum IN (?, ?)"
                             u" AND COALESCE(RecordStatus, '') <> 'C' AND RefNum IS NOT NULL"
                             u" GROUP BY RefNum ORDER BY RefNum LIMIT 2"_s,
                       {kFeeVisit, kFeeAdmission});
        for (const db::Row &s : slips) {
            // The copied keys and date tie the fee to its slip. MD and D keep it apart from the XR
            // and E lines selected above, so a fee is not itself taken for an exam.
            insertRow(c,
                      bill,
                      {{u"IDNum"_s, s[u"IDNum"_s].variant()},
                       {u"HospNum"_s, s[u"HospNum"_s].variant()},
                       {u"RevenueID"_s, u"MD"_s},
                       {u"LineDepartment"_s, u"MD"_s},
                       {u"ChargeKind"_s, u"D"_s},
                       {u"ItemID"_s, u"D1001"_s},
                       {u"DoctorID"_s, u"D1001"_s},
                       {u"Quantity"_s, u"1"_s},
                       {u"Amount"_s, u"300.00"_s},
                       {u"RefNum"_s, s[u"RefNum"_s].variant()},
                       {u"TransDate"_s, s[u"TransDate"_s].variant()},
                       {u"UserID"_s, u"1001"_s},
                       {u"AccountNum"_s, s[u"AccountNum"_s].variant()}});
            // The fee's request, which the slip, the credit memo and the fee
            // lists read, as the charge windows write it.
            const db::Rows request = c.call(u"RADIOLOGY..spRadio_SaveRequestOnly"_s,
                   {u"XR"_s,
                    s[u"HospNum"_s].variant(),
                    s[u"IDNum"_s].variant(),
                    u"D1001"_s,
                    QString(),
                    1,
                    u"300.00"_s,
                    QString(),
                    s[u"RefNum"_s].variant(),
                    u"MD"_s,
                    u"1001"_s,
                    u"0"_s,
                    QString()});
            // The call passes no date, so the request is moved to the slip's date afterwards. The
            // procedure must return a row whose first column is the new request number.
            c.execute(u"UPDATE radiology.tbXRRequest SET TransDate = ? WHERE RequestNum = ?"_s,
                      {s[u"TransDate"_s].variant(), request.first()[0].variant()});
        }
    }
}

// The first out-patient fee paid to the doctor by hand, a day after the exam.
void fillManualBill(db::Connection &c)
{
    // Ordering by BillID makes the choice repeatable: the fee line with the lowest number is the
    // one paid.
    const auto fee = c.first(u"SELECT IDNum, TransDate FROM billing.tbBillOPDailyOut"
                             u" WHERE ChargeKind = 'D' AND DoctorID = 'D1001' AND IDNum = ?"
                             u" ORDER BY BillID LIMIT 1"_s,
                             {kFeeVisit});
    // With no out-patient fee, as when no X-ray slip qualified, there is nothing to pay and no
    // manual bill is written.
    if (!fee) {
        return;
    }
    // An unreadable date leaves DateSettled null. The amount below repeats the 300.00 charged in
    // fillFees, so the two have to change together.
    const QDateTime at = (*fee)[u"TransDate"_s].toDateTime();
    insertRow(c,
              u"radiology.tbRadManualBill"_s,
              {{u"IDNum"_s, (*fee)[u"IDNum"_s].variant()},
               {u"ItemID"_s, u"D1001"_s},
               {u"RefNum"_s, u"PF-0001"_s},
               {u"Amount"_s, u"300.00"_s},
               {u"TransDate"_s, at},
               {u"DateSettled"_s, at.isValid() ? QVariant(at.addDays(1)) : QVariant()},
               {u"UserID"_s, u"1001"_s}});
}

// An X-ray assessment the cashier has not receipted, whose O.R. number the
// clerk posts by hand.
void fillUnpaidAssessment(db::Connection &c)
{
    // If the patient is not found, the assessment is still written, with a null name.
    const auto patient = c.first(u"SELECT LastName, FirstName FROM patient_data.tbMaster"
                                 u" WHERE HospNum = '100006'"_s);
    // Dated 7200 seconds, two hours, before the database server's clock. The literal hospital
    // number must stay paired with kFeeVisit.
    insertRow(c,
              u"billing.tbCashAssessment"_s,
              {{u"RefNum"_s, u"XR503"_s},
               {u"Gtype"_s, u"1"_s},
               {u"PatientName"_s,
                patient ? QVariant((*patient)[0].toText() + u", "_s + (*patient)[1].toText())
                        : QVariant()},
               {u"TransDate"_s, c.serverDateTime().addSecs(-7200)},
               {u"RevenueID"_s, u"XR"_s},
               {u"ItemID"_s, u"XR001"_s},
               {u"Quantity"_s, u"1"_s},
               {u"Amount"_s, u"450.00"_s},
               {u"UserID"_s, u"9001"_s},
               {u"IdNum"_s, kFeeVisit},
               {u"HospNum"_s, u"100006"_s},
               {u"SectionID"_s, u"XR"_s},
               {u"isDoctorFee"_s, u"0"_s}});
}

} // namespace

void fillDemoProfessionalFees(db::Connection &c)
{
    // Has to come before fillManualBill, which searches for the D lines inserted here.
    fillFees(c);
    fillManualBill(c);
    fillUnpaidAssessment(c);
}

} // namespace database

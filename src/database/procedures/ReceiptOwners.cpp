/*
 * Ties receipt numbers to patients and to the cashier's assessment lines through SQL on the
 * connection the caller passes in. One group resolves an account to a hospital number, lists the
 * other patients holding a receipt and words the refusal; that hospital number is what the holder
 * search excludes. The other group looks a typed number up among paid lines, tells whether a slip
 * is a receipt and clears a served mark. Nothing is kept between calls, and no transaction is
 * opened here.
 */
#include "database/procedures/ReceiptOwners.h"

#include "database/procedures/SectionAccount.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

QString patientOfAccount(db::Connection &c, const QString &idNum)
{
    const QString id = idNum.trimmed();
    // The order is the precedence: registrations win over bill lines, and assessments come last.
    // The first table with a non-blank number ends the search; MIN reduces several matching rows
    // to one value.
    for (const QString &table : {u"patient_data.tbPatient"_s,
                                 u"patient_data.tbOutPatient"_s,
                                 u"billing.tbBillDailyBill"_s,
                                 u"billing.tbBillOPDailyOut"_s,
                                 u"billing.tbCashAssessment"_s}) {
        // Table names from the fixed list above; the value bound.
        const QString hospNum = c.scalar(u"SELECT MIN(TRIM(HospNum)) FROM "_s + table
                                             + u" WHERE TRIM(IDNum) = ?"
                                               u" AND COALESCE(TRIM(HospNum), '') <> ''"_s,
                                         {id})
                                    .toText();
        if (!hospNum.isEmpty()) {
            return hospNum;
        }
    }
    return {};
}

QStringList otherHoldersOfReceipt(db::Connection &c, const QString &receipt, const QString &hospNum)
{
    const QString number = receipt.trimmed().toUpper();
    // A blank number must stop here, since it would match the lines whose receipt column is blank.
    if (number.isEmpty()) {
        return {};
    }
    // A manual bill names its admission or visit; the patient is that
    // account's, by its registration or its bill lines.
    const QString manualBillPatient
        = u"COALESCE((SELECT MIN(TRIM(p.HospNum)) FROM patient_data.tbPatient p"
          u" WHERE TRIM(p.IDNum) = TRIM(b.IDNum)), (SELECT MIN(TRIM(o.HospNum))"
          u" FROM patient_data.tbOutPatient o WHERE TRIM(o.IDNum) = TRIM(b.IDNum)),"
          u" (SELECT MIN(TRIM(d.HospNum)) FROM billing.tbBillDailyBill d"
          u" WHERE TRIM(d.IDNum) = TRIM(b.IDNum)), (SELECT MIN(TRIM(d.HospNum))"
          u" FROM billing.tbBillOPDailyOut d WHERE TRIM(d.IDNum) = TRIM(b.IDNum)))"_s;
    // The four branches each bind the number, and the fifth value excludes the patient. With an
    // empty hospital number nobody is excluded. A manual bill whose account resolves to no patient
    // gives NULL and is dropped.
    const db::Rows rows = c.select(
        u"SELECT DISTINCT h.HospNum FROM (SELECT TRIM(a.HospNum) AS HospNum"
        u" FROM billing.tbCashAssessment a WHERE UPPER(TRIM(a.ORNumber)) = ?"
        u" AND COALESCE(a.RecordStatus, '') NOT IN ('R', 'C')"
        u" UNION ALL SELECT TRIM(o.HospNum) FROM billing.tbBillOPDailyOut o"
        u" WHERE UPPER(TRIM(o.ORNumber)) = ?"
        u" UNION ALL SELECT TRIM(i.HospNum) FROM billing.tbBillDailyBill i"
        u" WHERE UPPER(TRIM(i.ORNumber)) = ?"
        u" UNION ALL SELECT "_s
            + manualBillPatient
            + u" FROM radiology.tbRadManualBill b WHERE UPPER(TRIM(b.RefNum)) = ?) h"
              u" WHERE COALESCE(h.HospNum, '') <> '' AND h.HospNum <> ? ORDER BY h.HospNum"_s,
        {number, number, number, number, hospNum.trimmed()});
    QStringList holders;
    for (const db::Row &r : rows) {
        holders << r[0].toText();
    }
    return holders;
}

QString receiptOfAnotherPatient(const QString &receipt)
{
    return u"O.R. # "_s + receipt.trimmed() + u" is the receipt of another patient."_s;
}

std::optional<QString> recordedReceipt(db::Connection &c, const QString &typed)
{
    const QString number = typed.trimmed();
    if (number.isEmpty()) {
        return std::nullopt;
    }
    const auto row
        = c.first(u"SELECT MIN(TRIM(a.ORNumber)) AS Receipt FROM billing.tbCashAssessment a"
                  u" WHERE UPPER(TRIM(a.ORNumber)) = ? AND "_s
                      + paidAssessment(u"a"_s),
                  {number.toUpper()});
    // MIN without grouping returns a row even when nothing matches, so the null test is what
    // detects an unknown receipt.
    if (!row || (*row)[u"Receipt"_s].isNull()) {
        return std::nullopt;
    }
    return (*row)[u"Receipt"_s].toText();
}

void reopenReceiptLine(db::Connection &c,
                       const QString &receipt,
                       const QString &itemID,
                       const QString &sectionID)
{
    const QString slip = receipt.trimmed();
    c.execute(u"UPDATE billing.tbCashAssessment SET ServedDate = NULL WHERE AssessID ="
              u" (SELECT MAX(a.AssessID) FROM billing.tbCashAssessment a"
              u" WHERE (TRIM(a.ORNumber) = ? OR a.RefNum = ?) AND a.ItemID = ? AND a.SectionID = ?"
              u" AND a.ServedDate IS NOT NULL)"_s,
              {slip, slip, itemID.trimmed(), sectionID});
}

bool isReceiptSlip(db::Connection &c, const QString &slip)
{
    // The prefix test is case-sensitive and spares the query: "OR123" passes at once, while
    // "or123" must be found as a paid receipt.
    return slip.trimmed().startsWith(u"OR"_s) || recordedReceipt(c, slip).has_value();
}

} // namespace database

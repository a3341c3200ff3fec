#include "database/procedures/CashListProcedures.h"

#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace database {

namespace {

using ris::Currency;

// A paid line waiting for its section: it carries a receipt number, and has been
// neither revoked, cancelled, processed ("X") nor served.
const QString kPaidLine = u"COALESCE(a.ORNumber, '') <> ''"
                          u" AND COALESCE(a.RecordStatus, '') NOT IN ('R', 'C', 'X')"
                          u" AND a.ServedDate IS NULL"_s;

const QString kLineDescription
    = u" LEFT JOIN radiology.tbBillExamListing l ON l.RevenueID = a.RevenueID"
      u" AND l.ItemID = a.ItemID"_s;

// A money column exactly, as the lists show it ("450.00"); empty when null.
Currency cashListMoney(const db::Value &v)
{
    if (v.isNull()) {
        return {};
    }
    if (const auto exact = Currency::fromText(v.toText())) {
        return *exact;
    }
    return Currency::fromDouble(v.toDouble()).value_or(Currency());
}

QString moneyText(const db::Value &v)
{
    return v.isNull() ? QString() : QString::number(cashListMoney(v).toDouble(), 'f', 2);
}

// The rows again with the named columns as display texts: money as "0.00",
// dates as "mm/dd/yyyy".
db::Rows forDisplay(const db::Rows &rows,
                    const QStringList &names,
                    const QStringList &moneyColumns,
                    const QStringList &dateColumns = {})
{
    db::RowsBuilder out(names);
    for (const db::Row &r : rows) {
        QVariantList values;
        for (const QString &name : names) {
            const db::Value v = r[name];
            if (moneyColumns.contains(name)) {
                values << moneyText(v);
            } else if (dateColumns.contains(name)) {
                values << (v.isNull() ? QString() : v.toDate().toString(u"MM/dd/yyyy"_s));
            } else {
                values << v.variant();
            }
        }
        out.add(values);
    }
    return out.rows();
}

// Text that starts the patient's name or the receipt number, ignoring case.
QString nameOrReceipt(QVariantList &args, const QString &text)
{
    const QString pattern = db::likeStartsWith(text.trimmed());
    args << pattern << pattern;
    return u" AND (UPPER(COALESCE(a.PatientName, '')) LIKE ?"_s + db::kLikeEscape
           + u" OR UPPER(a.ORNumber) LIKE ?"_s + db::kLikeEscape + u")"_s;
}

// RADIOLOGY..spRadio_CashList2 (section type, search text): the paid lines of the
// section type whose patient name or receipt number starts with the text, by
// receipt: receipt number, patient name, item code, item description, amount.
db::Rows cashList2(db::Connection &c, const db::Args &a)
{
    QVariantList args = {a[0].toText().trimmed()};
    const QString match = nameOrReceipt(args, a[1].toText());
    const db::Rows rows
        = c.select(u"SELECT a.ORNumber AS \"O.R. Number\", a.PatientName AS \"Patient Name\","
                   u" a.ItemID AS \"Item ID\", l.Description AS \"Item Description\","
                   u" a.Amount AS \"Amount\" FROM billing.tbCashAssessment a"_s
                       + kLineDescription + u" WHERE a.Gtype = ? AND "_s + kPaidLine + match
                       + u" ORDER BY a.ORNumber, a.AssessID"_s,
                   args);
    return forDisplay(
        rows,
        {u"O.R. Number"_s, u"Patient Name"_s, u"Item ID"_s, u"Item Description"_s, u"Amount"_s},
        {u"Amount"_s});
}

// RADIOLOGY..spRadio_CashPatient (name): the walk-ins whose last name starts with
// the text, ignoring case, with the visit number of their latest registration
// ("CASH" for a walk-in never registered), address, birth date, age, civil
// status and sex.
db::Rows cashPatient(db::Connection &c, const db::Args &a)
{
    QString where = u"1 = 1"_s;
    QVariantList args;
    db::appendUpperPrefix(where, args, u"m.LastName"_s, a[0].toText());
    return c.select(u"SELECT m.HospNum, COALESCE((SELECT o.IDNum FROM patient_data.tbOutPatient o"
                    u" WHERE o.HospNum = m.HospNum ORDER BY o.AdmDate DESC, o.IDNum DESC"
                    u" LIMIT 1), 'CASH') AS IdNum, m.LastName, m.FirstName, m.MiddleName,"
                    u" m.Address1 AS HouseStreet, m.Address2 AS Barangay, m.Address3 AS Town,"
                    u" m.BirthDate, m.Age, m.CivilStatusId AS CivilStatus, m.Sex"
                    u" FROM patient_data.tbCashPatient m WHERE "_s
                        + where + u" ORDER BY UPPER(m.LastName), UPPER(m.FirstName), m.HospNum"_s,
                    args);
}

// RADIOLOGY..spRadio_ListOutExams (receipt number, section type): the paid exam
// and supply lines of the receipt (whatever its letter case) in the section type
// that no request has served yet (a line is served once), in the order they were
// assessed, without doctors' fees: Code, Description (an exam's from the price
// list, a supply's from the inventory), Price (the amount of one), Quantity,
// Amount, and the line's Department, so that a supply stays a supply of its own
// department, with that department's stock: LocationID and InventoryCode.
db::Rows listOutExams(db::Connection &c, const db::Args &a)
{
    const db::Rows rows = c.select(
        u"SELECT a.ItemID, COALESCE(l.Description, i.ItemName) AS Description, a.Quantity,"
        u" a.Amount, a.RevenueID, s.LocationID, s.InvCode FROM billing.tbCashAssessment a"_s
            + kLineDescription
            + u" LEFT JOIN inventory.tbInvMaster i ON i.ItemID = a.ItemID"
              u" LEFT JOIN build_file.tbCoRevenueCode s ON s.RevenueID = a.RevenueID"
              u" AND l.ItemID IS NULL"
              u" WHERE UPPER(TRIM(a.ORNumber)) = ? AND a.Gtype = ?"
              u" AND COALESCE(a.isDoctorFee, '') <> '1'"
              u" AND COALESCE(a.RecordStatus, '') NOT IN ('R', 'C') AND a.ServedDate IS NULL"
              u" ORDER BY a.AssessID"_s,
        {a[0].toText().trimmed().toUpper(), QString::number(a[1].toInt())});
    db::RowsBuilder out({u"Code"_s,
                         u"Description"_s,
                         u"Price"_s,
                         u"Quantity"_s,
                         u"Amount"_s,
                         u"Department"_s,
                         u"LocationID"_s,
                         u"InventoryCode"_s});
    for (const db::Row &r : rows) {
        const Currency amount = cashListMoney(r[u"Amount"_s]);
        const Currency quantity = cashListMoney(r[u"Quantity"_s]);
        const Currency price
            = quantity.units() == 0
                  ? amount
                  : Currency::fromUnits(amount.units() * Currency::kScale / quantity.units());
        out.add({r[u"ItemID"_s].toText(),
                 r[u"Description"_s].toText(),
                 price.toDouble(),
                 QString::number(quantity.toDouble()),
                 amount.toDouble(),
                 r[u"RevenueID"_s].toText(),
                 r[u"LocationID"_s].toText(),
                 r[u"InvCode"_s].toText()});
    }
    return out.rows();
}

// BILLING..spGlobal_CashCommunication (section, search text): the paid
// assessment lines of the section whose patient name or receipt number starts
// with the text, by receipt: assessment number, patient name, receipt number,
// item code, description, amount, then (hidden in the list) hospital number,
// visit number and requesting doctor, and the assessment's date and clerk.
db::Rows cashCommunication(db::Connection &c, const db::Args &a)
{
    QVariantList args = {a[0].toText().trimmed()};
    const QString match = nameOrReceipt(args, a[1].toText());
    const db::Rows rows = c.select(
        u"SELECT a.RefNum AS \"Assessment No.\", a.PatientName AS \"Patient Name\","
        u" a.ORNumber AS \"O.R. Number\", a.ItemID AS \"Item\","
        u" l.Description AS \"Description\", a.Amount AS \"Amount\", a.HospNum AS \"HospNum\","
        u" a.IdNum AS \"IdNum\", a.DoctorID AS \"DoctorID\", a.TransDate AS \"Date\","
        u" a.UserID AS \"User\" FROM billing.tbCashAssessment a"_s
            + kLineDescription + u" WHERE a.SectionID = ? AND "_s + kPaidLine + match
            + u" ORDER BY a.ORNumber, a.AssessID"_s,
        args);
    return forDisplay(rows,
                      {u"Assessment No."_s,
                       u"Patient Name"_s,
                       u"O.R. Number"_s,
                       u"Item"_s,
                       u"Description"_s,
                       u"Amount"_s,
                       u"HospNum"_s,
                       u"IdNum"_s,
                       u"DoctorID"_s,
                       u"Date"_s,
                       u"User"_s},
                      {u"Amount"_s},
                      {u"Date"_s});
}

} // namespace

// RADIOLOGY..spRadio_VerifySlip (slip number): what a charge slip holds, as
// typed: the request lines charged under it, then the cash-assessment lines
// under it as an assessment or receipt number, each with its slip, date,
// patient, item, amount and status (a request's result status or cancellation;
// an assessment line's payment, revocation, cancellation or expiry, or
// "UNPAID").
db::Rows verifySlip(db::Connection &c, const db::Args &a)
{
    const QString slip = a[0].toText();
    const db::Rows rows = c.select(
        u"SELECT r.RefNum AS \"Slip #\", r.TransDate AS \"Date\","
        u" r.LastName || ', ' || COALESCE(r.FirstName, '') || ' ' || COALESCE(r.MiddleName, '')"
        u" AS \"Patient\", COALESCE(NULLIF(r.Description, ''), l.Description, r.ItemID) AS "
        u"\"Item\","
        u" r.Amount AS \"Amount\","
        u" CASE WHEN r.swfin = 'C' THEN 'CANCELLED' WHEN r.Status = 'V' THEN 'VERIFIED'"
        u" WHEN r.Status = 'Y' THEN 'DRAFT' ELSE 'PENDING' END AS \"Status\","
        u" 0 AS SourceOrder, r.RequestNum AS LineKey, 0 AS LineSeq"
        u" FROM radiology.tbRadiologyRequests r"
        u" LEFT JOIN radiology.tbBillExamListing l ON l.RevenueID = r.RevenueID"
        u" AND l.ItemID = r.ItemID WHERE r.RefNum = ?"
        u" UNION ALL"
        u" SELECT a.RefNum, a.TransDate, a.PatientName, COALESCE(l.Description, a.ItemID),"
        u" a.Amount, CASE COALESCE(a.RecordStatus, '') WHEN 'R' THEN 'REVOKED'"
        u" WHEN 'C' THEN 'CANCELLED' WHEN 'X' THEN 'EXPIRED'"
        u" ELSE CASE WHEN COALESCE(a.ORNumber, '') <> '' THEN 'PAID ' || a.ORNumber"
        u" ELSE 'UNPAID' END END,"
        u" 1, a.RefNum, a.AssessID FROM billing.tbCashAssessment a"_s
            + kLineDescription
            + u" WHERE a.RefNum = ? OR a.ORNumber = ?"
              u" ORDER BY SourceOrder, LineKey, LineSeq"_s,
        {slip, slip, slip});
    return forDisplay(rows,
                      {u"Slip #"_s, u"Date"_s, u"Patient"_s, u"Item"_s, u"Amount"_s, u"Status"_s},
                      {u"Amount"_s},
                      {u"Date"_s});
}

void registerCashListProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_VerifySlip"_s, {db::textParam(u"@RefNum"_s)}, verifySlip);
    registry.add(u"RADIOLOGY..spRadio_CashList2"_s,
                 {db::textParam(u"@Gtype"_s), db::textParam(u"@SearchText"_s)},
                 cashList2);
    registry.add(u"RADIOLOGY..spRadio_CashPatient"_s, {db::textParam(u"@LastName"_s)}, cashPatient);
    registry.add(u"RADIOLOGY..spRadio_ListOutExams"_s,
                 {db::textParam(u"@ORNumber"_s), db::integerParam(u"@Gtype"_s)},
                 listOutExams);
    registry.add(u"BILLING..spGlobal_CashCommunication"_s,
                 {db::textParam(u"@RevenueID"_s), db::textParam(u"@SearchText"_s)},
                 cashCommunication);
}

} // namespace database

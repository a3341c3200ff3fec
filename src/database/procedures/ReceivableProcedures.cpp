#include "database/procedures/ReceivableProcedures.h"

#include "database/functions/NameFunctions.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"
#include "platform/db/Value.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The patient's columns of both kinds of visit, in the order the billed-patient
// list shows them. The civil status is the code 0 to 5 (Child, Single, Married,
// Widow/er, Separated, Divorced) whether the master keeps the word or the code.
QString billedColumns(const QString &visit, const QString &room, const QString &discharge)
{
    return u"SELECT v.HospNum AS HospNum, v.IDNum AS IdNum, m.LastName, m.FirstName,"
           u" m.MiddleName, "_s
           + room + u" AS RoomID, v.AdmDate, "_s + discharge
           + u" AS DcrDate, NULL AS Unused,"
             u" CASE UPPER(TRIM(COALESCE(m.CivilStatus, ''))) WHEN 'CHILD' THEN '0'"
             u" WHEN 'SINGLE' THEN '1' WHEN 'MARRIED' THEN '2' WHEN 'WIDOW' THEN '3'"
             u" WHEN 'WIDOWER' THEN '3' WHEN 'WIDOW/ER' THEN '3' WHEN 'SEPARATED' THEN '4'"
             u" WHEN 'DIVORCED' THEN '5' ELSE m.CivilStatus END AS CivilStatus,"
             u" m.Sex, m.BirthDate, m.Age, m.HouseStreet, m.Barangay, m.Town, m.Province,"
             u" v.AccountNum AS Account, co.CompanyClassID AS CompanyClass FROM "_s
           + visit
           + u" v JOIN patient_data.tbMaster m ON m.HospNum = v.HospNum"
             u" LEFT JOIN billing.tbCompany co ON co.AccountNum = v.AccountNum"
             u" WHERE v.BillingDate IS NOT NULL"_s;
}

// The visits of the table whose number, hospital number or last name starts
// with the text: three ranges on upper-cased keys, each read by its index,
// the LIKE keeping only true prefixes.
QString matchingVisits(const QString &visit)
{
    const QString range = u" >= ? AND %1 < ? AND %1 LIKE ? ESCAPE '!'"_s;
    return u"SELECT IDNum FROM "_s + visit + u" WHERE UPPER(IDNum)"_s + range.arg(u"UPPER(IDNum)"_s)
           + u" UNION SELECT IDNum FROM "_s + visit + u" WHERE UPPER(HospNum)"_s
           + range.arg(u"UPPER(HospNum)"_s)
           + u" UNION SELECT x.IDNum FROM patient_data.tbMaster mx JOIN "_s + visit
           + u" x ON x.HospNum = mx.HospNum WHERE UPPER(mx.LastName)"_s
           + range.arg(u"UPPER(mx.LastName)"_s);
}

QString listDate(const db::Value &value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date.toString(u"MM/dd/yyyy"_s) : QString();
}

// RADIOLOGY..spGlobal_BilledPatients (text): the admissions and out-patient
// visits already billed whose number, hospital number or patient's last name
// starts with the text, case ignored (an empty text lists them all), by name.
// The 19 columns: hospital number, visit number, last, first and middle name,
// room, admission and discharge dates, an unused column, civil-status code,
// sex, birth date, age, house and street, barangay, town, province, account
// and the account's company class; dates as "MM/dd/yyyy".
db::Rows billedPatients(db::Connection &c, const db::Args &a)
{
    const QString text = db::upperText(a[0].toText().trimmed());
    QString inPatients
        = billedColumns(u"patient_data.tbPatient"_s, u"v.RoomID"_s, u"v.DischargeDate"_s);
    QString outPatients = billedColumns(u"patient_data.tbOutPatient"_s, u"NULL"_s, u"NULL"_s);
    QVariantList args;
    if (!text.isEmpty()) {
        // Every key that starts with the text lies below the text with its
        // last character raised by one.
        QString above = text;
        above.back() = QChar(char16_t(above.back().unicode() + 1));
        const QString pattern = db::likeStartsWith(text);
        inPatients += u" AND v.IDNum IN ("_s + matchingVisits(u"patient_data.tbPatient"_s) + u')';
        outPatients
            += u" AND v.IDNum IN ("_s + matchingVisits(u"patient_data.tbOutPatient"_s) + u')';
        for (int visitKind = 0; visitKind < 2; ++visitKind) {
            for (int key = 0; key < 3; ++key) {
                args << text << above << pattern;
            }
        }
    }
    const db::Rows rows
        = c.select(u"SELECT * FROM ("_s + inPatients + u" UNION ALL "_s + outPatients
                       + u") b ORDER BY b.LastName, b.FirstName, b.IdNum"_s,
                   args);
    db::RowsBuilder out({u"HospNum"_s,
                         u"IdNum"_s,
                         u"LastName"_s,
                         u"FirstName"_s,
                         u"MiddleName"_s,
                         u"RoomID"_s,
                         u"AdmDate"_s,
                         u"DcrDate"_s,
                         u"Unused"_s,
                         u"CivilStatus"_s,
                         u"Sex"_s,
                         u"BirthDate"_s,
                         u"Age"_s,
                         u"HouseStreet"_s,
                         u"Barangay"_s,
                         u"Town"_s,
                         u"Province"_s,
                         u"Account"_s,
                         u"CompanyClass"_s});
    for (const db::Row &r : rows) {
        QVariantList values;
        values.reserve(19);
        for (int i = 0; i < 19; ++i) {
            const bool date = i == 6 || i == 7 || i == 11;
            values << (date ? QVariant(listDate(r[i])) : QVariant(r.text(i)));
        }
        out.add(values);
    }
    return out.rows();
}

// Laboratory..Lab_GetAge (birth date as text, "MM/dd/yyyy" or ISO): the age in
// whole years on the server's day, as text; no row for a text that is no date.
db::Rows labGetAge(db::Connection &c, const db::Args &a)
{
    const QString text = a[0].toText().trimmed();
    QDate birth = QDate::fromString(text.left(10), u"MM/dd/yyyy"_s);
    if (!birth.isValid()) {
        birth = db::Value(QVariant(text)).toDate();
    }
    if (!birth.isValid()) {
        return {};
    }
    return db::RowsBuilder({u"Age"_s}).add({ageText(birth, c.serverDateTime().date())}).rows();
}

// Billing..sp_Pars_UpdateReceivableOtherInfo (admission or visit number,
// status): the account's receivable information is marked as updated, so the
// billing module reviews the account again. The status is kept as given ('0'
// after late charges), with the server's time; each call counts once.
db::Rows updateReceivableOtherInfo(db::Connection &c, const db::Args &a)
{
    c.execute(u"INSERT INTO billing.tbReceivableOtherInfo (IDNum, Status, UpdateDate, UpdateCount)"
              u" VALUES (?, ?, ?, 1) ON CONFLICT (IDNum) DO UPDATE"
              u" SET Status = excluded.Status, UpdateDate = excluded.UpdateDate,"
              u" UpdateCount = tbReceivableOtherInfo.UpdateCount + 1"_s,
              {a[0].toText().trimmed(), a.raw(1), c.serverDateTime()});
    return {};
}

} // namespace

void registerReceivableProcedures(db::ProcedureRegistry &registry)
{
    registry.add(
        u"RADIOLOGY..spGlobal_BilledPatients"_s, {db::textParam(u"@SearchText"_s)}, billedPatients);
    registry.add(u"Laboratory..Lab_GetAge"_s, {db::textParam(u"@BirthDate"_s)}, labGetAge);
    registry.add(u"Billing..sp_Pars_UpdateReceivableOtherInfo"_s,
                 {db::textParam(u"@IdNum"_s), db::textParam(u"@Status"_s)},
                 updateReceivableOtherInfo);
}

} // namespace database

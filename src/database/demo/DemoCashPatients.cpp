/*
 * Fills the walk-in patients first and then the receipt lines, which repeat a walk-in's number and
 * name as plain text. Nothing here looks one up from the other, so the two constant lists have to
 * be kept in step by hand. The receipt lines take their time from the database server, while the
 * patients' data is fixed.
 */
#include "database/demo/DemoCashPatients.h"

#include "database/demo/RowInsert.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace database {

namespace {

void fillWalkIns(db::Connection &c)
{
    struct WalkIn
    {
        const char16_t *hospNum, *last, *first, *middle, *sex, *civil, *house, *barangay, *town,
            *zip;
        // A default QDate stands for an unknown birth date.
        QDate birth;
    };
    const WalkIn walkIns[] = {
        {u"T2",
         u"DELA CRUZ",
         u"JUAN",
         u"REYES",
         u"M",
         u"2",
         u"12 MABINI ST",
         u"POBLACION",
         u"CALAMBA, LAGUNA",
         u"4000",
         QDate(1978, 6, 15)},
        {u"T3",
         u"SANTOS",
         u"ANA",
         u"LIM",
         u"",
         u"",
         u"3 LUNA ST",
         u"SAN ISIDRO",
         u"",
         u"",
         QDate()},
    };
    // A known birth date is stored as the start of that day, because the column is given a date
    // and time; an unknown one becomes a null value and not an invalid date.
    for (const auto &w : walkIns) {
        insertRow(
            c,
            u"patient_data.tbCashPatient"_s,
            {{u"HospNum"_s, QString::fromUtf16(w.hospNum)},
             {u"LastName"_s, QString::fromUtf16(w.last)},
             {u"FirstName"_s, QString::fromUtf16(w.first)},
             {u"MiddleName"_s, QString::fromUtf16(w.middle)},
             {u"BirthDate"_s, w.birth.isValid() ? QVariant(w.birth.startOfDay()) : QVariant()},
             {u"Sex"_s, QString::fromUtf16(w.sex)},
             {u"CivilStatusId"_s, QString::fromUtf16(w.civil)},
             {u"Address1"_s, QString::fromUtf16(w.house)},
             {u"Address2"_s, QString::fromUtf16(w.barangay)},
             {u"Address3"_s, QString::fromUtf16(w.town)},
             {u"ZipCode"_s, QString::fromUtf16(w.zip)}});
    }
    // The counter has to agree with the last walk-in above: T3 is stored whole in lastopd and its
    // number alone in transnum. A walk-in added to the list needs both raised. The statement
    // changes an existing row and adds none, so the counter's row must already be there.
    c.execute(u"UPDATE patient_data.tbLastWalkInNum SET lastopd = 'T3', transnum = '3'"_s);
}

// Two receipts of X-ray exams: a walk-in's two lines and an out-patient's one.
void fillPaidLines(db::Connection &c, const QDateTime &paidAt)
{
    // One exam on a receipt. Lines of the same receipt repeat refNum, orNumber and the patient's
    // details.
    struct Line
    {
        const char16_t *refNum, *orNumber, *patientName, *hospNum, *idNum, *itemId, *amount;
    };
    // Receipt OR-1001 comes to 450.00 + 600.00 = 1050.00 over two lines. The walk-in has "CASH" as
    // idNum, while the out-patient has a visit number.
    const Line lines[] = {
        {u"XR501", u"OR-1001", u"DELA CRUZ, JUAN REYES", u"T2", u"CASH", u"XR001", u"450.00"},
        {u"XR501", u"OR-1001", u"DELA CRUZ, JUAN REYES", u"T2", u"CASH", u"XR002", u"600.00"},
        {u"XR502",
         u"OR-1002",
         u"MENDOZA, LIZA RAMOS",
         u"100002",
         u"26030001B",
         u"XR003",
         u"500.00"},
    };
    for (const auto &l : lines) {
        insertRow(c,
                  u"billing.tbCashAssessment"_s,
                  {{u"RefNum"_s, QString::fromUtf16(l.refNum)},
                   {u"Gtype"_s, u"1"_s},
                   {u"PatientName"_s, QString::fromUtf16(l.patientName)},
                   {u"TransDate"_s, paidAt},
                   {u"RevenueID"_s, u"XR"_s},
                   {u"ItemID"_s, QString::fromUtf16(l.itemId)},
                   {u"Quantity"_s, u"1"_s},
                   {u"Amount"_s, QString::fromUtf16(l.amount)},
                   {u"UserID"_s, u"9001"_s},
                   {u"IdNum"_s, QString::fromUtf16(l.idNum)},
                   {u"HospNum"_s, QString::fromUtf16(l.hospNum)},
                   {u"SectionID"_s, u"XR"_s},
                   {u"isDoctorFee"_s, u"0"_s},
                   {u"ORNumber"_s, QString::fromUtf16(l.orNumber)}});
    }
}

} // namespace

void fillDemoCashPatients(db::Connection &c)
{
    fillWalkIns(c);
    // One hour before the server's present time. It is read once, so all the lines carry the same
    // moment.
    fillPaidLines(c, c.serverDateTime().addSecs(-3600));
}

} // namespace database

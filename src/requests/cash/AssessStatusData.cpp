/*
 * Reads cash-assessment lines for the status list and for decisions about one assessment. The list
 * query joins each line to its possible descriptions and works out in SQL whether it is paid; each
 * row is then turned into display text, with the status chosen by a fixed order of tests. The
 * other two functions look lines up by assessment number and go by line order, the lowest AssessID
 * first.
 */
#include "requests/cash/AssessStatusData.h"

#include "database/procedures/SectionAccount.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace cash {

namespace {

// A line bearing its receipt is paid, as the cashier's posting, the revoke and
// the cash lists decide, whether or not the section has served it since.
QString assessStatusText(const db::Row &r)
{
    // Tested before the record status, so a paid line shows its receipt number even when its
    // status has since become another code, such as "C".
    if (r[u"Paid"_s].toInt() == 1) {
        return r[u"ORNumber"_s].toText();
    }
    const QString status = r[u"RecordStatus"_s].toText();
    // No status yet means the line is still open, and the list shows its assessment date in place
    // of a word.
    if (status.isEmpty()) {
        return r[u"TransDate"_s].toDate().toString(u"MM/dd/yyyy"_s);
    }
    // Status "1" shows the receipt number too, even where the paid test above did not hold.
    if (status == u"1") {
        return r[u"ORNumber"_s].toText();
    }
    if (status == u"R") {
        return u"REVOKED"_s;
    }
    if (status == u"C") {
        return u"CANCELLED"_s;
    }
    if (status == u"X") {
        return u"EXPIRED"_s;
    }
    // Any other status code leaves the column blank.
    return QString();
}

} // namespace

db::Rows assessmentStatusList(db::Connection &c, const AssessStatusSearch &s)
{
    // The brackets matter: the name and date conditions are added with AND, and without them they
    // would bind to the SectionID half alone. Each placeholder added to the text needs its
    // argument added at the same point in the list, since they are matched by position.
    QString where = u"(a.RevenueID = ? OR a.SectionID = ?)"_s;
    QVariantList args = {s.revenueID, s.revenueID};
    db::appendUpperPrefix(where,
                          args,
                          s.byHospNum ? u"a.HospNum"_s : u"a.PatientName"_s,
                          QString(s.text).remove(u'\''));
    // The day is a half-open range: for 5 March it runs from 5 March 00:00 up to but not including
    // 6 March 00:00, so a line written at 23:59:59 is found.
    if (!s.previous) {
        where += u" AND a.TransDate >= ? AND a.TransDate < ?"_s;
        args << QDateTime(s.day, QTime(0, 0)) << QDateTime(s.day.addDays(1), QTime(0, 0));
    }
    // The joins are outer joins, so a line whose code matches no exam, doctor or stock item is
    // still listed. For MD, RS, RD and SN the item code is a doctor's code and gives, for example,
    // "DR. J. Reyes"; other departments take the exam's description, then the stock item's name.
    // When none is found the description falls back to the RevenueID.
    const db::Rows rows = c.select(
        u"SELECT a.AssessID, a.PatientName, a.ItemID, a.RefNum, a.Amount, a.RecordStatus,"
        u" a.RevenueID, a.TransDate, a.IdNum, a.ORNumber,"
        u" CASE WHEN "_s
            + database::paidAssessment(u"a"_s)
            + u" THEN 1 ELSE 0 END AS Paid,"
              u" COALESCE(CASE WHEN a.RevenueID IN ('MD', 'RS', 'RD', 'SN')"
              u" THEN 'DR. ' || SUBSTR(d.FirstName, 1, 1) || '. ' || d.LastName"
              u" ELSE COALESCE(e.Description, i.ItemName) END, a.RevenueID) AS Description"
              u" FROM billing.tbCashAssessment a"
              u" LEFT JOIN radiology.tbBillExamListing e ON e.ItemID = a.ItemID"
              u" AND e.RevenueID = a.RevenueID"
              u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = a.ItemID"
              u" LEFT JOIN inventory.tbInvMaster i ON i.ItemID = a.ItemID"
              u" WHERE "_s
            + where + u" ORDER BY a.PatientName, a.TransDate, a.AssessID"_s,
        args);
    // The rows below are added by position, so these headings and the values must stay in the same
    // order and number. The last heading is a single space.
    db::RowsBuilder out({u"TransNum"_s,
                         u"Patient Name"_s,
                         u"Code"_s,
                         u"Description"_s,
                         u"Assess #"_s,
                         u"Amount"_s,
                         u"Status"_s,
                         u"RevenueID"_s,
                         u"Trans. Date"_s,
                         u"IDNum"_s,
                         u"ORNumber"_s,
                         u" "_s});
    for (const db::Row &r : rows) {
        const db::Value amount = r[u"Amount"_s];
        const db::Value date = r[u"TransDate"_s];
        // A null amount or date becomes empty text, not "0.00" or a made-up date; an amount of
        // 1250.5 is shown as "1250.50".
        out.add({r[u"AssessID"_s].toText(),
                 r[u"PatientName"_s].toText(),
                 r[u"ItemID"_s].toText(),
                 r[u"Description"_s].toText(),
                 r[u"RefNum"_s].toText(),
                 amount.isNull() ? QString() : QString::number(amount.toDouble(), 'f', 2),
                 assessStatusText(r),
                 r[u"RevenueID"_s].toText(),
                 date.isNull() ? QString() : date.toDateTime().toString(u"MM/dd/yyyy hh:mm:ss"_s),
                 r[u"IdNum"_s].toText(),
                 r[u"ORNumber"_s].toText(),
                 QString()});
    }
    return out.rows();
}

bool canRevokeAssessment(db::Connection &c, const QString &assessmentNum)
{
    // The line with the lowest AssessID decides for the whole assessment; receipts on later lines
    // are not looked at.
    const auto first = c.first(u"SELECT COALESCE(ORNumber, '') AS ORNumber"
                               u" FROM billing.tbCashAssessment WHERE RefNum = ?"
                               u" ORDER BY AssessID LIMIT 1"_s,
                               {assessmentNum});
    // A null receipt number or one of blanks counts as none. With no lines at all the answer is
    // false.
    return first && (*first)[u"ORNumber"_s].toText().trimmed().isEmpty();
}

AssessmentHolder assessmentHolder(db::Connection &c, const QString &assessmentNum)
{
    AssessmentHolder holder;
    const auto rows = c.select(
        u"SELECT PatientName, HospNum, DoctorName, isDoctorFee FROM billing.tbCashAssessment"
        u" WHERE RefNum = ? ORDER BY AssessID"_s,
        {assessmentNum});
    // Each field is settled on its own, so the three may come from different lines: if the first
    // line has only a name and the second a hospital number, the holder gets both. Once a field
    // has text, later lines do not change it.
    for (const auto &r : rows) {
        if (holder.patientName.isEmpty()) {
            holder.patientName = r[u"PatientName"_s].toText().trimmed();
        }
        if (holder.hospNum.isEmpty()) {
            holder.hospNum = r[u"HospNum"_s].toText().trimmed();
        }
        // The fee line is passed over for the doctor's name only; its patient name and hospital
        // number still count.
        if (holder.doctorName.isEmpty() && r[u"isDoctorFee"_s].toText() != u"1") {
            holder.doctorName = r[u"DoctorName"_s].toText().trimmed();
        }
    }
    return holder;
}

} // namespace cash

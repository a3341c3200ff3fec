/*
 * Parses and formats the quantities of supply requests, checks a patient's registration and flags,
 * and writes request lines to the wards' log book. The checks are single look-ups by the trimmed
 * IDNum and change nothing. The writing goes through saveLines, which puts all lines and the
 * caller's closing step into one transaction.
 */
#include "requests/ward/SupplyRequestData.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace SupplyRequestData {

// Scans for the longest numeric start and converts only that. "12.5.3" stops at the second point
// and gives 12.5, "5 tabs" gives 5, and "-3" gives 0 because a sign is not accepted.
double leadingNumber(const QString &text)
{
    qsizetype end = 0;
    bool point = false;
    const QString t = text.trimmed();
    while (end < t.size()) {
        const QChar ch = t.at(end);
        if (ch == u'.' && !point) {
            // isDigit also accepts digits of other scripts, so the code limit of 127 narrows it to
            // 0 to 9.
            point = true;
        } else if (!ch.isDigit() || ch.unicode() > 127) {
            break;
        }
        ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    // Empty text or a lone "." fails the conversion and yields 0.
    return ok ? value : 0;
}

QString plainNumber(double value)
{
    // The fixed four decimals guarantee a point, so the pattern cannot eat zeros of the whole
    // part: 10 becomes "10.0000" and then "10", and 12.5 becomes "12.5". Further decimals are
    // rounded away.
    return QString::number(value, 'f', 4).remove(QRegularExpression(u"\\.?0+$"_s));
}

bool CheckOPDStatus(db::Connection &c, const QString &idNum)
{
    const db::Rows rows = c.select(u"SELECT OPDStatus FROM patient_data.tbOutPatient"
                                   u" WHERE IDNum = ?"_s,
                                   {idNum.trimmed()});
    if (rows.isEmpty()) {
        return false;
    }
    return rows.first()[u"OPDStatus"_s].toText().trimmed() != u"R"_s;
}

std::optional<AdmissionFlags> admissionFlags(db::Connection &c, const QString &idNum)
{
    const db::Rows rows = c.select(u"SELECT AskCashbasis, OkeyPH FROM patient_data.tbPatient2"
                                   u" WHERE IDNum = ?"_s,
                                   {idNum.trimmed()});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    AdmissionFlags flags;
    const db::Row &r = rows.first();
    // Tested first so that a database null stays unset and is not mistaken for a stored 0.
    if (!r[u"AskCashbasis"_s].isNull()) {
        flags.AskCashbasis = r[u"AskCashbasis"_s].toInt();
    }
    if (!r[u"OkeyPH"_s].isNull()) {
        flags.OkeyPH = r[u"OkeyPH"_s].toInt();
    }
    return flags;
}

void saveLines(db::Connection &c,
               const std::vector<SupplyLine> &lines,
               const std::function<void()> &beforeCommit)
{
    db::Transaction tx(c);
    for (const SupplyLine &l : lines) {
        // The arguments go by position, and requestKind fills two of them.
        c.call(u"STATION..Nurse_AppendNurseLogBook"_s,
               {l.hospNum,     l.idNum,       l.patientType,    l.itemCode,   l.amount,
                l.quantity,    l.dosage,      l.requestKind,    l.requestedAt, l.requestKind,
                l.doctor,      QString(),     l.actingEmployee, l.remarks,    l.description,
                l.revenueId,   u"N"_s,        l.itemFlag,       u"0"_s,       u"0"_s,
                u"0"_s,        0});
    }
    // Runs even when there are no lines. If it throws, the commit is not reached.
    if (beforeCommit) {
        beforeCommit();
    }
    tx.commit();
}

} // namespace SupplyRequestData

/*
 * Turns the values of a charge save into Statement objects and executes them through run(). The
 * builders touch no database: each returns either a procedure name or SQL text with its values in
 * a list, and nothing is written until run() gets that result. run() chooses its path by whether
 * the procedure name is empty, so a builder fills just one of the two texts. The values are
 * matched by position, so their order in the list must be kept.
 */
#include "requests/chargeentry/ChargeStatements.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace ChargeStatements {

namespace {

Statement call(const char16_t *procedure, QVariantList args)
{
    return {QString::fromUtf16(procedure), QString(), std::move(args)};
}

} // namespace

// A plain statement gives back empty Rows, so the caller cannot tell from the result how many rows
// it changed.
db::Rows run(db::Connection &c, const Statement &statement)
{
    if (!statement.procedure.isEmpty()) {
        return c.call(statement.procedure, statement.args);
    }
    c.execute(statement.sql, statement.args);
    return {};
}

// Fixed notation in the C locale: 1234.5 gives "1234.50", with a point and no grouping whatever
// the regional settings.
QString amountText(double amount)
{
    return QString::number(amount, 'f', 2);
}

QString withBackticks(const QString &text)
{
    QString t = text;
    return t.replace(u'\'', u'`');
}

// The compare is exact: "routine" gives "1" and "routine", and an empty column gives "1" and an
// empty priority.
Priority priorityOf(const QString &column40)
{
    if (column40 == u"Routine"_s) {
        return {u"0"_s, u"0"_s};
    }
    return {u"1"_s, column40};
}

Statement deleteEmailAddresses(const QString &hospNum)
{
    return {QString(),
            u"DELETE FROM radiology.tbRISPatientEmailAddresses WHERE HospNum = ?"_s,
            {hospNum.trimmed()}};
}

Statement
saveEmailAddress(const QString &hospNum, const QString &slip, const QString &address, int boxIndex)
{
    return call(u"radiology..spRadio_SaveEmailAddresses",
                {hospNum.trimmed(), slip, address, QString::number(boxIndex)});
}

Statement saveRequestLong(const RequestLong &a)
{
    // Eleven values here, the seven diagnosis texts and the last four make the 22 arguments; one
    // inserted in between shifts all that follow.
    QVariantList args = {a.revenueID,
                         a.hospNum,
                         a.idNum,
                         a.code,
                         a.doctorCode,
                         a.quantity,
                         amountText(a.amount),
                         a.room,
                         a.slip,
                         a.kind,
                         a.actingEmployee};
    for (const auto &text : a.diagnosis) {
        args.append(text);
    }
    const Priority p = priorityOf(a.column40);
    args += QVariantList{
        withBackticks(a.reason), withBackticks(a.history), p.routineFlag, p.priority};
    return call(u"RADIOLOGY..spRadio_SaveRequestOnly", args);
}

// Calls the same procedure as saveRequestLong, but the routine flag and priority stand at
// positions 12 and 13 instead of 21 and 22, and the fee skips amountText().
Statement saveRequestShort(const RequestShort &a)
{
    const Priority p = priorityOf(a.examColumn40);
    Statement s = call(u"RADIOLOGY..spRadio_SaveRequestOnly",
                       {a.revenueID,
                        a.hospNum,
                        a.idNum,
                        a.feeDoctorCode,
                        a.doctorCode,
                        a.examQuantity,
                        a.fee,
                        a.room,
                        a.slip,
                        u"MD"_s,
                        a.signedInEmployee,
                        p.routineFlag,
                        p.priority});
    // An engaged but empty choice still adds the fourteenth argument; only nullopt leaves it out.
    if (a.transplant) {
        s.args.append(*a.transplant);
    }
    return s;
}

Statement inNurseUpdate(const QString &hospNum,
                        const QString &idNum,
                        const QString &code,
                        const QString &revenueID,
                        const QString &reference)
{
    return call(u"RADIOLOGY..spRadio_InNurseUpdate",
                {hospNum, idNum, code, revenueID, reference.trimmed()});
}

Statement scheduleDone(const QString &idNum,
                       const QString &revenueID,
                       const QString &examCode,
                       const QDate &today)
{
    // The inner SELECT picks one booking. With today 10 June, bookings before 11 June 00:00
    // qualify and those from 10 June 00:00 sort first, so one of 10 June wins over one of 8 June.
    // If none qualifies, the comparison is with NULL and no row changes. The five values follow
    // the order of the question marks.
    return {
        QString(),
        u"UPDATE radiology.tbRadioSchedule SET Status = 'X' WHERE Status = 'S' AND SequenceNum ="
        u" (SELECT S.SequenceNum FROM radiology.tbRadioSchedule S"
        u" WHERE S.IDNum = ? AND S.RevenueID = ? AND S.ExamCode = ? AND S.Status = 'S'"
        u" AND S.SchedDate < ?"
        u" ORDER BY CASE WHEN S.SchedDate >= ? THEN 0 ELSE 1 END,"
        u" S.SchedDate, S.SchedTime, S.SequenceNum LIMIT 1)"_s,
        {idNum, revenueID, examCode, today.addDays(1).startOfDay(), today.startOfDay()}};
}

} // namespace ChargeStatements

/*
 * Looks for an earlier request or processing of an item and, only when a row comes back, puts the
 * question to the nurse. True means the entry is to be stopped; false covers both finding nothing
 * and the nurse choosing to go on. The overloads without a connection pass appDb() to those that
 * do the work.
 */
#include "data/NurseChecks.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"

using namespace Qt::StringLiterals;

namespace ModFunc {

namespace {

// The moment a check found, as the nurse reads it.
QString shownMoment(const db::Value &v)
{
    const QDateTime moment = v.toDateTime();
    // A value that does not convert to a date is shown as its own text, so the question still
    // names what was found; 14:05 reads 02:05 PM.
    return moment.isValid() ? moment.toString(u"MM/dd/yyyy hh:mm AP"_s) : v.toText().trimmed();
}

} // namespace

bool CheckNurseExamRequested(db::Connection &c,
                             const QString &IdNum,
                             const QString &ItemID,
                             const QString &RequestType)
{
    const auto rows = c.call(u"STATION..Nurse_CheckExamStatus"_s,
                             {IdNum.trimmed(), ItemID.trimmed(), RequestType.trimmed()});
    if (rows.isEmpty()) {
        return false;
    }
    // The date comes from the first row alone. OK gives false and Cancel gives true.
    return forms::MsgBox(u" The Item is already requested at "_s
                             + shownMoment(rows.first()[u"RequestDate"_s])
                             + u". Do you want to proceed? "_s,
                         forms::vbOKCancel,
                         u"Message "_s)
           == forms::vbCancel;
}

bool CheckNurseExamRequested(const QString &IdNum,
                             const QString &ItemID,
                             const QString &RequestType)
{
    return CheckNurseExamRequested(appDb(), IdNum, ItemID, RequestType);
}

bool CheckNurseExamPosted(db::Connection &c,
                          const QString &IdNum,
                          const QString &ItemID,
                          const QString &RequestType)
{
    const auto rows = c.call(u"STATION..Nurse_CheckExam_Posted"_s,
                             {IdNum.trimmed(), ItemID.trimmed(), RequestType.trimmed()});
    if (rows.isEmpty()) {
        return false;
    }
    // Compared with vbNo because this box offers Yes and No: Yes gives false, so the repeat goes
    // ahead.
    return forms::MsgBox(u"This Request has been PROCCESSED TODAY AT "_s
                             + shownMoment(rows.first()[u"processdate"_s])
                             + u"! Do you wish to REPEAT it ?"_s,
                         forms::vbYesNo | forms::vbCritical,
                         u"Message "_s)
           == forms::vbNo;
}

bool CheckNurseExamPosted(const QString &IdNum, const QString &ItemID, const QString &RequestType)
{
    return CheckNurseExamPosted(appDb(), IdNum, ItemID, RequestType);
}

} // namespace ModFunc

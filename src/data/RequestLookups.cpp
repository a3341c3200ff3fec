/*
 * Answers questions about requests and charges by calling stored procedures and looking at the
 * first row, or at whether a row came back. The versions that take a connection do the work; the
 * short ones pass appDb() and, for pending work and file numbers, the current section.
 * GetPendingRequestsSQL runs nothing itself: it hands the procedure and its arguments to the
 * caller.
 */
#include "data/RequestLookups.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

using namespace Qt::StringLiterals;

namespace StoredProcs {

void CheckCurrentCharges(db::Connection &c,
                         const QString &IdNum,
                         const QString &RevenueID,
                         const QString &ItemID,
                         const QString &ItemDescription)
{
    const auto rows = c.call(u"Radiology..sp_Check_CurrentCharges"_s, {IdNum, RevenueID, ItemID});
    // No row, or an amount of 0 or less, counts as not charged and shows nothing.
    if (rows.isEmpty() || rows.first()[u"Amount"_s].toDouble() <= 0) {
        return;
    }
    const db::Value charged = rows.first()[u"DateCharge"_s];
    const QDateTime moment = charged.toDateTime();
    // A readable date shows as, for example, 03/05/2024 02:30 PM; otherwise the stored text is
    // shown as it is.
    forms::MsgBox(
        u"Patient was already charged with ("_s + ItemID + u") "_s + ItemDescription + u" at "_s
            + (moment.isValid() ? moment.toString(u"MM/dd/yyyy hh:mm AP"_s) : charged.toText()),
        forms::vbOKOnly | forms::vbInformation,
        u"WARNING!"_s);
}

void CheckCurrentCharges(const QString &IdNum,
                         const QString &RevenueID,
                         const QString &ItemID,
                         const QString &ItemDescription)
{
    CheckCurrentCharges(appDb(), IdNum, RevenueID, ItemID, ItemDescription);
}

PollQuery GetPendingRequestsSQL()
{
    if (gUnifiedSections) {
        // This procedure covers all sections, so it gets no section argument.
        return {u"RADIOLOGY..spRadio_CheckPending_AllSecs"_s, {}, true};
    }
    return {u"RADIOLOGY..spRadio_CheckPending"_s, {gRevenueID}, true};
}

} // namespace StoredProcs

namespace ModFunc {

bool HasPendingRequest(db::Connection &c, const QString &IdNum, const QString &revenueID)
{
    return !c.call(u"RADIOLOGY..spRadio_PendingRequestPatient"_s, {IdNum, revenueID}).isEmpty();
}

bool HasPendingRequest(const QString &IdNum)
{
    return HasPendingRequest(appDb(), IdNum, gRevenueID);
}

QString GetFileNum(db::Connection &c, const QString &revenueID, const QString &HospNum)
{
    const auto rows = c.call(u"Radiology..spRadio_SearchFileNum"_s, {revenueID, u"2"_s, HospNum});
    // When several rows come back, the first one's number is taken.
    return rows.isEmpty() ? QString() : rows.first()[u"FileNum"_s].toText();
}

QString GetFileNum(const QString &HospNum)
{
    return GetFileNum(appDb(), gRevenueID, HospNum);
}

} // namespace ModFunc

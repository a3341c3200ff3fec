/*
 * Finds radiology requests for result entry or, in cancel mode, for cancellation, and keeps the
 * result as text members. Validate settles on one row, whereas the other three searches go through
 * gather, which joins all returned rows into one combined request. Both paths search first, open
 * the request window when nothing came back, read the picked code again, refuse paid slips in
 * cancel mode, and only then fill the members. A false result therefore leaves the earlier request
 * in place.
 */
#include "lookups/clsRequestSearch.h"

#include "lookups/frmSearchRequest.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"

#include <QDateTime>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

const QString kSearchProcedure = u"RADIOLOGY..spRadio_SearchRequest"_s;
const QString kCancelProcedure = u"RADIOLOGY..spRadio_SearchRequestCancel_New"_s;
const QString kFileNumProcedure = u"RADIOLOGY..spRadio_SearchRequestFileNum"_s;

} // namespace

QString clsRequestSearch::procedureOf(const QString &normal) const
{
    // Cancel mode overrides the procedure but not the mode value: ValidateFileNumOR then calls the
    // cancellation procedure, still with "3".
    return m_cancelMode ? kCancelProcedure : normal;
}

bool clsRequestSearch::Validate(const QString &criteria)
{
    const QString procedure = procedureOf(kSearchProcedure);
    db::Rows rows = appDb().call(procedure, {u"0"_s, m_revenueId, criteria});
    // The window opens for an empty result alone; several rows are settled further down without
    // asking the user.
    if (rows.isEmpty()) {
        frmSearchRequest window;
        window.setCancelMode(m_cancelMode);
        window.setFormTitle(m_cancelMode ? u"Request Cancellation"_s
                                         : u"Request for Result Entry"_s);
        window.setCriteria(criteria);
        window.setQuery(procedure, m_revenueId);
        window.setSP(procedure);
        forms::showModal(window);
        if (!window.Valid()) {
            return false;
        }
        // The window may report a section of its own for the picked request, and the second read
        // has to use it; otherwise the present section applies.
        const QString revenueId
            = window.strRevenueID().isEmpty() ? m_revenueId : window.strRevenueID();
        rows = appDb().call(procedure, {u"0"_s, revenueId, window.ResultCode()});
        // The picked request was cancelled or resulted meanwhile: nothing to go on
        // with, rather than an empty request.
        if (rows.isEmpty()) {
            return false;
        }
    }
    // The first row with a request number wins; without one, the last row.
    qsizetype chosen = 0;
    // The bound keeps the index inside the list: with three rows and no request number at all, it
    // stops at 2. If the second row is the first with a number, it stops at 1.
    while (chosen + 1 < rows.size() && rows[chosen][u"RequestNum"_s].toText().isEmpty()) {
        ++chosen;
    }
    // Tested before fill, so a refused request never reaches the properties.
    if (refusesPaidSlip(rows[chosen])) {
        return false;
    }
    fill(rows[chosen]);
    return true;
}

bool clsRequestSearch::ValidateORNum(const QString &criteria)
{
    return gather({kSearchProcedure, u"0"_s, kSearchProcedure, u"0"_s}, criteria);
}

bool clsRequestSearch::ValidateFileNumOR(const QString &criteria)
{
    return gather({kFileNumProcedure, u"3"_s, kFileNumProcedure, u"3"_s}, criteria);
}

bool clsRequestSearch::ValidateFileNum(const QString &criteria)
{
    // The typed text and the picked code use different modes here, "1" and then "0"; the two OR
    // searches repeat the same mode.
    return gather({kFileNumProcedure, u"1"_s, kFileNumProcedure, u"0"_s}, criteria);
}

bool clsRequestSearch::gather(const Variant &v, const QString &criteria)
{
    const QString procedure = procedureOf(v.exactProcedure);
    db::Rows rows = appDb().call(procedure, {v.exactMode, m_revenueId, criteria});
    if (rows.isEmpty()) {
        frmSearchRequest window;
        window.setCancelMode(m_cancelMode);
        window.setFormTitle(m_cancelMode ? u"Requests for Cancellation"_s
                                         : u"Requests for Result Entry"_s);
        window.setCriteria(criteria);
        // The window lists through the variant's list procedure, while the second read below goes
        // back to the exact one.
        window.setQuery(procedureOf(v.listProcedure), m_revenueId);
        forms::showModal(window);
        if (!window.Valid()) {
            return false;
        }
        rows = appDb().call(procedure, {v.rereadMode, m_revenueId, window.ResultCode()});
        if (rows.isEmpty()) {
            return false;
        }
    }
    if (refusesPaidSlip(rows.first())) {
        return false;
    }
    // Must come before the loop, because fill assigns the members that the loop appends to. Fields
    // other than the request number, exam code and exam name come from the first row.
    fill(rows.first());
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const db::Row &row = rows[i];
        // The separators differ by field: requests 101 and 102 give "101|102", exam codes A and B
        // give "A | B", and their names are joined with " / ".
        m_requestNum += u'|' + row[u"RequestNum"_s].toText();
        m_examId += u" | "_s + row[u"examid"_s].toText();
        m_exam += u" / "_s + row[u"Exam"_s].toText();
    }
    return true;
}

bool clsRequestSearch::IsPaidORSlip(const QString &refNum)
{
    // Surrounding blanks and letter case do not matter: " or123" counts as a paid slip.
    return refNum.trimmed().startsWith(u"OR"_s, Qt::CaseInsensitive);
}

void clsRequestSearch::RefusePaidORSlip()
{
    forms::MsgBox(u"You are not allowed to cancel paid transactions. Please coordinate to "
                  u"cashier for the cancellation/adjustment of OR."_s,
                  forms::vbInformation,
                  forms::systemTitle());
}

// A cancellation never reaches a paid slip, whether the exact search found the
// request or the user picked it.
bool clsRequestSearch::refusesPaidSlip(const db::Row &row) const
{
    // Outside cancel mode the reference number is not examined, so paid requests stay open to
    // result entry.
    if (!m_cancelMode || !IsPaidORSlip(row[u"RefNum"_s].toText())) {
        return false;
    }
    RefusePaidORSlip();
    return true;
}

void clsRequestSearch::fill(const db::Row &row)
{
    const auto text = [&row](const QString &column) { return row[column].toText(); };
    m_requestNum = text(u"RequestNum"_s);
    m_refNum = text(u"RefNum"_s);
    m_hospNum = text(u"HospNum"_s);
    m_idNum = text(u"IdNum"_s);
    m_examId = text(u"examid"_s);
    m_exam = text(u"Exam"_s);
    m_sectionId = text(u"SectionID"_s);
    m_doctorId = text(u"DoctorID"_s);
    m_status = text(u"Status"_s);
    const QDateTime when = row[u"TransDate"_s].toDateTime();
    m_transDate = when.isValid() ? when.toString(u"MM/dd/yyyy"_s) : QString();
    // Date and time both come from TransDate, and both are empty when it is invalid. The C locale
    // fixes the marker: 14:05 gives "02:05 PM".
    m_transTime = when.isValid() ? QLocale::c().toString(when, u"hh:mm AP"_s) : QString();
}

/*
 * Resolves an admission number to one registration row and keeps that row as a flat array of
 * texts. ValidatePatient asks the procedure first and turns to a modal list when the answer is not
 * exactly one row; the code picked there goes through the same procedure again. The final row
 * passes to fill, whose slot order must match the indexes used by the getters in the header.
 */
#include "lookups/clsOutpatientSearch.h"

#include "lookups/frmRegisteredOPD.h"
#include "platform/db/Connection.h"
#include "state/AppDb.h"

#include <QDateTime>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

const QString kRegisteredOPDProcedure = u"RADIOLOGY..spGlobal_RegisteredOPD"_s;

db::Rows registration(const QString &admnum)
{
    // All registrations, by admission number.
    return appDb().call(kRegisteredOPDProcedure, {u"0"_s, u"1"_s, admnum});
}

QString dateOf(const db::Value &v)
{
    const QDateTime when = v.toDateTime();
    return when.isValid() ? when.toString(u"MM/dd/yyyy"_s) : QString();
}

QString timeOf(const db::Value &v)
{
    const QDateTime when = v.toDateTime();
    // The C locale keeps the AM/PM marker in English whatever the user's regional settings: 14:05
    // gives "02:05PM".
    return when.isValid() ? QLocale::c().toString(when, u"hh:mmAP"_s) : QString();
}

} // namespace

bool clsOutpatientSearch::ValidatePatient(const QString &admnum)
{
    db::Rows rows = registration(admnum);
    // No row and several rows are handled alike: both open the list.
    if (rows.size() != 1) {
        frmRegisteredOPD list;
        list.setPatientRecord(admnum);
        forms::showModal(list);
        if (!list.Valid()) {
            return false;
        }
        // After a pick the test is looser: several rows are accepted and the first is used.
        rows = registration(list.ResultCode());
        if (rows.isEmpty()) {
            return false;
        }
    }
    fill(rows.first());
    return true;
}

void clsOutpatientSearch::fill(const db::Row &row)
{
    const auto text = [&row](const QString &column) { return row[column].toText(); };
    const QString civilStatus = text(u"CivilStatus"_s);
    // Position is meaning here: AdmDate fills slot 7 as a date and slot 8 as a time, so a value
    // inserted in the middle shifts every getter after it.
    const QString values[20] = {text(u"IdNum"_s),
                                text(u"HospNum"_s),
                                text(u"LastName"_s),
                                text(u"FirstName"_s),
                                text(u"MiddleName"_s),
                                text(u"AccountNum"_s),
                                text(u"company"_s),
                                dateOf(row[u"AdmDate"_s]),
                                timeOf(row[u"AdmDate"_s]),
                                dateOf(row[u"DcrDate"_s]),
                                timeOf(row[u"DcrDate"_s]),
                                dateOf(row[u"BillingDate"_s]),
                                text(u"Sex"_s),
                                dateOf(row[u"BirthDate"_s]),
                                text(u"Age"_s),
                                text(u"HouseStreet"_s),
                                text(u"Barangay"_s),
                                text(u"Town"_s),
                                text(u"Province"_s),
                                civilStatus.trimmed().isEmpty() ? u"1"_s : civilStatus};
    // The members change after the whole row has been read, so an exception during reading leaves
    // the earlier registration intact.
    std::copy(std::begin(values), std::end(values), std::begin(m_values));
}

/*
 * Loads one admission into the shared Admission record, from which the attending doctor's code is
 * then read.
 */
#include "components/PatientMasterSearch.h"

#include "components/ComponentConnection.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace components {

bool PatientMasterSearch::InitConnection(const QString &, ConnectionSource connection)
{
    m_connection = std::move(connection);
    return bool(m_connection);
}

bool PatientMasterSearch::SearchAdmission(const QString &number)
{
    const db::Rows rows
        = componentConnection(m_connection).call(u"PATIENT_DATA..spComp_Admission"_s, {number});
    // Cleared after the query but before the empty check: an unknown number leaves a blank record,
    // while a query that throws leaves the previous one.
    Admission = {};
    if (rows.isEmpty()) {
        return false;
    }
    const db::Row &row = rows.first();
    Admission.IdNum = row[u"IDNum"_s].toText();
    Admission.HospNum = row[u"HospNum"_s].toText();
    Admission.AttendingDoctor1.Code = row[u"DoctorCode"_s].toText();
    // The name is taken only along with a code, so it stays blank for a visit without a doctor.
    if (!Admission.AttendingDoctor1.Code.isEmpty()) {
        Admission.AttendingDoctor1.Name = row[u"DoctorName"_s].toText();
    }
    return true;
}

} // namespace components

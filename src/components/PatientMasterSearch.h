// The patient-master search: an admission or out-patient visit with its first
// attending doctor, for the supply requests of the wards.
#pragma once

#include "platform/components/ServiceComponents.h"

namespace components {

class PatientMasterSearch : public clsPatientSearch
{
public:
    // The server name is not used: the search runs on the connection given.
    bool InitConnection(const QString &server, ConnectionSource connection) override;
    bool SearchAdmission(const QString &number) override;
    // Empty while no admission is loaded.
    QString AttendingDoctorCode() override { return Admission.AttendingDoctor1.Code; }

private:
    ConnectionSource m_connection;
};

} // namespace components

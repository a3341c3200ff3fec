/*
 * Seeds the database with one patient, one pending request and the staff around it, then opens the
 * result window on that request. The rows refer to each other by plain codes such as H100, D1 and
 * E1, so a code changed in one insert must change in the others. Seed first, then open the window,
 * which is handed only keys and a status.
 */
#include "EntryFixture.h"

#include "platform/db/Connection.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/frmResultEntry.h"
#include "state/CurrentSection.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;

namespace entrytest {

void standardRequest(db::Connection &c)
{
    testsupport::Fixture(c).hospital(u"TEST"_s).standardSection(u"XRAY"_s);
    c.execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName,"
              u" BirthDate, Age, Sex, CivilStatus, HouseStreet, Barangay, Town, Province, ZipCode,"
              u" TelNum) VALUES ('H100', 'Dela Cruz', 'Maria', 'Santos', ?, '45', 'F', '2',"
              u" '12 Rizal St', 'San Roque', 'Marikina', 'Metro Manila', '1800', '555-0100')"_s,
              {QDateTime(QDate(1980, 3, 7), QTime(0, 0))});
    // The UserID ties a doctor to an employee: R1 is E1, while D1 has none. R2 points to E3, which
    // gets no employee row here, so a test signing in as the resident must add it.
    c.execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName,"
              u" UserID, Radiologist, Resident) VALUES"
              u" ('D1', 'Santos', 'Jose', 'Rizal', NULL, 'N', 'N'),"
              u" ('R1', 'Reyes', 'Ana', 'Lim', 'E1', 'Y', 'N'),"
              u" ('R2', 'Tan', 'Leo', NULL, 'E3', 'N', 'Y')"_s);
    c.execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName) VALUES"
              u" ('E1', 'Reyes', 'Ana'), ('E2', 'Cruz', 'Ben')"_s);
    c.execute(u"INSERT INTO radiology.tbRadTechnologists (RadTechID, LastName, FirstName)"
              u" VALUES ('T1', 'Lopez', 'Carla')"_s);
    // The patient's name, birth date and sex are repeated from the master row and must match it.
    // The time is 08:30 on the pinned day, so it doesn't drift with the real clock.
    c.execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType, HospNum,"
              u" IdNum, LastName, FirstName, MiddleName, Birthdate, Sex, ItemID, Description,"
              u" RefNum, TransDate, RoomID, RequestDoctorCode, RequestDoctorName, Status,"
              u" ImagingReason) VALUES ('XR100', 'XR', 'I', 'H100', 'A100', 'Dela Cruz', 'Maria',"
              u" 'Santos', ?, 'F', 'XR-CHEST', 'CHEST PA', 'S100', ?, '301', 'D1', 'Jose Santos',"
              u" 'X', 'Cough for two weeks')"_s,
              {QDateTime(QDate(1980, 3, 7), QTime(0, 0)),
               QDateTime(testsupport::kPinnedNow.date(), QTime(8, 30))});
}

QString SaveDefaults::rtfOf(const QString &text)
{
    // Going through the control yields the RTF it writes itself, not a hand-made string.
    richtext::RichTextBox box;
    box.setText(text);
    return box.TextRTF();
}

std::unique_ptr<frmResultEntry> openWindow(const QString &status, const QString &request, const QString &section)
{
    auto w = std::make_unique<frmResultEntry>();
    w->setProperty("propRequestnum", request);
    w->setProperty("propRevenueID", section);
    // Read from the global at the time of the call, so the section must be current before the
    // window is opened.
    w->setProperty("propGType", gGtype);
    // Fixed, so any other request passed in must also belong to H100.
    w->setProperty("PropHospNum", u"H100"_s);
    w->setProperty("PropRequestStatus", status);
    w->setProperty("PropProcedureDate", QString());
    w->load();
    return w;
}

} // namespace entrytest

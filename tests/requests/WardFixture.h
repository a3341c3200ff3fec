// A hospital with two sections (XR, CT), two admitted patients with their
// discharge notices to XR, a ward nurse and an employee signed in for the
// activity trail; the fixture of the discharge windows and the prepaid and
// package request forms.
#pragma once

#include "platform/db/Connection.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QDateTime>

namespace wardtest {

// Seeds a fresh test database with the minimum the ward forms read, then leaves each test to add
// its own rows. SetUp points the application's database at the test connection, fills the
// employee, company and section globals, and inserts the lookup rows before the admissions and
// notices that refer to them. The helpers all go through exec and text, so the rows a test adds
// land in the same connection the windows use. Times derive from the pinned clock, which keeps
// results independent of the day of the run.
class WardTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db())
            .hospital(QStringLiteral("GX"), QStringLiteral("Saint Test Hospital"))
            .standardSection(QStringLiteral("XRAY"))
            .standardSection(QStringLiteral("CTSCAN"));
        gEmployeeCode = QStringLiteral("E1");
        gCompanyName = QStringLiteral("Saint Test Hospital");
        gCompanyAddress = QStringLiteral("1 Test Street");
        // Needs gEmployeeCode already assigned, since the section is set for that employee. XR is
        // also the section the notices and the pending request carry.
        StoredProcs::SetCurrentSection(db(), gEmployeeCode, QStringLiteral("XR"));
        // The trail starts as an empty string under the same employee code, so trail() returns
        // only what the test's actions put there.
        exec("INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate, Remarks)"
             " VALUES ('E1', ?, '')",
             {testsupport::kPinnedNow});
        exec("INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
             " VALUES ('E1', 'Cruz', 'Bea'), ('N1', 'Reyes', 'Maria')");
        exec("INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName)"
             " VALUES ('D1', 'Santos', 'Jose')");
        exec("INSERT INTO billing.tbCompany (AccountNum, Company) VALUES ('ACC1', 'Acme Health')");
        patient("H1", "Abad", "A100");
        patient("H2", "Bravo", "A200");
        notice("A100", QTime(8, 0));
        notice("A200", QTime(9, 0));
    }
    void TearDown() override
    {
        // Detached before the base class tears down, so the application does not keep a pointer to
        // the fixture's connection.
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    void exec(const char *sql, const QVariantList &args = {})
    {
        db().execute(QString::fromUtf8(sql), args);
    }
    QString text(const char *sql, const QVariantList &args = {})
    {
        return db().scalar(QString::fromUtf8(sql), args).toText();
    }

    // Admits the patient at 14:00 three days before the pinned date. Company, room and doctor are
    // the same for everyone; only the name and the two numbers differ.
    void patient(const char *hospNum, const char *lastName, const char *idNum)
    {
        exec("INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Age)"
             " VALUES (?, ?, 'Ana', 'Go', '46')",
             {QString::fromUtf8(hospNum), QString::fromUtf8(lastName)});
        exec("INSERT INTO patient_data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, RoomID,"
             " AttendingDR1) VALUES (?, ?, 'ACC1', ?, 'W3', 'D1')",
             {QString::fromUtf8(idNum),
              QString::fromUtf8(hospNum),
              QDateTime(testsupport::kPinnedNow.date().addDays(-3), QTime(14, 0))});
    }
    // The order is dated half an hour before the notice: 8:00 gives 7:30. Pass 0:30 or later,
    // because QTime wraps at midnight while the date stays the same.
    void notice(const char *idNum, const QTime &at)
    {
        exec("INSERT INTO station.tbDischargeNotice (IdNum, RevenueID, DischargeNurse,"
             " NoticeDate, OrderedDate, Remarks) VALUES (?, 'XR', 'N1', ?, ?, 'Home today')",
             {QString::fromUtf8(idNum),
              QDateTime(testsupport::kPinnedNow.date(), at),
              QDateTime(testsupport::kPinnedNow.date(), at.addSecs(-1800))});
    }
    // A ward request of the section not yet taken over.
    void pendingWardRequest(const char *idNum)
    {
        // The request number is fixed, so a second call in one test adds another row under W1.
        exec("INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID)"
             " VALUES ('W1', ?, 'XR', 'XR01')",
             {QString::fromUtf8(idNum)});
    }
    QString trail()
    {
        return text("SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE EmployeeID = 'E1'");
    }
};

} // namespace wardtest

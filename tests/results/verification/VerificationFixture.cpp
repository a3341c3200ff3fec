/*
 * Builds and clears away the shared world of the verification tests. SetUp adds a hospital with
 * two sections and three people to the test database, then points the program's globals and its
 * fingerprint reader at them. TearDown takes those globals back before the base class ends its own
 * part. enrol and fingerRows work straight on the print table, so a test can add prints without
 * the enrolment screens.
 */
#include "VerificationFixture.h"

#include "platform/components/Credentials.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Connection.h"
#include "session/ProgramGlobals.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "support/Fixture.h"

using namespace Qt::StringLiterals;

namespace verificationtest {

void VerificationTest::SetUp()
{
    DbTest::SetUp();
    testsupport::Fixture(db())
        .hospital(u"GENERAL"_s)
        .standardSection(u"XRAY"_s)
        .standardSection(u"CTSCAN"_s);
    signintest::addEmployees(db());
    struct Doctor
    {
        QString code, lastName, doctorId, rights;
    };
    const QList<Doctor> people{{u"D100"_s, u"Reyes"_s, u"DR-REYES"_s, u"|4|6"_s},
                               {u"D200"_s, u"Lim"_s, u"DR-LIM"_s, u"|4|6"_s},
                               {u"D300"_s, u"Cruz"_s, QString(), u"|4"_s}};
    for (const auto &p : people) {
        credentials::Employee e;
        e.code = p.code;
        e.lastName = p.lastName;
        e.firstName = u"Ana"_s;
        credentials::saveEmployee(db(), e, {QStringList{u"IMG"_s, u"XR"_s}, {}, {}});
        credentials::setPassword(db(), p.code, signintest::kPassword);
        db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights)"
                     u" VALUES (?, ?)"_s,
                     {p.code, p.rights});
        // D300 has an empty doctor id and so gets no doctor row. The doctor rule test relies on
        // this for its verifier who is not a doctor.
        if (!p.doctorId.isEmpty()) {
            db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName,"
                         u" UserID, Radiologist) VALUES (?, ?, 'Ana', ?, 'Y')"_s,
                         {p.doctorId, p.lastName, p.code});
        }
    }
    db().execute(
        u"INSERT INTO radiology.tbVerifyRights (EmployeeId, Access) VALUES ('D100', '|1')"_s);
    setAppDb(&db());
    gRightsLogin = makeRightsLogin();
    gSectionForm = u"XRAY"_s;
    gSectionRevenueID = u"XR"_s;
    auto reader = std::make_unique<devices::FingerprintSimulated>();
    // Ownership passes to the device layer on the next line, so the plain pointer is taken first.
    // Through it the tests place fingers on the same reader the program uses.
    m_reader = reader.get();
    devices::setFingerprintReader(std::move(reader));
}

void VerificationTest::TearDown()
{
    devices::setFingerprintReader(nullptr);
    gRightsLogin.reset();
    resetProgramGlobals();
    setAppDb(nullptr);
    DbTest::TearDown();
}

void VerificationTest::enrol(const QString &employee,
                             const QString &finger,
                             const QString &fingerName,
                             const QString &driver)
{
    // The enrolment time is 08:00:00 plus one second for each print the employee already has. The
    // first print gets 08:00:00 and the second 08:00:01, so an employee's prints have distinct,
    // ordered times.
    db().execute(u"INSERT INTO radiology.tbFingerPrint (Empnum, Finger, FingerPrint, Driver,"
                 u" EnrolledOn) VALUES (?, ?, ?, ?, ?)"_s,
                 {employee,
                  finger,
                  devices::FingerprintSimulated::printOf(fingerName),
                  driver,
                  QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(fingerRows(employee))});
}

int VerificationTest::fingerRows(const QString &employee)
{
    return db()
        .scalar(u"SELECT COUNT(*) FROM radiology.tbFingerPrint WHERE Empnum = ?"_s, {employee})
        .toInt();
}

} // namespace verificationtest

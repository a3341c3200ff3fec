// A section with one verified result and one request without result, the
// patients and the radiologist, for the result cancellations and the slip
// entry, on both engines.
#pragma once

#include "platform/components/clsAdminLogin.h"
#include "platform/db/Connection.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"

#include <QDateTime>

namespace cancellationtest {

// Prepares a database, the signed-in clerk and the program's global state, so that a derived test
// can cancel a result and then look at what changed. SetUp builds the lasting records once and
// calls seedResults for those a cancellation alters; a test may call seedResults again to start
// over. requireAdministrator switches the override on, and seedResults switches it off. The
// remaining methods read the stored state directly from the tables. The global database pointer is
// valid only between SetUp and TearDown.
inline const QDateTime kVerifiedAt(QDate(2026, 12, 14), QTime(9, 15, 30));

class CancellationTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp only returns from that method, so it must be asked for here
        // before the database is used.
        if (IsSkipped()) {
            return;
        }
        // Code that reaches the database through the global pointer must see the same connection
        // as the test.
        setAppDb(&db());
        testsupport::Fixture(db())
            .hospital(QStringLiteral("TEST"))
            .standardSection(QStringLiteral("XRAY"))
            .standardSection(QStringLiteral("CTSCAN"));
        // The clerk belongs to both sections.
        db().execute(QStringLiteral(
            "UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'CT'"));
        db().execute(QStringLiteral("INSERT INTO password.tbPasswordMain (EmployeeID, LastName,"
                                    " FirstName, OriginalDepartment) VALUES"
                                    " ('E1', 'Lim', 'Clara', 'IMG1')"));
        db().execute(
            QStringLiteral(
                "INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName,"
                " BirthDate, Age, Sex) VALUES ('H100', 'Dela Cruz', 'Maria', ?, '45', 'F'),"
                " ('H200', 'Ramos', 'Juan', ?, '30', 'M')"),
            {QDateTime(QDate(1981, 3, 7), QTime(0, 0)), QDateTime(QDate(1996, 5, 1), QTime(0, 0))});
        // R1 is both the reader and the verifier of the seeded result, so the doctor must exist.
        db().execute(QStringLiteral("INSERT INTO build_file.tbCoDoctor (DoctorID, LastName,"
                                    " FirstName, Radiologist) VALUES ('R1', 'Reyes', 'Ana', 'Y')"));
        seedResults();
        gEmployeeCode = QStringLiteral("E1");
        // Set after the sections and the employee exist, since it refers to both.
        StoredProcs::SetCurrentSection(db(), gEmployeeCode, QStringLiteral("XR"));
    }
    // Runs even when SetUp was skipped. The globals are cleared before the base class ends the
    // database, so no pointer to a closed connection remains.
    void TearDown() override
    {
        gRightsLogin.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // The two requests, the verified result and an empty trail, as at the start.
    void seedResults()
    {
        // All four tables are emptied, including the history, so versions kept by an earlier
        // cancellation do not count in the next check.
        for (const char *table : {"radiology.tbXRResult",
                                  "radiology.tbXrResultHistory",
                                  "radiology.tbXRRequest",
                                  "radiology.tbRadiology_UserLogin"}) {
            db().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        }
        // XR100 is verified (V) and gets the result below; XR200 stays at X without one, for the
        // case where there is nothing to cancel.
        request(QStringLiteral("XR100"), QStringLiteral("H100"), QStringLiteral("V"));
        request(QStringLiteral("XR200"), QStringLiteral("H200"), QStringLiteral("X"));
        db().execute(
            QStringLiteral(
                "INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, Examination,"
                " RadCode, Interpretation, InterpretationText, ResultDate, VerifyByID, VerifyDate,"
                " Status) VALUES ('XR100', 'XR', 'H100', 'CHEST PA', 'R1',"
                " '{\\rtf1 Clear lungs.}', 'Clear lungs.', ?, 'R1', ?, 'V')"),
            {kVerifiedAt, kVerifiedAt});
        // trail() reads the Remarks of this row, so it must exist and begin empty.
        db().execute(QStringLiteral("INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID,"
                                    " LogInDate, Remarks) VALUES ('E1', ?, '')"),
                     {testsupport::kPinnedNow});
        // Undoes requireAdministrator, so a fresh start asks for no override. The employees it
        // added stay.
        gLoginID = false;
        gRightsLogin.reset();
        StoredProcs::SetCurrentSection(db(), QStringLiteral("E1"), QStringLiteral("XR"));
    }

    // Only the request number, hospital number and status vary. Both requests share the item and
    // the slip S100, so a lookup by slip alone finds two.
    void request(const QString &requestNum, const QString &hospNum, const QString &status)
    {
        db().execute(
            QStringLiteral("INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID,"
                           " HospNum, LastName, FirstName, MiddleName, ItemID,"
                           " Description, RefNum, TransDate, Status) VALUES (?, 'XR', ?,"
                           " 'Dela Cruz', 'Maria', 'Santos', 'XR-CHEST', 'CHEST PA',"
                           " 'S100', ?, ?)"),
            {requestNum, hospNum, QDateTime(testsupport::kPinnedNow.date(), QTime(8, 30)), status});
    }

    // The section asks for the administrator override; "A900" may give it.
    void requireAdministrator()
    {
        // The employees outlive seedResults, so a second call in the same test must not insert
        // them again.
        if (!db().first(QStringLiteral(
                "SELECT 1 FROM password.tbPasswordMain WHERE EmployeeID = 'A900'"))) {
            signintest::addEmployees(db());
        }
        // The login object is put in place before the flag that asks for it.
        gRightsLogin = makeRightsLogin();
        gLoginID = true;
    }

    bool hasResult(const QString &requestNum)
    {
        return db()
            .first(QStringLiteral("SELECT 1 FROM radiology.tbXRResult WHERE RequestNum = ?"),
                   {requestNum})
            .has_value();
    }
    QString requestStatus(const QString &requestNum)
    {
        return db()
            .scalar(QStringLiteral("SELECT Status FROM radiology.tbXRRequest WHERE RequestNum = ?"),
                    {requestNum})
            .toText();
    }
    // Oldest version first, so the last row is the latest cancellation.
    db::Rows versions(const QString &requestNum)
    {
        return db().select(QStringLiteral("SELECT * FROM radiology.tbXrResultHistory"
                                          " WHERE RequestNum = ? ORDER BY Version"),
                           {requestNum});
    }
    QString trail()
    {
        return db()
            .scalar(QStringLiteral(
                "SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE EmployeeID = 'E1'"))
            .toText();
    }

    // As a member it lives from before SetUp until after TearDown, and so covers the employees
    // added during a test.
    signintest::CheapHashes m_cheap;
};

} // namespace cancellationtest

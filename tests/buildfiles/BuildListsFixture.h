// The database of the form-format, reference-value, result-table and
// consignment tests: a hospital with the X-ray, CT and nuclear-medicine
// sections, the X-ray section current, an open login session for the activity
// trail, the code search on the test database, and two X-ray exams in the
// section's exam master and price list.
#pragma once

#include "components/CodeSearch.h"
#include "platform/db/Connection.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"

namespace buildliststest {

class BuildListsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db())
            .hospital(QStringLiteral("TST"))
            .standardSection(QStringLiteral("XRAY"))
            .standardSection(QStringLiteral("CTSCAN"))
            .standardSection(QStringLiteral("NUCLEAR"));
        testsupport::MasterFiles files(db());
        files.examMaster(QStringLiteral("XR"),
                         QStringLiteral("XR01"),
                         {{QStringLiteral("Description"), QStringLiteral("CHEST PA")}});
        files.examMaster(QStringLiteral("XR"),
                         QStringLiteral("XR02"),
                         {{QStringLiteral("Description"), QStringLiteral("SKULL AP")}});
        files.priceItem(QStringLiteral("XR"),
                        QStringLiteral("XR01"),
                        {{QStringLiteral("Description"), QStringLiteral("CHEST PA")}});
        files.priceItem(QStringLiteral("XR"),
                        QStringLiteral("XR02"),
                        {{QStringLiteral("Description"), QStringLiteral("SKULL AP")}});
        gRevenueID = QStringLiteral("XR");
        gSectionForm = QStringLiteral("XRAY");
        gEmployeeCode = QStringLiteral("C100");
        gLoginID = false;
        db().execute(QStringLiteral("INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID,"
                                    " LogInDate, Remarks) VALUES ('C100', ?, '')"),
                     {db().serverDateTime()});
        auto search = std::make_unique<components::CodeSearch>();
        search->Connection = [this]() -> db::Connection & { return db(); };
        gCodeSearch = std::move(search);
    }
    void TearDown() override
    {
        gCodeSearch.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    QString trail()
    {
        return db()
            .scalar(QStringLiteral("SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                                   " WHERE EmployeeID = 'C100' AND LogOutDate IS NULL"))
            .toText();
    }
    int count(const QString &table)
    {
        // The table names are the tests' own constants.
        return int(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt());
    }
};

} // namespace buildliststest

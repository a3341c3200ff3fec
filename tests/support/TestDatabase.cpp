#include "support/TestDatabase.h"

#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "database/demo/DemoUsers.h"
#include "database/procedures/RegisterProcedures.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "support/SignInSupport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

class ProgramSchema : public TestSchema
{
public:
    QByteArray fingerprint(db::Engine engine) const override
    {
        return database::schemaFingerprint(engine);
    }
    void create(db::Connection &c) const override { database::createSchema(c); }
    QString family() const override { return u"program"_s; }
};

// This test program's file as built: the demo's rows are written by the
// program's code, so its templates are made again whenever the program is.
QByteArray thisBuild()
{
    const QFileInfo program(QFileInfo(u"/proc/self/exe"_s).symLinkTarget());
    return program.filePath().toUtf8() + '|' + QByteArray::number(program.size()) + '|'
           + QByteArray::number(program.lastModified().toMSecsSinceEpoch());
}

class DemoSchema : public ProgramSchema
{
public:
    explicit DemoSchema(bool withUsers)
        : m_withUsers(withUsers)
    {}
    QByteArray fingerprint(db::Engine engine) const override
    {
        static const QByteArray build = thisBuild();
        return ProgramSchema::fingerprint(engine) + family().toUtf8() + build;
    }
    void create(db::Connection &c) const override
    {
        ProgramSchema::create(c);
        database::fillDemoHospital(c);
        if (m_withUsers) {
            const signintest::CheapHashes cheap;
            const QByteArray saved = qgetenv("RIS_DEMO_PASSWORD");
            const bool wasSet = qEnvironmentVariableIsSet("RIS_DEMO_PASSWORD");
            const auto restore = qScopeGuard([&] {
                if (wasSet) {
                    qputenv("RIS_DEMO_PASSWORD", saved);
                } else {
                    qunsetenv("RIS_DEMO_PASSWORD");
                }
            });
            qputenv("RIS_DEMO_PASSWORD", kDemoPassword.toUtf8());
            database::fillDemoUsers(c);
        }
    }
    QString family() const override
    {
        // One family per test program: each builds its own.
        return (m_withUsers ? u"demo-users|"_s : u"demo|"_s)
               + QFileInfo(u"/proc/self/exe"_s).symLinkTarget();
    }

private:
    bool m_withUsers;
};

} // namespace

const TestSchema &programSchema()
{
    // The procedures and the SQL functions are registered before any
    // connection that needs them is opened.
    database::registerProcedures();
    static const ProgramSchema schema;
    return schema;
}

const TestSchema &demoHospitalSchema()
{
    programSchema();
    static const DemoSchema schema(false);
    return schema;
}

const TestSchema &demoSchema()
{
    programSchema();
    static const DemoSchema schema(true);
    return schema;
}

namespace {
// The procedures are registered even for a database built without the schema.
const TestSchema *schemaOrNone(bool withSchema)
{
    const TestSchema &schema = programSchema();
    return withSchema ? &schema : nullptr;
}
} // namespace

TestDatabase::TestDatabase(db::Engine engine, bool withSchema)
    : EngineDatabase(engine, schemaOrNone(withSchema))
{}

void DbTest::SetUp()
{
    resetProgramGlobals();
    EngineDbTest::SetUp();
}

void DbTest::TearDown()
{
    // Nothing may keep using the connection this test closes.
    setAppDb(nullptr);
    resetProgramGlobals();
    EngineDbTest::TearDown();
}

} // namespace testsupport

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

#include <dlfcn.h>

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

// The file that holds the program's code as built (the program's shared
// library in the test build, else this test program): the demo's rows are
// written by that code, so its templates are made again whenever it is, and
// every test program linked to the same library shares them.
QString programFile()
{
    static const QString path = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void *>(&database::fillDemoHospital), &info) != 0
            && info.dli_fname) {
            const QString file
                = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
            if (!file.isEmpty()) {
                return file;
            }
        }
        return QFileInfo(u"/proc/self/exe"_s).symLinkTarget();
    }();
    return path;
}

QByteArray programBuild()
{
    const QFileInfo program(programFile());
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
        static const QByteArray build = programBuild();
        // The employees' password is this test support's own.
        return ProgramSchema::fingerprint(engine) + family().toUtf8() + build
               + (m_withUsers ? kDemoPassword.toUtf8() : QByteArray());
    }
    void create(db::Connection &c) const override
    {
        ProgramSchema::create(c);
        database::fillDemoHospital(c);
        if (m_withUsers) {
            addUsers(c);
        }
    }
    // The employees go onto a copy of the demo hospital's template.
    const TestSchema *base() const override
    {
        return m_withUsers ? &demoHospitalSchema() : ProgramSchema::base();
    }
    void extend(db::Connection &c) const override { addUsers(c); }
    QString family() const override
    {
        // One family per build of the program's code.
        return (m_withUsers ? u"demo-users|"_s : u"demo|"_s) + programFile();
    }

private:
    static void addUsers(db::Connection &c)
    {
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

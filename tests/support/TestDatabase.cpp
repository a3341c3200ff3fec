#include "support/TestDatabase.h"

#include "database/Schema.h"
#include "database/procedures/RegisterProcedures.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"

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

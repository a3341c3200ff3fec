// Test databases with the program's whole schema and every procedure
// registered, on either engine (see support/db/EngineDatabase.h).
#pragma once

#include "support/db/EngineDatabase.h"

namespace testsupport {

// The program's schema, as migrations build it.
const TestSchema &programSchema();

// The password of every demo employee in demoSchema().
inline const QString kDemoPassword = QStringLiteral("Demo-pass 1");
// The program's schema with the demo hospital (database::fillDemoHospital).
const TestSchema &demoHospitalSchema();
// The same with the demo employees (database::fillDemoUsers), each with
// kDemoPassword hashed at the lowest cost, as signintest::CheapHashes sets it.
const TestSchema &demoSchema();

// A new database of the engine with the whole schema (or, for tests of the
// migrations, none) and every procedure registered. Its clock is pinned to
// kPinnedNow.
class TestDatabase : public EngineDatabase
{
public:
    explicit TestDatabase(db::Engine engine, bool withSchema = true);
};

// Base of the program's tests that run once per engine, each on a database of
// its own with the whole schema, and the program-wide values reset before and
// after: TEST_P(MyTest, ...) { db().select(...); }
class DbTest : public EngineDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    const TestSchema *schema() const override { return &programSchema(); }
};

} // namespace testsupport

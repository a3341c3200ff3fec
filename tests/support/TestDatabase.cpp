#include "support/TestDatabase.h"

#include "data/AppDb.h"
#include "database/Schema.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Error.h"
#include "session/ProgramGlobals.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QThread>
#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

QString pgAdminLocation()
{
    return qEnvironmentVariable("RIS_TEST_PG");
}

QString uniqueSuffix()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

QString withPath(const QString &location, const QString &database)
{
    QUrl url(location);
    url.setPath(u"/"_s + database);
    return url.toString();
}

// Each test gets a copy of a template database that holds the whole schema, so
// the schema is built once per version of the DDL, not once per test. The
// template is built under a scratch name and renamed when complete, so parallel
// test processes either see a finished template or none.
QString ensurePgTemplate(db::Connection &admin, const QString &adminLocation)
{
    const QByteArray ddl = database::schemaFingerprint(db::Engine::Postgres);
    const QString name
        = u"ris_tmpl_"_s
          + QString::fromLatin1(
              QCryptographicHash::hash(ddl, QCryptographicHash::Sha1).toHex().left(16));
    const auto exists = [&] {
        return admin.scalar(u"SELECT count(*) FROM pg_database WHERE datname = ?"_s, {name}).toInt()
               > 0;
    };
    if (exists()) {
        return name;
    }
    const QString scratch = u"ris_build_"_s + uniqueSuffix();
    admin.execute(u"CREATE DATABASE "_s + scratch);
    {
        auto c = db::Connection::open(withPath(adminLocation, scratch));
        database::createSchema(*c);
    }
    // The builder's backend ends a moment after its connection closes; a rename
    // before that is refused as "being accessed by other users".
    for (int i = 0; i < 200; ++i) {
        if (admin.scalar(u"SELECT count(*) FROM pg_stat_activity WHERE datname = ?"_s, {scratch})
                .toInt()
            == 0) {
            break;
        }
        QThread::msleep(25);
    }
    try {
        admin.execute(u"ALTER DATABASE "_s + scratch + u" RENAME TO "_s + name);
    } catch (const db::Error &) {
        admin.execute(u"DROP DATABASE IF EXISTS "_s + scratch + u" WITH (FORCE)"_s);
        if (!exists()) {
            throw;
        }
    }
    return name;
}

} // namespace

std::vector<db::Engine> engines()
{
    return {db::Engine::Sqlite, db::Engine::Postgres};
}

bool engineAvailable(db::Engine engine)
{
    return engine == db::Engine::Sqlite || !pgAdminLocation().isEmpty();
}

void EngineTest::SetUp()
{
    if (!engineAvailable(GetParam())) {
        GTEST_SKIP() << "RIS_TEST_PG names no PostgreSQL server "
                        "(postgresql://user@host:port/admin-database); scripts/run-tests.sh "
                        "starts a throwaway one.";
    }
}

std::string engineName(const ::testing::TestParamInfo<db::Engine> &info)
{
    return info.param == db::Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

TestDatabase::TestDatabase(db::Engine engine, bool withSchema)
{
    database::registerProcedures();
    if (engine == db::Engine::Sqlite) {
        m_location = u"sqlite::memory:"_s;
        m_connection = db::Connection::openInMemory();
    } else {
        const QString admin = pgAdminLocation();
        if (admin.isEmpty()) {
            throw db::Error(-1, u"RIS_TEST_PG"_s, u"RIS_TEST_PG names no server."_s);
        }
        m_pgDatabase = u"ris_t_"_s + uniqueSuffix();
        {
            auto adminConnection = db::Connection::open(admin);
            QString create = u"CREATE DATABASE "_s + m_pgDatabase;
            if (withSchema) {
                create += u" TEMPLATE "_s + ensurePgTemplate(*adminConnection, admin);
            }
            adminConnection->execute(create);
        }
        m_location = withPath(admin, m_pgDatabase);
        m_connection = db::Connection::open(m_location);
    }
    if (withSchema && engine == db::Engine::Sqlite) {
        database::createSchema(*m_connection);
    }
    m_connection->pinClock(kPinnedNow);
}

TestDatabase::~TestDatabase()
{
    m_connection.reset();
    if (!m_pgDatabase.isEmpty()) {
        try {
            auto admin = db::Connection::open(pgAdminLocation());
            admin->execute(u"DROP DATABASE IF EXISTS "_s + m_pgDatabase + u" WITH (FORCE)"_s);
        } catch (const db::Error &) {
            // A database left behind on a throwaway test server harms nothing.
        }
    }
    if (!m_folder.isEmpty()) {
        QDir(m_folder).removeRecursively();
    }
}

std::unique_ptr<db::Connection> TestDatabase::openAnother()
{
    if (m_location == u"sqlite::memory:"_s) {
        throw db::Error(-1, m_location, u"An in-memory database cannot be shared."_s);
    }
    auto c = db::Connection::open(m_location);
    c->pinClock(kPinnedNow);
    return c;
}

std::unique_ptr<TestDatabase> sqliteFolderDatabase()
{
    const QString folder = QDir::temp().filePath(u"ris_t_"_s + uniqueSuffix());
    QDir().mkpath(folder);
    // Built empty, then pointed at the folder.
    auto t = std::make_unique<TestDatabase>(db::Engine::Sqlite, false);
    t->m_folder = folder;
    t->m_location = u"sqlite:"_s + folder;
    t->m_connection = db::Connection::create(t->m_location);
    database::createSchema(*t->m_connection);
    t->m_connection->pinClock(kPinnedNow);
    return t;
}

void DbTest::SetUp()
{
    EngineTest::SetUp();
    resetProgramGlobals();
    // A skipped case never runs its body, but a derived fixture's SetUp goes on
    // after this one: it gets an SQLite database to work on in the meantime.
    m_db = std::make_unique<TestDatabase>(IsSkipped() ? db::Engine::Sqlite : GetParam());
}

void DbTest::TearDown()
{
    // Nothing may keep using the connection this test closes.
    setAppDb(nullptr);
    resetProgramGlobals();
    m_db.reset();
}

} // namespace testsupport

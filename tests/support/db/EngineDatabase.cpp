#include "support/db/EngineDatabase.h"

#include "platform/db/Error.h"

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

// Every database the program names is a schema on PostgreSQL.
void createSchemas(db::Connection &c)
{
    for (const QString &name : db::databaseNames()) {
        c.execute(u"CREATE SCHEMA IF NOT EXISTS "_s + name);
    }
}

// Each test gets a copy of a template database that holds the whole schema, so
// the schema is built once per version of the DDL, not once per test. The
// template is built under a scratch name and renamed when complete, so parallel
// test processes either see a finished template or none.
QString
ensurePgTemplate(db::Connection &admin, const QString &adminLocation, const TestSchema &schema)
{
    const QByteArray ddl = schema.fingerprint(db::Engine::Postgres);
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
        schema.create(*c);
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

EngineDatabase::EngineDatabase(db::Engine engine, const TestSchema *schema)
{
    if (engine == db::Engine::Sqlite) {
        m_location = u"sqlite::memory:"_s;
        m_connection = db::Connection::openInMemory();
        if (schema) {
            schema->create(*m_connection);
        }
    } else {
        const QString admin = pgAdminLocation();
        if (admin.isEmpty()) {
            throw db::Error(-1, u"RIS_TEST_PG"_s, u"RIS_TEST_PG names no server."_s);
        }
        m_pgDatabase = u"ris_t_"_s + uniqueSuffix();
        {
            auto adminConnection = db::Connection::open(admin);
            QString create = u"CREATE DATABASE "_s + m_pgDatabase;
            if (schema) {
                create += u" TEMPLATE "_s + ensurePgTemplate(*adminConnection, admin, *schema);
            }
            adminConnection->execute(create);
        }
        m_location = withPath(admin, m_pgDatabase);
        m_connection = db::Connection::open(m_location);
        if (!schema) {
            createSchemas(*m_connection);
        }
    }
    m_connection->pinClock(kPinnedNow);
}

EngineDatabase::EngineDatabase(SqliteFolder, const TestSchema *schema)
    : m_folder(QDir::temp().filePath(u"ris_t_"_s + uniqueSuffix()))
{
    QDir().mkpath(m_folder);
    m_location = u"sqlite:"_s + m_folder;
    m_connection = db::Connection::create(m_location);
    if (schema) {
        schema->create(*m_connection);
    } else {
        // A file without a table stays empty on disk, and an empty file is taken
        // for a damaged one when the folder is opened again: a number in each
        // file's header gives it its first page.
        for (const QString &name : db::databaseNames()) {
            m_connection->execute(u"PRAGMA "_s + name + u".user_version = 1"_s);
        }
    }
    m_connection->pinClock(kPinnedNow);
}

EngineDatabase::~EngineDatabase()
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

std::unique_ptr<db::Connection> EngineDatabase::openAnother()
{
    if (m_location == u"sqlite::memory:"_s) {
        throw db::Error(-1, m_location, u"An in-memory database cannot be shared."_s);
    }
    auto c = db::Connection::open(m_location);
    c->pinClock(kPinnedNow);
    return c;
}

namespace {
class FolderDatabase : public EngineDatabase
{
public:
    explicit FolderDatabase(const TestSchema *schema)
        : EngineDatabase(SqliteFolder{}, schema)
    {}
};
} // namespace

std::unique_ptr<EngineDatabase> bareSqliteFolder()
{
    return std::make_unique<FolderDatabase>(nullptr);
}

void EngineDbTest::SetUp()
{
    EngineTest::SetUp();
    // A skipped case never runs its body, but a derived fixture's SetUp goes on
    // after this one: it gets an SQLite database to work on in the meantime.
    const db::Engine engine = IsSkipped() ? db::Engine::Sqlite : GetParam();
    if (engine == db::Engine::Sqlite && shareable()) {
        m_db = std::make_unique<FolderDatabase>(schema());
    } else {
        m_db = std::make_unique<EngineDatabase>(engine, schema());
    }
}

void EngineDbTest::TearDown()
{
    m_shared.reset();
    m_db.reset();
}

QString EngineDbTest::sharedLocation()
{
    if (m_db->location() != u"sqlite::memory:"_s) {
        return m_db->location();
    }
    if (!m_shared) {
        m_shared = std::make_unique<FolderDatabase>(schema());
    }
    return m_shared->location();
}

} // namespace testsupport

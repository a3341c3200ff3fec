#include "support/db/EngineDatabase.h"

#include "platform/db/Error.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <sqlite3.h>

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

QString shortHash(const QByteArray &text, int length)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(length));
}

// A template's name: its family, then its fingerprint ("ris_tmpl_<family>_<print>"
// on PostgreSQL), both as hashes, so any family text makes a valid name.
QString familyPrefix(const TestSchema &schema)
{
    return shortHash(schema.family().toUtf8(), 8) + u'_';
}
QString templateKey(const TestSchema &schema, db::Engine engine)
{
    return familyPrefix(schema) + shortHash(schema.fingerprint(engine), 16);
}

// Each test gets a copy of a template database that holds the whole schema, so
// the schema is built once per version of the DDL, not once per test. The
// template is built under a scratch name and renamed when complete, so parallel
// test processes either see a finished template or none. Older templates of the
// same family are dropped then (one still being copied stays).
QString
ensurePgTemplate(db::Connection &admin, const QString &adminLocation, const TestSchema &schema)
{
    const QString name = u"ris_tmpl_"_s + templateKey(schema, db::Engine::Postgres);
    const auto exists = [&] {
        return admin.scalar(u"SELECT count(*) FROM pg_database WHERE datname = ?"_s, {name}).toInt()
               > 0;
    };
    if (exists()) {
        return name;
    }
    // One test process builds it while the others starting at the same time
    // wait for it, instead of each building its own.
    const qint64 lock = shortHash(name.toUtf8(), 15).toLongLong(nullptr, 16);
    admin.setCommandTimeout(600);
    admin.scalar(u"SELECT pg_advisory_lock(?)"_s, {lock});
    const auto unlock = qScopeGuard([&] {
        try {
            admin.scalar(u"SELECT pg_advisory_unlock(?)"_s, {lock});
        } catch (const db::Error &) {
            // Released with the connection.
        }
    });
    if (exists()) {
        return name;
    }
    const QString scratch = u"ris_build_"_s + uniqueSuffix();
    if (const TestSchema *base = schema.base()) {
        // The name was made by this function from hashes.
        admin.execute(u"CREATE DATABASE "_s + scratch + u" TEMPLATE "_s
                      + ensurePgTemplate(admin, adminLocation, *base));
        auto c = db::Connection::open(withPath(adminLocation, scratch));
        c->pinClock(kPinnedNow);
        schema.extend(*c);
    } else {
        admin.execute(u"CREATE DATABASE "_s + scratch);
        auto c = db::Connection::open(withPath(adminLocation, scratch));
        c->pinClock(kPinnedNow);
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
    // The prefix is hexadecimal digits and '_' (escaped for LIKE) only.
    const QString older = u"ris\\_tmpl\\_"_s + familyPrefix(schema).chopped(1) + u"\\_%"_s;
    for (const db::Row &row :
         admin.select(u"SELECT datname FROM pg_database WHERE datname LIKE ? AND datname <> ?"_s,
                      {older, name})) {
        try {
            // The name was read from the server's own list just now.
            admin.execute(u"DROP DATABASE IF EXISTS "_s + row.text(0));
        } catch (const db::Error &) {
            // Still being copied by a test of an older build: left for next time.
        }
    }
    return name;
}

// ---- SQLite templates ----------------------------------------------------------

// The file of each database that holds pages, by database name.
using SqliteImage = QMap<QString, QByteArray>;

sqlite3 *sqliteHandle(db::Connection &c)
{
    const QVariant h = c.handle().driver()->handle();
    sqlite3 *handle = h.isValid() ? *static_cast<sqlite3 *const *>(h.data()) : nullptr;
    if (!handle) {
        throw db::Error(-1, u"test template"_s, u"The SQLite handle is not open."_s);
    }
    return handle;
}

SqliteImage serialize(db::Connection &c)
{
    sqlite3 *handle = sqliteHandle(c);
    SqliteImage image;
    for (const QString &name : db::databaseNames()) {
        sqlite3_int64 size = 0;
        unsigned char *bytes = sqlite3_serialize(handle, name.toUtf8().constData(), &size, 0);
        if (!bytes && size > 0) {
            throw db::Error(-1, name, u"The test template cannot be read."_s);
        }
        image.insert(name, QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size)));
        sqlite3_free(bytes);
    }
    return image;
}

// Puts a copy of each file into the same database of an in-memory connection.
void deserialize(db::Connection &c, const SqliteImage &image)
{
    sqlite3 *handle = sqliteHandle(c);
    for (auto it = image.cbegin(); it != image.cend(); ++it) {
        if (it->isEmpty()) {
            continue; // attached empty already
        }
        const auto size = sqlite3_int64(it->size());
        auto *bytes = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(size)));
        if (!bytes) {
            throw std::bad_alloc();
        }
        std::memcpy(bytes, it->constData(), size_t(size));
        // SQLite owns the copy from here, and frees it even when this fails.
        const int rc
            = sqlite3_deserialize(handle,
                                  it.key().toUtf8().constData(),
                                  bytes,
                                  size,
                                  size,
                                  SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        if (rc != SQLITE_OK) {
            throw db::Error(rc, it.key(), u"The test template cannot be copied."_s);
        }
    }
}

// Where the SQLite templates outlive their test process (the build's own
// folder); none: each process builds its own.
QString templateFolder()
{
#ifdef RIS_TEST_TEMPLATE_DIR
    return QStringLiteral(RIS_TEST_TEMPLATE_DIR);
#else
    return {};
#endif
}

constexpr quint32 kImageMagic = 0x52495354; // "RIST"

std::optional<SqliteImage> readImage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QDataStream in(&file);
    quint32 magic = 0;
    SqliteImage image;
    in >> magic >> image;
    QStringList names = db::databaseNames();
    names.sort();
    if (magic != kImageMagic || in.status() != QDataStream::Ok || image.keys() != names) {
        return std::nullopt;
    }
    return image;
}

// Written whole under a scratch name and renamed, so a parallel test process
// reads a complete image or none; older images of the family go.
void writeImage(const QString &folder,
                const QString &prefix,
                const QString &fileName,
                const SqliteImage &image)
{
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return;
    }
    QSaveFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    QDataStream out(&file);
    out << kImageMagic << image;
    if (!file.commit()) {
        return;
    }
    const QDir dir(folder);
    for (const QString &old : dir.entryList({prefix + u"*.img"_s}, QDir::Files)) {
        if (old != fileName) {
            QFile::remove(dir.filePath(old));
        }
    }
}

// RIS_TEST_TEMPLATES=off builds each test's tables on its own database, as a
// check that the copies hold what building gives, and to compare the cost.
bool templatesOn()
{
    static const bool on = qEnvironmentVariable("RIS_TEST_TEMPLATES") != u"off"_s;
    return on;
}

// The schema's files, built once per fingerprint: from this process's memory,
// else from the template folder, else built now on an in-memory database.
const SqliteImage &sqliteTemplate(const TestSchema &schema)
{
    static std::map<QString, SqliteImage> images;
    const QString key = templateKey(schema, db::Engine::Sqlite);
    if (const auto it = images.find(key); it != images.end()) {
        return it->second;
    }
    const QString folder = templateFolder();
    const QString prefix = u"sqlite_"_s + familyPrefix(schema);
    const QString fileName = u"sqlite_"_s + key + u".img"_s;
    std::optional<SqliteImage> image;
    std::unique_ptr<QLockFile> building;
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        const QString path = QDir(folder).filePath(fileName);
        image = readImage(path);
        if (!image) {
            // One test process builds it while the others starting at the same
            // time wait for it, instead of each building its own.
            building = std::make_unique<QLockFile>(path + u".lock"_s);
            building->setStaleLockTime(0); // a lock is stale only when its process is gone
            building->lock();
            image = readImage(path);
        }
    }
    if (!image) {
        auto c = db::Connection::openInMemory();
        if (const TestSchema *base = schema.base()) {
            deserialize(*c, sqliteTemplate(*base));
            c->pinClock(kPinnedNow);
            schema.extend(*c);
        } else {
            c->pinClock(kPinnedNow);
            schema.create(*c);
        }
        image = serialize(*c);
        writeImage(folder, prefix, fileName, *image);
    }
    return images.emplace(key, std::move(*image)).first->second;
}

// An SQLite folder holding the template's files, as Connection::create makes
// them: the folder for its owner only, each file too.
void writeFolder(const QString &folder, const SqliteImage &image)
{
    const QDir dir(folder);
    const auto put = [&](const QString &fileName, const QByteArray &bytes) {
        QFile file(dir.filePath(fileName));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
            || file.write(bytes) != bytes.size()) {
            throw db::Error(-1, folder, u"The test template cannot be written: "_s + fileName);
        }
    };
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        throw db::Error(-1, folder, u"The test folder cannot be made."_s);
    }
    put(db::kMainFileName.toString(), {});
    for (auto it = image.cbegin(); it != image.cend(); ++it) {
        put(db::databaseFileName(it.key()), *it);
    }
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
        if (schema && templatesOn()) {
            deserialize(*m_connection, sqliteTemplate(*schema));
        } else if (schema) {
            m_connection->pinClock(kPinnedNow);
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
            if (schema && templatesOn()) {
                create += u" TEMPLATE "_s + ensurePgTemplate(*adminConnection, admin, *schema);
            }
            adminConnection->execute(create);
        }
        m_location = withPath(admin, m_pgDatabase);
        m_connection = db::Connection::open(m_location);
        if (!schema || !templatesOn()) {
            createSchemas(*m_connection);
        }
        if (schema && !templatesOn()) {
            m_connection->pinClock(kPinnedNow);
            schema->create(*m_connection);
        }
    }
    m_connection->pinClock(kPinnedNow);
}

EngineDatabase::EngineDatabase(SqliteFolder, const TestSchema *schema)
    : m_folder(QDir::temp().filePath(u"ris_t_"_s + uniqueSuffix()))
{
    m_location = u"sqlite:"_s + m_folder;
    if (schema && templatesOn()) {
        writeFolder(m_folder, sqliteTemplate(*schema));
        m_connection = db::Connection::open(m_location);
    } else if (schema) {
        QDir().mkpath(m_folder);
        m_connection = db::Connection::create(m_location);
        m_connection->pinClock(kPinnedNow);
        schema->create(*m_connection);
    } else {
        QDir().mkpath(m_folder);
        m_connection = db::Connection::create(m_location);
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
    return sqliteFolder(nullptr);
}

std::unique_ptr<EngineDatabase> sqliteFolder(const TestSchema *schema)
{
    return std::make_unique<FolderDatabase>(schema);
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

// Location texts, and what an unreachable database tells the user.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/QtPrinters.h"
#include "support/db/EngineDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <iostream>

using namespace Qt::StringLiterals;

namespace {

TEST(Location, ParsesBothForms)
{
    const auto lite = db::Location::parse(u"sqlite:/var/lib/ris/"_s);
    EXPECT_EQ(lite.engine, db::Engine::Sqlite);
    EXPECT_EQ(lite.folder, u"/var/lib/ris"_s);

    const auto pg = db::Location::parse(u"postgresql://ris@db.example:6543/hospital"_s);
    EXPECT_EQ(pg.engine, db::Engine::Postgres);
    EXPECT_EQ(pg.host, u"db.example"_s);
    EXPECT_EQ(pg.port, 6543);
    EXPECT_EQ(pg.user, u"ris"_s);
    EXPECT_EQ(pg.database, u"hospital"_s);
    // The user is not shown: what stands before "@" may be a mistyped password.
    EXPECT_EQ(pg.display(), u"postgresql://db.example:6543/hospital"_s);
    EXPECT_EQ(db::Location::parse(u"postgresql://h/d"_s).port, 5432);
}

TEST(Location, RefusesBadTextsAndNeverEchoesAPassword)
{
    for (const QString &text : {u"mysql://h/d"_s, u"postgresql://h"_s, u"sqlite:"_s, u""_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(db::Location::parse(text), db::Error);
    }
    try {
        db::Location::parse(u"postgresql://ris:S3cretPw@h:5432/d"_s);
        FAIL() << "a password in the location must be refused";
    } catch (const db::Error &e) {
        EXPECT_FALSE(e.description().contains(u"S3cretPw"_s));
        EXPECT_FALSE(e.source().contains(u"S3cretPw"_s));
    }
}

TEST(Location, UnreachableDatabaseNamesTheLocation)
{
    try {
        // Port 1 on loopback: nothing listens there.
        db::Connection::open(u"postgresql://nobody@127.0.0.1:1/hospital"_s);
        FAIL() << "the open must fail";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.description().contains(u"postgresql://127.0.0.1:1/hospital"_s))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().startsWith(u"Cannot open the database at"_s));
    }
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"no-such-folder"_s);
    try {
        db::Connection::open(u"sqlite:"_s + missing);
        FAIL() << "a missing folder must fail";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.description().contains(missing));
    }
}

// A damaged folder: what is done to a new embedded database's files.
using Damage = void (*)(const QDir &folder);

void overwrite(const QString &path, qint64 from, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(from);
    f.write(bytes);
}

struct BadLocation
{
    const char *name;
    QString text;         // a location text; empty: the damaged folder's
    Damage damage;        // what is done to the folder first, if anything
    QStringList expected; // fragments of the message ("%1" is the folder)
};

// Every message names the location, and the file where one is at fault; none
// shows what stood before "@" (here always the password "S3cret" or a user).
TEST(Location, BadLocationsAndDamagedFoldersGiveMessagesWithoutPasswords)
{
    QTemporaryDir scratch;
    const QString missing = scratch.filePath(u"missing"_s);
    const BadLocation cases[] = {
        {"mistyped scheme",
         u"postgresql:/ris:S3cret@db.example/hospital"_s,
         nullptr,
         {u"Unknown database location \"…@db.example/hospital\""_s}},
        {"encoded colon in the user name",
         u"postgresql://ris%3AS3cret@127.0.0.1:1/hospital"_s,
         nullptr,
         {u"Cannot open the database at postgresql://127.0.0.1:1/hospital: "_s}},
        {"password in the location",
         u"postgresql://ris:S3cret@127.0.0.1:1/hospital"_s,
         nullptr,
         {u"may not carry a password"_s}},
        {"server location written as a folder",
         u"sqlite://ris:S3cret@db.example/hospital"_s,
         nullptr,
         {u"Cannot open the database at sqlite:…@db.example/hospital: the folder does not exist."_s}},
        {"folder that does not exist",
         u"sqlite:"_s + missing,
         nullptr,
         {u"Cannot open the database at sqlite:"_s + missing + u": the folder does not exist."_s}},
        {"file missing",
         {},
         [](const QDir &d) { QFile::remove(d.filePath(u"build_file.db"_s)); },
         {u"Cannot open the database at sqlite:%1: the file build_file.db is missing."_s}},
        {"file emptied",
         {},
         [](const QDir &d) { QFile::resize(d.filePath(u"billing.db"_s), 0); },
         {u"Cannot open the database at sqlite:%1: the file billing.db is empty."_s}},
        {"file that is no database",
         {},
         [](const QDir &d) { overwrite(d.filePath(u"station.db"_s), 0, QByteArray(4096, 'x')); },
         {u"Cannot open the database at sqlite:%1: the file station.db is damaged"
          u" (file is not a database). Check the database with: risdb check sqlite:%1"_s}},
        {"damaged list of tables",
         {},
         [](const QDir &d) {
             // The first page, past the file header, holds the list of tables.
             overwrite(d.filePath(u"patient_data.db"_s), 100, QByteArray(3000, '\x55'));
         },
         {u"Cannot open the database at sqlite:%1: the file patient_data.db is damaged"
          u" (its list of tables cannot be read). Check the database with:"
          u" risdb check sqlite:%1"_s}},
        {"damaged page inside a file",
         {},
         [](const QDir &d) {
             const QString path = d.filePath(u"patient_data.db"_s);
             overwrite(path, QFileInfo(path).size() - 48 * 1024, QByteArray(32 * 1024, '\x55'));
         },
         {u"The file patient_data.db of the database at sqlite:%1 is damaged"
          u" (database disk image is malformed). Check the database with:"
          u" risdb check sqlite:%1"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<testsupport::EngineDatabase> folder;
        QString text = c.text;
        QString dir;
        if (text.isEmpty()) {
            folder = testsupport::bareSqliteFolder();
            text = folder->location();
            dir = db::Location::parse(text).folder;
            db::Connection &fill = folder->connection();
            db::Transaction tx(fill);
            fill.execute(u"CREATE TABLE patient_data.tbBulk (id INTEGER, txt TEXT)"_s);
            for (int i = 0; i < 400; ++i) {
                fill.execute(u"INSERT INTO patient_data.tbBulk VALUES (?, ?)"_s,
                             {i, QString(300, u'p')});
            }
            tx.commit();
            fill.close();
            c.damage(QDir(dir));
        }
        QString message;
        try {
            auto conn = db::Connection::open(text);
            conn->scalar(u"SELECT SUM(LENGTH(txt)) FROM patient_data.tbBulk"_s);
        } catch (const db::Error &e) {
            message = e.description() + u" | "_s + e.source();
        }
        ASSERT_FALSE(message.isEmpty()) << "the location must be refused";
        for (const QString &fragment : c.expected) {
            EXPECT_TRUE(message.contains(QString(fragment).replace(u"%1"_s, dir)))
                << message.toStdString() << "\n  lacks: " << fragment.toStdString();
        }
        EXPECT_FALSE(message.contains(u"S3cret"_s)) << message.toStdString();
        EXPECT_FALSE(message.contains(u"ris:"_s)) << message.toStdString();
        std::cout << "[ message  ] " << c.name << ": "
                  << message.section(u" | "_s, 0, 0).toStdString() << '\n';
    }
}

// A workstation of a user who does not own the database: what its owner's
// permissions keep it from, told as it is. Each case sets the modes of the folder
// and its files; the folder's parent lets everyone in.
struct Permissions
{
    const char *name;
    QFile::Permissions folder;
    QFile::Permissions files;    // every file but the one below
    QString file;                // a file with a mode of its own, if any
    QFile::Permissions fileMode; // its mode
    QStringList expected;        // fragments of the message ("%1" is the folder)
};

constexpr QFile::Permissions kAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
constexpr QFile::Permissions kReadAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kReadWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                          | QFile::WriteGroup | QFile::ReadOther
                                          | QFile::WriteOther;
constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

void setModes(const QDir &dir, const Permissions &p)
{
    const auto files = dir.entryList(QDir::Files);
    for (const QString &f : files) {
        QFile::setPermissions(dir.filePath(f), f == p.file ? p.fileMode : p.files);
    }
    QFile::setPermissions(dir.path(), p.folder);
}

TEST(Location, CausesAreNamedAsTheyAre)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(QFile::setPermissions(scratch.path(), kReadAndEnter | QFile::WriteOwner));
    const Permissions cases[] = {
        {"read-only folder, files anyone may write",
         kReadAndEnter,
         kReadWrite,
         {},
         {},
         {u"Cannot write to the database at sqlite:%1: the folder is read-only for you, and a"
          u" save writes its journals there (attempt to write a readonly database)."_s}},
        {"folder of another user that cannot be entered",
         QFile::Permissions(),
         kReadWrite,
         {},
         {},
         {u"Cannot open the database at sqlite:%1: permission denied: you may not enter the"
          u" folder"_s}},
        {"a file the user may not read",
         kAll,
         kReadWrite,
         u"radiology.db"_s,
         QFile::Permissions(),
         {u"Cannot open the database at sqlite:%1: permission denied on the file"
          u" radiology.db."_s}},
        {"a file the user may read but not write",
         kAll,
         kReadWrite,
         u"radiology.db"_s,
         kReadOnly,
         {u"Cannot write to the database at sqlite:%1: the file radiology.db is read-only for"
          u" you (attempt to write a readonly database)."_s}},
    };
    int serial = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = scratch.filePath(u"db"_s + QString::number(++serial));
        const QString location = u"sqlite:"_s + folder;
        {
            auto made = db::Connection::create(location);
            for (const QString &name : db::databaseNames()) {
                // The schema names come from the fixed list.
                made->execute(u"CREATE TABLE "_s + name + u".tbProbe (id INTEGER)"_s);
            }
        }
        setModes(QDir(folder), c);
        QProcess worker;
        worker.start(QString::fromUtf8(DB_WORKER_PATH), {u"save-as-other-user"_s, location});
        ASSERT_TRUE(worker.waitForFinished(-1));
        const QString message = QString::fromUtf8(worker.readAllStandardError()).trimmed();
        setModes(QDir(folder), {"", kAll, kReadWrite, {}, {}, {}});
        EXPECT_EQ(worker.exitCode(), 1) << message.toStdString();
        for (const QString &fragment : c.expected) {
            EXPECT_TRUE(message.contains(QString(fragment).replace(u"%1"_s, folder)))
                << message.toStdString() << "\n  lacks: " << fragment.toStdString();
        }
        EXPECT_EQ(db::Connection::open(location)
                      ->scalar(u"SELECT COUNT(*) FROM radiology.tbProbe"_s)
                      .toInt(),
                  0);
        std::cout << "[ message  ] " << c.name << ": " << message.toStdString() << '\n';
    }
}

} // namespace

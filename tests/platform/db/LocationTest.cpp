// Location texts, and what an unreachable database tells the user.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/QtPrinters.h"
#include "support/db/EngineDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
         {u"Cannot open the database at sqlite:%1: station.db: file is not a database"_s}},
        {"damaged page inside a file",
         {},
         [](const QDir &d) {
             const QString path = d.filePath(u"patient_data.db"_s);
             overwrite(path, QFileInfo(path).size() - 48 * 1024, QByteArray(32 * 1024, '\x55'));
         },
         {u"database disk image is malformed"_s, u"(damaged: patient_data.db in sqlite:%1)"_s}},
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

} // namespace

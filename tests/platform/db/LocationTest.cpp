// Location texts, and what an unreachable database tells the user.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    EXPECT_EQ(pg.display(), u"postgresql://ris@db.example:6543/hospital"_s);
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
        EXPECT_TRUE(e.description().contains(u"postgresql://nobody@127.0.0.1:1/hospital"_s))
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

} // namespace

// First start: only the program's own default location is created, privately;
// any other location, and a default folder that lost a file, is an error naming
// the location and the file, and nothing is made in its place.
#include "database/Provision.h"

#include "platform/db/Connection.h"
#include "platform/db/DefaultLocation.h"
#include "platform/db/Error.h"
#include "support/SignInSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ProvisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        m_saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
    }
    void TearDown() override
    {
        if (m_wasSet) {
            qputenv("XDG_DATA_HOME", m_saved);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
    }
    // The message of the error provisioning gives; empty when it succeeds.
    static QString refusal(const QString &location)
    {
        try {
            database::provisionDatabase(location);
        } catch (const db::Error &e) {
            return e.description();
        }
        return {};
    }

    QTemporaryDir m_home;
    signintest::CheapHashes m_cheap;
    QByteArray m_saved;
    bool m_wasSet = false;
};

TEST_F(ProvisionTest, OnlyTheDefaultLocationIsCreatedAndItsFilesAreTheOwnersAlone)
{
    const QString location = db::defaultDatabaseLocation();
    const QString folder = db::Location::parse(location).folder;
    ASSERT_TRUE(folder.startsWith(m_home.path()));

    // A mistyped explicit location is not a first start.
    const QString typo = m_home.filePath(u"radiology/databse"_s);
    EXPECT_EQ(refusal(u"sqlite:"_s + typo),
              u"Cannot open the database at sqlite:"_s + typo + u": the folder does not exist."_s);
    EXPECT_FALSE(QFileInfo::exists(typo));
    // Nor is an explicit folder that is there but empty.
    QDir().mkpath(typo);
    EXPECT_EQ(refusal(u"sqlite:"_s + typo),
              u"Cannot open the database at sqlite:"_s + typo
                  + u": the file radiology.db is missing."_s);
    EXPECT_TRUE(QDir(typo).isEmpty());

    const auto demo = database::provisionDatabase(location);
    ASSERT_TRUE(demo);
    EXPECT_FALSE(demo->users.isEmpty());
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                  | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(QDir(folder).entryList({u"*.db"_s}, QDir::Files).size(),
              db::databaseNames().size() + 1); // and the main file
    // Journals included: SQLite gives them their database's mode.
    const auto files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &f : files) {
        SCOPED_TRACE(f.fileName().toStdString());
        EXPECT_EQ(f.permissions() & 0x7777,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    EXPECT_FALSE(database::provisionDatabase(location)) << "created only once";
    // Files an older program left readable by others are made private again.
    const QString hashes = QDir(folder).filePath(u"password.db"_s);
    QFile::setPermissions(hashes, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QFile::setPermissions(folder,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                              | QFile::ExeOther);
    EXPECT_FALSE(database::provisionDatabase(location));
    EXPECT_FALSE(QFileInfo(hashes).permissions() & QFile::ReadOther);
    EXPECT_FALSE(QFileInfo(folder).permissions() & QFile::ReadOther);

    // A lost file is reported, never made anew empty.
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath(u"build_file.db"_s)));
    EXPECT_EQ(refusal(location),
              u"Cannot open the database at "_s + location
                  + u": the file build_file.db is missing."_s);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(u"build_file.db"_s)));
}

} // namespace

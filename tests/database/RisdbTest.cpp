// The database tool: creates a demo database once and never writes over one.
#include "data/OpdPassword.h"
#include "data/modEncryption.h"
#include "database/Provision.h"
#include "database/Schema.h"
#include "platform/components/Credentials.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Location.h"
#include "support/Fixture.h"
#include "support/QtPrinters.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

int runRisdb(const QStringList &args,
             QString *output = nullptr,
             const QByteArray &input = {},
             const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(RISDB_PATH), args);
    if (!input.isEmpty()) {
        p.write(input);
    }
    p.closeWriteChannel();
    // However long the sanitized tool takes on a busy machine: a tool that
    // hangs is ended by the test run's own time limit.
    p.waitForFinished(-1);
    if (output) {
        *output = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    }
    return p.exitCode();
}

TEST(Risdb, CreatesTheDemoHospitalAndRefusesToOverwrite)
{
    QTemporaryDir dir;
    const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
    QString out;
    ASSERT_EQ(runRisdb({u"create"_s, location, u"--demo"_s}, &out), 0) << out.toStdString();
    {
        auto c = db::Connection::open(location);
        EXPECT_EQ(database::schemaVersions(*c), database::latestVersions());
        EXPECT_EQ(c->scalar(u"SELECT count(*) FROM radiology.tbRadiologyRevenues"_s).toInt(), 7);
        c->execute(u"UPDATE patient_data.tbHospitalInfo SET Company = ?"_s, {u"Kept"_s});
    }
    EXPECT_NE(runRisdb({u"create"_s, location, u"--demo"_s}, &out), 0);
    EXPECT_TRUE(out.contains(u"already exists"_s)) << out.toStdString();
    auto c = db::Connection::open(location);
    EXPECT_EQ(c->scalar(u"SELECT Company FROM patient_data.tbHospitalInfo"_s).toText(), u"Kept"_s);
}

// A database the tool creates, demo or not, on either engine, starts with the
// word lists the program ships, so the spell check offers words at once.
TEST(Risdb, DemoDictionaryHasWords)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QString location;
        bool demo;
    };
    std::vector<Case> cases{{"demo", u"sqlite:"_s + dir.filePath(u"demo"_s), true},
                            {"new", u"sqlite:"_s + dir.filePath(u"new"_s), false}};
    std::optional<testsupport::TestDatabase> pg;
    if (!qEnvironmentVariableIsEmpty("RIS_TEST_PG")) {
        pg.emplace(db::Engine::Postgres, false);
        cases.push_back({"demo on PostgreSQL", pg->location(), true});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args{u"create"_s, c.location};
        if (c.demo) {
            args << u"--demo"_s;
        }
        QString out;
        ASSERT_EQ(runRisdb(args, &out), 0) << out.toStdString();
        auto created = db::Connection::open(c.location);
        EXPECT_GT(created->scalar(u"SELECT count(*) FROM build_file.Dictionary"_s).toInt(), 10000);
        // A word of the general list and one of the medical list.
        for (const QString &word : {u"kidney"_s, u"hydronephrosis"_s}) {
            EXPECT_TRUE(created->first(
                u"SELECT word FROM build_file.Dictionary WHERE UPPER(word) = UPPER(?)"_s, {word}))
                << word.toStdString();
        }
    }
}

// A creation stopped short (a full disk) leaves a folder of empty files: that is
// no database, and a new creation may use it, saying so. A folder with any data
// in it is never written over.
TEST(Risdb, CreateUsesAFolderOfEmptyFilesButNeverOneWithData)
{
    struct Case
    {
        const char *name;
        QStringList emptyFiles;
        QString fileWithData; // holds a few bytes, if any
        bool created;
    };
    QStringList allFiles{u"main.db"_s};
    for (const QString &name : db::databaseNames()) {
        allFiles << db::databaseFileName(name);
    }
    const Case cases[] = {
        {"every file there and empty", allFiles, {}, true},
        {"some files missing, the rest empty",
         {u"main.db"_s, u"radiology.db"_s, u"billing.db"_s},
         {},
         true},
        {"empty files and an empty journal",
         allFiles + QStringList{u"radiology.db-journal"_s},
         {},
         true},
        {"empty files and one that holds data", allFiles, u"nuclear.db"_s, false},
        {"empty files and a journal that holds data", allFiles, u"billing.db-journal"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"ris"_s);
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString &file : c.emptyFiles) {
            QFile f(QDir(folder).filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const QByteArray data("kept as it is");
        if (!c.fileWithData.isEmpty()) {
            QFile f(QDir(folder).filePath(c.fileWithData));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(data);
        }
        const QString location = u"sqlite:"_s + folder;
        QString out;
        const int rc = runRisdb({u"create"_s, location}, &out);
        if (!c.created) {
            EXPECT_EQ(rc, 1) << out.toStdString();
            EXPECT_TRUE(out.contains(u"A database already exists at "_s + location))
                << out.toStdString();
            QFile f(QDir(folder).filePath(c.fileWithData));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), data);
            continue;
        }
        ASSERT_EQ(rc, 0) << out.toStdString();
        EXPECT_TRUE(out.contains(u"The folder "_s + folder
                                 + u" holds only database files without tables, left by a"
                                   u" creation that did not finish; the database is created in"
                                   u" it."_s))
            << out.toStdString();
        auto conn = db::Connection::open(location);
        EXPECT_EQ(database::schemaVersions(*conn), database::latestVersions());
    }
}

// A commit cut short leaves a super-journal beside the main file; the check
// reports it, and that it is no longer needed when no journal names it.
TEST(Risdb, CheckReportsLeftOverSuperJournals)
{
    QTemporaryDir dir;
    const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
    ASSERT_EQ(runRisdb({u"create"_s, location}), 0);
    {
        QFile f(dir.filePath(u"ris/main.db-mj1A2B3C94D"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QFile::encodeName(dir.filePath(u"ris/radiology.db-journal"_s)) + '\0');
    }
    QString out;
    EXPECT_EQ(runRisdb({u"check"_s, location}, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(u"main.db-mj1A2B3C94D: left by a commit that was cut short and no"
                             u" longer needed: the program removes it when it next opens the"
                             u" database."_s))
        << out.toStdString();
    db::Connection::open(location);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"ris/main.db-mj1A2B3C94D"_s)));
}

TEST(Risdb, BadUsageAndBadLocations)
{
    EXPECT_EQ(runRisdb({}), 2);
    EXPECT_EQ(runRisdb({u"create"_s}), 2);
    QString out;
    EXPECT_EQ(runRisdb({u"create"_s, u"oracle://x"_s}, &out), 1);
    EXPECT_TRUE(out.contains(u"Unknown database location"_s));
}

// Each file is checked on its own: one damaged file is named and the others are
// still reported sound.
TEST(Risdb, CheckReportsEveryFileAndNamesTheDamagedOne)
{
    QTemporaryDir dir;
    const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
    ASSERT_EQ(runRisdb({u"create"_s, location}), 0);
    QString out;
    EXPECT_EQ(runRisdb({u"check"_s, location}, &out), 0) << out.toStdString();
    for (const QString &name : db::databaseNames()) {
        EXPECT_TRUE(out.contains(name + u".db: ok"_s)) << out.toStdString();
    }
    {
        QFile f(dir.filePath(u"ris/nuclear.db"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(16); // the page size and the rest of the header
        f.write(QByteArray(84, '\xff'));
    }
    EXPECT_EQ(runRisdb({u"check"_s, location}, &out), 1);
    EXPECT_TRUE(out.contains(u"nuclear.db: NOT SOUND"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"radiology.db: ok"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"1 part needs attention"_s)) << out.toStdString();
}

// A file others may read (made by an older program) is reported under a heading
// of its own with the chmod that mends it; only a damaged file gets the advice
// to restore it.
TEST(Risdb, ModeProblemIsNotDamageAndGetsItsOwnAdvice)
{
    const auto readable
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    struct Case
    {
        const char *name;
        bool damaged; // nuclear.db damaged as well
    };
    for (const Case &c : {Case{"a sound file others may read", false},
                          Case{"besides, another file damaged", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
        ASSERT_EQ(runRisdb({u"create"_s, location}), 0);
        const QString exposed = dir.filePath(u"ris/password.db"_s);
        QFile::setPermissions(exposed, readable);
        if (c.damaged) {
            QFile f(dir.filePath(u"ris/nuclear.db"_s));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(16);
            f.write(QByteArray(84, '\xff'));
        }
        QString out;
        EXPECT_EQ(runRisdb({u"check"_s, location}, &out), 1) << out.toStdString();
        EXPECT_TRUE(out.contains(u"password.db: OTHER USERS MAY READ IT\n    other users may read"
                                 u" the file: make it readable by its owner only."_s))
            << out.toStdString();
        EXPECT_TRUE(out.contains(u"1 file other users may read: make it readable by the owner"
                                 u" only with: chmod 600 "_s
                                 + exposed))
            << out.toStdString();
        EXPECT_FALSE(out.contains(u"password.db: NOT SOUND"_s)) << out.toStdString();
        EXPECT_EQ(out.contains(u"nuclear.db: NOT SOUND"_s), c.damaged) << out.toStdString();
        EXPECT_EQ(out.contains(u"a damaged file is restored from the last backup"_s), c.damaged)
            << out.toStdString();
    }
}

// A plain file where the database's folder should be is said to be a file, by
// the database tool and at the program's start, and is left as it is.
TEST(Risdb, PlainFileIsNotAFolderForTheToolAndAtStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ris"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes");
    }
    const QString location = u"sqlite:"_s + path;
    const QString said = u"Cannot open the database at "_s + location
                         + u": the location is a file, not a folder."_s;
    for (const char *command : {"check", "create"}) {
        SCOPED_TRACE(command);
        QString out;
        EXPECT_EQ(runRisdb({QString::fromLatin1(command), location}, &out), 1);
        EXPECT_TRUE(out.contains(said)) << out.toStdString();
    }
    try {
        database::provisionDatabase(location);
        ADD_FAILURE() << "the start went on";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.description().contains(said)) << e.what();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "notes");
}

// A creation stopped short (a full disk) leaves the files with their first page
// and no table: the program says to create the database, and the tool does.
TEST(Risdb, HalfCreatedFolderIsNoDatabaseForTheToolAndTheProgram)
{
    QTemporaryDir dir;
    const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
    db::Connection::create(location);
    try {
        database::provisionDatabase(location);
        ADD_FAILURE() << "the start went on";
    } catch (const db::Error &e) {
        EXPECT_TRUE(
            e.description().contains(u"has no tables yet. Create them with: risdb create"_s))
            << e.what();
    }
    QString out;
    ASSERT_EQ(runRisdb({u"create"_s, location}, &out), 0) << out.toStdString();
    EXPECT_FALSE(database::provisionDatabase(location));
    auto c = db::Connection::open(location);
    EXPECT_EQ(database::schemaVersions(*c), database::latestVersions());
}

// The folder a creation is given keeps its owner's mode and whatever else it
// holds; a folder the tool makes is its owner's only. "~" is the user's home
// folder, and another user's "~name" is refused with nothing made.
TEST(Risdb, RisdbCreateLeavesAFoldersModeAloneAndReadsTheHomeFolder)
{
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto modeBits = shared | QFile::WriteGroup | QFile::WriteOther;
    QTemporaryDir home;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    struct Case
    {
        const char *name;
        QString location;
        QString folder;   // where the database is to be
        bool existsFirst; // a folder with the owner's mode 0755 and a file of notes
        int exitCode;
    };
    const Case cases[] = {
        {"a folder that exists",
         u"sqlite:"_s + home.filePath(u"kept"_s),
         home.filePath(u"kept"_s),
         true,
         0},
        {"a folder the tool makes",
         u"sqlite:"_s + home.filePath(u"made"_s),
         home.filePath(u"made"_s),
         false,
         0},
        {"under the home folder", u"sqlite:~/ris"_s, home.filePath(u"ris"_s), false, 0},
        {"the home folder's sub-folder that exists",
         u"sqlite:~/kept2"_s,
         home.filePath(u"kept2"_s),
         true,
         0},
        {"another user's home folder", u"sqlite:~nobody/ris"_s, QString(), false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.existsFirst) {
            ASSERT_TRUE(QDir().mkpath(c.folder));
            ASSERT_TRUE(QFile::setPermissions(c.folder, shared));
            QFile notes(QDir(c.folder).filePath(u"notes.txt"_s));
            ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
            notes.write("notes");
        }
        QString out;
        EXPECT_EQ(runRisdb({u"create"_s, c.location}, &out, {}, env), c.exitCode)
            << out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(u"~"_s)) << "a folder named ~ in the working folder";
        EXPECT_FALSE(QFileInfo::exists(u"~nobody"_s));
        if (c.exitCode != 0) {
            EXPECT_TRUE(out.contains(u"another user's home folder"_s)) << out.toStdString();
            continue;
        }
        EXPECT_EQ(QFileInfo(c.folder).permissions() & modeBits, c.existsFirst ? shared : ownerOnly);
        EXPECT_EQ(QFileInfo(QDir(c.folder).filePath(u"notes.txt"_s)).size(), c.existsFirst ? 5 : 0);
        auto conn = db::Connection::open(u"sqlite:"_s + c.folder);
        EXPECT_EQ(database::schemaVersions(*conn), database::latestVersions());
    }
}

// A folder whose database files hold no table (what a creation stopped short
// leaves), or none at all, is no database to the check either: it says so and
// fails, as the program does.
TEST(Risdb, RisdbCheckOfAFolderWithoutTablesIsNoDatabase)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &location)> make;
    };
    const Case cases[] = {
        {"files with their first page only",
         [](const QString &location) { db::Connection::create(location); }},
        {"an empty folder",
         [](const QString &location) {
             ASSERT_TRUE(QDir().mkpath(db::Location::parse(location).folder));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
        c.make(location);
        QString out;
        EXPECT_EQ(runRisdb({u"check"_s, location}, &out), 1) << out.toStdString();
        EXPECT_TRUE(out.contains(u"There is no database at "_s + location)) << out.toStdString();
        EXPECT_FALSE(out.contains(u": ok"_s)) << out.toStdString();
    }
}

// A creation that stopped half-way leaves sound files that hold only part of
// what a creation makes, and no record of the schema: the check says there is
// no database and fails, as the program refuses to start on it.
TEST(Risdb, RisdbCheckOfAHalfCreatedFolderFails)
{
    QTemporaryDir dir;
    const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
    {
        auto c = db::Connection::create(location);
        c->execute(u"CREATE TABLE radiology.tbRadiologyRevenues (RevenueID VARCHAR(10))"_s);
        c->execute(u"CREATE TABLE billing.tbBillOPDailyOut (RefNum VARCHAR(20))"_s);
    }
    QString out;
    EXPECT_EQ(runRisdb({u"check"_s, location}, &out), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(u"There is no database at "_s + location)) << out.toStdString();
    EXPECT_FALSE(out.contains(u": ok"_s)) << out.toStdString();
    ASSERT_EQ(runRisdb({u"create"_s, location}, &out), 1) << "the tool never writes over tables";
}

// On PostgreSQL every schema is looked at and every table in it read through; a
// missing schema is named.
TEST(Risdb, CheckOnPostgresReportsEverySchema)
{
    if (qEnvironmentVariableIsEmpty("RIS_TEST_PG")) {
        GTEST_SKIP() << "RIS_TEST_PG names no server";
    }
    testsupport::TestDatabase t(db::Engine::Postgres);
    QString out;
    EXPECT_EQ(runRisdb({u"check"_s, t.location()}, &out), 0) << out.toStdString();
    for (const QString &name : db::databaseNames()) {
        EXPECT_TRUE(out.contains(name + u": ok"_s)) << out.toStdString();
    }
    t.connection().execute(u"DROP SCHEMA prepaid CASCADE"_s);
    EXPECT_EQ(runRisdb({u"check"_s, t.location()}, &out), 1);
    EXPECT_TRUE(out.contains(u"prepaid: NOT SOUND\n    the schema is missing."_s))
        << out.toStdString();
}

// Text in another encoding is refused before anything is written.
TEST(Risdb, RefusesTextThatIsNotUtf8)
{
    QTemporaryDir dir;
    const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
    ASSERT_EQ(runRisdb({u"create"_s, location}), 0);
    QString out;
    // "été" typed on a Latin-1 terminal.
    EXPECT_EQ(
        runRisdb({u"user"_s, location, u"E500"_s, u"--last"_s, u"Doe"_s, u"--first"_s, u"Jo"_s},
                 &out,
                 QByteArray("\xe9t\xe9\n")),
        2);
    EXPECT_TRUE(out.contains(u"not valid UTF-8"_s)) << out.toStdString();
    auto c = db::Connection::open(location);
    EXPECT_EQ(c->scalar(u"SELECT COUNT(*) FROM password.tbPasswordMain WHERE EmployeeID = ?"_s,
                        {u"E500"_s})
                  .toInt(),
              0);
    // An argument in another encoding cannot be given through QProcess, which
    // encodes its arguments as UTF-8: a shell writes the bytes.
    QProcess sh;
    sh.start(u"/bin/sh"_s,
             {u"-c"_s, u"\"$0\" check \"$(printf 'x\\351')\""_s, QString::fromUtf8(RISDB_PATH)});
    sh.waitForFinished(-1);
    EXPECT_EQ(sh.exitCode(), 2);
    EXPECT_TRUE(sh.readAllStandardError().contains("argument 2 is not valid UTF-8"));
}

} // namespace

// An older installation's passwords moved in: the good lines' employees sign in
// with their old passwords, the bad lines are named, and neither the clear nor
// the scrambled passwords are printed or stored. Then the build password is set
// from standard input.
TEST(Risdb, ImportsScrambledPasswordsAndSetsTheBuildPassword)
{
    QTemporaryDir dir;
    const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
    QString out;
    ASSERT_EQ(runRisdb({u"create"_s, location}, &out), 0) << out.toStdString();
    const modEncryption::ScramblerKey key{u"QWERTYASDFGHZ"_s, 0xA7};
    const QStringList clear{u"Old clerk 1"_s, u"adm\u00EDn pass"_s, u"unset before"_s};
    QStringList secrets = clear;
    {
        signintest::CheapHashes cheap;
        auto c = db::Connection::open(location);
        testsupport::Fixture(*c).hospital(u"TST"_s);
        signintest::addEmployees(*c);
    }
    QFile settings(dir.filePath(u"scrambler.ini"_s));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[scrambler]\nkey=QWERTYASDFGHZ\nstart=0xA7\n");
    settings.close();
    settings.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile lines(dir.filePath(u"passwords.csv"_s));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    const QStringList codes{u"C100"_s, u"A900"_s, u"P700"_s};
    for (int i = 0; i < 3; ++i) {
        const QString scrambled = modEncryption::EncryptDecrypt(u"E"_s, key, clear[i]);
        secrets << scrambled;
        lines.write((codes[i] + u',' + scrambled + u'\n').toUtf8());
    }
    lines.write("Z999,A7B9\nN400,not scrambled\n");
    lines.close();
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(u"RIS_SCRAMBLER_SETTINGS"_s, settings.fileName());

    EXPECT_EQ(runRisdb({u"import-passwords"_s, location, lines.fileName()}, &out, {}, env), 1);
    EXPECT_TRUE(out.contains(u"1 stored, 2 refused.\n2 kept, their passwords not known to be"
                             u" imported ones: C100, A900 (--overwrite-kept replaces them)."_s))
        << out.toStdString();
    EXPECT_EQ(
        runRisdb(
            {u"import-passwords"_s, location, lines.fileName(), u"--overwrite-kept"_s}, &out, {}, env),
        1);
    EXPECT_TRUE(out.contains(u"2 replaced as asked: C100, A900."_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"line 4: Z999: no employee has this code"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"line 5: N400: the password is not a scrambled text"_s))
        << out.toStdString();
    EXPECT_TRUE(out.contains(u"3 stored, 2 refused."_s)) << out.toStdString();
    EXPECT_EQ(signintest::leaking({out}, secrets), QStringList());

    auto c = db::Connection::open(location);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(credentials::checkPassword(*c, codes[i], clear[i])) << codes[i].toStdString();
    }
    EXPECT_EQ(signintest::leaking(signintest::storedTexts(*c), secrets), QStringList());

    EXPECT_EQ(runRisdb({u"set-opd-password"_s, location}, &out, "Build-Pass 7\n"), 0)
        << out.toStdString();
    EXPECT_EQ(OpdPassword::check(*c, u"Build-Pass 7"_s), OpdPassword::Check::Matches);
    EXPECT_NE(runRisdb({u"set-opd-password"_s, location}, &out, "\n"), 0) << "empty refused";
    EXPECT_EQ(OpdPassword::check(*c, u"Build-Pass 7"_s), OpdPassword::Check::Matches);
}

// A database an older version of the program left (passwords table without the
// columns of today) is brought to the newest version by the tool before it
// imports, as the program does when it opens one, on both engines.
TEST(Risdb, TheDatabaseToolUpgradesBeforeItImports)
{
    const modEncryption::ScramblerKey key{u"QWERTYASDFGHZ"_s, 0xA7};
    QTemporaryDir dir;
    QFile settings(dir.filePath(u"scrambler.ini"_s));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[scrambler]\nkey=QWERTYASDFGHZ\nstart=0xA7\n");
    settings.close();
    settings.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile lines(dir.filePath(u"passwords.csv"_s));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write((u"C100,"_s + modEncryption::EncryptDecrypt(u"E"_s, key, u"Old clerk 1"_s)
                 + u'\n')
                    .toUtf8());
    lines.close();
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(u"RIS_SCRAMBLER_SETTINGS"_s, settings.fileName());

    const auto olderDatabase = [](db::Connection &c) {
        database::migrateSchema(c, 2);
        c.execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
                  u" VALUES ('C100', 'Clerk', 'Test')"_s);
    };
    std::vector<std::pair<const char *, QString>> places;
    std::optional<testsupport::TestDatabase> pg;
    {
        const QString location = u"sqlite:"_s + dir.filePath(u"ris"_s);
        auto c = db::Connection::create(location);
        olderDatabase(*c);
        places.emplace_back("SQLite", location);
    }
    if (!qEnvironmentVariableIsEmpty("RIS_TEST_PG")) {
        pg.emplace(db::Engine::Postgres, false);
        olderDatabase(pg->connection());
        places.emplace_back("PostgreSQL", pg->location());
    }
    for (const auto &[engine, location] : places) {
        SCOPED_TRACE(engine);
        QString out;
        EXPECT_EQ(runRisdb({u"import-passwords"_s, location, lines.fileName()}, &out, {}, env), 0)
            << out.toStdString();
        EXPECT_TRUE(out.contains(u"line 1: C100: stored"_s)) << out.toStdString();
        auto c = db::Connection::open(location);
        EXPECT_EQ(database::schemaVersions(*c), database::latestVersions());
        EXPECT_TRUE(credentials::checkPassword(*c, u"C100"_s, u"Old clerk 1"_s));
    }
}

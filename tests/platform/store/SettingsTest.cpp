// The settings store: round trips, defaults, case, deletion and where it writes.
#include "platform/store/Settings.h"

#include "support/QtPrinters.h"
#include "support/forms/TemporarySettings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using forms::test::TemporarySettings;
using store::DeleteSetting;
using store::GetSetting;
using store::SaveSetting;

namespace {

// The application name also becomes the name of the settings file, as the file listing further
// down shows.
const QString kApp = u"TORVIKRADIOLOGY"_s;

TEST(SettingsStore, ValuesRoundTripExactly)
{
    struct Case
    {
        const char *name = nullptr;
        QString value;
    };
    // Most of these values contain something with a meaning of its own in an INI file or in
    // QSettings, where a careless write would split, trim or reinterpret it.
    const Case cases[] = {
        {"plain", u"1024"_s},
        {"empty", QString()},
        {"comma (an INI list separator)", u"a,b, c"_s},
        {"INI syntax", u"x = y ; # [z]"_s},
        {"outer blanks", u"  padded  "_s},
        {"Qt's variant prefix", u"@Variant(abc)"_s},
        {"quotes and apostrophe", u"\"it's\""_s},
        {"path", u"C:\\Reports\\a/b"_s},
        {"line break", u"one\ntwo"_s},
        {"non-Latin", u"Ñandú 日本語 Ελληνικά"_s},
        {"10,000 characters", QString(10000, u'x')},
    };
    // Declared before the first call because it moves the store to a folder of its own while it
    // lives; the settings of whoever runs the tests stay untouched.
    const TemporarySettings settings;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SaveSetting(kApp, u"MAINFORM"_s, u"Value"_s, c.value);
        // The same key is overwritten in each round, so a failed save would show the previous
        // value. The non-empty default makes a stored empty value distinct from a missing one.
        EXPECT_EQ(GetSetting(kApp, u"MAINFORM"_s, u"Value"_s, u"default"_s), c.value);
    }
}

TEST(SettingsStore, MissingSettingsGiveTheDefault)
{
    const TemporarySettings settings;
    EXPECT_EQ(GetSetting(kApp, u"MAINFORM"_s, u"Nothing"_s, u"12648447"_s), u"12648447"_s);
    // Without a default argument a missing setting reads as an empty string.
    EXPECT_EQ(GetSetting(kApp, u"MAINFORM"_s, u"Nothing"_s), QString());
    SaveSetting(kApp, u"MAINFORM"_s, u"Something"_s, u"1"_s);
    // The saved key must not be found through another section or another application.
    EXPECT_EQ(GetSetting(kApp, u"OTHER"_s, u"Something"_s, u"d"_s), u"d"_s);
    EXPECT_EQ(GetSetting(u"RIS"_s, u"MAINFORM"_s, u"Something"_s, u"d"_s), u"d"_s);
}

TEST(SettingsStore, SectionAndKeyIgnoreCaseAndKeepOneValue)
{
    const TemporarySettings settings;
    SaveSetting(u"TorvikColor"_s, u"FormColor"_s, u"BackColor"_s, u"255"_s);
    EXPECT_EQ(GetSetting(u"TorvikColor"_s, u"FORMCOLOR"_s, u"backcolor"_s), u"255"_s);
    SaveSetting(u"TorvikColor"_s, u"formcolor"_s, u"BACKCOLOR"_s, u"65535"_s);
    EXPECT_EQ(GetSetting(u"TorvikColor"_s, u"FormColor"_s, u"BackColor"_s), u"65535"_s);

    // Reading back through GetSetting() could hide a second entry that differs only in case, so
    // the file itself is searched: one key line, and the old 255 gone.
    QFile file(QDir(settings.folder()).filePath(u"TorvikColor.ini"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text.count(u"backcolor="_s, Qt::CaseInsensitive), 1);
    EXPECT_FALSE(text.contains(u"=255\n"_s));
}

TEST(SettingsStore, DeleteRemovesAKeyOrASection)
{
    const TemporarySettings settings;
    for (const auto &key : {u"Width"_s, u"Height"_s, u"Left"_s}) {
        SaveSetting(u"RIS"_s, u"frmRequestMaster"_s, key, u"100"_s);
    }
    SaveSetting(u"RIS"_s, u"Result Entry"_s, u"Width"_s, u"200"_s);

    // Deleting takes another spelling of the name as well, and must leave the other keys of the
    // section alone.
    DeleteSetting(u"RIS"_s, u"frmRequestMaster"_s, u"HEIGHT"_s);
    EXPECT_EQ(GetSetting(u"RIS"_s, u"frmRequestMaster"_s, u"Height"_s, u"gone"_s), u"gone"_s);
    EXPECT_EQ(GetSetting(u"RIS"_s, u"frmRequestMaster"_s, u"Width"_s), u"100"_s);

    // Without a key the whole section goes. The "Result Entry" section shares the file and must
    // survive.
    DeleteSetting(u"RIS"_s, u"FRMREQUESTMASTER"_s);
    EXPECT_EQ(GetSetting(u"RIS"_s, u"frmRequestMaster"_s, u"Width"_s, u"gone"_s), u"gone"_s);
    EXPECT_EQ(GetSetting(u"RIS"_s, u"frmRequestMaster"_s, u"Left"_s, u"gone"_s), u"gone"_s);
    EXPECT_EQ(GetSetting(u"RIS"_s, u"Result Entry"_s, u"Width"_s), u"200"_s);

    // Deleting what is not there changes nothing and does not fail.
    EXPECT_NO_THROW(DeleteSetting(u"RIS"_s, u"frmRequestMaster"_s, u"Width"_s));
    EXPECT_NO_THROW(DeleteSetting(u"NoSuchApp"_s, u"Section"_s));
}

TEST(SettingsStore, EachApplicationIsOneFileInsideTheStoreFolder)
{
    const TemporarySettings settings;
    SaveSetting(u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"Key"_s, u"radiology"_s);
    SaveSetting(u"TorvikColor"_s, u"RESULTENTRY"_s, u"Key"_s, u"colour"_s);
    EXPECT_EQ(GetSetting(u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"Key"_s), u"radiology"_s);
    EXPECT_EQ(GetSetting(u"TorvikColor"_s, u"RESULTENTRY"_s, u"Key"_s), u"colour"_s);
    const QStringList files = QDir(settings.folder()).entryList(QDir::Files, QDir::Name);
    // The sort by name is case-sensitive, so the capital O in the second letter comes before the
    // small o. Sorting without regard to case would reverse the two.
    EXPECT_EQ(files, (QStringList{u"TORVIKRADIOLOGY.ini"_s, u"TorvikColor.ini"_s}));
}

TEST(SettingsStore, RefusesNamesThatCannotBeStored)
{
    const TemporarySettings settings;
    EXPECT_THROW(GetSetting(QString(), u"S"_s, u"K"_s), std::invalid_argument);
    EXPECT_THROW(GetSetting(kApp, QString(), u"K"_s), std::invalid_argument);
    EXPECT_THROW(SaveSetting(kApp, u"S"_s, QString(), u"v"_s), std::invalid_argument);
    // An application name becomes part of a path, so separators of both kinds and a bare ".." are
    // refused; "../escape" would otherwise write beside the store folder.
    for (const auto &app : {u"../escape"_s, u"a/b"_s, u"..\\x"_s, u".."_s}) {
        SCOPED_TRACE(app.toStdString());
        EXPECT_THROW(SaveSetting(app, u"S"_s, u"K"_s, u"v"_s), std::invalid_argument);
    }
    // Refusal must come before anything is written, so neither the store folder nor its parent may
    // hold a trace of the attempts.
    EXPECT_TRUE(QDir(settings.folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(settings.folder() + u"/.."_s).entryList({u"escape*"_s}).isEmpty());
}

TEST(SettingsStore, TemporaryStoreIsUndoneAtScopeEnd)
{
    const QString before = store::root();
    // Copied out of the inner scope so that the folder can still be looked for after the object
    // that owned it is gone.
    QString inside;
    {
        const TemporarySettings settings;
        inside = store::root();
        EXPECT_EQ(inside, settings.folder());
        SaveSetting(kApp, u"S"_s, u"K"_s, u"v"_s);
    }
    EXPECT_EQ(store::root(), before);
    // The folder has to go although a settings file was saved in it.
    EXPECT_FALSE(QDir(inside).exists());
}

} // namespace

// The dictionary table filled from word lists through "Spell Check Options":
// the rebuild and the update with their progress texts, the stored form of a
// line, repeated and empty lines, a missing list, and the question first.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "results/spelling/SpellDictionary.h"
#include "results/spelling/frmSpellCheckOptions.h"
#include "state/AppDb.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

const QString kRebuildQuestion
    = u"Re-create the dictionary from wl.txt? Every word stored now will be replaced."_s;

// Gives each test its own temporary word list folder and registers the test database for the
// options window, which is constructed without one.
class DictionaryTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        // A fatal failure here makes GoogleTest skip the test body, so no test works with a folder
        // that was not created.
        ASSERT_TRUE(m_folder.isValid());
        SpellDictionary::setDictionariesFolder(m_folder.path());
    }
    void TearDown() override
    {
        SpellDictionary::setDictionariesFolder({});
        // Unregistered before the base class tears down, so the program is not left with a pointer
        // to a finished database.
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    void writeList(const QString &name, const QStringList &lines)
    {
        QFile file(m_folder.filePath(name));
        // ASSERT leaves only this helper; after a failed open the calling test is marked failed
        // but carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        for (const QString &line : lines) {
            out << line << u'\n';
        }
    }

    // Sorted by word, then code, so the result can be compared as a list whatever the order of
    // insertion.
    QList<std::pair<QString, QString>> rows()
    {
        QList<std::pair<QString, QString>> stored;
        for (const auto &r : db().select(
                 u"SELECT word, Soundex FROM build_file.Dictionary ORDER BY word, Soundex"_s)) {
            stored.append({r[u"word"_s].toText(), r[u"Soundex"_s].toText()});
        }
        return stored;
    }

    qint64 count(const QString &word)
    {
        return db()
            .scalar(u"SELECT COUNT(*) FROM build_file.Dictionary WHERE word = ?"_s, {word})
            .toInt();
    }

    // 2,500 lines: "don't " first, an empty line, "effusion" twice, then
    // numbered words.
    QStringList longList()
    {
        QStringList lines{u"don't "_s, u""_s, u"effusion"_s, u"effusion"_s};
        // Numbering starts at the four lines already present, so it runs from word4 to word2499
        // and the list has exactly 2500 lines.
        for (int i = lines.size(); i < 2500; ++i) {
            lines << u"word"_s + QString::number(i);
        }
        return lines;
    }

    QTemporaryDir m_folder;
};

TEST_P(DictionaryTest, RebuildReplacesTheTableFromTheFullList)
{
    // A word absent from the list, whose disappearance shows that the rebuild replaces the table
    // instead of adding to it.
    db().execute(u"INSERT INTO build_file.Dictionary (word, Soundex) VALUES ('old', 'O43 ')"_s);
    writeList(u"wl.txt"_s, longList());
    frmSpellCheckOptions options;
    options.load();
    PromptScript prompts;
    prompts.expect(kRebuildQuestion, forms::vbYes);
    options.cmdCreateDictionary_Click();
    // Lines are counted, not different words: 2496 numbered ones, "don't ", the empty line and
    // "effusion" twice make 2500.
    EXPECT_EQ(options.lblStatus->text(), u"Database created! 2500 words were added."_s);
    EXPECT_EQ(count(u"old"_s), 0);
    // The stored form has lost both the apostrophe and the trailing space of "don't ".
    EXPECT_EQ(count(u"dont"_s), 1);
    EXPECT_EQ(count(QString::fromLatin1("")), 1);
    EXPECT_EQ(count(u"effusion"_s), 2); // the rebuild keeps every line
    EXPECT_EQ(db().scalar(u"SELECT Soundex FROM build_file.Dictionary WHERE word = ''"_s).toText(),
              QString());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.Dictionary"_s).toInt(), 2500);
    EXPECT_EQ(options.chkStop->Value(), forms::vbUnchecked);
}

TEST_P(DictionaryTest, ProgressEveryThousandLines)
{
    writeList(u"wl.txt"_s, longList());
    QStringList texts;
    SpellDictionary::FillProgress hooks;
    hooks.progress = [&](qint64 lines, qint64 existing, qint64 added) {
        texts << u"%1/%2/%3"_s.arg(lines).arg(existing).arg(added);
    };
    const auto built = SpellDictionary::rebuild(db(), m_folder.filePath(u"wl.txt"_s), hooks);
    // Progress is reported at full thousands only; the last 500 of the 2500 lines bring no further
    // call and show up just in the returned totals.
    EXPECT_EQ(texts, (QStringList{u"1000/0/1000"_s, u"2000/0/2000"_s}));
    EXPECT_EQ(built.added, 2500);

    // The update of the same list adds nothing and counts every line as there.
    texts.clear();
    // Runs on the table the rebuild has just filled, so the order of the two calls matters. Both
    // "effusion" lines count as existing, which makes 2500 although the list holds one word fewer.
    const auto updated = SpellDictionary::update(db(), m_folder.filePath(u"wl.txt"_s), hooks);
    EXPECT_EQ(texts, (QStringList{u"1000/1000/0"_s, u"2000/2000/0"_s}));
    EXPECT_EQ(updated.existing, 2500);
    EXPECT_EQ(updated.added, 0);
}

TEST_P(DictionaryTest, UpdateAddsMissingWordsOnce)
{
    // Stored with a capital, so the lower-case line in the list tests that the comparison ignores
    // case. The row must keep its spelling and its code.
    db().execute(
        u"INSERT INTO build_file.Dictionary (word, Soundex) VALUES ('Effusion', 'E125')"_s);
    // "pleural" and the empty line each occur twice but may be added once, unlike in a rebuild.
    // The last line has spaces on both sides and an apostrophe, and is stored as "its".
    writeList(u"med.txt"_s, {u"effusion"_s, u"pleural"_s, u""_s, u"pleural"_s, u""_s, u" it's "_s});
    frmSpellCheckOptions options;
    options.load();
    EXPECT_EQ(options.lblFile->text(), m_folder.path() + u"/wlupdate.txt"_s);
    // The update reads the path from this label, so changing the text is how the test chooses
    // another list.
    options.lblFile->setText(m_folder.filePath(u"med.txt"_s));
    options.cmdUpdateDictionary_Click();
    EXPECT_EQ(options.lblStatus->text(), u"Database Updated! "_s);
    EXPECT_EQ(rows(),
              (QList<std::pair<QString, QString>>{{u""_s, u""_s},
                                                  {u"Effusion"_s, u"E125"_s},
                                                  {u"its"_s, u"I32 "_s},
                                                  {u"pleural"_s, u"P48 "_s}}));
}

// One length rule on both engines: a word longer than the dictionary's column
// is refused by name and nothing is added; one that fits is added.
TEST_P(DictionaryTest, TextLengthRuleOfAWordAdded)
{
    // The full rows are kept, not just their number, so an altered row would be found as well.
    const auto before = rows();
    try {
        SpellDictionary::addWord(db(), QString(101, u'a'));
        // Reached only if no error was thrown; ADD_FAILURE marks the test failed and lets it go
        // on.
        ADD_FAILURE() << "added";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.description(), u"The word takes at most 100 characters; 101 were entered."_s);
    }
    EXPECT_EQ(rows(), before);
    // Exactly 100 characters is the longest word accepted, so the two calls test both sides of the
    // limit.
    EXPECT_TRUE(SpellDictionary::addWord(db(), QString(100, u'a')));
    EXPECT_EQ(rows().size(), before.size() + 1);
}

TEST_P(DictionaryTest, AMissingListOrANoLeavesTheDictionaryWhole)
{
    db().execute(u"INSERT INTO build_file.Dictionary (word, Soundex) VALUES ('keep', 'K1  ')"_s);
    frmSpellCheckOptions options;
    options.load();
    {
        PromptScript prompts;
        prompts.expect(kRebuildQuestion, forms::vbNo);
        // The list is present and readable here, so only the answer No keeps "keep" in the table.
        writeList(u"wl.txt"_s, {u"other"_s});
        options.cmdCreateDictionary_Click();
    }
    EXPECT_EQ(count(u"keep"_s), 1);
    QFile::remove(m_folder.filePath(u"wl.txt"_s));
    {
        PromptScript prompts;
        // The messages come in this order: the question is answered Yes, and only then is the
        // missing list reported.
        prompts.expect(kRebuildQuestion, forms::vbYes)
            .expectContaining(u"The word list "_s + m_folder.filePath(u"wl.txt"_s)
                              + u" cannot be read"_s);
        options.cmdCreateDictionary_Click();
    }
    // The stored words must survive a Yes as well, so a rebuild may not give them up for a list it
    // cannot read.
    EXPECT_EQ(count(u"keep"_s), 1);
    {
        PromptScript prompts;
        prompts.expectContaining(u"cannot be read"_s);
        // An empty path takes the same road as a missing file. The update asks no question first,
        // so just the one message is expected.
        options.lblFile->setText({});
        options.cmdUpdateDictionary_Click();
    }
    EXPECT_EQ(count(u"keep"_s), 1);
    // None of the three attempts may leave a success text behind.
    EXPECT_EQ(options.lblStatus->text(), QString());
}

TEST_P(DictionaryTest, AdminSettingsWithoutRightsShowsNothing)
{
    frmSpellCheckOptions options;
    options.load();
    options.cmdAdmin_Click();
    // isHidden tells whether the frame itself is hidden; isVisible would also be false merely
    // because its window is not on screen.
    EXPECT_TRUE(options.fraOptions->isHidden());
}

// Needed for GoogleTest to run the dictionary tests at all, since TEST_P alone only defines them.
RIS_INSTANTIATE_DB_TEST(DictionaryTest);

} // namespace

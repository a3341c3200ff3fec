// The sound code and the edit distance against worked examples, and the
// suggestion filter's order.
#include "platform/forms/Controls.h"
#include "results/spelling/frmSpellCheckWord.h"
#include "results/spelling/modSpellCheck.h"

#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct SoundCase
{
    const char *word;
    const char *code;
};
const SoundCase kSoundCases[] = {
    {"Robert", "R183"},
    {"Ashcraft", "A281"}, // the T's 3 would be a fourth digit
    {"Tymczak", "T52 "},
    {"Pfister", "P123"}, // F counts: the first letter takes no group
    {"Bob", "B1  "},     // B's group counts once after the first letter
    {"x", "X   "},
    {"pneumonia", "P5  "},
    {"pnuemonia", "P5  "},
    {"effusion", "E125"},
    {"efusion", "E125"},
    {"Pleural", "P48 "},
    {"", ""},
    {"7up", "71  "}, // the first character is kept whatever it is
};

TEST(SpellMeasures, SoundCodes)
{
    for (const auto &c : kSoundCases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(modSpellCheck::Soundex(QString::fromLatin1(c.word)), QString::fromLatin1(c.code));
    }
}

struct DistanceCase
{
    const char *first;
    const char *second;
    int distance;
};
const DistanceCase kDistanceCases[] = {
    {"FLOOR", "FLOWER", 2},
    {"EFUSION", "EFFUSION", 1},
    {"PNUEMONIA", "PNEUMONIA", 2},
    {"PLEURAL", "PLURAL", 1},
    {"", "", 0},
    {"", "ABC", 3},
    {"ABC", "", 3},
    {"a", "A", 1}, // cases differ: callers upper-case both words
    {"KITTEN", "SITTING", 3},
};

TEST(SpellMeasures, EditDistances)
{
    for (const auto &c : kDistanceCases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        EXPECT_EQ(modSpellCheck::LevenshteinDistance(QString::fromLatin1(c.first),
                                                     QString::fromLatin1(c.second)),
                  c.distance);
    }
}

// Same-code words at distances 2, 0, 1 and 3 from the word end up listed in the
// order 0, 1, 2, 3; the threshold leaves out what lies beyond it.
TEST(SpellMeasures, FilterOrdersByDistanceWithinTheThreshold)
{
    frmSpellCheckWord dialog;
    dialog.txtBadWord->setText(u" floor "_s);
    for (const auto &w : {u"flower"_s, u"Floor"_s, u"flour"_s, u"flowers"_s, u"  "_s}) {
        dialog.lstSuggestions->addItem(w);
    }
    dialog.LdVal->setRange(0, 9);
    dialog.LdVal->setValue(3); // the change filters
    QStringList listed;
    for (int i = 0; i < dialog.lstLdMatches->count(); ++i) {
        listed << dialog.lstLdMatches->item(i)->text();
    }
    EXPECT_EQ(listed, (QStringList{u"Floor"_s, u"flour"_s, u"flower"_s, u"flowers"_s}));
    dialog.LdVal->setValue(1);
    EXPECT_EQ(dialog.lstLdMatches->count(), 2);
}

} // namespace

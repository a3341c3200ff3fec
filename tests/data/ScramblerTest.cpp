// The legacy password scrambler: vectors worked out by hand from the routine
// with a test key and start byte, the round trip, and the modes it refuses.
#include "data/modEncryption.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using modEncryption::EncryptDecrypt;

namespace {

const modEncryption::ScramblerKey kKey{u"QWERTYASDFGHZ"_s, 0xA7};

} // namespace

TEST(Scrambler, KnownVectors)
{
    struct Case
    {
        const char *name;
        QString plain;
        QString scrambled;
    };
    const Case cases[] = {
        {"empty text: the start byte alone", {}, u"A7"_s},
        {"one letter", u"A"_s, u"A7B9"_s},
        {"a value below 16 is a space and one digit", u"Secret1"_s, u"A7AB46EC D26C3B5"_s},
        {"ten is written \" A\"", u"\u00B3"_s, u"A7 A"_s},
        {"a space inside is kept", u"pass word"_s, u"A749FD34F542E011D071"_s},
        {"the key starts again after its last letter", u"ABCDEFGHIJKLMNO"_s,
         u"A7B9ACAABC56C54CC755D962E66EED6A"_s},
        {"the euro sign by its code-page byte", u"\u20ACuro"_s, u"A779B9698A"_s},
        {"a Latin-1 letter", u"\u00F1"_s, u"A7C8"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncryptDecrypt(u"E"_s, kKey, c.plain), c.scrambled);
        EXPECT_EQ(EncryptDecrypt(u"D"_s, kKey, c.scrambled), c.plain);
        EXPECT_EQ(EncryptDecrypt(u"E"_s, kKey, c.plain), EncryptDecrypt(u"E"_s, kKey, c.plain))
            << "the key restarts on every call";
    }
}

TEST(Scrambler, EveryCodeComesBack)
{
    QString all;
    for (int code = 1; code <= 254; ++code) {
        all += modEncryption::codePageChar(code);
    }
    const QString scrambled = EncryptDecrypt(u"E"_s, kKey, all);
    EXPECT_EQ(scrambled.size(), 2 + 2 * all.size());
    EXPECT_TRUE(modEncryption::isScrambledText(scrambled, kKey.startByte));
    EXPECT_EQ(EncryptDecrypt(u"D"_s, kKey, scrambled), all);
    for (int code = 0; code <= 255; ++code) {
        EXPECT_EQ(modEncryption::codePageByte(modEncryption::codePageChar(code)), code);
    }
    EXPECT_EQ(modEncryption::codePageByte(QChar(0x4E2D)), '?') << "no code in the code page";
}

TEST(Scrambler, OtherModesAndShortTexts)
{
    for (const QString &mode : {u"e"_s, u"d"_s, u""_s, u"EE"_s, u"X"_s}) {
        SCOPED_TRACE(mode.toStdString());
        EXPECT_EQ(EncryptDecrypt(mode, kKey, u"Secret1"_s), QString());
    }
    EXPECT_EQ(EncryptDecrypt(u"D"_s, kKey, u"A7"_s), QString());
    EXPECT_EQ(EncryptDecrypt(u"D"_s, kKey, u"A"_s), QString());
    EXPECT_EQ(EncryptDecrypt(u"E"_s, {QString(), 0xA7}, u"x"_s), QString()) << "no key letters";
    // Unscrambling takes any text: a pair that is no number reads 0.
    EXPECT_EQ(EncryptDecrypt(u"D"_s, kKey, u"A7ZZ"_s).size(), 1);
}

TEST(Scrambler, ScrambledTextForm)
{
    struct Case
    {
        QString text;
        bool scrambled;
    };
    const Case cases[] = {
        {u"A7AB46EC D26C3B5"_s, true},
        {u"A7"_s, false},               // no character
        {u"A7AB4"_s, false},            // odd length
        {u"B7AB46"_s, false},           // another start byte
        {u"A7ab46"_s, false},           // lower-case digits
        {u"A70D"_s, false},             // a leading zero instead of a space
        {u"A7AB G"_s, false},           // no hexadecimal digit
        {u"A7 A  "_s, false},           // a pair of two spaces
        {u"correct horse"_s, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(modEncryption::isScrambledText(c.text, 0xA7), c.scrambled) << c.text.toStdString();
    }
}

// Apostrophes become back-ticks in the text of stored RTF, and only there.
#include "platform/richtext/StoredForm.h"

#include "platform/richtext/Document.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "support/QtPrinters.h"

#include <QTextCursor>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(StoredForm, OnlyTextRunsChange)
{
    struct Case
    {
        const char *name;
        QString rtf;
        QString stored;
    };
    // An apostrophe also belongs to RTF's syntax in \'f1, and changing it there would destroy the
    // letter. The three characters announced by \bin3 are data and stay, while the apostrophe
    // after the closing brace is text again.
    const Case cases[] = {
        {"apostrophe in text", uR"({\rtf1 patient's film})"_s, uR"({\rtf1 patient`s film})"_s},
        {"hex escapes keep theirs", uR"({\rtf1 Ni\'f1o's \'92})"_s, uR"({\rtf1 Ni\'f1o`s \'92})"_s},
        {"control words and symbols", uR"({\rtf1\b0 it's\~'\\'})"_s, uR"({\rtf1\b0 it`s\~`\\`})"_s},
        {"binary data is left alone",
         uR"({\rtf1{\pict\bin3 a'b}'})"_s,
         uR"({\rtf1{\pict\bin3 a'b}`})"_s},
        {"cut-off escape", uR"({\rtf1 a'\')"_s, uR"({\rtf1 a`\')"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(richtext::toStoredRtf(c.rtf), c.stored);
        // The way back must give the exact source, which holds here because the samples contain no
        // back-tick of their own.
        EXPECT_EQ(richtext::fromStoredRtf(c.stored), c.rtf);
    }
}

TEST(StoredForm, WrittenResultReadsBackWithItsApostrophes)
{
    richtext::Document doc;
    // U+2019 is a different character from the apostrophe and must pass unchanged, as must the
    // degree sign.
    QTextCursor(&doc).insertText(u"The patient's \u00b0 and \u2019 quotes 'here'"_s);
    const QString stored = richtext::toStoredRtf(richtext::writeRtf(doc));
    EXPECT_FALSE(stored.contains(u"patient's"_s));
    richtext::Document storedDoc;
    richtext::readRtf(stored, storedDoc);
    EXPECT_EQ(storedDoc.toPlainText(), u"The patient`s \u00b0 and \u2019 quotes `here`"_s);
    richtext::Document shown;
    // Undoing the change before reading restores what the user typed; reading the stored form
    // directly shows back-ticks.
    richtext::readRtf(richtext::fromStoredRtf(stored), shown);
    EXPECT_EQ(shown.toPlainText(), doc.toPlainText());
}

} // namespace

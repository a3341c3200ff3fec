// Damaged and hostile RTF gives a document or an RtfError: never a crash, a
// hang, a read outside the text, or structure made from text.
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "support/QtPrinters.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using richtext::Document;

namespace {

// One row of the table. The expected text is compared exactly, so an empty QString means the
// document must come out empty, and U+FFFC stands for one picture. A "*" drops only that
// comparison; the other checks still run on the row.
struct HostileCase
{
    const char *name;
    QString rtf;
    QString text; // the plain text expected; "*" when any text will do
};

// Builds the rows afresh on each call and returns them by value. Long inputs are made with
// repeated(), so a depth or a count can be changed in one place; the group opened n times must be
// closed n times for a balanced case.
std::vector<HostileCase> hostileCases()
{
    return {
        {"cut after the header", u"{\\rtf1"_s, QString()},
        {"cut inside text", u"{\\rtf1 abc"_s, u"abc"_s},
        {"cut inside a control word", u"{\\rtf1 abc\\pa"_s, u"abc"_s},
        {"cut after a backslash", u"{\\rtf1 abc\\"_s, u"abc"_s},
        {"cut inside a hex escape", u"{\\rtf1 abc\\'4"_s, u"abc"_s},
        {"cut inside the font table", u"{\\rtf1{\\fonttbl{\\f0 Ari"_s, QString()},
        {"cut inside a picture", u"{\\rtf1 a{\\pict\\pngblip 89504e47"_s, u"a\ufffc"_s},
        {"cut inside a table row", u"{\\rtf1\\trowd\\cellx1000\\intbl a\\cell b"_s, u"*"_s},
        {"text after the document", u"{\\rtf1 a}b{c}"_s, u"abc"_s},
        {"stray closing braces", u"{\\rtf1 a}}}}"_s, u"a"_s},
        {"stray opening braces", u"{\\rtf1 a{{{b"_s, u"ab"_s},
        {"unknown words and symbols", u"{\\rtf1\\zzz\\qqq123 a\\%\\|\\:b\\'zz}"_s, u"abzz"_s},
        {"huge numbers",
         u"{\\rtf1\\fs99999999999999999999\\f-99999999999\\cf99999\\li9999999999"
         u"\\sl-99999999\\up99999999 a\\u99999999 b\\uc99999999\\u65 c}"_s,
         u"*"_s},
        {"negative and zero sizes", u"{\\rtf1\\fs0 a\\fs-5 b\\pard\\fi-99999\\li-5 c}"_s, u"abc"_s},
        {"binary count beyond the end", u"{\\rtf1 a\\bin99999999 xyz}"_s, u"a"_s},
        {"negative binary count", u"{\\rtf1 a\\bin-5 b}"_s, u"ab"_s},
        {"deep nesting",
         u"{\\rtf1 "_s + u"{"_s.repeated(100000) + u"x"_s + u"}"_s.repeated(100000) + u" y}"_s,
         u"x y"_s},
        {"deep nesting never closed", u"{\\rtf1 "_s + u"{\\b "_s.repeated(50000) + u"x"_s, u"x"_s},
        {"many fonts and colours",
         u"{\\rtf1{\\fonttbl"_s + u"{\\f1 A;}"_s.repeated(20000) + u"}{\\colortbl"_s
             + u"\\red1;"_s.repeated(20000) + u"}\\cf19999 a}"_s,
         u"a"_s},
        {"cells without rows",
         u"{\\rtf1\\intbl"_s + u"x\\cell "_s.repeated(5000) + u"}"_s,
         u"*"_s},
        {"rows without cells",
         u"{\\rtf1"_s + u"\\trowd\\cellx100\\row"_s.repeated(5000) + u" a}"_s,
         u"a"_s},
        {"many rows",
         u"{\\rtf1\\trowd\\cellx100\\cellx200"_s
             + u"\\intbl a\\cell b\\cell\\row"_s.repeated(30000) + u"}"_s,
         u"*"_s},
        {"decreasing and negative cell edges",
         u"{\\rtf1\\trowd\\cellx5000\\cellx100\\cellx-300\\intbl a\\cell b\\cell c\\cell\\row}"_s,
         u"*"_s},
        {"more cell edges than allowed",
         u"{\\rtf1\\trowd"_s + u"\\cellx10"_s.repeated(500) + u"\\intbl"_s
             + u"a\\cell"_s.repeated(500) + u"\\row}"_s,
         u"*"_s},
        {"object without result",
         u"{\\rtf1 a{\\object\\objemb{\\*\\objdata "_s + u"0105"_s.repeated(10000) + u"}}b}"_s,
         u"ab"_s},
        {"object that links a file",
         u"{\\rtf1 a{\\object\\objautlink\\rsltpict{\\*\\objclass Package}{\\*\\objdata 01050000}"
         u"{\\*\\objlink file:///etc/passwd}}b}"_s,
         u"ab"_s},
        {"field that includes a file",
         u"{\\rtf1 a{\\field{\\*\\fldinst INCLUDETEXT \"/etc/passwd\"}{\\fldrslt r}}b}"_s,
         u"arb"_s},
        {"picture with huge goal",
         u"{\\rtf1{\\pict\\wmetafile8\\picwgoal999999999\\pichgoal999999999"
         u"\\picscalex99999 0000}}"_s,
         u"\ufffc"_s},
        {"picture with a lying bitmap header",
         u"{\\rtf1{\\pict\\dibitmap0 28000000ffffff7fffffff7f010020000000000000000000}}"_s,
         u"\ufffc"_s},
        {"metafile with lying record sizes",
         u"{\\rtf1{\\pict\\wmetafile8 0100090000030000ffff0000ffffffff430f28000000ffffff7f}}"_s,
         u"\ufffc"_s},
        {"odd hex digits", u"{\\rtf1{\\pict\\pngblip 8950z4e4}}"_s, u"\ufffc"_s},
        {"picture nested in a picture", u"{\\rtf1{\\pict{\\pict 00}00}}"_s, u"\ufffc"_s},
        {"NUL and control characters", u"{\\rtf1 a\u0000b\u0001c\u001fd}"_s, u"abcd"_s},
        {"structure characters from text",
         u"{\\rtf1 a\u2029b\ufdd0c\ufffcd}"_s,
         u"a\ufffdb\ufffdc\ufffdd"_s},
        {"long control word", u"{\\rtf1\\"_s + QString(5000, u'a') + u" b}"_s, u"b"_s},
        {"long parameter", u"{\\rtf1\\fs"_s + QString(5000, u'9') + u" b}"_s, u"b"_s},
        {"list text outside a list", u"{\\rtf1{\\listtext{\\listtext{\\pntext x}}}a}"_s, u"a"_s},
        {"numbering group in a table",
         u"{\\rtf1\\trowd\\cellx500\\intbl{\\*\\pn\\pnlvlblt}a\\cell\\row}"_s,
         u"*"_s},
    };
}

// Reads each row into a fresh document, compares the text, then writes the document and reads it
// back. Here even an RtfError counts as a failure: these inputs must all give a document.
TEST(HostileRtf, EveryInputGivesADocument)
{
    for (const auto &c : hostileCases()) {
        SCOPED_TRACE(c.name);
        Document doc;
        // An exception of any type fails here, and ASSERT leaves the whole test, so the rows after
        // a throwing one are not run. The EXPECT checks below let the loop go on.
        ASSERT_NO_THROW(richtext::readRtf(c.rtf, doc));
        const QString text = doc.toPlainText();
        // Rows marked "*" skip the comparison because only survival and a stable round trip are
        // asked of them.
        if (c.text != u"*"_s) {
            EXPECT_EQ(text, c.text);
        }
        // No text ever becomes a paragraph break, frame or picture by itself.
        EXPECT_FALSE(text.contains(QChar(0xFDD0)));
        // What was read can be written and read again.
        Document again;
        // The writer runs inside the macro too, so an exception from writeRtf fails the test just
        // as one from readRtf does.
        ASSERT_NO_THROW(richtext::readRtf(richtext::writeRtf(doc), again));
        // The comparison is with the text of the first reading, not with c.text, so rows marked
        // "*" must also keep their text through a write.
        EXPECT_EQ(again.toPlainText(), text);
    }
}

// Feeds the reader 200 inputs of 400 pseudo-random characters each, through a QByteArray instead
// of the QString used above. Nothing is asked of the resulting text, only that no exception comes
// out.
TEST(HostileRtf, RandomBytesAfterTheHeader)
{
    // A fixed pseudo-random stream: the same bytes on every run.
    quint32 state = 12345;
    // The generator's state lives outside this loop, so each round goes on with the stream and
    // gets other bytes. To repeat one failing round alone, the rounds before it must still be
    // generated.
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes("{\\rtf1 ");
        for (int i = 0; i < 400; ++i) {
            // Unsigned 32-bit arithmetic wraps, which the generator relies on. From 12345 the
            // first step gives 3554416254; its upper half is 54236, and 54236 % 33 is 17, so the
            // first character picked is '1'.
            state = state * 1103515245u + 12345u;
            static const char alphabet[] = "{}\\'*abpqrtuxcfl0123456789- ;\r\n\x80\xff";
            // The upper 16 bits are used because the low bits of such a generator repeat after
            // short periods. The - 1 leaves out the literal's closing NUL, so the index runs from
            // 0 to 32. The alphabet is mostly braces, backslash, letters of control words and
            // digits, so that groups and parameters turn up often.
            bytes.append(alphabet[(state >> 16) % (sizeof(alphabet) - 1)]);
        }
        Document doc;
        // The round number is printed on failure, as the bytes themselves are not.
        ASSERT_NO_THROW(richtext::readRtf(bytes, doc)) << round;
    }
}

} // namespace

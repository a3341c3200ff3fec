// Reading the RTF that result printing composes, and the constructs of stored
// results: pictures, objects, fields, lists and the inserted tables.
#include "platform/richtext/RtfReader.h"

#include "DocDump.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/Pictures.h"
#include "support/QtPrinters.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;
using richtext::Document;

namespace {

// Adjacent raw strings that join into one prologue. The group opened by {\rtf1 stays open here, so
// text built on it needs kClosingA at its end. The colour table begins with an empty entry, which
// makes \cf1 the first real colour, black.
const QString kOpeningA
    = uR"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fswiss Arial;}})"
      uR"({\colortbl ;\red0\green0\blue0;})"_s;
// Ends the last paragraph before closing the document group. That \par also leaves an empty
// paragraph behind it, which the block counts below include.
const QString kClosingA = uR"(\par })"_s;

// Walks the document in text order through next(), so paragraphs inside table cells would be
// listed as well. A QTextBlock is a handle into the document and not a copy of its text, so the
// vector is usable only while doc is alive and unchanged.
std::vector<QTextBlock> blocks(const QTextDocument &doc)
{
    std::vector<QTextBlock> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        out.push_back(b);
    }
    return out;
}

// A stretch of text under one character format, copied out of a QTextFragment so that tests can
// index runs by position.
struct Run
{
    QString text;
    QTextCharFormat format;
};

// An empty paragraph has no fragments and gives an empty vector. Indexing [0] therefore needs a
// paragraph known to hold text; for an empty one the tests read the block's own charFormat()
// instead.
std::vector<Run> runs(const QTextBlock &b)
{
    std::vector<Run> out;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        out.push_back(Run{it.fragment().text(), it.fragment().charFormat()});
    }
    return out;
}

// Two lower-case hex digits per byte, the form in which RTF carries picture data unless \bin
// announces raw bytes.
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

TEST(RtfReader, SectionHeaderKeepsSpacesSizesAndCentring)
{
    Document doc;
    // The doubled blanks matter. The first blank after a control word ends that word and is
    // swallowed, and the second is text. So "\fs22  \cf1\b  \fs24 " yields two visible blanks, one
    // before \b and one after it, and the blank after \fs24 yields nothing.
    richtext::readRtf(
        kOpeningA + uR"(\viewkind4\uc1\pard\qc\f0\fs22  \cf1\b  \fs24 )" + u"GENERAL HOSPITAL"
            + uR"(\par \fs4\par \fs18 )" + u"1 Main St."
            + uR"(\par \plain  \b  \fs20 DIAGNOSTIC X-RAY SECTION)"
            + uR"(\par MEDICAL IMAGING REPORT\par \par \plain\fs1\par \plain\ul\fs20\b )"
            + QString(104, u'_') + uR"(\par\par\par\par)" + kClosingA,
        doc);
    const auto b = blocks(doc);
    // Eleven \par in the text and one in kClosingA end twelve paragraphs; the thirteenth is the
    // empty one after the last mark. ASSERT stops the test here because the indexes below would
    // otherwise run past the vector.
    ASSERT_EQ(b.size(), 13u);
    // Line 1: one plain 11-point blank, one bold 11-point blank, then the name at 12 points.
    EXPECT_EQ(b[0].text(), u"  GENERAL HOSPITAL"_s);
    EXPECT_TRUE(b[0].blockFormat().alignment() & Qt::AlignHCenter);
    const auto r0 = runs(b[0]);
    ASSERT_EQ(r0.size(), 3u);
    // \fs counts half-points: \fs22 is 11 points, \fs24 is 12, \fs4 is 2 and \fs1 is 0.5.
    EXPECT_EQ(r0[0].format.fontPointSize(), 11);
    EXPECT_NE(r0[0].format.fontWeight(), QFont::Bold);
    EXPECT_EQ(r0[1].format.fontWeight(), QFont::Bold);
    EXPECT_EQ(r0[2].text, u"GENERAL HOSPITAL"_s);
    EXPECT_EQ(r0[2].format.fontPointSize(), 12);
    EXPECT_EQ(r0[2].format.fontFamilies().toStringList(), QStringList{u"Arial"_s});
    // The 2-point spacer is an empty line whose height comes from its mark.
    EXPECT_EQ(b[1].text(), QString());
    EXPECT_EQ(b[1].charFormat().fontPointSize(), 2);
    EXPECT_EQ(b[2].text(), u"1 Main St."_s);
    EXPECT_EQ(runs(b[2])[0].format.fontPointSize(), 9);
    // \plain brings back 12 points until \fs20; the paragraph stays centred.
    EXPECT_EQ(b[3].text(), u"  DIAGNOSTIC X-RAY SECTION"_s);
    // The blank after \plain and the blank after \b both come before \fs20, so the front run still
    // has the 12 points that \plain restored, while the back run has 10.
    const auto r3 = runs(b[3]);
    EXPECT_EQ(r3.front().format.fontPointSize(), 12);
    EXPECT_EQ(r3.back().format.fontPointSize(), 10);
    EXPECT_EQ(r3.back().format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(b[3].blockFormat().alignment() & Qt::AlignHCenter);
    // The paragraph made by \plain\fs1\par holds no text, so its half-point size can be seen only
    // on the block's character format. Rounding to whole points would lose it.
    EXPECT_EQ(b[6].charFormat().fontPointSize(), 0.5);
    // Nothing changes format within the 104 underscores, so they must arrive as a single run. A
    // split would show that the reader starts new formats needlessly.
    const auto rule = runs(b[7]);
    ASSERT_EQ(rule.size(), 1u);
    EXPECT_EQ(rule[0].text, QString(104, u'_'));
    EXPECT_TRUE(rule[0].format.fontUnderline());
}

TEST(RtfReader, PatientBlockKeepsTabsAndBlanks)
{
    Document doc;
    // Seven blanks follow \tab in the source. One ends the control word and six stay as text,
    // which is why the expected string has six between the tab and the colon. In the same way the
    // blank after \b0 vanishes and gives "AGE:64".
    richtext::readRtf(kOpeningA + uR"(\qj \plain \fs16\b NAME\b0 \tab       : )"
                          + u"DELA CRUZ, JUAN" + uR"(\par \b DOB\b0 \tab       : )" + u"01/02/1960"
                          + uR"(  \b AGE:\b0 )" + u"64" + uR"(\par\plain)" + kClosingA,
                      doc);
    const auto b = blocks(doc);
    // Only the first two paragraphs are of interest; the trailing \par marks add empty ones, so a
    // minimum is asserted and not an exact count.
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b[0].text(), u"NAME\t      : DELA CRUZ, JUAN"_s);
    EXPECT_EQ(b[1].text(), u"DOB\t      : 01/02/1960  AGE:64"_s);
    EXPECT_EQ(b[0].blockFormat().alignment(), Qt::AlignJustify);
    EXPECT_EQ(runs(b[0])[0].format.fontPointSize(), 8);
    // Default tab stops every 720 twips (48 units): the text after the tab starts there.
    EXPECT_DOUBLE_EQ(doc.defaultTextOption().tabStopDistance(), 48.0);
    // The width is generous so that the paragraph stays on one line and lineAt(0) holds all of it.
    doc.setTextWidth(2000);
    // Called for its side effect: asking for the size makes Qt finish the layout, which is
    // otherwise done lazily. Without it the block might have no lines to measure.
    doc.documentLayout()->documentSize();
    const QTextLine line = b[0].layout()->lineAt(0);
    // Cursor position 5 is just after the four letters of NAME and the tab. At 8 points the word
    // is narrower than one tab stop, so the text resumes at the first stop: 720 twips / 15 = 48
    // units.
    EXPECT_NEAR(line.cursorToX(5), 48.0, 0.5);
}

TEST(RtfReader, DisclaimerAndDraftNoticeKeepFractionalSizesAndSpacing)
{
    Document disclaimer;
    richtext::readRtf(
        uR"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang13321{\fonttbl{\f0\fnil\fcharset0 Arial;}})"
        uR"({\*\generator Riched20 10.0.10240}\viewkind4\uc1 )"
        uR"(\pard\qc\f0\fs17 *The above mentioned report is subjective)"
        uR"(\par and should be correlated\par used as a basis for management.\lang9\par})"_s,
        disclaimer);
    const auto d = blocks(disclaimer);
    // Three \par marks give three paragraphs of text and a fourth, empty one. The \lang9 before
    // the last mark must add neither text nor a paragraph.
    ASSERT_EQ(d.size(), 4u);
    // The first character is the asterisk of the notice, which shows that the font table and the
    // \*\generator group before it left no text behind.
    EXPECT_EQ(d[0].text(), u"*The above mentioned report is subjective"_s);
    // \fs17 is an odd number of half-points, so sizes have to be kept as fractions: 17 / 2 = 8.5.
    EXPECT_EQ(runs(d[2])[0].format.fontPointSize(), 8.5);
    EXPECT_TRUE(d[2].blockFormat().alignment() & Qt::AlignHCenter);

    Document draft;
    richtext::readRtf(
        uR"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang13321{\fonttbl{\f0\fnil\fcharset0 Courier;}})"
        uR"({\colortbl ;\red102\green102\blue102;}{\*\generator Riched20 10.0.10240}\viewkind4\uc1 )"
        uR"(\pard\sa200\sl276\slmult1\qc\cf1\f0\fs18 *Unofficial Result: This is a Draft Report and will not be )"
        uR"(used for diagnostic study. \par})"_s,
        draft);
    const auto n = blocks(draft);
    // The blank between "study." and \par follows a full stop and not a control word, so it is
    // text and stays at the end of the paragraph.
    EXPECT_EQ(
        n[0].text(),
        u"*Unofficial Result: This is a Draft Report and will not be used for diagnostic study. "_s);
    const QTextCharFormat f = runs(n[0])[0].format;
    // Colour 0 is the empty first entry of the table, so \cf1 picks the grey that follows it.
    EXPECT_EQ(f.foreground().color(), QColor(102, 102, 102));
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{u"Courier"_s});
    EXPECT_EQ(f.fontPointSize(), 9);
    EXPECT_EQ(n[0].blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    // With \slmult1 the \sl value counts 240ths of single spacing: 276 / 240 = 1.15, or 115
    // percent.
    EXPECT_DOUBLE_EQ(n[0].blockFormat().lineHeight(), 115.0);
    // \sa is in twips, 1440 to the inch, and the document uses 96 units to the inch, so lengths
    // are divided by 15: 200 twips become about 13.33 units.
    EXPECT_DOUBLE_EQ(n[0].blockFormat().bottomMargin(), 200.0 / 15);
}

TEST(RtfReader, Cp1252LettersInEveryForm)
{
    struct Case
    {
        const char *name;
        QString rtf;
    };
    // The three spellings must lead to the same text. The euro sign is the telling character: byte
    // 0x80 is the euro in code page 1252 but a control character in Latin-1, so a plain Latin-1
    // conversion would pass the other letters and fail on this one.
    const Case cases[] = {
        {"hex escapes", uR"({\rtf1\ansi Ni\'f1o 37\'b0C 5 \'b5m \'80})"_s},
        {"unicode with replacement",
         uR"({\rtf1\ansi\uc1 Ni\u241?o 37\u176?C 5 \u181?m \u8364?})"_s},
        {"characters in the text", u"{\\rtf1\\ansi Ni\u00f1o 37\u00b0C 5 \u00b5m \u20ac}"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        richtext::readRtf(c.rtf, doc);
        EXPECT_EQ(doc.toPlainText(), u"Ni\u00f1o 37\u00b0C 5 \u00b5m \u20ac"_s);
    }
    Document bytes;
    // The byte overload gets raw 8-bit characters and has to decode them as code page 1252 itself.
    // The literal is broken after \xb0 because a C++ hex escape takes as many hex digits as
    // follow, and the C of "C 5" would become part of it.
    richtext::readRtf(QByteArray("{\\rtf1\\ansi Ni\xf1o 37\xb0"
                                 "C 5 \xb5m \x80}"),
                      bytes);
    EXPECT_EQ(bytes.toPlainText(), u"Ni\u00f1o 37\u00b0C 5 \u00b5m \u20ac"_s);
}

TEST(RtfReader, UnicodeSkipCountsAndSymbols)
{
    // Source and expected plain text, compared as a whole so that a character skipped too many or
    // too few shows up at once.
    struct Case
    {
        const char *name;
        QString rtf;
        QString text;
    };
    const Case cases[] = {
        {"uc0 skips nothing", uR"({\rtf1\uc0\u8364 X})"_s, u"\u20acX"_s},
        {"uc2 skips two", uR"({\rtf1\uc2\u1575 abc})"_s, u"\u0627c"_s},
        {"skip counts a hex escape as one", uR"({\rtf1\uc1\u1575\'3fb})"_s, u"\u0627b"_s},
        {"skip ends at a group", uR"({\rtf1\uc3\u1575{b}c})"_s, u"\u0627bc"_s},
        {"negative code", uR"({\rtf1\u-3913?})"_s, u"\uf0b7"_s},
        {"surrogate pair", uR"({\rtf1\u-10179?\u-8704?})"_s, u"\U0001F600"_s},
        {"lone surrogate replaced", uR"({\rtf1\u-10179? x})"_s, u"\ufffd x"_s},
        {"symbols",
         uR"({\rtf1 a\~b\-c\_d\{\}\\\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})"_s,
         u"a b\u00adc\u2011d{}\\\u2014\u2013\u2022\u2018\u2019\u201c\u201d"_s},
        {"line inside a paragraph", uR"({\rtf1 a\line b})"_s, u"a\nb"_s},
        {"hidden text left out", uR"({\rtf1 a{\v hidden}b})"_s, u"ab"_s},
        {"newlines in the source are nothing", u"{\\rtf1 a\r\nb\nc}"_s, u"abc"_s},
        {"backslash before a newline ends the paragraph", u"{\\rtf1 a\\\nb}"_s, u"a\nb"_s},
        {"structure characters never come from text",
         uR"({\rtf1 a\u8233?b\u65532?c\u64976?})"_s,
         u"a\ufffdb\ufffdc\ufffd"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        richtext::readRtf(c.rtf, doc);
        // toPlainText() turns a no-break space into an ordinary one, and a line break as well as a
        // paragraph break into a newline. The last case matters to the document's structure:
        // U+2029, U+FFFC and U+FDD0 are characters Qt itself uses for paragraphs, objects and
        // frames, so escapes for them must come out as U+FFFD.
        EXPECT_EQ(doc.toPlainText(), c.text);
    }
}

TEST(RtfReader, DestinationsThatAreNotText)
{
    Document doc;
    // A group starting with \* and an unknown word is dropped whole, whereas an unknown word
    // without \* is dropped alone and the text after it stays, here the "b". The object has no
    // \result group, so it adds nothing between the two blanks around it.
    richtext::readRtf(
        uR"({\rtf1{\fonttbl{\f0\fnil Arial;}{\f1{\*\panose 0}Times;}}{\stylesheet{\s0 Normal;}})"
        uR"({\info{\title secret}{\author someone}}{\header head}{\footer foot})"
        uR"({\*\generator x}{\*\unknownthing y}a )"
        uR"({\field{\*\fldinst HYPERLINK "http://example.invalid/"}{\fldrslt link text}})"
        uR"( {\object\objemb{\*\objclass Paint.Picture}\objw100\objh100{\*\objdata 0105000002}})"
        uR"(\unknownword b{\*\bkmkstart m}{\*\bkmkend m}})"_s,
        doc);
    // The page header and footer are kept as paragraphs before and after the body.
    EXPECT_EQ(doc.toPlainText(), u"head\na link text b\nfoot"_s);
    // A field shows its result; a hyperlink's result links to its target, and
    // nothing else does.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Both sides are compared for each fragment, so the test fails if the link spreads to
            // neighbouring text and also if the link text is split or loses its anchor.
            EXPECT_EQ(f.isAnchor(), it.fragment().text() == u"link text")
                << it.fragment().text().toStdString();
            EXPECT_EQ(f.anchorHref(),
                      it.fragment().text() == u"link text" ? u"http://example.invalid/"_s
                                                           : QString());
        }
    }
}

TEST(RtfReader, Pictures)
{
    // The sources differ in colour: green for the bitmap, blue for the metafile, red for the PNG.
    // The middle pixel therefore tells which source a picture came from, which decides the case
    // where a shape picture and its duplicate are both present.
    const QByteArray dib = richtext::test::dibBytes(3, 2, QColor(0, 200, 0));
    const QByteArray wmf = richtext::test::wmfWithDib(2, 2, QColor(0, 0, 255));
    QImage png(4, 2, QImage::Format_RGB32);
    png.fill(QColor(255, 0, 0));
    QByteArray pngBytes;
    {
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");
    }
    // One \pict or \object group, without the document around it, and what must be shown for it.
    struct Case
    {
        const char *name;
        QString pict;
        QSize pixels;  // of the picture shown; empty for a placeholder
        QColor colour; // of its middle pixel
        QSizeF shown;  // in document units (1/96 inch)
    };
    // Goal sizes are in twips, 15 to a unit: 600 by 300 gives 40 by 20, and
    // \picscalex50\picscaley200 turns that into 20 by 40. When a goal is given, \picw and \pich do
    // not set the shown size: the logo has \picw1879 but is 1065 / 15 = 71 wide. Without a goal, a
    // pixel counts as one unit. For \bin the count is followed by one blank and then that many raw
    // bytes, carried here one per QChar.
    const Case cases[] = {
        {"png at its goal size",
         uR"({\pict\pngblip\picw4\pich2\picwgoal600\pichgoal300 )"_s + hex(pngBytes) + u'}',
         QSize(4, 2),
         QColor(255, 0, 0),
         QSizeF(40, 20)},
        {"png scaled",
         uR"({\pict\pngblip\picwgoal600\pichgoal300\picscalex50\picscaley200 )"_s + hex(pngBytes)
             + u'}',
         QSize(4, 2),
         QColor(255, 0, 0),
         QSizeF(20, 40)},
        {"png without goal at its pixel size",
         uR"({\pict\pngblip )"_s + hex(pngBytes) + u'}',
         QSize(4, 2),
         QColor(255, 0, 0),
         QSizeF(4, 2)},
        {"device-independent bitmap",
         uR"({\pict\dibitmap0\picwgoal45\pichgoal30 )"_s + hex(dib) + u'}',
         QSize(3, 2),
         QColor(0, 200, 0),
         QSizeF(3, 2)},
        {"metafile holding a bitmap (site logo)",
         uR"({\pict{\*\picprop}\wmetafile8\picw1879\pich2170\picwgoal1065\pichgoal1230 )"_s
             + hex(wmf) + u'}',
         QSize(2, 2),
         QColor(0, 0, 255),
         QSizeF(71, 82)},
        {"metafile without a bitmap: placeholder of the goal size",
         uR"({\pict\wmetafile8\picw2143\pich2116\picwgoal1215\pichgoal1200 )"_s
             + hex(richtext::test::wmfWithoutBitmap()) + u'}',
         QSize(),
         QColor(),
         QSizeF(81, 80)},
        {"enhanced metafile: placeholder",
         uR"({\pict\emfblip\picwgoal300\pichgoal150 0102})"_s,
         QSize(),
         QColor(),
         QSizeF(20, 10)},
        {"object shown from its result",
         uR"({\object\objemb{\*\objclass Paint.Picture}\objw1140\objh1109{\*\objdata 01050000020000000e000000})"
         uR"({\result{\pict\wmetafile8\picw2010\pich1957\picwgoal1140\pichgoal1109 )"_s
             + hex(wmf) + u"}}}",
         QSize(2, 2),
         QColor(0, 0, 255),
         QSizeF(76, 1109.0 / 15)},
        {"shape picture read, its duplicate not",
         uR"({\*\shppict{\pict\pngblip )"_s + hex(pngBytes)
             + uR"(}}{\nonshppict{\pict\dibitmap0 )"_s + hex(dib) + u"}}",
         QSize(4, 2),
         QColor(255, 0, 0),
         QSizeF(4, 2)},
        {"binary picture data",
         uR"({\pict\pngblip\bin)"_s + QString::number(pngBytes.size()) + u' '
             + QString::fromLatin1(pngBytes) + u'}',
         QSize(4, 2),
         QColor(255, 0, 0),
         QSizeF(4, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        richtext::readRtf(u"{\\rtf1\\ansi a"_s + c.pict + u"b}"_s, doc);
        // The letters on both sides prove that the group gave exactly one object character and
        // that reading went on correctly behind it. That matters most for \bin, whose data may
        // contain braces and backslashes.
        ASSERT_EQ(doc.toPlainText(), u"a\ufffcb"_s);
        // The first fragment is the "a"; stepping the iterator once reaches the picture.
        const QTextFragment f = (++doc.begin().begin()).fragment();
        ASSERT_TRUE(f.charFormat().isImageFormat());
        const QTextImageFormat imf = f.charFormat().toImageFormat();
        EXPECT_NEAR(imf.width(), c.shown.width(), 0.01);
        EXPECT_NEAR(imf.height(), c.shown.height(), 0.01);
        const QImage image = richtext::pictureOf(doc, imf.name());
        // Holds for placeholders too: a picture that cannot be drawn still has an image under its
        // name, so the layout keeps its space.
        ASSERT_FALSE(image.isNull());
        // A default QSize is invalid, so the placeholder cases skip the pixel checks and rest on
        // the shown size and a non-null image.
        if (c.pixels.isValid()) {
            EXPECT_EQ(image.size(), c.pixels);
            EXPECT_EQ(image.pixelColor(c.pixels.width() / 2, c.pixels.height() / 2).rgb(),
                      c.colour.rgb());
        }
    }
}

TEST(RtfReader, BulletsAndNumbering)
{
    Document doc;
    // No list table is given, so \ls1 and \ls2 have nothing to refer to and the kind of list has
    // to come from the \listtext itself: "1." means decimal, and character B7 in the Symbol font
    // means a bullet. The older \pn groups name the kind directly.
    richtext::readRtf(
        uR"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}})"
        uR"({\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-720\li720 one\par)"
        uR"({\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-720\li720 two\par)"
        uR"(\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}first\par)"
        uR"(\pard{\pntext a.\tab}{\*\pn\pnlvlbody\pnlcltr{\pntxta .}}\ilvl1 sub\par)"
        uR"(\pard{\listtext\pard\plain 1.\tab}\ls1\ilvl0 word list\par)"
        uR"(\pard{\listtext\pard\plain\f1 \'b7\tab}\ls2 word bullet\par)"
        uR"(\pard plain})"_s,
        doc);
    const auto b = blocks(doc);
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(b[0].text(), u"one"_s); // the list text is not part of the paragraph
    ASSERT_NE(b[0].textList(), nullptr);
    // Same list object, not just the same style. Two separate lists would look alike for bullets,
    // but numbered items would each start again at 1.
    EXPECT_EQ(b[0].textList(), b[1].textList());
    EXPECT_EQ(b[0].textList()->format().style(), QTextListFormat::ListDisc);
    ASSERT_NE(b[2].textList(), nullptr);
    EXPECT_EQ(b[2].textList()->format().style(), QTextListFormat::ListDecimal);
    ASSERT_NE(b[3].textList(), nullptr);
    EXPECT_EQ(b[3].textList()->format().style(), QTextListFormat::ListLowerAlpha);
    // \ilvl counts from 0 while Qt's list indent counts from 1, so \ilvl1 becomes indent 2.
    EXPECT_EQ(b[3].textList()->format().indent(), 2);
    ASSERT_NE(b[4].textList(), nullptr);
    EXPECT_EQ(b[4].textList()->format().style(), QTextListFormat::ListDecimal);
    ASSERT_NE(b[5].textList(), nullptr);
    EXPECT_EQ(b[5].textList()->format().style(), QTextListFormat::ListDisc);
    // \pard resets the paragraph properties, and with them the list membership.
    EXPECT_EQ(b[6].textList(), nullptr);
}

// The table that the Insert Table command composes, put where a placeholder stood.
QString insertedTable(int rows, int cols, int width, bool centred)
{
    QString t = uR"(\par \trowd)"_s;
    if (centred) {
        t += uR"(\trqc)"_s;
    }
    t += uR"(\trgaph108\trleft36)"_s;
    int edge = 36;
    for (int c = 0; c < cols; ++c) {
        // \cellx gives the right edge of a cell and not its width, so the widths add up from the
        // left indent of 36: a width of 3500 gives 3536 and then 7036.
        edge += width;
        t += uR"(\cellx)"_s + QString::number(edge);
    }
    t += uR"(\pard)"_s;
    for (int r = 0; r < rows; ++r) {
        t += uR"(\intbl)"_s;
        for (int c = 0; c < cols; ++c) {
            t += uR"( \cell)"_s;
        }
        t += u"\\row\r\n"_s;
    }
    // \pard leaves the table and \par adds an empty paragraph, so the text that follows starts in
    // a second paragraph after the table. The line ends are not text.
    return t + u"\\pard\r\n\\par\r\n"_s;
}

TEST(RtfReader, InsertedTables)
{
    struct Case
    {
        int rows;
        int cols;
        int width;
        bool centred;
    };
    const Case cases[] = {{2, 2, 3500, true}, {1, 1, 1600, false}, {22, 22, 350, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        Document doc;
        richtext::readRtf(u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}before"_s
                              + insertedTable(c.rows, c.cols, c.width, c.centred) + u"after}"_s,
                          doc);
        // The expected dump is built from the same numbers in document units: \trleft36 / 15 =
        // 2.40, \trgaph108 / 15 = 7.20, and a width of 3500 gives 233.33 per column. The a values
        // are Qt alignment flags, where 1 is left and 4 is centred.
        QString expected = u"P a1 m0.00/0.00/0.00/0.00/0.00 mark(12.00) {before|Arial 12.00}\n"_s;
        expected += u"T "_s + QString::number(c.rows) + u'x' + QString::number(c.cols)
                    + (c.centred ? u" a4"_s : u" a0"_s) + u" left2.40 pad7.20 border0.00 w"_s;
        for (int i = 0; i < c.cols; ++i) {
            expected += u' ' + QString::number(c.width / 15.0, 'f', 2);
        }
        const QString dump = richtext::test::describe(doc);
        // Only the start and the end are compared. In between the dump describes the cells, which
        // number 484 for the largest table.
        EXPECT_TRUE(dump.startsWith(expected)) << dump.left(400).toStdString();
        EXPECT_TRUE(
            dump.endsWith(u"P a1 m0.00/0.00/0.00/0.00/0.00 mark(12.00)\n"
                          u"P a1 m0.00/0.00/0.00/0.00/0.00 mark(12.00) {after|Arial 12.00}\n"_s))
            << dump.right(300).toStdString();
    }
}

TEST(RtfReader, TablesWithContentBordersAndUnevenRows)
{
    Document doc;
    richtext::readRtf(
        uR"({\rtf1{\fonttbl{\f0 Arial;}}\trowd\trgaph70\clbrdrt\brdrs\brdrw15\clbrdrb\brdrs\brdrw15\cellx2000)"
        uR"(\clbrdrt\brdrs\brdrw15\cellx4000\pard\intbl a\par b\cell {\b c}\cell\row)"
        uR"(\trowd\trgaph70\cellx3000\intbl d\cell\row\pard end\par})"_s,
        doc);
    QTextTable *t = nullptr;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        // currentFrame() is null where the iterator stands on a plain paragraph, and qobject_cast
        // passes null through, so paragraphs are skipped without a separate test.
        if (auto *tt = qobject_cast<QTextTable *>(it.currentFrame())) {
            t = tt;
        }
    }
    ASSERT_NE(t, nullptr);
    // The rows' edges (2000 and 4000 twips, then 3000) make three columns: "c"
    // and "d" each span the two their edges cover, and the second row's last
    // column is empty.
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 3);
    // \brdrw15 is 15 twips, which is one unit.
    EXPECT_EQ(t->format().border(), 1.0);
    const QTextTableCell first = t->cellAt(0, 0);
    EXPECT_EQ(first.columnSpan(), 1);
    // The \par inside the cell must split the cell and not end it, so its first and last positions
    // lie in different paragraphs.
    EXPECT_EQ(doc.findBlock(first.firstPosition()).text(), u"a"_s);
    EXPECT_EQ(doc.findBlock(first.lastPosition()).text(), u"b"_s);
    const QTextTableCell bold = t->cellAt(0, 1);
    EXPECT_EQ(bold.columnSpan(), 2);
    EXPECT_EQ(bold.firstCursorPosition().block().text(), u"c"_s);
    EXPECT_EQ(t->cellAt(1, 0).columnSpan(), 2);
    EXPECT_EQ(t->cellAt(1, 0).firstCursorPosition().block().text(), u"d"_s);
    EXPECT_EQ(t->cellAt(1, 2).firstCursorPosition().block().text(), QString());
    EXPECT_TRUE(doc.toPlainText().endsWith(u"end\n"_s));
}

TEST(RtfReader, NotRtfAndTooLargeAreErrors)
{
    Document doc;
    // Text is put in beforehand so that the check after the failed reads can show they leave the
    // document as it was; an empty document could not tell.
    QTextCursor(&doc).insertText(u"kept"_s);
    EXPECT_THROW(richtext::readRtf(u"plain text"_s, doc), richtext::RtfError);
    EXPECT_THROW(richtext::readRtf(QString(), doc), richtext::RtfError);
    QString big = u"{\\rtf1 "_s;
    // The filler alone is as long as the limit, so the seven characters of the header in front of
    // it take the text over.
    big += QString(richtext::kMaxRtfSize, u'a');
    EXPECT_THROW(richtext::readRtf(big, doc), richtext::RtfError);
    EXPECT_EQ(doc.toPlainText(), u"kept"_s);
    // Leading blanks, line ends and a UTF-8 byte order mark may stand before the opening, but a
    // cut-off opening is not accepted.
    EXPECT_TRUE(richtext::looksLikeRtf(u"  \r\n{\\rtf1}"_s));
    EXPECT_TRUE(richtext::looksLikeRtf(QByteArray("\xEF\xBB\xBF{\\rtf1}")));
    EXPECT_FALSE(richtext::looksLikeRtf(u"{\\rt"_s));
}

TEST(RtfReader, InsertAtCursorReplacesTheSelectionAndBringsPictures)
{
    Document doc;
    QTextCursor c(&doc);
    c.insertText(u"abcXYZdef"_s);
    c.setPosition(3);
    // Keeping the anchor at 3 while moving to 6 selects "XYZ", the part the insertion must
    // replace.
    c.setPosition(6, QTextCursor::KeepAnchor);
    QImage png(2, 2, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    richtext::insertRtf(uR"({\rtf1 {\b 1}{\pict\pngblip )"_s + hex(bytes) + u"}}"_s, c);
    EXPECT_EQ(doc.toPlainText(), u"abc1\ufffcdef"_s);
    QTextImageFormat imf;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat()) {
            imf = it.fragment().charFormat().toImageFormat();
        }
    }
    ASSERT_TRUE(imf.isValid());
    // insertRtf() is given just the cursor, so the picture has to be registered with the cursor's
    // own document. If only the text came over, the name in the format would lead to no image.
    EXPECT_FALSE(richtext::pictureOf(doc, imf.name()).isNull());
}

} // namespace

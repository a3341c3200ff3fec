// RTF as other word processors write it: code pages, symbol fonts, tables inside
// cells, merged cells, footnotes, and the damage they leave. Every fixture is read
// to its exact text, and keeps its text, tables and pictures through a write and
// a second read.
#include "DocDump.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "support/QtPrinters.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>
#include <string_view>

using namespace Qt::StringLiterals;
using richtext::Document;

namespace {

// One text per code page, as a Windows word processor writes it: \'hh escapes
// of the code page's bytes, two escapes for each two-byte character (or the
// second byte as a letter when it is one, as some writers do).
struct CodePageCase
{
    int codePage;
    int charset; // the \fcharset that names the same code page
    // Goes into the RTF body as it stands, so it has to be plain ASCII with no bare brace;
    // asFileBytes also narrows its characters to single bytes.
    QString escapes;
    // The expected text without its end: the tests add a newline, because the \par that closes the
    // paragraph leaves an empty one after it.
    QString text;
};

// Each row is read four ways: by \ansicpg, by the font's \fcharset, as raw bytes, and pasted at a
// cursor. The 932 row mixes character lengths on purpose: \'81A is the pair 81 41, a comma, while
// \'b6\'de\'bd right after it are three one-byte characters, so a reader that simply joins bytes
// in twos goes out of step. It also holds \'95\'5c, whose second byte is the code of a backslash.
const CodePageCase kCodePages[] = {
    {874,
     222,
     uR"(\'b5\'d1\'ba\'bb\'a1\'b5\'d4 \'e4\'c1\'e8\'be\'ba\'a1\'e9\'cd\'b9)"_s,
     u"ตับปกติ ไม่พบก้อน"_s},
    {932,
     128,
     uR"(\'8a\'cc\'91\'9f\'82\'cc\'95\'5c\'96\'ca\'82\'cd\'95\'bd\'8a\'8a\'81A\'b6\'de\'bd\'91\'9c\'82\'c8\'82\'b5)"_s,
     u"肝臓の表面は平滑、ｶﾞｽ像なし"_s},
    {936,
     134,
     uR"(\'b8\'ce\'d4\'e0\'b4\'f3\'d0\'a1\'d5\'fd\'b3\'a3\'a3\'ac\'ce\'b4\'bc\'fb\'d2\'ec\'b3\'a3)"_s,
     u"肝脏大小正常，未见异常"_s},
    {949,
     129,
     uR"(\'b0\'a3 \'c5\'a9\'b1\'e2 \'c1\'a4\'bb\'f3, \'c1\'be\'b1\'ab \'be\'f8\'c0\'bd)"_s,
     u"간 크기 정상, 종괴 없음"_s},
    {950,
     136,
     uR"(\'a8x\'c5\'a6\'a4j\'a4p\'a5\'bf\'b1`\'a1A\'a5\'bc\'a8\'a3\'b2\'a7\'b1`)"_s,
     u"肝臟大小正常，未見異常"_s},
    {1250,
     238,
     uR"(\'8elu\'e8n\'edk bez kamen\'f9, j\'e1tra v norm\'ec)"_s,
     u"Žlučník bez kamenů, játra v normě"_s},
    {1251,
     204,
     uR"(\'cf\'e5\'f7\'e5\'ed\'fc \'ed\'e5 \'f3\'e2\'e5\'eb\'e8\'f7\'e5\'ed\'e0)"_s,
     u"Печень не увеличена"_s},
    {1252,
     0,
     uR"(H\'edgado normal, 37\'b0C \'96 \'absin c\'e1lculos\'bb)"_s,
     u"Hígado normal, 37°C – «sin cálculos»"_s},
    {1253,
     161,
     uR"(\'b9\'f0\'e1\'f1 \'f6\'f5\'f3\'e9\'ef\'eb\'ef\'e3\'e9\'ea\'fc \'f3\'e5 \'ec\'dd\'e3\'e5\'e8\'ef\'f2)"_s,
     u"Ήπαρ φυσιολογικό σε μέγεθος"_s},
    {1254,
     162,
     uR"(Karaci\'f0er normal, \'fei\'felik yok; \'ddnce ba\'f0\'fdrsak)"_s,
     u"Karaciğer normal, şişlik yok; İnce bağırsak"_s},
    {1255, 177, uR"(\'eb\'e1\'e3 \'e1\'e2\'e5\'e3\'ec \'fa\'f7\'e9\'ef)"_s, u"כבד בגודל תקין"_s},
    {1256,
     178,
     uR"(\'c7\'e1\'df\'c8\'cf \'d8\'c8\'ed\'da\'ed \'c7\'e1\'cd\'cc\'e3)"_s,
     u"الكبد طبيعي الحجم"_s},
    {1257,
     186,
     uR"(Kepenys normalaus dyd\'feio, tul\'feies p\'fbsl\'eb)"_s,
     u"Kepenys normalaus dydžio, tulžies pūslė"_s},
    // Vietnamese writes some tones as combining marks after the letter.
    {1258, 163, uR"(Gan bi\'ccnh th\'fd\'f5\'ccng)"_s, u"Gan bi\u0300nh th\u01b0\u01a1\u0300ng"_s},
};

// The font names no character set, so \ansicpg alone can select the code page. The space after
// \fs20 ends that control word and is not part of the text.
QString codePageDocument(const CodePageCase &c)
{
    return uR"({\rtf1\ansi\ansicpg)"_s + QString::number(c.codePage)
           + uR"(\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 )"_s + c.escapes + uR"(\par})"_s;
}

// The same text in a 1252 document, in a font whose character set names the code page.
QString charsetDocument(const CodePageCase &c)
{
    // \ansicpg and \f0 both say 1252 here, so the expected text comes out only if the reader
    // follows the \fcharset of \f1. For the 1252 row itself, character set 0, the two agree.
    return uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
           uR"({\f1\fnil\fcharset)"_s
           + QString::number(c.charset) + uR"( Arial;}}\f1\fs20 )"_s + c.escapes + uR"(\par})"_s;
}

// The same document as the bytes of a file: every \'hh escape of a byte from
// 0x80 up a raw byte.
QByteArray asFileBytes(const QString &rtf)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // Read ahead of the test for an escape: anything that is not two hex digits, or a position
        // near the end of the text, gives 0 and falls through to the plain copy.
        const int value = rtf.mid(i + 2, 2).toInt(nullptr, 16);
        // Escapes below 0x80 stay escapes. In the 932 row \'95\'5c becomes the raw byte 95
        // followed by the four characters \'5c; a raw 5c would be a backslash and start a control
        // word. That row therefore also tests a lead byte written raw with its second byte
        // escaped.
        if (rtf.mid(i, 2) == uR"(\')"_s && value >= 0x80) {
            bytes.append(static_cast<char>(value));
            // Three here and one from the loop step over the four characters of the escape.
            i += 3;
        } else {
            bytes.append(static_cast<char>(rtf.at(i).unicode()));
        }
    }
    return bytes;
}

// A 1x1 red bitmap.
const QString kPicture = uR"({\pict\dibitmap0\picwgoal150\pichgoal150 )"
                         uR"(280000000100000001000000010018000000000004000000)"
                         uR"(00000000000000000000000000000000)"
                         uR"(0000ff00})"_s;

struct Fixture
{
    // Shown when an expectation fails, and the key that fixtureRtf looks up, so a fixture used by
    // another test needs a name of its own and a rename has to be made in both places.
    const char *name;
    QString rtf;
    // What toPlainText() gives: a newline between paragraphs and between cells, U+FFFC for a
    // picture. A fixture with a table starts with a newline, for the empty paragraph that stands
    // before the table.
    QString text;
    // Counted at every depth, so a table inside a cell makes this 2.
    int tables = 0;
    int pictures = 0;
};

std::vector<Fixture> fixtures()
{
    std::vector<Fixture> out;
    for (const CodePageCase &c : kCodePages) {
        out.push_back({"code page", codePageDocument(c), c.text + u'\n'});
    }
    // The same six bytes are read twice: as Cyrillic in \f0, which takes 1251 from the document,
    // and as accented Latin letters in \f1, whose character set 0 means 1252. The last \'e9 comes
    // after the groups have closed, so it has to be Cyrillic again. The escapes in the name of \f3
    // belong to the font table and must not reach the text.
    out.push_back(
        {"each run in its font's character set; a font without one takes the document's",
         uR"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fswiss\fcharset0 Arial;})"
         uR"({\f2\froman\fcharset161 Times;}{\f3\fnil\fcharset128 \'82\'6c\'82\'72 Mincho;}})"
         uR"(\f0 \'cf\'e5\'f7\'e5\'ed\'fc {\f1 \'cf\'e5\'f7\'e5\'ed\'fc} {\f2 \'e1\'e2} {\f3 \'93\'fa\'96\'7b})"
         uR"( \'e9\par})"_s,
         u"Печень Ïå÷åíü αβ 日本 й\n"_s});
    out.push_back({"a code page that is not read stays 1252",
                   uR"({\rtf1\ansi\ansicpg99999 caf\'e9\par})"_s,
                   u"café\n"_s});
    out.push_back({"second byte written as an escaped symbol",
                   uR"({\rtf1\ansi\ansicpg932 \'95\\\'96\{\par})"_s,
                   u"表本\n"_s});
    // The lead byte 93 is left alone twice, first by a closing brace and then by \par. Each time
    // it becomes U+FFFD, and what follows survives: the letter b, whose code could pass for a
    // second byte, is not swallowed. The last 93 fa is whole and reads normally. With no final
    // \par the text ends without a newline.
    out.push_back({"two-byte character cut by a group or a paragraph",
                   uR"({\rtf1\ansi\ansicpg932 a{\'93}b\'93\par c\'93\'fa})"_s,
                   u"a\ufffdb\ufffd\nc日"_s});
    // \* makes a group skippable only as its first word. The first group starts with \i0, so its
    // text is kept; the second starts with \* and goes.
    out.push_back({"ignorable mark after other words of the group",
                   uR"({\rtf1 {\i0\*\cs7\f2 The quick brown fox}{\*\cs8 skipped}\par})"_s,
                   u"The quick brown fox\n"_s});
    // The skipped group sits 300 groups down. Two spaces remain where it stood, one from each
    // side, and the 300 closing braces have to lead back exactly to the document's own level for "
    // tail" to be read as its text.
    out.push_back({"ignorable group past the depth limit",
                   u"{\\rtf1 "_s + u"{"_s.repeated(300) + uR"(before {\*\htmltag84 <x>} after)"_s
                       + u"}"_s.repeated(300) + u" tail}"_s,
                   u"before  after tail"_s});
    // The second of the two braces has no group to close, yet the report goes on behind it. The
    // fixture with bytes after the closing brace is the opposite case, where what follows is
    // dropped; a change to how the end is found has to satisfy both.
    out.push_back({"stray close of the document",
                   uR"({\rtf1 Findings normal.\par}}Impression: no change.\par})"_s,
                   u"Findings normal.\nImpression: no change.\n"_s});
    out.push_back({"second document appended",
                   uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}First part.\par})"
                   uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}Second part.\par})"
                   u"\r\n"_s,
                   u"First part.\nSecond part.\n"_s});
    // The inner row's definition comes after its cells, in \nesttableprops, so the reader has to
    // hold N1 and N2 until \nestrow. The \par in \nonesttables is meant for readers without nested
    // tables and must add no paragraph. In the expected text the empty line after "Outer A" is the
    // paragraph that stands before the inner table in the second cell.
    out.push_back(
        {"table inside a cell, with a picture",
         uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\trowd\cellx3000\cellx6000)"
         uR"(\pard\intbl Outer A\cell)"
         uR"(\pard\intbl\itap2 N1\nestcell N2)"_s
             + kPicture
             + uR"(\nestcell)"
               uR"({\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par})"
               uR"(\pard\intbl\itap2 N3\nestcell N4\nestcell)"
               uR"({\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par})"
               uR"(\pard\intbl\itap1 after\cell)"
               uR"(\pard\intbl{\trowd\cellx3000\cellx6000\row})"
               uR"(\pard After table.\par})"_s,
         u"\nOuter A\n\nN1\nN2\ufffc\nN3\nN4\nafter\nAfter table.\n"_s,
         2,
         1});
    // \chftn becomes a number both at the mark and inside the note, and the notes move behind the
    // body after an empty paragraph. The first note stands inside the group of its mark and has no
    // \par; the second follows its mark and ends with one. Neither form may join two notes or
    // leave an empty paragraph at the end.
    out.push_back(
        {"footnotes",
         uR"({\rtf1\ansi Liver normal.{\cs15\super\chftn{\footnote\pard\plain)"
         uR"({\cs15\super\chftn} Measured on ultrasound.}}\par )"
         uR"(Spleen normal.{\super\chftn}{\footnote\pard\plain{\super\chftn} Second note.)"
         uR"(\par Its second paragraph.\par}\par})"_s,
         u"Liver normal.1\nSpleen normal.2\n\n1 Measured on ultrasound.\n"
         u"2 Second note.\nIts second paragraph."_s});
    out.push_back({"symbol fonts",
                   uR"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1\froman\fcharset2 Symbol;})"
                   uR"({\f2\fnil\fcharset2 Wingdings;}}Size 5 {\f1 m}m, {\f1\'b1}2{\f1\'b0}, )"
                   uR"({\f1 a b g D W \'a3 \'b3 \'b4 \'ae\u-3988?}{\f2\'fc}\par})"_s,
                   u"Size 5 μm, ±2°, α β γ Δ Ω ≤ ≥ × →λ\uf0fc\n"_s});
    // Every row still writes three \cell marks, the covered cells being empty. They must not show
    // up as empty lines: after "Wide" comes "C1", and after "C2" comes "B3".
    out.push_back({"merged cells",
                   uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}})"
                   uR"(\trowd\clmgf\cellx2000\clmrg\cellx4000\cellx6000)"
                   uR"(\pard\intbl Wide\cell\pard\intbl\cell\pard\intbl C1\cell\row)"
                   uR"(\trowd\clvmgf\cellx2000\cellx4000\cellx6000)"
                   uR"(\pard\intbl Tall\cell\pard\intbl B2\cell\pard\intbl C2\cell\row)"
                   uR"(\trowd\clvmrg\cellx2000\cellx4000\cellx6000)"
                   uR"(\pard\intbl\cell\pard\intbl B3\cell\pard\intbl C3\cell\row)"
                   uR"(\pard\par})"_s,
                   u"\nWide\nC1\nTall\nB2\nC2\nB3\nC3\n\n"_s,
                   1});
    out.push_back({"a cell as wide as two by its edges alone",
                   uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}})"
                   uR"(\trowd\cellx2000\cellx4000\cellx6000)"
                   uR"(\pard\intbl A\cell\pard\intbl B\cell\pard\intbl C\cell\row)"
                   uR"(\trowd\cellx4000\cellx6000)"
                   uR"(\pard\intbl Wide\cell\pard\intbl D\cell\row)"
                   uR"(\pard\par})"_s,
                   u"\nA\nB\nC\nWide\nD\n\n"_s,
                   1});
    // \* tells a reader to skip a group it does not know, but \footnote is known, so these notes
    // are read just as those without the mark.
    out.push_back(
        {"footnotes in ignorable groups, numbered in order",
         uR"({\rtf1\ansi Liver normal.{\super\chftn}{\*\footnote\pard\plain{\super\chftn})"
         uR"( First note.}\par Spleen normal.{\super\chftn}{\*\footnote\pard\plain)"
         uR"({\super\chftn} Second note.}\par Kidneys normal.{\super\chftn})"
         uR"({\*\footnote\pard\plain{\super\chftn} Third note.}\par})"_s,
         u"Liver normal.1\nSpleen normal.2\nKidneys normal.3\n\n1 First note.\n"
         u"2 Second note.\n3 Third note."_s});
    // The third item has no \listtext, so its 12 has to be counted on from the two before it. The
    // first two carry theirs and must not get a second number. A list that does not start from 1
    // keeps its numbers in the paragraph's text, which is why they appear here.
    out.push_back(
        {"list numbered from 10 by its definition",
         uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}})"
         uR"({\*\listtable{\list\listtemplateid5{\listlevel\levelnfc0\levelstartat10)"
         uR"({\leveltext\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}{\listname ;}\listid77}})"
         uR"({\*\listoverridetable{\listoverride\listid77\listoverridecount0\ls1}})"
         uR"(\pard{\listtext 10.\tab}\ls1\li720\fi-360 First\par)"
         uR"({\listtext 11.\tab}\ls1\li720\fi-360 Second\par)"
         uR"(\ls1\li720\fi-360 Third\par\pard After.\par})"_s,
         u"10.\tFirst\n11.\tSecond\n12.\tThird\nAfter.\n"_s});
    // \ls1 points to no list table here, so the start, the style and the punctuation all have to
    // come from "10." in the first item's list text.
    out.push_back({"list numbered from 10 only by its items' own list text",
                   uR"({\rtf1\ansi\pard{\listtext 10.\tab}\ls1\li720\fi-360 First\par)"
                   uR"({\listtext 11.\tab}\ls1\li720\fi-360 Second\par)"
                   uR"(\ls1\li720\fi-360 Third\par\pard After.\par})"_s,
                   u"10.\tFirst\n11.\tSecond\n12.\tThird\nAfter.\n"_s});
    out.push_back({"letters from c only by the items' own list text",
                   uR"({\rtf1\ansi\pard{\listtext c)\tab}\ls4\li720\fi-360 Gamma\par)"
                   uR"({\listtext d)\tab}\ls4\li720\fi-360 Delta\par})"_s,
                   u"c)\tGamma\nd)\tDelta\n"_s});
    out.push_back({"bytes after the document's closing brace",
                   u"{\\rtf1\\ansi Findings normal.\\par}\u0001\u00ffgarbage PK\u0003"_s,
                   u"Findings normal.\n"_s});
    // \pnstart is repeated in each paragraph but sets only where the list begins: the last two
    // both say 4 and read iv and v. Those two have no \pntext, so their numbers are worked out
    // from \pnlcrm and the start. The \pard between the pairs ends the first list.
    out.push_back(
        {"lists numbered from other numbers in the older form",
         uR"({\rtf1\ansi{\pntext 10.\tab}{\*\pn\pnlvlbody\pndec\pnstart10{\pntxta .}})"
         uR"(\li720\fi-360 First\par{\pntext 11.\tab}{\*\pn\pnlvlbody\pndec\pnstart10)"
         uR"({\pntxta .}}\li720\fi-360 Second\par\pard)"
         uR"({\*\pn\pnlvlbody\pnlcrm\pnstart4{\pntxta .}}\li720\fi-360 Fourth\par)"
         uR"({\*\pn\pnlvlbody\pnlcrm\pnstart4{\pntxta .}}\li720\fi-360 Fifth\par\pard})"_s,
         u"10.\tFirst\n11.\tSecond\niv.\tFourth\nv.\tFifth\n"_s});
    out.push_back(
        {"hyperlink field",
         uR"({\rtf1\ansi See {\field{\*\fldinst{HYPERLINK "https://example.org/guide?a=1" }})"
         uR"({\fldrslt{\ul\cf1 the guideline}}} here.\par})"_s,
         u"See the guideline here.\n"_s});
    // Were \f-1 taken as the Symbol entry, "def" would come out as Greek letters, as \f1 does in
    // the symbol font fixture. It has to stay as written.
    out.push_back({"font table with negative font numbers",
                   uR"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f-1\fcharset2 Symbol;})"
                   uR"({\f-2\fnil\fcharset2 Wingdings;}}\f0 abc {\f-1 def} ghi\par})"_s,
                   u"abc def ghi\n"_s});
    // The footer comes before the body in the RTF but after it in the document. The empty line
    // before "Confidential" is the body's own last paragraph, left by its \par, while the \footerf
    // group holds nothing but an empty paragraph and adds none.
    out.push_back({"page headers and footers as paragraphs before and after the body",
                   uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\headerf\pard First page header\par})"
                   uR"({\header\pard Radiology Department\par}{\footer\pard Confidential\par})"
                   uR"({\footerf\pard\plain\par}\pard Body text.\par})"_s,
                   u"First page header\nRadiology Department\nBody text.\n\nConfidential"_s});
    // With no body at all the header's text must still be kept; the newline stands before the
    // empty body paragraph.
    out.push_back({"whole text in a header",
                   uR"({\rtf1\ansi{\header\pard Only in the header\par}})"_s,
                   u"Only in the header\n"_s});
    return out;
}

// Each paragraph as "<its list item's number> <its text>", "-" for no list item.
QStringList foreignRtfListItems(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextList *list = b.textList();
        // itemText() gives the number with its punctuation, such as "2." or "b)". A number held as
        // ordinary text would show up behind the dash instead, as in "- 10." and the rest, so this
        // line tells a real list from one that merely looks like it.
        out << (list ? list->itemText(b) : u"-"_s) + u' ' + b.text();
    }
    return out;
}

// Builds the whole set again on each call and returns a copy of the first match. An unknown name
// fails the test without stopping it and gives an empty string, so the caller's own checks run on
// an empty document.
QString fixtureRtf(std::string_view name)
{
    for (const Fixture &f : fixtures()) {
        if (f.name == name) {
            return f.rtf;
        }
    }
    ADD_FAILURE() << "no fixture " << name;
    return {};
}

TEST(ForeignRtf, EachFixtureReadsAsItsTextAndKeepsItThroughAWrite)
{
    for (const Fixture &f : fixtures()) {
        // The code page fixtures share one name, so the first 60 characters of the RTF, which
        // include \ansicpg, tell them apart.
        SCOPED_TRACE(::testing::Message() << f.name << ' ' << f.rtf.left(60).toStdString());
        Document doc;
        richtext::readRtf(f.rtf, doc);
        EXPECT_EQ(doc.toPlainText(), f.text);
        EXPECT_EQ(richtext::test::countTables(doc.rootFrame()), f.tables);
        EXPECT_EQ(richtext::test::countPictures(doc), f.pictures);

        Document back;
        richtext::readRtf(richtext::writeRtf(doc), back);
        // Compared with the fixture's text and not with the first document, so an error that both
        // readings share still shows.
        EXPECT_EQ(back.toPlainText(), f.text);
        EXPECT_EQ(richtext::test::countTables(back.rootFrame()), f.tables);
        EXPECT_EQ(richtext::test::countPictures(back), f.pictures);
    }
}

// A list that only its items' own list text numbers, from 1, is a list of the
// document, and stays one through a write; the empty paragraph after the last
// item's mark is no item of it.
TEST(ForeignRtf, ListNumberedOnlyByItsListTextIsAListAndStaysOne)
{
    const QString rtf = uR"({\rtf1\ansi\pard{\listtext 1.\tab}\ls2\li720\fi-360 First\par)"
                        uR"({\listtext 2.\tab}\ls2\li720\fi-360 Second\par})"_s;
    const QStringList expected{u"1. First"_s, u"2. Second"_s, u"- "_s};
    Document doc;
    richtext::readRtf(rtf, doc);
    EXPECT_EQ(foreignRtfListItems(doc), expected);
    Document back;
    richtext::readRtf(richtext::writeRtf(doc), back);
    EXPECT_EQ(foreignRtfListItems(back), expected);
}

// A numbered list with a nested level, as a word processor writes it, with and
// without its list table: each item keeps the number its list text shows ("2."
// after the "a)" and "b)" of the level below, and the ")" after the letters),
// read, written and read again; the numbers a print draws are these items'.
TEST(ForeignRtf, NestedListKeepsTheNumbersItsListTextShows)
{
    const QString items = uR"(\pard{\listtext 1.\tab}\ls1\ilvl0\li720\fi-360 Findings\par)"
                          uR"({\listtext a)\tab}\ls1\ilvl1\li1440\fi-360 Lungs clear.\par)"
                          uR"({\listtext b)\tab}\ls1\ilvl1\li1440\fi-360 Heart normal.\par)"
                          uR"({\listtext 2.\tab}\ls1\ilvl0\li720\fi-360 Impression\par)"
                          uR"({\listtext a)\tab}\ls1\ilvl1\li1440\fi-360 No change.\par)"
                          uR"({\listtext 3.\tab}\ls1\ilvl0\li720\fi-360 Advice\par)"
                          uR"(\pard After.\par})"_s;
    // Level 0 counts in figures with a full stop, level 1 in small letters with a closing bracket.
    // \ls1 in the items reaches this definition through the override table, which maps it to list
    // 88.
    const QString listTable
        = uR"({\*\listtable{\list\listtemplateid9)"
          uR"({\listlevel\levelnfc0\levelstartat1{\leveltext\'02\'00.;}{\levelnumbers\'01;})"
          uR"(\fi-360\li720})"
          uR"({\listlevel\levelnfc4\levelstartat1{\leveltext\'02\'01);}{\levelnumbers\'01;})"
          uR"(\fi-360\li1440}{\listname ;}\listid88}})"
          uR"({\*\listoverridetable{\listoverride\listid88\listoverridecount0\ls1}})"_s;
    // "Impression" is 2 although two deeper items stand between it and 1, and the letters start
    // again at a) below it. The last line is the empty paragraph after the final \par.
    const QStringList expected{u"1. Findings"_s,
                               u"a) Lungs clear."_s,
                               u"b) Heart normal."_s,
                               u"2. Impression"_s,
                               u"a) No change."_s,
                               u"3. Advice"_s,
                               u"- After."_s,
                               u"- "_s};
    struct Case
    {
        const char *name;
        QString rtf;
    };
    const Case cases[] = {
        {"with its list table", u"{\\rtf1\\ansi"_s + listTable + items},
        {"with list text only", u"{\\rtf1\\ansi"_s + items},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        richtext::readRtf(c.rtf, doc);
        EXPECT_EQ(foreignRtfListItems(doc), expected);
        const QString written = richtext::writeRtf(doc);
        // Looks in the RTF itself, since a reader that counts for itself could hide a wrong number
        // in the list text. These three are the ones that need counting past the nested items, or
        // the bracket.
        for (const QString &shown : {u"2.\\tab"_s, u"3.\\tab"_s, u"b)\\tab"_s}) {
            EXPECT_TRUE(written.contains(shown)) << shown.toStdString() << written.toStdString();
        }
        Document back;
        richtext::readRtf(written, back);
        EXPECT_EQ(foreignRtfListItems(back), expected);
        // Written from the second document, not the first, so a numbering that shifts a little
        // with each save is caught.
        Document again;
        richtext::readRtf(richtext::writeRtf(back), again);
        EXPECT_EQ(foreignRtfListItems(again), expected);
    }
}

// A list counting from 10 that only its items' own list text numbers is
// written back as such a list: each item's number in its list text, not in
// its text, and read again it is the same document.
TEST(ForeignRtf, ListNumberedFromTenByItsListTextIsWrittenBackAsOne)
{
    const QString rtf = uR"({\rtf1\ansi\pard{\listtext 10.\tab}\ls1\li720\fi-360 First\par)"
                        uR"({\listtext 11.\tab}\ls1\li720\fi-360 Second\par\pard After.\par})"_s;
    Document doc;
    richtext::readRtf(rtf, doc);
    const QString written = richtext::writeRtf(doc);
    EXPECT_TRUE(written.contains(u"{\\listtext 10.\\tab}\\ls"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"{\\listtext 11.\\tab}\\ls"_s)) << written.toStdString();
    // The number is part of the paragraph's text in the document, so a writer that put out both
    // the list text and the whole paragraph would show it twice.
    EXPECT_FALSE(written.contains(u"10.\\tab First"_s)) << written.toStdString();
    EXPECT_EQ(richtext::test::describeRoundTrip(doc), richtext::test::describe(doc));

    // Its number typed over, a paragraph is written as the text it now holds.
    Document edited;
    richtext::readRtf(rtf, edited);
    QTextCursor c(edited.begin());
    // Four characters are the whole of "10." and its tab. insertText() replaces the selection, so
    // the paragraph now starts with "Ten: ", no longer matches its list number and has to be
    // written as plain text. The second item must keep 11 even though the one it counted from is
    // gone.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 4);
    c.insertText(u"Ten: "_s);
    Document back;
    richtext::readRtf(richtext::writeRtf(edited), back);
    EXPECT_EQ(back.toPlainText(), u"Ten: First\n11.\tSecond\nAfter.\n"_s);
}

TEST(ForeignRtf, CodePagesThroughFontCharsetsAndFileBytes)
{
    for (const CodePageCase &c : kCodePages) {
        SCOPED_TRACE(c.codePage);
        Document byCharset;
        richtext::readRtf(charsetDocument(c), byCharset);
        EXPECT_EQ(byCharset.toPlainText(), c.text + u'\n');
        // A file (or a copy from another program) holds the bytes themselves.
        Document fromBytes;
        richtext::readRtf(asFileBytes(codePageDocument(c)), fromBytes);
        EXPECT_EQ(fromBytes.toPlainText(), c.text + u'\n');
        Document pasted;
        QTextCursor cursor(&pasted);
        // Pasting goes through insertRtf into an empty document. It has to decode raw bytes by the
        // font's character set just as reading a file does, and keep the closing paragraph mark.
        richtext::insertRtf(asFileBytes(charsetDocument(c)), cursor);
        EXPECT_EQ(pasted.toPlainText(), c.text + u'\n');
    }
}

TEST(ForeignRtf, SymbolTextTakesTheDocumentFont)
{
    Document doc;
    richtext::readRtf(
        uR"({\rtf1\deff0{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}{\f2\fcharset2 Wingdings;}})"
        uR"({\f1 m}{\f2\'fc}})"_s,
        doc);
    auto it = doc.begin().begin();
    ASSERT_FALSE(it.atEnd());
    EXPECT_EQ(it.fragment().text(), u"μ"_s);
    // The Symbol byte has become an ordinary Greek letter, so it takes the default font \f0. The
    // Wingdings sign below has only a private code, which means nothing in another font, so it
    // must keep its own. The differing fonts are also what splits the paragraph into the two
    // fragments read here.
    EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList(), QStringList{u"Arial"_s});
    ++it;
    ASSERT_FALSE(it.atEnd());
    EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList(),
              QStringList{u"Wingdings"_s});
}

// Looks at direct child frames only. Given a table, it finds one inside that table's cells, since
// those are its child frames; without any it returns null, so callers assert first.
QTextTable *firstTable(const QTextFrame *frame)
{
    const QList<QTextFrame *> children = frame->childFrames();
    for (QTextFrame *child : children) {
        if (auto *t = qobject_cast<QTextTable *>(child)) {
            return t;
        }
    }
    return nullptr;
}

TEST(ForeignRtf, TableInsideACellIsReadAndWrittenInItsCell)
{
    Document doc;
    richtext::readRtf(fixtureRtf("table inside a cell, with a picture"), doc);
    QTextTable *outer = firstTable(doc.rootFrame());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->rows(), 1);
    EXPECT_EQ(outer->columns(), 2);
    QTextTable *inner = firstTable(outer);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(outer->cellAt(inner->firstPosition()).column(), 1) << "in the second cell";
    EXPECT_EQ(inner->rows(), 2);
    EXPECT_EQ(inner->columns(), 2);
    EXPECT_EQ(inner->cellAt(1, 1).firstCursorPosition().block().text(), u"N4"_s);
    // Edges at 1000 and 2000 twips make the second column 1000 wide, and 15 twips are one pixel at
    // 96 dots per inch, so about 66.7. If no widths were set, value(1) gives a default length and
    // the check fails without reading past the list.
    EXPECT_DOUBLE_EQ(inner->format().columnWidthConstraints().value(1).rawValue(), 1000.0 / 15);

    const QString rtf = richtext::writeRtf(doc);
    EXPECT_TRUE(rtf.contains(u"\\itap2"_s)) << rtf.toStdString();
    // Two rows of two cells: fewer would mean that inner cells were written as cells of the outer
    // table.
    EXPECT_EQ(rtf.count(u"\\nestcell"_s), 4);
    EXPECT_EQ(rtf.count(u"\\nestrow"_s), 2);
    EXPECT_EQ(richtext::test::describeRoundTrip(doc), richtext::test::describe(doc));
}

TEST(ForeignRtf, MergedCellsAreReadAndWrittenMerged)
{
    Document doc;
    richtext::readRtf(fixtureRtf("merged cells"), doc);
    QTextTable *t = firstTable(doc.rootFrame());
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rows(), 3);
    ASSERT_EQ(t->columns(), 3);
    EXPECT_EQ(t->cellAt(0, 0).columnSpan(), 2);
    // cellAt() on a covered place returns the cell that covers it, so its column is 0 here, and
    // two lines down its row is 1.
    EXPECT_EQ(t->cellAt(0, 1).column(), 0);
    EXPECT_EQ(t->cellAt(1, 0).rowSpan(), 2);
    EXPECT_EQ(t->cellAt(2, 0).row(), 1);
    EXPECT_EQ(t->cellAt(2, 1).firstCursorPosition().block().text(), u"B3"_s);

    const QString rtf = richtext::writeRtf(doc);
    for (const QString &word : {u"\\clmgf"_s, u"\\clmrg"_s, u"\\clvmgf"_s, u"\\clvmrg"_s}) {
        EXPECT_TRUE(rtf.contains(word)) << word.toStdString();
    }
    EXPECT_EQ(richtext::test::describeRoundTrip(doc), richtext::test::describe(doc));
}

TEST(ForeignRtf, OddMergeMarksNeverLoseText)
{
    struct Case
    {
        const char *name;
        QString rows;
        // The exact text, or "*" where the test asks only that both letters survive, wherever they
        // end up.
        QString text;
    };
    // In the first case \clmrg has no cell to its left to continue. In the second \clvmrg stands
    // under a cell two columns wide but is itself one wide, so the two cannot form a rectangle. In
    // both the mark has to give way and the cell keep its text.
    const Case cases[] = {
        {"continuation in the first column",
         uR"(\trowd\clmrg\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)"_s,
         u"\na\nb\n\n"_s},
        {"continuation below a cell of another width",
         uR"(\trowd\clmgf\cellx1000\clmrg\cellx2000\pard\intbl a\cell\cell\row)"
         uR"(\trowd\clvmrg\cellx1000\cellx2000\pard\intbl b\cell c\cell\row)"_s,
         u"\na\nb\nc\n\n"_s},
        {"text in a covered cell",
         uR"(\trowd\clmgf\cellx1000\clmrg\cellx2000\pard\intbl a\cell b\cell\row)"_s,
         u"*"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        richtext::readRtf(u"{\\rtf1"_s + c.rows + u"\\pard\\par}"_s, doc);
        const QString text = doc.toPlainText();
        if (c.text == u"*"_s) {
            EXPECT_TRUE(text.contains(u'a') && text.contains(u'b')) << text.toStdString();
        } else {
            EXPECT_EQ(text, c.text);
        }
        Document back;
        richtext::readRtf(richtext::writeRtf(doc), back);
        // Compared with the first reading, so the "*" case too must come back unchanged.
        EXPECT_EQ(back.toPlainText(), text);
    }
}

// Cells take the columns that the edges of every row make: a cell as wide as
// two cells of another row spans both, edges a writer rounded differently are
// one, and a row that gives no edges keeps its cells one a column.
TEST(ForeignRtf, CellsSpanTheColumnsTheirEdgesCover)
{
    struct Case
    {
        const char *name;
        QString rows;
        int columns;
        QList<QList<int>> spans; // of each row's cells, left to right
    };
    // In the crossing case the edges of both rows together are 2000, 3000, 4000 and 6000, four
    // columns: a runs to 3000 and covers two, d from 2000 to 4000 covers the middle two. In the
    // rounded case 1999 and 2005, and 4000 and 4010, have to count as the same edge, or there
    // would be four columns. In the last case the second row has one cell but still fills both
    // columns.
    const Case cases[] = {
        {"as wide as two",
         uR"(\trowd\cellx2000\cellx4000\cellx6000\pard\intbl a\cell b\cell c\cell\row)"
         uR"(\trowd\cellx4000\cellx6000\pard\intbl d\cell e\cell\row)"_s,
         3,
         {{1, 1, 1}, {2, 1}}},
        {"edges that cross",
         uR"(\trowd\cellx3000\cellx6000\pard\intbl a\cell b\cell\row)"
         uR"(\trowd\cellx2000\cellx4000\cellx6000\pard\intbl c\cell d\cell e\cell\row)"_s,
         4,
         {{2, 2}, {1, 2, 1}}},
        {"edges rounded apart are one",
         uR"(\trowd\cellx1999\cellx4000\pard\intbl a\cell b\cell\row)"
         uR"(\trowd\cellx2005\cellx4010\pard\intbl c\cell d\cell\row)"_s,
         2,
         {{1, 1}, {1, 1}}},
        {"merge marks and widths together",
         uR"(\trowd\clmgf\cellx2000\clmrg\cellx4000\cellx6000\pard\intbl a\cell\cell b\cell\row)"
         uR"(\trowd\cellx4000\cellx6000\pard\intbl c\cell d\cell\row)"_s,
         3,
         {{2, 1}, {2, 1}}},
        {"no edges",
         uR"(\trowd\pard\intbl a\cell b\cell\row\trowd\pard\intbl c\cell\row)"_s,
         2,
         {{1, 1}, {1, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        richtext::readRtf(u"{\\rtf1"_s + c.rows + u"\\pard\\par}"_s, doc);
        const auto check = [&c](const Document &d) {
            QTextTable *t = firstTable(d.rootFrame());
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->columns(), c.columns);
            // Has to stop the check on a mismatch, because c.spans is indexed by row below. An
            // ASSERT leaves only this lambda, so the code after the call still runs.
            ASSERT_EQ(t->rows(), c.spans.size());
            for (int r = 0; r < t->rows(); ++r) {
                QList<int> spans;
                // Steps from cell to cell by width, so a merged cell is counted once. The test on
                // row() leaves out a cell that reaches down from the row above.
                for (int col = 0; col < t->columns(); col += t->cellAt(r, col).columnSpan()) {
                    const QTextTableCell cell = t->cellAt(r, col);
                    if (cell.row() == r) {
                        spans << cell.columnSpan();
                    }
                }
                EXPECT_EQ(spans, c.spans[r]) << "row " << r;
            }
        };
        check(doc);
        Document back;
        richtext::readRtf(richtext::writeRtf(doc), back);
        check(back);
        EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    }
}

// A hyperlink's text keeps its target, however the field writes it, through
// a write and a second read.
TEST(ForeignRtf, HyperlinkTargetsAreKept)
{
    struct Case
    {
        const char *instruction;
        // A \l bookmark is added after #, on its own when there is no address, and the tip of \o
        // is left out. PAGE is no link, so its target is empty.
        QString target;
    };
    const Case cases[] = {
        {R"(HYPERLINK "https://example.org/guide?a=1")", u"https://example.org/guide?a=1"_s},
        {R"( HYPERLINK https://example.org/x )", u"https://example.org/x"_s},
        {R"(HYPERLINK "https://example.org/doc" \\l "section2" \\o "Tip")",
         u"https://example.org/doc#section2"_s},
        {R"(HYPERLINK \\l "top")", u"#top"_s},
        {R"(HYPERLINK "file:///C:\\\\Reports\\\\a \\"b\\".rtf")",
         u"file:///C:\\Reports\\a \"b\".rtf"_s},
        {R"(PAGE)", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.instruction);
        Document doc;
        richtext::readRtf(uR"({\rtf1\ansi Before {\field{\*\fldinst )"_s
                              + QString::fromUtf8(c.instruction)
                              + uR"(}{\fldrslt link text}} after.\par})"_s,
                          doc);
        const auto targetOf = [](const Document &d) {
            for (auto it = d.begin().begin(); !it.atEnd(); ++it) {
                if (it.fragment().text().contains(u"link text"_s)) {
                    return it.fragment().charFormat().anchorHref();
                }
            }
            // Differs from an empty target, so the PAGE case cannot pass merely because the link
            // text was lost.
            return u"(no link text)"_s;
        };
        EXPECT_EQ(doc.toPlainText(), u"Before link text after.\n"_s);
        EXPECT_EQ(targetOf(doc), c.target);
        Document back;
        richtext::readRtf(richtext::writeRtf(doc), back);
        EXPECT_EQ(back.toPlainText(), doc.toPlainText());
        EXPECT_EQ(targetOf(back), c.target);
        // the text around the link is no link
        EXPECT_TRUE(back.begin().begin().fragment().charFormat().anchorHref().isEmpty());
    }
}

TEST(ForeignRtf, HeaderAndFooterParagraphsAreMarkedAndWrittenBackInTheirGroups)
{
    Document doc;
    richtext::readRtf(
        fixtureRtf("page headers and footers as paragraphs before and after the body"), doc);
    // One mark for each paragraph, in document order, so the list checks where the header and
    // footer paragraphs stand as well as how many there are.
    const auto marks = [](const Document &d) {
        QList<richtext::PageText> out;
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
            out << richtext::pageTextOf(b);
        }
        return out;
    };
    using richtext::PageText;
    // The second Body is the empty paragraph after "Body text."; it must not be taken for the
    // start of the footer. Both \headerf and \header give the same mark.
    const QList<PageText> expected{
        PageText::Header, PageText::Header, PageText::Body, PageText::Body, PageText::Footer};
    EXPECT_EQ(marks(doc), expected);
    const QString rtf = richtext::writeRtf(doc);
    EXPECT_TRUE(rtf.contains(u"{\\header"_s)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(u"{\\footer"_s)) << rtf.toStdString();
    Document back;
    richtext::readRtf(rtf, back);
    // The marks are compared as well as the text, since header text written back into the body
    // would leave the plain text the same.
    EXPECT_EQ(marks(back), expected);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
}

} // namespace

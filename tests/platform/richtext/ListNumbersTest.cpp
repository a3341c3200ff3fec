// Lists as word processors write them: the number each item shows is the number
// its own list text shows, whether the list is interrupted, nested, restarted,
// lettered, roman or in a table, read, written and read again.
#include "ListCorpus.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using richtext::Document;
using richtext::test::shownItems;

namespace {

struct Level
{
    int format;   // \levelnfc
    QString text; // the level text, % for the level's own number, \uN words as RTF
};

// The list table of one list, \ls1, with the given levels.
QString listTable(std::initializer_list<Level> levels)
{
    QString out = u"{\\*\\listtable{\\list\\listtemplateid7"_s;
    int index = 0;
    for (const Level &l : levels) {
        QString body = l.text;
        body.replace(u'%', u"\\'0"_s + QString::number(index++));
        QString counted = l.text;
        counted.replace(QRegularExpression(uR"(\\u-?\d+ ?\?)"_s), u"x"_s);
        out += u"{\\listlevel\\levelnfc"_s + QString::number(l.format) + u"\\levelnfcn"_s
               + QString::number(l.format) + u"\\leveljc0\\levelstartat1{\\leveltext\\'"_s
               + QString::number(counted.size(), 16).rightJustified(2, u'0') + body
               + u";}{\\levelnumbers;}\\fi-360\\li720}"_s;
    }
    return out
           + u"{\\listname ;}\\listid4242}}{\\*\\listoverridetable{\\listoverride\\listid4242"
             u"\\listoverridecount0\\ls1}}"_s;
}

// Reads rtf, then what the writer makes of it twice: each reading shows items.
void expectItemsThroughTwoWrites(const QString &rtf, const QStringList &items)
{
    Document doc;
    richtext::readRtf(rtf, doc);
    EXPECT_EQ(shownItems(doc), items);
    const QString written = richtext::writeRtf(doc);
    Document back;
    richtext::readRtf(written, back);
    EXPECT_EQ(shownItems(back), items) << written.toStdString();
    Document again;
    richtext::readRtf(richtext::writeRtf(back), again);
    EXPECT_EQ(shownItems(again), items);
}

} // namespace

// A paragraph that is no item does not end its list: the next item of the
// same list and level goes on with the list's numbers (or the number its list
// text shows), with the list table and without, in the older form, from 10.
TEST(ListNumbers, AnInterruptedListGoesOnWithItsNumbers)
{
    const QString items = uR"(\pard{\listtext 1.\tab}\ls1\li720\fi-360 Findings:\par)"
                          uR"(\pard Lungs clear.\par)"
                          uR"(\pard{\listtext 2.\tab}\ls1\li720\fi-360 Impression:\par)"
                          uR"(\pard Normal chest.\par)"
                          uR"(\pard{\listtext 3.\tab}\ls1\li720\fi-360 Advice\par})"_s;
    const QStringList numbered{u"1. Findings:"_s,
                               u"- Lungs clear."_s,
                               u"2. Impression:"_s,
                               u"- Normal chest."_s,
                               u"3. Advice"_s};
    const QString decimal = listTable({{0, u"%."_s}});
    struct Case
    {
        const char *name;
        QString rtf;
        QStringList items;
    };
    const Case cases[] = {
        {"with its list table", u"{\\rtf1\\ansi"_s + decimal + items, numbered},
        {"with list text only", u"{\\rtf1\\ansi"_s + items, numbered},
        {"items without list text",
         u"{\\rtf1\\ansi"_s + decimal
             + uR"(\pard\ls1\li720\fi-360 Findings:\par\pard Lungs clear.\par)"
               uR"(\pard\ls1\li720\fi-360 Impression:\par\pard Normal chest.\par)"
               uR"(\pard\ls1\li720\fi-360 Advice\par})"_s,
         numbered},
        {"in the older form",
         uR"({\rtf1\ansi{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}\li720\fi-360 )"
         uR"(Findings:\par\pard Lungs clear.\par)"
         uR"({\pntext 2.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}\li720\fi-360 Impression:\par)"
         uR"(\pard Normal chest.\par)"
         uR"({\pntext 3.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}\li720\fi-360 Advice\par})"_s,
         numbered},
        {"from ten",
         uR"({\rtf1\ansi\pard{\listtext 10.\tab}\ls1\li720\fi-360 First\par)"
         uR"(\pard Between.\par\pard{\listtext 11.\tab}\ls1\li720\fi-360 Second\par)"
         uR"(\pard Between.\par\pard\ls1\li720\fi-360 Third\par})"_s,
         {u"10. First"_s,
          u"- Between."_s,
          u"11. Second"_s,
          u"- Between."_s,
          u"12. Third"_s}},
        {"a nested level between",
         u"{\\rtf1\\ansi"_s + listTable({{0, u"%."_s}, {4, u"%)"_s}})
             + uR"(\pard{\listtext 1.\tab}\ls1\li720\fi-360 Findings\par)"
               uR"(\pard Lungs:\par{\listtext a)\tab}\ls1\ilvl1\li1440\fi-360 clear\par)"
               uR"(\pard Heart:\par{\listtext b)\tab}\ls1\ilvl1\li1440\fi-360 normal\par)"
               uR"(\pard{\listtext 2.\tab}\ls1\ilvl0\li720\fi-360 Impression\par})"_s,
         {u"1. Findings"_s,
          u"- Lungs:"_s,
          u"a) clear"_s,
          u"- Heart:"_s,
          u"b) normal"_s,
          u"2. Impression"_s}},
        {"a list restarted after the paragraph",
         uR"({\rtf1\ansi\pard{\listtext 1.\tab}\ls1\li720\fi-360 First\par)"
         uR"({\listtext 2.\tab}\ls1\li720\fi-360 Second\par\pard Then:\par)"
         uR"(\pard{\listtext 1.\tab}\ls1\li720\fi-360 Again\par})"_s,
         {u"1. First"_s, u"2. Second"_s, u"- Then:"_s, u"1. Again"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectItemsThroughTwoWrites(c.rtf, c.items);
    }
}

// With the file's list table, the table's level decides the kind and the marks
// of its items' numbers ("v." is roman, "i)" a letter, "(1)" no bullet); the
// item's own list text only says which number it has.
TEST(ListNumbers, ALevelsKindComesFromTheListTableAndTheListTextIsACheck)
{
    struct Case
    {
        const char *name;
        int format;        // \levelnfc
        QString levelText; // % for the number
        QStringList listTexts;
        QStringList shown;
    };
    const QStringList six{u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s, u"Five"_s, u"Six"_s};
    const Case cases[] = {
        {"lower roman",
         2,
         u"%."_s,
         {u"i."_s, u"ii."_s, u"iii."_s, u"iv."_s, u"v."_s, u"vi."_s},
         {u"i."_s, u"ii."_s, u"iii."_s, u"iv."_s, u"v."_s, u"vi."_s}},
        {"upper roman",
         1,
         u"%."_s,
         {u"I."_s, u"II."_s, u"III."_s, u"IV."_s, u"V."_s, u"VI."_s},
         {u"I."_s, u"II."_s, u"III."_s, u"IV."_s, u"V."_s, u"VI."_s}},
        {"letters with a bracket, past i",
         4,
         u"%)"_s,
         {u"e)"_s, u"f)"_s, u"g)"_s, u"h)"_s, u"i)"_s, u"j)"_s},
         {u"e)"_s, u"f)"_s, u"g)"_s, u"h)"_s, u"i)"_s, u"j)"_s}},
        {"numbers in brackets",
         0,
         u"(%)"_s,
         {u"(1)"_s, u"(2)"_s, u"(3)"_s, u"(4)"_s, u"(5)"_s, u"(6)"_s},
         {u"(1)"_s, u"(2)"_s, u"(3)"_s, u"(4)"_s, u"(5)"_s, u"(6)"_s}},
        {"letters in brackets",
         4,
         u"(%)"_s,
         {u"(a)"_s, u"(b)"_s, u"(c)"_s, u"(d)"_s, u"(e)"_s, u"(f)"_s},
         {u"(a)"_s, u"(b)"_s, u"(c)"_s, u"(d)"_s, u"(e)"_s, u"(f)"_s}},
        {"items without list text take the table's marks",
         4,
         u"(%)"_s,
         {{}, {}, {}, {}, {}, {}},
         {u"(a)"_s, u"(b)"_s, u"(c)"_s, u"(d)"_s, u"(e)"_s, u"(f)"_s}},
        {"a list text that shows another number is kept",
         0,
         u"%."_s,
         {u"1."_s, u"2."_s, u"5."_s, u"6."_s, {}, u"1."_s},
         {u"1."_s, u"2."_s, u"5."_s, u"6."_s, u"7."_s, u"1."_s}},
        {"bullets",
         23,
         u"\\u-3913 ?"_s,
         {u"\\'b7"_s, u"\\'b7"_s, u"\\'b7"_s, u"\\'b7"_s, u"\\'b7"_s, u"\\'b7"_s},
         {u"\u2022"_s, u"\u2022"_s, u"\u2022"_s, u"\u2022"_s, u"\u2022"_s, u"\u2022"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString rtf = u"{\\rtf1\\ansi"_s + listTable({{c.format, c.levelText}});
        QStringList expected;
        for (qsizetype i = 0; i < six.size(); ++i) {
            rtf += u"\\pard"_s;
            if (!c.listTexts[i].isEmpty()) {
                rtf += u"{\\listtext "_s + c.listTexts[i] + u"\\tab}"_s;
            }
            rtf += u"\\ls1\\li720\\fi-360 "_s + six[i] + u"\\par"_s;
            expected << c.shown[i] + u' ' + six[i];
        }
        expectItemsThroughTwoWrites(rtf + u'}', expected);
    }
}

// Documents as word processors write them, each read, written and read again:
// every item shows the number its own list text shows.
TEST(ListNumbers, RealDocumentsKeepTheirNumbersThroughAWrite)
{
    const auto corpus = richtext::test::listCorpus();
    ASSERT_GE(corpus.size(), 6u);
    for (const auto &file : corpus) {
        SCOPED_TRACE(file.name.toStdString());
        const QStringList expected = richtext::test::listTextsOf(file.rtf);
        ASSERT_FALSE(expected.isEmpty());
        Document doc;
        richtext::readRtf(file.rtf, doc);
        EXPECT_EQ(richtext::test::itemNumbers(doc), expected);
        Document back;
        richtext::readRtf(richtext::writeRtf(doc), back);
        EXPECT_EQ(richtext::test::itemNumbers(back), expected);
        EXPECT_EQ(back.toPlainText(), doc.toPlainText());
        Document again;
        richtext::readRtf(richtext::writeRtf(back), again);
        EXPECT_EQ(richtext::test::itemNumbers(again), expected);
    }
}

// RTF writer: one pass collects the fonts and colours, a second writes the
// paragraphs, tables and pictures. Every run is a group that starts from \plain,
// so no formatting leaks from one run into the next.
#include "RtfWriter.h"

#include "Cp1252.h"
#include "Document.h"
#include "Pictures.h"
#include "RtfReader.h"

#include <QBuffer>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace richtext {

namespace {

// The width a table column gets when the document does not fix it: an equal
// share of a 6.5-inch line.
constexpr int kLineTwips = 9360;

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
            out += u"\\\\"_s;
            continue;
        case u'{':
            out += u"\\{"_s;
            continue;
        case u'}':
            out += u"\\}"_s;
            continue;
        // The space after \tab and \line only ends the control word. Without it a following letter
        // would be read as part of the word; the reader swallows it, so it adds no blank to the
        // text.
        case u'\t':
            out += u"\\tab "_s;
            continue;
        // QTextDocument keeps a line break inside a paragraph as U+2028, so this must not become a
        // \par.
        case 0x2028:
            out += u"\\line "_s;
            continue;
        case 0x00A0:
            out += u"\\~"_s;
            continue;
        case 0x00AD:
            out += u"\\-"_s;
            continue;
        case 0x2011:
            out += u"\\_"_s;
            continue;
        default:
            break;
        }
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else if (u < 0x20) {
            // Other control characters have no place in RTF text and are dropped; the tab was
            // already taken care of above.
            continue;
        } else if (const auto b = unicodeToCp1252(c)) {
            // The code page here must agree with \ansicpg1252 in the header. U+00E9 gives \'e9;
            // padding to two digits matters because the reader takes exactly two.
            out += u"\\'"_s + QString::number(*b, 16).rightJustified(2, u'0');
        } else {
            out += u"\\u"_s + QString::number(static_cast<qint16>(u)) + u'?';
        }
    }
    return out;
}

// A field argument in quotes: its quotes and backslashes escaped.
QString fieldArgument(const QString &text)
{
    // Backslashes go first; the other way round, the ones put before the quotes would be doubled
    // too. This is the field's own quoting, and writeBlock() passes the result through escaped()
    // as well, so one backslash in a link target ends up as four in the file.
    QString out = text;
    out.replace(u'\\', u"\\\\"_s);
    out.replace(u'"', u"\\\""_s);
    return u'"' + out + u'"';
}

// A length of the document as the digits of a control word's argument, in whole twips.
QString number(double units)
{
    return QString::number(unitsToTwips(units));
}

// Writes one document, once. Font, colour and list numbers are handed out on first use and kept in
// the members, so the same font or list gets the same number wherever it occurs. The document is
// held by reference and has to outlive the writer.
class Writer
{
public:
    explicit Writer(const QTextDocument &doc)
        : m_doc(doc)
    {
        // The default family is registered before any other so that it gets index 0, which \deff0
        // in the header refers to. A font whose size was set in pixels has no positive point size;
        // 12 points stand in for it.
        m_defaultFamily = doc.defaultFont().family();
        m_defaultSize = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12.0;
        fontIndex(m_defaultFamily);
    }

    QString write()
    {
        // This walk goes over the blocks of the whole document, table cells included. The block's
        // own format is collected besides those of its fragments, because the paragraph mark is
        // written with it and an empty paragraph has no fragments at all.
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
            collect(b.charFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                collect(it.fragment().charFormat());
            }
        }
        // The body is built apart and before the header text, so that an index given out while
        // writing it is still listed in the font and colour tables below.
        QString body;
        m_out = &body;
        // The paragraphs kept from page headers and footers go back in their groups.
        writePageText(PageText::Header, u"header"_s);
        writePageText(PageText::Footer, u"footer"_s);
        bool previousBlock = false;
        writeItems(m_doc.rootFrame()->begin(), 0, previousBlock);
        // body is local to this method, so the pointer to it is dropped once the last writing
        // method is done.
        m_out = nullptr;

        QString out = u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"_s;
        const double tab = m_doc.defaultTextOption().tabStopDistance();
        out += u"\\deftab"_s + QString::number(tab > 0 ? unitsToTwips(tab) : kDefaultTabTwips);
        out += u"{\\fonttbl"_s;
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            QString name = m_fonts[i];
            // A semicolon ends an entry of the font table and escaped() leaves it as it is, so one
            // inside a name would cut the entry short.
            name.replace(u';', u' ');
            out += u"{\\f"_s + QString::number(i) + u"\\fnil\\fcharset0 "_s + escaped(name)
                   + u";}"_s;
        }
        // The lone semicolon is entry 0, the reader's automatic colour. The document's own colours
        // therefore count from 1, as colourIndex() numbers them.
        out += u"}{\\colortbl ;"_s;
        for (const QColor &c : std::as_const(m_colours)) {
            out += u"\\red"_s + QString::number(c.red()) + u"\\green"_s + QString::number(c.green())
                   + u"\\blue"_s + QString::number(c.blue()) + u';';
        }
        out += u"}\n\\viewkind4\n"_s + body + u"}"_s;
        return out;
    }

private:
    // ---- tables of fonts and colours
    QString familyOf(const QTextCharFormat &f) const
    {
        // Only the first family of a format's list is written. A format that names none, or an
        // empty one, uses the default font.
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty()) {
            return families.first();
        }
        return m_defaultFamily;
    }

    // The number of a family in the font table, adding it when new. The number is the family's
    // position in m_fonts, so entries must not be removed or reordered once given out.
    int fontIndex(const QString &family)
    {
        const auto it = m_fontIndex.constFind(family);
        if (it != m_fontIndex.constEnd()) {
            return *it;
        }
        const int index = static_cast<int>(m_fonts.size());
        m_fonts.append(family);
        m_fontIndex.insert(family, index);
        return index;
    }

    // The number of a colour in the colour table, adding it when new. The key leaves transparency
    // out, so two colours that differ only in alpha share an entry.
    int colourIndex(const QColor &c)
    {
        const QRgb key = c.rgb();
        const auto it = m_colourIndex.constFind(key);
        if (it != m_colourIndex.constEnd()) {
            return *it;
        }
        // The size is taken after appending, so the first colour gets 1 and entry 0 stays the
        // automatic colour.
        m_colours.append(c);
        const int index = static_cast<int>(m_colours.size());
        m_colourIndex.insert(key, index);
        return index;
    }

    // A brush can be set and still paint nothing. collect() and charProperties() both ask here, so
    // they agree on which colours count.
    static bool hasBrush(const QTextCharFormat &f, QTextFormat::Property p)
    {
        return f.hasProperty(p) && f.brushProperty(p).style() != Qt::NoBrush;
    }

    // Called for its effect on the tables; the indexes returned are not needed yet.
    void collect(const QTextCharFormat &f)
    {
        fontIndex(familyOf(f));
        if (hasBrush(f, QTextFormat::ForegroundBrush)) {
            colourIndex(f.foreground().color());
        }
        if (hasBrush(f, QTextFormat::BackgroundBrush)) {
            colourIndex(f.background().color());
        }
    }

    // ---- character formatting
    QString charProperties(const QTextCharFormat &f)
    {
        // The whole character format is spelled out after \plain, so nothing depends on what came
        // before. The result ends in a control word without a delimiter: a caller that puts text
        // after it must add a space first.
        QString out = u"\\plain\\f"_s + QString::number(fontIndex(familyOf(f)));
        const double size = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
                                ? f.fontPointSize()
                                : m_defaultSize;
        // \fs counts half points: 10.5 points give \fs21. The floor of 1 keeps a tiny size from
        // rounding to 0.
        const int halfPoints = std::max(1, static_cast<int>(std::lround(size * 2)));
        out += u"\\fs"_s + QString::number(halfPoints);
        // RTF knows only bold or not bold. Medium (500) stays normal, DemiBold (600) becomes bold.
        if (f.fontWeight() > QFont::Medium) {
            out += u"\\b"_s;
        }
        if (f.fontItalic()) {
            out += u"\\i"_s;
        }
        // An underline can be set as the plain font flag without a style; it then counts as a
        // single one.
        QTextCharFormat::UnderlineStyle ul = f.underlineStyle();
        if (ul == QTextCharFormat::NoUnderline && f.fontUnderline()) {
            ul = QTextCharFormat::SingleUnderline;
        }
        switch (ul) {
        case QTextCharFormat::NoUnderline:
            break;
        case QTextCharFormat::DotLine:
            out += u"\\uld"_s;
            break;
        case QTextCharFormat::DashUnderline:
            out += u"\\uldash"_s;
            break;
        case QTextCharFormat::WaveUnderline:
            out += u"\\ulwave"_s;
            break;
        // Styles with no case of their own are written as a single underline, so the text at least
        // stays underlined.
        default:
            out += u"\\ul"_s;
            break;
        }
        if (f.fontStrikeOut()) {
            out += u"\\strike"_s;
        }
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
            out += u"\\super"_s;
        } else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) {
            out += u"\\sub"_s;
        }
        const double offset = f.baselineOffset();
        if (std::abs(offset) > 0.001) {
            const long raise = std::lround(std::abs(offset) * halfPoints / 100.0);
            out += (offset > 0 ? u"\\up"_s : u"\\dn"_s) + QString::number(raise);
        }
        if (f.fontCapitalization() == QFont::AllUppercase) {
            out += u"\\caps"_s;
        } else if (f.fontCapitalization() == QFont::SmallCaps) {
            out += u"\\scaps"_s;
        }
        if (hasBrush(f, QTextFormat::ForegroundBrush)) {
            out += u"\\cf"_s + QString::number(colourIndex(f.foreground().color()));
        }
        if (hasBrush(f, QTextFormat::BackgroundBrush)) {
            out += u"\\highlight"_s + QString::number(colourIndex(f.background().color()));
        }
        return out;
    }

    // ---- paragraphs
    int listId(QTextList *list)
    {
        // Numbers the document's lists from 1 in the order they are met. The counter is shared
        // with textNumberProperties(), so the two kinds of list never get the same \ls number.
        const auto it = m_listIds.constFind(list);
        if (it != m_listIds.constEnd()) {
            return *it;
        }
        m_listIds.insert(list, ++m_lastListId);
        return m_lastListId;
    }

    // The length of the number a paragraph of a list numbered in its text
    // begins with ("10.\t", see kListNumberProperty); 0 when it begins with none
    // (not such a paragraph, or its number was typed over).
    static int textNumberLength(const QTextBlock &b)
    {
        // The property is trusted only while the text still fits it. For "10.\t" it is 4 and the
        // first tab must be at index 3; once the number is edited to "100.\t" the tab is at 4, the
        // result is 0 and the number is written as ordinary text. Without the property n is 0 and
        // fails the first test.
        const int n = b.blockFormat().intProperty(kListNumberProperty);
        const QString text = b.text();
        return n > 1 && n <= text.size() && text.indexOf(u'\t') == n - 1 ? n : 0;
    }

    // Such a paragraph is written as an item of a list its items' own text
    // numbers: a list of the file that no list table defines.
    QString textNumberProperties(const QTextBlock &b, int length)
    {
        // Paragraphs with equal keys belong to one list and share an \ls number.
        const int key = b.blockFormat().intProperty(kListKeyProperty);
        auto it = m_textListIds.constFind(key);
        if (it == m_textListIds.constEnd()) {
            it = m_textListIds.insert(key, ++m_lastListId);
        }
        // The tab is cut from the text and written as the word that closes the list text.
        // writeBlock() skips the same number of characters in the runs, so the number does not
        // appear twice.
        return u"{\\listtext "_s + escaped(b.text().left(length - 1)) + u"\\tab}\\ls"_s
               + QString::number(*it);
    }

    // Describes a list item twice over: \pntext holds the finished mark for readers that do not
    // number themselves, \pn the kind of list for those that do. The third item of a first-level
    // list "a)", the first list met, becomes {\pntext c)\tab}{\*\pn\pnlvlbody\pnlcltr{\pntxta
    // )}}\ls1\ilvl0.
    QString listProperties(const QTextBlock &b, QTextList *list, int level)
    {
        QString kind;
        // The mark after the list's numbers ("a)" as well as "a."); the item's
        // list text below shows the whole number.
        const QTextListFormat lf = list->format();
        // A list that sets no suffix has a full stop after its numbers; one that sets an empty
        // suffix keeps it empty.
        const QString marks
            = u"{\\pntxta "_s
              + escaped(lf.hasProperty(QTextFormat::ListNumberSuffix) ? lf.numberSuffix() : u"."_s)
              + u'}';
        switch (list->format().style()) {
        case QTextListFormat::ListCircle:
            kind = u"\\pnlvlblt{\\pntxtb o}"_s;
            break;
        case QTextListFormat::ListSquare:
            kind = u"\\pnlvlblt{\\pntxtb \\'a7}"_s;
            break;
        case QTextListFormat::ListDecimal:
            kind = u"\\pnlvlbody\\pndec"_s + marks;
            break;
        case QTextListFormat::ListLowerAlpha:
            kind = u"\\pnlvlbody\\pnlcltr"_s + marks;
            break;
        case QTextListFormat::ListUpperAlpha:
            kind = u"\\pnlvlbody\\pnucltr"_s + marks;
            break;
        case QTextListFormat::ListLowerRoman:
            kind = u"\\pnlvlbody\\pnlcrm"_s + marks;
            break;
        case QTextListFormat::ListUpperRoman:
            kind = u"\\pnlvlbody\\pnucrm"_s + marks;
            break;
        // The disc, and any style not named above, becomes a plain bullet.
        default:
            kind = u"\\pnlvlblt{\\pntxtb \\'b7}"_s;
            break;
        }
        // When the list has no text for the item, a middle dot stands in, so the mark is not
        // blank.
        QString itemText = list->itemText(b);
        if (itemText.isEmpty()) {
            itemText = QString(QChar(0x00B7));
        }
        // \ilvl counts from 0, the document's indent from 1.
        return u"{\\pntext "_s + escaped(itemText) + u"\\tab}{\\*\\pn"_s + kind + u"}\\ls"_s
               + QString::number(listId(list)) + u"\\ilvl"_s + QString::number(level - 1);
    }

    // level: 0 for the body, 1 for a cell of a body table, 2 for a cell of a table
    // inside a cell, ...
    static QString tableLevel(int level)
    {
        // \pard takes a paragraph out of its table, so these words have to follow every \pard
        // written in a cell. Level 1 needs only \intbl; level 2 gives \intbl\itap2.
        if (level == 0) {
            return {};
        }
        return level == 1 ? u"\\intbl"_s : u"\\intbl\\itap"_s + QString::number(level);
    }

    // Everything after \pard is relative to a fresh paragraph, so only values that differ from
    // RTF's defaults are written; left alignment, for one, gets no word.
    QString paragraphProperties(const QTextBlock &b, int level)
    {
        const QTextBlockFormat bf = b.blockFormat();
        QString out = u"\\pard"_s + tableLevel(level);
        const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignJustify) {
            out += u"\\qj"_s;
        } else if (align & Qt::AlignHCenter) {
            out += u"\\qc"_s;
        } else if (align & Qt::AlignRight) {
            out += u"\\qr"_s;
        }
        int left = unitsToTwips(bf.leftMargin());
        int first = unitsToTwips(bf.textIndent());
        if (QTextList *list = b.textList()) {
            // Held to 1 to 9 because RTF lists have nine levels, \ilvl0 to \ilvl8.
            const int listLevel = std::clamp(list->format().indent(), 1, 9);
            out += listProperties(b, list, listLevel);
            // A real list item hangs: the text moves in by 360 twips a level and the first line
            // back by 360 to make room for the mark. At level 2 without margins this gives
            // \li720\fi-360, so the mark stands at 360 and the text at 720.
            left += 360 * listLevel;
            first -= 360;
        } else if (const int length = textNumberLength(b); length > 0) {
            // A paragraph numbered in its text keeps the indents of its own block format; only the
            // number moves into the list text.
            out += textNumberProperties(b, length);
        }
        if (left != 0) {
            out += u"\\li"_s + QString::number(left);
        }
        if (first != 0) {
            out += u"\\fi"_s + QString::number(first);
        }
        if (bf.rightMargin() != 0) {
            out += u"\\ri"_s + number(bf.rightMargin());
        }
        if (bf.topMargin() != 0) {
            out += u"\\sb"_s + number(bf.topMargin());
        }
        if (bf.bottomMargin() != 0) {
            out += u"\\sa"_s + number(bf.bottomMargin());
        }
        switch (bf.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (std::abs(bf.lineHeight() - 100) > 0.001) {
                // With \slmult1 the value counts 240ths of a line: 150 percent gives 150 * 2.4 =
                // 360. At 100 percent nothing is written, as that is the default.
                out += u"\\sl"_s + QString::number(std::lround(bf.lineHeight() * 2.4))
                       + u"\\slmult1"_s;
            }
            break;
        case QTextBlockFormat::MinimumHeight:
            // With \slmult0 the sign of \sl carries the meaning: positive is a least height that
            // taller content may exceed, negative (the case below) an exact one.
            out += u"\\sl"_s + number(bf.lineHeight()) + u"\\slmult0"_s;
            break;
        case QTextBlockFormat::FixedHeight:
            out += u"\\sl-"_s + number(bf.lineHeight()) + u"\\slmult0"_s;
            break;
        default:
            break;
        }
        const QList<QTextOption::Tab> tabs = bf.tabPositions();
        // The kind of a tab stop applies to the next \tx, so it is written before the position. A
        // left tab is the default and needs no word.
        for (const QTextOption::Tab &t : tabs) {
            switch (t.type) {
            case QTextOption::RightTab:
                out += u"\\tqr"_s;
                break;
            case QTextOption::CenterTab:
                out += u"\\tqc"_s;
                break;
            case QTextOption::DelimiterTab:
                out += u"\\tqdec"_s;
                break;
            case QTextOption::LeftTab:
                break;
            }
            out += u"\\tx"_s + number(t.position);
        }
        if (bf.layoutDirection() == Qt::RightToLeft) {
            out += u"\\rtlpar"_s;
        }
        return out;
    }

    // Writes one picture into the output as a \pict group. An image name that yields no picture
    // writes nothing, and the text around it goes on.
    void writePicture(const QTextImageFormat &f)
    {
        const QImage image = pictureOf(m_doc, f.name());
        if (image.isNull()) {
            return;
        }
        // A picture that came as JPEG stays JPEG; any other is stored as PNG.
        QByteArray data = jpegDataOf(image);
        const bool jpeg = !data.isEmpty();
        if (!jpeg) {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        // The size on the page comes from the format where it is set, else from the image's own
        // width and height. \picw and \pich give the size in pixels, \picwgoal and \pichgoal the
        // size shown, in twips.
        const double w = f.hasProperty(QTextFormat::ImageWidth) ? f.width() : image.width();
        const double h = f.hasProperty(QTextFormat::ImageHeight) ? f.height() : image.height();
        QString &out = *m_out;
        out += (jpeg ? u"{\\pict\\jpegblip\\picw"_s : u"{\\pict\\pngblip\\picw"_s)
               + QString::number(image.width()) + u"\\pich"_s + QString::number(image.height())
               + u"\\picwgoal"_s + number(w) + u"\\pichgoal"_s + number(h) + u'\n';
        const QByteArray hex = data.toHex();
        // 128 hex digits are 64 whole bytes, so no byte is split between lines. Readers ignore
        // line breaks in picture data.
        for (qsizetype i = 0; i < hex.size(); i += 128) {
            out += QLatin1StringView(hex.mid(i, 128)) + u'\n';
        }
        out += u'}';
    }

    // Writes a paragraph without ending it: the \par, \cell or closing brace comes from the
    // caller, who knows what follows.
    void writeBlock(const QTextBlock &b, int level)
    {
        QString &out = *m_out;
        out += paragraphProperties(b, level);
        // The number of an item of a list numbered in its text went into the
        // paragraph's list text.
        qsizetype numberLeft = b.textList() ? 0 : textNumberLength(b);
        // The number may be spread over several fragments, so the rest to skip is carried along.
        // With "10.\t" (4) in fragments "10" and ".\tText", the first yields nothing and leaves 2,
        // and the second yields "Text". An item of a real list skips nothing, since
        // paragraphProperties() prefers that list and leaves the number in the text.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (f.isImageFormat()) {
                // Equal images side by side share one fragment with one placeholder character
                // each, so the picture is written once per character.
                for (qsizetype i = 0; i < fragment.text().size(); ++i) {
                    writePicture(f.toImageFormat());
                }
                continue;
            }
            const QString text = fragment.text().mid(numberLeft);
            // Uses the full length of the fragment, not that of the shortened text, and stops at 0
            // so that later fragments are kept whole.
            numberLeft = std::max<qsizetype>(0, numberLeft - fragment.text().size());
            if (text.isEmpty()) {
                continue;
            }
            const QString run = u'{' + charProperties(f) + u' ' + escaped(text) + u'}';
            if (f.isAnchor() && !f.anchorHref().isEmpty()) {
                // The run becomes the field's result, so a reader that does not know the field
                // still shows the text with its formatting.
                out += u"{\\field{\\*\\fldinst HYPERLINK "_s
                       + escaped(fieldArgument(f.anchorHref())) + u"}{\\fldrslt "_s + run + u"}}"_s;
            } else {
                out += run;
            }
        }
        // The paragraph mark keeps the block's own format: it sets the height of an
        // empty line.
        out += charProperties(b.charFormat());
    }

    void writePageText(PageText kind, const QString &group)
    {
        // Stays false when the document has no paragraph of this kind; then no group is opened or
        // closed.
        bool any = false;
        // Looks only at the top level of the document. Where the iterator stands on a table or
        // frame the block is invalid and is passed over.
        for (auto it = m_doc.rootFrame()->begin(); !it.atEnd(); ++it) {
            const QTextBlock b = it.currentBlock();
            if (!b.isValid() || pageTextOf(b) != kind) {
                continue;
            }
            *m_out += any ? u"\\par\n"_s : u"{\\"_s + group + u'\n';
            any = true;
            writeBlock(b, 0);
        }
        if (any) {
            *m_out += u"\\par}\n"_s;
        }
    }

    // Ends the previous paragraph just before something follows it. Written after each paragraph
    // instead, \par would leave an empty one before every \cell and at the end of the document.
    void separate(bool &previousBlock)
    {
        if (previousBlock) {
            *m_out += u"\\par\n"_s;
        }
    }

    // Writes the paragraphs and tables of the body or of one cell in order, and with writeTable()
    // recurses into nested tables. previousBlock says whether a paragraph is still open, and tells
    // the caller the same on return.
    void writeItems(QTextFrame::iterator it, int level, bool &previousBlock)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                if (auto *table = qobject_cast<QTextTable *>(frame)) {
                    separate(previousBlock);
                    // The table is one level deeper than the text around it. Its last row mark
                    // already ends it, so no \par is owed afterwards.
                    writeTable(table, level + 1);
                    previousBlock = false;
                    continue;
                }
                // Other frames are written as their paragraphs.
                for (QTextBlock b = m_doc.findBlock(frame->firstPosition());
                     b.isValid() && b.position() <= frame->lastPosition();
                     b = b.next()) {
                    separate(previousBlock);
                    writeBlock(b, level);
                    previousBlock = true;
                }
                continue;
            }
            // Only at level 0, to match writePageText(), which looks at the top level alone: a
            // marked paragraph inside a cell is written nowhere else.
            if (level == 0 && pageTextOf(it.currentBlock()) != PageText::Body) {
                continue; // written in its header or footer group
            }
            separate(previousBlock);
            writeBlock(it.currentBlock(), level);
            previousBlock = true;
        }
    }

    // One width in twips for each column. Of 9360 twips, 25 percent is 2340, and a column of
    // variable width in a table of three gets 3120. Columns beyond the end of the constraints
    // count as variable.
    QList<int> columnWidths(const QTextTable *table) const
    {
        const int cols = table->columns();
        const QList<QTextLength> constraints = table->format().columnWidthConstraints();
        QList<int> widths;
        for (int c = 0; c < cols; ++c) {
            const QTextLength l = c < constraints.size() ? constraints[c] : QTextLength();
            switch (l.type()) {
            case QTextLength::FixedLength:
                widths.append(unitsToTwips(l.rawValue()));
                break;
            case QTextLength::PercentageLength:
                widths.append(static_cast<int>(l.rawValue() * kLineTwips / 100));
                break;
            case QTextLength::VariableLength:
                widths.append(kLineTwips / cols);
                break;
            }
        }
        return widths;
    }

    // Where each position of the table starts: its own cell, or a merged cell
    // that covers it. Read once per table: asking a cell for its spans copies its
    // format.
    struct CellStart
    {
        // The top left position of the cell, which for an unmerged cell is the position itself.
        int row = 0;
        int column = 0;
        bool operator==(const CellStart &) const = default;
    };

    class Grid
    {
    public:
        explicit Grid(const QTextTable *table)
            : m_rows(table->rows())
            , m_columns(table->columns())
        {
            // Stored row by row; at() relies on this order to find a position.
            m_starts.reserve(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns));
            for (int r = 0; r < m_rows; ++r) {
                for (int c = 0; c < m_columns; ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    m_starts.push_back(CellStart{cell.row(), cell.column()});
                    // One position that starts elsewhere is enough to make the rows differ in
                    // their merge marks.
                    m_merged = m_merged || m_starts.back() != CellStart{r, c};
                }
            }
        }

        // The position has to lie inside the table; it is not checked here.
        CellStart at(int r, int c) const
        {
            return m_starts[static_cast<size_t>(r) * static_cast<size_t>(m_columns)
                            + static_cast<size_t>(c)];
        }
        // True for the positions of a merged cell other than its first.
        bool covered(int r, int c) const { return at(r, c) != CellStart{r, c}; }
        bool merged() const { return m_merged; }

        // The merge marks of the position: \clmgf where a merged cell starts its
        // columns in this row, \clmrg on the columns it covers; \clvmgf and
        // \clvmrg likewise down its rows.
        QString marks(int r, int c) const
        {
            // A merged block of 2 by 2 in the corner starts at (0, 0) everywhere. It gives
            // \clmgf\clvmgf and \clmrg\clvmgf in the first row, \clmgf\clvmrg and \clmrg\clvmrg in
            // the second. The tests to the right and below stop at the table's edge, so at() is
            // not asked for a position outside.
            const CellStart s = at(r, c);
            QString out;
            if (s.column < c) {
                out += u"\\clmrg"_s;
            } else if (c + 1 < m_columns && at(r, c + 1) == s) {
                out += u"\\clmgf"_s;
            }
            if (s.row < r) {
                out += u"\\clvmrg"_s;
            } else if (r + 1 < m_rows && at(r + 1, c) == s) {
                out += u"\\clvmgf"_s;
            }
            return out;
        }

    private:
        int m_rows;
        int m_columns;
        std::vector<CellStart> m_starts;
        bool m_merged = false;
    };

    // The row properties of a table: the table's own, then for each column the
    // row's merge marks, the borders and the right edge. A merged cell keeps one
    // edge per column it covers.
    struct RowProperties
    {
        // The parts that are the same in every row are built once; only the merge marks are added
        // row by row.
        QString table;
        QStringList columns;

        QString row(const Grid &grid, int r) const
        {
            QString out = table;
            for (int c = 0; c < columns.size(); ++c) {
                // \cellx closes the definition of a cell, and columns[c] ends with it, so the
                // marks have to come before.
                out += grid.marks(r, c) + columns[c];
            }
            return out;
        }
    };

    RowProperties rowProperties(const QTextTable *table) const
    {
        RowProperties p;
        const QTextTableFormat tf = table->format();
        const int left = unitsToTwips(tf.leftMargin());
        p.table = u"\\trowd\\trgaph"_s + number(tf.cellPadding()) + u"\\trleft"_s
                  + QString::number(left);
        const Qt::Alignment align = tf.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter) {
            p.table += u"\\trqc"_s;
        } else if (align & Qt::AlignRight) {
            p.table += u"\\trqr"_s;
        }
        QString border;
        if (tf.border() > 0) {
            // A border thinner than a twip would round to 0 and vanish, so it gets at least 1.
            const QString w = QString::number(std::max(1, unitsToTwips(tf.border())));
            for (const char16_t side : {u't', u'l', u'b', u'r'}) {
                border += u"\\clbrdr"_s + QChar(side) + u"\\brdrs\\brdrw"_s + w;
            }
        }
        // \cellx is the position of the right edge, not a width, and counts from the same origin
        // as \trleft. A left margin of 100 and three columns of 3120 give 3220, 6340 and 9460.
        int edge = left;
        const QList<int> widths = columnWidths(table);
        for (const int w : widths) {
            edge += w;
            p.columns.append(border + u"\\cellx"_s + QString::number(edge));
        }
        return p;
    }

    // A table of the body (level 1) gives each row's properties before its cells
    // and ends it with \row; a table inside a cell ends its cells with \nestcell
    // and its rows with \nestrow after their properties, and gives readers without
    // nested tables a paragraph mark in their place.
    void writeTable(QTextTable *table, int level)
    {
        QString &out = *m_out;
        const Grid grid(table);
        const RowProperties properties = rowProperties(table);
        // Without merged cells all rows have the same properties, so they are made once from row
        // 0.
        const QString unmerged = grid.merged() ? QString() : properties.row(grid, 0);
        const QString cellEnd = level == 1 ? u"\\cell\n"_s : u"\\nestcell\n"_s;
        for (int r = 0; r < table->rows(); ++r) {
            const QString rowDef = grid.merged() ? properties.row(grid, r) : unmerged;
            if (level == 1) {
                out += rowDef + u'\n';
            }
            for (int c = 0; c < table->columns(); ++c) {
                if (grid.covered(r, c)) {
                    // The row defines one \cellx per column, so a covered position still needs its
                    // own empty cell; otherwise the cells after it would move one column to the
                    // left.
                    out += u"\\pard"_s + tableLevel(level) + cellEnd;
                    continue;
                }
                // Starts afresh in each cell: its first paragraph needs no \par before it, and
                // cellEnd closes the last one.
                bool previousBlock = false;
                writeItems(table->cellAt(r, c).begin(), level, previousBlock);
                out += cellEnd;
            }
            if (level == 1) {
                out += u"\\row\n"_s;
            } else {
                // The \* lets readers that do not know nested tables skip the properties. Those
                // that do know them skip the \nonesttables group instead.
                out += u"{\\*\\nesttableprops"_s + rowDef + u"\\nestrow}{\\nonesttables\\par}\n"_s;
            }
        }
    }

    const QTextDocument &m_doc;
    // Where the writing methods append; set only while write() builds the body.
    QString *m_out = nullptr;
    QString m_defaultFamily;
    double m_defaultSize = 12.0;
    // In the order of the font table; m_fontIndex finds a family's position here.
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QColor> m_colours;
    QHash<QRgb, int> m_colourIndex;
    QHash<QTextList *, int> m_listIds;
    QHash<int, int> m_textListIds; // lists numbered in their text, by their key
    // The last \ls number given out, for both kinds of list.
    int m_lastListId = 0;
};

} // namespace

QString writeRtf(const QTextDocument &doc)
{
    return Writer(doc).write();
}

QString writeRtf(const QTextCursor &selection)
{
    // The selection is copied into a document of its own and written like any other. Font and text
    // options are copied too, because Writer takes the default font, size and tab width from the
    // document it is given. A cursor without a document leaves part empty, and the result is an
    // empty RTF document.
    Document part;
    if (const QTextDocument *source = selection.document()) {
        part.setDefaultFont(source->defaultFont());
        part.setDefaultTextOption(source->defaultTextOption());
        QTextCursor(&part).insertFragment(selection.selection());
        for (QTextBlock b = part.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (f.isImageFormat()) {
                    const QString name = f.toImageFormat().name();
                    // Writer looks pictures up by name in the document it writes, so those the
                    // copied text refers to are taken from the source and added to part under the
                    // same names. One that the source cannot supply is left out.
                    const QImage image = pictureOf(*source, name);
                    if (!image.isNull()) {
                        part.addResource(QTextDocument::ImageResource, QUrl(name), image);
                    }
                }
            }
        }
    }
    return writeRtf(part);
}

} // namespace richtext

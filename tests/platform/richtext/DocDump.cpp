// Document descriptions for tests.
#include "DocDump.h"

#include "platform/richtext/Document.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace richtext::test {

namespace {

// Turns a QTextDocument into plain text that tests can compare, and builds small DIB and WMF byte
// strings as picture input. describe walks the root frame in order, giving tables to table, which
// calls itself for nested ones, and paragraphs to block, which splits them into text runs and
// pictures. describeRoundTrip sends a document through RTF and describes what comes back, so
// comparing it with describe shows what was lost. Measures are printed with two decimals, which
// hides small rounding differences. The byte builders write their numbers through appendU16 and
// appendU32.
QString num(double v)
{
    return QString::number(v, 'f', 2);
}

QString visible(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // Characters outside printable ASCII appear as their hex code, so a no-break space shows
        // as <a0> and can be told from a plain one.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            out += c;
        } else {
            out += u"<"_s + QString::number(c.unicode(), 16) + u">"_s;
        }
    }
    return out;
}

// Prints family and size for every run and the other properties only when they are set, so a plain
// run stays short, for example "Arial 10.00", and a bold italic one ends in " b i".
QString charFormat(const QTextCharFormat &f, const QTextDocument &doc)
{
    const QStringList families = f.fontFamilies().toStringList();
    QString s = families.isEmpty() ? doc.defaultFont().family() : families.first();
    // A run without a size of its own takes the document's default. Text that inherits 10 points
    // and text set to 10 points therefore read the same.
    s += u' '
         + num(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                         : doc.defaultFont().pointSizeF());
    if (f.fontWeight() > QFont::Medium) {
        s += u" b"_s;
    }
    if (f.fontItalic()) {
        s += u" i"_s;
    }
    // Underlining can be stored as a simple flag or as a style. The flag is turned into the single
    // style, so both print as ul1.
    auto ul = f.underlineStyle();
    if (ul == QTextCharFormat::NoUnderline && f.fontUnderline()) {
        ul = QTextCharFormat::SingleUnderline;
    }
    if (ul != QTextCharFormat::NoUnderline) {
        s += u" ul"_s + QString::number(ul);
    }
    if (f.fontStrikeOut()) {
        s += u" strike"_s;
    }
    if (f.verticalAlignment() != QTextCharFormat::AlignNormal) {
        s += u" va"_s + QString::number(f.verticalAlignment());
    }
    if (f.baselineOffset() != 0) {
        s += u" off"_s + num(f.baselineOffset());
    }
    if (f.fontCapitalization() != QFont::MixedCase) {
        s += u" caps"_s + QString::number(f.fontCapitalization());
    }
    // Tests whether a colour was set, not which one, so text set to black differs from text with
    // no colour.
    if (f.hasProperty(QTextFormat::ForegroundBrush)) {
        s += u" fg"_s + f.foreground().color().name();
    }
    if (f.hasProperty(QTextFormat::BackgroundBrush)) {
        s += u" bg"_s + f.background().color().name();
    }
    return s;
}

QString picture(const QTextImageFormat &f, const QTextDocument &doc)
{
    // One pixel format with four bytes per pixel makes the hash depend on the pixels and not on
    // how the picture was stored.
    const QImage image = pictureOf(doc, f.name()).convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < image.height(); ++y) {
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(y)),
                                    image.width() * 4));
    }
    // Gives the display size from the format, then the picture's own size in pixels and the first
    // 8 hex digits of the hash. A scaled picture keeps its hash while its display size changes.
    return u"[pict "_s + num(f.width()) + u'x' + num(f.height()) + u" px "_s
           + QString::number(image.width()) + u'x' + QString::number(image.height()) + u' '
           + QString::fromLatin1(hash.result().toHex().left(8)) + u']';
}

QString block(const QTextBlock &b, const QTextDocument &doc)
{
    const QTextBlockFormat bf = b.blockFormat();
    // The mask drops the vertical bits, and the rest prints in hex: a1 is left, a2 right, a4
    // centred and a8 justified.
    QString s = u"P a"_s + QString::number(int(bf.alignment() & Qt::AlignHorizontal_Mask), 16);
    s += u" m"_s + num(bf.leftMargin()) + u'/' + num(bf.rightMargin()) + u'/' + num(bf.textIndent())
         + u'/' + num(bf.topMargin()) + u'/' + num(bf.bottomMargin());
    if (bf.lineHeightType() != QTextBlockFormat::SingleHeight) {
        s += u" lh"_s + QString::number(bf.lineHeightType()) + u':' + num(bf.lineHeight());
    }
    const auto tabs = bf.tabPositions();
    for (const auto &t : tabs) {
        s += u" tab"_s + QString::number(t.type) + u':' + num(t.position);
    }
    if (bf.layoutDirection() == Qt::RightToLeft) {
        s += u" rtl"_s;
    }
    // Shows style, indent and the item's place in the list, counted from 0. The first item of a
    // disc list at indent 1 prints as list-1:1#0.
    if (const QTextList *list = b.textList()) {
        s += u" list"_s + QString::number(list->format().style()) + u':'
             + QString::number(list->format().indent()) + u'#'
             + QString::number(list->itemNumber(b));
    }
    // The size of the paragraph mark is printed separately because an empty paragraph has no text
    // run that could show it.
    s += u" mark("_s
         + num(b.charFormat().hasProperty(QTextFormat::FontPointSize)
                   ? b.charFormat().fontPointSize()
                   : doc.defaultFont().pointSizeF())
         + u')';
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().isImageFormat()) {
            // Neighbouring pictures with the same format share one fragment, with one character
            // for each, so the picture is printed once per character.
            for (qsizetype i = 0; i < f.text().size(); ++i) {
                s += picture(f.charFormat().toImageFormat(), doc);
            }
        } else {
            s += u" {"_s + visible(f.text()) + u"|"_s + charFormat(f.charFormat(), doc) + u'}';
        }
    }
    return s + u'\n';
}

QString table(QTextTable *t, const QTextDocument &doc, const QString &indent = QString())
{
    const QTextTableFormat tf = t->format();
    QString s
        = indent + u"T "_s + QString::number(t->rows()) + u'x' + QString::number(t->columns());
    s += u" a"_s + QString::number(int(tf.alignment() & Qt::AlignHorizontal_Mask), 16);
    s += u" left"_s + num(tf.leftMargin()) + u" pad"_s + num(tf.cellPadding()) + u" border"_s
         + num(tf.border()) + u" w"_s;
    const auto widths = tf.columnWidthConstraints();
    for (const QTextLength &l : widths) {
        s += u' ' + num(l.rawValue());
    }
    s += u'\n';
    for (int r = 0; r < t->rows(); ++r) {
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            s += indent + u"  C"_s + QString::number(r) + u',' + QString::number(c);
            // A position under a merged cell returns the merged cell itself, whose row and column
            // are those of its top left corner. If cell 0,0 spans two columns, position 0,1
            // returns column 0 and is marked as covered, so the content isn't printed twice.
            if (cell.row() != r || cell.column() != c) {
                s += u" covered\n"_s;
                continue;
            }
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1) {
                s += u" span"_s + QString::number(cell.rowSpan()) + u'x'
                     + QString::number(cell.columnSpan());
            }
            s += u":\n"_s;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                // The iterator gives either a child frame or a block. A nested table is described
                // with four more blanks of indent; a frame that isn't a table is left out.
                if (auto *nested = qobject_cast<QTextTable *>(it.currentFrame())) {
                    s += table(nested, doc, indent + u"    "_s);
                } else if (it.currentFrame() == nullptr) {
                    s += indent + u"    "_s + block(it.currentBlock(), doc);
                }
            }
        }
    }
    return s;
}

// Writes the low byte first, as the DIB and WMF formats require, whatever the byte order of the
// machine.
void appendU16(QByteArray &d, int v)
{
    d.append(char(v & 0xFF));
    d.append(char((v >> 8) & 0xFF));
}

void appendU32(QByteArray &d, quint32 v)
{
    for (int i = 0; i < 4; ++i) {
        d.append(char((v >> (8 * i)) & 0xFF));
    }
}

} // namespace

QString describe(const QTextDocument &doc)
{
    QString s;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *t = qobject_cast<QTextTable *>(it.currentFrame())) {
            s += table(t, doc);
        } else if (it.currentFrame() == nullptr) {
            s += block(it.currentBlock(), doc);
        }
    }
    return s;
}

int countTables(const QTextFrame *frame)
{
    int n = 0;
    const QList<QTextFrame *> children = frame->childFrames();
    for (const QTextFrame *child : children) {
        // childFrames lists only direct children, so the call repeats for each child to reach
        // tables inside cells and other frames.
        n += (qobject_cast<const QTextTable *>(child) != nullptr ? 1 : 0) + countTables(child);
    }
    return n;
}

int countPictures(const QTextDocument &doc)
{
    int n = 0;
    // Walking the blocks from the start of the document also reaches those inside table cells.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                // The length is the number of pictures, since equal neighbours are merged into one
                // fragment.
                n += static_cast<int>(it.fragment().length());
            }
        }
    }
    return n;
}

QString describeRoundTrip(const QTextDocument &doc)
{
    Document back;
    // describe falls back on the default font for runs without their own. Without the same font
    // here, such runs would differ although the RTF lost nothing.
    back.setDefaultFont(doc.defaultFont());
    readRtf(writeRtf(doc), back);
    return describe(back);
}

// Builds a one-colour bitmap of 24 bits per pixel, made of a 40-byte header and the rows, without
// a file header. All rows are alike, so it doesn't matter that the format stores them from the
// bottom up.
QByteArray dibBytes(int width, int height, const QColor &colour)
{
    QByteArray row;
    for (int x = 0; x < width; ++x) {
        row.append(char(colour.blue()));
        row.append(char(colour.green()));
        row.append(char(colour.red()));
    }
    // Each row must fill a multiple of 4 bytes. A width of 3 gives 9 bytes and is padded to 12.
    while (row.size() % 4 != 0) {
        row.append('\0');
    }
    QByteArray d;
    appendU32(d, 40);
    appendU32(d, quint32(width));
    appendU32(d, quint32(height));
    appendU16(d, 1);
    appendU16(d, 24);
    appendU32(d, 0);
    appendU32(d, quint32(row.size() * height));
    appendU32(d, 0);
    appendU32(d, 0);
    appendU32(d, 0);
    appendU32(d, 0);
    for (int y = 0; y < height; ++y) {
        d.append(row);
    }
    return d;
}

QByteArray wmfWithDib(int width, int height, const QColor &colour)
{
    QByteArray record;
    appendU32(record, 0x00CC0020); // raster operation
    appendU16(record, 0);          // colour usage
    // The record puts height before width, first for the source and then for the target. Both have
    // the same size, so the picture isn't scaled.
    for (const int v : {height, width, 0, 0, height, width, 0, 0}) {
        appendU16(record, v);
    }
    record.append(dibBytes(width, height, colour));
    if (record.size() % 2 != 0) {
        record.append('\0');
    }
    // WMF sizes count 16-bit words and include the record's own 6 bytes of size and function. A
    // picture of 3 by 2 pixels has a 64-byte bitmap and 22 bytes of parameters, so the record is
    // (6 + 86) / 2 = 46 words.
    const int words = int(6 + record.size()) / 2;
    QByteArray body;
    appendU32(body, quint32(words));
    appendU16(body, 0x0F43);
    body.append(record);
    QByteArray end;
    appendU32(end, 3);
    appendU16(end, 0);
    QByteArray wmf;
    appendU16(wmf, 1);
    appendU16(wmf, 9);
    appendU16(wmf, 0x300);
    // The file size covers the 18-byte header, the picture record and the closing record: (18 + 92
    // + 6) / 2 = 58 words for the 3 by 2 picture.
    appendU32(wmf, quint32((18 + body.size() + end.size()) / 2));
    appendU16(wmf, 0);
    // The header also states the largest record, which here is the one with the picture.
    appendU32(wmf, quint32(words));
    appendU16(wmf, 0);
    return wmf + body + end;
}

// Builds a well-formed metafile that draws nothing and holds no picture, for the case where there
// is no bitmap to find.
QByteArray wmfWithoutBitmap()
{
    QByteArray rec;
    // The record is 5 words long: two for the size, one for the function and two for the
    // parameters. The same 5 goes into the header as the largest record, so both must change
    // together.
    appendU32(rec, 5);
    appendU16(rec, 0x020B); // SetWindowOrg
    appendU16(rec, 0);
    appendU16(rec, 0);
    QByteArray end;
    appendU32(end, 3);
    appendU16(end, 0);
    QByteArray wmf;
    appendU16(wmf, 1);
    appendU16(wmf, 9);
    appendU16(wmf, 0x300);
    appendU32(wmf, quint32((18 + rec.size() + end.size()) / 2));
    appendU16(wmf, 0);
    appendU32(wmf, 5);
    appendU16(wmf, 0);
    return wmf + rec + end;
}

} // namespace richtext::test

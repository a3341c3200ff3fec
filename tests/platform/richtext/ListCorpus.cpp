/*
 * Loads the sample RTF files and works out which numbers their list items show, by two separate
 * routes that a test can compare. One route scans the raw RTF for list-text groups and decodes
 * just enough of the syntax to get their characters, without using the reader under test. The
 * other walks the paragraphs of a finished QTextDocument, taking the number from its QTextList or
 * from the start of the paragraph's text. Texts from the groups and from QTextList pass through
 * the same normalising step, so different bullet signs compare equal.
 */
#include "ListCorpus.h"

#include "platform/richtext/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::StringLiterals;

namespace richtext::test {

namespace {

const QString kBullet = u"\u2022"_s;

// A list text as it is compared: a bullet when it shows no number.
QString listCorpusNumberOrBullet(const QString &text)
{
    const QString t = text.trimmed();
    // One letter or digit is enough to make it a number: "(a)" is kept with its brackets, while a
    // middle dot from \'b7 has none and becomes the common bullet. Empty text becomes a bullet
    // too.
    const bool number = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
    return number ? t : kBullet;
}

// The characters of a list-text group that starts at from (just after its
// keyword), up to its closing brace: \'hh bytes as Windows-1252, \uN as the
// character (its stand-in skipped), other control words dropped.
QString listCorpusGroupText(const QString &rtf, qsizetype from)
{
    QString out;
    // The group's own opening brace lies before from, so the depth starts at 1. The loop stops at
    // the matching brace, or at the end of the text if the group is never closed.
    int depth = 1;
    qsizetype i = from;
    auto cp1252 = QStringDecoder("windows-1252");
    while (i < rtf.size() && depth > 0) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            ++depth;
            ++i;
        } else if (c == u'}') {
            --depth;
            ++i;
        } else if (c == u'\\' && i + 1 < rtf.size()) {
            // The branch condition has checked that i + 1 is inside the text. A lone backslash at
            // the very end falls to the last branch and is kept as a character.
            const QChar next = rtf.at(i + 1);
            if (next == u'\'') {
                const QByteArray byte = QByteArray::fromHex(rtf.mid(i + 2, 2).toLatin1());
                out += cp1252.decode(byte);
                // Four characters are passed: the backslash, the quote and two hex digits.
                i += 4;
            } else if (next.isLetter()) {
                qsizetype j = i + 1;
                while (j < rtf.size() && rtf.at(j).isLetter()) {
                    ++j;
                }
                const QString word = rtf.mid(i + 1, j - i - 1);
                const qsizetype digits = j;
                if (j < rtf.size() && (rtf.at(j) == u'-' || rtf.at(j).isDigit())) {
                    ++j;
                    while (j < rtf.size() && rtf.at(j).isDigit()) {
                        ++j;
                    }
                }
                if (word == u"u"_s && j > digits) {
                    // RTF writes code units above 32767 as negative numbers, and the cast wraps
                    // them back: -3913 becomes 61623, which is U+F0B7.
                    out += QChar(static_cast<char16_t>(rtf.mid(digits, j - digits).toInt()));
                    if (j < rtf.size() && rtf.at(j) == u' ') {
                        ++j;
                    }
                    // the stand-in: one character, or one \'hh byte
                    j += rtf.mid(j, 2) == u"\\'"_s ? 4 : 1;
                } else if (j < rtf.size() && rtf.at(j) == u' ') {
                    ++j;
                }
                i = j;
            } else {
                out += next;
                i += 2;
            }
        } else {
            // Line breaks in the RTF source are only layout of the file, not text.
            if (c != u'\r' && c != u'\n') {
                out += c;
            }
            ++i;
        }
    }
    return out;
}

} // namespace

std::vector<CorpusFile> listCorpus()
{
    std::vector<CorpusFile> out;
    // The build must define RIS_LIST_CORPUS as a string literal, since QStringLiteral takes
    // nothing else.
    const QDir dir(QStringLiteral(RIS_LIST_CORPUS));
    for (const QString &name : dir.entryList({u"*.rtf"_s}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        // A file that can't be opened is left out without an error, so a caller has to check how
        // many it got.
        if (f.open(QIODevice::ReadOnly)) {
            // Latin-1 maps each byte to the character of the same value, so no byte is lost or
            // merged.
            out.push_back({name, QString::fromLatin1(f.readAll())});
        }
    }
    return out;
}

QStringList listTextsOf(const QString &rtf)
{
    QStringList out;
    qsizetype at = 0;
    while (true) {
        const qsizetype list = rtf.indexOf(u"{\\listtext"_s, at);
        const qsizetype pn = rtf.indexOf(u"{\\pntext"_s, at);
        if (list < 0 && pn < 0) {
            break;
        }
        // Takes whichever group comes first, to keep the items in document order; -1 means that
        // kind no longer occurs.
        const bool isList = pn < 0 || (list >= 0 && list < pn);
        const qsizetype start = isList ? list : pn;
        // The lengths of "{\listtext" and "{\pntext", so that from points just after the keyword.
        const qsizetype from = start + (isList ? 10 : 8);
        out << listCorpusNumberOrBullet(listCorpusGroupText(rtf, from));
        at = from;
    }
    return out;
}

namespace {

// The number a paragraph shows as an item, and its text after it; no number
// for a paragraph that is no item.
std::pair<QString, QString> listCorpusItem(const QTextBlock &b)
{
    if (const QTextList *list = b.textList()) {
        return {listCorpusNumberOrBullet(list->itemText(b)), b.text()};
    }
    // The property holds the length of the number with its tab. For "1.<tab>Findings" it is 3,
    // giving "1." and "Findings". It reads as 0 when not set, and the tab check below turns down a
    // length that no longer fits the text.
    const int length = b.blockFormat().intProperty(kListNumberProperty);
    const QString text = b.text();
    if (length > 1 && length <= text.size() && text.at(length - 1) == u'\t') {
        return {text.left(length - 1), text.mid(length)};
    }
    return {QString(), text};
}

} // namespace

QStringList itemNumbers(const QTextDocument &doc)
{
    QStringList out;
    // Walking blocks instead of lists also reaches paragraphs inside table cells, in document
    // order.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const auto [number, text] = listCorpusItem(b);
        if (!number.isEmpty()) {
            out << number;
        }
    }
    return out;
}

QStringList shownItems(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const auto [number, text] = listCorpusItem(b);
        if (!number.isEmpty()) {
            out << number + u' ' + text;
        } else if (!text.isEmpty()) {
            out << u"- "_s + text;
        }
    }
    return out;
}

} // namespace richtext::test

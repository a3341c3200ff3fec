// Reading RTF into a QTextDocument.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextFormat>

#include <stdexcept>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace richtext {

// Input larger than this is refused: a stored result with its logos is a few
// hundred kilobytes.
inline constexpr qsizetype kMaxRtfSize = 32 * 1024 * 1024;

// Thrown when a text cannot be read as RTF at all: it does not begin with the RTF
// header, or it is larger than kMaxRtfSize. Damaged RTF (unbalanced groups,
// unknown words, a cut-off end) is no error: what can be read is read.
class RtfError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The text of a document's page headers and footers is kept as paragraphs
// before the body (headers) and after it and its notes (footers), each marked
// by this block property; the writer puts them back in their groups.
enum class PageText { Body = 0, Header = 1, Footer = 2 };
inline constexpr int kPageTextProperty = QTextFormat::UserProperty + 1;
PageText pageTextOf(const QTextBlock &block);

// A list counting from a number other than 1 (which the document's lists do
// not) is kept as paragraphs that begin with their item's number and a tab
// ("10.\t"): each such paragraph is marked with the number's length, the tab
// included (kListNumberProperty), and the list it belongs to (kListKeyProperty),
// so the writer writes it back as an item of a list numbered by its own text.
inline constexpr int kListNumberProperty = QTextFormat::UserProperty + 2;
inline constexpr int kListKeyProperty = QTextFormat::UserProperty + 3;

// True when text begins, after blanks, with "{\rtf".
bool looksLikeRtf(const QString &text);
bool looksLikeRtf(const QByteArray &bytes);

// Replaces the content of doc by the document that rtf describes. Characters of
// the text stand for themselves; \'hh escapes are bytes of the code page of their
// font's character set, else of the document's (\ansicpg, 1252 when it names none
// that is read: 874, 932, 936, 949, 950, 1250 to 1258), two-byte characters as two
// escapes. Text in the Symbol font becomes the Unicode letters and signs it shows.
// Footnotes become numbered paragraphs after the body, page headers and footers
// marked paragraphs before and after it (see PageText). A list that starts at a
// number other than 1 carries its numbers in the text. A hyperlink field's text
// links to its target (kept, never followed). Pictures become resources
// of doc. Nothing outside the text is ever read: no file is included, no link
// followed, no embedded object run. Throws RtfError (doc is then unchanged).
void readRtf(const QString &rtf, QTextDocument &doc);

// The same for RTF as bytes (a file, a copy from another program): bytes of 0x80
// and above are read as \'hh escapes are.
void readRtf(const QByteArray &rtf, QTextDocument &doc);

// Inserts the document that rtf describes at cursor, in place of its selection,
// with its pictures. Throws RtfError as readRtf.
void insertRtf(const QString &rtf, QTextCursor &cursor);
void insertRtf(const QByteArray &rtf, QTextCursor &cursor);

} // namespace richtext

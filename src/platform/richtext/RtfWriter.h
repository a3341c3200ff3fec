// Writing a QTextDocument as RTF.
#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

namespace richtext {

// The document as RTF that readRtf reads back to the same document: text, fonts,
// sizes, bold, italic, underline, strike, raised and lowered text, colours,
// alignment, indents, spacing, tab stops, bullets and numbering, tables and
// pictures (as PNG). Characters of code page 1252 are written as \'hh, all others
// as \uN?, so the result is plain ASCII. Pictures whose resource is not one the
// rich-text layer named (see Pictures.h) are left out.
QString writeRtf(const QTextDocument &doc);

// The RTF of the cursor's selection (an empty document when nothing is selected).
QString writeRtf(const QTextCursor &selection);

} // namespace richtext

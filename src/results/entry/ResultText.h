// The stored form of result text: a typed apostrophe is kept as a back-tick and
// shown as an apostrophe again. In RTF only the text runs change, never a
// control word or a hex escape (\'e9), so the document stays readable.
#pragma once

#include <QString>

namespace ResultText {

// Apostrophes of the RTF's text runs become back-ticks.
QString escapeRtf(const QString &rtf);
// Back-ticks become apostrophes (a back-tick is always text in RTF).
QString unescapeRtf(const QString &rtf);
// Apostrophes of plain text become back-ticks.
QString escapePlain(const QString &text);

} // namespace ResultText

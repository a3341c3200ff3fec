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

// True when the typed text says what the stored text says: both plain, blanks
// at either end ignored, back-ticks and apostrophes taken as one.
bool unaltered(const QString &storedPlain, const QString &typedPlain);

} // namespace ResultText

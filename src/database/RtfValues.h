// Values put into composed rich text.
#pragma once

#include <QString>

namespace ResultPrinting {

// The value as RTF text that shows exactly what was typed: "\", "{" and "}" are
// escaped, tabs and line breaks become their control words, and every character
// outside printable ASCII is written as \uN? (two for a character beyond 16
// bits), so no value can open, close or end a group or start a control word.
QString rtfValue(const QString &value);

// Back-ticks, the stored form of apostrophes, turned back into apostrophes.
QString fromStored(const QString &text);

} // namespace ResultPrinting

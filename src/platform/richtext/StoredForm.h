// The stored form of result text: apostrophes are kept as back-ticks in the
// database, and turned back on display.
#pragma once

#include <QString>

namespace richtext {

// Turns every apostrophe of the RTF's text into a back-tick. Control words,
// control symbols (the \'hh escapes among them) and binary data keep their
// apostrophes, so the RTF stays readable.
QString toStoredRtf(const QString &rtf);

// Turns every back-tick of the RTF's text back into an apostrophe.
QString fromStoredRtf(const QString &rtf);

} // namespace richtext

// The Windows "Western" code page that stored results use for their 8-bit text.
#pragma once

#include <QChar>

#include <optional>

namespace richtext {

// The character that byte b stands for. Bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the code point of the same value, as the
// system's own conversion does, so no byte is ever lost.
QChar cp1252ToUnicode(unsigned char b);

// The byte for c, or none when the code page cannot hold it.
std::optional<unsigned char> unicodeToCp1252(QChar c);

} // namespace richtext

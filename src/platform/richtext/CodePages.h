// The Windows code pages that RTF writes its 8-bit text in: which code page a
// font's character set names, and the characters that bytes of a code page (or of
// the Symbol font) stand for.
#pragma once

#include <QChar>
#include <QString>
#include <QStringDecoder>

#include <array>
#include <unordered_map>

namespace richtext {

// The code page that RTF text starts from: Windows "Western".
inline constexpr int kDefaultCodePage = 1252;

// Not code pages of Windows, but what the bytes of a font of character set 2
// stand for: the Symbol font's Greek letters and signs, or, for any other symbol
// font (Wingdings and the like), the private-use characters U+F0xx that Windows
// gives them.
inline constexpr int kSymbolFontCodePage = -2;
inline constexpr int kOtherSymbolFontCodePage = -3;

// True for the code pages that the reader decodes: 874, 932, 936, 949, 950 and
// 1250 to 1258.
bool isKnownCodePage(int codePage);

// The code page of an RTF \fcharsetN, for a font named family; 0 when the
// character set leaves it to the document (default, Mac, OEM and the unknown).
int codePageOfCharset(int charset, const QString &family);

// True when the code page is one of the two-byte pages and b begins a character.
bool isLeadByte(int codePage, unsigned char b);

// The character that U+F020..U+F0FF (how Windows gives Symbol-font characters
// as Unicode) or a byte of the Symbol font stands for.
QChar symbolToUnicode(char16_t code);

// Turns bytes of the code pages above into text. Tables and decoders are made on
// first use, so a document pays only for the code pages it uses.
class CodePageDecoder
{
public:
    // The character of the single byte b. Bytes below 0x80 are ASCII (the Symbol
    // font has its own letters there); a lead byte alone gives U+FFFD.
    QChar byte(int codePage, unsigned char b);

    // The character of a lead byte and its trail byte in a two-byte code page.
    QString pair(int codePage, unsigned char lead, unsigned char trail);

private:
    using HighHalf = std::array<char16_t, 128>;
    const HighHalf &highHalf(int codePage);
    QStringDecoder &decoder(int codePage);

    std::unordered_map<int, HighHalf> m_tables;
    std::unordered_map<int, QStringDecoder> m_decoders;
};

} // namespace richtext

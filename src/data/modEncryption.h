// The legacy password scrambler. Older installations kept each employee's
// password scrambled by this routine; the program itself stores only salted
// hashes and uses it for nothing but reading such passwords once, when a site
// moves them in (risdb import-passwords). Its secret (the key letters and the
// start byte) lives in a settings file readable by its owner only.
#pragma once

#include <QString>

namespace modEncryption {

// The scrambler's secret: the letters every scrambled text was made with, and
// the byte that opens each scrambled text.
struct ScramblerKey
{
    QString letters; // upper-case A to Z
    int startByte = 0; // 16 to 255, so it is written as two hexadecimal digits
};

// mode "E": the scrambled form of `text`: the start byte in two upper-case
// hexadecimal digits, then two characters for each character of the text (a
// value below 16 is written as a space and one digit). mode "D": the plain text
// of a scrambled text. Any other mode, "e" and "d" included, gives "". Each
// character is taken by its code in the single-byte Windows Western code page;
// one that has no code there is taken as "?". A key without letters gives "".
QString EncryptDecrypt(const QString &mode, const ScramblerKey &key, const QString &text);

// Whether the text has the form of a scrambled text of at least one character
// made with this start byte: the start byte, then pairs of two upper-case
// hexadecimal digits or a space and one digit.
bool isScrambledText(const QString &text, int startByte);

// The code of a character in the single-byte Windows Western code page (63,
// "?", when it has none), and the character of a code from 0 to 255.
int codePageByte(QChar c);
QChar codePageChar(int code);

} // namespace modEncryption

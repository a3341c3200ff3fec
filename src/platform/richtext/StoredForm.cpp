// Apostrophes and back-ticks in the text runs of RTF.
#include "StoredForm.h"

#include <algorithm>

namespace richtext {

namespace {

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Walks the RTF once and swaps only characters outside backslash sequences. Each swap is one for
// one, so the length n taken at the start stays valid.
QString swapInText(const QString &rtf, QChar from, QChar to)
{
    QString out = rtf;
    const qsizetype n = out.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = out.at(i);
        if (c != u'\\') {
            if (c == from) {
                out[i] = to;
            }
            ++i;
            continue;
        }
        if (i + 1 >= n) {
            break;
        }
        const QChar next = out.at(i + 1);
        if (next == u'\'') {
            // May step past n when the escape is cut short; the loop condition then ends the scan.
            i += 4; // \'hh
            continue;
        }
        if (!isAsciiLetter(next)) {
            i += 2; // control symbol
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && isAsciiLetter(out.at(j))) {
            ++j;
        }
        const bool bin = out.mid(i + 1, j - i - 1) == u"bin";
        qsizetype k = j;
        if (k < n && out.at(k) == u'-') {
            ++k;
        }
        qint64 param = 0;
        while (k < n && out.at(k).isDigit()) {
            // Capping at n on each digit keeps a long digit run from overflowing.
            param = std::min<qint64>(param * 10 + out.at(k).digitValue(), n);
            ++k;
        }
        // A single space ends the control word and isn't counted as \bin data: in "\bin3 a'b" the
        // skip starts at a and passes all three characters.
        if (k < n && out.at(k) == u' ') {
            ++k;
        }
        i = bin ? std::min<qint64>(k + param, n) : k;
    }
    return out;
}

} // namespace

QString toStoredRtf(const QString &rtf)
{
    return swapInText(rtf, u'\'', u'`');
}

// Back-ticks that were in the text before toStoredRtf become apostrophes too.
QString fromStoredRtf(const QString &rtf)
{
    return swapInText(rtf, u'`', u'\'');
}

} // namespace richtext

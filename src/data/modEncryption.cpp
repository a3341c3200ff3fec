#include "data/modEncryption.h"

using namespace Qt::StringLiterals;

namespace modEncryption {

namespace {

// The characters of codes 0x80 to 0x9F. The five codes the code page leaves
// unassigned stand for the control characters of the same number, as Windows
// converts them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The two-character form of a scrambled value: upper-case hexadecimal,
// right-aligned, a space in front of a single digit.
QString pair(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, u' ');
}

// The hexadecimal number at the start of the text (spaces around it removed);
// reading stops at the first character that is no hexadecimal digit, and text
// that begins with none reads 0.
int leadingHex(QStringView text)
{
    int value = 0;
    for (const QChar c : text.trimmed()) {
        const int digit = QStringView(u"0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0) {
            break;
        }
        value = value * 16 + digit;
    }
    return value;
}

// Walks the key: the first call gives the first letter, and after the last
// letter comes the first again.
class KeyWalk
{
public:
    explicit KeyWalk(const QString &letters)
        : m_letters(letters)
    {
    }
    int next()
    {
        const int code = codePageByte(m_letters.at(m_position));
        m_position = (m_position + 1) % m_letters.size();
        return code;
    }

private:
    const QString &m_letters;
    qsizetype m_position = 0;
};

QString scramble(const ScramblerKey &key, const QString &text)
{
    int previous = key.startByte;
    QString result = QString::number(previous, 16).toUpper().rightJustified(2, u'0');
    KeyWalk walk(key.letters);
    for (const QChar c : text) {
        const int value = ((codePageByte(c) + previous) % 255) ^ walk.next();
        result += pair(value);
        previous = value;
    }
    return result;
}

QString unscramble(const ScramblerKey &key, const QString &text)
{
    QString result;
    int previous = leadingHex(QStringView(text).left(2));
    KeyWalk walk(key.letters);
    for (qsizetype at = 2; at < text.size(); at += 2) {
        const int value = leadingHex(QStringView(text).mid(at, 2));
        const int e = walk.next() ^ value;
        result += codePageChar(e <= previous ? e + 255 - previous : e - previous);
        previous = value;
    }
    return result;
}

} // namespace

int codePageByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return u;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == u) {
            return 0x80 + i;
        }
    }
    return '?';
}

QChar codePageChar(int code)
{
    if (code >= 0x80 && code <= 0x9F) {
        return QChar(kHighControls[code - 0x80]);
    }
    return QChar(char16_t(code & 0xFF));
}

QString EncryptDecrypt(const QString &mode, const ScramblerKey &key, const QString &text)
{
    if (key.letters.isEmpty()) {
        return {};
    }
    if (mode == u"E"_s) {
        return scramble(key, text);
    }
    if (mode == u"D"_s) {
        return unscramble(key, text);
    }
    return {};
}

bool isScrambledText(const QString &text, int startByte)
{
    static const QString digits = u"0123456789ABCDEF"_s;
    if (text.size() < 4 || text.size() % 2 != 0
        || text.left(2) != QString::number(startByte, 16).toUpper().rightJustified(2, u'0')) {
        return false;
    }
    for (qsizetype at = 2; at < text.size(); at += 2) {
        const QChar high = text.at(at);
        if ((high != u' ' && !digits.contains(high)) || !digits.contains(text.at(at + 1))) {
            return false;
        }
        if (high == u'0') {
            return false; // values below 16 are written with a space, never a zero
        }
    }
    return true;
}

} // namespace modEncryption

/*
 * Prepares typed text for comparison with an upper-cased column: upperText first, then likeLiteral
 * for the pattern. appendUpperPrefix adds a range in front of the LIKE where it can, so "mül"
 * gives >= "MÜL", < "MÜM" and LIKE "MÜL%".
 */
#include "platform/db/Like.h"

using namespace Qt::StringLiterals;

namespace db {

namespace {

// The text just above every text that starts with prefix (the last character
// raised by one); empty when there is none to give.
QString prefixEnd(const QString &prefix)
{
    if (prefix.isEmpty()) {
        return {};
    }
    const QChar last = prefix.back();
    // Raising half of a surrogate pair could break the pair, and 0xFFFF plus one would wrap to
    // zero.
    if (last.isSurrogate() || last.unicode() == 0xFFFF) {
        return {};
    }
    QString end = prefix;
    end.back() = QChar(char16_t(last.unicode() + 1));
    return end;
}

} // namespace

QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_') {
            out += u'!';
        }
        out += c;
    }
    return out;
}

QString upperText(const QString &text)
{
    QList<uint> chars = text.toUcs4();
    for (uint &c : chars) {
        c = QChar::toUpper(char32_t(c));
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), chars.size());
}

void appendUpperPrefix(QString &where,
                       QVariantList &args,
                       const QString &column,
                       const QString &prefix)
{
    const QString upper = upperText(prefix);
    const QChar last = upper.isEmpty() ? QChar() : upper.back();
    // The test is on the upper-cased text and on ASCII only: a prefix ending in "é" gets no range,
    // nor does an empty one, whose QChar() is no letter.
    const bool plainEnd = last.unicode() < 0x80 && last.isLetterOrNumber();
    const QString end = prefixEnd(upper);
    if (plainEnd && !end.isEmpty()) {
        where += u" AND UPPER("_s + column + u") >= ? AND UPPER("_s + column + u") < ?"_s;
        args << upper << end;
    }
    where += u" AND UPPER("_s + column + u") LIKE ?"_s + kLikeEscape;
    args << likeStartsWith(prefix);
}

} // namespace db

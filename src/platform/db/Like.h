// Typed search text inside LIKE patterns: the text is bound, never pasted, and
// its wildcard characters are escaped so that it matches only itself.
#pragma once

#include <QString>
#include <QStringView>

namespace db {

// The escape clause that statements write after a pattern made here.
inline constexpr QStringView kLikeEscape = u" ESCAPE '!'";

// The text with %, _ and the escape character itself taken literally.
QString likeLiteral(const QString &text);
// The text as SQL's UPPER gives it on both engines: each character takes its
// simple upper-case mapping, one character for one ("ñ" becomes "Ñ", "ß" stays),
// so a typed text upper-cased here meets UPPER(column) in the statement.
QString upperText(const QString &text);
// Patterns of typed text (upper-cased: statements compare UPPER() on both sides).
inline QString likeContains(const QString &text)
{
    return u'%' + likeLiteral(upperText(text)) + u'%';
}
inline QString likeStartsWith(const QString &text)
{
    return likeLiteral(upperText(text)) + u'%';
}

} // namespace db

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
// Patterns of typed text (upper-cased: statements compare UPPER() on both sides).
inline QString likeContains(const QString &text)
{
    return u'%' + likeLiteral(text.toUpper()) + u'%';
}
inline QString likeStartsWith(const QString &text)
{
    return likeLiteral(text.toUpper()) + u'%';
}

} // namespace db

// Typed search text inside LIKE patterns: the text is bound, never pasted, and
// its wildcard characters are escaped so that it matches only itself.
#pragma once

#include <QString>
#include <QStringView>
#include <QVariantList>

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

// Appends " AND UPPER(column) ... " to a WHERE clause (and its values to args):
// text starting with the typed prefix, ignoring case. A range over the
// upper-cased column finds the candidates in an index on UPPER(column) (a LIKE
// with a bound pattern reads no index); LIKE keeps the exact rule. The range is
// a superset of the matches in any collation only when the prefix ends in a
// letter or digit, which collations never pass over, so other prefixes go by
// LIKE alone. The column is the caller's fixed text, never input.
void appendUpperPrefix(QString &where,
                       QVariantList &args,
                       const QString &column,
                       const QString &prefix);

} // namespace db

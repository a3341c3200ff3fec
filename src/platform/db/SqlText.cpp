/*
 * Finds where a quoted part or comment ends, so that a caller scanning SQL can jump over it. The
 * start index must lie inside the text.
 */
#include "platform/db/SqlText.h"

using namespace Qt::StringLiterals;

namespace db::detail {

qsizetype endOfQuotedOrComment(QStringView sql, qsizetype i)
{
    const qsizetype size = sql.size();
    const QChar c = sql.at(i);
    const QChar next = i + 1 < size ? sql.at(i + 1) : QChar();
    if (c == u'-' && next == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? size : end;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = sql.indexOf(u"*/", i + 2);
        return end < 0 ? size : end + 2;
    }
    if (c != u'\'' && c != u'"') {
        return i;
    }
    for (qsizetype at = i + 1; at < size; ++at) {
        if (sql.at(at) == c) {
            // In 'it''s' the pair at 3 and 4 is stepped over, and the quote at 6 gives 7.
            if (at + 1 < size && sql.at(at + 1) == c) {
                ++at;
                continue;
            }
            return at + 1;
        }
    }
    return size;
}

} // namespace db::detail

#include "platform/db/Like.h"

namespace db {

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

} // namespace db

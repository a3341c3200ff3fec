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

QString upperText(const QString &text)
{
    QList<uint> chars = text.toUcs4();
    for (uint &c : chars) {
        c = QChar::toUpper(char32_t(c));
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), chars.size());
}

} // namespace db

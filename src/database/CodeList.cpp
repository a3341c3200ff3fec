/*
 * Splits the stored text at its bars and joins it back; membership uses the same split.
 */
#include "database/CodeList.h"

namespace codelist {

QStringList codes(const QString &stored)
{
    QStringList pieces = stored.split(u'|');
    // split() gives one piece even for an empty text, so there is always a first to remove.
    pieces.removeFirst();
    QStringList codes;
    for (const QString &piece : std::as_const(pieces)) {
        const QString code = piece.trimmed();
        if (!code.isEmpty()) {
            codes << code;
        }
    }
    return codes;
}

QString write(const QStringList &codes)
{
    QString list;
    for (const QString &code : codes) {
        list += u'|' + code;
    }
    return list;
}

bool contains(const QString &stored, const QString &code)
{
    return !code.isEmpty() && codes(stored).contains(code);
}

} // namespace codelist

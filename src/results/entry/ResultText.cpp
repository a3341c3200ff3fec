#include "results/entry/ResultText.h"

using namespace Qt::StringLiterals;

namespace ResultText {

QString escapeRtf(const QString &rtf)
{
    QString out;
    out.reserve(rtf.size());
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar ch = rtf.at(i);
        if (ch == u'\\' && i + 1 < rtf.size()) {
            // An escaped character (\\, \{, \}) or a hex escape (\'hh) is copied
            // whole; a control word's letters are never apostrophes.
            const QChar next = rtf.at(i + 1);
            if (next == u'\'') {
                out += rtf.mid(i, 4);
                i += 3;
            } else {
                out += ch;
                out += next;
                ++i;
            }
            continue;
        }
        out += ch == u'\'' ? u'`' : ch;
    }
    return out;
}

QString unescapeRtf(const QString &rtf)
{
    QString out = rtf;
    return out.replace(u'`', u'\'');
}

QString escapePlain(const QString &text)
{
    QString out = text;
    return out.replace(u'\'', u'`');
}

} // namespace ResultText

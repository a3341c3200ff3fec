#include "database/RtfValues.h"

using namespace Qt::StringLiterals;

namespace ResultPrinting {

QString rtfValue(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += ch;
        } else if (u == u'\t') {
            out += u"\\tab "_s;
        } else if (u == u'\r') {
            if (i + 1 < value.size() && value.at(i + 1) == u'\n') {
                ++i;
            }
            out += u"\\line "_s;
        } else if (u == u'\n') {
            out += u"\\line "_s;
        } else if (u < 0x20) {
            // Other control characters have no place in a printed value.
        } else if (u < 0x80) {
            out += ch;
        } else {
            // \uN takes a signed 16-bit number; "?" stands in for readers that
            // do not know \u.
            out += u"\\u"_s + QString::number(static_cast<qint16>(u)) + u'?';
        }
    }
    return out;
}

QString fromStored(const QString &text)
{
    QString out = text;
    out.replace(u'`', u'\'');
    return out;
}

} // namespace ResultPrinting

/*
 * Carries a column's size through SQLite's error text, written by one function and parsed back by
 * another, and reads the same size out of PostgreSQL's own refusal, so one message can serve both.
 */
#include "platform/db/TextTooLong.h"

#include <QByteArrayView>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace db {

namespace {

constexpr QStringView kSignal = u"RIS-TEXT-TOO-LONG ";
// PostgreSQL's class 22 "string data, right truncation".
constexpr QByteArrayView kStringDataRightTruncation = "22001";

} // namespace

QString textTooLongMessage(int size)
{
    return u"A text is longer than the database keeps (at most "_s + QString::number(size)
           + u" characters); nothing was saved."_s;
}

QString textTooLongSignal(int size, const QString &column)
{
    return kSignal + QString::number(size) + u' ' + column;
}

std::optional<int> sqliteTextTooLong(const QString &message)
{
    if (!message.startsWith(kSignal)) {
        return std::nullopt;
    }
    bool ok = false;
    // The signal ends in a space, so the size starts right after it: "RIS-TEXT-TOO-LONG 50 t.c"
    // gives 50, and the column name is dropped.
    const int size = message.mid(kSignal.size()).section(u' ', 0, 0).toInt(&ok);
    return ok ? std::optional<int>(size) : std::nullopt;
}

std::optional<int> postgresTextTooLong(const char *sqlState, const QString &message)
{
    if (!sqlState || QByteArrayView(sqlState) != kStringDataRightTruncation) {
        return std::nullopt;
    }
    // Anchored at the end: "character varying(50)" gives 50, and parentheses earlier in the
    // message don't count.
    static const QRegularExpression size(uR"(\((\d+)\)\s*$)"_s);
    const auto m = size.match(message);
    bool ok = false;
    // Without a match ok stays false, so this 0 is never returned as a size.
    const int n = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
    // A bit string too long for its type shares the state; it is told as it came.
    if (!ok || !message.contains(u"character"_s)) {
        return std::nullopt;
    }
    return n;
}

} // namespace db

/*
 * Cuts patient, receipt and date text into the forms the cash windows hand to one another, with no
 * state and no database.
 */
#include "requests/cash/CashHandOver.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace cash {

QString surnamePart(const QString &name)
{
    // The comma is tried first so that a surname of two words stays whole: "DELA CRUZ, ANA" gives
    // "DELA CRUZ".
    const qsizetype comma = name.indexOf(u',');
    if (comma >= 0) {
        return name.left(comma);
    }
    const qsizetype blank = name.indexOf(u' ');
    return blank >= 0 ? name.left(blank) : name;
}

QString receiptItemCodes(const QList<std::pair<QString, QString>> &rows, const QString &orNumber)
{
    QString codes;
    for (const auto &[receipt, item] : rows) {
        // orNumber is not trimmed here, so callers pass it without blanks.
        if (receipt.trimmed() == orNumber) {
            codes += u'|' + item.trimmed();
        }
    }
    return codes;
}

QString birthDateText(const QString &stored)
{
    const QDate date = QDate::fromString(stored.trimmed().left(10), Qt::ISODate);
    return date.isValid() ? date.toString(u"MM/dd/yyyy"_s) : stored;
}

} // namespace cash

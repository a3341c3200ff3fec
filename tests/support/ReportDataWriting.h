// What the files that write the report data fixture's records share: the
// fixture's moments, its amounts and free text as the program stores it.
#pragma once

#include "platform/base/Currency.h"

#include <QDateTime>
#include <QString>

namespace testsupport::reportwriting {

// A moment of the fixture's year.
inline QDateTime at(int month, int day, int hour, int minute)
{
    return {QDate(2026, month, day), QTime(hour, minute)};
}

// An amount from its plain decimal text ("1250.50").
inline ris::Currency money(const char *text)
{
    return *ris::Currency::fromText(QString::fromLatin1(text));
}

// The stored form of free text: apostrophes as back-ticks.
inline QString stored(const QString &typed)
{
    QString s = typed;
    return s.replace(u'\'', u'`');
}

} // namespace testsupport::reportwriting

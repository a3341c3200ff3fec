/*
 * Checks, stores and lists the reference ranges of an exam. The typed minimum and maximum pass two
 * tests of different strictness: a lenient one in the workstation's locale and a strict one for
 * the form that can be stored. An add takes its number from a counter row, then writes the entry
 * and its audit row in the same transaction. Free texts are stored with back-ticks for
 * apostrophes, and the listing turns them back.
 */
#include "buildfiles/NucReferenceValues.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"

#include <QLocale>
#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace NucReferenceValues {

namespace {

QString stored(const QString &typed)
{
    return QString(typed.trimmed()).replace(u'\'', u'`');
}

bool plainNumber(const QString &text)
{
    // At least one digit is required: "5.", ".5" and "-3" match, while ".", "1,5" and "1e5" do
    // not.
    static const QRegularExpression number(u"^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"_s);
    return number.match(text).hasMatch();
}

} // namespace

// Looser than refusal(): "1e5" passes here but is refused there, so a true result does not mean
// the value can be stored.
bool isNumeric(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    bool ok = false;
    QLocale().toDouble(t, &ok);
    if (!ok) {
        QLocale::c().toDouble(t, &ok);
    }
    return ok;
}

std::optional<QString> refusal(const QString &minValue, const QString &maxValue)
{
    const QString min = minValue.trimmed();
    const QString max = maxValue.trimmed();
    if (!min.isEmpty() && !plainNumber(min)) {
        return u"The minimum value must be a number."_s;
    }
    if (!max.isEmpty() && !plainNumber(max)) {
        return u"The maximum value must be a number."_s;
    }
    if (!min.isEmpty() && !max.isEmpty() && min.toDouble() > max.toDouble()) {
        return u"The minimum value must not be above the maximum value."_s;
    }
    return std::nullopt;
}

QString auditText(const Entry &e)
{
    return u"Add Refference; +"_s + e.minValue.trimmed() + u' ' + e.maxValue.trimmed() + u' '
           + e.normalValue.trimmed() + u' ' + e.units.trimmed() + u' ' + e.gender + u' '
           + e.guide.trimmed() + u' ';
}

int add(db::Connection &c, const Entry &e, const QString &employeeCode, const QString &sectionForm)
{
    // Lengths are checked on the same trimmed, back-ticked texts that the insert binds, and before
    // a number is taken.
    database::refuseOverlongTexts(c,
                                  u"AddNucReference"_s,
                                  u"radiology"_s,
                                  u"tbNucBuild"_s,
                                  {{u"MinValue"_s, e.minValue.trimmed(), u"Min Value"_s},
                                   {u"MaxValue"_s, e.maxValue.trimmed(), u"Max Value"_s},
                                   {u"NormalValue"_s, stored(e.normalValue), u"Normal Value"_s},
                                   {u"Units"_s, stored(e.units), u"Units"_s},
                                   {u"Guide"_s, stored(e.guide), u"Guide"_s}});
    db::Transaction tx(c);
    // The row holds the next free number: at 5 it becomes 6 and 5 is returned. The increment
    // belongs to the transaction, so it commits together with the entry that uses the number.
    const auto taken = c.first(u"UPDATE radiology.tbNucBuildCounter SET NextCode = NextCode + 1"
                               u" WHERE CounterID = 1 RETURNING NextCode - 1 AS taken"_s);
    if (!taken) {
        throw std::runtime_error("The counter of the reference values is missing.");
    }
    const int nucCode = int((*taken)[u"taken"_s].toInt());
    c.execute(u"INSERT INTO radiology.tbNucBuild (NucCode, ItemID, MinValue, MaxValue,"
              u" NormalValue, Units, Gender, Guide) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {nucCode,
               e.examCode.trimmed(),
               e.minValue.trimmed(),
               e.maxValue.trimmed(),
               stored(e.normalValue),
               stored(e.units),
               e.gender,
               stored(e.guide)});
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {employeeCode, sectionForm, auditText(e)});
    tx.commit();
    return nucCode;
}

// The doubled quotes in the SQL stand for one apostrophe, undoing what stored() did.
db::Rows list(db::Connection &c, const QString &examCode)
{
    return c.select(u"SELECT REPLACE(NormalValue, '`', '''') AS \"NormalValue\","
                    u" REPLACE(Guide, '`', '''') AS \"Guide\", Gender AS \"Gender\""
                    u" FROM radiology.tbNucBuild WHERE ItemID = ? ORDER BY NucCode"_s,
                    {examCode.trimmed()});
}

} // namespace NucReferenceValues

/*
 * Reads and stores the result form formats and the link between an exam and its format. Linking,
 * listing and adding go through stored procedures, while the existence test and the update address
 * the format table directly by trimmed code. Both writes of a format first pass the same length
 * check, so an overlong text stops them before the database is changed.
 */
#include "buildfiles/FormFormats.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

// Expands the same list the header declares from, so a value added there gets its declaration and
// definition together.
RIS_DEFINE_PROGRAM_VALUES(formFormats, RIS_FORM_FORMAT_VALUES)

namespace FormFormats {

namespace {

// The code and the description fit their columns, or the save is refused
// naming the box.
void refuseOverlong(db::Connection &c,
                    const QString &procedure,
                    const QString &code,
                    const QString &description)
{
    database::refuseOverlongTexts(c,
                                  procedure,
                                  u"radiology"_s,
                                  u"tbRadioFormFormats"_s,
                                  {{u"FormType"_s, code, u"Code"_s},
                                   {u"FormDescription"_s, description, u"Format"_s}});
}

} // namespace

std::optional<Format>
examFormat(db::Connection &c, const QString &examCode, const QString &revenueId)
{
    const auto rows = c.call(u"RADIOLOGY..SpUltra_FormType"_s, {examCode, revenueId});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const auto &row = rows.first();
    return Format{row[u"FORMTYPE"_s].toText(), row[u"FormDescription"_s].toText()};
}

void saveLink(db::Connection &c,
              const QString &revenueId,
              const QString &examCode,
              const QString &formatCode)
{
    c.call(u"RADIOLOGY..spRadio_SaveExamFormFormats"_s, {revenueId, examCode, formatCode});
}

db::Rows sectionFormats(db::Connection &c, const QString &revenueId, const QString &searchText)
{
    return c.call(u"RADIOLOGY..spRadio_SearchFormFormats"_s, {revenueId, searchText, u"0"_s});
}

bool formatExists(db::Connection &c, const QString &code)
{
    return c
        .first(u"SELECT FormType FROM radiology.tbRadioFormFormats WHERE FormType = ?"_s,
               {code.trimmed()})
        .has_value();
}

bool addFormat(db::Connection &c,
               const QString &code,
               const QString &description,
               const QString &revenueId,
               bool active)
{
    // The description is measured untrimmed because it is passed on untrimmed below; the update
    // trims it in both places.
    refuseOverlong(c, u"spRadio_BuildExamFormat"_s, code.trimmed(), description);
    // The procedure answers with a row when it stored the format, so an empty result becomes
    // false.
    return !c.call(u"RADIOLOGY..spRadio_BuildExamFormat"_s,
                   {code, description, revenueId, active ? u"1"_s : u"0"_s})
                .isEmpty();
}

int updateFormat(db::Connection &c, const QString &code, const QString &description, bool active)
{
    // The update is a plain statement, so the name given here is a label for the check and not a
    // procedure that gets called.
    refuseOverlong(c, u"UpdateFormFormat"_s, code.trimmed(), description.trimmed());
    return c.execute(u"UPDATE radiology.tbRadioFormFormats SET FormDescription = ?, Active = ?"
                     u" WHERE FormType = ?"_s,
                     {description.trimmed(), active ? u"1"_s : u"0"_s, code.trimmed()});
}

} // namespace FormFormats

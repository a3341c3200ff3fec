/*
 * Inserts a constant list of paired measurements, one table row for each pair.
 */
#include "database/demo/DemoBuildLists.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// One table row: caption and normal fill its first half, caption2 and normal2 its second.
struct Measurement
{
    const char16_t *caption;
    const char16_t *normal;
    const char16_t *caption2;
    const char16_t *normal2;
};

// Each normal range is text that carries its own unit, as in "55 - 75 %", so the table needs no
// unit column.
const Measurement kMeasurements[] = {
    {u"Aortic root", u"2.0 - 3.7 cm", u"Left atrium", u"1.9 - 4.0 cm"},
    {u"LV end-diastolic dimension", u"3.5 - 5.6 cm", u"LV end-systolic dimension", u"2.0 - 4.0 cm"},
    {u"Interventricular septum", u"0.6 - 1.1 cm", u"LV posterior wall", u"0.6 - 1.1 cm"},
    {u"Ejection fraction", u"55 - 75 %", u"Fractional shortening", u"28 - 44 %"},
    {u"Right ventricle", u"0.7 - 2.3 cm", u"E/A ratio", u"0.8 - 2.0"},
};

} // namespace

void fillDemoResultTables(db::Connection &c)
{
    for (const auto &m : kMeasurements) {
        // Values are bound by position, so their order must stay caption, normal, caption2,
        // normal2.
        c.execute(u"INSERT INTO radiology.tbResultQuantitativeMeasurements (ResultCaption, Val,"
                  u" Normal, RESULtCAPTION2, Values2, Normal2) VALUES (?, '', ?, ?, '', ?)"_s,
                  {QString::fromUtf16(m.caption),
                   QString::fromUtf16(m.normal),
                   QString::fromUtf16(m.caption2),
                   QString::fromUtf16(m.normal2)});
    }
}

} // namespace database

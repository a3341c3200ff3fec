/*
 * Ties each header box to a column of the request table, once to cap what can be typed and once to
 * check the text before a save. Both passes take the same box list and table, so the cap and the
 * check cannot use different columns.
 */
#include "requests/chargeentry/HeaderLengths.h"

#include "data/InputHelpers.h"
#include "database/Schema.h"
#include "platform/forms/Controls.h"

using namespace Qt::StringLiterals;

namespace chargeentry {

namespace {

const QString kRequestDatabase = u"radiology"_s;
const QString kRequestTable = u"tbrequestmaster"_s;

} // namespace

void limitHeaderBoxes(db::Connection &c, const QList<HeaderBox> &boxes)
{
    QList<ModFunc::BoxColumn> limits;
    for (const HeaderBox &b : boxes) {
        limits.append({b.box, b.column});
    }
    ModFunc::LimitToColumns(c, kRequestDatabase, kRequestTable, limits);
}

void refuseOverlongHeader(db::Connection &c, const QList<HeaderBox> &boxes)
{
    QList<database::SizedText> texts;
    for (const HeaderBox &b : boxes) {
        // The text goes in untrimmed, so spaces count towards its length.
        texts.append({b.column, b.box->text(), b.caption});
    }
    database::refuseOverlongTexts(c, u"Charge Entry"_s, kRequestDatabase, kRequestTable, texts);
}

} // namespace chargeentry

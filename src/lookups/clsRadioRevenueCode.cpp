/*
 * Looks up revenue codes for the current section or for all of the employee's sections, and keeps
 * the found row in members. Validate may go through a pick list, while FillUpProperty reads a
 * known code by another procedure; both store the row through fill. SearchCount and SearchQuery
 * describe the same search to an outside caller, so their mode values must stay in step with those
 * in Validate.
 */
#include "lookups/clsRadioRevenueCode.h"

#include "data/LookupPattern.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kSectionProcedure = u"radiology..spRadio_SearchRevenueCodes"_s;
const QString kAllSectionsProcedure = u"radiology..spRadio_SearchRevenueCodes_AllSecs"_s;

// The revenue-code procedure of the present set-up: the current section's, or,
// with unified sections, the one over all of the signed-in employee's sections.
lookups::LookupProcedure currentProcedure()
{
    // The first list holds the arguments before the mode and the search text, the second those
    // after them. A unified count is therefore called with gRevenueID, "2", the text, then
    // gEmployeeCode.
    if (gUnifiedSections) {
        return {kAllSectionsProcedure, {gRevenueID}, {gEmployeeCode}};
    }
    return {kSectionProcedure, {gRevenueID}, {}};
}

// A flag column as a truth value; a null or unreadable one is false.
bool flag(const db::Row &row, const QString &column)
{
    return row[column].toBool(false);
}

} // namespace

RIS_DEFINE_SHARED_INSTANCE(clsRadioRevenueCode, gRadioRevenueCode)

bool clsRadioRevenueCode::Validate(const QString &code)
{
    // The stored codes and names hold back-ticks for apostrophes; the pick list
    // gets the text as typed.
    QString criteria = code;
    // O'NEIL is searched as O`NEIL, while code keeps the apostrophe for the list.
    criteria.replace(u'\'', u'`');
    // The four modes are, in order, exact code, count, pick list, and the picked code read again.
    const auto row = lookups::FindOne(appDb(),
                                      currentProcedure(),
                                      {u"1"_s, u"2"_s, u"0"_s, u"1"_s},
                                      u"Revenue Codes"_s,
                                      criteria,
                                      code);
    if (!row) {
        return false;
    }
    fill(*row);
    // Set here and not in fill, because fill also serves FillUpProperty, which leaves the
    // inventory code of the last successful Validate in place.
    m_inventoryCode = (*row)[u"InvCode"_s].toText();
    return true;
}

void clsRadioRevenueCode::FillUpProperty(const QString &code)
{
    const QString procedure = u"radiology..spCash_SearchRevenueCodes"_s;
    const db::Rows rows = appDb().call(procedure, {gRevenueID, u"1"_s, code});
    // A missing code is an exception here, where Validate would return false. The code is also
    // passed as given, without the back-tick replacement.
    if (rows.isEmpty()) {
        throw db::Error(ris::kErrNoCurrentRecord,
                        procedure,
                        u"The revenue code "_s + code + u" does not exist."_s);
    }
    fill(rows.first());
}

void clsRadioRevenueCode::fill(const db::Row &row)
{
    m_revenueId = row[u"RevenueID"_s].toText();
    m_revenue = row[u"Revenue"_s].toText();
    m_withItems = row[u"WithItems"_s].toText();
    m_accountCode = row[u"AccountCode"_s].toText();
    m_groupCode = row[u"GroupCode"_s].toText();
    m_searchInventory = flag(row, u"SearchInventory"_s);
    m_locationId = row[u"LocationID"_s].toText();
    m_cashCommunication = flag(row, u"CashCommunication"_s);
}

lookups::SearchQuery clsRadioRevenueCode::SearchCount() const
{
    const auto procedure = currentProcedure();
    // Mode "2" is the count, as in Validate's second mode.
    return lookups::SearchQuery(
        procedure.name, procedure.leading + QVariantList{u"2"_s}, procedure.trailing);
}

lookups::SearchQuery clsRadioRevenueCode::SearchQuery() const
{
    // Mode "0" is the list, as in Validate's third mode.
    return currentProcedure().listQuery(u"0"_s);
}

QString clsRadioRevenueCode::SearchCaption() const
{
    return u"Revenue Codes"_s;
}

#include "database/demo/DemoComponents.h"

#include "database/demo/RowInsert.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

void fillDemoComponents(db::Connection &c)
{
    struct Address
    {
        const char16_t *zip, *town, *province;
    };
    const Address addresses[] = {
        {u"1000", u"MANILA", u"METRO MANILA"},
        {u"1100", u"QUEZON CITY", u"METRO MANILA"},
        {u"1200", u"MAKATI", u"METRO MANILA"},
        {u"4000", u"CALAMBA", u"LAGUNA"},
        {u"4100", u"CAVITE CITY", u"CAVITE"},
    };
    for (const auto &a : addresses) {
        insertRow(c,
                  u"build_file.tbCoAddress"_s,
                  {{u"ZipCode"_s, QString::fromUtf16(a.zip)},
                   {u"Town"_s, QString::fromUtf16(a.town)},
                   {u"Province"_s, QString::fromUtf16(a.province)}});
    }
    struct Dosage
    {
        const char16_t *id, *description;
        int frequency;
    };
    const Dosage dosages[] = {
        {u"OD", u"ONCE A DAY", 1},
        {u"BID", u"TWICE A DAY", 2},
        {u"TID", u"THREE TIMES A DAY", 3},
        {u"QID", u"FOUR TIMES A DAY", 4},
        {u"STAT", u"AT ONCE", 1},
    };
    for (const auto &d : dosages) {
        insertRow(c,
                  u"build_file.tbCoDosage"_s,
                  {{u"DosageID"_s, QString::fromUtf16(d.id)},
                   {u"Description"_s, QString::fromUtf16(d.description)},
                   {u"Frequency"_s, d.frequency}});
    }
    // In-patients pay a tenth more than the unit price, out-patients the unit price.
    c.execute(u"UPDATE inventory.tbInvMaster SET SellingPriceIn = ROUND(UnitPrice * 1.1, 2),"
              u" SellingPriceOut = UnitPrice, Inactive = '0'"_s);
}

} // namespace database

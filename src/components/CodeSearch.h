// The code search over the build files' masters: an exact code fills the
// record of its kind at once; any other text, while SearchMode is on, opens the
// pick list over the items whose code begins with it or whose name holds it.
#pragma once

#include "platform/components/ServiceComponents.h"
#include "platform/db/Row.h"

namespace components {

class CodeSearch : public clsCodeSearch
{
public:
    void Initialize_Classes() override {}
    // Throws db::Error for a kind the search does not know, on a database
    // failure, and (error 3021) when the picked item has gone meanwhile.
    bool SearchListing(QString &criteria, int kind) override;

private:
    void fillRecord(int kind, const db::Row &row);
};

} // namespace components

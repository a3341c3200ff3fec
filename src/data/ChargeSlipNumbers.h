// Charge-slip numbers: the next number for the current section, taken from its
// counter in one statement so that two workstations never get the same number.
#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// Feature 14: every section numbers its slips from its own section row.
extern bool gChargeSlipPerSection;

// The counter value of the last slip taken, as text.
extern QString gLastSlipNumber;
// The last slip number taken for each standard section (gLastSlipCT also at the
// site that numbers by revenue code, whatever the section).
extern QString gLastSlipXRay;
extern QString gLastSlipCT;
extern QString gLastSlipUltra;
extern QString gLastSlipMRI;
extern QString gLastSlipMammo;
extern QString gLastSlipOB;
extern QString gLastSlipNuclear;

void resetChargeSlipGlobals();

namespace ChargeSlips {

// The site that numbers slips by revenue code from CLINICAL_AREA..tbchargeslipsetup.
inline constexpr char16_t kRevenueCodeSite[] = u"PIRAL";

// What decides the counter and the number's form.
struct SlipSection
{
    QString siteCode;        // gSiteCode
    bool perSection = false; // gChargeSlipPerSection
    QString sectionForm;     // gSectionForm
    QString revenueID;       // gRevenueID
    QString refNumSuffix;    // gRefNumSuffix
};

// Which last-slip value a number is left in.
enum class LastSlip { None, XRay, CT, Ultra, MRI, Mammo, OB, Nuclear };

struct SlipTaken
{
    QString slipNumber; // e.g. "C517S"
    qint64 counter = 0; // the number the counter held, now advanced by one
    LastSlip lastSlip = LastSlip::None;
};

// Takes the next number for the section and advances its counter, in one
// statement. nullopt when the section's counter row is missing on the paths that
// allow it (feature 14, a section outside the seven, MRI). Throws db::Error when
// the counter row is missing elsewhere or the counter is empty or not a number.
std::optional<SlipTaken> takeNext(db::Connection &c, const SlipSection &section, bool isInpatient);

} // namespace ChargeSlips

namespace StoredProcs {

// The next charge-slip number of the current section, or "" when its counter row
// is missing on a path that allows it. Sets gLastSlipNumber and the section's
// last-slip value. Errors go to the caller's save.
QString GetNextChargeSlipNum(bool isInpatient);
QString GetNextChargeSlipNum(db::Connection &c, bool isInpatient);

// Empties the seven per-section last-slip values; gLastSlipNumber stays.
void ClearSectionSlipNumbers();

} // namespace StoredProcs

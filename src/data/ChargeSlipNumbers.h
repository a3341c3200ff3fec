// Charge-slip numbers: the next number for the current section, taken from its
// counter in one statement so that two workstations never get the same number.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

namespace db {
class Connection;
}

// The switch of numbering per section is gChargeSlipPerSection (state/Features.h).
// gLastSlipNumber: the counter value of the last slip taken, as text.
// The others: the last slip number taken for each standard section (gLastSlipCT
// also at the site that numbers by revenue code, whatever the section).
#define RIS_CHARGE_SLIP_VALUES(X)                                                                  \
    X(QString, gLastSlipNumber, )                                                                  \
    X(QString, gLastSlipXRay, )                                                                    \
    X(QString, gLastSlipCT, )                                                                      \
    X(QString, gLastSlipUltra, )                                                                   \
    X(QString, gLastSlipMRI, )                                                                     \
    X(QString, gLastSlipMammo, )                                                                   \
    X(QString, gLastSlipOB, )                                                                      \
    X(QString, gLastSlipNuclear, )
RIS_DECLARE_PROGRAM_VALUES(RIS_CHARGE_SLIP_VALUES)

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
// statement, again while the number is already on a slip or an assessment.
// Throws db::Error when the section's counter row is missing (on every path: a
// slip without a number must not be saved) or the counter is empty (outside
// feature 14, where an empty section counter counts as 1) or not a plain number.
SlipTaken takeNext(db::Connection &c, const SlipSection &section, bool isInpatient);

} // namespace ChargeSlips

namespace StoredProcs {

// The next charge-slip number of the current section. Sets gLastSlipNumber and
// the section's last-slip value. Errors (a missing counter row included) go to
// the caller's save, which stops.
QString GetNextChargeSlipNum(bool isInpatient);
QString GetNextChargeSlipNum(db::Connection &c, bool isInpatient);

// Empties the seven per-section last-slip values; gLastSlipNumber stays.
void ClearSectionSlipNumbers();

} // namespace StoredProcs

// The unit price of a late-charge exam: the rate of the patient's rate letter,
// the HMO class rules of the section's company option, the QEL site's own rate
// for admission type 9, the Corvale rate and the HMO rate of option "4", each
// later rule replacing what came before. Nothing here reads the database: the
// rates outside the exam record are asked for only when their rule applies.
#pragma once

#include "requests/receivables/ReceivableData.h"

#include <QString>

#include <array>
#include <functional>

namespace receivables {

struct LateChargeInput
{
    ExamKind kind = ExamKind::Other;
    // The patient's rate letter as the window holds it: the room class of an
    // admission, "A" or "H" for a visit. Every rule reads it in capitals.
    QString rateClass;
    QString admissionHMOClass; // the HMO class of the admission box's number
    QString visitHMOClass;     // the HMO class of the visit box's number
    bool inPatient = false;    // the visit box's number is an admission's
    QString setupCompany;      // the section's company option: "1", "3", "4", ...
    double companyMarkUpPercent = 0;
    std::array<double, 8> rates{};  // RateA to RateH of the exam record
    bool qelAdmissionType9 = false; // site QEL and an admission of type 9
    // RateF of the item's own master (the QEL rule).
    std::function<double()> masterRateF;
    bool corvale = false;
    // The price list's HMO rate of the item for a rate letter (option "4").
    std::function<double(const QString &letter)> hmoRate;
};

struct LateChargePrice
{
    double price = 0;
    QString rule; // the last rule that set the price
};

LateChargePrice lateChargePrice(const LateChargeInput &in);

} // namespace receivables

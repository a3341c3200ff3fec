// The unit price of an exam line: which master the exam is searched in, which
// price rules apply to it, and the seven rules that choose the price from the
// exam's rates by the patient's classes and the section's set-up. Nothing here
// reads the database: the rates that only some rules need come through
// RateSources and are asked for only when their rule applies.
#pragma once

#include "platform/components/ServiceComponents.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace chargeentry {

// The full rules apply to an exam of the section's own master; the short rules
// (the plain or HMO rate and the later replacements) to the section's other
// revenue items.
enum class RuleSet { Full, Short };

// How the line's classification is taken from the record.
enum class ClassificationRule {
    Record, // the record's own, "A" when empty
    A,      // always "A"
    Empty,  // none
};

struct ExamSearch
{
    int kind = 21;
    RuleSet rules = RuleSet::Full;
    ClassificationRule classification = ClassificationRule::A;
};

// The code search's kind for a line of the department in a section of the Form
// code ("XRAY", "CTSCAN", ...).
ExamSearch examSearchFor(const QString &sectionForm, const QString &department);

// The search of an in-patient exam line: the section's own master under the
// own-department rule, else the other revenues of the line's department (no
// classification).
ExamSearch inPatientExamSearch(const QString &sectionForm, bool ownDepartment);
// The department code of the section's own master: "CT", "XR", "US", "NU",
// and for any other Form code the section itself.
QString ownDepartmentCode(const QString &sectionForm, const QString &revenueID);
// The revenue code of the exam master that a search of the kind reads ("CT",
// "XR", "US", "NU"); empty for the other revenues.
QString masterRevenueCode(int kind);

// The exam as the record of its kind gives it.
struct ExamRecord
{
    QString code;
    QString name;
    QString classification;
    double rateA = 0;
    double rateB = 0;
    double rateH = 0;
    std::array<double, 8> rates{}; // RateA to RateH
    double rateI = 0;              // the emergency-room rate
    QString fixRate;               // "N": the price is not fixed

    // Rate[letter] for a letter from "A" up to last; none outside.
    std::optional<double> rate(const QString &letter, QChar last) const;
};
ExamRecord examRecord(const components::codesearch::Records &records, const ExamSearch &search);

// What the rules know of the patient.
struct PatientClasses
{
    QString hmoClass;      // "P": an HMO patient
    bool er = false;       // an emergency-room patient
    QString specialHMO;    // the HMO's own rate code; empty when none
    QString businessClass; // "AA" is the one that counts
};

// The section's set-up and the site, as the rules read them.
struct RateSettings
{
    QString siteCode;
    QString setupCompany;
    bool allowERRate = false;
    bool erOut = false;
    bool companyRates = false;
};

// The rates that live outside the exam record.
struct RateSources
{
    // The exam master's emergency-room rate.
    std::function<double()> rateI;
    // The price list's HMO rate of the line's department (HMORateI for an ER
    // patient, else HMORateA); none when there is no row or the rate is null.
    std::function<std::optional<double>(bool er)> listingHMORate;
    // The special HMO's rate of the exam; 0 when it has none.
    std::function<double()> specialHMORate;
    // The price list's class-A HMO rate.
    std::function<double()> hmoRateA;
};

// The price and the number (1 to 7) of the last rule that set it.
struct UnitPrice
{
    double price = 0;
    int rule = 0;
};

// Rules 1 to 4 (the first that applies; the short rules only 4), then 5 to 7,
// each replacing the price when it holds.
UnitPrice unitPrice(RuleSet rules,
                    const PatientClasses &patient,
                    const RateSettings &settings,
                    const ExamRecord &exam,
                    const RateSources &sources);

// The price rounded to the cent, as "#####.00" read back.
double toCents(double amount);

// The index of a rate letter from "A" up to last; none for anything else (an
// empty text, a lower-case letter, a letter past last).
std::optional<int> rateLetterIndex(const QString &letter, QChar last);

// The in-patient price of an exam line: the room class of the admission and
// the patient's classes, with the section's HMO option. Everything it depends
// on is in here; the rates outside the record are asked for only when their
// rule applies.
struct RoomClassPricing
{
    QString roomClass; // the rate letter L, upper case
    bool ownDepartment = true;
    QString sectionForm; // "CTSCAN", "XRAY", "ULTRA", "NUCLEAR", ...
    QString siteCode;
    QString setupCompany; // the section's HMO option "1", "3", "4", "5"
    bool hmo = false;     // the admission's guarantor class is "P"
    bool icu = false;     // the admission lies in an intensive-care station
    bool allowICURate = false;
    bool corvaleIn = false;
    bool corvale = false;
    bool erIn = false;
    bool er = false;
    double companyMarkUp = 0; // percent added under option "1"
    ExamRecord exam;
    // The exam's intensive-care rate.
    std::function<double()> icuRate;
    // HMORate[L] of the price list's row of the line's department; none
    // without a row. Asked only for a letter from "A" to "J".
    std::function<std::optional<double>(const QString &letter)> listingHMORate;
    // The HMO rate of option "4" for the letter.
    std::function<double(const QString &letter)> hmoRate;
};

struct RoomClassPrice
{
    double price = 0;
    bool hmoFees = false; // option "4" priced it: the reader takes the HMO fees
    QString rule;         // the last rule that set the price ("room class", ...)
};

// The section rule (ICU, option "1", option "5", option "3", room class; the
// other-department rule has the room class alone), then the Corvale and ER
// overrides and option "4", each replacing the price when it holds.
RoomClassPrice roomClassPrice(const RoomClassPricing &in);

// The cash assessment's rate of an exam line.
enum class AssessPatient { Walkin, OutPatient, InPatient };
enum class AssessRateRule {
    A, // the section's own exams: cash-basis only for a patient type whose evaluation is on
    B, // other charges of a department: cash-basis for every type but out-patients
};
struct AssessmentRateInput
{
    AssessRateRule rule = AssessRateRule::A;
    AssessPatient patient = AssessPatient::OutPatient;
    bool evaluCashBaseIPD = false;
    bool evaluCashBaseOPD = false;
    bool evaluCashBaseWalkIn = false;
    QString cashBasis; // the department's set-up: "1" RateG, "2" RateA, else by room class
    QString roomClass; // as the admission gives it
    bool icuRule = false;
    bool er = false;
    std::array<double, 9> rates{}; // RateA to RateI of the record the exam was found in
};
// The rate and the rule that last set it ("A", "cash basis", "room class",
// "ICU", "ER"). The ER rate comes last, so an emergency-room patient always
// pays RateI. Throws std::invalid_argument when the cash basis has to be read
// and is no number.
struct AssessmentRate
{
    double rate = 0;
    QString rule;
};
AssessmentRate assessmentRate(const AssessmentRateInput &in);

// The searches of an assessment exam line, in the order tried (an ultrasound
// line tries its other charges when the exam list gives nothing); none when
// the section's form has no search for the line's department.
struct AssessSearch
{
    ExamSearch search;
    AssessRateRule rule = AssessRateRule::A;
};
QList<AssessSearch>
assessmentSearches(const QString &sectionForm, const QString &department, const QString &revenueID);

} // namespace chargeentry

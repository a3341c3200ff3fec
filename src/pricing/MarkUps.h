// The mark-up engine of the charge-entry windows: the section's mark-up
// settings, the conditions that decide which mark-ups apply (time of day,
// holidays, Sundays, a ward request's STAT) and the pricing of one charge line.
// Nothing here touches a window or the database; the windows' controller
// (MarkUpController.h) and data functions (MarkUpData.h) stand on it.
#pragma once

#include "state/MarkUpSettings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace pricing {

// The four charge-entry windows price lines with the same mark-ups but differ
// on purpose in a few rules, told where each rule is.
enum class Variant { OutPatient, Receivables, InPatient, Assessment };

// The program-wide exception flags: a mark-up whose flag is on is added on top
// of the mark-up limit instead of being replaced by it. The in-patient window
// has no exceptions.
struct ExceptionFlags
{
    bool stat = false;
    bool portable = false;
    bool beyond = false;
    bool er = false;
    bool holiday = false;
};

// The mark-up boxes of a window (each applies to every line) and the
// beyond-regular-hours flag.
struct Conditions
{
    bool stat = false;
    bool portable = false;
    bool er = false;
    bool holiday = false;
    bool beyondHours = false;
};

// A charge line as its grid holds it.
struct LineInput
{
    QString code;
    QString price;
    QString quantity;
    QString location;      // stock location of a supply or drug line
    bool lineStat = false; // the line itself is charged as STAT
};

// The work amounts of a line, one per mark-up; empty for a mark-up that was not
// worked out (its column then reads "0.00"). No rule works out the company
// mark-up: its column is cleared with the others and counted in the sum.
struct WorkAmounts
{
    std::optional<double> limit;
    std::optional<double> beyond;
    std::optional<double> stat;
    std::optional<double> er;
    std::optional<double> holiday;
    std::optional<double> portable;
};

struct PricedLine
{
    enum class Outcome {
        Skipped,  // blank code: the line is left as it is
        Unpriced, // empty price or quantity (or, where they must be numbers, not one)
        Priced,
    };
    Outcome outcome = Outcome::Skipped;
    double amount = 0; // to the cent
    // What the work columns hold after pricing: all empty when the mark-ups
    // were folded into the amount, else the amounts worked out.
    WorkAmounts work;
    // How many times a mark-up with an operator outside "+", "*", "-", "/" was
    // worked out; the window says so once for each.
    int unrecognisedOperators = 0;
    // In-patient window: the new text of the line's priority column ("Routine",
    // or the STAT operator and value); empty to leave the column as it is.
    std::optional<QString> priority;
};

// Prices one line: amount = price x quantity, then each mark-up that applies,
// with two or more counted mark-ups replaced by the section's limit, folded
// into the amount unless the line has a stock location (the receivables window
// folds those too).
PricedLine priceLine(Variant variant,
                     const MarkUpSettings &settings,
                     const ExceptionFlags &exceptions,
                     const Conditions &conditions,
                     const LineInput &line);

// Texts of the grid cells.
QString amountText(double amount);                     // "1250.00"
QString workText(const std::optional<double> &amount); // "0.00", or a plain number ("37.5")
// The STAT operator followed by its value as a neutral number text: "+ 150",
// "* .25", "-.5".
QString priorityText(const MarkUp &stat);
// The number a cell's text starts with ("12abc" is 12, "abc" is 0), as amounts
// are read back from the grid.
double leadingNumber(const QString &text);

// The portable add-on of a section (its mark-up options), which exam pricing
// adds to a portable exam's price.
struct PortableOption
{
    double markUp = 0;
    QString op;
};
// The add-on over a price: the value itself for "+", the price times the value
// for "*", and half the price for any other operator, the empty one included.
double portableAddOn(const PortableOption &option, double price);

// Conditions.

// Beyond regular hours: at or before the start of the regular hours or at or
// after their end. Empty when a time cannot be read.
std::optional<bool> isBeyondRegularHours(const QTime &now, const MarkUpSettings &settings);
// Sunday by the day of the week, whatever language the workstation speaks.
bool isSunday(const QDate &date);
// True when an active fixed holiday falls on the date's month and day; the year
// the holiday was entered with does not matter.
bool isFixedHoliday(const QDate &date, const QList<QDate> &activeFixedHolidays);
// Whether the Sunday check ticks the Holiday/Sunday box. The out-patient and
// receivables windows also tick it when the start-up holiday flag is on.
bool sundayTicksHoliday(Variant variant, const QDate &serverDate, bool holidayMarkUp);
// Whether the holiday check ticks the box: on a fixed holiday, or, when the
// table holds at least one active fixed holiday, when the start-up flag is on.
bool holidayTicksHoliday(const QDate &serverDate,
                         const QList<QDate> &activeFixedHolidays,
                         bool holidayMarkUp);

// The site whose ward requests follow their own STAT rule.
inline constexpr char16_t kStatRuleSite[] = u"QEL";

// The first row of a ward request behind the window.
struct WardRequest
{
    QString stat;      // "Y" for a STAT request
    QString stationID; // requesting station: "ER", "ICU", "PICU", "NUR", ...
};
// What a ward request does to the boxes.
struct WardStatOutcome
{
    std::optional<bool> stat; // the STAT box's new state; empty: unchanged
    bool clickStat = false;   // the STAT box's click runs even when it was ticked
    bool tickHoliday = false; // in-patient window, STAT site: an ER request
};
WardStatOutcome wardStatRule(Variant variant, const WardRequest &request, const QString &siteCode);
// Whether an emergency-room request ticks the ER Patient box (the out-patient
// window not at the STAT-rule site).
bool wardTicksER(Variant variant, const WardRequest &request, const QString &siteCode);

} // namespace pricing

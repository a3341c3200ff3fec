// The mark-up boxes and the charge grid of a charge-entry window, bound to the
// mark-up engine: one controller that the out-patient, receivables, in-patient
// and assessment windows share. The window keeps the members its callers name
// (GetMarkUps, EvaluateMarkUps, InitMarkUps, chkStat_Click, ...) as calls into
// this class, and joins its boxes' Click events to its own handlers.
#pragma once

#include "pricing/MarkUps.h"

#include <functional>

namespace forms {
class CheckBox;
class FlexGrid;
} // namespace forms

namespace pricing {

// The grid columns that the mark-ups read and write in one window's grid; -1
// for a column the window does not have.
struct MarkUpColumns
{
    int code = 2;
    int price = 4;
    int quantity = 5;
    int amount = 6;
    int portable = -1;
    int location = -1;
    int limit = -1;
    int beyond = -1;
    int company = -1;
    int stat = -1;
    int er = -1;
    int holiday = -1;
    int lineStat = -1; // "Y": the line itself is charged as STAT
    int priority = -1; // "Routine", or the STAT operator and value
};
MarkUpColumns markUpColumns(Variant variant);

// What a pass over the conditions needs from the database and the session.
struct MarkUpEnvironment
{
    QDateTime serverNow;
    QList<QDate> activeFixedHolidays;
    std::optional<WardRequest> wardRequest; // the first row of the window's ward request
    QString siteCode;
    bool holidayMarkUp = false; // the main window's start-up holiday flag
};

class MarkUpController
{
public:
    // The boxes and the grid belong to the window and must outlive the controller.
    MarkUpController(Variant variant,
                     forms::FlexGrid &grid,
                     forms::CheckBox &chkStat,
                     forms::CheckBox &chkPortable,
                     forms::CheckBox &chkERPatient,
                     forms::CheckBox &chkHoliday);

    Variant variant() const { return m_variant; }
    const MarkUpColumns &columns() const { return m_columns; }

    // The window's total (run after every pass), the grid's EnterCell handler
    // (the assessment window's Portable box runs it) and the program-wide
    // exception flags, read at every pass since another window may change them.
    std::function<void()> computeTotal;
    std::function<void()> enterCell;
    std::function<ExceptionFlags()> exceptionFlags;

    // GetMarkUps: keeps the section's settings and greys the box of each
    // mark-up whose value is 0 (the receivables window hides it). Nothing
    // enables or shows a box again, and no box's tick changes.
    void setSettings(const MarkUpSettings &settings);
    const MarkUpSettings &settings() const { return m_settings; }

    // The conditions. Each tick a check makes re-prices the lines through the
    // box's click, as a user's click does.
    void IsSunday(const QDate &serverDate, bool holidayMarkUp);
    void ValidateHoliday(const QDate &serverDate,
                         const QList<QDate> &activeFixedHolidays,
                         bool holidayMarkUp);
    // Sets the beyond-hours flag from the server's time of day; false (and the
    // flag off) when the regular hours cannot be read.
    bool ValidateTime(const QTime &serverTime);
    bool beyondHours() const { return m_beyondHours; }
    void ValidateStat(const std::optional<WardRequest> &request, const QString &siteCode);
    void ValidateER(const std::optional<WardRequest> &request, const QString &siteCode);

    // EvaluateMarkUps after GetMarkUps: the Sunday, holiday, time and ward STAT
    // checks in the window's order, then the window's last pass (every line; the
    // in-patient window only the first line, and only at the STAT-rule site).
    // False when the regular hours could not be read (the flag is then off).
    bool evaluate(const MarkUpEnvironment &environment);

    // InitMarkUps: re-prices every line, then the window's total. A line with a
    // code but an empty price or quantity is left as it is and the pass goes on.
    void InitMarkUps();
    // The in-patient window's InitMarkUps(row): one line, then the total.
    void InitMarkUps(int row);

    // The box handlers: every change of a box re-prices the lines.
    void chkStat_Click();
    void chkERPatient_Click();
    void chkHoliday_Click();
    void chkPortable_Click();

    Conditions conditions() const;
    LineInput lineAt(int row) const;

private:
    void repriceAll();
    // Prices one row into the grid and says each unrecognised operator.
    void priceRow(int row);
    void boxClicked();
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);

    Variant m_variant;
    MarkUpColumns m_columns;
    forms::FlexGrid &m_grid;
    forms::CheckBox &m_chkStat;
    forms::CheckBox &m_chkPortable;
    forms::CheckBox &m_chkERPatient;
    forms::CheckBox &m_chkHoliday;
    MarkUpSettings m_settings;
    bool m_beyondHours = false;
};

} // namespace pricing

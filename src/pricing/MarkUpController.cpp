// The mark-up boxes and grid of a charge-entry window over the mark-up engine.
#include "pricing/MarkUpController.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"

using namespace Qt::StringLiterals;

namespace pricing {

// Carries the lines of a charge grid through the pricing rules and writes the results back as cell
// text, at column positions fixed by the window's variant. setSettings has to come before
// evaluate, because the time check and the pricing both read the stored settings. evaluate sets
// the beyond-hours flag and may change boxes before its last pass; a box click reaches the same
// pricing through InitMarkUps. Each row is priced from the boxes, flags and cells as they stand at
// that moment, and its price and quantity cells are not written, so a pass can be repeated.
MarkUpColumns markUpColumns(Variant variant)
{
    // Code, price, quantity and amount keep their default columns in every variant. A column left
    // at -1 reads as empty text and ignores writes.
    MarkUpColumns c;
    switch (variant) {
    case Variant::OutPatient:
    case Variant::Receivables:
        c.portable = 11;
        c.location = 20;
        c.limit = 23;
        c.beyond = 24;
        c.company = 25;
        c.stat = 26;
        c.er = 27;
        c.holiday = 28;
        c.lineStat = 29;
        break;
    case Variant::InPatient:
        c.portable = 11;
        c.location = 20;
        c.limit = 22;
        c.beyond = 23;
        c.company = 24;
        c.stat = 25;
        c.er = 26;
        c.holiday = 27;
        c.lineStat = 28;
        c.priority = 40;
        break;
    case Variant::Assessment:
        c.portable = 8;
        c.location = 11;
        c.limit = 20;
        c.beyond = 21;
        c.company = 22;
        c.stat = 23;
        c.er = 24;
        c.holiday = 25;
        break;
    }
    return c;
}

MarkUpController::MarkUpController(Variant variant,
                                   forms::FlexGrid &grid,
                                   forms::CheckBox &chkStat,
                                   forms::CheckBox &chkPortable,
                                   forms::CheckBox &chkERPatient,
                                   forms::CheckBox &chkHoliday)
    : m_variant(variant)
    , m_columns(markUpColumns(variant))
    , m_grid(grid)
    , m_chkStat(chkStat)
    , m_chkPortable(chkPortable)
    , m_chkERPatient(chkERPatient)
    , m_chkHoliday(chkHoliday)
{}

// Settings.

void MarkUpController::setSettings(const MarkUpSettings &settings)
{
    m_settings = settings;
    const auto switchOff = [this](forms::CheckBox &box, const MarkUp &markUp) {
        // A mark-up of 0 adds no amount of its own. A tick already in the box still counts, since
        // conditions() reads the tick and not whether the box is enabled.
        if (markUp.value != 0) {
            return;
        }
        if (m_variant == Variant::Receivables) {
            box.setVisible(false);
        } else {
            box.setEnabled(false);
        }
    };
    switchOff(m_chkPortable, settings.portable);
    switchOff(m_chkERPatient, settings.er);
    switchOff(m_chkHoliday, settings.holiday);
    switchOff(m_chkStat, settings.stat);
}

// Conditions.

void MarkUpController::IsSunday(const QDate &serverDate, bool holidayMarkUp)
{
    // Only ever ticks; an ordinary day leaves the box alone. For out-patient and receivables the
    // start-up flag ticks it on any weekday.
    if (sundayTicksHoliday(m_variant, serverDate, holidayMarkUp)) {
        m_chkHoliday.setValue(forms::vbChecked);
    }
}

void MarkUpController::ValidateHoliday(const QDate &serverDate,
                                       const QList<QDate> &activeFixedHolidays,
                                       bool holidayMarkUp)
{
    // Holidays match by month and day, whatever their year. With an empty list even the start-up
    // flag does not tick the box here.
    if (holidayTicksHoliday(serverDate, activeFixedHolidays, holidayMarkUp)) {
        m_chkHoliday.setValue(forms::vbChecked);
    }
}

bool MarkUpController::ValidateTime(const QTime &serverTime)
{
    // Cleared first, so that unreadable hours do not leave the result of an earlier check. Both
    // limits count as beyond: with hours 08:00 to 17:00, 08:00:00 and 17:00:00 set the flag and
    // 08:00:01 does not.
    m_beyondHours = false;
    const auto beyond = isBeyondRegularHours(serverTime, m_settings);
    if (!beyond) {
        return false;
    }
    m_beyondHours = *beyond;
    return true;
}

void MarkUpController::ValidateStat(const std::optional<WardRequest> &request,
                                    const QString &siteCode)
{
    if (!request) {
        return;
    }
    const WardStatOutcome outcome = wardStatRule(m_variant, *request, siteCode);
    // An empty outcome leaves the box as it is, while false unticks it: at the STAT-rule site an
    // in-patient "Y" request from ICU clears STAT.
    if (outcome.stat) {
        m_chkStat.setValue(*outcome.stat ? forms::vbChecked : forms::vbUnchecked);
        if (outcome.clickStat) {
            // Called directly, so the lines are re-priced even when the box was already ticked.
            chkStat_Click();
        }
    }
    if (outcome.tickHoliday) {
        m_chkHoliday.setValue(forms::vbChecked);
    }
}

void MarkUpController::ValidateER(const std::optional<WardRequest> &request,
                                  const QString &siteCode)
{
    // evaluate() does not run this check; a window that wants it calls it separately.
    if (request && wardTicksER(m_variant, *request, siteCode)) {
        m_chkERPatient.setValue(forms::vbChecked);
    }
}

bool MarkUpController::evaluate(const MarkUpEnvironment &environment)
{
    IsSunday(environment.serverNow.date(), environment.holidayMarkUp);
    ValidateHoliday(
        environment.serverNow.date(), environment.activeFixedHolidays, environment.holidayMarkUp);
    // Must precede the last pass, which prices with the flag set here. A failure is only reported
    // at the end and does not stop that pass.
    const bool hoursRead = ValidateTime(environment.serverNow.time());
    if (m_variant != Variant::Assessment) {
        ValidateStat(environment.wardRequest, environment.siteCode);
    }
    if (m_variant != Variant::InPatient) {
        // Row 0 is not a charge line, so a grid with one row has nothing to price.
        InitMarkUps();
    } else if (environment.siteCode == QStringView(kStatRuleSite) && m_grid.Rows() > 1) {
        InitMarkUps(1);
    }
    return hoursRead;
}

// Re-pricing.

void MarkUpController::InitMarkUps()
{
    if (m_variant == Variant::InPatient) {
        // This window re-prices line by line, its total after each line.
        const int rows = m_grid.Rows();
        for (int row = 1; row < rows; ++row) {
            InitMarkUps(row);
        }
        return;
    }
    repriceAll();
    // The callback is optional, and calling an empty std::function would throw.
    if (computeTotal) {
        computeTotal();
    }
}

void MarkUpController::InitMarkUps(int row)
{
    priceRow(row);
    if (computeTotal) {
        computeTotal();
    }
}

void MarkUpController::repriceAll()
{
    const int rows = m_grid.Rows();
    for (int row = 1; row < rows; ++row) {
        priceRow(row);
    }
}

void MarkUpController::boxClicked()
{
    InitMarkUps();
}

void MarkUpController::chkStat_Click()
{
    boxClicked();
}

void MarkUpController::chkERPatient_Click()
{
    boxClicked();
}

void MarkUpController::chkHoliday_Click()
{
    boxClicked();
    // InitMarkUps has already run the total, so computeTotal must bear being run twice for one
    // click.
    if (m_variant == Variant::Assessment && computeTotal) {
        computeTotal();
    }
}

void MarkUpController::chkPortable_Click()
{
    boxClicked();
    // Runs after the re-pricing, so the handler sees the new amounts.
    if (m_variant == Variant::Assessment && enterCell) {
        enterCell();
    }
}

Conditions MarkUpController::conditions() const
{
    Conditions c;
    c.stat = m_chkStat.Value() == forms::vbChecked;
    c.portable = m_chkPortable.Value() == forms::vbChecked;
    c.er = m_chkERPatient.Value() == forms::vbChecked;
    c.holiday = m_chkHoliday.Value() == forms::vbChecked;
    // No box shows this one; a later click reuses what the last ValidateTime found.
    c.beyondHours = m_beyondHours;
    return c;
}

QString MarkUpController::cell(int row, int col) const
{
    // Only the column is checked; the caller must pass a row that exists.
    return col < 0 || col >= m_grid.Cols() ? QString() : m_grid.TextMatrix(row, col);
}

void MarkUpController::setCell(int row, int col, const QString &text)
{
    if (col >= 0 && col < m_grid.Cols()) {
        m_grid.setTextMatrix(row, col, text);
    }
}

LineInput MarkUpController::lineAt(int row) const
{
    LineInput line;
    line.code = cell(row, m_columns.code);
    line.price = cell(row, m_columns.price);
    line.quantity = cell(row, m_columns.quantity);
    line.location = cell(row, m_columns.location);
    // The match is exact after trimming: " Y " counts, "y" does not.
    line.lineStat = cell(row, m_columns.lineStat).trimmed() == u"Y"_s;
    return line;
}

void MarkUpController::priceRow(int row)
{
    const ExceptionFlags exceptions = exceptionFlags ? exceptionFlags() : ExceptionFlags{};
    const PricedLine priced
        = priceLine(m_variant, m_settings, exceptions, conditions(), lineAt(row));
    // A line that is not priced keeps all its cells, including amounts from an earlier pass.
    if (priced.outcome != PricedLine::Outcome::Priced) {
        return;
    }
    // One mark-up can be counted twice on a line: with STAT and ER ticked on an out-patient line
    // and no exceptions, a bad STAT operator gives two messages. The amount is still written
    // afterwards.
    for (int i = 0; i < priced.unrecognisedOperators; ++i) {
        forms::MsgBox(u"Mark-up operator is not recognized. Check Radio Setup"_s);
    }
    setCell(row, m_columns.amount, amountText(priced.amount));
    // When the mark-ups are folded into the amount, these work amounts are empty and show 0.00.
    // For an out-patient line of 2 at 100 with only STAT "+" 50 applying, an empty location gives
    // 300.00 and a STAT cell of 0.00; a filled one gives 200.00 and 100.
    const WorkAmounts &w = priced.work;
    setCell(row, m_columns.portable, workText(w.portable));
    setCell(row, m_columns.limit, workText(w.limit));
    setCell(row, m_columns.beyond, workText(w.beyond));
    setCell(row, m_columns.company, workText(std::nullopt));
    setCell(row, m_columns.stat, workText(w.stat));
    setCell(row, m_columns.er, workText(w.er));
    setCell(row, m_columns.holiday, workText(w.holiday));
    // Empty means the cell keeps its text, as for an in-patient line marked "Y" while the STAT
    // value is 0.
    if (priced.priority) {
        setCell(row, m_columns.priority, *priced.priority);
    }
}

} // namespace pricing

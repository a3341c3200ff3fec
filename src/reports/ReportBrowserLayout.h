// The report browser's layout as data: its panels with their places and sizes,
// and every report button with its panel, its top inside the panel, its state as
// laid out and what it hands over. The window builds itself from these tables,
// and a button is reachable when its toolbar button is, it is shown and enabled,
// and its top lies inside its panel's height.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace reports {

// What a report button does when pressed.
enum class BrowserTarget {
    DateRange,       // frmDateRange with the code (and the inputs)
    Daily,           // frmDaily through gDailyReportCode
    Procedure,       // frmDateRangeProcedure with the code
    ExamList,        // PrintExamList
    BorrowReport,    // frmBorrowReport, nothing set
    ReturnReport,    // frmReturnReport, nothing set
    MammoMenu,       // frmMammoRep, nothing set
    FilmConsumption, // the X-ray film consumption rule
    SubPanel,        // opens a sub-panel (its hint or its click)
    Nothing,
};

struct BrowserPanel
{
    QString name;
    QString heading;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int toolbar = -1;  // the toolbar button that shows it; -1 for a sub-panel
    QString opener{};  // for a sub-panel: the button that shows it; empty: none
    QString parent{};  // the panel it is laid in; empty: the report area
};

struct BrowserButton
{
    QString control; // "cmdRadReport(7)", "mnuCen", ...
    QString caption;
    QString panel;
    int top = 0;
    bool shown = true;
    bool enabled = true;
    BrowserTarget target = BrowserTarget::DateRange;
    QString code{};
    // Further inputs of frmDateRange; the text "{gRevenueID}" stands for the
    // current section's revenue code at the press.
    QList<std::pair<QString, QVariant>> inputs{};
};

const QList<BrowserPanel> &browserPanels();
const QList<BrowserButton> &browserButtons();
const BrowserPanel *findBrowserPanel(const QString &name);
const BrowserButton *findBrowserButton(const QString &control);

// The buttons of the sixth toolbar button's panel that a section shows, by
// section name compared exactly; empty for a section the table does not name.
QStringList radAndPetButtons(const QString &sectionName);

// The window a target opens, by the launcher's name ("frmDateRange",
// "PrintExamList" for the exam list); empty for none.
QString targetWindow(BrowserTarget target);

} // namespace reports

// The report catalogue of the date-range dialog: one entry per report code, in
// the order the dialog tests the codes, each with its site variants. A variant
// names the template, the runner, the database, the parameter slots, the caption,
// what happens before the report, and the right its launchers demand. The dialog
// runs a code through its entry and nothing else.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// How a variant hands its template over.
enum class Runner {
    None,  // no report (the staff-role panel)
    P,     // LoadReport, then ShowReport with viewer option False
    PPlus, // as P with viewer option True
    L,     // LoadAndShowReport with viewer option False
    LPlus, // as L with viewer option True
    D,     // a report procedure of the dialog
    S,     // the shared-classes component opens it
};

// One value of a slot, a caption or a title: a label read when the list is
// filled, or a literal.
enum class Value {
    Hosp,
    Addr,
    Rev,
    Sect,
    Form,
    Site,
    Gt,
    User,
    Emp,
    Dept,
    D1,
    D2,
    D1F,
    D2F,
    D1U,
    D2U,
    D1L,
    D2L,
    Sub,
    PType,
    Rid,
    Rad,
    Proc,
    Comp,
    Grp,    // "1" when the group-by-section box is ticked, else "0"
    Title,  // the dialog's report title
    Month,  // the month name of the end date
    Doctor, // the doctor the variant's pick chose
    Text,   // a literal text
    False,  // the Boolean False
    Num0,   // the number 0
    Empty,  // an empty text
};

struct Part
{
    Value value = Value::Text;
    QString text{}; // the literal of Value::Text
};

// A slot, a caption or a title: its parts joined as texts (one part keeps its
// type).
using Recipe = QList<Part>;

// Reads a recipe list written as the tables write it: slots separated by ";",
// parts of one slot joined by "+", literals in double quotes, labels as the
// tables name them (HOSP, D1F, EMPTY, NUM0, False, GRP ...). Throws
// std::logic_error for an unknown label (the catalogue is checked at start).
QList<Recipe> parseRecipes(const QString &text);
Recipe parseRecipe(const QString &text);

// What a variant does before it builds its template path.
enum class Step {
    RolePanel,         // shows the staff-role panel and ends
    PickDoctor,        // code-search doctor list; "Invalid Doctor Code." when none
    PickRadiologist,   // radiologist pick list; none picked gives an empty doctor
    LogbookTitle,      // title by the RevID and PatientType fields
    PatientTypeOption, // PatientType from the patient-type options
    WastePreparation,  // runs the wastage procedure for the range
    RadiologistNeeded, // refuses a blank radiologist code
};

struct Variant
{
    QString site{};         // gSiteCode compared exactly; empty: every other site
    QList<Step> steps{};    // before the template path, in order
    Recipe title{};         // composed into the dialog's title before the template check
    QString templateName{}; // under the Reports folder ("customised/..." for one row)
    bool checked = true;    // the existence test (NF) before running
    Runner runner = Runner::P;
    QString database = QStringLiteral("RADIOLOGY");
    QList<Recipe> parameters{}; // slot 0 first; for S the arguments after the path
    Recipe caption{};
    QStringList subreports{};       // filled after the load, before the show
    QList<Recipe> subreportSlots{}; // the list each subreport gets
    bool spreadsheetExport = false; // the optional export after the load
    QString procedure{};            // runner D: the dialog's report procedure
};

struct Entry
{
    int row = 0;
    QString code;  // as the dialog compares it (upper case)
    int right = 0; // the right the launchers demand; 0 none
    QList<Variant> variants;
};

// Every entry in the order of the tests.
const QList<Entry> &catalogue();

// The entry of a code compared upper-cased as a whole; null when none.
const Entry *findEntry(const QString &code);

// The variant for a site: the first whose site equals siteCode exactly, else the
// one for every other site.
const Variant &variantFor(const Entry &entry, const QString &siteCode);

QString runnerLabel(Runner runner);

// Whether a report can be run: by the signed-in employee's rights, and at all
// (a report whose data the system keeps nowhere). The date-range dialog checks
// the right on Ok; the launchers grey the buttons of what cannot be run. The
// employee holds the numbered right (0: none is needed) by the stored rights.
bool holdsReportRight(int right);
// The employee holds the right of the code's catalogue row (compared in upper
// case; a code without a row needs none).
bool mayRunReport(const QString &code);
// Why a template prints nothing of what its caption promises: the data it
// needs is kept nowhere, so no template is shipped. Empty when it can print.
QString missingDataReason(const QString &templateName);

} // namespace reports

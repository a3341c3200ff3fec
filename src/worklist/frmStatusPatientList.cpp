// frmStatusPatientList: load, search, painting, filters, keys, hand-over to
// result entry and closing. The layout is in frmStatusPatientList_layout.cpp,
// the preferences in frmStatusPatientList_settings.cpp.
#include "worklist/frmStatusPatientList.h"

#include "data/ActivityLog.h"
#include "data/InputHelpers.h"
#include "data/OngoingMarker.h"
#include "data/PatientLookups.h"
#include "data/ResultReleases.h"
#include "data/ServerClock.h"
#include "data/clsFunction.h"
#include "data/modMouseWheelHook.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/HospitalInfo.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "worklist/ResultEmail.h"
#include "worklist/WorklistData.h"
#include "worklist/WorklistPrint.h"
#include "worklist/WorklistSettings.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>

using namespace Qt::StringLiterals;
using namespace worklist::settings;

namespace {
// Function-key codes run on from F1 without a gap, so adding 4 gives F5 (112 + 4 = 116) and adding
// 5 gives F6. Form_KeyDown and eventFilter both compare against these two values.
constexpr int kKeyF5 = forms::vbKeyF1 + 4;
constexpr int kKeyF6 = forms::vbKeyF1 + 5;
} // namespace

QString worklistMessageTitle()
{
    return forms::systemTitle();
}

namespace {

// The legend of the status cell: label and colour (a Windows colour number).
struct Legend
{
    QString code;
    QString label; // literal texts: the cells share them
    qint64 color;
};
// Each number packs blue in the high byte and red in the low one, which is why statusPaint passes
// it through fromOleColor: 8438015 is 0x80C0FF, so red 255, green 192 and blue 128, an orange. A
// code without an entry here gets neither label nor colour.
const Legend kLegends[] = {
    {u"R"_s, u"Cancelled"_s, 8438015},
    {u"X"_s, u"Pending"_s, 16761024},
    {u"Y"_s, u"Draft"_s, 16744703},
    {u"V"_s, u"Verified"_s, 8454016},
    {u"Re"_s, u"Released"_s, 16776960},
    {u"Ex"_s, u"Ongoing Exam"_s, 8454143},
};

// Sets the text colour together with the fill, so that a light text colour from the user's palette
// cannot end up on one of the pale legend colours.
void paintCell(forms::FlexGrid &grid, int row, int col, const QColor &color)
{
    grid.setCellBackColor(row, col, color);
    grid.setCellForeColor(row, col, Qt::black);
}

// How a line's status shows, worked out from its texts before they go into the
// grid: the status cell's legend label, written into the line, and the colours
// of that cell and of the line's other cells.
struct StatusPaint
{
    std::optional<QColor> statusCell;
    std::optional<QColor> line;
};

struct RowColouring
{
    bool email = false; // e-mailed results
    bool image = false; // results with images in the image archive
    QColor emailColor;
    QColor imageColor;
};

// Works on the texts alone and touches no grid, so fillGrid can call it before the line is moved
// away. The line needs all 30 cells, since cells up to 29 are read by position. Code "V" with "1"
// in cell 2 becomes "Verified + PACS" on green; with image colouring on, the cells from column 3
// onwards also take the image colour.
StatusPaint statusPaint(QStringList &line, const RowColouring &colouring)
{
    StatusPaint paint;
    const QString code = line.at(1).trimmed();
    // The flag has to be read before the loop, because the label is written into the same cell and
    // replaces it.
    const bool pacs = line.at(2) == u"1"_s;
    const QString released = line.at(27).trimmed();
    for (const auto &l : kLegends) {
        if (code != l.code) {
            continue;
        }
        // A released request earns its label only when cell 27 holds "1" or "2". With another
        // value the search ends here: cell 2 keeps its text and the status cell stays unpainted.
        if (code == u"Re"_s && released != u"1"_s && released != u"2"_s) {
            break;
        }
        line[2] = pacs ? l.label + u" + PACS"_s : l.label;
        paint.statusCell = forms::fromOleColor(l.color);
        break;
    }
    // The image test reads the label just written, not the raw flag, so a line that got no legend
    // label is not coloured for images. When both conditions hold, the image colour wins over the
    // e-mail colour.
    const bool email = colouring.email && line.at(29).trimmed() == u"1"_s;
    const bool image = colouring.image && line.at(2).endsWith(u"+ PACS"_s);
    if (email || image) {
        paint.line = image ? colouring.imageColor : colouring.emailColor;
    }
    return paint;
}

// The starting date is stored in this form and Form_Load parses it back with the same format.
// Changing only one side would make the stored date unreadable, and the list would start from
// today.
QString dateText(const QDate &d)
{
    return d.toString(u"MM/dd/yyyy"_s);
}

// The marker of a request handed to result entry goes when its window goes, by
// whatever way it closes; only the user's own marker is cleared.
void clearMarkerWhenClosed(forms::Form &window,
                           const QString &requestNum,
                           const QString &hospNum,
                           const QString &section,
                           frmStatusPatientList &worklist)
{
    // Shared by the copies of the lambda that the two connections hold, so whichever signal comes
    // first does the work and the second finds the flag already set. A plain captured bool would
    // be separate in each copy.
    auto cleared = std::make_shared<bool>(false);
    // The marker of the employee who opened the window, whoever is signed in
    // when it closes.
    const QString employee = gEmployeeCode;
    const QPointer<frmStatusPatientList> list(&worklist);
    // Captures copies and never the window itself, because the destroyed signal arrives when the
    // window is already being torn down. The marker is cleared before the list is told, so the
    // search that follows reads the request without it. The guarded pointer turns null if the list
    // has gone first.
    const auto clear = [=] {
        if (*cleared) {
            return;
        }
        *cleared = true;
        forms::guarded([&] { OngoingMarker::clear(appDb(), section, hospNum, requestNum, employee); }, {});
        if (list) {
            list->ResultWindowClosed(requestNum);
        }
    };
    QObject::connect(&window, &forms::Form::unloaded, clear);
    QObject::connect(&window, &QObject::destroyed, clear);
}

// A ticked section box shows its caption in bold: the box takes the bold
// caption's width from the start, so ticking moves none of the boxes beside it.
void keepWidthOfBold(QCheckBox &box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const QString caption = box.text();
    // Swaps the plain caption's width for the bold one and leaves the room for the tick mark as it
    // is: a hint of 60 with a caption of 30 plain and 34 bold gives 64. The caption must be set
    // before this is called.
    box.setFixedWidth(box.sizeHint().width()
                      - QFontMetrics(box.font()).horizontalAdvance(caption)
                      + QFontMetrics(bold).horizontalAdvance(caption));
}

const QString kCaption = u"Patients Requests Monitoring "_s;

} // namespace

frmStatusPatientList::frmStatusPatientList(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmStatusPatientList"_s);
    setCaption(kCaption);
    buildLayout();
    // Connected once for the life of the object, not at each load, so a release can arrive while
    // the window is not loaded; refreshRowOf tests for that.
    connectHandlers();
    // A result printed from a window this list opened reads released at once.
    connect(&StoredProcs::resultReleases(),
            &StoredProcs::ResultReleases::released,
            this,
            &frmStatusPatientList::refreshRowOf);
}

frmStatusPatientList::~frmStatusPatientList() = default;

// Load

void frmStatusPatientList::Form_Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!gProcedureTiming) {
        optOngoingExam->hide();
        Shape4->hide();
    }
    if (gColorScheme) {
        applyColorScheme(*this);
    }
    ModFunc::RestoreFormPlacement(*this, u"frmMonitoringSettings"_s);
    const QDate today = appDb().serverDateTime().date();
    // Both dates begin at the server's day, so a workstation with a wrong clock still opens on the
    // right list. The starting date may be replaced further down by the stored one; the end date
    // stays today.
    dtSearchStartDate->setDate(today);
    dtSearchEndDate->setDate(today);
    if (gResultUpdateOnlyByRadiologist) {
        StoredProcs::ClearCurrentDoctor();
        QString user;
        StoredProcs::LoadCurrentDoctor(appDb(), user);
        if (!gCurrentDoctorID.isEmpty()) {
            // The id goes in before the name, because a change of the id clears the name box
            // (txtSearchRadID_Change). The same order is kept in the lookups below.
            txtSearchRadID->setText(gCurrentDoctorID);
            txtSearchRadiologistName->setText(gCurrentDoctorName);
        }
    }
    chkMyPatient->setVisible(!gCurrentDoctorID.isEmpty());
    LoadColumnFlags();
    LoadColumnChecks();
    SetupGridColumns();
    LoadSectionBoxes();
    picDept->setVisible(gUnifiedSections);
    gSortColumn = -1;
    regSettings();
    // The caption the window was designed with, and the note once: the window
    // is loaded again each time it is opened.
    setCaption(kCaption);
    if (ModFunc::PreviousResultsAllowed()) {
        setCaption(kCaption + u"(with access to previous files)"_s);
    }
    mnuPrintGrid->setEnabled(gRightPrintWorklist);
    cmdPrintGrid->setEnabled(gRightPrintWorklist);
    if (gEmailResultsEnabled) {
        cmdESend->setEnabled(gRightEmailResult);
    } else {
        // Greyed with its caption: a blank button tells the user nothing.
        cmdESend->setEnabled(false);
    }
    chkForEmail->setVisible(gEmailResultsEnabled && gRightEmailResult);
    chkMyPatient->setValue(readSetting(kMyPatient, u"0"_s) == u"1"_s ? forms::vbChecked
                                                                     : forms::vbUnchecked);
    chkPEME->setVisible(gPEMEFilterEnabled);
    chkExamCode->setValue(readSetting(kSearchByExamCode, u"1"_s) == u"1"_s ? forms::vbChecked
                                                                           : forms::vbUnchecked);
    // The starting date is the one last left in the date box by dtSearchStartDate_Validate. A
    // missing setting yields today through the default, and a stored text that does not parse
    // yields today through the validity test.
    const QDate start
        = QDate::fromString(readSetting(kDefaultStartingDate, dateText(today)), u"MM/dd/yyyy"_s);
    dtSearchStartDate->setDate(start.isValid() ? start : today);
    chkAllDates->setVisible(gSearchAllDates);
    // The automatic search comes after the section boxes, settings and dates are in place, since
    // currentFilters reads them from the controls. Run any earlier, it would list by half-set
    // filters.
    if (store::GetSetting(kApp, kAutoSearchSection, kAutoSearchKey, u"1"_s) == u"1"_s) {
        chkPatientListAutoSearch->setValue(forms::vbChecked);
        Search();
    } else {
        chkPatientListAutoSearch->setValue(forms::vbUnchecked);
    }
    // Called by hand so that the six status boxes are enabled or greyed to match "all statuses"
    // from the start, whether or not loading changed that box.
    chkAllExams_Click();
}

// The search

worklist::Options frmStatusPatientList::currentOptions() const
{
    worklist::Options o;
    // Earlier visits' files need both the employee's right and the workstation's
    // flag; either one off keeps the list to current patients.
    o.currentPatientsOnly = !ModFunc::PreviousResultsAllowed();
    o.numberIsXrayNum = gSiteCode == u"FENTA"_s;
    o.ongoingStatus = gResultOngoingStatus;
    o.procedureTiming = gProcedureTiming;
    o.usePacsExamList = gUsePACSExamList;
    o.emailResults = gEmailResultsEnabled;
    o.pemeFilter = gPEMEFilterEnabled;
    o.today = appDb().serverDateTime().date();
    return o;
}

// Reads the controls into plain values, but is not a pure read: it can trim the exams box, tick
// the pending box and query the section tables. Search therefore calls it inside its guarded
// block, where a failed query is handled.
worklist::Filters frmStatusPatientList::currentFilters()
{
    worklist::Filters f;
    f.patientText = txtSearch->Text();
    f.hospNum = txtHospNum->Text();
    f.residentId = txtResidentID->Text();
    f.accession = txtAccession->Text();
    f.radiologistId = txtSearchRadID->Text();
    f.coRadiologistId = txtSearchRadID2->Text();
    f.searchByExam = gSearchByExam;
    f.examsByCode = chkExamCode->Value() == forms::vbChecked;
    if (f.searchByExam && f.examsByCode) {
        txtExams->setText(txtExams->Text().trimmed());
    }
    f.exams = txtExams->Text();
    if (gUnifiedSections) {
        // Only boxes from index 1 that LoadSectionBoxes tagged with a revenue code can name a
        // section. Ticks on untagged boxes are passed over, so no empty code reaches the
        // statement.
        for (const int i : chkRevenues.indexes()) {
            const auto &box = chkRevenues(i);
            if (i >= 1 && box.Value() == forms::vbChecked
                && !box.property("Tag").toString().isEmpty()) {
                f.sections.append(box.property("Tag").toString());
            }
        }
    } else {
        f.sections.append(gRevenueID);
    }
    // Saves a query in the common case of one section. The shortcut holds only while the table
    // names in the globals belong to gRevenueID, which the comparison with gSectionRevenueID
    // checks; otherwise the tables are read from the database.
    if (!gUnifiedSections && gRevenueID == gSectionRevenueID) {
        // The current section's tables came with it when it was made current.
        f.tables = {worklist::sectionTablesNamed(gRequestTable, gResultTable)};
    } else {
        f.tables = worklist::sectionTablesOf(appDb(), f.sections);
    }
    // The text search needs both the tick and some text. Without them the result tables are not
    // looked up at all, and the blank text acts as no filter.
    if (CheckByInterpretation->Value() == forms::vbChecked
        && !txtReportBody->Text().trimmed().isEmpty()) {
        f.reportBody = txtReportBody->Text();
        f.resultSections = worklist::resultSectionsOf(appDb(), f.sections);
    }
    f.allDates = chkAllDates->Value() == forms::vbChecked;
    f.startDate = dtSearchStartDate->Value().date();
    f.endDate = dtSearchEndDate->Value().date();
    f.rowLimit = strSelectAll;
    f.allStatuses = chkAllExams->Value() == forms::vbChecked;
    if (!f.allStatuses) {
        // The order must follow kStatusCodes, since a box's position picks its code: the ticked
        // optVerified at position 2 adds "V". Reordering one list without the other would filter
        // on the wrong statuses.
        const std::array<forms::CheckBox *, 6> boxes
            = {optPending, optDrafts, optVerified, optCancelled, optReleased, optOngoingExam};
        bool any = false;
        for (auto *b : boxes) {
            any = any || b->Value() == forms::vbChecked;
        }
        // With no status ticked the statement would list pending requests anyway, so the pending
        // box is ticked to let the window show what is being listed.
        if (!any) {
            optPending->setValue(forms::vbChecked);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i]->Value() == forms::vbChecked) {
                f.statuses.append(worklist::kStatusCodes[qsizetype(i)]);
            }
        }
    }
    f.statOnly = chkStatExams->Value() == forms::vbChecked;
    f.routineOnly = chkRoutine->Value() == forms::vbChecked;
    f.forEmail = chkForEmail->Value() == forms::vbChecked;
    f.peme = chkPEME->Value() == forms::vbChecked;
    // Takes the stored setting, not the box: chkMyPatient_Click writes each change there. Without
    // a current doctor the filter stays off even if the setting was left on, since there is no id
    // to filter by.
    if (readSetting(kMyPatient, u"0"_s) == u"1"_s && !gCurrentDoctorID.isEmpty()) {
        f.myPatientsDoctor = gCurrentDoctorID;
    }
    f.excludeSupplies = readSetting(kExcludeTaggedSupply, u"0"_s) == u"1"_s;
    return f;
}

// Each call with true pushes one wait cursor and each call with false pops one, so the calls must
// come in pairs. The test before popping avoids a restore when nothing was pushed. The grid is
// hidden and the filter frame disabled for as long as the search runs.
void frmStatusPatientList::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    Frame2->setEnabled(!busy);
    cmdStop->setVisible(busy);
    grdRequest->setVisible(!busy);
}

void frmStatusPatientList::Search()
{
    // A second search asked for while one is running is dropped, not queued. Without this the
    // setBusy pairs would nest and two fills could work on the same grid.
    if (blnQryOngoing) {
        return;
    }
    blnQryOngoing = true;
    setBusy(true);
    forms::guarded(
        [&] {
            // The server's date is fetched once here and given both to the statement and to the
            // cells, so a search running over midnight cannot use two different days.
            const worklist::Options o = currentOptions();
            fillGrid(worklist::listStatement(currentFilters(), o), o.today);
        },
        {{},
         u"Query for result."_s,
         forms::vbOKOnly | forms::vbExclamation,
         worklistMessageTitle()});
    // Both resets stand after the guarded call and not inside its lambda, where a throwing query
    // would skip them and leave the list hidden and further searches refused.
    setBusy(false);
    blnQryOngoing = false;
}

void frmStatusPatientList::ResultWindowClosed(const QString &requestNum)
{
    refreshRowOf(requestNum);
}

// A row of the request is searched again, so it shows what was saved,
// verified or printed since the list was filled.
void frmStatusPatientList::refreshRowOf(const QString &requestNum)
{
    if (!isLoaded()) {
        return;
    }
    // Row 0 is the header, so the scan starts at 1; column 16 holds the request number. A request
    // that is not listed costs no query. The first match is enough, because Search replaces every
    // row and the loop must not go on over the new ones.
    for (int r = 1; r < grdRequest->Rows(); ++r) {
        if (grdRequest->TextMatrix(r, 16) == requestNum) {
            Search();
            return;
        }
    }
}

// Runs in three stages: read all rows into text lines, work out their order, then fill and paint
// the grid with signals held back. Whatever can fail in the database happens in the first stage.
void frmStatusPatientList::fillGrid(const worklist::Statement &st, const QDate &today)
{
    worklist::CellOptions co;
    // Cell 2 carries the image flag only while image colouring is on, so statusPaint adds "+ PACS"
    // to a label only then.
    co.imageFlagInStatusCell = regEnableWithImageColorCoding;
    co.emailResults = gEmailResultsEnabled;
    co.usePacsExamList = gUsePACSExamList;
    co.today = today;
    // Every row is turned into its cells as it is read, and the grid is touched
    // only after the last, so a failing statement leaves the last list.
    QList<QStringList> lines;
    {
        // The inner block ends the cursor's life before the grid is touched. The field positions
        // are worked out once from the columns, not again for each of what may be thousands of
        // rows.
        db::Cursor rows = appDb().query(st.sql, st.args);
        const worklist::CellIndex index = worklist::cellIndex(rows.columns());
        while (rows.next()) {
            lines.append(worklist::cells(rows, co, index));
        }
    }
    // The list's order: by patient name or by the date and time, as the grid's
    // own text sort orders them, done before the rows go in.
    const std::vector<qsizetype> order
        = worklist::sortOrder(lines, optOrderByFieldName(1).Value() ? 6 : 3, optOrderBy(1).Value());
    // The earlier redraw state is kept and put back at the end, so a caller that had already
    // switched redrawing off does not find it on again.
    const bool redraw = grdRequest->Redraw();
    grdRequest->setRedraw(false);
    // Going down to the header row first discards the old lines before the new count is set, so
    // the new rows do not start out as the previous list's rows.
    grdRequest->setRows(1);
    grdRequest->setRows(1 + int(lines.size()));
    QAbstractItemModel *model = grdRequest->model();
    // This signal and its partner layoutChanged are emitted outside the inner block on purpose.
    // The blocker silences everything the model emits, and inside it the views would never hear
    // that the list changed.
    Q_EMIT model->layoutAboutToBeChanged();
    {
        // The views learn of the whole list at once, not cell by cell.
        const QSignalBlocker quiet(model);
        const RowColouring colouring{regEnableEmailColorCoding,
                                     regEnableWithImageColorCoding,
                                     forms::fromOleColor(strcolor.toLongLong()),
                                     forms::fromOleColor(strImagecolor.toLongLong())};
        const int cols = grdRequest->Cols();
        // The order holds each position once, so every line can be moved into the grid without
        // being needed again. The paint has to be worked out first, because the move empties the
        // line.
        for (int r = 0; r < int(order.size()); ++r) {
            QStringList &line = lines[order[size_t(r)]];
            const StatusPaint paint = statusPaint(line, colouring);
            grdRequest->setRowTexts(r + 1, std::move(line));
            if (paint.statusCell) {
                paintCell(*grdRequest, r + 1, 2, *paint.statusCell);
            }
            if (paint.line) {
                // Starts at column 3 so that the status cell in column 2 keeps its legend colour
                // beside the e-mail or image colour.
                for (int c = 3; c < cols; ++c) {
                    paintCell(*grdRequest, r + 1, c, *paint.line);
                }
            }
        }
    }
    Q_EMIT model->layoutChanged();
    // Leaves no line selected: cmdSelectPatient_Click takes row 0 as "no data selected". After
    // each search the user has to choose again, and a row number from the old list cannot open a
    // different request.
    grdRequest->setRow(0);
    grdRequest->setRowSel(0);
    grdRequest->setRedraw(redraw);
}

void frmStatusPatientList::UpdateStatusText()
{
    if (chkAllExams->Value() == forms::vbChecked) {
        txtStatus->setText(u"All Status"_s);
        return;
    }
    const std::pair<forms::CheckBox *, const char16_t *> boxes[] = {
        {optPending, u"Pending"},
        {optDrafts, u"Draft"},
        {optVerified, u"Verified"},
        {optCancelled, u"Cancelled"},
        {optReleased, u"Released"},
        {optOngoingExam, u"Ongoing Exam"},
    };
    for (const auto &[box, text] : boxes) {
        if (box->Value() == forms::vbChecked) {
            txtStatus->setText(QString::fromUtf16(text));
        }
    }
}

// Start and end get the same day, and as the end date is inclusive the range covers exactly that
// day. With 1 day back on 03/01/2024 both become 02/29/2024. The day comes from the server, not
// the workstation.
void frmStatusPatientList::setDay(int daysBack)
{
    const auto day = [&] { return dateText(appDb().serverDateTime().date().addDays(-daysBack)); };
    dtSearchStartDate->setDate(QDate::fromString(day(), u"MM/dd/yyyy"_s));
    dtSearchEndDate->setDate(QDate::fromString(day(), u"MM/dd/yyyy"_s));
    txtTransactionDate->setText(day());
    Search();
}

void frmStatusPatientList::CmdToday_Click()
{
    setDay(0);
}

void frmStatusPatientList::cmdYesterday_Click()
{
    setDay(1);
}

// Filters

void frmStatusPatientList::chkAllDates_Click()
{
    // Here "on" means that the date range counts. With all dates ticked the date boxes and both
    // day buttons are greyed, as currentFilters then marks the range as unused.
    const bool on = chkAllDates->Value() != forms::vbChecked;
    dtSearchStartDate->setEnabled(on);
    dtSearchEndDate->setEnabled(on);
    CmdToday->setEnabled(on);
    cmdYesterday->setEnabled(on);
}

void frmStatusPatientList::chkAllExams_Click()
{
    const bool all = chkAllExams->Value() == forms::vbChecked;
    for (auto *b :
         {optPending, optDrafts, optVerified, optCancelled, optReleased, optOngoingExam}) {
        // Greys the boxes but leaves their ticks, so unticking "all statuses" brings back the
        // earlier choice. currentFilters ignores those ticks meanwhile.
        b->setEnabled(!all);
    }
    if (all) {
        UpdateStatusText();
    }
}

void frmStatusPatientList::chkExamCode_Click()
{
    writeSetting(kSearchByExamCode, chkExamCode->Value() == forms::vbChecked ? u"1"_s : u"0"_s);
    // The same box holds either codes or words of an exam name, so text typed for one way of
    // searching is dropped when the user switches to the other.
    txtExams->clear();
}

void frmStatusPatientList::chkMyPatient_Click()
{
    writeSetting(kMyPatient, chkMyPatient->Value() == forms::vbChecked ? u"1"_s : u"0"_s);
}

void frmStatusPatientList::chkPatientListAutoSearch_Click()
{
    store::SaveSetting(kApp,
                       kAutoSearchSection,
                       kAutoSearchKey,
                       chkPatientListAutoSearch->Value() == forms::vbChecked ? u"1"_s : u"0"_s);
}

void frmStatusPatientList::chkRevenues_Click(int Index)
{
    auto &box = chkRevenues(Index);
    // Both tests are needed. While the window is still loading, a section's box reports itself
    // invisible although it is in use, and its tag tells it apart from a spare box.
    if (!box.isVisible() && !box.property("Tag").isValid()) {
        return;
    }
    QFont f = box.font();
    f.setBold(box.Value() == forms::vbChecked);
    box.setFont(f);
}

void frmStatusPatientList::LoadSectionBoxes()
{
    ModFunc::LoadUserDepartments(true);
    // Sections are counted from 1 and taken to lie without gaps: the first empty code ends the
    // loop. The limits keep the index inside both the boxes made and the department arrays.
    for (int i = 1; i <= chkRevenues.UBound() && i <= kMaxDepartments; ++i) {
        if (gDeptRevenueIDs[std::size_t(i)].isEmpty()) {
            break;
        }
        auto &box = chkRevenues(i);
        box.setText(gDeptRevenueIDs[std::size_t(i)]);
        box.setProperty("Tag", gDeptRevenueIDs[std::size_t(i)]);
        box.setToolTip(gDeptSectionNames[std::size_t(i)]);
        // Has to follow setText, as it measures the caption. It fixes the width before
        // chkRevenues_Click can turn the caption bold.
        keepWidthOfBold(box);
        box.show();
    }
    // The current section's box; a section beyond the boxes has none to tick.
    const int current = ModFunc::GetDepartmentIndex(gGtype, true);
    if (current >= 1 && current <= chkRevenues.UBound()
        && chkRevenues(current).property("Tag").isValid()) {
        chkRevenues(current).setValue(forms::vbChecked);
    }
}

// Replaces what was typed with the id the lookup settled on and fills in the name. A failed lookup
// empties both boxes, so an id that was not found does not stay behind as a filter that matches
// nothing.
void frmStatusPatientList::LookupRadiologist()
{
    clsRadiologist doctor;
    if (doctor.Validate(txtSearchRadID->Text())) {
        txtSearchRadID->setText(doctor.DoctorID());
        txtSearchRadiologistName->setText(u"Dr. "_s + doctor.FirstName() + u' '
                                          + doctor.LastName());
    } else {
        txtSearchRadID->clear();
        txtSearchRadiologistName->clear();
    }
}

void frmStatusPatientList::LookupCoRadiologist()
{
    clsRadiologist doctor;
    if (doctor.Validate(txtSearchRadID2->Text())) {
        txtSearchRadID2->setText(doctor.DoctorID());
        txtSearchRadiologistName2->setText(u"Dr. "_s + doctor.FirstName() + u' '
                                           + doctor.LastName());
    } else {
        txtSearchRadID2->clear();
        txtSearchRadiologistName2->clear();
    }
}

void frmStatusPatientList::cmdSearchDoctor_Click()
{
    // Emptied first so the lookup starts from a blank id and not from the one entered before. If
    // it fails, the radiologist filter is off.
    txtSearchRadID->clear();
    LookupRadiologist();
}

void frmStatusPatientList::cmdSearchDoctor3_Click()
{
    txtSearchRadID2->clear();
    LookupCoRadiologist();
}

void frmStatusPatientList::cmdSearchDoctor2_Click()
{
    txtResidentID->clear();
    txtResident->clear();
    clsRadiologist doctor;
    if (doctor.ValidateResident(txtResidentID->Text())) {
        txtResidentID->setText(doctor.DoctorID());
        txtResident->setText(doctor.FirstName() + u' ' + doctor.LastName());
    }
}

void frmStatusPatientList::txtSearchRadID_Change()
{
    // The name belongs to the id that was just altered. It returns only through a successful
    // lookup; the search itself goes by the id alone.
    txtSearchRadiologistName->clear();
}

void frmStatusPatientList::txtSearchRadID2_Change()
{
    txtSearchRadiologistName2->clear();
}

void frmStatusPatientList::txtResidentID_Change()
{
    txtResident->clear();
}

void frmStatusPatientList::txtSearchRadID_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyReturn) {
        // Setting the code to zero marks the Return key as used up, so it does nothing beyond
        // starting the lookup.
        KeyCode = 0;
        LookupRadiologist();
    }
}

void frmStatusPatientList::txtResidentID_LostFocus()
{
    ModFunc::UnhighlightField(*txtResidentID);
    if (!txtSearchRadID->Text().isEmpty()) {
        LookupRadiologist();
    }
}

void frmStatusPatientList::txtExams_KeyPress(int &KeyAscii)
{
    // Character 96 is the back-tick and 32 the space. As eventFilter turns a typed apostrophe into
    // a back-tick, an apostrophe typed here ends up as a space too.
    if (KeyAscii == 96) {
        KeyAscii = 32;
    }
}

void frmStatusPatientList::dtSearchStartDate_Validate()
{
    writeSetting(kDefaultStartingDate, dateText(dtSearchStartDate->Value().date()));
}

void frmStatusPatientList::Label4_Click(int Index)
{
    // The cast on the first branch gives the whole chain one pointer type, since the boxes are of
    // different classes. An index without a box yields null and the click does nothing.
    QWidget *target = Index == 0   ? static_cast<QWidget *>(txtSearch)
                      : Index == 2 ? txtSearchRadID
                      : Index == 3 ? txtHospNum
                      : Index == 4 ? txtAccession
                                   : nullptr;
    if (target) {
        target->setFocus();
    }
}

// Hand-over to result entry

void frmStatusPatientList::cmdSelectPatient_Click()
{
    const int row = grdRequest->RowSel();
    if (row <= 0 || row >= grdRequest->Rows()) {
        forms::MsgBox(u"No data selected."_s, forms::vbInformation, worklistMessageTitle());
        return;
    }
    // The texts are copied out before any message box opens. A search started meanwhile can refill
    // the grid, after which the same row number could stand for another request.
    const QString requestNum = grdRequest->TextMatrix(row, 16);
    if (requestNum.isEmpty()) {
        return;
    }
    const QString status = grdRequest->TextMatrix(row, 1);
    const QString hospNum = grdRequest->TextMatrix(row, 5);
    const QString itemID = grdRequest->TextMatrix(row, 7);
    const QString procedureDate = grdRequest->TextMatrix(row, 24);
    db::Connection &c = appDb();
    gRowDeptCode = grdRequest->TextMatrix(row, 17);
    // A section that cannot be made current stops here: result entry would
    // otherwise open on another section's tables.
    worklist::makeSectionCurrent(c, gRowDeptCode);
    if (status.trimmed() == u"R"_s) {
        forms::MsgBox(
            u"This Request is Cancelled."_s, forms::vbInformation, worklistMessageTitle());
        return;
    }
    if (status.trimmed() == u"Ex"_s) {
        forms::MsgBox(u"This Request is Ongoing."_s, forms::vbInformation, worklistMessageTitle());
        return;
    }
    // A doctor's fee or a supply has a request but no result to enter.
    if (!worklist::isExamRequest(c, gRowDeptCode, requestNum)) {
        forms::MsgBox(u"This line is a doctor's fee or a supply, not an exam: it has no result."_s,
                      forms::vbInformation,
                      worklistMessageTitle());
        return;
    }
    // A request with a format code goes to the result-entry library and never reaches the built-in
    // window below. The message appears when the library is absent, throws, or reports the format
    // as unknown.
    const QString format = worklist::resultFormatCode(c, gRevenueID, itemID);
    if (!format.isEmpty()) {
        bool unknown = true;
        if (gResultEntryLib) {
            gResultEntryLib->RevenueID = gRevenueID;
            gResultEntryLib->RequestNum = requestNum;
            gResultEntryLib->Gtype = gGtype;
            gResultEntryLib->PropHospNum = hospNum;
            try {
                unknown = gResultEntryLib->ShowResultEntry();
            } catch (const std::exception &e) {
                qWarning("The result-entry library refused the request: %s", e.what());
                unknown = true;
            }
        }
        if (unknown) {
            forms::MsgBox(u"Unknow Result Format. CODE: "_s + format
                              + u"\nClear result_format_code from build file to proceed on free"
                                u" entry form."_s,
                          forms::vbInformation,
                          worklistMessageTitle());
        }
        return;
    }
    if (gResultOngoingStatus) {
        const QString holder = worklist::ongoingHolder(c, gRowDeptCode, hospNum, requestNum);
        // Three cases: the user's own marker asks whether to overwrite, someone else's needs a
        // takeover, and no marker goes straight on. Answering No to the first brings the windows
        // already open to the front instead.
        if (holder == gEmployeeCode) {
            if (forms::MsgBox(u"Warning!\n\nYou have a current entry ongoing.\nOverwrite?"_s,
                              forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
                              worklistMessageTitle())
                == forms::vbNo) {
                bringResultWindowsForward(requestNum);
                return;
            }
        } else if (!holder.isEmpty() && !takeOverOngoing(c, requestNum, hospNum)) {
            return;
        }
        QString tag = gEmployeeCode;
        gFunctions().UpdateRequestAsOngoingResult(requestNum, hospNum, gRowDeptCode, tag);
        // Another workstation may have taken it between the look and the mark.
        const QString now = worklist::ongoingHolder(c, gRowDeptCode, hospNum, requestNum);
        if (now != gEmployeeCode) {
            forms::MsgBox(u"This request is open in result entry by "_s
                              + worklist::employeeName(c, now) + u'.',
                          forms::vbInformation,
                          worklistMessageTitle());
            return;
        }
    }
    // A request is open in one result window at a time: choosing it again
    // (Overwrite answered Yes) brings that window to the front.
    if (resultWindowOpen(requestNum, gRowDeptCode)) {
        bringResultWindowsForward(requestNum);
        return;
    }
    std::unique_ptr<forms::Form> owned = forms::createWindow(u"frmResultEntry"_s);
    // Ownership passes from the smart pointer to the window itself, which is deleted when it
    // closes. The list keeps only a guarded pointer in m_resultWindows, which becomes null at that
    // moment.
    forms::Form *window = owned.release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (gResultOngoingStatus) {
        // Attached before the window is shown, so even a window that closes at once gives its
        // marker back. With the ongoing status off no marker was set and there is none to clear.
        clearMarkerWhenClosed(*window, requestNum, hospNum, gRowDeptCode, *this);
    }
    window->setProperty("propRequestnum", requestNum);
    window->setProperty("propRevenueID", gRowDeptCode);
    window->setProperty("propGType", gGtype);
    window->setProperty("PropHospNum", hospNum);
    window->setProperty("PropRequestStatus", status);
    QString date = procedureDate;
    if (gUsePACSExamList && !procedureDate.isEmpty()) {
        // The image archive's date has the year first and no separators, so it is cut up by
        // position: "20240305" gives "03", "05" and "2024", joined as "03/05/2024". Without that
        // list the date is passed on as the grid shows it.
        date = procedureDate.mid(4, 2) + u'/' + procedureDate.mid(6, 2) + u'/'
               + procedureDate.left(4);
    }
    window->setProperty("PropProcedureDate", date);
    m_resultWindows.append(window);
    window->showModeless();
}

// Compares the section as well as the number, so the same request number in another section does
// not count as open. Pointers to deleted windows are null and are skipped.
bool frmStatusPatientList::resultWindowOpen(const QString &requestNum,
                                            const QString &revenueID) const
{
    for (const QPointer<forms::Form> &form : m_resultWindows) {
        if (form && form->isLoaded() && form->property("propRequestnum").toString() == requestNum
            && form->property("propRevenueID").toString() == revenueID) {
            return true;
        }
    }
    return false;
}

// The result windows the list opened that are still open come back in front
// of the list, which fills the screen; the one of the request the user chose
// is the active one.
void frmStatusPatientList::bringResultWindowsForward(const QString &requestNum)
{
    QWidget *chosen = nullptr;
    // Drops the windows deleted since the last call, which is what lets the loop use each pointer
    // without a null test.
    m_resultWindows.removeAll(nullptr);
    for (const QPointer<forms::Form> &form : std::as_const(m_resultWindows)) {
        if (!form->isLoaded() || !form->isVisible()) {
            continue;
        }
        form->raise();
        if (form->property("propRequestnum").toString() == requestNum) {
            chosen = form;
        }
    }
    if (chosen) {
        // Raised once more after the loop, because windows later in the list were raised over it.
        // Raising changes only the stacking; activating also gives it the keyboard.
        chosen->raise();
        chosen->activateWindow();
    }
}

// A request another user holds open: who and since when. A workstation that
// stopped with the request open leaves its marker behind; the administrator's
// override may take the request over for the signed-in user, recorded with both
// employees. True when the marker is now the user's.
bool frmStatusPatientList::takeOverOngoing(db::Connection &c, const QString &requestNum, const QString &hospNum)
{
    const auto marker = OngoingMarker::read(c, gRowDeptCode, hospNum, requestNum);
    // The marker is read afresh, since it may have gone or become the user's own after the caller
    // looked. In either case nothing is left to take over, and the caller goes on to set its mark.
    if (!marker || marker->holder == gEmployeeCode) {
        return true;
    }
    if (forms::MsgBox(u"This request is open in result entry by "_s + OngoingMarker::describe(c, *marker)
                          + u".\n\nTake it over with an administrator's sign-in?"_s,
                      forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
                      worklistMessageTitle())
        != forms::vbYes) {
        return false;
    }
    if (!ModFunc::VerifyAdministrator()) {
        return false;
    }
    // The holder read above is passed along so that the takeover applies to that employee's marker
    // only. If it changed hands while the message or the sign-in was open, the call returns false
    // and the user is asked to search again.
    if (!OngoingMarker::takeOver(c, gRowDeptCode, hospNum, requestNum, marker->holder, gEmployeeCode,
                                 gOverrideEmployeeCode, gSectionForm)) {
        forms::MsgBox(u"The request was taken or released meanwhile. Please search again."_s,
                      forms::vbInformation,
                      worklistMessageTitle());
        return false;
    }
    return true;
}

void frmStatusPatientList::grdRequest_DblClick()
{
    if (grdRequest->Row() == 0) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs the selection through runHandler so that the wait cursor is taken off again on the next
    // line, whether or not the selection succeeded.
    const bool done = runHandler([&] { cmdSelectPatient_Click(); });
    QApplication::restoreOverrideCursor();
    Q_UNUSED(done);
}

void frmStatusPatientList::grdRequest_MouseUp(int /*Button*/, int /*Shift*/, int /*x*/, int /*y*/)
{
    if (grdRequest->MouseRow() != 0) {
        return;
    }
    // Only a click on the header row sorts. Column 3 is sorted by the texts of column 28 instead
    // of its own; the other columns are sorted by what they show.
    const int col = grdRequest->MouseCol() == 3 ? 28 : grdRequest->MouseCol();
    ModFunc::SortMonitoringListByColumn(col, *grdRequest);
}

// E-mail and print

void frmStatusPatientList::cmdESend_Click()
{
    worklist::sendSelectedResult(*this);
}

void frmStatusPatientList::mnuPrintGrid_Click()
{
    worklist::printList(*this);
}

// Keys and closing

void frmStatusPatientList::Form_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == kKeyF5) {
        // The code is zeroed before the action starts, so the key counts as handled and does not
        // reach the control that has the focus.
        KeyCode = 0;
        Search();
    } else if (KeyCode == kKeyF6) {
        KeyCode = 0;
        cmdSelectPatient_Click();
    }
}

bool frmStatusPatientList::eventFilter(QObject *watched, QEvent *event)
{
    // Lets through everything but key presses on widgets inside this window. An object that is no
    // widget casts to null, which isAncestorOf answers with false.
    if (event->type() != QEvent::KeyPress || !isAncestorOf(qobject_cast<QWidget *>(watched))) {
        return Form::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    int code = forms::keyCodeOf(*key);
    if (code == kKeyF5 || code == kKeyF6) {
        runHandler([&] { Form_KeyDown(code, forms::shiftOf(key->modifiers())); });
        return true;
    }
    // A typed apostrophe arrives as a back-tick, the stored form of one.
    if (key->text() == u"'"_s) {
        // The replacement passes through this filter as well, but its text is a back-tick, so it
        // is not replaced a second time. Returning true swallows the original apostrophe.
        QKeyEvent tick(QEvent::KeyPress, Qt::Key_QuoteLeft, key->modifiers(), u"`"_s);
        QCoreApplication::sendEvent(watched, &tick);
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmStatusPatientList::cmdCancel_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Retrieve and Inquiry Result Form; "_s);
    unload();
}

void frmStatusPatientList::Form_Resize()
{
    if (fraMonitoringSettings && fraMonitoringSettings->isVisible()) {
        // Keeps the open settings panel in the middle: a window 1000 wide and a panel 400 wide put
        // its left edge at 300. A hidden panel is left where it is.
        fraMonitoringSettings->move((width() - fraMonitoringSettings->width()) / 2,
                                    (height() - fraMonitoringSettings->height()) / 2);
    }
}

void frmStatusPatientList::Form_Unload(int & /*Cancel*/)
{
    // The name must match the one Form_Load restores from; with two different names the saved
    // placement would not be found again.
    ModFunc::SaveFormPlacement(*this, u"frmMonitoringSettings"_s);
    modMouseWheelHook::UnhookMouseWheel(this);
}

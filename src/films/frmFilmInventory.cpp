// frmFilmInventory: the film inventory dialog of a request.
#include "films/frmFilmInventory.h"

#include "data/InputHelpers.h"
#include "data/ServerClock.h"
#include "data/clsFunction.h"
#include "films/FilmCellEditor.h"
#include "films/FilmCounts.h"
#include "films/FilmDialogParts.h"
#include "films/FilmsData.h"
#include "films/RadTechPick.h"
#include "platform/db/Row.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The trailing blank is part of the window caption and the message titles; countRefused trims it
// off before it builds its message.
const QString kTitle = u"Film Inventory "_s;

// One entry for each location button: the caption shown and the short code that is stored and
// compared.
struct LocationOption
{
    const char16_t *caption;
    const char16_t *code;
};
// The position in this table is also the button's index in optLocation: buildLocationFrame numbers
// the buttons in this order, and optLocation_Click and showRequest use the same index to reach the
// code. The loops in resetResults and showRequest run to a fixed 4, so a location added here needs
// those bounds raised too.
const LocationOption kLocations[] = {{u"QC - Quality Control", u"QC"},
                                     {u"RR - Reading Room", u"RR"},
                                     {u"BR - Borrowed", u"BR"},
                                     {u"F - Filed", u"F"}};

// The eight counts a row holds under a name and its number (Film1 ..
// Film8), as stored; a count that is empty or does not read as one is 0.
std::array<int, 8> inventoryStoredCounts(const db::Row &row, const QString &name)
{
    // The stored names count from 1 and the array from 0, so Film3 lands in counts[2], the slot
    // that WasteFilm(3) reads for the spoiled counts.
    std::array<int, 8> counts{};
    for (int k = 1; k <= 8; ++k) {
        counts.at(k - 1) = films::cellCount(row[name + QString::number(k)].toText()).value_or(0);
    }
    return counts;
}

} // namespace

// buildLayout has to run before the connections and the leave check, since cmdSave, txtRadCode,
// editor and the other widget pointers are null until it has filled them.
frmFilmInventory::frmFilmInventory(QWidget *parent)
    : FilmCountsForm(parent)
{
    setObjectName(u"frmFilmInventory"_s);
    setCaption(kTitle);
    buildLayout();
    on(cmdSave, &QPushButton::clicked, &frmFilmInventory::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &frmFilmInventory::cmdClose_Click);
    on(txtRadCode, &forms::TextBox::Change, &frmFilmInventory::txtRadCode_Change);
    on(txtRadCode, &forms::TextBox::KeyPress, &frmFilmInventory::txtRadCode_KeyPress);
    on(optLocation, &forms::OptionButton::Click, &frmFilmInventory::optLocation_Click);
    // A count the rule refuses is named at Enter, as it is at Save.
    editor->setLeaveCheck([this](int row, const QString &text) {
        // The check is handed only the row, so the column comes from the grid's current cell.
        // Returning false reports the text as refused, after the message has named the reason.
        const auto refusal = countRefused(row, grdTable->Col(), text);
        if (refusal) {
            forms::MsgBox(*refusal, forms::vbCritical, kTitle);
        }
        return !refusal;
    });
}

// Layout

void frmFilmInventory::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    films::addRequestHeader(this, layout, u"Film Inventory (Used/Spoiled)"_s, *this);
    layout->addWidget(buildFilmsFrame());
    auto *remarks = new QGroupBox(u"Causes of Spoilage/Wastage"_s, this);
    auto *remarksRow = new QVBoxLayout(remarks);
    txtRemarks = new forms::TextBox(remarks);
    txtRemarks->setObjectName(u"txtRemarks"_s);
    remarksRow->addWidget(txtRemarks);
    layout->addWidget(remarks);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buildLocationFrame());
    bottom->addWidget(buildRadTechFrame());
    bottom->addWidget(buildDateFrame());
    layout->addLayout(bottom);
    auto *buttons = new QHBoxLayout;
    // The notice starts hidden and without text; Form_Load decides at each opening whether there
    // is a reason to show.
    lblNotice = films::namedLabel(this, u"lblNotice"_s, QString());
    lblNotice->hide();
    buttons->addWidget(lblNotice);
    films::saveCloseButtons(this, buttons, cmdSave, cmdClose);
    layout->addLayout(buttons);
}

QGroupBox *frmFilmInventory::buildFilmsFrame()
{
    // The local variable has the same name as the namespace. Lookup of a name before :: ignores
    // variables, so films::namedLabel below still finds the namespace while films.frame means this
    // variable.
    const films::FilmsFrame films = films::filmsFrame(*this);
    lblExamID = films.lblExamID;
    lblExam = films.lblExam;
    grdTable = films.grdTable;
    txtEntry = films.txtEntry;
    editor = films.editor;
    films.examRow->addWidget(new QLabel(u"File Num.:"_s, films.frame));
    lblFileNum = films::namedLabel(films.frame, u"lblFileNum"_s, u"99999"_s);
    films.examRow->addWidget(lblFileNum);
    return films.frame;
}

QGroupBox *frmFilmInventory::buildLocationFrame()
{
    auto *frame = new QGroupBox(u"Location"_s, this);
    auto *column = new QVBoxLayout(frame);
    int index = 0;
    for (const auto &location : kLocations) {
        auto *option = optLocation.add(
            new forms::OptionButton(QString::fromUtf16(location.caption), frame), index++);
        option->setObjectName(u"optLocation"_s);
        column->addWidget(option);
    }
    return frame;
}

QGroupBox *frmFilmInventory::buildRadTechFrame()
{
    // The helper takes the three pointer members by reference and sets them, so they can be used
    // only once this frame is built.
    return films::radTechFrame(this, u"Rad. Tech."_s, txtRadCode, lblRadTech, lblChargeSlip);
}

QGroupBox *frmFilmInventory::buildDateFrame()
{
    return films::dateTimeFrame(
        this, u"Date Done"_s, u"dtDateDone"_s, u"dtTimeDone"_s, dtDateDone, dtTimeDone);
}

// Opening

void frmFilmInventory::Form_Load()
{
    ModFunc::LimitToColumns(
        appDb(), u"radiology"_s, u"tbRadioRequestFilms"_s, {{txtRadCode, u"RadTechCode"_s}});
    takeSection();
    resetResults();
    note(u"Open Film Inventory Form; "_s);
    layOutGrid();
    const QDateTime now = StoredProcs::GetServerDateTime(appDb());
    dtDateDone->setValue(now);
    dtTimeDone->setValue(now);
    const bool recorded = films::keepsFilmRecord(section().sectionForm);
    if (recorded) {
        // Read before the counts are shown: another desk's save in between is
        // found at this one's save.
        const int sizes = int(m_layout.rows.size());
        // Both parts are read for the same number of sizes as the grid shows. cmdSave_Click hands
        // them back to SaveFilmInventory together with the new counts.
        m_loaded = {films::LoadedFilmCounts(appDb(), section().gtype, RequestNum, sizes),
                    films::LoadedSpoilage(appDb(), section().gtype, RequestNum, sizes)};
        showUsedCounts();
    }
    // The request is looked up even in a section that records no films, but its data is shown only
    // when both conditions hold. If both fail, the notice names the section, since that test comes
    // first below.
    const auto request = films::LoadRequestWaste(appDb(), section().gtype, RequestNum);
    m_found = request.has_value();
    if (request && recorded) {
        showRequest(*request);
    }
    // A section without film rows, or a request not found, has nothing to
    // record: a Save would write placeholders and zero counts. The window says
    // why it offers no Save.
    cmdSave->setEnabled(m_found && recorded);
    if (!recorded) {
        lblNotice->setText(
            u"Films used and spoiled are recorded for X-ray and CT requests only."_s);
    } else if (!m_found) {
        lblNotice->setText(u"Request not found."_s);
    } else {
        lblNotice->clear();
    }
    lblNotice->setVisible(!lblNotice->text().isEmpty());
}

// Clears what an earlier opening left behind, so a dialog that is used again and then cancelled
// does not hand back the previous request's counts, codes or date. The stored and loaded counts go
// too, because showUsedCounts and showRequest fill them only when there is a row to read.
void frmFilmInventory::resetResults()
{
    Valid = false;
    setFilms({});
    m_waste = {};
    m_storedUsed = {};
    m_storedWaste = {};
    m_loaded = {};
    Code.clear();
    RadTech.clear();
    Location.clear();
    Remarks.clear();
    XrayDateTime = {};
    // A second opening starts with no location chosen, as the first did.
    for (int i = 0; i < 4; ++i) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked by itself.
        // Exclusivity is therefore switched off while the value is cleared and restored
        // afterwards, so that the user can again choose only one.
        optLocation(i).setAutoExclusive(false);
        optLocation(i).setValue(false);
        optLocation(i).setAutoExclusive(true);
    }
}

// Builds the grid from the site's and the section's size list. Grid row r shows m_layout.rows.at(r
// - 1), because row 0 holds the headings: five sizes give six rows. Columns 0 and 1 are the fixed
// code and size, column 2 takes the used counts and column 3 the spoiled ones; columnCounts and
// countRefused rely on these numbers.
void frmFilmInventory::layOutGrid()
{
    m_layout = films::inventoryLayout(gSiteCode, section().sectionForm);
    grdTable->Clear();
    grdTable->setCols(2);
    grdTable->setRows(9);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    // Without a size list the grid stays an empty two-column frame. The loops over m_layout.rows
    // then do nothing, and countRefused refuses no cell.
    if (m_layout.rows.isEmpty()) {
        return;
    }
    grdTable->setCols(4);
    grdTable->setRows(int(m_layout.rows.size()) + 1);
    grdTable->setFixedCols(2);
    grdTable->setTextMatrix(0, 0, u"Film Code"_s);
    grdTable->setTextMatrix(0, 1, m_layout.sizeHeading);
    for (int r = 1; r <= m_layout.rows.size(); ++r) {
        grdTable->setTextMatrix(r, 0, m_layout.rows.at(r - 1).code);
        grdTable->setTextMatrix(r, 1, m_layout.rows.at(r - 1).size);
    }
    grdTable->setColWidth(0, 1000);
    grdTable->setColWidth(1, 2000);
    grdTable->setColWidth(2, 1000);
    grdTable->setColWidth(3, 1000);
}

void frmFilmInventory::showUsedCounts()
{
    // With no used row the column keeps no heading or counts, and m_storedUsed stays at the zeros
    // set by resetResults.
    const auto used = films::FilmUsed(appDb(), RequestNum, section().revenueID);
    if (!used) {
        return;
    }
    grdTable->setTextMatrix(0, 2, u"Used"_s);
    // All eight counts are kept here although the grid may show fewer, so that columnCounts can
    // carry over the sizes without a row.
    m_storedUsed = inventoryStoredCounts(*used, u"Film"_s);
    for (int k = 1; k <= m_layout.rows.size(); ++k) {
        const db::Value v = (*used)[u"Film"_s + QString::number(k)];
        // A null count is shown as 0. Any other value appears as its own trimmed text, not as the
        // number read into m_storedUsed, so the check at Save judges exactly what the cell shows.
        grdTable->setTextMatrix(k, 2, v.isNull() ? u"0"_s : v.toText().trimmed());
    }
}

// Fills the dialog from the stored request. Form_Load calls it after resetResults and layOutGrid,
// since it adds to a cleared choice of location and a grid already laid out.
void frmFilmInventory::showRequest(const db::Row &r)
{
    const bool ct = section().sectionForm == u"CTSCAN"_s;
    films::showRequestLabels(*this, r);
    lblExamID->setText(r[u"Code"_s].toText());
    lblExam->setText(r[u"Description"_s].toText());
    lblFileNum->setText(r[u"FileNum"_s].toText());
    txtRemarks->setText(films::shownText(r[u"WastageCause"_s].toText()));
    // The technologist of the inventory, in every section; the release's
    // radiographer is the films-released window's own.
    txtRadCode->setText(r[u"RadTechCode"_s].toText());
    lblRadTech->setText(r[u"RadTech"_s].toText());
    // CT requests keep their date in a column of their own. When that date is empty the
    // transaction date is used instead, and when neither gives a valid date the pickers keep the
    // server time from Form_Load.
    const db::Value done = r[ct ? u"CTDate"_s : u"XrayDate"_s];
    const QDateTime doneAt
        = done.toText().isEmpty() ? r[u"TransDate"_s].toDateTime() : done.toDateTime();
    if (doneAt.isValid()) {
        dtDateDone->setValue(doneAt);
        dtTimeDone->setValue(doneAt);
    }
    const QString location = r[u"Location"_s].toText();
    for (int i = 0; i < 4; ++i) {
        // A stored code that matches none of the four, or an empty one, leaves every button
        // unchosen.
        if (location == QString::fromUtf16(kLocations[i].code)) {
            optLocation(i).setValue(true);
        }
    }
    grdTable->setTextMatrix(0, 3, u"Spoiled"_s);
    m_storedWaste = inventoryStoredCounts(r, u"FilmWaste"_s);
    for (int k = 1; k <= m_layout.rows.size(); ++k) {
        const db::Value v = r[u"FilmWaste"_s + QString::number(k)];
        grdTable->setTextMatrix(k, 3, v.isNull() ? u"0"_s : v.toText().trimmed());
    }
    lblChargeSlip->setText(r[u"RefNum"_s].toText());
}

// Editing

void frmFilmInventory::txtRadCode_Change()
{
    RadTech = txtRadCode->text();
}

void frmFilmInventory::txtRadCode_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // KeyAscii is passed by reference; setting it to 0 uses up the Return, so it is not also
        // handled as typed input.
        KeyAscii = 0;
        films::PickRadTech(objectName(), QString(), *txtRadCode, *lblRadTech);
    }
}

void frmFilmInventory::optLocation_Click(int Index)
{
    Location = QString::fromUtf16(kLocations[Index].code);
}

// Save and closing

// The results say saved only once both writes committed; a refused count or
// a failed write leaves the dialog open with its entries and Valid false.
void frmFilmInventory::cmdSave_Click()
{
    // The disabled state is tested first, so a window without a Save ends here before any approval
    // is asked for.
    if (!cmdSave->isEnabled() || !ModFunc::administratorApproves()) {
        return;
    }
    // Both columns are checked before the record is built, so a bad spoiled count also keeps the
    // used counts from being written. Each call has already told the user about its refusal, so
    // the method just returns.
    const auto used = columnCounts(2, m_storedUsed);
    if (!used) {
        return;
    }
    const auto spoiled = columnCounts(3, m_storedWaste);
    if (!spoiled) {
        return;
    }
    films::FilmInventoryRecord record;
    record.gtype = section().gtype;
    record.requestNum = RequestNum;
    record.code = lblExamID->text().trimmed();
    record.used = *used;
    record.spoiled = *spoiled;
    record.remarks = txtRemarks->text();
    // The record carries the acting employee, whereas the log entries written by note go under
    // gEmployeeCode.
    record.employee = ModFunc::ActingEmployeeCode();
    record.location = Location;
    record.radTech = RadTech;
    record.doneAt = doneAt();
    // Tells the save how many sizes had a row in the grid; the counts beyond that number are the
    // stored ones carried over by columnCounts.
    record.shownSizes = int(m_layout.rows.size());
    // The site that keeps film stock issues what the used counts change, as
    // the films-used correction does, so the stock card holds the counts.
    if (gSiteCode == u"JUX"_s) {
        films::FilmStock stock{u"CS"_s,
                               lblHospital->text(),
                               lblAdmission->text(),
                               lblChargeSlip->text(),
                               record.employee,
                               {},
                               StoredProcs::SectionChecksStock(appDb(), section().revenueID),
                               section().revenueID};
        // All eight counts go in, zeros included, each under its number counted from 1: a used
        // count of 5 at index 2 becomes the pair "3" and 5.
        for (std::size_t k = 0; k < used->size(); ++k) {
            stock.counts.append({QString::number(k + 1), used->at(k)});
        }
        // The issue is put for approval before the save, so a refusal returns with the dialog
        // still open and Valid false. record.stock is set only after approval, and at other sites
        // it is left as constructed.
        if (!films::filmIssueApproved(RequestNum, stock, kTitle)) {
            return;
        }
        record.stock = stock;
    }
    // The results below take the counts this call returns rather than the typed ones. They have to
    // be set before unload, because the caller reads them once the window has closed.
    const auto [written, writtenWaste] = films::SaveFilmInventory(appDb(), record, m_loaded);
    Valid = true;
    Remarks = record.remarks;
    XrayDateTime = record.doneAt;
    Code = record.code;
    setFilms(written);
    m_waste = writtenWaste;
    note(u"Click Save and Exit Film Inventory Form; "_s);
    unload();
}

// Counts are typed by the one rule of typed figures, as in the films-used
// dialog; the first cell it refuses is named, with the cursor put on it.
std::optional<std::array<int, 8>> frmFilmInventory::columnCounts(int col,
                                                                 const std::array<int, 8> &stored)
{
    // Starting from the stored counts protects the sizes without a row. With stored counts
    // 2,0,1,0,0,0,0,3 and five grid rows, typing 4 in the first row gives 4,0,1,0,0,0,0,3: the
    // eighth count is never on screen and survives.
    std::array<int, 8> counts = stored;
    for (int k = 1; k <= std::min<int>(8, int(m_layout.rows.size())); ++k) {
        const QString typed = grdTable->TextMatrix(k, col);
        if (const auto refusal = countRefused(k, col, typed)) {
            grdTable->setRow(k);
            grdTable->setCol(col);
            forms::MsgBox(*refusal, forms::vbCritical, kTitle);
            return std::nullopt;
        }
        // The dereference relies on countRefused: within these rows and columns it returns none
        // only when typedCount has a value.
        counts.at(k - 1) = *films::typedCount(typed);
    }
    return counts;
}

std::optional<QString> frmFilmInventory::countRefused(int row, int col, const QString &typed) const
{
    // Headings, rows outside the layout and the two fixed columns hold no counts, so their text is
    // never refused. The range test also has to come before the lookup of rows.at(row - 1) below.
    if (row < 1 || row > m_layout.rows.size() || col < 2 || films::typedCount(typed)) {
        return std::nullopt;
    }
    return films::countRefusal(kTitle.trimmed(), m_layout.rows.at(row - 1).size, typed, col == 3);
}

QDateTime frmFilmInventory::doneAt() const
{
    // The date and the time sit in two separate pickers and are joined into one value here.
    return films::pickedDateTime(dtDateDone->Value(), dtTimeDone->Value());
}

void frmFilmInventory::cmdClose_Click()
{
    note(u"Exit Film Inventory Form; "_s);
    // Tells the caller to ignore the result fields, whatever the entries on screen were.
    Valid = false;
    unload();
}

// Cancel is left untouched, so this handler does not hold up the closing.
void frmFilmInventory::Form_Unload(int & /*Cancel*/)
{
    note(u"Exit Film Inventory Form; "_s);
}

void frmFilmInventory::note(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

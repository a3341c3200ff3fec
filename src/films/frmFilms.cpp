// frmFilms: the films entry dialog.
#include "films/frmFilms.h"

#include "films/FilmCellEditor.h"
#include "films/FilmCounts.h"
#include "films/FilmsData.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kNoFilms = u"You have to enter the film sizes."_s;

} // namespace

frmFilms::frmFilms(QWidget *parent)
    : FilmCountsForm(parent)
{
    setObjectName(u"frmFilms"_s);
    setCaption(u"Films Entry"_s);
    buildLayout();
    on(cmdSave, &QPushButton::clicked, &frmFilms::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &frmFilms::cmdClose_Click);
}

void frmFilms::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    grdTable = new forms::FlexGrid(this);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setCols(3);
    grdTable->setRows(9);
    layout->addWidget(grdTable);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(u"&OK"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdClose = new QPushButton(u"&Cancel"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    txtEntry = new forms::TextBox(this);
    txtEntry->setObjectName(u"txtEntry"_s);
    editor = new films::FilmCellEditor(*this, *grdTable, *txtEntry);
    resize(forms::twipsToPixels(4800, this), forms::twipsToPixels(3600, this));
}

// Opening

// Each opening reads the section's film master anew, so a section switched
// since the last opening lists its own films.
void frmFilms::Form_Load()
{
    grdTable->Clear();
    grdTable->setCols(3);
    grdTable->setRows(9);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(2);
    grdTable->setColWidth(0, 800);
    grdTable->setColWidth(1, 2000);
    grdTable->setColWidth(2, 1200);
    // Until the rows are read the dialog counts as failed: a failing read
    // leaves the caller's counts as they were, with OK disabled.
    m_filmListFailed = true;
    cmdSave->setEnabled(false);
    const db::Rows rows = films::FilmMasterRows(appDb(), gRevenueID);
    if (rows.isEmpty()) {
        forms::MsgBox(u"Error loading film build file. Unable to proceed."_s, forms::vbOKOnly);
        return;
    }
    m_filmListFailed = false;
    cmdSave->setEnabled(true);
    grdTable->setRowTexts(0, {u"Code"_s, u"Description"_s, u"Films Used"_s});
    for (int r = 1; r <= rows.size(); ++r) {
        const db::Row &row = rows.at(r - 1);
        grdTable->setTextMatrix(r, 0, row[u"Code"_s].toText());
        grdTable->setTextMatrix(r, 1, row[u"Description"_s].toText());
    }
    for (int k = 1; k <= 7; ++k) {
        grdTable->setTextMatrix(k, 2, films::countText(Film(k)));
    }
}

// Closing

void frmFilms::cmdSave_Click()
{
    const bool entered = anyFilmEntered();
    const auto counts = typedCounts();
    if (!counts) {
        return;
    }
    setFilms(*counts);
    if (!entered) {
        forms::MsgBox(kNoFilms, forms::vbCritical);
        return;
    }
    unload();
}

// Cancel hands back what was typed as OK does; it only asks for no count
// above 0, except at the one site that requires one.
void frmFilms::cmdClose_Click()
{
    if (gSiteCode == u"FENTA"_s && !anyFilmEntered()) {
        forms::MsgBox(kNoFilms, forms::vbCritical);
        return;
    }
    unload();
}

void frmFilms::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // The idle lock asks nobody: its notice has said typed entries are lost.
    if (m_filmListFailed || UnloadMode == forms::vbAppTaskManager) {
        return;
    }
    if (gSiteCode == u"FENTA"_s && !anyFilmEntered()) {
        forms::MsgBox(kNoFilms, forms::vbCritical);
        Cancel = 1;
        return;
    }
    const auto counts = typedCounts();
    if (!counts) {
        Cancel = 1;
        return;
    }
    setFilms(*counts);
}

bool frmFilms::anyFilmEntered() const
{
    for (int r = 1; r <= 8; ++r) {
        if (films::countsAsFilm(grdTable->TextMatrix(r, 2))) {
            return true;
        }
    }
    return false;
}

// A count too large for a film count would be cut short silently; the dialog
// refuses it and stays open with what was typed.
std::optional<std::array<int, 8>> frmFilms::typedCounts()
{
    std::array<int, 8> counts{};
    for (int r = 1; r <= 8; ++r) {
        const auto count = films::cellCount(grdTable->TextMatrix(r, 2));
        if (!count) {
            forms::MsgBox(films::countRangeMessage(), forms::vbCritical);
            return std::nullopt;
        }
        counts.at(r - 1) = *count;
    }
    return counts;
}

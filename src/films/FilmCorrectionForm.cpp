// The base of the films-used and films-wasted dialogs.
#include "films/FilmCorrectionForm.h"

#include "data/clsFunction.h"
#include "films/FilmCellEditor.h"
#include "platform/db/Row.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace films {

// Builds the dialog for one FilmDialog value and its set of texts. buildLayout() comes before the
// signal connections and the leave check because cmdSave, cmdClose and editor are null until it
// has filled them. The body reads m_texts, since the parameter texts has been moved from by then.
FilmCorrectionForm::FilmCorrectionForm(FilmDialog dialog, Texts texts, QWidget *parent)
    : FilmCountsForm(parent)
    , m_dialog(dialog)
    , m_texts(std::move(texts))
{
    setCaption(m_texts.title);
    buildLayout();
    on(cmdSave, &QPushButton::clicked, &FilmCorrectionForm::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &FilmCorrectionForm::cmdClose_Click);
    // A count the rule refuses is named at Enter, as it is at Save.
    editor->setLeaveCheck([this](int row, const QString &text) {
        // Grid row 0 holds the headings, so row r belongs to film row r - 1. With five film rows,
        // rows 1 to 5 are checked and a row 0 or 6 may be left freely, which also keeps the at()
        // below in range.
        if (row < 1 || row > m_layout.rows.size() || typedCount(text)) {
            return true;
        }
        forms::MsgBox(countRefusal(caption(), m_layout.rows.at(row - 1).size, text),
                      forms::vbCritical,
                      caption());
        return false;
    });
}

// Layout

void FilmCorrectionForm::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    // The dialog is itself the RequestHeader being filled, so lblRequest exists from here on. Its
    // parent is the "File Info" box, which is why the reference label takes that parent and
    // becomes the fourth row of the same form.
    QFormLayout *fileRows = addRequestHeader(this, layout, m_texts.title, *this);
    lblReference = namedLabel(lblRequest->parentWidget(), m_texts.referenceLabel, u"99999"_s);
    fileRows->addRow(u"Reference #"_s, lblReference);
    const FilmsFrame films = filmsFrame(*this);
    lblExamID = films.lblExamID;
    lblExam = films.lblExam;
    grdTable = films.grdTable;
    txtEntry = films.txtEntry;
    editor = films.editor;
    layout->addWidget(films.frame);
    auto *buttons = new QHBoxLayout;
    saveCloseButtons(this, buttons, cmdSave, cmdClose);
    layout->addLayout(buttons);
}

// Opening

void FilmCorrectionForm::Form_Load()
{
    takeSection();
    Valid = false;
    // The empty braces make an array of eight zeros, so counts set before the load do not survive
    // it.
    setFilms({});
    note(m_texts.openTrail);
    // The grid is laid out before requestLoaded() runs, because laying it out clears it: anything
    // that hook put into the film rows would otherwise be lost.
    Init_FilmsGrid();
    const auto request = loadRequest();
    m_found = request.has_value();
    if (request) {
        const db::Row &r = *request;
        showRequestLabels(*this, r);
        lblReference->setText(r[u"RefNum"_s].toText());
        lblExamID->setText(r[u"Code"_s].toText());
        lblExam->setText(r[u"Description"_s].toText());
        requestLoaded(r);
    }
    // A request that was not found, a layout without film rows, or a site
    // where nothing is recorded: Save would write placeholders or nothing.
    cmdSave->setEnabled(m_found && !m_layout.rows.isEmpty() && savesHere());
}

// Gives the grid one row more than the layout has film rows, for the headings: eight films make
// nine rows. Columns 0 and 1 hold code and size and are fixed, which leaves column 2 for the
// count. The columns go to three before two are fixed, so the fixed ones never make up the whole
// grid.
void FilmCorrectionForm::Init_FilmsGrid()
{
    m_layout = filmLayout(m_dialog, gSiteCode, section().sectionForm);
    grdTable->Clear();
    grdTable->setRows(m_dialog == FilmDialog::Used ? 2 : 8);
    grdTable->setCols(2);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    // Without film rows a bare grid of two rows and two columns stays, and Form_Load keeps Save
    // disabled.
    if (m_layout.rows.isEmpty()) {
        grdTable->setRows(2);
        return;
    }
    grdTable->setCols(3);
    grdTable->setRows(int(m_layout.rows.size()) + 1);
    grdTable->setFixedCols(2);
    grdTable->setRowTexts(0, m_layout.headings);
    for (int r = 1; r <= m_layout.rows.size(); ++r) {
        grdTable->setTextMatrix(r, 0, m_layout.rows.at(r - 1).code);
        grdTable->setTextMatrix(r, 1, m_layout.rows.at(r - 1).size);
    }
    grdTable->setColWidth(0, 1000);
    grdTable->setColWidth(1, 2000);
    grdTable->setColWidth(2, 1200);
}

// Save and closing

void FilmCorrectionForm::cmdSave_Click()
{
    // Each check up to the save returns with the dialog still open and nothing saved, so the user
    // can correct the counts and press Save again.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    const auto counts = rowCounts();
    if (!counts) {
        return;
    }
    // Stays empty at the other sites, which tells save() that there is no stock to post.
    std::optional<FilmStock> stock;
    if (gSiteCode == u"JUX"_s) {
        stock = stockOf(*counts);
        // The call also sets refuseShort in this same object, so save() receives the stock with
        // the section's rule in it.
        if (!stockApproved(*stock)) {
            return;
        }
    }
    // The dialog's result says saved only once everything is written.
    save(*counts, stock);
    Valid = true;
    note(m_texts.saveTrail);
    unload();
}

void FilmCorrectionForm::cmdClose_Click()
{
    Valid = false;
    note(m_texts.exitTrail);
    unload();
}

void FilmCorrectionForm::Form_Unload(int & /*Cancel*/)
{
    note(m_texts.exitTrail);
}

void FilmCorrectionForm::note(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

// The counts of the film rows as typed; none, after naming the first cell the
// rule refuses, with the focus on it.
std::optional<QList<int>> FilmCorrectionForm::rowCounts() const
{
    QList<int> counts;
    for (int r = 1; r <= m_layout.rows.size(); ++r) {
        const QString typed = grdTable->TextMatrix(r, 2);
        const auto count = typedCount(typed);
        if (!count) {
            grdTable->setRow(r);
            grdTable->setCol(2);
            forms::MsgBox(countRefusal(caption(), m_layout.rows.at(r - 1).size, typed),
                          forms::vbCritical,
                          caption());
            return std::nullopt;
        }
        // Appended in row order, so the count of grid row r is at index r - 1, as save() and
        // stockOf() expect.
        counts << *count;
    }
    return counts;
}

bool FilmCorrectionForm::stockApproved(FilmStock &stock) const
{
    // Set before the question is asked, because filmIssueApproved() chooses by it between refusing
    // and warning.
    stock.refuseShort = StoredProcs::SectionChecksStock(appDb(), section().revenueID);
    return filmIssueApproved(RequestNum, stock, caption());
}

// The films of each film row the request holds once the save is written.
FilmStock FilmCorrectionForm::stockOf(const QList<int> &counts) const
{
    // The numbers come from the labels, which hold placeholders until Form_Load has filled them
    // from a found request; Save is enabled only after that.
    FilmStock stock{m_texts.stockKind,
                    lblHospital->text(),
                    lblAdmission->text(),
                    lblReference->text(),
                    ModFunc::ActingEmployeeCode(),
                    {}};
    stock.revenueID = section().revenueID;
    for (int r = 1; r <= counts.size(); ++r) {
        // The film code is read back from column 0, where Init_FilmsGrid put it. Site JUX has the
        // general layout, so counts 2, 0, 1 in the first three rows become the pairs 1 and 2, 2
        // and 0, 3 and 1.
        stock.counts.append({grdTable->TextMatrix(r, 0), counts.at(r - 1)});
    }
    return stock;
}

} // namespace films

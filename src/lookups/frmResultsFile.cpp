// frmResultsFile: one patient's results in the current section.
#include "lookups/frmResultsFile.h"

#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;

namespace {

// Lists the results that a stored procedure returns for one patient, narrowed by section and
// radiologist code, and paints the rows by their stage code. The caller sets the patient and the
// radiologist code before the load, because Form_Load passes both to the call. Binding comes
// before ColorRows, which reads the codes back from the grid's cells. The grid, the Select button
// and the name and button rows come from the base class.
constexpr int kColorColumn = 11;
// Length of the width table in setColumnWidths; the loop there stops at this or at the grid's own
// column count, whichever is smaller.
constexpr int kResultsFileColumns = 14;

} // namespace

frmResultsFile::frmResultsFile(QWidget *parent)
    : PatientFilePicker(u"frmResultsFile"_s, u"Results File"_s, parent)
{
    Shape2 = lookups::addBand(this, Label6, u"Patient`s Master File "_s);
    chkCurrent = new forms::CheckBox(u"Current Registrations"_s, this);
    chkCurrent->setObjectName(u"chkCurrent"_s);
    chkCurrent->setChecked(true);
    auto *name = nameRow();
    name->addWidget(chkCurrent);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(name);
    layout->addWidget(grdTable, 1);
    layout->addLayout(buttonRow());
    resize(forms::twipsToPixels(12000, this), forms::twipsToPixels(6500, this));
}

void frmResultsFile::Form_Load()
{
    startLoad();
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
        lookups::paintBand(Shape2, Label6);
    }
    const db::Rows rows
        = appDb().call(u"RADIOLOGY..spRadio_ResultFile"_s, {HospNum(), gRevenueID, m_radCode});
    grdTable->bind(rows);
    // Cuts the grid to its heading row, so that the row count test below turns Select off.
    if (rows.isEmpty()) {
        grdTable->setRows(1);
    }
    setColumnWidths();
    cmdSelect->setEnabled(grdTable->Rows() > 1);
    ColorRows();
}

void frmResultsFile::setColumnWidths()
{
    // The "ULTRA" section hides columns 6 and 7 by zero width. Column 11 is hidden in every
    // section, yet its cells stay readable for ColorRows.
    const bool ultrasound = gSectionForm == u"ULTRA"_s;
    const int widths[kResultsFileColumns] = {300,
                                             1000,
                                             1500,
                                             1500,
                                             4000,
                                             950,
                                             ultrasound ? 0 : 950,
                                             ultrasound ? 0 : 3000,
                                             950,
                                             3000,
                                             3000,
                                             0,
                                             3000,
                                             3000};
    for (int c = 0; c < grdTable->Cols() && c < kResultsFileColumns; ++c) {
        grdTable->setColWidth(c, widths[c]);
    }
}

void frmResultsFile::ColorRows()
{
    // With 11 columns or fewer there is no code column to read, so the rows stay uncoloured.
    if (grdTable->Cols() <= kColorColumn) {
        return;
    }
    for (int r = 1; r < grdTable->Rows(); ++r) {
        // The cell colours apply to the grid's current cell, so row and column are moved along
        // with the loops.
        grdTable->setRow(r);
        for (int c = 1; c < grdTable->Cols(); ++c) {
            grdTable->setCol(c);
            const auto code = db::parseNumber(grdTable->TextMatrix(r, kColorColumn).trimmed());
            if (!code) {
                forms::MsgBox(u"Type mismatch"_s, forms::vbOKOnly, QString());
                // Rows above stay coloured, and the current cell stays on the failing row instead
                // of going to the first result.
                return;
            }
            if (*code == 1) {
                // OLE colours hold blue, green, red from high to low byte: 0xC0E0FF is red FF,
                // green E0, blue C0.
                grdTable->setCellBackColor(forms::fromOleColor(0xC0E0FF));
            } else if (*code == 2) {
                grdTable->setCellBackColor(forms::fromOleColor(0x80FF));
            } else if (*code >= 3) {
                grdTable->setCellBackColor(Qt::black);
                grdTable->setCellForeColor(Qt::white);
            }
        }
    }
    // The list opens on its first result.
    if (grdTable->Rows() > 1) {
        grdTable->setRow(1);
        grdTable->setCol(1);
    }
}

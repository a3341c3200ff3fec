// frmRequestFile: one patient's requests in the current section.
#include "lookups/frmRequestFile.h"

#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shows one patient's requests in the current section for picking. The constructor arranges the
// controls of the base class; Form_Load runs the query with the hospital number, which has to be
// set by then, and the section, then sizes the columns and allows Select only if there are rows.
frmRequestFile::frmRequestFile(QWidget *parent)
    : PatientFilePicker(u"frmRequestFile"_s, u"Requests File"_s, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow());
    layout->addWidget(grdTable, 1);
    layout->addLayout(buttonRow());
    resize(forms::twipsToPixels(9500, this), forms::twipsToPixels(6000, this));
}

void frmRequestFile::Form_Load()
{
    startLoad();
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
    }
    const db::Rows rows
        = appDb().call(u"RADIOLOGY..spRadio_RequestFile"_s, {HospNum(), gRevenueID});
    grdTable->bind(rows);
    // Cuts an empty result down to the heading row, so the row count tested below is 1 and Select
    // stays off.
    if (rows.isEmpty()) {
        grdTable->setRows(1);
    }
    const int widths[] = {300, 1100, 1500, 1500, 4000};
    // Stops at the fewer of the columns present and the five widths.
    for (int c = 0; c < grdTable->Cols() && c < 5; ++c) {
        grdTable->setColWidth(c, widths[c]);
    }
    cmdSelect->setEnabled(grdTable->Rows() > 1);
}

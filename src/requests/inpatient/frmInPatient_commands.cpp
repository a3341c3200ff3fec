// frmInPatient: the window's smaller commands: the rad-tech pick list, the film
// counts of the current line, the e-mail panel, the sponsor-fund view, F12 on
// the save buttons, and the check of a charge-slip number.

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/FilmEntry.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/inpatient/InPatientStatements.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/OutPatientData.h"
#include "state/AppDb.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

// Rad-tech pick list

void frmInPatient::cmdRadCode_Click()
{
    // The search text goes as typed, even empty.
    grdDoctors->bind(OutPatientData::radTechs(appDb(), txtRadTech->text()));
    Init_DoctorsGrid();
    const QPoint boxBottom = txtRadTech->mapTo(this, QPoint(0, txtRadTech->height()));
    const QPoint buttonLeft = cmdRadCode->mapTo(this, QPoint(0, 0));
    pctDoctors->move(buttonLeft.x() - (pctDoctors->width() - cmdRadCode->width()),
                     boxBottom.y() + forms::twipsToPixels(10, this));
    pctDoctors->show();
    pctDoctors->raise();
}

void frmInPatient::Init_DoctorsGrid()
{
    lblDoctors->setText(u"RadTech"_s);
    grdDoctors->setColWidth(0, 200);
    grdDoctors->setColWidth(1, 1000);
    grdDoctors->setColWidth(2, 3000);
}

// The film counts of the current line through the films dialog; the line is
// completed again with what comes back.
void frmInPatient::cmdFilm_Click()
{
    chargeentry::EnterFilmCounts(*grdTable, grdTable->Row(), col::FirstFilm);
    grdTable_LeaveCell();
    MoveToNextCell();
    grdTable_EnterCell();
}

void frmInPatient::cmdEmailDetails_Click()
{
    if (fraEmail->isVisible()) {
        fraEmail->hide();
        return;
    }
    fraEmail->show();
    fraEmail->raise();
    fraEmail->txtEmailAdd(0).setFocus();
}

// The sponsor-fund view, with nothing handed to it.
void frmInPatient::cmdCDF_Click()
{
    forms::showWindowModal(u"frmCdfViewing"_s);
}

// F12 on a save button: the window's own key rule sees the key first and opens
// the procedures window once; these keep the buttons' handlers for callers.
void frmInPatient::cmdSave_KeyDown(int &KeyCode, int Shift)
{
    Form_KeyDown(KeyCode, Shift);
}

void frmInPatient::cmdPrint_KeyDown(int &KeyCode, int Shift)
{
    Form_KeyDown(KeyCode, Shift);
}

bool frmInPatient::CheckChargeSlip(const QString &slip)
{
    return InPatientStatements::CheckChargeSlip(appDb(), slip);
}

// frmResultEntry: the people of the result: the doctor pickers by section, the
// staff list of the technologist entry, their keys, and GetDocID.
#include "lookups/clsRadiologist.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "results/entry/ResultEntryData.h"
#include "results/entry/clsNucmed.h"
#include "results/entry/frmResultEntry.h"
#include "state/AppDb.h"
#include "state/Globals.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

enum Entry { Radiologist = 1, Resident = 2, FirstCo = 3, SecondCo = 4 };

// The look-up of an entry in the section: nuclear-medicine staff in NU and P4
// (the resident of P4 is a radiologist), cardiologists and vascular doctors in
// C1, radiologists and residents elsewhere.
bool lookUp(DoctorLookup *&found,
            clsRadiologist &doctors,
            clsNucmed &nuclear,
            int entry,
            const QString &section,
            const QString &code)
{
    const bool nuclearSection = section == u"NU"_s || section == u"P4"_s;
    if (nuclearSection && entry == Radiologist) {
        found = &nuclear;
        return nuclear.Validate(code);
    }
    if (section == u"NU"_s && entry == Resident) {
        found = &nuclear;
        return nuclear.ValidateNucTech(code);
    }
    found = &doctors;
    if (section == u"C1"_s) {
        switch (entry) {
        case Radiologist:
        case FirstCo:
            return doctors.ValidateCardio(code);
        case SecondCo:
            return doctors.ValidateVascular(code);
        default:
            return doctors.ValidateResident(code);
        }
    }
    if (entry == Resident && section != u"P4"_s) {
        return doctors.ValidateResident(code);
    }
    return doctors.Validate(code);
}

} // namespace

// Doctor pick: the entry is emptied first, then chosen anew from the list.
void frmResultEntry::pickDoctor(int entry)
{
    forms::TextBox *code = entry == Radiologist ? txtRadioID
                           : entry == Resident  ? txtRadioID2
                           : entry == FirstCo   ? txtRadioID3
                                                : txtRadioID4;
    forms::TextBox *name = entry == Radiologist ? txtRadiologist
                           : entry == Resident  ? txtRadio2
                           : entry == FirstCo   ? txtRadio3
                                                : txtRadio4;
    name->setText(QString());
    code->setText(QString());
    if (entry == Radiologist) {
        txtRadio->setText(QString());
    }
    clsRadiologist doctors;
    clsNucmed nuclear;
    DoctorLookup *found = nullptr;
    if (!lookUp(found, doctors, nuclear, entry, m_revenueID, code->Text())) {
        return;
    }
    code->setText(found->DoctorID());
    // The doctor's record names the doctor as the saved result will.
    QString shown = ResultEntryData::DoctorShownName(appDb(), found->DoctorID());
    if (shown.isEmpty()) {
        shown = ResultEntryData::DoctorShownName(
            found->FirstName(), found->MiddleName(), found->LastName());
    }
    name->setText(shown);
    if (entry == Radiologist) {
        txtRadio->setText(shown);
    }
    if (!dtpResultDate->isHidden() && dtpResultDate->isVisible()) {
        dtpResultDate->setFocus();
    }
}

void frmResultEntry::cmdRadiologist_Click()
{
    pickDoctor(Radiologist);
}

void frmResultEntry::cmdRadio2_Click()
{
    pickDoctor(Resident);
}

void frmResultEntry::cmdRadio3_Click()
{
    pickDoctor(FirstCo);
}

void frmResultEntry::cmdRadio4_Click()
{
    pickDoctor(SecondCo);
}

// The staff list of the technologist entry, by section.
void frmResultEntry::cmdRadCode_Click()
{
    showStaffList();
}

void frmResultEntry::showStaffList()
{
    QString caption = u"Technologists"_s;
    QString procedure = u"Radiology..spRadio_SelectRadTech"_s;
    if (m_revenueID == u"NU"_s || m_revenueID == u"P4"_s) {
        caption = u"Nuclear Medicine Physician"_s;
        procedure = u"Radiology..spRadio_SelectNucMed"_s;
    } else if (m_revenueID == u"C1"_s) {
        caption = u"Anesthesia"_s;
        procedure = u"Radiology..spRadio_SelectAnesthesiologist"_s;
    }
    lblDoctors->setText(caption);
    grdDoctors->setFixedCols(1);
    grdDoctors->bind(appDb().call(procedure, {txtRadTech->Text()}));
    Init_DoctorsGrid();
    const QPoint below = txtRadTech->mapTo(this, QPoint(0, txtRadTech->height()));
    const QPoint button = cmdRadCode->mapTo(this, QPoint(0, 0));
    pctDoctors->move(button.x() - (pctDoctors->width() - cmdRadCode->width()),
                     below.y() + forms::twipsToPixels(10));
    pctDoctors->show();
    pctDoctors->raise();
    // The keyboard reaches the list: Enter again in the name box, Down or Tab
    // into the list and Enter take its current row, the first at the start.
    if (grdDoctors->Rows() > 1) {
        grdDoctors->setRow(1);
    }
    m_staffSearched = txtRadTech->Text();
}

bool frmResultEntry::staffListOpen() const
{
    return !pctDoctors->isHidden() && grdDoctors->Rows() > 1
           && txtRadTech->Text() == m_staffSearched;
}

void frmResultEntry::Init_DoctorsGrid()
{
    grdDoctors->setColWidth(0, 200);
    grdDoctors->setColWidth(1, 1000);
    grdDoctors->setColWidth(2, 3000);
}

void frmResultEntry::takeStaffRow()
{
    if (grdDoctors->Row() > 0) {
        txtRadTechID->setText(grdDoctors->TextMatrix(grdDoctors->Row(), 1));
        txtRadTech->setText(grdDoctors->TextMatrix(grdDoctors->Row(), 2));
    }
    pctDoctors->hide();
}

void frmResultEntry::grdDoctors_Click()
{
    if (grdDoctors->Rows() < 8) {
        takeStaffRow();
        // The second click of a double-click lands where the list was: it is
        // no click of the control below.
        m_staffPickedByClick.start();
    }
}

void frmResultEntry::grdDoctors_DblClick()
{
    takeStaffRow();
}

// Enter takes the current row; the arrows and page keys move in the list; any
// other key closes it.
void frmResultEntry::grdDoctors_KeyDown(int &KeyCode, int /*Shift*/)
{
    switch (KeyCode) {
    case forms::vbKeyReturn:
        takeStaffRow();
        txtRadTech->setFocus();
        break;
    case forms::vbKeyUp:
    case forms::vbKeyDown:
    case forms::vbKeyPageUp:
    case forms::vbKeyPageDown:
    case forms::vbKeyHome:
    case forms::vbKeyEnd:
        break;
    default:
        pctDoctors->hide();
        txtRadTech->setFocus();
        break;
    }
}

// Emptied name boxes drop their codes.
void frmResultEntry::txtRadiologist_Validate(bool & /*Cancel*/)
{
    if (txtRadiologist->Text().isEmpty()) {
        txtRadioID->setText(QString());
        txtRadiologist->setText(QString());
    }
}

void frmResultEntry::txtRadio3_Validate(bool & /*Cancel*/)
{
    if (txtRadio3->Text().isEmpty()) {
        txtRadioID3->setText(QString());
        txtRadio3->setText(QString());
    }
}

void frmResultEntry::txtRadio4_Validate(bool & /*Cancel*/)
{
    if (txtRadio4->Text().isEmpty()) {
        txtRadioID4->setText(QString());
        txtRadio4->setText(QString());
    }
}

// Keys of the staff boxes: Enter picks; Ctrl in the resident's code moves on to
// the co-radiologists.
void frmResultEntry::staffKeyDown(forms::TextBox *box, int &KeyCode, int /*Shift*/)
{
    const bool enter = KeyCode == forms::vbKeyReturn;
    if (box == txtRadiologist && enter) {
        cmdRadiologist_Click();
    } else if (box == txtRadio2 && enter) {
        cmdRadio2_Click();
    } else if (box == txtRadio3 && enter) {
        cmdRadio3_Click();
    } else if (box == txtRadio4 && enter) {
        cmdRadio4_Click();
    } else if (box == txtRadTech && enter) {
        if (staffListOpen()) {
            takeStaffRow();
        } else if (gSiteCode != u"TYV"_s) {
            cmdRadCode_Click();
        }
    } else if (box == txtRadTech && KeyCode == forms::vbKeyDown && staffListOpen()) {
        KeyCode = 0;
        grdDoctors->setFocus();
        return;
    } else if (box == txtRadioID2 && (enter || KeyCode == forms::vbKeyF1)) {
        cmdRadio2_Click();
    } else if (box == txtRadioID2 && KeyCode == forms::vbKeyControl) {
        m_additionalRad = true;
        txtRadioID3->setFocus();
    } else if (box == txtRadioID3 && enter) {
        cmdRadio3_Click();
        if (!txtRadio3->Text().isEmpty()) {
            txtRadioID4->setFocus();
        }
    } else if (box == txtRadioID4 && enter) {
        cmdRadio4_Click();
        focusResultText();
    } else {
        return;
    }
    if (enter) {
        KeyCode = 0;
    }
}

void frmResultEntry::txtRadioID2_GotFocus()
{
    if (m_additionalRad && txtRadio3->Text().isEmpty()) {
        txtRadio3->setFocus();
    }
}

void frmResultEntry::txtRadioID4_LostFocus()
{
    if (txtRadioID4->Text().isEmpty()) {
        m_additionalRad = false;
    }
}

QString frmResultEntry::GetDocID(const QString &employeeCode)
{
    return ResultEntryData::GetDocID(appDb(), employeeCode);
}

/*
 * Builds the panels that charge windows carry beside or over their entry, and joins two of them to
 * their handlers. The constructors create and lay out controls without connecting them.
 * buildSidePanels makes the pick list and the additional information panel, copies their control
 * pointers into the window's own members and moves the supplies grid into its frame.
 * wireSidePanels follows those pointers, so it must run afterwards. A chosen technologist goes
 * from the grid row straight into the two boxes the window handed over.
 */
#include "requests/chargeentry/SidePanels.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/NamedWidgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace chargeentry {

using forms::namedBox;
using forms::namedButton;

EmailPanel::EmailPanel(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(u"fraEmail"_s);
    auto *layout = new QVBoxLayout(this);
    auto *slipFrame = new QGroupBox(this);
    auto *slip = new QFormLayout(slipFrame);
    txtEmailChargeSlip = new forms::TextBox(slipFrame);
    txtEmailChargeSlip->setObjectName(u"txtEmailChargeSlip"_s);
    slip->addRow(u"Use ChargeSlip"_s, txtEmailChargeSlip);
    layout->addWidget(slipFrame);
    auto *fields = new QFormLayout;
    const QString labels[] = {u"E-mail :"_s, u"Alternate E-mail1 :"_s, u"Alternate E-mail2 :"_s};
    // i picks both the array place and the label. The three boxes share one object name, so only
    // the index tells them apart.
    for (int i = 0; i < 3; ++i) {
        auto *box = txtEmailAdd.add(new forms::TextBox(this), i);
        box->setObjectName(u"txtEmailAdd"_s);
        fields->addRow(labels[i], box);
    }
    txtCPNum = new forms::TextBox(this);
    txtCPNum->setObjectName(u"txtCPNum"_s);
    fields->addRow(u"Mobile Number :"_s, txtCPNum);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOkEmailAdds = namedButton(this, u"cmdOkEmailAdds"_s, u"OK"_s);
    cmdCancelOK = namedButton(this, u"cmdCancelOK"_s, u"Cancel"_s);
    buttons->addWidget(cmdOkEmailAdds);
    buttons->addWidget(cmdCancelOK);
    layout->addLayout(buttons);
}

AddInfoPanel::AddInfoPanel(QWidget *parent)
    : QGroupBox(u"Patient Diagnosis"_s, parent)
{
    setObjectName(u"frmAddInfo"_s);
    // A child widget paints no background by default; without this the controls beneath the panel
    // would show through.
    setAutoFillBackground(true);
    auto *info = new QFormLayout(this);
    txtMedia = namedBox(this, u"txtMedia"_s);
    txtCreatinine = namedBox(this, u"txtCreatinine"_s);
    txtEKG = namedBox(this, u"txtEKG"_s);
    txtOximeter = namedBox(this, u"txtOximeter"_s);
    txtParticular = namedBox(this, u"txtParticular"_s);
    txtRelevant = namedBox(this, u"txtRelevant"_s);
    txtPrecaution = namedBox(this, u"txtPrecaution"_s);
    info->addRow(u"Contrast Media Used"_s, txtMedia);
    info->addRow(u"Creatinine Result"_s, txtCreatinine);
    info->addRow(u"Need EKG Monitor?"_s, txtEKG);
    info->addRow(u"Need Pulse Oximeter?"_s, txtOximeter);
    info->addRow(u"Particular Clinical attention Requested for the Radiologys during CT Scan"
                 u" Interpretation : "_s,
                 txtParticular);
    info->addRow(u"Relevant Clinical Data, Laboratory or Surgery of the Patient : "_s, txtRelevant);
    info->addRow(u"Precaution to the Patient During the CT Scan Examination : "_s, txtPrecaution);
    lblCloseAddInfo = namedButton(this, u"lblCloseAddInfo"_s, u"Close"_s);
    info->addRow(lblCloseAddInfo);
    // An explicit hide keeps the panel closed when its window is shown; Qt would otherwise show it
    // with the other children.
    hide();
}

RadTechList::RadTechList(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"pctDoctors"_s);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *pick = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    lblDoctors = new QLabel(u"RadTech"_s, this);
    lblDoctors->setObjectName(u"lblDoctors"_s);
    Image7 = namedButton(this, u"Image7"_s, u"X"_s);
    Image7->setMaximumWidth(24);
    top->addWidget(lblDoctors, 1);
    top->addWidget(Image7);
    grdDoctors = new forms::FlexGrid(this);
    grdDoctors->setObjectName(u"grdDoctors"_s);
    grdDoctors->setSelectionMode(forms::flexSelectionByRow);
    pick->addLayout(top);
    pick->addWidget(grdDoctors);
    setGeometry(420, 160, 420, 260);
    hide();
}

ChargeStatements::Diagnosis AddInfoPanel::diagnosis() const
{
    // The values go by position, so their order must match Diagnosis; two boxes exchanged would
    // put text under the wrong heading.
    return {txtMedia->text(),
            txtCreatinine->text(),
            txtEKG->text(),
            txtOximeter->text(),
            txtParticular->text(),
            txtRelevant->text(),
            txtPrecaution->text()};
}

void RadTechList::grdDoctors_Click()
{
    // Rows counts the heading: with six technologists (7 rows) one click chooses, with seven (8
    // rows) it takes a double click.
    if (grdDoctors->Rows() < 8) {
        grdDoctors_DblClick();
    }
}

void RadTechList::grdDoctors_DblClick()
{
    const int row = grdDoctors->Row();
    // Row 0 is the heading, and columns 1 and 2 are read below, so a grid with fewer than three
    // columns has nothing to choose. The list then stays open.
    if (row < 1 || grdDoctors->Cols() < 3) {
        return;
    }
    if (codeBox != nullptr) {
        codeBox->setText(grdDoctors->TextMatrix(row, 1));
    }
    if (nameBox != nullptr) {
        nameBox->setText(grdDoctors->TextMatrix(row, 2));
    }
    hide();
}

void RadTechList::Image7_Click()
{
    hide();
}

void RadTechList::wire(forms::Form &window)
{
    // The boxes are read when a row is chosen, so codeBox and nameBox may be set before or after
    // this call.
    window.on(grdDoctors, &forms::FlexGrid::Click, [this] { grdDoctors_Click(); });
    window.on(grdDoctors, &forms::FlexGrid::DblClick, [this] { grdDoctors_DblClick(); });
    window.on(Image7, &QPushButton::clicked, [this] { Image7_Click(); });
}

void SidePanelControls::buildSidePanels(QWidget *window,
                                        forms::TextBox *technologistCode,
                                        forms::TextBox *technologistName,
                                        forms::FlexGrid *supplies)
{
    pctDoctors = new RadTechList(window);
    // These members point to the panel's own widgets, so a control added to or replaced in the
    // panel must be assigned here too.
    lblDoctors = pctDoctors->lblDoctors;
    Image7 = pctDoctors->Image7;
    grdDoctors = pctDoctors->grdDoctors;
    pctDoctors->codeBox = technologistCode;
    pctDoctors->nameBox = technologistName;

    frmAddInfo = new AddInfoPanel(window);
    txtMedia = frmAddInfo->txtMedia;
    txtCreatinine = frmAddInfo->txtCreatinine;
    txtEKG = frmAddInfo->txtEKG;
    txtOximeter = frmAddInfo->txtOximeter;
    txtParticular = frmAddInfo->txtParticular;
    txtRelevant = frmAddInfo->txtRelevant;
    txtPrecaution = frmAddInfo->txtPrecaution;
    lblCloseAddInfo = frmAddInfo->lblCloseAddInfo;

    fraSupplies = forms::namedFrame(window, u"fraSupplies"_s, u"Supplies"_s);
    fraSupplies->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(fraSupplies);
    // The window's existing grid becomes a child of the frame, which then owns it and shows or
    // hides it along with itself. The pointer must not be null.
    supplies->setParent(fraSupplies);
    layout->addWidget(supplies);
    fraSupplies->hide();
}

void SidePanelControls::wireSidePanels(forms::Form &window, QPushButton *openAddInfo)
{
    pctDoctors->wire(window);
    // The handlers capture the panel pointer by value, so they do not depend on this struct's
    // address.
    auto *panel = frmAddInfo;
    window.on(openAddInfo, &QPushButton::clicked, [panel] {
        panel->show();
        // Widgets created later, such as the supplies frame, are stacked above the panel; show
        // alone could leave it covered.
        panel->raise();
    });
    window.on(lblCloseAddInfo, &QPushButton::clicked, [panel] { panel->hide(); });
}

} // namespace chargeentry

// SectionBuildForm: the frame, the section buttons, the list's way back to its
// search box and the section look-up of the section's build windows.
#include "buildfiles/SectionBuildForm.h"

#include "data/clsFunction.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "platform/forms/SectionButtons.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QList>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSectionBuildButtons = 11; // buttons 1 to 11; 0 is never shown

} // namespace

SectionBuildForm::SectionBuildForm(QWidget *parent)
    : Form(parent)
{}

SectionBuildForm::~SectionBuildForm() = default;

// The order matters to the callbacks: buildCommands runs while tabBuild does not exist yet, and
// addPages runs once it does, so only addPages may use it. The layouts come last, when all the
// parts they hold have been made.
void SectionBuildForm::buildFrame(const QString &heading,
                                  bool bandedButtons,
                                  const std::function<QGroupBox *()> &buildCommands,
                                  const std::function<void()> &addPages)
{
    Shape2 = forms::headingBand(this, Label6, heading, true);

    auto *departments = new QHBoxLayout;
    forms::addSectionButtons(
        optDepartment, this, departments, 0, kSectionBuildButtons, bandedButtons);
    // The stretch takes up the spare width, keeping the buttons together at the left.
    departments->addStretch(1);

    QGroupBox *commands = buildCommands();

    tabBuild = new QTabWidget(this);
    tabBuild->setObjectName(u"tabBuild"_s);
    addPages();

    auto *body = new QHBoxLayout;
    body->addWidget(commands);
    body->addWidget(tabBuild, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(departments);
    layout->addLayout(body, 1);
}

// Without unified sections the buttons are left untouched and 0 is returned, the same answer as
// when no button is checked.
int SectionBuildForm::fillSectionButtons()
{
    if (!gUnifiedSections) {
        return 0;
    }
    QList<QAbstractButton *> buttons;
    for (int i = 1; i <= kSectionBuildButtons; ++i) {
        buttons.append(&optDepartment(i));
    }
    // Checking the current section's button is the window's own doing:
    // opening the window leaves the program's section as it is.
    m_loading = true;
    // Checking a button from code can raise the same event as a user's click. The flag lets the
    // handlers tell the two apart, so it must be set before this call and cleared straight after.
    ModFunc::FillDepartmentButtons(buttons);
    m_loading = false;
    int checked = 0;
    for (int i = 1; i <= kSectionBuildButtons; ++i) {
        if (optDepartment(i).Value()) {
            checked = i;
        }
    }
    return checked;
}

void SectionBuildForm::note(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

// Up on a lower row is left to the grid, as KeyCode is not changed here.
void SectionBuildForm::grdTable_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyUp && grdTable->Row() == 1) {
        txtSearch->setFocus();
    }
}

// The boxes change only when the search reports a pick; otherwise the previous section stays. The
// code and name are both taken from the search object's result, so they match each other.
void SectionBuildForm::cmdSection_Click()
{
    if (gDirodovSearch->SearchListing(txtSectionID->Text(), 202, true)) {
        txtSectionID->setText(gDirodovSearch->Section.SectionID);
        txtSection->setText(gDirodovSearch->Section.SectionName);
    }
}

void SectionBuildForm::txtSectionID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Clearing the key through the reference marks Enter as used up before the look-up opens.
        KeyAscii = 0;
        cmdSection_Click();
    }
}

// The two panels every charge-entry window carries beside its grid: the file
// number of the patient in the section ("File Number", FileNumberFrame.h) and
// the patient's result e-mail addresses. Their controls keep the names the
// windows' openers and saves address them by.
#pragma once

#include "platform/forms/ControlArray.h"
#include "requests/chargeentry/ChargeStatements.h"
#include "requests/chargeentry/FileNumberFrame.h"

#include <QFrame>
#include <QGroupBox>

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class Form;
class TextBox;
} // namespace forms

namespace chargeentry {

// fraEmail: the slip to test for an e-mail fee already charged, the three
// result e-mail addresses of the patient and a mobile number.
class EmailPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit EmailPanel(QWidget *parent = nullptr);
    forms::TextBox *txtEmailChargeSlip = nullptr;
    forms::ControlArray<forms::TextBox> txtEmailAdd;
    forms::TextBox *txtCPNum = nullptr;
    QPushButton *cmdOkEmailAdds = nullptr;
    QPushButton *cmdCancelOK = nullptr;
};

// frmAddInfo "Patient Diagnosis": the additional clinical information of a
// request, which the save sends with its lines; "Close" hides it.
class AddInfoPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit AddInfoPanel(QWidget *parent = nullptr);
    forms::TextBox *txtMedia = nullptr;
    forms::TextBox *txtCreatinine = nullptr;
    forms::TextBox *txtEKG = nullptr;
    forms::TextBox *txtOximeter = nullptr;
    forms::TextBox *txtParticular = nullptr;
    forms::TextBox *txtRelevant = nullptr;
    forms::TextBox *txtPrecaution = nullptr;
    QPushButton *lblCloseAddInfo = nullptr;

    // The seven boxes as a save sends them with its lines.
    ChargeStatements::Diagnosis diagnosis() const;
};

// pctDoctors: the technologists' pick list ("RadTech"), shown over the
// window by its rad-tech button; a row chosen goes into the window's code and
// name boxes and the list hides.
class RadTechList : public QFrame
{
    Q_OBJECT
public:
    explicit RadTechList(QWidget *parent = nullptr);
    QLabel *lblDoctors = nullptr;
    QPushButton *Image7 = nullptr;
    forms::FlexGrid *grdDoctors = nullptr;

    // The boxes a chosen row fills: code and name.
    forms::TextBox *codeBox = nullptr;
    forms::TextBox *nameBox = nullptr;

    // A single click chooses only in a short list (fewer than 8 rows with the
    // heading), where a misplaced click is unlikely.
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    void Image7_Click();
    // Joins the list's events to the handlers under the window's error guard.
    void wire(forms::Form &window);
};

// The panels the in-patient and out-patient windows lay over their entry:
// the technologists' pick list, the additional information and the supplies
// frame, with their controls under the names the windows' handlers, saves and
// tests use. A window carries them as its own members.
struct SidePanelControls
{
    RadTechList *pctDoctors = nullptr;
    forms::FlexGrid *grdDoctors = nullptr;
    QLabel *lblDoctors = nullptr;
    QPushButton *Image7 = nullptr;
    AddInfoPanel *frmAddInfo = nullptr;
    forms::TextBox *txtMedia = nullptr;
    forms::TextBox *txtCreatinine = nullptr;
    forms::TextBox *txtEKG = nullptr;
    forms::TextBox *txtOximeter = nullptr;
    forms::TextBox *txtParticular = nullptr;
    forms::TextBox *txtRelevant = nullptr;
    forms::TextBox *txtPrecaution = nullptr;
    QPushButton *lblCloseAddInfo = nullptr;
    QGroupBox *fraSupplies = nullptr;

    // Builds the hidden panels on the window: a technologist chosen in the
    // list goes into the code and name boxes; the supplies frame takes the
    // window's supplies grid.
    void buildSidePanels(QWidget *window,
                         forms::TextBox *technologistCode,
                         forms::TextBox *technologistName,
                         forms::FlexGrid *supplies);
    // Joins the technologists' list, and the window's link that opens the
    // additional information (openAddInfo) and the panel's Close, under the
    // window's error guard.
    void wireSidePanels(forms::Form &window, QPushButton *openAddInfo);
};

} // namespace chargeentry

// frmRadiologist: tags a doctor as reader/interventionist or resident/typist
// and gives him the login ID of his user account.
#pragma once

#include "buildfiles/DoctorMaster.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QPushButton;

namespace forms {
class OptionButton;
class TextBox;
} // namespace forms

class frmRadiologist : public forms::Form
{
    Q_OBJECT
public:
    explicit frmRadiologist(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;
    void txtDoctorID_KeyPress(int &KeyAscii);
    void chkRadiologist_Click(int Index);
    void cmdTagRad_Click();
    void cmdCancel_Click();

    forms::TextBox *txtDoctorID = nullptr;
    forms::TextBox *txtDoctorName = nullptr;
    forms::TextBox *txtEmployeeCode = nullptr;
    forms::ControlArray<forms::OptionButton> chkRadiologist;
    QPushButton *cmdTagRad = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();
    void lookUp();

    // The tag the user clicked since the last look-up; none keeps the stored
    // tags, so a doctor tagged both keeps both unless the user picks one.
    DoctorMaster::TagPick m_pick = DoctorMaster::TagPick::None;
    // The doctor whose stored tags and login the window shows: the one an
    // update writes. Empty until a look-up finds a row.
    QString m_lookedUp;
};

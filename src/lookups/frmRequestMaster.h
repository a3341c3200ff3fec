// frmRequestMaster: the requests master file, a list of the current section's
// patients with requests, filtered by a search text, a radiologist, verified
// results and the patient class; first step of the request and result picks.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmRequestMaster : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString SearchCriteria READ SearchCriteria WRITE setSearchCriteria)
    Q_PROPERTY(QString ResultCode READ ResultCode)
    Q_PROPERTY(QString RecordName READ RecordName)
    Q_PROPERTY(QString RequestCode READ RequestCode)
    Q_PROPERTY(QString RadCode READ RadCode)
    Q_PROPERTY(bool Valid READ Valid)
public:
    explicit frmRequestMaster(QWidget *parent = nullptr);

    // The search text put into the box at opening; kept from one opening to
    // the next.
    QString SearchCriteria() const;
    void setSearchCriteria(const QString &text);
    // The chosen row: hospital number (empty at opening), then, kept until the
    // next Select, the patient's name, the row's request number and the
    // radiologist code of the filter.
    QString ResultCode() const { return m_resultCode; }
    QString RecordName() const;
    QString RequestCode() const;
    QString RadCode() const;
    bool Valid() const { return m_valid; }

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;

    void LoadPatientList();
    void LoadLoggedInRadiologist();
    void SearchRadiologistByCode();
    // Opens the radiologist pick list on the text; the choice fills both boxes.
    void SearchRadiologist(const QString &text);
    void ChkAll_Click();
    void chkVerified_Click();
    void patientClass_Click();
    void cmdSearchRad_Click();
    void txtRadsCode_Change();
    void txtRadsCode_KeyDown(int &KeyCode, int Shift);
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void grdTable_DblClick();
    void grdTable_KeyPress(int &KeyAscii);
    void cmdSelect_Click();
    void cmdClose_Click();
    void optDepartment_Click(int Index);

    forms::ControlArray<forms::OptionButton> optDepartment;
    forms::CheckBox *ChkAll = nullptr;
    forms::CheckBox *chkVerified = nullptr;
    forms::OptionButton *rbInOutpatients = nullptr;
    forms::OptionButton *rbInpatients = nullptr;
    forms::OptionButton *rbChargePatients = nullptr;
    forms::OptionButton *rbCashPatients = nullptr;
    QLabel *Label1 = nullptr;
    forms::TextBox *txtRadsCode = nullptr;
    forms::TextBox *txtRadsName = nullptr;
    QPushButton *cmdSearchRad = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void setColumnWidths();
    void setRadiologistBoxesEnabled(bool enabled);
    QString patientClass() const;

    QString m_resultCode;
    bool m_valid = false;
    // 2 after each opening; 1 once the signed-in user was not found as a
    // radiologist, after which a miss is told.
    int m_messageMode = 2;
};

// frmPatientListRad: the in-patient list of the patient search panel. It
// searches as the user types and hands back the hospital and admission numbers
// of the row picked with OK.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QGroupBox;
class QPushButton;

namespace forms {
class CheckBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmPatientListRad : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(int ListOption READ ListOption WRITE setListOption)
    Q_PROPERTY(QString SearchString READ SearchString WRITE setSearchString)
    Q_PROPERTY(QString HospNumber READ HospNumber)
    Q_PROPERTY(QString Idnumber READ Idnumber)
    Q_PROPERTY(bool isCancel READ isCancel)
public:
    explicit frmPatientListRad(QWidget *parent = nullptr);

    // The window's values live as long as the program: a showing that ends
    // without a pick leaves the numbers of the pick before.
    int ListOption() const;
    void setListOption(int kind);
    QString SearchString() const;
    void setSearchString(const QString &text);
    QString HospNumber() const;
    QString Idnumber() const;
    // True after Exit or Escape; false after a pick.
    bool isCancel() const;

    void Form_Load() override;
    void Search();
    void cmdSearch_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void chkAuto_Click();
    void txtSearch_Change();
    void txtSearch_GotFocus();
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void flexMSHList_KeyDown(int &KeyCode, int Shift);
    void flexMSHList_KeyPress(int &KeyAscii);
    void flexMSHList_DblClick();
    void flexMSHList_Click();
    void flexMSHList_EnterCell();
    void flexMSHList_LeaveCell();

    forms::ControlArray<QGroupBox> fraSearch;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::CheckBox *chkAuto = nullptr;
    forms::FlexGrid *flexMSHList = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();
    void formatList();
    void markCurrentCell(bool current);

    // Up arrow or Page Up on the first row goes back to the search box once the
    // first row has been reached by a press there, a focus or a click.
    bool m_topReached = false;
};

// frmPatientList: the pick list of patients of the cash side. The user chooses
// in-patients or out-patients, current registrations or all, and the field to
// search; Select hands back the patient's numbers after checking that the
// patient may be charged on a cash basis in the current section.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmPatientList : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString SearchString READ SearchString WRITE setSearchString)
    Q_PROPERTY(int ListOption READ ListOption WRITE setListOption)
    Q_PROPERTY(bool ComboBoxEnable READ ComboBoxEnable WRITE setComboBoxEnable)
    Q_PROPERTY(bool SearchAtOnce READ SearchAtOnce WRITE setSearchAtOnce)
    Q_PROPERTY(int SearchField READ SearchField WRITE setSearchField)
    Q_PROPERTY(QString HospNumber READ HospNumber WRITE setHospNumber)
    Q_PROPERTY(QString Idnumber READ Idnumber WRITE setIdnumber)
    Q_PROPERTY(QString SearchOption1 READ SearchOption1)
    Q_PROPERTY(bool SearchNow READ SearchNow)
    Q_PROPERTY(bool isCancel READ isCancel)
public:
    explicit frmPatientList(QWidget *parent = nullptr);

    // The window's values live as long as the program: a caller that does not
    // set an input finds what the previous caller or search left.
    QString SearchString() const;
    void setSearchString(const QString &text);
    int ListOption() const;
    void setListOption(int kind);
    bool ComboBoxEnable() const;
    void setComboBoxEnable(bool enable);
    // For the next showing only: the list searches the caller's text as it
    // opens, rather than waiting for its own Search.
    bool SearchAtOnce() const;
    void setSearchAtOnce(bool atOnce);
    int SearchField() const;
    void setSearchField(int field);
    // The picked patient; the walk-in window writes a new walk-in here too.
    QString HospNumber() const;
    void setHospNumber(const QString &hospNum);
    QString Idnumber() const;
    void setIdnumber(const QString &idNum);
    // The list kind ("3" to "6", or "1" for a list of walk-ins) at the last
    // Select.
    QString SearchOption1() const;
    // True after a Select closed the window; false after it closed without one.
    bool SearchNow() const;
    // True when the window closed without a pick: HospNumber, Idnumber,
    // SearchOption1 are then empty and SearchNow false, so no caller goes on
    // with an earlier patient. A walk-in saved through Add Walkin is a pick of
    // list kind "1".
    bool isCancel() const;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

    void cmdSearch_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAddWalkIn_Click();
    void cmbPatientCode_Click();
    void chkCurrentt_Click();
    void optAdm_Click();
    void optLastName_Click();
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void flexMSHList_KeyPress(int &KeyAscii);
    void flexMSHList_DblClick();
    void flexMSHList_MouseUp(int Button, int Shift, int x, int y);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<QGroupBox> fraSearch;
    QLabel *Label1 = nullptr;
    forms::ComboBox *cmbPatientCode = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    forms::OptionButton *optHosp = nullptr;
    forms::OptionButton *optAdm = nullptr;
    forms::OptionButton *optLastName = nullptr;
    forms::CheckBox *chkCurrentt = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdAddWalkIn = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    forms::FlexGrid *flexMSHList = nullptr;

private:
    void buildLayout();
    void connectHandlers();
    void setHeading();
    int currentListKind() const;
    void closeWithoutPick();

    // Opened for walk-in and cash patients (list kind 1): the out-patient type
    // lists the walk-in master, not the registrations.
    bool m_walkIns = false;
};

// frmWalkInUpdate: the walk-in master file: walk-ins found by last name or
// hospital number, one loaded into the edit tab, corrected and saved.
#pragma once

#include "platform/forms/Form.h"
#include "requests/cash/WalkInData.h"

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace forms {
class ComboBox;
class DatePicker;
class FlexGrid;
class TextBox;
} // namespace forms

class frmWalkInUpdate : public forms::Form
{
    Q_OBJECT
public:
    explicit frmWalkInUpdate(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;
    void cmdClose_Click();

    // Search tab.
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void Search();
    void grdTable_DblClick();
    void grdTable_KeyPress(int &KeyAscii);
    void cmdEdit_Click();

    // Edit tab.
    void LoadWalkIn(const QString &hospNum);
    void ClearFields();
    void dtpBirthDate_LostFocus();
    void cmdZipCode_Click();
    void txtZipCode_KeyPress(int &KeyAscii);
    // The text boxes of the edit tab: capitals, and Enter moves on.
    void edit_KeyPress(int &KeyAscii);
    void cmdSave_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QTabWidget *ssWalkIn = nullptr;
    forms::ComboBox *cmbSearchBy = nullptr;
    forms::TextBox *txtSearch = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QPushButton *cmdEdit = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtLastname = nullptr;
    forms::TextBox *txtFirstname = nullptr;
    forms::TextBox *txtMiddlename = nullptr;
    forms::DatePicker *dtpBirthDate = nullptr;
    forms::TextBox *txtAge = nullptr;
    forms::ComboBox *cmbSex = nullptr;
    forms::ComboBox *cmbCivil = nullptr;
    forms::TextBox *txtAddress1 = nullptr;
    forms::TextBox *txtAddress2 = nullptr;
    forms::TextBox *txtAddress3 = nullptr;
    forms::TextBox *txtZipCode = nullptr;
    QPushButton *cmdZipCode = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSearchTab();
    QWidget *buildEditTab();
    void wireEvents();
    void pickAddress(const QString &criteria);
    void clearBirthDate();
    cash::WalkInRecord recordFromFields() const;

    // The record as loaded, and the list entries that showed its sex and civil
    // status: a list left on its entry saves the stored value.
    struct Loaded
    {
        cash::WalkInRecord record;
        int sexIndex = -1;
        int civilIndex = -1;
    };
    std::optional<Loaded> m_loaded;
};

// frmRevenueSetting: the department's sections (modalities), one row each, with
// the revenue code of each picked from the hospital's revenue master.
#pragma once

#include "buildfiles/RevenueSettings.h"
#include "platform/forms/Form.h"

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace forms {
class CheckBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmRevenueSetting : public forms::Form
{
    Q_OBJECT
public:
    explicit frmRevenueSetting(QWidget *parent = nullptr);

    void Form_Load() override;

    // The section list and the buttons.
    void grdRevenues_DblClick();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    // The revenue pick panel.
    void txtDescription_KeyPress(int &KeyAscii);
    void txtRevenueSearch_Change();
    void txtRevenueSearch_KeyPress(int &KeyAscii);
    void txtRevenueSearch_KeyDown(int &KeyCode, int Shift);
    void grdAddRevenue_DblClick();

    // Keys and case of the entry fields.
    void txtNext_KeyPress(int &KeyAscii); // Type ID, Form, RevenueID, Suffix, U.M.DeptID
    void txtSectionName_KeyPress(int &KeyAscii);
    void txtForm_LostFocus();
    void txtRevenueID_LostFocus();
    void txtSuffix_LostFocus();
    void chkActive_Click();

    // The window's state: adding (New) or editing (a double-click on the list).
    bool isAdding() const { return m_adding; }
    // Whether the pick panel lies over the section list.
    bool isPickPanelShown() const;

    QLabel *lblHeading = nullptr;
    forms::FlexGrid *grdRevenues = nullptr;
    QGroupBox *fraEntry = nullptr;
    forms::TextBox *txtTypeID = nullptr;
    forms::TextBox *txtDescription = nullptr;
    forms::TextBox *txtForm = nullptr;
    forms::TextBox *txtRevenueID = nullptr;
    forms::TextBox *txtSysDeptID = nullptr;
    forms::TextBox *txtSectionName = nullptr;
    forms::TextBox *txtSuffix = nullptr;
    forms::CheckBox *chkActive = nullptr;
    forms::CheckBox *chkCommon = nullptr;
    forms::TextBox *txtLocationID = nullptr;
    forms::CheckBox *chkDepartmenCode = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QGroupBox *fraRevenues = nullptr;
    forms::TextBox *txtRevenueSearch = nullptr;
    forms::FlexGrid *grdAddRevenue = nullptr;

private:
    void buildLayout();
    QGroupBox *buildEntryPanel();
    QGroupBox *buildPickPanel();
    void connectHandlers();

    void loadList();
    void searchRevenues();
    void showPickPanel(bool shown);
    void clearEntry();
    void setIdle(bool idle);
    RevenueSettings::SectionEntry entryFromFields() const;

    QStackedWidget *m_listArea = nullptr;
    bool m_adding = false;
    // The edited row as the list showed it, to refuse a save over another
    // workstation's change.
    std::optional<RevenueSettings::SectionEntry> m_loaded;
};

// frmExamBuild: the exams and other chargeable items of the current section:
// the price-list row with its rate sets, the quantity rule and supply flag of
// the section's charge master, the result format, the default film and the
// supplies one exam consumes.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "requests/chargeentry/BuildSupplies.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class frmSearchFormFormats;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmExamBuild : public forms::Form
{
    Q_OBJECT
public:
    explicit frmExamBuild(QWidget *parent = nullptr);
    ~frmExamBuild() override;

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    // The list and its search.
    void LoadExamList();
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_Change();
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void grdTable_KeyDown(int &KeyCode, int Shift);
    void grdTable_KeyPress(int &KeyAscii);
    void grdTable_DblClick();

    // Options and the entry.
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void cmdSave_Click();
    void LoadExamForEdit(const QString &examCode);
    void ClearEntry();
    void optDepartment_Click(int Index);
    void cmdSection_Click();
    void txtSectionID_KeyPress(int &KeyAscii);
    void optClass_Click(int Index);
    void optClass_DblClick(int Index);
    void tabBuild_Click(int Tab);

    // Rates: fills the nine boxes from the set of the selected build type;
    // false after an error message.
    bool loadRates();

    // Quantity rule, format and default film.
    void chkQuantity_Click();
    void cmdFormat_Click();
    void txtFormatID_KeyPress(int &KeyAscii);
    void cmdSupplies_Click();
    void txtSupplyID_KeyPress(int &KeyAscii);
    void txtSupplyID_LostFocus();

    // The revenue box and the supplies grid.
    void txtRevenueID_GotFocus();
    void txtRevenueID_KeyPress(int &KeyAscii);
    void cmdRevenueID_Click();
    void grdSupplies_EnterCell();
    void grdSupplies_LeaveCell();
    void grdSupplies_Click();
    void txtEntry_GotFocus();
    void txtEntry_Change();
    void txtEntry_KeyPress(int &KeyAscii);
    void txtEntry_KeyDown(int &KeyCode, int Shift);
    bool ValidateRevenueCode(const QString &code);
    bool LookupSupplyCell(const QString &code, const QString &department);
    bool LookupSupplyItem(const QString &code, const QString &location);
    void MoveToNextCell();
    void InitSuppliesGrid();
    void LoadSupplies();

    // The search box's pending typed key (the next change reloads the list).
    bool SearchPending() const { return m_searchPending; }
    chargeentry::ExamSuppliesGrid &supplies() { return *m_supplies; }

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment;
    QGroupBox *fraOptions = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdClose = nullptr;
    QTabWidget *tabBuild = nullptr;
    // Listings
    forms::TextBox *txtSearch = nullptr;
    forms::CheckBox *chkInActive = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    // Add / Edit
    forms::TextBox *txtExamID = nullptr;
    forms::TextBox *txtExam = nullptr;
    forms::TextBox *txtSectionID = nullptr;
    forms::TextBox *txtSection = nullptr;
    QPushButton *cmdSection = nullptr;
    forms::ComboBox *cmbMachines = nullptr;
    QGroupBox *fraRates = nullptr;
    std::array<forms::TextBox *, 9> txtRate{}; // txtRateA .. txtRateI
    forms::CheckBox *chkQuantity = nullptr;
    QGroupBox *fraMaxQty = nullptr;
    forms::TextBox *txtMaxQty = nullptr;
    forms::CheckBox *chkIsSupply = nullptr;
    forms::CheckBox *chkActive = nullptr;
    QGroupBox *fraClass = nullptr;
    forms::ControlArray<forms::OptionButton> optClass;
    QFrame *picFormat = nullptr;
    forms::TextBox *txtFormatID = nullptr;
    forms::TextBox *txtFormat = nullptr;
    QPushButton *cmdFormat = nullptr;
    forms::TextBox *txtLocationID = nullptr;
    forms::TextBox *txtInventoryCode = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    // Supplies
    forms::TextBox *txtRevenueID = nullptr;
    forms::TextBox *txtRevenue = nullptr;
    QPushButton *cmdRevenueID = nullptr;
    forms::TextBox *txtSupplyID = nullptr;
    forms::TextBox *txtSupplyDesc = nullptr;
    QPushButton *cmdSupplies = nullptr;
    QPushButton *Command1 = nullptr;
    forms::FlexGrid *grdSupplies = nullptr;
    forms::TextBox *txtEntry = nullptr;

private:
    void buildLayout();
    QWidget *buildListTab();
    QWidget *buildEntryTab();
    QWidget *buildSuppliesTab();
    QGroupBox *buildRates(QWidget *parent);
    QGroupBox *buildBuildType(QWidget *parent);
    void connectHandlers();

    void note(const QString &text);
    void showTab(int tab);
    void defaultRevenueLookup();
    void clearBuildType();
    QString classificationLetter() const;
    void fillRates(const QString &classification, const db::Row &row);
    frmSearchFormFormats &pickList();
    bool pickFromList(const QString &criteria, forms::TextBox *code, forms::TextBox *name);
    std::unique_ptr<chargeentry::ExamSuppliesGrid> m_supplies;
    std::unique_ptr<chargeentry::SupplyEditor> m_editor;
    std::unique_ptr<frmSearchFormFormats> m_pickList;
    bool m_searchPending = false;
    bool m_loading = false;    // the window's own checking of its department button
    int m_departmentIndex = 0; // the button of the current section
    // Rate boxes the last load filled from (or found no) price-list row: only
    // those are written by a save.
    std::array<bool, 9> m_rateLoaded{};
    // The edited exam's price-list row as loaded, to refuse a save over
    // another workstation's change.
    std::optional<QString> m_loadedStamp;
};

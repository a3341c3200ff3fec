// frmExamBuild: the exams and other chargeable items of the current section:
// the price-list row with its rate sets, the quantity rule and supply flag of
// the section's charge master, the result format, the default film and the
// supplies one exam consumes.
#pragma once

#include "buildfiles/SectionBuildForm.h"
#include "platform/forms/ControlArray.h"
#include "requests/chargeentry/BuildSupplies.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

class QFrame;
class QGroupBox;
class QPushButton;
class frmSearchFormFormats;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmExamBuild : public SectionBuildForm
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

    QGroupBox *fraOptions = nullptr;
    // Listings (beside the search box and the list)
    forms::CheckBox *chkInActive = nullptr;
    // Add / Edit
    forms::TextBox *txtExamID = nullptr;
    forms::TextBox *txtExam = nullptr;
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
    QGroupBox *buildOptions();
    QWidget *buildListTab();
    QWidget *buildEntryTab();
    QWidget *buildSuppliesTab();
    QGroupBox *buildRates(QWidget *parent);
    QGroupBox *buildBuildType(QWidget *parent);
    void connectHandlers();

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
    int m_departmentIndex = 0; // the button of the current section
    // Rate boxes the last load filled from (or found no) price-list row: only
    // those are written by a save.
    std::array<bool, 9> m_rateLoaded{};
    // The edited exam's price-list row as loaded, to refuse a save over
    // another workstation's change.
    std::optional<QString> m_loadedStamp;
};

// frmInterpretBuild: the department's coded interpretations: the section's list
// and its search, the record with its rich-text editor, the result-table
// template panel, printing, and the switch between the user's sections.
#pragma once

#include "buildfiles/SectionBuildForm.h"
#include "platform/forms/ControlArray.h"

#include <array>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolBar;
class clsRTFtable;

namespace forms {
class CommonDialog;
class OptionButton;
class TextBox;
} // namespace forms

namespace richtext {
class RichTextBox;
}

namespace ResultAids {
class FormattingBar;
class PageCounter;
} // namespace ResultAids

class frmInterpretBuild : public SectionBuildForm
{
    Q_OBJECT
public:
    explicit frmInterpretBuild(QWidget *parent = nullptr);
    ~frmInterpretBuild() override;

    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

    // The list and its search.
    void LoadInterpretationList();
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_Change();
    void txtSearch_KeyPressEnter();
    void grdTable_KeyPress(int &KeyAscii);
    void grdTable_DblClick();
    void cmdRefresh_Click();

    // The record.
    void cmdNew_Click();
    void cmdEdit_Click();
    void LoadInterpretation(const QString &code);
    void ClearEntry();
    void txtCode_GotFocus();
    void txtCode_Validate(bool &Cancel);
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void cmdPrint_Click();
    void OpenMainReport1(const QString &reportPath, const QVariantList &parameters);
    void tabBuild_Click(int Tab);
    void optDepartment_Click(int Index);

    // Look-ups and exam links.
    void cmdExam_Click();
    void txtExamID_KeyPress(int &KeyAscii);
    void cmdRadio_Click();
    void txtRadioID_KeyPress(int &KeyAscii);
    void cmdSaveExam_Click();
    void cmdDelExam_Click();

    // The result-table template.
    void cmdResultTable_Click();
    void lblUpdate_Click();
    void lblCancelNoResult_Click();
    void ClearResultTable();
    void Command1_Click();

    // The editor.
    void tbrFormatting_ButtonClick(const QString &key);
    void SelectAlignLeft();
    void SelectAlignCenter();
    void SelectAlignRight();
    void cmdInsert_Click();
    void open_Click();
    void mnuSaveas_Click();
    void txtInterpretation_Change();
    void txtInterpretation_SelChange();

    // "NEW", "EDIT" or empty.
    QString EntryMode;
    bool SearchTyped = false;
    // A record opened by New or Edit that Save and Delete may act on.
    bool RecordOpen() const { return m_recordOpen; }
    ResultAids::FormattingBar &formattingBar() { return *m_formatting; }

    QGroupBox *Frame1 = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdResultTable = nullptr;
    QPushButton *Command1 = nullptr;
    // Add / Edit
    QGroupBox *Frame3 = nullptr;
    forms::TextBox *txtCode = nullptr;
    forms::TextBox *txtDescription = nullptr;
    forms::TextBox *txtExamID = nullptr;
    forms::TextBox *txtExamName = nullptr;
    QPushButton *cmdExam = nullptr;
    QPushButton *cmdSaveExam = nullptr;
    QPushButton *cmdDelExam = nullptr;
    forms::TextBox *txtRadioID = nullptr;
    forms::TextBox *txtRadio = nullptr;
    QPushButton *cmdRadio = nullptr;
    forms::TextBox *txtEquipment = nullptr;
    QGroupBox *fraGender = nullptr;
    forms::OptionButton *optMale = nullptr;
    forms::OptionButton *optFemale = nullptr;
    forms::OptionButton *optNoData = nullptr;
    QGroupBox *Frame8 = nullptr;
    forms::ControlArray<forms::OptionButton> optClassification;
    QToolBar *tbrFormatting = nullptr;
    richtext::RichTextBox *txtInterpretation = nullptr;
    QLabel *lblPageNum = nullptr;
    QLabel *lblLineBreaks = nullptr;
    QGroupBox *Frame5 = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdInsert = nullptr;
    QPushButton *open = nullptr;
    QPushButton *mnuSaveas = nullptr;
    forms::CommonDialog *dlgtxtInterpretation = nullptr;
    // The result-table panel.
    QFrame *fraResultTable = nullptr;
    QLabel *Label22 = nullptr;
    QPushButton *lblUpdate = nullptr;
    QPushButton *lblCancelNoResult = nullptr;
    forms::TextBox *txtHead1 = nullptr;
    forms::TextBox *txtHead2 = nullptr;
    std::array<forms::TextBox *, 4> txtSubHead{};      // txtSubHead1 .. txtSubHead4
    std::array<forms::TextBox *, 7> txtFieldRow{};     // txtFieldRow1 .. txtFieldRow7
    forms::ControlArray<forms::TextBox> txtResultGrid; // 0 .. 27, row by row

private:
    void buildLayout();
    QGroupBox *buildCommands();
    QWidget *buildListTab();
    QWidget *buildEntryTab();
    QGroupBox *buildRecordFrame(QWidget *parent);
    QFrame *buildResultTable();
    void connectHandlers();

    void showTab(int tab);
    void setHeading();
    QString genderLetter() const;
    std::array<forms::TextBox *, 13> headingBoxes() const;
    // What a save writes, as shown; kept when a record opens, is saved or is
    // cleared, and compared before anything replaces what is shown.
    QString shownRecord() const;
    bool recordChangedSinceKept() const;
    // True when nothing typed would be lost, or the user says to discard it.
    bool discardApproved();
    void keepShownText();
    void closeRecord();

    std::unique_ptr<clsRTFtable> m_table;
    std::unique_ptr<ResultAids::FormattingBar> m_formatting;
    std::unique_ptr<ResultAids::PageCounter> m_counter;
    bool m_recordOpen = false;
    QString m_loadedStamp; // the stored row as an edit opened it
    QString m_keptRecord;  // shownRecord() as last opened, saved or cleared
    // The open record's stored text is too large to be read: the editor shows
    // m_unreadWord in its place.
    bool m_unreadText = false;
    QString m_unreadWord;
    int m_departmentIndex = 0; // the section button of the section shown
};

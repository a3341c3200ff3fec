// frmBuildFormFormats: the result form formats of the current section (list,
// new format, description and active flag), and the link of one of the
// section's exams to a format.
#pragma once

#include "platform/forms/Form.h"

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
// Just declared here, which is enough for the unique_ptr member as long as the destructor is
// defined where the full type is known.
class frmSearchFormFormats;

namespace forms {
class CheckBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmBuildFormFormats : public forms::Form
{
    Q_OBJECT
public:
    explicit frmBuildFormFormats(QWidget *parent = nullptr);
    ~frmBuildFormFormats() override;

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    // Not marked as an override: the F10 shortcut set up in the constructor calls it directly.
    void Form_KeyDown(int &KeyCode, int Shift);

    // The exam and its format.
    void txtExamID_KeyPress(int &KeyAscii);
    void cmdSearch_Click();
    void txtFormatID_KeyPress(int &KeyAscii);
    void txtFormatID_KeyDown(int &KeyCode, int Shift);
    void cmdFormat_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    // The format frame.
    void cmdView_Click();
    void cmdAdd_Click();
    void cmdSave2_Click();
    void grdExam_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();

    // Clear txtNewFormatID before calling this, as its text is part of the query.
    void LoadFormats();

    // The widgets from here to cmdCancel are owned by their Qt parents and are null until the
    // constructor has built the layout.
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::TextBox *txtExamID = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::TextBox *txtExam = nullptr;
    QGroupBox *Frame2 = nullptr;
    forms::TextBox *txtFormatID = nullptr;
    QPushButton *cmdFormat = nullptr;
    forms::TextBox *txtFormat = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;
    QGroupBox *fmeAdd = nullptr;
    forms::FlexGrid *grdExam = nullptr;
    QGroupBox *fraAddFormat = nullptr;
    forms::TextBox *txtNewFormatID = nullptr;
    forms::TextBox *txtNewFormat = nullptr;
    forms::CheckBox *chkActive = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdSave2 = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();
    QWidget *buildLinkPage();
    // Stores its result in fmeAdd, so it has to run before that frame is added to m_pages.
    void buildFormatFrame();
    void SearchExam();
    void pickFormat();
    void showFormatFrame(bool shown);
    void startingState();
    void afterFormatSaved();

    // Page 0 links an exam to a format, page 1 is fmeAdd.
    QStackedWidget *m_pages = nullptr;
    // Has no Qt parent and is owned here; it stays null until the first pickFormat() and is then
    // kept for later picks.
    std::unique_ptr<frmSearchFormFormats> m_pickList;
};

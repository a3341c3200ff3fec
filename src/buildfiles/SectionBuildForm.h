// SectionBuildForm: what the section's build windows (the exams and the coded
// interpretations) share: the heading band over the row of section buttons,
// the command frame beside the tabs, the list with its search box, and the
// record's section with its look-up.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace forms {
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class SectionBuildForm : public forms::Form
{
    Q_OBJECT
public:
    // Up on the list's first row goes back to the search box.
    void grdTable_KeyDown(int &KeyCode, int Shift);
    // The record's section: "..." (or Enter in the code box) picks it from the
    // section list.
    void cmdSection_Click();
    void txtSectionID_KeyPress(int &KeyAscii);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment; // 1 to 11; 0 is never shown
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdClose = nullptr;
    QTabWidget *tabBuild = nullptr;
    forms::TextBox *txtSearch = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    forms::TextBox *txtSectionID = nullptr;
    forms::TextBox *txtSection = nullptr;
    QPushButton *cmdSection = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    explicit SectionBuildForm(QWidget *parent);
    ~SectionBuildForm() override;

    // Builds, in this order, the bold heading band, the section buttons 0 to
    // 11 (`bandedButtons` marks them as band), the command frame that
    // `buildCommands` makes and tabBuild with the pages `addPages` adds; lays
    // the heading over the buttons over the commands at the left of the tabs.
    void buildFrame(const QString &heading,
                    bool bandedButtons,
                    const std::function<QGroupBox *()> &buildCommands,
                    const std::function<void()> &addPages);
    // Where sections are unified, gives the section buttons the employee's
    // departments and checks the current section's, without choosing it again
    // (m_loading is set meanwhile). Returns the checked button, 0 for none.
    int fillSectionButtons();
    // A line of the user's log.
    void note(const QString &text);

    bool m_loading = false; // the window's own checking of a section button
};

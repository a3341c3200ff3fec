// What the user-rights and verify-rights windows share: the employee search and
// its pop-over grid, the pick of one employee, the tick list of codes with
// "Select All", the shortcut keys to the neighbouring windows, and the save's
// override, trail, message and rights reload. Each window gives its lists and
// its save.
//
// A search that finds nobody says so. A pick clears every tick before ticking
// the picked employee's saved codes, and locks the employee code until the
// next search: the save goes to the picked employee, never to a code typed
// afterwards, and is refused before any pick.
#pragma once

#include "database/LoadedRecord.h"
#include "platform/forms/Form.h"

#include <QString>

class QGroupBox;
class QLayout;
class QListWidget;
class QPushButton;

namespace forms {
class CheckBox;
class FlexGrid;
class TextBox;
} // namespace forms

namespace rightslist {

// Adds an entry showing text that carries code as its data.
void add(QListWidget *list, const QString &text, const QString &code);
// The code an entry carries.
QString code(const QListWidget *list, int row);
// Clears every tick, then ticks the first entry of each code of the stored
// list; a code without an entry is passed over.
void tick(QListWidget *list, const QString &stored);
// Ticks or clears every entry.
void tickAll(QListWidget *list, bool ticked);
// The stored list of the ticked entries, top to bottom.
QString ticked(const QListWidget *list);

} // namespace rightslist

class RightsWindow : public forms::Form
{
    Q_OBJECT
public:
    void cmdSearch_Click();
    void txtEmployeeID_KeyPress(int &KeyAscii);
    void txtEmployeeID_KeyDown(int &KeyCode, int Shift);
    void grdUsers_DblClick();
    void chkSelectAll_Click();
    void cmdSave_Click();

    // The employee the last pick chose; empty before a pick.
    const QString &pickedEmployee() const { return m_picked; }

    QGroupBox *Frame1 = nullptr;
    forms::TextBox *txtEmployeeID = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::TextBox *txtEmployee = nullptr;
    QGroupBox *fmeUsers = nullptr;
    forms::FlexGrid *grdUsers = nullptr;
    QGroupBox *Frame2 = nullptr;
    forms::CheckBox *chkSelectAll = nullptr;
    QListWidget *lstRights = nullptr;
    QPushButton *cmdSave = nullptr;

protected:
    explicit RightsWindow(QWidget *parent = nullptr);

    // Builds the rights frame (Frame2) with "Select All" and lstRights.
    QGroupBox *buildRightsFrame();
    // Lays the window out: the search frame (Frame1) on top, the lists with the
    // user grid panel (fmeUsers, captioned so) lying over them, the buttons.
    void layOut(const QString &usersCaption, QWidget *lists, QLayout *buttons);
    QPushButton *button(const QString &caption, const QString &name);
    void connectShared();

    void SearchUsers();
    void FormatUserGrid();
    // Takes the grid's current row as the chosen employee.
    void pick();

    // Ticks the picked employee's saved codes (every tick cleared first) and
    // keeps them as loaded (m_loaded) for the save's check.
    virtual void loadSaved(const QString &employee) = 0;
    // What a pick or its release enables besides the ticks.
    virtual void setPicked(bool picked) { (void)picked; }
    // Clears every tick of the window's lists.
    virtual void clearTicks();
    // Saves the lists on screen for the employee, with the audit row.
    virtual void save(const QString &employee, const QString &acting) = 0;

    // The picked employee's lists as the pick loaded them: a save refuses when
    // another desk saved them since.
    database::LoadedRecord m_loaded;

private:
    QGroupBox *buildSearchFrame();
    QGroupBox *buildUsersPanel(const QString &caption);
    void releasePick();
    void openInstead(const QString &window);

    QString m_picked;
};

// frmProgSettings: the access-settings catalogue, the numbered entries from
// which employees' rights are chosen: listed, searched, added and changed,
// never deleted.
//
// Adding and editing are separate states: while adding, a click on the list
// does not take its entry (an add never turns into a change of that entry),
// and Edit needs an entry taken from the list (it never turns into an add).
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmProgSettings : public forms::Form
{
    Q_OBJECT
public:
    enum class State { Browsing, Adding, Editing };

    explicit frmProgSettings(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    void cmdSearch_Click();
    void grdAccess_Click();
    void grdAccess_RowColChange();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    State state() const { return m_state; }

    QLabel *Label6 = nullptr;
    forms::TextBox *txtSearchText = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::FlexGrid *grdAccess = nullptr;
    QGroupBox *fmeProperties = nullptr;
    forms::TextBox *txtCode = nullptr;
    forms::TextBox *txtDescription = nullptr;
    forms::CheckBox *chkStatus = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QFrame *Shape2 = nullptr;

private:
    void buildLayout();
    void loadList();
    void takeCurrentRow();
    void setState(State state);

    State m_state = State::Browsing;
    // True while txtCode holds an entry taken from the list (or just saved).
    bool m_taken = false;
    bool m_binding = false;
};

// frmBuildFilms: the film master list of the current section: add a film with
// the next code, change a film's description and active flag, and switch the
// section with the department buttons.
#pragma once

#include "films/FilmsData.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmBuildFilms : public forms::Form
{
    Q_OBJECT
public:
    explicit frmBuildFilms(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void optDepartment_Click(int Index);
    void grdFilms_Click();
    void cmdAdd_Click();
    void txtCode_Validate(bool &Cancel);
    void txtEntry_KeyPress(int &KeyAscii); // code and description
    void cmdSave_Click();
    void cmdUpdate_Click();
    void cmdClose_Click();

    void LoadFilmList();
    void FormatFilmGrid();
    void EnableEntry();
    void DisableEntry();
    bool FilmCodeExists(const QString &code);

    forms::ControlArray<forms::OptionButton> optDepartment;
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::FlexGrid *grdFilms = nullptr;
    QGroupBox *fraDataEntry = nullptr;
    forms::TextBox *txtCode = nullptr;
    forms::TextBox *txtDescription = nullptr;
    forms::CheckBox *chkActive = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    QGroupBox *buildEntry();
    void note(const QString &text);

    // The film as the list showed it when it was picked, so an update over
    // another workstation's change is refused.
    films::FilmEntry m_picked;
};

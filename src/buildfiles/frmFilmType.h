// frmFilmType: picks films of the current film group with a count for each and
// hands the choice back as one text (Films).
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
}

class frmFilmType : public forms::Form
{
    Q_OBJECT
public:
    explicit frmFilmType(QWidget *parent = nullptr);

    // The films counted, in grid order, as "(count)description" joined by ";";
    // empty until Ok finds a film with a count, and after Close.
    QString Films() const { return m_films; }

    void Form_Load() override;
    void grdFilms_KeyPress(int &KeyAscii);
    void cmdOk_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *Shape1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::FlexGrid *grdFilms = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();

    QString m_films;
};

// frmListPrevPatients: the picker of a patient among the current section's
// previous requests, in-patients or out-patients and walk-ins. The caller sets
// Patient_Type, POption and SearchString, shows it modally and reads Idnumber.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmListPrevPatients : public forms::Form
{
    Q_OBJECT
public:
    explicit frmListPrevPatients(QWidget *parent = nullptr);

    // "I" lists in-patients; any other value out-patients and walk-ins.
    QString Patient_Type;
    // The search option handed to the search ("1" the list search).
    QString POption;
    // The text searched for when the picker opens.
    QString SearchString;
    // The picked visit's number; empty when nothing was picked.
    QString Idnumber;

    void Form_Load() override;
    void tlbbtnSearch_Click();
    void txtTextSearch_KeyPress(int &KeyAscii);
    void txtTextSearch_KeyDown(int &KeyCode, int Shift);
    void gridList_DblClick();
    void cmdSelect_Click();
    void cmdCancel_Click();

    QFrame *Shape1 = nullptr;
    QLabel *lblSearch = nullptr;
    forms::TextBox *txtTextSearch = nullptr;
    QToolButton *tlbbtnSearch = nullptr;
    forms::FlexGrid *gridList = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();
    void search();
};

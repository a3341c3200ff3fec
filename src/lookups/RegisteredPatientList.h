// What the two lists of registered patients share (the out-patient look-up's
// list and the radiology search's patient list): the band, the search by last
// name or admission number, current registrations or all, the list, and the
// keys and buttons around it. Each window gives its own statement, grid format
// and pick.
#pragma once

#include "platform/db/Row.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace forms

namespace lookups {

class RegisteredPatientList : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString PatientRecord READ PatientRecord WRITE setPatientRecord)
    Q_PROPERTY(bool Valid READ Valid)
    Q_PROPERTY(QString ResultCode READ ResultCode)
public:
    // Input: the text searched first.
    QString PatientRecord() const { return m_patientRecord; }
    void setPatientRecord(const QString &text) { m_patientRecord = text; }
    // Output: Valid after Select; ResultCode the code picked.
    bool Valid() const { return m_valid; }
    QString ResultCode() const { return m_resultCode; }

    void Form_Activate() override;
    // Runs the window's statement with current ("1" while the box is ticked),
    // the search kind and the text; no row leaves two empty rows.
    void LoadPatientList();
    virtual void FormatGrid() = 0;
    virtual void cmdSelect_Click() = 0;
    void cmdClose_Click();
    void chkCurrent_Click();
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void grdTable_DblClick();
    void grdTable_KeyPress(int &KeyAscii);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<QLabel> lblLabel;
    forms::ComboBox *cmbSearch = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::CheckBox *chkCurrent = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    RegisteredPatientList(const QString &name, const QString &heading, QWidget *parent);
    // The row of Select and Close, for a window's own buttons.
    QHBoxLayout *buttonRow() const { return m_buttons; }
    // The start of each load: the scheme's colours, no pick yet, the search
    // kinds with "Last Name" chosen and the text searched first in the box.
    void startLoad();
    // The window's list for the search.
    virtual db::Rows listRows(const QString &current, const QString &searchBy, const QString &text)
        = 0;
    // Ends the window with the code picked.
    void pick(const QString &code);

private:
    QString m_patientRecord;
    bool m_valid = false;
    QString m_resultCode;
    QHBoxLayout *m_buttons = nullptr;
};

} // namespace lookups

// frmWalkIn: registration of a walk-in patient under the next walk-in number.
// Opened from the patient list of the assessment window's search, it hands the
// new number back to that search.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class OptionButton;
class TextBox;
} // namespace forms

class frmWalkIn : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(bool FromAssessment READ FromAssessment WRITE setFromAssessment)
    Q_PROPERTY(bool NewEntry READ NewEntry)
public:
    explicit frmWalkIn(QWidget *parent = nullptr);

    bool FromAssessment() const { return m_fromAssessment; }
    void setFromAssessment(bool on) { m_fromAssessment = on; }
    bool NewEntry() const { return m_newEntry; }
    // The address code of the address picked in this entry; empty before.
    QString addressCode() const { return m_addressCode; }

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    void cmdAddress_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    // The entry boxes: capitals, and Enter moves on (filling the age first in
    // the birth-date box).
    void entry_KeyPress(forms::TextBox *box, int &KeyAscii);
    // The age from a birth date that reads as a date; nothing otherwise.
    void fillAge();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    forms::TextBox *txtHouse = nullptr;
    forms::TextBox *txtBarangay = nullptr;
    forms::TextBox *txtTown = nullptr;
    QPushButton *cmdAddress = nullptr;
    forms::TextBox *txtBirth = nullptr;
    forms::TextBox *txtAge = nullptr;
    forms::ControlArray<forms::OptionButton> optSex;
    forms::ControlArray<forms::OptionButton> optCivil;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    void clearEntry();
    QString civilStatusCode() const;
    // Writes the new number into the open assessment window and the patient list.
    void handBack(const QString &number);

    bool m_fromAssessment = false;
    bool m_newEntry = false;
    QString m_addressCode;
};

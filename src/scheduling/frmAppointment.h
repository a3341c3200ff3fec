// frmAppointment, "New Appointment": types a free-text appointment of the
// current section (patient, procedure, doctor, date, time, contact number) and
// adds it to the appointment book, or replaces the one opened for editing.
#pragma once

#include "database/LoadedRecord.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class DatePicker;
class MaskedEdit;
class TextBox;
} // namespace forms

class frmAppointment : public forms::Form
{
    Q_OBJECT
public:
    explicit frmAppointment(QWidget *parent = nullptr);

    static inline const QString kTitle = QStringLiteral("Message Alert");

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    // Capitals, and Enter moves on (patient name, procedure, doctor).
    void txtUpper_KeyPress(int &KeyAscii);

    QFrame *Shape2 = nullptr;
    QLabel *lblTitle = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::TextBox *txtPatientName = nullptr;
    forms::DatePicker *dtpDate = nullptr;
    forms::MaskedEdit *txtTime = nullptr;
    QLabel *Label6 = nullptr; // "Procedure"
    forms::TextBox *txtProcedure = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    forms::TextBox *txtContact = nullptr;
    forms::TextBox *txtNo = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

    // What the window loaded of the appointment opened to edit (txtNo),
    // compared at its save; nothing for a new appointment.
    database::LoadedRecord loaded;

private:
    void buildLayout();
};

// What the two file pickers of one patient share (the patient's requests, the
// patient's results): the patient handed in, the name above the list, the list
// of one row per request, and Select handing back column 1 of the chosen row.
#pragma once

#include "platform/forms/Form.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace lookups {

class PatientFilePicker : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
    Q_PROPERTY(QString ResultCode READ ResultCode)
    Q_PROPERTY(bool Valid READ Valid)
public:
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &hospNum) { m_hospNum = hospNum; }
    QString PatientName() const { return m_patientName; }
    void setPatientName(const QString &name) { m_patientName = name; }
    QString ResultCode() const { return m_resultCode; }
    bool Valid() const { return m_valid; }

    void cmdSelect_Click();
    void cmdClose_Click();
    void grdTable_DblClick();
    void grdTable_KeyPress(int &KeyAscii);

    QLabel *lblName = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    // Builds and wires the name, the list and the buttons; the window lays
    // them out.
    PatientFilePicker(const QString &name, const QString &caption, QWidget *parent);
    // The "Patient's Name" caption and the name, as one row.
    QHBoxLayout *nameRow();
    QHBoxLayout *buttonRow() const { return m_buttons; }
    // Clears the pick and shows the patient's name: the start of each load.
    void startLoad();

private:
    QString m_hospNum;
    QString m_patientName;
    QString m_resultCode;
    bool m_valid = false;
    QHBoxLayout *m_buttons = nullptr;
};

} // namespace lookups

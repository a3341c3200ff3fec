// frmCashPatient: the patient who paid a cash line, found among walk-ins by
// surname or among registered patients through the radiology search, handed
// to out-patient request entry with the receipt's exam lines as a cash request.
#pragma once

#include "lookups/clsLoadExam.h"
#include "platform/forms/Form.h"
#include "requests/cash/CashHandOver.h"

class QLabel;
class QPushButton;
class frmOutPatient;

namespace forms {
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmCashPatient : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
public:
    explicit frmCashPatient(QWidget *parent = nullptr);
    ~frmCashPatient() override;

    QString PatientName() const { return m_patientName; }
    void setPatientName(const QString &name) { m_patientName = name; }

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void cmdClose_Click();

    void cboSearchBy_Click();
    void cmdSearch_Click();
    void txtName_KeyPress(int &KeyAscii);
    void cmdDisplay_Click();
    void grdOutPatient_DblClick();
    void cmdAddNew_Click();

    // The hand-overs of a patient picked through the radiology search.
    void DisplayOutPatient(frmOutPatient &window);
    void DisplayInPatient(frmOutPatient &window);

    QLabel *lblPatientName = nullptr;
    forms::ComboBox *cboSearchBy = nullptr;
    forms::TextBox *txtName = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::FlexGrid *grdOutPatient = nullptr;
    QPushButton *cmdDisplay = nullptr;
    QPushButton *cmdAddNew = nullptr;
    QPushButton *cmdClose = nullptr;
    forms::TextBox *txtAssessNum = nullptr;
    forms::TextBox *txtItemID = nullptr;
    forms::TextBox *txtDescription = nullptr;
    forms::TextBox *txtAmount = nullptr;

private:
    enum class Kind { Walkin, Outpatient, Inpatient };
    // The patient and the receipt's lines into the window; false when a
    // walk-in's receipt has no lines, and nothing more should happen.
    bool handOver(frmOutPatient &window, const cash::CashHeader &header, Kind kind);
    void writeHeader(frmOutPatient &window, const cash::CashHeader &header, Kind kind);
    bool writeLines(frmOutPatient &window, Kind kind);
    cash::CashHeader walkInRow() const;
    // Closes the listing and shows the out-patient window.
    void showOutPatient(frmOutPatient &window);
    void searchRegistered(Kind kind);

    QString m_patientName;
    clsLoadExam m_loadExam;
};

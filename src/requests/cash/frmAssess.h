// frmAssess: cash assessment entry. The clerk picks the patient type, finds the
// patient, names the requesting doctor and the reason, and prices the lines a
// patient pays at the cashier before the exams.
#pragma once

#include "platform/base/Currency.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "pricing/MarkUps.h"
#include "requests/cash/CashAssessmentWriter.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/EntryControls.h"

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace pricing {
class MarkUpController;
}

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

namespace chargeentry {
class CellEntry;
class EmailPanel;
class FileNumberFrame;
class RadTechList;
} // namespace chargeentry

namespace cash {

// The three patient types of the window.
enum class PatientType { Walkin, Reg, Confined };

// What the patient search looks for: the list kind of the patient look-up, the
// field (2 admission or hospital number, 3 last name) and the text.
struct PatientSearchKey
{
    int listKind = 4;
    int field = 3;
    QString text;
};

// The search key from the header: a shown walk-in's hospital number, else a
// shown admission number, else the typed text (an admission number when it
// begins with "T", ends with "B" or is numeric).
PatientSearchKey patientSearchKey(PatientType type,
                                  const QString &hospNum,
                                  const QString &idNum,
                                  const QString &typed);

} // namespace cash

class frmAssess : public forms::Form, public chargeentry::MarkUpBoxes
{
    Q_OBJECT
    Q_PROPERTY(bool SearchNow READ SearchNow WRITE setSearchNow)
    Q_PROPERTY(QString HospitalNumber READ HospitalNumber WRITE setHospitalNumber)
    Q_PROPERTY(QString OrNumber READ OrNumber WRITE setOrNumber)
    Q_PROPERTY(bool Paid READ Paid WRITE setPaid)
    Q_PROPERTY(QString ItemID READ ItemID WRITE setItemID)
public:
    explicit frmAssess(QWidget *parent = nullptr);
    ~frmAssess() override;

    static inline const QString kTitle = forms::systemTitle();

    // Inputs.
    bool SearchNow() const { return m_searchNow; }
    void setSearchNow(bool on) { m_searchNow = on; }
    QString HospitalNumber() const { return m_hospitalNumber; }
    void setHospitalNumber(const QString &n) { m_hospitalNumber = n; }
    QString OrNumber() const { return m_orNumber; }
    void setOrNumber(const QString &n) { m_orNumber = n; }
    bool Paid() const { return m_paid; }
    void setPaid(bool paid) { m_paid = paid; }
    QString ItemID() const { return m_itemID; }
    void setItemID(const QString &ids) { m_itemID = ids; }

    // What GetDiagnosis keeps of the admission.
    QString ChiefComplaint() const { return m_chiefComplaint; }
    QString AdmDiagnosis() const { return m_admDiagnosis; }

    cash::PatientType patientType() const;
    chargeentry::ChargeGrid &chargeGrid() { return m_grid; }
    chargeentry::CellEntry &cells() { return *m_cells; }

    // Load, activation, closing.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void cmdClose_Click();

    // Patient types.
    void opt_Click();
    void opt_DblClick(forms::OptionButton *option);
    void ClearEntry();
    void InitGrid();

    // Patient search and header keys.
    void cmdFind_Click();
    void txtSname_Change();
    void txtSname_KeyPress(int &KeyAscii);
    void txtSname_GotFocus();
    void txtSname_LostFocus();
    void txtFname_KeyPress(int &KeyAscii);
    void txtMname_KeyPress(int &KeyAscii);
    void txtDoctorID_KeyPress(int &KeyAscii);
    void txtDoctor_KeyPress(int &KeyAscii);
    void txtReason_KeyPress(int &KeyAscii);
    void txtSurgical_KeyPress(int &KeyAscii);
    void txtRemarks_KeyPress(int &KeyAscii);
    void txtReason_LostFocus();
    void txtSurgical_LostFocus();
    void cmdDoctor_Click();

    // E-mail details.
    void cmdEmailDetails_Click();
    void cmdOkEmailAdds_Click();
    void cmdCancelOK_Click();
    void txtEmailChargeSlip_Validate();

    // The cell editor.
    void grdTable_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_GotFocus();
    void txtEntry_Change();
    void txtEntry_KeyDown(int &KeyCode, int Shift);
    void txtEntry_KeyPress(int &KeyAscii);
    void txtEntry_Validate(bool &Cancel);
    void cmdFilm_Click();

    // Code entry and lines.
    void ValidateCode(QString &text, QString &department);
    bool ValidateDepartment(QString &code);
    bool ValidateSupply(QString &code, QString &location, bool showMessage);
    bool ValidateReader(QString &code);
    void NextCell();
    void AddDefaultFilm();
    // A line settled anew: its default film follows its exam.
    void followSettledLine(int row);
    bool IsDuplicateEntry(int row, const QString &code, const QString &department) const;

    // Exams, fees and totals.
    bool SelectExam(QString &criteria);
    bool SelectDoctorFee(QString &criteria);
    double GetReaderFee(const QString &revenueID, const QString &itemID);
    void ComputeLineAmount();
    void ComputeTotal();
    QString LastRoomClass;
    // What the save charges for the grid: every coded line's amount as it is
    // written, and a reader's fee where a fee line is written for it.
    ris::Currency grossOfLines() const;

    // Commands: the checks, the save and the documents.
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdRequestQuotation_Click();
    // Saves the grid as one numbered cash assessment, in one transaction. The
    // number goes into assessmentNum once the assessment is committed; false
    // when a check refused the save (its message shown, nothing written, no
    // number used). A failed write throws with nothing written.
    bool SaveAssessment(QString &assessmentNum);

    // The documents of a saved assessment.
    void PrintChargeSlip(const QString &assessmentNum);
    void PrintQuotation(const QString &assessmentNum);
    void PrintAssessmentSlip(const QString &assessmentNum);
    // At the one site that prints its own request form: the assessment slip,
    // then that form.
    void PrintRequestForm(const QString &assessmentNum);
    // The charge slip (and the cash request form) of each print-slip row the
    // signed-in user left for the admission.
    void PrintSlipDetails(const QString &admissionNum);
    // The chief-complaint rule; false when it stopped the action.
    bool reasonGiven(bool trimmed);
    // The doctor check of Save and Save/Print; false when it stopped them.
    bool doctorGiven();

    // The technologist pick (shown at one site).
    void cmdRadCode_Click();
    void Init_DoctorsGrid();

    void Label12_Click();
    void GetDiagnosis();

    // Controls.
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QGroupBox *fraPatientType = nullptr;
    forms::OptionButton *optWalkin = nullptr;
    forms::OptionButton *optReg = nullptr;
    forms::OptionButton *optConfined = nullptr;
    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    forms::TextBox *txtIDNum = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtAge = nullptr;
    QPushButton *cmdFind = nullptr;
    forms::ControlArray<QLabel> lblnote;
    QGroupBox *fraExams = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    forms::TextBox *txtEntry = nullptr;
    QPushButton *cmdFilm = nullptr;
    forms::TextBox *txtGross = nullptr;
    forms::TextBox *txtDoctorID = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    // The mark-up boxes are chargeentry::MarkUpBoxes'.
    chargeentry::FileNumberFrame *fraFileNumber = nullptr;
    forms::TextBox *txtFileNumber = nullptr;
    QGroupBox *fraDiagnosis = nullptr;
    forms::TextBox *txtReason = nullptr;
    forms::TextBox *txtSurgical = nullptr;
    forms::TextBox *txtRemarks = nullptr;
    forms::ComboBox *patientTypeCmb = nullptr;
    QLabel *lblTransplant = nullptr;
    QPushButton *cmdEmailDetails = nullptr;
    chargeentry::EmailPanel *fraEmail = nullptr;
    QGroupBox *frRad = nullptr;
    forms::TextBox *txtRadTech = nullptr;
    forms::TextBox *txtRadTechID = nullptr;
    QPushButton *cmdRadCode = nullptr;
    chargeentry::RadTechList *pctDoctors = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdRequestQuotation = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *Label12 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter's check of the figure in the current cell; true when refused.
    bool refuseFigure(int column);
    QWidget *buildHeader();
    QWidget *buildLines();
    QWidget *buildDiagnosis();
    QWidget *buildCommands();
    void wireEvents();

    // The option's key in the settings store and its default caption.
    QString captionKey(const forms::OptionButton *option, QString *defaultCaption) const;
    bool EvaluateMarkUps();
    // The checks every command starts with; false when one stopped it.
    bool commandMayStart(bool checkDoctor);
    void readCaptions();
    void fillHeaderFromLookup(bool walkInFromList);
    void readEmailAddresses();
    void moveToGrid();
    // LeaveCell, NextCell, EnterCell.
    void nextCell();
    // Enter over the current cell, which holds what was typed.
    void enterCell();
    void validateDepartmentCode(QString &code);
    void validateItemCode(QString &text, const QString &department);
    bool selectExam(QString &criteria);
    // The stock check of a quantity: a warning while it is typed, blocking on
    // Enter and on leaving (false: the line's item was emptied).
    bool stockShort(const QString &quantity);
    bool stockCheckBlocks();
    // The checks of the save that come before its number; false when one
    // refused (its message shown).
    bool assessmentAcceptable();
    bool emailChargeOnGrid();
    // Shows the gross of the lines in txtGross; runs on every change to the grid.
    void showGross();
    QList<cash::AssessmentItem> assessmentItems() const;

    chargeentry::ChargeGrid m_grid;
    chargeentry::CellEntry *m_cells = nullptr; // the entry box's
    chargeentry::DefaultFilmLines m_films;
    chargeentry::DefaultFilmSteps defaultFilmSteps();
    bool m_departmentTyped = false; // a key went into the department since the cell opened
    std::unique_ptr<pricing::MarkUpController> m_markUps;
    pricing::PortableOption m_portable;
    bool m_searchNow = false;
    QString m_hospitalNumber;
    QString m_orNumber;
    bool m_paid = false;
    QString m_itemID;
    bool m_saved = false;
    QString m_chiefComplaint;
    QString m_admDiagnosis;
};

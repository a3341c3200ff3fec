// frmInPatient, the in-patient request window: a clerk charges exams, supplies
// and doctors' fees to an admitted patient, chosen in the header or handed over
// by the ward-requests board or the scheduling window. The controls are laid out
// in frmInPatient_layout.cpp; the openers' inputs, the load in its three modes,
// activation, keys, closing and the small panels in frmInPatient.cpp; the
// patient header, its search and the diagnosis in frmInPatient_header.cpp; the
// request grid, its in-cell editor, code entry and line completion in
// frmInPatient_lines.cpp; the exam look-up with its room-class pricing, the
// fee doctors, totals and supplies in frmInPatient_exam.cpp.
// The grid's rules, the supplies, the file-number frame and the e-mail panel are
// the shared charge-entry core (requests/chargeentry).
#pragma once

#include "platform/base/ProgramValues.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "pricing/MarkUps.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/EntryControls.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/HeaderLengths.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/chargeentry/WardHandOff.h"

#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

namespace pricing {
class MarkUpController;
}

namespace ChargeStatements {
struct Statement;
}

namespace chargeentry {
class CellEntry;
class AddInfoPanel;
class SectionFollowUp;
class EmailPanel;
class FileNumberFrame;
class RadTechList;
} // namespace chargeentry

// The admission number the openers hand the window (its IdNum), kept outside
// the window.
#define RIS_INPATIENT_VALUES(X) X(QString, gInPatientIdNum, )
RIS_DECLARE_PROGRAM_VALUES(RIS_INPATIENT_VALUES)

class frmInPatient : public forms::Form,
                     public chargeentry::SidePanelControls,
                     public chargeentry::MarkUpBoxes,
                     public chargeentry::DiagnosisControls,
                     public chargeentry::PatientControls,
                     public chargeentry::ExaminationControls,
                     public chargeentry::CommandControls,
                     public chargeentry::WindowSaveWrites<frmInPatient>
{
    Q_OBJECT
    Q_PROPERTY(bool NursingRequest MEMBER NursingRequest)
    Q_PROPERTY(bool SchedRequest MEMBER SchedRequest)
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString ItemID MEMBER ItemID)
    Q_PROPERTY(QString RoomClassID MEMBER RoomClassID)
    Q_PROPERTY(QString RequestingNurse MEMBER RequestingNurse)
    Q_PROPERTY(QString NursingRemarks MEMBER NursingRemarks)

public:
    explicit frmInPatient(QWidget *parent = nullptr);
    ~frmInPatient() override;

    static inline const QString kTitle = forms::systemTitle();

    // The openers' inputs.
    bool NursingRequest = false;
    bool SchedRequest = false;
    QString ItemID;
    QString RoomClassID;
    QString RequestingNurse;
    QString NursingRemarks;
    static QString IdNum() { return gInPatientIdNum; }
    static void setIdNum(const QString &idNum) { gInPatientIdNum = idNum; }

    // The request number of the ward request or schedule the window serves.
    QString PendingRequestNum;
    // "account company" of the chosen admission.
    QString AccountText;
    // 1 from the load until the first activation after it.
    int FirstActivation = 0;
    // The department whose own exam list the look-up searches.
    QString mRequestDept;
    // The percentage exam pricing adds under HMO option "1" (GetMarkUps).
    double CompanyMarkUp = 0;

    // Save and Save/Print (frmInPatient_save.cpp). SaveCharges gives true when
    // the lines were saved, with the charge-slip number in slip; false when a
    // check refused (its message shown, nothing written). A database failure
    // throws, with nothing written and no number taken.
    void cmdSave_Click();
    void cmdPrint_Click();
    bool SaveCharges(QString &slip);
    // setSaveFaultInjector (WindowSaveWrites): called with the name of each
    // write of the save before it runs; a test throws from it to fail the
    // save at that write.

    // Printing after Save/Print (frmInPatient_print.cpp), and the cost-centre
    // slip of a saved request, shown in a report window.
    void PrintRequestFormAndSlip(const QString &slip);
    void PrintCostCenterSlip(const QString &slip);

    // Send for Payment (frmInPatient_payment.cpp): the coded lines as one cash
    // assessment; SaveAssessment gives its number, and throws on a failure with
    // nothing written.
    void cmdSendPayment_Click();
    bool SaveAssessment(QString &assessmentNum);
    QString GetAssessmentNumber();

    // The smaller commands (frmInPatient_commands.cpp).
    void cmdRadCode_Click();
    void Init_DoctorsGrid();
    void cmdFilm_Click();
    void cmdEmailDetails_Click();
    void cmdCDF_Click();
    void cmdSave_KeyDown(int &KeyCode, int Shift);
    void cmdPrint_KeyDown(int &KeyCode, int Shift);
    // True when the charge-slip number is not among the used ones.
    bool CheckChargeSlip(const QString &slip);

    // Frame.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;
    void Form_KeyDown(int &KeyCode, int Shift);
    void Label12_Click();
    void cmdSupplies_Click();
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    void Image7_Click();
    void txtEmailAdd_KeyPress(int Index, int &KeyAscii);
    void txtDoctor_KeyPress(int &KeyAscii);
    void txtDoctorID_KeyPress(int &KeyAscii);
    void cmdDoctor_Click();
    void GoToTransplant(int &KeyAscii);
    void cmdClose_Click();

    // Patient header.
    void txtSname_KeyDown(int &KeyCode, int Shift);
    void txtSname_KeyPress(int &KeyAscii);
    void txtSname_Validate(bool &Cancel);
    void txtAdmNo_Validate(bool &Cancel);
    void GetDiagnosis();
    // The pending ward-requests board's hand-off, after the window loaded the
    // ward request: fills the header from the record and locks it, takes the
    // request's STAT mark, total and diagnosis, and prices the requested item
    // on the current line; Save and Save/Print follow whether it could be
    // priced. Gives the text of a failure, empty when the header was filled.
    Q_INVOKABLE QString TakeWardRequest(const chargeentry::WardHandOff &request);

    // File numbers: the shared frame with the admission as its patient.
    void cmdFileNum_Click();
    void CmdNewFileNo_Click();
    void ConfirmNewFileNumber();
    void cmdSaveFileNum_Click();
    void txtFileNumber_Validate();

    // Mark-ups (shared engine, in-patient variant).
    void GetMarkUpOptions();
    void GetMarkUps();
    void ValidateStat();
    void EvaluateMarkUps();
    // InitMarkUps(row): one line re-priced, then the total.
    void InitMarkUps(int row);
    pricing::MarkUpController &markUps() { return *m_markUps; }

    // Request grid and in-cell editor. The three per-column tables are the
    // charge grid's, entries 1 to 40.
    void LayoutRequestGrid();
    bool &ColumnLocked(int column) { return m_grid.ColLocked.at(std::size_t(column)); }
    bool &ColumnCodeEntry(int column) { return m_grid.ColLookup.at(std::size_t(column)); }
    int &ColumnInputType(int column) { return m_grid.ColKeyFilter.at(std::size_t(column)); }
    void grdTable_Click();
    void grdTable_DblClick();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int &KeyCode, int Shift);
    void txtEntry_KeyPress(int &KeyAscii);
    void txtEntry_LostFocus();
    void cmbType_KeyPress(int &KeyAscii);
    chargeentry::ChargeGrid &chargeGrid() { return m_grid; }
    chargeentry::CellEntry &cells() { return *m_cells; }

    // Code entry and line completion.
    void ValidateEntry(QString &criteria, QString &department);
    bool ValidateRevenueCode(const QString &code);
    // The cash-basis check after a department entry: Save and Save/Print
    // follow the admission's flag for the section type.
    void CheckCashBasis();
    bool ValidateSupply(QString &code, QString &location, bool showNotFound);
    void MoveToNextCell();
    bool IsDepartmentCleared(const QString &department);
    bool IsDuplicateExam(int &row, const QString &code, const QString &department);
    void ComputeAmount();

    // Exam look-up and room-class pricing.
    bool ValidateExams(QString &criteria);

    // Totals, fee doctors and the duplicate test.
    Q_INVOKABLE void ComputeTotal();
    void ComputeStatTotal();
    void ComputeTotalWithReader();
    void ComputeTotalWithFees();
    bool SelectDoctorFee(QString &criteria);
    bool ValidateReader(const QString &code);
    bool ValidatePFDoctor(const QString &code);
    bool Check_Code(const QString &code);
    QString GetPatientClass(const QString &idNum);

    // Supplies and the default film.
    void InitSuppliesGrid();
    void LoadBuildSupplies(const QString &examCode, const QString &department, const QString &examRow);
    void ClearBuildSupplies(const QString &examRow);
    // A line settled anew: its build supplies follow its exam.
    void followSettledLine(int row);
    void LoadAllBuildSupplies();
    // The supplies listed for the exam line examRow; the exam code names them
    // in the activity trail.
    // Each issue names the exam's request (requestNum), so that its
    // cancellation returns what was issued for it.
    void PostSuppliesToStockCard(const QString &reference,
                                 const QString &examCode,
                                 const QString &examRow,
                                 const QString &requestNum = {});
    void AddDefaultFilm();
    chargeentry::BuildSupplies &supplies() { return m_supplies; }

    // Band and header (the patient's and the doctor's boxes are
    // chargeentry::PatientControls').
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::TextBox *txtAdmNo = nullptr;
    forms::TextBox *txtAdmDate = nullptr;
    QFrame *pctOptions = nullptr;
    QLabel *lblExecPackage = nullptr;
    QLabel *lblItemID = nullptr;
    chargeentry::FileNumberFrame *fraFileNumber = nullptr;
    QLabel *lblRadTech = nullptr;
    // Reason and diagnosis (the other boxes and the links are
    // chargeentry::DiagnosisControls').
    forms::TextBox *txtBriefKo = nullptr;
    // The technologists' list, additional information and supplies frame are
    // chargeentry::SidePanelControls'; the entry controls and totals under the
    // grid chargeentry::ExaminationControls', the mark-up boxes
    // chargeentry::MarkUpBoxes', the commands and the e-mail panel
    // chargeentry::CommandControls'.
    forms::FlexGrid *grdTable = nullptr;
    QGroupBox *fraMarkUps = nullptr;
    forms::FlexGrid *grdSupplies = nullptr;

protected:
    // The window sees each key before its controls (F12).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The header boxes the save writes into sized request columns.
    QList<chargeentry::HeaderBox> sizedHeaderBoxes();
    // Enter's check of the figure in the current cell; true when refused.
    bool refuseFigure(int column);
    QWidget *buildHeader();
    QWidget *buildDiagnosis();
    QWidget *buildRequest();
    QWidget *buildCommands();
    void buildHiddenPanels();
    void connectEvents();
    void paintColours();
    bool loadWardRequest();
    bool loadSchedule();
    bool takeHandOver(const db::Rows &rows, const QString &message);
    void selectPatient();
    void fillHeader();
    void takeWardHeader(const chargeentry::WardHandOff &request);
    void setHeaderEnabled(bool enabled);
    // The move-on sequence: leave the cell, complete the line, enter the next.
    void moveOn();
    // Enter over the current cell, which holds what was typed; and in the type box.
    void enterCell();
    void enterType();
    void placeOverCell(QWidget *control, int width);
    void computeAmount(int row);
    void refuseExam(int row);
    bool priceWardLines();

    // The ward request or schedule a handed-over line came from.
    static constexpr int kWardRequestCol = 29;
    bool refuseDuplicateCode(int row);

    bool checkBeforeSave(bool print);
    // The header checks of Save and Save/Print: the reason for the imaging
    // and, for Save/Print (and Send for Payment, which makes them), the
    // requesting doctor. False when refused (its message shown).
    bool headerAcceptable(bool print);
    void saveFromButton(bool print);
    bool refuseCashBasis();
    bool refuseQuantities();
    void saveLines(const QString &slip, bool emailCharge, chargeentry::SectionFollowUp &sections);
    void saveFee(int row,
                 const QString &slip,
                 const QString &signedIn,
                 chargeentry::LineFee which,
                 const QString &examRequest);

    chargeentry::ChargeGrid m_grid;
    chargeentry::CellEntry *m_cells = nullptr; // the entry box's
    chargeentry::HeaderBoxes m_header;
    chargeentry::BuildSupplies m_supplies;
    std::unique_ptr<pricing::MarkUpController> m_markUps;
    pricing::PortableOption m_portable;
    // The clearance site's last check found the line's department cleared.
    bool m_departmentCleared = false;
    // Schedule mode: today's bookings the window was opened for.
    chargeentry::BookedExams m_bookings;
    // The bookings of earlier days the schedule hand-over found (missed): a
    // line of such an exam claims one at Save.
    chargeentry::BookedExams m_missedBookings;
    // The ward's pending requests when the ward hand-over loaded.
    QStringList m_wardSeen;
};

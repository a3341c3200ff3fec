// frmOutPatient, the out-patient request window: a clerk charges exams,
// supplies and doctors' fees to one out-patient or HMO registration, or takes
// over a ward request or a schedule. The controls and their events are laid
// out in frmOutPatient_layout.cpp; the frame (openers' inputs, set-up, header,
// doctor, account, technologist, diagnosis, department buttons, closing) lives
// in frmOutPatient.cpp; the charge grid's events and the code routing in
// frmOutPatient_entry.cpp; exam pricing, supplies and films in
// frmOutPatient_exam.cpp.
// The grid's rules, the build supplies and the side panels are the shared
// charge-entry core (requests/chargeentry).
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "pricing/MarkUps.h"
#include "pricing/clsComputeDiscount.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/EntryControls.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/HeaderLengths.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/chargeentry/WardHandOff.h"

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QFrame;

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
class clsPDAF;

namespace ChargeStatements {
struct Statement;
struct RequestLong;
} // namespace ChargeStatements

namespace chargeentry {
class AddInfoPanel;
class CellEntry;
class EmailPanel;
class FileNumberFrame;
class FloatingEntry;
class RadTechList;
class SectionFollowUp;
} // namespace chargeentry

class frmOutPatient : public forms::Form,
                      public chargeentry::SidePanelControls,
                      public chargeentry::MarkUpBoxes,
                      public chargeentry::DiagnosisControls,
                      public chargeentry::PatientControls,
                      public chargeentry::ExaminationControls,
                      public chargeentry::CommandControls,
                      public chargeentry::WindowSaveWrites<frmOutPatient>
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum MEMBER IdNum)
    Q_PROPERTY(QString HospNum MEMBER HospNum)
    Q_PROPERTY(QString Account MEMBER Account)
    Q_PROPERTY(QString CompanyClassID MEMBER CompanyClassID)
    Q_PROPERTY(bool CashRequest MEMBER CashRequest)
    Q_PROPERTY(bool NursingRequest MEMBER NursingRequest)
    Q_PROPERTY(bool SchedRequest MEMBER SchedRequest)
    Q_PROPERTY(QString RequestingNurse MEMBER RequestingNurse)
    Q_PROPERTY(QString NursingRemarks MEMBER NursingRemarks)
    Q_PROPERTY(QString ItemID MEMBER ItemID)

public:
    explicit frmOutPatient(QWidget *parent = nullptr);
    ~frmOutPatient() override;

    // The title of the window's own messages.
    static inline const QString kTitle = forms::systemTitle();

    // The openers' inputs.
    QString IdNum;
    QString HospNum;
    QString Account;
    QString CompanyClassID;
    bool CashRequest = false;
    bool NursingRequest = false;
    bool SchedRequest = false;
    QString RequestingNurse;
    QString NursingRemarks;
    QString ItemID;

    // The request number of the first loaded ward-request or schedule line.
    QString SourceRequestNum;
    // The department of the line handed to exam pricing.
    QString ExamDeptCode;

    // Frame.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;
    void InitForm(bool showFundMessage);
    void takeWardHeader(const chargeentry::WardHandOff &request);
    void GetDiagnosis();
    // The pending ward-requests board's hand-off, after the window loaded the
    // ward request: fills the header from the record (the visit's account, the
    // requesting doctor or else the attending one) and locks it, then reads the
    // diagnosis. Gives the text of a failure (a civil-status code the window
    // has no option for stops the filling there), empty when it was filled.
    Q_INVOKABLE QString TakeWardRequest(const chargeentry::WardHandOff &request);
    bool isCorvalePatient(const QString &idNum);
    void optDepartment_Click(int Index);
    void txtDoctorID_KeyPress(int &KeyAscii);
    void cmdDoctor_Click();
    void cmdAccount_Click();
    void cmdRadCode_Click();
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    void Image7_Click();
    void Label12_Click();
    void cmdClose_Click();
    bool saved() const { return m_saved; }
    bool firstActivationDone() const { return m_activated; }

    // Mark-ups (shared engine).
    void GetMarkUpOptions();
    void GetMarkUps();
    void EvaluateMarkUps();
    void InitMarkUps();
    void InitSpecializedRates(const QString &idNum);
    void ValidateStat();
    pricing::MarkUpController &markUps() { return *m_markUps; }
    const pricing::PortableOption &portableOption() const { return m_portable; }

    // Charge grid.
    void InitChargeGrid();
    void PrepareLoadedRows();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void grdTable_DblClick();
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int &KeyCode, int Shift);
    void txtEntry_KeyPress(int &KeyAscii);
    void cmbType_KeyPress(int &KeyAscii);
    chargeentry::ChargeGrid &chargeGrid() { return m_grid; }
    chargeentry::CellEntry &cells() { return *m_cells; }

    // Item entry.
    void ProcessEntry(const QString &value, const QString &department);
    bool ValidateDepartment(const QString &code);
    bool SelectSupply(const QString &text, const QString &location);
    bool SelectDoctorFee(const QString &text);
    bool SetReader(const QString &code);
    bool SetPFDoctor(const QString &code);
    void MoveToNextCell();
    void RecomputeRowAmount();
    void ComputeTotal();
    void ComputeGrossTotal();
    bool Check_Code(const QString &code);

    // Discounts, while the hospital's discount switch is on: the patient's
    // class and discount in the labels, each line's discount and net amount
    // for its quantity (columns 41 and 42).
    void InitDiscount();
    void PriceDiscount(int row, double quantity);
    // An exam line of a save under a receipt (an official one, or any the
    // cashier recorded): served from the receipt, taken in full.
    bool servesReceipt(int row) const;
    // Lines priced before the receipt was typed still show the class
    // discount: taken off and the total worked out again. False when a
    // figure changed (the save then writes nothing and waits).
    bool receiptLinesShowNoDiscount();

    // Exam pricing.
    bool SelectExam(QString &code);
    QString GetBusinessClass(const QString &idNum);
    bool IsExamSelected(int row, const QString &code);

    // Supplies and films.
    void InitSuppliesGrid();
    void
    LoadBuildSupplies(const QString &examCode, const QString &revenueID, const QString &examRow);
    void ClearExamSupplies(const QString &examRow);
    // A line settled anew: its build supplies follow its exam.
    void followSettledLine(int row);
    void LoadAllBuildSupplies();
    // The supplies listed for the exam line examRow (the exam code names it in
    // the trail): two lines of one exam each post their own set.
    // Each issue names the exam's request (requestNum), so that its
    // cancellation returns what was issued for it.
    void PostSuppliesToStockCard(const QString &reference,
                                 const QString &examCode,
                                 const QString &examRow,
                                 const QString &requestNum = {});
    void cmdSupplies_Click();
    void cmdFilm_Click();
    chargeentry::BuildSupplies &supplies() { return m_supplies; }

    // Save and Save/Print.
    void cmdSave_Click();
    void cmdPrint_Click();
    bool SaveCharges(QString &slip);
    // Tests: called with the name of each write of a save before it runs; a
    // throw there fails the save at that write. Empty to remove.

    // Send for payment.
    void cmdSendPayment_Click();
    bool SaveAssessment(QString &assessmentNum);
    QString GetAssessmentNumber();

    // Printing after Save/Print.
    void PrintChargeSlip(const QString &slip);
    void PrintRequestForm(const QString &slip);
    void PrintCostCenterSlip(const QString &slip);

    // File numbers.
    void cmdFileNum_Click();
    void CmdNewFileNo_Click();
    void CheckFileNumber();
    void cmdSaveFileNum_Click();
    void txtFileNumber_Validate();

    // E-mail panel.
    void cmdEmailDetails_Click();
    void txtEmailAdd_KeyPress(int Index, int &KeyAscii);
    void cmdOkEmailAdds_Click();
    void cmdCancelOK_Click();
    void txtEmailChargeSlip_Validate();

    // Sponsor funds.
    void CheckFundBalance(bool showMessage);
    void cmdCDF_Click();

    // Controls (the patient's, the doctor's and the technologist's boxes are
    // chargeentry::PatientControls').
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *lblRequestCaption = nullptr;
    forms::TextBox *txtOPDNo = nullptr;
    forms::TextBox *txtAgeSex = nullptr;
    forms::TextBox *txtAddress = nullptr;
    forms::TextBox *txtAccountNum = nullptr;
    forms::TextBox *txtAccount = nullptr;
    QPushButton *cmdAccount = nullptr;
    QLabel *lblAccountName = nullptr;
    QGroupBox *Frame10 = nullptr;
    forms::TextBox *txtORNo = nullptr;
    // The reason and diagnosis boxes and their links are
    // chargeentry::DiagnosisControls'.
    forms::TextBox *txtBriefHistory = nullptr;
    // The frame of the header's working fields.
    QGroupBox *OldFields = nullptr;
    QGroupBox *frRad = nullptr;
    // Additional information (its panel, with the technologists' list and the
    // supplies frame, is chargeentry::SidePanelControls').
    // Departments, SOP, transplant.
    QGroupBox *frdepartment = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment;
    // Examinations (the entry controls, the supplies button and the total are
    // chargeentry::ExaminationControls', the mark-up boxes
    // chargeentry::MarkUpBoxes').
    forms::FlexGrid *grdTable = nullptr;
    QLabel *lblChargeCount = nullptr;
    QGroupBox *fraMarkups = nullptr;
    forms::FlexGrid *grdSupplies = nullptr;
    QGroupBox *Frame11 = nullptr;
    // Totals.
    forms::TextBox *txtDiscount = nullptr;
    forms::TextBox *txtNetAmount = nullptr;
    QLabel *lblDiscount = nullptr;
    QLabel *lblDiscountCaption = nullptr;
    QLabel *lblPatientClass = nullptr;
    // Side panels (the e-mail panel and the commands are
    // chargeentry::CommandControls').
    chargeentry::FileNumberFrame *Frame9 = nullptr;

private:
    // The header boxes the save writes into sized request columns.
    QList<chargeentry::HeaderBox> sizedHeaderBoxes();
    QWidget *buildHeader();
    QWidget *buildDiagnosis();
    QWidget *buildExaminations();
    QWidget *buildCommands();
    void buildHiddenPanels();
    void connectEvents();
    void paintColours();
    // The message of a section without its set-up row.
    void sayNoSetup();
    bool loadWardRequest();
    bool loadSchedule();
    QString opdNumber() const;
    void advance();
    // Enter over the current cell, which holds what was typed; and in the type box.
    void enterCell();
    void enterType();
    void routeEntry(const QString &value, const QString &department);
    bool lineOfSection(int row) const;
    // Save's checks: the header's, then the administrator's approval.
    bool checkBeforeSave(const QString &reasonTitle, const QString &doctorTitle);
    // The reason for the request and the requesting doctor, which Save and Send
    // for Payment both hold to; false with the message shown.
    bool headerAcceptable(const QString &reasonTitle, const QString &doctorTitle);
    void saveFromButton(bool print);
    // Enter's check of the figure in the current cell; true when refused.
    bool refuseFigure(int column);
    // False, with the message shown, when a stored address would be refused.
    bool emailAddressesAcceptable();
    // The revenue codes of the grid's lines, in order.
    QStringList lineDepartments() const;
    bool refuseMissingQuantities(bool orSave);
    // The lines of the save; receipt is the paid receipt served, empty when the
    // save serves none.
    void saveLines(QString &slip,
                   const QString &receipt,
                   bool emailCharge,
                   chargeentry::SectionFollowUp &sections);
    ChargeStatements::RequestLong requestLong(int row,
                                                  const QString &slip,
                                                  const QString &acting,
                                                  const std::array<QString, 7> &diagnosis);
    void showFundWindow();
    // Saves the line's own discount; gives the amount saved (0 when none).
    double
    saveDiscount(int row, const QString &slip, const QString &requestNum, const QString &employee);
    // The hospital record's sponsor-fund switch, read as a Boolean.
    static bool sponsorFundsOn();
    // The line's seven film counts, as typed.
    std::array<QString, 7> filmCounts(int row) const;

    chargeentry::ChargeGrid m_grid;
    // The bookings of earlier days the schedule hand-over found (missed): a
    // line of such an exam claims one at Save.
    chargeentry::BookedExams m_missedBookings;
    // The ward's pending requests when the ward hand-over loaded.
    QStringList m_wardSeen;
    chargeentry::HeaderBoxes m_header;
    std::unique_ptr<chargeentry::FloatingEntry> m_entry;
    chargeentry::CellEntry *m_cells = nullptr; // the entry box's
    chargeentry::BuildSupplies m_supplies;
    std::unique_ptr<pricing::MarkUpController> m_markUps;
    pricing::PortableOption m_portable;
    double m_companyValue = 0;
    bool m_activated = false;
    bool m_markingCurrentDepartment = false;
    bool m_saved = false;
    std::unique_ptr<clsPDAF> m_fund;
    clsComputeDiscount m_discount;
};

// frmReceivableEntry, the late-charge window: a clerk charges exams, supplies
// and doctors' fees to the account of one billed patient that the billed-patient
// search hands over. The frame (header, patient loader, doctor, reason panel,
// commands) lives in frmReceivableEntry.cpp; the controls in
// frmReceivableEntry_layout.cpp; the charge grid and its line entry in
// frmReceivableEntry_lines.cpp; exam pricing, supplies and films in
// frmReceivableEntry_exam.cpp; the save, the slips and the file numbers in
// frmReceivableEntry_save.cpp. The grid's rules, the floating entry box, the
// build supplies, the file-number frame, the save's steps and the printed forms
// are the shared charge-entry core (requests/chargeentry).
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "pricing/MarkUps.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/ChargeStatements.h"
#include "requests/chargeentry/EntryControls.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/HeaderLengths.h"

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QFrame;

namespace forms {
class CheckBox;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

namespace pricing {
class MarkUpController;
}

namespace chargeentry {
class CellEntry;
class AddInfoPanel;
class FileNumberFrame;
class FloatingEntry;
} // namespace chargeentry

class frmReceivableEntry : public forms::Form, public chargeentry::MarkUpBoxes
{
    Q_OBJECT
    Q_PROPERTY(QString Account MEMBER Account)
    Q_PROPERTY(QString CompanyClassID MEMBER CompanyClassID)

public:
    explicit frmReceivableEntry(QWidget *parent = nullptr);
    ~frmReceivableEntry() override;

    // The title of the window's own messages.
    static inline const QString kTitle = forms::systemTitle();

    // Written by the billed-patient search.
    QString Account;
    QString CompanyClassID;
    // The patient's rate letter: the room class of an admission, "A" or "H" for
    // a visit; empty until the first activation.
    QString RateClass;
    bool FormActivated = false;
    // Never set: Close always asks.
    bool DataSaved = false;

    // Frame.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;
    void LoadPatient();
    void GetDiagnosis();
    bool isCorvalePatient(const QString &idNum);
    void cmdDoctor_Click();
    void txtSurgical_KeyPress(int &KeyAscii);
    void txtSurgical_LostFocus();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void lblOpenAddInfo_Click();

    // The save of the lines: one transaction under one charge-slip number (the
    // O.R. number when paid so); true once committed, with the slip it used.
    bool SaveCharges(QString &slip);
    // The charge slip of a saved slip and, when the section asks for it, the
    // request form: printed at once or shown.
    void PrintChargeSlip(const QString &slip);
    // Tests: called with the name of each write of the save before it runs; a
    // hook that throws fails the save there.
    static void setSaveFaultInjector(std::function<void(const QString &)> injector);

    // File numbers: the shared frame, with the header's patient.
    void cmdFileNum_Click();
    void txtFileNumber_Validate();
    void CmdNewFileNo_Click();
    void CheckNewFileNumber();
    void cmdSaveFileNum_Click();

    // Mark-ups (shared engine, receivables variant).
    void GetMarkUpOptions();
    void EvaluateMarkUps();
    void InitMarkUps();
    void chkStat_Click();
    void chkPortable_Click();
    void chkHoliday_Click();
    void chkERPatient_Click();
    double PortableMarkUp() const { return m_portable.markUp; }
    QString PortableOperator() const { return m_portable.op; }
    double CompanyMarkUpPercent() const;
    pricing::MarkUpController &markUps() { return *m_markUps; }

    // Charge grid.
    void InitChargeGrid();
    bool &ColumnLocked(int column) { return m_grid.ColLocked[std::size_t(column)]; }
    bool ColumnIsLookup(int column) const { return m_grid.ColLookup[std::size_t(column)]; }
    int ColumnKeyKind(int column) const { return m_grid.ColKeyFilter[std::size_t(column)]; }
    void grdTable_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int &KeyCode, int Shift);
    void txtEntry_KeyPress(int &KeyAscii);
    void cmdFilm_Click();
    void MoveToNextCell();
    void ValidateLineCode(const QString &code, const QString &department);
    bool ValidateRevenueCode(const QString &code);
    bool AddDoctorFeeLine(const QString &code);
    bool IsExamSelected(int row, const QString &code, const QString &department);
    void ComputeAmount();
    void ComputeTotal();
    chargeentry::ChargeGrid &chargeGrid() { return m_grid; }
    chargeentry::CellEntry &cells() { return *m_cells; }

    // Exam pricing.
    bool SelectExam(QString &code);

    // Supplies.
    bool SelectSupply(const QString &code, const QString &location);
    void InitSuppliesGrid();
    void
    LoadBuildSupplies(const QString &examCode, const QString &department, const QString &examRow);
    void RemoveExamSupplies(const QString &examRow);
    // A line settled anew: its build supplies follow its exam.
    void followSettledLine(int row);
    int SuppliesRowCount() const { return m_supplies.SupplyRowCount(); }

    // Controls.
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *lblRequestCaption = nullptr;
    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    forms::ControlArray<forms::OptionButton> optSex;
    forms::ControlArray<forms::OptionButton> optCivil;
    forms::TextBox *txtHospNo = nullptr;
    forms::TextBox *txtAdmNo = nullptr;
    forms::TextBox *txtOPDNo = nullptr;
    forms::TextBox *txtRoomNo = nullptr;
    forms::TextBox *txtHouse = nullptr;
    forms::TextBox *txtBarangay = nullptr;
    forms::TextBox *txtTown = nullptr;
    forms::TextBox *txtBirth = nullptr;
    forms::TextBox *txtAge = nullptr;
    QGroupBox *Frame5 = nullptr;
    forms::TextBox *txtReason = nullptr;
    forms::TextBox *txtSurgical = nullptr;
    forms::TextBox *txtDiagnosis = nullptr;
    QGroupBox *Frame2 = nullptr;
    forms::TextBox *txtORNo = nullptr;
    forms::TextBox *txtDoctorID = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    forms::TextBox *txtEntry = nullptr;
    QPushButton *cmdFilm = nullptr;
    QLabel *lblChargeType = nullptr;
    forms::TextBox *txtTotal = nullptr;
    QLabel *lblFileNumber = nullptr;
    chargeentry::FileNumberFrame *fraFileNumber = nullptr;
    forms::TextBox *txtFileNumber = nullptr; // the frame's controls

    QPushButton *cmdFileNum = nullptr;
    QPushButton *CmdNewFileNo = nullptr;
    QPushButton *cmdSaveFileNum = nullptr;
    // The mark-up boxes are chargeentry::MarkUpBoxes'.
    QGroupBox *Frame8 = nullptr;
    forms::FlexGrid *grdSupplies = nullptr;
    chargeentry::AddInfoPanel *frmAddInfo = nullptr;
    QPushButton *lblOpenAddInfo = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    // The header boxes the save writes into sized request columns.
    QList<chargeentry::HeaderBox> sizedHeaderBoxes();
    // Enter's check of the figure in the current cell; true when refused.
    bool refuseFigure(int column);
    QWidget *buildHeader();
    QWidget *buildReasonPanel();
    QWidget *buildExaminations();
    QWidget *buildCommands();
    void connectEvents();
    // Save's checks before the lines are written: the reason, the doctor, the
    // administrator override. False when one stopped the save.
    bool checkBeforeSave();
    // The reason panel's prompts kept the charge lines closed; once the clerk
    // has typed what they asked for, the lines open again.
    void reopenAfterReason();
    void moveOn();
    // Enter over the current cell, which holds what was typed.
    void enterCell();
    bool lineOfSection(int row) const;
    // Enter in the Quantity cell: a whole number from 1 to 32767, else the
    // message and the box stays.
    bool quantityAccepted();
    void routeCode(const QString &code, const QString &department);

    // The save's parts (frmReceivableEntry_save.cpp).
    void saveFromButton(bool print);
    enum class LineKind { None, Exam, DoctorFee, Supply, OtherSection, Other };
    LineKind lineKind(int row) const;
    bool refuseMissingAmount(bool orPayment);
    bool refuseOtherSections();
    bool refuseNegativeAmount();
    bool refuseReceipt(const QString &receipt);
    bool refuseFeesWithReceipt();
    // Posts every line under the slip, serving the receipt's paid lines when
    // one is given. Empty when done; else the exam line whose paid line was
    // served elsewhere meanwhile, and the caller rolls back.
    QString postLines(const QString &slip, const QString &receipt);
    ChargeStatements::RequestLong feeRequest(int row,
                                             const QString &slip,
                                             const QString &acting,
                                             const ChargeStatements::Diagnosis &diagnosis) const;
    void write(const QString &what, const std::function<void()> &statement);

    chargeentry::ChargeGrid m_grid;
    chargeentry::HeaderBoxes m_header;
    std::unique_ptr<chargeentry::FloatingEntry> m_entry;
    chargeentry::CellEntry *m_cells = nullptr; // the entry box's
    chargeentry::BuildSupplies m_supplies;
    std::unique_ptr<pricing::MarkUpController> m_markUps;
    pricing::PortableOption m_portable;
    // A prompt closed the lines until the reason (and, when it asked for it,
    // the surgical history) is typed.
    bool m_closedForReason = false;
    bool m_needsSurgical = false;
};

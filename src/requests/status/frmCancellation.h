// frmCancellation: request cancellation ("Request Cancellation"). Shows the
// patient and the open lines of the request the main window picked, and
// cancels either every line of its charge slip or the one line the user
// highlights: each line's charge, request, revoke record and audit row, the
// stock of its supplies, its share of the slip's discount and the
// sponsor-fund payment saved for it are reversed, each under the section the
// line was charged in (with unified sections one slip holds several). A cancellation is one
// transaction: per slip every line, the slip's marks and its queue numbers; per item the one line.
// A failure rolls all of it back and leaves the window as it was.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QDate>

#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class clsPDAF;

namespace db {
class Row;
}

namespace chargeentry {
class BuildSupplies;
}
namespace forms {
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmCancellation : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString RequestNum READ RequestNum WRITE setRequestNum)
    Q_PROPERTY(QString RequestNums READ RequestNums WRITE setRequestNums)
    Q_PROPERTY(QString chargeslip READ chargeslip WRITE setChargeslip)
public:
    explicit frmCancellation(QWidget *parent = nullptr);
    ~frmCancellation() override;

    // Inputs, set before showing. RequestNums and chargeslip are kept only.
    QString RequestNum() const { return m_requestNum; }
    void setRequestNum(const QString &v) { m_requestNum = v; }
    QString RequestNums() const { return m_requestNums; }
    void setRequestNums(const QString &v) { m_requestNums = v; }
    QString chargeslip() const { return m_chargeslip; }
    void setChargeslip(const QString &v) { m_chargeslip = v; }

    // Checks that work without the window being shown; the main window calls the
    // first two through the launcher before it shows the window.
    Q_INVOKABLE bool CanCancelBilled(const QString &IdNum);
    Q_INVOKABLE bool CheckDeptCodeisSet(const QString &RevenueID);
    bool CheckInventoryCancelled(const QString &ItemID, const QString &RefNum);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

    void cmdSave_Click();
    void cmdClose_Click();
    void txtSname_GotFocus();
    void grdExams_Click();
    void grdExams_RowColChange();

    // The save and its steps.
    void ValidateCancellation();
    void SaveCancellation();
    void CheckCancelRight();
    // Reverses the line of the grid row (1 = the first line) inside the open
    // transaction of the save. False when the line is refused (the user was
    // told); throws when a statement fails. Either way the save rolls back.
    bool CancelChargeLine(int row);

    // The build supplies of the exam lines and their return to stock.
    void InitSuppliesGrid();
    void LoadExamSupplies();
    void LoadBuildSupplies(const QString &examCode, const QString &revenueID, const QString &row);
    // Returns to stock what the slip's stock card issued for the exam line's
    // request (requestNum) and still holds out.
    void PostSuppliesToStockCard(const QString &reference,
                                 const QString &examRow,
                                 const QString &requestNum);

    // Tests: called with a name for each write of a cancellation before it runs;
    // a throw there fails the cancellation at that write.
    static void setFaultInjector(std::function<void(const QString &)> injector);

    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblHint = nullptr;
    QLabel *imgHint = nullptr;
    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    forms::ControlArray<forms::OptionButton> optSex;
    forms::ControlArray<forms::OptionButton> optCivil;
    forms::TextBox *txtBirth = nullptr;
    forms::TextBox *txtAge = nullptr;
    forms::TextBox *txtHouse = nullptr;
    forms::TextBox *txtBarangay = nullptr;
    forms::TextBox *txtTown = nullptr;
    forms::TextBox *txtTransDate = nullptr;
    forms::TextBox *txtCSlip = nullptr;
    forms::TextBox *txtAdmNo = nullptr;
    forms::TextBox *txtHospNo = nullptr;
    forms::TextBox *txtRoomNo = nullptr;
    forms::TextBox *txtTransNo = nullptr;
    forms::TextBox *txtReason = nullptr;
    QGroupBox *fraExams = nullptr;
    forms::FlexGrid *grdExams = nullptr;
    QGroupBox *fraSupplies = nullptr;
    forms::FlexGrid *grdSupplies = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    // Columns of the lines list.
    static constexpr int kCode = 1;
    static constexpr int kDescription = 2;
    static constexpr int kAmount = 3;
    static constexpr int kQuantity = 4;
    static constexpr int kFilms = 5;
    static constexpr int kRevenueID = 6;
    static constexpr int kRequestNum = 7;
    static constexpr int kLocationID = 8;
    static constexpr int kInventoryCode = 9;
    static constexpr int kColumns = 10;

private:
    void buildLayout();
    QGroupBox *buildPatientPanel();
    QGroupBox *buildHospitalPanel();
    void connectHandlers();
    bool loadHeader();
    bool loadLines();
    void fillLine(int row, const db::Row &line);
    void write(const QString &what, const std::function<void()> &statement);
    void reverseFund(const QString &section,
                     const QString &revenueID,
                     double amount,
                     const QString &itemID,
                     const QString &requestNum);
    QString lineSection(int row) const;
    bool confirmLine(int row);
    void returnSupplyLine(int row);
    bool perSlip() const;
    QList<int> linesOfSlip() const;
    bool refusesInventory(int row);

    QString m_requestNum;
    QString m_requestNums;
    QString m_chargeslip;
    bool m_billed = false;
    qint16 m_lineCount = 0;
    // The line the user chose: the current row after every move of it, by
    // click or keys, once the load is done (the load's own walk over the lines
    // chooses nothing); 0 until then, and per item a line must be chosen.
    int m_chosenRow = 0;
    bool m_choosing = false;
    // The section each line was charged in (index: grid row).
    QStringList m_lineSections;
    QDate m_billingDate;
    std::unique_ptr<chargeentry::BuildSupplies> m_supplies;
    std::unique_ptr<clsPDAF> m_fund;
};

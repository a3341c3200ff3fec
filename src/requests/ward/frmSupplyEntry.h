// frmSupplyEntry: the pharmacy and central-supply request windows, one design
// with a policy for each: the patient pick with its checks, the item grid with
// its floating entry box, and the save of every complete line into the wards'
// log book.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QList>

class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

// The item grid's columns.
namespace supplygrid {
inline constexpr int kCode = 1;
inline constexpr int kDescription = 2;
inline constexpr int kFreq = 3;
inline constexpr int kQuantity = 4;
inline constexpr int kAmount = 5;
inline constexpr int kRemarks = 6;
inline constexpr int kItemFlag = 7;  // hidden: "0" for every item entered
inline constexpr int kUnitPrice = 8; // hidden: the price the amount is reckoned with
inline constexpr int kColumns = 9;
inline constexpr int kLastEntryCol = kRemarks;
} // namespace supplygrid

// What tells the two windows apart.
struct SupplyPolicy
{
    bool centralSupply = false;
    QString caption;     // "Pharmacy Request Entry"
    QString trailName;   // "Pharmacy" in "Open Pharmacy Request Entry Form; "
    QString location;    // the stock location: "20" pharmacy, "21" central supply
    QString requestKind; // "PH" or "CS"
    QString listTitle;   // the pick list's title
    QString duplicateMessage;

    static SupplyPolicy pharmacy();
    static SupplyPolicy centralSupplyRoom();
};

class frmSupplyEntry : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSupplyEntry(SupplyPolicy policy, QWidget *parent = nullptr);

    const SupplyPolicy &policy() const { return m_policy; }

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    // F3 deletes the current item row (after the administrator override when
    // the section asks for it).
    void Form_KeyDown(int &KeyCode, int Shift);

    // Patient pick
    void txtPname_KeyDown(int &KeyCode, int Shift);
    void optType_Click(int Index);

    // Commands: 0 Save, 1 Cancel, 2 Delete.
    void cmdMedOption_Click(int Index);

    // The item grid and its entry box
    void mshflexEntry_EnterCell();
    void mshflexEntry_LeaveCell();
    void txtEntry_Change();
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int &KeyCode, int Shift);
    void txtEntry_KeyPress(int &KeyAscii);

    void PutTextBox(int col, int row);
    bool ExcemptCol(int col) const;
    // The line holds all it needs and its quantity was confirmed with Enter.
    bool CompleteRow(int row) const;
    bool QualifiedRow(int row) const;
    void AddRow(int row);
    void DeleteRow(int row);
    bool Check_Code(const QString &code) const;

    // Whether a patient is accepted: the header holds the patient the lines go
    // out under.
    bool patientAccepted() const { return m_patientAccepted; }

    int RowCounter = 1;

    forms::TextBox *txtPname = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtIdNum = nullptr;
    forms::TextBox *txtRoomNo = nullptr;
    forms::TextBox *txtAgeSex = nullptr;
    forms::ControlArray<forms::OptionButton> optType;
    forms::ControlArray<QPushButton> cmdMedOption;
    QGroupBox *fmeItemList = nullptr;
    forms::FlexGrid *mshflexEntry = nullptr;
    forms::TextBox *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;

private:
    void buildLayout();
    void setUpGrid();

    bool SelectConfinedPatient();
    bool SelectOPDPatient();
    bool refusedByAdmissionFlags(bool confined);
    void acceptPatient();
    void refusePatient();
    void clearHeader();

    bool enterStep(int col);
    bool codeStep();
    bool dosageStep();
    bool quantityStep();
    void afterStep(int col);
    void placeAgain();

    void saveRequest();
    void deleteRequest();
    void cancelRequest();
    void trail(const QString &text) const;
    QString patientTypeLetter() const;

    // What a grid row keeps beside its cells.
    struct RowState
    {
        bool quantityConfirmed = false;
        double priceIn = 0; // the item's in-patient price (central supply's confined amount)
    };
    RowState &state(int row);
    RowState stateOf(int row) const;

    SupplyPolicy m_policy;
    bool m_patientAccepted = false;
    QList<RowState> m_rows; // by grid row
    int m_exemptCols[8] = {};
    int m_colMaxLength[8] = {};
    bool m_numericCols[8] = {};
};

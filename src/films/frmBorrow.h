// frmBorrow: "Borrowed Films", lending the films of a request, or the
// patient's whole film folder, and recording their return.
#pragma once

#include "database/LoadedRecord.h"
#include "platform/forms/Form.h"

// Declares a window that ties together a request's patient fields, a borrowing group, a returning
// group and an exam grid. The request arrives through the RequestNum property. Handlers and
// widgets are public, while the layout builders, the loaded record and the mode flags stay
// private. m_loaded carries what was read of the borrowing through to the save, where it is
// compared.
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace forms {
class CheckBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmBorrow : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString RequestNum MEMBER RequestNum)
public:
    explicit frmBorrow(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;
    // Cancel is a reference, so a value written here goes back to the caller.
    void Form_Unload(int &Cancel) override;

    void LoadFolderExams();
    void FormatExamGrid();
    void MarkAllExams();
    void ShowFolderMarks();
    bool LookUpBorrower(const QString &code);
    bool LookUpReturner(const QString &code);

    void chkAll_Click();
    void grdExams_Click();
    void nameBox_GotFocus();
    void nameBox_LostFocus();
    // The key arguments of these handlers are references too: a handler can change the key its
    // caller goes on with.
    void txtBorrowedBy_KeyDown(int &KeyCode, int Shift);
    void txtReturnedBy_KeyDown(int &KeyCode, int Shift);
    void txtBorrowerCode_KeyPress(int &KeyAscii);
    void txtReturnedByCode_KeyPress(int &KeyAscii);
    void cmdSearchA_Click();
    void cmdSearchB_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    bool returnMode() const { return m_returnMode; }

    // A MEMBER property, so setProperty writes straight into this field and runs no code of the
    // form.
    QString RequestNum;

    QLabel *Labe6 = nullptr;
    QLabel *lblFileNum = nullptr;
    forms::TextBox *txtIDNum = nullptr;
    forms::TextBox *txtFileNum = nullptr;
    forms::TextBox *txtName = nullptr;
    forms::TextBox *txtAge = nullptr;
    forms::TextBox *txtSex = nullptr;
    forms::TextBox *txtBirthDate = nullptr;
    forms::TextBox *txtExam = nullptr;
    forms::TextBox *txtRequestDate = nullptr;
    forms::TextBox *txtRequestTime = nullptr;
    forms::TextBox *txtRequestNum = nullptr;
    QGroupBox *fraBorrow = nullptr;
    forms::TextBox *txtBorrowerCode = nullptr;
    QPushButton *cmdSearchA = nullptr;
    forms::TextBox *txtBorrowedBy = nullptr;
    forms::TextBox *txtLocation = nullptr;
    forms::TextBox *txtBorrowedDate = nullptr;
    forms::TextBox *txtBorrowedTime = nullptr;
    QGroupBox *fraReturn = nullptr;
    forms::TextBox *txtReturnedByCode = nullptr;
    QPushButton *cmdSearchB = nullptr;
    forms::TextBox *txtReturnedBy = nullptr;
    forms::TextBox *txtReturnDate = nullptr;
    forms::TextBox *txtReturnTime = nullptr;
    forms::CheckBox *chkAll = nullptr;
    forms::FlexGrid *grdExams = nullptr;
    QStatusBar *sbar = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    QGroupBox *buildPatientFrame();
    QGroupBox *buildBorrowFrame();
    QGroupBox *buildReturnFrame();
    QGroupBox *buildExamsFrame();
    void loadHeader(const QDateTime &now);
    void markRow(int row, bool marked);
    // KeyCode comes by value, unlike in the KeyDown handlers, so a change made here does not reach
    // them; the bool result has to tell them the outcome.
    bool pickName(forms::TextBox *box, int KeyCode);
    void note(const QString &text);

    // What the window loaded of the request's borrowing, compared at its save.
    database::LoadedRecord m_loaded;
    // Other classes can read this through returnMode() but have no setter for it.
    bool m_returnMode = false;
    bool m_firstActivation = false;
    bool m_requestFound = false;
};

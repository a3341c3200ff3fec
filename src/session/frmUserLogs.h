// frmUserLogs: the "User Logs Viewer". Lists a user's logins within days, for
// the current section, every section or the communication module, shows one
// login's trail, and prints the user-log report.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace forms {
class FlexGrid;
class MaskedEdit;
class OptionButton;
class TextBox;
} // namespace forms

class frmUserLogs : public forms::Form
{
    Q_OBJECT
public:
    explicit frmUserLogs(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;
    void optDepartment_Click(int Index);
    void cmdSearch_Click();
    void txtSearch_GotFocus();
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void txtSearch_KeyPress(int &KeyAscii);
    void gridLog_Click();
    void gridLog_KeyDown(int &KeyCode, int Shift);
    void gridLog_MouseUp(int Button, int Shift, int x, int y);
    void cmdClear_Click();
    void cmdPrint_Click();
    void cmdPrint1_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

    // Scope.
    forms::ControlArray<forms::OptionButton> optDepartment;
    forms::OptionButton *optAllDept = nullptr;
    forms::OptionButton *optCommu = nullptr;
    // Search.
    forms::TextBox *txtSearch = nullptr;
    forms::MaskedEdit *txtStartDate = nullptr;
    forms::MaskedEdit *txtEndDate = nullptr;
    QPushButton *cmdSearch = nullptr;
    // List and details.
    forms::FlexGrid *gridLog = nullptr;
    forms::TextBox *txtUserID = nullptr;
    forms::TextBox *txtName = nullptr;
    forms::TextBox *txtLogin = nullptr;
    forms::TextBox *txtLogout = nullptr;
    QPlainTextEdit *txtActivities = nullptr;
    QLabel *lblLogout = nullptr;
    // Commands.
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    // The print panel.
    QGroupBox *frPrint = nullptr;
    QFrame *Shape1 = nullptr;
    forms::OptionButton *optSelect = nullptr;
    forms::OptionButton *optAll = nullptr;
    forms::OptionButton *optUser = nullptr;
    QPushButton *cmdPrint1 = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    QWidget *buildScope();
    QWidget *buildSearch();
    QWidget *buildDetails();
    QWidget *buildPrintPanel();
    void connectHandlers();
    // The sixth value of the search: the communication module, every section,
    // or the current section.
    QString scopeValue() const;
    void setColumnWidths();
    void showDatesReadably();
    void clearDetails();
    void showDetails();
    // Moves to the first row whose first column begins with the pattern.
    void selectRowStartingWith(const QString &pattern);
    void printReport(const QString &mode, const QString &start, const QString &end);
};

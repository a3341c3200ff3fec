// frmSearchRequest: the request pick list of the request look-up. The user lists
// a section's requests by the patient's last name or by charge slip, ticks the
// requests of one charge slip and selects; with unified sections a department
// button switches the program's current section.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class ComboBox;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmSearchRequest : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(bool Valid READ Valid)
    Q_PROPERTY(QString ResultCode READ ResultCode)
    Q_PROPERTY(QString RequestNumbers READ RequestNumbers)
    Q_PROPERTY(QString chargeslip READ chargeslip)
    Q_PROPERTY(QString strRevenueID READ strRevenueID)
public:
    explicit frmSearchRequest(QWidget *parent = nullptr);

    // Input: set before showing.
    void setFormTitle(const QString &title) { m_formTitle = title; }
    void setCriteria(const QString &criteria) { m_criteria = criteria; }
    // The list procedure, called as procedure(search type, revenue code, text):
    // the search type "1" (last name) or "2" (charge slip) and the typed text are
    // bound values.
    void setQuery(const QString &procedure, const QString &revenueId);
    // With unified sections, the procedure the list runs for the current section
    // (gRevenueID at each search); empty: the Query's procedure.
    void setSP(const QString &procedure) { m_sp = procedure.trimmed(); }
    void setCancelMode(bool cancelMode) { m_cancelMode = cancelMode; }

    // Output, read after the window has closed. Valid and strRevenueID describe
    // this showing; ResultCode, RequestNumbers and chargeslip are the program's
    // last selection and keep their values until the next Select (also across
    // look-ups that find their request without the window).
    bool Valid() const { return m_valid; }
    QString strRevenueID() const { return m_strRevenueId; }
    QString ResultCode() const;
    QString RequestNumbers() const;
    QString chargeslip() const;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

    void SearchRequests();
    void FormatGrid();
    void cmdSearch_Click();
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_GotFocus();
    void grdTable_Click();
    void grdTable_MouseUp(int Button, int Shift, int x, int y);
    void cmdSelect_Click();
    void cmdClose_Click();
    void optDepartment_Click(int Index);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ComboBox *cmbSearch = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QGroupBox *Frame3 = nullptr;
    forms::TextBox *txtRefnum = nullptr;
    forms::TextBox *txtAccession = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment;
    forms::ControlArray<QLabel> lblMessage;

    // The tick flag of column 10 and the grid's columns.
    static constexpr int kFlagCol = 10;
    static constexpr int kCols = 11;

private:
    void buildLayout();
    void connectHandlers();
    void applyColorScheme();
    void markRow(int row, bool ticked);
    bool isTicked(int row) const;
    void clearSelectionBoxes();

    QString m_formTitle;
    QString m_criteria;
    QString m_procedure;
    QString m_queryRevenueId;
    QString m_sp;
    bool m_cancelMode = false;
    bool m_valid = false;
    QString m_strRevenueId;
    int m_lastToggled = 0;
};

// frmRequestPrinting: the section's queue of exam requests from the
// out-patient clinics; prints a request's form and marks it printed.
#pragma once

#include "platform/db/Row.h"
#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmRequestPrinting : public forms::Form
{
    Q_OBJECT
public:
    explicit frmRequestPrinting(QWidget *parent = nullptr);

    void Form_Load() override;

    void txtSearch_Change();
    void txtSearch_KeyPress(int &KeyAscii);
    void chkShow_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    // The additional-information panel (no command opens it).
    void lblOpenAddInfo_Click();
    void lblCloseAddInfo_Click();
    void Label12_Click();

    // The show-printed flag.
    bool showPrinted() const { return m_showPrinted; }

    forms::ComboBox *cboSearch = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::CheckBox *chkShow = nullptr;
    forms::FlexGrid *grdRequest = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *lblOpenAddInfo = nullptr;
    QFrame *frmAddInfo = nullptr;
    forms::TextBox *txtContactNum = nullptr;
    forms::TextBox *txtMedia = nullptr;
    forms::TextBox *txtCreatinine = nullptr;
    forms::TextBox *txtEKG = nullptr;
    forms::TextBox *txtOximeter = nullptr;
    forms::TextBox *txtParticular = nullptr;
    forms::TextBox *txtPrecaution = nullptr;
    forms::TextBox *txtRelevant = nullptr;
    QPushButton *lblCloseAddInfo = nullptr;
    QPushButton *Label12 = nullptr;

private:
    void buildLayout();
    QFrame *buildAddInfoPanel();
    void FormatRequestGrid();
    void LoadRequests();
    void LoadAdditionalInfo();
    void fillGrid(const db::Rows &rows, bool markPrinted);

    bool m_showPrinted = false;
};

// frmCashCommunication: the paid cash assessments of the current section; one
// is handed to assessment entry with its receipt number and item codes.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmCashCommunication : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString OrNumber READ OrNumber)
public:
    explicit frmCashCommunication(QWidget *parent = nullptr);

    // The receipt number of the row last processed.
    QString OrNumber() const { return m_orNumber; }

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void cmdClose_Click();

    void LoadListing(const QString &searchText);
    void InitListingGrid();
    void cmdSearch_Click();
    void txtSearch_KeyPress(int &KeyAscii);
    void cmdProcess_Click();
    void grdListing_DblClick();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::FlexGrid *grdListing = nullptr;
    QPushButton *cmdProcess = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void setListingWidths();

    QString m_orNumber;
};

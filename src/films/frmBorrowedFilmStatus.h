// frmBorrowedFilmStatus: "Borrowed Film Status", the section's borrowed film
// folders as returned, due or unreturned, searched by borrower, patient or
// request, with one borrowing and its folder in detail.
#pragma once

#include "platform/forms/Form.h"

#include <QIcon>

class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class ComboBox;
class FlexGrid;
class ListView;
class TextBox;
} // namespace forms

class frmBorrowedFilmStatus : public forms::Form
{
    Q_OBJECT
public:
    explicit frmBorrowedFilmStatus(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void txtSearch_KeyPress(int &KeyAscii);
    void lvwBorrowed_DblClick();
    void cmdView_Click();
    void cmdClose_Click();
    void cmdBack_Click();
    void cmdCloseA_Click();

    // The status key of a list item (1-based): "Returned", "Due" or "UnReturned".
    QString itemStatus(int index) const;

    QGroupBox *frmList = nullptr;
    forms::ListView *lvwBorrowed = nullptr;
    forms::ComboBox *cmbSearch = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdCloseA = nullptr;
    QLabel *imgReturned = nullptr;
    QLabel *imgUnReturned = nullptr;
    QLabel *imgDue = nullptr;
    QGroupBox *fmeBorrowedFilm = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtPatientName = nullptr;
    forms::TextBox *txtRequestNum = nullptr;
    forms::TextBox *txtProcedure = nullptr;
    QLabel *lblFileNumber = nullptr;
    forms::TextBox *txtBorrowedBy = nullptr;
    forms::TextBox *txtBorrowedDate = nullptr;
    forms::TextBox *txtReturnedBy = nullptr;
    forms::TextBox *txtReturnedDate = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;
    QGroupBox *fmeFolder = nullptr;
    forms::FlexGrid *grdFolder = nullptr;
    QPushButton *cmdBack = nullptr;

private:
    void buildLayout();
    QGroupBox *buildDetailPanel();
    void fillList(const QString &mode, const QString &criteria);
    void loadFolder(const QString &requestNum);
    void note(const QString &text);

    QIcon m_returned;
    QIcon m_unreturned;
    QIcon m_due;
};

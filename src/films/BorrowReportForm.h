// The two option windows of the borrowed and returned films reports: the
// order of the report, then View runs its template for the current section.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace films {

class BorrowReportForm : public forms::Form
{
    Q_OBJECT
public:
    struct Design
    {
        QString objectName;
        QString caption;
        QString title;
        QString templateName; // in the Reports folder
        QString viewerCaption;
        QStringList sortCaptions; // option 0 first; the index gives the letter
        bool sortTwice = false;   // the sort letter passed a second time
    };

    explicit BorrowReportForm(Design design, QWidget *parent = nullptr);

    void Form_Load() override;
    void cmdView_Click();
    void cmdClose_Click();
    // Runs the template in the order of the letter ("A" patient name, ...).
    void RunReport(const QString &sortCode);
    // The values the template gets, in order.
    QVariantList reportValues(const QString &sortCode) const;
    // The letter of the selected option.
    QString selectedSortCode() const;

    forms::ControlArray<forms::OptionButton> optSort;
    QLabel *Label6 = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    Design m_design;
};

} // namespace films

// frmBorrowReport: "Borrowed Films Report Options".
class frmBorrowReport : public films::BorrowReportForm
{
    Q_OBJECT
public:
    explicit frmBorrowReport(QWidget *parent = nullptr);
};

// frmReturnReport: "Returned Films Report Options".
class frmReturnReport : public films::BorrowReportForm
{
    Q_OBJECT
public:
    explicit frmReturnReport(QWidget *parent = nullptr);
};

// frmEditAppointment, "List of Appointment": the section's appointments (SHOW
// mode) or those found by patient name (EDIT mode), marked present or revoked,
// or opened for editing in the entry window.
#pragma once

#include "platform/db/Row.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class ListView;
class TextBox;
} // namespace forms

class frmEditAppointment : public forms::Form
{
    Q_OBJECT
public:
    explicit frmEditAppointment(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    // The EDIT-mode loader (the name search) and the SHOW-mode one (the
    // section's appointments).
    void Init_Grid();
    void Get_Appointment();
    void Command1_Click();
    void lstAppointment_ItemClick(int Index);
    void lstAppointment_ColumnClick(int ColumnIndex);
    void cmdPresent_Click();
    void cmdRevoke_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::TextBox *txtName = nullptr;
    QPushButton *Command1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::ListView *lstAppointment = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdPresent = nullptr;
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();
    void layOutColumns(const QString &lastHeader, int lastWidth);
    QString confirmedNumber(const QString &question) const;
    void fillList(const db::Rows &rows, const QString &dateField, bool withRecorder);
    void selectionChanged();
    QString selectedNumber() const;
    void noLongerBooked();

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};

// frmSearchRadTechRMaster: the "Search Radiologist" pick list of the request
// master. The caller sets SearchText and shows it modally; after Select the
// result properties RadsName and RadsCode hold the chosen row and Selected
// is true; after Close Selected is false and both are empty.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmSearchRadTechRMaster : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString SearchText READ SearchText WRITE setSearchText)
    Q_PROPERTY(QString RadsName READ RadsName)
    Q_PROPERTY(QString RadsCode READ RadsCode)
    Q_PROPERTY(bool Selected READ Selected)
public:
    explicit frmSearchRadTechRMaster(QWidget *parent = nullptr);

    QString SearchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString RadsName() const { return m_radsName; }
    QString RadsCode() const { return m_radsCode; }
    // True after Select, false after Close.
    bool Selected() const { return m_selected; }

    void Form_Load() override;
    void SearchList();
    void cmdSearch_Click();
    void txtSearch_Change();
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void cmdSelect_Click();
    void grdSelect_DblClick();
    void cmdClose_Click();

    QLabel *Label6 = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::FlexGrid *grdSelect = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void layOutGrid(const QString &header);

    QString m_searchText;
    QString m_radsName;
    QString m_radsCode;
    bool m_selected = false;
};

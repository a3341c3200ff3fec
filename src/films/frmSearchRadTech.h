// frmSearchRadTech: "Search Radiographer", the pick list of radiologic
// technologists opened from the radiographer box of the film inventory and
// films-released windows. It hands the chosen code and name back as result
// properties; the caller its indicator names writes them into its own box
// and label.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmSearchRadTech : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString SearchText READ SearchText WRITE setSearchText)
    Q_PROPERTY(bool Selected MEMBER Selected)
    Q_PROPERTY(QString Code MEMBER Code)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Indicator READ Indicator)
public:
    explicit frmSearchRadTech(QWidget *parent = nullptr);

    QString SearchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    // The caption of lblIndicator: the caller's name, or empty for the film
    // inventory window.
    QString Indicator() const;

    void Form_Load() override;
    void Search();
    void SelectRow();
    void cmdClose_Click();
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void txtSearch_KeyPress(int &KeyAscii);
    void grdSelect_KeyPress(int &KeyAscii);

    // Results: Selected is true once a row was chosen; Code and Name are its.
    bool Selected = false;
    QString Code;
    QString Name;

    QLabel *lblIndicator = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::FlexGrid *grdSelect = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();

    QString m_searchText;
};

// frmSearchFormFormats: the pick list of result formats, or of the section's
// films, limited by the caller's current code; hands the chosen code and name
// back through its properties.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmSearchFormFormats : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSearchFormFormats(QWidget *parent = nullptr);

    // Set by the caller before every opening, read back after it closes.
    // "FILMS" (exactly) lists films, anything else result formats.
    QString Criteria;
    QString FormatID;
    QString FormatName;

    void Form_Load() override;
    void LoadList();
    void cmdSelect_Click();
    void grdDispWindow_DblClick();
    void cmdCancel_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label1 = nullptr;
    forms::TextBox *txtSearchStr = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::FlexGrid *grdDispWindow = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();
};

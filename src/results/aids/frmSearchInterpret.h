// frmSearchInterpret: "Coded Interpretation", the section's coded
// interpretations filtered by a typed description, the exam, the radiologist
// and the patient's sex, with a preview; in its retrieve role Select adds the
// chosen interpretation to a result window's text.
#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;
class frmResultEntry;

namespace forms {
class CheckBox;
class FlexGrid;
class TextBox;
} // namespace forms

namespace richtext {
class RichTextBox;
}

class frmSearchInterpret : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString SearchCaption READ searchCaption WRITE setSearchCaption)
    Q_PROPERTY(QString Query READ Query WRITE setQuery)
    Q_PROPERTY(QString Criteria READ Criteria WRITE setCriteria)
    Q_PROPERTY(QString ResultCode READ ResultCode)
    Q_PROPERTY(bool Valid READ Valid)

public:
    explicit frmSearchInterpret(QWidget *parent = nullptr);

    QString searchCaption() const { return m_searchCaption; }
    void setSearchCaption(const QString &v) { m_searchCaption = v; }
    // Kept, read back as empty texts.
    QString Query() const { return {}; }
    void setQuery(const QString &v) { m_query = v; }
    QString Criteria() const { return {}; }
    void setCriteria(const QString &v) { m_criteria = v; }
    QString ResultCode() const { return {}; }
    bool Valid() const { return m_valid; }

    // The result window Select writes into in the retrieve role; without one,
    // the result window's shared instance when there is one.
    QPointer<frmResultEntry> ResultWindow;

    void Form_Load() override;
    void Form_Activate() override;
    void SearchList();
    void ShowPreview();
    void FormatList();
    void txtSearchStr_KeyPress(int &KeyAscii);
    void txtSearchStr_KeyDown(int &KeyCode, int Shift);
    void txtSearchStr_Change();
    void txtSearchStr_GotFocus();
    void grdDispWindow_RowColChange();
    void grdDispWindow_KeyDown(int &KeyCode, int Shift);
    void grdDispWindow_DblClick();
    void chkViewAll_Click();
    void chkAutoSearch_Click();
    void cmdRadio_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();

    QLabel *lblHospital = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *Label9 = nullptr;
    forms::TextBox *txtRadioID = nullptr;
    forms::TextBox *txtRadio = nullptr;
    QPushButton *cmdRadio = nullptr;
    forms::TextBox *txtSearchStr = nullptr;
    forms::CheckBox *chkAutoSearch = nullptr;
    forms::CheckBox *chkViewAll = nullptr;
    QFrame *fraDispWinFrame = nullptr;
    forms::FlexGrid *grdDispWindow = nullptr;
    QLabel *lblTotalCap = nullptr;
    QLabel *lblTotal = nullptr;
    QLabel *Label1 = nullptr;
    // The preview shows the interpretation formatted, read-only.
    richtext::RichTextBox *lblPrevInter = nullptr;
    QLabel *lblExamID = nullptr;
    QLabel *lblGender = nullptr;
    QLabel *lblIndicator = nullptr;
    QLabel *lblHelpTip = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();

    QString m_searchCaption;
    QString m_query;
    QString m_criteria;
    bool m_valid = false;
    bool m_typing = false;
    bool m_autoSearch = false;
};

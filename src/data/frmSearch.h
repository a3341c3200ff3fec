// frmSearch: the generic pick list. A look-up that cannot resolve the typed
// text to one row hands it a caption, the typed text and a list query with a
// slot for that text; the user narrows the list by typing and picks a row, whose
// second column comes back as ResultCode.
#pragma once

#include "data/SearchQuery.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmSearch : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSearch(QWidget *parent = nullptr);

    // Input: set before showing. The query runs with the criteria in its slot,
    // at opening and after each change the user types.
    void setSearchCaption(const QString &caption) { m_searchCaption = caption; }
    void setQuery(const lookups::SearchQuery &query) { m_query = query; }
    void setCriteria(const QString &criteria) { m_criteria = criteria; }

    // Output: read after the window has closed. Valid only when Select closed it;
    // ResultCode is list column 2 of the picked row.
    bool Valid() const { return m_valid; }
    QString ResultCode() const { return m_resultCode; }

    // The criteria the list was last run with (for tests).
    QString lastCriteria() const { return m_criteria; }
    // The data rows of the list.
    int dataRows() const { return m_dataRows; }

    void Form_Load() override;
    void Form_Activate() override;

    void RefreshList();
    void txtSearchStr_GotFocus();
    void txtSearchStr_KeyDown(int &KeyCode, int Shift);
    void txtSearchStr_KeyPress(int &KeyAscii);
    void txtSearchStr_Change();
    void grdDispWindow_RowColChange();
    void grdDispWindow_KeyPress(int &KeyAscii);
    void grdDispWindow_DblClick();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void cmdRegister_Click();

    QFrame *Shape2 = nullptr;
    QLabel *imgTitle = nullptr;
    QLabel *lblHospital = nullptr;
    QLabel *lblSTitle = nullptr;
    forms::TextBox *txtSearchStr = nullptr;
    forms::CheckBox *chkAutoSearch = nullptr;
    QGroupBox *fraDispWinFrame = nullptr;
    forms::FlexGrid *grdDispWindow = nullptr;
    QLabel *lblTotalCap = nullptr;
    QLabel *lblTotal = nullptr;
    QLabel *imgHelpTip = nullptr;
    QLabel *lblHelpTip = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdRegister = nullptr;

private:
    void buildLayout();
    void connectHandlers();
    void applyColorScheme();

    QString m_searchCaption;
    lookups::SearchQuery m_query;
    QString m_criteria;
    QString m_resultCode;
    bool m_valid = false;
    int m_dataRows = 0;
    // Set by a key pressed in the search box, taken by the next change of its
    // text: only typed text runs the query again.
    bool m_typing = false;
    // While the list is filled, moving its current cell copies nothing into the
    // search box, so the text being typed stays as typed.
    bool m_refreshing = false;
};

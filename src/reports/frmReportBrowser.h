// frmReportBrowser: the department's report menu. Six toolbar buttons each open
// a panel of report buttons; a report button hands its code to a report dialog
// and shows it modally. One instance, shown modeless; Close only hides it. The
// rights and site rules reach its buttons through CommandStates.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "reports/ReportBrowserLayout.h"

#include <QHash>

class QFrame;
class QLabel;
class QPushButton;
class QPlainTextEdit;
class QToolButton;

namespace forms {
class OptionButton;
class TextBox;
} // namespace forms

// A button a user can press now, and what it hands over.
struct BrowserReach
{
    QString control;
    QString window; // "frmDateRange", "frmDaily", "PrintExamList", ...
    QString code;
    friend bool operator==(const BrowserReach &, const BrowserReach &) = default;
};

class frmReportBrowser : public forms::Form
{
    Q_OBJECT

public:
    explicit frmReportBrowser(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Activate() override;

    void btnMenu1_Click(int Index);
    void cmdRadReport_Click(int Index);
    void cmdRadReport_MouseMove(int Index);
    void optDepartment_Click(int Index);
    void cmdStatisticalReports_Click();
    void cmdUltrasound_Click();
    void cmdXrayFilmConsump_Click();
    void cmdClose_Click();
    // Presses a report button of any panel by its control name.
    void pressButton(const QString &control);

    void HideReportPanels();
    void HideSubPanels();
    void HideDetailPanels();
    void PrintExamList();

    // The buttons the user can reach as the window stands: its toolbar button
    // is shown and enabled, the button is shown and enabled and its top lies
    // inside its panel's height (a sub-panel counts when its opener is reached).
    QList<BrowserReach> reachableButtons() const;

    // A report button or panel by name (the arrays by "cmdRadReport(7)").
    QPushButton *button(const QString &control) const;
    QFrame *panel(const QString &name) const;

    int CurrentMenuIndex = -1;

    QFrame *Shape6 = nullptr;
    forms::ControlArray<QLabel> lblLabel;
    forms::ControlArray<QLabel> Label1;
    forms::ControlArray<forms::OptionButton> optDepartment;
    QFrame *pctReports = nullptr;
    forms::ControlArray<QToolButton> btnMenu1;
    QPushButton *cmdClose = nullptr;
    QFrame *Picture1 = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    forms::ControlArray<QPushButton> cmdRadReport;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the panel over its neighbours.
    void showPanel(QFrame *shown);
    void buildLayout();
    void connectHandlers();
    void handOff(const reports::BrowserButton &b);
    void showSectionSet();
    void fillSectionOptions();
    bool toolbarReached(int index) const;
    bool panelReached(const QString &name) const;
    bool buttonReached(const reports::BrowserButton &b) const;
    QFrame *toolbarPanel(int index) const;
    void greyReportsWithoutData();

    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QFrame *> m_panels;
    bool m_filling = false;
};

// frmMammoRep: "  Radiologic Reports", a small menu of report buttons, with
// the mammography and "XR, US, CT" tabs of two sites. Each button hands its code
// to the date-range dialog (or the daily dialog) and shows it modally.
#pragma once

#include "platform/forms/Form.h"

#include <QList>

class QPushButton;
class QTabWidget;

class frmMammoRep : public forms::Form
{
    Q_OBJECT

public:
    explicit frmMammoRep(QWidget *parent = nullptr);

    void Form_Load() override;

    void cmdBAXUDailySummary_Click();
    void cmdAudit_Click();
    // "Statistical Report (Pay && Charity)": the statistics by rate class.
    void Command17_Click();
    // Every other button with an action: hands its code to the date-range dialog.
    void HandCode(const QString &code);

    // The buttons with an action and the code each hands over (tests).
    QList<std::pair<QPushButton *, QString>> codedButtons() const;

    QPushButton *cmdBAXUDailySummary = nullptr;
    QPushButton *cmdPCensus = nullptr;
    QPushButton *Command15 = nullptr;
    QPushButton *Command16 = nullptr;
    QPushButton *Command14 = nullptr;
    QPushButton *Command18 = nullptr;
    QPushButton *Command17 = nullptr;

    QTabWidget *SSTabWUL = nullptr;
    QPushButton *cmdAudit = nullptr;
    QPushButton *cmdIncome = nullptr;
    QPushButton *cmdDiagnostic = nullptr;
    QPushButton *cmdProfFee = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *mnuMonthlyIncome = nullptr;
    QPushButton *mnuMonthlyDiagnostic = nullptr;
    QPushButton *mnuReportProfessional = nullptr;

    QTabWidget *SSTabDOVRAN = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

private:
    void buildLayout();
    void connectHandlers();
    QList<std::pair<QPushButton *, QString>> m_codes;
};

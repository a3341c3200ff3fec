// frmSymbols: the pick list of seventeen symbols for the result text. The
// symbol pointed at or double-clicked is its result, "" after Close.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

class frmSymbols : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString Symbol READ Symbol)
public:
    explicit frmSymbols(QWidget *parent = nullptr);

    QString Symbol() const { return m_symbol; }

    void Label1_MouseMove(int Index);
    void Label1_DblClick(int Index);
    void cmdSelect_Click();
    void Command1_Click();

    QLabel *lblBand = nullptr;
    QLabel *lblHint = nullptr;
    forms::ControlArray<QLabel> Label1;
    QPushButton *cmdSelect = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void highlight(int index);

    QString m_symbol;
};

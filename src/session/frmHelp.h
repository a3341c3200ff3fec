// frmHelp: "Shortcut Keys", the function keys of the main screen and of result
// entry on two tabs.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QTabWidget;

class frmHelp : public forms::Form
{
    Q_OBJECT
    // The tab shown: 0 the main screen, 1 result entry.
    Q_PROPERTY(int Tab READ Tab WRITE setTab)
public:
    explicit frmHelp(QWidget *parent = nullptr);

    int Tab() const;
    void setTab(int tab);

    QTabWidget *SSTab1 = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The late-charge windows on the demo hospital, signed in as the demo
// administrator in the X-ray section: the fixture of their tests, with the
// clerk's keys in the charge grid (a text typed into the entry box and Enter
// or Esc) and the grid read back as text.
#pragma once

#include "MainWindowFixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "requests/receivables/frmReceivableSearch.h"
#include "state/AppDb.h"

#include <QApplication>
#include <QKeyEvent>

namespace receivabletest {

class ReceivableTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(QStringLiteral("frmReceivableSearch"),
                              [] { return std::make_unique<frmReceivableSearch>(); });
        startAs(QStringLiteral("9001"));
    }
    void TearDown() override
    {
        forms::unregisterWindow(QStringLiteral("frmReceivableSearch"));
        MainWindowTest::TearDown();
    }

    // The late-charge window of a billed visit, its header filled as the search
    // fills it, shown and activated.
    std::unique_ptr<frmReceivableEntry> open(const QString &idNum)
    {
        auto w = std::make_unique<frmReceivableEntry>();
        w->load();
        w->txtOPDNo->setText(idNum);
        w->txtAdmNo->setText(idNum);
        showActive(*w);
        return w;
    }
    // A mark-up column of the section's set-up row.
    void setSetup(const QString &section, const QString &column, const QString &value)
    {
        db().execute(QStringLiteral("UPDATE radiology.tbRadioSetup SET ") + column
                         + QStringLiteral(" = ? WHERE Department = ?"),
                     {value, section});
    }

    static void showActive(forms::Form &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activate();
    }
    static void key(QWidget *target, int qtKey, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
    }
    static void enter(frmReceivableEntry &w)
    {
        key(w.txtEntry, Qt::Key_Return, QStringLiteral("\r"));
    }
    static void escape(frmReceivableEntry &w)
    {
        key(w.txtEntry, Qt::Key_Escape, QStringLiteral("\x1b"));
    }
    // Types the text over the cell under the entry box, then Enter.
    static void type(frmReceivableEntry &w, const QString &text)
    {
        ASSERT_TRUE(w.txtEntry->isVisible()) << "no entry box at column " << w.grdTable->Col();
        w.txtEntry->setText(text);
        enter(w);
    }
    static void go(frmReceivableEntry &w, int row, int col)
    {
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(col);
        w.grdTable_EnterCell();
    }
    static std::pair<int, int> at(const frmReceivableEntry &w)
    {
        return {w.grdTable->Row(), w.grdTable->Col()};
    }
    static QStringList line(frmReceivableEntry &w, int row, std::initializer_list<int> columns)
    {
        QStringList out;
        for (const int c : columns) {
            out << w.grdTable->TextMatrix(row, c);
        }
        return out;
    }
};

} // namespace receivabletest

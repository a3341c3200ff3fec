// The out-patient request window on the demo hospital, signed in as the demo
// administrator in the X-ray section: the fixture of the window's tests, with
// the clerk's keys (a text typed into the entry box and Enter or Esc) and the
// grid read back as text.
#pragma once

#include "MainWindowFixture.h"
#include "PickingDrugList.h"
#include "platform/components/Credentials.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/outpatient/frmOutPatient.h"
#include "state/AppDb.h"
#include "state/RadioSetup.h"
#include "PdfForms.h"

#include <QApplication>
#include <QKeyEvent>

namespace outpatienttest {

using chargeforms::PdfForms;

// What the program sends on its connection while the object lives: the callers'
// own statements and procedure calls, not those the procedures send in turn.
class SentStatements
{
public:
    SentStatements()
    {
        appDb().setStatementObserver([this](const db::SentStatement &s) {
            if (s.procedureDepth == 0) {
                sent << s;
            }
        });
    }
    ~SentStatements() { appDb().setStatementObserver({}); }
    SentStatements(const SentStatements &) = delete;
    SentStatements &operator=(const SentStatements &) = delete;

    // Each procedure call by its name as sent, and each statement that writes by
    // its verb and table ("INSERT inventory.tbInvStockCard"); reads are left out.
    QStringList writes() const
    {
        QStringList out;
        for (const db::SentStatement &s : sent) {
            if (s.kind == db::SentStatement::Kind::Call) {
                out << s.text;
                continue;
            }
            const QStringList words = s.text.simplified().split(u' ');
            const QString verb = words.value(0).toUpper();
            if (verb == QStringLiteral("INSERT") || verb == QStringLiteral("DELETE")) {
                out << verb + u' ' + words.value(2); // INSERT INTO t, DELETE FROM t
            } else if (verb == QStringLiteral("UPDATE")) {
                out << verb + u' ' + words.value(1);
            }
        }
        return out;
    }
    // The arguments of every call of the procedure, in order.
    QList<QVariantList> callsOf(const QString &procedure) const
    {
        QList<QVariantList> out;
        for (const db::SentStatement &s : sent) {
            if (s.kind == db::SentStatement::Kind::Call && s.text == procedure) {
                out << s.args;
            }
        }
        return out;
    }

    QList<db::SentStatement> sent;
};

class OutPatientTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(QStringLiteral("frmOutPatient"),
                              [] { return std::make_unique<frmOutPatient>(); });
        startAs(QStringLiteral("9001"));
    }
    void TearDown() override
    {
        forms::unregisterWindow(QStringLiteral("frmOutPatient"));
        MainWindowTest::TearDown();
    }

    // The window opened directly (not through an opener) for a registration.
    std::unique_ptr<frmOutPatient> open(const QString &idNum, bool ward = false,
                                        const QString &item = {})
    {
        auto made = forms::createWindow(QStringLiteral("frmOutPatient"));
        std::unique_ptr<frmOutPatient> w(static_cast<frmOutPatient *>(made.release()));
        forms::setInput(*w, QStringLiteral("NursingRequest"), ward);
        forms::setInput(*w, QStringLiteral("IdNum"), idNum);
        forms::setInput(*w, QStringLiteral("ItemID"), item);
        w->load();
        w->txtOPDNo->setText(idNum);
        showActive(*w);
        return w;
    }

    // The section asks for the administrator override, and the clerk 1001 may
    // give it while the administrator 9001 is signed in: the acting employee and
    // the signed-in one differ.
    void requireOverrideBy1001()
    {
        auto clerk = credentials::findEmployee(db(), QStringLiteral("1001"));
        ASSERT_TRUE(clerk.has_value());
        credentials::saveEmployee(db(),
                                  *clerk,
                                  {QStringList{QStringLiteral("IMG"), QStringLiteral("00")},
                                   QStringList{QStringLiteral("S"), QStringLiteral("1")},
                                   QStringList{QStringLiteral("30")}});
        gLoginID = true;
    }

    static void showActive(frmOutPatient &w)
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
    // Types the text over the cell under the entry box, then Enter.
    static void type(frmOutPatient &w, const QString &text)
    {
        ASSERT_TRUE(w.txtEntry->isVisible()) << "no entry box at column " << w.grdTable->Col();
        w.txtEntry->setText(text);
        key(w.txtEntry, Qt::Key_Return, QStringLiteral("\r"));
    }
    static void enter(frmOutPatient &w) { key(w.txtEntry, Qt::Key_Return, QStringLiteral("\r")); }
    static void go(frmOutPatient &w, int row, int col)
    {
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(col);
        w.grdTable_EnterCell();
    }
    static std::pair<int, int> at(const frmOutPatient &w)
    {
        return {w.grdTable->Row(), w.grdTable->Col()};
    }
    // The cells of a line, by column.
    static QStringList line(frmOutPatient &w, int row, std::initializer_list<int> columns)
    {
        QStringList out;
        for (const int c : columns) {
            out << w.grdTable->TextMatrix(row, c);
        }
        return out;
    }
};

} // namespace outpatienttest

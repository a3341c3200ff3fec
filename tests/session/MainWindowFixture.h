// The main window on the demo hospital, started through its real sign-in: the
// fixture of the main window's tests.
#pragma once

#include "data/frmSearch.h"
#include "database/demo/DemoHospital.h"
#include "database/demo/DemoUsers.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/devices/IdleSource.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "results/entry/frmResultEntry.h"
#include "session/HelperObjects.h"
#include "session/SelfUpdate.h"
#include "session/frmMain.h"
#include "state/CurrentUser.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/TemporarySettings.h"
#include "worklist/frmStatusPatientList.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace mainwindowtest {

using testsupport::kDemoPassword;
inline const QString kTitle = QStringLiteral("Rudozudazo Vidozev Evizuv");

// A modal step that signs `code` in to a sign-in dialog.
inline forms::test::ModalScript::Step signingIn(const QString &code)
{
    return [code](forms::Form &f) {
        signintest::signInWith(static_cast<components::LoginDialog &>(f), code, kDemoPassword);
    };
}

inline forms::test::ModalScript::Step cancelling()
{
    return [](forms::Form &f) { static_cast<components::LoginDialog &>(f).cmdCancel->click(); };
}

// The workstation's idle time as the test sets it: the tick now and the tick of
// the last key or mouse input.
class FakeIdle : public devices::IdleSource
{
public:
    quint32 now = 0;
    quint32 last = 0;
    quint32 TickCount() override { return now; }
    quint32 LastInputTick() override { return last; }
    void idleFor(quint32 ms) { now = last + ms; }
};

// The search window's row that holds the text in any column; -1 for none.
inline int rowHolding(const frmSearch &w, const QString &text)
{
    for (int r = 1; r < w.grdDispWindow->Rows(); ++r) {
        for (int c = 0; c < w.grdDispWindow->Cols(); ++c) {
            if (w.grdDispWindow->TextMatrix(r, c).trimmed() == text) {
                return r;
            }
        }
    }
    return -1;
}

// A pending request of a section open in a result window as the worklist opens
// it, deleted when it closes. The result window must be registered.
inline QPointer<frmResultEntry> openResultWindow(db::Connection &c,
                                                 const QString &requestNum,
                                                 const QString &revenueID,
                                                 const QString &hospNum,
                                                 const QString &status)
{
    std::unique_ptr<forms::Form> owned = forms::createWindow(QStringLiteral("frmResultEntry"));
    QPointer<frmResultEntry> entry = qobject_cast<frmResultEntry *>(owned.release());
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->setProperty("propRequestnum", requestNum);
    entry->setProperty("propRevenueID", revenueID);
    entry->setProperty("propGType",
                       c.scalar(QStringLiteral("SELECT Gtype FROM radiology.tbRadiologyRevenues"
                                               " WHERE RevenueID = ?"),
                                {revenueID})
                           .toText());
    entry->setProperty("PropHospNum", hospNum);
    entry->setProperty("PropRequestStatus", status);
    entry->setProperty("PropProcedureDate", QString());
    entry->showModeless();
    return entry;
}

// The visit picked in the next out-patient search, as the clerk picks it.
inline void pickVisit(forms::test::ModalScript &modals, const QString &visit)
{
    modals.on<frmSearch>([visit](frmSearch &s) {
        const int row = rowHolding(s, visit);
        ASSERT_GT(row, 0) << "the visit is not listed";
        s.grdDispWindow->setRow(row);
        s.cmdSelect->click();
    });
}

// The worklist's one row showing the section's request, chosen as the
// radiologist chooses it (Select Patient).
inline void chooseWorklistRow(frmStatusPatientList &w,
                              const QString &hospNum,
                              const QString &item,
                              const QString &request,
                              const QString &section)
{
    forms::FlexGrid &grid = *w.grdRequest;
    grid.setRows(2);
    grid.setCols(std::max(grid.Cols(), 25));
    const std::pair<int, QString> row[] = {{1, QStringLiteral("X")},
                                           {5, hospNum},
                                           {7, item},
                                           {16, request},
                                           {17, section}};
    for (const auto &[col, text] : row) {
        grid.setTextMatrix(1, col, text);
    }
    grid.setRow(1);
    grid.setRowSel(1);
    w.cmdSelectPatient->click();
}

// The sign-in opens a connection of its own: an SQLite folder, or PostgreSQL.
// The database starts as the demo hospital with its employees, each with
// kDemoPassword.
class MainWindowTest : public testsupport::DbTest
{
public:
    using DbTest::db;

protected:
    bool shareable() const override { return true; }
    // The demo hospital and its employees, copied from a template.
    const testsupport::TestSchema *schema() const override { return &testsupport::demoSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        Session::setUserFactory([this] {
            return std::make_unique<clsCurrentUser>([this] {
                auto c = database().openAnother();
                c->pinClock(testsupport::kPinnedNow);
                return c;
            });
        });
        HelperObjects::registerProgramComponents();
        m_main = std::make_unique<frmMain>();
        m_ends = 0;
        m_main->endProgram = [this](int exitStatus) {
            ++m_ends;
            m_exitStatus = exitStatus;
        };
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            m_main.reset();
            Session::setUserFactory({});
            ModFunc::setCommandStarter({});
        }
        DbTest::TearDown();
    }

    frmMain &main() { return *m_main; }

    // Starts the program with the sign-in of `code`.
    void startAs(const QString &code)
    {
        forms::test::ModalScript modal;
        modal.on(QStringLiteral("LoginDialog"), signingIn(code));
        main().load();
    }
    // Starts the program as the demo's administrator, on a workstation that
    // may change exams and their prices.
    void startAsPriceKeeper()
    {
        startAs(QStringLiteral("9001"));
        store::SaveSetting(QStringLiteral("TORVIKRADIOLOGY"), QStringLiteral("UPDATEPROCPRICE"),
                           QStringLiteral("ISENABLED"), QStringLiteral("1"));
    }
    bool timersOn() const
    {
        return m_main->tmrTimer->isActive() && m_main->tmrIdle->isActive()
               && m_main->tmrNotice->isActive() && m_main->TimerLightAppt->isActive();
    }

    signintest::CheapHashes m_cheap;
    forms::test::TemporarySettings m_settings;
    std::unique_ptr<frmMain> m_main;
    int m_ends = 0;
    int m_exitStatus = -1; // what the program ended with; -1 while it runs
};

} // namespace mainwindowtest

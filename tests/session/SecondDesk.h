// A second workstation beside the first, for the tests of two desks at one
// request: the same clerk signed in there on a connection of its own, which
// the windows and the components use while steps run at it. Inside those
// steps, otherDesk() runs steps back at the first desk.
#pragma once

#include "MainWindowFixture.h"
#include "platform/components/clsCurrentUser.h"
#include "state/CurrentUser.h"

#include <QScopeGuard>

#include <functional>
#include <memory>

namespace mainwindowtest {

class SecondDesk
{
public:
    explicit SecondDesk(QString employee = QStringLiteral("9001"))
        : m_employee(std::move(employee))
    {}

    // Runs the steps at the other desk than the one working now, then comes
    // back; the first call signs the clerk in at the second desk.
    void otherDesk(const std::function<void()> &steps)
    {
        if (!m_user) {
            m_user = Session::newCurrentUser();
            m_user->PasswordDeptCode = QStringLiteral("IMG");
            forms::test::ModalScript modal;
            modal.on(QStringLiteral("LoginDialog"), signingIn(m_employee));
            m_user->ShowMain();
            if (!m_user->hasSQLConnection()) {
                ADD_FAILURE() << "the second desk could not sign in";
                return;
            }
        }
        const auto swapDesks = [this] {
            std::swap(gCurrentUser, m_user);
            Session::connectProgramToCurrentUser();
        };
        swapDesks();
        const auto back = qScopeGuard(swapDesks);
        steps();
    }

private:
    QString m_employee;
    std::unique_ptr<clsCurrentUser> m_user;
};

} // namespace mainwindowtest

// The administrator login component: asks someone to sign in and tells the
// caller whether that person holds the department, right and employee-right
// codes it asked for. The caller writes the four texts before every ShowMain,
// then reads Valid and employeecode.
#pragma once

#include "platform/components/ServiceComponents.h"

#include <QString>

#include <functional>

namespace db {
class Connection;
}

class clsAdminLogin : public components::Component
{
public:
    // Gives the connection the sign-in is checked on; it must stay open while
    // ShowMain runs.
    using ConnectionSource = std::function<db::Connection &()>;

    explicit clsAdminLogin(ConnectionSource source);

    QString PasswordDeptCode;  // department code the person must hold
    QString PasswordRightCode; // library right the person must hold
    QString employeerightcode; // employee right the person must hold
    QString Passwordtitle;     // caption of the dialog

    // Shows the dialog modally; one OK or Cancel closes it. Valid is then True
    // exactly when the typed code and password signed in a person holding the
    // three codes, and employeecode holds that person's code (empty otherwise).
    // A database failure during the check closes the dialog and is thrown here,
    // for the caller's handler.
    void ShowMain();

    bool Valid() const { return m_valid; }
    QString employeecode() const { return m_employeeCode; }

private:
    ConnectionSource m_source;
    bool m_valid = false;
    QString m_employeeCode;
};

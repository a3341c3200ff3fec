/*
 * Runs one modal sign-in: the dialog's callback checks the typed code and password through
 * credentials::signIn, and ShowMain leaves the result in members or rethrows what the check threw.
 */
#include "platform/components/clsAdminLogin.h"

#include "platform/components/Credentials.h"
#include "platform/components/LoginDialog.h"

#include <exception>

using namespace Qt::StringLiterals;

clsAdminLogin::clsAdminLogin(ConnectionSource source)
    : m_source(std::move(source))
{}

void clsAdminLogin::ShowMain()
{
    // Cleared first, so a cancel or a failure leaves no earlier person's result behind.
    m_valid = false;
    m_employeeCode.clear();
    std::exception_ptr failure;
    components::LoginDialog dialog(
        Passwordtitle, [&](const QString &code, const QString &password) {
            using Outcome = components::LoginDialog::Outcome;
            try {
                const auto person
                    = credentials::signIn(m_source(),
                                          code,
                                          password,
                                          {PasswordDeptCode, PasswordRightCode, employeerightcode});
                if (person) {
                    m_valid = true;
                    m_employeeCode = person->code;
                    return Outcome::SignedIn;
                }
            } catch (...) {
                failure = std::current_exception();
            }
            // An empty person and a caught exception both end here; afterwards only failure tells
            // them apart.
            return Outcome::Refused;
        });
    forms::showModal(dialog);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

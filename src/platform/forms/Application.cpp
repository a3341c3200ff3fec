// The application object and its last-resort guard.
#include "platform/forms/Application.h"

#include "platform/forms/Form.h"
#include "platform/forms/ModalSteps.h"
#include "platform/forms/MsgBox.h"

using namespace Qt::StringLiterals;

namespace forms {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Every dialog is a widget of the program, which the session's end can
    // find and close; a platform's native dialog is none.
    setAttribute(Qt::AA_DontUseNativeDialogs);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ModalStepAbandoned &) {
        return false; // the command's session ended under its question: it stops
    } catch (...) {
        ++m_unexpected;
        const QString text = errorText(std::current_exception());
        qWarning("Unexpected error in an event handler: %s", qUtf8Printable(text));
        // A failure while the box itself is up is only logged: a second box from
        // inside the first would stack up without end.
        if (!m_showing) {
            m_showing = true;
            try {
                MsgBox(text, vbOKOnly | vbCritical, QString());
            } catch (...) {
                qWarning("The unexpected error could not be shown");
            }
            m_showing = false;
        }
        return false;
    }
}

} // namespace forms

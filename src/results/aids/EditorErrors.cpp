// The error reporting of the result text's editing commands.
#include "results/aids/EditorErrors.h"

#include "platform/db/Error.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

using namespace Qt::StringLiterals;

namespace ResultAids {

// The description is held as UTF-8 in the base class, so what() must be read back as UTF-8.
EditorError::EditorError(int number, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
{}

int errorNumberOf(const std::exception_ptr &error)
{
    // Rethrowing is the way to sort a stored exception by its type. The pointer must hold an
    // exception, since rethrowing a null one is undefined.
    try {
        std::rethrow_exception(error);
    } catch (const EditorError &e) {
        return e.number();
    } catch (const forms::DialogCancelled &e) {
        return e.number();
    } catch (const db::Error &e) {
        return e.number();
    } catch (...) {
        return 0;
    }
}

QString commandErrorText(const std::exception_ptr &error)
{
    return u"The following error has occurred:\nError # "_s + QString::number(errorNumberOf(error))
           + u" - "_s + forms::errorText(error);
}

bool runEditorCommand(const QString &title, const std::function<void()> &body)
{
    try {
        body();
        // This handler must stand before the general one, or a cancelled dialog would bring up an
        // error box.
        return true;
    } catch (const forms::DialogCancelled &) {
        return false;
    } catch (...) {
        // current_exception() gives the failure only while this handler is running, so the text is
        // built here.
        forms::MsgBox(commandErrorText(std::current_exception()), forms::vbCritical, title);
        return false;
    }
}

} // namespace ResultAids

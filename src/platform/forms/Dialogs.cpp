// The common dialogs and their service.
#include "platform/forms/Dialogs.h"

#include "platform/forms/ModalSteps.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>

#include <utility>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

SystemDialogService &systemService()
{
    static SystemDialogService service;
    return service;
}

DialogService *&installedDialogService()
{
    // Null means that no service is installed and the system dialogs are used. The function
    // returns a reference so that setDialogService can assign through it.
    static DialogService *service = nullptr;
    return service;
}

} // namespace

DialogService &dialogService()
{
    DialogService *s = installedDialogService();
    return s ? *s : systemService();
}

DialogService *setDialogService(DialogService *service)
{
    // The earlier pointer, null if there was none, is returned so that the caller can put it back
    // later. The service is not owned here and must live as long as it is installed.
    DialogService *previous = installedDialogService();
    installedDialogService() = service;
    return previous;
}

QStringList qtFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split(u'|');
    // Parts are taken in pairs, so a last description without patterns is dropped and an empty
    // filter gives an empty list. "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        const QString shown = u'(' % patterns.simplified() % u')';
        const QString &description = parts.at(i);
        // A description that already ends with its patterns is not given them twice.
        out.append(description.endsWith(shown) ? description : description % u' ' % shown);
    }
    return out;
}

// ---- the real dialogs

namespace {

// A real dialog over the active window, made on the heap: when the session
// ends while it is open, the window under it may be closed and deleted with it,
// which a dialog on the stack would not survive. Qt's own dialogs, never the
// platform's native ones: those are no widgets of the program, so the session's
// end could not find and close them.
template <class D, class... A> QPointer<D> makeDialog(A &&...args)
{
    // The QPointer turns null when the dialog is deleted together with its parent window, which
    // accepted and dispose rely on.
    QPointer<D> dialog = new D(std::forward<A>(args)..., QApplication::activeWindow());
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

// Runs the dialog as a step of the session; true when it was accepted and
// still exists to be read.
template <class D> bool accepted(const QPointer<D> &dialog)
{
    // The pointer is tested after the dialog has run, since it can become null during the run.
    // Callers must check this result before they read from the dialog.
    return execStepDialog(*dialog) == QDialog::Accepted && dialog;
}

template <class D> void dispose(const QPointer<D> &dialog)
{
    // Null here means that the parent window has already deleted the dialog.
    if (dialog) {
        dialog->deleteLater();
    }
}

} // namespace

std::optional<FileAnswer> SystemDialogService::file(const FileRequest &request)
{
    const QPointer<QFileDialog> dialog = makeDialog<QFileDialog>();
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowTitle(request.title);
    dialog->setDirectory(request.initDir);
    const bool saving = request.mode == FileRequest::Mode::Save;
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt asks before overwriting unless told not to, so the missing flag has to switch the
    // question off.
    if (saving && !(request.flags & cdlOFNOverwritePrompt)) {
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.filters.isEmpty()) {
        dialog->setNameFilters(request.filters);
        // An index outside the list falls back to the first filter.
        dialog->selectNameFilter(
            request.filters.value(request.filterIndex, request.filters.first()));
    }
    dialog->setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty()) {
        // This comes after setDirectory because a file name with a full path moves the dialog to
        // its own directory.
        dialog->selectFile(request.fileName);
    }
    std::optional<FileAnswer> answer;
    // accepted must come first: it shows the dialog and makes sure that it still exists to be
    // read.
    if (accepted(dialog) && !dialog->selectedFiles().isEmpty()) {
        answer = FileAnswer{
            dialog->selectedFiles().first(),
            std::max(0, int(request.filters.indexOf(dialog->selectedNameFilter())))};
    }
    dispose(dialog);
    return answer;
}

bool SystemDialogService::print(QPrinter &printer)
{
    // The dialog works on the caller's printer itself, so the choices are in it on return and only
    // the acceptance is reported.
    const QPointer<QPrintDialog> dialog = makeDialog<QPrintDialog>(&printer);
    const bool ok = accepted(dialog);
    dispose(dialog);
    return ok;
}

bool SystemDialogService::printerSetup(QPrinter &printer)
{
    const QPointer<QPageSetupDialog> dialog = makeDialog<QPageSetupDialog>(&printer);
    const bool ok = accepted(dialog);
    dispose(dialog);
    return ok;
}

std::optional<QFont> SystemDialogService::font(const QFont &initial, const QString &title)
{
    const QPointer<QFontDialog> dialog = makeDialog<QFontDialog>(initial);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setWindowTitle(title);
    std::optional<QFont> chosen;
    if (accepted(dialog)) {
        chosen = dialog->selectedFont();
    }
    dispose(dialog);
    return chosen;
}

std::optional<QColor> SystemDialogService::color(const QColor &initial, const QString &title)
{
    const QPointer<QColorDialog> dialog = makeDialog<QColorDialog>(initial);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setWindowTitle(title);
    std::optional<QColor> chosen;
    if (accepted(dialog) && dialog->selectedColor().isValid()) {
        chosen = dialog->selectedColor();
    }
    dispose(dialog);
    return chosen;
}

bool printDialog(QPrinter &printer)
{
    // Going through dialogService lets an installed service answer here too, as it does for
    // CommonDialog.
    return modalStep([&] { return dialogService().print(printer); });
}

// ---- the control

CommonDialog::CommonDialog(QObject *parent)
    : QObject(parent)
{}

QString CommonDialog::FileTitle() const
{
    return QFileInfo(m_fileName).fileName();
}

bool CommonDialog::answered(bool accepted)
{
    // The Show methods come here last, after storing an accepted answer. A cancel thus leaves the
    // earlier values in place, whether it is reported by false or by the exception.
    if (!accepted && m_cancelError) {
        throw DialogCancelled();
    }
    return accepted;
}

bool CommonDialog::showFile(FileRequest::Mode mode)
{
    FileRequest r;
    r.mode = mode;
    r.title = m_title;
    r.fileName = m_fileName;
    r.initDir = m_initDir;
    r.filters = qtFilters(m_filter);
    // The control counts filters from 1 and the request from 0: 2 is sent as 1, and an answer of 1
    // is stored as 2. Both 0 and 1 choose the first filter.
    r.filterIndex = std::max(0, m_filterIndex - 1);
    r.defaultExt = m_defaultExt;
    r.flags = m_flags;
    const auto answer = modalStep([&] { return dialogService().file(r); });
    if (answer) {
        m_fileName = answer->fileName;
        m_filterIndex = answer->filterIndex + 1;
    }
    return answered(answer.has_value());
}

bool CommonDialog::ShowOpen()
{
    return showFile(FileRequest::Mode::Open);
}

bool CommonDialog::ShowSave()
{
    return showFile(FileRequest::Mode::Save);
}

bool CommonDialog::ShowPrinter(QPrinter &printer)
{
    // The flag picks the page setup dialog; without it the call takes the same path as the free
    // function printDialog.
    if (!(m_flags & cdlPDPrintSetup)) {
        return answered(printDialog(printer));
    }
    return answered(modalStep([&] { return dialogService().printerSetup(printer); }));
}

bool CommonDialog::ShowFont()
{
    // The present font is where the dialog starts, so an accepted choice is offered again the next
    // time.
    const auto chosen = modalStep([&] { return dialogService().font(m_font, m_title); });
    if (chosen) {
        m_font = *chosen;
    }
    return answered(chosen.has_value());
}

bool CommonDialog::ShowColor()
{
    const auto chosen = modalStep([&] { return dialogService().color(m_color, m_title); });
    // m_color changes only on an accepted choice; after a cancel it still holds the colour the
    // dialog started with.
    if (chosen) {
        m_color = *chosen;
    }
    return answered(chosen.has_value());
}

} // namespace forms

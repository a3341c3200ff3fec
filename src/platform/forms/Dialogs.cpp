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
#include <QPrinter>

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
    DialogService *previous = installedDialogService();
    installedDialogService() = service;
    return previous;
}

QStringList qtFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split(u'|');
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

std::optional<FileAnswer> SystemDialogService::file(const FileRequest &request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initDir);
    dialog.setWindowModality(Qt::ApplicationModal);
    const bool saving = request.mode == FileRequest::Mode::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (saving && !(request.flags & cdlOFNOverwritePrompt)) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        dialog.selectNameFilter(
            request.filters.value(request.filterIndex, request.filters.first()));
    }
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FileAnswer{dialog.selectedFiles().first(),
                      std::max(0, int(request.filters.indexOf(dialog.selectedNameFilter())))};
}

bool SystemDialogService::print(QPrinter &printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool SystemDialogService::printerSetup(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QFont> SystemDialogService::font(const QFont &initial, const QString &title)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, QApplication::activeWindow(), title);
    return ok ? std::optional<QFont>(chosen) : std::nullopt;
}

std::optional<QColor> SystemDialogService::color(const QColor &initial, const QString &title)
{
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow(), title);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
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
    const bool accepted = modalStep([&] {
        return (m_flags & cdlPDPrintSetup) ? dialogService().printerSetup(printer)
                                           : dialogService().print(printer);
    });
    return answered(accepted);
}

bool CommonDialog::ShowFont()
{
    const auto chosen = modalStep([&] { return dialogService().font(m_font, m_title); });
    if (chosen) {
        m_font = *chosen;
    }
    return answered(chosen.has_value());
}

bool CommonDialog::ShowColor()
{
    const auto chosen = modalStep([&] { return dialogService().color(m_color, m_title); });
    if (chosen) {
        m_color = *chosen;
    }
    return answered(chosen.has_value());
}

} // namespace forms

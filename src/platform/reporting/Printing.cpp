// The default printer and the print dialog, replaceable for tests.
#include "platform/reporting/Printing.h"

#include "platform/reporting/Document.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace reporting {

namespace {

PrinterFactory &printerFactory()
{
    static PrinterFactory factory;
    return factory;
}

PrintDialogRunner &dialogRunner()
{
    static PrintDialogRunner runner;
    return runner;
}

} // namespace

void setPrinterFactory(PrinterFactory factory)
{
    printerFactory() = std::move(factory);
}

void setPrintDialogRunner(PrintDialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

std::unique_ptr<QPrinter> defaultPrinter()
{
    if (printerFactory()) {
        return printerFactory()();
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return nullptr;
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

bool runPrintDialog(QPrinter &printer, QWidget *parent)
{
    if (dialogRunner()) {
        return dialogRunner()(printer, parent);
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void printPages(const Document &document, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setDocName(document.title);
    const int passes = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    document.paintAll(printer, passes);
}

} // namespace reporting

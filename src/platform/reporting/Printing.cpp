// The default printer, replaceable for tests, and printing of pages.
#include "platform/reporting/Printing.h"

#include "platform/reporting/Document.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace reporting {

namespace {

// The static is built on first use, so a factory can be set even while other globals are still
// initializing. The returned reference lets setPrinterFactory and defaultPrinter share one object.
PrinterFactory &printerFactory()
{
    static PrinterFactory factory;
    return factory;
}

} // namespace

void setPrinterFactory(PrinterFactory factory)
{
    printerFactory() = std::move(factory);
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

void printPages(const Document &document, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setDocName(document.title);
    printer.setCreator(programName());
    // With a copy count of 3, a printer that makes copies itself gets one pass and any other gets
    // three. The lower bound of 1 keeps a zero or negative count from printing nothing.
    const int passes = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    document.paintAll(printer, passes);
}

} // namespace reporting

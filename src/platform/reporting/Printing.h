// The printers a report goes to. The program prints on the system's default
// printer or on the one the user picks in the print dialog; tests put their own
// printer (a PDF file) and their own answer to the dialog in place.
#pragma once

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace reporting {

class Document;

// Gives the printer a direct print goes to: the system's default printer.
// Returns nullptr when the system has no printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
// Shows the print dialog for a printer; true when the user accepted it.
using PrintDialogRunner = std::function<bool(QPrinter &, QWidget *parent)>;

void setPrinterFactory(PrinterFactory factory);      // empty restores the system's
void setPrintDialogRunner(PrintDialogRunner runner); // empty restores QPrintDialog
std::unique_ptr<QPrinter> defaultPrinter();
bool runPrintDialog(QPrinter &printer, QWidget *parent);

// Sends every page to the printer as many times as its copy count asks (set by
// the caller or by the user in the print dialog); a printer that makes copies
// itself gets the pages once.
void printPages(const Document &document, QPrinter &printer);

} // namespace reporting

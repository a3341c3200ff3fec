// The printers a report goes to. The program prints on the system's default
// printer or on the one the user picks in the print dialog (the kit's dialog
// service); tests put their own printer (a PDF file) in place.
#pragma once

#include <functional>
#include <memory>

class QPrinter;

namespace reporting {

class Document;

// Gives the printer a direct print goes to: the system's default printer.
// Returns nullptr when the system has no printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

void setPrinterFactory(PrinterFactory factory); // empty restores the system's
std::unique_ptr<QPrinter> defaultPrinter();

// Sends every page to the printer as many times as its copy count asks (set by
// the caller or by the user in the print dialog); a printer that makes copies
// itself gets the pages once.
void printPages(const Document &document, QPrinter &printer);

} // namespace reporting

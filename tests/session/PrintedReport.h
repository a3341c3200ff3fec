// For tests of windows that print: the program's own Reports folder, and a PDF
// file in place of the default printer, whose text the test reads back.
#pragma once

#include "support/PdfPrinter.h"

#include <QTemporaryDir>

namespace sessiontest {

class PrintedReport
{
public:
    QString pdf() const { return m_dir.filePath(QStringLiteral("printed.pdf")); }
    // The printed text with runs of blanks and line ends made one blank.
    QString text() const { return testsupport::pdfText(pdf()).simplified(); }

private:
    testsupport::ReportsFolder m_reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    QTemporaryDir m_dir;
    testsupport::PdfPrinter m_printer{pdf()};
};

} // namespace sessiontest

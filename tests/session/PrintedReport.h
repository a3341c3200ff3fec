// For tests of windows that print: the program's own Reports folder, and a PDF
// file in place of the default printer, whose text the test reads back.
#pragma once

#include "platform/reporting/Printing.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace sessiontest {

class PrintedReport
{
public:
    PrintedReport()
        : m_savedReports(qgetenv("RIS_REPORTS_DIR"))
    {
        qputenv("RIS_REPORTS_DIR", RIS_PROGRAM_REPORTS);
        reporting::setPrinterFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf());
            return p;
        });
    }
    ~PrintedReport()
    {
        reporting::setPrinterFactory({});
        qputenv("RIS_REPORTS_DIR", m_savedReports);
    }
    PrintedReport(const PrintedReport &) = delete;
    PrintedReport &operator=(const PrintedReport &) = delete;

    QString pdf() const { return m_dir.filePath(QStringLiteral("printed.pdf")); }
    // The printed text with runs of blanks and line ends made one blank.
    QString text() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

private:
    QByteArray m_savedReports;
    QTemporaryDir m_dir;
};

} // namespace sessiontest

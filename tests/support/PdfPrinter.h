// Printing to PDF files in place of the default printer, and reading a PDF
// back (its text, its pages) with poppler's tools, for tests of what prints.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

// While it lives, every printer the program asks for is a PDF file: the file
// fileOf(n) names for the n-th print (0 first). A test that looks at one print
// names one file; one that looks at each names one a print.
class PdfPrinter
{
public:
    explicit PdfPrinter(std::function<QString(qsizetype print)> fileOf);
    explicit PdfPrinter(const QString &file);
    ~PdfPrinter(); // the system's printer again
    PdfPrinter(const PdfPrinter &) = delete;
    PdfPrinter &operator=(const PdfPrinter &) = delete;

    // The file of each print so far, in order.
    const QStringList &files() const { return m_files; }

private:
    std::function<QString(qsizetype)> m_fileOf;
    QStringList m_files;
};

// Sets RIS_REPORTS_DIR, the folder the report templates are read from, while
// it lives, and puts back what it held.
class ReportsFolder
{
public:
    explicit ReportsFolder(const QString &folder);
    ~ReportsFolder();
    ReportsFolder(const ReportsFolder &) = delete;
    ReportsFolder &operator=(const ReportsFolder &) = delete;

private:
    QByteArray m_saved;
};

// A tool's output (pdftotext, pdfinfo, pdfimages -list, unzip -l); a tool that
// fails or does not finish fails the test and gives an empty text.
QString runTool(const QString &program, const QStringList &args);
// The text of a PDF (one page when page > 0), with the layout kept.
QString pdfText(const QString &path, int page = 0);
// The pages of a PDF; -1 when pdfinfo cannot read it.
int pdfPageCount(const QString &path);

} // namespace testsupport

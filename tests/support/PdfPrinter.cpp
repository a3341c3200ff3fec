// Printing to PDF and reading it back (see PdfPrinter.h).
#include "PdfPrinter.h"

#include "platform/reporting/Printing.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace testsupport {

PdfPrinter::PdfPrinter(std::function<QString(qsizetype print)> fileOf)
    : m_fileOf(std::move(fileOf))
{
    // The lambda holds a pointer to this object, so it may be called only while the object lives;
    // the destructor replaces the factory for that reason.
    reporting::setPrinterFactory([this] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        // The size is read before the append, so the first print asks for file 0 and the second
        // for file 1.
        m_files << m_fileOf(m_files.size());
        p->setOutputFileName(m_files.last());
        return p;
    });
}

PdfPrinter::PdfPrinter(const QString &file)
    : PdfPrinter([file](qsizetype) { return file; })
{}

PdfPrinter::~PdfPrinter()
{
    reporting::setPrinterFactory({});
}

ReportsFolder::ReportsFolder(const QString &folder)
    : m_saved(qgetenv("RIS_REPORTS_DIR"))
{
    qputenv("RIS_REPORTS_DIR", folder.toUtf8());
}

ReportsFolder::~ReportsFolder()
{
    qputenv("RIS_REPORTS_DIR", m_saved);
}

QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // The -1 waits with no time limit. A program that cannot be started also makes
    // waitForFinished() return false and ends here.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString &path, int page)
{
    QStringList args{u"-layout"_s};
    // With page 0 neither limit is passed and pdftotext converts the whole document.
    if (page > 0) {
        args << u"-f"_s << QString::number(page) << u"-l"_s << QString::number(page);
    }
    // The "-" sends the text to standard output, which is where runTool() collects it.
    args << path << u"-"_s;
    return runTool(u"pdftotext"_s, args);
}

int pdfPageCount(const QString &path)
{
    // A failed run gives an empty text, which does not match and so becomes -1.
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(runTool(u"pdfinfo"_s, {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace testsupport

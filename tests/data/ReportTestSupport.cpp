// The report tests' fixture.
#include "ReportTestSupport.h"

#include "data/AppDb.h"
#include "data/ReportRunner.h"
#include "data/ReportServices.h"
#include "platform/reporting/Printing.h"
#include "session/Globals.h"
#include "session/ProgramGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace reportdata {

void ReportFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_savedReportsDir = qgetenv("RIS_REPORTS_DIR");
    m_reports = m_dir.filePath(u"Reports"_s);
    QDir().mkpath(m_reports + u"/customised"_s);
    qputenv("RIS_REPORTS_DIR", m_reports.toUtf8());
    DbTest::SetUp();
    db().pinClock(QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
    setAppDb(&db());
    resetProgramGlobals();
    gCompanyName = u"Test Hospital"_s;
    gCompanyAddress = u"1 Test Street"_s;
    gEmployeeCode = u"EMP01"_s;
    reporting::setPrinterFactory([this] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(printedPdf());
        return p;
    });
    m_dialogs.answerEveryPrint([this](QPrinter &) {
        ++m_printDialogs;
        return m_acceptPrintDialog;
    });
}

void ReportFixture::TearDown()
{
    reporting::setPrinterFactory({});
    qputenv("RIS_REPORTS_DIR", m_savedReportsDir);
    DbTest::TearDown();
}

void ReportFixture::writeTemplate(const QString &name, const QString &text)
{
    QFile f(m_reports + u'/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

void ReportFixture::writeSimpleTemplate(const QString &name,
                                        const QString &marker,
                                        const QString &more)
{
    writeTemplate(name,
                  u"header center \"%1\"\nfooter right \"Page {page} of {pages}\"\n"_s.arg(marker)
                      + more);
}

void ReportFixture::useProgramReports()
{
    qputenv("RIS_REPORTS_DIR", RIS_PROGRAM_REPORTS);
}

QString ReportFixture::printedText() const
{
    return pdfText(printedPdf());
}

bool ReportFixture::printed() const
{
    return QFileInfo::exists(printedPdf());
}

QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString &path)
{
    return runTool(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
}

int pdfPages(const QString &path)
{
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(runTool(u"pdfinfo"_s, {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace reportdata

// The report tests' fixture.
#include "ReportTestSupport.h"

#include "data/ReportRunner.h"
#include "data/ReportServices.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace reportdata {

void ReportFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_reports = m_dir.filePath(u"Reports"_s);
    QDir().mkpath(m_reports + u"/customised"_s);
    m_reportsFolder.emplace(m_reports);
    DbTest::SetUp();
    db().pinClock(QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
    setAppDb(&db());
    // Comes before the assignments below so that it can't undo them.
    resetProgramGlobals();
    gCompanyName = u"Test Hospital"_s;
    gCompanyAddress = u"1 Test Street"_s;
    gEmployeeCode = u"EMP01"_s;
    m_printer.emplace(printedPdf());
    // Answers each print dialog while the test runs. m_acceptPrintDialog is read when the dialog
    // comes up, so a test may change it after SetUp, and m_printDialogs counts refused dialogs
    // too.
    m_dialogs.answerEveryPrint([this](QPrinter &) {
        ++m_printDialogs;
        return m_acceptPrintDialog;
    });
}

void ReportFixture::TearDown()
{
    // Printer and folder are optionals so that they can be ended here, before the base class takes
    // down the database.
    m_printer.reset();
    m_reportsFolder.reset();
    DbTest::TearDown();
}

void ReportFixture::writeTemplate(const QString &name, const QString &text)
{
    // The name may start with the "customised" folder, which SetUp made. The file is flushed and
    // closed when f goes out of scope.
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

} // namespace reportdata

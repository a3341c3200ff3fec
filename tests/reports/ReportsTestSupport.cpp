#include "ReportsTestSupport.h"

#include "data/ReportProviders.h"
#include "data/ReportRunner.h"
#include "data/frmSearch.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "reports/frmDateRange.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reportstest {

void RecordingRuns::loadReport(const QString &path,
                               const QString &database,
                               const QVariantList &values)
{
    // Designated initialisers must follow the order in which Call declares its fields; a field
    // left out keeps its default, so an entry shows just what this kind of hand-over carries.
    calls.append({.kind = u"load"_s, .path = path, .database = database, .values = values});
    // The global is kept in step as a test goes: set by a load and cleared by showReport. The
    // combined loadAndShowReport leaves it untouched.
    gReportLoaded = true;
}

void RecordingRuns::loadSubreport(const QString &name,
                                  const QString &database,
                                  const QVariantList &values)
{
    calls.append({.kind = u"sub"_s, .path = name, .database = database, .values = values});
}

void RecordingRuns::showReport(bool viewerOption, const QString &caption)
{
    calls.append({.kind = u"show"_s, .caption = caption, .viewerOption = viewerOption});
    gReportLoaded = false;
}

void RecordingRuns::loadAndShowReport(const QString &database,
                                      const QString &path,
                                      const QString &caption,
                                      bool viewerOption,
                                      const QVariantList &values)
{
    calls.append({.kind = u"loadAndShow"_s,
                  .path = path,
                  .database = database,
                  .values = values,
                  .caption = caption,
                  .viewerOption = viewerOption});
}

void RecordingRuns::openSharedReport(const QStringList &arguments)
{
    calls.append({.kind = u"shared"_s, .arguments = arguments});
}

void RecordingRuns::exportSpreadsheet(const QString &file)
{
    calls.append({.kind = u"export"_s, .path = file});
}

void RecordingRuns::showNamedReport(const QString &path,
                                    const QString &database,
                                    const reports::NamedValues &fields,
                                    const QString &caption)
{
    calls.append({.kind = u"named"_s,
                  .path = path,
                  .database = database,
                  .caption = caption,
                  .fields = fields});
}

void RecordingRuns::prepare(const QString &procedure, const QVariantList &arguments)
{
    calls.append({.kind = u"prepare"_s, .path = procedure, .values = arguments});
}

bool FakeCodeSearch::SearchListing(QString & /*criteria*/, int kind)
{
    // Recorded before the check for a pick, so a search that finds nothing still leaves its kind
    // behind for the test.
    kinds << kind;
    if (pick.isEmpty()) {
        return false;
    }
    // The records of all these searches are filled whatever the kind, and names derive from the
    // code: a pick of "7" gives "Company 7" and "CT exam 7".
    DoctorRecord.ResultCode = pick;
    CompanyRecord.ResultCode = pick;
    CompanyRecord.CompanyName = u"Company "_s + pick;
    XRayExamRecord.ResultCode = pick;
    XRayExamRecord.XRAYExam = u"X-ray exam "_s + pick;
    CTExamRecord.ResultCode = pick;
    CTExamRecord.CTExam = u"CT exam "_s + pick;
    OtherRevenueRecord.ResultCode = pick;
    OtherRevenueRecord.otherrevenue = u"Other item "_s + pick;
    return true;
}

void ReportsTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_reports = m_dir.filePath(u"Reports"_s);
    QDir().mkpath(m_reports + u"/customised"_s);
    m_reportsFolder.emplace(m_reports);
    DbTest::SetUp();
    setAppDb(&db());
    // A test may open a template itself, not through the program's runner.
    reportdata::registerReportProviders();
    // The reset comes before the assignments below, so it cannot wipe the values a test relies on.
    resetProgramGlobals();
    gCompanyName = u"Test Hospital"_s;
    gCompanyAddress = u"1 Test Street"_s;
    gEmployeeCode = u"E100"_s;
    gRevenueID = u"XR"_s;
    gSectionName = u"X-Ray"_s;
    gSectionForm = u"XRAY"_s;
    gGtype = u"1"_s;
    grantRights(u"E100"_s, u"|9|10|31|49"_s);
    radiologist(u"R1"_s, u"SANTOS"_s, u"MARIA"_s);
    radiologist(u"R2"_s, u"REYES"_s, u"JOSE"_s);
    auto search = std::make_unique<FakeCodeSearch>();
    // The plain pointer is taken before the move, because gCodeSearch owns the object afterwards.
    // It is valid until TearDown resets gCodeSearch.
    m_codeSearch = search.get();
    gCodeSearch = std::move(search);
    reports::setReportRuns(&m_runs);
}

void ReportsTest::TearDown()
{
    reports::setReportRuns(nullptr);
    gCodeSearch.reset();
    resetProgramGlobals();
    setAppDb(nullptr);
    m_reportsFolder.reset();
    DbTest::TearDown();
}

void ReportsTest::touch(const QString &name)
{
    writeTemplate(name, u"# a template\n"_s);
}

void ReportsTest::writeTemplate(const QString &name, const QString &text)
{
    const QString path = m_reports + u'/' + name;
    // Makes the subfolder too, so a name such as "customised/a.rpt" can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

void ReportsTest::grantRights(const QString &employee, const QString &codes)
{
    // Removing the old row first makes a second grant replace the rights that SetUp gave instead
    // of adding to them.
    db().execute(u"DELETE FROM radiology.tbRadioUserRights WHERE EmployeeID = ?"_s, {employee});
    db().execute(
        u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"_s,
        {employee, codes});
}

void ReportsTest::radiologist(const QString &id, const QString &last, const QString &first)
{
    db().execute(
        u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, Radiologist,"
        u" Resident, Cardiologist, Vascular, Sonologist) VALUES (?, ?, ?, 'Y', 'N', 'N', 'N', 'N')"_s,
        {id, last, first});
}

std::unique_ptr<frmDateRange> ReportsTest::dialog(const QString &code)
{
    auto w = std::make_unique<frmDateRange>();
    w->ReportCode = code;
    w->load();
    w->mskRange1->setText(u"03/02/2026"_s);
    w->mskRange2->setText(u"03/20/2026"_s);
    return w;
}

void pickDoctor(forms::test::ModalScript &modals, const QString &code)
{
    // The code is captured by value because the handler runs after this function has returned.
    modals.on<frmSearch>([code](frmSearch &w) {
        for (int r = 1; r < w.grdDispWindow->Rows(); ++r) {
            if (w.grdDispWindow->TextMatrix(r, 2) == code) {
                w.grdDispWindow->setRow(r);
                w.cmdSelect->click();
                return;
            }
        }
        // Without a match the test is failed and the window cancelled, so the modal window does
        // not stay waiting for a choice.
        ADD_FAILURE() << "doctor " << code.toStdString() << " is not listed";
        w.cmdCancel->click();
    });
}

} // namespace reportstest

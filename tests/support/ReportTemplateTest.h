// A test of the program's report templates on the report data fixture: the
// test database filled with the fixture's records, the program's Reports
// folder in place, the hospital's name and address set, and a PDF file that
// a catalogue row prints into. A test target using it defines
// RIS_PROGRAM_REPORTS as the Reports folder.
#pragma once

#include "data/ReportProviders.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "support/PdfPrinter.h"
#include "support/ReportDataFixture.h"
#include "support/TemplateCheck.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <optional>

namespace testsupport {

class ReportTemplateTest : public DbTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder.emplace(QStringLiteral(RIS_PROGRAM_REPORTS));
        DbTest::SetUp();
        setAppDb(&db());
        // A test may open a template itself, not through the program's runner.
        reportdata::registerReportProviders();
        resetProgramGlobals();
        gCompanyName = QStringLiteral("Test Hospital");
        gCompanyAddress = QStringLiteral("1 Test Street");
        m_data.emplace(db());
    }

    void TearDown() override
    {
        resetProgramGlobals();
        setAppDb(nullptr);
        DbTest::TearDown();
        m_folder.reset();
    }

    const ReportData &data() const { return *m_data; }

    QString pdf() const { return m_dir.filePath(QStringLiteral("report.pdf")); }

    // Prints the catalogue row of the code with the dialog's values into pdf()
    // and gives its text.
    QString print(const QString &code, const SlotValues &values)
    {
        return printRow(code, values, pdf());
    }

    QTemporaryDir m_dir;
    std::optional<ReportsFolder> m_folder;
    std::optional<ReportData> m_data;
};

} // namespace testsupport

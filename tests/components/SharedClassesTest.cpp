// The shared classes open a report by its template path and values through the
// report runner, on the program's connection.
#include "components/SharedClasses.h"

#include "../data/ReportTestSupport.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/reporting/Report.h"

using namespace Qt::StringLiterals;

namespace {

class SharedClassesTest : public reportdata::ReportFixture
{
};

TEST_P(SharedClassesTest, OpensTheReportWithItsValuesAndTellsAMissingOne)
{
    writeTemplate(u"ResultEmail.rpt"_s, u"param A text\nparam B date\n"_s);
    components::SharedClasses shared;
    shared.UseDefaultDatabase = true;
    QVariant a, b;
    m_modals.on<frmReport>([&](frmReport &w) {
        a = gReport->parameterField(u"A"_s).currentValue();
        b = gReport->parameterField(u"B"_s).currentValue();
        EXPECT_EQ(w.caption(), u"ResultEmail"_s);
        w.cmdClose_Click();
    });
    shared.OpenMainReport(
        {ModFunc::ReportPath(u"ResultEmail.rpt"_s), u"R-0001"_s, u"03/15/2024"_s});
    EXPECT_EQ(a, QVariant(u"R-0001"_s));
    EXPECT_EQ(b, QVariant(QDate(2024, 3, 15)));
    EXPECT_FALSE(gReport);

    m_prompts.expect(u"Gone.rpt not exists. Please contact IT Department."_s);
    shared.OpenMainReport({ModFunc::ReportPath(u"Gone.rpt"_s)});
    EXPECT_EQ(m_modals.shown().size(), 1);
}

} // namespace

RIS_INSTANTIATE_DB_TEST(SharedClassesTest);

// The program's own templates: the user-log report and the SOP printout.
#include "ReportTestSupport.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/db/Procedures.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/Template.h"
#include "reports/InventoryReportSources.h"
#include "state/Globals.h"
#include "support/TestProcedure.h"

#include <QDate>
#include <QDir>

using namespace Qt::StringLiterals;
using ModFunc::ReportPath;

namespace reportdata {
namespace {

const std::vector<db::Param> kSopParams
    = {db::textParam(u"@Section"_s), db::textParam(u"@SearchText"_s), db::textParam(u"@Mode"_s)};

class ReportTemplatesTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        useProgramReports();
    }

    // Five logins chosen so that each filter has a row to leave out: 1 and 2 fall on 14 and 15
    // March for NURSE1, 3 is a day later, 4 belongs to TECH2 and 5 carries the module COMMU.
    void createUserLogins()
    {
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
                     u" VALUES ('NURSE1', 'Cruz', 'Ana'), ('TECH2', 'Diaz', 'Carl')"_s);
        struct Login
        {
            int seq;
            const char16_t *employee;
            QDateTime at;
            const char16_t *remarks;
            // Empty for an ordinary login. A report run without a module is expected to print such
            // rows only, which is why login 5 is missing from the totals of the first and third
            // case.
            const char16_t *module;
        };
        const Login logins[] = {
            {1,
             u"NURSE1",
             QDateTime(QDate(2024, 3, 14), QTime(8, 0)),
             u"Open User Logs; Print User Logs;",
             u""},
            {2, u"NURSE1", QDateTime(QDate(2024, 3, 15), QTime(23, 30)), u"Late login;", u""},
            {3, u"NURSE1", QDateTime(QDate(2024, 3, 16), QTime(9, 0)), u"Next day;", u""},
            {4, u"TECH2", QDateTime(QDate(2024, 3, 15), QTime(10, 0)), u"Tech work;", u""},
            {5,
             u"NURSE1",
             QDateTime(QDate(2024, 3, 15), QTime(11, 0)),
             u"Communication;",
             u"COMMU"},
        };
        for (const auto &l : logins) {
            db().execute(
                u"INSERT INTO radiology.tbRadiology_UserLogin (LogSequence, EmployeeID, LogInDate,"
                u" Remarks, Module) VALUES (?, ?, ?, ?, ?)"_s,
                {l.seq,
                 QString::fromUtf16(l.employee),
                 l.at,
                 QString::fromUtf16(l.remarks),
                 QString::fromUtf16(l.module)});
        }
    }
};

struct UserLogCase
{
    const char *name;
    // Passed by position: a code ("1" in the case with dates, "3" in the others), the user id, the
    // first and last date, the module, a value left empty in every case, then the company name and
    // address.
    QVariantList values;
    // Searched for in this order, so the list has to follow the printed page from top to bottom.
    QStringList expected;
    QStringList absent;
};

TEST_P(ReportTemplatesTest, UserLogsPrintTheLoginsTheWindowAsksFor)
{
    createUserLogins();
    // Built inside the test because gCompanyName and gCompanyAddress get their values in SetUp.
    // NURSE1 has four logins: the first case drops number 3 by date and number 5 by module, giving
    // 2, and keeps the 23:30 login of the last day. The third case drops only number 5, giving 3
    // for NURSE1 and 4 in all.
    const UserLogCase cases[] = {
        {"one user within the dates, the whole last day included",
         {u"1"_s,
          u"nurse1"_s,
          u"03/14/2024"_s,
          u"03/15/2024"_s,
          u""_s,
          u""_s,
          gCompanyName,
          gCompanyAddress},
         {u"Test Hospital"_s,
          u"1 Test Street"_s,
          u"USER LOGS"_s,
          u"03/14/2024 - 03/15/2024"_s,
          u"User ID: NURSE1 Name: Cruz, Ana"_s,
          u"Open User Logs; Print User Logs;"_s,
          u"Late login;"_s,
          u"Logins of NURSE1: 2"_s,
          u"Total logins: 2"_s,
          u"Page 1 of 1"_s},
         {u"Next day;"_s, u"Tech work;"_s, u"Communication;"_s}},
        {"every login of the communication module",
         {u"3"_s, u""_s, u""_s, u""_s, u"COMMU"_s, u""_s, gCompanyName, gCompanyAddress},
         {u"USER LOGS"_s, u"Communication;"_s, u"Total logins: 1"_s},
         {u"Late login;"_s, u"Tech work;"_s}},
        {"every login of every user",
         {u"3"_s, u""_s, u""_s, u""_s, u""_s, u""_s, gCompanyName, gCompanyAddress},
         {u"User ID: NURSE1"_s,
          u"Logins of NURSE1: 3"_s,
          u"User ID: TECH2 Name: Diaz, Carl"_s,
          u"Total logins: 4"_s},
         {u"Communication;"_s}},
        {"an apostrophe in the user id is only a value",
         {u"3"_s,
          u"O'Neil' OR '1'='1"_s,
          u""_s,
          u""_s,
          u""_s,
          u""_s,
          gCompanyName,
          gCompanyAddress},
         {u"Total logins: 0"_s},
         {u"NURSE1"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case prints to the same path. Without the removal, a case that printed nothing
        // would be judged by the text of the one before.
        QFile::remove(printedPdf());
        ModFunc::LoadAndPrintReport(ReportPath(u"listuserlogs.rpt"_s), u"Radiology"_s, c.values);
        ASSERT_TRUE(gReportLoaded);
        // Turns line breaks and runs of spaces into single spaces, so a label and its value match
        // as one string whatever gap the PDF text leaves between them.
        const QString text = printedText().simplified();
        qsizetype from = 0;
        for (const auto &e : c.expected) {
            const qsizetype at = text.indexOf(e, from);
            EXPECT_GE(at, 0) << e.toStdString() << "\n" << text.toStdString();
            // A miss leaves the start where it was, so one missing text doesn't make the later
            // ones fail as well. A hit moves it to the beginning of the match, not past it.
            from = at < 0 ? from : at;
        }
        for (const auto &a : c.absent) {
            EXPECT_FALSE(text.contains(a)) << a.toStdString();
        }
    }
    // the user-log window shows the printed report afterwards
    m_modals.on<frmReport>([](frmReport &w) {
        EXPECT_EQ(w.caption(), u"User Logs"_s);
        w.cmdClose_Click();
    });
    ModFunc::ShowReport(false, u"User Logs"_s, false, 1, {}, {}, {}, {}, {});
    EXPECT_TRUE(m_prompts.shown().isEmpty());
}

TEST_P(ReportTemplatesTest, SopPrintsTheChosenProcedure)
{
    QVariantList received;
    const testsupport::TestProcedure sop(
        u"RADIOLOGY..spRadio_LoadSOP"_s, kSopParams, [&](db::Connection &, const db::Args &a) {
            received = {a.raw(0), a.raw(1), a.raw(2)};
            db::RowsBuilder b(
                {u"SOPTitle"_s, u"SOPCode"_s, u"QPNumber"_s, u"SOPDescription"_s, u"Department"_s});
            b.add({u"Chest X-ray positioning"_s,
                   u"SOP-01"_s,
                   u"QP-7"_s,
                   u"Stand the patient facing the detector. Ask for a deep "
                   u"breath and hold; expose at full inspiration."_s,
                   u"XR"_s});
            return b.rows();
        });
    ModFunc::LoadAndPrintReport(ReportPath(u"SOP.rpt"_s),
                                u"RADIOLOGY"_s,
                                {u"XR"_s, u"SOP-01"_s, u"2"_s, gCompanyName, gCompanyAddress});
    ASSERT_TRUE(gReportLoaded);
    // Five values go to the report but only the first three reach the procedure; the company name
    // and address are looked for on the page instead.
    EXPECT_EQ(received, (QVariantList{u"XR"_s, u"SOP-01"_s, u"2"_s}));
    const QString text = printedText().simplified();
    for (const auto &e : {u"Test Hospital"_s,
                          u"1 Test Street"_s,
                          u"STANDARD OPERATING PROCEDURE"_s,
                          u"SOP Code: SOP-01 SOP Number: QP-7"_s,
                          u"Title: Chest X-ray positioning"_s,
                          u"Stand the patient facing the detector."_s,
                          u"expose at full inspiration."_s,
                          u"Page 1 of 1"_s}) {
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
}

TEST_P(ReportTemplatesTest, MissingSopProcedureIsShownByThePrintPath)
{
    // The lambda names its return type because a body that only throws would otherwise be deduced
    // as void.
    const testsupport::TestProcedure sop(u"RADIOLOGY..spRadio_LoadSOP"_s,
                                         kSopParams,
                                         [](db::Connection &, const db::Args &) -> db::Rows {
                                             throw std::runtime_error("SOP look-up failed");
                                         });
    // The expected box has to be scripted before the call that raises it. Its text is the
    // exception's own, so the procedure's message must reach the user.
    m_prompts.expectContaining(u"SOP look-up failed"_s);
    ModFunc::LoadAndPrintReport(ReportPath(u"SOP.rpt"_s),
                                u"RADIOLOGY"_s,
                                {u"XR"_s, u"SOP-01"_s, u"2"_s, gCompanyName, gCompanyAddress});
    EXPECT_FALSE(gReportLoaded);
    EXPECT_FALSE(printed());
}

// Every template of the program's Reports folder parses, takes a value of each
// parameter's type and runs its query (or its procedure) on the real schema.
TEST_P(ReportTemplatesTest, EveryProgramTemplateParsesAndRunsItsQuery)
{
    // The film and turn-around data sources belong to the reports area, which
    // the program registers with its windows.
    reports::registerInventoryReportSources();
    const QDir folder(QStringLiteral(RIS_PROGRAM_REPORTS));
    const QStringList files = folder.entryList({u"*.rpt"_s}, QDir::Files, QDir::Name);
    // An empty list would skip the loop and let the test pass without checking a single template.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const auto def = reporting::loadTemplateFile(folder.filePath(file));
        QVariantList values;
        for (const auto &param : def->params) {
            // One value per parameter, in the order the template declares them. A type without a
            // case would add nothing and shift the values behind it.
            switch (param.type) {
            case reporting::ParamType::Number:
                values.append(1.5);
                break;
            case reporting::ParamType::Integer:
                values.append(1);
                break;
            case reporting::ParamType::Date:
                // The day of the clock that the fixture pins, 9 March 2026; the DateTime value
                // below matches that clock to the minute.
                values.append(QDate(2026, 3, 9));
                break;
            case reporting::ParamType::DateTime:
                values.append(QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
                break;
            case reporting::ParamType::Boolean:
                values.append(true);
                break;
            case reporting::ParamType::Text:
                values.append(u"1"_s); // a code, and a mode that every look-up knows
                break;
            }
        }
        ModFunc::LoadReport(ReportPath(file), u"RADIOLOGY"_s, values);
        ASSERT_TRUE(gReportLoaded);
        // Query and layout are called directly. An exception from either is a failure that still
        // lets the loop reach the next template, whereas a template that doesn't load ends the
        // test.
        EXPECT_NO_THROW(gReport->fetchRows());
        EXPECT_NO_THROW(gReport->render());
    }
    EXPECT_TRUE(m_prompts.shown().isEmpty());
}

RIS_INSTANTIATE_DB_TEST(ReportTemplatesTest);

} // namespace
} // namespace reportdata

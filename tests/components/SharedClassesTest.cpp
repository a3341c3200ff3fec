// The shared classes open a report by its template path and values through the
// report runner, and send mail through the mail service to a local SMTP server,
// on the program's connection.
#include "components/SharedClasses.h"

#include "../data/ReportTestSupport.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/db/Error.h"
#include "platform/reporting/Report.h"
#include "support/SmtpTestServer.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

using testsupport::SmtpTestServer;

// Builds on the report fixture for the database, the temporary directory and the scripted windows
// and prompts, and adds one result with its PDF to be mailed.
class SharedClassesTest : public reportdata::ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // isReleased is not given, so the result starts as not released.
        db().execute(u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum)"
                     u" VALUES ('XR3', 'XR', 'H3')"_s);
        // The file is a local object, so it is closed and its contents written out when SetUp
        // ends, before a test attaches it.
        QFile pdf(m_dir.filePath(u"H3_XRXR3.pdf"_s));
        pdf.open(QIODevice::WriteOnly);
        pdf.write("%PDF-1.4 result");
    }
    void TearDown() override
    {
        // Removed after each test, so that the next one does not start with the mail settings of a
        // server that is gone.
        qunsetenv("RIS_MAIL_SETTINGS");
        ReportFixture::TearDown();
    }
    // Attaches the result, sets the follow-up that marks it released and sends.
    void sendResult(components::SharedClasses &shared, QString subject = u"Result of Bravo"_s)
    {
        QString unused;
        shared.Remarks = u"|REQ,ID,HN,DE,UID|XR3|V3B|H3|XR"_s;
        shared.QueryAfterEmailSent = u"UPDATE radiology.tbXRResult SET isReleased = ?"
                                     u" WHERE RequestNum = ? AND HospNum = ?"_s;
        // Bound to the question marks in order: isReleased '1', request XR3, patient H3.
        shared.QueryAfterEmailSentValues = {u"1"_s, u"XR3"_s, u"H3"_s};
        shared.AddAttachement(m_dir.filePath(u"H3_XRXR3.pdf"_s), unused);
        QString sender = u"clerk@hospital.test"_s;
        // Two recipients, with a semicolon between them and a comma left at the end; the empty
        // piece after it must not stop the mail.
        QString recipients = u"ana.bravo@example.test; guardian@example.test,"_s;
        QString body = u"Thank you."_s;
        // Comes last, because it uses the attachment and the follow-up set above. What it throws
        // passes through this helper to the test.
        shared.EMAIL(sender, recipients, subject, body);
    }
    // An unset flag reads as an empty text, which compares equal to QString(), so the tests check
    // for "not released" that way.
    QString released()
    {
        return db()
            .scalar(u"SELECT COALESCE(isReleased, '') FROM radiology.tbXRResult"
                    u" WHERE RequestNum = 'XR3'"_s)
            .toText();
    }
};

TEST_P(SharedClassesTest, OpensTheReportWithItsValuesAndTellsAMissingOne)
{
    writeTemplate(u"ResultEmail.rpt"_s, u"param A text\nparam B date\n"_s);
    components::SharedClasses shared;
    shared.UseDefaultDatabase = true;
    // Kept outside the handler, because the report exists while its window is open and is gone
    // once OpenMainReport returns.
    QVariant a, b;
    m_modals.on<frmReport>([&](frmReport &w) {
        a = gReport->parameterField(u"A"_s).currentValue();
        b = gReport->parameterField(u"B"_s).currentValue();
        EXPECT_EQ(w.caption(), u"ResultEmail"_s);
        w.cmdClose_Click();
    });
    // The first entry is the template path, and the rest go to the parameters in their order. B is
    // declared as a date, so the text "03/15/2024" must arrive as a date value and not as text.
    shared.OpenMainReport(
        {ModFunc::ReportPath(u"ResultEmail.rpt"_s), u"R-0001"_s, u"03/15/2024"_s});
    EXPECT_EQ(a, QVariant(u"R-0001"_s));
    EXPECT_EQ(b, QVariant(QDate(2024, 3, 15)));
    // Closing the window must also release the global report.
    EXPECT_FALSE(gReport);

    // Expected before the call, since the message is shown while it runs.
    m_prompts.expect(u"Gone.rpt not exists. Please contact IT Department."_s);
    shared.OpenMainReport({ModFunc::ReportPath(u"Gone.rpt"_s)});
    // Still the one window of the first report: a missing template ends with the message and opens
    // nothing.
    EXPECT_EQ(m_modals.shown().size(), 1);
}

TEST_P(SharedClassesTest, MailGoesThroughTheMailServiceThenItsFollowUpRuns)
{
    // With false the server takes the mail; the next test passes true for one that refuses it.
    SmtpTestServer server(false);
    ASSERT_GT(server.port, 0);
    // Written after the server has started, because its port has to be known for the settings.
    testsupport::writeMailSettings(m_dir.path(), testsupport::mailSettingsFor(server));
    components::SharedClasses shared;
    sendResult(shared);
    const QStringList mails = server.messages();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails.first().contains(u"Subject: Result of Bravo"_s))
        << mails.first().toStdString();
    // The sender of the settings file, as for every mail of the program.
    EXPECT_TRUE(mails.first().contains(u"From: <results@hospital.test>"_s));
    EXPECT_TRUE(mails.first().contains(u"guardian@example.test"_s));
    EXPECT_TRUE(mails.first().contains(u"H3_XRXR3.pdf"_s));
    EXPECT_EQ(released(), u"1"_s);

    // The attachment and the follow-up served that mail only.
    db().execute(u"UPDATE radiology.tbXRResult SET isReleased = NULL"_s);
    QString sender, recipients = u"ana.bravo@example.test"_s, subject = u"Again"_s, body;
    shared.EMAIL(sender, recipients, subject, body);
    ASSERT_EQ(server.messages().size(), 2);
    EXPECT_FALSE(server.messages().last().contains(u"H3_XRXR3.pdf"_s));
    EXPECT_EQ(released(), QString());
}

TEST_P(SharedClassesTest, NothingFollowsAMailThatDidNotGo)
{
    SmtpTestServer refusing(true);
    ASSERT_GT(refusing.port, 0);
    testsupport::writeMailSettings(m_dir.path(), testsupport::mailSettingsFor(refusing));
    components::SharedClasses shared;
    // The refusal reaches the caller as an exception, and the follow-up must not have run by then:
    // the result stays unreleased.
    EXPECT_THROW(sendResult(shared), std::runtime_error);
    EXPECT_EQ(released(), QString());

    // From here on a server that accepts mail is in use, so the failures below come from the mail
    // or its follow-up and not from the connection.
    SmtpTestServer server(false);
    ASSERT_GT(server.port, 0);
    testsupport::writeMailSettings(m_dir.path(), testsupport::mailSettingsFor(server));
    // A subject that would add a header is refused before anything is sent.
    EXPECT_THROW(sendResult(shared, u"Result\r\nBcc: all@example.test"_s), std::runtime_error);
    EXPECT_TRUE(server.messages().isEmpty());
    EXPECT_EQ(released(), QString());

    // A second attachment is refused rather than dropped.
    QString unused;
    // This has to succeed although the refused mail had the same file attached, so a mail that
    // fails gives up its attachment as well.
    shared.AddAttachement(m_dir.filePath(u"H3_XRXR3.pdf"_s), unused);
    EXPECT_THROW(shared.AddAttachement(m_dir.filePath(u"other.pdf"_s), unused), std::runtime_error);

    // A follow-up that fails after the mail went says so.
    shared.QueryAfterEmailSent = u"UPDATE radiology.tbNoSuchTable SET x = 1"_s;
    QString sender, recipients = u"ana.bravo@example.test"_s, subject = u"Result"_s, body;
    // Caught by hand and not with EXPECT_THROW, because the wording matters: the caller must learn
    // that the mail is out and should not be sent again.
    try {
        shared.EMAIL(sender, recipients, subject, body);
        ADD_FAILURE() << "the failed follow-up was not told";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.description().startsWith(u"The mail was sent, but its follow-up failed"_s));
    }
    // One message in total: this mail arrived in spite of the error, and the refused subject
    // before it added none.
    EXPECT_EQ(server.messages().size(), 1);
}

} // namespace

RIS_INSTANTIATE_DB_TEST(SharedClassesTest);

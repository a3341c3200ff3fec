// E-mail of a verified result to a local SMTP test server: the mail with the
// result document, the released flag set only after the server accepted it, the
// refusals, and the settings file that only its owner may read.
#include "worklist/ResultEmail.h"

#include "components/SharedClasses.h"
#include "data/MailService.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "session/HelperObjects.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "support/Fixture.h"
#include "support/PdfPrinter.h"
#include "support/SmtpTestServer.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

using testsupport::SmtpTestServer;

// Sets up one verified request, XR3 for patient H3, with its result and master record but no
// e-mail address, so each test adds the addresses it needs. EmailResult is passed only keys and a
// flag; the connection, section, body text and shared classes it works with are globals that SetUp
// fills in.
class ResultEmailTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // Has to run first, because the steps below use db().
        DbTest::SetUp();
        setAppDb(&db());
        qputenv("RIS_REPORTS_DIR", RIS_PROGRAM_REPORTS);
        testsupport::Fixture(db()).standardSection(u"XRAY"_s);
        // The names and description here come back in the expected mail subject, "Bravo, Ana Lim -
        // [CHEST PA]".
        db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType,"
                     u" LastName, FirstName, MiddleName, HospNum, IdNum, ItemID, Description,"
                     u" TransDate, Status, EmailResult) VALUES ('XR3', 'XR', 'O', 'Bravo', 'Ana',"
                     u" 'Lim', 'H3', 'V3B', 'XR01', 'CHEST PA', ?, 'V', '1')"_s,
                     {testsupport::kPinnedNow});
        // isReleased is left unset, so released() starts out empty. VerifyDate is filled in
        // because a result without one is refused. Only the plain-text interpretation is stored;
        // the test of the mailed document adds the rich text.
        db().execute(
            u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, Status,"
            u" ResultDate, VerifyDate, Examination, InterpretationText)"
            u" VALUES ('XR3', 'XR', 'H3', 'V', ?, ?, 'CHEST PA', 'No active lung lesion.')"_s,
            {testsupport::kPinnedNow, testsupport::kPinnedNow});
        // Civil status '2' is expected to print as "Married", and town and province to print in
        // capitals after the street and barangay.
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName,"
                     u" Age, Sex, CivilStatus, HouseStreet, Barangay, Town, Province, ZipCode)"
                     u" VALUES ('H3', 'Bravo', 'Ana', 'Lim', '45', 'F', '2', '12 Rizal St',"
                     u" 'San Roque', 'Marikina', 'Metro Manila', '1800')"_s);
        gEmployeeCode = u"E1"_s;
        StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"XR"_s);
        gEmailBodyText = u"Thank you."_s;
        gSharedClasses = std::make_unique<components::SharedClasses>();
    }
    void TearDown() override
    {
        // Environment variables last as long as the process, so both are removed here to keep this
        // test's settings out of the next one.
        qunsetenv("RIS_MAIL_SETTINGS");
        qunsetenv("RIS_REPORTS_DIR");
        // Cleared before the base class tears down, so the global pointer does not outlast the
        // test's database.
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    void address(const QString &text)
    {
        // The text is bound as a parameter, so even an address holding a line break reaches the
        // table exactly as given.
        db().execute(u"INSERT INTO radiology.tbRISPatientEmailAddresses (HospNum, EmailAddress,"
                     u" SortOrder) VALUES ('H3', ?, 1)"_s,
                     {text});
    }
    // The settings file, readable by its owner only unless asked otherwise.
    QString settingsFile(const QString &text,
                         QFileDevice::Permissions mode
                         = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
    {
        return testsupport::writeMailSettings(m_dir.path(), text, mode);
    }
    void pointAt(const SmtpTestServer &server)
    {
        settingsFile(testsupport::mailSettingsFor(server));
    }
    QString released()
    {
        // COALESCE turns an unset flag into an empty text, which compares equal to QString(). The
        // table is named outright instead of through gResultTable, so this still works while a
        // test points that global at a missing table.
        return db()
            .scalar(u"SELECT COALESCE(isReleased, '') FROM radiology.tbXRResult"
                    u" WHERE RequestNum = 'XR3'"_s)
            .toText();
    }

    QTemporaryDir m_dir;
};

TEST_P(ResultEmailTest, VerifiedResultGoesWithItsDocumentAndIsMarkedReleased)
{
    SmtpTestServer server(false);
    ASSERT_GT(server.port, 0);
    pointAt(server);
    address(u"ana.bravo@example.test"_s);
    // Two addresses still make a single message, as the count below checks.
    address(u"guardian@example.test"_s);
    // The ID is passed with a leading space although the request stores 'V3B', and must be
    // accepted all the same. The last argument is the request's e-mail flag; it decides whether
    // the result is marked '1' or '2'.
    EXPECT_TRUE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    const QStringList mails = server.messages();
    ASSERT_EQ(mails.size(), 1);
    const QString &m = mails.first();
    EXPECT_TRUE(m.contains(u"Subject: Email Result of Bravo, Ana Lim - [CHEST PA] "_s))
        << m.toStdString();
    EXPECT_TRUE(m.contains(u"From: <results@hospital.test>"_s));
    EXPECT_TRUE(m.contains(u"application/pdf"_s));
    // The file name fits hospital number H3, an underscore, revenue code XR and request number
    // XR3.
    EXPECT_TRUE(m.contains(u"H3_XRXR3.pdf"_s));
    EXPECT_TRUE(m.contains(u"Thank you."_s));
    EXPECT_EQ(released(), u"1"_s);
    // Without the request's e-mail flag the result counts as e-mailed only.
    EXPECT_TRUE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, false));
    // The second send replaces the '1' left by the first.
    EXPECT_EQ(released(), u"2"_s);
}

// The text of the PDF document attached to a received message.
QString attachedDocumentText(const QString &message, const QString &folder)
{
    QString m = message;
    // With carriage returns gone, the blank line that ends the part's headers is "\n\n" and the
    // next boundary starts with "\n--".
    m.remove(u'\r');
    const qsizetype type = m.indexOf(u"application/pdf"_s);
    const qsizetype start = m.indexOf(u"\n\n"_s, type);
    const qsizetype end = m.indexOf(u"\n--"_s, start);
    // indexOf gives -1 when nothing is found and also accepts -1 as a starting point, so the three
    // searches can run first and be checked together.
    if (type < 0 || start < 0 || end < 0) {
        return {};
    }
    QFile file(folder + u"/mailed.pdf"_s);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    // fromBase64 skips characters outside its alphabet by default, so the leading blank line and
    // the line breaks in the encoded text do no harm.
    file.write(QByteArray::fromBase64(m.mid(start, end - start).toLatin1()));
    // Closing flushes the data before pdfText opens the file by name.
    file.close();
    // Runs of white space become single spaces, so a phrase wrapped across lines in the PDF still
    // matches.
    return testsupport::pdfText(file.fileName()).simplified();
}

// The mailed document carries what the printed result carries: civil status,
// age, address, requesting doctor, room, the radiologists, and the result as the
// rich text it is stored as (not its plain copy).
TEST_P(ResultEmailTest, MailedDocumentCarriesThePrintedResult)
{
    SmtpTestServer server(false);
    ASSERT_GT(server.port, 0);
    pointAt(server);
    address(u"ana.bravo@example.test"_s);
    // The components must be registered before one can be created by its name.
    HelperObjects::registerProgramComponents();
    gCodeSearch = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
    gCodeSearch->Initialize_Classes();
    gCodeSearch->Connection = [this]() -> db::Connection & { return db(); };
    // The middle names show how each name is printed: D1 is expected as "Jose Santos" and R1 as
    // "Carmen Reyes", without them, but the co-radiologist R2 as "Leo Uy Tan".
    db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES"
                 u" ('D1', 'Santos', 'Jose', 'Rizal'), ('R1', 'Reyes', 'Carmen', 'Go'),"
                 u" ('R2', 'Tan', 'Leo', 'Uy')"_s);
    // The rich text deliberately says something other than the plain copy from SetUp, so the
    // document shows which of the two was used.
    db().execute(u"UPDATE radiology.tbXRResult SET DoctorID = 'D1', RadCode = 'R1', CoRadiologist1 = 'R2',"
                 u" RoomID = '301', Interpretation = ?"_s,
                 {u"{\\rtf1\\ansi{\\b Lungs are clear.}\\par No O`Brien sign.}"_s});
    ASSERT_TRUE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    ASSERT_EQ(server.messages().size(), 1);
    const QString text = attachedDocumentText(server.messages().first(), m_dir.path());
    // "Brien sign." leaves out the mark before it, so the check does not depend on which
    // apostrophe character the PDF holds; the back-tick is ruled out separately below.
    for (const QString &expected : {u"Married"_s, u"45"_s, u"12 Rizal St, San Roque, MARIKINA, METRO MANILA"_s,
                                    u"Jose Santos"_s, u"301"_s, u"Carmen Reyes"_s, u"Leo Uy Tan"_s,
                                    u"Lungs are clear."_s, u"Brien sign."_s}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in: " << text.toStdString();
    }
    EXPECT_FALSE(text.contains(u"No active lung lesion."_s)) << "the plain-text copy is not what is mailed";
    EXPECT_FALSE(text.contains(u"O`Brien"_s)) << "the stored back-tick is shown as an apostrophe";
    gCodeSearch.reset();
}

// The mail went but its release could not be written: the user is told, and
// Email again writes the release without sending the mail a second time.
TEST_P(ResultEmailTest, RetryAfterAFailedReleaseDoesNotSendAgain)
{
    SmtpTestServer server(false);
    ASSERT_GT(server.port, 0);
    pointAt(server);
    address(u"ana.bravo@example.test"_s);
    const QString table = gResultTable;
    // A missing result table makes the release fail after the mail has been accepted.
    gResultTable = u"tbNoSuchResult"_s;
    PromptScript prompts;
    prompts.expectContaining(u"The result was e-mailed, but it could not be marked as sent"_s);
    EXPECT_FALSE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    EXPECT_EQ(server.messages().size(), 1);
    EXPECT_EQ(released(), QString());
    gResultTable = table;
    // With the table name restored, this call only completes the release: the server still holds
    // one message, and the flag becomes '1'.
    EXPECT_TRUE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    EXPECT_EQ(server.messages().size(), 1) << "sent once";
    EXPECT_EQ(released(), u"1"_s);
    // A later send is a send again, as the button allows.
    EXPECT_TRUE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    EXPECT_EQ(server.messages().size(), 2);
    EXPECT_EQ(prompts.pending(), 0);
}

TEST_P(ResultEmailTest, NothingIsReleasedWhenTheMailDoesNotGo)
{
    // Built with true, the server does not accept the mail, unlike in the tests above.
    SmtpTestServer server(true);
    ASSERT_GT(server.port, 0);
    pointAt(server);
    address(u"ana.bravo@example.test"_s);
    PromptScript prompts;
    prompts.expectContaining(u"(Object Reference TorvikClass_DLL)"_s);
    EXPECT_FALSE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    EXPECT_EQ(released(), QString());
    EXPECT_TRUE(server.messages().isEmpty());

    // Without the shared classes nothing goes: every mail is theirs.
    gSharedClasses.reset();
    prompts.expect(u"TORVIKClasses.clsTORVIK is not properly registered."_s);
    EXPECT_FALSE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    EXPECT_EQ(released(), QString());
    // Put back so that the cases below reach their own refusals instead of stopping at this one.
    gSharedClasses = std::make_unique<components::SharedClasses>();

    // No address: told, and nothing sent or marked.
    db().execute(u"DELETE FROM radiology.tbRISPatientEmailAddresses"_s);
    prompts.expect(u"Patient email address not found."_s);
    EXPECT_FALSE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    // An address with a line break is refused before anything is made.
    address(u"ana@example.test\r\nBcc: all@example.test"_s);
    // A line break would let the address add a header of its own, here a Bcc.
    prompts.expectContaining(u"line break"_s);
    EXPECT_FALSE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    // A result not yet verified.
    db().execute(u"UPDATE radiology.tbXRResult SET VerifyDate = NULL"_s);
    // The address with the line break is still in the table, so getting this message shows that
    // verification is checked before the address.
    prompts.expect(u"Unable to send. Request is not yet been verified."_s);
    EXPECT_FALSE(ModFunc::EmailResult(gGtype, u"H3"_s, u"XR3"_s, u" V3B"_s, true));
    EXPECT_EQ(released(), QString());
    // Zero pending means that each expected message box was shown.
    EXPECT_EQ(prompts.pending(), 0);
}

TEST_P(ResultEmailTest, SettingsFileMustBeTheOwnersAlone)
{
    struct SettingsCase
    {
        const char *name;
        QString text;
        QFileDevice::Permissions mode;
        const char *refusal; // empty: accepted
    };
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Each refused case is matched by a fragment of its own reason, so a file turned down for a
    // different reason fails the test. The first case does name a host, which leaves its mode as
    // the cause.
    const SettingsCase cases[] = {
        {"readable by others",
         u"[smtp]\nhost=mail.hospital.test\n"_s,
         owner | QFileDevice::ReadOther,
         "may be read by others"},
        {"no host", u"[smtp]\nport=25\n"_s, owner, "names no host"},
        {"no TLS to another machine",
         u"[smtp]\nhost=mail.hospital.test\nsecurity=none\n"_s,
         owner,
         "without TLS"},
        {"bad port", u"[smtp]\nhost=mail.hospital.test\nport=x\n"_s, owner, "no valid port"},
        {"TLS to another machine",
         u"[smtp]\nhost=mail.hospital.test\nport=465\nsecurity=tls\n"_s,
         owner,
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = settingsFile(c.text, c.mode);
        if (*c.refusal == '\0') {
            const auto s = mail::loadMailSettings(path);
            // These values belong to the one accepted case; another accepted case with a different
            // port or security would need its own expectations.
            EXPECT_EQ(s.port, 465);
            EXPECT_EQ(s.security, u"tls"_s);
            continue;
        }
        try {
            mail::loadMailSettings(path);
            // Reached only when loading did not throw. The failure is recorded and the loop goes
            // on to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(c.refusal)))
                << e.what();
        }
    }
    // refusal() returns a reason, or nothing when the message may go. The message is changed one
    // field at a time: the line break in the subject is refused, a subject with a non-ASCII letter
    // passes, and then the empty recipient list is the only thing left to refuse.
    mail::Message m{u"a@b.test"_s, {u"c@d.test"_s}, u"Result\nBcc: x@y.test"_s, u"body"_s, {}};
    EXPECT_TRUE(mail::refusal(m).has_value());
    m.subject = u"Result of Peña"_s;
    EXPECT_FALSE(mail::refusal(m).has_value());
    m.to = {};
    EXPECT_TRUE(mail::refusal(m).has_value());
}

// GoogleTest runs TEST_P cases only for a suite instantiated with parameter values; without this
// line none of the tests above would run.
RIS_INSTANTIATE_DB_TEST(ResultEmailTest);

} // namespace

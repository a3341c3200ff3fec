// The result window's services played as the radiologist: the PACS button by
// provider, the file-number frame, the radiologist pick list of the request
// master and the calcium scoring window.
#include "EntryFixture.h"
#include "components/RadioSearch.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/aids/PacsViewing.h"
#include "results/aids/frmCalciumScoring.h"
#include "results/aids/frmSearchRadTechRMaster.h"
#include "results/entry/ResultEntryWindows.h"
#include "results/entry/frmResultEntry.h"
#include "session/HelperObjects.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/TestDatabase.h"
#include "support/TestProcedure.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

// Carries the patient and request numbers of the standard request and ends in a blank. Tests look
// for it with contains(), so other text around it in the trail does no harm.
const QString kTrailOpen = u"Opened PACS Viewer of Patient: H100 and Request: XR100. "_s;

// The window under test takes its user, rights, provider and search helpers from globals, so the
// fixture fills them before each test. The tests then drive the real window and check the address
// handed on, the log-in row and the database rows.
class ResultServicesTest : public testsupport::DbTest
{
protected:
    // The base set-up comes first because each later step needs db(). The connection and the
    // standard request must be in place before a test opens a window.
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        entrytest::standardRequest(db());
        gEmployeeCode = u"E1"_s;
        // The section is stored under the employee code, so gEmployeeCode has to be set on the
        // line before. XR is also the department that counter() reads and the section of the
        // file-number rows.
        StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"XR"_s);
        gRightVerifyResult = true;
        HelperObjects::registerProgramComponents();
        // The object is created by its registered name, which is why registerProgramComponents()
        // runs first. Its connection is a function, asked for at the time of use, and it refers to
        // this fixture.
        gCodeSearch
            = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
        gCodeSearch->Initialize_Classes();
        gCodeSearch->Connection = [this]() -> db::Connection & { return db(); };
        auto search = std::make_unique<components::RadioSearch>();
        search->InitConnection = [this]() -> db::Connection & { return db(); };
        gDirodovSearch = std::move(search);
        // The window registry outlives a single test, so a second test in the same process finds
        // the name already there and skips the registration.
        if (!forms::isWindowRegistered(u"frmResultEntry"_s)) {
            results::registerWindows();
        }
        // The one log-in row of the user. The window writes its trail into Remarks of this table,
        // and trail() reads it without a WHERE, so a second row would make its result ambiguous.
        db().execute(u"INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate)"
                     u" VALUES ('E1', ?)"_s,
                     {QDateTime(QDate(2026, 3, 9), QTime(7, 0))});
        // Takes the place of the real opener: the address is kept for the test and no browser
        // starts. Returning true reports a successful opening, on which the trail depends.
        ResultAids::setAddressOpener([this](const QString &address) {
            m_opened << address;
            return true;
        });
    }
    // The opener and both search objects hold functions that capture this fixture. They are
    // dropped before the base class closes the database, so no global is left pointing at a
    // finished test.
    void TearDown() override
    {
        ResultAids::setAddressOpener(nullptr);
        ResultAids::setPacsViewerFactory(nullptr);
        gDirodovSearch.reset();
        gCodeSearch.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    std::unique_ptr<frmResultEntry> open(const QString &status = u"X"_s)
    {
        return entrytest::openWindow(status);
    }
    // COALESCE makes a log-in row without remarks read as empty text, so tests can set Remarks to
    // NULL and then look only for what follows.
    QString trail()
    {
        return db()
            .scalar(u"SELECT COALESCE(Remarks, '') FROM radiology.tbRadiology_UserLogin"_s)
            .toText();
    }
    // Reads the stored counter itself, not the proposal in the window, which is how tests tell a
    // number that is only shown from one that was saved.
    QString counter()
    {
        return db()
            .scalar(u"SELECT FileNumber FROM radiology.tbRadioSetup WHERE Department = 'XR'"_s)
            .toText();
    }

    // Addresses in the order they were opened. Tests that loop over cases clear it at the start of
    // each case, because the fixture lives for the whole loop.
    QStringList m_opened;
    forms::test::TemporarySettings m_settings;
};

// ---- PACS

// The address procedure replaced by one that records its arguments and returns
// fixed parts.
struct RecordedUrl
{
    // One inner list for each call, holding just the arguments that were given. Its length
    // therefore tells a ten-value request from an eleven-value one.
    QList<QStringList> calls;
    // Declared after calls and so destroyed before it: the procedure's handler keeps a pointer to
    // that list, which must outlast the procedure.
    std::unique_ptr<testsupport::TestProcedure> procedure;
};

// The result lives on the heap because the handler points into it. Moving the unique_ptr to the
// caller leaves the object where it is, so the pointer stays good as long as the caller keeps the
// result.
std::unique_ptr<RecordedUrl> recordUrl(db::Rows parts)
{
    auto recorded = std::make_unique<RecordedUrl>();
    std::vector<db::Param> params;
    for (int i = 0; i < 11; ++i) {
        params.push_back(db::optionalParam(db::textParam(u"@V"_s + QString::number(i))));
    }
    auto *calls = &recorded->calls;
    recorded->procedure = std::make_unique<testsupport::TestProcedure>(
        u"radiology..spRadio_GenerateURL"_s,
        params,
        [calls, parts](db::Connection &, const db::Args &a) {
            QStringList values;
            // given() limits the loop to the arguments passed. Going over all eleven parameters
            // would hide whether the study UID was left out or sent empty.
            for (int i = 0; i < a.given(); ++i) {
                values << a[i].toText();
            }
            *calls << values;
            return parts;
        });
    return recorded;
}

// Builds the result rows in the order given, since the address is joined in row order. A null in
// either column is kept as null, which lets a test check how the join treats it.
db::Rows urlParts(const QList<std::pair<QVariant, QVariant>> &parts)
{
    db::RowsBuilder rows({u"urlstring"_s, u"urlfldvalue"_s});
    for (const auto &[text, value] : parts) {
        rows.add({text, value});
    }
    return rows.rows();
}

// The load request: eleven values with the study UID (empty without a study
// row), the parts joined with nulls as empty text, the trail after the
// opening; the unload request keeps to ten.
TEST_P(ResultServicesTest, PacsLoadAndUnloadRequests)
{
    gPacs = true;
    gPACSProvider = u"URL"_s;
    gAutoClosePACS = u"1"_s;
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"PACS"_s, u"ACCOUNT"_s, u"word"_s);
    // A null that still has a text type, used for the missing halves of the address parts below.
    const auto null = QVariant(QMetaType(QMetaType::QString));
    const auto recorded = recordUrl(
        urlParts({{u"https://pacs.example/a"_s, null}, {u"b"_s, u"1"_s}, {null, u"2"_s}}));
    struct Case
    {
        const char *name;
        QString studyUid; // null: no study row
        QString sent;
    };
    const Case cases[] = {
        {"no study row", QString(), QString()},
        {"a study of the request", u"1.2.840.5"_s, u"1.2.840.5"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A null studyUid in the case is written as a database NULL, not as empty text. The column
        // is set before the window opens in each case, so nothing remains from the case before.
        db().execute(
            u"UPDATE radiology.tbXRRequest SET studyuid = ?"_s,
            {c.studyUid.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c.studyUid)});
        recorded->calls.clear();
        m_opened.clear();
        auto w = open();
        // The section is changed only after the window has loaded the request. The window thus
        // opens normally, while the later search for the study by request and section finds no
        // row.
        if (c.studyUid.isNull()) {
            // No row of the request under its section at all.
            db().execute(u"UPDATE radiology.tbXRRequest SET RevenueID = 'XX'"_s);
        }
        // Cleared after the window is open and just before the click, so the trail checked below
        // can only come from this case.
        db().execute(u"UPDATE radiology.tbRadiology_UserLogin SET Remarks = NULL"_s);
        // Typed over the loaded name to show that the ninth value is taken from the box as it
        // stands at the click.
        w->txtRadio->setText(u"Ana L. Reyes"_s);
        w->cmdViewImages->click();
        // Puts the section back before the window is closed and before the next case opens the
        // request again.
        db().execute(u"UPDATE radiology.tbXRRequest SET RevenueID = 'XR'"_s);
        ASSERT_EQ(recorded->calls.size(), 1);
        const QStringList sent = recorded->calls[0];
        // The first ten values are the same in both cases. The account word goes out twice, as the
        // fifth and sixth value, and birth date and patient name are compared with what the boxes
        // show.
        EXPECT_EQ(sent.mid(0, 10),
                  (QStringList{u"XR100"_s,
                               u"XR"_s,
                               u"H100"_s,
                               u"OEM_LOAD"_s,
                               u"word"_s,
                               u"word"_s,
                               w->txtBirth->Text(),
                               w->txtPatientName->Text(),
                               u"Ana L. Reyes"_s,
                               u"1"_s}));
        // Stops the test before sent[10] is read from a shorter list. The eleventh value must be
        // present even without a study row, as empty text.
        ASSERT_EQ(sent.size(), 11);
        EXPECT_EQ(sent[10], c.sent);
        EXPECT_EQ(m_opened, QStringList{u"https://pacs.example/ab12"_s});
        EXPECT_TRUE(trail().contains(kTrailOpen)) << trail().toStdString();

        // Closing with a changed text sends the unload request: ten values,
        // the tenth "2", no study.
        recorded->calls.clear();
        // The typed text and the loaded text are set apart by hand, so the window sees a change
        // and asks before it closes. The answer Yes lets the close go on to the unload request.
        w->txtInterpretation->setText(u"Typed."_s);
        w->LoadedResultText = u"Before."_s;
        PromptScript prompts;
        prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        w->cmdClose_Click();
        ASSERT_EQ(recorded->calls.size(), 1);
        // An ASSERT, because the checks below index into this list. The tenth value then tells the
        // two requests apart: "1" for load, "2" for unload.
        ASSERT_EQ(recorded->calls[0].size(), 10) << "no study UID on unload";
        EXPECT_EQ(recorded->calls[0][3], u"OEM_UNLOAD"_s);
        EXPECT_EQ(recorded->calls[0][9], u"2"_s);
    }
}

// Values with the address's own characters and other letters are sent
// percent-encoded, so the address keeps its structure and reads them back.
TEST_P(ResultServicesTest, PacsValuesKeepTheAddressStructure)
{
    // No recorded procedure here: the parts come from rows in the database, and FieldName says
    // which value follows each text. This runs the whole path from the request's data to the
    // finished address.
    gPacs = true;
    gPACSProvider = u"URL"_s;
    db().execute(u"INSERT INTO radiology.tbPACSUrlParts (Mode, Seq, urlstring, FieldName) VALUES"
                 u" ('OEM_LOAD', 1, 'https://pacs.example/view?acc=', 'accession'),"
                 u" ('OEM_LOAD', 2, '&name=', 'patient'),"
                 u" ('OEM_LOAD', 3, '&doc=', 'radiologist'),"
                 u" ('OEM_LOAD', 4, '&uid=', 'studyuid')"_s);
    // Unencoded, the & in this study UID would add a parameter named x to the address and cut the
    // uid value down to 1.2.
    db().execute(u"UPDATE radiology.tbXRRequest SET studyuid = '1.2&x=3'"_s);
    auto w = open();
    // Mixes characters that have a meaning in an address (&, #, ?), blanks, and letters outside
    // ASCII, so that one value covers each kind of encoding.
    const QString name = u"Dela Cruz & Sons #1? Ñoño 김"_s;
    w->txtPatientName->setText(name);
    w->txtRadio->setText(u"a=b&c"_s);
    w->cmdViewImages->click();
    ASSERT_EQ(m_opened.size(), 1);
    // StrictMode rejects an address with illegal characters. The default tolerant mode would
    // repair some of them and so hide a missing encoding.
    const QUrl url(m_opened[0], QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.host(), u"pacs.example"_s);
    EXPECT_EQ(url.fragment(), QString()) << "a # in a value must not start a fragment";
    const QUrlQuery query(url);
    // Four parts, four parameters. A raw & in the name, the radiologist or the study UID would
    // raise the count, and a raw # would cut off all that follows it.
    EXPECT_EQ(query.queryItems().size(), 4);
    EXPECT_EQ(query.queryItemValue(u"acc"_s, QUrl::FullyDecoded), u"XR100"_s);
    EXPECT_EQ(query.queryItemValue(u"name"_s, QUrl::FullyDecoded), name);
    EXPECT_EQ(query.queryItemValue(u"doc"_s, QUrl::FullyDecoded), u"a=b&c"_s);
    EXPECT_EQ(query.queryItemValue(u"uid"_s, QUrl::FullyDecoded), u"1.2&x=3"_s);
}

// Only web addresses with a host are handed on; the button then says the
// viewer failed and writes no trail.
TEST_P(ResultServicesTest, PacsRefusesAddressesThatAreNotWebAddresses)
{
    struct Case
    {
        QString address;
        bool web;
    };
    const Case cases[] = {
        {u"https://pacs.example/view?a=1"_s, true},
        {u"http://10.0.0.5:8080/v"_s, true},
        {u"HTTPS://PACS.EXAMPLE/"_s, true},
        {u"javascript:alert(1)"_s, false},
        {u"file:///etc/passwd"_s, false},
        {u"https:///nohost"_s, false},
        {u"https:pacs"_s, false},
        {u"pacs.example/view"_s, false},
        {u"ftp://pacs.example/"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(ResultAids::isWebAddress(c.address), c.web);
    }

    gPacs = true;
    gPACSProvider = u"URL"_s;
    // The refusal is now played through the button: the procedure returns a single part that is
    // not a web address, and the message must name the provider and the reason.
    const auto recorded = recordUrl(urlParts({{u"javascript:alert(1)"_s, QString()}}));
    auto w = open();
    db().execute(u"UPDATE radiology.tbRadiology_UserLogin SET Remarks = NULL"_s);
    PromptScript prompts;
    prompts.expect(u"[URL] Image Viewer is not installed (The viewer's address is not a web"
                   u" address.)"_s);
    w->cmdViewImages->click();
    // The opener must not have been called at all. The trail is searched for the start of its
    // sentence only, so an entry for any patient would fail the check.
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_FALSE(trail().contains(u"Opened PACS Viewer"_s));
}

// The providers: the viewer component told who looks and what to show, in
// order; a missing component named in the box, no trail; a provider in other
// letters or an empty one opens nothing and still writes the trail; a
// request without parts opens nothing.
TEST_P(ResultServicesTest, PacsProviders)
{
    gPacs = true;
    // Shared between the test and the viewers the factory makes, so the calls can still be read
    // when a viewer is gone.
    auto log = std::make_shared<ResultAids::SimulatedPacsViewer::Log>();
    struct Case
    {
        const char *name;
        QString provider;
        bool viewerInstalled;
        QString message; // empty: none
        bool trailWritten;
        // Compared as a whole list, so a call missing, added or made in another order fails:
        // identity, viewer type, show, and then the request.
        QStringList viewerCalls;
    };
    const Case cases[] = {
        {"viewer component",
         u"TORVIK"_s,
         true,
         {},
         true,
         {u"identity E1 Reyes, Ana"_s, u"viewertype Radiologist"_s, u"show"_s, u"request XR100"_s}},
        {"viewer component missing",
         u"TORVIK"_s,
         false,
         u"[TORVIK] Image Viewer is not installed (The PACS viewer component is not registered on"
         u" this workstation.)"_s,
         false,
         {}},
        {"provider in other letters", u"url"_s, false, {}, true, {}},
        {"no provider", QString(), false, {}, true, {}},
        {"address request without parts", u"URL"_s, false, {}, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gPACSProvider = c.provider;
        log->calls.clear();
        m_opened.clear();
        // An empty factory stands for a workstation where the component is not registered. It is
        // set anew in each case, so the viewer of the first case is not left for the second.
        ResultAids::setPacsViewerFactory(c.viewerInstalled ? ResultAids::PacsViewerFactory([log] {
            return std::make_unique<ResultAids::SimulatedPacsViewer>(log);
        })
                                                           : ResultAids::PacsViewerFactory());
        auto w = open();
        db().execute(u"UPDATE radiology.tbRadiology_UserLogin SET Remarks = NULL"_s);
        PromptScript prompts;
        // A prompt is scripted only where the case expects one. The other cases go through with an
        // empty script.
        if (!c.message.isEmpty()) {
            prompts.expect(c.message);
        }
        w->cmdViewImages->click();
        EXPECT_TRUE(m_opened.isEmpty());
        EXPECT_EQ(trail().contains(kTrailOpen), c.trailWritten) << trail().toStdString();
        EXPECT_EQ(log->calls, c.viewerCalls);
    }
}

// The account word's settings file is kept from other users.
TEST_P(ResultServicesTest, PacsAccountFileReadableByItsOwnerOnly)
{
    // Saving the word creates the settings file, whose permissions are then opened to group and
    // others on purpose. Without that step the last check could pass without any tightening.
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"PACS"_s, u"ACCOUNT"_s, u"word"_s);
    const QString file = QDir(store::root()).filePath(u"TORVIKRADIOLOGY.ini"_s);
    ASSERT_TRUE(QFile::setPermissions(
        file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    // The only call between opening the permissions and checking them, so reading the account is
    // what must narrow the file again.
    EXPECT_EQ(ResultAids::pacsAccount(), u"word"_s);
    // Masks out the owner's own bits and requires that no read or write right of group or others
    // is left.
    EXPECT_EQ(QFile::permissions(file)
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

// The log-in panel: the account word of the settings in both boxes, exactly,
// reads the archive's address; another case, a trailing blank or no word set
// reads nothing. Enter in an empty user box stays there.
TEST_P(ResultServicesTest, PacsLogInPanel)
{
    // The address is stored for all cases, so an empty result can only come from the log-in being
    // refused, not from a missing setting.
    store::SaveSetting(
        u"TORVIKRADIOLOGY"_s, u"FRMSETUP"_s, u"PACSURL"_s, u"https://pacs.example"_s);
    struct Case
    {
        const char *name;
        QString account, user, password, read;
    };
    // In the last case both boxes equal the stored word, since all three are empty. It must still
    // read nothing: a workstation without a word has no valid log-in.
    const Case cases[] = {
        {"the word in both", u"word"_s, u"word"_s, u"word"_s, u"https://pacs.example"_s},
        {"another case", u"word"_s, u"Word"_s, u"word"_s, QString()},
        {"a trailing blank", u"word"_s, u"word"_s, u"word "_s, QString()},
        {"no word set", QString(), QString(), QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"PACS"_s, u"ACCOUNT"_s, c.account);
        auto w = open();
        // isVisibleTo() asks whether the panel would show if the window did, so the check does not
        // depend on the window being on the screen.
        EXPECT_FALSE(w->picPACSLogIn->isVisibleTo(w.get()));
        w->txtUserNamePACS->setText(c.user);
        w->txtPasswordPACS->setText(c.password);
        w->cmdOkPACS->click();
        EXPECT_EQ(w->PacsAddress, c.read);
    }
}

// ---- File numbers

class FileNumberServicesTest : public ResultServicesTest
{
protected:
    // The base set-up has to run first, as it provides the database and the request. The counter
    // starts at 41 with prefix X-, so the next proposal is X-42 and a save moves the counter to
    // 42.
    void SetUp() override
    {
        ResultServicesTest::SetUp();
        gUseFileNumbers = true;
        gHMOFileNum = u"H"_s;
        gCorvaleFileNum = u"V"_s;
        db().execute(u"INSERT INTO radiology.tbRadioSetup (Department, FileNumber, FileNoPrefix)"
                     u" VALUES ('XR', '41', 'X-')"_s);
    }
    // Links admission A100 to a company account of class P, which makes the request's admission an
    // HMO one. It is called at most once in a test, after the case without a plan.
    void makeHmo()
    {
        db().execute(u"INSERT INTO billing.tbCompany (AccountNum, Company, CompanyClassID)"
                     u" VALUES ('C1', 'Care Plan', 'P')"_s);
        db().execute(u"INSERT INTO patient_data.tbPatient (IDNum, HospNum, AccountNum)"
                     u" VALUES ('A100', 'H100', 'C1')"_s);
    }
};

// "*New" proposes the counter's next number behind the section's prefix and,
// for an HMO admission, the HMO prefix; the counter moves only on Save.
TEST_P(FileNumberServicesTest, NewNumberFromTheCounter)
{
    // The order matters: the rows added by makeHmo() stay in the database, so the case without a
    // plan has to come first.
    for (const bool hmo : {false, true}) {
        SCOPED_TRACE(hmo ? "HMO admission" : "no plan");
        if (hmo) {
            makeHmo();
        }
        auto w = open();
        ASSERT_TRUE(w->fraFilenum->isVisibleTo(w.get()));
        EXPECT_FALSE(w->CmdNewFileNo->isEnabled());
        w->txtFileNo->setText(QString());
        // The handler is called directly and not through click(), because a click on a disabled
        // button does nothing.
        w->CmdNewFileNo_Click();
        // Counter 41 plus one gives 42. Behind the section's prefix that is X-42, and the HMO
        // prefix H goes in front of it: HX-42.
        EXPECT_EQ(w->txtFileNo->Text(), hmo ? u"HX-42"_s : u"X-42"_s);
        EXPECT_FALSE(w->CmdNewFileNo->isEnabled());
        EXPECT_TRUE(w->cmdOk->isEnabled());
        // Still 41, so a proposal that is dropped uses up no number. In the second pass this also
        // shows that the first proposal left nothing behind.
        EXPECT_EQ(counter(), u"41"_s);
    }
}

// Without a counter row the question comes once: Yes is told that no number
// can be made (asking again could not help), No cancels; either way the box
// stays empty and both buttons are usable.
TEST_P(FileNumberServicesTest, NoCounterRowAsksOnce)
{
    const struct
    {
        int answer;
        QString then;
    } cases[] = {
        {forms::vbYes,
         u"No file number can be generated: the section has no file-number set-up. "
         u"Please contact IT Department."_s},
        {forms::vbNo, u"User cancelled the transaction!"_s},
    };
    // Removes the row the fixture inserted, so there is neither a counter nor a prefix to build a
    // number from.
    db().execute(u"DELETE FROM radiology.tbRadioSetup WHERE Department = 'XR'"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        auto w = open();
        PromptScript prompts;
        // The script holds the question once and then the message that belongs to the answer, so a
        // second question would not match it.
        prompts.expect(u"Do you want to generate a new File Number?"_s, c.answer).expect(c.then);
        w->CmdNewFileNo_Click();
        EXPECT_EQ(w->txtFileNo->Text(), QString());
        EXPECT_TRUE(w->CmdNewFileNo->isEnabled());
        EXPECT_TRUE(w->cmdOk->isEnabled());
    }
}

// Save writes the number and the counter's step together and says so after;
// a number another patient of the section holds is refused with nothing
// written and the box kept; an empty box saves nothing.
TEST_P(FileNumberServicesTest, SaveStoresTheNumberAndTheCounterTogether)
{
    // A second patient who already holds X-7 in the same section, for the refusal below.
    db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName)"
                 u" VALUES ('H200', 'Mendoza', 'Liza', 'Ramos')"_s);
    db().execute(u"INSERT INTO radiology.tbRadioFileNumbers (RevenueID, FileNum, HospNum,"
                 u" LastName, FirstName, MiddleName) VALUES"
                 u" ('XR', 'X-7', 'H200', 'Mendoza', 'Liza', 'Ramos')"_s);
    // MAX without GROUP BY returns one row even when nothing matches, and COALESCE turns its null
    // into empty text. A patient without a number therefore compares equal to QString().
    const auto numberOf = [this](const QString &hospNum) {
        return db()
            .scalar(u"SELECT COALESCE(MAX(FileNum), '') FROM radiology.tbRadioFileNumbers"
                    u" WHERE RevenueID = 'XR' AND HospNum = ?"_s,
                    {hospNum})
            .toText();
    };
    auto w = open();
    {
        PromptScript prompts;
        prompts.expect(u"No file number found!"_s);
        w->txtFileNo->setText(QString());
        w->cmdOk->click();
        EXPECT_EQ(counter(), u"41"_s);
    }
    {
        PromptScript prompts;
        // The message names the holder of the number. Neither the patient's number nor the counter
        // may have moved, and the box keeps X-7 so that the user can correct it.
        prompts.expect(u"The File Num. X-7 is assigned to Mendoza, Liza Ramos."_s);
        w->txtFileNo->setText(u"X-7"_s);
        w->cmdOk->click();
        EXPECT_EQ(w->txtFileNo->Text(), u"X-7"_s);
        EXPECT_EQ(numberOf(u"H100"_s), QString());
        EXPECT_EQ(counter(), u"41"_s);
    }
    {
        PromptScript prompts;
        prompts.expect(u"File Number Saved!"_s);
        // Typed with blanks on both sides and stored as X-15, so the number is trimmed. It did not
        // come from the counter, yet the counter goes from 41 to 42.
        w->txtFileNo->setText(u" X-15 "_s);
        w->cmdOk->click();
        EXPECT_EQ(numberOf(u"H100"_s), u"X-15"_s);
        EXPECT_EQ(counter(), u"42"_s) << "every Save steps the counter";
    }
}

// A look-up that finds nothing leaves the box; an inquiry-only window cannot
// save a number.
TEST_P(FileNumberServicesTest, LookupWithoutChoiceAndInquiryOnly)
{
    {
        // This window lives in its own block and is closed before the right to update is
        // restricted, so the second window is the one that opens under the new rule.
        auto w = open();
        w->txtFileNo->setText(u"X-3"_s);
        w->cmdFileNum_Click();
        EXPECT_EQ(w->txtFileNo->Text(), u"X-3"_s);
    }
    // With updates left to radiologists and no doctor record tied to a user, E1 does not count as
    // one. The window then opens for inquiry, with both save buttons disabled.
    gResultUpdateOnlyByRadiologist = true;
    db().execute(u"UPDATE build_file.tbCoDoctor SET UserID = NULL"_s);
    auto w = open();
    EXPECT_TRUE(w->caption().endsWith(u" -- INQUIRY ONLY"_s));
    EXPECT_FALSE(w->cmdOk->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
}

// Parameterised tests are instantiated by suite. The derived fixture is a suite of its own and
// needs its own line, and it does not run the base suite's tests again.
RIS_INSTANTIATE_DB_TEST(ResultServicesTest);
RIS_INSTANTIATE_DB_TEST(FileNumberServicesTest);

// ---- The radiologist pick list

class RadiologistPickListTest : public testsupport::DbTest
{
protected:
    // Adds R7 and R8 to the radiologist R1 of the standard request, so that a list of three can be
    // narrowed to one.
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        entrytest::standardRequest(db());
        db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName,"
                     u" MiddleName, Radiologist, Resident) VALUES"
                     u" ('R7', 'Rosales', 'Mia', NULL, 'Y', 'N'),"
                     u" ('R8', 'Bautista', 'Noel', NULL, 'Y', 'N')"_s);
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // Row 0 is the header, so the codes start at row 1. Column 2 holds the code, and a list
    // without matches gives an empty result.
    static QStringList codes(const frmSearchRadTechRMaster &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdSelect->Rows(); ++r) {
            out << w.grdSelect->TextMatrix(r, 2);
        }
        return out;
    }
};

// The list follows the box after every key; no match keeps the last total
// and turns the header round; Select hands the row back, Close nothing.
TEST_P(RadiologistPickListTest, ListFollowsTheTypedText)
{
    frmSearchRadTechRMaster w;
    w.setSearchText(u"R"_s);
    w.load();
    QStringList all = codes(w);
    // Sorted before comparing, so the check covers which radiologists are listed and not their
    // order.
    all.sort();
    EXPECT_EQ(all, (QStringList{u"R1"_s, u"R7"_s, u"R8"_s}));
    // Typing "Ros": the list of what the box holds after each key.
    w.txtSearch->setText(QString());
    for (const QChar c : u"Ros"_s) {
        // The key code is that of the capital letter, as Qt reports it, while the text carries the
        // letter as typed. sendEvent() returns after the key is handled, so the list is up to date
        // when the loop ends.
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w.txtSearch, &press);
    }
    EXPECT_EQ(codes(w), QStringList{u"R7"_s});
    EXPECT_EQ(w.lblTotal->text(), u"Total Records Listed :  1"_s);
    EXPECT_EQ(w.grdSelect->TextMatrix(0, 1), u" Name "_s);

    w.txtSearch->setText(u"Nobody"_s);
    // The 1 is left from the search for "Ros". The change of the header in column 1 from " Name "
    // to "Code " is what shows that nothing matched.
    EXPECT_EQ(w.lblTotal->text(), u"Total Records Listed :  1"_s);
    EXPECT_EQ(w.grdSelect->TextMatrix(0, 1), u"Code "_s);

    // Brings R7 back into the list first, because Select needs a row to hand back.
    w.txtSearch->setText(u"Rosales"_s);
    w.cmdSelect_Click();
    EXPECT_TRUE(w.Selected());
    EXPECT_EQ(w.RadsCode(), u"R7"_s);
    EXPECT_FALSE(w.RadsName().isEmpty());

    // A fresh window, so that the choice made in the first one cannot show through here.
    frmSearchRadTechRMaster closed;
    closed.setSearchText(u"R"_s);
    closed.load();
    closed.cmdClose_Click();
    EXPECT_FALSE(closed.Selected());
    EXPECT_EQ(closed.RadsCode(), QString());
}

RIS_INSTANTIATE_DB_TEST(RadiologistPickListTest);

// ---- Calcium scoring

class CalciumScoringTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        entrytest::standardRequest(db());
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

// The header of the request; the civil status by its number, blank as Single;
// a sex other than M or F selects neither; no row leaves everything empty.
TEST_P(CalciumScoringTest, HeaderOfTheRequest)
{
    struct Case
    {
        const char *name;
        QString civil;
        QString sex;
        // The index of the option expected to be set. The status number is the index itself: 0
        // gives option 0 and 2 gives option 2, a blank gives 1, and 7 lies beyond the six options
        // 0 to 5.
        int civilOption; // -1: none
        int sexOption;   // -1: none
    };
    const Case cases[] = {
        {"blank civil status", u" "_s, u"F"_s, 1, 1},
        {"civil status 0", u"0"_s, u"M"_s, 0, 0},
        {"civil status 7", u"7"_s, u"F"_s, -1, 1},
        {"sex X", u"2"_s, u"X"_s, 2, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The civil status comes from the patient's master row and the sex from the request, so
        // each case has to update two tables before the window loads.
        db().execute(u"UPDATE patient_data.tbMaster SET CivilStatus = ?"_s, {c.civil});
        db().execute(u"UPDATE radiology.tbXRRequest SET Sex = ?"_s, {c.sex});
        frmCalciumScoring w;
        w.setRequestNum(u"XR100"_s);
        w.load();
        EXPECT_EQ(w.txtSname->Text(), u"Dela Cruz"_s);
        EXPECT_EQ(w.txtHospNo->Text(), u"H100"_s);
        EXPECT_EQ(w.txtAdmNo->Text(), u"A100"_s);
        EXPECT_EQ(w.txtRoomNo->Text(), u"301"_s);
        EXPECT_EQ(w.txtTransNo->Text(), u"XR100"_s);
        EXPECT_EQ(w.txtBirth->Text(), u"03/07/1980"_s);
        EXPECT_EQ(w.txtAge->Text(), u"45"_s);
        // All the options are checked, not just the expected one. With -1 the comparison is false
        // for each index, so it requires that none is set.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(w.optCivil(i).Value(), i == c.civilOption) << "civil option " << i;
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(w.optSex(i).Value(), i == c.sexOption) << "sex option " << i;
        }
        EXPECT_EQ(w.SSTab1->tabText(w.SSTab1->currentIndex()), u"Tab 1"_s);
    }
    // An unknown request still loads the window. Option 1 stays off here, since blank counts as
    // Single only when there is a patient row to read.
    frmCalciumScoring none;
    none.setRequestNum(u"XR999"_s);
    none.load();
    EXPECT_TRUE(none.isLoaded());
    EXPECT_EQ(none.txtSname->Text(), QString());
    EXPECT_FALSE(none.optCivil(1).Value());
}

RIS_INSTANTIATE_DB_TEST(CalciumScoringTest);

} // namespace

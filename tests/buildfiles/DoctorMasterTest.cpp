// The doctor master's windows played as a user, with the rows read back: the
// section's default radiologist, the change of a saved request's requesting
// doctor, a doctor's tags and login ID, a radiologist's title and extension.
#include "buildfiles/frmChangeRequestDoc.h"
#include "buildfiles/frmChangeTitle.h"
#include "buildfiles/frmDefaultRadio.h"
#include "buildfiles/frmRadiologist.h"
#include "data/PatientLookups.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/MasterFileFixture.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"
#include "support/TextLengthRule.h"
#include "support/TestProcedure.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// A doctor search that picks the doctor its criterion names, and nothing for
// any other criterion (as a cancelled pick list).
class DoctorPicks : public components::clsCodeSearch
{
public:
    QMap<QString, components::codesearch::Doctor> picks;
    QStringList asked;
    void Initialize_Classes() override {}
    bool SearchListing(QString &criteria, int kind) override
    {
        asked << criteria + u'/' + QString::number(kind);
        if (kind != 1 || !picks.contains(criteria)) {
            return false;
        }
        DoctorRecord = picks.value(criteria);
        return true;
    }
};

class DoctorMasterTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        setAppDb(&db());
        testsupport::Fixture(db())
            .hospital(u"TST"_s)
            .section({u"XR"_s,
                      1,
                      u"XRAY"_s,
                      u"X-RAY"_s,
                      u"X"_s,
                      u"1"_s,
                      u"IMG"_s,
                      u"tbXRRequest"_s,
                      u"tbXRResult"_s,
                      u"tbXrResultHistory"_s,
                      1,
                      {}})
            .section({u"CT"_s,
                      2,
                      u"CTSCAN"_s,
                      u"CT-SCAN"_s,
                      u"S"_s,
                      u"1"_s,
                      u"IMG"_s,
                      u"tbCTRequest"_s,
                      u"tbCTResult"_s,
                      u"tbCTResultHistory"_s,
                      1,
                      {}});
        testsupport::MasterFiles(db())
            .doctor(u"D100"_s,
                    u"SANTOS"_s,
                    u"ANA"_s,
                    {{u"MiddleName"_s, u"CRUZ"_s},
                     {u"Radiologist"_s, u"Y"_s},
                     {u"Resident"_s, u"N"_s},
                     {u"UserID"_s, u"E200"_s},
                     {u"Position"_s, u"Chief"_s},
                     {u"Title"_s, u"M.D."_s}})
            .doctor(u"D200"_s, u"REYES"_s, u"BEN"_s, {{u"Radiologist"_s, u"N"_s}})
            .doctor(u"D300"_s, u"LIM"_s, u"CARLO"_s, {});
        for (const QString &e : {u"E100"_s, u"E200"_s, u"E300"_s}) {
            db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName,"
                         u" FirstName, OriginalDepartment) VALUES (?, 'STAFF', ?, 'IMG')"_s,
                         {e, e});
        }
        gEmployeeCode = u"E100"_s;
        gRevenueID = u"XR"_s;
        gSectionRevenueID = u"XR"_s;
        gGtype = u"1"_s;
        gSectionForm = u"XRAY"_s;
        gLoginID = false;
        auto search = std::make_unique<DoctorPicks>();
        m_search = search.get();
        for (const auto &[code, last, first, middle] :
             {std::tuple{u"D100"_s, u"SANTOS"_s, u"ANA"_s, u"CRUZ"_s},
              std::tuple{u"D200"_s, u"REYES"_s, u"BEN"_s, QString()},
              std::tuple{u"D300"_s, u"LIM"_s, u"CARLO"_s, QString()}}) {
            m_search->picks.insert(code, {code, code, last, first, middle});
            m_search->picks.insert(last, {code, code, last, first, middle});
        }
        gCodeSearch = std::move(search);
    }
    void TearDown() override
    {
        gCodeSearch.reset();
        gRightsLogin.reset();
        DbTest::TearDown();
    }

    QStringList auditRows()
    {
        QStringList out;
        for (const auto &r : db().select(u"SELECT EmployeeID, Module, Action"
                                         u" FROM build_file.tbLogUserUpdate ORDER BY LogID"_s)) {
            out << r[u"EmployeeID"_s].toText() + u'|' + r[u"Module"_s].toText() + u'|'
                       + r[u"Action"_s].toText();
        }
        return out;
    }

    // The administrator login answered by the employee given.
    static void signInAs(ModalScript &modals, const QString &employee)
    {
        modals.on<components::LoginDialog>([employee](components::LoginDialog &d) {
            signintest::signInWith(d, employee, signintest::kPassword);
        });
    }

    DoctorPicks *m_search = nullptr;
};

// ---- the default radiologist

class DefaultRadiologistTest : public DoctorMasterTest
{
protected:
    QStringList stored(const QString &section)
    {
        const auto r = db().first(u"SELECT Code, LastName, FirstName, MiddleName"
                                  u" FROM radiology.tbRadDefaultRadiologist WHERE RevenueID = ?"_s,
                                  {section});
        if (!r) {
            return {};
        }
        return {(*r)[u"Code"_s].toText(),
                (*r)[u"LastName"_s].toText(),
                (*r)[u"FirstName"_s].toText(),
                (*r)[u"MiddleName"_s].toText()};
    }
    static QStringList shown(const frmDefaultRadio &w)
    {
        return {w.txtCode->text(), w.txtSname->text(), w.txtFname->text(), w.txtMname->text()};
    }
};

// A section with a row and one without: the look-up by a typed (lower-case)
// last name names the doctor, Save writes him, the audit row, the program's
// copies, and closes the window.
TEST_P(DefaultRadiologistTest, SetWithAndWithoutARow)
{
    db().execute(u"INSERT INTO radiology.tbRadDefaultRadiologist (RevenueID, Code, LastName,"
                 u" FirstName, MiddleName) VALUES ('XR', 'D200', 'REYES', 'BEN', NULL)"_s);
    struct Case
    {
        const char *name;
        QString section, form;
        QStringList before;
    };
    const Case cases[] = {
        {"section with a row", u"XR"_s, u"XRAY"_s, {u"D200"_s, u"REYES"_s, u"BEN"_s, {}}},
        {"section without a row", u"CT"_s, u"CTSCAN"_s, {{}, {}, {}, {}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
        gRevenueID = c.section;
        gSectionForm = c.form;
        frmDefaultRadio w;
        w.load();
        EXPECT_EQ(shown(w), c.before);
        w.txtSname->clear();
        signintest::typeInto(w.txtSname, u"santos"_s);
        EXPECT_EQ(w.txtSname->text(), u"SANTOS"_s);
        bool cancel = false;
        w.txtSname_Validate(cancel);
        EXPECT_EQ(shown(w), (QStringList{u"D100"_s, u"SANTOS"_s, u"ANA"_s, u"CRUZ"_s}));
        w.cmdOk->click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(stored(c.section), (QStringList{u"D100"_s, u"SANTOS"_s, u"ANA"_s, u"CRUZ"_s}));
        EXPECT_EQ(auditRows(), QStringList{u"E100|"_s + c.form + u"|SAVE DEFAULT RADIOLOGIST"_s});
        EXPECT_EQ(gDefaultRadiologist, u"D100 - SANTOS, ANA"_s);
        EXPECT_EQ(gDefaultRadiologistCode, u"D100"_s);
        EXPECT_EQ(gDefaultRadiologistName, u"ANA SANTOS"_s);
    }
    EXPECT_EQ(stored(u"XR"_s), stored(u"CT"_s));
}

// A look-up that chooses nothing shows the doctor shown before in all four
// boxes, and Save keeps that doctor whole: never his code with a typed name.
TEST_P(DefaultRadiologistTest, ACancelledLookUpNeverPairsACodeWithAnotherName)
{
    db().execute(u"INSERT INTO radiology.tbRadDefaultRadiologist (RevenueID, Code, LastName,"
                 u" FirstName, MiddleName) VALUES ('XR', 'D200', 'REYES', 'BEN', '')"_s);
    frmDefaultRadio w;
    w.load();
    w.txtSname->setText(u"SANT"_s);
    bool cancel = false;
    w.txtSname_Validate(cancel);
    EXPECT_EQ(shown(w), (QStringList{u"D200"_s, u"REYES"_s, u"BEN"_s, {}}));
    w.txtSname->setText(u"NOBODY"_s); // typed, Save pressed without leaving the box
    w.cmdOk_Click();
    EXPECT_EQ(stored(u"XR"_s), (QStringList{u"D200"_s, u"REYES"_s, u"BEN"_s, {}}));

    // Nothing to save in a section without a row until a doctor is looked up.
    gRevenueID = u"CT"_s;
    frmDefaultRadio empty;
    empty.load();
    empty.txtSname->setText(u"NOBODY"_s);
    empty.txtSname_Validate(cancel);
    EXPECT_EQ(empty.txtSname->text(), QString());
    empty.cmdOk_Click();
    EXPECT_TRUE(empty.isLoaded());
    EXPECT_TRUE(stored(u"CT"_s).isEmpty());
    EXPECT_EQ(auditRows().size(), 1);
}

RIS_INSTANTIATE_DB_TEST(DefaultRadiologistTest);

// ---- the requesting doctor of a saved request

class RequestDoctorTest : public DoctorMasterTest
{
protected:
    void SetUp() override
    {
        DoctorMasterTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        addRequests();
    }

    // Slip S100: two X-ray requests of one patient by Dr. Reyes, and a CT-scan
    // request under the same number. O.R. OR555: an X-ray request of a cash
    // patient with its assessment line, beside another patient's line of that
    // receipt number.
    void addRequests()
    {
        for (const QString &t : {u"radiology.tbXRRequest"_s,
                                 u"radiology.tbCTRequest"_s,
                                 u"billing.tbCashAssessment"_s,
                                 u"build_file.tbLogUserUpdate"_s}) {
            db().execute(u"DELETE FROM "_s + t);
        }
        const auto request = [this](const QString &table,
                                    const QString &num,
                                    const QString &section,
                                    const QString &slip,
                                    const QString &hospNum,
                                    const QString &last) {
            db().execute(
                u"INSERT INTO radiology."_s + table
                    + u" (RequestNum, RevenueID, RefNum, HospNum, LastName, FirstName,"
                      u" MiddleName, TransDate, RequestDoctorCode, RequestDoctorName)"
                      u" VALUES (?, ?, ?, ?, ?, 'JUAN', 'P', ?, 'D200', 'REYES, BEN')"_s,
                {num, section, slip, hospNum, last, QDateTime(QDate(2026, 3, 9), QTime(14, 5))});
        };
        request(u"tbXRRequest"_s, u"XR1"_s, u"XR"_s, u"S100"_s, u"H1"_s, u"DELA CRUZ"_s);
        request(u"tbXRRequest"_s, u"XR2"_s, u"XR"_s, u"S100"_s, u"H1"_s, u"DELA CRUZ"_s);
        request(u"tbCTRequest"_s, u"CT1"_s, u"CT"_s, u"S100"_s, u"H1"_s, u"DELA CRUZ"_s);
        request(u"tbXRRequest"_s, u"XR3"_s, u"XR"_s, u"OR555"_s, u"H2"_s, u"O`HARA"_s);
        for (const QString &hospNum : {u"H2"_s, u"H9"_s}) {
            db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, HospNum,"
                         u" SectionID, ItemID, DoctorID, DoctorName)"
                         u" VALUES ('A1', 'OR555', ?, 'XR', 'XR01', 'D200', 'REYES, BEN')"_s,
                         {hospNum});
        }
    }

    // "code|name" of each request, in request-number order, and of the cash lines.
    QStringList doctors()
    {
        QStringList out;
        for (const auto &r :
             db().select(u"SELECT RequestNum, RequestDoctorCode, RequestDoctorName FROM "
                         u"radiology.tbXRRequest"
                         u" UNION ALL SELECT RequestNum, RequestDoctorCode, RequestDoctorName"
                         u" FROM radiology.tbCTRequest ORDER BY RequestNum"_s)) {
            out << r[u"RequestNum"_s].toText() + u' ' + r[u"RequestDoctorCode"_s].toText() + u'|'
                       + r[u"RequestDoctorName"_s].toText();
        }
        for (const auto &r : db().select(u"SELECT HospNum, DoctorID, DoctorName"
                                         u" FROM billing.tbCashAssessment ORDER BY HospNum"_s)) {
            out << r[u"HospNum"_s].toText() + u' ' + r[u"DoctorID"_s].toText() + u'|'
                       + r[u"DoctorName"_s].toText();
        }
        return out;
    }
    QStringList unchanged()
    {
        return {u"CT1 D200|REYES, BEN"_s,
                u"XR1 D200|REYES, BEN"_s,
                u"XR2 D200|REYES, BEN"_s,
                u"XR3 D200|REYES, BEN"_s,
                u"H2 D200|REYES, BEN"_s,
                u"H9 D200|REYES, BEN"_s};
    }

    std::unique_ptr<frmChangeRequestDoc> openWindow()
    {
        auto w = std::make_unique<frmChangeRequestDoc>();
        w->load();
        return w;
    }
    static void search(frmChangeRequestDoc &w, const QString &number)
    {
        w.Text1->setText(number);
        w.cmdSearch->click();
    }
};

// The window opens on the current section's button, lists the user's active
// sections, finds the request, shows its patient (back-ticks as apostrophes),
// day and doctor, and a slip nobody has disables Save.
TEST_P(RequestDoctorTest, SearchShowsTheRequestOfTheSection)
{
    auto w = openWindow();
    EXPECT_EQ(w->optDepartment(1).text(), u"XR"_s);
    EXPECT_EQ(w->optDepartment(2).text(), u"CT"_s);
    EXPECT_TRUE(w->optDepartment(1).Value());
    EXPECT_TRUE(w->optDepartment(3).isHidden());
    EXPECT_EQ(w->txtDoctorID->text(), u"0"_s);
    EXPECT_FALSE(w->cmbSave->isEnabled());

    search(*w, u" OR555 "_s);
    EXPECT_EQ(w->Text2->text(), u"O'HARA, JUAN P"_s);
    EXPECT_EQ(w->Text3->text(), u"3/9/2026 2:05:00 PM"_s);
    EXPECT_EQ(w->Text4->text(), u"REYES, BEN"_s);
    EXPECT_TRUE(w->cmbSave->isEnabled());

    search(*w, u"S999"_s);
    EXPECT_FALSE(w->cmbSave->isEnabled());
    EXPECT_EQ(w->Text2->text(), u"O'HARA, JUAN P"_s) << "an earlier search's details stay";
}

// The change as a table: what the user did after opening, and what the
// requests and cash lines hold afterwards. Only the requests of the slip in
// the searched section change, with the patient's cash lines of that number.
TEST_P(RequestDoctorTest, ChangeCases)
{
    struct Case
    {
        const char *name;
        QString number;     // searched
        bool editNumber;    // the number typed over after the search
        bool switchSection; // the CT-scan button clicked after the search
        QString code;       // typed into the code box, or picked when `pick`
        bool pick;
        QString typedName;
        QString message;     // the refusal shown; empty: none
        QStringList changed; // the rows that differ from unchanged() afterwards
        QString audit;
    };
    const QString santos = u"D100|SANTOS, ANA C."_s;
    const Case cases[] = {
        {"picked from the master",
         u"S100"_s,
         false,
         false,
         u"D100"_s,
         true,
         {},
         {},
         {u"XR1 "_s + santos, u"XR2 "_s + santos},
         u"Change Requesting Doctor S100 From REYES, BEN To SANTOS, ANA CRUZ"_s},
        {"master code typed with blanks",
         u"S100"_s,
         false,
         false,
         u"  D100 "_s,
         false,
         u"WHATEVER"_s,
         {},
         {u"XR1 "_s + santos, u"XR2 "_s + santos},
         // The doctor stored, not the name typed beside the code.
         u"Change Requesting Doctor S100 From REYES, BEN To SANTOS, ANA CRUZ"_s},
        {"code 0 with a typed name",
         u"OR555"_s,
         false,
         false,
         u"0"_s,
         false,
         u" DR. O'BRIEN "_s,
         {},
         {u"XR3 0|DR. O`BRIEN"_s, u"H2 0|DR. O`BRIEN"_s},
         u"Change Requesting Doctor OR555 From REYES, BEN To  DR. O`BRIEN "_s},
        {"code 0 without a name",
         u"S100"_s,
         false,
         false,
         u"0"_s,
         false,
         u"  "_s,
         u"Type the requesting doctor's name, or pick the doctor with \"...\"."_s,
         {},
         {}},
        {"an unknown code",
         u"S100"_s,
         false,
         false,
         u"D999"_s,
         false,
         u"NEW"_s,
         u"There is no doctor D999 in the doctor master."_s,
         {},
         {}},
        {"a code that is no number",
         u"S100"_s,
         false,
         false,
         u"1e5x"_s,
         false,
         u"X"_s,
         u"There is no doctor 1e5x in the doctor master."_s,
         {},
         {}},
        {"nothing found", u"S999"_s, false, false, u"D100"_s, true, {}, {}, {}, {}},
        {"number edited after the search", u"S100"_s, true, false, u"D100"_s, true, {}, {}, {}, {}},
        {"section switched after the search",
         u"S100"_s,
         false,
         true,
         u"D100"_s,
         true,
         {},
         {},
         {},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        addRequests();
        gRevenueID = u"XR"_s;
        gGtype = u"1"_s;
        gSectionForm = u"XRAY"_s;
        auto w = openWindow();
        search(*w, c.number);
        if (c.editNumber) {
            w->Text1->setText(u"S101"_s);
        }
        if (c.switchSection) {
            w->optDepartment(2).setValue(true);
            EXPECT_EQ(gRevenueID, u"CT"_s) << "the section switch is the program's";
        }
        w->txtDoctorID->setText(c.code);
        if (c.pick) {
            w->cmdDoctor->click();
        } else {
            w->txtDoctor->setText(c.typedName);
        }
        const bool saves = !c.audit.isEmpty();
        EXPECT_EQ(w->cmbSave->isEnabled(), saves || !c.message.isEmpty());
        PromptScript prompts;
        if (saves) {
            prompts.expect(u"Done."_s);
        } else if (!c.message.isEmpty()) {
            prompts.expect(c.message);
        }
        w->cmbSave_Click(); // also when the button is disabled: the window refuses
        EXPECT_EQ(prompts.pending(), 0);
        EXPECT_EQ(w->isLoaded(), !saves);
        QStringList expected = unchanged();
        for (const QString &row : c.changed) {
            const QString key = row.section(u' ', 0, 0);
            for (QString &e : expected) {
                if (e.section(u' ', 0, 0) == key) {
                    e = row;
                }
            }
        }
        EXPECT_EQ(doctors(), expected);
        EXPECT_EQ(auditRows(), saves ? QStringList{u"E100|XRAY|"_s + c.audit} : QStringList{});
    }
}

// With the section's override on, each save asks for the administrator, who
// is then named in the audit row; a refused sign-in changes nothing. Off, the
// signed-in employee is named, never an earlier override.
TEST_P(RequestDoctorTest, OverrideOnAndOff)
{
    signintest::CheapHashes cheap;
    signintest::addEmployees(db());
    gRightsLogin = makeRightsLogin();
    gOverrideEmployeeCode = u"A900"_s; // an override earlier in the run
    for (const bool loginOn : {true, false}) {
        SCOPED_TRACE(loginOn ? "override on" : "override off");
        addRequests();
        auto w = openWindow();
        gLoginID = loginOn;
        search(*w, u"S100"_s);
        w->txtDoctorID->setText(u"D100"_s);
        w->cmdDoctor->click();
        PromptScript prompts;
        ModalScript modals;
        if (loginOn) {
            prompts.expect(u"Access denied!"_s);
            signInAs(modals, u"C100"_s);
            w->cmbSave_Click();
            EXPECT_EQ(doctors(), unchanged());
            EXPECT_TRUE(auditRows().isEmpty());
            signInAs(modals, u"A900"_s);
        }
        prompts.expect(u"Done."_s);
        w->cmbSave_Click();
        ASSERT_EQ(auditRows().size(), 1);
        EXPECT_TRUE(auditRows().first().startsWith(loginOn ? u"A900|"_s : u"E100|"_s));
        EXPECT_NE(doctors(), unchanged());
    }
}

// A failure in the change or in its audit row leaves every request and cash
// line as it was, writes no audit row, shows the error and keeps the window.
TEST_P(RequestDoctorTest, AFailureLeavesTheRequestAsItWas)
{
    const std::vector<db::Param> logParams{
        db::textParam(u"@EmployeeID"_s), db::textParam(u"@Module"_s), db::textParam(u"@Action"_s)};
    const std::vector<db::Param> changeParams{db::textParam(u"@RefNum"_s),
                                              db::textParam(u"@RevenueID"_s),
                                              db::textParam(u"@Mode"_s),
                                              db::textParam(u"@DoctorID"_s),
                                              db::textParam(u"@DoctorName"_s)};
    for (const bool inChange : {true, false}) {
        SCOPED_TRACE(inChange ? "the change fails half way" : "the audit row fails");
        addRequests();
        auto w = openWindow();
        search(*w, u"S100"_s);
        const testsupport::TestProcedure failing(
            inChange ? u"RADIOLOGY..spRadioChangeRequestDoctor"_s
                     : u"BUILD_FILE..spBuild_LogUserUpdate"_s,
            inChange ? changeParams : logParams,
            [inChange](db::Connection &c, const db::Args &) -> db::Rows {
                if (inChange) {
                    c.execute(u"UPDATE radiology.tbXRRequest SET RequestDoctorCode = 'D100'"
                              u" WHERE RequestNum = 'XR1'"_s);
                }
                throw db::Error(ris::kErrRaised, u"test"_s, u"injected"_s);
            });
        w->txtDoctorID->setText(u"D100"_s);
        w->cmdDoctor->click();
        PromptScript prompts;
        prompts.expectContaining(u"injected"_s);
        w->cmbSave->click();
        EXPECT_EQ(prompts.pending(), 0);
        EXPECT_TRUE(w->isLoaded());
        EXPECT_TRUE(w->cmbSave->isEnabled()) << "a retry needs no new search";
        EXPECT_EQ(doctors(), unchanged());
        EXPECT_TRUE(auditRows().isEmpty());
    }
}

RIS_INSTANTIATE_DB_TEST(RequestDoctorTest);

// ---- tags and login ID

class DoctorTagTest : public DoctorMasterTest
{
protected:
    QString tagsOf(const QString &doctor)
    {
        const auto r = db().first(u"SELECT Radiologist, Resident, UserID FROM build_file.tbCoDoctor"
                                  u" WHERE DoctorID = ?"_s,
                                  {doctor});
        return (*r)[u"Radiologist"_s].toText() + u'/' + (*r)[u"Resident"_s].toText() + u' '
               + (*r)[u"UserID"_s].toText();
    }
    static void lookUp(frmRadiologist &w, const QString &code)
    {
        w.txtDoctorID->setText(code);
        int key = 13;
        w.txtDoctorID_KeyPress(key);
    }
};

// Stored tags × what the user does → stored tags afterwards. Without a pick
// the stored tags stay, so a doctor tagged both keeps both.
TEST_P(DoctorTagTest, TagsAreWrittenOnlyAsTheUserSetThem)
{
    enum Action { None, Reader, Resident };
    const std::pair<QString, QString> stored[]
        = {{u"Y"_s, u"Y"_s}, {u"Y"_s, u"N"_s}, {u"N"_s, u"Y"_s}, {u"N"_s, u"N"_s}};
    for (const auto &[reader, resident] : stored) {
        for (const Action action : {None, Reader, Resident}) {
            const QString before = reader + u'/' + resident;
            SCOPED_TRACE(QString(before + u" action "_s + QString::number(action)).toStdString());
            db().execute(u"UPDATE build_file.tbCoDoctor SET Radiologist = ?, Resident = ?,"
                         u" UserID = 'E300' WHERE DoctorID = 'D300'"_s,
                         {reader, resident});
            frmRadiologist w;
            w.load();
            lookUp(w, u"D300"_s);
            EXPECT_EQ(w.txtDoctorName->text(), u"LIM, CARLO "_s);
            EXPECT_EQ(w.txtEmployeeCode->text(), u"E300"_s);
            // Shown as stored; a row tagged both shows the resident option.
            EXPECT_EQ(w.chkRadiologist(0).Value(), reader == u"Y"_s && resident != u"Y"_s);
            EXPECT_EQ(w.chkRadiologist(1).Value(), resident == u"Y"_s);
            if (action != None) {
                w.chkRadiologist(action == Reader ? 0 : 1).click();
            }
            PromptScript prompts;
            prompts.expect(u"Data successfully saved."_s);
            w.cmdTagRad->click();
            const QString after = action == None ? before : action == Reader ? u"Y/N"_s : u"N/Y"_s;
            EXPECT_EQ(tagsOf(u"D300"_s), after + u" E300"_s);
        }
    }
}

// The login box shows the stored login ID only; a login ID is given as the
// employee master spells it, and refused when it names no employee or another
// doctor holds it; an update writes only the doctor looked up, so a code typed
// after the look-up (another doctor's, or one without a row) asks for a
// look-up and leaves that doctor's login alone.
TEST_P(DoctorTagTest, LoginIDAndRefusals)
{
    gCurrentDoctorID = u"D100"_s;
    frmRadiologist w;
    w.load();
    lookUp(w, u"D300"_s);
    EXPECT_EQ(w.txtEmployeeCode->text(), QString()) << "never a doctor code";
    EXPECT_FALSE(w.chkRadiologist(0).Value());
    EXPECT_FALSE(w.chkRadiologist(1).Value());

    struct Case
    {
        const char *name;
        QString code, login, message, after;
    };
    const Case cases[] = {
        {"an employee's code in another case",
         u"D300"_s,
         u"e300"_s,
         u"Data successfully saved."_s,
         u"/ E300"_s},
        {"no such employee",
         u"D300"_s,
         u"NOBODY"_s,
         u"No employee has the login ID NOBODY."_s,
         u"/ E300"_s},
        {"another doctor's login",
         u"D300"_s,
         u"E200"_s,
         u"The login ID E200 belongs to the doctor D100."_s,
         u"/ E300"_s},
        {"no login", u"D300"_s, u""_s, u"Data successfully saved."_s, u"/ "_s},
        {"a code typed after the look-up, not looked up",
         u"D100"_s,
         u"E300"_s,
         u"The doctor D100 has not been looked up. Press Enter in the code box to look the"
         u" doctor up, then Update."_s,
         u"/ "_s},
        {"a code without a row",
         u"D777"_s,
         u"E100"_s,
         u"The doctor D777 has not been looked up. Press Enter in the code box to look the"
         u" doctor up, then Update."_s,
         u"/ "_s},
        {"no code",
         u" "_s,
         u"E100"_s,
         u"No doctor is selected. \nInput Doctor's Code in text area and press Enter to search."_s,
         u"/ "_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w.txtDoctorID->setText(c.code);
        w.txtEmployeeCode->setText(c.login);
        PromptScript prompts;
        prompts.expect(c.message);
        w.cmdTagRad->click();
        EXPECT_EQ(prompts.pending(), 0);
        EXPECT_EQ(tagsOf(u"D300"_s), c.after);
    }
    EXPECT_EQ(tagsOf(u"D100"_s), u"Y/N E200"_s);
}

// With the section's override on, every update asks for the administrator.
TEST_P(DoctorTagTest, OverrideRefusedWritesNothing)
{
    signintest::CheapHashes cheap;
    signintest::addEmployees(db());
    gRightsLogin = makeRightsLogin();
    gLoginID = true;
    frmRadiologist w;
    w.load();
    lookUp(w, u"D200"_s);
    w.chkRadiologist(0).click();
    PromptScript prompts;
    ModalScript modals;
    prompts.expect(u"Access denied!"_s);
    signInAs(modals, u"C100"_s);
    w.cmdTagRad->click();
    EXPECT_EQ(tagsOf(u"D200"_s), u"N/ "_s);
    prompts.expect(u"Data successfully saved."_s);
    signInAs(modals, u"A900"_s);
    w.cmdTagRad->click();
    EXPECT_EQ(tagsOf(u"D200"_s), u"Y/N "_s);
}

RIS_INSTANTIATE_DB_TEST(DoctorTagTest);

// ---- title and extension name

class DoctorTitleTest : public DoctorMasterTest
{
protected:
    QStringList titleOf(const QString &doctor)
    {
        const auto r = db().first(u"SELECT Position, Title FROM build_file.tbCoDoctor"
                                  u" WHERE DoctorID = ?"_s,
                                  {doctor});
        return {(*r)[u"Position"_s].toText(), (*r)[u"Title"_s].toText()};
    }
};

// A title with an apostrophe is stored with a back-tick and shown with the
// apostrophe; Save goes to the doctor looked up even when another code was
// typed since, writes its audit row, and waits for the next look-up.
TEST_P(DoctorTitleTest, TitleStoredWithBackTicksAndShownWithApostrophes)
{
    frmChangeTitle w;
    w.load();
    EXPECT_FALSE(w.cmbSave->isEnabled());
    w.txtDoctorID->setText(u" D100 "_s);
    int key = 13;
    w.txtDoctorID_KeyPress(key);
    EXPECT_EQ(w.txtDoctor->text(), u"SANTOS, ANA CRUZ"_s);
    EXPECT_EQ(w.txtTitle->text(), u"Chief"_s);
    EXPECT_EQ(w.Text1->text(), u"M.D."_s);
    ASSERT_TRUE(w.cmbSave->isEnabled());
    w.txtTitle->setText(u"Head of Women's Imaging"_s);
    w.Text1->setText(u"M.D., Ph.D's"_s);
    w.txtDoctorID->setText(u"D200"_s); // typed, not looked up
    PromptScript prompts;
    prompts.expect(u"Done."_s);
    w.cmbSave->click();
    EXPECT_EQ(titleOf(u"D100"_s), (QStringList{u"Head of Women`s Imaging"_s, u"M.D., Ph.D`s"_s}));
    EXPECT_EQ(titleOf(u"D200"_s), (QStringList{{}, {}}));
    EXPECT_EQ(auditRows(),
              QStringList{u"E100|XRAY|Change Doctor`s Title SANTOS, ANA CRUZ From Chief To Head of"
                          u" Women`s Imaging And Doctors Extension Name From M.D. to M.D.,"
                          u" Ph.D`s "_s});
    EXPECT_EQ(w.txtDoctorID->text(), QString());
    EXPECT_FALSE(w.cmbSave->isEnabled()) << "the next save needs a look-up";

    w.txtDoctorID->setText(u"D100"_s);
    w.cmdDoctor->click();
    EXPECT_EQ(w.txtTitle->text(), u"Head of Women's Imaging"_s);
    EXPECT_EQ(w.Text1->text(), u"M.D., Ph.D's"_s);
}

// An extension name stored longer than its box takes is shown whole; Save is
// refused by the frame's caption, writing neither the row nor an audit row,
// until it is shortened.
TEST_P(DoctorTitleTest, AStoredTextIsShownWholeInEveryWindowTheDoctorTitle)
{
    const int size = testsupport::letColumnHoldLongerText(
        db(), u"build_file"_s, u"tbCoDoctor"_s, u"Title"_s);
    const QString longer = u"M.D., "_s + QString(size, u'F');
    db().execute(u"UPDATE build_file.tbCoDoctor SET Title = ? WHERE DoctorID = 'D100'"_s, {longer});
    frmChangeTitle w;
    w.load();
    w.txtDoctorID->setText(u"D100"_s);
    w.cmdDoctor->click();
    EXPECT_EQ(w.Text1->text(), longer) << "shown whole";
    w.txtTitle->setText(u"Head"_s);
    {
        PromptScript prompts;
        prompts.expectContaining(u"DOCTOR EXTENSION takes at most "_s + QString::number(size)
                                 + u" characters; "_s + QString::number(longer.size())
                                 + u" were entered."_s);
        w.cmbSave->click();
    }
    EXPECT_EQ(titleOf(u"D100"_s), (QStringList{u"Chief"_s, longer}));
    EXPECT_EQ(auditRows(), QStringList());
    EXPECT_EQ(w.Text1->text(), longer) << "what was shown stays";
    w.Text1->setText(u"M.D."_s);
    PromptScript prompts;
    prompts.expect(u"Done."_s);
    w.cmbSave->click();
    EXPECT_EQ(titleOf(u"D100"_s), (QStringList{u"Head"_s, u"M.D."_s}));
}

// An untagged doctor disables Save; a doctor untagged between the look-up and
// the save is refused with a message and no audit row.
TEST_P(DoctorTitleTest, OnlyTaggedRadiologists)
{
    frmChangeTitle w;
    w.load();
    w.txtDoctorID->setText(u"D100"_s);
    w.cmdDoctor->click();
    ASSERT_TRUE(w.cmbSave->isEnabled());
    w.txtDoctorID->setText(u"D200"_s);
    w.cmdDoctor->click();
    EXPECT_FALSE(w.cmbSave->isEnabled());
    EXPECT_EQ(w.txtTitle->text(), u"Chief"_s) << "the earlier doctor's texts stay on screen";

    w.txtDoctorID->setText(u"D100"_s);
    w.cmdDoctor->click();
    db().execute(u"UPDATE build_file.tbCoDoctor SET Radiologist = 'N' WHERE DoctorID = 'D100'"_s);
    w.txtTitle->setText(u"Consultant"_s);
    PromptScript prompts;
    prompts.expect(u"The doctor D100 is no longer tagged as a radiologist; nothing was saved."_s);
    w.cmbSave->click();
    EXPECT_EQ(titleOf(u"D100"_s), (QStringList{u"Chief"_s, u"M.D."_s}));
    EXPECT_TRUE(auditRows().isEmpty());
}

RIS_INSTANTIATE_DB_TEST(DoctorTitleTest);

} // namespace

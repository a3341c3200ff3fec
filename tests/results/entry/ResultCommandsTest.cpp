// The result window's commands played through: Draft, Verify by each way of
// identifying the verifier, Verify & Print to paper, Direct Print/Verify, and
// what each writes (the result, the verifier, the print row, the audit rows,
// the trail, the stock card) or leaves alone when refused.
#include "../../data/ReportTestSupport.h"
#include "../../data/SetupTestSupport.h"
#include "../../requests/PickingDrugList.h"
#include "EntryFixture.h"
#include "data/PatientLookups.h"
#include "platform/components/Credentials.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/devices/FingerprintSimulated.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/store/Settings.h"
#include "results/aids/frmTables.h"
#include "results/entry/ResultEntryWindows.h"
#include "results/entry/ResultSave.h"
#include "results/entry/frmResultEntry.h"
#include "results/verification/frmFingerPrintScan.h"
#include "session/HelperObjects.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/AccountCheck.h"
#include "support/Fixture.h"
#include "support/SignInSupport.h"
#include "support/TestProcedure.h"
#include "support/forms/DialogScript.h"
#include "support/forms/TemporarySettings.h"
#include "worklist/WorklistData.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextFrame>
#include <QTextTable>

using namespace Qt::StringLiterals;
using components::LoginDialog;

namespace {

const QString kReading = u"Heart normal size. Lungs clear."_s;
const QString kSaveAudit = u"SAVE EDITED RESULT; HOSPNUM:H100 ;IDNUM:A100"_s;
const QString kEndAudit = u"SAVE/PRINT EDITED RESULT; HOSPNUM:H100 ;IDNUM:A100"_s;

class ResultCommandsTest : public reportdata::ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        entrytest::standardRequest(db());
        gEmployeeCode = u"E1"_s;
        StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"XR"_s);
        gSectionRevenueID = u"XR"_s;
        gSectionForm = u"XRAY"_s;
        gRightVerifyResult = true;
        HelperObjects::registerProgramComponents();
        gCodeSearch = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
        gCodeSearch->Initialize_Classes();
        gCodeSearch->Connection = [this]() -> db::Connection & { return db(); };
        gDrugInfo = components::CreateObject<components::clsDrug>(u"PrjPestleDll.clsDrug"_s);
        ASSERT_TRUE(gDrugInfo->InitConnect([this]() -> db::Connection & { return db(); }));
        gRightsLogin = makeRightsLogin();
        if (!forms::isWindowRegistered(u"frmResultEntry"_s)) {
            results::registerWindows();
        }
        // E1 is Dr. Reyes (doctor R1), the result's radiologist; E3 is Dr. Tan
        // (R2), the resident; E2 a clerk without the verify right.
        signintest::addEmployees(db());
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName) VALUES"
                     u" ('T1', 'Lopez', 'Carla')"_s);
        for (const auto &code : {u"E1"_s, u"E3"_s}) {
            credentials::Employee e;
            e.code = code;
            e.lastName = code == u"E1"_s ? u"Reyes"_s : u"Tan"_s;
            e.firstName = u"Ana"_s;
            credentials::saveEmployee(db(), e, {QStringList{u"IMG"_s, u"XR"_s}, {}, {}});
            credentials::setPassword(db(), code, signintest::kPassword);
        }
        db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights) VALUES"
                     u" ('E1', '|4|6'), ('E3', '|4|6'), ('E2', '|4'), ('A900', '|6')"_s);
        db().execute(u"INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate) VALUES ('E1', ?)"_s,
                     {QDateTime(QDate(2026, 3, 9), QTime(7, 0))});
        // Two supplies the chest film consumes.
        db().execute(u"INSERT INTO radiology.tbRadioBuildSupplies (RevenueID, ExamCode, DeptID, ItemID,"
                     u" ItemDesc, Quantity, Location, InventoryCode) VALUES"
                     u" ('XR', 'XR-CHEST', 'CS', 'FILM14', 'Film 14x17', 1, 'XR', 'CS'),"
                     u" ('XR', 'XR-CHEST', 'CS', 'GLOVES', 'Gloves', 2, 'XR', NULL)"_s);
        auto reader = std::make_unique<devices::FingerprintSimulated>();
        m_reader = reader.get();
        devices::setFingerprintReader(std::move(reader));
        db().execute(u"INSERT INTO radiology.tbFingerPrint (Empnum, Finger, FingerPrint, Driver, EnrolledOn)"
                     u" VALUES ('E1', 'RI', ?, 'simulated', ?)"_s,
                     {devices::FingerprintSimulated::printOf(u"reyes"_s), QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"AUTOSEARCHING"_s, u"ISENABLED"_s, u"0"_s);
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"DIRECTRESULTPRINTING"_s, u"1"_s);
    }
    void TearDown() override
    {
        devices::setFingerprintReader(nullptr);
        gDrugInfo.reset();
        gCodeSearch.reset();
        gRightsLogin.reset();
        ReportFixture::TearDown();
    }

    std::unique_ptr<frmResultEntry> open(const QString &status)
    {
        return entrytest::openWindow(status);
    }

    // A pending result with the reading typed and Dr. Reyes named.
    std::unique_ptr<frmResultEntry> typed(const QString &text = kReading)
    {
        auto w = open(u"X"_s);
        w->txtRadioID->setText(u"R1"_s);
        w->txtRadiologist->setText(u"Reyes, Ana L."_s);
        w->txtRadio->setText(u"Ana L. Reyes"_s);
        w->txtInterpretation->setText(text);
        return w;
    }

    // The radiologist types the reading, names the staff and presses Draft.
    void draft(const QString &text = kReading)
    {
        auto w = typed(text);
        w->txtRadTechID->setText(u"T1"_s);
        w->txtRadTech->setText(u"Lopez, Carla"_s);
        w->cmdSave->click();
        ASSERT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    }

    // The reading drafted, then verified by Verify.
    void verified()
    {
        draft();
        auto w = open(u"Y"_s);
        w->cmdSaveVerify->click();
        ASSERT_EQ(status(), u"V"_s) << m_prompts.texts().join(u" | "_s).toStdString();
    }

    QString status() { return db().scalar(u"SELECT COALESCE(Status, '') FROM radiology.tbXRResult"_s).toText(); }
    QString verifier()
    {
        return db().scalar(u"SELECT COALESCE(VerifyByID, '') FROM radiology.tbXRResult"_s).toText();
    }
    QStringList audits()
    {
        QStringList out;
        for (const auto &r : db().select(u"SELECT Action FROM build_file.tbLogUserUpdate ORDER BY LogID"_s)) {
            out << r[u"Action"_s].toText();
        }
        return out;
    }
    QString trail()
    {
        return db().scalar(u"SELECT COALESCE(Remarks, '') FROM radiology.tbRadiology_UserLogin"_s).toText();
    }
    int stockLines() { return db().scalar(u"SELECT COUNT(*) FROM inventory.tbInvStockCard"_s).toInt(); }

    devices::FingerprintSimulated *m_reader = nullptr;
    signintest::CheapHashes m_cheap;
    forms::test::TemporarySettings m_settings;
};

// The save procedure replaced by one that fails with "disk full".
std::unique_ptr<testsupport::TestProcedure> failingSave(const QString &name, int arguments)
{
    std::vector<db::Param> params;
    for (int i = 0; i < arguments; ++i) {
        params.push_back(db::optionalParam(db::textParam(u"@V"_s + QString::number(i))));
    }
    return std::make_unique<testsupport::TestProcedure>(name, params, [](db::Connection &, const db::Args &) -> db::Rows {
        throw db::Error(50000, u"save"_s, u"disk full"_s);
    });
}

forms::test::ModalScript::Step signingIn(const QString &code, const QString &password = signintest::kPassword)
{
    return [code, password](forms::Form &f) {
        signintest::signInWith(static_cast<LoginDialog &>(f), code, password);
    };
}

// Each way of identifying the verifier, accepted and refused: an accepted one
// writes the verifier, the status "V" and the audit rows and closes the window;
// a refused or cancelled one writes nothing and leaves the window open.
TEST_P(ResultCommandsTest, VerificationByEachRoute)
{
    struct Case
    {
        const char *name;
        bool fingerprint;
        bool password;
        bool loginId;
        std::function<void()> play; // scripts the dialogs
        QString verifier;                                // empty: refused
    };
    const QList<Case> cases{
        {"fingerprint", true, false, false,
         [this] {
             m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &) { m_reader->placeFinger(u"reyes"_s); });
         },
         u"E1"_s},
        {"fingerprint cancelled", true, false, false,
         [this] { m_modals.on<frmFingerPrintScan>([](frmFingerPrintScan &w) { w.unload(); }); },
         QString()},
        {"password", false, true, false,
         [this] { m_modals.on<LoginDialog>(signingIn(u"E1"_s)); }, u"E1"_s},
        {"password of another, given up", false, true, false,
         [this] {
             m_modals.on<LoginDialog>(signingIn(u"E3"_s));
             m_prompts.expect(u"ID Mismatched. Try Again?"_s, forms::vbNo);
         },
         QString()},
        {"signed-in doctor", false, false, false, [] {}, u"E1"_s},
        {"administrator", false, false, true,
         [this] { m_modals.on<LoginDialog>(signingIn(u"A900"_s)); }, u"A900"_s},
        {"administrator refused", false, false, true,
         [this] {
             m_modals.on<LoginDialog>(signingIn(u"C100"_s));
             m_prompts.expect(u"Access denied!"_s);
         },
         QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM radiology.tbXRResult"_s);
        db().execute(u"DELETE FROM radiology.tbXrResultHistory"_s);
        db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
        db().execute(u"UPDATE radiology.tbXRRequest SET Status = 'X'"_s);
        draft();
        db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
        gVerifyByFingerPrint = c.fingerprint;
        gVerifyByPassword = c.password;
        gLoginID = c.loginId;
        gOverrideEmployeeCode.clear();
        auto w = open(u"Y"_s);
        c.play();
        w->cmdSaveVerify->click();
        gLoginID = false;
        if (c.verifier.isEmpty()) {
            EXPECT_EQ(status(), u"Y"_s);
            EXPECT_EQ(verifier(), QString());
            EXPECT_TRUE(audits().isEmpty()) << audits().join(u" | "_s).toStdString();
            EXPECT_TRUE(w->isLoaded());
            EXPECT_EQ(w->PropRequestStatus(), u"Y"_s);
            continue;
        }
        EXPECT_EQ(status(), u"V"_s);
        EXPECT_EQ(verifier(), c.verifier);
        EXPECT_EQ(audits(), (QStringList{kSaveAudit, kEndAudit}));
        EXPECT_FALSE(w->isLoaded());
        EXPECT_EQ(w->PropRequestStatus(), u"V"_s);
        EXPECT_FALSE(w->PendingVerify);
    }
}

// With only-by-radiologist on and same-user editing off, the result's own
// radiologist verifies; the resident is refused with the radiologist named.
TEST_P(ResultCommandsTest, OnlyTheResultsRadiologistVerifies)
{
    gResultUpdateOnlyByRadiologist = true;
    gEditResultSameUser = false;
    draft();
    gEmployeeCode = u"E3"_s;
    {
        auto w = open(u"Y"_s);
        m_prompts.expect(u"You are about to verify "_s + w->txtRadiologist->Text()
                         + u"'s findings. Unable to continue.\r\n\r\n"_s);
        w->cmdSaveVerify->click();
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(status(), u"Y"_s);
    }
    gEmployeeCode = u"E1"_s;
    auto w = open(u"Y"_s);
    w->cmdSaveVerify->click();
    EXPECT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(status(), u"V"_s);
    EXPECT_EQ(verifier(), u"E1"_s);
}

// The exam's supplies go to the stock card after the verified save, once: not
// when the save fails, not again when the verified result is edited, and never
// the lines already charged with the request.
TEST_P(ResultCommandsTest, SuppliesPostedOnceAfterTheVerifiedSave)
{
    draft();
    // A failing save: nothing posted, the window stays open with the text.
    {
        const auto failing = failingSave(u"RADIOLOGY..spRadio_SaveRetrieve"_s, 40);
        auto w = open(u"Y"_s);
        w->LoadBuildSupplies(u"XR-CHEST"_s, u"XR"_s, QString()); // added on the supplies panel
        m_prompts.expectContaining(u"disk full"_s);
        w->cmdPrintVerify->click();
        EXPECT_TRUE(w->isLoaded());
        EXPECT_TRUE(w->PendingVerify && w->PendingPrint);
        EXPECT_EQ(stockLines(), 0);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult"_s).toInt(), 0);
        EXPECT_FALSE(printed());
        EXPECT_EQ(status(), u"Y"_s);
        EXPECT_TRUE(audits().filter(u"EDITED RESULT"_s).isEmpty());
    }
    auto w = open(u"Y"_s);
    w->LoadBuildSupplies(u"XR-CHEST"_s, u"XR"_s, QString());
    w->cmdSaveVerify->click();
    ASSERT_EQ(status(), u"V"_s);
    EXPECT_EQ(stockLines(), 2);
    // An edit of the verified result, with its supplies listed again.
    gResultEdit = u"2"_s;
    auto edit = open(u"V"_s);
    edit->LoadBuildSupplies(u"XR-CHEST"_s, u"XR"_s, QString());
    edit->txtInterpretation->setText(kReading + u" No effusion."_s);
    edit->txtReasonEdit->setText(u"Added the pleura."_s);
    edit->cmdSaveVerify->click();
    EXPECT_FALSE(edit->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(stockLines(), 2);
}

// A supply posting that fails takes the verification back with it: the
// result stays a draft, nothing reaches the stock card, and the window stays
// open for another try, which posts once.
TEST_P(ResultCommandsTest, FailedSupplyPostingLeavesTheResultUnverified)
{
    draft();
    auto w = open(u"Y"_s);
    w->LoadBuildSupplies(u"XR-CHEST"_s, u"XR"_s, QString());
    auto drugInfo = std::move(gDrugInfo);
    m_prompts.expectContaining(QString());
    w->cmdSaveVerify->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(status(), u"Y"_s);
    EXPECT_EQ(verifier(), QString());
    EXPECT_EQ(stockLines(), 0);
    gDrugInfo = std::move(drugInfo);
    auto again = open(u"Y"_s);
    again->LoadBuildSupplies(u"XR-CHEST"_s, u"XR"_s, QString());
    again->cmdSaveVerify->click();
    EXPECT_EQ(status(), u"V"_s);
    EXPECT_EQ(stockLines(), 2);
}

// The supplies panel's departments and items: the central supply (the X-ray
// section's default), a pharmacy flagged for X-ray but issuing from its own
// stock card, and the nuclear-medicine supply room.
class ResultSuppliesTest : public ResultCommandsTest
{
protected:
    void SetUp() override
    {
        ResultCommandsTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        gRevenueID = u"XR"_s;
        auto list = std::make_unique<outpatienttest::PickingDrugList>(u"3001"_s);
        m_list = list.get();
        gListDrugs = std::move(list);
        db().execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID,"
                     u" DepartmentCode, risactive, RecordStatus, InvCode, XRActive, NUCActive,"
                     u" StockCardRevenueID) VALUES"
                     u" ('CS', 'CENTRAL SUPPLY', 'XR', 'XR', '1', 'A', 'CS', 'Y', NULL, 'CS'),"
                     u" ('PH', 'PHARMACY', 'PHX', 'XR', '1', 'A', 'PH', 'Y', NULL, 'PH'),"
                     u" ('NM', 'NUCLEAR SUPPLY', 'NMX', 'XR', '1', 'A', 'NM', NULL, 'Y', 'CS')"_s);
        db().execute(u"INSERT INTO inventory.tbInvMaster (ItemID, ItemName) VALUES"
                     u" ('3001', 'GAUZE PAD'), ('3002', 'CONTRAST 50ML')"_s);
        db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand) VALUES"
                     u" ('3001', 'XR', 10), ('3002', 'XR', 5)"_s);
    }
    void TearDown() override
    {
        gListDrugs.reset();
        ResultCommandsTest::TearDown();
    }

    static void enterCell(frmResultEntry &w, int row, int col)
    {
        w.grdSupplies->setRow(row);
        w.grdSupplies->setCol(col);
        w.grdSupplies_Click();
    }
    static void key(frmResultEntry &w, int ascii)
    {
        w.txtEntry_KeyPress(ascii);
    }
    static QString cell(frmResultEntry &w, int row, int col) { return w.grdSupplies->TextMatrix(row, col); }
    // The stock card's issue lines: item, quantity, location, inventory code,
    // reference, patient and room.
    QStringList issues()
    {
        QStringList out;
        for (const auto &r : db().select(
                 u"SELECT ItemID, CAST(Quantity AS INTEGER) AS Qty, LocationID, InventoryCode,"
                 u" RefNum, HospNum, IDNum, RoomID FROM inventory.tbInvStockCard ORDER BY StockCardID"_s)) {
            QStringList f;
            for (const auto *name : {"ItemID", "Qty", "LocationID", "InventoryCode", "RefNum", "HospNum",
                                     "IDNum", "RoomID"}) {
                f << r[QString::fromLatin1(name)].toText();
            }
            out << f.join(u'|');
        }
        return out;
    }

    outpatienttest::PickingDrugList *m_list = nullptr;
};

// The load lists the exam's build supplies marked "S"; the posting takes only
// the rows of the exam without that mark, and only for a verified result,
// each row with its own item, quantity, location and inventory code ("CS"
// when the build has none).
TEST_P(ResultSuppliesTest, PostingTakesTheChangedRowsOfAVerifiedResult)
{
    struct Case
    {
        const char *name;
        bool changedRows; // the build's supplies listed again without the mark
        const char16_t *status;
        QStringList expected;
    };
    const Case cases[] = {
        {"every row carries the mark S", false, u"V", {}},
        {"result not verified", true, u"Y", {}},
        {"two changed rows of a verified result",
         true,
         u"V",
         {u"FILM14|1|XR|CS|S100|H100|A100|301"_s, u"GLOVES|2|XR|CS|S100|H100|A100|301"_s}},
    };
    draft();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM inventory.tbInvStockCard"_s);
        auto w = open(QString::fromUtf16(c.status));
        ASSERT_EQ(cell(*w, 1, 8), u"S"_s);
        ASSERT_EQ(cell(*w, 2, 8), u"S"_s);
        if (c.changedRows) {
            w->LoadBuildSupplies(u"XR-CHEST"_s, u"XR"_s, QString());
            ASSERT_EQ(w->grdSupplies->Rows(), 5) << "appended below the loaded rows";
        }
        EXPECT_EQ(w->PostSuppliesToStockCard(u"S100"_s, u"XR-CHEST"_s), int(c.expected.size()));
        EXPECT_EQ(issues(), c.expected);
    }
}

// The grid as the load lays it out, and the keys of each column.
TEST_P(ResultSuppliesTest, GridLayoutAndKeyFilters)
{
    auto w = open(u"Y"_s);
    QStringList headers;
    for (int c = 1; c <= 6; ++c) {
        headers << cell(*w, 0, c);
    }
    EXPECT_EQ(headers,
              (QStringList{u"Department"_s, u"Code"_s, u"Exam"_s, u"Quantity"_s, u"Location"_s, u"InventoryCode"_s}));
    for (const int hidden : {5, 6, 7}) {
        EXPECT_EQ(w->grdSupplies->ColWidth(hidden), 0) << hidden;
    }
    EXPECT_GT(w->grdSupplies->ColWidth(8), 0) << "the mark shows";
    EXPECT_EQ(cell(*w, 1, 2), u"FILM14"_s);
    EXPECT_EQ(cell(*w, 2, 7), u"XR-CHEST"_s);
    EXPECT_TRUE(w->picSupplies->isHidden()) << "no command shows the panel";

    struct KeyCase
    {
        int column;
        char16_t typed;
        int expected;
    };
    const KeyCase keys[] = {
        {1, u'a', 'A'}, {2, u'z', 'Z'}, {2, u'7', '7'}, {4, u'-', 0}, {4, u'x', 0},
        {4, u'.', '.'}, {4, u'+', '+'}, {4, u'5', '5'}, {4, u' ', ' '}, {1, u' ', ' '},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(QString(QChar(k.typed)).toStdString() + " in column " + std::to_string(k.column));
        enterCell(*w, 1, k.column);
        ASSERT_FALSE(w->txtEntry->isHidden());
        int filtered = k.typed;
        w->txtEntry_KeyPress(filtered);
        EXPECT_EQ(filtered, k.expected);
    }
    // Locked columns take no entry box.
    w->txtEntry->hide();
    enterCell(*w, 1, 3);
    EXPECT_TRUE(w->txtEntry->isHidden());
    // Escape hides the box; the cell keeps what was typed.
    enterCell(*w, 1, 2);
    ASSERT_FALSE(w->txtEntry->isHidden());
    w->txtEntry->setText(u"FILM15"_s);
    key(*w, forms::vbKeyEscape);
    EXPECT_TRUE(w->txtEntry->isHidden());
    EXPECT_EQ(cell(*w, 1, 2), u"FILM15"_s);
}

// The user's road through the grid: the quantity cell starts at 1 and Enter
// makes a 0 a 1; Enter on the last row's quantity adds a row whose Department
// takes the section's default department; an item chosen by a numeric code
// skips the pick list, any other text goes through it; an unknown code keeps
// the box on the cell. Verifying posts the loaded row whose item was changed,
// never the added row (no exam code) nor the untouched one.
TEST_P(ResultSuppliesTest, EditingRoadAndThePostingOfTheVerification)
{
    draft();
    auto w = open(u"Y"_s);
    enterCell(*w, 2, 4);
    ASSERT_FALSE(w->txtEntry->isHidden());
    EXPECT_EQ(w->txtEntry->Text(), u"1"_s);
    EXPECT_EQ(cell(*w, 2, 4), u"1"_s) << "entering the quantity sets it to 1";
    w->txtEntry->setText(u"0"_s);
    key(*w, forms::vbKeyReturn);
    EXPECT_EQ(cell(*w, 2, 4), u"1"_s) << "Enter on 0 writes 1";
    ASSERT_EQ(w->grdSupplies->Rows(), 4) << "a row added after the last";
    EXPECT_EQ(w->grdSupplies->Row(), 3);
    EXPECT_EQ(w->grdSupplies->Col(), 1);
    EXPECT_EQ(w->txtEntry->Text(), u"CS"_s) << "the central supply flagged for X-ray";
    EXPECT_EQ(w->txtRevenueID->Text(), u"CS"_s);
    EXPECT_EQ(cell(*w, 3, 3), u"CENTRAL SUPPLY"_s);
    EXPECT_EQ(cell(*w, 3, 5), u"XR"_s);
    EXPECT_EQ(cell(*w, 3, 6), u"CS"_s);
    key(*w, forms::vbKeyReturn);
    ASSERT_EQ(w->grdSupplies->Col(), 2) << "the department found, on to the code";

    // A text goes through the pick list, titled after the row's department.
    w->txtEntry->setText(u"GAUZE"_s);
    key(*w, forms::vbKeyReturn);
    EXPECT_EQ(m_list->shown, QStringList{u"Central Supply|GAUZE|XR"_s});
    EXPECT_EQ(cell(*w, 3, 2), u"3001"_s);
    EXPECT_EQ(cell(*w, 3, 3), u"GAUZE PAD"_s);
    EXPECT_EQ(w->grdSupplies->Col(), 4);
    w->txtEntry->setText(u"3"_s);
    key(*w, forms::vbKeyReturn);
    EXPECT_EQ(w->grdSupplies->Row(), 4);

    // An unknown code: the box stays on the cell with the text typed.
    enterCell(*w, 2, 2);
    w->txtEntry->setText(u"9999"_s);
    m_prompts.expect(u"Supply not found on file."_s);
    key(*w, forms::vbKeyReturn);
    EXPECT_FALSE(w->txtEntry->isHidden());
    EXPECT_EQ(w->grdSupplies->Col(), 2);
    EXPECT_EQ(cell(*w, 2, 2), u"9999"_s);
    EXPECT_EQ(cell(*w, 2, 8), u"S"_s);
    w->txtEntry->setText(u"GLOVES"_s);
    key(*w, forms::vbKeyEscape);

    // A numeric code is searched directly: the loaded row loses its mark.
    enterCell(*w, 1, 2);
    w->txtEntry->setText(u"3002"_s);
    key(*w, forms::vbKeyReturn);
    EXPECT_EQ(m_list->shown.size(), 1) << "no pick list for a numeric code";
    EXPECT_EQ(cell(*w, 1, 2), u"3002"_s);
    EXPECT_EQ(cell(*w, 1, 3), u"CONTRAST 50ML"_s);
    EXPECT_EQ(cell(*w, 1, 8), QString());

    w->cmdSaveVerify->click();
    ASSERT_EQ(status(), u"V"_s) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(issues(), QStringList{u"3002|1|XR|CS|S100|H100|A100|301"_s});
}

// The supplies a verification posts are issues of the exam whose result was
// verified: each stock line names its request, as the charge windows' issues
// name theirs, and the account check finds nothing to name.
TEST_P(ResultSuppliesTest, EveryStockLineNamesItsRequestAtVerification)
{
    draft();
    auto w = open(u"Y"_s);
    w->LoadBuildSupplies(u"XR-CHEST"_s, u"XR"_s, QString()); // listed again: to be posted
    w->cmdSaveVerify->click();
    ASSERT_EQ(status(), u"V"_s) << m_prompts.texts().join(u" | "_s).toStdString();
    QStringList named;
    for (const auto &r : db().select(u"SELECT ItemID, COALESCE(RequestNum, '') AS RequestNum"
                                     u" FROM inventory.tbInvStockCard ORDER BY StockCardID"_s)) {
        named << r[u"ItemID"_s].toText() + u'|' + r[u"RequestNum"_s].toText();
    }
    EXPECT_EQ(named, (QStringList{u"FILM14|XR100"_s, u"GLOVES|XR100"_s}));
    const QList<accountcheck::Finding> found = accountcheck::check(db());
    const bool unnamed = std::any_of(found.begin(), found.end(), [](const auto &f) {
        return f.what == u"an exam's supply issued without naming its request"_s;
    });
    EXPECT_FALSE(unnamed) << accountcheck::describe(found).toStdString();
}

// The default department of a row: the one code of the central supply's stock
// card flagged for the section's form; a form outside the seven imaging
// sections takes the nuclear-medicine flag.
TEST_P(ResultSuppliesTest, DefaultDepartmentBySectionForm)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"XRAY", u"CS"},
        {u"NUCLEAR", u"NM"},
        {u"DENTAL", u"NM"},
    };
    auto w = open(u"Y"_s);
    w->grdSupplies->setRows(4);
    w->grdSupplies->setRow(3);
    for (const auto &[form, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(form).toStdString());
        gSectionForm = QString::fromUtf16(form);
        w->txtRevenueID->setText(QString());
        w->txtRevenueID_GotFocus();
        EXPECT_EQ(w->txtRevenueID->Text(), QString::fromUtf16(expected));
        EXPECT_EQ(cell(*w, 3, 1), QString::fromUtf16(expected));
    }
}

// The members nothing calls: the rows of a mark emptied in place, the
// duplicate test by code and department, the second listing marked "W".
TEST_P(ResultSuppliesTest, UncalledMembers)
{
    auto w = open(u"Y"_s);
    w->AppendBuildSupplies();
    ASSERT_EQ(w->grdSupplies->Rows(), 5);
    EXPECT_EQ(cell(*w, 3, 8), u"W"_s);
    EXPECT_TRUE(w->IsDuplicateSupply(1, u"FILM14"_s, u"CS"_s)) << "row 3 lists it again";
    EXPECT_FALSE(w->IsDuplicateSupply(1, u"FILM14"_s, u"PH"_s));
    w->ClearSuppliesByMark(u"W"_s);
    EXPECT_EQ(w->grdSupplies->Rows(), 5) << "the rows stay";
    EXPECT_EQ(cell(*w, 3, 2), QString());
    EXPECT_EQ(cell(*w, 1, 2), u"FILM14"_s);
    EXPECT_FALSE(w->IsDuplicateSupply(1, u"FILM14"_s, u"CS"_s));
    m_prompts.expect(QString());
    w->ShowBlankMessage();
}

// The film file number at site ROLK: Verify and Verify & Print stop on an
// empty one before anything else; elsewhere an X-ray result goes on.
TEST_P(ResultCommandsTest, FileNumberAtRolkComesFirst)
{
    draft();
    for (const bool withPrint : {false, true}) {
        SCOPED_TRACE(withPrint ? "Verify & Print" : "Verify");
        gSiteCode = u"ROLK"_s;
        auto w = open(u"Y"_s);
        w->txtFileNo->setText(QString());
        m_prompts.expect(u"Please fill-up the the file number."_s);
        (withPrint ? w->cmdPrintVerify : w->cmdSaveVerify)->click();
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(w->PendingPrint, withPrint);
        EXPECT_EQ(status(), u"Y"_s);
    }
    gSiteCode = u"TEST"_s;
    auto w = open(u"Y"_s);
    w->txtFileNo->setText(QString());
    w->cmdSaveVerify->click();
    EXPECT_EQ(status(), u"V"_s);
}

// Direct Print/Verify: the verifier's finger, the re-save, the 28-value print
// row (the radiologist with his title, no case number), its audit row and trail
// entry, and the report on paper; the window stays open.
TEST_P(ResultCommandsTest, DirectPrintVerifyWritesItsRowsAndPrints)
{
    useProgramReports();
    draft();
    auto w = open(u"Y"_s);
    // Without a verifier in the window the finger is not even asked for.
    m_prompts.expect(u"Fingerprint is not accepted. Unable to continue verifying the result."_s);
    w->cmdDirectPrintVerify->click();
    EXPECT_TRUE(m_modals.shown().isEmpty());
    EXPECT_EQ(m_prompts.shown().last().icon(), forms::vbExclamation);
    // A finger accepted is not enough: the clerk may not verify.
    db().execute(u"INSERT INTO radiology.tbFingerPrint (Empnum, Finger, FingerPrint, Driver, EnrolledOn)"
                 u" VALUES ('E2', 'RI', ?, 'simulated', ?)"_s,
                 {devices::FingerprintSimulated::printOf(u"clerk"_s), QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
    w->VerifierID = u"E2"_s;
    m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &f) {
        f.txtUserID->setText(u"E2"_s);
        m_reader->placeFinger(u"clerk"_s);
    });
    m_prompts.expect(u"The user who's trying to verify the result has no right to verify results."_s);
    w->cmdDirectPrintVerify->click();
    EXPECT_EQ(status(), u"Y"_s);
    EXPECT_TRUE(audits().filter(u"EDITED RESULT"_s).isEmpty());

    w->VerifierID = u"E1"_s;
    w->txtNumcase->setText(u"MSS-7"_s);
    m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &) { m_reader->placeFinger(u"reyes"_s); });
    w->cmdDirectPrintVerify->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(status(), u"V"_s);
    EXPECT_EQ(verifier(), u"E1"_s);
    EXPECT_EQ(audits().last(), kEndAudit);
    EXPECT_TRUE(trail().endsWith(u"Click Print and Verify Exam Result of H100 and Request: XR100; "_s))
        << trail().toStdString();
    const auto row = db().first(u"SELECT UserID, Radiologist, numCase AS NumCase FROM radiology.tbRadioResult"_s);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[u"UserID"_s].toText(), u"E1"_s);
    EXPECT_EQ((*row)[u"Radiologist"_s].toText(), w->txtRadio->Text().trimmed() + u"|M.D."_s);
    EXPECT_TRUE((*row)[u"NumCase"_s].toText().isEmpty());
    ASSERT_TRUE(printed());
    EXPECT_TRUE(printedText().contains(u"Heart normal size."_s)) << printedText().toStdString();
}

// The radiologist's round: a draft from the pending request, then Verify &
// Print by fingerprint; the result is verified, the 29-value print row carries
// the case number, and the printed page shows the patient and the reading.
TEST_P(ResultCommandsTest, PlayedRadiologistFromDraftToPrintedResult)
{
    useProgramReports();
    gVerifyByFingerPrint = true;
    gResultPrintMode = 0;
    draft(u"Heart normal size. Lungs clear. O`Brien sign absent."_s);
    EXPECT_EQ(status(), u"Y"_s);
    EXPECT_TRUE(audits().contains(u"Click Save as Draft for patientH100 ;IDNUM:A100"_s));
    EXPECT_TRUE(trail().contains(u"Click Save as Draft for patient H100 and Trans#: XR100; "_s));
    EXPECT_FALSE(printed());

    auto w = open(u"Y"_s);
    w->txtNumcase->setText(u"MSS-7"_s);
    m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &) { m_reader->placeFinger(u"reyes"_s); });
    w->cmdPrintVerify->click();
    EXPECT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(status(), u"V"_s);
    EXPECT_EQ(verifier(), u"E1"_s);
    EXPECT_EQ(audits().filter(u"EDITED RESULT"_s), (QStringList{kSaveAudit, kEndAudit}));
    EXPECT_TRUE(trail().contains(u"Click Save and Verify Retrieve and Inquiry Result: H100 and Trans#: XR100; "_s));
    EXPECT_TRUE(trail().contains(u"Click Print and Verify Exam Result of H100 and Trans#: XR100; "_s));
    const auto row = db().first(u"SELECT UserID, numCase AS NumCase FROM radiology.tbRadioResult"_s);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[u"UserID"_s].toText(), u"E1"_s);
    EXPECT_EQ((*row)[u"NumCase"_s].toText(), u"MSS-7"_s);
    ASSERT_TRUE(printed());
    const QString text = printedText().simplified();
    EXPECT_TRUE(text.contains(u"Dela Cruz"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Heart normal size. Lungs clear."_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Page 1 of 1"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Birth date: 03/07/1980"_s)) << text.toStdString();
}

// A result made with the editing commands (bold, a colour, a centred line,
// bullets, a table, a picture) keeps its text, its table and its picture through
// the first save, a later save, reopening, and the printed page.
TEST_P(ResultCommandsTest, AResultMadeWithTheEditingCommandsSurvivesSaveAndPrint)
{
    useProgramReports();
    gResultPrintMode = 0;
    QTemporaryDir dir;
    const QString picturePath = dir.filePath(u"marker.bmp"_s);
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(picturePath, "BMP"));
    forms::test::DialogScript dialogs;

    auto w = typed(u"Findings: heart normal."_s);
    w->txtRadTechID->setText(u"T1"_s);
    w->txtRadTech->setText(u"Lopez, Carla"_s);
    auto *box = w->txtInterpretation;
    const auto select = [box](int start, int length) {
        box->setSelStart(start);
        box->setSelLength(length);
    };
    select(0, 9);
    w->tbrFormatting_ButtonClick(u"Bold"_s);
    dialogs.expectColor(QColor(Qt::darkRed));
    w->tbrFormatting_ButtonClick(u"Color"_s);
    select(int(box->Text().size()), 0);
    box->setSelText(u"\nImpression centred\nFirst point\nSecond point\n"_s);
    select(24, 0);
    w->tbrFormatting_ButtonClick(u"AlignCenter"_s);
    select(43, 20);
    w->tbrFormatting_ButtonClick(u"Bullets"_s);
    ASSERT_EQ(box->SelBullet(), true);
    select(int(box->Text().size()), 0);
    m_modals.on<frmTables>([](frmTables &t) { t.cmdOkay_Click(); });
    w->cmdInsert_Click();
    box->setSelText(u"CellOne"_s);
    select(int(box->Text().size()), 0);
    dialogs.expectOpen(picturePath);
    w->cmdInsertImage_Click();

    const auto counts = [](richtext::RichTextBox *b) {
        int tables = 0;
        for (QTextFrame *f : b->document()->rootFrame()->childFrames()) {
            tables += qobject_cast<QTextTable *>(f) ? 1 : 0;
        }
        return std::tuple{b->Text().remove(QChar(QChar::ObjectReplacementCharacter)).simplified(),
                          tables,
                          int(b->Text().count(QChar(QChar::ObjectReplacementCharacter)))};
    };
    const auto made = counts(box);
    ASSERT_EQ(std::get<1>(made), 1);
    ASSERT_EQ(std::get<2>(made), 1);
    w->cmdSave->click();
    ASSERT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();

    // Reopened: the same; a word more and a second save (over the first).
    auto again = open(u"Y"_s);
    EXPECT_EQ(counts(again->txtInterpretation), made);
    again->txtInterpretation->setSelStart(0);
    again->txtInterpretation->setSelLength(9);
    EXPECT_EQ(again->txtInterpretation->SelBold(), true);
    EXPECT_EQ(again->txtInterpretation->SelColor(), QColor(Qt::darkRed));
    again->txtInterpretation->setSelStart(0);
    again->txtInterpretation->setSelText(u"Final. "_s);
    const auto edited = counts(again->txtInterpretation);
    again->cmdSave->click();
    ASSERT_FALSE(again->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();

    auto printedWindow = open(u"Y"_s);
    EXPECT_EQ(counts(printedWindow->txtInterpretation), edited);
    auto *shown = printedWindow->txtInterpretation;
    shown->setSelStart(int(shown->Text().indexOf(u"Impression"_s)));
    EXPECT_EQ(shown->SelAlignment(), richtext::RichTextBox::rtfCenter);
    shown->setSelStart(int(shown->Text().indexOf(u"Second point"_s)));
    EXPECT_EQ(shown->SelBullet(), true);
    shown->setSelStart(0);
    shown->setSelText(u"Printed. "_s);
    printedWindow->cmdPrint->click();
    ASSERT_FALSE(printedWindow->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(printed());
    const QString text = printedText().simplified();
    for (const QString &words : {u"Printed. Final. Findings: heart normal."_s,
                                 u"Impression centred"_s,
                                 u"First point"_s,
                                 u"Second point"_s,
                                 u"CellOne"_s}) {
        EXPECT_TRUE(text.contains(words)) << words.toStdString() << " in " << text.toStdString();
    }
    const QStringList images = testsupport::runTool(u"pdfimages"_s, {u"-list"_s, printedPdf()})
                                   .split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size() - 2, 1) << images.join(u'\n').toStdString(); // two heading lines
}

// Preview prints the stored result: one never saved is not previewed, and the
// user is told to save it first; once saved as a draft it prints.
TEST_P(ResultCommandsTest, PreviewOfAnUnsavedResultAsksForTheSaveFirst)
{
    useProgramReports();
    gResultPrintMode = 0;
    {
        auto w = typed();
        m_prompts.expect(u"The result has not been saved yet. Save it first, then preview it."_s);
        w->cmdPrint1_Click();
        EXPECT_TRUE(w->isLoaded());
        EXPECT_FALSE(printed());
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult"_s).toInt(), 0);
    }
    draft();
    auto w = open(u"Y"_s);
    w->cmdPrint1_Click();
    ASSERT_TRUE(printed());
    EXPECT_TRUE(printedText().simplified().contains(kReading)) << printedText().toStdString();
}

// Editing a verified result with reasons asked: Verify & Print shows the reason
// panel and saves nothing; the panel's Save then verifies, keeps the replaced
// text as a version and prints.
TEST_P(ResultCommandsTest, EditOfAVerifiedResultWaitsForTheReason)
{
    useProgramReports();
    gResultEdit = u"3"_s;
    gReasonEdit = true;
    draft();
    {
        auto w = open(u"Y"_s);
        w->cmdSaveVerify->click();
        ASSERT_EQ(status(), u"V"_s);
    }
    db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
    auto w = open(u"V"_s);
    w->txtInterpretation->setText(kReading + u" No effusion."_s);
    w->cmdPrintVerify->click();
    EXPECT_TRUE(w->pctReasonEdit->isVisibleTo(w.get()));
    EXPECT_FALSE(w->pctButtons->isEnabled());
    EXPECT_TRUE(w->PendingVerify && w->PendingPrint);
    EXPECT_TRUE(audits().isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT EditCount FROM radiology.tbXRResult"_s).toInt(), 1);

    w->chkClassification(w->chkClassification.LBound()).setValue(1);
    w->txtReasonEdit->setText(u"Added the pleura."_s);
    w->imgSaveReasonEdit->click();
    EXPECT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT EditCount FROM radiology.tbXRResult"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT Reason FROM radiology.tbXrResultHistory ORDER BY Version DESC LIMIT 1"_s)
                  .toText(),
              u"Added the pleura."_s);
    EXPECT_EQ(audits(), (QStringList{kSaveAudit, kEndAudit}));
    ASSERT_TRUE(printed());
    EXPECT_TRUE(printedText().contains(u"No effusion."_s)) << printedText().toStdString();
}

// A draft whose save fails is not taken for saved: no log, no status "Y", the
// window stays open with the reading.
TEST_P(ResultCommandsTest, FailedDraftKeepsTheWindow)
{
    const auto failing = failingSave(u"RADIOLOGY..spRadio_SaveResult"_s, 34);
    auto w = typed();
    w->txtRadTechID->setText(u"T1"_s);
    w->txtRadTech->setText(u"Lopez, Carla"_s);
    m_prompts.expectContaining(u"disk full"_s);
    w->cmdSave->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(w->PropRequestStatus(), u"X"_s);
    EXPECT_EQ(w->txtInterpretation->Text(), kReading);
    EXPECT_TRUE(audits().isEmpty());
    EXPECT_FALSE(trail().contains(u"Save as Draft"_s));
}

// Draft & Print: only one of the result's doctors may draft and print it; the
// draft is saved, logged and goes through the Preview command's print row.
TEST_P(ResultCommandsTest, DraftAndPrintByTheResultsDoctor)
{
    useProgramReports();
    gResultPrintMode = 1;
    auto w = typed();
    w->txtRadioID2->setText(u"R2"_s);
    w->txtRadio2->setText(u"Leo Tan"_s);
    gEmployeeCode = u"E2"_s; // a clerk, no doctor
    m_prompts.expect(u"ID Mismatched. Try Again?"_s, forms::vbYes).expect(u"ID Mismatched. Try Again?"_s, forms::vbNo);
    w->cmdPrint->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s));
    EXPECT_EQ(m_prompts.shown().at(0).title, u"Rudozudazo Vidozev Evizuv"_s);

    gEmployeeCode = u"E1"_s;
    w->cmdPrint->click();
    EXPECT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(status(), u"Y"_s);
    EXPECT_EQ(w->PropRequestStatus(), u"Y"_s);
    EXPECT_EQ(audits().first(), kSaveAudit);
    EXPECT_TRUE(trail().contains(u"Click Print and Verify Exam Result of H100 and Trans#: XR100; "_s));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult WHERE UserID = 'E1'"_s).toInt(), 1);
}

// Two result windows of two sections: the worklist makes each opened row's
// section current, and the X-ray window opened first still verifies under the
// X-ray set-up (fingerprint, its edit limit and audit module) after the
// ultrasound request made the ultrasound set-up current.
TEST_P(ResultCommandsTest, EachWindowVerifiesUnderItsOwnSection)
{
    testsupport::Fixture(db()).standardSection(u"ULTRA"_s);
    // Dr. Reyes works in both sections.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'US'"_s);
    db().execute(u"UPDATE password.tbPasswordMain SET OriginalDepartment = 'IMG1' WHERE EmployeeID = 'E1'"_s);
    setuptest::addSetupRow(db(), u"XR"_s, {{u"VerifyByFingerPrint"_s, u"1"_s}, {u"ResultEdit"_s, u"3"_s}});
    setuptest::addSetupRow(db(), u"US"_s, {{u"ResultEdit"_s, u"0"_s}});
    db().execute(u"INSERT INTO radiology.tbULRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum,"
                 u" LastName, FirstName, ItemID, Description, RefNum, TransDate, Status)"
                 u" VALUES ('US200', 'US', 'I', 'H100', 'A100', 'Dela Cruz', 'Maria', 'US-ABD',"
                 u" 'WHOLE ABDOMEN', 'S200', ?, 'X')"_s,
                 {QDateTime(testsupport::kPinnedNow.date(), QTime(9, 0))});
    gGtype.clear();
    gRevenueID.clear();
    worklist::makeSectionCurrent(db(), u"XR"_s);
    ASSERT_TRUE(gVerifyByFingerPrint);
    draft();
    auto xray = open(u"Y"_s);
    EXPECT_EQ(xray->Setup.sectionForm, u"XRAY"_s);

    worklist::makeSectionCurrent(db(), u"US"_s);
    ASSERT_FALSE(gVerifyByFingerPrint);
    ASSERT_EQ(gSectionForm, u"ULTRA"_s);
    auto ultrasound = entrytest::openWindow(u"X"_s, u"US200"_s, u"US"_s);
    ASSERT_TRUE(ultrasound->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(ultrasound->Setup.sectionForm, u"ULTRA"_s);

    db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
    m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &) { m_reader->placeFinger(u"reyes"_s); });
    xray->cmdSaveVerify->click();
    EXPECT_FALSE(xray->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(m_modals.shown(), QStringList{u"frmFingerPrintScan"_s}) << "the X-ray route asks for a finger";
    EXPECT_EQ(status(), u"V"_s);
    EXPECT_EQ(verifier(), u"E1"_s);
    EXPECT_EQ(db().scalar(u"SELECT DISTINCT Module FROM build_file.tbLogUserUpdate"_s).toText(), u"XRAY"_s);
    // The X-ray edit limit, not the ultrasound's "0", governs an edit.
    EXPECT_EQ(gResultEdit, u"0"_s);
    worklist::makeSectionCurrent(db(), u"XR"_s);
    auto edit = open(u"V"_s);
    worklist::makeSectionCurrent(db(), u"US"_s);
    edit->txtInterpretation->setText(kReading + u" No effusion."_s);
    m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &) { m_reader->placeFinger(u"reyes"_s); });
    edit->cmdSaveVerify->click();
    EXPECT_FALSE(edit->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT EditCount FROM radiology.tbXRResult"_s).toInt(), 2);
}

// With only-by-radiologist on, the doctor rule holds for whoever the
// fingerprint dialog accepts, not only for the user signed in: the resident's
// finger, or a verifier without a doctor record, is refused after the scan.
TEST_P(ResultCommandsTest, DoctorRuleHoldsForTheAcceptedVerifier)
{
    gResultUpdateOnlyByRadiologist = true;
    gEditResultSameUser = false;
    db().execute(u"INSERT INTO radiology.tbFingerPrint (Empnum, Finger, FingerPrint, Driver, EnrolledOn)"
                 u" VALUES ('E3', 'RI', ?, 'simulated', ?), ('A900', 'RI', ?, 'simulated', ?)"_s,
                 {devices::FingerprintSimulated::printOf(u"tan"_s), QDateTime(QDate(2026, 1, 1), QTime(8, 0)),
                  devices::FingerprintSimulated::printOf(u"admin"_s), QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
    draft();
    struct Case
    {
        const char *name;
        bool fingerprint;
        QString code;   // typed in the fingerprint dialog
        QString finger; // placed on the reader
        QString refusal;
    };
    const QList<Case> cases{
        {"resident's finger", true, u"E3"_s, u"tan"_s,
         u"You are about to verify Reyes, Ana L.'s findings. Unable to continue.\r\n\r\n"_s},
        {"finger of a verifier who is no doctor", true, u"A900"_s, u"admin"_s,
         u"The user who's trying to verify the result is not distinguised as a doctor by the system.\r\n\r\n"_s},
        {"the radiologist's own finger", true, u"E1"_s, u"reyes"_s, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gVerifyByFingerPrint = c.fingerprint;
        auto w = open(u"Y"_s);
        w->txtRadiologist->setText(u"Reyes, Ana L."_s);
        m_modals.on<frmFingerPrintScan>([this, c](frmFingerPrintScan &f) {
            f.txtUserID->setText(c.code);
            m_reader->placeFinger(c.finger);
        });
        if (!c.refusal.isEmpty()) {
            m_prompts.expect(c.refusal);
        }
        w->cmdSaveVerify->click();
        EXPECT_EQ(w->isLoaded(), !c.refusal.isEmpty());
        EXPECT_EQ(status(), c.refusal.isEmpty() ? u"V"_s : u"Y"_s);
        EXPECT_EQ(m_prompts.pending(), 0);
    }
    EXPECT_EQ(verifier(), u"E1"_s);
}

// The password route identifies the user signed in, so the rule the user met
// before the sign-in is the verifier's: another doctor's reading is refused
// before the dialog, the radiologist's own passes it.
TEST_P(ResultCommandsTest, DoctorRuleOnThePasswordRoute)
{
    gResultUpdateOnlyByRadiologist = true;
    gEditResultSameUser = false;
    gVerifyByPassword = true;
    draft();
    {
        auto w = open(u"Y"_s);
        w->txtRadioID->setText(u"R2"_s);
        w->txtRadiologist->setText(u"Tan, Leo"_s);
        m_prompts.expect(u"You are about to verify Tan, Leo's findings. Unable to continue.\r\n\r\n"_s);
        w->cmdSaveVerify->click();
        EXPECT_TRUE(w->isLoaded());
        EXPECT_TRUE(m_modals.shown().isEmpty());
        EXPECT_EQ(status(), u"Y"_s);
    }
    auto w = open(u"Y"_s);
    m_modals.on<LoginDialog>(signingIn(u"E1"_s));
    w->cmdSaveVerify->click();
    EXPECT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(verifier(), u"E1"_s);
}

// A verified result loaded unchanged: Verify refuses it (plain text compared
// with plain text); Direct Print/Verify by the same verifier keeps the stored
// verification and writes no version; by another verifier it keeps the earlier
// one as a version with the reason typed and counts an edit.
TEST_P(ResultCommandsTest, UnchangedReverifyKeepsTheEarlierVerifier)
{
    useProgramReports();
    gResultEdit = u"5"_s;
    gReasonEdit = true;
    db().execute(u"INSERT INTO radiology.tbFingerPrint (Empnum, Finger, FingerPrint, Driver, EnrolledOn)"
                 u" VALUES ('E3', 'RI', ?, 'simulated', ?)"_s,
                 {devices::FingerprintSimulated::printOf(u"tan"_s), QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
    draft();
    {
        auto w = open(u"Y"_s);
        w->cmdSaveVerify->click();
        ASSERT_EQ(status(), u"V"_s);
    }
    const auto verifiedAt = db().scalar(u"SELECT VerifyDate FROM radiology.tbXRResult"_s).toDateTime();
    const auto versions = [this] { return db().scalar(u"SELECT COUNT(*) FROM radiology.tbXrResultHistory"_s).toInt(); };
    const auto edits = [this] { return db().scalar(u"SELECT EditCount FROM radiology.tbXRResult"_s).toInt(); };
    const int versionsBefore = versions();
    ASSERT_EQ(edits(), 1);

    auto w = open(u"V"_s);
    m_prompts.expect(u"The result hasn't been altered. Unable to continue saving the result."_s);
    w->cmdSaveVerify->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(m_prompts.pending(), 0);

    // Re-verified and reprinted by the same radiologist, nothing changed.
    m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &f) {
        f.txtUserID->setText(u"E1"_s);
        m_reader->placeFinger(u"reyes"_s);
    });
    w->cmdDirectPrintVerify->click();
    EXPECT_FALSE(w->pctReasonEdit->isVisibleTo(w.get()));
    EXPECT_EQ(verifier(), u"E1"_s);
    EXPECT_EQ(db().scalar(u"SELECT VerifyDate FROM radiology.tbXRResult"_s).toDateTime(), verifiedAt);
    EXPECT_EQ(versions(), versionsBefore);
    EXPECT_EQ(edits(), 1);

    // Another doctor's finger: the reason first, then the earlier verification
    // is kept as a version with it.
    w->VerifierID = u"E3"_s;
    m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &f) {
        f.txtUserID->setText(u"E3"_s);
        m_reader->placeFinger(u"tan"_s);
    });
    w->cmdDirectPrintVerify->click();
    ASSERT_TRUE(w->pctReasonEdit->isVisibleTo(w.get()));
    EXPECT_EQ(verifier(), u"E1"_s);
    w->chkClassification(w->chkClassification.LBound()).setValue(1);
    w->txtReasonEdit->setText(u"Read again by Dr. Tan."_s);
    w->imgSaveReasonEdit->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(w->pctReasonEdit->isVisibleTo(w.get()));
    EXPECT_EQ(verifier(), u"E3"_s);
    EXPECT_EQ(versions(), versionsBefore + 1);
    EXPECT_EQ(edits(), 2);
    const auto kept = db().first(u"SELECT VerifybyID, Reason FROM radiology.tbXrResultHistory"
                                 u" ORDER BY Version DESC LIMIT 1"_s);
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)[u"VerifybyID"_s].toText(), u"E1"_s);
    EXPECT_EQ((*kept)[u"Reason"_s].toText(), u"Read again by Dr. Tan."_s);
    EXPECT_TRUE(w->txtReasonEdit->Text().isEmpty()) << "the next edit asks again";
}

// Direct Print/Verify of an edited verified result counts against the edit
// limit as Verify does: past the limit it is refused and nothing is saved.
TEST_P(ResultCommandsTest, DirectPrintVerifyHonoursTheEditLimit)
{
    useProgramReports();
    gResultEdit = u"1"_s;
    draft();
    {
        auto w = open(u"Y"_s);
        w->cmdSaveVerify->click();
        ASSERT_EQ(status(), u"V"_s);
    }
    auto w = open(u"V"_s);
    const auto placeReyes = [this] {
        m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &f) {
            f.txtUserID->setText(u"E1"_s);
            m_reader->placeFinger(u"reyes"_s);
        });
    };
    placeReyes();
    w->txtInterpretation->setText(kReading + u" No effusion."_s);
    w->cmdDirectPrintVerify->click();
    EXPECT_EQ(db().scalar(u"SELECT EditCount FROM radiology.tbXRResult"_s).toInt(), 2);
    placeReyes();
    w->txtInterpretation->setText(kReading + u" Small effusion."_s);
    m_prompts.expect(u"Cannot edit verified result more than 1 times. Please contact IT Department for setting"
                     u" assistance."_s);
    w->cmdDirectPrintVerify->click();
    EXPECT_EQ(m_prompts.shown().last().title, u"ATTENTION"_s);
    EXPECT_EQ(db().scalar(u"SELECT EditCount FROM radiology.tbXRResult"_s).toInt(), 2);
    EXPECT_TRUE(db().scalar(u"SELECT InterpretationText FROM radiology.tbXRResult"_s).toText().contains(u"No effusion"_s));
}

// Direct Print/Verify with formatted results writes its audit row and trail
// entry, and its print follows the report type: the radiologist gets paper, a
// user who may only view results gets none.
TEST_P(ResultCommandsTest, DirectPrintVerifyPrintsByTheReportType)
{
    useProgramReports();
    gResultFormatted = true;
    gResultEdit = u"5"_s;
    draft();
    struct Case
    {
        const char *name;
        QString signedIn;
        bool paper;
    };
    const Case cases[] = {{"the radiologist", u"E1"_s, true}, {"a clerk who may only view", u"E2"_s, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(printedPdf());
        db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
        gEmployeeCode = c.signedIn;
        auto w = open(u"Y"_s);
        w->VerifierID = u"E1"_s;
        m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &f) {
            f.txtUserID->setText(u"E1"_s);
            m_reader->placeFinger(u"reyes"_s);
        });
        if (!c.paper) {
            m_prompts.expect(u"Direct Printing Cancelled. (No Access)"_s);
        }
        w->cmdDirectPrintVerify->click();
        EXPECT_EQ(status(), u"V"_s);
        EXPECT_EQ(audits().filter(u"SAVE/PRINT EDITED RESULT"_s).size(), 1);
        EXPECT_TRUE(trail().contains(u"Click Print and Verify Exam Result of H100 and Request: XR100; "_s));
        EXPECT_EQ(printed(), c.paper);
        EXPECT_EQ(m_prompts.pending(), 0);
    }
}

// Draft & Print compares doctor codes only when the user has one: a clerk
// without a doctor record does not pass as the empty resident.
TEST_P(ResultCommandsTest, DraftAndPrintNeedsADoctorCode)
{
    auto w = typed();
    ASSERT_TRUE(w->txtRadioID2->Text().isEmpty());
    gEmployeeCode = u"E2"_s;
    m_prompts.expect(u"ID Mismatched. Try Again?"_s, forms::vbNo);
    w->cmdPrint->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s));
    EXPECT_EQ(m_prompts.pending(), 0);
}

// A reading typed since the last save is not thrown away without a question:
// Close, Esc and the window's close box ask; No keeps the window and the text.
// A window whose text is as saved closes without asking.
TEST_P(ResultCommandsTest, ClosingAsksBeforeTheTypedReadingIsLost)
{
    struct Case
    {
        const char *name;
        std::function<void(frmResultEntry &)> close;
    };
    const Case cases[] = {
        {"Close", [](frmResultEntry &w) { w.cmdClose->click(); }},
        {"Esc", [](frmResultEntry &w) {
             int key = forms::vbKeyEscape;
             w.Form_KeyDown(key, 0);
         }},
        {"close box", [](frmResultEntry &w) { w.close(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = typed(u"Typed, not saved."_s);
        m_prompts.expect(u"Discard the changes?"_s, forms::vbNo);
        c.close(*w);
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(w->txtInterpretation->Text(), u"Typed, not saved."_s);
        m_prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        c.close(*w);
        EXPECT_FALSE(w->isLoaded());
        EXPECT_EQ(m_prompts.pending(), 0);
    }
    // Nothing typed: no question.
    draft();
    auto w = open(u"Y"_s);
    w->cmdClose->click();
    EXPECT_FALSE(w->isLoaded());
}

// A verified result reopened and changed but not saved: Preview says the paper
// shows the result as last saved and asks; No prints nothing, Yes prints the
// stored reading under the sign-off, never the unsaved words, and the stored
// result stays as it was.
TEST_P(ResultCommandsTest, PreviewPrintsTheStoredTextOfAChangedResult)
{
    useProgramReports();
    gResultPrintMode = 0;
    draft();
    {
        auto w = open(u"Y"_s);
        w->cmdSaveVerify->click();
        ASSERT_EQ(status(), u"V"_s);
    }
    const QString question
        = u"The result has changes that are not saved, and the preview shows the"
          u" result as it was last saved.\r\n\r\nPreview the saved result?"_s;
    auto w = open(u"V"_s);
    w->txtInterpretation->setText(kReading + u" UNSAVED CHANGE."_s);
    m_prompts.expect(question, forms::vbNo);
    w->cmdPrint1_Click();
    EXPECT_FALSE(printed());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult"_s).toInt(), 0);

    m_prompts.expect(question, forms::vbYes);
    w->cmdPrint1_Click();
    ASSERT_TRUE(printed());
    const QString paper = printedText().simplified();
    EXPECT_TRUE(paper.contains(kReading)) << paper.toStdString();
    EXPECT_FALSE(paper.contains(u"UNSAVED"_s)) << paper.toStdString();
    EXPECT_FALSE(db().scalar(u"SELECT Interpretation FROM radiology.tbRadioResult"_s)
                     .toText()
                     .contains(u"UNSAVED"_s));
    EXPECT_EQ(db().scalar(u"SELECT InterpretationText FROM radiology.tbXRResult"_s).toText(),
              kReading);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(isReleased, '') FROM radiology.tbXRResult"_s).toText(),
              QString());
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(w->txtInterpretation->Text(), kReading + u" UNSAVED CHANGE."_s);
}

// With the override login on, a save is signed by the administrator who
// signed in for it, else by the signed-in user: never by an administrator who
// passed an override earlier in the run, nor by nobody at the program's start.
TEST_P(ResultCommandsTest, ActingEmployeeOfTheSaveIsWhoSignedInForIt)
{
    gResultEdit = u"5"_s;
    const auto employees = [this](const QString &sql) {
        QStringList out;
        for (const auto &r : db().select(sql)) {
            out << r[0].toText();
        }
        out.removeDuplicates();
        return out;
    };
    for (const QString &earlier : {u"A900"_s, QString()}) {
        SCOPED_TRACE(earlier.isEmpty() ? "no override yet in the run" : "an earlier override");
        db().execute(u"DELETE FROM radiology.tbXRResult"_s);
        db().execute(u"DELETE FROM radiology.tbXrResultHistory"_s);
        db().execute(u"UPDATE radiology.tbXRRequest SET Status = 'X'"_s);
        draft();
        {
            auto w = open(u"Y"_s);
            w->cmdSaveVerify->click();
            ASSERT_EQ(status(), u"V"_s);
        }
        db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
        gLoginID = true;
        gVerifyByFingerPrint = true;
        gOverrideEmployeeCode = earlier;
        auto w = open(u"V"_s);
        w->txtInterpretation->setText(kReading + u" Re-read."_s);
        m_modals.on<frmFingerPrintScan>(
            [this](frmFingerPrintScan &) { m_reader->placeFinger(u"reyes"_s); });
        w->cmdSaveVerify->click();
        gLoginID = false;
        gVerifyByFingerPrint = false;
        EXPECT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(employees(u"SELECT EditedBy FROM radiology.tbXRResult"_s), QStringList{u"E1"_s});
        EXPECT_EQ(
            employees(u"SELECT SavedBy FROM radiology.tbXrResultHistory"
                      u" WHERE Version = (SELECT MAX(Version) FROM radiology.tbXrResultHistory)"_s),
            QStringList{u"E1"_s});
        EXPECT_EQ(employees(u"SELECT EmployeeID FROM build_file.tbLogUserUpdate"_s),
                  QStringList{u"E1"_s});
    }
    // The administrator who signs in for a draft signs it.
    db().execute(u"DELETE FROM radiology.tbXRResult"_s);
    db().execute(u"UPDATE radiology.tbXRRequest SET Status = 'X'"_s);
    gLoginID = true;
    gOverrideEmployeeCode = u"E3"_s;
    m_modals.on<LoginDialog>(signingIn(u"A900"_s));
    draft();
    gLoginID = false;
    EXPECT_EQ(employees(u"SELECT EditedBy FROM radiology.tbXRResult"_s), QStringList{u"A900"_s});
}

// XR100 open in result entry is cancelled at another workstation: Verify
// refuses it, naming the request, and writes nothing; the window keeps the text.
TEST_P(ResultCommandsTest, VerifyRefusesACancelledRequestInTheWindow)
{
    draft();
    auto w = open(u"Y"_s);
    db().execute(u"UPDATE radiology.tbXRRequest SET swfin = 'C' WHERE RequestNum = 'XR100'"_s);
    m_prompts.expect(u"Request XR100 has been cancelled, so its result was not saved."_s);
    w->cmdSaveVerify->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(status(), u"Y"_s);
    EXPECT_EQ(verifier(), QString());
    EXPECT_TRUE(audits().filter(u"EDITED RESULT"_s).isEmpty());
}

// A verified result edited and verified again keeps the first reading as a
// version: the version's Print Result prints that reading under its number, by
// the report template and by the formatted report alike, not the result as it
// reads now.
TEST_P(ResultCommandsTest, VersionPrintPrintsTheVersionsText)
{
    useProgramReports();
    gResultEdit = u"5"_s;
    draft(u"Drafted reading."_s);
    {
        auto w = open(u"Y"_s);
        w->txtInterpretation->setText(kReading);
        w->cmdSaveVerify->click();
        ASSERT_EQ(status(), u"V"_s);
    }
    {
        auto w = open(u"V"_s);
        w->txtInterpretation->setText(u"Reading as it stands now."_s);
        w->cmdSaveVerify->click();
        ASSERT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    }
    for (const bool formatted : {false, true}) {
        SCOPED_TRACE(formatted ? "formatted report" : "report template");
        QFile::remove(printedPdf());
        gResultFormatted = formatted;
        auto w = open(u"V"_s);
        ASSERT_EQ(w->grdVersions->TextMatrix(2, 1), u"2"_s);
        w->grdVersions->setRow(2);
        w->grdVersions_DblClick();
        w->cmdPrintVersion_Click();
        ASSERT_TRUE(printed());
        const QString paper = printedText().simplified();
        EXPECT_TRUE(paper.contains(kReading)) << paper.toStdString();
        EXPECT_FALSE(paper.contains(u"as it stands now"_s)) << paper.toStdString();
        if (!formatted) {
            EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult"
                                  u" WHERE Interpretation LIKE '%stands now%'"_s)
                          .toInt(),
                      0);
        }
        w->imgClosePrevious_Click();
    }
    gResultFormatted = false;
}

// A camera-sized photograph put into a reading is fitted to the page at a
// print resolution and kept as JPEG: the draft stays small enough to be read
// again, reopens with its picture, and prints it.
TEST_P(ResultCommandsTest, AReadingWithACameraSizedPictureOpensAgainAndPrints)
{
    useProgramReports();
    gResultPrintMode = 0;
    QTemporaryDir dir;
    const QString photoPath = dir.filePath(u"camera.jpg"_s);
    {
        // Twelve megapixels of a grainy gradient, as a camera writes them.
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator grain(7);
        for (int y = 0; y < photo.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const int noise = int(grain.bounded(96));
                line[x]
                    = qRgb((x / 16 + noise) % 256, (y / 12 + noise) % 256, (x + y + noise) % 256);
            }
        }
        ASSERT_TRUE(photo.save(photoPath, "JPEG", 92));
    }
    forms::test::DialogScript dialogs;
    auto w = typed(u"Findings: see the photograph."_s);
    w->txtRadTechID->setText(u"T1"_s);
    w->txtRadTech->setText(u"Lopez, Carla"_s);
    w->txtInterpretation->setSelStart(int(w->txtInterpretation->Text().size()));
    dialogs.expectOpen(photoPath);
    w->cmdInsertImage_Click();
    const QString rtf = w->txtInterpretation->TextRTF();
    EXPECT_TRUE(rtf.contains(u"\\jpegblip"_s));
    EXPECT_LT(rtf.size(), 8 * 1024 * 1024) << "far below what the reader takes";
    w->cmdSave->click();
    ASSERT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();

    auto again = open(u"Y"_s);
    ASSERT_TRUE(again->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(again->txtInterpretation->Text().count(QChar(QChar::ObjectReplacementCharacter)), 1);
    EXPECT_FALSE(again->txtInterpretation->Locked());
    const auto picture = [](const QString &text) {
        const qsizetype at = text.indexOf(u"\\jpegblip"_s);
        return at < 0 ? QString() : text.mid(at, text.indexOf(u'}', at) - at);
    };
    EXPECT_EQ(picture(again->txtInterpretation->TextRTF()), picture(rtf))
        << "the JPEG is written again as it was stored";
    again->txtInterpretation->setSelStart(0);
    again->txtInterpretation->setSelText(u"Printed. "_s);
    again->cmdPrint->click();
    ASSERT_FALSE(again->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(printed());
    EXPECT_TRUE(printedText().simplified().contains(u"Printed. Findings: see the photograph."_s));
    const QStringList images = testsupport::runTool(u"pdfimages"_s, {u"-list"_s, printedPdf()})
                                   .split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size() - 2, 1) << images.join(u'\n').toStdString();
}

// Photographs pasted into a reading, or put in from a PNG file, larger than the
// page are fitted to it and kept as JPEG, as an opened JPEG is: a reading with
// several of them is saved and opens again with each. A small picture (a piece
// of the screen) stays as it was, lossless.
TEST_P(ResultCommandsTest, APastedPictureIsKeptAtASaneSizeAndAReadingWithSeveralIsSaved)
{
    QTemporaryDir dir;
    // Twelve megapixels of a grainy gradient, as a camera takes them.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator grain(11);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int noise = int(grain.bounded(32));
            line[x] = qRgb((x / 16 + noise) % 256, (y / 12 + noise) % 256, (x + y + noise) % 256);
        }
    }
    const QString pngPath = dir.filePath(u"scan.png"_s);
    ASSERT_TRUE(photo.copy(0, 0, 2400, 1800).save(pngPath, "PNG"));
    QImage screen(120, 80, QImage::Format_RGB32);
    screen.fill(Qt::darkCyan);

    forms::test::DialogScript dialogs;
    auto w = typed(u"Findings: see the photographs."_s);
    w->txtRadTechID->setText(u"T1"_s);
    w->txtRadTech->setText(u"Lopez, Carla"_s);
    const auto toEnd
        = [&w] { w->txtInterpretation->setSelStart(int(w->txtInterpretation->Text().size())); };
    const auto pastePicture = [&](const QImage &image) {
        toEnd();
        auto *mime = new QMimeData;
        mime->setImageData(image);
        QApplication::clipboard()->setMimeData(mime);
        w->txtInterpretation->paste();
    };
    for (int i = 0; i < 3; ++i) {
        pastePicture(photo);
    }
    pastePicture(screen);
    toEnd();
    dialogs.expectOpen(pngPath);
    w->cmdInsertImage_Click();
    const QString rtf = w->txtInterpretation->TextRTF();
    EXPECT_EQ(rtf.count(u"\\jpegblip"_s), 4);
    EXPECT_EQ(rtf.count(u"\\pngblip"_s), 1);
    EXPECT_LT(rtf.size(), richtext::kMaxRtfSize / 2) << "room for more";
    w->cmdSave->click();
    ASSERT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();

    auto again = open(u"Y"_s);
    ASSERT_TRUE(again->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(again->txtInterpretation->Text().count(QChar(QChar::ObjectReplacementCharacter)), 5);
    EXPECT_FALSE(again->txtInterpretation->Locked());
}

// No save stores a text larger than the reader reads back: the first save and
// every later one refuse it with a message that says why, and write nothing.
TEST_P(ResultCommandsTest, ASaveRefusesAResultTooLargeToBeReadBack)
{
    ResultEntry::SaveRequest r;
    r.gtype = gGtype;
    r.requestNum = u"XR100"_s;
    r.revenueID = u"XR"_s;
    r.rtf = u"{\\rtf1 "_s + QString(33 * 1024 * 1024, u'x') + u'}';
    r.plain = u"x"_s;
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first save" : "later save");
        try {
            first ? ResultEntry::saveFirst(db(), r) : ResultEntry::saveAgain(db(), r);
            ADD_FAILURE() << "saved";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.description().startsWith(
                u"The result was not saved: with its pictures it takes 33.0 MB,"_s))
                << e.description().toStdString();
        }
        EXPECT_FALSE(ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s));
    }
    EXPECT_TRUE(ResultEntry::tooLargeToStore(u"{\\rtf1 fits}"_s).isEmpty());
}

// A result stored too large to be read (before saves refused such texts)
// opens read-only with its words and a message, instead of not at all.
TEST_P(ResultCommandsTest, AResultStoredTooLargeOpensReadOnly)
{
    draft();
    db().execute(u"UPDATE radiology.tbXRResult SET Interpretation = ?"_s,
                 {QString(u"{\\rtf1 "_s + QString(33 * 1024 * 1024, u'x') + u'}')});
    m_prompts.expectContaining(u"This result is too large to be read: it takes 33.0 MB"_s);
    auto w = open(u"Y"_s);
    ASSERT_TRUE(w->isLoaded());
    EXPECT_EQ(m_prompts.pending(), 0);
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), kReading);
    EXPECT_TRUE(w->txtInterpretation->Locked());
    for (QWidget *command : {static_cast<QWidget *>(w->cmdSave),
                             static_cast<QWidget *>(w->cmdSaveVerify),
                             static_cast<QWidget *>(w->cmdPrint),
                             static_cast<QWidget *>(w->cmdPrintVerify)}) {
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    }
    w->cmdClose->click();
    EXPECT_FALSE(w->isLoaded());
}

// A verified result reopened and changed in any field a close would ask
// about (the people named on it, the exam date, the case number, the
// formatting of a word), not saved: Preview says the paper shows the result as
// last saved and asks. No prints nothing; Yes prints what is stored, never
// the window's unsaved value.
TEST_P(ResultCommandsTest, PreviewAsksAboutEveryUnsavedFieldAndPrintsWhatIsStored)
{
    useProgramReports();
    gResultPrintMode = 0;
    draft();
    {
        auto w = open(u"Y"_s);
        w->cmdSaveVerify->click();
        ASSERT_EQ(status(), u"V"_s);
    }
    const QString storedExamDate
        = db().scalar(u"SELECT ExamDate FROM radiology.tbXRResult"_s).toDateTime().toString(
            u"MM/dd/yyyy"_s);
    const QString question
        = u"The result has changes that are not saved, and the preview shows the"
          u" result as it was last saved.\r\n\r\nPreview the saved result?"_s;
    struct Change
    {
        const char *name;
        std::function<void(frmResultEntry &)> make;
        QString onPaper;  // what the stored result prints
        QString notOnPaper; // the unsaved value
    };
    const Change changes[] = {
        {"radiologist",
         [](frmResultEntry &w) {
             w.txtRadioID->setText(u"R2"_s);
             w.txtRadiologist->setText(u"Tan, Leo"_s);
             w.txtRadio->setText(u"Leo Tan"_s);
         },
         u"Reyes"_s,
         u"Leo Tan"_s},
        {"technologist",
         [](frmResultEntry &w) {
             w.txtRadTechID->setText(u"E2"_s);
             w.txtRadTech->setText(u"Clerk, Eve"_s);
         },
         u"Reyes"_s,
         u"Clerk"_s},
        {"exam date",
         [](frmResultEntry &w) {
             w.dtpExamDate->setValue(QDateTime(QDate(2020, 1, 2), QTime(9, 0)));
         },
         u"Exam date: "_s + storedExamDate,
         u"01/02/2020"_s},
        {"case number", [](frmResultEntry &w) { w.txtNumcase->setText(u"77"_s); }, {}, {}},
        {"a word made bold",
         [](frmResultEntry &w) {
             w.txtInterpretation->setSelStart(0);
             w.txtInterpretation->setSelLength(5);
             w.txtInterpretation->setSelBold(true);
         },
         kReading,
         {}},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.name);
        QFile::remove(printedPdf());
        auto w = open(u"V"_s);
        c.make(*w);
        m_prompts.expect(question, forms::vbNo);
        w->cmdPrint1_Click();
        EXPECT_FALSE(printed());
        EXPECT_EQ(db().scalar(u"SELECT COALESCE(isReleased, '') FROM radiology.tbXRResult"_s)
                      .toText(),
                  QString());
        m_prompts.expect(question, forms::vbYes);
        w->cmdPrint1_Click();
        ASSERT_TRUE(printed());
        const QString paper = printedText().simplified();
        if (!c.onPaper.isEmpty()) {
            EXPECT_TRUE(paper.contains(c.onPaper)) << paper.toStdString();
        }
        if (!c.notOnPaper.isEmpty()) {
            EXPECT_FALSE(paper.contains(c.notOnPaper)) << paper.toStdString();
        }
        EXPECT_EQ(m_prompts.pending(), 0);
        m_prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        w->cmdClose->click();
    }
    EXPECT_EQ(db().scalar(u"SELECT RadCode FROM radiology.tbXRResult"_s).toText(), u"R1"_s);
    EXPECT_EQ(db().scalar(u"SELECT RadTechID FROM radiology.tbXRResult"_s).toText(), u"T1"_s);
    EXPECT_EQ(db().scalar(u"SELECT ExamDate FROM radiology.tbXRResult"_s).toDateTime().toString(
                  u"MM/dd/yyyy"_s),
              storedExamDate);
}

// A drafted reading reopened and changed only in its formatting (a word made
// bold) is changed: Draft keeps it, Close asks, and the session's end saves it
// as a draft when told Yes.
TEST_P(ResultCommandsTest, AChangeOfFormattingIsAChangeToDraftCloseAndTheSessionsEnd)
{
    const auto boldFirstWord = [](frmResultEntry &w) {
        w.txtInterpretation->setSelStart(0);
        w.txtInterpretation->setSelLength(5);
        w.txtInterpretation->setSelBold(true);
    };
    // The stored RTF turns the style on: the control word alone, not the
    // start of a longer one (\blue).
    const auto storedStyle = [this](const QString &word) {
        const QRegularExpression on(u"\\\\"_s + word + u"(?![a-z])"_s);
        return on.match(db().scalar(u"SELECT Interpretation FROM radiology.tbXRResult"_s).toText())
            .hasMatch();
    };
    const auto storedBold = [&] { return storedStyle(u"b"_s); };
    draft();
    ASSERT_FALSE(storedBold());
    {
        SCOPED_TRACE("Close");
        auto w = open(u"Y"_s);
        boldFirstWord(*w);
        m_prompts.expect(u"Discard the changes?"_s, forms::vbNo);
        w->cmdClose->click();
        EXPECT_TRUE(w->isLoaded());
        m_prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        w->cmdClose->click();
        EXPECT_FALSE(w->isLoaded());
        EXPECT_FALSE(storedBold());
    }
    {
        SCOPED_TRACE("Draft");
        auto w = open(u"Y"_s);
        boldFirstWord(*w);
        w->cmdSave->click();
        EXPECT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(storedBold());
    }
    {
        SCOPED_TRACE("the session's end");
        auto w = open(u"Y"_s);
        w->txtInterpretation->setSelStart(6);
        w->txtInterpretation->setSelLength(6);
        w->txtInterpretation->setSelItalic(true);
        m_prompts.expectContaining(u"has changes that are not saved"_s, forms::vbYes);
        EXPECT_TRUE(w->unload(forms::vbAppWindows));
        EXPECT_TRUE(storedStyle(u"i"_s));
    }
    EXPECT_EQ(db().scalar(u"SELECT InterpretationText FROM radiology.tbXRResult"_s).toText(),
              kReading);
    EXPECT_FALSE(m_prompts.texts().join(u'|').contains(u"hasn't been altered"_s));
    EXPECT_EQ(m_prompts.pending(), 0);
}

// A reopened draft whose technologist alone was put right: Draft, and Draft &
// Print, keep the change, as the question at Close promised.
TEST_P(ResultCommandsTest, DraftKeepsAStaffChange)
{
    useProgramReports();
    gResultPrintMode = 0;
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName) VALUES"
                 u" ('T2', 'Cruz', 'Mario')"_s);
    struct Command
    {
        const char *name;
        std::function<void(frmResultEntry &)> press;
    };
    const Command commands[] = {
        {"Draft", [](frmResultEntry &w) { w.cmdSave->click(); }},
        {"Draft & Print", [](frmResultEntry &w) { w.cmdPrint->click(); }},
    };
    draft();
    QString technologist = u"T1"_s;
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        technologist = technologist == u"T1"_s ? u"T2"_s : u"T1"_s;
        auto w = open(u"Y"_s);
        w->txtRadTechID->setText(technologist);
        w->txtRadTech->setText(technologist == u"T2"_s ? u"Cruz, Mario"_s : u"Lopez, Carla"_s);
        c.press(*w);
        EXPECT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT RadTechID FROM radiology.tbXRResult"_s).toText(),
                  technologist);
        EXPECT_EQ(db().scalar(u"SELECT InterpretationText FROM radiology.tbXRResult"_s).toText(),
                  kReading);
    }
    EXPECT_FALSE(m_prompts.texts().join(u'|').contains(u"hasn't been altered"_s));
}

// A draft saved at 13:00:01 and verified later keeps its time; the password
// dialog of the verification says it verifies and names the result.
TEST_P(ResultCommandsTest, VerifyKeepsTheResultTime)
{
    const QDateTime drafted(QDate(2026, 3, 9), QTime(13, 0, 1));
    db().pinClock(drafted);
    draft();
    EXPECT_EQ(db().scalar(u"SELECT ResultDate FROM radiology.tbXRResult"_s).toDateTime(), drafted);
    db().pinClock(drafted.addSecs(3600));
    auto w = open(u"Y"_s);
    w->Setup.verifyByPassword = true;
    w->Setup.verifyByFingerPrint = false;
    QString caption;
    QString subject;
    m_modals.on<LoginDialog>([&](LoginDialog &d) {
        caption = d.caption();
        subject = d.lblSubject->isVisibleTo(&d) ? d.lblSubject->text() : QString();
        signintest::signInWith(d, u"E1"_s, signintest::kPassword);
    });
    w->cmdSaveVerify->click();
    ASSERT_EQ(status(), u"V"_s) << m_prompts.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT ResultDate FROM radiology.tbXRResult"_s).toDateTime(), drafted);
    EXPECT_EQ(caption, u"Verify Result"_s);
    EXPECT_TRUE(subject.contains(u"XR100"_s)) << subject.toStdString();
    EXPECT_TRUE(subject.contains(u"H100"_s)) << subject.toStdString();
}

// The result on paper names the technologist of the result as the
// technologists' own list names him, one who is no employee too, never by his
// code: the formatted result beside its radiologist, the plain paper in its
// technologist's signature.
TEST_P(ResultCommandsTest, ThePrintedResultNamesATechnologistWhoIsNoEmployeeAndOneWhoIs)
{
    useProgramReports();
    gPrintTechSignature = true;
    gResultPrintMode = 0;
    db().execute(u"INSERT INTO radiology.tbRadTechnologists (RadTechID, LastName, FirstName,"
                 u" MiddleName) VALUES ('RT9', 'Dizon', 'Paolo', 'Cruz')"_s);
    struct Case
    {
        const char *name;
        QString code;
        QString shown;  // as the staff list shows the technologist
        QString signed_; // as the plain paper's signature names him
    };
    const Case cases[] = {
        {"a technologist who is no employee", u"RT9"_s, u"Dizon, Paolo Cruz"_s, u"Paolo Cruz Dizon"_s},
        {"an employee", u"T1"_s, u"Lopez, Carla"_s, u"Carla Lopez"_s},
    };
    for (const bool formatted : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", plain paper"));
            db().execute(u"DELETE FROM radiology.tbXRResult"_s);
            QFile::remove(printedPdf());
            {
                auto w = typed();
                w->txtRadTechID->setText(c.code);
                w->txtRadTech->setText(c.shown);
                w->cmdSave->click();
                ASSERT_FALSE(w->isLoaded()) << m_prompts.texts().join(u" | "_s).toStdString();
            }
            auto w = open(u"Y"_s);
            w->Setup.resultFormatted = formatted;
            w->cmdPrintVerify->click();
            ASSERT_EQ(status(), u"V"_s) << m_prompts.texts().join(u" | "_s).toStdString();
            ASSERT_TRUE(printed());
            const QString paper = printedText().simplified();
            if (formatted) {
                EXPECT_TRUE(paper.contains(u"Radiologic technologist: "_s + c.shown)) << paper.toStdString();
                EXPECT_FALSE(paper.contains(u"technologist: "_s + c.code)) << paper.toStdString();
            } else {
                EXPECT_TRUE(paper.contains(u"Radiologic Technologist "_s + c.signed_)) << paper.toStdString();
            }
        }
    }
}

// A reading emptied to blanks is verified by no command: each refuses it with
// the one message before a finger or a password is asked, and the verified
// reading stays as it was, unprinted.
TEST_P(ResultCommandsTest, AReadingOfBlanksIsVerifiedByNoCommand)
{
    useProgramReports();
    gResultEdit = u"5"_s;
    verified();
    QFile::remove(printedPdf());
    const auto modalsBefore = m_modals.shown().size();
    struct Road
    {
        const char *name;
        std::function<void(frmResultEntry &)> press;
    };
    const Road roads[] = {
        {"Verify", [](frmResultEntry &w) { w.cmdSaveVerify->click(); }},
        {"Verify & Print", [](frmResultEntry &w) { w.cmdPrintVerify->click(); }},
        {"Direct Print/Verify",
         [](frmResultEntry &w) {
             w.VerifierID = u"E1"_s;
             w.cmdDirectPrintVerify->click();
         }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        auto w = open(u"V"_s);
        w->txtInterpretation->setText(u"  \n\t \n "_s);
        m_prompts.expect(u"The result holds only blanks. Please input the result before verifying it."_s);
        road.press(*w);
        EXPECT_EQ(m_prompts.pending(), 0) << m_prompts.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(m_modals.shown().size(), modalsBefore);
        EXPECT_EQ(db().scalar(u"SELECT InterpretationText FROM radiology.tbXRResult"_s).toText(), kReading);
        EXPECT_EQ(db().scalar(u"SELECT EditCount FROM radiology.tbXRResult"_s).toInt(), 1);
        EXPECT_FALSE(printed());
        m_prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        w->cmdClose->click();
    }
}

// A verified result whose exam date or case number alone is put right is an
// edit, through Verify as through Direct Print/Verify: the reason is asked, the
// result it replaces is kept as a version with that reason, the edit is
// counted and the new value stored.
TEST_P(ResultCommandsTest, AnExamDateOrCaseNumberPutRightIsAnEditWithItsReason)
{
    useProgramReports();
    gResultEdit = u"9"_s;
    gReasonEdit = true;
    verified();
    const QDateTime examDate(QDate(2026, 3, 2), QTime(10, 15));
    struct Field
    {
        const char *name;
        std::function<void(frmResultEntry &)> change;
        std::function<bool()> stored;
    };
    const Field fields[] = {
        {"exam date",
         [&](frmResultEntry &w) { w.dtpExamDate->setValue(examDate); },
         [&] { return db().scalar(u"SELECT ExamDate FROM radiology.tbXRResult"_s).toDateTime() == examDate; }},
        {"case number",
         [](frmResultEntry &w) { w.txtNumcase->setText(u"MSS-7"_s); },
         [&] { return db().scalar(u"SELECT NumCase FROM radiology.tbXRResult"_s).toText() == u"MSS-7"_s; }},
    };
    struct Road
    {
        const char *name;
        std::function<void(frmResultEntry &)> press;
    };
    const Road roads[] = {
        {"Verify", [](frmResultEntry &w) { w.cmdSaveVerify->click(); }},
        {"Direct Print/Verify",
         [this](frmResultEntry &w) {
             w.VerifierID = u"E1"_s;
             m_modals.on<frmFingerPrintScan>([this](frmFingerPrintScan &f) {
                 f.txtUserID->setText(u"E1"_s);
                 m_reader->placeFinger(u"reyes"_s);
             });
             w.cmdDirectPrintVerify->click();
         }},
    };
    int edits = 1;
    for (const auto &road : roads) {
        for (const auto &field : fields) {
            SCOPED_TRACE(std::string(road.name) + ", " + field.name);
            db().execute(u"UPDATE radiology.tbXRResult SET ExamDate = ?, NumCase = NULL"_s,
                         {testsupport::kPinnedNow});
            auto w = open(u"V"_s);
            field.change(*w);
            road.press(*w);
            ASSERT_TRUE(w->pctReasonEdit->isVisibleTo(w.get())) << m_prompts.texts().join(u" | "_s).toStdString();
            const QString reason = u"Put right: "_s + QString::fromLatin1(field.name);
            w->chkClassification(w->chkClassification.LBound()).setValue(1);
            w->txtReasonEdit->setText(reason);
            w->imgSaveReasonEdit->click();
            ++edits;
            EXPECT_EQ(db().scalar(u"SELECT EditCount FROM radiology.tbXRResult"_s).toInt(), edits);
            EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbXrResultHistory"_s).toInt(), edits);
            EXPECT_EQ(db().scalar(u"SELECT Reason FROM radiology.tbXrResultHistory ORDER BY Version DESC"
                                  u" LIMIT 1"_s)
                          .toText(),
                      reason);
            EXPECT_TRUE(field.stored());
            EXPECT_EQ(verifier(), u"E1"_s);
        }
    }
}

RIS_INSTANTIATE_DB_TEST(ResultCommandsTest);
RIS_INSTANTIATE_DB_TEST(ResultSuppliesTest);

} // namespace

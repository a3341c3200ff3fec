// The cancellation by request number and the charge-slip number entry, played
// as a user on both engines: F12's details, Delete's refusals and its one
// transaction with the audit row; the slip dialog's cases and two workstations
// recording one number.
#include "requests/status/frmCancelResult.h"

#include "ResultCancellationFixture.h"
#include "data/ChargeSlipNumbers.h"
#include "platform/components/LoginDialog.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/RequestWindows.h"
#include "requests/status/ResultCancellation.h"
#include "requests/status/frmChargeSlip.h"
#include "support/TestProcedure.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>
#include <QToolButton>

#include <atomic>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Function key codes run consecutively, so eleven steps past F1 is F12: 112 + 11 = 123 in Visual
// Basic's key codes.
constexpr int kF12 = forms::vbKeyF1 + 11;
const QString kDone = u"Record Successfully Updated. \nYou can now enter new results."_s;

class frmCancelResultTest : public cancellationtest::CancellationTest
{
protected:
    qint64 auditRows(const QString &action)
    {
        return db()
            .scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate WHERE Action = ?"_s, {action})
            .toInt();
    }
};

// F12 fills the details of a request the section holds and leaves them for one
// it does not.
TEST_P(frmCancelResultTest, F12ShowsTheRequest)
{
    frmCancelResult w;
    w.load();
    // The number is padded with blanks on purpose: the details below are found only if the lookup
    // ignores them.
    w.txtRequestNum->setText(u" XR100 "_s);
    int key = kF12;
    w.txtRequestNum_KeyDown(key, 0);
    EXPECT_EQ(w.txtExam->text(), u"CHEST PA"_s);
    EXPECT_EQ(w.txtPatientname->text(), u"Dela Cruz, Maria Santos"_s);
    EXPECT_EQ(w.txtRefnum->text(), u"S100"_s);
    EXPECT_EQ(w.txtTransdate->text(), u"03/09/2026 08:30:00"_s);
    // The expected height is given in twips, 1440 to the inch, and converted for this window. At
    // 96 dpi that is 3795 / 15 = 253 pixels.
    EXPECT_EQ(w.height(), forms::twipsToPixels(3795, &w));
    w.txtRequestNum->setText(u"XR999"_s);
    w.txtRequestNum_KeyDown(key, 0);
    // The exam of XR100 is still there, so a failed lookup must not clear the fields before it
    // knows whether the request exists.
    EXPECT_EQ(w.txtExam->text(), u"CHEST PA"_s);
}

// Delete by the typed number: refusals write nothing; a cancellation takes the
// result back and writes the audit row of the acting employee with the number
// as typed.
TEST_P(frmCancelResultTest, Delete)
{
    struct Case
    {
        const char *name;
        QString typed;
        QString refusal; // empty: cancelled
        bool override;
        // Expected EmployeeID of the audit row. The refused cases leave it unset, because the loop
        // moves on before reading it.
        QString actor;
    };
    // XR999 and XR200 tell two refusals apart: a request that is not there and one that is there
    // without a result. The override case stands last, so no ordinary case runs after the
    // administrator requirement is switched on.
    const Case cases[] = {
        {"empty number", u"  "_s, u"Please enter the request number."_s, false, {}},
        {"unknown number", u"XR999"_s, u"Request number XR999 was not found."_s, false, {}},
        {"request without result", u"XR200"_s, u"Request XR200 has no saved result."_s, false, {}},
        {"number with blanks", u" XR100 "_s, {}, false, u"E1"_s},
        {"override on", u"XR100"_s, {}, true, u"A900"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh data. Without this, the override case would find XR100
        // already cancelled by the case before it, and the old audit row would upset the count and
        // the single-row read below.
        seedResults();
        db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
        if (c.override) {
            requireAdministrator();
        }
        frmCancelResult w;
        w.load();
        w.txtRequestNum->setText(c.typed);
        // Both scripts have to be in place before the click, since click() runs the handler at
        // once and its dialogs open inside that call.
        PromptScript prompts;
        ModalScript modals;
        if (c.override) {
            modals.on<components::LoginDialog>([](components::LoginDialog &d) {
                signintest::signInWith(d, u"A900"_s, signintest::kPassword);
            });
        }
        prompts.expectContaining(c.refusal.isEmpty() ? kDone : c.refusal);
        w.cmdDelete->click();
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(w.isLoaded());
            // The refused numbers are all different from XR100, so this shows that a refusal does
            // not touch another request's result.
            EXPECT_TRUE(hasResult(u"XR100"_s));
            EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(), 0);
            continue;
        }
        EXPECT_EQ(prompts.shown().first().title, u"Notification"_s);
        EXPECT_FALSE(w.isLoaded());
        EXPECT_FALSE(hasResult(u"XR100"_s));
        EXPECT_EQ(requestStatus(u"XR100"_s), u"X"_s);
        // The withdrawn result leaves exactly one version behind; the rollback test below expects
        // none.
        EXPECT_EQ(versions(u"XR100"_s).size(), 1);
        const auto audit = db().first(u"SELECT * FROM build_file.tbLogUserUpdate"_s);
        // An assertion rather than an expectation, because the lines below dereference the row.
        ASSERT_TRUE(audit);
        EXPECT_EQ((*audit)[u"EmployeeID"_s].toText(), c.actor);
        EXPECT_EQ((*audit)[u"Module"_s].toText(), u"XRAY"_s);
        // The blanks survive here although the lookup ignored them: typing " XR100 " must give
        // "CANCEL RESULT ( XR100 )".
        EXPECT_EQ((*audit)[u"Action"_s].toText(), u"CANCEL RESULT ("_s + c.typed + u')');
    }
}

// A failing audit row takes the cancellation back with it.
TEST_P(frmCancelResultTest, CancellationAndAuditRowAreOne)
{
    // Takes the place of the audit procedure and throws when called, so the cancellation fails at
    // its audit step. It has to exist before CancelResult runs.
    testsupport::TestProcedure failing(
        u"BUILD_FILE..spBuild_LogUserUpdate"_s,
        {db::textParam(u"@EmployeeID"_s), db::textParam(u"@Module"_s), db::textParam(u"@Action"_s)},
        [](db::Connection &, const db::Args &) -> db::Rows {
            throw db::Error(50000, u"spBuild_LogUserUpdate"_s, u"injected"_s);
        });
    // The error must also reach the caller; swallowing it would hide that nothing was cancelled.
    EXPECT_THROW(ResultCancellation::CancelResult(db(), u"XR100"_s, u"XR"_s, u"E1"_s, u"XRAY"_s),
                 db::Error);
    // These are the same three things a successful Delete changes: the result is gone, the status
    // becomes X and one version appears. All of them must be back at their starting state.
    EXPECT_TRUE(hasResult(u"XR100"_s));
    EXPECT_EQ(requestStatus(u"XR100"_s), u"V"_s);
    EXPECT_TRUE(versions(u"XR100"_s).isEmpty());
}

class frmChargeSlipTest : public cancellationtest::CancellationTest
{
protected:
    void SetUp() override
    {
        CancellationTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the database is used.
        if (IsSkipped()) {
            return;
        }
        // Puts C500 on a bill, which is what makes it a used number; the recorded-slip table
        // itself stays empty.
        db().execute(
            u"INSERT INTO billing.tbBillOPDailyOut (IDNum, RefNum) VALUES ('V100', 'C500')"_s);
    }
    // Flattens each recorded slip into one string, such as "C777/XR/E1", so a whole table compares
    // with a list in one step. Sorting by RefNum keeps the order stable.
    QStringList recorded()
    {
        QStringList numbers;
        for (const auto &row :
             db().select(u"SELECT RefNum, RevenueID, EmployeeID FROM"
                         u" radiology.tbRadioRecordedChargeSlips ORDER BY RefNum"_s)) {
            numbers << row[u"RefNum"_s].toText() + u'/' + row[u"RevenueID"_s].toText() + u'/'
                           + row[u"EmployeeID"_s].toText();
        }
        return numbers;
    }
};

// Save with each kind of number: what is said, what is recorded and what the
// caller reads afterwards.
TEST_P(frmChargeSlipTest, Save)
{
    struct Case
    {
        const char *name;
        QString typed;
        QString message;
        QString title;
        int buttons;
        bool override;
        QStringList recorded;
        QString lastSlip;
    };
    const QString kBlank = u"Cannot save a blank chargelip number."_s;
    const QString kUsed = u"Chargeslip number already used."_s;
    const QString kSaved = u"New chargeslip number is saved."_s;
    // The button values are bit flags combined with OR. With Visual Basic's values, information
    // with critical is 64 | 16 = 80, and information with exclamation is 64 | 48 = 112.
    const int kInfo = forms::vbInformation;
    const Case cases[] = {
        {"empty", QString(), kBlank, u"NOTICE"_s, kInfo, false, {}, u"EARLIER"_s},
        {"blanks only", u"   "_s, kBlank, u"NOTICE"_s, kInfo, false, {}, u"EARLIER"_s},
        {"on a bill",
         u"C500"_s,
         kUsed,
         u"ERROR"_s,
         kInfo | forms::vbCritical,
         false,
         {},
         u"EARLIER"_s},
        {"on a bill, with blanks",
         u" C500 "_s,
         kUsed,
         u"ERROR"_s,
         kInfo | forms::vbCritical,
         false,
         {},
         u"EARLIER"_s},
        {"new number with blanks",
         u" C777 "_s,
         kSaved,
         u"SUCCESS"_s,
         kInfo | forms::vbExclamation,
         false,
         {u"C777/XR/E1"_s},
         u"C777"_s},
        {"override on",
         u"C778"_s,
         kSaved,
         u"SUCCESS"_s,
         kInfo | forms::vbExclamation,
         true,
         {u"C778/XR/A900"_s},
         u"C778"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM radiology.tbRadioRecordedChargeSlips"_s);
        gLoginID = false;
        // A marker value: the global outlives each window, so finding EARLIER afterwards proves
        // that a refused save left it alone.
        gLastSlipNumber = u"EARLIER"_s;
        if (c.override) {
            requireAdministrator();
        }
        frmChargeSlip w;
        w.load();
        w.txtNewCSlip->setText(c.typed);
        PromptScript prompts;
        ModalScript modals;
        if (c.override) {
            modals.on<components::LoginDialog>([](components::LoginDialog &d) {
                signintest::signInWith(d, u"A900"_s, signintest::kPassword);
            });
        }
        prompts.expect(c.message);
        w.cmdSave->click();
        // Stops here unless exactly one message appeared, since first() below needs an entry.
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown().first().title, c.title);
        EXPECT_EQ(prompts.shown().first().buttons, c.buttons);
        EXPECT_EQ(recorded(), c.recorded);
        // The caller reads the trimmed number: " C777 " typed becomes "C777".
        EXPECT_EQ(gLastSlipNumber, c.lastSlip);
        // The window closes exactly when something was recorded; after a refusal it stays open for
        // another try.
        EXPECT_EQ(w.isLoaded(), c.recorded.isEmpty());
        // This login state is global and would otherwise carry over into the next case.
        gRightsLogin.reset();
    }
}

// Close never lets the user out; the image button does, saving nothing; the
// box takes ten characters.
TEST_P(frmChargeSlipTest, OnlyTheImageButtonLeavesWithoutASave)
{
    frmChargeSlip w;
    w.load();
    // Twelve characters go in and the first ten stay, so the limit also holds for text set by
    // code.
    w.txtNewCSlip->setText(u"C12345678901"_s);
    EXPECT_EQ(w.txtNewCSlip->text(), u"C123456789"_s);
    {
        // The block ends the prompt script before the image button is tried, which is expected to
        // leave without a message.
        PromptScript prompts;
        prompts.expect(u"Unable to proceed if Chargeslip number is blank."_s);
        w.cmdClose->click();
        EXPECT_EQ(prompts.shown().first().title, u"ERROR"_s);
    }
    EXPECT_TRUE(w.isLoaded());
    // Emits the button's signals directly, so the pressed and released pictures can be checked
    // without a click that would close the window.
    w.imgControl->pressed();
    EXPECT_EQ(w.imgControlPicture(), 2);
    w.imgControl->released();
    EXPECT_EQ(w.imgControlPicture(), 1);
    w.imgControl->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(recorded().isEmpty());
}

class ChargeSlipRaceTest : public testsupport::DbTest
{
protected:
    // The race reaches the database through sharedLocation(), so it needs one that more than this
    // fixture's own connection can open.
    bool shareable() const override { return true; }
};

// Two workstations recording one number at once: one success, one refusal,
// one row.
TEST_P(ChargeSlipRaceTest, TwoWorkstationsRecordingOneNumber)
{
    // Atomic because both workstations run the callback at the same time.
    std::atomic<int> recorded{0};
    std::atomic<int> refused{0};
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        sharedLocation(), 1, [&](db::Connection &c, int workstation, int) {
            try {
                ResultCancellation::RecordChargeSlip(
                    c, u"XR"_s, u"C900"_s, workstation == 0 ? u"E1"_s : u"E2"_s);
                ++recorded;
            } catch (const db::Error &e) {
                // Checking the text keeps another database error, such as a deadlock, from passing
                // as the expected refusal.
                EXPECT_EQ(e.description(), u"Chargeslip number already used."_s);
                ++refused;
            }
        }));
    EXPECT_EQ(recorded.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    // The counters only show what the callers were told; this checks that the table agrees.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioRecordedChargeSlips"
                          u" WHERE RefNum = 'C900'"_s)
                  .toInt(),
              1);
}

// The windows nothing opens are registered by name for a caller.
TEST(ResultCancellationWindows, RegisteredByName)
{
    // Another test in the same process may have registered the windows already. One name is
    // checked on behalf of the whole set.
    if (!forms::isWindowRegistered(u"frmChargeSlip"_s)) {
        requests::registerWindows();
    }
    for (const auto &name : {u"frmRequestNumEntry"_s, u"frmCancelResult"_s, u"frmChargeSlip"_s}) {
        SCOPED_TRACE(name.toStdString());
        // The class name comes from Qt's meta-object, so each window needs its own Q_OBJECT and
        // must sit outside any namespace to match its registered name.
        EXPECT_EQ(forms::createWindow(name)->metaObject()->className(), name.toStdString());
    }
}

} // namespace

// Parameterised tests run only once they are instantiated, so a new fixture using TEST_P needs its
// own line here.
RIS_INSTANTIATE_DB_TEST(frmCancelResultTest);
RIS_INSTANTIATE_DB_TEST(frmChargeSlipTest);
RIS_INSTANTIATE_DB_TEST(ChargeSlipRaceTest);

// The verified-result cancellation played as a supervisor on both engines:
// Retrieve and Cancel Result over a table of situations with the result
// tables, the versions, the trail and the worklist read back; the window's
// refusal to open without a supervisor; the reason's stored form.
#include "requests/status/frmRequestNumEntry.h"

#include "ResultCancellationFixture.h"
#include "platform/components/LoginDialog.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "worklist/WorklistQuery.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

const QString kTitle = u"Rudozudazo Vidozev Evizuv"_s;
const QString kProceed = u"Proceed on Result Cancellation?"_s;
const QString kUpdated = u"Request already updated. You can now enter new result."_s;

// The tests share two helpers: one opens the window as supervisor S1, the other reads back which
// requests the worklist would list. Seeding, sign-in and the checks on results, versions and trail
// come from the base fixture.
class frmRequestNumEntryTest : public cancellationtest::CancellationTest
{
protected:
    std::unique_ptr<frmRequestNumEntry> open()
    {
        auto w = std::make_unique<frmRequestNumEntry>();
        // Set before load(), because load() refuses to open the window when no supervisor is
        // given, as RefusesToOpenWithoutASupervisor shows.
        w->SupervisorCode = u"S1"_s;
        w->load();
        return w;
    }

    // The pending requests of the section as the worklist's query lists them.
    QStringList pendingInWorklist()
    {
        worklist::Filters f;
        f.sections = {u"XR"_s};
        f.tables = worklist::sectionTablesOf(db(), f.sections);
        // All dates are taken and "today" is pinned below, so the list does not depend on the day
        // the test runs.
        f.allDates = true;
        f.rowLimit = u"A"_s;
        f.allStatuses = false;
        // "X" is the status a request has once its result is cancelled, so a cancelled request
        // must turn up in this list.
        f.statuses = {u"X"_s};
        worklist::Options o;
        o.today = testsupport::kPinnedNow.date();
        const auto st = worklist::listStatement(f, o);
        QStringList pending;
        for (const db::Row &row : db().select(st.sql, st.args)) {
            pending << row[u"RequestNum"_s].toText();
        }
        // Sorted so that the comparison does not depend on the query's own order.
        pending.sort();
        return pending;
    }
};

// Each situation from Retrieve to Cancel Result: what Retrieve shows or says,
// whether Cancel Result is offered, and what the cancellation leaves behind.
TEST_P(frmRequestNumEntryTest, RetrieveAndCancel)
{
    // What happens between Retrieve and Cancel Result. Either change must withdraw the offer to
    // cancel, so those cases end before any cancellation.
    enum class Between { Nothing, DepartmentChanged, HospNumEdited };
    struct Case
    {
        const char *name;
        QString accession;
        QString hospNum;
        QString refusal; // Retrieve's message; empty when the result shows
        Between between;
        bool override;
    };
    const Case cases[] = {
        {"found", u"XR100"_s, u"H100"_s, {}, Between::Nothing, false},
        {"found, blanks around the hospital number",
         u"XR100"_s,
         u" H100 "_s,
         {},
         Between::Nothing,
         false},
        {"found, override on", u"XR100"_s, u"H100"_s, {}, Between::Nothing, true},
        {"not found",
         u"XR200"_s,
         u"H200"_s,
         u"Result not found! (H200-XR200)"_s,
         Between::Nothing,
         false},
        {"another patient's number",
         u"XR100"_s,
         u"H200"_s,
         u"Hospital number H200 is not the patient of request XR100."_s,
         Between::Nothing,
         false},
        {"department changed after Retrieve",
         u"XR100"_s,
         u"H100"_s,
         {},
         Between::DepartmentChanged,
         false},
        {"hospital number edited after Retrieve",
         u"XR100"_s,
         u"H100"_s,
         {},
         Between::HospNumEdited,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded anew in each pass, because a successful case removes the result of XR100 that the
        // next case retrieves. The successful cases also each expect exactly one version
        // afterwards, so versions must not add up from pass to pass.
        seedResults();
        gUnifiedSections = true;
        if (c.override) {
            requireAdministrator();
        }
        auto w = open();
        EXPECT_FALSE(w->cmdDelete->isEnabled());
        w->txtRequestNum->setText(c.accession);
        w->txtHospNum->setText(c.hospNum);
        {
            // The block ends this script before the cancellation further down sets up its own.
            PromptScript prompts;
            if (!c.refusal.isEmpty()) {
                prompts.expect(c.refusal);
            }
            w->cmdRetrieve->click();
            if (!c.refusal.isEmpty()) {
                EXPECT_EQ(prompts.shown().first().icon(), forms::vbCritical);
                EXPECT_EQ(prompts.shown().first().title, kTitle);
            }
        }
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(w->cmdDelete->isEnabled());
            EXPECT_TRUE(w->txtPatientName->text().isEmpty());
            // Checked on XR100 even when the case asked for XR200: a refused Retrieve leaves the
            // other patient's result alone too.
            EXPECT_TRUE(hasResult(u"XR100"_s));
            continue;
        }
        EXPECT_TRUE(w->cmdDelete->isEnabled());
        EXPECT_EQ(w->txtExam->text(), u"CHEST PA"_s);
        EXPECT_EQ(w->txtRadiologist->text(), u"Ana Reyes"_s);
        EXPECT_EQ(w->txtDateVerified->text(), u"12/14/2026 09:15:30"_s);
        EXPECT_EQ(w->txtPatientName->text(), u"Maria Dela Cruz"_s);
        EXPECT_EQ(w->txtAgeSex->text(), u"F/45"_s);
        if (c.between == Between::DepartmentChanged) {
            // The handler is called directly with the option's index, so the Tag has to be in
            // place first. The check on gRevenueID shows that the Tag's code became the current
            // department.
            w->optDepartment(2).setProperty("Tag", u"CT"_s);
            w->optDepartment_Click(2);
            EXPECT_EQ(gRevenueID, u"CT"_s);
        } else if (c.between == Between::HospNumEdited) {
            // Setting the text is enough, without another Retrieve: H200 no longer matches the
            // H100 the result was retrieved with, so the shown result is cleared.
            w->txtHospNum->setText(u"H200"_s);
        }
        if (c.between != Between::Nothing) {
            // Nothing retrieved stands: Cancel Result needs a new Retrieve.
            EXPECT_FALSE(w->cmdDelete->isEnabled());
            EXPECT_TRUE(w->txtExam->text().isEmpty());
            EXPECT_TRUE(hasResult(u"XR100"_s));
            continue;
        }
        // The apostrophe is deliberate: the version must hold the reason with a backtick in its
        // place, "patient`s", as checked below.
        w->txtCancelReason->setText(u"Read on the wrong patient's films"_s);
        {
            PromptScript prompts;
            ModalScript modals;
            // Prompts and sign-in are set up before the click, since the whole exchange runs
            // inside it: the question, the administrator's sign-in under the override, then the
            // message of success.
            prompts.expect(kProceed, forms::vbYes);
            if (c.override) {
                modals.on<components::LoginDialog>([](components::LoginDialog &d) {
                    signintest::signInWith(d, u"A900"_s, signintest::kPassword);
                });
            }
            prompts.expect(kUpdated);
            w->cmdDelete->click();
            EXPECT_EQ(prompts.shown().first().title, kTitle);
            EXPECT_EQ(prompts.shown().last().title, u"Update Successful"_s);
        }
        // The window closes itself after a success; the test still owns the object, so its state
        // can be read.
        EXPECT_FALSE(w->isLoaded());
        EXPECT_FALSE(hasResult(u"XR100"_s));
        // The seeded status is "V"; the cancellation puts it back to "X", and XR100 is listed as
        // pending again beside XR200, which had no result to cancel.
        EXPECT_EQ(requestStatus(u"XR100"_s), u"X"_s);
        EXPECT_EQ(pendingInWorklist(), QStringList({u"XR100"_s, u"XR200"_s}));
        // Nothing verified is lost: the signed text stays as a version.
        const auto kept = versions(u"XR100"_s);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept[0][u"InterpretationText"_s].toText(), u"Clear lungs."_s);
        EXPECT_EQ(kept[0][u"Interpretation"_s].toText(), u"{\\rtf1 Clear lungs.}"_s);
        EXPECT_EQ(kept[0][u"VerifybyID"_s].toText(), u"R1"_s);
        EXPECT_EQ(kept[0][u"VerifyDate"_s].toDateTime(), cancellationtest::kVerifiedAt);
        EXPECT_EQ(kept[0][u"Reason"_s].toText(), u"Read on the wrong patient`s films"_s);
        // The supervisor authorised it, also under the override.
        EXPECT_EQ(kept[0][u"SavedBy"_s].toText(), u"S1"_s);
        // The trail names S1 in the override case as well; the administrator A900 who signed in
        // does not appear in it.
        EXPECT_EQ(trail(),
                  u"Cancelled Result with administrator right,XR100-Maria Dela Cruz; S1"_s);
    }
}

// The reason is asked for whatever the answer; No, or a blank reason, cancels
// nothing; with the override on, the administrator is asked before the answer
// counts, and a refused sign-in cancels nothing.
TEST_P(frmRequestNumEntryTest, RefusalsOfCancelResult)
{
    struct Case
    {
        const char *name;
        QString reason;
        int answer;
        bool override;
        bool adminSigns;
        // The messages in the order they must come. The first is the question, which gets the
        // case's answer; the others are only acknowledged.
        QStringList prompts;
    };
    const QString kEmpty = u"Reason for cancellation or result is empty"_s;
    const Case cases[] = {
        {"blank reason, Yes", u"   "_s, forms::vbYes, false, false, {kProceed, kEmpty}},
        {"blank reason, No", QString(), forms::vbNo, false, false, {kProceed, kEmpty}},
        {"reason, No", u"Wrong side"_s, forms::vbNo, false, false, {kProceed}},
        {"override refused",
         u"Wrong side"_s,
         forms::vbYes,
         true,
         false,
         {kProceed, u"Access denied!"_s}},
        {"override given, No", u"Wrong side"_s, forms::vbNo, true, true, {kProceed}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seedResults();
        if (c.override) {
            requireAdministrator();
        }
        auto w = open();
        w->txtRequestNum->setText(u"XR100"_s);
        w->txtHospNum->setText(u"H100"_s);
        w->cmdRetrieve->click();
        // Stops the test here if Retrieve failed, because click() on a disabled button does
        // nothing and the checks below would then say little about the refusal.
        ASSERT_TRUE(w->cmdDelete->isEnabled());
        w->txtCancelReason->setText(c.reason);
        PromptScript prompts;
        ModalScript modals;
        prompts.expect(kProceed, c.answer);
        // Starts at 1 because the question is already expected above. "override refused" adds one
        // message here, "Access denied!"; "override given, No" adds none.
        for (qsizetype i = 1; i < c.prompts.size(); ++i) {
            prompts.expect(c.prompts[i]);
        }
        if (c.override) {
            modals.on<components::LoginDialog>([&c](components::LoginDialog &d) {
                // Both users sign in with the same password, so the two override cases differ in
                // who signs and in the answer, not in the password typed.
                signintest::signInWith(
                    d, c.adminSigns ? u"A900"_s : u"C100"_s, signintest::kPassword);
            });
        }
        w->cmdDelete->click();
        // The count shows that no expected message was left out, such as the one for an empty
        // reason after the answer No.
        EXPECT_EQ(prompts.shown().size(), c.prompts.size());
        EXPECT_TRUE(w->isLoaded());
        EXPECT_TRUE(hasResult(u"XR100"_s));
        EXPECT_TRUE(versions(u"XR100"_s).isEmpty());
        // Clears the shared login so that an override case does not carry over into what follows.
        gRightsLogin.reset();
    }
}

// Without the supervisor the gate signed in, the window does not open.
TEST_P(frmRequestNumEntryTest, RefusesToOpenWithoutASupervisor)
{
    // Built directly instead of through open(), so SupervisorCode stays unset.
    frmRequestNumEntry w;
    PromptScript prompts;
    prompts.expectContaining(u"supervisor's sign-in"_s);
    w.load();
    EXPECT_FALSE(w.isLoaded());
}

// The cancellation procedure itself holds the result to its patient and to a
// result that exists, writing nothing when it refuses.
TEST_P(frmRequestNumEntryTest, DeleteWrongResultRefusals)
{
    struct Case
    {
        const char *name;
        QString request;
        QString hospNum;
    };
    const Case cases[] = {
        {"another patient's number", u"XR100"_s, u"H200"_s},
        {"no result", u"XR200"_s, u"H200"_s},
        {"no such request", u"XR999"_s, u"H100"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Called without the window, whose Retrieve would already have refused these pairs, so the
        // refusal has to come from the procedure. In the last case H100 is a real patient and only
        // the request is unknown.
        EXPECT_THROW(db().call(u"Radiology..Radio_DeleteWrongResult"_s,
                               {c.request, u"XR"_s, c.hospNum, u"S1"_s, u"reason"_s}),
                     db::Error);
        EXPECT_TRUE(hasResult(u"XR100"_s));
        // Versions are looked up for the request that was asked for, while the result and the
        // status "V" are checked on XR100, which must stay as seeded in each case.
        EXPECT_TRUE(versions(c.request).isEmpty());
        EXPECT_EQ(requestStatus(u"XR100"_s), u"V"_s);
    }
}

} // namespace

// The TEST_P bodies above are only patterns; they run once instantiated here with the database
// parameters.
RIS_INSTANTIATE_DB_TEST(frmRequestNumEntryTest);

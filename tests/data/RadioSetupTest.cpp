// The set-up row and the options it feeds.
#include "state/RadioSetup.h"

#include "SetupTestSupport.h"
#include "data/ChargeSlipNumbers.h"
#include "database/demo/DemoHospital.h"
#include "platform/db/Error.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;

namespace {

// Ties a set-up column to the global it feeds. Holding the address lets one loop both check and
// reset any option.
struct FlagOption
{
    const char16_t *column;
    bool *option;
};
// The same pairing for options kept as text.
struct TextOption
{
    const char16_t *column;
    QString *option;
};

// Each column and the option it must reach, as the set-up options are listed.
const FlagOption kFlagOptions[] = {
    {u"Bonzi", &gBonzi},
    {u"Merlin", &gMerlin},
    {u"Dictation", &gDictation},
    {u"ResultUpdateOnlyByRadiologist", &gResultUpdateOnlyByRadiologist},
    {u"VerifyByFingerPrint", &gVerifyByFingerPrint},
    {u"VerifyByPassword", &gVerifyByPassword},
    {u"ResultDLL", &gResultDLL},
    {u"ResultFormatted", &gResultFormatted},
    {u"ImagingReason", &gImagingReason},
    {u"AddNurseRequests", &gAddNurseRequests},
    {u"CompanyRates", &gCompanyRates},
    {u"OPDRequestForm", &gOPDRequestForm},
    {u"CashRequestForm", &gCashRequestForm},
    {u"UnifiedSections", &gUnifiedSections},
    {u"AdmRequestForm", &gAdmRequestForm},
    {u"AutoPrintForms", &gAutoPrintForms},
    {u"MultipleFormat", &gMultipleFormat},
    {u"Film", &gFilm},
    {u"FilmStockCard", &gFilmStockCard},
    {u"CorvaleIn", &gCorvaleIn},
    {u"CorvaleOut", &gCorvaleOut},
    {u"CorvaleCash", &gCorvaleCash},
    {u"ERIn", &gERIn},
    {u"EROut", &gEROut},
    {u"ERCash", &gERCash},
    {u"OutsideDoctors", &gOutsideDoctors},
    {u"ColorScheme", &gColorScheme},
    {u"WalkIn", &gWalkIn},
    {u"ClientForm", &gClientForm},
    {u"LoginID", &gLoginID},
    {u"BGImage", &gBGImage},
    {u"ItemPF", &gItemPF},
    {u"ItemReader", &gItemReader},
    {u"ZeroSupply", &gZeroSupply},
    {u"ReasonEdit", &gReasonEdit},
    {u"EditResultSameUser", &gEditResultSameUser},
    {u"cancelRequestby", &gCancelRequestBy},
    {u"EvaluCashBaseWalkIn", &gEvaluCashBaseWalkIn},
    {u"EvaluCashBaseOPD", &gEvaluCashBaseOPD},
    {u"EvaluCashBaseIPD", &gEvaluCashBaseIPD},
    {u"AllowOPDRequest", &gAllowOPDRequest},
    {u"AllowPrepaidRequest", &gAllowPrepaidRequest},
    {u"Pacs", &gPacs},
    {u"AllowICURate", &gAllowICURate},
    {u"AllowZeroOnHand", &gAllowZeroOnHand},
    {u"AllowERRate", &gAllowERRate},
    {u"SelectFormat", &gSelectFormat},
    {u"DraftBySameUser", &gDraftBySameUser},
    {u"ExStat", &gExStat},
    {u"ExPortable", &gExPortable},
    {u"ExBeyond", &gExBeyond},
    {u"ExER", &gExER},
    {u"ExHoliday", &gExHoliday},
};
// A column added to the loader belongs in one of these two tables; the tests that loop over them
// cover it from then on.
const TextOption kTextOptions[] = {
    {u"HMOFileNum", &gHMOFileNum},
    {u"CashFileNum", &gCashFileNum},
    {u"CorvaleFileNum", &gCorvaleFileNum},
    {u"ResultEdit", &gResultEdit},
    {u"PACSProvider", &gPACSProvider},
    {u"company", &gSetupCompany},
    {u"CompanyMarkUp", &gCompanyMarkUp},
    {u"CancelRequestByStatus", &gCancelRequestByStatus},
};
// Read at start-up too, by the main window's first load.
bool readAtStartUp(const QString &column)
{
    // Lists the exceptions, so a column that is not named here is expected to be read at start-up.
    // One that only the section switch reads has to be added.
    static const QStringList notAtStartUp = {u"company"_s,
                                             u"AllowICURate"_s,
                                             u"AllowZeroOnHand"_s,
                                             u"AllowERRate"_s,
                                             u"SelectFormat"_s,
                                             u"DraftBySameUser"_s,
                                             u"CancelRequestByStatus"_s,
                                             u"CompanyMarkUp"_s,
                                             u"ExStat"_s,
                                             u"ExPortable"_s,
                                             u"ExBeyond"_s,
                                             u"ExER"_s,
                                             u"ExHoliday"_s};
    // The comparison is case-sensitive, so the spelling must match the tables exactly, as with the
    // small c of "company".
    return !notAtStartUp.contains(column);
}

// The options are plain globals that both loaders write. Tests set the row, run a loader and
// compare the globals, either one by one or all at once through allOptions().
class RadioSetupTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The options outlive each test, so they are reset here and no test depends on the one
        // before it.
        setuptest::resetDataGlobals();
        // The hook captures this fixture, so it must be taken out again in TearDown before the
        // fixture is destroyed.
        RadioSetup::setAppointmentTimerHook([this] { ++timerStarts; });
    }
    void TearDown() override
    {
        RadioSetup::setAppointmentTimerHook({});
        DbTest::TearDown();
    }
    // Every option as one text, to see what a load changed.
    static QString allOptions()
    {
        // Flags become a run of digits and each text follows after a bar, so two flags, on and
        // off, with a text T1 would read "10|T1". Equal texts mean that no listed option changed.
        QString text;
        for (const auto &f : kFlagOptions) {
            text += *f.option ? u'1' : u'0';
        }
        for (const auto &t : kTextOptions) {
            text += u'|' + *t.option;
        }
        return text;
    }
    // Counts how often a load started the appointment timer.
    int timerStarts = 0;
    forms::test::PromptScript prompts;
};

TEST_P(RadioSetupTest, EveryColumnReachesItsOwnOption)
{
    setuptest::addSetupRow(db(), u"XR"_s);
    ASSERT_EQ(StoredProcs::LoadRadioSetup(db(), u"XR"_s), RadioSetup::SetupLoad::Loaded);
    // The state after loading a row with nothing special in it; each step below must return to it.
    const QString baseline = allOptions();
    for (const auto &f : kFlagOptions) {
        const QString column = QString::fromUtf16(f.column);
        SCOPED_TRACE(column.toStdString());
        setuptest::updateSetupRow(db(), u"XR"_s, {{column, u"1"_s}});
        StoredProcs::LoadRadioSetup(db(), u"XR"_s);
        // After the column is set to 1, its option must be on. It is then switched off by hand, so
        // any difference left from the baseline comes from some other option.
        EXPECT_TRUE(*f.option);
        *f.option = false;
        EXPECT_EQ(allOptions(), baseline) << "another option changed";
        // The column goes back to 0 and is loaded again, so the next flag starts from the
        // baseline.
        setuptest::updateSetupRow(db(), u"XR"_s, {{column, u"0"_s}});
        StoredProcs::LoadRadioSetup(db(), u"XR"_s);
    }
    int n = 0;
    for (const auto &t : kTextOptions) {
        const QString column = QString::fromUtf16(t.column);
        SCOPED_TRACE(column.toStdString());
        // Each column gets its own text, T1, T2 and so on, so a value that arrives from another
        // column is noticed.
        const QString value = u"T"_s + QString::number(++n);
        setuptest::updateSetupRow(db(), u"XR"_s, {{column, value}});
        StoredProcs::LoadRadioSetup(db(), u"XR"_s);
        EXPECT_EQ(*t.option, value);
        t.option->clear();
        EXPECT_EQ(allOptions(), baseline) << "another option changed";
        // Null is how a text column is put back, whereas flags need 0: a null flag makes the load
        // fail.
        setuptest::updateSetupRow(db(), u"XR"_s, {{column, QVariant()}});
        StoredProcs::LoadRadioSetup(db(), u"XR"_s);
    }
}

TEST_P(RadioSetupTest, StartUpReadTakesOnlyTheStartUpColumns)
{
    // Every column is filled, so an option that stays off or empty after start-up shows that its
    // column was not read.
    setuptest::Columns allOn;
    int n = 0;
    for (const auto &f : kFlagOptions) {
        allOn.append({QString::fromUtf16(f.column), u"1"_s});
    }
    for (const auto &t : kTextOptions) {
        // The explicit QString matters where Qt builds the sum as an expression type, which a
        // QVariant cannot take.
        allOn.append({QString::fromUtf16(t.column), QString(u"T"_s + QString::number(++n))});
    }
    setuptest::addSetupRow(db(), u"XR"_s, allOn);
    gRevenueID = u"XR"_s;
    EXPECT_EQ(RadioSetup::LoadProgramOptions(db(), {}), RadioSetup::ProgramOptions::Loaded);
    for (const auto &f : kFlagOptions) {
        const QString column = QString::fromUtf16(f.column);
        SCOPED_TRACE(column.toStdString());
        // Checks both directions at once: start-up columns must switch their option on, and the
        // others must leave it off as the reset did.
        EXPECT_EQ(*f.option, readAtStartUp(column));
    }
    for (const auto &t : kTextOptions) {
        const QString column = QString::fromUtf16(t.column);
        SCOPED_TRACE(column.toStdString());
        EXPECT_EQ(t.option->isEmpty(), !readAtStartUp(column));
    }
    // The start-up read leaves the timer alone; only the section switch starts it.
    EXPECT_EQ(timerStarts, 0);
}

TEST_P(RadioSetupTest, ReadingRules)
{
    // A case fills either flag or text and leaves the other pointer null; the flag pointer decides
    // which kind it is.
    struct Case
    {
        const char *name;
        QString column;
        QVariant stored;
        bool *flag;
        bool expectedFlag;
        QString *text;
        QString expectedText;
    };
    // A flag is off for 0 or false in any case shown, and on for True or any other number, such as
    // -1 and 2. Pacs alone also accepts null and empty, as off. Texts are not trimmed, so " H-"
    // keeps its blank, and null becomes empty.
    const Case cases[] = {
        {"flag 1", u"Film"_s, u"1"_s, &gFilm, true, nullptr, {}},
        {"flag 0", u"Film"_s, u"0"_s, &gFilm, false, nullptr, {}},
        {"flag True", u"Merlin"_s, u"True"_s, &gMerlin, true, nullptr, {}},
        {"flag false in small letters", u"Merlin"_s, u"false"_s, &gMerlin, false, nullptr, {}},
        {"flag -1", u"LoginID"_s, u"-1"_s, &gLoginID, true, nullptr, {}},
        {"flag 2", u"ExER"_s, u"2"_s, &gExER, true, nullptr, {}},
        {"Pacs null", u"Pacs"_s, QVariant(), &gPacs, false, nullptr, {}},
        {"Pacs empty", u"Pacs"_s, u""_s, &gPacs, false, nullptr, {}},
        {"Pacs 1", u"Pacs"_s, u"1"_s, &gPacs, true, nullptr, {}},
        {"text null", u"HMOFileNum"_s, QVariant(), nullptr, false, &gHMOFileNum, {}},
        {"text kept as stored", u"HMOFileNum"_s, u" H-"_s, nullptr, false, &gHMOFileNum, u" H-"_s},
        {"empty result edits stay empty", u"ResultEdit"_s, u""_s, nullptr, false, &gResultEdit, {}},
    };
    setuptest::addSetupRow(db(), u"XR"_s);
    gRevenueID = u"XR"_s;
    // The same rules hold on a section switch and, for its columns, at start-up.
    for (const bool atStartUp : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(atStartUp ? "start-up" : "switch");
            // Skips "flag 2" in the second round, since ExER is not a start-up column and would
            // keep the planted value.
            if (atStartUp && !readAtStartUp(c.column)) {
                continue;
            }
            // Start from the opposite value, so the load must set it.
            if (c.flag) {
                *c.flag = !c.expectedFlag;
            } else {
                *c.text = u"previous"_s;
            }
            setuptest::updateSetupRow(db(), u"XR"_s, {{c.column, c.stored}});
            if (atStartUp) {
                RadioSetup::LoadProgramOptions(db(), {});
            } else {
                StoredProcs::LoadRadioSetup(db(), u"XR"_s);
            }
            if (c.flag) {
                EXPECT_EQ(*c.flag, c.expectedFlag);
            } else {
                EXPECT_EQ(*c.text, c.expectedText);
            }
            // Restores the column so that it cannot affect the next case. A flag goes back to 0
            // and not to null, which would make every later load throw.
            setuptest::updateSetupRow(db(), u"XR"_s, {{c.column, c.flag ? u"0"_s : QVariant()}});
        }
    }
}

TEST_P(RadioSetupTest, UnconvertibleFlagSetsNoOption)
{
    struct Case
    {
        const char *name;
        QString column;
        QVariant stored;
    };
    // Empty, null and words other than true or false cannot be converted. Pacs tolerates empty and
    // null, so it needs other text to fail.
    const Case cases[] = {
        {"empty flag", u"Bonzi"_s, u""_s},
        {"null flag", u"ExHoliday"_s, QVariant()},
        {"other text", u"AllowPrepaidRequest"_s, u"yes"_s},
        {"Pacs with other text", u"Pacs"_s, u"maybe"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own row, so the old one has to go first.
        db().execute(u"DELETE FROM radiology.tbRadioSetup"_s);
        // Every other flag on, a text set: none of them may be applied.
        setuptest::Columns columns;
        for (const QString &flag : setuptest::setupFlagColumns()) {
            columns.append({flag, u"1"_s});
        }
        columns.append({u"HMOFileNum"_s, u"NEW"_s});
        // Comes after the loop that already gave the same column a 1; the test relies on the later
        // entry winning.
        columns.append({c.column, c.stored});
        setuptest::addSetupRow(db(), u"XR"_s, columns);
        // The opposites of what the row holds, so that a partly applied load would show.
        gFilm = false;
        gHMOFileNum = u"OLD"_s;
        timerStarts = 0;
        try {
            StoredProcs::LoadRadioSetup(db(), u"XR"_s);
            // Reached only when nothing was thrown; without it a load that succeeds would pass
            // unnoticed.
            ADD_FAILURE() << "the load did not fail";
        } catch (const db::Error &e) {
            // The error has to name the column, so that whoever maintains the set-up row can find
            // the bad value.
            EXPECT_TRUE(e.description().contains(c.column)) << e.description().toStdString();
        }
        // The load is all or nothing: every flag must convert before the first option is assigned.
        // Film is stored as 1 and still stays off, because another column failed.
        EXPECT_FALSE(gFilm);
        EXPECT_EQ(gHMOFileNum, u"OLD"_s);
        EXPECT_EQ(timerStarts, 0);
    }
}

TEST_P(RadioSetupTest, SectionWithoutRowKeepsThePreviousOptions)
{
    setuptest::addSetupRow(db(),
                           u"CT"_s,
                           {{u"ColorScheme"_s, u"1"_s},
                            {u"company"_s, u"5"_s},
                            {u"CompanyMarkUp"_s, u"12"_s},
                            {u"HMOFileNum"_s, u"HC"_s}});
    EXPECT_TRUE(gSetupCompany.isEmpty());
    StoredProcs::LoadRadioSetup(db(), u"CT"_s);
    ASSERT_EQ(gSetupCompany, u"5"_s);
    const QString before = allOptions();
    // XR has no row. That is reported through the return value and not as an error.
    EXPECT_EQ(StoredProcs::LoadRadioSetup(db(), u"XR"_s), RadioSetup::SetupLoad::NoRow);
    EXPECT_TRUE(gColorScheme);
    EXPECT_EQ(gHMOFileNum, u"HC"_s);
    // Two options do not carry over: without a row the company falls back to 3 and its mark-up to
    // 0, instead of CT's 5 and 12.
    EXPECT_EQ(gSetupCompany, u"3"_s);
    EXPECT_EQ(gCompanyMarkUp, u"0"_s);
    // Puts those two back by hand, so the comparison below proves that no other listed option
    // moved.
    gSetupCompany = u"5"_s;
    gCompanyMarkUp = u"12"_s;
    EXPECT_EQ(allOptions(), before);
    // Both loads started the timer, the one that found no row included.
    EXPECT_EQ(timerStarts, 2);
    EXPECT_TRUE(gAppointmentsOn);
}

TEST_P(RadioSetupTest, StartUpWithoutRowSendsToTheSetupWindowOrEnds)
{
    gRevenueID = u"XR"_s;
    // The braces around XR are part of the message, not a placeholder.
    const QString notSet
        = u"Please contact IT department.\nSettings for Revenue Code {XR} has not yet been set."_s;

    int setupShown = 0;
    int closed = 0;
    // In order: the check whether the user may change settings, the set-up window, and closing the
    // program. The counters show which way the load went.
    RadioSetup::ProgramOptionsHooks hooks{
        [] { return true; }, [&] { ++setupShown; }, [&] { ++closed; }};
    // With the check passed there is one prompt, and then the set-up window opens instead of the
    // program closing.
    prompts.expect(notSet);
    EXPECT_EQ(RadioSetup::LoadProgramOptions(db(), hooks), RadioSetup::ProgramOptions::SetupShown);
    EXPECT_EQ(setupShown, 1);
    EXPECT_EQ(closed, 0);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().at(0).icon(), forms::vbInformation);

    // Only the check changes. The other hooks still count into the same variables, so setupShown
    // must stay at 1 while closed goes from 0 to 1.
    hooks.checkUserSettings = [] { return false; };
    prompts.expect(notSet).expect(u"System Settings Access Denied."_s);
    EXPECT_EQ(RadioSetup::LoadProgramOptions(db(), hooks),
              RadioSetup::ProgramOptions::AccessDenied);
    EXPECT_EQ(setupShown, 1);
    EXPECT_EQ(closed, 1);
    // The script keeps the prompts of both runs: one from the first and two from the second, which
    // puts the refusal at index 2.
    ASSERT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(prompts.shown().at(2).icon(), forms::vbCritical);
    EXPECT_EQ(prompts.shown().at(2).title, u"Rudozudazo Vidozev Evizuv"_s);
}

TEST_P(RadioSetupTest, StartUpReadsTheSectionOptionsRow)
{
    setuptest::addSetupRow(db(), u"XR"_s);
    // The null DischargeNotice shows that an unset option in this row does not stop the read.
    db().execute(u"INSERT INTO radiology.tbRadioOptions (RevenueID, DischargeNotice, EnableRadioPF)"
                 u" VALUES ('XR', NULL, '1')"_s);
    gRevenueID = u"XR"_s;
    // Starts on so that the load has to turn it off; the row inserted above gives it no value.
    gOPDDiscountEnabled = true;
    RadioSetup::LoadProgramOptions(db(), {});
    EXPECT_TRUE(gEnableRadioPF);
    EXPECT_FALSE(gOPDDiscountEnabled);
    // A section without an options row leaves the value as it was.
    setuptest::addSetupRow(db(), u"CT"_s);
    // CT needs the set-up row added above, or start-up would end at the prompts before it showed
    // what happens without an options row.
    gRevenueID = u"CT"_s;
    RadioSetup::LoadProgramOptions(db(), {});
    EXPECT_TRUE(gEnableRadioPF);
}

TEST_P(RadioSetupTest, MarkupSetupTakesTheCashBasis)
{
    setuptest::addSetupRow(db(), u"XR"_s, {{u"CashBasis"_s, u"1"_s}, {u"Markup"_s, u"0.25"_s}});
    // An empty text is the answer for a load that succeeded.
    EXPECT_EQ(StoredProcs::LoadMarkupSetup(db(), u"XR"_s), QString());
    // Both values are kept as the stored text and not converted to numbers.
    EXPECT_EQ(gCashBasis, u"1"_s);
    EXPECT_EQ(gMarkup, u"0.25"_s);
    StoredProcs::LoadMarkupSetup(db(), u"CT"_s);
    // Without a set-up row the cash basis becomes 2 and does not stay at XR's 1.
    EXPECT_EQ(gCashBasis, u"2"_s);
}

TEST_P(RadioSetupTest, SaveModeWritesTheRowByPosition)
{
    // The first argument picks the mode, 2 to save and 1 to read, and the second is the section.
    QVariantList args = {u"2"_s, u"XR"_s};
    for (int position = 3; position <= 82; ++position) {
        // Each value names its own position counted from 1, so p24 found in a column shows that
        // the 24th argument was written there. Inserting an argument in the middle would shift all
        // that follow.
        args.append(QString(u"p"_s + QString::number(position)));
    }
    const QDateTime from(QDate(2026, 3, 9), QTime(17, 0));
    // List indexes are one less than positions: index 3 is position 4, 11 is 12, and 21 and 22 are
    // the start and end of the regular hours.
    args[3] = u"ignored"_s;
    args[11] = u"1"_s; // file numbers per section
    args[21] = from;
    // A null time has to be stored as null, which the check on BeyondRegHrsTo confirms.
    args[22] = QVariant();
    // Saved under one spelling of the procedure name and read back under another; both must reach
    // the same procedure.
    db().call(u"RADIOLOGY.dbo.Sp_RadioSetup"_s, args);
    const db::Rows rows = db().call(u"Radiology..Sp_RadioSetup"_s, {u"1"_s, u"XR"_s});
    // Stops here if the row was not written, since first() needs one.
    ASSERT_EQ(rows.size(), 1);
    const db::Row &row = rows.first();
    // A sample of columns from the start to the end of the argument list. FileNoSetup reads True
    // because the 1 passed at position 12 is kept as a yes-or-no value.
    const std::pair<const char16_t *, const char16_t *> expected[] = {
        {u"CashBasis", u"p3"},
        {u"UpdatedBy", u"p5"},
        {u"Markup", u"p6"},
        {u"Pacs", u"p9"},
        {u"FileNoSetup", u"True"},
        {u"Dictation", u"p17"},
        {u"MarkUpOperator", u"p24"},
        {u"ResultFormatted", u"p32"},
        {u"UnifiedSections", u"p45"},
        {u"SupplyNoPrice", u"p58"},
        {u"ZeroSupply", u"p70"},
        {u"CancelRequestByStatus", u"p76"},
        {u"PACSProvider", u"p80"},
        {u"AllowPrepaidRequest", u"p82"},
    };
    for (const auto &[column, value] : expected) {
        EXPECT_EQ(row[QString::fromUtf16(column)].toText(), QString::fromUtf16(value))
            << QString::fromUtf16(column).toStdString();
    }
    EXPECT_EQ(row[u"BeyondRegHrsFrom"_s].toDateTime(), from);
    EXPECT_TRUE(row[u"BeyondRegHrsTo"_s].isNull());

    // A second save changes the row rather than adding one.
    args[11] = u"0"_s;
    db().call(u"Radiology..Sp_RadioSetup"_s, args);
    const db::Rows again = db().call(u"Radiology..Sp_RadioSetup"_s, {u"1"_s, u"XR"_s});
    // Still one row, so saving again for the same section updated it.
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again.first()[u"FileNoSetup"_s].toText(), u"False"_s);
}

// The demo hospital's seven sections each have a set-up row, options and
// charge-slip counters that the loaders accept.
TEST_P(RadioSetupTest, DemoSectionsAreSetUp)
{
    database::fillDemoHospital(db());
    // Each section with the out-patient charge slip number expected first after the demo data is
    // filled in.
    const std::pair<const char16_t *, const char16_t *> sections[] = {{u"XR", u"C1X"},
                                                                      {u"CT", u"C1S"},
                                                                      {u"US", u"C1U"},
                                                                      {u"MR", u"C1N"},
                                                                      {u"MM", u"C1M"},
                                                                      {u"OB", u"C1W"},
                                                                      {u"NU", u"C1K"}};
    for (const auto &[revenueId, slip] : sections) {
        const QString id = QString::fromUtf16(revenueId);
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(StoredProcs::LoadRadioSetup(db(), id), RadioSetup::SetupLoad::Loaded);
        EXPECT_TRUE(gFilm);
        // The start-up load and the slip numbers take the section from globals, so this must be
        // set before either is called.
        gRevenueID = id;
        EXPECT_EQ(RadioSetup::LoadProgramOptions(db(), {}), RadioSetup::ProgramOptions::Loaded);
        const auto section
            = db().first(u"SELECT Form, RefNumSuffix FROM radiology.tbRadiologyRevenues"
                         u" WHERE RevenueID = ?"_s,
                         {id});
        // The row is dereferenced below, so the test has to stop if the section is not on file.
        ASSERT_TRUE(section);
        // The form and suffix are copied into the globals by hand, as neither set-up load is given
        // them here, and they must be in place before a slip number is asked for.
        gSectionForm = (*section)[u"Form"_s].toText();
        gRefNumSuffix = (*section)[u"RefNumSuffix"_s].toText();
        EXPECT_EQ(StoredProcs::GetNextChargeSlipNum(db(), false), QString::fromUtf16(slip));
        // With this site code the in-patient number is the section followed by the counter, such
        // as XR200000 for XR.
        gSiteCode = u"PIRAL"_s;
        // The demo starts the in-patient slips apart from the out-patient ones.
        EXPECT_EQ(StoredProcs::GetNextChargeSlipNum(db(), true), id + u"200000"_s);
        // Emptied again so that the next section's out-patient number is formed under the same
        // conditions as the first one's.
        gSiteCode.clear();
    }
}

// Instantiates the parameterised tests of this fixture so that they run.
RIS_INSTANTIATE_DB_TEST(RadioSetupTest);

} // namespace

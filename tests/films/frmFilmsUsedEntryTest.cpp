// The films-used dialog: the request's stored counts in the site's layout, the
// counts Save writes, the stock lines of the site that keeps film stock (what
// each Save changed, by the acting employee), one transaction for all of it,
// and the trail texts.
#include "films/frmFilmsUsedEntry.h"

#include "FilmsFixture.h"
#include "films/FilmCellEditor.h"
#include "films/FilmsData.h"
#include "films/frmFilmsWasteEntry.h"
#include "platform/db/Procedures.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "support/AccountCheck.h"
#include "support/TestProcedure.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

using filmstest::typeCount;

namespace {

class frmFilmsUsedEntryTest : public filmstest::FilmsTest
{
protected:
    std::unique_ptr<frmFilmsUsedEntry> open(const QString &requestNum)
    {
        auto w = std::make_unique<frmFilmsUsedEntry>();
        w->RequestNum = requestNum;
        w->load();
        return w;
    }
    static QStringList counts(frmFilmsUsedEntry &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            out << w.grdTable->TextMatrix(r, 2);
        }
        return out;
    }
    // The arguments of every films-used call the connection sends.
    void watchFilmsUsedCalls()
    {
        db().setStatementObserver([this](const db::SentStatement &s) {
            if (s.kind == db::SentStatement::Kind::Call
                && s.text.contains(u"spRadio_UpdateFilmsUsed"_s, Qt::CaseInsensitive)) {
                QStringList args;
                for (const QVariant &v : s.args) {
                    args << v.toString();
                }
                m_calls << args;
            }
        });
    }
    QList<QStringList> m_calls;
};

TEST_P(frmFilmsUsedEntryTest, QelXrayWritesItsFiveRowsAndZeroesTheRest)
{
    gSiteCode = u"QEL"_s;
    addRequest(u"XR-1"_s, {u" 3"_s, u" 0"_s, u" 1"_s, u" 0"_s, u" 0"_s, u" 6"_s, u" 7"_s, u" 8"_s});
    watchFilmsUsedCalls();
    auto w = open(u"XR-1"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(0, 1), u"Film Sizes"_s);
    EXPECT_EQ(counts(*w), (QStringList{u"3"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(w->lblHospital->text(), u"H100"_s);
    EXPECT_EQ(w->lblAdmission->text(), u"A200"_s);
    EXPECT_EQ(w->lblReference->text(), u"C-300"_s);
    EXPECT_EQ(w->lblReference->objectName(), u"lblChargeslip"_s);
    EXPECT_EQ(w->lblExam->text(), u"CHEST PA"_s);
    w->cmdSave->click();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(w->Valid);
    ASSERT_EQ(m_calls.size(), 1);
    EXPECT_EQ(m_calls.first(),
              (QStringList{u"1"_s,
                           u"XR-1"_s,
                           u" 3"_s,
                           u" 0"_s,
                           u" 1"_s,
                           u" 0"_s,
                           u" 0"_s,
                           u" 0"_s,
                           u" 0"_s,
                           u" 0"_s}));
    EXPECT_EQ(w->films(), (std::array<int, 8>{3, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stockLines(), QStringList{}); // only one site posts stock lines
}

TEST_P(frmFilmsUsedEntryTest, ChangingOneCountKeepsTheOtherSeven)
{
    gSiteCode = u"DOVRAN"_s;
    addRequest(u"XR-2"_s,
               {u" 2"_s, QString(), u" 1"_s, u"-1"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 5"_s});
    db().execute(u"UPDATE radiology.tbXRRequest SET Film2 = NULL WHERE RequestNum = 'XR-2'"_s);
    auto w = open(u"XR-2"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(6, 1), u"17x24"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(8, 1), u"12x12"_s);
    EXPECT_EQ(counts(*w),
              (QStringList{u"2"_s, QString(), u"1"_s, u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"5"_s}));
    typeCount(*w, 3, u"4"_s);
    w->cmdSave->click();
    EXPECT_EQ(
        storedFilms(u"XR-2"_s),
        (QStringList{u" 2"_s, u" 0"_s, u" 4"_s, u"-1"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 5"_s}));
}

TEST_P(frmFilmsUsedEntryTest, JuxPostsTheStockLinesByTheActingEmployee)
{
    gSiteCode = u"JUX"_s;
    for (const bool override : {false, true}) {
        SCOPED_TRACE(override ? "administrator override" : "signed-in user");
        const QString request = override ? u"XR-3B"_s : u"XR-3A"_s;
        addRequest(request);
        ModalScript modals;
        if (override) {
            requireAdministrator();
            modals.on<components::LoginDialog>(&FilmsTest::signIn);
        }
        const int before = int(stockLines().size());
        auto w = open(request);
        typeCount(*w, 1, u"2.5"_s);
        typeCount(*w, 8, u"1"_s);
        w->cmdSave->click();
        ASSERT_TRUE(w->Valid);
        // The stock follows the count saved: 2.5 films are the 2 of the count.
        const QString user = override ? u"A900"_s : u"E1"_s;
        EXPECT_EQ(stockLines().mid(before),
                  (QStringList{u"CS|CS|H100|A200|1|C-300|2|165|"_s + user + u'|' + request
                                   + u"|I"_s,
                               u"CS|CS|H100|A200|8|C-300|1|165|"_s + user + u'|' + request
                                   + u"|I"_s}));
        EXPECT_EQ(
            storedFilms(request),
            (QStringList{u" 2"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 1"_s}));
    }
    // The trail stays the signed-in employee's.
    EXPECT_TRUE(trail().contains(u"Click Save and Exit Films Used Entry Form; "_s));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Each Save posts only the difference between the counts saved and what the
// stock card already issued to the request: the counts stored at entry were
// never issued, an unchanged Save issues nothing, a raised count issues the
// difference and a lowered one returns it, never more than was issued.
TEST_P(frmFilmsUsedEntryTest, JuxIssuesOnlyWhatTheSaveChanges)
{
    gSiteCode = u"JUX"_s;
    addRequest(u"XR-7"_s, {u" 2"_s, QString(), u" 1"_s});
    struct Step
    {
        const char *name;
        QList<std::pair<int, QString>> typed; // film row, text
        QStringList shownBefore;              // count cells 1, 3 and 8 as the dialog opens
        QStringList posted;                   // code|quantity|entry kind
        QStringList held;
    };
    const Step steps[] = {
        {"the counts stored with the request are issued at the first save",
         {},
         {u"2"_s, u"1"_s, QString()},
         {u"1|2|I"_s, u"3|1|I"_s},
         {u"1 x 2"_s, u"3 x 1"_s}},
        {"an unchanged save issues nothing more",
         {},
         {u"2"_s, u"1"_s, u"0"_s},
         {},
         {u"1 x 2"_s, u"3 x 1"_s}},
        {"raised counts issue the difference",
         {{1, u"4"_s}, {8, u"1"_s}},
         {u"2"_s, u"1"_s, u"0"_s},
         {u"1|2|I"_s, u"8|1|I"_s},
         {u"1 x 4"_s, u"3 x 1"_s, u"8 x 1"_s}},
        {"a lowered count returns the difference",
         {{1, u"1"_s}},
         {u"4"_s, u"1"_s, u"1"_s},
         {u"1|-3|R"_s},
         {u"1 x 1"_s, u"3 x 1"_s, u"8 x 1"_s}},
        {"a count below 0 returns what was issued, no more",
         {{3, u"-1"_s}, {8, QString()}},
         {u"1"_s, u"1"_s, u"1"_s},
         {u"3|-1|R"_s, u"8|-1|R"_s},
         {u"1 x 1"_s}},
        {"and saved again, returns nothing more",
         {},
         {u"1"_s, u"-1"_s, u"0"_s},
         {},
         {u"1 x 1"_s}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const int before = int(stockLines().size());
        auto w = open(u"XR-7"_s);
        EXPECT_EQ((QStringList{w->grdTable->TextMatrix(1, 2),
                               w->grdTable->TextMatrix(3, 2),
                               w->grdTable->TextMatrix(8, 2)}),
                  step.shownBefore);
        for (const auto &[row, text] : step.typed) {
            typeCount(*w, row, text);
        }
        w->cmdSave->click();
        ASSERT_TRUE(w->Valid);
        QStringList posted;
        for (const QString &line : stockLines().mid(before)) {
            const QStringList f = line.split(u'|');
            EXPECT_EQ(f.at(9), u"XR-7"_s);
            posted << f.at(4) + u'|' + f.at(6) + u'|' + f.at(10);
        }
        EXPECT_EQ(posted, step.posted);
        EXPECT_EQ(heldFilms(u"XR-7"_s, u"CS"_s), step.held);
    }
    EXPECT_EQ(storedFilms(u"XR-7"_s).first(), u" 1"_s);
    EXPECT_EQ(storedFilms(u"XR-7"_s).at(2), u"-1"_s);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Stock lines posted before the lines named their request carry no request
// number: what they issued on the request's charge slip counts as issued to the
// request, so the first correction after the upgrade posts only what changed.
// Lines of another slip or of the other kind count for nothing.
TEST_P(frmFilmsUsedEntryTest, OlderFilmLinesAreNotIssuedAgain)
{
    gSiteCode = u"JUX"_s;
    addRequest(u"XR-10"_s, {u" 2"_s, QString(), u" 1"_s});
    const auto older = [this](const QString &kind, const QString &slip, const QString &code, int n) {
        db().execute(u"INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate,"
                     u" TransType, InventoryCode, RefNum, Quantity, Amount, LocationID, UserID,"
                     u" EntryKind) VALUES ('H100', 'A200', ?, ?, ?, ?, ?, ?, 0, '165', 'E1', 'I')"_s,
                     {code,
                      QDateTime(QDate(2025, 12, 1), QTime(8, 0)),
                      kind,
                      kind,
                      slip,
                      n});
    };
    older(u"CS"_s, u"C-300"_s, u"1"_s, 2);
    older(u"CS"_s, u"C-300"_s, u"3"_s, 1);
    older(u"CS"_s, u"C-999"_s, u"1"_s, 5);
    older(u"CC"_s, u"C-300"_s, u"2"_s, 1);
    const int before = int(stockLines().size());
    {
        auto w = open(u"XR-10"_s);
        w->cmdSave->click();
        ASSERT_TRUE(w->Valid);
        EXPECT_EQ(stockLines().mid(before), QStringList{});
    }
    {
        auto w = open(u"XR-10"_s);
        typeCount(*w, 1, u"3"_s);
        w->cmdSave->click();
        ASSERT_TRUE(w->Valid);
        EXPECT_EQ(stockLines().mid(before),
                  QStringList{u"CS|CS|H100|A200|1|C-300|1|165|E1|XR-10|I"_s});
    }
    // The wasted dialog opens with what the slip's older lines wasted.
    frmFilmsWasteEntry waste;
    waste.RequestNum = u"XR-10"_s;
    waste.load();
    EXPECT_EQ(waste.grdTable->TextMatrix(2, 2), u"1"_s);
    EXPECT_EQ(waste.grdTable->TextMatrix(1, 2), QString());
    waste.cmdSave->click();
    EXPECT_EQ(stockLines().size(), before + 1);
}

// Films issued beyond the stock on hand at the film location: refused where the
// section checks stock, as its supply lines are, and elsewhere a warning the
// user answers. A location that keeps no stock of a film is not checked.
TEST_P(frmFilmsUsedEntryTest, FilmIssueChecksStock)
{
    gSiteCode = u"JUX"_s;
    const auto stockUp = [this] {
        db().execute(u"DELETE FROM inventory.tbinvent"_s);
        db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand) VALUES"
                     u" ('1', '165', 100), ('3', '165', 2)"_s);
    };
    const QString shortage = u"The stock on hand does not cover the films issued.\r\n"
                             u"Film 1: the save issues 32767, and 100 are on hand."_s;
    struct Case
    {
        const char *name;
        const char *checks; // the section's stock check flag; null for no set-up row
        int answer;         // to the warning; 0 when none is asked
        QString message;
        bool saved;
    };
    const Case cases[] = {
        {"no stock check: the user stops at the warning",
         nullptr,
         forms::vbNo,
         shortage + u"\r\nSave anyway?"_s,
         false},
        {"no stock check: the user saves anyway", "False", forms::vbYes, shortage + u"\r\nSave anyway?"_s, true},
        {"stock check: refused",
         "True",
         0,
         shortage + u"\r\nEnter counts the stock on hand covers."_s,
         false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString request = u"XR-2"_s + QString::number(++n);
        addRequest(request);
        stockUp();
        db().execute(u"DELETE FROM radiology.tbRadioSetup"_s);
        if (c.checks) {
            db().execute(u"INSERT INTO radiology.tbRadioSetup (Department, AllowZeroOnHand)"
                         u" VALUES ('XR', ?)"_s,
                         {QString::fromLatin1(c.checks)});
        }
        const double onHand = db().scalar(u"SELECT OnHand FROM inventory.tbinvent WHERE ItemID = '1'"_s).toDouble();
        const int lines = int(stockLines().size());
        PromptScript prompts;
        prompts.expect(c.message, c.answer == 0 ? forms::vbOK : c.answer);
        auto w = open(request);
        typeCount(*w, 1, u"32767"_s);
        typeCount(*w, 3, u"2"_s);
        typeCount(*w, 5, u"4"_s); // no stock kept of film 5 here
        w->cmdSave->click();
        EXPECT_EQ(w->Valid, c.saved);
        EXPECT_EQ(w->isLoaded(), !c.saved);
        const double after = db().scalar(u"SELECT OnHand FROM inventory.tbinvent WHERE ItemID = '1'"_s).toDouble();
        EXPECT_EQ(after, c.saved ? onHand - 32767 : onHand);
        EXPECT_EQ(int(stockLines().size()), lines + (c.saved ? 3 : 0));
        EXPECT_EQ(storedFilms(request).first(), c.saved ? u" 32767"_s : QString());
        if (!c.saved) {
            w->cmdClose->click();
        }
    }
    // Counts the stock covers are saved without a word.
    stockUp();
    addRequest(u"XR-29"_s);
    auto w = open(u"XR-29"_s);
    typeCount(*w, 3, u"2"_s);
    w->cmdSave->click();
    EXPECT_TRUE(w->Valid);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Elsewhere a Save writes the counts and no stock.
TEST_P(frmFilmsUsedEntryTest, OtherSitesPostNoStock)
{
    gSiteCode = u"BAXU"_s;
    addRequest(u"XR-8"_s, {u" 2"_s});
    auto w = open(u"XR-8"_s);
    typeCount(*w, 2, u"3"_s);
    w->cmdSave->click();
    ASSERT_TRUE(w->Valid);
    EXPECT_EQ(storedFilms(u"XR-8"_s).mid(0, 2), (QStringList{u" 2"_s, u" 3"_s}));
    EXPECT_EQ(stockLines(), QStringList{});
}

TEST_P(frmFilmsUsedEntryTest, AFailureAtTheSecondStockLineLeavesNothingWritten)
{
    gSiteCode = u"JUX"_s;
    addRequest(u"XR-4"_s, {u" 1"_s});
    const db::ProcedureDef own
        = *db::ProcedureRegistry::instance().find(u"Radiology..sp_Inv_XRFilmStocks"_s);
    int lines = 0;
    testsupport::TestProcedure failing(
        own.name, own.params, [&](db::Connection &c, const db::Args &a) {
            if (++lines == 2) {
                throw std::runtime_error("the stock card is locked");
            }
            return own.body(c, a);
        });
    PromptScript prompts;
    prompts.expectContaining(u"the stock card is locked"_s);
    auto w = open(u"XR-4"_s);
    typeCount(*w, 1, u"3"_s);
    typeCount(*w, 2, u"2"_s);
    w->cmdSave->click();
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(w->Valid);
    EXPECT_EQ(w->grdTable->TextMatrix(1, 2), u"3"_s);
    EXPECT_EQ(stockLines(), QStringList{});
    EXPECT_EQ(storedFilms(u"XR-4"_s).first(), u" 1"_s);
    EXPECT_FALSE(trail().contains(u"Click Save"_s));
}

TEST_P(frmFilmsUsedEntryTest, NoSaveWithoutTheRequestOrACountTooLarge)
{
    gSiteCode = u"JUX"_s;
    auto missing = open(u"XR-404"_s);
    EXPECT_EQ(missing->lblHospital->text(), u"99999"_s);
    EXPECT_EQ(missing->lblLastName->text(), u"LAST NAME"_s);
    EXPECT_FALSE(missing->cmdSave->isEnabled());

    addRequest(u"XR-5"_s, {u" 1"_s});
    PromptScript prompts;
    prompts.expect(u"A film count must lie between -32768 and 32767."_s);
    auto w = open(u"XR-5"_s);
    typeCount(*w, 2, u"40000"_s);
    w->cmdSave->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(w->Valid);
    EXPECT_EQ(stockLines(), QStringList{});
}

TEST_P(frmFilmsUsedEntryTest, TrailTextsOfCloseAndSave)
{
    addRequest(u"XR-6"_s);
    auto w = open(u"XR-6"_s);
    w->cmdClose->click();
    EXPECT_FALSE(w->Valid);
    EXPECT_EQ(trail(),
              u"Open Films Used Entry Form; Exit Films Used Entry Form; "
              u"Exit Films Used Entry Form; "_s);
    db().execute(u"UPDATE radiology.tbRadiology_UserLogin SET Remarks = ''"_s);
    w->load();
    w->cmdSave->click();
    EXPECT_TRUE(w->Valid);
    EXPECT_EQ(trail(),
              u"Open Films Used Entry Form; Click Save and Exit Films Used Entry Form; "
              u"Exit Films Used Entry Form; "_s);
    // Opened again after the Save and closed by the close box: not valid.
    w->load();
    w->close();
    EXPECT_FALSE(w->Valid);
}

class FilmStockRaceTest : public filmstest::FilmsTest
{
protected:
    bool shareable() const override { return true; }
};

// Two workstations saving corrections of one request at the same moment take
// turns: each reads the lines the other posted, so the request ends holding
// the films of the last count saved, never a difference posted twice.
TEST_P(FilmStockRaceTest, TwoWorkstationsCorrectingOneRequestTakeTurns)
{
    addRequest(u"XR-9"_s);
    constexpr int kRounds = 8;
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        sharedLocation(), kRounds, [](db::Connection &c, int which, int round) {
            const films::FilmStock stock{u"CS"_s,
                                         u"H100"_s,
                                         u"A200"_s,
                                         u"C-300"_s,
                                         which == 0 ? u"E1"_s : u"E2"_s,
                                         {{u"1"_s, round % 2 == 0 ? 2 : 3}}};
            films::SaveFilmCorrection(c, u"1"_s, u"XR-9"_s, stock);
        }));
    EXPECT_EQ(heldFilms(u"XR-9"_s, u"CS"_s), QStringList{u"1 x 3"_s});
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmFilmsUsedEntryTest);
RIS_INSTANTIATE_DB_TEST(FilmStockRaceTest);

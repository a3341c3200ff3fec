// The films-used dialog: the request's stored counts in the site's layout, the
// counts Save writes, the stock lines of the site that keeps film stock (what
// each Save changed, by the acting employee), one transaction for all of it,
// and the trail texts.
#include "films/frmFilmsUsedEntry.h"

#include "FilmsFixture.h"
#include "database/procedures/ReportProcedures.h"
#include "films/FilmCellEditor.h"
#include "films/FilmsData.h"
#include "films/frmFilmsWasteEntry.h"
#include "platform/db/Procedures.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "support/AccountCheck.h"
#include "support/TestProcedure.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

#include <optional>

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
    // The films-used or films-wasted dialog of a request, opened in the X-ray
    // or the CT section.
    std::unique_ptr<films::FilmCorrectionForm>
    openCorrection(bool ct, bool wasted, const QString &requestNum)
    {
        if (ct) {
            useSection(u"CT"_s, u"2"_s, u"CTSCAN"_s);
        } else {
            useSection(u"XR"_s, u"1"_s, u"XRAY"_s);
        }
        std::unique_ptr<films::FilmCorrectionForm> w;
        if (wasted) {
            w = std::make_unique<frmFilmsWasteEntry>();
        } else {
            w = std::make_unique<frmFilmsUsedEntry>();
        }
        w->RequestNum = requestNum;
        w->load();
        return w;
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
        typeCount(*w, 1, u"2"_s);
        typeCount(*w, 8, u"1"_s);
        w->cmdSave->click();
        ASSERT_TRUE(w->Valid);
        const QString user = override ? u"A900"_s : u"E1"_s;
        EXPECT_EQ(
            stockLines().mid(before),
            (QStringList{u"CS|CS|H100|A200|1|C-300|2|165|"_s + user + u'|' + request + u"|I"_s,
                         u"CS|CS|H100|A200|8|C-300|1|165|"_s + user + u'|' + request + u"|I"_s}));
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
        {"and saved again, returns nothing more", {}, {u"1"_s, u"-1"_s, u"0"_s}, {}, {u"1 x 1"_s}},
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
    const auto older
        = [this](const QString &kind, const QString &slip, const QString &code, int n) {
              db().execute(
                  u"INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate,"
                  u" TransType, InventoryCode, RefNum, Quantity, Amount, LocationID, UserID,"
                  u" EntryKind) VALUES ('H100', 'A200', ?, ?, ?, ?, ?, ?, 0, '165', 'E1', 'I')"_s,
                  {code, QDateTime(QDate(2025, 12, 1), QTime(8, 0)), kind, kind, slip, n});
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

// A slip of several requests in two sections whose films were issued by older
// lines (no request number): each older line is counted once among the slip's
// requests, so an unchanged Save in either dialog posts nothing, and a changed
// count posts only its own difference. The X-ray and CT requests share film
// codes at the film location and never give back each other's films.
TEST_P(frmFilmsUsedEntryTest, AnOlderFilmLineCountsOnceOnASlipOfSeveralRequests)
{
    gSiteCode = u"JUX"_s;
    addRequest(u"XR-A"_s, {u" 2"_s});
    addRequest(u"XR-B"_s, {u" 3"_s});
    addCtRequestOnSlip(u"CT-1"_s, u" 1"_s);
    olderLine(u"CS"_s, u"C-300"_s, u"1"_s, 2);
    olderLine(u"CS"_s, u"C-300"_s, u"1"_s, 3);
    olderLine(u"CS"_s, u"C-300"_s, u"1"_s, 1);
    olderLine(u"CC"_s, u"C-300"_s, u"2"_s, 2);
    setOnHand(u"1"_s, 94);
    setOnHand(u"2"_s, 98);
    accountcheck::Baseline baseline = accountcheck::takeBaseline(db());
    struct Step
    {
        const char *name;
        bool ct;
        bool wasted;
        QString request;
        int row;            // the film row typed into and read
        QString shown;      // what its count cell shows as the dialog opens
        QString typed;      // none: the Save is unchanged
        QStringList posted; // code|quantity|entry kind
        double onHand1;
        double onHand2;
    };
    const Step steps[] = {
        {"first X-ray, unchanged", false, false, u"XR-A"_s, 1, u"2"_s, {}, {}, 94, 98},
        {"second X-ray, unchanged", false, false, u"XR-B"_s, 1, u"3"_s, {}, {}, 94, 98},
        {"CT, unchanged", true, false, u"CT-1"_s, 1, u"1"_s, {}, {}, 94, 98},
        {"wasted on the first X-ray, unchanged", false, true, u"XR-A"_s, 2, {}, {}, {}, 94, 98},
        {"wasted once on the slip, unchanged", true, true, u"CT-1"_s, 2, u"2"_s, {}, {}, 94, 98},
        {"second X-ray raised", false, false, u"XR-B"_s, 1, u"3"_s, u"4"_s, {u"1|1|I"_s}, 93, 98},
        {"first X-ray, unchanged again", false, false, u"XR-A"_s, 1, u"2"_s, {}, {}, 93, 98},
        {"CT lowered", true, false, u"CT-1"_s, 1, u"1"_s, u"0"_s, {u"1|-1|R"_s}, 94, 98},
        {"second X-ray, unchanged again", false, false, u"XR-B"_s, 1, u"4"_s, {}, {}, 94, 98},
        {"CT, unchanged again", true, false, u"CT-1"_s, 1, u"0"_s, {}, {}, 94, 98},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const int before = int(stockLines().size());
        const auto w = openCorrection(step.ct, step.wasted, step.request);
        EXPECT_EQ(w->grdTable->TextMatrix(step.row, 2), step.shown);
        if (!step.typed.isNull()) {
            typeCount(*w, step.row, step.typed);
        }
        w->cmdSave->click();
        ASSERT_TRUE(w->Valid);
        QStringList posted;
        for (const QString &line : stockLines().mid(before)) {
            const QStringList f = line.split(u'|');
            EXPECT_EQ(f.at(9), step.request);
            posted << f.at(4) + u'|' + f.at(6) + u'|' + f.at(10);
        }
        EXPECT_EQ(posted, step.posted);
        EXPECT_EQ(onHand(u"1"_s), step.onHand1);
        EXPECT_EQ(onHand(u"2"_s), step.onHand2);
        EXPECT_TRUE(accountcheck::booksBalance(db(), baseline));
    }
}

// An X-ray and a CT request of the same number, as older data can hold, each on
// the same slip and on slips of their own: each dialog issues and returns its
// own request's films only, an unchanged Save posts nothing, and the wasted
// dialog opens with its own request's wasted films. A line an older version
// posted naming the request but no section counts for the request of its slip.
TEST_P(frmFilmsUsedEntryTest, StockLinesAreReadByRequestAndSectionNotByNumberAlone)
{
    gSiteCode = u"JUX"_s;
    for (const bool sameSlip : {true, false}) {
        SCOPED_TRACE(sameSlip ? "one slip" : "two slips");
        db().execute(u"DELETE FROM inventory.tbInvStockCard"_s);
        db().execute(u"DELETE FROM radiology.tbXRRequest"_s);
        db().execute(u"DELETE FROM radiology.tbCTRequest"_s);
        addRequest(u"R-1"_s);
        addCtRequestOnSlip(u"R-1"_s, QString());
        if (!sameSlip) {
            db().execute(u"UPDATE radiology.tbCTRequest SET RefNum = 'C-301'"_s);
        }
        setOnHand(u"1"_s, 100);
        setOnHand(u"2"_s, 100);
        accountcheck::Baseline baseline = accountcheck::takeBaseline(db());
        struct Step
        {
            const char *name;
            bool ct;
            bool wasted;
            QString shown;      // film 1 (used) or film 2 (wasted) as the dialog opens
            QString typed;      // none: the Save is unchanged
            QStringList posted; // code|quantity|entry kind|section
            double onHand1;
            double onHand2;
        };
        const Step steps[] = {
            {"X-ray counts 2", false, false, QString(), u"2"_s, {u"1|2|I|XR"_s}, 98, 100},
            {"CT counts 3", true, false, QString(), u"3"_s, {u"1|3|I|CT"_s}, 95, 100},
            {"X-ray unchanged", false, false, u"2"_s, {}, {}, 95, 100},
            {"CT unchanged", true, false, u"3"_s, {}, {}, 95, 100},
            {"CT wastes 1", true, true, QString(), u"1"_s, {u"2|1|I|CT"_s}, 95, 99},
            {"X-ray wasted: none of the CT's", false, true, QString(), {}, {}, 95, 99},
            {"CT lowered to 1", true, false, u"3"_s, u"1"_s, {u"1|-2|R|CT"_s}, 97, 99},
            {"X-ray unchanged again", false, false, u"2"_s, {}, {}, 97, 99},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            const qint64 before
                = db().scalar(
                          u"SELECT COALESCE(MAX(StockCardID), 0) FROM inventory.tbInvStockCard"_s)
                      .toInt();
            const auto w = openCorrection(step.ct, step.wasted, u"R-1"_s);
            const int row = step.wasted ? 2 : 1;
            EXPECT_EQ(w->grdTable->TextMatrix(row, 2), step.shown);
            if (!step.typed.isNull()) {
                typeCount(*w, row, step.typed);
            }
            w->cmdSave->click();
            ASSERT_TRUE(w->Valid);
            QStringList posted;
            for (const db::Row &r : db().select(
                     u"SELECT ItemID, Quantity, EntryKind, RevenueID FROM inventory.tbInvStockCard"
                     u" WHERE StockCardID > ? ORDER BY StockCardID"_s,
                     {before})) {
                posted << r[0].toText() + u'|' + QString::number(r[1].toDouble()) + u'|'
                              + r[2].toText() + u'|' + r[3].toText();
            }
            EXPECT_EQ(posted, step.posted);
            EXPECT_EQ(onHand(u"1"_s), step.onHand1);
            EXPECT_EQ(onHand(u"2"_s), step.onHand2);
            EXPECT_TRUE(accountcheck::booksBalance(db(), baseline));
        }
    }
    // A line of an older version names X-ray R-1 and no section, on its slip:
    // it is the X-ray's, and the CT of the other slip issues all of its own.
    db().execute(u"DELETE FROM inventory.tbInvStockCard"_s);
    db().execute(u"UPDATE radiology.tbXRRequest SET Film1 = ' 2'"_s);
    db().execute(u"UPDATE radiology.tbCTRequest SET Film1 = NULL"_s);
    db().execute(u"INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate,"
                 u" TransType, InventoryCode, RefNum, Quantity, Amount, LocationID, UserID,"
                 u" RequestNum, EntryKind) VALUES ('H100', 'A200', '1', ?, 'CS', 'CS', 'C-300', 2,"
                 u" 0, '165', 'E1', 'R-1', 'I')"_s,
                 {QDateTime(QDate(2025, 12, 1), QTime(8, 0))});
    setOnHand(u"1"_s, 98);
    accountcheck::Baseline baseline = accountcheck::takeBaseline(db());
    useSection(u"XR"_s, u"1"_s, u"XRAY"_s);
    {
        auto w = open(u"R-1"_s);
        w->cmdSave->click();
        ASSERT_TRUE(w->Valid);
    }
    useSection(u"CT"_s, u"2"_s, u"CTSCAN"_s);
    {
        auto w = open(u"R-1"_s);
        typeCount(*w, 1, u"3"_s);
        w->cmdSave->click();
        ASSERT_TRUE(w->Valid);
    }
    EXPECT_EQ(onHand(u"1"_s), 95);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM inventory.tbInvStockCard"_s).toInt(), 2);
    EXPECT_TRUE(accountcheck::booksBalance(db(), baseline));
}

// An X-ray and a CT request of one number on one slip, as an earlier version
// left them: its stock lines named the request but no section, so the CT's save
// read the X-ray's 2 films as its own and issued 1 of its 3, and the CT's
// wasted film was read for the X-ray too. Each line counts once between the
// two requests: once both dialogs were saved unchanged, the stock card holds
// the 5 films the two counted (on hand 100 - 5), the wasted film shows in one
// dialog only, and the films-wasted report counts it once.
TEST_P(frmFilmsUsedEntryTest, AnOlderLineOfANumberInTwoSectionsCountsOnce)
{
    gSiteCode = u"JUX"_s;
    addRequest(u"R-1"_s, {u" 2"_s});
    addCtRequestOnSlip(u"R-1"_s, u" 3"_s);
    const auto earlierLine = [this](const QString &kind, const QString &code, int films, int day) {
        db().execute(u"INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate,"
                     u" TransType, InventoryCode, RefNum, Quantity, Amount, LocationID, UserID,"
                     u" RequestNum, EntryKind) VALUES ('H100', 'A200', ?, ?, ?, ?, 'C-300', ?, 0,"
                     u" '165', 'E1', 'R-1', 'I')"_s,
                     {code, QDateTime(QDate(2025, 12, day), QTime(8, 0)), kind, kind, films});
    };
    earlierLine(u"CS"_s, u"1"_s, 2, 1); // the X-ray's 2
    earlierLine(u"CS"_s, u"1"_s, 1, 2); // the CT's 3, less the X-ray's 2 read as its own
    earlierLine(u"CC"_s, u"2"_s, 1, 2); // the CT's wasted film
    setOnHand(u"1"_s, 97);
    setOnHand(u"2"_s, 99);
    accountcheck::Baseline baseline = accountcheck::takeBaseline(db());
    const auto save = [&](bool ct, bool wasted, const QString &typed = {}) {
        const auto w = openCorrection(ct, wasted, u"R-1"_s);
        const int row = wasted ? 2 : 1;
        const QString shown = w->grdTable->TextMatrix(row, 2);
        if (!typed.isNull()) {
            typeCount(*w, row, typed);
        }
        w->cmdSave->click();
        EXPECT_TRUE(w->Valid);
        EXPECT_TRUE(accountcheck::booksBalance(db(), baseline));
        return shown;
    };
    const auto issuedOnTheSlip = [this](const QString &kind, const QString &code) {
        return db()
            .scalar(u"SELECT SUM(Quantity) FROM inventory.tbInvStockCard WHERE RefNum = 'C-300'"
                    u" AND TransType = ? AND ItemID = ?"_s,
                    {kind, code})
            .toDouble();
    };

    EXPECT_EQ(save(false, false), u"2"_s);
    EXPECT_EQ(save(true, false), u"3"_s);
    EXPECT_EQ(onHand(u"1"_s), 95);
    EXPECT_EQ(issuedOnTheSlip(u"CS"_s, u"1"_s), 5);
    // Saved again in either order, nothing moves.
    EXPECT_EQ(save(true, false), u"3"_s);
    EXPECT_EQ(save(false, false), u"2"_s);
    EXPECT_EQ(onHand(u"1"_s), 95);

    // The CT lowered to 1: its 2 films go back, and the X-ray keeps its 2.
    EXPECT_EQ(save(true, false, u"1"_s), u"3"_s);
    EXPECT_EQ(onHand(u"1"_s), 97);
    EXPECT_EQ(save(false, false), u"2"_s);
    EXPECT_EQ(save(true, false), u"1"_s);
    EXPECT_EQ(onHand(u"1"_s), 97);
    EXPECT_EQ(issuedOnTheSlip(u"CS"_s, u"1"_s), 3);

    // The wasted film shows in one of the two dialogs, and unchanged saves of
    // both leave it wasted once.
    QStringList wastedShown{save(false, true), save(true, true)};
    wastedShown.sort();
    EXPECT_EQ(wastedShown, (QStringList{QString(), u"1"_s}));
    EXPECT_EQ(onHand(u"2"_s), 99);
    EXPECT_EQ(issuedOnTheSlip(u"CC"_s, u"2"_s), 1);
    db().call(u"RADIOLOGY..spRadio_InOutDailyRep_Waste"_s,
              {QDateTime(QDate(2025, 12, 1), QTime(0, 0)),
               u"E1"_s,
               QDateTime(db().serverDateTime().date().addDays(1), QTime(0, 0))});
    QStringList wastedReport;
    for (const db::Row &r : database::preparedWasteRows(db())) {
        wastedReport << r[u"ItemID"_s].toText() + u" x "_s
                            + QString::number(r[u"Quantity"_s].toDouble());
    }
    EXPECT_EQ(wastedReport, QStringList{u"2 x 1"_s});
}

// Counts are typed by the one rule of typed figures: a whole number, below 0
// to give films back, within the ceiling of quantities; a blank cell is 0. A
// count the rule refuses is named at Enter and again at Save, which writes
// nothing; in both dialogs.
TEST_P(frmFilmsUsedEntryTest, FilmCountsFollowTheQuantityRule)
{
    gSiteCode = u"JUX"_s;
    struct Case
    {
        const char *name;
        QString typed;
        std::optional<int> count; // none: refused
    };
    const Case cases[] = {
        {"letters", u"abc"_s, std::nullopt},
        {"an exponent", u"1e3"_s, std::nullopt},
        {"a decimal point", u"2.5"_s, std::nullopt},
        {"a plus sign", u"+2"_s, std::nullopt},
        {"blanks inside", u"1 2"_s, std::nullopt},
        {"beyond the ceiling", u"32768"_s, std::nullopt},
        {"below the most given back", u"-32768"_s, std::nullopt},
        {"blank", QString(), 0},
        {"leading zeros and blanks around", u" 007 "_s, 7},
        {"given back", u"-2"_s, -2},
        {"the ceiling", u"32767"_s, 32767},
    };
    int n = 0;
    for (const bool wasted : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(wasted ? "wasted: " : "used: ") + c.name);
            const QString request = u"XR-Q"_s + QString::number(++n);
            addRequest(request, {u" 1"_s, u" 1"_s});
            std::unique_ptr<films::FilmCorrectionForm> w;
            if (wasted) {
                w = std::make_unique<frmFilmsWasteEntry>();
            } else {
                w = std::make_unique<frmFilmsUsedEntry>();
            }
            w->RequestNum = request;
            w->load();
            const int lines = int(stockLines().size());
            PromptScript prompts;
            const QString refusal = (wasted ? u"Films Wasted Entry"_s : u"Films Used Editing"_s)
                                    + u": the count of film 10x12 must be a whole number from"
                                      u" -32,767 to 32,767. \""_s
                                    + c.typed.trimmed() + u"\" is not."_s;
            if (!c.count) {
                prompts.expect(refusal);
                prompts.expect(refusal);
            }
            typeCount(*w, 2, c.typed);
            int enter = forms::vbKeyReturn;
            w->editor->txtEntry_KeyPress(enter);
            EXPECT_EQ(w->grdTable->Row(), c.count ? 3 : 2);
            w->cmdSave->click();
            EXPECT_EQ(prompts.pending(), 0);
            EXPECT_EQ(w->Valid, c.count.has_value());
            if (!c.count) {
                EXPECT_TRUE(w->isLoaded());
                EXPECT_EQ(int(stockLines().size()), lines);
                EXPECT_EQ(storedFilms(request).at(1), u" 1"_s);
                w->cmdClose->click();
                continue;
            }
            const QString held = u"2 x "_s + QString::number(std::max(*c.count, 0));
            if (wasted) {
                EXPECT_EQ(heldFilms(request, u"CC"_s),
                          *c.count > 0 ? QStringList{held} : QStringList{});
            } else {
                EXPECT_EQ(storedFilms(request).at(1), films::FilmCountText(*c.count));
                EXPECT_EQ(heldFilms(request, u"CS"_s),
                          *c.count > 0 ? (QStringList{u"1 x 1"_s, held}) : QStringList{u"1 x 1"_s});
            }
        }
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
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
    int n = 0;
    for (const auto &c : filmstest::stockWarningCases(shortage)) {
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
        const double onHand
            = db().scalar(u"SELECT OnHand FROM inventory.tbinvent WHERE ItemID = '1'"_s).toDouble();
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
        const double after
            = db().scalar(u"SELECT OnHand FROM inventory.tbinvent WHERE ItemID = '1'"_s).toDouble();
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
    prompts.expect(u"Films Used Editing: the count of film 10x12 must be a whole number from"
                   u" -32,767 to 32,767. \"40000\" is not."_s);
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
            films::SaveFilmCorrection(c, u"1"_s, u"XR-9"_s, {}, u"E1"_s, stock);
        }));
    EXPECT_EQ(heldFilms(u"XR-9"_s, u"CS"_s), QStringList{u"1 x 3"_s});
}

// Two workstations issue the last films of the stock on hand at the same moment
// for requests of two slips, where the section checks stock: the first save
// takes them, and the second, reading the stock after the first, is refused.
TEST_P(FilmStockRaceTest, TheStockCheckHoldsWithTwoWorkstationsOnTheLastFilms)
{
    addRequest(u"XR-31"_s);
    addRequest(u"XR-32"_s);
    db().execute(u"UPDATE radiology.tbXRRequest SET RefNum = 'C-301' WHERE RequestNum = 'XR-32'"_s);
    setOnHand(u"1"_s, 5);
    const auto stock = [](const QString &slip) {
        films::FilmStock s{u"CS"_s, u"H100"_s, u"A200"_s, slip, u"E1"_s, {{u"1"_s, 5}}};
        s.refuseShort = true;
        return s;
    };
    const std::array<int, 8> kFive{5};
    QString refusal;
    ASSERT_TRUE(testsupport::saveWhileAnotherHolds(
        sharedLocation(),
        [&](db::Connection &c) {
            films::SaveFilmCorrection(c, u"1"_s, u"XR-31"_s, {}, u"E1"_s, stock(u"C-300"_s), kFive);
        },
        [&](db::Connection &c) {
            try {
                films::SaveFilmCorrection(
                    c, u"1"_s, u"XR-32"_s, {}, u"E1"_s, stock(u"C-301"_s), kFive);
            } catch (const std::exception &e) {
                refusal = QString::fromUtf8(e.what());
            }
        }));
    EXPECT_TRUE(refusal.contains(u"Film 1: the save issues 5, and 0 are on hand."_s))
        << refusal.toStdString();
    EXPECT_EQ(onHand(u"1"_s), 0);
    EXPECT_EQ(heldFilms(u"XR-31"_s, u"CS"_s), QStringList{u"1 x 5"_s});
    EXPECT_EQ(heldFilms(u"XR-32"_s, u"CS"_s), QStringList{});
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmFilmsUsedEntryTest);
RIS_INSTANTIATE_DB_TEST(FilmStockRaceTest);

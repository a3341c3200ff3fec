// The films-used dialog: the request's stored counts in the site's layout, the
// counts Save writes, the stock lines of the site that posts them with the
// acting employee, one transaction for all of it, and the trail texts.
#include "films/frmFilmsUsedEntry.h"

#include "FilmsFixture.h"
#include "films/FilmCellEditor.h"
#include "platform/db/Procedures.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "support/TestProcedure.h"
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

TEST_P(frmFilmsUsedEntryTest, JuxPostsAStockLinePerFilmRowByTheActingEmployee)
{
    gSiteCode = u"JUX"_s;
    addRequest(u"XR-3"_s);
    for (const bool override : {false, true}) {
        SCOPED_TRACE(override ? "administrator override" : "signed-in user");
        db().execute(u"DELETE FROM inventory.tbInvStockCard"_s);
        ModalScript modals;
        if (override) {
            requireAdministrator();
            modals.on<components::LoginDialog>(&FilmsTest::signIn);
        }
        auto w = open(u"XR-3"_s);
        typeCount(*w, 1, u"2.5"_s);
        typeCount(*w, 8, u"1"_s);
        w->cmdSave->click();
        ASSERT_TRUE(w->Valid);
        const QString user = override ? u"A900"_s : u"E1"_s;
        QStringList expected;
        for (int code = 1; code <= 8; ++code) {
            const QString quantity = code == 1 ? u"2.5"_s : code == 8 ? u"1"_s : u"0"_s;
            expected << u"CS|CS|H100|A200|"_s + QString::number(code) + u"|C-300|"_s + quantity
                            + u"|165|"_s + user;
        }
        EXPECT_EQ(stockLines(), expected);
        EXPECT_EQ(
            storedFilms(u"XR-3"_s),
            (QStringList{u" 2"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 1"_s}));
    }
    // The trail stays the signed-in employee's.
    EXPECT_TRUE(trail().contains(u"Click Save and Exit Films Used Entry Form; "_s));
}

TEST_P(frmFilmsUsedEntryTest, AFailureAtTheFifthStockLineLeavesNothingWritten)
{
    gSiteCode = u"JUX"_s;
    addRequest(u"XR-4"_s, {u" 1"_s});
    const db::ProcedureDef own
        = *db::ProcedureRegistry::instance().find(u"Radiology..sp_Inv_XRFilmStocks"_s);
    int lines = 0;
    testsupport::TestProcedure failing(
        own.name, own.params, [&](db::Connection &c, const db::Args &a) {
            if (++lines == 5) {
                throw std::runtime_error("the stock card is locked");
            }
            return own.body(c, a);
        });
    PromptScript prompts;
    prompts.expectContaining(u"the stock card is locked"_s);
    auto w = open(u"XR-4"_s);
    typeCount(*w, 1, u"3"_s);
    w->cmdSave->click();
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

} // namespace

RIS_INSTANTIATE_DB_TEST(frmFilmsUsedEntryTest);

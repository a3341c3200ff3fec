// The films-wasted dialog: its layouts, the stock lines of kind "CC" at the one
// site that records wasted films (what each Save changed), and no Save where
// nothing would be recorded.
#include "films/frmFilmsWasteEntry.h"

#include "FilmsFixture.h"
#include "films/FilmCellEditor.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "support/AccountCheck.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

using filmstest::typeCount;

namespace {

// The message the dialog is expected to raise on opening at the sites where it offers no Save.
const QString kNotRecorded = u"Wasted films are not recorded at this site."_s;

class frmFilmsWasteEntryTest : public filmstest::FilmsTest
{
protected:
    // RequestNum must be set before load(), and gSiteCode before calling this, because the layout
    // and whether Save is enabled are settled by the time it returns. The caller owns the dialog.
    std::unique_ptr<frmFilmsWasteEntry> open(const QString &requestNum)
    {
        auto w = std::make_unique<frmFilmsWasteEntry>();
        w->RequestNum = requestNum;
        w->load();
        return w;
    }
};

// The dialog opens with what the request has wasted so far, and each Save
// posts the difference: the first the counts typed, an unchanged one nothing,
// a raised count the films more, a lowered one their return.
TEST_P(frmFilmsWasteEntryTest, JuxPostsWhatTheWastedCountsChanged)
{
    gSiteCode = u"JUX"_s;
    requireAdministrator();
    addRequest(u"XR-1"_s, {u" 4"_s});
    struct Step
    {
        const char *name;
        QList<std::pair<int, QString>> typed; // film row, text
        // An empty cell stands for no films wasted so far; a null and an empty QString compare
        // equal.
        QStringList shownBefore;              // count cells 1, 2 and 5 as the dialog opens
        QStringList posted;                   // code|quantity|entry kind
        // Net quantity per film code after the save. A code whose lines cancel out drops off the
        // list: 2 + 1 - 3 leaves nothing of film 2.
        QStringList held;
    };
    // The steps share one request and build on each other, so their order matters. Film 2 goes 2,
    // 2, 3, empty, which posts 2, nothing, 1 and -3.
    const Step steps[] = {
        {"the first save posts the counts typed",
         {{2, u"2"_s}},
         {QString(), QString(), QString()},
         {u"2|2|I"_s},
         {u"2 x 2"_s}},
        {"an unchanged save posts nothing", {}, {QString(), u"2"_s, QString()}, {}, {u"2 x 2"_s}},
        {"raised counts post the difference",
         {{2, u"3"_s}, {5, u"2"_s}},
         {QString(), u"2"_s, QString()},
         {u"2|1|I"_s, u"5|2|I"_s},
         {u"2 x 3"_s, u"5 x 2"_s}},
        {"a cleared count returns what was posted",
         {{2, QString()}},
         {QString(), u"3"_s, u"2"_s},
         {u"2|-3|R"_s},
         {u"5 x 2"_s}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        ModalScript modals;
        modals.on<components::LoginDialog>(&FilmsTest::signIn);
        // Counted before the dialog opens, so that mid(before) below yields just the lines this
        // step's Save added.
        const int before = int(stockLines().size());
        auto w = open(u"XR-1"_s);
        EXPECT_EQ((QStringList{w->grdTable->TextMatrix(1, 2),
                               w->grdTable->TextMatrix(2, 2),
                               w->grdTable->TextMatrix(5, 2)}),
                  step.shownBefore);
        for (const auto &[row, text] : step.typed) {
            typeCount(*w, row, text);
        }
        w->cmdSave->click();
        // Valid is expected even when the save posts nothing. A failure ends the test, since later
        // steps rely on the lines posted here.
        ASSERT_TRUE(w->Valid);
        // The wasted counts are not handed back through films(): all eight stay zero although
        // counts were typed.
        EXPECT_EQ(w->films(), (std::array<int, 8>{}));
        QStringList posted;
        for (const QString &line : stockLines().mid(before)) {
            const QStringList f = line.split(u'|');
            // Kind "CC" twice, the request's patient and slip, location 165, the
            // authorising administrator.
            EXPECT_EQ(f.mid(0, 4), (QStringList{u"CC"_s, u"CC"_s, u"H100"_s, u"A200"_s}));
            EXPECT_EQ(f.mid(5, 1) + f.mid(7, 3),
                      (QStringList{u"C-300"_s, u"165"_s, u"A900"_s, u"XR-1"_s}));
            // Fields 4, 6 and 10 are the ones that vary by step; the cleared count, for example,
            // gives 2|-3|R.
            posted << f.at(4) + u'|' + f.at(6) + u'|' + f.at(10);
        }
        EXPECT_EQ(posted, step.posted);
        EXPECT_EQ(heldFilms(u"XR-1"_s, u"CC"_s), step.held);
    }
    EXPECT_EQ(storedFilms(u"XR-1"_s).first(), u" 4"_s); // used counts untouched
    EXPECT_EQ(heldFilms(u"XR-1"_s, u"CS"_s), QStringList{});
    EXPECT_TRUE(trail().startsWith(
        u"Open Films Waste Entry Form; Click Save and Exit Films Waste Entry Form; "
        u"Exit Films Waste Entry Form; "_s));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Save is disabled at each of these sites, closing leaves Valid false, and no stock line exists
// after all three. The first code and the last size are enough to tell the layouts apart.
TEST_P(frmFilmsWasteEntryTest, ElsewhereItSaysSoAndOffersNoSave)
{
    struct Case
    {
        const char *name;
        QString site;
        QString firstCode, lastSize;
    };
    const Case cases[] = {
        {"QEL, the item layout whatever the section", u"QEL"_s, u"1170"_s, u"(14X17)"_s},
        {"DOVRAN", u"DOVRAN"_s, u"1"_s, u"12x12"_s},
        {"another site", u"BAXU"_s, u"1"_s, u"SCF"_s},
    };
    addRequest(u"XR-2"_s);
    useSection(u"XR"_s, u"1"_s, u"CTSCAN"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSiteCode = c.site;
        PromptScript prompts;
        // Set up before the dialog opens, so the script is already in place when the message
        // appears.
        prompts.expect(kNotRecorded);
        auto w = open(u"XR-2"_s);
        EXPECT_FALSE(w->cmdSave->isEnabled());
        EXPECT_EQ(w->grdTable->TextMatrix(1, 0), c.firstCode);
        EXPECT_EQ(w->grdTable->TextMatrix(w->grdTable->Rows() - 1, 1), c.lastSize);
        EXPECT_EQ(w->lblLastName->text(), u"DELA CRUZ"_s);
        w->cmdClose->click();
        EXPECT_FALSE(w->Valid);
    }
    EXPECT_EQ(stockLines(), QStringList{});
}

// JUX does record wasted films, so here the disabled Save comes from the missing request and not
// from the site. No message is scripted, and the labels show no request's data.
TEST_P(frmFilmsWasteEntryTest, NoSaveForARequestNotFound)
{
    gSiteCode = u"JUX"_s;
    auto w = open(u"XR-404"_s);
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_EQ(w->lblExam->text(), u"EXAM DESCRIPTION"_s);
    EXPECT_EQ(w->lblReference->text(), u"99999"_s);
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmFilmsWasteEntryTest);

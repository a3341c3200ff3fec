// The films entry dialog opened from the film button of the out-patient
// window's exam line: the line's counts go in, the counts typed in the dialog
// come back into the line's film cells, by OK and by Cancel.
#include "FilmsFixture.h"
#include "OutPatientFixture.h"
#include "films/FilmCellEditor.h"
#include "films/frmFilms.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

using filmstest::typeCount;

namespace {

class frmFilmsFromOutPatientTest : public outpatienttest::OutPatientTest
{
protected:
    void SetUp() override
    {
        OutPatientTest::SetUp();
        // A skip in the base set-up only leaves that function, so it is checked here before the
        // database is used.
        if (IsSkipped()) {
            return;
        }
        // The exam line's button opens the dialog by its registered name, so the name needs a
        // factory during the test; TearDown removes it again before the base cleans up.
        forms::registerWindow(u"frmFilms"_s, [] { return std::make_unique<frmFilms>(); });
        // Three films of the X-ray section.
        db().execute(u"DELETE FROM radiology.tbBuildFilms"_s);
        for (const auto &[code, size] : {std::pair{u"1"_s, u"8X10"_s},
                                         std::pair{u"2"_s, u"10X12"_s},
                                         std::pair{u"3"_s, u"14X17"_s}}) {
            db().execute(u"INSERT INTO radiology.tbBuildFilms (GType, Code, Description, Active,"
                         u" revenue, Used) VALUES ('1', ?, ?, '1', 'XR', '1')"_s,
                         {code, size});
        }
    }
    void TearDown() override
    {
        forms::unregisterWindow(u"frmFilms"_s);
        OutPatientTest::TearDown();
    }
};

// The seven film cells of an exam line, for the dialog's rows 1 to 7.
const std::initializer_list<int> kFilmColumns = {12, 13, 14, 15, 16, 17, 18};

TEST_P(frmFilmsFromOutPatientTest, TypedCountsComeBackIntoTheExamLine)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        auto w = open(u"26030001B"_s);
        // A fractional count shows that the dialog rounds: 1.6 appears as 2 and returns as 2. The
        // second cell is film 7, which has a count but no film code set up.
        w->chargeGrid().setCell(1, col::FirstFilm, u"1.6"_s);
        w->chargeGrid().setCell(1, col::FirstFilm + 6, u"1"_s);
        ModalScript modals;
        QStringList shown;
        modals.on<frmFilms>([&](frmFilms &f) {
            for (int r = 1; r <= 8; ++r) {
                shown << f.grdTable->TextMatrix(r, 0) + u'|' + f.grdTable->TextMatrix(r, 2);
            }
            typeCount(f, 2, u"3"_s);
            // Row 8 has no cell in the exam line, so the 4 typed there must not turn up in the
            // seven values read back.
            typeCount(f, 8, u"4"_s);
            (ok ? f.cmdSave : f.cmdClose)->click();
        });
        w->grdTable->setCol(col::Code);
        w->cmdFilm_Click();
        // Each text is code and count. Rows past the three films have no code, and row 8 has no
        // count either.
        EXPECT_EQ(shown,
                  (QStringList{
                      u"1|2"_s, u"2|0"_s, u"3|0"_s, u"|0"_s, u"|0"_s, u"|0"_s, u"|1"_s, u"|"_s}));
        EXPECT_EQ(line(*w, 1, kFilmColumns),
                  (QStringList{u"2"_s, u"3"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s}));
    }
}

TEST_P(frmFilmsFromOutPatientTest, AtFentaCancelAsksForAFilmFirst)
{
    gSiteCode = u"FENTA"_s;
    auto w = open(u"26030001B"_s);
    ModalScript modals;
    PromptScript prompts;
    prompts.expect(u"You have to enter the film sizes."_s);
    bool stayedOpen = false;
    modals.on<frmFilms>([&](frmFilms &f) {
        f.cmdClose->click();
        // Read inside the handler, between the two clicks: the first Cancel has no film count and
        // only prompts, the second follows a typed 2 and closes.
        stayedOpen = f.isLoaded();
        typeCount(f, 1, u"2"_s);
        f.cmdClose->click();
    });
    w->grdTable->setCol(col::Code);
    w->cmdFilm_Click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(line(*w, 1, kFilmColumns),
              (QStringList{u"2"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmFilmsFromOutPatientTest);

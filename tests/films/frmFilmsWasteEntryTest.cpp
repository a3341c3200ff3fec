// The films-wasted dialog: its layouts, the stock lines of kind "CC" at the one
// site that records wasted films, and no Save where nothing would be recorded.
#include "films/frmFilmsWasteEntry.h"

#include "FilmsFixture.h"
#include "films/FilmCellEditor.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

using filmstest::typeCount;

namespace {

const QString kNotRecorded = u"Wasted films are not recorded at this site."_s;

class frmFilmsWasteEntryTest : public filmstest::FilmsTest
{
protected:
    std::unique_ptr<frmFilmsWasteEntry> open(const QString &requestNum)
    {
        auto w = std::make_unique<frmFilmsWasteEntry>();
        w->RequestNum = requestNum;
        w->load();
        return w;
    }
};

TEST_P(frmFilmsWasteEntryTest, JuxPostsEightLinesOfKindCC)
{
    gSiteCode = u"JUX"_s;
    requireAdministrator();
    ModalScript modals;
    modals.on<components::LoginDialog>(&FilmsTest::signIn);
    addRequest(u"XR-1"_s, {u" 4"_s});
    auto w = open(u"XR-1"_s);
    EXPECT_EQ(w->lblReference->objectName(), u"lblChargeSlip"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(0, 2), u"Wasted"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(1, 2), QString()); // the column starts empty
    typeCount(*w, 2, u"1.5"_s);
    w->cmdSave->click();
    EXPECT_TRUE(w->Valid);
    EXPECT_EQ(w->films(), (std::array<int, 8>{}));
    QStringList expected;
    for (int code = 1; code <= 8; ++code) {
        expected << u"CC|CC|H100|A200|"_s + QString::number(code) + u"|C-300|"_s
                        + (code == 2 ? u"1.5"_s : u"0"_s) + u"|165|A900"_s;
    }
    EXPECT_EQ(stockLines(), expected);
    EXPECT_EQ(storedFilms(u"XR-1"_s).first(), u" 4"_s); // used counts untouched
    EXPECT_EQ(trail(),
              u"Open Films Waste Entry Form; Click Save and Exit Films Waste Entry Form; "
              u"Exit Films Waste Entry Form; "_s);
}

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

// The result form formats window played as a clerk: the format frame's states,
// an exam linked to a format and read back by the worklist, new formats and
// their refusals, the update of a shared format, and the trail it leaves.
#include "buildfiles/frmBuildFormFormats.h"
#include "buildfiles/frmSearchFormFormats.h"

#include "BuildListsFixture.h"
#include "KeyTyping.h"
#include "buildfiles/FormFormats.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "worklist/WorklistData.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include <atomic>

using namespace Qt::StringLiterals;
using buildfilestest::pressEnter;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

const QString kSaved = u"Saving Completed."_s;

class frmBuildFormFormatsTest : public buildliststest::BuildListsTest
{
protected:
    void SetUp() override
    {
        BuildListsTest::SetUp();
        db().execute(u"INSERT INTO radiology.tbRadioFormFormats (FormType, FormDescription,"
                     u" Active, RevenueID) VALUES ('CHST', 'CHEST FORM', '1', 'XR'),"
                     u" ('OLDF', 'OLD FORM', '0', 'XR'), ('CTF', 'CT FORM', '1', 'CT'),"
                     u" ('SHR', 'SHARED FORM', '1', NULL)"_s);
    }

    // The format frame as the state table describes it.
    struct FrameState
    {
        bool frameShown;
        bool entryEnabled;
        bool codeEnabled;
        QString code;
        bool active;
        bool addEnabled;
        bool save2Enabled;
        bool updateShown;
        bool operator==(const FrameState &) const = default;
    };
    static FrameState state(const frmBuildFormFormats &w)
    {
        return {!w.fmeAdd->isHidden(),
                w.fraAddFormat->isEnabled(),
                w.txtNewFormatID->isEnabledTo(w.fraAddFormat),
                w.txtNewFormatID->text(),
                w.chkActive->Value() == forms::vbChecked,
                w.cmdAdd->isEnabled(),
                w.cmdSave2->isEnabled(),
                !w.cmdUpdate->isHidden()};
    }
    static int listRow(const frmBuildFormFormats &w, const QString &code)
    {
        for (int row = 1; row < w.grdExam->Rows(); ++row) {
            if (w.grdExam->TextMatrix(row, 2) == code) {
                return row;
            }
        }
        return -1;
    }
    std::optional<std::pair<QString, QString>> stored(const QString &code)
    {
        const auto row = db().first(u"SELECT FormDescription, Active FROM"
                                    u" radiology.tbRadioFormFormats WHERE FormType = ?"_s,
                                    {code});
        if (!row) {
            return std::nullopt;
        }
        return std::pair((*row)[0].toText(), (*row)[1].toText());
    }
};

} // namespace

// Every action of the format frame, played in turn, leaves the states of the
// table; the list holds the section's and the shared formats, inactive ones
// too, never another section's.
TEST_P(frmBuildFormFormatsTest, FormatFrameStatesAcrossTheActions)
{
    frmBuildFormFormats w;
    w.load();
    struct Step
    {
        const char *name;
        std::function<void()> act;
        FrameState expected;
    };
    PromptScript prompts;
    const Step steps[] = {
        {"opening", [] {}, {false, true, true, {}, false, true, true, false}},
        {"F10",
         [&] {
             int key = forms::vbKeyF1 + 9;
             w.Form_KeyDown(key, 0);
         },
         {true, true, true, {}, false, true, true, false}},
        {"New Format", [&] { w.cmdView->click(); }, {true, false, true, {}, false, true, false, false}},
        {"Add", [&] { w.cmdAdd->click(); }, {true, true, true, {}, true, false, true, false}},
        {"Save of a new format",
         [&] {
             w.txtNewFormatID->setText(u"ABD"_s);
             w.txtNewFormat->setText(u"ABDOMEN FORM"_s);
             prompts.expect(kSaved);
             w.cmdSave2->click();
         },
         {true, false, true, {}, false, true, false, false}},
        {"click on a format",
         [&] {
             w.grdExam->setRow(listRow(w, u"OLDF"_s));
             w.grdExam_Click();
         },
         {true, true, false, u"OLDF"_s, false, true, false, true}},
        {"Update",
         [&] {
             w.chkActive->setValue(forms::vbChecked);
             prompts.expect(kSaved);
             w.cmdUpdate->click();
         },
         {true, false, false, {}, false, true, false, false}},
        {"Cancel", [&] { w.cmdCancel->click(); }, {false, false, false, {}, false, true, false, false}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(state(w), s.expected);
    }
    EXPECT_EQ(prompts.pending(), 0);
    EXPECT_EQ(stored(u"ABD"_s), std::pair(u"ABDOMEN FORM"_s, u"1"_s));
    EXPECT_EQ(db().scalar(u"SELECT RevenueID FROM radiology.tbRadioFormFormats"
                          u" WHERE FormType = 'ABD'"_s)
                  .toText(),
              u"XR"_s);
    EXPECT_EQ(stored(u"OLDF"_s), std::pair(u"OLD FORM"_s, u"1"_s));
    for (const QString &code : {u"ABD"_s, u"CHST"_s, u"OLDF"_s, u"SHR"_s}) {
        EXPECT_GT(listRow(w, code), 0) << code.toStdString();
    }
    EXPECT_EQ(listRow(w, u"CTF"_s), -1);
    EXPECT_EQ(w.grdExam->ColWidth(5), 0) << "the active flag is not shown";

    w.unload();
    EXPECT_EQ(trail(),
              u"Open BUILD FILE: Result Form Formats; Click Save new format: ABDOMEN FORM; "
              u"Click Update format: OLD FORM; Cancel BUILD FILE: Result Form Formats; "
              u"Exit BUILD FILE: Result Form Formats; "_s);
}

// The clerk finds an exam, picks a format and saves the link; the worklist's
// look-up reads it. Another exam clears the format boxes whichever way it is
// found, so it is never saved with the format shown before; the exam found
// last is remembered over a closing of the window.
TEST_P(frmBuildFormFormatsTest, LinkSavedAndReadByTheWorklist)
{
    frmBuildFormFormats w;
    w.load();
    w.txtExamID->setText(u"XR01"_s);
    pressEnter(w.txtExamID);
    EXPECT_EQ(w.txtExam->text(), u"CHEST PA"_s);
    EXPECT_EQ(w.txtFormatID->text(), QString());

    ModalScript modals;
    modals.on<frmSearchFormFormats>([](frmSearchFormFormats &list) {
        ASSERT_EQ(list.Criteria, u"FORMATS"_s);
        list.cmdSelect_Click();
    });
    w.txtFormatID->setText(u"CH"_s);
    w.cmdFormat->click();
    EXPECT_EQ(w.txtFormatID->text(), u"CHST"_s);
    EXPECT_EQ(w.txtFormat->text(), u"CHEST FORM"_s);
    PromptScript prompts;
    prompts.expect(u"Record Saved."_s);
    w.cmdSave->click();
    EXPECT_EQ(worklist::resultFormatCode(db(), u"XR"_s, u"XR01"_s), u"CHST"_s);

    struct Case
    {
        const char *name;
        QString exam;
        bool byEnter;
        QString formatCode, formatName;
    };
    const Case cases[] = {
        {"another exam by Enter", u"XR02"_s, true, {}, {}},
        {"the linked exam by Enter", u"XR01"_s, true, u"CHST"_s, u"CHEST FORM"_s},
        {"another exam by the button", u"XR02"_s, false, {}, {}},
        {"the linked exam by the button", u"XR01"_s, false, u"CHST"_s, u"CHEST FORM"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w.txtExamID->setText(c.exam);
        if (c.byEnter) {
            pressEnter(w.txtExamID);
        } else {
            w.cmdSearch->click();
        }
        EXPECT_EQ(w.txtFormatID->text(), c.formatCode);
        EXPECT_EQ(w.txtFormat->text(), c.formatName);
    }

    // The save says what is missing and links nothing.
    w.txtExamID->setText(u"XR02"_s);
    pressEnter(w.txtExamID);
    prompts.expect(u"No Format Selected"_s);
    w.cmdSave->click();
    w.txtExamID->clear();
    w.txtFormatID->setText(u"CHST"_s);
    prompts.expect(u"No Exam Selected"_s);
    w.cmdSave->click();
    EXPECT_EQ(worklist::resultFormatCode(db(), u"XR"_s, u"XR02"_s), QString());

    // An exam the price list does not hold is refused with the reason, not
    // reported saved.
    w.txtExamID->setText(u"XR99"_s);
    prompts.expectContaining(u"price list does not hold this exam"_s);
    w.cmdSave->click();
    EXPECT_EQ(prompts.shown().size(), 4);
    EXPECT_EQ(w.txtExamID->text(), u"XR99"_s);
    w.unload();

    frmBuildFormFormats again;
    again.load();
    again.txtExamID->setText(u"NOSUCH"_s);
    pressEnter(again.txtExamID);
    EXPECT_EQ(again.txtExamID->text(), u"XR02"_s);
    EXPECT_EQ(again.txtExam->text(), u"SKULL AP"_s);
    EXPECT_EQ(prompts.pending(), 0);
}

// A link takes only a format the section may use: its own, active or not,
// and one of every section, as its pick list offers them. Another section's
// format, or a code that is no format, is refused with the reason and the
// exam keeps the format it had, whoever calls the save.
TEST_P(frmBuildFormFormatsTest, ALinkTakesOnlyAFormatOfTheSection)
{
    frmBuildFormFormats w;
    w.load();
    w.txtExamID->setText(u"XR01"_s);
    pressEnter(w.txtExamID);
    ASSERT_EQ(w.txtExam->text(), u"CHEST PA"_s);

    struct Case
    {
        const char *name;
        QString typed;
        QString linked; // the exam's format after the save
        bool refused;
    };
    const Case cases[] = {
        {"the section's format", u"CHST"_s, u"CHST"_s, false},
        {"a code that is no format", u"NOPE"_s, u"CHST"_s, true},
        {"another section's format", u"CTF"_s, u"CHST"_s, true},
        {"the section's inactive format", u"OLDF"_s, u"OLDF"_s, false},
        {"a format of every section, typed with blanks", u" SHR "_s, u"SHR"_s, false},
        {"the section's format typed in small letters", u"chst"_s, u"CHST"_s, false},
    };
    PromptScript prompts;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w.txtFormatID->setText(c.typed);
        if (c.refused) {
            prompts.expect(u"No result form format of this section has the code \""_s
                           + c.typed.trimmed() + u"\"."_s);
        } else {
            prompts.expect(u"Record Saved."_s);
        }
        w.cmdSave->click();
        EXPECT_EQ(prompts.pending(), 0);
        EXPECT_EQ(worklist::resultFormatCode(db(), u"XR"_s, u"XR01"_s), c.linked);
        EXPECT_EQ(w.txtFormatID->text(), c.typed) << "the box keeps what was typed";
    }

    EXPECT_THROW(FormFormats::saveLink(db(), u"XR"_s, u"XR02"_s, u"NOPE"_s), db::Error);
    EXPECT_EQ(worklist::resultFormatCode(db(), u"XR"_s, u"XR02"_s), QString());
}

// New formats: a code taken in any section is refused, blanks around a code
// are not kept, so the update finds it; the update of a format every section
// uses changes its one row.
TEST_P(frmBuildFormFormatsTest, NewFormatsRefusalsAndTheSharedUpdate)
{
    frmBuildFormFormats w;
    w.load();
    w.cmdView->click();
    struct Case
    {
        const char *name;
        QString code;
        QString message;
    };
    const Case cases[] = {
        {"code of another section", u"CTF"_s, u"Format Already Exist."_s},
        {"code of every section", u"SHR"_s, u"Format Already Exist."_s},
        {"listed code with blanks", u" CHST "_s, u"Format Already Exist."_s},
        {"new code with blanks", u"  LNG  "_s, kSaved},
    };
    PromptScript prompts;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w.cmdAdd->click();
        w.txtNewFormatID->setText(c.code);
        w.txtNewFormat->setText(u"LUNG FORM"_s);
        prompts.expect(c.message);
        w.cmdSave2->click();
    }
    EXPECT_EQ(stored(u"LNG"_s), std::pair(u"LUNG FORM"_s, u"1"_s)) << "Add ticks Active";
    EXPECT_EQ(stored(u"CTF"_s), std::pair(u"CT FORM"_s, u"1"_s));

    w.grdExam->setRow(listRow(w, u"SHR"_s));
    w.grdExam_Click();
    EXPECT_TRUE(w.chkActive->Value() == forms::vbChecked);
    w.txtNewFormat->setText(u"  SHARED FORM 2 "_s);
    w.chkActive->setValue(forms::vbUnchecked);
    prompts.expect(kSaved);
    w.cmdUpdate->click();
    EXPECT_EQ(stored(u"SHR"_s), std::pair(u"SHARED FORM 2"_s, u"0"_s));
    EXPECT_EQ(count(u"radiology.tbRadioFormFormats"_s), 5);
    EXPECT_EQ(prompts.pending(), 0);
}

// Two workstations adding the same new codes at once: each code is stored
// once, and the workstation that lost the race is told it exists.
TEST_P(frmBuildFormFormatsTest, TwoWorkstationsAddingOneCodeStoreItOnce)
{
    const QString location = sharedLocation();
    constexpr int kRounds = 15;
    std::atomic<int> stored = 0;
    std::atomic<int> refused = 0;
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int which, int round) {
            const QString code = u"R"_s + QString::number(round);
            if (FormFormats::addFormat(c, code, u"FORM "_s + QString::number(which), u"XR"_s, true)) {
                ++stored;
            } else {
                ++refused;
            }
        }));
    EXPECT_EQ(stored.load(), kRounds);
    EXPECT_EQ(refused.load(), kRounds);
    auto check = db::Connection::open(location);
    EXPECT_EQ(check->scalar(u"SELECT COUNT(*) FROM radiology.tbRadioFormFormats"
                            u" WHERE FormType LIKE 'R%'"_s)
                  .toInt(),
              kRounds);
}

RIS_INSTANTIATE_DB_TEST(frmBuildFormFormatsTest);

// The coded-interpretation build window played on both engines: the stored text
// round trip into result entry's coded template, the record commands in every
// order, the duplicate and empty codes, a save over another workstation's
// change, the procedures' argument positions, the result-table template, the
// editor's save rule and page counter, the exam look-up and the printed list.
#include "buildfiles/frmInterpretBuild.h"

#include "ReportTestSupport.h"
#include "components/RadioSearch.h"
#include "data/frmReport.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/aids/FormattingBar.h"
#include "results/aids/ResultHistory.h"
#include "results/aids/clsRTFtable.h"
#include "results/aids/frmTables.h"
#include "results/entry/ResultText.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/TextLengthRule.h"
#include "support/forms/TemporarySettings.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

// The exam look-up as the clerk answers it: the kind asked is kept, and the
// record of that kind gets the exam.
class PickingExamSearch : public components::clsCodeSearch
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(QString &criteria, int kind) override
    {
        asked << criteria + u'|' + QString::number(kind);
        XRayExamRecord.ResultCode = u"101"_s;
        XRayExamRecord.XRAYExam = u"CHEST PA"_s;
        UltraSoundRecord.ResultCode = u"201"_s;
        UltraSoundRecord.ULTRAExam = u"WHOLE ABDOMEN"_s;
        return true;
    }
    QStringList asked;
};

const QString kSaved = u"The entry has been saved."_s;
const QString kStoredChest = u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                             u"The heart isn`t enlarged.\\par}"_s;

class InterpretBuildTest : public reportdata::ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        useProgramReports();
        testsupport::Fixture(db()).hospital(u"TEST"_s).standardSection(u"XRAY"_s).standardSection(
            u"ULTRA"_s);
        gRevenueID = u"XR"_s;
        gGtype = u"1"_s;
        gSectionForm = u"XRAY"_s;
        gSectionName = u"X-RAY"_s;
        db().execute(u"INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate,"
                     u" Remarks) VALUES ('EMP01', ?, '')"_s,
                     {db().serverDateTime()});
        db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description,"
                     u" SectionID, Status) VALUES ('XR', '101', 'CHEST PA', 'XR', 'A')"_s);
        db().execute(
            u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code, Description,"
            u" SectionID, Interpretation, Normal, ExamCode, RadCode, Gender, Equipment)"
            u" VALUES ('XR', 'XN01', 'NORMAL CHEST', 'XR', ?, '1', '101', '', 'F', 'CR 1')"_s,
            {kStoredChest});
        gDirodovSearch = std::make_unique<components::RadioSearch>();
        auto exams = std::make_unique<PickingExamSearch>();
        m_exams = exams.get();
        gCodeSearch = std::move(exams);
    }

    void TearDown() override
    {
        m_window.reset();
        ReportFixture::TearDown();
    }

    frmInterpretBuild &window()
    {
        if (!m_window) {
            m_window = std::make_unique<frmInterpretBuild>();
            m_window->load();
        }
        return *m_window;
    }

    // Opens the code through the list, as Enter on its row does.
    void edit(const QString &code)
    {
        auto &w = window();
        w.txtSearch->setText(code);
        w.LoadInterpretationList();
        w.grdTable->setRow(1);
        w.cmdEdit_Click();
    }

    QString stored(const QString &code)
    {
        return db()
            .scalar(u"SELECT Interpretation FROM radiology.tbRadInterpretations"
                    u" WHERE RevenueID = 'XR' AND code = ?"_s,
                    {code})
            .toText();
    }

    int count(const QString &sql, const QVariantList &args = {})
    {
        return int(db().scalar(sql, args).toInt());
    }

    QStringList audits()
    {
        QStringList out;
        for (const auto &row :
             db().select(u"SELECT Action FROM build_file.tbLogUserUpdate ORDER BY LogID"_s)) {
            out << row[0].toText();
        }
        return out;
    }

    std::unique_ptr<frmInterpretBuild> m_window;
    PickingExamSearch *m_exams = nullptr;
};

// ---- the stored text

// The text a radiologist types keeps every character through the save, and
// result entry's coded-template command puts the same text and table in.
TEST_P(InterpretBuildTest, StoredTextRoundTripsIntoResultEntry)
{
    auto &w = window();
    w.cmdNew_Click();
    w.txtCode->setText(u"XT01"_s);
    w.txtDescription->setText(u"TEMPERATURE"_s);
    w.txtInterpretation->setText(u"Body 37° café 5 µm it's "_s);
    w.txtInterpretation->moveCursor(QTextCursor::End);
    w.txtInterpretation->setSelBold(true);
    w.txtInterpretation->insertPlainText(u"BOLD"_s);
    m_modals.on<frmTables>([](frmTables &t) { t.cmdOkay_Click(); });
    w.cmdInsert_Click();
    m_prompts.expect(u"The entry has been saved."_s);
    w.cmdSave_Click();

    const QString rtf = stored(u"XT01"_s);
    EXPECT_TRUE(rtf.contains(u"it`s"_s)) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(u"\\`"_s)) << rtf.toStdString();
    EXPECT_EQ(rtf.count(u'`'), 1) << rtf.toStdString();

    // Opened again, the editor shows the apostrophe.
    edit(u"XT01"_s);
    EXPECT_TRUE(w.txtInterpretation->Text().contains(u"Body 37° café 5 µm it's BOLD"_s))
        << w.txtInterpretation->Text().toStdString();

    // Result entry's template command.
    const auto text = ResultTemplates::TemplateText(db(), u"XT01"_s, u"XR"_s);
    ASSERT_TRUE(text);
    richtext::RichTextBox result;
    result.setSelRTF(ResultText::unescapeRtf(*text));
    EXPECT_TRUE(result.Text().contains(u"Body 37° café 5 µm it's BOLD"_s))
        << result.Text().toStdString();
    QTextCursor at(result.document());
    at.setPosition(int(result.Text().indexOf(u"BOLD"_s)) + 1);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    int tables = 0;
    for (QTextBlock b = result.document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        if (QTextTable *t = c.currentTable(); t && c.position() == t->firstPosition()) {
            EXPECT_EQ(t->rows(), 2);
            EXPECT_EQ(t->columns(), 2);
            ++tables;
        }
    }
    EXPECT_EQ(tables, 1);
}

// A character 236 right before a line feed goes with it when a text is opened;
// elsewhere both stay. Closing asks before a changed text is thrown away.
TEST_P(InterpretBuildTest, LineMarksGoAndClosingAsksForChangedText)
{
    db().execute(u"UPDATE radiology.tbRadInterpretations SET Interpretation = ?"_s,
                 {QString(u"{\\rtf1 one\u00EC\ntwo \u00EC three\n four\\par}"_s)});
    auto &w = window();
    edit(u"XN01"_s);
    EXPECT_EQ(w.txtInterpretation->Text().trimmed(), u"onetwo \u00EC three four"_s);

    int cancel = 0;
    w.Form_QueryUnload(cancel, 0); // nothing typed: no question
    EXPECT_EQ(cancel, 0);
    w.txtInterpretation->insertPlainText(u"more "_s);
    m_prompts.expect(u"Discard the changes?"_s, forms::vbNo);
    w.Form_QueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 1);
}

// A typed interpretation is given up by every road that leaves the open
// record (a switch of section, New, Edit, a double-click or Enter on a row of
// the list) only when the user says so: No keeps the section, the record and
// the text.
TEST_P(InterpretBuildTest, TheInterpretationWindowAsksOnEveryRoadThatLeavesTheRecord)
{
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG'"_s);
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                 u" OriginalDepartment) VALUES ('EMP01', 'CLERK', 'ONE', 'IMG')"_s);
    gUnifiedSections = true;
    auto &w = window();
    int xray = -1;
    int other = -1;
    for (const int i : w.optDepartment.indexes()) {
        if (w.optDepartment(i).isHidden()) {
            continue;
        }
        if (w.optDepartment(i).text() == u"XR"_s) {
            xray = i;
        } else if (other < 0) {
            other = i;
        }
    }
    ASSERT_GE(xray, 0);
    ASSERT_GE(other, 0);
    ASSERT_TRUE(w.optDepartment(xray).Value());
    struct Road
    {
        const char *name;
        std::function<void()> leave;
        std::function<bool()> gone; // the record was given up
    };
    // The record opened again from the list, as stored.
    const auto reopened = [&] {
        return w.txtCode->Text() == u"XN01"_s && !w.txtInterpretation->Text().contains(u"more "_s);
    };
    const Road roads[] = {
        {"New", [&] { w.cmdNew->click(); }, [&] { return w.txtCode->Text() == u"NEW"_s; }},
        {"section switch",
         [&] { w.optDepartment(other).click(); },
         [&] { return gRevenueID != u"XR"_s && w.txtCode->Text().isEmpty(); }},
        {"Edit", [&] { w.cmdEdit->click(); }, reopened},
        {"a double-click on a row", [&] { w.grdTable_DblClick(); }, reopened},
        {"Enter on a row",
         [&] {
             int key = forms::vbKeyReturn;
             w.grdTable_KeyPress(key);
         },
         reopened},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        edit(u"XN01"_s);
        w.txtInterpretation->insertPlainText(u"more "_s);
        m_prompts.expect(u"Discard the changes?"_s, forms::vbNo);
        road.leave();
        EXPECT_EQ(gRevenueID, u"XR"_s);
        EXPECT_TRUE(w.optDepartment(xray).Value());
        EXPECT_EQ(w.txtCode->Text(), u"XN01"_s);
        EXPECT_TRUE(w.txtInterpretation->Text().contains(u"more "_s));

        m_prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        road.leave();
        EXPECT_TRUE(road.gone());
        EXPECT_EQ(m_prompts.pending(), 0);
        if (gRevenueID != u"XR"_s) {
            w.optDepartment(xray).click(); // nothing typed: no question
        }
        ASSERT_EQ(gRevenueID, u"XR"_s);
    }
}

// What a save writes (the text with its formatting, the description) is given
// up by Edit, the window's X and File > Open only when the user says so: a
// word made bold or a description changed alone is a change, and Open asks
// before the file's text replaces the typed one. No keeps it all.
TEST_P(InterpretBuildTest, TheInterpretationWindowAsksAboutEverythingASaveWrites)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u"chest.rtf"_s);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("{\\rtf1\\ansi From the file.\\par}");
    }
    auto &w = window();
    struct Change
    {
        const char *name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"words typed", [&] { w.txtInterpretation->insertPlainText(u"more "_s); }},
        {"a word made bold",
         [&] {
             w.txtInterpretation->setSelStart(0);
             w.txtInterpretation->setSelLength(3);
             w.txtInterpretation->setSelBold(true);
         }},
        {"the description", [&] { w.txtDescription->setText(u"NORMAL CHEST PA"_s); }},
    };
    QString openedRtf; // the stored record as Edit opens it
    struct Road
    {
        const char *name;
        std::function<void()> leave;
        std::function<bool()> gone; // what was shown was given up
    };
    int cancel = 0;
    const Road roads[] = {
        {"Edit",
         [&] { w.cmdEdit->click(); },
         [&] {
             return w.txtDescription->Text() == u"NORMAL CHEST"_s
                    && w.txtInterpretation->TextRTF() == openedRtf;
         }},
        {"the window's X",
         [&] {
             cancel = 0;
             w.Form_QueryUnload(cancel, forms::vbFormControlMenu);
         },
         [&] { return cancel == 0; }},
        {"File > Open",
         [&] {
             m_dialogs.expectOpen(file);
             w.open_Click();
         },
         [&] { return w.txtInterpretation->Text().trimmed() == u"From the file."_s; }},
    };
    for (const auto &change : changes) {
        for (const auto &road : roads) {
            SCOPED_TRACE(std::string(change.name) + ", " + road.name);
            w.ClearEntry();
            edit(u"XN01"_s);
            openedRtf = w.txtInterpretation->TextRTF();
            change.make();
            const QString shownRtf = w.txtInterpretation->TextRTF();
            const QString shownDescription = w.txtDescription->Text();

            m_prompts.expect(u"Discard the changes?"_s, forms::vbNo);
            road.leave();
            EXPECT_FALSE(road.gone());
            EXPECT_EQ(w.txtInterpretation->TextRTF(), shownRtf);
            EXPECT_EQ(w.txtDescription->Text(), shownDescription);

            m_prompts.expect(u"Discard the changes?"_s, forms::vbYes);
            road.leave();
            EXPECT_TRUE(road.gone());
            EXPECT_EQ(m_prompts.pending(), 0);
        }
    }
    // Nothing changed: no road asks.
    w.ClearEntry();
    edit(u"XN01"_s);
    m_dialogs.expectOpen(file);
    w.open_Click();
    EXPECT_EQ(w.txtInterpretation->Text().trimmed(), u"From the file."_s);
    EXPECT_EQ(m_dialogs.pending(), 0);
}

// An interpretation stored too large for the reader opens as its own record
// with a plain word in the editor that its text is there, and no error box:
// the word is never saved as its text, and a text typed anew in its place is
// saved over it (the record opened is the one saved, not the one before it).
TEST_P(InterpretBuildTest, ATooLargeInterpretationIsSaidPlainlyAndOpensAsItsOwnRecord)
{
    const QString huge = u"{\\rtf1 "_s + QString(33 * 1024 * 1024, u'x') + u'}';
    db().execute(u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code, Description,"
                 u" SectionID, Interpretation, Normal, ExamCode, RadCode, Gender, Equipment)"
                 u" VALUES ('XR', 'XB01', 'BIG CHEST', 'XR', ?, '1', '101', '', 'F', '')"_s,
                 {huge});
    auto &w = window();
    edit(u"XN01"_s);
    edit(u"XB01"_s);
    EXPECT_EQ(m_prompts.pending(), 0);
    ASSERT_EQ(w.txtCode->Text(), u"XB01"_s);
    EXPECT_EQ(w.txtDescription->Text(), u"BIG CHEST"_s);
    EXPECT_EQ(w.txtInterpretation->Text().trimmed(),
              u"This reading is stored, but it is too large to be shown here: it takes 33.0 MB,"
              u" and a reading shown here can take at most 32.0 MB."_s);

    w.txtDescription->setText(u"BIG CHEST PA"_s);
    m_prompts.expect(u"The stored text of this interpretation is too large to be read, and it"
                     u" was not saved. Type its text anew in place of the notice, or delete it."_s);
    w.cmdSave->click();
    EXPECT_EQ(stored(u"XB01"_s).size(), huge.size());

    w.txtInterpretation->setText(u"Normal chest."_s);
    m_prompts.expect(kSaved);
    w.cmdSave->click();
    EXPECT_EQ(m_prompts.pending(), 0);
    EXPECT_TRUE(stored(u"XB01"_s).contains(u"Normal chest."_s));
    EXPECT_EQ(db().scalar(u"SELECT Description FROM radiology.tbRadInterpretations"
                          u" WHERE code = 'XB01'"_s)
                  .toText(),
              u"BIG CHEST PA"_s);
}

// ---- the record commands

struct ModeCase
{
    const char *name;
    QStringList steps;    // New, Edit, Save, Cancel, Delete, No (the delete answered No)
    QStringList messages; // every box shown, in order
    QStringList audits;
    bool xn01Left;    // the opened row still there
    QString xn01Text; // its description afterwards
    bool newRow;      // the new code's row written
};

const QString kSelectFirst = u"Please select an interpretation first."_s;
const QString kSureDelete = u"Are you sure to Delete the Coded Result? "_s;
const QString kDeleted = u"Record Successfully Deleted!"_s;
const QString kNotSaved = u"Current entry will not be saved! Do you want to continue?"_s;

const ModeCase kModeCases[] = {
    {"new, save inserts",
     {u"New"_s, u"Save"_s},
     {kSaved},
     {u"SAVE NEW INTERPRETATION"_s},
     true,
     u"NORMAL CHEST"_s,
     true},
    {"edit, save updates",
     {u"Edit"_s, u"Save"_s},
     {kSaved},
     {u"SAVE EDITED INTERPRETATION"_s},
     true,
     u"CHANGED"_s,
     false},
    {"save without new or edit saves nothing",
     {u"Save"_s},
     {kSelectFirst},
     {},
     true,
     u"NORMAL CHEST"_s,
     false},
    {"new, cancel, save: no record open",
     {u"New"_s, u"Cancel"_s, u"Save"_s},
     {kNotSaved, kSelectFirst},
     {},
     true,
     u"NORMAL CHEST"_s,
     false},
    {"edit, save, save: the second finds no record",
     {u"Edit"_s, u"Save"_s, u"Save"_s},
     {kSaved, kSelectFirst},
     {u"SAVE EDITED INTERPRETATION"_s},
     true,
     u"CHANGED"_s,
     false},
    {"edit, delete removes and audits",
     {u"Edit"_s, u"Delete"_s},
     {kSureDelete, kDeleted},
     {u"DELETE INTERPRETATION XN01"_s},
     false,
     {},
     false},
    {"edit, delete, delete: the second finds no record",
     {u"Edit"_s, u"Delete"_s, u"Delete"_s},
     {kSureDelete, kDeleted, kSelectFirst},
     {u"DELETE INTERPRETATION XN01"_s},
     false,
     {},
     false},
    {"edit, delete answered No",
     {u"Edit"_s, u"No"_s},
     {kSureDelete},
     {},
     true,
     u"NORMAL CHEST"_s,
     false},
    {"new, delete: nothing saved to delete",
     {u"New"_s, u"Delete"_s},
     {kSelectFirst},
     {},
     true,
     u"NORMAL CHEST"_s,
     false},
    {"edit, cancel, delete",
     {u"Edit"_s, u"Cancel"_s, u"Delete"_s},
     {kNotSaved, kSelectFirst},
     {},
     true,
     u"NORMAL CHEST"_s,
     false},
    {"edit, save, delete",
     {u"Edit"_s, u"Save"_s, u"Delete"_s},
     {kSaved, kSelectFirst},
     {u"SAVE EDITED INTERPRETATION"_s},
     true,
     u"CHANGED"_s,
     false},
};

TEST_P(InterpretBuildTest, ModeTable)
{
    for (const auto &c : kModeCases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
        db().execute(u"DELETE FROM radiology.tbRadInterpretations WHERE code <> 'XN01'"_s);
        db().execute(u"DELETE FROM radiology.tbRadInterpretations WHERE code = 'XN01'"_s);
        db().execute(u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code, Description,"
                     u" Interpretation, Normal) VALUES ('XR', 'XN01', 'NORMAL CHEST', ?, '1')"_s,
                     {kStoredChest});
        m_window.reset();
        auto &w = window();
        forms::test::PromptScript prompts;
        for (const QString &m : c.messages) {
            const bool asks = m == kSureDelete || m == kNotSaved;
            prompts.expect(m,
                           !asks                                           ? forms::vbOK
                           : c.steps.contains(u"No"_s) && m == kSureDelete ? forms::vbNo
                                                                           : forms::vbYes);
        }
        for (const QString &step : c.steps) {
            if (step == u"New"_s) {
                w.cmdNew_Click();
                w.txtCode->setText(u"XN09"_s);
                w.txtInterpretation->setText(u"New text"_s);
            } else if (step == u"Edit"_s) {
                edit(u"XN01"_s);
                w.txtDescription->setText(u"CHANGED"_s);
            } else if (step == u"Save"_s) {
                w.cmdSave_Click();
            } else if (step == u"Cancel"_s) {
                w.cmdCancel_Click();
            } else {
                w.cmdDelete_Click(); // "No" answers its question No
            }
        }
        EXPECT_EQ(prompts.texts(), c.messages);
        EXPECT_EQ(audits(), c.audits);
        const auto xn01 = db().first(u"SELECT Description FROM radiology.tbRadInterpretations"
                                     u" WHERE code = 'XN01'"_s);
        EXPECT_EQ(xn01.has_value(), c.xn01Left);
        if (xn01) {
            EXPECT_EQ((*xn01)[0].toText(), c.xn01Text);
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadInterpretations"
                        u" WHERE code = 'XN09'"_s),
                  c.newRow ? 1 : 0);
        // A record stays open only while no Save, Cancel or Delete has closed it.
        const bool refusedLast
            = c.steps.last() == u"No"_s || c.steps == QStringList{u"New"_s, u"Delete"_s};
        EXPECT_EQ(w.RecordOpen(), refusedLast);
    }
}

// A code the section holds is refused on leaving the box and at Save, in any
// case; an empty code too; and the schema keeps section and code unique.
TEST_P(InterpretBuildTest, DuplicateAndEmptyCodesAreRefused)
{
    auto &w = window();
    struct Case
    {
        const char *name;
        QString code;
        QString onLeaving;
        QString atSave;
    };
    const Case cases[] = {
        {"the code itself", u"XN01"_s, u"Code already existed..."_s, u"Code already existed..."_s},
        {"lower case, blanks",
         u" xn01 "_s,
         u"Code already existed..."_s,
         u"Code already existed..."_s},
        {"empty", QString(), u"Please enter a valid code."_s, kSelectFirst},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            // The text typed for the case before is given up.
            m_prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        }
        w.cmdNew_Click();
        w.txtCode->setText(c.code);
        w.txtInterpretation->setText(u"Text"_s);
        m_prompts.expect(c.onLeaving);
        bool cancel = false;
        w.txtCode_Validate(cancel);
        EXPECT_TRUE(cancel);
        m_prompts.expect(c.atSave);
        w.cmdSave_Click();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadInterpretations"_s), 1);
    }
    EXPECT_ANY_THROW(db().execute(u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code)"
                                  u" VALUES ('XR', 'XN01')"_s));
}

// A save over a text another workstation changed since it was opened is
// refused, names who changed it, and keeps what the user typed.
TEST_P(InterpretBuildTest, SaveOverAnotherWorkstationsChangeIsRefused)
{
    auto &w = window();
    edit(u"XN01"_s);
    w.txtInterpretation->setText(u"My reading"_s);
    db().execute(u"UPDATE radiology.tbRadInterpretations SET Description = 'THEIRS',"
                 u" UpdatedBy = 'EMP99' WHERE code = 'XN01'"_s);
    m_prompts.expectContaining(u"was changed by EMP99 since you opened it"_s);
    w.cmdSave->click(); // through the window's error guard, as the user's click runs
    EXPECT_TRUE(w.RecordOpen());
    EXPECT_EQ(w.txtInterpretation->toPlainText(), u"My reading"_s);
    EXPECT_EQ(db().scalar(u"SELECT Description FROM radiology.tbRadInterpretations"_s).toText(),
              u"THEIRS"_s);
    EXPECT_TRUE(audits().isEmpty());
}

// ---- the procedures' argument positions

TEST_P(InterpretBuildTest, UpdateArgumentsAndTemplatePositionsReadBack)
{
    db().call(u"RADIOLOGY..spRadio_UpdateInterpret"_s,
              {u"XR"_s,
               u"xn01"_s,
               u"DESC"_s,
               u"SUB"_s,
               u"{\\rtf1 it`s}"_s,
               u"0"_s,
               u"101"_s,
               u"102"_s,
               u"D77"_s,
               u"M"_s});
    const auto row
        = db().first(u"SELECT Description, SectionID, Interpretation, Normal, ExamCode,"
                     u" RadCode, Gender, Equipment FROM radiology.tbRadInterpretations"_s);
    ASSERT_TRUE(row);
    QStringList got;
    for (int i = 0; i < 8; ++i) {
        got << (*row)[i].toText();
    }
    EXPECT_EQ(got,
              (QStringList{u"DESC"_s,
                           u"SUB"_s,
                           u"{\\rtf1 it`s}"_s,
                           u"0"_s,
                           u"102"_s,
                           u"D77"_s,
                           u"M"_s,
                           u"CR 1"_s}));
    EXPECT_EQ(
        db().call(u"RADIOLOGY..spRadio_UpdateInterpret"_s,
                  {u"XR"_s, u"NONE"_s, u""_s, u""_s, u""_s, u"1"_s, u""_s, u""_s, u""_s, u"N"_s})
            .first()[u"RowsChanged"_s]
            .toInt(),
        0);

    QVariantList values = {u"0"_s, u"XN01"_s, u"XR"_s};
    for (int i = 1; i <= 41; ++i) {
        values << QString(u"v"_s + QString::number(i));
    }
    db().call(u"RADIOLOGY..Radio_InterpretationTable"_s, values);
    values[3] = u"again"_s;
    db().call(u"RADIOLOGY..Radio_InterpretationTable"_s, values); // replaces, never adds
    const auto rows
        = db().call(u"RADIOLOGY..Radio_InterpretationTable"_s, {u"1"_s, u"XN01"_s, u"XR"_s});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()[u"FieldName1"_s].toText(), u"again"_s);
    for (int i = 2; i <= 13; ++i) {
        EXPECT_EQ(rows.first()[u"FieldName"_s + QString::number(i)].toText(),
                  u"v"_s + QString::number(i));
    }
    for (int i = 1; i <= 28; ++i) {
        EXPECT_EQ(rows.first()[16 + i].toText(), u"v"_s + QString::number(13 + i)) << i;
    }
}

// ---- the result-table template panel

TEST_P(InterpretBuildTest, ResultTableSavesReadsBackAndClearsAfterUpdate)
{
    auto &w = window();
    edit(u"XN01"_s);
    w.cmdResultTable_Click();
    ASSERT_FALSE(w.fraResultTable->isHidden());
    EXPECT_EQ(w.txtHead1->Text(), u"LEFT KIDNEY"_s); // nothing stored: the design texts
    for (int i = 0; i < 28; ++i) {
        w.txtResultGrid(i).setText(u"c"_s + QString::number(i));
    }
    w.txtFieldRow[6]->setText(u"Volume"_s);
    w.lblUpdate_Click();
    EXPECT_TRUE(w.fraResultTable->isHidden());
    EXPECT_TRUE(w.txtResultGrid(5).Text().isEmpty());
    const auto row
        = db().call(u"RADIOLOGY..Radio_InterpretationTable"_s, {u"1"_s, u"XN01"_s, u"XR"_s});
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row.first()[u"FieldName13"_s].toText(), u"Volume"_s);
    EXPECT_EQ(row.first()[u"FieldName1"_s].toText(), u"LEFT KIDNEY"_s);

    // Another code without a template shows nothing of the first.
    db().execute(u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code, Description,"
                 u" Interpretation, Normal) VALUES ('XR', 'XN02', 'SKULL', ?, '1')"_s,
                 {kStoredChest});
    m_prompts.expect(kNotSaved, forms::vbYes);
    w.cmdCancel_Click();
    edit(u"XN02"_s);
    w.cmdResultTable_Click();
    EXPECT_TRUE(w.txtHead1->Text().isEmpty());
    EXPECT_TRUE(w.txtResultGrid(27).Text().isEmpty());
    w.lblCancelNoResult_Click();

    // The first code's cells come back into the same boxes, row by row.
    m_prompts.expect(kNotSaved, forms::vbYes);
    w.cmdCancel_Click();
    edit(u"XN01"_s);
    w.cmdResultTable_Click();
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(w.txtResultGrid(i).Text(), u"c"_s + QString::number(i));
    }
}

// ---- the editor

TEST_P(InterpretBuildTest, SaveFollowsTheTextAndTheCounterCountsPages)
{
    auto &w = window();
    EXPECT_FALSE(w.cmdSave->isEnabled());
    w.txtInterpretation->insertPlainText(u"a"_s);
    EXPECT_TRUE(w.cmdSave->isEnabled());
    w.txtInterpretation->clear();
    EXPECT_FALSE(w.cmdSave->isEnabled());

    QStringList lines;
    for (int i = 0; i < 100; ++i) {
        lines << u"line"_s;
    }
    w.txtInterpretation->setText(lines.join(u'\n'));
    struct Case
    {
        const char *setting; // nullptr: none stored
        int line;
        QString page;
    };
    const Case cases[] = {
        {nullptr, 0, u"1"_s},
        {nullptr, 42, u"1"_s},
        {nullptr, 43, u"1"_s},
        {nullptr, 44, u"2"_s},
        {nullptr, 86, u"2"_s},
        {nullptr, 87, u"3"_s},
        {"0", 44, u"2"_s},
        {"abc", 87, u"3"_s},
        {"10", 11, u"2"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + (c.setting ? c.setting : ""));
        store::SaveSetting(u"TORVIKRADIOLOGY"_s,
                           u"RESULTENTRY"_s,
                           u"TOTALLINEBREAKSPERPAGE"_s,
                           c.setting ? QString::fromLatin1(c.setting) : QString());
        w.txtInterpretation->setSelStart(c.line * 5);
        w.txtInterpretation_SelChange();
        EXPECT_EQ(w.lblLineBreaks->text(), QString::number(c.line));
        EXPECT_EQ(w.lblPageNum->text(), c.page);
    }
}

// The inserted 2 x 2 table with the dialog's defaults is the builder's exact
// text: centred, each column 3500 twips.
TEST_P(InterpretBuildTest, DefaultTableIsTheBuildersText)
{
    auto &w = window();
    m_modals.on<frmTables>([](frmTables &t) { t.cmdOkay_Click(); });
    w.cmdInsert_Click();
    EXPECT_EQ(w.txtInterpretation->TextRTF().count(u"\\cell"_s) >= 4, true);
    clsRTFtable expected;
    expected.setColumns(2);
    expected.setRows(2);
    expected.setIsCentered(true);
    expected.Column(1).xWidth = 3500;
    expected.Column(2).xWidth = 3500;
    EXPECT_EQ(expected.TableText(),
              u"\\par \\trowd\\trqc\\trgaph108\\trleft36\\cellx3536\\cellx7036\\pard"
              u"\\intbl \\cell \\cell\\row\r\n\\intbl \\cell \\cell\\row\r\n"
              u"\\pard\r\n\\par\r\n"_s);
    EXPECT_TRUE(w.txtInterpretation->TextRTF().contains(u"\\trqc"_s));
    EXPECT_TRUE(w.txtInterpretation->TextRTF().contains(u"\\cellx7036"_s));
}

// Enter in the exam box searches the section's own exams, as "..." does.
TEST_P(InterpretBuildTest, ExamLookupUsesTheSectionsKind)
{
    auto &w = window();
    for (const auto &[form, kind, name] : {std::tuple{u"XRAY"_s, 29, u"CHEST PA"_s},
                                           std::tuple{u"ULTRA"_s, 27, u"WHOLE ABDOMEN"_s}}) {
        SCOPED_TRACE(form.toStdString());
        gSectionForm = form;
        m_exams->asked.clear();
        w.txtExamID->setText(u"x"_s);
        int key = 13;
        w.txtExamID_KeyPress(key);
        w.txtExamID->setText(u"x"_s);
        w.cmdExam_Click();
        EXPECT_EQ(m_exams->asked,
                  (QStringList{u"x|"_s + QString::number(kind), u"x|"_s + QString::number(kind)}));
        EXPECT_EQ(w.txtExamName->Text(), name);
        w.txtExamID->setText(u"x"_s);
    }
}

// The radiologist's day: opens a code, makes a word bold, adds a table, links
// the exam, saves and prints the list; a second text under a taken code is
// refused.
TEST_P(InterpretBuildTest, RadiologistEditsSavesAndPrints)
{
    db().execute(u"INSERT INTO radiology.tbRadInterpretations (RevenueID, code, Description,"
                 u" Interpretation, Normal) VALUES ('XR', 'XC01', 'PNEUMONIA', ?, '0')"_s,
                 {u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Patchy {\\b infiltrates}.\\par}"_s});
    auto &w = window();
    edit(u"XN01"_s);
    EXPECT_EQ(w.txtEquipment->Text(), u"CR 1"_s);
    EXPECT_TRUE(w.optFemale->Value());
    EXPECT_EQ(w.txtExamName->Text(), u"CHEST PA"_s);
    w.txtInterpretation->setSelStart(4);
    w.txtInterpretation->setSelLength(5);
    w.tbrFormatting_ButtonClick(u"Bold"_s);
    EXPECT_EQ(w.formattingBar().Value(u"Bold"_s), 1);
    w.txtInterpretation->moveCursor(QTextCursor::End);
    m_modals.on<frmTables>([](frmTables &t) { t.cmdOkay_Click(); });
    w.cmdInsert_Click();
    m_prompts.expect(u"Data successfully saved."_s);
    w.cmdSaveExam_Click();
    m_prompts.expect(kSaved);
    w.cmdSave_Click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbBuildInterpretExamCode"
                    u" WHERE ItemID = '101' AND InterpretCode = 'XN01' AND RevenueID = 'XR'"_s),
              1);
    EXPECT_TRUE(stored(u"XN01"_s).contains(u"\\b"_s));
    EXPECT_TRUE(stored(u"XN01"_s).contains(u"\\cell"_s));

    m_modals.on<frmReport>([](frmReport &r) {
        EXPECT_EQ(r.caption(), u"List of Coded Interpratation"_s);
        r.cmdPrint_Click();
        r.cmdClose_Click();
    });
    w.cmdPrint_Click();
    const QString printed = printedText().simplified();
    for (const QString &expected : {u"XN01"_s,
                                    u"NORMAL CHEST"_s,
                                    u"The heart isn't enlarged."_s,
                                    u"XC01"_s,
                                    u"Patchy infiltrates."_s,
                                    u"Test Hospital"_s}) {
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString();
    }
    for (const QString &control : {u"\\rtf"_s, u"\\par"_s, u"\\b"_s, u"fonttbl"_s, u"`"_s}) {
        EXPECT_FALSE(printed.contains(control)) << control.toStdString();
    }

    w.cmdNew_Click();
    w.txtCode->setText(u"XC01"_s);
    w.txtInterpretation->setText(u"Another"_s);
    m_prompts.expect(u"Code already existed..."_s);
    w.cmdSave_Click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadInterpretations"_s), 2);
}

// The code and description boxes take what their columns hold; a description
// put in past the limit (set aside, as text put in by code would be) is
// refused by its caption, nothing is written and the text stays.
TEST_P(InterpretBuildTest, TextLengthRuleOfTheCodedInterpretation)
{
    auto &w = window();
    testsupport::expectBoxesTakeTheirColumns(
        db(),
        {{w.txtCode, u"radiology"_s, u"tbRadInterpretations"_s, u"Code"_s},
         {w.txtDescription, u"radiology"_s, u"tbRadInterpretations"_s, u"Description"_s}});
    edit(u"XN01"_s);
    const QString before
        = db().scalar(u"SELECT Description FROM radiology.tbRadInterpretations"_s).toText();
    w.txtDescription->setMaxLength(0);
    w.txtDescription->setText(QString(201, u'd'));
    m_prompts.expect(u"Description takes at most 200 characters; 201 were entered."_s);
    w.cmdSave->click();
    EXPECT_TRUE(w.RecordOpen());
    EXPECT_EQ(db().scalar(u"SELECT Description FROM radiology.tbRadInterpretations"_s).toText(),
              before);
    EXPECT_TRUE(audits().isEmpty());

    // The result table's headings and cells likewise.
    const QString t = u"tbRadInterpretationTables"_s;
    testsupport::expectBoxesTakeTheirColumns(
        db(),
        {{w.txtHead1, u"radiology"_s, t, u"FieldName1"_s},
         {w.txtFieldRow[6], u"radiology"_s, t, u"FieldName13"_s},
         {&w.txtResultGrid(0), u"radiology"_s, t, u"Value1"_s},
         {&w.txtResultGrid(27), u"radiology"_s, t, u"Value28"_s}});
    w.cmdResultTable_Click();
    w.txtResultGrid(4).setMaxLength(0);
    w.txtResultGrid(4).setText(QString(101, u'c'));
    m_prompts.expect(u"Table cell 5 takes at most 100 characters; 101 were entered."
                     u" (append.Interpretation) "_s);
    w.lblUpdate_Click();
    EXPECT_FALSE(w.fraResultTable->isHidden()) << "the table stays open with what was typed";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadInterpretationTables"_s), 0);
}

RIS_INSTANTIATE_DB_TEST(InterpretBuildTest);

} // namespace

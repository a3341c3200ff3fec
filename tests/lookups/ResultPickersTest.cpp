// The result pickers: one patient's results in the section with their stage
// colours and the ultrasound columns, the colouring's stop on a code that is no
// number, the result master list by search kind, and the two-step result pick
// over the real windows.
#include "data/PatientPickers.h"
#include "database/demo/RowInsert.h"
#include "lookups/LookupWindows.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmResultMaster.h"
#include "lookups/frmResultsFile.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/TestProcedure.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// OLE colours hold blue, green and red from the high byte down, so 0xC0E0FF is red 255, green 224,
// blue 192, a light orange, and 0x80FF below it is red 255, green 128, blue 0.
const QColor kDraft = forms::fromOleColor(0xC0E0FF);
const QColor kVerified = forms::fromOleColor(0x80FF);

class ResultPickersTest : public testsupport::DbTest
{
protected:
    // The base SetUp comes first because every later step goes through db(). The windows are given
    // no connection by the tests, so setAppDb has to run before one of them loads.
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"ULTRA"_s);
        // H1 and H2 share the start DELA, so a search for that text must give two patients, while
        // REYES stands apart as the patient whose lists come out empty.
        for (const auto &[hospNum, last, first] : {std::tuple{u"H1"_s, u"DELA CRUZ"_s, u"ANA"_s},
                                                   std::tuple{u"H2"_s, u"DELA PAZ"_s, u"BEN"_s},
                                                   std::tuple{u"H3"_s, u"REYES"_s, u"CARLO"_s}}) {
            database::insertRow(db(),
                                u"patient_data.tbMaster"_s,
                                {{u"HospNum"_s, hospNum},
                                 {u"LastName"_s, last},
                                 {u"FirstName"_s, first},
                                 {u"MiddleName"_s, u"M"_s}});
        }
        // H2 alone has a file number, which lets a search by file number be told from one that
        // returns everybody.
        database::insertRow(
            db(),
            u"radiology.tbRadioFileNumbers"_s,
            {{u"RevenueID"_s, u"XR"_s}, {u"HospNum"_s, u"H2"_s}, {u"FileNum"_s, u"F-77"_s}});
        // H1: a draft, a verified and a released result in X-ray, one in
        // ultrasound; H2: one X-ray result; H3: none.
        result(u"tbXRResult"_s, u"XR"_s, u"X-1"_s, u"H1"_s, u"1001"_s, u"Y"_s, {}, u"D1"_s, 1);
        // X-2 is the one result read by D2, so a list filtered by that reader must shrink to this
        // row. The last argument is the day in December 2026, rising from X-1 to X-4, which makes
        // the order of a list by date predictable.
        result(u"tbXRResult"_s, u"XR"_s, u"X-2"_s, u"H1"_s, u"1001"_s, u"V"_s, {}, u"D2"_s, 2);
        result(u"tbXRResult"_s, u"XR"_s, u"X-3"_s, u"H1"_s, u"1001"_s, u"V"_s, u"1"_s, u"D1"_s, 3);
        result(u"tbXRResult"_s, u"XR"_s, u"X-4"_s, u"H2"_s, u"2002"_s, u"Y"_s, {}, u"D1"_s, 4);
        result(u"tbULResult"_s, u"US"_s, u"U-1"_s, u"H1"_s, u"1001"_s, u"Y"_s, {}, u"D1"_s, 1);
        // Both globals are set again for each test, so a test that switches to ultrasound does not
        // change the section the next one starts in.
        gRevenueID = u"XR"_s;
        gSectionForm = u"XRAY"_s;
    }
    void TearDown() override
    {
        // The application's pointer is cleared before the base class takes the database down, so
        // it does not go on pointing at a connection that has ended.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // Adds one result, dated at nine in the morning of the given day. The table is passed without
    // its schema and must match the section code, as tbXRResult with XR or tbULResult with US. An
    // empty released value is stored as null, which together with the status decides the stage the
    // list shows.
    void result(const QString &table,
                const QString &section,
                const QString &request,
                const QString &hospNum,
                const QString &idNum,
                const QString &status,
                const QVariant &released,
                const QString &reader,
                int day)
    {
        database::insertRow(db(),
                            u"radiology."_s + table,
                            {{u"RequestNum"_s, request},
                             {u"RevenueID"_s, section},
                             {u"HospNum"_s, hospNum},
                             {u"IdNum"_s, idNum},
                             {u"RadCode"_s, reader},
                             {u"Examination"_s, u"CHEST PA"_s},
                             {u"ResultDate"_s, QDateTime(QDate(2026, 12, day), QTime(9, 0))},
                             {u"Status"_s, status},
                             {u"isReleased"_s, released}});
    }
    // Reads a column from row 1 down, since row 0 holds the headings. A grid with headings only
    // has Rows() equal to 1 and gives an empty list.
    static QStringList column(const forms::FlexGrid &g, int col)
    {
        QStringList values;
        for (int r = 1; r < g.Rows(); ++r) {
            values << g.TextMatrix(r, col);
        }
        return values;
    }
    // The colour is read from the grid's current cell, so asking for it moves the selection. A
    // test that goes on to pick a row must set that row again after its colour checks.
    static QColor cellBack(forms::FlexGrid &g, int row, int col)
    {
        g.setRow(row);
        g.setCol(col);
        return g.CellBackColor();
    }
    static QColor cellFore(forms::FlexGrid &g, int row, int col)
    {
        g.setRow(row);
        g.setCol(col);
        return g.CellForeColor();
    }
    PromptScript prompts;
    forms::test::TemporarySettings m_settings;
};

// Column 11 carries the stage code that drives the colours: X-1 with status Y gives 1, X-2 with
// status V gives 2, and X-3, also V but released, gives 3. The column has width 0, so the user
// sees the colours and not the codes.
TEST_P(ResultPickersTest, ResultsFileListsAndColoursThePatientsResults)
{
    frmResultsFile w;
    w.setHospNum(u"H1"_s);
    w.setPatientName(u"DELA CRUZ, ANA M"_s);
    w.load();
    EXPECT_EQ(w.caption(), u"Results File"_s);
    EXPECT_EQ(w.lblName->text(), u"DELA CRUZ, ANA M"_s);
    ASSERT_EQ(w.grdTable->Cols(), 14);
    // X-3 is dated 3 December and X-1 1 December, so the list runs from the newest result to the
    // oldest.
    EXPECT_EQ(column(*w.grdTable, 1), (QStringList{u"X-3"_s, u"X-2"_s, u"X-1"_s}));
    EXPECT_EQ(column(*w.grdTable, 11), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_TRUE(w.cmdSelect->isEnabled());
    EXPECT_EQ(w.grdTable->ColWidth(11), 0);
    EXPECT_EQ(w.grdTable->ColWidth(6), w.grdTable->ColWidth(5));
    EXPECT_EQ(w.grdTable->ColWidth(7), w.grdTable->ColWidth(9));
    // Released black with white text, verified orange, a draft light orange;
    // every column but the fixed one.
    EXPECT_EQ(cellBack(*w.grdTable, 1, 1), QColor(Qt::black));
    EXPECT_EQ(cellFore(*w.grdTable, 1, 13), QColor(Qt::white));
    EXPECT_EQ(cellBack(*w.grdTable, 2, 4), kVerified);
    EXPECT_EQ(cellBack(*w.grdTable, 3, 11), kDraft);
    EXPECT_NE(cellBack(*w.grdTable, 3, 0), kDraft);

    // The colour checks left the current cell in row 3; without this line Enter would pick X-1 and
    // not X-2.
    w.grdTable->setRow(2);
    // The key handler takes its key by reference and may change it, so it needs a variable and not
    // the constant itself.
    int enter = forms::vbKeyReturn;
    w.grdTable_KeyPress(enter);
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.ResultCode(), u"X-2"_s);
}

TEST_P(ResultPickersTest, ResultsFileByRadiologistAndInUltrasound)
{
    frmResultsFile byReader;
    byReader.setHospNum(u"H1"_s);
    byReader.setRadCode(u"D2"_s);
    byReader.load();
    EXPECT_EQ(column(*byReader.grdTable, 1), QStringList{u"X-2"_s});

    // The section is switched before the second window is made and loaded. H1 has results in both
    // sections, so U-1 alone in the list shows that the rows follow the current section.
    gRevenueID = u"US"_s;
    gSectionForm = u"ULTRA"_s;
    frmResultsFile ultrasound;
    ultrasound.setHospNum(u"H1"_s);
    ultrasound.load();
    EXPECT_EQ(column(*ultrasound.grdTable, 1), QStringList{u"U-1"_s});
    EXPECT_EQ(ultrasound.grdTable->ColWidth(6), 0);
    EXPECT_EQ(ultrasound.grdTable->ColWidth(7), 0);
}

TEST_P(ResultPickersTest, ResultsFileWithoutResultsOffersNoSelect)
{
    frmResultsFile w;
    w.setHospNum(u"H3"_s);
    w.load();
    EXPECT_EQ(w.grdTable->Rows(), 1);
    EXPECT_FALSE(w.cmdSelect->isEnabled());
    // With no data row, neither a double-click nor Enter may count as a pick: Valid must still be
    // false after both, before Close is tried as well.
    w.grdTable_DblClick();
    int enter = forms::vbKeyReturn;
    w.grdTable_KeyPress(enter);
    EXPECT_FALSE(w.Valid());
    w.cmdClose->click();
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(w.ResultCode(), QString());
}

// The colour codes the list may hold: a code that is no number stops the
// colouring at its row with the error; codes that are neither 1, 2 nor 3 and
// above leave the row.
TEST_P(ResultPickersTest, ColouringByCode)
{
    // Stands in for the listing procedure with the same three parameters, so the codes can take
    // values that the stored results would not give. It returns 13 columns, which fill the grid
    // beside its fixed column 0, with the code in the eleventh.
    testsupport::TestProcedure listed(
        u"RADIOLOGY..spRadio_ResultFile"_s,
        {db::textParam(u"@HospNum"_s),
         db::textParam(u"@RevenueID"_s),
         db::textParam(u"@RadCode"_s)},
        [](db::Connection &, const db::Args &) {
            QStringList names;
            for (int c = 1; c <= 13; ++c) {
                names << u"F%1"_s.arg(c);
            }
            db::RowsBuilder b(names);
            // The codes fall in rows 1 to 5. 7 is above 3 and is coloured as released; 2.5 and 0
            // match no stage and stay plain; the blank in row 4 raises the type mismatch; 1 in row
            // 5 would be a draft, but the colouring never gets there.
            for (const QString &code : {u"7"_s, u"2.5"_s, u"0"_s, u" "_s, u"1"_s}) {
                QVariantList values;
                for (int c = 1; c <= 13; ++c) {
                    values << (c == 11 ? QVariant(code) : QVariant(u"R"_s));
                }
                b.add(values);
            }
            return b.rows();
        });
    prompts.expect(u"Type mismatch"_s);
    frmResultsFile w;
    w.setHospNum(u"H1"_s);
    w.load();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(cellBack(*w.grdTable, 1, 5), QColor(Qt::black));
    EXPECT_EQ(cellFore(*w.grdTable, 1, 5), QColor(Qt::white));
    // No figure is assumed for the uncoloured background. Row 2 is first shown to have none of the
    // three stage colours and then serves as the measure for rows 3 and 5.
    const QColor plain = cellBack(*w.grdTable, 2, 5);
    EXPECT_NE(plain, kDraft);
    EXPECT_NE(plain, kVerified);
    EXPECT_NE(plain, QColor(Qt::black));
    EXPECT_EQ(cellBack(*w.grdTable, 3, 5), plain);
    // The row after the one that stopped the colouring stays plain.
    EXPECT_EQ(cellBack(*w.grdTable, 5, 5), plain);
}

TEST_P(ResultPickersTest, ResultMasterBySearchKind)
{
    struct Case
    {
        const char *name;
        int kind;
        QString text;
        // The hospital numbers expected, in the order listed; an empty list means that the search
        // must leave the grid as it was when the window opened.
        QStringList codes;
    };
    const Case cases[] = {
        {"admission number", 0, u"2002"_s, {u"H2"_s}},
        {"last name", 1, u"dela"_s, {u"H1"_s, u"H2"_s}},
        {"hospital number", 2, u" H1 "_s, {u"H1"_s}},
        {"file number", 3, u"F-77"_s, {u"H2"_s}},
        {"a patient without results in the section", 1, u"REYES"_s, {}},
    };
    // Each case gets a new window, so rows found by one search cannot pass for the result of the
    // next. The hospital number is given with blanks around it and must still find H1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmResultMaster w;
        w.load();
        EXPECT_EQ(w.cmbSearch->Text(), u"Last Name"_s);
        w.cmbSearch->setListIndex(c.kind);
        // Text set from code does not pass through the key handler that turns typed letters into
        // capitals, so it is put in capitals here.
        w.txtSearch->setText(c.text.toUpper());
        int enter = forms::vbKeyReturn;
        w.txtSearch_KeyPress(enter);
        if (c.codes.isEmpty()) {
            // The list stays as it was: the design headings, nothing to select.
            EXPECT_EQ(w.grdTable->Rows(), 1);
            EXPECT_EQ(w.grdTable->TextMatrix(0, 5), u"File Num"_s);
            EXPECT_FALSE(w.cmdSelect->isEnabled());
            continue;
        }
        EXPECT_EQ(column(*w.grdTable, 1), c.codes);
        EXPECT_TRUE(w.cmdSelect->isEnabled());
        EXPECT_LT(w.grdTable->ColWidth(3), w.grdTable->ColWidth(2));
    }
}

// The picked name outlives the window, while the valid flag and the code do not. The first window
// is destroyed at the end of its block, so the second can only show DELA PAZ, BEN M if the name is
// kept outside the instance. Closing without a pick leaves that name alone too.
TEST_P(ResultPickersTest, ResultMasterSelectKeepsTheNameUntilTheNextSelect)
{
    {
        frmResultMaster w;
        w.load();
        int key = 'd';
        w.txtSearch_KeyPress(key);
        EXPECT_EQ(key, 'D');
        w.txtSearch->setText(u"DELA PAZ"_s);
        w.LoadPatientList();
        w.grdTable->setRow(1);
        int enter = forms::vbKeyReturn;
        w.grdTable_KeyPress(enter);
        EXPECT_TRUE(w.Valid());
        EXPECT_EQ(w.ResultCode(), u"H2"_s);
        EXPECT_EQ(w.RecordName(), u"DELA PAZ, BEN M"_s);
    }
    frmResultMaster again;
    again.load();
    EXPECT_FALSE(again.Valid());
    EXPECT_EQ(again.ResultCode(), QString());
    again.cmdClose->click();
    EXPECT_FALSE(again.Valid());
    EXPECT_EQ(again.RecordName(), u"DELA PAZ, BEN M"_s);
}

// The result pick's two steps over the real windows: the master list finds the
// patient by the text handed in, the results file lists the patient's results
// with the name picked, and the chosen result is handed back.
TEST_P(ResultPickersTest, TwoStepResultPick)
{
    lookups::registerWindows();
    // The guard unregisters the windows however the test ends, so the registration does not carry
    // over into later tests.
    const auto unregister = qScopeGuard([] { lookups::unregisterWindows(); });
    // The first step lists from the requests, and SetUp adds none. This row has no middle name,
    // and the results file then shows DELA CRUZ, ANA without the M that the patient master holds,
    // so the name handed on is the one from the request.
    db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, HospNum, IdNum,"
                 u" PatientType, LastName, FirstName, Status, TransDate)"
                 u" VALUES ('X-1', 'XR', 'H1', '1001', 'I', 'DELA CRUZ', 'ANA', 'V', ?)"_s,
                 {QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
    // The handlers must be in place before SelectPatientResult is called, because that call
    // returns only after both windows have been shown and closed. Each showing uses up one
    // handler, which is why the second round registers its own pair.
    ModalScript modals;
    modals.on<frmRequestMaster>([](frmRequestMaster &w) {
        EXPECT_EQ(w.txtSearch->Text(), u"H1"_s);
        w.LoadPatientList();
        w.grdTable->setRow(1);
        w.cmdSelect->click();
    });
    modals.on<frmResultsFile>([](frmResultsFile &w) {
        EXPECT_EQ(w.lblName->text(), u"DELA CRUZ, ANA"_s);
        EXPECT_EQ(column(*w.grdTable, 1), (QStringList{u"X-3"_s, u"X-2"_s, u"X-1"_s}));
        // The list runs X-3, X-2, X-1, so row 3 is X-1. It is not the row a list would offer
        // first, so the code handed back must come from the selection.
        w.grdTable->setRow(3);
        w.cmdSelect->click();
    });
    EXPECT_EQ(ModFunc::SelectPatientResult(u"H1"_s), u"X-1"_s);

    // Closing the results file picks nothing.
    modals.on<frmRequestMaster>([](frmRequestMaster &w) {
        w.LoadPatientList();
        w.grdTable->setRow(1);
        w.cmdSelect->click();
    });
    modals.on<frmResultsFile>([](frmResultsFile &w) { w.cmdClose->click(); });
    EXPECT_EQ(ModFunc::SelectPatientResult(u"H1"_s), QString());
}

RIS_INSTANTIATE_DB_TEST(ResultPickersTest);

} // namespace

// The request look-up and its pick list: a request found by its number, several
// rows, a request picked in the list (ticking one charge slip, unticking,
// refusing another slip), the list closed, cancel mode refusing an O.R. slip,
// a picked request cancelled meanwhile, and the variants that gather rows.
#include "lookups/LookupTestSupport.h"
#include "lookups/clsRequestSearch.h"
#include "lookups/frmSearchRequest.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Title expected on the messages of the pick list. Two tests compare the first prompt with it, so
// it has to change together with the code that sets it.
const QString kTitle = u"Rudozudazo Vidozev Evizuv"_s;
const QString kDifferentSlip = u"Cannot Process with different Chargeslip Number."_s;
const QString kNothingPicked = u"There was a problem loading Item/Exam RequestNumber."_s;
// Expected both when a number finds the request directly and when it is picked in the list, so the
// two paths must keep the same wording.
const QString kPaidOR = u"You are not allowed to cancel paid transactions. Please coordinate to "
                        u"cashier for the cancellation/adjustment of OR."_s;

// One seed row. The pointers refer to string literals, which last for the whole program, so
// nothing has to be copied or freed.
struct RequestRow
{
    const char16_t *table, *revenueId, *requestNum, *slip, *hospNum, *idNum, *last, *first, *item,
        *description;
    // An invalid date is stored as NULL, as for S-1.
    QDateTime when;
    const char16_t *status;
    // A null pointer is stored as NULL. The value C marks a cancelled request, which the searches
    // leave out.
    const char16_t *swfin;
};

// Puts the eleven results in a fixed order so that one comparison checks them together. Another
// test expects eleven empty strings from it, so a property added here changes that count as well.
QStringList properties(const clsRequestSearch &s)
{
    return {s.RequestNum(),
            s.RefNum(),
            s.HospNum(),
            s.IdNum(),
            s.examid(),
            s.Exam(),
            s.SectionID(),
            s.DoctorID(),
            s.Status(),
            s.TransDate(),
            s.TransTime()};
}

// Each test drives clsRequestSearch or its list against the rows seeded below. Validate runs the
// window inside its own call, so a handler for the window has to be registered beforehand and
// works while Validate is still waiting.
class RequestSearchTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
        const QDateTime d1(QDate(2026, 12, 1), QTime(14, 30));
        const QDateTime d2(QDate(2026, 12, 2), QTime(9, 5));
        // X-1 and X-2 share slip C100S and can be ticked together, while X-3 is on OR200 and
        // cannot join them. X-4 is cancelled, X-5 is verified and has a name without a blank, and
        // S-1 is a CT request without a date. The expected lists follow from these roles.
        const RequestRow rows[] = {
            {u"tbXRRequest",
             u"XR",
             u"X-1",
             u"C100S",
             u"H1",
             u"1001",
             u"DELA CRUZ",
             u"JUANA",
             u"XR001",
             u"CHEST PA",
             d1,
             u"X",
             nullptr},
            {u"tbXRRequest",
             u"XR",
             u"X-2",
             u"C100S",
             u"H1",
             u"1001",
             u"DELA CRUZ",
             u"JUANA",
             u"XR002",
             u"SKULL APL",
             d1,
             u"Y",
             nullptr},
            {u"tbXRRequest",
             u"XR",
             u"X-3",
             u"OR200",
             u"H2",
             u"2002B",
             u"DELA PAZ",
             u"PEDRO",
             u"XR003",
             u"PLAIN ABDOMEN",
             d2,
             u"X",
             nullptr},
            {u"tbXRRequest",
             u"XR",
             u"X-4",
             u"C400S",
             u"H1",
             u"1001",
             u"DELA CRUZ",
             u"JUANA",
             u"XR001",
             u"CHEST PA",
             d2,
             u"X",
             u"C"},
            {u"tbXRRequest",
             u"XR",
             u"X-5",
             u"C500S",
             u"H3",
             u"3003",
             u"DELACRUZ",
             u"ANA",
             u"XR001",
             u"CHEST PA",
             d2,
             u"V",
             nullptr},
            {u"tbCTRequest",
             u"CT",
             u"S-1",
             u"C600S",
             u"H1",
             u"1001",
             u"DELA CRUZ",
             u"JUANA",
             u"CT001",
             u"CT BRAIN PLAIN",
             QDateTime(),
             u"X",
             nullptr},
        };
        for (const auto &r : rows) {
            // Only the table name is joined in, as it cannot be bound. The optional columns become
            // NULL when their seed value is missing, and the reader is D1 throughout, which is the
            // doctor the tests expect back.
            db().execute(u"INSERT INTO radiology."_s + QString::fromUtf16(r.table)
                             + u" (RequestNum, RevenueID, RefNum, HospNum, IdNum, LastName,"
                               u" FirstName, ItemID, Description, TransDate, Status, swfin,"
                               u" ReaderCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'D1')"_s,
                         {QString::fromUtf16(r.requestNum),
                          QString::fromUtf16(r.revenueId),
                          QString::fromUtf16(r.slip),
                          QString::fromUtf16(r.hospNum),
                          QString::fromUtf16(r.idNum),
                          QString::fromUtf16(r.last),
                          QString::fromUtf16(r.first),
                          QString::fromUtf16(r.item),
                          QString::fromUtf16(r.description),
                          r.when.isValid() ? QVariant(r.when) : QVariant(),
                          QString::fromUtf16(r.status),
                          r.swfin ? QVariant(QString::fromUtf16(r.swfin)) : QVariant()});
        }
        // A supply line of a request is no request of its own.
        db().execute(
            u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, RefNum, HospNum,"
            u" LastName, ItemID, Description, LineDepartment, issupply)"
            u" VALUES ('X-9', 'XR', 'C100S', 'H1', 'DELA CRUZ', 'GEL', 'GEL', 'XS', '1')"_s);
        // The section name ends up in the heading of the window. Which section is searched depends
        // on setRevenueID instead: one test finds a CT request while this global still says XR.
        gRevenueID = u"XR"_s;
        gSectionForm = u"XRAY"_s;
    }
    // The global connection is cleared before the base class takes the database down.
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // Finds the row by its exact request number, starting below the headings. It returns -1 when
    // the number is not listed, which click() turns into a test failure.
    static int rowOf(const frmSearchRequest &w, const QString &requestNum)
    {
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            if (w.grdTable->TextMatrix(r, 1) == requestNum) {
                return r;
            }
        }
        return -1;
    }
    // The handler acts on the current row, so the row is set first. A second click on a ticked row
    // unticks it. A failed assertion leaves only this helper, and the calling test goes on.
    static void click(frmSearchRequest &w, const QString &requestNum)
    {
        const int row = rowOf(w, requestNum);
        ASSERT_GT(row, 0) << requestNum.toStdString() << " is not listed";
        w.grdTable->setRow(row);
        w.grdTable_Click();
    }
    // Keeps the order of the grid, so the tests check the sorting along with the contents.
    static QStringList listed(const frmSearchRequest &w)
    {
        QStringList numbers;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            numbers << w.grdTable->TextMatrix(r, 1);
        }
        return numbers;
    }
    // Goes through the button as a user would, with whatever search type is selected at the time.
    static void search(frmSearchRequest &w, const QString &text)
    {
        w.txtSearch->setText(text);
        w.cmdSearch->click();
    }
};

TEST_P(RequestSearchTest, ARequestNumberFindsItsRequestWithoutTheList)
{
    ModalScript modals;
    clsRequestSearch s;
    s.setRevenueID(u"XR"_s);
    ASSERT_TRUE(s.Validate(u"X-1"_s));
    // The date and time come back as text: 14:30 on 1 December becomes 12/01/2026 and 02:30 PM,
    // with the leading zeros kept.
    EXPECT_EQ(properties(s),
              (QStringList{u"X-1"_s,
                           u"C100S"_s,
                           u"H1"_s,
                           u"1001"_s,
                           u"XR001"_s,
                           u"CHEST PA"_s,
                           u"XR"_s,
                           u"D1"_s,
                           u"X"_s,
                           u"12/01/2026"_s,
                           u"02:30 PM"_s}));
    // No window was shown, so the number alone was enough to find the request.
    EXPECT_TRUE(modals.shown().isEmpty());

    // Another section's request, with no date: empty date and time.
    clsRequestSearch ct;
    ct.setRevenueID(u"CT"_s);
    // The search section is set to CT here, and the missing date must give empty strings rather
    // than a failure.
    ASSERT_TRUE(ct.Validate(u"S-1"_s));
    EXPECT_EQ(ct.TransDate(), QString());
    EXPECT_EQ(ct.TransTime(), QString());
}

// DELA is no request number, so Validate opens the list with that text filled in. What is ticked
// there decides which request it reads back and returns.
TEST_P(RequestSearchTest, PickingTicksOneChargeSlipAndReturnsATickedRequest)
{
    PromptScript prompts;
    // Listed as the test causes them: Select with nothing ticked comes first, the click on the
    // other slip later.
    prompts.expect(kNothingPicked).expect(kDifferentSlip);
    ModalScript modals;
    modals.on<frmSearchRequest>([&](frmSearchRequest &w) {
        EXPECT_EQ(w.Label6->text(), u"Request for Result Entry   XRAY"_s);
        EXPECT_EQ(w.txtSearch->Text(), u"DELA"_s);
        EXPECT_EQ(w.cmbSearch->Text(), u"Last Name"_s);
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        // Opening the window runs no search, and Select stays disabled until one has found rows.
        // DELA is matched as the start of the name, so DELACRUZ is found too.
        search(w, u"DELA"_s);
        // The section's live requests of the name; cancelled ones and supply
        // lines are left out, verified ones stay.
        EXPECT_EQ(listed(w), (QStringList{u"X-5"_s, u"X-3"_s, u"X-1"_s, u"X-2"_s}));
        EXPECT_TRUE(w.cmdSelect->isEnabled());
        // Select before any tick: nothing to return.
        w.grdTable->setRow(1);
        // Row 1 is current but not ticked, and only ticks count. The window reports this and stays
        // open.
        w.cmdSelect->click();
        EXPECT_TRUE(w.isLoaded());

        click(w, u"X-1"_s);
        click(w, u"X-2"_s);
        // The box shows the request ticked last, though X-1 remains ticked as well.
        EXPECT_EQ(w.txtAccession->Text(), u"X-2"_s);
        click(w, u"X-3"_s); // another slip: refused
        // After the refusal the grid goes back to the last accepted row. The refused row keeps
        // flag 2 and takes no part in the result.
        EXPECT_EQ(w.grdTable->Row(), rowOf(w, u"X-2"_s));
        EXPECT_EQ(w.grdTable->TextMatrix(rowOf(w, u"X-3"_s), frmSearchRequest::kFlagCol), u"2"_s);
        click(w, u"X-2"_s); // unticked: the box goes back to the request still ticked
        EXPECT_EQ(w.txtAccession->Text(), u"X-1"_s);
        EXPECT_EQ(w.txtRefnum->Text(), u"C100S"_s);
        w.cmdSelect->click();
    });
    clsRequestSearch s;
    s.setRevenueID(u"XR"_s);
    // Both requests were ticked for a while, but only X-1 still was at Select, so its details are
    // the ones returned.
    ASSERT_TRUE(s.Validate(u"DELA"_s));
    EXPECT_EQ(s.RequestNum(), u"X-1"_s);
    EXPECT_EQ(s.Exam(), u"CHEST PA"_s);
    EXPECT_EQ(prompts.shown().first().title, kTitle);

    // This window was never loaded, yet it reports the pick: the result is kept outside the window
    // that made it and is still there after that one has closed.
    frmSearchRequest after;
    EXPECT_EQ(after.ResultCode(), u"X-1"_s);
    EXPECT_EQ(after.RequestNumbers(), u"X-1"_s);
    EXPECT_EQ(after.chargeslip(), u"C100S"_s);
}

TEST_P(RequestSearchTest, UntickingEverythingLeavesNothingToSelect)
{
    PromptScript prompts;
    prompts.expect(kNothingPicked);
    ModalScript modals;
    modals.on<frmSearchRequest>([&](frmSearchRequest &w) {
        search(w, u"DELA"_s);
        // Two clicks tick and untick the same row. That also releases slip C100S, which is why X-3
        // on OR200 can be ticked next.
        click(w, u"X-1"_s);
        click(w, u"X-1"_s);
        EXPECT_EQ(w.txtAccession->Text(), QString());
        click(w, u"X-3"_s); // no slip ticked any more: another slip is fine
        EXPECT_EQ(w.txtRefnum->Text(), u"OR200"_s);
        click(w, u"X-3"_s);
        w.cmdSelect->click();
        EXPECT_TRUE(w.isLoaded());
        w.cmdClose->click();
    });
    clsRequestSearch s;
    s.setRevenueID(u"XR"_s);
    // An empty criterion goes straight to the list. Since the list was closed without a pick,
    // Validate returns false and all eleven properties stay empty.
    EXPECT_FALSE(s.Validate(QString()));
    EXPECT_EQ(properties(s), QStringList(11, QString()));
}

TEST_P(RequestSearchTest, CancelModeListsCancellableRequestsAndRefusesAnORSlip)
{
    // Set up before the search so that the procedure call made during it is recorded. Its
    // arguments are checked at the end.
    lookuptest::RecordedProcedure cancel(u"RADIOLOGY..spRadio_SearchRequestCancel_New"_s);
    PromptScript prompts;
    prompts.expect(kPaidOR);
    ModalScript modals;
    modals.on<frmSearchRequest>([&](frmSearchRequest &w) {
        EXPECT_EQ(w.Label6->text(), u"Request Cancellation   XRAY"_s);
        search(w, u"dela"_s);
        // X-5 appears in the list for result entry but not here, because its status is V. The
        // lower-case text still matches.
        EXPECT_EQ(listed(w), (QStringList{u"X-3"_s, u"X-1"_s, u"X-2"_s}));
        click(w, u"X-3"_s);
        w.cmdSelect->click(); // a paid O.R. slip
        EXPECT_TRUE(w.isLoaded());
        // The refused request stays ticked, so it has to be unticked by hand before X-2, which is
        // on another slip, can be chosen.
        click(w, u"X-3"_s);
        click(w, u"X-2"_s);
        w.cmdSelect->click();
    });
    clsRequestSearch s;
    s.setRevenueID(u"XR"_s);
    s.setCancelMode(true);
    ASSERT_TRUE(s.Validate(QString()));
    EXPECT_EQ(s.RequestNum(), u"X-2"_s);
    EXPECT_EQ(cancel.argumentTrail(0), u"0,1,0"_s);
    EXPECT_EQ(prompts.shown().first().title, kTitle);
}

// A paid O.R. slip is refused for a cancellation whether the request number
// finds the request at once or the user picks it in the list; blanks before the
// number and its case make no difference.
TEST_P(RequestSearchTest, CancelModeRefusesPaidSlipsFoundOrPicked)
{
    struct Case
    {
        QString slip;
        bool paid;
    };
    // The letters OR at the start decide, after leading blanks and in either case; Or-9 shows that
    // no digit needs to follow them. R123 lacks the O and goes through.
    const Case cases[] = {
        {u"OR123"_s, true},
        {u" or123"_s, true},
        {u"Or-9"_s, true},
        {u"R123"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slip.toStdString());
        // The same request is given a new slip for each case, so nothing but the slip number can
        // change the outcome.
        db().execute(u"UPDATE radiology.tbXRRequest SET RefNum = ? WHERE RequestNum = 'X-3'"_s,
                     {c.slip});
        {
            // Each path has a block and a prompt script of its own, so a message from one cannot
            // stand in for a message missing from the other.
            PromptScript prompts;
            if (c.paid) {
                prompts.expect(kPaidOR);
            }
            clsRequestSearch s;
            s.setRevenueID(u"XR"_s);
            s.setCancelMode(true);
            EXPECT_EQ(s.Validate(u"X-3"_s), !c.paid) << "found by its number";
            EXPECT_EQ(s.RequestNum(), c.paid ? QString() : u"X-3"_s);
        }
        {
            PromptScript prompts;
            if (c.paid) {
                prompts.expect(kPaidOR);
            }
            // Declared outside the handler because it is checked after Validate has returned, when
            // the window is no longer there to ask.
            bool stayedOpen = false;
            ModalScript modals;
            modals.on<frmSearchRequest>([&](frmSearchRequest &w) {
                search(w, u"dela"_s);
                click(w, u"X-3"_s);
                w.cmdSelect->click();
                stayedOpen = w.isLoaded();
                // A refusal leaves the window open, so the handler closes it to end the pick.
                // After an accepted request Select has already closed it.
                if (stayedOpen) {
                    w.cmdClose->click();
                }
            });
            clsRequestSearch s;
            s.setRevenueID(u"XR"_s);
            s.setCancelMode(true);
            EXPECT_EQ(s.Validate(QString()), !c.paid) << "picked in the list";
            EXPECT_EQ(stayedOpen, c.paid);
        }
    }
}

TEST_P(RequestSearchTest, APickedRequestCancelledMeanwhileFindsNothing)
{
    ModalScript modals;
    modals.on<frmSearchRequest>([&](frmSearchRequest &w) {
        search(w, u"DELA"_s);
        click(w, u"X-1"_s);
        // The row changes after it was ticked, so the list still shows it as live. Validate reads
        // the request again after the pick, finds it cancelled and returns false with no number.
        db().execute(u"UPDATE radiology.tbXRRequest SET swfin = 'C' WHERE RequestNum = 'X-1'"_s);
        w.cmdSelect->click();
    });
    clsRequestSearch s;
    s.setRevenueID(u"XR"_s);
    EXPECT_FALSE(s.Validate(u"NOBODY"_s));
    EXPECT_EQ(s.RequestNum(), QString());
}

TEST_P(RequestSearchTest, TheSearchTypeFollowsTheCriteria)
{
    struct Case
    {
        QString criteria;
        QString type;
    };
    // The form of the text picks the search type. C1234S and OR12345 count as slips, while C12
    // does not, so a leading C is not enough. A single blank falls back to the last name and is
    // passed on untrimmed.
    const Case cases[] = {{u"C1234S"_s, u"ChargeSlip #"_s},
                          {u"OR12345"_s, u"ChargeSlip #"_s},
                          {u"SANTOS"_s, u"Last Name"_s},
                          {u" "_s, u"Last Name"_s},
                          {u"C12"_s, u"Last Name"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.criteria.toStdString());
        ModalScript modals;
        modals.on<frmSearchRequest>([&](frmSearchRequest &w) {
            EXPECT_EQ(w.cmbSearch->Text(), c.type);
            EXPECT_EQ(w.txtSearch->Text(), c.criteria);
            w.cmdClose->click();
        });
        clsRequestSearch s;
        s.setRevenueID(u"XR"_s);
        // The handler only closes the list, so no case finds a request.
        EXPECT_FALSE(s.Validate(c.criteria));
    }
}

TEST_P(RequestSearchTest, SearchByChargeSlipAndTheBlankSearch)
{
    PromptScript prompts;
    prompts.expect(u"Invalid Search"_s);
    ModalScript modals;
    modals.on<frmSearchRequest>([&](frmSearchRequest &w) {
        search(w, u"  "_s);
        // Checked at once, inside the handler, to tie the message to the blank search and not to a
        // later one.
        EXPECT_EQ(prompts.shown().size(), 1);
        // Entry 1 searches by charge slip. The text c100 finds C100S from its beginning and in
        // either case; supply line X-9 has the same slip but is left out.
        w.cmbSearch->setListIndex(1);
        search(w, u"c100"_s);
        EXPECT_EQ(listed(w), (QStringList{u"X-1"_s, u"X-2"_s}));
        search(w, u"NOBODY' OR '1'='1"_s);
        // The quoted text is taken literally, so only the headings remain. Select, enabled by the
        // search before, must be disabled again.
        EXPECT_EQ(w.grdTable->Rows(), 1);
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        w.cmdClose->click();
    });
    clsRequestSearch s;
    s.setRevenueID(u"XR"_s);
    EXPECT_FALSE(s.Validate(u"C1"_s));
}

TEST_P(RequestSearchTest, VariantsGatherEveryRow)
{
    clsRequestSearch s;
    s.setRevenueID(u"XR"_s);
    // Slip C100S covers two requests, joined with a different separator for each property: a bare
    // bar for the numbers, a spaced bar for the items and a slash for the exams. The shared slip
    // is given once.
    ASSERT_TRUE(s.ValidateFileNumOR(u"C100S"_s));
    EXPECT_EQ(s.RequestNum(), u"X-1|X-2"_s);
    EXPECT_EQ(s.examid(), u"XR001 | XR002"_s);
    EXPECT_EQ(s.Exam(), u"CHEST PA / SKULL APL"_s);
    EXPECT_EQ(s.RefNum(), u"C100S"_s);

    db().execute(u"INSERT INTO radiology.tbRadioFileNumbers (RevenueID, HospNum, FileNum)"
                 u" VALUES ('XR', 'H1', 'X-100')"_s);
    // The file number leads to patient H1 and from there to the requests. X-4 is cancelled and S-1
    // belongs to CT, so X-1 and X-2 remain. The object is reused, and the new result replaces the
    // old one instead of adding to it.
    ASSERT_TRUE(s.ValidateFileNum(u"X-100"_s));
    EXPECT_EQ(s.RequestNum(), u"X-1|X-2"_s);

    // Called with a request number, this variant gives back one row, because no other request is
    // on slip OR200.
    ASSERT_TRUE(s.ValidateORNum(u"X-3"_s));
    EXPECT_EQ(s.RequestNum(), u"X-3"_s);
    EXPECT_EQ(s.examid(), u"XR003"_s);
}

// Supplies the parameter for the TEST_P bodies above, which have nothing to run with otherwise.
RIS_INSTANTIATE_DB_TEST(RequestSearchTest);

} // namespace

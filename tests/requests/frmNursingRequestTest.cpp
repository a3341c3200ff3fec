// The pending ward-requests board on a small hospital (sections XR and CT, two
// admitted patients and one out-patient): the list with its columns, colours
// and sort, the search, the details panel of the selected request, the reason
// gate and the routing to request entry (the entry windows stand-ins that
// record what they were handed), the revoke, the credit memo, and the request
// forms and pending list printed to PDF.
#include "requests/ward/frmNursingRequest.h"

#include "WardFixture.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/WardHandOff.h"
#include "state/Features.h"
#include "state/RadioSetup.h"
#include "support/PdfPrinter.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>

using namespace Qt::StringLiterals;
using forms::test::DialogScript;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Marks a STAT request: column 0 for an admission, the row for a visit. When the request is
// printed too, kPrinted takes over column 0.
const QColor kStat(255, 192, 192);
const QColor kPrinted(192, 255, 192);

// A request-entry window as the board sees it through the launcher: its inputs,
// the hand-off procedure, and its Send for Payment command.
class RecordingEntry : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(bool NursingRequest MEMBER NursingRequest)
    Q_PROPERTY(QString IdNum MEMBER IdNum)
    Q_PROPERTY(QString ItemID MEMBER ItemID)
public:
    // The button starts hidden so that a test can tell whether the board revealed it. Its object
    // name lets it be found without knowing this class.
    RecordingEntry()
    {
        cmdSendPayment = new QPushButton(u"Send for Payment"_s, this);
        cmdSendPayment->setObjectName(u"cmdSendPayment"_s);
        cmdSendPayment->hide();
    }
    // Invokable, so it can be called by name through Qt's meta-object system. It keeps the
    // request, notes whether the window was already loaded at that moment, and answers with the
    // failure text, where an empty text means the request was taken.
    Q_INVOKABLE QString TakeWardRequest(const chargeentry::WardHandOff &request)
    {
        taken = request;
        loadedBeforeTaking = isLoaded();
        return failure;
    }
    bool NursingRequest = false;
    QString IdNum;
    QString ItemID;
    // Stays empty until a request is handed over, which keeps a missing hand-off apart from one
    // with blank fields.
    std::optional<chargeentry::WardHandOff> taken;
    bool loadedBeforeTaking = false;
    QPushButton *cmdSendPayment = nullptr;
    // Static because the launcher's factory creates the window while the command runs, so a test
    // has no instance to set beforehand. The value outlives a window, which is why SetUp clears
    // it.
    static inline QString failure;
};

// What the last hand-off gave the window it opened.
struct HandedOver
{
    // The values are copied out of the entry window because it is unloaded before the test looks
    // at them.
    QString window;
    bool nursingRequest = false;
    QString idNum, itemID;
    chargeentry::WardHandOff request;
    bool loadedBeforeTaking = false;
    bool sendForPayment = false;
};

// Replaces both entry windows with RecordingEntry and adds an out-patient, a room class and one
// patient history to the base hospital, so a test can check what the board shows, writes and hands
// over without running request entry itself.
class NursingBoardTest : public wardtest::WardTest
{
protected:
    void SetUp() override
    {
        WardTest::SetUp();
        // Both names get the same class, so the window's object name is what tells a test which
        // one the board chose.
        for (const QString &name : {u"frmInPatient"_s, u"frmOutPatient"_s}) {
            forms::registerWindow(name, [] { return std::make_unique<RecordingEntry>(); });
        }
        RecordingEntry::failure.clear();
        // Site, section mode and auto-load are globals that individual tests change, so they are
        // set again before each test.
        gSiteCode = u"GX"_s;
        gUnifiedSections = false;
        gAutoLoadPendingRequests = true;
        // H3 is the out-patient whose birth date, address and civil status the hand-off test
        // expects back.
        exec("INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Age,"
             " Sex, CivilStatus, HouseStreet, Barangay, Town, BirthDate)"
             " VALUES ('H3', 'Cruz', 'Lito', 'Sy', '30', 'M', 'Married', '5 Elm', 'San Roque',"
             " 'Pasig', ?)",
             {QDateTime(QDate(1995, 4, 9), QTime(0, 0))});
        // The visit number ends in a letter, which sends its requests to the out-patient window;
        // A100 and A200 end in digits and go to the in-patient one.
        exec("INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum, AdmDate)"
             " VALUES ('OP300B', 'H3', 'ACC1', ?)",
             {testsupport::kPinnedNow});
        // Requests made by ward() carry room W3, so an admission's hand-off is expected to name
        // class B.
        exec("INSERT INTO build_file.tbCoRoom (RoomID, RoomClassID) VALUES ('W3', 'B')");
        // Only A100 gets a history here, so the details test can compare a filled complaint with
        // the blank one of A200.
        exec("INSERT INTO patient_data.tbPatientHistory (IDNum, ChiefComplaint, BriefHistory)"
             " VALUES ('A100', 'Cough', 'Two weeks of fever')");
    }
    void TearDown() override
    {
        // The names are released before the base fixture is taken down, so the next SetUp can
        // register them again.
        for (const QString &name : {u"frmInPatient"_s, u"frmOutPatient"_s}) {
            forms::unregisterWindow(name);
        }
        WardTest::TearDown();
    }

    // One request as a test describes it. The defaults give an ordinary X-ray request that is
    // neither STAT nor marked, so a test spells out just what differs.
    struct Ward
    {
        const char *requestNum, *idNum, *hospNum, *item, *description;
        const char *stat = "N";
        // Null is stored as NULL, a request nobody has marked yet. P means printed and still
        // pending; R means revoked or taken over and no longer listed.
        const char *status = nullptr;
        const char *revenueID = "XR";
        // Minutes after 07:00 on the pinned day, giving the requests distinct, repeatable times.
        int minute = 0;
    };
    void ward(const Ward &w, const QVariant &reason = u"Rule out fracture"_s)
    {
        // A null pointer becomes an empty QVariant, which is bound as NULL, so an unset status
        // differs from an empty text.
        const auto t = [](const char *s) { return s ? QString::fromUtf8(s) : QVariant(); };
        // For example, minute 3 gives 07:03, since 3 times 60 seconds are added to 07:00.
        const QDateTime when(testsupport::kPinnedNow.date(), QTime(7, 0).addSecs(60 * w.minute));
        // Doctor, station, room and nurse are fixed in the statement; the eleven placeholders take
        // the remaining values in the order of the column list, so a new column must be added in
        // both places.
        exec(
            "INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
            " RevenueID, ItemID, Description, Quantity, DoctorID, DoctorName, StationID, RoomID,"
            " Stat, Reason, Remarks, RequestBy, RequestDate, RecordStatus)"
            " VALUES (?, ?, ?, ?, ?, ?, 1, 'D1', 'Santos, Jose', 'ST2', 'W3', ?, ?, ?, 'N1', ?, ?)",
            {t(w.requestNum),
             t(w.idNum),
             t(w.hospNum),
             t(w.revenueID),
             t(w.item),
             t(w.description),
             t(w.stat),
             reason,
             u"Portable please"_s,
             when,
             t(w.status)});
        // The log book gets the same number, item and status, so a test can see whether a command
        // wrote to both tables or to neither.
        exec(
            "INSERT INTO station.tbNurseLogBook (RequestNum, IDNum, HospNum, RevenueID, ItemID,"
            " Description, Quantity, RequestDate, RecordStatus) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?)",
            {t(w.requestNum),
             t(w.idNum),
             t(w.hospNum),
             t(w.revenueID),
             t(w.item),
             t(w.description),
             when,
             t(w.status)});
    }
    // The four pending requests of XR, a revoked one and one of CT.
    void fourRequests()
    {
        // W1 to W4 cover the four combinations of STAT and printed: W1 is STAT, W2 printed, W3
        // both and W4 neither. W1 and W2 are admissions, W3 and W4 visits. With the heading, the
        // X-ray board therefore has 5 rows.
        ward({"W1", "A100", "H1", "XR01", "CHEST PA", "Y", nullptr, "XR", 1});
        ward({"W2", "A200", "H2", "XR02", "SKULL APL", "N", "P", "XR", 2});
        ward({"W3", "OP300B", "H3", "XR03", "PLAIN ABDOMEN", "Y", "P", "XR", 3});
        ward({"W4", "OP300B", "H3", "XR04", "HAND AP", "N", nullptr, "XR", 4});
        ward({"W5", "A100", "H1", "XR05", "FOOT AP", "N", "R", "XR", 5});
        ward({"W6", "A100", "H1", "CT01", "CT BRAIN", "N", nullptr, "CT", 6});
    }
    // The row of the list holding the request number.
    static int rowOf(const frmNursingRequest &w, const QString &requestNum)
    {
        for (int r = 1; r < w.grdRequest->Rows(); ++r) {
            if (w.grdRequest->TextMatrix(r, frmNursingRequest::colRequestNum) == requestNum) {
                return r;
            }
        }
        // No row holds the number. Tests use this to show that a request has left the board.
        return -1;
    }
    // The request number of the list's first row; empty when none is loaded.
    static QString firstRequest(const frmNursingRequest &w)
    {
        // Columns are checked as well as rows, since a cleared grid may lack the request column.
        // Tests compare this text instead of the row count to tell that nothing is loaded.
        const int col = frmNursingRequest::colRequestNum;
        return w.grdRequest->Rows() > 1 && w.grdRequest->Cols() > col
                   ? w.grdRequest->TextMatrix(1, col)
                   : QString();
    }
    static void select(frmNursingRequest &w, const QString &requestNum)
    {
        const int row = rowOf(w, requestNum);
        // The assertion ends just this helper, not the calling test, but it keeps setRow() from
        // receiving -1. It also rejects row 0, the headings.
        ASSERT_GT(row, 0) << requestNum.toStdString();
        w.grdRequest->setRow(row);
        w.grdRequest_Click();
    }
    QString
    status(const char *table, const QString &requestNum, const char *column = "RecordStatus")
    {
        // Table and column names are joined into the text because they cannot be bound. The
        // temporary UTF-8 copy lives until the call ends, so its pointer stays valid throughout.
        return text((u"SELECT COALESCE("_s + QString::fromUtf8(column) + u", '') FROM station."_s
                     + QString::fromUtf8(table) + u" WHERE RequestNum = ?"_s)
                        .toUtf8()
                        .constData(),
                    {requestNum});
    }
    // Runs the hand-off with command and tells what was handed over, if any;
    // expectWindow says whether an entry window is to be shown.
    std::optional<HandedOver>
    handOff(frmNursingRequest &w, const std::function<void()> &command, bool expectWindow = true)
    {
        // Stays empty unless the entry window is really shown, so a caller can test the result
        // itself to learn whether a hand-off took place.
        std::optional<HandedOver> out;
        ModalScript modals;
        if (expectWindow) {
            const auto record = [&out](forms::Form &f) {
                // The cast holds because SetUp registered RecordingEntry under both names.
                auto &e = static_cast<RecordingEntry &>(f);
                // The values are read before the unload below. isHidden() is used because it
                // reports whether the button itself is hidden, whatever the state of its parent
                // window.
                out = HandedOver{f.objectName(),
                                 e.NursingRequest,
                                 e.IdNum,
                                 e.ItemID,
                                 e.taken.value_or(chargeentry::WardHandOff{}),
                                 e.loadedBeforeTaking,
                                 !e.cmdSendPayment->isHidden()};
                f.unload();
            };
            // Read before the command runs, because a successful hand-off closes the board. A100
            // ends in a digit and expects frmInPatient; OP300B and OP- do not and expect
            // frmOutPatient. The empty check comes first because back() needs at least one
            // character.
            const QString admission = w.lblAdmNo->text();
            const bool inPatient = !admission.isEmpty() && admission.back().isDigit();
            modals.on(inPatient ? u"frmInPatient"_s : u"frmOutPatient"_s, record);
        }
        command();
        return out;
    }
};

// The list: what each site sees and how each request is coloured

struct SiteCase
{
    // A site code with whether its board shows the request date, column 9.
    const char *site;
    bool dateShown;
};
const SiteCase kSiteCases[] = {{"GX", true}, {"BAXU", true}, {"K7VE", false}};

TEST_P(NursingBoardTest, ListShowsTheSectionsPendingRequestsColouredByKind)
{
    fourRequests();
    // A new board is loaded for each site after the code is set, so the layout is built for that
    // site.
    for (const SiteCase &c : kSiteCases) {
        SCOPED_TRACE(c.site);
        gSiteCode = QString::fromUtf8(c.site);
        frmNursingRequest w;
        w.load();
        EXPECT_EQ(gFromPendingRequest, u"1"_s);
        ASSERT_EQ(w.grdRequest->Rows(), 5); // the revoked and the CT request are not listed
        EXPECT_TRUE(w.grdRequest->isEnabled());
        EXPECT_GE(w.grdRequest->Cols(), 35);
        EXPECT_EQ(w.grdRequest->TextMatrix(0, frmNursingRequest::colLastName).toUpper(),
                  u"LASTNAME"_s);
        // A column counts as shown when its width is above zero; the grid has at least 35 columns
        // but shows six or seven of them.
        QList<int> shown;
        for (int col = 0; col < w.grdRequest->Cols(); ++col) {
            if (w.grdRequest->ColWidth(col) > 0) {
                shown << col;
            }
        }
        EXPECT_EQ(shown,
                  c.dateShown ? (QList<int>{0, 3, 4, 7, 9, 22, 26})
                              : (QList<int>{0, 3, 4, 7, 22, 26}));

        // The colour for admitted patients comes from the tooltip palette and so depends on the
        // platform; the test asks for it instead of fixing a value.
        const QColor confined = QToolTip::palette().color(QPalette::ToolTipBase);
        // Samples column 0, which carries the mark, and column 7, which stands for the rest of the
        // row.
        const auto colours = [&](const char *request) {
            const int row = rowOf(w, QString::fromUtf8(request));
            return std::pair{w.grdRequest->CellBackColor(row, 0),
                             w.grdRequest->CellBackColor(row, 7)};
        };
        // STAT in-patient: STAT in column 0 only, confined across the rest.
        EXPECT_EQ(colours("W1"), std::pair(kStat, confined));
        // printed in-patient: the PRINTED mark in column 0.
        EXPECT_EQ(colours("W2"), std::pair(kPrinted, confined));
        // STAT and printed out-patient: the whole row STAT, the mark in column 0.
        EXPECT_EQ(colours("W3"), std::pair(kPrinted, kStat));
        // a plain out-patient request keeps the list's own colour.
        const auto plain = colours("W4");
        // The list's own colour is not fixed here, so a plain visit is checked by its difference
        // from the three marking colours.
        for (const QColor &c2 : {kStat, kPrinted, confined}) {
            EXPECT_NE(plain.first, c2);
            EXPECT_NE(plain.second, c2);
        }
        w.unload();
    }
}

TEST_P(NursingBoardTest, SectionButtonsChooseTheCurrentSection)
{
    fourRequests();
    // With unified sections on, the section is chosen by the option buttons, so this must be set
    // before load().
    gUnifiedSections = true;
    frmNursingRequest w;
    w.load();
    // The employee's one section: its button shows, checked, and its action ran.
    EXPECT_FALSE(w.optDepartment(1).isHidden());
    EXPECT_TRUE(w.optDepartment(1).Value());
    EXPECT_TRUE(w.optDepartment(2).isHidden());
    // The button's Tag holds the section code, and clicking the button makes that code current in
    // gRevenueID.
    EXPECT_EQ(w.optDepartment(1).property("Tag").toString(), u"XR"_s);
    EXPECT_EQ(w.caption(), gSectionName + u" PENDING REQUESTS "_s);
    EXPECT_EQ(w.grdRequest->Rows(), 5);
    // Without auto-load the button only clears the list.
    gAutoLoadPendingRequests = false;
    // The board still lists four requests at this point, so an empty first row shows that the
    // click cleared them and did not merely skip a load.
    w.optDepartment_Click(1);
    EXPECT_EQ(gRevenueID, u"XR"_s);
    EXPECT_TRUE(firstRequest(w).isEmpty());
}

TEST_P(NursingBoardTest, HeaderSortsAscendingThenDescendingWithItsMarker)
{
    fourRequests();
    frmNursingRequest w;
    w.load();
    // Reads the column from the grid at each call, so the same lambda gives the order after either
    // sort.
    const auto column = [&](int col) {
        QStringList out;
        for (int r = 1; r < w.grdRequest->Rows(); ++r) {
            out << w.grdRequest->TextMatrix(r, col);
        }
        return out;
    };
    // The first sort on a column is ascending and puts "> " before its heading; sorting the same
    // column again reverses the order and changes the marker to "< ".
    w.SortByColumn(frmNursingRequest::colProcedure);
    EXPECT_EQ(column(frmNursingRequest::colProcedure),
              (QStringList{u"CHEST PA"_s, u"HAND AP"_s, u"PLAIN ABDOMEN"_s, u"SKULL APL"_s}));
    EXPECT_TRUE(w.grdRequest->TextMatrix(0, frmNursingRequest::colProcedure).startsWith(u"> "_s));
    w.SortByColumn(frmNursingRequest::colProcedure);
    EXPECT_EQ(column(frmNursingRequest::colProcedure),
              (QStringList{u"SKULL APL"_s, u"PLAIN ABDOMEN"_s, u"HAND AP"_s, u"CHEST PA"_s}));
    EXPECT_TRUE(w.grdRequest->TextMatrix(0, frmNursingRequest::colProcedure).startsWith(u"< "_s));
    // The rows moved with their colours.
    EXPECT_EQ(w.grdRequest->CellBackColor(rowOf(w, u"W1"_s), 0), kStat);
    // Moving to another column takes the marker off the old heading and starts ascending again.
    w.SortByColumn(frmNursingRequest::colLastName);
    EXPECT_FALSE(w.grdRequest->TextMatrix(0, frmNursingRequest::colProcedure).startsWith(u"< "_s));
    EXPECT_TRUE(w.grdRequest->TextMatrix(0, frmNursingRequest::colLastName).startsWith(u"> "_s));
}

TEST_P(NursingBoardTest, SearchAsksBeforeLoadingEverythingAndFiltersByName)
{
    fourRequests();
    gAutoLoadPendingRequests = false;
    frmNursingRequest w;
    // With auto-load off, the board opens empty, so the rows seen later can only come from the
    // search.
    w.load();
    EXPECT_TRUE(firstRequest(w).isEmpty()); // nothing loaded yet
    {
        PromptScript prompts;
        // An empty name would load the whole section, so the board asks first. No leaves the list
        // as it was.
        prompts.expect(u"You want to load all pending requests?"_s, forms::vbNo);
        w.cmdFind_Click();
    }
    EXPECT_TRUE(firstRequest(w).isEmpty());
    {
        PromptScript prompts;
        prompts.expect(u"You want to load all pending requests?"_s, forms::vbYes);
        w.cmdFind_Click();
    }
    EXPECT_EQ(w.grdRequest->Rows(), 5);
    // Surname, comma and the start of the first name, typed in lower case. It matches W3 and W4,
    // so the grid has 3 rows with the heading.
    w.txtName->setText(u"cruz, li"_s);
    int enter = forms::vbKeyReturn;
    w.txtName_KeyPress(enter);
    ASSERT_EQ(w.grdRequest->Rows(), 3);
    EXPECT_EQ(w.grdRequest->TextMatrix(1, frmNursingRequest::colLastName), u"Cruz"_s);
    // A typed wildcard matches only itself.
    w.txtName->setText(u"%"_s);
    w.cmdFind_Click();
    // No name holds a percent sign, so nothing is found. If the sign acted as a wildcard, the list
    // would fill and stay enabled.
    EXPECT_FALSE(w.grdRequest->isEnabled());
    // The empty board still names the columns it shows.
    EXPECT_EQ(w.grdRequest->TextMatrix(0, frmNursingRequest::colLastName), u"LastName"_s);
    EXPECT_EQ(w.grdRequest->TextMatrix(0, frmNursingRequest::colProcedure), u"Description"_s);
    EXPECT_GT(w.grdRequest->ColWidth(frmNursingRequest::colProcedure), 0);
}

// The details panel of the selected request

TEST_P(NursingBoardTest, DetailsFollowTheClickedOrArrowedRow)
{
    fourRequests();
    // Item 00 is the credit memo, which the panel treats differently from a procedure. The
    // apostrophe in its reason serves the check on the displayed text below.
    ward({"W7", "A200", "H2", "00", "CREDIT MEMO", "N", nullptr, "XR", 7}, u"Patient's refund"_s);
    // Class P reads as PAY in the panel; A200, which is left as the base fixture made it, reads as
    // SERVICE.
    exec("UPDATE patient_data.tbPatient SET PatientClass = 'P' WHERE IDNum = 'A100'");
    frmNursingRequest w;
    w.load();
    w.grdRequest->setRow(0);
    w.grdRequest_Click(); // the header row: nothing
    EXPECT_FALSE(w.selectedRequest());
    EXPECT_TRUE(w.lblRequestNum->text().isEmpty());

    select(w, u"W1"_s);
    EXPECT_EQ(w.lblPatientName->text(), u"Abad, Ana Go"_s);
    EXPECT_EQ(w.lblAdmNo->text(), u"A100"_s);
    EXPECT_EQ(w.lblERNum->text(), QString());
    EXPECT_EQ(w.lblHospnum->text(), u"H1"_s);
    EXPECT_EQ(w.lblRequestNum->text(), u"W1"_s);
    // Room and station of the request joined into one text, from W3 and ST2.
    EXPECT_EQ(w.lblRoom->text(), u"W3 / ST2"_s);
    EXPECT_EQ(w.lblProcedure->text(), u"CHEST PA"_s);
    EXPECT_EQ(w.txtRequestDate->text(), testsupport::kPinnedNow.date().toString(u"MM/dd/yyyy"_s));
    EXPECT_EQ(w.lblRemarks->text(), u"Portable please"_s);
    EXPECT_EQ(w.txtPxClassification->text(), u"PAY"_s);
    EXPECT_EQ(w.lblReasonRequest->text(), u"Rule out fracture"_s);
    EXPECT_EQ(w.lblChiefComplaint->text(), u"Cough"_s);
    EXPECT_EQ(w.lblBriefHistory->text(), u"Two weeks of fever"_s);
    EXPECT_EQ(w.lblItemID->text(), u"XR01"_s);
    // An ordinary request can be processed but not accepted; the credit memo below reverses both
    // states.
    EXPECT_TRUE(w.CmdAccept->isHidden());
    EXPECT_TRUE(w.cmdProcess->isEnabled());

    // The down arrow moves to the next row and the panel with it.
    const int next = rowOf(w, u"W1"_s) + 1;
    int key = forms::vbKeyDown;
    w.grdRequest_KeyDown(key, 0);
    EXPECT_EQ(w.grdRequest->Row(), next);
    EXPECT_EQ(w.lblRequestNum->text(),
              w.grdRequest->TextMatrix(next, frmNursingRequest::colRequestNum));

    select(w, u"W7"_s);
    EXPECT_FALSE(w.CmdAccept->isHidden());
    EXPECT_FALSE(w.cmdProcess->isEnabled());
    // The panel shows the stored apostrophe as a backquote.
    EXPECT_EQ(w.lblReasonRequest->text(), u"Patient`s refund"_s);
    EXPECT_EQ(w.txtPxClassification->text(), u"SERVICE"_s);
    EXPECT_EQ(w.lblChiefComplaint->text(), QString()); // no history kept
    // Selecting a procedure after the memo shows that the buttons are set back and do not keep the
    // memo's state.
    select(w, u"W4"_s);
    EXPECT_TRUE(w.CmdAccept->isHidden());
    EXPECT_TRUE(w.cmdProcess->isEnabled());

    // The site is read when a row is clicked, so changing it on an open board is enough: BAXU
    // leaves complaint and history blank even for A100, which has both.
    gSiteCode = u"BAXU"_s;
    select(w, u"W1"_s);
    EXPECT_EQ(w.lblChiefComplaint->text(), QString());
    EXPECT_EQ(w.lblBriefHistory->text(), QString());
}

// The reason gate and the routing

struct GateCase
{
    // One pairing of setting, reason and patient number with the window that should open.
    const char *name;
    bool reasonSetting;
    QVariant reason;
    const char *idNum;
    const char *expectedWindow; // nullptr: the missing-reason message, nothing handed off
};
// The padded " x " is three characters long but is refused, while "ok" passes, so the blanks
// around a reason do not count and two characters are enough. The number OP- shows that anything
// but a final digit leads to the out-patient window.
const GateCase kGateCases[] = {
    {"setting off, no reason, admission", false, QVariant(), "A100", "frmInPatient"},
    {"setting off, no reason, visit", false, QVariant(), "OP300B", "frmOutPatient"},
    {"setting on, no reason", true, QVariant(), "A100", nullptr},
    {"setting on, one character", true, u" x "_s, "OP300B", nullptr},
    {"setting on, two characters", true, u"ok"_s, "A100", "frmInPatient"},
    {"setting on, reason, visit", true, u"Fall"_s, "OP300B", "frmOutPatient"},
    {"setting on, reason, number ending in a dash", true, u"Fall"_s, "OP-", "frmOutPatient"},
};

TEST_P(NursingBoardTest, ReasonGateAndRouting)
{
    exec("INSERT INTO patient_data.tbOutPatient (IDNum, HospNum) VALUES ('OP-', 'H3')");
    for (const GateCase &c : kGateCases) {
        SCOPED_TRACE(c.name);
        // Leaves each case with a single pending request, since the cases reuse the number CT-77.
        exec("DELETE FROM station.tbNurseCommunicationFile");
        const QString idNum = QString::fromUtf8(c.idNum);
        const bool inPatient = idNum.back().isDigit();
        // The request number begins with CT although the section is XR, so the department checked
        // below can only have come from the part before the dash.
        ward({"CT-77", c.idNum, inPatient ? "H1" : "H3", "XR01", "CHEST PA"}, c.reason);
        gShowWardRequestReason = c.reasonSetting;
        // Cleared so that a value left by the previous case cannot satisfy the check.
        gNurseRequestDept.clear();
        frmNursingRequest w;
        w.load();
        select(w, u"CT-77"_s);
        const auto handed = handOff(
            w, [&] { w.cmdProcess_Click(); }, c.expectedWindow != nullptr);
        if (!c.expectedWindow) {
            EXPECT_FALSE(handed);
            // The missing-reason message is a panel on the board itself, not a prompt. While it
            // shows, the list and the commands are disabled, and cmdOK_Click() enables them again.
            EXPECT_FALSE(w.fraMsg->isHidden());
            EXPECT_FALSE(w.grdRequest->isEnabled());
            EXPECT_FALSE(w.cmdProcess->isEnabled());
            EXPECT_FALSE(w.cmdCancelRequest->isEnabled());
            EXPECT_TRUE(w.isLoaded());
            w.cmdOK_Click();
            EXPECT_TRUE(w.fraMsg->isHidden());
            EXPECT_TRUE(w.grdRequest->isEnabled());
            EXPECT_TRUE(w.cmdProcess->isEnabled());
            EXPECT_TRUE(w.cmdCancelRequest->isEnabled());
            w.unload();
            continue;
        }
        // The result is dereferenced below, so an empty one has to stop the test here.
        ASSERT_TRUE(handed);
        EXPECT_FALSE(w.isLoaded()); // the board closed before the entry window showed
        EXPECT_EQ(handed->window, QString::fromUtf8(c.expectedWindow));
        EXPECT_TRUE(handed->nursingRequest);
        EXPECT_EQ(handed->idNum, idNum);
        EXPECT_EQ(handed->itemID, u"XR01"_s);
        // The entry window must be loaded before it takes the request; otherwise its loading could
        // come after the values were filled in.
        EXPECT_TRUE(handed->loadedBeforeTaking);
        EXPECT_EQ(gNurseRequestDept, u"CT"_s);
        EXPECT_EQ(handed->request.idNum, idNum);
        EXPECT_EQ(handed->request.remarks, u"Portable please"_s);
        EXPECT_EQ(handed->request.requestingNurse, u"N1"_s);
        EXPECT_EQ(handed->request.doctorID, u"D1"_s);
        // Both kinds of request carry room W3, but a room class goes along for an admission only.
        EXPECT_EQ(handed->request.roomClassID, inPatient ? u"B"_s : QString());
        EXPECT_FALSE(handed->sendForPayment);
    }
}

TEST_P(NursingBoardTest, HandOffCarriesTheRowsHeaderAndItsTriggersAgree)
{
    fourRequests();
    gWardSendForPayment = true;
    // The Process button, a double click and Return on the list must all end in the same hand-off.
    // A new board is needed for each because a successful one closes it.
    for (int trigger = 0; trigger < 3; ++trigger) {
        SCOPED_TRACE(trigger);
        frmNursingRequest w;
        w.load();
        select(w, u"W4"_s);
        const auto handed = handOff(w, [&] {
            if (trigger == 0) {
                w.cmdProcess_Click();
            } else if (trigger == 1) {
                w.grdRequest_DblClick();
            } else {
                int key = forms::vbKeyReturn;
                w.grdRequest_KeyDown(key, 0);
            }
        });
        ASSERT_TRUE(handed);
        EXPECT_EQ(handed->window, u"frmOutPatient"_s);
        const chargeentry::WardHandOff &r = handed->request;
        EXPECT_EQ(r.hospNum, u"H3"_s);
        EXPECT_EQ(r.lastName + u'|' + r.firstName + u'|' + r.middleName, u"Cruz|Lito|Sy"_s);
        EXPECT_EQ(r.itemID, u"XR04"_s);
        // The stored date 1995-04-09 travels as text with the month first.
        EXPECT_EQ(r.birthDate, u"04/09/1995"_s);
        EXPECT_EQ(r.age, u"30"_s);
        EXPECT_EQ(r.houseStreet + u'|' + r.barangay + u'|' + r.town, u"5 Elm|San Roque|Pasig"_s);
        EXPECT_EQ(r.sexCode, u"M"_s);
        // The civil status is passed as a code: the stored 'Married' arrives as 2.
        EXPECT_EQ(r.civilCode, u"2"_s);
        EXPECT_EQ(r.doctorName, u"Santos, Jose"_s);
        // With gWardSendForPayment on, the board reveals the window's payment button, which its
        // constructor had hidden.
        EXPECT_TRUE(handed->sendForPayment);
    }
    // A failure of the window's filling keeps the board open and shows it.
    RecordingEntry::failure = u"Control array element '7' doesn't exist"_s;
    frmNursingRequest w;
    w.load();
    select(w, u"W4"_s);
    PromptScript prompts;
    prompts.expect(u"Control array element '7' doesn't exist"_s);
    // No window is expected because the failure is returned by TakeWardRequest() before the entry
    // window is shown. The board stays loaded so the request can still be worked on.
    const auto handed = handOff(
        w, [&] { w.cmdProcess_Click(); }, false);
    EXPECT_FALSE(handed);
    EXPECT_TRUE(w.isLoaded());
}

TEST_P(NursingBoardTest, ProcessWithoutASelectionDoesNothing)
{
    fourRequests();
    frmNursingRequest w;
    w.load();
    // No prompt is scripted and no window is expected: without a selection the command simply
    // returns.
    EXPECT_FALSE(handOff(
        w, [&] { w.cmdProcess_Click(); }, false));
    EXPECT_TRUE(w.isLoaded());
}

// Revoke and credit memo

TEST_P(NursingBoardTest, CancelRevokesTheSelectedRequestEvenAfterTheListMoved)
{
    fourRequests();
    frmNursingRequest w;
    w.load();
    {
        // No selection yet: the question, then the missing number, nothing written.
        PromptScript prompts;
        // With nothing selected, procedure and names are empty, so only the blank between first
        // and last name remains in the question. The missing number is reported after the answer
        // is Yes.
        prompts.expect(u"Do you want to cancel '' of patient ' ?'"_s, forms::vbYes);
        prompts.expect(u"There is no Found Nurse Request/Reference Number."_s);
        w.cmdCancelRequest_Click();
    }
    select(w, u"W2"_s);
    // The list is sorted: the current row is another request now.
    w.SortByColumn(frmNursingRequest::colProcedure);
    w.SortByColumn(frmNursingRequest::colProcedure);
    // If W2 were still the current row, the test could not tell a cancel that follows the panel
    // from one that follows the grid.
    ASSERT_NE(w.grdRequest->TextMatrix(w.grdRequest->Row(), frmNursingRequest::colRequestNum),
              u"W2"_s);
    // The question has to match to the letter, including the question mark inside the closing
    // quote.
    const QString question = u"Do you want to cancel 'SKULL APL' of patient 'Ana Bravo?'"_s;
    {
        PromptScript prompts;
        prompts.expect(question, forms::vbNo);
        w.cmdCancelRequest_Click();
    }
    // Answering No keeps the printed mark that W2 was seeded with.
    EXPECT_EQ(status("tbNurseCommunicationFile", u"W2"_s), u"P"_s);
    {
        PromptScript prompts;
        prompts.expect(question, forms::vbYes);
        prompts.expect(u"Nurse Request Cancelled."_s);
        w.cmdCancelRequest_Click();
    }
    EXPECT_EQ(status("tbNurseCommunicationFile", u"W2"_s), u"R"_s);
    // The request records who revoked it, and the log book names the same user in ProcessBy.
    EXPECT_EQ(status("tbNurseCommunicationFile", u"W2"_s, "Revoke_UserID"), u"E1"_s);
    EXPECT_EQ(status("tbNurseLogBook", u"W2"_s), u"R"_s);
    EXPECT_EQ(status("tbNurseLogBook", u"W2"_s, "ProcessBy"), u"E1"_s);
    // Nothing else was revoked, and the list was loaded again without it.
    EXPECT_EQ(
        text("SELECT COUNT(*) FROM station.tbNurseCommunicationFile WHERE RecordStatus = 'R'"),
        u"2"_s);
    // Three requests are left, plus the heading row.
    EXPECT_EQ(w.grdRequest->Rows(), 4);
    EXPECT_EQ(rowOf(w, u"W2"_s), -1);
    // The revoked request left the board: the panel holds nothing to act on.
    EXPECT_FALSE(w.selectedRequest());
    EXPECT_TRUE(w.lblRequestNum->text().isEmpty());
}

TEST_P(NursingBoardTest, CancelOfARequestTakenOverMeanwhileWritesNothing)
{
    fourRequests();
    frmNursingRequest w;
    w.load();
    select(w, u"W4"_s);
    // Another workstation takes it over.
    exec("UPDATE station.tbNurseCommunicationFile SET RecordStatus = 'R', Revoke_UserID = 'E9'"
         " WHERE RequestNum = 'W4'");
    PromptScript prompts;
    // The board still shows the request as it was when loaded, so the question is asked; the
    // change is noticed when the cancel is written.
    prompts.expect(u"Do you want to cancel 'HAND AP' of patient 'Lito Cruz?'"_s, forms::vbYes);
    prompts.expect(u"The ward request is no longer in the wards' requests."_s);
    w.cmdCancelRequest_Click();
    // The first user's mark must survive, and the log book must stay unmarked, so a refused cancel
    // leaves neither table changed.
    EXPECT_EQ(status("tbNurseCommunicationFile", u"W4"_s, "Revoke_UserID"), u"E9"_s);
    EXPECT_EQ(status("tbNurseLogBook", u"W4"_s), QString());
}

TEST_P(NursingBoardTest, CreditMemoIsTakenOverWithoutAQuestion)
{
    ward({"CM1", "A200", "H2", "00", "CREDIT MEMO"});
    // A second request of the same patient shows that accepting the memo marks that one request
    // and not the patient's others.
    ward({"W9", "A200", "H2", "XR02", "SKULL APL"});
    frmNursingRequest w;
    w.load();
    select(w, u"CM1"_s);
    PromptScript prompts;
    prompts.expect(u"Credit memo is successfully recognized!"_s);
    w.CmdAccept_Click();
    EXPECT_EQ(status("tbNurseCommunicationFile", u"CM1"_s), u"R"_s);
    EXPECT_EQ(status("tbNurseLogBook", u"CM1"_s), u"R"_s);
    EXPECT_EQ(status("tbNurseCommunicationFile", u"W9"_s), QString());
    EXPECT_EQ(rowOf(w, u"CM1"_s), -1); // the opening steps loaded the list again
    // One entry comes from opening the board and the second from the reload after the memo was
    // accepted.
    EXPECT_EQ(trail().count(u"Open Pending Request Form; "_s), 2);
}

// Two workstations show the same credit memo; the second to recognise it is
// refused, and its refusal writes nothing.
class NursingRaceTest : public NursingBoardTest
{
protected:
    // The test below works through two connections, so both must reach the same database.
    bool shareable() const override { return true; }
};

TEST_P(NursingRaceTest, ACreditMemoRecognisedElsewhereMeanwhileIsRefused)
{
    ward({"CM1", "A200", "H2", "00", "CREDIT MEMO"});
    // This board loads and selects the memo first, so its copy is out of date once the other
    // workstation has accepted it.
    frmNursingRequest here;
    here.load();
    select(here, u"CM1"_s);
    const auto other = database().openAnother();
    {
        // The second board works through the second connection. The first one is put back before
        // this block ends, so the last steps run on the original workstation's connection.
        setAppDb(other.get());
        frmNursingRequest there;
        there.load();
        select(there, u"CM1"_s);
        PromptScript prompts;
        prompts.expect(u"Credit memo is successfully recognized!"_s);
        there.CmdAccept_Click();
        setAppDb(&db());
    }
    // Kept to compare after the refusal: the second attempt must not replace the time the first
    // one stored.
    const QString processed = text(
        "SELECT ProcessDate FROM station.tbNurseCommunicationFile WHERE RequestNum = 'CM1'");
    ASSERT_FALSE(processed.isEmpty());
    PromptScript prompts;
    prompts.expect(u"The ward request is no longer in the wards' requests."_s);
    here.CmdAccept_Click();
    EXPECT_EQ(status("tbNurseCommunicationFile", u"CM1"_s), u"R"_s);
    EXPECT_EQ(text("SELECT ProcessDate FROM station.tbNurseCommunicationFile"
                   " WHERE RequestNum = 'CM1'"),
              processed);
}

// TEST_P cases run only for a suite that is instantiated, and a derived fixture counts as its own
// suite.
RIS_INSTANTIATE_DB_TEST(NursingRaceTest);

TEST_P(NursingBoardTest, ClosingWritesTheTrail)
{
    {
        frmNursingRequest w;
        w.load();
        w.cmdClose_Click();
        EXPECT_FALSE(w.isLoaded());
    }
    // One click on Close leaves the closing text twice after the opening one. Only the end of the
    // trail is compared, so earlier entries do not matter.
    EXPECT_TRUE(trail().endsWith(u"Open Pending Request Form; Close Pending Request Form;"
                                 u" Close Pending Request Form; "_s))
        << trail().toStdString();
}

// Printing

class NursingPrintTest : public NursingBoardTest
{
protected:
    // Prints the selected request's form and gives the PDF's text and the
    // report window's caption; the window's Print is pressed.
    std::pair<QString, QString> printForm(frmNursingRequest &w)
    {
        QString caption;
        QTemporaryDir dir;
        // The printer, the dialog answer and the window handler must be in place before the click,
        // because the whole print runs inside cmdPrint_Click().
        testsupport::PdfPrinter printer(dir.filePath(u"form.pdf"_s));
        DialogScript dialogs;
        dialogs.expectPrint();
        ModalScript modals;
        modals.on<frmReport>([&](frmReport &r) {
            caption = r.caption();
            r.cmdPrint_Click();
            // Printing may already have closed the report window, so it is closed here only if it
            // is still loaded.
            if (r.isLoaded()) {
                r.cmdClose_Click();
            }
        });
        w.cmdPrint_Click();
        // Without a printed file the caption is still returned, with an empty text.
        if (printer.files().isEmpty()) {
            return {caption, QString()};
        }
        // Line breaks and runs of blanks become single blanks, so an expected phrase is found even
        // where the page wraps it.
        return {caption, testsupport::pdfText(printer.files().first()).simplified()};
    }
    // Points the reports at the program's own folder while the test runs; a test can lay another
    // folder over it.
    testsupport::ReportsFolder m_reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
};

struct PrintCase
{
    // A site with the caption of its report window and the status the printed item should end
    // with. The blank at the end of the BAXU caption belongs to the comparison.
    const char *site;
    const char *caption;
    const char *markAfterPrint; // the selected row's status once printed
};
const PrintCase kPrintCases[] = {
    {"GX", "REQUESTFORM", "P"},
    {"BAXU", "Request Form ", "P"},
    {"K7VE", "REQUESTFORM", "P"}, // marked by the report window's Print
};

TEST_P(NursingPrintTest, RequestFormShowsTheRequestAndMarksOnlyItsItem)
{
    for (const PrintCase &c : kPrintCases) {
        SCOPED_TRACE(c.site);
        exec("DELETE FROM station.tbNurseCommunicationFile");
        exec("DELETE FROM station.tbNurseLogBook");
        // Two items under one request number: only the selected one is marked.
        ward({"RQ1", "A100", "H1", "XR01", "CHEST PA"});
        ward({"RQ1", "A100", "H1", "XR02", "SKULL APL"});
        gSiteCode = QString::fromUtf8(c.site);
        frmNursingRequest w;
        w.load();
        // Both rows carry the number RQ1, and select() would stop at the first, so the second row
        // is chosen by its position and then confirmed by its item.
        w.grdRequest->setRow(2);
        w.grdRequest_Click();
        ASSERT_EQ(w.lblItemID->text(), u"XR02"_s);
        const auto [caption, pdf] = printForm(w);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        for (const QString &expected : {u"Saint Test Hospital"_s,
                                        u"Abad, Ana Go"_s,
                                        u"W3"_s,
                                        u"SKULL APL"_s,
                                        u"Reyes, Maria"_s,
                                        u"Santos, Jose"_s,
                                        u"Portable please"_s}) {
            EXPECT_TRUE(pdf.contains(expected)) << expected.toStdString() << '\n'
                                                << pdf.toStdString();
        }
        EXPECT_EQ(text("SELECT COALESCE(RecordStatus, '') FROM station.tbNurseCommunicationFile"
                       " WHERE ItemID = 'XR02'"),
                  QString::fromUtf8(c.markAfterPrint));
        // At K7VE the first item is marked too, since both share one request number; at the other
        // sites it stays unmarked.
        EXPECT_EQ(text("SELECT COALESCE(RecordStatus, '') FROM station.tbNurseCommunicationFile"
                       " WHERE ItemID = 'XR01'"),
                  gSiteCode == u"K7VE"_s ? u"P"_s : QString()); // the window marks by number
        // The number to print is held in a global, so it must be empty again once the print is
        // over.
        EXPECT_TRUE(gNurseRequestToPrint.isEmpty());
        EXPECT_TRUE(trail().contains(u"Click Print Request Form; "_s));
        w.unload();
    }
}

TEST_P(NursingPrintTest, RequestFormThatCannotBeLoadedLeavesTheRequestUnmarked)
{
    ward({"RQ1", "A100", "H1", "XR01", "CHEST PA"});
    QTemporaryDir empty;
    // Replaces the program's report folder with an empty one, so the form's report cannot be
    // found.
    testsupport::ReportsFolder nowhere(empty.path());
    for (const char *site : {"GX", "K7VE", "BAXU"}) {
        SCOPED_TRACE(site);
        gSiteCode = QString::fromUtf8(site);
        frmNursingRequest w;
        w.load();
        select(w, u"RQ1"_s);
        PromptScript prompts;
        // The message has to name the report that failed to load; the rest of its wording is left
        // open.
        prompts.expectContaining(u"RadioConsultation"_s);
        w.cmdPrint_Click();
        // Nothing was printed, so the request must not carry the printed mark at any of the three
        // sites.
        EXPECT_EQ(status("tbNurseCommunicationFile", u"RQ1"_s), QString());
        EXPECT_TRUE(gNurseRequestToPrint.isEmpty());
        w.unload();
    }
}

TEST_P(NursingPrintTest, PrintWithoutASelectionSaysSo)
{
    ward({"RQ1", "A100", "H1", "XR01", "CHEST PA"});
    frmNursingRequest w;
    w.load();
    PromptScript prompts;
    // Printing needs a selected request; the message is shown and the status stays as it was.
    prompts.expect(u"There is no found Nurse Request/Reference Number."_s);
    w.cmdPrint_Click();
    EXPECT_EQ(status("tbNurseCommunicationFile", u"RQ1"_s), QString());
}

TEST_P(NursingPrintTest, PendingListPrintsTheSectionsRequests)
{
    fourRequests();
    frmNursingRequest w;
    w.load();
    QTemporaryDir dir;
    testsupport::PdfPrinter printer(dir.filePath(u"list.pdf"_s));
    DialogScript dialogs;
    dialogs.expectPrint();
    ModalScript modals;
    modals.on<frmReport>([](frmReport &r) {
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    });
    w.cmdPrintPending_Click();
    // One file is expected for the whole list, and files().first() below needs at least one.
    ASSERT_EQ(printer.files().size(), 1);
    const QString pdf = testsupport::pdfText(printer.files().first()).simplified();
    // The texts come from an admission and a visit, so both kinds of patient must reach the
    // printed list.
    for (const QString &expected : {u"PENDING WARD REQUESTS"_s,
                                    u"Abad, Ana Go"_s,
                                    u"Cruz, Lito Sy"_s,
                                    u"HAND AP"_s,
                                    u"STAT"_s,
                                    u"Portable please"_s}) {
        EXPECT_TRUE(pdf.contains(expected)) << expected.toStdString() << '\n' << pdf.toStdString();
    }
    EXPECT_FALSE(pdf.contains(u"FOOT AP"_s));  // revoked
    EXPECT_FALSE(pdf.contains(u"CT BRAIN"_s)); // another section
}

} // namespace

// Both suites need their own line here, since the tests of NursingPrintTest are not covered by
// instantiating its base.
RIS_INSTANTIATE_DB_TEST(NursingBoardTest);
RIS_INSTANTIATE_DB_TEST(NursingPrintTest);

#include "frmNursingRequestTest.moc"

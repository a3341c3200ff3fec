// The clerk at the pending board of the demo hospital, signed in as the demo
// administrator in the X-ray section: a ward request of an admitted patient is
// selected, read, processed into the in-patient window, priced by its room's
// class and saved there; an
// out-patient's into the out-patient window; each then leaves the board.
#include "MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/ward/frmNursingRequest.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Puts two X-ray requests on the ward board, XR-0101 for an admission and XR-0102 for a visit, and
// registers the real entry windows, so processing runs through to a saved slip. Having both on the
// board lets a test check that saving one leaves the other listed.
class NursingClerkTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skip raised inside the base SetUp returns from that function alone, so without this
        // check the inserts below would run with no database prepared.
        if (IsSkipped()) {
            return;
        }
        registerOnce(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
        registerOnce(u"frmOutPatient"_s, [] { return std::make_unique<frmOutPatient>(); });
        startAs(u"9001"_s);
        // With auto-load on, load() fills the list by itself, which selectRequest() and
        // stillPending() depend on.
        gAutoLoadPendingRequests = true;
        // The wards number a request after the section it is sent to.
        db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                     u" RevenueID, ItemID, Description, Quantity, Classification, DoctorID,"
                     u" DoctorName, StationID, RoomID, Stat, isPortable, Reason, Remarks,"
                     u" RequestBy, RequestDate) VALUES"
                     u" ('XR-0101', '2603000005', '100007', 'XR', 'XR002', 'SKULL APL', 1, 'A',"
                     u" 'D2001', 'Garcia, Jose', 'W2', '101', 'N', '0', 'Cough', 'Upright',"
                     u" 'N001', ?),"
                     u" ('XR-0102', '26030002B', '100004', 'XR', 'XR001', 'CHEST PA', 1, 'A',"
                     u" 'D2002', 'Reyes, Ana', 'OPD', '', 'N', '0', 'Fever', 'Walk-in',"
                     u" 'N001', ?)"_s,
                     {testsupport::kPinnedNow, testsupport::kPinnedNow});
        // The log book holds the same request numbers, because processing has to mark a request in
        // both tables and the tests read the status from each.
        db().execute(u"INSERT INTO station.tbNurseLogBook (RequestNum, IDNum, HospNum, RevenueID,"
                     u" ItemID, Description, Quantity, RequestDate) VALUES"
                     u" ('XR-0101', '2603000005', '100007', 'XR', 'XR002', 'SKULL APL', 1, ?),"
                     u" ('XR-0102', '26030002B', '100004', 'XR', 'XR001', 'CHEST PA', 1, ?)"_s,
                     {testsupport::kPinnedNow, testsupport::kPinnedNow});
    }
    void TearDown() override
    {
        // Only the names this fixture registered are removed, so a window that was registered
        // before SetUp stays available to later tests.
        for (const QString &name : std::as_const(m_registered)) {
            forms::unregisterWindow(name);
        }
        MainWindowTest::TearDown();
    }
    void registerOnce(const QString &name, forms::WindowFactory factory)
    {
        // A name that is already registered keeps its factory and is not noted in m_registered, so
        // TearDown leaves it alone.
        if (!forms::isWindowRegistered(name)) {
            forms::registerWindow(name, std::move(factory));
            m_registered << name;
        }
    }
    static bool selectRequest(frmNursingRequest &board, const QString &requestNum)
    {
        // Row 0 holds the headings, so the search starts at row 1. The click handler is called by
        // hand after setRow() because it is what fills the details panel that processing works
        // from. The result is false when the number is not listed.
        for (int r = 1; r < board.grdRequest->Rows(); ++r) {
            if (board.grdRequest->TextMatrix(r, frmNursingRequest::colRequestNum) == requestNum) {
                board.grdRequest->setRow(r);
                board.grdRequest_Click();
                return true;
            }
        }
        return false;
    }
    QString status(const char *table, const QString &requestNum)
    {
        // A table name cannot be a bound parameter, so it is joined into the text while the
        // request number is bound. COALESCE makes an unmarked request read as an empty string
        // instead of NULL.
        return db()
            .scalar(u"SELECT COALESCE(RecordStatus, '') FROM station."_s + QString::fromUtf8(table)
                        + u" WHERE RequestNum = ?"_s,
                    {requestNum})
            .toText();
    }
    // The request is no longer on a freshly opened board.
    bool stillPending(const QString &requestNum)
    {
        // A new board reads the database again, so the answer does not depend on what an earlier
        // board still shows.
        frmNursingRequest board;
        board.load();
        const bool listed = selectRequest(board, requestNum);
        board.unload();
        return listed;
    }
    QStringList m_registered;
};

TEST_P(NursingClerkTest, InPatientRequestIsProcessedSavedAndLeavesTheBoard)
{
    // Shows that the request was listed to begin with; otherwise its absence at the end would
    // prove nothing.
    ASSERT_TRUE(stillPending(u"XR-0101"_s));
    frmNursingRequest board;
    board.load();
    ASSERT_TRUE(selectRequest(board, u"XR-0101"_s));
    EXPECT_EQ(board.lblPatientName->text(), u"Santos, Ramon Cruz"_s);
    EXPECT_EQ(board.lblReasonRequest->text(), u"Cough"_s);
    QString slip;
    ModalScript modals;
    // The handler runs while cmdProcess_Click() is still showing the entry window, so the window's
    // fields have to be checked here, and the unload at the end lets the click return. The
    // admission number 2603000005 ends in a digit, which leads to the in-patient window.
    modals.on<frmInPatient>([&](frmInPatient &w) {
        EXPECT_EQ(w.txtAdmNo->text(), u"2603000005"_s);
        EXPECT_EQ(w.txtHospNo->text(), u"100007"_s);
        EXPECT_EQ(w.txtSname->text(), u"Santos"_s);
        EXPECT_EQ(w.txtGender->text(), u"Male"_s);
        // The entry window's txtPReason receives the request's Remarks, 'Upright', and not its
        // Reason, 'Cough', which the board shows in lblReasonRequest.
        EXPECT_EQ(w.txtPReason->text(), u"Upright"_s);
        EXPECT_EQ(w.lblItemID->text(), u"XR002"_s);
        EXPECT_FALSE(w.txtAdmNo->isEnabled());
        EXPECT_EQ(w.grdTable->TextMatrix(1, chargeentry::col::Code), u"XR002"_s);
        EXPECT_TRUE(w.cmdSave->isEnabled());
        // The script lists no prompt, so the save is expected to finish without a message.
        PromptScript none;
        EXPECT_TRUE(w.SaveCharges(slip));
        w.unload();
    });
    board.cmdProcess_Click();
    EXPECT_FALSE(board.isLoaded());
    EXPECT_FALSE(slip.isEmpty());
    // The status R in both tables is what takes the request off the board; the other request must
    // still be listed afterwards.
    EXPECT_EQ(status("tbNurseCommunicationFile", u"XR-0101"_s), u"R"_s);
    EXPECT_EQ(status("tbNurseLogBook", u"XR-0101"_s), u"R"_s);
    EXPECT_FALSE(stillPending(u"XR-0101"_s));
    EXPECT_TRUE(stillPending(u"XR-0102"_s));
}

TEST_P(NursingClerkTest, OutPatientRequestIsProcessedSavedAndLeavesTheBoard)
{
    frmNursingRequest board;
    board.load();
    ASSERT_TRUE(selectRequest(board, u"XR-0102"_s));
    EXPECT_EQ(board.lblPatientName->text(), u"Villanueva, Rosa Castro"_s);
    QString slip;
    ModalScript modals;
    // The number 26030002B ends in a letter, so the same button opens the out-patient window.
    modals.on<frmOutPatient>([&](frmOutPatient &w) {
        EXPECT_EQ(w.txtOPDNo->text(), u"26030002B"_s);
        EXPECT_EQ(w.HospNum, u"100004"_s);
        // The request was stored with an empty RoomID and the station OPD, and the window is
        // expected to show OPD as the room.
        EXPECT_EQ(w.txtRoomNo->text(), u"OPD"_s);
        EXPECT_EQ(w.txtGender->text(), u"Female"_s);
        EXPECT_EQ(w.txtDoctorID->text(), u"D2002"_s);
        EXPECT_EQ(w.txtPReason->text(), u"Walk-in"_s);
        EXPECT_TRUE(w.NursingRequest);
        EXPECT_FALSE(w.txtOPDNo->isEnabled());
        PromptScript none;
        EXPECT_TRUE(w.SaveCharges(slip));
        w.unload();
    });
    board.cmdProcess_Click();
    EXPECT_FALSE(board.isLoaded());
    EXPECT_FALSE(slip.isEmpty());
    // An out-patient save marks the same two tables as an in-patient one, and the admission's
    // request stays on the board.
    EXPECT_EQ(status("tbNurseCommunicationFile", u"XR-0102"_s), u"R"_s);
    EXPECT_EQ(status("tbNurseLogBook", u"XR-0102"_s), u"R"_s);
    EXPECT_FALSE(stillPending(u"XR-0102"_s));
    EXPECT_TRUE(stillPending(u"XR-0101"_s));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(NursingClerkTest);

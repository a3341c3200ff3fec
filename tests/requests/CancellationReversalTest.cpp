// What a request cancellation gives back is what the save posted: a cash
// (O.R.) exam gives back its build supplies and its fund draw as any other
// exam; build supplies go back as the slip's stock card issued them for the
// exam, whatever the exam's build lists today; a line's fund reversal takes
// only the postings of that line, though another line of the slip has the
// same department and item; and a ward request a save took over goes back to
// the ward once every request of it is cancelled. Slips are written by the
// real saves and cancelled through the window; the books balance after each.
#include "CancellationFixture.h"
#include "accounts/AccountsData.h"
#include "state/CurrentSection.h"
#include "support/AccountCheck.h"
#include "support/db/WorkstationRace.h"

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

using namespace cancellationtest;

// The in-patient grid's column of the ward request a line came with.
constexpr int kWardRequestColumn = 29;

class CancellationReversalTest : public CancellationFixture
{
protected:
    // Proceed on the open window: the whole slip, or per item the line of the
    // row, confirmed.
    void proceed(frmCancellation &w, int row = 0)
    {
        w.txtReason->setText(u"wrong exam"_s);
        PromptScript prompts;
        if (row > 0) {
            w.grdExams->setRow(row);
            w.grdExams_Click();
            prompts.expectContaining(u"Cancel "_s, forms::vbYes);
        }
        prompts.expect(kDone);
        w.cmdSave_Click();
        EXPECT_FALSE(w.isLoaded());
    }
    void cancelSlip(const QString &slip)
    {
        gCancelRequestBy = true;
        auto w = openCancellation(slip);
        ASSERT_TRUE(w->cmdSave->isEnabled());
        proceed(*w);
    }
    // Per item, the listed line whose request is requestNum.
    void cancelLine(const QString &slip, const QString &requestNum)
    {
        gCancelRequestBy = false;
        auto w = openCancellation(slip);
        ASSERT_TRUE(w->cmdSave->isEnabled());
        for (int row = 1; row < w->grdExams->Rows(); ++row) {
            if (w->grdExams->TextMatrix(row, frmCancellation::kRequestNum) == requestNum) {
                proceed(*w, row);
                return;
            }
        }
        FAIL() << "request " << requestNum.toStdString() << " is not listed";
    }

    // The admission's chest film (450.00) and skull series (300.00) saved by
    // the in-patient window, both lines from the ward request; gives the slip.
    QString saveFromWard(const QString &wardRequestNum)
    {
        auto made = forms::createWindow(u"frmInPatient"_s);
        std::unique_ptr<frmInPatient> w(static_cast<frmInPatient *>(made.release()));
        w->load();
        forms::setInput(*w, u"NursingRequest"_s, true);
        w->txtAdmNo->setText(QString::fromUtf16(kAdmission));
        w->txtHospNo->setText(u"100007"_s);
        w->txtRoomNo->setText(u"101"_s);
        w->txtDoctorID->setText(u"D2002"_s);
        w->txtDoctor->setText(u"Cruz, Ana"_s);
        w->grdTable->setRows(4);
        setLines(*w->grdTable,
                 {{{col::Department, u"XR"_s},
                   {col::Code, u"XR001"_s},
                   {col::Exam, u"CHEST PA"_s},
                   {col::Quantity, u"1"_s},
                   {col::Amount, u"450.00"_s},
                   {col::Classification, u"A"_s},
                   {kWardRequestColumn, wardRequestNum}},
                  {{col::Department, u"XR"_s},
                   {col::Code, u"XR002"_s},
                   {col::Exam, u"SKULL APL"_s},
                   {col::Quantity, u"1"_s},
                   {col::Amount, u"300.00"_s},
                   {col::Classification, u"A"_s},
                   {kWardRequestColumn, wardRequestNum}}});
        QString slip;
        PromptScript none;
        EXPECT_TRUE(w->SaveCharges(slip));
        w->unload();
        return slip;
    }

    // A pending ward request of the admission for the items, in the ward's
    // list and its log book.
    void wardRequest(const QString &requestNum, const QStringList &items)
    {
        for (const QString &item : items) {
            db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum,"
                         u" HospNum, RevenueID, ItemID, Quantity, StationID)"
                         u" VALUES (?, ?, '100007', 'XR', ?, 1, 'W2')"_s,
                         {requestNum, QString::fromUtf16(kAdmission), item});
            db().execute(u"INSERT INTO station.tbNurseLogBook (RequestNum, IDNum, HospNum,"
                         u" RevenueID, ItemID, Quantity) VALUES (?, ?, '100007', 'XR', ?, 1)"_s,
                         {requestNum, QString::fromUtf16(kAdmission), item});
        }
    }
    // The ward's mark on an item of its request ('R' taken over, empty
    // pending), alike in its list and its log book.
    QString wardMark(const QString &requestNum, const QString &item)
    {
        const QString list = db().scalar(u"SELECT COALESCE(RecordStatus, '')"
                                         u" FROM station.tbNurseCommunicationFile"
                                         u" WHERE RequestNum = ? AND ItemID = ?"_s,
                                         {requestNum, item})
                                 .toText();
        const QString book = db().scalar(u"SELECT COALESCE(RecordStatus, '')"
                                         u" FROM station.tbNurseLogBook"
                                         u" WHERE RequestNum = ? AND ItemID = ?"_s,
                                         {requestNum, item})
                                 .toText();
        EXPECT_EQ(list, book) << requestNum.toStdString() << ' ' << item.toStdString();
        return list;
    }

    // What the slip's stock card holds out of the item, in ten-thousandths.
    qint64 heldOut(const QString &slip, const QString &item)
    {
        qint64 units = 0;
        for (const db::Row &r : db().select(u"SELECT Quantity FROM inventory.tbInvStockCard"
                                            u" WHERE RefNum = ? AND ItemID = ?"_s,
                                            {slip, item})) {
            units += ris::Currency::fromText(r[u"Quantity"_s].toText())
                         .value_or(ris::Currency())
                         .units();
        }
        return units;
    }
    qint64 fundUsed(const QString &department)
    {
        const auto used = db().scalar(u"SELECT UtilizedFund FROM billing.tbPDAFAllocation"
                                      u" WHERE HospNum = ? AND DepartmentID = ?"_s,
                                      {m_hospNum, department});
        return ris::Currency::fromText(used.toText()).value_or(ris::Currency()).units();
    }
    void setBuild(const QString &exam,
                  const QString &item,
                  const QString &quantity,
                  const QString &location)
    {
        db().call(u"Radiology..Radio_SaveBuildSupplies"_s,
                  {u"1"_s, u"XR"_s, exam, u"CS"_s, item, item, quantity, location, u"S"_s});
    }
    // The X-ray build of CHEST PA as the demo keeps it: one 14x17 film.
    void restoreChestBuild()
    {
        db().call(u"Radiology..Radio_SaveBuildSupplies"_s, {u"2"_s, u"XR"_s, u"XR001"_s});
        setBuild(u"XR001"_s, u"FLM1417"_s, u"1"_s, u"LXR"_s);
    }
};

// A paid exam saved under its receipt draws nothing on the fund (the cashier
// took it) and issued its build film: cancelling it gives back the film, with
// the charge and the request, and
// the money reports keep the receipt as income without counting the cancelled
// line as a reversed charge besides. A film the receipt paid goes back to
// stock and its paid line, as the exam's, is the cashier's again, not served.
// A receipt posted by hand under a number without "OR" is cancelled as a
// receipt too.
TEST_P(CancellationReversalTest, ACashExamGivesBackItsBuildSupplies)
{
    gPDAF = u"True"_s;
    struct Case
    {
        const char *name;
        QString slip, receipt;
    };
    const Case cases[] = {{"an official receipt", u"XR-A31"_s, u"OR-0031"_s},
                          {"a back-log number", u"XR-A32"_s, u"BL-0032"_s},
                          {"digits only", u"XR-A33"_s, u"120033"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cashier's receipt paid the exam's assessment line: the receipt is
        // the income, and stays so when the exam is cancelled.
        for (const auto &[revenue, item, amount] :
             {std::tuple{u"XR"_s, u"XR001"_s, 450}, std::tuple{u"XS"_s, u"FLM1014"_s, 66}}) {
            db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, ItemID,"
                         u" SectionID, RevenueID, HospNum, IdNum, Quantity, Amount, TransDate)"
                         u" VALUES (?, ?, ?, 'XR', ?, ?, ?, 1, ?, ?)"_s,
                         {c.slip,
                          c.receipt,
                          item,
                          revenue,
                          m_hospNum,
                          QString::fromUtf16(kVisit),
                          amount,
                          db().serverDateTime()});
        }
        const auto servedLines = [&] {
            return count(u"SELECT COUNT(*) FROM billing.tbCashAssessment WHERE ORNumber = ?"
                         u" AND ServedDate IS NOT NULL"_s,
                         {c.receipt});
        };
        const auto before = figures(db());
        accountcheck::Baseline books = accountcheck::takeBaseline(db(), true);
        const QString slip = saveLines({examLine(u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s),
                                        {{col::Department, u"XS"_s},
                                         {col::Code, u"FLM1014"_s},
                                         {col::Exam, u"X-RAY FILM 10X14"_s},
                                         {col::Quantity, u"1"_s},
                                         {col::Amount, u"66"_s},
                                         {col::LocationID, u"LXR"_s},
                                         {col::InventoryCode, u"CS"_s}}},
                                       c.receipt);
        ASSERT_EQ(slip, c.receipt);
        ASSERT_EQ(fundUsed(u"XR"_s), 0);
        ASSERT_EQ(heldOut(slip, u"FLM1417"_s), 10000);
        ASSERT_EQ(heldOut(slip, u"FLM1014"_s), 10000);
        EXPECT_EQ(servedLines(), 2);
        EXPECT_TRUE(accountcheck::booksBalance(db(), books));

        cancelSlip(slip);
        EXPECT_EQ(fundUsed(u"XR"_s), 0);
        EXPECT_EQ(heldOut(slip, u"FLM1417"_s), 0);
        EXPECT_EQ(heldOut(slip, u"FLM1014"_s), 0);
        EXPECT_EQ(servedLines(), 0);
        EXPECT_EQ(figures(db()), before);
        EXPECT_TRUE(accountcheck::booksBalance(db(), books));
    }
}

// The exam's build changed between the save and the cancellation: what goes
// back is what the slip issued for the exam, each film from where it came,
// never what the build lists today. Supplies issued before issues named their
// exam go back by the build, but never more than the slip still has out.
TEST_P(CancellationReversalTest, BuildSuppliesGoBackAsTheSlipIssuedThem)
{
    gPDAF = u"False"_s;
    struct Case
    {
        const char *name;
        std::function<void()> changeBuild;
        bool unnamedIssues; // the issues name no exam, as before they did
    };
    const Case cases[] = {
        {"the film raised to 4",
         [&] { setBuild(u"XR001"_s, u"FLM1417"_s, u"4"_s, u"LXR"_s); },
         false},
        {"the build emptied",
         [&] {
             db().call(u"Radiology..Radio_SaveBuildSupplies"_s, {u"2"_s, u"XR"_s, u"XR001"_s});
         },
         false},
        {"gel added to the build",
         [&] { setBuild(u"XR001"_s, u"GEL250"_s, u"1"_s, u"LUS"_s); },
         false},
        {"unnamed issues, the film raised to 4",
         [&] { setBuild(u"XR001"_s, u"FLM1417"_s, u"4"_s, u"LXR"_s); },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = figures(db());
        accountcheck::Baseline books = accountcheck::takeBaseline(db(), true);
        const QString slip = saveLines({examLine(u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s),
                                        examLine(u"XR"_s, u"XR002"_s, u"SKULL APL"_s, u"300"_s)});
        ASSERT_EQ(heldOut(slip, u"FLM1417"_s), 10000);
        ASSERT_EQ(heldOut(slip, u"FLM1014"_s), 20000);
        if (c.unnamedIssues) {
            // As the older program wrote them: no request, and no stamp of
            // the moment it posted.
            db().execute(u"UPDATE inventory.tbInvStockCard SET RequestNum = NULL, PostedAt = NULL"
                         u" WHERE RefNum = ?"_s,
                         {slip});
        }
        c.changeBuild();
        cancelSlip(slip);
        EXPECT_EQ(heldOut(slip, u"FLM1417"_s), 0);
        EXPECT_EQ(heldOut(slip, u"FLM1014"_s), 0);
        EXPECT_EQ(heldOut(slip, u"GEL250"_s), 0);
        EXPECT_EQ(figures(db()), before);
        EXPECT_TRUE(accountcheck::booksBalance(db(), books));
        restoreChestBuild();
    }
}

// Two exams of one slip read by one doctor, each fee 150.00 drawn on the
// doctors' fund: every posting names the request of the fee it paid, and
// cancelling one fee gives back only its own draw. Postings made before they
// named their line cannot be told apart: cancelling one fee gives back both,
// as it always did.
TEST_P(CancellationReversalTest, OneFeeOfTwoGivesBackOnlyItsOwnFundDraw)
{
    gPDAF = u"True"_s;
    db().execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
                 u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                 u" VALUES (?, ?, 'CO-1', 'MD', '2', '1000', '0')"_s,
                 {m_hospNum, m_account});
    for (const bool unnamed : {false, true}) {
        SCOPED_TRACE(unnamed ? "postings without their line" : "postings naming their line");
        const qint64 usedBefore = fundUsed(u"MD"_s);
        accountcheck::Baseline books = accountcheck::takeBaseline(db(), true);
        const QString slip
            = saveLines({examLine(u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s, u"150"_s),
                         examLine(u"XR"_s, u"XR002"_s, u"SKULL APL"_s, u"300"_s, u"150"_s)});
        ASSERT_EQ(fundUsed(u"MD"_s) - usedBefore, 300 * 10000);
        const db::Rows fees = db().select(u"SELECT RequestNum FROM radiology.tbRadiologyRequests"
                                          u" WHERE RefNum = ? AND LineDepartment = 'MD'"
                                          u" ORDER BY RequestNum"_s,
                                          {slip});
        ASSERT_EQ(fees.size(), 2);
        // Each posting of the slip names the request of the line it paid.
        for (const db::Row &p :
             db().select(u"SELECT p.LineRequestNum, p.ItemID, r.ItemID AS RequestItem"
                         u" FROM billing.tbPDAFPayment p LEFT JOIN radiology.tbRadiologyRequests r"
                         u" ON r.RequestNum = p.LineRequestNum AND r.RefNum = p.RefNum"
                         u" WHERE p.RefNum = ?"_s,
                         {slip})) {
            EXPECT_EQ(p[u"RequestItem"_s].toText(), p[u"ItemID"_s].toText())
                << p[u"LineRequestNum"_s].toText().toStdString();
        }
        if (unnamed) {
            db().execute(u"UPDATE billing.tbPDAFPayment SET LineRequestNum = NULL"
                         u" WHERE RefNum = ?"_s,
                         {slip});
        }

        cancelLine(slip, fees[0][u"RequestNum"_s].toText());
        EXPECT_EQ(fundUsed(u"MD"_s) - usedBefore, unnamed ? 0 : 150 * 10000);
        EXPECT_TRUE(accountcheck::booksBalance(db(), books));

        cancelLine(slip, fees[1][u"RequestNum"_s].toText());
        EXPECT_EQ(fundUsed(u"MD"_s), usedBefore);
        EXPECT_EQ(fundUsed(u"XR"_s), 750 * 10000);
        cancelSlip(slip);
        EXPECT_EQ(fundUsed(u"XR"_s), 0);
        EXPECT_TRUE(accountcheck::booksBalance(db(), books));
    }
}

// A ward request the in-patient save took over goes back to the ward, pending
// under its own number, when the last of its requests is cancelled; while one
// stands it stays taken over. Another request the ward itself revoked stays
// revoked.
TEST_P(CancellationReversalTest, AWardRequestGoesBackWhenItsLastRequestIsCancelled)
{
    gPDAF = u"False"_s;
    const QString admission = QString::fromUtf16(kAdmission);
    for (const auto &[requestNum, item, status] : {std::tuple{u"NR-0077"_s, u"XR001"_s, QString()},
                                                   {u"NR-0077"_s, u"XR002"_s, QString()},
                                                   {u"NR-0078"_s, u"XR001"_s, u"R"_s}}) {
        db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                     u" RevenueID, ItemID, Quantity, StationID, RecordStatus, Revoke_UserID)"
                     u" VALUES (?, ?, '100007', 'XR', ?, 1, 'W2', ?, ?)"_s,
                     {requestNum,
                      admission,
                      item,
                      status.isEmpty() ? QVariant() : QVariant(status),
                      status.isEmpty() ? QVariant() : QVariant(u"9001"_s)});
        db().execute(
            u"INSERT INTO station.tbNurseLogBook (RequestNum, IDNum, HospNum, RevenueID,"
            u" ItemID, Quantity, RecordStatus) VALUES (?, ?, '100007', 'XR', ?, 1, ?)"_s,
            {requestNum, admission, item, status.isEmpty() ? QVariant() : QVariant(status)});
    }
    const auto wardStatus = [&](const QString &requestNum, const QString &item) {
        const QString list = db().scalar(u"SELECT COALESCE(RecordStatus, '')"
                                         u" FROM station.tbNurseCommunicationFile"
                                         u" WHERE RequestNum = ? AND ItemID = ?"_s,
                                         {requestNum, item})
                                 .toText();
        const QString book = db().scalar(u"SELECT COALESCE(RecordStatus, '')"
                                         u" FROM station.tbNurseLogBook"
                                         u" WHERE RequestNum = ? AND ItemID = ?"_s,
                                         {requestNum, item})
                                 .toText();
        EXPECT_EQ(list, book) << requestNum.toStdString() << ' ' << item.toStdString();
        return list;
    };

    accountcheck::Baseline books = accountcheck::takeBaseline(db(), true);
    const QString slip = saveFromWard(u"NR-0077"_s);
    ASSERT_FALSE(slip.isEmpty());
    ASSERT_EQ(wardStatus(u"NR-0077"_s, u"XR001"_s), u"R"_s);
    ASSERT_EQ(wardStatus(u"NR-0077"_s, u"XR002"_s), u"R"_s);
    const QStringList requests = openRequests(slip);
    ASSERT_EQ(requests.size(), 2);

    cancelLine(slip, requests[0]);
    EXPECT_EQ(wardStatus(u"NR-0077"_s, u"XR001"_s), u"R"_s);
    EXPECT_EQ(wardStatus(u"NR-0077"_s, u"XR002"_s), u"R"_s);

    cancelLine(slip, requests[1]);
    EXPECT_EQ(wardStatus(u"NR-0077"_s, u"XR001"_s), QString());
    EXPECT_EQ(wardStatus(u"NR-0077"_s, u"XR002"_s), QString());
    EXPECT_EQ(wardStatus(u"NR-0078"_s, u"XR001"_s), u"R"_s);
    EXPECT_TRUE(accountcheck::booksBalance(db(), books));
}

// The ward request comes back exactly: an item of it credited with a credit
// memo stays with the credit when the last standing exam of the request is
// cancelled; only what was taken and not credited is pending again.
TEST_P(CancellationReversalTest, WardRequestComesBackExactlyWithoutItsCreditedItem)
{
    gPDAF = u"False"_s;
    const QString admission = QString::fromUtf16(kAdmission);
    wardRequest(u"NR-0079"_s, {u"XR001"_s, u"XR002"_s});
    const auto wardStatus = [&](const QString &item) { return wardMark(u"NR-0079"_s, item); };
    const QString slip = saveFromWard(u"NR-0079"_s);
    ASSERT_FALSE(slip.isEmpty());
    const QStringList requests = openRequests(slip);
    ASSERT_EQ(requests.size(), 2);
    // The skull series is credited back to the patient.
    AccountsData::issueCredit(db(),
                              {requests[1], u"XR002"_s, u"1"_s, u"300.00"_s, u"XR"_s, {}, {}},
                              {gGtype, u"XR"_s, u"100007"_s, admission, slip, u"9001"_s, {}});
    EXPECT_TRUE(accountcheck::booksBalance(db()));
    ASSERT_EQ(wardStatus(u"XR002"_s), u"R"_s);

    cancelLine(slip, requests[0]);
    EXPECT_EQ(wardStatus(u"XR001"_s), QString());
    EXPECT_EQ(wardStatus(u"XR002"_s), u"R"_s);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Funds on: CHEST PA 450.00 and its reader's fee of 150.00 drew on the X-ray
// and the doctors' funds. Cancelling the exam by itself takes its fee with it:
// the fee's charge, its request and its draw on the doctors' fund go back
// with the exam's own.
TEST_P(CancellationReversalTest, ACancelledExamTakesItsFeesFundDraw)
{
    gPDAF = u"True"_s;
    db().execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
                 u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                 u" VALUES (?, ?, 'CO-1', 'MD', '2', '1000', '0')"_s,
                 {m_hospNum, m_account});
    const QString slip = saveLines({examLine(u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s, u"150"_s)});
    ASSERT_FALSE(slip.isEmpty());
    ASSERT_EQ(fundUsed(u"XR"_s), 450 * 10000);
    ASSERT_EQ(fundUsed(u"MD"_s), 150 * 10000);
    const QString exam = db().scalar(u"SELECT RequestNum FROM billing.tbBillOPDailyOut"
                                     u" WHERE RefNum = ? AND ChargeKind = 'E'"_s,
                                     {slip})
                             .toText();
    ASSERT_EQ(openRequests(slip).size(), 2);

    cancelLine(slip, exam);
    EXPECT_EQ(fundUsed(u"XR"_s), 0);
    EXPECT_EQ(fundUsed(u"MD"_s), 0);
    EXPECT_EQ(openRequests(slip), QStringList());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut WHERE RefNum = ?"
                    u" AND COALESCE(RecordStatus, '') <> 'C'"_s,
                    {slip}),
              0);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Ward request NR-0096 (CHEST PA and SKULL APL) taken over by the in-patient
// save. The chest film is cancelled by itself: the skull series stands, so the
// ward request stays taken. Then the skull series is credited with a credit
// memo: nothing of the request stands, and the chest film, taken and cancelled
// but never credited, goes back to the ward's board; the credited item stays
// with its credit.
TEST_P(CancellationReversalTest, TheCreditPathGivesTheWardItsItemsBack)
{
    gPDAF = u"False"_s;
    const QString admission = QString::fromUtf16(kAdmission);
    wardRequest(u"NR-0096"_s, {u"XR001"_s, u"XR002"_s});
    const auto wardStatus = [&](const QString &item) { return wardMark(u"NR-0096"_s, item); };
    const QString slip = saveFromWard(u"NR-0096"_s);
    ASSERT_FALSE(slip.isEmpty());
    const QStringList requests = openRequests(slip);
    ASSERT_EQ(requests.size(), 2);
    ASSERT_EQ(wardStatus(u"XR001"_s), u"R"_s);
    ASSERT_EQ(wardStatus(u"XR002"_s), u"R"_s);

    cancelLine(slip, requests[0]);
    EXPECT_EQ(wardStatus(u"XR001"_s), u"R"_s);
    EXPECT_EQ(wardStatus(u"XR002"_s), u"R"_s);

    AccountsData::issueCredit(db(),
                              {requests[1], u"XR002"_s, u"1"_s, u"300.00"_s, u"XR"_s, {}, {}},
                              {gGtype, u"XR"_s, u"100007"_s, admission, slip, u"9001"_s, {}});
    EXPECT_EQ(wardStatus(u"XR001"_s), QString());
    EXPECT_EQ(wardStatus(u"XR002"_s), u"R"_s);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Two workstations cancel the last two standing exams of a ward request at
// the same moment: whichever commits second sees the other's cancellation,
// so the ward request comes back.
class CancellationRaceTest : public CancellationReversalTest
{
protected:
    bool shareable() const override { return true; }
};

TEST_P(CancellationRaceTest, WardRequestComesBackExactlyWhenTwoDesksCancelTheLastTwo)
{
    gPDAF = u"False"_s;
    const QString admission = QString::fromUtf16(kAdmission);
    for (const QString &item : {u"XR001"_s, u"XR002"_s}) {
        db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                     u" RevenueID, ItemID, Quantity, StationID) VALUES ('NR-0080', ?, '100007',"
                     u" 'XR', ?, 1, 'W2')"_s,
                     {admission, item});
    }
    const QString slip = saveFromWard(u"NR-0080"_s);
    ASSERT_FALSE(slip.isEmpty());
    const QStringList requests = openRequests(slip);
    ASSERT_EQ(requests.size(), 2);
    // What the cancellation window sends for one line, in one transaction.
    const QList<std::tuple<QString, QString, QString>> lines
        = {{requests[0], u"XR001"_s, u"450.00"_s}, {requests[1], u"XR002"_s, u"300.00"_s}};
    const QString gtype = gGtype;
    EXPECT_TRUE(testsupport::raceTwoWorkstations(
        sharedLocation(), 1, [&](db::Connection &c, int workstation, int) {
            const auto &[requestNum, item, amount] = lines[workstation];
            db::Transaction tx(c);
            c.call(u"RADIOLOGY..spRadio_InCancellation3"_s,
                   {gtype, requestNum, admission, item, amount, slip, u"9001"_s, u"XR"_s});
            c.call(u"Radiology..spRadio_SaveRevokeCharges"_s,
                   {u"XR"_s, requestNum, u"9001"_s, u"wrong exam"_s});
            tx.commit();
        }));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM station.tbNurseCommunicationFile"
                          u" WHERE RequestNum = 'NR-0080' AND RecordStatus IS NULL"_s)
                  .toInt(),
              2);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A slip of two exams and a radiologist's 500.00 fee typed on a line of its
// own, which goes with the slip's exams; a manual bill paid the fee whole.
// Two desks cancel the two exams at once, the first holding its cancellation
// open: the fee falls once, with the second, and its 500.00 stays on the
// account as the patient's credit.
TEST_P(CancellationRaceTest, TwoDesksReversingOneSlipReverseTheUntiedFeeOnce)
{
    gPDAF = u"False"_s;
    const QString visit = QString::fromUtf16(kVisit);
    const QString slip = saveLines({examLine(u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s),
                                    examLine(u"XR"_s, u"XR002"_s, u"SKULL APL"_s, u"300"_s),
                                    {{col::Department, u"RD"_s},
                                     {col::Code, u"D2001"_s},
                                     {col::Exam, u"PROF. FEE"_s},
                                     {col::Quantity, u"1"_s},
                                     {col::Amount, u"500"_s}}});
    ASSERT_FALSE(slip.isEmpty());
    const auto fee = db().first(u"SELECT BillID, TransDate FROM billing.tbBillOPDailyOut"
                                u" WHERE RefNum = ? AND ChargeKind = 'D'"_s,
                                {slip});
    ASSERT_TRUE(fee.has_value());
    const QString feeLine = (*fee)[u"BillID"_s].toText();
    db().call(u"RADIOLOGY..Radio_ManualInsertBill"_s,
              {visit, u"D2001"_s, u"MB-7001"_s, u"500.00"_s, (*fee)[u"TransDate"_s].toDateTime(),
               db().serverDateTime(), u"9001"_s, QString(), u"0"_s, u"0"_s, feeLine});
    QList<std::pair<QString, QString>> exams;
    for (const db::Row &r : db().select(u"SELECT RequestNum, ItemID FROM billing.tbBillOPDailyOut"
                                        u" WHERE RefNum = ? AND ChargeKind = 'E'"
                                        u" ORDER BY BillID"_s,
                                        {slip})) {
        exams.append({r[u"RequestNum"_s].toText(), r[u"ItemID"_s].toText()});
    }
    ASSERT_EQ(exams.size(), 2);
    const QString gtype = gGtype;
    const auto cancel = [&](db::Connection &c, int which) {
        const auto &[requestNum, item] = exams[which];
        c.call(u"RADIOLOGY..spRadio_OutCancellation3"_s,
               {gtype, requestNum, visit, item, u"0"_s, slip, u"9001"_s, u"XR"_s});
    };
    EXPECT_TRUE(testsupport::saveWhileAnotherHolds(
        sharedLocation(),
        [&](db::Connection &c) { cancel(c, 0); },
        [&](db::Connection &c) {
            db::Transaction tx(c);
            cancel(c, 1);
            tx.commit();
        }));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut WHERE RefNum = ?"
                    u" AND ChargeKind = 'D' AND RecordStatus = 'C'"_s,
                    {slip}),
              1);
    // The bill's 500.00 is kept once, on the fee's line.
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(SUM(CAST(ROUND(Amount * 10000) AS BIGINT)), 0)"
                          u" FROM billing.tbMoneyJournal WHERE EntryKind = 'CREDIT'"
                          u" AND LineKind = 'BILL' AND LineID = ?"_s,
                          {feeLine})
                  .toInt(),
              500 * 10000);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(CancellationReversalTest);
RIS_INSTANTIATE_DB_TEST(CancellationRaceTest);

} // namespace

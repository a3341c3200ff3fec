// The in-patient save on the demo hospital, signed in as the demo administrator
// in the X-ray section: a plain save with an exam (reader's and professional
// fees), a radiologist's fee line, a film from stock and a line without a code,
// read back from the tables it wrote and checked statement by statement; the
// same save failed at each of its writes in turn leaves every table as it was,
// and pressed again charges once; the ward-request and schedule saves take over
// only their own request; the checks that refuse a save write nothing.
#include "DatabaseSnapshot.h"
#include "MainWindowFixture.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/InPatientStatements.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QPushButton>

#include <map>
#include <tuple>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

constexpr auto kAdmission = u"2603000005";

using savetest::snapshot;

class frmInPatientSaveTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
        startAs(u"9001"_s);
    }
    void TearDown() override
    {
        frmInPatient::setSaveFaultInjector({});
        if (!IsSkipped()) {
            appDb().setStatementObserver({});
        }
        forms::unregisterWindow(u"frmInPatient"_s);
        MainWindowTest::TearDown();
    }

    static std::unique_ptr<frmInPatient> create()
    {
        auto made = forms::createWindow(u"frmInPatient"_s);
        return std::unique_ptr<frmInPatient>(static_cast<frmInPatient *>(made.release()));
    }
    static void setLine(frmInPatient &w, int row, const QList<std::pair<int, QString>> &cells)
    {
        if (w.grdTable->Rows() <= row) {
            w.grdTable->setRows(row + 1);
        }
        for (const auto &[c, text] : cells) {
            w.grdTable->setTextMatrix(row, c, text);
        }
    }
    // A plain request of the admission: CHEST PA with the reader's and the
    // professional fee and one 14x17 film, a radiologist's fee, two films from
    // the X-ray supplies, and a line with a description but no code.
    std::unique_ptr<frmInPatient> openFull()
    {
        auto w = create();
        w->load();
        w->txtAdmNo->setText(QString::fromUtf16(kAdmission));
        w->txtHospNo->setText(u"100007"_s);
        w->txtRoomNo->setText(u"101"_s);
        w->txtSname->setText(u"Santos"_s);
        w->txtFname->setText(u"Ramon"_s);
        w->txtDoctorID->setText(u"D2002"_s);
        w->txtDoctor->setText(u"Cruz, Ana"_s);
        w->txtReason->setText(u"patient`s pain"_s);
        w->txtMedia->setText(u"contrast"_s);
        w->cmdClose->setFocus();
        w->show();
        QApplication::setActiveWindow(w.get());
        w->activate();
        setLine(*w,
                1,
                {{col::Department, u"XR"_s},
                 {col::Code, u"XR001"_s},
                 {col::Exam, u"CHEST PA"_s},
                 {col::Price, u"450.00"_s},
                 {col::Quantity, u"1"_s},
                 {col::Amount, u"450.00"_s},
                 {col::Classification, u"A"_s},
                 {col::Regular, u"450.00"_s},
                 {col::FirstFilm + 4, u"1"_s},
                 {col::Reader, u"D1001"_s},
                 {col::ReaderFee, u"90.00"_s},
                 {col::PF, u"D1002"_s},
                 {col::PFFee, u"112.00"_s},
                 {col::Routine, u"Routine"_s}});
        setLine(*w,
                2,
                {{col::Department, u"RD"_s},
                 {col::Code, u"D2001"_s},
                 {col::Exam, u"DR. Garcia, Jose"_s},
                 {col::Price, u"500.00"_s},
                 {col::Quantity, u"1"_s},
                 {col::Amount, u"500.00"_s},
                 {col::Routine, u"Routine"_s}});
        setLine(*w,
                3,
                {{col::Department, u"XS"_s},
                 {col::Code, u"FLM1014"_s},
                 {col::Exam, u"X-RAY FILM 10X14"_s},
                 {col::Price, u"66.00"_s},
                 {col::Quantity, u"2"_s},
                 {col::Amount, u"132.00"_s},
                 {col::LocationID, u"LXR"_s},
                 {col::InventoryCode, u"INV-XS"_s},
                 {col::Routine, u"Routine"_s}});
        setLine(*w, 4, {{col::Exam, u"see remarks"_s}});
        return w;
    }
};

// The procedure calls the window itself sends, with their arguments as text.
struct Recorder
{
    QList<std::pair<QString, QStringList>> calls;
    void start()
    {
        appDb().setStatementObserver([this](const db::SentStatement &s) {
            if (s.procedureDepth != 0) {
                return;
            }
            QStringList args;
            for (const QVariant &v : s.args) {
                args << v.toString();
            }
            calls.append(
                {s.kind == db::SentStatement::Kind::Call ? s.text : s.text.section(u' ', 0, 1),
                 args});
        });
    }
    QList<std::pair<QString, QStringList>> named(const QString &prefix) const
    {
        QList<std::pair<QString, QStringList>> out;
        for (const auto &call : calls) {
            if (call.first.startsWith(prefix, Qt::CaseInsensitive)) {
                out.append(call);
            }
        }
        return out;
    }
};

TEST_P(frmInPatientSaveTest, PlainSaveWritesEveryLineUnderOneSlip)
{
    // An earlier request came from the ward board, and the ward has the chest
    // film pending for the admission twice, and the skull series once: the
    // exam line of the plain save takes the earlier chest film request over.
    gFromPendingRequest = u"1"_s;
    for (const auto &[requestNum, item, later] : {std::tuple{u"NR-0051"_s, u"XR001"_s, 60},
                                                  std::tuple{u"NR-0052"_s, u"XR001"_s, 120},
                                                  std::tuple{u"NR-0053"_s, u"XR002"_s, 0}}) {
        db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                     u" RevenueID, ItemID, Description, Quantity, Classification, DoctorID,"
                     u" DoctorName, StationID, Stat, isPortable, RequestBy, RequestDate)"
                     u" VALUES (?, ?, '100007', 'XR', ?, 'X-RAY', 1, 'A', 'D2001', 'Garcia, Jose',"
                     u" 'W2', 'N', '0', 'N001', ?)"_s,
                     {requestNum,
                      QString::fromUtf16(kAdmission),
                      item,
                      testsupport::kPinnedNow.addSecs(later)});
    }
    gItemReader = true;
    gItemPF = true;
    auto w = openFull();
    Recorder sent;
    sent.start();
    QString taken;
    {
        PromptScript none;
        ASSERT_TRUE(w->SaveCharges(taken));
    }
    appDb().setStatementObserver({});
    EXPECT_FALSE(taken.isEmpty());

    // Table A: the exam line, 36 arguments.
    const auto exams = sent.named(u"RADIOLOGY..spRadio_SaveInCharge"_s);
    ASSERT_EQ(exams.size(), 1);
    const QStringList a = exams[0].second;
    ASSERT_EQ(a.size(), 36);
    const QStringList expectedA = {gGtype,        QString::fromUtf16(kAdmission),
                                   u"XR001"_s,    u"CHEST PA"_s,
                                   u"1"_s,        u"450.00"_s,
                                   u"100007"_s,   u"D2002"_s,
                                   u"101"_s,      u"9001"_s,
                                   taken,         QString(),
                                   QString(),     QString(),
                                   QString(),     u"1"_s,
                                   QString(),     QString(),
                                   QString(),     u"Cruz, Ana"_s,
                                   u"XR"_s,       u"0"_s,
                                   u"XR"_s,       u"NR-0051"_s,
                                   u"contrast"_s, QString(),
                                   QString(),     QString(),
                                   QString(),     QString(),
                                   QString(),     u"patient`s pain"_s,
                                   QString(),     u"0"_s,
                                   u"0"_s,        u"D1001"_s};
    EXPECT_EQ(a, expectedA);

    // Tables C and D: the reader's fee (with the transplant choice) and the
    // professional fee, each naming the exam's request after an empty
    // department, then table B and E for the radiologist's fee line.
    const QString examRequest
        = db().scalar(u"SELECT RequestNum FROM billing.tbBillDailyBill WHERE RefNum = ?"
                      u" AND ChargeKind = 'E'"_s,
                      {taken})
              .toText();
    ASSERT_FALSE(examRequest.isEmpty());
    const auto charges = sent.named(u"RADIOLOGY..spRadio_DoctorCharge"_s);
    ASSERT_EQ(charges.size(), 3);
    EXPECT_EQ(charges[0].second,
              (QStringList{u"I"_s,
                           taken,
                           QString::fromUtf16(kAdmission),
                           u"D1001"_s,
                           u"90.00"_s,
                           u"9001"_s,
                           QString(),
                           examRequest}));
    EXPECT_EQ(charges[1].second,
              (QStringList{u"I"_s,
                           taken,
                           QString::fromUtf16(kAdmission),
                           u"D1002"_s,
                           u"112.00"_s,
                           u"9001"_s,
                           QString(),
                           examRequest}));
    EXPECT_EQ(charges[2].second,
              (QStringList{u"I"_s,
                           taken,
                           QString::fromUtf16(kAdmission),
                           u"D2001"_s,
                           u"500.00"_s,
                           u"9001"_s,
                           u"RD"_s}));
    const auto requests = sent.named(u"RADIOLOGY..spRadio_SaveRequestOnly"_s);
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].second,
              (QStringList{u"XR"_s,
                           u"100007"_s,
                           QString::fromUtf16(kAdmission),
                           u"D1001"_s,
                           u"D2002"_s,
                           u"1"_s,
                           u"90.00"_s,
                           u"101"_s,
                           taken,
                           u"MD"_s,
                           u"9001"_s,
                           u"0"_s,
                           u"0"_s,
                           u"-1"_s}));
    EXPECT_EQ(requests[1].second.size(), 13);
    ASSERT_EQ(requests[2].second.size(), 22);
    EXPECT_EQ(requests[2].second.mid(0, 11),
              (QStringList{u"XR"_s,
                           u"100007"_s,
                           QString::fromUtf16(kAdmission),
                           u"D2001"_s,
                           u"D2002"_s,
                           u"1"_s,
                           u"500.00"_s,
                           u"101"_s,
                           taken,
                           u"RD"_s,
                           u"9001"_s}));
    EXPECT_EQ(
        requests[3].second.mid(3, 7),
        (QStringList{u"FLM1014"_s, u"D2002"_s, u"2"_s, u"132.00"_s, u"101"_s, taken, u"XS"_s}));
    // One ward request a line: the chest film's earlier one leaves the board,
    // the later one and the skull series stay pending.
    const auto wardUpdates = sent.named(u"RADIOLOGY..spRadio_InNurseUpdate"_s);
    ASSERT_EQ(wardUpdates.size(), 1);
    EXPECT_EQ(wardUpdates[0].second,
              (QStringList{u"100007"_s,
                           QString::fromUtf16(kAdmission),
                           u"XR001"_s,
                           u"XR"_s,
                           u"NR-0051"_s}));
    QStringList wardRows;
    for (const db::Row &r : db().select(
             u"SELECT RequestNum || ' ' || COALESCE(RecordStatus, '') FROM"
             u" station.tbNurseCommunicationFile WHERE IDNum = ? ORDER BY RequestNum"_s,
             {QString::fromUtf16(kAdmission)})) {
        wardRows << r[0].toText().trimmed();
    }
    EXPECT_EQ(wardRows, (QStringList{u"NR-0051 R"_s, u"NR-0052"_s, u"NR-0053"_s}));

    // Read back: the bill, the requests and the stock card, all under the slip.
    EXPECT_EQ(
        db().scalar(u"SELECT COUNT(*) FROM billing.tbBillDailyBill WHERE RefNum = ?"_s, {taken})
            .toInt(),
        4); // exam, reader, PF, radiologist
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbXRRequest WHERE RefNum = ?"_s, {taken})
                  .toInt(),
              5); // exam, reader, PF, radiologist, film
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM inventory.tbInvStockCard"
                          u" WHERE RefNum = ? AND ItemID = 'FLM1014'"_s,
                          {taken})
                  .toInt(),
              1);
    w->unload();
}

// The film from stock is charged on the account the admission's ledger reads,
// at what the slip prints for it, and leaves the X-ray room's stock.
TEST_P(frmInPatientSaveTest, SupplyLineIsOnTheLedgerAsOnTheSlipAndLeavesTheStock)
{
    gItemReader = true;
    gItemPF = true;
    auto w = openFull();
    accountcheck::Baseline books = accountcheck::takeBaseline(db(), true);
    const auto onHand = [this] {
        return db()
            .scalar(u"SELECT OnHand FROM inventory.tbinvent"
                    u" WHERE ItemID = 'FLM1014' AND LocationID = 'LXR'"_s)
            .toDouble();
    };
    const double before = onHand();
    QString slip;
    {
        PromptScript none;
        ASSERT_TRUE(w->SaveCharges(slip));
    }
    EXPECT_DOUBLE_EQ(onHand(), before - 2);

    QString printed;
    for (const db::Row &r : db().call(u"RADIOLOGY..spRadio_LoadChargeSlip"_s, {u"XR"_s, slip})) {
        if (r[u"ItemID"_s].toText() == u"FLM1014"_s) {
            printed = r[u"Amount"_s].toText();
        }
    }
    db().call(u"RADIOLOGY..spRadio_Ledger"_s,
              {u"I"_s, QString::fromUtf16(kAdmission), u"XR"_s, u"9001"_s});
    const db::Rows ledger = db().select(u"SELECT Charge FROM radiology.tbRadioLedger"
                                        u" WHERE RefNum = ? AND ItemID = 'FLM1014'"_s,
                                        {slip});
    const auto units = [](const QString &text) {
        return ris::Currency::fromText(text).value_or(ris::Currency()).units();
    };
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(units(ledger[0][u"Charge"_s].toText()), units(printed));
    EXPECT_EQ(units(printed), 132 * ris::Currency::kScale);
    EXPECT_TRUE(accountcheck::booksBalance(db(), books));
    w->unload();
}

// Each write of the save failed in turn: nothing stays, no number is used, the
// window keeps its lines; the save pressed again after that charges once.
TEST_P(frmInPatientSaveTest, AFailureAtAnyWriteLeavesNothing)
{
    gItemReader = true;
    gItemPF = true;
    QStringList writes;
    {
        auto w = openFull();
        const auto before = snapshot(db());
        frmInPatient::setSaveFaultInjector([&](const QString &what) { writes << what; });
        QString slip;
        PromptScript none;
        ASSERT_TRUE(w->SaveCharges(slip));
        frmInPatient::setSaveFaultInjector({});
        // Put the hospital back as it was for the runs below.
        EXPECT_FALSE(snapshot(db()) == before);
        w->unload();
    }
    ASSERT_GE(writes.size(), 10) << writes.join(u", "_s).toStdString();
    EXPECT_EQ(writes.first(), u"charge-slip number"_s);
    for (int failAt = 0; failAt < writes.size(); ++failAt) {
        SCOPED_TRACE("failing at write " + std::to_string(failAt) + ": "
                     + writes[failAt].toStdString());
        auto w = openFull();
        const auto before = snapshot(db());
        int seen = 0;
        frmInPatient::setSaveFaultInjector([&](const QString &) {
            if (seen++ == failAt) {
                throw std::runtime_error("injected failure");
            }
        });
        {
            PromptScript prompts;
            prompts.expectContaining(u"injected failure"_s);
            w->cmdSave->click();
        }
        frmInPatient::setSaveFaultInjector({});
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(w->grdTable->TextMatrix(1, col::Code), u"XR001"_s);
        EXPECT_TRUE(snapshot(db()) == before);
        if (failAt == writes.size() - 1) {
            // Pressed again: one charge of each line.
            const auto charges = [this] {
                return db()
                    .scalar(u"SELECT COUNT(*) FROM billing.tbBillDailyBill WHERE IDNum = ?"_s,
                            {QString::fromUtf16(kAdmission)})
                    .toInt();
            };
            const int chargedBefore = charges();
            w->cmdSave->click();
            EXPECT_FALSE(w->isLoaded());
            EXPECT_EQ(charges(), chargedBefore + 4);
        } else {
            w->unload();
        }
    }
}

// A ward request's lines close their own ward rows, by their request numbers: a
// line the clerk dropped leaves its request pending. A schedule save closes the
// schedule it was opened for; the admission's booking in another section stays.
TEST_P(frmInPatientSaveTest, WardAndScheduleSavesTakeOverOnlyTheirOwnRequests)
{
    // A second ward request for the same item of the admission.
    db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                 u" RevenueID, ItemID, Description, Quantity, Classification, DoctorID,"
                 u" DoctorName, StationID, Stat, isPortable, RequestBy, RequestDate)"
                 u" VALUES ('NR-0009', '2603000001', '100001', 'XR', 'XR002', 'SKULL APL', 1,"
                 u" 'A', 'D2001', 'Garcia, Jose', 'W2', 'N', '0', 'N001', ?)"_s,
                 {testsupport::kPinnedNow.addSecs(7200)});
    const auto wardStatus = [this](const QString &requestNum) {
        return db()
            .scalar(u"SELECT COALESCE(RecordStatus, '') FROM station.tbNurseCommunicationFile"
                    u" WHERE RequestNum = ? AND ItemID = 'XR002'"_s,
                    {requestNum})
            .toText();
    };
    {
        auto w = create();
        forms::setInput(*w, u"NursingRequest"_s, true);
        forms::setInput(*w, u"IdNum"_s, u"2603000001"_s);
        forms::setInput(*w, u"ItemID"_s, u"XR002"_s);
        w->txtAdmNo->setText(u"2603000001"_s);
        w->txtHospNo->setText(u"100001"_s);
        w->txtSname->setText(u"Dela Cruz"_s);
        w->txtReason->setText(u"Rule out fracture"_s);
        w->load();
        ASSERT_EQ(w->grdTable->TextMatrix(2, col::Code), u"XR002"_s);
        ASSERT_EQ(w->grdTable->TextMatrix(2, 29), u"NR-0009"_s);
        for (int c = 1; c < w->grdTable->Cols(); ++c) {
            w->grdTable->setTextMatrix(2, c, QString());
        }
        QString slip;
        PromptScript none;
        ASSERT_TRUE(w->SaveCharges(slip));
        w->unload();
    }
    EXPECT_EQ(wardStatus(u"NR-0001"_s), u"R"_s);
    EXPECT_EQ(wardStatus(u"NR-0009"_s), QString());

    db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
              {QString(),
               testsupport::kPinnedNow.date().addDays(1),
               u"9:00:00 AM"_s,
               u"100007"_s,
               QString::fromUtf16(kAdmission),
               u"REFNNUM"_s,
               u"CT001"_s,
               u"9001"_s,
               u"CT"_s,
               u"D2001"_s});
    {
        auto w = create();
        forms::setInput(*w, u"SchedRequest"_s, true);
        forms::setInput(*w, u"IdNum"_s, QString::fromUtf16(kAdmission));
        w->txtAdmNo->setText(QString::fromUtf16(kAdmission));
        w->txtHospNo->setText(u"100007"_s);
        w->txtSname->setText(u"Santos"_s);
        w->txtReason->setText(u"Cough"_s);
        w->load();
        // The clerk charges the booked exam.
        setLine(*w,
                1,
                {{col::Department, u"XR"_s},
                 {col::Code, u"XR001"_s},
                 {col::Exam, u"CHEST PA"_s},
                 {col::Quantity, u"1"_s},
                 {col::Amount, u"450.00"_s},
                 {col::Classification, u"A"_s},
                 {col::Routine, u"Routine"_s}});
        QString slip;
        PromptScript none;
        ASSERT_TRUE(w->SaveCharges(slip));
        w->unload();
    }
    const auto scheduleStatus = [this](const QString &revenueID) {
        return db()
            .scalar(
                u"SELECT Status FROM radiology.tbRadioSchedule WHERE IDNum = ? AND RevenueID = ?"_s,
                {QString::fromUtf16(kAdmission), revenueID})
            .toText();
    };
    EXPECT_EQ(scheduleStatus(u"XR"_s), u"X"_s);
    EXPECT_EQ(scheduleStatus(u"CT"_s), u"S"_s);
}

// Send for Payment on a ward request: one assessment under one number, its
// line, and the ward item and log-book row marked taken under that number; a
// grid without a coded line is refused before a number is drawn.
TEST_P(frmInPatientSaveTest, SendForPaymentWritesOneAssessmentWithItsMarks)
{
    const QString kSend = u"Payment will be made first in the cashier before the patient will "
                          u"undergo this exam or procedure. Do you want to proceed?"_s;
    const auto openWard = [this] {
        auto w = create();
        forms::setInput(*w, u"NursingRequest"_s, true);
        forms::setInput(*w, u"IdNum"_s, u"2603000001"_s);
        forms::setInput(*w, u"ItemID"_s, u"XR002"_s);
        w->txtAdmNo->setText(u"2603000001"_s);
        w->txtHospNo->setText(u"100001"_s);
        w->txtSname->setText(u"Dela Cruz"_s);
        w->txtFname->setText(u"Juan"_s);
        w->load();
        return w;
    };
    {
        auto w = openWard();
        for (int c = 1; c < w->grdTable->Cols(); ++c) {
            w->grdTable->setTextMatrix(1, c, QString());
        }
        const auto before = snapshot(db());
        PromptScript prompts;
        prompts.expect(kSend, forms::vbYes);
        prompts.expect(u"There are no entries to be saved."_s);
        w->cmdSendPayment_Click();
        EXPECT_TRUE(snapshot(db()) == before);
        w->unload();
    }
    auto w = openWard();
    ASSERT_EQ(w->grdTable->TextMatrix(1, col::Code), u"XR002"_s);
    {
        PromptScript prompts;
        prompts.expect(kSend, forms::vbYes);
        w->cmdSendPayment_Click();
    }
    EXPECT_FALSE(w->isLoaded());
    const auto line
        = db().first(u"SELECT RefNum, ItemID, IDNum, HospNum FROM billing.tbCashAssessment"
                     u" WHERE IDNum = '2603000001'"_s);
    ASSERT_TRUE(line.has_value());
    const QString number = (*line)[u"RefNum"_s].toText();
    EXPECT_TRUE(number.startsWith(u"XR"_s)) << number.toStdString();
    EXPECT_EQ((*line)[u"ItemID"_s].toText(), u"XR002"_s);
    for (const QString &table :
         {u"station.tbNurseCommunicationFile"_s, u"station.tbNurseLogBook"_s}) {
        SCOPED_TRACE(table.toStdString());
        const auto mark = db().first(u"SELECT RequestNum, RecordStatus FROM "_s + table
                                     + u" WHERE IDNum = '2603000001' AND ItemID = 'XR002'"_s);
        ASSERT_TRUE(mark.has_value());
        EXPECT_EQ((*mark)[u"RequestNum"_s].toText(), number);
        EXPECT_EQ((*mark)[u"RecordStatus"_s].toText(), u"R"_s);
    }
}

// Save through its button: the charges, then the audit row naming the
// admission, the trail's remark, and the window closed.
TEST_P(frmInPatientSaveTest, SaveButtonAuditsAndCloses)
{
    auto w = openFull();
    {
        PromptScript none;
        w->cmdSave->click();
    }
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate WHERE Action = ?"_s,
                          {u"SAVE IN-PATIENT REQUEST; HOSPNUM:100007; IDNUM:2603000005"_s})
                  .toInt(),
              1);
    EXPECT_TRUE(db().scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                            u" WHERE EmployeeID = ? AND LogOutDate IS NULL"_s,
                            {gEmployeeCode})
                    .toText()
                    .contains(u"Click Save; "_s));
}

// The save's procedure calls go out line by line: the exam with its reader's
// and professional fee, then the radiologist's fee line, then the film from
// stock, each line closed by the trail of its supplies.
TEST_P(frmInPatientSaveTest, StatementsGoOutInTheOrderOfTheLines)
{
    gItemReader = true;
    gItemPF = true;
    auto w = openFull();
    Recorder sent;
    sent.start();
    QString slip;
    {
        PromptScript none;
        ASSERT_TRUE(w->SaveCharges(slip));
    }
    appDb().setStatementObserver({});
    QStringList calls;
    for (const auto &[name, args] : sent.calls) {
        if (name.contains(u".."_s)) {
            calls << name.section(u".."_s, 1) + u'/' + QString::number(args.size());
        }
    }
    // Before the lines: the reader and the professional-fee doctor looked up
    // among the radiologists.
    EXPECT_EQ(calls,
              (QStringList{u"spRadio_SearchRadiologists/2"_s,
                           u"spRadio_SearchRadiologists/2"_s,
                           u"spRadio_SaveInCharge/36"_s,
                           u"spRadio_DoctorCharge/8"_s,
                           u"spRadio_SaveRequestOnly/14"_s,
                           u"spRadio_DoctorCharge/8"_s,
                           u"spRadio_SaveRequestOnly/13"_s,
                           u"sp_Radio_UpdateLogRemarks/3"_s, // the exam's supplies
                           u"spRadio_DoctorCharge/7"_s,
                           u"spRadio_SaveRequestOnly/22"_s,
                           u"sp_Radio_UpdateLogRemarks/3"_s,
                           u"spRadio_SaveRequestOnly/22"_s, // after the film's stock card
                           u"sp_Radio_UpdateLogRemarks/3"_s}))
        << calls.join(u", "_s).toStdString();
    w->unload();
}

TEST_P(frmInPatientSaveTest, RefusedSavesWriteNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(frmInPatient &)> change;
        QString message;
    };
    const Case cases[] = {
        {"descriptions without codes",
         [](frmInPatient &w) {
             for (int r = 1; r < w.grdTable->Rows(); ++r) {
                 w.grdTable->setTextMatrix(r, col::Code, QString());
             }
         },
         u"There are no entries to be saved."_s},
        {"a zero amount",
         [](frmInPatient &w) { w.grdTable->setTextMatrix(2, col::Amount, u"0.00"_s); },
         u"Enter the quantity for DR. Garcia, Jose."_s},
        {"a quantity beyond a whole number's range",
         [](frmInPatient &w) { w.grdTable->setTextMatrix(3, col::Quantity, u"40000"_s); },
         u"Enter the quantity for X-RAY FILM 10X14."_s},
        {"a doctor not on file",
         [](frmInPatient &w) { w.txtDoctorID->setText(u"NOBODY"_s); },
         u"Please enter patient's requesting doctor"_s},
        {"the admission on cash basis in a line's section",
         [this](frmInPatient &w) {
             // The current section stays X-ray, where the admission may be
             // charged; a CT line (section type 2, whose flag is OkeyXRay)
             // refuses the save.
             db().execute(u"UPDATE patient_data.tbPatient2 SET OkeyXRay = 0 WHERE IDNum = ?"_s,
                          {QString::fromUtf16(kAdmission)});
             w.grdTable->setTextMatrix(2, col::Department, u"CT"_s);
             w.grdTable->setTextMatrix(2, col::Code, u"CT001"_s);
         },
         u"Patient has been placed under cash basis. Please contact the credit and collections officer."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = openFull();
        c.change(*w);
        const auto before = snapshot(db());
        {
            PromptScript prompts;
            prompts.expect(c.message);
            w->cmdSave_Click();
        }
        EXPECT_TRUE(w->isLoaded());
        EXPECT_TRUE(snapshot(db()) == before);
        w->unload();
    }
}

TEST_P(frmInPatientSaveTest, CheckChargeSlipFindsUsedNumbers)
{
    auto w = openFull();
    QString slip;
    {
        PromptScript none;
        ASSERT_TRUE(w->SaveCharges(slip));
    }
    EXPECT_FALSE(InPatientStatements::CheckChargeSlip(appDb(), u" "_s + slip + u" "_s));
    EXPECT_TRUE(InPatientStatements::CheckChargeSlip(appDb(), slip + u"9"_s));
    w->unload();
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmInPatientSaveTest);

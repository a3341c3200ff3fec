// The late-charge save on the demo hospital, signed in as the demo
// administrator in the X-ray section: the statements each line kind sends for
// an admission and a visit, paid with an O.R. number or not, read back from
// every table they wrote; the save failed at each of its writes in turn leaves
// every table as it was and, pressed again, charges once; the refusals write
// nothing and take no number; Save's audit row, trail and closing.
#include "DatabaseSnapshot.h"
#include "ReceivableFixture.h"
#include "data/ChargeSlipNumbers.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

#include <map>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

using savetest::snapshot;

using receivabletest::kSaved;
constexpr auto kAdmission = u"2602000008";
constexpr auto kVisit = u"26020005B";

// The procedure calls the window itself sends, with their arguments as text.
struct Recorder
{
    QList<std::pair<QString, QStringList>> calls;
    void start()
    {
        appDb().setStatementObserver([this](const db::SentStatement &s) {
            if (s.procedureDepth != 0 || s.kind != db::SentStatement::Kind::Call) {
                return;
            }
            QStringList args;
            for (const QVariant &v : s.args) {
                args << v.toString();
            }
            calls.append({s.text, args});
        });
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto &call : calls) {
            out << call.first.section(u".."_s, 1).toLower();
        }
        return out;
    }
    QList<QStringList> argsOf(const QString &procedure) const
    {
        QList<QStringList> out;
        for (const auto &call : calls) {
            if (call.first.section(u".."_s, 1).compare(procedure, Qt::CaseInsensitive) == 0) {
                out << call.second;
            }
        }
        return out;
    }
};

class frmReceivableSaveTest : public receivabletest::ReceivableTest
{
protected:
    void TearDown() override
    {
        frmReceivableEntry::setSaveFaultInjector({});
        if (!IsSkipped()) {
            appDb().setStatementObserver({});
        }
        ReceivableTest::TearDown();
    }

    // A paid assessment line of the X-ray section under the receipt.
    QString xrCounter() { return db().scalar(u"SELECT CSlip FROM radiology.tbXROpd"_s).toText(); }
    int rowsUnder(const QString &table, const QString &slip)
    {
        return db()
            .scalar(u"SELECT COUNT(*) FROM "_s + table + u" WHERE RefNum = ?"_s, {slip})
            .toInt();
    }
};

// Every line kind for an admission and a visit, with and without an O.R.
// payment: the argument lists sent, in order, and the rows they left. The
// charges carry the authorising administrator (9002), the supply's request row
// the signed-in user (9001).
TEST_P(frmReceivableSaveTest, ArgumentsAndRowsByLineKindPatientAndReceipt)
{
    struct Case
    {
        const char *name;
        const char16_t *idNum;
        const char16_t *orNumber;
        bool receipt; // an O.R. payment
    };
    const Case cases[] = {
        {"admission, charge slip", kAdmission, u"", false},
        {"admission, O.R. OR12345", kAdmission, u"OR12345", true},
        {"visit, charge slip", kVisit, u"", false},
        {"visit, O.R. OR12345", kVisit, u"OR12345", true},
        // A receipt the cashier recorded is one however it is typed; a number
        // no paid line carries is one only when typed with "OR".
        {"visit, or12345 in lower case is the receipt as recorded", kVisit, u"or12345", true},
        {"admission, a blank before OR12345 is the receipt too", kAdmission, u" OR12345", true},
        {"visit, or99999 that no paid line carries is no receipt", kVisit, u"or99999", false},
        {"admission, a blank before OR99999 is no receipt", kAdmission, u" OR99999", false},
    };
    gLoginID = true;
    gOverrideEmployeeCode = u"9002"_s;
    std::map<QString, int> saves;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString idNum = QString::fromUtf16(c.idNum);
        const bool inPatient = idNum == QString::fromUtf16(kAdmission);
        auto w = openWithLines(idNum);
        // The patient paid both exams with the receipt.
        db().execute(u"DELETE FROM billing.tbCashAssessment WHERE ORNumber = 'OR12345'"_s);
        for (const QString &item : {u"XR001"_s, u"XR002"_s}) {
            db().execute(
                u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, ItemID,"
                u" SectionID, HospNum, Amount) VALUES ('A-77', 'OR12345', ?, 'XR', ?, 450)"_s,
                {item, w->txtHospNo->text().trimmed()});
        }
        w->txtORNo->setText(QString::fromUtf16(c.orNumber));
        if (c.receipt) {
            // A zero amount passes with a receipt, and is sent as "0.00".
            setLine(*w,
                    4,
                    {{col::Department, u"XR"_s},
                     {col::Code, u"XR002"_s},
                     {col::Exam, u"SKULL APL"_s},
                     {col::Quantity, u"1"_s},
                     {col::Amount, QString()}});
        }
        const QString hospNum = w->txtHospNo->text();
        const QString room = w->txtRoomNo->text();
        const QString doctor = w->txtDoctorID->text();
        const QString doctorName = w->txtDoctor->text();
        const QString counter = xrCounter();
        Recorder sent;
        sent.start();
        QString slip;
        {
            PromptScript prompts;
            if (c.receipt) {
                prompts.expectContaining(u"Doctors' fees are not charged with an O.R. payment"_s,
                                         forms::vbYes);
            }
            prompts.expect(kSaved);
            ASSERT_TRUE(w->SaveCharges(slip));
        }
        appDb().setStatementObserver({});
        const QString expectedSlip = c.receipt ? u"OR12345"_s : u"C"_s + counter + u"X"_s;
        EXPECT_EQ(slip, expectedSlip);
        EXPECT_EQ(xrCounter(), c.receipt ? counter : QString::number(counter.toLongLong() + 1));

        const QString chargeProc
            = inPatient ? u"spRadio_SaveInCharge"_s : u"spRadio_SaveOutCharge"_s;
        QStringList order;
        if (c.receipt) {
            order = {u"spradio_cashupdate"_s,
                     chargeProc.toLower(),
                     u"spradio_saverequestonly"_s,
                     u"spradio_cashupdate"_s,
                     chargeProc.toLower(),
                     u"sp_pars_updatereceivableotherinfo"_s};
        } else {
            order = {chargeProc.toLower(),
                     u"spradio_doctorcharge"_s,
                     u"spradio_saverequestonly"_s,
                     u"spradio_saverequestonly"_s,
                     u"sp_pars_updatereceivableotherinfo"_s};
        }
        EXPECT_EQ(sent.names(), order);

        const QString films[7] = {{}, {}, {}, {}, u"1"_s, {}, {}};
        QStringList exam;
        if (inPatient) {
            exam = {gGtype,
                    idNum,
                    u"XR001"_s,
                    u"CHEST PA"_s,
                    u"1"_s,
                    u"450.00"_s,
                    hospNum,
                    doctor,
                    room,
                    u"9002"_s,
                    expectedSlip};
            for (const QString &f : films) {
                exam << f;
            }
            exam << QString() << doctorName << QString() << u"0"_s << u"XR"_s;
        } else {
            exam = {gGtype,
                    idNum,
                    u"XR001"_s,
                    u"1"_s,
                    u"450.00"_s,
                    hospNum,
                    doctor,
                    u"9002"_s,
                    expectedSlip,
                    room};
            for (const QString &f : films) {
                exam << f;
            }
            exam << QString() << doctorName << u"0"_s << u"XR"_s;
        }
        const auto charges = sent.argsOf(chargeProc);
        ASSERT_EQ(charges.size(), c.receipt ? 2 : 1);
        EXPECT_EQ(charges[0], exam);
        if (c.receipt) {
            EXPECT_EQ(charges[1][inPatient ? 5 : 4], u"0.00"_s);
            EXPECT_EQ(sent.argsOf(u"spRadio_CashUpdate"_s),
                      (QList<QStringList>{{u"OR12345"_s, u"XR001"_s, u"XR"_s},
                                          {u"OR12345"_s, u"XR002"_s, u"XR"_s}}));
            EXPECT_TRUE(sent.argsOf(u"spRadio_DoctorCharge"_s).isEmpty());
        } else {
            EXPECT_EQ(sent.argsOf(u"spRadio_DoctorCharge"_s),
                      (QList<QStringList>{{inPatient ? u"I"_s : u"O"_s,
                                           expectedSlip,
                                           idNum,
                                           u"D2001"_s,
                                           u"500.00"_s,
                                           u"9002"_s,
                                           u"RD"_s}}));
        }
        QStringList supply = {u"XR"_s,
                              hospNum,
                              idNum,
                              u"FLM1417"_s,
                              doctor,
                              u"2"_s,
                              u"170.00"_s,
                              room,
                              expectedSlip,
                              u"XS"_s,
                              u"9001"_s,
                              u"contrast"_s};
        supply << QString() << QString() << QString() << QString() << QString() << QString()
               << u"0"_s << u"Routine"_s;
        // The fee's request as the out-patient window writes one: the acting
        // employee, the reason and history, routine.
        QStringList fee = {u"XR"_s,
                           hospNum,
                           idNum,
                           u"D2001"_s,
                           doctor,
                           u"1"_s,
                           u"500.00"_s,
                           room,
                           expectedSlip,
                           u"RD"_s,
                           u"9002"_s,
                           u"contrast"_s};
        fee << QString() << QString() << QString() << QString() << QString() << QString()
            << QString() << QString() << u"0"_s << u"0"_s;
        EXPECT_EQ(sent.argsOf(u"spRadio_SaveRequestOnly"_s),
                  c.receipt ? QList<QStringList>{supply} : (QList<QStringList>{fee, supply}));
        EXPECT_EQ(sent.argsOf(u"sp_Pars_UpdateReceivableOtherInfo"_s),
                  QList<QStringList>{(QStringList{idNum, u"0"_s})});

        // Read back: the bill, the requests, the stock card, the receipt and
        // the account's mark.
        const QString bill
            = inPatient ? u"billing.tbBillDailyBill"_s : u"billing.tbBillOPDailyOut"_s;
        const auto billed = db().select(u"SELECT ChargeKind, ItemID, LineDepartment, Amount, UserID"
                                        u" FROM "_s
                                            + bill + u" WHERE RefNum = ? ORDER BY BillID"_s,
                                        {expectedSlip});
        QStringList billedText;
        for (const auto &r : billed) {
            billedText << r[u"ChargeKind"_s].toText() + u" "_s + r[u"ItemID"_s].toText() + u" "_s
                              + r[u"LineDepartment"_s].toText() + u" "_s
                              + QString::number(r[u"Amount"_s].toDouble(), 'f', 2) + u" "_s
                              + r[u"UserID"_s].toText();
        }
        const QStringList expectedBill
            = c.receipt ? QStringList{u"E XR001 XR 450.00 9002"_s, u"E XR002 XR 0.00 9002"_s}
                        : QStringList{u"E XR001 XR 450.00 9002"_s, u"D D2001 RD 500.00 9002"_s};
        EXPECT_EQ(billedText, expectedBill);
        const auto requests = db().select(u"SELECT ItemID, UserID, Film5, Media, isStat, StatValue,"
                                          u" issupply, PatientType FROM radiology.tbXRRequest"
                                          u" WHERE RefNum = ? ORDER BY RequestNum"_s,
                                          {expectedSlip});
        QStringList requested;
        for (const auto &r : requests) {
            requested << r[u"ItemID"_s].toText();
        }
        EXPECT_EQ(requested,
                  c.receipt ? (QStringList{u"XR001"_s, u"FLM1417"_s, u"XR002"_s})
                            : (QStringList{u"XR001"_s, u"D2001"_s, u"FLM1417"_s}));
        EXPECT_EQ(requests[0][u"Film5"_s].toText(), u"1"_s);
        EXPECT_EQ(requests[0][u"PatientType"_s].toText(), inPatient ? u"I"_s : u"O"_s);
        const db::Row &film = requests[requested.indexOf(u"FLM1417"_s)];
        EXPECT_EQ(film[u"UserID"_s].toText(), u"9001"_s);
        EXPECT_EQ(film[u"Media"_s].toText(), u"contrast"_s);
        EXPECT_EQ(film[u"isStat"_s].toText(), u"0"_s);
        EXPECT_EQ(film[u"StatValue"_s].toText(), u"Routine"_s);
        EXPECT_EQ(film[u"issupply"_s].toText(), u"1"_s);
        const auto stock = db().select(u"SELECT Quantity, Amount, UserID, LocationID"
                                       u" FROM inventory.tbInvStockCard"
                                       u" WHERE RefNum = ? AND ItemID = 'FLM1417'"_s,
                                       {expectedSlip});
        ASSERT_EQ(stock.size(), 1);
        EXPECT_EQ(stock[0][u"Quantity"_s].toDouble(), 2.0);
        EXPECT_EQ(stock[0][u"UserID"_s].toText(), u"9002"_s);
        EXPECT_EQ(stock[0][u"LocationID"_s].toText(), u"LXR"_s);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"
                              u" WHERE ORNumber = 'OR12345' AND ServedDate IS NOT NULL"_s)
                      .toInt(),
                  c.receipt ? 2 : 0);
        // Marked once by each save.
        const auto mark
            = db().first(u"SELECT Status, UpdateCount FROM billing.tbReceivableOtherInfo"
                         u" WHERE IDNum = ?"_s,
                         {idNum});
        ASSERT_TRUE(mark.has_value());
        EXPECT_EQ((*mark)[u"Status"_s].toText(), u"0"_s);
        EXPECT_EQ((*mark)[u"UpdateCount"_s].toInt(), ++saves[idNum]);
        w->unload();
        // The next case of the same patient starts from a bill of its own.
        db().execute(u"DELETE FROM "_s + bill + u" WHERE RefNum = ?"_s, {expectedSlip});
        db().execute(u"DELETE FROM radiology.tbXRRequest WHERE RefNum = ?"_s, {expectedSlip});
        db().execute(u"DELETE FROM inventory.tbInvStockCard WHERE RefNum = ?"_s, {expectedSlip});
    }
    gLoginID = false;
}

// The save failed at each of its writes in turn leaves every table as it was
// (the slip counter included) and the window with its lines; pressed again it
// charges each line once.
TEST_P(frmReceivableSaveTest, AFailureAtAnyWriteLeavesNothing)
{
    QStringList writes;
    {
        auto w = openWithLines(QString::fromUtf16(kAdmission));
        frmReceivableEntry::setSaveFaultInjector([&](const QString &what) { writes << what; });
        QString slip;
        PromptScript prompts;
        prompts.expect(kSaved);
        ASSERT_TRUE(w->SaveCharges(slip));
        frmReceivableEntry::setSaveFaultInjector({});
        w->unload();
    }
    EXPECT_EQ(writes,
              (QStringList{u"charge-slip number"_s,
                           u"RADIOLOGY..spRadio_SaveInCharge"_s,
                           u"RADIOLOGY..spRadio_DoctorCharge"_s,
                           u"RADIOLOGY..spRadio_SaveRequestOnly"_s,
                           u"stock card"_s,
                           u"RADIOLOGY..spRadio_SaveRequestOnly"_s,
                           u"Billing..sp_Pars_UpdateReceivableOtherInfo"_s}));
    const auto charges = [this] {
        return db()
            .scalar(u"SELECT COUNT(*) FROM billing.tbBillDailyBill WHERE IDNum = ?"_s,
                    {QString::fromUtf16(kAdmission)})
            .toInt();
    };
    for (int failAt = 0; failAt < writes.size(); ++failAt) {
        SCOPED_TRACE("failing at " + writes[failAt].toStdString());
        auto w = openWithLines(QString::fromUtf16(kAdmission));
        w->txtDoctorID->setText(u"D2001"_s);
        const auto before = snapshot(db());
        int seen = 0;
        frmReceivableEntry::setSaveFaultInjector([&](const QString &) {
            if (seen++ == failAt) {
                throw std::runtime_error("injected failure");
            }
        });
        {
            PromptScript prompts;
            prompts.expectContaining(u"injected failure"_s);
            w->cmdSave->click();
        }
        frmReceivableEntry::setSaveFaultInjector({});
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(w->grdTable->TextMatrix(3, col::Code), u"FLM1417"_s);
        EXPECT_TRUE(snapshot(db()) == before);
        if (failAt == writes.size() - 1) {
            const int chargedBefore = charges();
            PromptScript prompts;
            prompts.expect(kSaved);
            w->cmdSave->click();
            EXPECT_FALSE(w->isLoaded());
            EXPECT_EQ(charges(), chargedBefore + 2); // the exam and the fee
        } else {
            w->unload();
        }
    }
}

// What stops the save: an empty grid, a coded line without an amount, a line
// below zero, an exam of another section, an O.R. number that is no paid and
// unserved receipt of the patient, a missing slip counter, and an account that
// billing closed while the window was open. Each shows its message, writes
// nothing, takes no number and keeps the lines.
TEST_P(frmReceivableSaveTest, RefusalsWriteNothingAndTakeNoNumber)
{
    struct Case
    {
        const char *name;
        std::function<void(frmReceivableEntry &)> change;
        QString message; // the text, or a part of it
        bool exact;
    };
    const Case cases[] = {
        {"no line has a description",
         [](frmReceivableEntry &w) {
             for (int row = 1; row < w.grdTable->Rows(); ++row) {
                 w.grdTable->setTextMatrix(row, col::Exam, QString());
             }
         },
         u"There are no entries to be saved."_s,
         true},
        {"a coded line without an amount",
         [](frmReceivableEntry &w) { w.grdTable->setTextMatrix(3, col::Amount, u"0.00"_s); },
         u"Please indicate the quantity for the exam 'X-RAY FILM 14X17'."_s,
         true},
        {"an exam of another section",
         [](frmReceivableEntry &w) {
             setLine(w,
                     4,
                     {{col::Department, u"CT"_s},
                      {col::Code, u"CT001"_s},
                      {col::Exam, u"CT BRAIN PLAIN"_s},
                      {col::Quantity, u"1"_s},
                      {col::Amount, u"3500.00"_s}});
         },
         u"These exams belong to another section and cannot be saved under XR:\nCT CT001 CT BRAIN"
         u" PLAIN\nPlease save the charges of each section separately."_s,
         true},
        {"a line below zero",
         [](frmReceivableEntry &w) { w.grdTable->setTextMatrix(2, col::Amount, u"-500.00"_s); },
         u"The amount of 'PROF. FEE: DR. Garcia, Jose' is below zero. A credit is made with a"
         u" credit memo."_s,
         true},
        {"an O.R. number the patient paid nothing with",
         [](frmReceivableEntry &w) { w.txtORNo->setText(u"OR999"_s); },
         u"O.R. # OR999 is not a paid receipt of this patient."_s,
         true},
        {"another patient's receipt",
         [this](frmReceivableEntry &w) {
             paidLine(u"OR777"_s, u"XR001"_s, u"100008"_s);
             w.txtORNo->setText(u"OR777"_s);
         },
         u"O.R. # OR777 is not a paid receipt of this patient."_s,
         true},
        {"a revoked assessment's receipt",
         [this](frmReceivableEntry &w) {
             paidLine(u"OR778"_s, u"XR001"_s, u"100002"_s);
             db().execute(u"UPDATE billing.tbCashAssessment SET RecordStatus = 'R'"
                          u" WHERE ORNumber = 'OR778'"_s);
             w.txtORNo->setText(u"OR778"_s);
         },
         u"O.R. # OR778 is not a paid receipt of this patient."_s,
         true},
        {"a receipt whose exam was served already",
         [this](frmReceivableEntry &w) {
             paidLine(u"OR779"_s, u"XR001"_s, u"100002"_s);
             db().execute(u"UPDATE billing.tbCashAssessment SET ServedDate = TransDate"
                          u" WHERE ORNumber = 'OR779'"_s);
             w.txtORNo->setText(u"OR779"_s);
         },
         u"These exams are not paid with O.R. # OR779, or were served already:\nXR001 CHEST PA"_s,
         true},
        {"the section's slip counter is missing",
         [this](frmReceivableEntry &) { db().execute(u"DELETE FROM radiology.tbXROpd"_s); },
         u"The charge-slip counter in radiology.tbXROpd has no row."_s,
         false},
        // Last: the visit stays closed.
        {"billing closed the account while the window was open",
         [this](frmReceivableEntry &) {
             db().execute(u"UPDATE patient_data.tbOutPatient SET Latecharges = '0'"
                          u" WHERE IDNum = ?"_s,
                          {QString::fromUtf16(kVisit)});
         },
         receivables::accountClosedMessage(),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = openWithLines(QString::fromUtf16(kVisit));
        c.change(*w);
        w->grdTable->setRow(1);
        w->grdTable->setCol(col::Code);
        const auto before = snapshot(db());
        {
            PromptScript prompts;
            if (c.exact) {
                prompts.expect(c.message);
            } else {
                prompts.expectContaining(c.message);
            }
            w->cmdSave->click();
        }
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(w->grdTable->TextMatrix(1, col::Code), u"XR001"_s);
        EXPECT_TRUE(snapshot(db()) == before);
        w->unload();
    }
}

// One receipt serves its exam once: a second save with it is refused, and so
// is a save whose paid line another workstation served between the check and
// the save's own write. Neither writes anything.
TEST_P(frmReceivableSaveTest, AReceiptServesItsExamOnce)
{
    paidLine(u"OR880"_s, u"XR001"_s, u"100002"_s);
    const auto saveWith = [&](const QString &receipt) {
        auto w = openWithLines(QString::fromUtf16(kVisit));
        w->txtORNo->setText(receipt);
        w->grdTable->setTextMatrix(2, col::Code, QString()); // no fee on this slip
        return w;
    };
    {
        auto w = saveWith(u"OR880"_s);
        QString slip;
        PromptScript prompts;
        prompts.expect(kSaved);
        ASSERT_TRUE(w->SaveCharges(slip));
    }
    const QString refusal
        = u"These exams are not paid with O.R. # OR880, or were served already:\nXR001 CHEST PA"_s;
    {
        auto w = saveWith(u"OR880"_s);
        const auto before = snapshot(db());
        QString slip;
        PromptScript prompts;
        prompts.expect(refusal);
        EXPECT_FALSE(w->SaveCharges(slip));
        EXPECT_TRUE(snapshot(db()) == before);
    }
    paidLine(u"OR881"_s, u"XR001"_s, u"100002"_s);
    auto w = saveWith(u"OR881"_s);
    const auto before = snapshot(db());
    // Served between the check and the save's hold on the line; written in
    // the save's own transaction, since SQLite lets one writer at a time.
    frmReceivableEntry::setSaveFaultInjector([](const QString &what) {
        if (what == u"receipt line"_s) {
            appDb().execute(u"UPDATE billing.tbCashAssessment SET ServedDate = TransDate"
                            u" WHERE ORNumber = 'OR881'"_s);
        }
    });
    QString slip;
    PromptScript prompts;
    prompts.expect(u"These exams are not paid with O.R. # OR881, or were served already:\nXR001"
                   u" CHEST PA"_s);
    EXPECT_FALSE(w->SaveCharges(slip));
    frmReceivableEntry::setSaveFaultInjector({});
    EXPECT_TRUE(snapshot(db()) == before);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The amount check leaves the cursor on the Quantity of the line it was on.
TEST_P(frmReceivableSaveTest, MissingAmountSendsTheCursorToQuantity)
{
    auto w = openWithLines(QString::fromUtf16(kVisit));
    w->grdTable->setTextMatrix(1, col::Amount, QString());
    w->grdTable->setRow(3);
    w->grdTable->setCol(col::Code);
    QString slip;
    PromptScript prompts;
    prompts.expect(u"Please indicate the quantity for the exam 'CHEST PA'."_s);
    EXPECT_FALSE(w->SaveCharges(slip));
    EXPECT_EQ(at(*w), std::make_pair(3, int(col::Quantity)));
}

// Paid with a receipt, a line may show no amount but never lacks a quantity:
// the save names the line and writes nothing.
TEST_P(frmReceivableSaveTest, AReceiptLineWithoutQuantityIsRefused)
{
    paidLine(u"OR882"_s, u"XR001"_s, u"100002"_s);
    auto w = openWithLines(QString::fromUtf16(kVisit));
    w->txtORNo->setText(u"OR882"_s);
    w->grdTable->setTextMatrix(2, col::Code, QString()); // no fee on this slip
    w->grdTable->setTextMatrix(1, col::Quantity, QString());
    const auto before = snapshot(db());
    QString slip;
    PromptScript prompts;
    prompts.expect(u"Please indicate the quantity for the exam 'CHEST PA'."_s);
    EXPECT_FALSE(w->SaveCharges(slip));
    EXPECT_TRUE(snapshot(db()) == before);
}

// Save: the charges, then the audit row (as Save, with the hospital and visit
// numbers) and the trail, and the window closes; with unified sections the
// sections' last slips are forgotten.
TEST_P(frmReceivableSaveTest, SaveWritesTheAuditRowAndTrailThenCloses)
{
    gUnifiedSections = true;
    gLastSlipCT = u"C900S"_s;
    auto w = openWithLines(QString::fromUtf16(kVisit));
    {
        PromptScript prompts;
        prompts.expect(kSaved);
        w->cmdSave_Click();
    }
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(gLastSlipCT.isEmpty());
    EXPECT_TRUE(gLastSlipXRay.isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"
                          u" WHERE Action = 'SAVE OPD REQUEST; HOSPNUM:100002; IDNUM:26020005B'"
                          u" AND EmployeeID = '9001' AND Module = ?"_s,
                          {gSectionForm})
                  .toInt(),
              1);
    EXPECT_TRUE(db().scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                            u" WHERE EmployeeID = '9001' AND LogOutDate IS NULL"_s)
                    .toText()
                    .contains(u"Click Save; Exit Receivable Request Entry Form; "_s));
    gUnifiedSections = false;
}

RIS_INSTANTIATE_DB_TEST(frmReceivableSaveTest);

} // namespace

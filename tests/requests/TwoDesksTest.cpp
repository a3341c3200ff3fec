// Two desks at one thing to charge, each on a workstation's connection of its
// own: a ward request, a booking and a paid receipt are served once. The desk
// that comes second, or after the ward revoked the request, is refused with
// the line named, and nothing of its save or send stays written; the window
// keeps what the clerk entered. The books balance after every step.
#include "SecondDesk.h"
#include "WardChargeFixture.h"
#include "platform/db/Connection.h"
#include "requests/ward/NursingRequestData.h"
#include "state/CurrentSection.h"
#include "support/db/WorkstationRace.h"

#include <atomic>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

using namespace wardcharge;

const QString kWardGone = u"Nothing was saved: the ward request of XR002 SKULL APL was taken at "
                          u"another desk or revoked by the ward."_s;

class TwoDesksTest : public WardChargeTest
{
protected:
    // The steps run at the other workstation: the same clerk signed in there,
    // on a connection of its own, which the windows and the components use.
    void atOtherDesk(const std::function<void()> &steps) { m_desks.otherDesk(steps); }
    void TearDown() override
    {
        m_desks = mainwindowtest::SecondDesk();
        WardChargeTest::TearDown();
    }

    // How many standing exam lines of either bill charge the item to the account.
    int billedLines(const QString &idNum, const QString &item)
    {
        int n = 0;
        for (const QString &bill : {u"billing.tbBillDailyBill"_s, u"billing.tbBillOPDailyOut"_s}) {
            n += db().scalar(u"SELECT COUNT(*) FROM "_s + bill
                                 + u" WHERE TRIM(IDNum) = ? AND ItemID = ? AND ChargeKind = 'E'"
                                   u" AND COALESCE(RecordStatus, '') <> 'C'"_s,
                             {idNum, item})
                     .toInt();
        }
        return n;
    }
    // The same with the assessment lines not revoked: what the account is asked for.
    int charged(const QString &idNum, const QString &item)
    {
        return billedLines(idNum, item)
               + db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment WHERE TRIM(IdNum) = ?"
                             u" AND ItemID = ? AND COALESCE(RecordStatus, '') NOT IN ('R', 'C')"_s,
                             {idNum, item})
                     .toInt();
    }

    // An admission (in-patient, admitted) or a visit (out-patient) of the
    // ward's chest film (XR-n1) and, later, skull series (XR-n2); its number
    // is the stem and n.
    QString wardPatient(bool inPatient, const QString &stem, int n)
    {
        const QString idNum = inPatient ? QString(stem + u'9' + QString::number(n))
                                        : QString(stem + QString::number(n) + u'B');
        if (inPatient) {
            admit(idNum, n);
        } else {
            const QString prefix = u"XR-"_s + QString::number(n);
            wardRequest(idNum, prefix + u"1"_s, u"XR001"_s, u"CHEST PA"_s, u"N"_s, 0);
            wardRequest(idNum, prefix + u"2"_s, u"XR002"_s, u"SKULL APL"_s, u"N"_s, 600);
        }
        return idNum;
    }

    mainwindowtest::SecondDesk m_desks;
};

// What the other desk does to the ward request between the first desk's load
// and its save or send.
enum class Meanwhile { Saves, SendsForPayment, WardRevokes };

struct DeskCase
{
    const char *name;
    bool inPatient;
    Meanwhile meanwhile;
    bool firstSends; // the first desk sends for payment rather than saves
};

const DeskCase kDeskCases[] = {
    {"in-patient: saved at the other desk, then saved", true, Meanwhile::Saves, false},
    {"in-patient: sent at the other desk, then saved", true, Meanwhile::SendsForPayment, false},
    {"in-patient: saved at the other desk, then sent", true, Meanwhile::Saves, true},
    {"in-patient: revoked, then saved", true, Meanwhile::WardRevokes, false},
    {"in-patient: revoked, then sent", true, Meanwhile::WardRevokes, true},
    {"out-patient: saved at the other desk, then saved", false, Meanwhile::Saves, false},
    {"out-patient: saved at the other desk, then sent", false, Meanwhile::Saves, true},
    {"out-patient: revoked, then saved", false, Meanwhile::WardRevokes, false},
};

template <class W> void pressSave(W &w, bool send)
{
    if (send) {
        PromptScript prompts;
        prompts.expect(kSendQuestion, forms::vbYes);
        w.cmdSendPayment_Click();
    } else {
        PromptScript none;
        w.cmdSave_Click();
    }
}

TEST_P(TwoDesksTest, TwoDesksChargeAWardRequestOnce)
{
    gWardSendForPayment = true;
    int n = 0;
    for (const DeskCase &c : kDeskCases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString idNum = wardPatient(c.inPatient, u"2603001"_s, n);
        const QString requestNum = u"XR-"_s + QString::number(n) + u"2"_s;
        const auto firstDesk = [&](auto &w) {
            using W = std::remove_reference_t<decltype(w)>;
            atOtherDesk([&] {
                switch (c.meanwhile) {
                case Meanwhile::Saves:
                    takeOver<W>(requestNum, [](W &other) { pressSave(other, false); });
                    break;
                case Meanwhile::SendsForPayment:
                    takeOver<W>(requestNum, [](W &other) { pressSave(other, true); });
                    break;
                case Meanwhile::WardRevokes:
                    NursingRequestData::revokeRequest(
                        appDb(), {idNum, u"XR002"_s, requestNum}, u"N001"_s);
                    break;
                }
            });
            EXPECT_TRUE(accountcheck::booksBalance(db()));
            const QString shownTotal = w.txtTotal->text();
            {
                PromptScript prompts;
                if (c.firstSends) {
                    prompts.expect(kSendQuestion, forms::vbYes);
                }
                prompts.expect(kWardGone);
                if (c.firstSends) {
                    w.cmdSendPayment_Click();
                } else {
                    w.cmdSave_Click();
                }
            }
            // Refused: the window stays as the clerk left it.
            EXPECT_TRUE(w.isLoaded());
            EXPECT_EQ(w.txtTotal->text(), shownTotal);
            EXPECT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR002"_s);
            w.unload();
        };
        if (c.inPatient) {
            takeOver<frmInPatient>(requestNum, firstDesk);
        } else {
            takeOver<frmOutPatient>(requestNum, firstDesk);
        }
        EXPECT_EQ(charged(idNum, u"XR002"_s), c.meanwhile == Meanwhile::WardRevokes ? 0 : 1);
        EXPECT_EQ(charged(idNum, u"XR001"_s), 0);
        EXPECT_EQ(
            db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment WHERE TRIM(IdNum) = ?"_s,
                        {idNum})
                .toInt(),
            c.meanwhile == Meanwhile::SendsForPayment ? 1 : 0)
            << "a refused send leaves no assessment";
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// An exam line the clerk types into a charge window, in its first free row.
template <class W>
void addByHand(W &w, const QString &code, const QString &exam, const QString &amount)
{
    int row = 1;
    while (row < w.grdTable->Rows() && !w.grdTable->TextMatrix(row, col::Code).isEmpty()) {
        ++row;
    }
    if (row >= w.grdTable->Rows()) {
        w.grdTable->setRows(row + 1);
    }
    for (const auto &[c, text] : {std::pair{col::Department, u"XR"_s},
                                  std::pair{col::Code, code},
                                  std::pair{col::Exam, exam},
                                  std::pair{col::Price, amount},
                                  std::pair{col::Quantity, u"1"_s},
                                  std::pair{col::Amount, amount},
                                  std::pair{col::Classification, u"A"_s},
                                  std::pair{col::Routine, u"Routine"_s}}) {
        w.grdTable->setTextMatrix(row, c, text);
    }
    w.ComputeTotal();
}

// The ward sends a chest film (XR-n1) and a skull series (XR-n2). Desk 1 takes
// the chest film over and adds the skull series by hand; desk 2 takes the
// ward's skull series over. Whichever desk saves second is refused with the
// skull series named and writes nothing: the skull series is charged once, by
// Save or by Send for Payment, at either charge window.
struct HandAddedCase
{
    const char *name;
    bool inPatient;
    bool handAddedSends;  // desk 1 sends for payment rather than saves
    bool handAddedSecond; // desk 2 saves first
};

const HandAddedCase kHandAddedCases[] = {
    {"in-patient: taken at the other desk, then saved", true, false, true},
    {"in-patient: taken at the other desk, then sent", true, true, true},
    {"in-patient: the hand-added line saved first", true, false, false},
    {"out-patient: taken at the other desk, then saved", false, false, true},
    {"out-patient: taken at the other desk, then sent", false, true, true},
    {"out-patient: the hand-added line saved first", false, false, false},
};

TEST_P(TwoDesksTest, AHandAddedExamClaimsTheWardRequestTakenAtAnotherDesk)
{
    gWardSendForPayment = true;
    int n = 40;
    for (const HandAddedCase &c : kHandAddedCases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString idNum = wardPatient(c.inPatient, u"2603004"_s, n);
        const QString chest = u"XR-"_s + QString::number(n) + u"1"_s;
        const QString skull = u"XR-"_s + QString::number(n) + u"2"_s;
        const auto play = [&](auto *kind) {
            using W = std::remove_pointer_t<decltype(kind)>;
            takeOver<W>(chest, [&](W &first) {
                addByHand(first, u"XR002"_s, u"SKULL APL"_s, u"600.00"_s);
                const auto firstSaves = [&](bool refused) {
                    PromptScript prompts;
                    if (c.handAddedSends) {
                        prompts.expect(kSendQuestion, forms::vbYes);
                    }
                    if (refused) {
                        prompts.expect(kWardGone);
                    }
                    if (c.handAddedSends) {
                        first.cmdSendPayment_Click();
                    } else {
                        first.cmdSave_Click();
                    }
                };
                if (c.handAddedSecond) {
                    atOtherDesk([&] {
                        takeOver<W>(skull, [](W &other) { pressSave(other, false); });
                    });
                    EXPECT_TRUE(accountcheck::booksBalance(db()));
                    const QString shownTotal = first.txtTotal->text();
                    firstSaves(true);
                    // Refused: the window stays as the clerk left it.
                    EXPECT_TRUE(first.isLoaded());
                    EXPECT_EQ(first.txtTotal->text(), shownTotal);
                    EXPECT_EQ(first.grdTable->TextMatrix(2, col::Code), u"XR002"_s);
                    first.unload();
                    return;
                }
                atOtherDesk([&] {
                    takeOver<W>(skull, [&](W &other) {
                        m_desks.otherDesk([&] { firstSaves(false); });
                        EXPECT_TRUE(accountcheck::booksBalance(db()));
                        PromptScript prompts;
                        prompts.expect(kWardGone);
                        other.cmdSave_Click();
                        EXPECT_TRUE(other.isLoaded());
                        other.unload();
                    });
                });
            });
        };
        if (c.inPatient) {
            play(static_cast<frmInPatient *>(nullptr));
        } else {
            play(static_cast<frmOutPatient *>(nullptr));
        }
        EXPECT_EQ(charged(idNum, u"XR002"_s), 1);
        EXPECT_EQ(charged(idNum, u"XR001"_s), c.handAddedSecond ? 0 : 1);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// The ward asked for the skull series twice (XR-n2, XR-n3) beside a chest film
// (XR-n1). One skull series the clerk types closes one of the two requests,
// the earlier, and leaves the other on the board: at the out-patient window
// taking the chest film over, and at a plain in-patient save once the board
// has been opened. A later take-over of the request left charges it, once.
TEST_P(TwoDesksTest, OneHandAddedExamClosesOneWardRequest)
{
    int n = 60;
    for (const bool inPatient : {true, false}) {
        SCOPED_TRACE(inPatient ? "in-patient, plain save" : "out-patient, ward hand-over");
        ++n;
        const QString idNum = wardPatient(inPatient, u"2603006"_s, n);
        const QString prefix = u"XR-"_s + QString::number(n);
        wardRequest(idNum, prefix + u"3"_s, u"XR002"_s, u"SKULL APL"_s, u"N"_s, 1200);
        if (inPatient) {
            // The board was opened earlier in the day; the clerk now opens the
            // in-patient window from the main window and types the exam.
            gFromPendingRequest = u"1"_s;
            frmInPatient w;
            w.txtAdmNo->setText(idNum);
            w.txtHospNo->setText(u"100002"_s);
            w.txtSname->setText(u"Mendoza"_s);
            w.txtFname->setText(u"Liza"_s);
            w.txtReason->setText(u"Fall"_s);
            w.load();
            w.txtDoctorID->setText(u"D2001"_s);
            w.txtRoomNo->setText(u"F-1"_s);
            addByHand(w, u"XR002"_s, u"SKULL APL"_s, u"950.00"_s);
            PromptScript none;
            w.cmdSave_Click();
            EXPECT_FALSE(w.isLoaded());
        } else {
            takeOver<frmOutPatient>(prefix + u"1"_s, [&](frmOutPatient &w) {
                addByHand(w, u"XR002"_s, u"SKULL APL"_s, u"600.00"_s);
                pressSave(w, false);
                EXPECT_FALSE(w.isLoaded());
            });
        }
        const QString chestMark = inPatient ? u"XR001 "_s + prefix + u"1 "_s
                                            : u"XR001 "_s + prefix + u"1 R"_s;
        QStringList requests = wardMarks(idNum).mid(0, 3);
        requests.sort();
        EXPECT_EQ(requests,
                  (QStringList{chestMark,
                               u"XR002 "_s + prefix + u"2 R"_s,
                               u"XR002 "_s + prefix + u"3 "_s}));
        EXPECT_EQ(charged(idNum, u"XR002"_s), 1);
        EXPECT_TRUE(accountcheck::booksBalance(db()));

        // The request left is charged when it is taken over (the in-patient
        // window first warns that the exam was charged today): the exam asked
        // twice is charged twice, never three times.
        {
            PromptScript prompts;
            if (inPatient) {
                prompts.expect(u"Patient was already charged with (XR002) SKULL APL at "_s
                               + testsupport::kPinnedNow.toString(u"MM/dd/yyyy hh:mm AP"_s));
            }
            if (inPatient) {
                takeOver<frmInPatient>(prefix + u"3"_s, [](frmInPatient &w) { w.cmdSave_Click(); });
            } else {
                takeOver<frmOutPatient>(prefix + u"3"_s,
                                        [](frmOutPatient &w) { w.cmdSave_Click(); });
            }
        }
        EXPECT_EQ(charged(idNum, u"XR002"_s), 2);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// Two workstations take the same ward row over at the same moment, each in a
// save's transaction: one claims it, the other's claim changes nothing.
TEST_P(TwoDesksTest, TwoDesksClaimingOneWardRowAtOnceOneWins)
{
    const QString idNum = u"2603002001"_s;
    admit(idNum, 1);
    std::atomic<int> claimed = 0;
    EXPECT_TRUE(
        testsupport::raceTwoWorkstations(sharedLocation(), 1, [&](db::Connection &c, int, int) {
            db::Transaction tx(c);
            const db::Rows rows = c.call(u"RADIOLOGY..spRadio_InNurseUpdate"_s,
                                         {u"100002"_s, idNum, u"XR002"_s, u"XR"_s, u"XR-12"_s});
            claimed += rows.first()[u"Updated"_s].toInt();
            tx.commit();
        }));
    EXPECT_EQ(claimed.load(), 1);
}

RIS_INSTANTIATE_DB_TEST(TwoDesksTest);

// Bookings

// An admission in the class-F suite, or a visit, with today's bookings of
// XR001 (9 o'clock) and XR002 (10 o'clock) in the X-ray section.
class BookingTest : public TwoDesksTest
{
protected:
    QString bookToday(bool inPatient, int n)
    {
        const QString idNum = inPatient ? QString(u"260300029"_s + QString::number(n))
                                        : QString(u"2603002"_s + QString::number(n) + u"B"_s);
        if (inPatient) {
            admit(idNum, 90 + n);
        }
        for (const auto &[exam, time] :
             {std::pair{u"XR001"_s, u"9:00:00 AM"_s}, std::pair{u"XR002"_s, u"10:00:00 AM"_s}}) {
            db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
                      {QString(),
                       testsupport::kPinnedNow.date(),
                       time,
                       QString::number(100001 + n % 7), // a patient is booked once a day
                       idNum,
                       u"REF"_s,
                       exam,
                       u"9001"_s,
                       u"XR"_s,
                       u"D2001"_s});
        }
        return idNum;
    }

    // The charge window opened for the booked exams of the account, as the
    // scheduling window opens it. The out-patient window lists the bookings;
    // at the in-patient window the clerk types them.
    template <class W> std::unique_ptr<W> openBooked(const QString &idNum)
    {
        auto w = std::make_unique<W>();
        forms::setInput(*w, u"SchedRequest"_s, true);
        forms::setInput(*w, u"IdNum"_s, idNum);
        if constexpr (std::is_same_v<W, frmInPatient>) {
            w->txtAdmNo->setText(idNum);
        } else {
            w->txtOPDNo->setText(idNum);
        }
        w->txtHospNo->setText(u"100002"_s);
        w->txtSname->setText(u"Mendoza"_s);
        w->txtFname->setText(u"Liza"_s);
        w->txtReason->setText(u"Fall"_s);
        w->load();
        w->txtDoctorID->setText(u"D2001"_s);
        if constexpr (std::is_same_v<W, frmInPatient>) {
            w->txtRoomNo->setText(u"F-1"_s);
            w->grdTable->setRows(3);
            for (const auto &[row, code, exam, amount] :
                 {std::tuple{1, u"XR001"_s, u"CHEST PA"_s, u"700.00"_s},
                  std::tuple{2, u"XR002"_s, u"SKULL APL"_s, u"950.00"_s}}) {
                for (const auto &[c, text] : {std::pair{col::Department, u"XR"_s},
                                              std::pair{col::Code, code},
                                              std::pair{col::Exam, exam},
                                              std::pair{col::Price, amount},
                                              std::pair{col::Quantity, u"1"_s},
                                              std::pair{col::Amount, amount},
                                              std::pair{col::Classification, u"A"_s},
                                              std::pair{col::Routine, u"Routine"_s}}) {
                    w->grdTable->setTextMatrix(row, c, text);
                }
            }
            w->ComputeTotal();
        }
        return w;
    }

    // Each of the account's bookings of today, with its status.
    QStringList bookings(const QString &idNum)
    {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT ExamCode, Status FROM radiology.tbRadioSchedule"
                         u" WHERE IDNum = ? ORDER BY ExamCode"_s,
                         {idNum})) {
            out << r[0].toText() + u' ' + r[1].toText();
        }
        return out;
    }

    template <class W> static void clearLine(W &w, int row)
    {
        for (int c = 1; c < w.grdTable->Cols(); ++c) {
            w.grdTable->setTextMatrix(row, c, QString());
        }
    }
};

// One save of both booked exams closes both; a save of the second alone closes
// the second and leaves the first booked, to be charged when it is done.
TEST_P(BookingTest, EachChargedLineClosesTheBookingItCameFrom)
{
    int n = 0;
    for (const bool inPatient : {true, false}) {
        SCOPED_TRACE(inPatient ? "in-patient" : "out-patient");
        const auto play = [&](const QString &idNum, bool onlySecond) {
            const auto save = [&](auto &w) {
                ASSERT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR001"_s);
                ASSERT_EQ(w.grdTable->TextMatrix(2, col::Code), u"XR002"_s);
                if (onlySecond) {
                    clearLine(w, 1);
                }
                QString slip;
                PromptScript none;
                EXPECT_TRUE(w.SaveCharges(slip));
                w.unload();
            };
            if (inPatient) {
                save(*openBooked<frmInPatient>(idNum));
            } else {
                save(*openBooked<frmOutPatient>(idNum));
            }
        };
        const QString both = bookToday(inPatient, ++n);
        play(both, false);
        EXPECT_EQ(bookings(both), (QStringList{u"XR001 X"_s, u"XR002 X"_s}));
        EXPECT_EQ(charged(both, u"XR001"_s), 1);
        EXPECT_EQ(charged(both, u"XR002"_s), 1);
        EXPECT_TRUE(accountcheck::booksBalance(db()));

        const QString second = bookToday(inPatient, ++n);
        play(second, true);
        EXPECT_EQ(bookings(second), (QStringList{u"XR001 S"_s, u"XR002 X"_s}));
        EXPECT_EQ(charged(second, u"XR001"_s), 0);
        EXPECT_EQ(charged(second, u"XR002"_s), 1);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// Two desks load the same bookings; the second to save is refused with the
// first booked line named, whichever window the desks use.
TEST_P(BookingTest, TwoDesksChargeABookingOnce)
{
    const QString kTaken = u"Nothing was saved: the booking of XR001 CHEST PA was charged at "
                           u"another desk or is no longer booked."_s;
    int n = 10;
    for (const bool inPatient : {true, false}) {
        SCOPED_TRACE(inPatient ? "in-patient" : "out-patient");
        const QString idNum = bookToday(inPatient, ++n);
        const auto play = [&](auto first) {
            using W = typename decltype(first)::element_type;
            atOtherDesk([&] {
                auto other = openBooked<W>(idNum);
                QString slip;
                PromptScript none;
                EXPECT_TRUE(other->SaveCharges(slip));
                other->unload();
            });
            EXPECT_TRUE(accountcheck::booksBalance(db()));
            QString slip;
            {
                PromptScript prompts;
                prompts.expect(kTaken);
                first->cmdSave_Click();
            }
            EXPECT_TRUE(first->isLoaded());
            EXPECT_EQ(first->grdTable->TextMatrix(1, col::Code), u"XR001"_s);
            first->unload();
        };
        if (inPatient) {
            play(openBooked<frmInPatient>(idNum));
        } else {
            play(openBooked<frmOutPatient>(idNum));
        }
        EXPECT_EQ(bookings(idNum), (QStringList{u"XR001 X"_s, u"XR002 X"_s}));
        EXPECT_EQ(charged(idNum, u"XR001"_s), 1);
        EXPECT_EQ(charged(idNum, u"XR002"_s), 1);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// The skull series was booked for yesterday and missed. Two clerks open the
// patient's schedule hand-over (each told of the missed booking), type the
// skull series and save: the first closes the booking and charges it; the
// second is refused with the booking named and writes nothing, at either
// window. The exam is charged once.
TEST_P(BookingTest, AMissedBookingIsClaimedOnceAtTwoDesks)
{
    const QDate yesterday = testsupport::kPinnedNow.date().addDays(-1);
    const QString kNote = u"Missed booking, not charged: XR002 of "_s
                          + yesterday.toString(u"MM/dd/yyyy"_s)
                          + u". Nothing is booked for this patient today: enter the exams the"
                            u" patient has today, or close this window and book them in Patient"
                            u" Scheduling."_s;
    const QString kTaken = u"Nothing was saved: the booking of XR002 SKULL APL was charged at "
                           u"another desk or is no longer booked."_s;
    int n = 50;
    for (const bool inPatient : {true, false}) {
        SCOPED_TRACE(inPatient ? "in-patient" : "out-patient");
        ++n;
        const QString idNum = inPatient ? QString(u"260300059"_s + QString::number(n))
                                        : QString(u"2603005"_s + QString::number(n) + u"B"_s);
        if (inPatient) {
            admit(idNum, 90 + n);
        }
        db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
                  {QString(),
                   yesterday,
                   u"10:00:00 AM"_s,
                   u"100002"_s,
                   idNum,
                   u"REF"_s,
                   u"XR002"_s,
                   u"9001"_s,
                   u"XR"_s,
                   u"D2001"_s});
        // The window as the scheduling window opens it, the skull series typed.
        const auto open = [&](auto *kind) {
            using W = std::remove_pointer_t<decltype(kind)>;
            auto w = std::make_unique<W>();
            forms::setInput(*w, u"SchedRequest"_s, true);
            forms::setInput(*w, u"IdNum"_s, idNum);
            if constexpr (std::is_same_v<W, frmInPatient>) {
                w->txtAdmNo->setText(idNum);
            } else {
                w->txtOPDNo->setText(idNum);
            }
            w->txtHospNo->setText(u"100002"_s);
            w->txtSname->setText(u"Mendoza"_s);
            w->txtFname->setText(u"Liza"_s);
            w->txtReason->setText(u"Fall"_s);
            {
                PromptScript prompts;
                prompts.expect(kNote);
                w->load();
            }
            w->txtDoctorID->setText(u"D2001"_s);
            w->txtRoomNo->setText(u"F-1"_s);
            addByHand(*w, u"XR002"_s, u"SKULL APL"_s, u"600.00"_s);
            return w;
        };
        const auto play = [&](auto *kind) {
            auto first = open(kind);
            atOtherDesk([&] {
                auto other = open(kind);
                PromptScript none;
                other->cmdSave_Click();
                EXPECT_FALSE(other->isLoaded());
            });
            EXPECT_EQ(bookings(idNum), QStringList{u"XR002 X"_s});
            EXPECT_TRUE(accountcheck::booksBalance(db()));
            {
                PromptScript prompts;
                prompts.expect(kTaken);
                first->cmdSave_Click();
            }
            EXPECT_TRUE(first->isLoaded());
            EXPECT_EQ(first->grdTable->TextMatrix(1, col::Code), u"XR002"_s);
            first->unload();
        };
        if (inPatient) {
            play(static_cast<frmInPatient *>(nullptr));
        } else {
            play(static_cast<frmOutPatient *>(nullptr));
        }
        EXPECT_EQ(bookings(idNum), QStringList{u"XR002 X"_s});
        EXPECT_EQ(charged(idNum, u"XR002"_s), 1);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// An exam the administrator made inactive after it was booked is not charged
// when the booking is processed: the save is refused naming it.
TEST_P(BookingTest, AnExamMadeInactiveAfterItsBookingIsRefused)
{
    const QString idNum = bookToday(true, 30);
    auto w = openBooked<frmInPatient>(idNum);
    db().execute(u"UPDATE build_file.tbCoXrayExam SET Status = 'I' WHERE XrayExamID = 'XR002'"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Nothing was saved: the exam XR002 SKULL APL is inactive since it was "
                       u"booked; it cannot be charged."_s);
        w->cmdSave_Click();
    }
    EXPECT_TRUE(w->isLoaded());
    w->unload();
    EXPECT_EQ(bookings(idNum), (QStringList{u"XR001 S"_s, u"XR002 S"_s}));
    EXPECT_EQ(charged(idNum, u"XR001"_s), 0);
    EXPECT_EQ(charged(idNum, u"XR002"_s), 0);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(BookingTest);

// Paid receipts

// A visit's receipt OR-7001 paid XR001 on two lines (two films, each its own
// exam) and XR002 on one; the out-patient window takes it over as the cash
// list hands it on, with the lines the clerk keeps.
class ReceiptTest : public TwoDesksTest
{
protected:
    static constexpr const char16_t *kVisit = u"26030031B";

    void payReceipt()
    {
        for (const auto &[item, amount] :
             {std::pair{u"XR001"_s, 450}, std::pair{u"XR001"_s, 450}, std::pair{u"XR002"_s, 600}}) {
            db().execute(
                u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, Gtype, RevenueID,"
                u" ItemID, SectionID, Quantity, Amount, IdNum, HospNum, TransDate,"
                u" RecordStatus) VALUES ('XR7001', 'OR-7001', ?, 'XR', ?, 'XR', 1, ?, ?,"
                u" '100002', ?, '1')"_s,
                {gGtype, item, amount, QString::fromUtf16(kVisit), testsupport::kPinnedNow});
        }
    }

    std::unique_ptr<frmOutPatient> openReceipt(const QStringList &items)
    {
        auto w = std::make_unique<frmOutPatient>();
        forms::setInput(*w, u"IdNum"_s, QString::fromUtf16(kVisit));
        w->load();
        w->txtOPDNo->setText(QString::fromUtf16(kVisit));
        w->txtHospNo->setText(u"100002"_s);
        w->txtSname->setText(u"Mendoza"_s);
        w->txtFname->setText(u"Liza"_s);
        w->txtReason->setText(u"Fall"_s);
        w->txtDoctorID->setText(u"D2001"_s);
        w->txtORNo->setText(u"OR-7001"_s);
        w->CashRequest = true;
        w->grdTable->setRows(int(items.size()) + 1);
        for (int i = 0; i < items.size(); ++i) {
            const bool chest = items.at(i) == u"XR001"_s;
            const int row = i + 1;
            w->grdTable->setTextMatrix(row, col::Department, u"XR"_s);
            w->grdTable->setTextMatrix(row, col::Code, items.at(i));
            w->grdTable->setTextMatrix(row, col::Exam, chest ? u"CHEST PA"_s : u"SKULL APL"_s);
            w->grdTable->setTextMatrix(row, col::Price, chest ? u"450.00"_s : u"600.00"_s);
            w->grdTable->setTextMatrix(row, col::Quantity, u"1"_s);
            w->grdTable->setTextMatrix(row, col::Amount, chest ? u"450.00"_s : u"600.00"_s);
            w->grdTable->setTextMatrix(row, col::Classification, u"A"_s);
        }
        return w;
    }

    // What the cash list hands on of the receipt: the lines no request served.
    QStringList handedOn()
    {
        QStringList out;
        for (const db::Row &r :
             db().call(u"RADIOLOGY..spRadio_ListOutExams"_s, {u"OR-7001"_s, gGtype})) {
            out << r[u"Code"_s].toText();
        }
        return out;
    }

    // The receipt's lines: item and whether a request served it.
    QStringList served()
    {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT ItemID, CASE WHEN ServedDate IS NULL THEN 'open' ELSE 'served'"
                         u" END FROM billing.tbCashAssessment WHERE ORNumber = 'OR-7001'"
                         u" ORDER BY AssessID"_s)) {
            out << r[0].toText() + u' ' + r[1].toText();
        }
        return out;
    }
};

// Desk B serves one chest film and the skull series; desk A, loaded on the
// same receipt, is refused on the skull series (no paid line of it is left)
// and writes nothing, then serves the second chest film alone.
TEST_P(ReceiptTest, TwoDesksServeAPaidReceiptLineOnce)
{
    payReceipt();
    auto first = openReceipt({u"XR001"_s, u"XR002"_s});
    atOtherDesk([&] {
        auto other = openReceipt({u"XR001"_s, u"XR002"_s});
        PromptScript none;
        other->cmdSave_Click();
        EXPECT_FALSE(other->isLoaded());
    });
    EXPECT_EQ(served(), (QStringList{u"XR001 served"_s, u"XR001 open"_s, u"XR002 served"_s}));
    EXPECT_EQ(handedOn(), QStringList{u"XR001"_s});
    EXPECT_TRUE(accountcheck::booksBalance(db()));
    {
        PromptScript prompts;
        prompts.expect(
            u"Nothing was saved: O.R. # OR-7001 has no paid line of XR002 SKULL APL left "
            u"to serve; it was served at another desk or not paid."_s);
        first->cmdSave_Click();
    }
    EXPECT_TRUE(first->isLoaded());
    EXPECT_EQ(served(), (QStringList{u"XR001 served"_s, u"XR001 open"_s, u"XR002 served"_s}));
    EXPECT_EQ(billedLines(QString::fromUtf16(kVisit), u"XR001"_s), 1);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
    first->unload();

    auto rest = openReceipt({u"XR001"_s});
    {
        PromptScript none;
        rest->cmdSave_Click();
    }
    EXPECT_FALSE(rest->isLoaded());
    EXPECT_EQ(served(), (QStringList{u"XR001 served"_s, u"XR001 served"_s, u"XR002 served"_s}));
    EXPECT_EQ(handedOn(), QStringList());
    EXPECT_EQ(billedLines(QString::fromUtf16(kVisit), u"XR001"_s), 2);
    EXPECT_EQ(billedLines(QString::fromUtf16(kVisit), u"XR002"_s), 1);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(ReceiptTest);

} // namespace

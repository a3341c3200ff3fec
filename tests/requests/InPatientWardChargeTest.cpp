// The clerk takes ward requests of a patient in a class-F room over from the
// pending board of the demo hospital, signed in as the demo administrator in
// the X-ray section: every line the in-patient window loads shows the room
// class's price, its STAT mark-up and its amount, and what Save charges to the
// admission, or Send for Payment sends to the cashier, is exactly what the
// window showed; every ward request taken is marked under its own number, in
// the out-patient window too.
#include "WardChargeFixture.h"
#include "platform/forms/Keys.h"
#include "state/RadioSetup.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using namespace wardcharge;
class InPatientWardChargeTest : public WardChargeTest
{
};

// Class F: chest 700.00 and skull 950.00 (the exam master's rates, where
// class A would give 450.00 and 600.00). The first request's STAT ticks the
// STAT box, whose "* .25" adds a quarter of the price to every line.
struct WardCase
{
    const char *name;
    bool loadAll;
    int selected; // the request the clerk processes: 1 the chest film, 2 the skull series
    QList<ShownLine> lines;
    const char16_t *total;
};

const WardCase kWardCases[] = {
    {"one request, the STAT chest film",
     false,
     1,
     {{u"XR001"_s, u"700.00"_s, u"875.00"_s}},
     u"875.00"},
    {"one request, the routine skull series",
     false,
     2,
     {{u"XR002"_s, u"950.00"_s, u"950.00"_s}},
     u"950.00"},
    {"every open request, the chest film selected",
     true,
     1,
     {{u"XR001"_s, u"700.00"_s, u"875.00"_s}, {u"XR002"_s, u"950.00"_s, u"1187.50"_s}},
     u"2062.50"},
    {"every open request, the skull series selected",
     true,
     2,
     {{u"XR001"_s, u"700.00"_s, u"875.00"_s}, {u"XR002"_s, u"950.00"_s, u"1187.50"_s}},
     u"2062.50"},
};

QStringList asLedger(const QList<ShownLine> &lines)
{
    QStringList out;
    for (const ShownLine &l : lines) {
        out << l.code + u" "_s + l.amount;
    }
    return out;
}

// Save: the ledger holds each line at the amount shown, and the ward
// requests taken, and only those, are marked taken under their own numbers.
TEST_P(InPatientWardChargeTest, SaveChargesEachLoadedLineAtTheRoomClassPriceShown)
{
    int n = 0;
    for (const WardCase &c : kWardCases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString idNum = u"260300009"_s + QString::number(n);
        admit(idNum, n);
        gLoadAllWardItems = c.loadAll;
        QList<ShownLine> shown;
        QString total;
        takeOver<frmInPatient>(u"XR-"_s + QString::number(n) + QString::number(c.selected),
                               [&](frmInPatient &w) {
            shown = shownLines(w);
            total = w.txtTotal->text();
            EXPECT_TRUE(w.cmdSave->isEnabled());
            PromptScript prompts;
            w.cmdSave_Click();
            EXPECT_FALSE(w.isLoaded());
        });
        EXPECT_EQ(shown, c.lines);
        EXPECT_EQ(total, QString::fromUtf16(c.total));
        EXPECT_EQ(amounts(u"billing.tbBillDailyBill"_s, idNum), asLedger(c.lines));
        QStringList marks;
        for (int request = 1; request <= 2; ++request) {
            const QString item = request == 1 ? u"XR001"_s : u"XR002"_s;
            const bool taken = c.loadAll || request == c.selected;
            marks << item + u" XR-"_s + QString::number(n) + QString::number(request)
                         + (taken ? u" R"_s : u" "_s);
        }
        EXPECT_EQ(wardMarks(idNum), marks + marks);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// Send for Payment over both open requests: one assessment whose lines are
// the amounts shown, and each ward item marked taken under that number in
// the request table and the log book, whichever request it came with.
TEST_P(InPatientWardChargeTest, SendForPaymentSendsTheShownAmountsAndMarksEveryRequest)
{
    const QString idNum = u"2603000091"_s;
    admit(idNum, 1);
    gLoadAllWardItems = true;
    gWardSendForPayment = true;
    QList<ShownLine> shown;
    takeOver<frmInPatient>(u"XR-11"_s, [&](frmInPatient &w) {
        EXPECT_TRUE(w.cmdSendPayment->isVisibleTo(&w));
        shown = shownLines(w);
        PromptScript prompts;
        prompts.expect(kSendQuestion, forms::vbYes);
        w.cmdSendPayment_Click();
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(asLedger(shown), QStringList({u"XR001 875.00"_s, u"XR002 1187.50"_s}));
    EXPECT_EQ(amounts(u"billing.tbCashAssessment"_s, idNum), asLedger(shown));
    const QString number
        = db().scalar(u"SELECT MIN(RefNum) FROM billing.tbCashAssessment WHERE IDNum = ?"_s,
                      {idNum})
              .toText();
    ASSERT_FALSE(number.isEmpty());
    const QStringList marks = {u"XR001 "_s + number + u" R"_s, u"XR002 "_s + number + u" R"_s};
    EXPECT_EQ(wardMarks(idNum), marks + marks);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A visit's two ward requests sent for payment together from the out-patient
// window: each item is marked taken under the assessment, whichever request
// it came with.
TEST_P(InPatientWardChargeTest, OutPatientSendForPaymentMarksEveryRequest)
{
    const QString idNum = u"26020005B"_s;
    wardRequest(idNum, u"XR-91"_s, u"XR001"_s, u"CHEST PA"_s, u"N"_s, 0);
    wardRequest(idNum, u"XR-92"_s, u"XR002"_s, u"SKULL APL"_s, u"N"_s, 600);
    gLoadAllWardItems = true;
    gWardSendForPayment = true;
    QString total;
    takeOver<frmOutPatient>(u"XR-91"_s, [&](frmOutPatient &w) {
        EXPECT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR001"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(2, col::Code), u"XR002"_s);
        total = w.txtTotal->text();
        PromptScript prompts;
        prompts.expect(kSendQuestion, forms::vbYes);
        w.cmdSendPayment_Click();
        EXPECT_FALSE(w.isLoaded());
    });
    const QString number
        = db().scalar(u"SELECT MIN(RefNum) FROM billing.tbCashAssessment WHERE IDNum = ?"_s,
                      {idNum})
              .toText();
    ASSERT_FALSE(number.isEmpty());
    const QStringList marks = {u"XR001 "_s + number + u" R"_s, u"XR002 "_s + number + u" R"_s};
    EXPECT_EQ(wardMarks(idNum), marks + marks);
    EXPECT_EQ(db().scalar(u"SELECT SUM(CAST(ROUND(Amount * 100) AS BIGINT))"
                          u" FROM billing.tbCashAssessment WHERE IDNum = ?"_s,
                          {idNum})
                  .toText()
                  .toLongLong(),
              qRound64(total.remove(u',').toDouble() * 100));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Send for Payment sends what the window showed for the lines it sends: a
// professional fee the total counted is not collected by the cashier, so the
// clerk is told it stays out and what is sent, and chooses.
TEST_P(InPatientWardChargeTest, SendForPaymentChecksAsSaveDoesWithTheProfessionalFee)
{
    const QString idNum = u"2603000095"_s;
    admit(idNum, 5);
    gWardSendForPayment = true;
    const QString kFeeQuestion
        = u"The cashier does not collect professional fees; these are not sent:\n"
          u"SKULL APL: Santos, Maria 112.00\nSend 950.00 for payment without them?"_s;
    takeOver<frmInPatient>(u"XR-52"_s, [&](frmInPatient &w) {
        ASSERT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR002"_s);
        w.grdTable->setTextMatrix(1, col::PF, u"D1002"_s);
        w.grdTable->setTextMatrix(1, col::PFName, u"Santos, Maria"_s);
        w.grdTable->setTextMatrix(1, col::PFFee, u"112.00"_s);
        w.ComputeTotal();
        ASSERT_EQ(w.txtTotal->text(), u"1062.00"_s);
        {
            PromptScript prompts;
            prompts.expect(kSendQuestion, forms::vbYes).expect(kFeeQuestion, forms::vbNo);
            w.cmdSendPayment_Click();
        }
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(amounts(u"billing.tbCashAssessment"_s, idNum), QStringList());
        PromptScript prompts;
        prompts.expect(kSendQuestion, forms::vbYes).expect(kFeeQuestion, forms::vbYes);
        w.cmdSendPayment_Click();
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(amounts(u"billing.tbCashAssessment"_s, idNum), QStringList{u"XR002 950.00"_s});
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A hand-over whose line cannot be priced leaves Save and Send for Payment
// both disabled: what Save may not charge is not sent to the cashier.
TEST_P(InPatientWardChargeTest, SendForPaymentChecksAsSaveDoesAfterARefusedHandOver)
{
    const QString idNum = u"2603000096"_s;
    admit(idNum, 6);
    wardRequest(idNum, u"XR-63"_s, u"XR999"_s, u"NO SUCH EXAM"_s, u"N"_s, 900);
    gWardSendForPayment = true;
    gLoadAllWardItems = true;
    PromptScript prompts;
    prompts.expect(u"Item does not exists."_s); // the exam the line names is not found
    takeOver<frmInPatient>(u"XR-63"_s, [&](frmInPatient &w) {
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.cmdSendPayment->isEnabled());
        w.unload();
    });
}


// The clerk's keys in either window's grid: the cell entered, the text typed
// and Enter, as key presses.
template <class W> void typeKeys(W &w, int row, int column, const QString &text)
{
    w.grdTable_LeaveCell();
    if (w.grdTable->Rows() <= row) {
        w.grdTable->setRows(row + 1);
    }
    w.grdTable->setRow(row);
    w.grdTable->setCol(column);
    w.grdTable_EnterCell();
    w.txtEntry->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QCoreApplication::sendEvent(w.txtEntry, &press);
}

// With the ward's lines open to the clerk, each ward line is charged once,
// whatever the clerk adds or types over, in either window: a skull series
// added by hand to the chest film's hand-over takes over the ward's pending
// skull series (saved or sent for payment), so nothing of the ward is left to
// charge again; a code the ward did not ask for, typed over the chest film's
// line, lets the chest film's request go, says so, and the line charges the
// new exam, taking the ward's request of it; the chest film is then taken over
// once by itself.
TEST_P(InPatientWardChargeTest, AWardLineIsChargedOnceWhateverTheClerkAdds)
{
    gAddNurseRequests = true;
    gWardSendForPayment = true;
    const auto pending = [this](const QString &idNum) {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT RequestNum FROM station.tbNurseCommunicationFile"
                         u" WHERE IDNum = ? AND COALESCE(RecordStatus, '') <> 'R'"
                         u" ORDER BY RequestNum"_s,
                         {idNum})) {
            out << r[0].toText();
        }
        return out;
    };
    const auto charged = [this](const QString &idNum) {
        QStringList out = amounts(u"billing.tbBillDailyBill"_s, idNum)
                          + amounts(u"billing.tbBillOPDailyOut"_s, idNum);
        for (const QString &line : amounts(u"billing.tbCashAssessment"_s, idNum)) {
            out << line + u" at the cashier"_s;
        }
        // The X-ray exams of the hand-overs; a visit's other sections keep theirs.
        return out.filter(QRegularExpression(u"^XR"_s));
    };

    struct Case
    {
        const char *name;
        bool outPatient, send;
        QString idNum;
    };
    // The visits' requests are made here; an admission's by admit().
    const Case handAdded[] = {{"in-patient, saved", false, false, u"2603000071"_s},
                              {"in-patient, sent for payment", false, true, u"2603000072"_s},
                              {"out-patient, saved", true, false, u"26030001B"_s},
                              {"out-patient, sent for payment", true, true, u"26020005B"_s}};
    int n = 70;
    for (const Case &c : handAdded) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString prefix = u"XR-"_s + QString::number(n);
        if (c.outPatient) {
            wardRequest(c.idNum, prefix + u"1"_s, u"XR001"_s, u"CHEST PA"_s, u"N"_s, 0);
            wardRequest(c.idNum, prefix + u"2"_s, u"XR002"_s, u"SKULL APL"_s, u"N"_s, 600);
        } else {
            admit(c.idNum, n);
        }
        const QStringList before = charged(c.idNum);
        const auto clerk = [&](auto &w) {
            ASSERT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR001"_s);
            ASSERT_EQ(shownLines(w).size(), 1);
            typeKeys(w, 2, col::Department, u"XR"_s);
            {
                PromptScript none;
                typeKeys(w, 2, col::Code, u"XR002"_s);
            }
            ASSERT_EQ(w.grdTable->TextMatrix(2, col::Code), u"XR002"_s);
            PromptScript prompts;
            if (c.send) {
                prompts.expect(kSendQuestion, forms::vbYes);
                w.cmdSendPayment_Click();
            } else {
                w.cmdSave_Click();
            }
            EXPECT_FALSE(w.isLoaded());
        };
        if (c.outPatient) {
            takeOver<frmOutPatient>(prefix + u"1"_s, clerk);
        } else {
            takeOver<frmInPatient>(prefix + u"1"_s, clerk);
        }
        EXPECT_EQ(pending(c.idNum), QStringList());
        EXPECT_EQ(charged(c.idNum).size(), before.size() + 2)
            << charged(c.idNum).join(u", "_s).toStdString();
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }

    const Case typedOver[] = {{"in-patient", false, false, u"2603000079"_s},
                              {"out-patient", true, false, u"26030001B"_s}};
    for (const Case &c : typedOver) {
        SCOPED_TRACE(c.name);
        const QString request = c.outPatient ? u"XR-781"_s : u"XR-791"_s;
        if (c.outPatient) {
            wardRequest(c.idNum, request, u"XR001"_s, u"CHEST PA"_s, u"Y"_s, 0);
            wardRequest(c.idNum, u"XR-782"_s, u"XR002"_s, u"SKULL APL"_s, u"N"_s, 600);
        } else {
            admit(c.idNum, 79);
        }
        const QStringList before = charged(c.idNum);
        QString shown;
        const auto typeOver = [&](auto &w) {
            {
                PromptScript prompts;
                prompts.expect(u"The ward did not ask for XR002 under request "_s + request
                               + u": this line charges it by hand, and the ward's request "_s
                               + request + u" stays pending."_s);
                if (c.outPatient) {
                    // The visit's skull series of the hand-overs above.
                    prompts.expectContaining(u"was already charged with (XR002)"_s);
                }
                typeKeys(w, 1, col::Code, u"XR002"_s);
            }
            ASSERT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR002"_s);
            shown = w.grdTable->TextMatrix(1, col::Amount);
            PromptScript none;
            w.cmdSave_Click();
            EXPECT_FALSE(w.isLoaded());
        };
        const auto takeTheRest = [&](auto &w) {
            EXPECT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR001"_s);
            PromptScript none;
            w.cmdSave_Click();
            EXPECT_FALSE(w.isLoaded());
        };
        if (c.outPatient) {
            takeOver<frmOutPatient>(request, typeOver);
        } else {
            takeOver<frmInPatient>(request, typeOver);
        }
        EXPECT_EQ(pending(c.idNum), QStringList{request});
        QStringList expected = before + QStringList{u"XR002 "_s + shown};
        expected.sort();
        QStringList now = charged(c.idNum);
        now.sort();
        EXPECT_EQ(now, expected);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
        if (c.outPatient) {
            takeOver<frmOutPatient>(request, takeTheRest);
        } else {
            takeOver<frmInPatient>(request, takeTheRest);
        }
        EXPECT_EQ(pending(c.idNum), QStringList());
        EXPECT_EQ(charged(c.idNum).size(), before.size() + 2);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// The ward asks for five chest films where the exam allows three at most, in
// each window that takes a ward request over, saved or sent for payment. A
// take-over charges what the ward asked and takes its row, or charges nothing:
// the five shown are refused as above the maximum, the three the clerk puts
// in their place are refused as not what the ward asked, and the request
// stays pending. Where the price list fixes the exam's quantity (no maximum
// then applies), the take-over charges the five at the amount shown, once, and
// the ward's row is taken with it.
TEST_P(InPatientWardChargeTest, AWardLineAboveTheExamsMaximumIsChargedOnceOrNotAtAll)
{
    gAddNurseRequests = true;
    gWardSendForPayment = true;
    exec(u"UPDATE build_file.tbCoXrayExam SET MaxQty = 3 WHERE XrayExamID = 'XR001'"_s);
    const auto openQuantity = [this](bool open) {
        exec(u"UPDATE radiology.tbBillExamListing SET OpenQuantity = ?"
             u" WHERE RevenueID = 'XR' AND ItemID = 'XR001'"_s,
             {open ? u"1"_s : u"0"_s});
    };
    struct Case
    {
        const char *name;
        bool outPatient, send;
        QString idNum, request;
    };
    const Case cases[] = {
        {"in-patient, saved", false, false, u"2603000081"_s, u"XR-811"_s},
        {"in-patient, sent for payment", false, true, u"2603000082"_s, u"XR-821"_s},
        {"out-patient, saved", true, false, u"26020005B"_s, u"XR-831"_s},
        {"out-patient, sent for payment", true, true, u"26020005B"_s, u"XR-841"_s},
    };
    int n = 80;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        if (c.outPatient) {
            wardRequest(c.idNum, c.request, u"XR001"_s, u"CHEST PA"_s, u"N"_s, 0);
        } else {
            admit(c.idNum, n);
        }
        exec(u"UPDATE station.tbNurseCommunicationFile SET Quantity = 5 WHERE RequestNum = ?"_s,
             {c.request});
        exec(u"UPDATE station.tbNurseLogBook SET Quantity = 5 WHERE RequestNum = ?"_s,
             {c.request});
        const auto pending = [&] {
            return db()
                .scalar(u"SELECT COUNT(*) FROM station.tbNurseCommunicationFile WHERE IDNum = ?"
                        u" AND RequestNum = ? AND COALESCE(RecordStatus, '') <> 'R'"_s,
                        {c.idNum, c.request})
                .toInt();
        };
        // The chest films charged to the patient: "quantity amount" per line,
        // on the account or at the cashier.
        const auto allCharged = [&] {
            QStringList out;
            for (const QString &table : {u"billing.tbBillDailyBill"_s,
                                         u"billing.tbBillOPDailyOut"_s,
                                         u"billing.tbCashAssessment"_s}) {
                for (const db::Row &r : db().select(
                         u"SELECT Quantity, CAST(ROUND(Amount * 100) AS BIGINT) AS Cents FROM "_s
                             + table + u" WHERE IDNum = ? AND ItemID = 'XR001'"_s,
                         {c.idNum})) {
                    out << QString::number(r[0].toDouble()) + u' '
                               + QString::number(r[1].toText().toLongLong() / 100.0, 'f', 2);
                }
            }
            return out;
        };
        // What this case's take-overs charged.
        const QStringList before = allCharged();
        const auto charged = [&] {
            QStringList added = allCharged();
            for (const QString &line : before) {
                added.removeOne(line);
            }
            return added;
        };
        const auto press = [&](auto &w, const QString &refusal) {
            PromptScript prompts;
            if (c.send && refusal.isEmpty()) {
                prompts.expect(kSendQuestion, forms::vbYes);
            }
            if (!refusal.isEmpty()) {
                prompts.expectContaining(refusal);
            }
            if (c.send) {
                w.cmdSendPayment_Click();
            } else {
                w.cmdSave_Click();
            }
        };
        const auto refused = [&](auto &w) {
            ASSERT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR001"_s);
            EXPECT_EQ(w.grdTable->TextMatrix(1, col::Quantity), u"5"_s);
            press(w, u"is more than its maximum of 3."_s);
            EXPECT_TRUE(w.isLoaded());
            typeKeys(w, 1, col::Quantity, u"3"_s);
            EXPECT_EQ(w.grdTable->TextMatrix(1, col::Quantity), u"3"_s);
            // A send asks first; the claim refuses inside the send.
            if (c.send) {
                PromptScript prompts;
                prompts.expect(kSendQuestion, forms::vbYes)
                    .expect(u"Nothing was saved: the ward asked for 5 of XR001 CHEST PA under"
                            u" request "_s
                            + c.request
                            + u", and the line charges 3. Charge what the ward asked, or have"
                              u" the ward revoke its request."_s);
                w.cmdSendPayment_Click();
            } else {
                press(w,
                      u"Nothing was saved: the ward asked for 5 of XR001 CHEST PA under request "_s
                          + c.request + u", and the line charges 3."_s);
            }
            EXPECT_TRUE(w.isLoaded());
            w.unload();
        };
        QString shownAmount;
        const auto chargedAsAsked = [&](auto &w) {
            EXPECT_EQ(w.grdTable->TextMatrix(1, col::Quantity), u"5"_s);
            shownAmount = w.grdTable->TextMatrix(1, col::Amount);
            press(w, QString());
            EXPECT_FALSE(w.isLoaded());
        };
        openQuantity(true);
        if (c.outPatient) {
            takeOver<frmOutPatient>(c.request, refused);
        } else {
            takeOver<frmInPatient>(c.request, refused);
        }
        EXPECT_EQ(charged(), QStringList());
        EXPECT_EQ(pending(), 1);
        EXPECT_TRUE(accountcheck::booksBalance(db()));

        openQuantity(false);
        if (c.outPatient) {
            takeOver<frmOutPatient>(c.request, chargedAsAsked);
        } else {
            takeOver<frmInPatient>(c.request, chargedAsAsked);
        }
        EXPECT_EQ(pending(), 0);
        EXPECT_EQ(charged(), QStringList{u"5 "_s + shownAmount});
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

} // namespace

RIS_INSTANTIATE_DB_TEST(InPatientWardChargeTest);

// A database an earlier version of the program filled (its demo hospital's
// accounts, kept as SQL under older/) is brought to today's schema: the
// upgrade writes the money journal of its rows once, decides what those rows
// left open, and lists each decision.
#include "database/OlderMoneyRows.h"
#include "database/Schema.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The versions the earlier program had left its databases at.
const QMap<QString, int> kEarlierVersions{{u"billing"_s, 21}, {u"radiology"_s, 72}};

QString fixtureSql(db::Engine engine)
{
    QFile f(QStringLiteral(RIS_SOURCE_DIR "/../tests/database/older/money_rows.%1.sql")
                .arg(engine == db::Engine::Sqlite ? u"sqlite"_s : u"postgres"_s));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fixture " << f.fileName().toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

QString amount(const db::Value &stored)
{
    return ris::Currency::fromText(stored.toText()).value_or(ris::Currency()).toText();
}

// The journal, one entry a line: kind, line, request, document, amount.
QStringList journal(db::Connection &c)
{
    QStringList out;
    for (const db::Row &r : c.select(
             u"SELECT e.EntryKind, e.IDNum, COALESCE(e.LineKind, '-') AS LineKind,"
             u" COALESCE(e.LineID, '-') AS LineID, COALESCE(e.RequestNum, '-') AS RequestNum,"
             u" e.DocumentKind, COALESCE(e.DocumentNum, '-') AS DocumentNum, e.Amount"
             u" FROM billing.tbMoneyJournal e ORDER BY e.IDNum, e.EntryID"_s)) {
        out << QStringList{r[0].toText(), r[1].toText(), r[2].toText() + u' ' + r[3].toText(),
                           r[4].toText(), r[5].toText() + u' ' + r[6].toText(), amount(r[7])}
                   .join(u' ');
    }
    return out;
}

// What the account owes by its journal: charges and refunds less discounts,
// fund draws and payments, a reversal counted as the entry it reverses.
QString owedByJournal(db::Connection &c, const QString &idNum)
{
    qint64 owed = 0;
    for (const db::Row &r : c.select(
             u"SELECT COALESCE(o.EntryKind, e.EntryKind) AS Kind, e.Amount"
             u" FROM billing.tbMoneyJournal e LEFT JOIN billing.tbMoneyJournal o"
             u" ON o.EntryID = e.ReversesID WHERE e.IDNum = ?"_s,
             {idNum})) {
        const qint64 units
            = ris::Currency::fromText(r[1].toText()).value_or(ris::Currency()).units();
        const QString kind = r[0].toText();
        if (kind == u"CHARGE"_s || kind == u"REFUND"_s) {
            owed += units;
        } else if (kind != u"CREDIT"_s) {
            owed -= units;
        }
    }
    return ris::Currency::fromUnits(owed).toText();
}

class OlderMoneyRowsTest : public testsupport::EngineTest
{
};

TEST_P(OlderMoneyRowsTest, AnOlderDatabaseIsDecidedOnceAtTheUpgradeFeesAndManualBillsFindTheirLines)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, kEarlierVersions);
    c.executeScript(fixtureSql(c.engine()), u"older/money_rows"_s);
    database::upgradeSchema(c);

    // Visit 26030003B: X-ray slips D12XR and D18XR (450 each) with Dr. D1001's
    // 300 fee typed on each, a cancelled X-ray on D30XR, and the doctor paid
    // 300 by a manual bill on the day of the first. Admission 2603000003: the
    // same on D11XR and D17XR, no manual bill.
    EXPECT_EQ(database::olderRowDecisions(c),
              (QStringList{
                  u"visit 26030003B: the fee of doctor D1001 for 300.00 on slip D12XR (line 123)"
                  u" named no exam: it is the fee of exam XR12, the first standing exam of its slip."_s,
                  u"visit 26030003B: the fee of doctor D1001 for 300.00 on slip D18XR (line 124)"
                  u" named no exam: it is the fee of exam XR18, the first standing exam of its slip."_s,
                  u"admission 2603000003: the fee of doctor D1001 for 300.00 on slip D11XR (line 124)"
                  u" named no exam: it is the fee of exam XR11, the first standing exam of its slip."_s,
                  u"admission 2603000003: the fee of doctor D1001 for 300.00 on slip D17XR (line 125)"
                  u" named no exam: it is the fee of exam XR17, the first standing exam of its slip."_s,
                  u"visit 26030003B: manual bill 1 of doctor D1001 for 300.00 named no fee line:"
                  u" it pays the doctor's fee on slip D12XR (line 123)."_s}));
    const QStringList entries{
        u"CHARGE 2603000003 BILL 6 XR11 SLIP D11XR 450"_s,
        u"CHARGE 2603000003 BILL 9 XR17 SLIP D17XR 450"_s,
        u"CHARGE 2603000003 BILL 124 XR11 SLIP D11XR 300"_s,
        u"CHARGE 2603000003 BILL 125 XR17 SLIP D17XR 300"_s,
        u"CHARGE 26030003B BILL 6 XR12 SLIP D12XR 450"_s,
        u"CHARGE 26030003B BILL 9 XR18 SLIP D18XR 450"_s,
        u"CHARGE 26030003B BILL 15 XR30 SLIP D30XR 450"_s,
        u"CHARGE 26030003B BILL 123 XR12 SLIP D12XR 300"_s,
        u"CHARGE 26030003B BILL 124 XR18 SLIP D18XR 300"_s,
        u"PAYMENT 26030003B BILL 123 XR12 BILL 1 300"_s,
        u"REVERSAL 26030003B BILL 15 XR30 CANCEL D30XR -450"_s};
    EXPECT_EQ(journal(c), entries);
    EXPECT_EQ(owedByJournal(c, u"26030003B"_s), u"1200"_s); // 450 + 300 + 450 + 300 - 300
    EXPECT_EQ(owedByJournal(c, u"2603000003"_s), u"1500"_s);
    EXPECT_EQ(c.scalar(u"SELECT FeeBillID FROM radiology.tbRadManualBill WHERE SequenceNum = 1"_s)
                  .toInt(),
              123);

    // Decided once: a second upgrade, and a second run of the step, add nothing.
    database::upgradeSchema(c);
    database::journalOlderRows(c);
    EXPECT_EQ(journal(c), entries);
    EXPECT_EQ(database::olderRowDecisions(c).size(), 5);
}

// Rows written as the earlier program left them: an exam line credited with
// its fee still standing and paid by a manual bill; a fee that named no exam
// on a slip whose only exam was cancelled; a back-log receipt that took the
// exam alone and was stamped on every line of its slip.
TEST_P(OlderMoneyRowsTest, AnOlderDatabaseIsDecidedOnceAtTheUpgradeFeesOfFallenExamsFall)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, kEarlierVersions);
    const QString line = u"INSERT INTO billing.tbBillOPDailyOut (BillID, IDNum, RefNum, RevenueID,"
                         u" ItemID, DoctorID, ChargeKind, Quantity, Amount, RequestNum,"
                         u" ExamRequestNum, RecordStatus, TransDate, ORNumber, UserID)"
                         u" VALUES (?, '26030009B', ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, '1001')"_s;
    const QDateTime at(QDate(2026, 12, 14), QTime(9, 0));
    const QVariant none;
    for (const QVariantList &row :
         {QVariantList{1, u"S1"_s, u"XR"_s, u"XR001"_s, none, u"E"_s, u"450"_s, u"XR40"_s, none, u"C"_s, at, none},
          QVariantList{2, u"S1"_s, u"MD"_s, u"D1001"_s, u"D1001"_s, u"D"_s, u"300"_s, none, u"XR40"_s, none, at, none},
          QVariantList{3, u"S2"_s, u"XR"_s, u"XR001"_s, none, u"E"_s, u"450"_s, u"XR41"_s, none, u"C"_s, at, none},
          QVariantList{4, u"S2"_s, u"MD"_s, u"D1001"_s, u"D1001"_s, u"D"_s, u"300"_s, none, none, none, at, none},
          QVariantList{5, u"S3"_s, u"XR"_s, u"XR001"_s, none, u"E"_s, u"450"_s, u"XR42"_s, none, none, at, u"OR-9"_s},
          QVariantList{6, u"S3"_s, u"XR"_s, u"F001"_s, none, u"S"_s, u"85"_s, u"XR42"_s, none, none, at, u"OR-9"_s}}) {
        c.execute(line, row);
    }
    // A back-log receipt of the exam alone, stamped on the slip's supply too.
    c.execute(u"INSERT INTO billing.tbCashAssessment (AssessID, RefNum, IdNum, RevenueID, SectionID,"
              u" ItemID, Quantity, Amount, ORNumber, RecordStatus, isDoctorFee, TransDate, UserID)"
              u" VALUES (11, 'S3', '26030009B', 'XR', 'XR', 'XR001', 1, 450, 'OR-9', '1', '0', ?,"
              u" '1001')"_s,
              {at});
    c.execute(u"INSERT INTO radiology.tbRadManualBill (SequenceNum, IDNum, ItemID, RefNum, Amount,"
              u" TransDate, UserID, FeeBillID) VALUES (7, '26030009B', 'D1001', 'PF-7', 300, ?,"
              u" '1001', 2)"_s,
              {at});
    database::upgradeSchema(c);

    EXPECT_EQ(database::olderRowDecisions(c),
              (QStringList{
                  u"visit 26030009B: the fee of doctor D1001 for 300.00 on slip S2 (line 4) named"
                  u" no exam and its slip has none standing: it falls, and what was paid on it"
                  u" stays on the account as credit."_s,
                  u"visit 26030009B: line 6 of slip S3 (item F001, 85.00) carries receipt OR-9,"
                  u" which took nothing for it: it stays owed."_s,
                  u"visit 26030009B: the fee of doctor D1001 for 300.00 on slip S1 (line 2) stood"
                  u" after its exam XR40 was cancelled: it falls with it, and what was paid on it"
                  u" stays on the account as credit."_s}));
    const QStringList entries{u"CHARGE 26030009B BILL 1 XR40 SLIP S1 450"_s,
                              u"CHARGE 26030009B BILL 2 XR40 SLIP S1 300"_s,
                              u"CHARGE 26030009B BILL 3 XR41 SLIP S2 450"_s,
                              u"CHARGE 26030009B BILL 4 - SLIP S2 300"_s,
                              u"CHARGE 26030009B BILL 5 XR42 SLIP S3 450"_s,
                              u"CHARGE 26030009B BILL 6 XR42 SLIP S3 85"_s,
                              u"PAYMENT 26030009B BILL 2 XR40 BILL 7 300"_s,
                              u"PAYMENT 26030009B BILL 5 XR42 RECEIPT OR-9 450"_s,
                              u"REVERSAL 26030009B BILL 1 XR40 CANCEL S1 -450"_s,
                              u"REVERSAL 26030009B BILL 2 XR40 CANCEL S1 -300"_s,
                              u"CREDIT 26030009B BILL 2 XR40 CANCEL S1 300"_s,
                              u"REVERSAL 26030009B BILL 3 XR41 CANCEL S2 -450"_s,
                              u"REVERSAL 26030009B BILL 4 - CANCEL S2 -300"_s};
    EXPECT_EQ(journal(c), entries);
    // The 85 supply stands owed; the 300 paid on the fallen fee is the patient's.
    EXPECT_EQ(owedByJournal(c, u"26030009B"_s), u"-215"_s);

    database::upgradeSchema(c);
    database::journalOlderRows(c);
    EXPECT_EQ(journal(c), entries);
    EXPECT_EQ(database::olderRowDecisions(c).size(), 3);
}

RIS_INSTANTIATE_DB_TEST(OlderMoneyRowsTest);

} // namespace

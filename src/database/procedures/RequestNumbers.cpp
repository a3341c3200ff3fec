/*
 * Issues request, assessment, file and walk-in numbers from counters kept in database tables. Each
 * taker advances its counter with an UPDATE that returns the value, inside a transaction, so the
 * row stays locked until the commit and two workstations cannot take the same number. The request
 * and assessment counters hold the next number to give, while the file and walk-in counters hold
 * the last one given. Assessment and walk-in numbers are also checked against saved records, and
 * those in use are skipped.
 */
#include "database/procedures/RequestNumbers.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace database {

// The number is the section's code followed by its own count, so sections count independently of
// each other.
QString takeRequestNumber(db::Connection &c, const QString &revenueID)
{
    db::Transaction tx(c);
    // Creates the counter at 1 for a section seen for the first time and leaves an existing one
    // alone. The update below then finds a row, which is why its result is read without a check.
    c.execute(u"INSERT INTO radiology.tbRadioRequestNum (RevenueID, NextNum) VALUES (?, 1)"
              u" ON CONFLICT (RevenueID) DO NOTHING"_s,
              {revenueID});
    // RETURNING sees the row after the update, hence the minus 1: with NextNum at 7 the row
    // becomes 8 and 7 is taken.
    const auto taken = c.first(u"UPDATE radiology.tbRadioRequestNum SET NextNum = NextNum + 1"
                               u" WHERE RevenueID = ? RETURNING NextNum - 1 AS taken"_s,
                               {revenueID});
    tx.commit();
    return revenueID + QString::number((*taken)[u"taken"_s].toInt());
}

// Rows count whatever their status, so the number of a cancelled request is still in use. The
// number must be passed whole, with its section prefix.
bool slipOrAssessmentNumberUsed(db::Connection &c, const QString &number)
{
    return c
        .first(u"SELECT 1 FROM billing.tbCashAssessment WHERE RefNum = ?"
               u" UNION ALL SELECT 1 FROM billing.tbBillOPDailyOut WHERE RefNum = ?"
               u" UNION ALL SELECT 1 FROM billing.tbBillDailyBill WHERE RefNum = ?"
               u" UNION ALL SELECT 1 FROM radiology.tbRadiologyRequests WHERE RefNum = ?"
               u" LIMIT 1"_s,
               {number, number, number, number})
        .has_value();
}

// One counter serves all sections, as the update has no WHERE; only the prefix differs. With the
// counter at 41 and section "A", if "A41" is in use the next round takes "A42" and leaves the
// counter at 43.
QString takeAssessmentNumber(db::Connection &c, const QString &revenueID)
{
    db::Transaction tx(c);
    for (;;) {
        const auto taken = c.first(u"UPDATE billing.tbAssessmentNum"
                                   u" SET AssessmentNum = AssessmentNum + 1"
                                   u" RETURNING AssessmentNum - 1 AS taken"_s);
        if (!taken) {
            throw db::Error(
                ris::kErrRaised,
                u"tbAssessmentNum"_s,
                u"The assessment-number counter BILLING..tbAssessmentNum has no row."_s);
        }
        const QString number = revenueID + QString::number((*taken)[u"taken"_s].toInt());
        if (!slipOrAssessmentNumberUsed(c, number)) {
            tx.commit();
            return number;
        }
    }
}

// Returns the value just stored, not the one before it: "0099" becomes "100" and gives 100, and an
// empty or null counter gives 1.
qint64 advanceFileNumber(db::Connection &c, const QString &revenueID)
{
    db::Transaction tx(c);
    const QString current = u"TRIM(COALESCE(FileNumber, ''))"_s;
    // Keeps the cast below away from text that is not a number, which would otherwise fail or be
    // misread. Both forms let an empty text through, which then counts as 0. The two engines need
    // different pattern operators.
    const QString digitsOnly = c.engine() == db::Engine::Postgres
                                   ? QString(current + u" ~ '^[0-9]*$'"_s)
                                   : QString(current + u" NOT GLOB '*[^0-9]*'"_s);
    const auto advanced = c.first(
        u"UPDATE radiology.tbRadioSetup SET FileNumber = CAST(CAST(COALESCE(NULLIF("_s + current
            + u", ''), '0') AS BIGINT) + 1 AS VARCHAR(20)) WHERE Department = ? AND "_s + digitsOnly
            + u" RETURNING FileNumber"_s,
        {revenueID});
    // No row updated has two possible causes, a missing set-up row or a counter with other
    // characters than digits; the second query tells them apart for the message.
    if (!advanced) {
        const bool hasRow = c.first(u"SELECT Department FROM radiology.tbRadioSetup"
                                    u" WHERE Department = ?"_s,
                                    {revenueID})
                                .has_value();
        throw db::Error(ris::kErrRaised,
                        u"Sp_RadioFileNoSetup"_s,
                        hasRow ? u"The file-number counter of section "_s + revenueID
                                     + u" is not a number."_s
                               : u"Section "_s + revenueID + u" has no file-number set-up."_s);
    }
    tx.commit();
    return (*advanced)[u"FileNumber"_s].toInt();
}

// The first character is kept as the prefix, whatever it is, and the digits after it are raised by
// one: "W 0012" gives "W13" with transnum "13". Spaces are passed over and leading zeros are lost.
// Without any digit the count starts at 1.
WalkInNumber nextWalkInNumber(const QString &lastIssued)
{
    const QString prefix = lastIssued.left(1).trimmed();
    qint64 number = 0;
    for (const QChar ch : lastIssued.mid(1)) {
        if (ch == u' ') {
            continue;
        }
        // Reading stops at the first other character, or before a further digit could overflow;
        // the limit also leaves room for the 1 added below.
        if (ch < u'0' || ch > u'9' || number > (std::numeric_limits<qint64>::max() - 9) / 10) {
            break;
        }
        number = number * 10 + (ch.unicode() - u'0');
    }
    const QString next = QString::number(number + 1);
    return {prefix + next, next};
}

QString takeWalkInNumber(db::Connection &c)
{
    db::Transaction tx(c);
    for (;;) {
        // Writing the row to itself first takes its lock, so no other workstation
        // reads the counter between this read and the write back below.
        const auto last = c.first(u"UPDATE patient_data.tbLastWalkInNum SET lastopd = lastopd"
                                  u" RETURNING lastopd"_s);
        const QString lastIssued = last ? (*last)[u"lastopd"_s].toText().trimmed() : QString();
        if (lastIssued.isEmpty()) {
            throw db::Error(ris::kErrRaised,
                            u"tbLastWalkInNum"_s,
                            last ? u"The walk-in counter PATIENT_DATA..tbLastWalkInNum holds no"
                                   u" last walk-in number."_s
                                 : u"The walk-in counter PATIENT_DATA..tbLastWalkInNum has no"
                                   u" row."_s);
        }
        const WalkInNumber next = nextWalkInNumber(lastIssued);
        // Stored before the check, so that when the number is in use the next round reads it back
        // and goes on from there. With "W12" stored and "W13" held by a cash patient, the second
        // round gives "W14".
        c.execute(u"UPDATE patient_data.tbLastWalkInNum SET lastopd = ?, transnum = ?"_s,
                  {next.number, next.transnum});
        const qint64 used
            = c.scalar(u"SELECT COUNT(*) FROM patient_data.tbCashPatient WHERE HospNum = ?"_s,
                       {next.number})
                  .toInt();
        if (used == 0) {
            tx.commit();
            return next.number;
        }
    }
}

} // namespace database

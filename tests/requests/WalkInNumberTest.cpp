// The walk-in number: the next number after the counter's, the draw that
// passes over numbers the walk-in master holds, a counter that cannot give one,
// and eight workstations registering walk-ins at once. The age in whole years.
#include "database/procedures/RequestNumbers.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "requests/cash/WalkInData.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <QScopeGuard>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Runs without a database: the last number goes in as text, and the result carries the new number
// with its letter in front and transnum with the digits alone.
TEST(WalkInNumber, NextNumberAfterTheLastIssued)
{
    struct Case
    {
        const char *name;
        QString last, number, transnum;
    };
    // In "T1 2" the digits on both sides of the blank join to 12, so the next is 13. In "T12A3"
    // the 3 after the letter is not read, so 12 again gives 13. W0099 loses its padding and
    // becomes W100, not W0100.
    const Case cases[] = {
        {"leading zeros are dropped", u"W0099"_s, u"W100"_s, u"100"_s},
        {"the demo prefix", u"T0"_s, u"T1"_s, u"1"_s},
        {"blanks inside the number are skipped", u"T1 2"_s, u"T13"_s, u"13"_s},
        {"reading stops at a letter", u"T12A3"_s, u"T13"_s, u"13"_s},
        {"a prefix alone counts as 0", u"T"_s, u"T1"_s, u"1"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto next = database::nextWalkInNumber(c.last);
        EXPECT_EQ(next.number, c.number);
        EXPECT_EQ(next.transnum, c.transnum);
    }
}

TEST(WalkInNumber, AgeCountsWholeYears)
{
    struct Case
    {
        const char *name;
        QDate birth, today;
        int age;
    };
    // The difference between the years is one too high until the birthday is reached: 2024 - 2000
    // is 24, but 31 December has not come by 1 January, so the age is 23. A birth date in the
    // future gives 0 rather than a negative age.
    const Case cases[] = {
        {"a day after the year turned", {2000, 12, 31}, {2024, 1, 1}, 23},
        {"on the birthday", {2000, 3, 9}, {2026, 3, 9}, 26},
        {"the day before the birthday", {2000, 3, 10}, {2026, 3, 9}, 25},
        {"born on 29 February, a year without one", {2000, 2, 29}, {2023, 2, 28}, 22},
        {"a birth date after today", {2027, 1, 1}, {2026, 3, 9}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cash::ageInYears(c.birth, c.today), c.age);
    }
}

class WalkInCounterTest : public testsupport::DbTest
{
protected:
    // The race test opens further connections to this database through sharedLocation().
    bool shareable() const override { return true; }
    // Clears the table first, so it ends with one row, or with none when last is nullopt. transnum
    // starts empty, which lets a test see whether a draw has written it.
    void setCounter(const std::optional<QString> &last)
    {
        db().execute(u"DELETE FROM patient_data.tbLastWalkInNum"_s);
        if (last) {
            db().execute(u"INSERT INTO patient_data.tbLastWalkInNum (lastopd, transnum)"
                         u" VALUES (?, '')"_s,
                         {*last});
        }
    }
    // Flattens the table to two entries a row. A missing row gives an empty list, so comparing
    // lists also catches a row added or lost.
    QStringList counter()
    {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT lastopd, transnum FROM patient_data.tbLastWalkInNum"_s)) {
            out << r[u"lastopd"_s].toText() << r[u"transnum"_s].toText();
        }
        return out;
    }
};

TEST_P(WalkInCounterTest, DrawPassesOverNumbersTaken)
{
    struct Case
    {
        const char *name;
        QString last;
        QStringList taken;
        QString number;
    };
    // With W99 as the last number and W100 in the master, the draw tries W100, finds it taken and
    // gives W101.
    const Case cases[] = {
        {"W0099 gives W100", u"W0099"_s, {}, u"W100"_s},
        {"a number the master holds is passed over", u"W99"_s, {u"W100"_s}, u"W101"_s},
        {"two numbers in a row taken", u"T7"_s, {u"T8"_s, u"T9"_s}, u"T10"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so numbers left by an earlier case would count as taken in
        // the next.
        db().execute(u"DELETE FROM patient_data.tbCashPatient"_s);
        for (const QString &taken : c.taken) {
            db().execute(u"INSERT INTO patient_data.tbCashPatient (HospNum) VALUES (?)"_s, {taken});
        }
        setCounter(c.last);
        EXPECT_EQ(database::takeWalkInNumber(db()), c.number);
        // The counter must hold the number handed out, not merely the last one plus 1. mid(1)
        // drops the one-letter prefix, so W101 is stored with transnum 101.
        EXPECT_EQ(counter(), (QStringList{c.number, c.number.mid(1)}));
    }
}

// A counter that cannot give a number refuses the draw: no walk-in is saved
// under an empty number, and the counter stays as it was.
TEST_P(WalkInCounterTest, CounterWithoutANumberRefusesTheRegistration)
{
    struct Case
    {
        const char *name;
        std::optional<QString> last;
    };
    const Case cases[] = {{"no counter row", std::nullopt}, {"an empty last number", u"  "_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setCounter(c.last);
        // Read after setCounter, so the same comparison serves both cases: an empty list without a
        // row, or the blank number with its empty transnum.
        const QStringList before = counter();
        cash::NewWalkIn w;
        w.lastName = u"REYES"_s;
        w.birthDate = QDate(1990, 1, 2);
        w.civilStatus = u"1"_s;
        w.sex = u"M"_s;
        EXPECT_THROW(cash::registerWalkIn(db(), w, u"9001"_s, u"XRAY"_s), std::exception);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM patient_data.tbCashPatient"_s).toInt(), 0);
        EXPECT_EQ(counter(), before);
    }
}

// A registration whose audit row fails gives its number back: neither the
// master row nor the counter's step stays.
TEST_P(WalkInCounterTest, FailedRegistrationLeavesNothingWritten)
{
    setCounter(u"T4"_s);
    auto &registry = db::ProcedureRegistry::instance();
    const QString audit = u"BUILD_FILE..spBuild_LogUserUpdate"_s;
    // A copy, because the entry found is removed from the registry on the next line and is needed
    // again to restore it.
    const db::ProcedureDef saved = *registry.find(audit);
    registry.remove(audit);
    // The registry is one instance for the whole process, so the real procedure must come back
    // however this test ends. The guard removes the stub first, as both go by the same name.
    const auto restore = qScopeGuard([&] {
        registry.remove(audit);
        registry.add(saved.name, saved.params, saved.body);
    });
    // Keeps the saved parameter list, so the registration calls the stub as it would the real
    // procedure and fails in its body.
    registry.add(audit, saved.params, [](db::Connection &, const db::Args &) -> db::Rows {
        throw db::Error(ris::kErrRaised, u"spBuild_LogUserUpdate"_s, u"audit refused"_s);
    });
    cash::NewWalkIn w;
    w.lastName = u"REYES"_s;
    w.birthDate = QDate(1990, 1, 2);
    w.sex = u"M"_s;
    EXPECT_THROW(cash::registerWalkIn(db(), w, u"9001"_s, u"XRAY"_s), db::Error);
    // A step that stayed would show as T5 with transnum 5. The null QString equals the empty text
    // that setCounter wrote.
    EXPECT_EQ(counter(), (QStringList{u"T4"_s, QString()}));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM patient_data.tbCashPatient"_s).toInt(), 0);
}

TEST_P(WalkInCounterTest, EightWorkstationsNeverShareANumber)
{
    const QString location = sharedLocation();
    {
        // The block closes this connection before the race starts. Starting from T0 makes the
        // final counter equal to the number of registrations.
        auto c = db::Connection::open(location);
        c->execute(u"UPDATE patient_data.tbLastWalkInNum SET lastopd = 'T0', transnum = '0'"_s);
    }
    constexpr int kWorkstations = 8;
    constexpr int kRounds = 4;
    // One list per workstation, indexed by which, so no two workstations append to the same list.
    QStringList taken[kWorkstations];
    ASSERT_TRUE(testsupport::raceWorkstations(
        location, kWorkstations, kRounds, [&](db::Connection &c, int which, int round) {
            cash::NewWalkIn w;
            w.lastName = u"WALKIN"_s;
            // Gives a different first name to each registration: workstation 3 in round 2 writes
            // 302.
            w.firstName = QString::number(which * 100 + round);
            w.birthDate = QDate(1990, 1, 2);
            w.civilStatus = u"1"_s;
            w.sex = u"F"_s;
            taken[which] << cash::registerWalkIn(c, w, u"9001"_s, u"XRAY"_s);
        }));
    // The set merges equal numbers, so its size reaches 8 * 4 = 32 only if no number was given
    // twice.
    QSet<QString> all;
    for (const QStringList &numbers : taken) {
        all.unite(QSet<QString>(numbers.begin(), numbers.end()));
    }
    EXPECT_EQ(all.size(), kWorkstations * kRounds);
    auto check = db::Connection::open(location);
    EXPECT_EQ(check
                  ->scalar(u"SELECT COUNT(*) FROM patient_data.tbCashPatient"
                           u" WHERE LastName = 'WALKIN'"_s)
                  .toInt(),
              kWorkstations * kRounds);
    // Ending at T32 after 32 registrations shows that no number was skipped, which the count of
    // distinct numbers alone would not reveal.
    EXPECT_EQ(check->scalar(u"SELECT lastopd FROM patient_data.tbLastWalkInNum"_s).toText(),
              u"T"_s + QString::number(kWorkstations * kRounds));
}

RIS_INSTANTIATE_DB_TEST(WalkInCounterTest);

} // namespace

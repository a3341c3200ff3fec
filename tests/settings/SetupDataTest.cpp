// The Settings window's data: the 82 values of the set-up save by position, a
// save that fails at any write leaving every row as it was, a save over another
// workstation's change refused, the entry rules, the feature kinds and the
// stored picture.
#include "settings/SetupData.h"

#include "SetupTestRows.h"
#include "buildfiles/RevenueSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <QBuffer>
#include <QImage>

#include <atomic>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using SetupData::Kind;

namespace {

// Gives each test three section rows, XR, CT and US, and a record with recognisable values to save
// over them. SetupRaceTest builds on the same rows.
class SetupDataTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &d : {u"XR"_s, u"CT"_s, u"US"_s}) {
            settingstest::addSetupRow(db(), d);
        }
        // CT starts with the flag on while US has it off, so a save that wrongly reached another
        // section's row would change one of them visibly.
        settingstest::updateSetupRow(db(), u"CT"_s, {{u"AllowZeroOnHand"_s, u"1"_s}});
    }

    // The column name is joined into the statement because a bound parameter cannot stand for a
    // column. The tests pass only names written out in the code; the department is bound.
    QString stored(const QString &department, const QString &column)
    {
        return db()
            .scalar(u"SELECT "_s + column + u" FROM radiology.tbRadioSetup WHERE Department = ?"_s,
                    {department})
            .toText();
    }

    // Every set-up row as texts, to compare before and after.
    QList<QMap<QString, QString>> allRows()
    {
        QList<QMap<QString, QString>> rows;
        for (const QString &d : {u"CT"_s, u"US"_s, u"XR"_s}) {
            // The snapshot is dereferenced unchecked, so the three rows must exist. The fixed
            // order lets two lists be compared item by item; sections a test adds, such as MR, are
            // not included.
            rows.append(*SetupData::snapshotOf(SetupData::LoadSetupRow(db(), d)));
        }
        return rows;
    }

    // A record whose every column holds a value of its own.
    static SetupData::SetupRecord distinctRecord()
    {
        SetupData::SetupRecord r;
        r.department = u"XR"_s;
        r.actingEmployee = u"E042"_s;
        // One counter runs over the columns that get a value, so the texts are all different
        // ("v1", "v2" and so on) and a text landing in the wrong column is noticed.
        int n = 0;
        for (const auto &column : SetupData::columns()) {
            const QString name = QString::fromUtf16(column.name);
            switch (column.kind) {
            case Kind::Flag:
            case Kind::FlagNumber:
                // Flags can only be 0 or 1, so they follow the counter: 7 gives false, 8 gives
                // true. Two flags may still hold the same value.
                r.flags.insert(name, ++n % 2 == 0);
                break;
            case Kind::DateTime:
                // The hour stays between 6 and 17: a counter of 5 gives 11:30, and 12 wraps round
                // to 6:30.
                r.times.insert(name, QDateTime(QDate(2026, 3, 9), QTime(6 + ++n % 12, 30)));
                break;
            // These columns get no entry and do not move the counter; the read-back test skips
            // them for the same reason.
            case Kind::NotShown:
                break;
            default:
                r.texts.insert(name, u"v"_s + QString::number(++n));
            }
        }
        // Replaces the time the loop has just put in. An invalid QDateTime stands for an unset
        // bound, which the save must send as null.
        r.times[u"BeyondRegHrsTo"_s] = QDateTime(); // unset
        return r;
    }
};

} // namespace

TEST_P(SetupDataTest, TheSaveCarriesEachColumnAtItsPosition)
{
    const SetupData::SetupRecord r = distinctRecord();
    const QVariantList args = SetupData::procedureArgs(r);
    // Positions count from 1 and the list from 0, so position p is args[p - 1] throughout this
    // test.
    ASSERT_EQ(args.size(), 82);
    EXPECT_EQ(args[0].toString(), u"2"_s);
    EXPECT_EQ(args[1].toString(), u"XR"_s);
    EXPECT_EQ(args[3].toString(), QString()) << "position 4 is always empty";
    EXPECT_EQ(args[4].toString(), u"E042"_s) << "position 5: the acting employee";
    // The positions as the save's table gives them, worked out by hand.
    const std::pair<int, const char16_t *> spotChecks[] = {
        {3, u"CashBasis"},
        {6, u"Markup"},
        {12, u"FileNoSetup"},
        {22, u"BeyondRegHrsFrom"},
        {32, u"ResultFormatted"},
        {45, u"UnifiedSections"},
        {58, u"SupplyNoPrice"},
        {66, u"ResultEdit"},
        {70, u"ZeroSupply"},
        {76, u"CancelRequestByStatus"},
        {80, u"PACSProvider"},
        {82, u"AllowPrepaidRequest"},
    };
    // These fixed pairs anchor the numbering. The loop below takes its column names from
    // columnOfPosition itself, so it could not tell on its own if the names and the arguments were
    // shifted together.
    for (const auto &[position, column] : spotChecks) {
        EXPECT_EQ(SetupData::columnOfPosition(position), QString::fromUtf16(column)) << position;
    }
    // Every position carries its column's value in its encoding.
    for (int position = 3; position <= 82; ++position) {
        SCOPED_TRACE(position);
        const QString column = SetupData::columnOfPosition(position);
        // Positions 4 and 5 carry no column of the record: the first is sent empty and the second
        // is the acting employee.
        if (position == 4 || position == 5) {
            EXPECT_TRUE(column.isEmpty());
            continue;
        }
        ASSERT_FALSE(column.isEmpty());
        const QVariant v = args[position - 1];
        // The map that holds the column decides the expected encoding; flags travel as "1" or "0".
        if (r.flags.contains(column)) {
            EXPECT_EQ(v.toString(), r.flags[column] ? u"1"_s : u"0"_s) << column.toStdString();
        } else if (column == u"BeyondRegHrsFrom"_s) {
            EXPECT_EQ(v.toDateTime(), r.times[column]);
        } else if (column == u"BeyondRegHrsTo"_s) {
            EXPECT_TRUE(v.isNull()) << "an unset bound goes as null";
        } else {
            // The record is const, so looking up a column that is in none of its maps gives an
            // empty text and adds nothing; such a column is expected to be sent empty.
            EXPECT_EQ(v.toString(), r.texts[column]) << column.toStdString();
        }
    }
}

TEST_P(SetupDataTest, ASavedRecordReadsBackColumnByColumn)
{
    SetupData::SetupRecord r = distinctRecord();
    // This column does not read back as it was sent: "1" returns as "True", which the loop below
    // expects, so the generated "v" text is replaced.
    r.texts[u"FileNoSetup"_s] = u"1"_s;
    // The two flags after the record are the unified choice and zero on hand. The snapshot is
    // loaded right before the save, so the stale-write check finds nothing changed.
    SetupData::SaveSetup(
        db(), r, true, false, SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s)));
    const auto row = SetupData::LoadSetupRow(db(), u"XR"_s);
    ASSERT_TRUE(row);
    for (const auto &column : SetupData::columns()) {
        const QString name = QString::fromUtf16(column.name);
        SCOPED_TRACE(name.toStdString());
        const QString value = (*row)[name].toText();
        if (name == u"FileNoSetup"_s) {
            EXPECT_EQ(value, u"True"_s);
        } else if (name == u"UnifiedSections"_s) {
            EXPECT_EQ(value, u"1"_s) << "the unified update follows the procedure";
        } else if (name == u"AllowZeroOnHand"_s) {
            // This value comes from the save's own argument, false here, whatever the record's
            // flag says.
            EXPECT_EQ(value, u"0"_s);
        } else if (column.kind == Kind::Flag || column.kind == Kind::FlagNumber) {
            EXPECT_EQ(value, r.flags[name] ? u"1"_s : u"0"_s);
        } else if (column.kind == Kind::DateTime) {
            EXPECT_EQ((*row)[name].toDateTime(), r.times[name]);
            // The null state is checked as well, because an unset bound has to be stored as null
            // and not as some text that merely fails to read as a date.
            EXPECT_EQ((*row)[name].isNull(), !r.times[name].isValid());
        } else if (column.kind != Kind::NotShown) {
            EXPECT_EQ(value, r.texts[name]);
        }
    }
    EXPECT_EQ((*row)[u"UpdatedBy"_s].toText(), u"E042"_s);
}

TEST_P(SetupDataTest, UnifiedSectionsReachEveryRowAndZeroOnHandOnlyThisOne)
{
    auto r = distinctRecord();
    SetupData::SaveSetup(
        db(), r, true, true, SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s)));
    // The unified choice is written to all three sections although only XR is saved.
    for (const QString &d : {u"XR"_s, u"CT"_s, u"US"_s}) {
        EXPECT_EQ(stored(d, u"UnifiedSections"_s), u"1"_s) << d.toStdString();
    }
    // XR takes the new value from the call, while US keeps its 0 and CT the 1 it was given in
    // SetUp.
    EXPECT_EQ(stored(u"XR"_s, u"AllowZeroOnHand"_s), u"1"_s);
    EXPECT_EQ(stored(u"US"_s, u"AllowZeroOnHand"_s), u"0"_s);
    EXPECT_EQ(stored(u"CT"_s, u"AllowZeroOnHand"_s), u"1"_s);

    r.department = u"CT"_s;
    // The CT snapshot has to be loaded only now: the XR save above changed UnifiedSections in CT's
    // row too, so an earlier snapshot would be refused as stale.
    SetupData::SaveSetup(
        db(), r, false, false, SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"CT"_s)));
    for (const QString &d : {u"XR"_s, u"CT"_s, u"US"_s}) {
        EXPECT_EQ(stored(d, u"UnifiedSections"_s), u"0"_s) << d.toStdString();
    }
    // Now the other way round: the CT save passes false, which clears CT's flag and leaves XR's 1
    // in place.
    EXPECT_EQ(stored(u"XR"_s, u"AllowZeroOnHand"_s), u"1"_s);
    EXPECT_EQ(stored(u"CT"_s, u"AllowZeroOnHand"_s), u"0"_s);
}

TEST_P(SetupDataTest, AFailureAtAnyWriteLeavesEveryRowAsItWas)
{
    const auto before = allRows();
    for (const QString &failAt : {u"setup row"_s, u"unified sections"_s, u"zero on hand"_s}) {
        SCOPED_TRACE(failAt.toStdString());
        // The save names each write to the injector, which throws at the chosen one. With "zero on
        // hand" the two other writes have been let through, so the comparison below shows whether
        // they are undone as well.
        SetupData::setSaveFaultInjector([&](const QString &what) {
            if (what == failAt) {
                throw std::runtime_error("injected failure");
            }
        });
        EXPECT_THROW(
            SetupData::SaveSetup(db(),
                                 distinctRecord(),
                                 true,
                                 true,
                                 SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s))),
            std::runtime_error);
        // The injector outlives the call it was set for, so it is removed here; otherwise later
        // saves, in other tests too, would go on failing.
        SetupData::setSaveFaultInjector({});
        EXPECT_EQ(allRows(), before);
    }
}

TEST_P(SetupDataTest, ASaveOverAnotherWorkstationsChangeIsRefused)
{
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
                 u" VALUES ('E077', 'Reyes', 'Ana')"_s);
    // Taken before the other workstation's change and passed to the save afterwards, as a window
    // left open would do.
    const auto loaded = SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s));
    settingstest::updateSetupRow(
        db(), u"XR"_s, {{u"Markup"_s, u"40"_s}, {u"UpdatedBy"_s, u"E077"_s}});
    // Taken after the other change, so the last check proves that the Markup of 40 stays, not that
    // the row returns to its first state.
    const auto before = allRows();
    try {
        SetupData::SaveSetup(db(), distinctRecord(), false, false, loaded);
        // FAIL() records the failure and returns from the test; it does not throw, so the catch
        // below cannot hide it.
        FAIL() << "the save went through";
    } catch (const SetupData::StaleSetup &stale) {
        EXPECT_TRUE(stale.message().contains(u"E077"_s)) << stale.message().toStdString();
    }
    EXPECT_EQ(allRows(), before);

    // A section that had no row when loaded and has one now is refused too.
    try {
        auto r = distinctRecord();
        r.department = u"MR"_s;
        settingstest::addSetupRow(db(), u"MR"_s);
        // std::nullopt says that no row existed at loading time. The MR row added just before
        // contradicts that, so the save must be refused and not treated as an update.
        SetupData::SaveSetup(db(), r, false, false, std::nullopt);
        FAIL() << "the save went through";
    } catch (const SetupData::StaleSetup &) {
    }
}

// Turns on a database that a second connection can open, which sharedLocation() is then used for.
// Only tests declared with this class run under it; those of SetupDataTest are not repeated.
class SetupRaceTest : public SetupDataTest
{
protected:
    bool shareable() const override { return true; }
};

// Two workstations loaded the X-ray set-up; B saves while A's save is on its
// way. A's check must see B's change: one save goes through, the other is
// refused, and B's change stays.
TEST_P(SetupRaceTest, TwoWorkstationsSaveOneSetUpRowAndTheSecondIsRefused)
{
    const QString location = sharedLocation();
    // Both saves use this one snapshot, so each is valid when taken alone and only the order of
    // the two decides which is stale.
    const auto loaded = SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s));
    // The two records differ only in Markup and employee, which is enough to tell from the stored
    // row whose save went through.
    const auto withMarkup = [](const QString &markup, const QString &employee) {
        SetupData::SetupRecord r = distinctRecord();
        r.texts[u"Markup"_s] = markup;
        r.actingEmployee = employee;
        return r;
    };
    bool refused = false;
    // The first callback is B's save, which gets in first; the second is A's, which must then be
    // refused. A's refusal is caught inside its callback and kept in a flag for the check
    // afterwards.
    ASSERT_TRUE(testsupport::saveWhileAnotherHolds(
        location,
        [&](db::Connection &b) {
            SetupData::SaveSetup(b, withMarkup(u"40"_s, u"E0B"_s), false, false, loaded);
        },
        [&](db::Connection &a) {
            try {
                SetupData::SaveSetup(a, withMarkup(u"55"_s, u"E0A"_s), false, false, loaded);
            } catch (const SetupData::StaleSetup &stale) {
                refused = true;
                EXPECT_TRUE(stale.message().contains(u"E0B"_s)) << stale.message().toStdString();
            }
        }));
    EXPECT_TRUE(refused) << "both saves reported success";
    // With A's save refused the row must still hold B's 40; a 55 here would mean that A had
    // overwritten it.
    EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"40"_s) << "the first save's change was lost";
    EXPECT_EQ(stored(u"XR"_s, u"UpdatedBy"_s), u"E0B"_s);
}

// Two workstations on one database at the same moment: creating the same
// section's first set-up row, and saving two different sections while the
// department-wide choice changes. Each save goes through in turn or is refused
// by the stale-write rule; neither sees an error of the engine (a duplicate
// key, a deadlock).
TEST_P(SetupRaceTest, TwoWorkstationsCreateOrSaveSetUpRowsWithoutARawError)
{
    const QString location = sharedLocation();
    constexpr int kRounds = 12;
    // Index 0 counts the race to create rows and index 1 the race between two sections. The
    // counters are atomic because the callbacks of both workstations may add to them at the same
    // time.
    std::atomic<int> saved[2] = {0, 0};
    std::atomic<int> refused[2] = {0, 0};

    // The hospital's first rows: no row yet to wait on.
    db().execute(u"DELETE FROM radiology.tbRadioSetup"_s);
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int workstation, int round) {
            auto r = distinctRecord();
            // A new section for each round, N0 to N11, so both workstations meet a missing row
            // every time and not one created in an earlier round.
            r.department = u"N"_s + QString::number(round);
            r.actingEmployee = u"E0"_s + QString::number(workstation);
            // Only the stale-write refusal is caught. An error of the engine leaves the callback
            // and is not counted as a refusal.
            try {
                SetupData::SaveSetup(c, r, false, false, std::nullopt);
                ++saved[0];
            } catch (const SetupData::StaleSetup &) {
                ++refused[0];
            }
        }));
    // The split is exact: of the two saves in each of the 12 rounds one creates the row and one is
    // refused, giving 12, 12 and 12 rows.
    EXPECT_EQ(saved[0], kRounds) << "one workstation creates each section's row";
    EXPECT_EQ(refused[0], kRounds) << "the other is told it was created meanwhile";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioSetup"_s).toInt(), kRounds);

    // Two sections saved at once, each save turning the shared choice.
    const QString sections[] = {u"N0"_s, u"N1"_s};
    // N0 and N1 were created in the first two rounds above, so this race updates existing rows.
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int workstation, int round) {
            auto r = distinctRecord();
            r.department = sections[workstation];
            r.actingEmployee = u"E0"_s + QString::number(workstation);
            // Loaded anew in each round, so a refusal can only come from a change made between
            // this load and the save, not from an earlier round.
            const auto loaded = SetupData::snapshotOf(SetupData::LoadSetupRow(c, r.department));
            try {
                // The two always ask for opposite choices: in round 0 workstation 0 turns it on
                // and 1 turns it off, in round 1 the reverse. Turning it writes to the other's row
                // as well, which is where the two saves collide.
                SetupData::SaveSetup(c, r, (round + workstation) % 2 == 0, false, loaded);
                ++saved[1];
            } catch (const SetupData::StaleSetup &) {
                ++refused[1];
            }
        }));
    // Timing decides how many are refused, so only the total is fixed: 2 × 12 = 24 saves, each
    // ending in one of the two ways.
    EXPECT_EQ(saved[1] + refused[1], 2 * kRounds);
    // Without this the test would also pass if all 24 saves were refused.
    EXPECT_GT(saved[1], 0);
}

// The department-wide "unified sections" is written into every section's row
// under the name of who turned it, with an audit row of who, when, the value
// before and after; another section's Settings, loaded before, is then refused
// naming that person. A save that leaves the choice as it was touches no other
// section and leaves no audit row.
TEST_P(SetupDataTest, UnifiedSectionsLeavesATraceAndTheRefusalNamesWho)
{
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
                 u" VALUES ('E077', 'Reyes', 'Ana'), ('E078', 'Lim', 'Tess')"_s);
    // CT's row already bears another name, so a refusal that shows the earlier updater can be told
    // from one that shows who turned the choice.
    settingstest::updateSetupRow(db(), u"CT"_s, {{u"UpdatedBy"_s, u"E078"_s}});
    // Returns the whole audit table, oldest first, one text per row. Only the date of LogDate is
    // kept, so the time of day plays no part in the comparison.
    const auto audits = [this] {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT EmployeeID, Module, Action, OldValue, NewValue, LogDate"
                         u" FROM build_file.tbLogUserUpdate ORDER BY LogID"_s)) {
            out << QStringList{r[u"EmployeeID"_s].toText(),
                               r[u"Module"_s].toText(),
                               r[u"Action"_s].toText(),
                               r[u"OldValue"_s].toText(),
                               r[u"NewValue"_s].toText(),
                               r[u"LogDate"_s].toDateTime().date().toString(Qt::ISODate)}
                       .join(u'|');
        }
        return out;
    };
    // The audit date is expected to follow the tests' pinned clock, not the real day.
    const QString today = testsupport::kPinnedNow.date().toString(Qt::ISODate);
    // Kept for two uses: to show that the first save leaves CT's row untouched, and later as the
    // outdated snapshot of the open CT window.
    const auto loadedCT = SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"CT"_s));

    // The choice as it was: no other section changes, no trace.
    auto xr = distinctRecord();
    xr.actingEmployee = u"E077"_s;
    // The unified choice is passed as false and is stored as 0, so nothing is turned even though
    // the rest of the XR row changes.
    SetupData::SaveSetup(
        db(), xr, false, false, SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s)));
    EXPECT_EQ(audits(), QStringList());
    EXPECT_EQ(SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"CT"_s)), loadedCT);

    // Turned on from the X-ray section.
    xr.flags[u"UnifiedSections"_s] = true;
    SetupData::SaveSetup(
        db(), xr, true, false, SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s)));
    // One turn gives one audit row, with the value before and after, although three section rows
    // were written.
    EXPECT_EQ(audits(), QStringList{u"E077|SETTINGS|Unified sections changed|0|1|"_s + today});
    for (const QString &d : {u"XR"_s, u"CT"_s, u"US"_s}) {
        EXPECT_EQ(stored(d, u"UnifiedSections"_s), u"1"_s) << d.toStdString();
        EXPECT_EQ(stored(d, u"UpdatedBy"_s), u"E077"_s) << d.toStdString();
    }

    // The CT section's window, open since before, is refused naming who.
    auto ct = distinctRecord();
    ct.department = u"CT"_s;
    ct.actingEmployee = u"E078"_s;
    try {
        SetupData::SaveSetup(db(), ct, false, false, loadedCT);
        FAIL() << "the save went through";
    } catch (const SetupData::StaleSetup &stale) {
        EXPECT_TRUE(stale.message().contains(u"(E077)"_s)) << stale.message().toStdString();
        // E078 is both the earlier updater of CT's row and the one saving now; the message must
        // name neither role but the person whose change got in between.
        EXPECT_FALSE(stale.message().contains(u"E078"_s)) << stale.message().toStdString();
    }

    // Turned off again from the CT section, once loaded anew.
    SetupData::SaveSetup(
        db(), ct, false, false, SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"CT"_s)));
    EXPECT_EQ(audits(),
              (QStringList{u"E077|SETTINGS|Unified sections changed|0|1|"_s + today,
                           u"E078|SETTINGS|Unified sections changed|1|0|"_s + today}));
    // US was never saved itself, yet it now bears E078, the last person to turn the choice.
    EXPECT_EQ(stored(u"US"_s, u"UpdatedBy"_s), u"E078"_s);
}

// One length rule on both engines: a set-up text, a feature value or a
// modality field longer than its column is refused by the save, naming it, and
// nothing is written.
TEST_P(SetupDataTest, TextLengthRuleOfTheSettingsSaves)
{
    const auto before = allRows();
    // Returns the refusal's text, or an empty text if the save went through, so a missing refusal
    // fails the comparison. Exceptions other than db::Error are not caught and fail the test.
    const auto refusal = [](const std::function<void()> &save) {
        try {
            save();
        } catch (const db::Error &e) {
            return e.description();
        }
        return QString();
    };
    SetupData::SetupRecord r = distinctRecord();
    // One character over the limit of 20; the cases below likewise go one over, with 256 against
    // 255 and 101 against 100.
    r.texts[u"Markup"_s] = QString(21, u'1');
    EXPECT_EQ(refusal([&] {
                  SetupData::SaveSetup(db(),
                                       r,
                                       false,
                                       false,
                                       SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s)));
              }),
              u"Markup takes at most 20 characters; 21 were entered."_s);
    EXPECT_EQ(allRows(), before);

    // The feature row must exist with a known text, so that the check after the refusal can show
    // the old value still in place.
    testsupport::Fixture(db()).feature(17, u"Dear patient,"_s);
    EXPECT_EQ(refusal([&] { SetupData::SaveFeature(db(), 17, QString(256, u'x'), u"E001"_s); }),
              u"The setting's value takes at most 255 characters; 256 were entered."_s);
    EXPECT_EQ(
        db().scalar(u"SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = 17"_s)
            .toText(),
        u"Dear patient,"_s);

    // The fields are matched by position; only the second, the description, is too long, and the
    // message must name it.
    EXPECT_EQ(refusal([&] {
                  RevenueSettings::SaveSection(db(),
                                               {u"7"_s,
                                                QString(101, u'D'),
                                                u"MR"_s,
                                                u"MRI"_s,
                                                {},
                                                u"MRI"_s,
                                                u"N"_s,
                                                u"1"_s,
                                                u"0"_s,
                                                {}},
                                               true,
                                               false);
              }),
              u"Description takes at most 100 characters; 101 were entered."_s);
    // The section was to be newly added, so finding no MR row shows that the refusal came before
    // anything was written.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRevenues"
                          u" WHERE RevenueID = 'MR'"_s)
                  .toInt(),
              0);
}

TEST(SetupEntryRules, AcceptedAndRefusedTexts)
{
    struct Case
    {
        const char *name;
        // A rule returns the reason for refusing, or nothing when the text is accepted. Holding it
        // as a std::function lets one table cover four rules.
        std::function<std::optional<QString>(const QString &)> rule;
        QString text;
        bool accepted;
    };
    // The cases sit on the edges of the ranges: copies run from 1 to 99 and lines from 10 to 200.
    // An empty text is accepted for a rate or an operator but not for lines, and spaces around a
    // number of copies are ignored.
    const Case cases[] = {
        {"rate whole", SetupData::checkRate, u"150"_s, true},
        {"rate decimal", SetupData::checkRate, u"0.25"_s, true},
        {"rate leading point", SetupData::checkRate, u".5"_s, true},
        {"rate empty", SetupData::checkRate, u""_s, true},
        {"rate two points", SetupData::checkRate, u"1.2.3"_s, false},
        {"rate point alone", SetupData::checkRate, u"."_s, false},
        {"rate signed", SetupData::checkRate, u"-5"_s, false},
        {"rate letters", SetupData::checkRate, u"1e3"_s, false},
        {"operator plus", SetupData::checkOperator, u"+"_s, true},
        {"operator divide", SetupData::checkOperator, u"/"_s, true},
        {"operator empty", SetupData::checkOperator, u""_s, true},
        {"operator two", SetupData::checkOperator, u"+*"_s, false},
        {"operator other", SetupData::checkOperator, u"x"_s, false},
        {"copies 1", SetupData::checkPrintCopies, u"1"_s, true},
        {"copies 99 spaced", SetupData::checkPrintCopies, u" 99 "_s, true},
        {"copies 0", SetupData::checkPrintCopies, u"0"_s, false},
        {"copies 100", SetupData::checkPrintCopies, u"100"_s, false},
        {"copies decimal", SetupData::checkPrintCopies, u"2.5"_s, false},
        {"copies exponent", SetupData::checkPrintCopies, u"1e1"_s, false},
        {"copies word", SetupData::checkPrintCopies, u"two"_s, false},
        {"lines 10", SetupData::checkLinesPerPage, u"10"_s, true},
        {"lines 200", SetupData::checkLinesPerPage, u"200"_s, true},
        {"lines 9", SetupData::checkLinesPerPage, u"9"_s, false},
        {"lines 201", SetupData::checkLinesPerPage, u"201"_s, false},
        {"lines empty", SetupData::checkLinesPerPage, u""_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Negated because a value in the result means refused.
        EXPECT_EQ(!c.rule(c.text).has_value(), c.accepted);
    }
}

TEST(SetupEntryRules, FeatureValuesByKind)
{
    struct Case
    {
        int id;
        QString value;
        bool accepted;
    };
    // The id decides the rule. Feature 2 takes exactly "0" or "1", without trimming, so " 1" is
    // refused; 38 takes whole numbers from 0 to 4; the ids at the end of the table take free text,
    // which for 18 may be empty.
    const Case cases[] = {
        {2, u"1"_s, true},
        {2, u"0"_s, true},
        {2, u"True"_s, false},
        {2, u""_s, false},
        {2, u" 1"_s, false},
        {44, u"2"_s, false},
        {38, u"0"_s, true},
        {38, u"4"_s, true},
        {38, u"5"_s, false},
        {38, u"1.5"_s, false},
        {38, u""_s, false},
        {17, u"Dear patient,"_s, true},
        {18, u""_s, true},
        {1, u"anything"_s, true},
        {19, u"x"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.value.toStdString());
        EXPECT_EQ(!SetupData::checkFeatureValue(c.id, c.value).has_value(), c.accepted);
    }
}

TEST_P(SetupDataTest, ThePictureIsCheckedStoredOnceAndReplaced)
{
    // A true result is a refusal here, so EXPECT_TRUE marks the rejected inputs: bytes that are no
    // image, and no bytes at all.
    EXPECT_TRUE(SetupData::checkPicture("not a picture"));
    EXPECT_TRUE(SetupData::checkPicture({}));
    const QByteArray first = settingstest::jpegBytes(Qt::red);
    EXPECT_FALSE(SetupData::checkPicture(first));
    QByteArray huge = first;
    // The real JPEG stays at the front and the zeros alone already fill the limit, so the total is
    // over it by the size of the picture; the refusal is about size, not format.
    huge.append(QByteArray(SetupData::kMaxPictureBytes, '\0'));
    EXPECT_TRUE(SetupData::checkPicture(huge)) << "over 5 MB";

    SetupData::StoreBackgroundPicture(db(), first, u"E001"_s);
    // Another colour gives other bytes, so the last check can tell the replacement from the first
    // picture.
    const QByteArray second = settingstest::jpegBytes(Qt::blue);
    SetupData::StoreBackgroundPicture(db(), second, u"E002"_s);
    const db::Rows rows = db().select(u"SELECT UserID, BGImage FROM radiology.tbRadioBGImage"_s);
    ASSERT_EQ(rows.size(), 1) << "one row, replaced";
    // Storing again changes the picture only: UserID stays E001 although E002 stored the second
    // one.
    EXPECT_EQ(rows.first()[u"UserID"_s].toText(), u"E001"_s) << "the first storer is kept";
    // Reads the picture through the stored procedure as well, not only from the table, and expects
    // the second picture's bytes unchanged.
    const db::Rows read = db().call(u"Radiology..Radiology_SaveBGImage"_s, {u"1"_s});
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first()[u"BGImage"_s].toBytes(), second);
}

RIS_INSTANTIATE_DB_TEST(SetupDataTest);
// The derived class is a suite of its own and needs its own instantiation; the SetupEntryRules
// tests are plain TESTs without a database and need none.
RIS_INSTANTIATE_DB_TEST(SetupRaceTest);

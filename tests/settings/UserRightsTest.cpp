// The user-rights procedures and data on both engines: the catalogue's numbers
// and search, the whole-row saves of rights and verify rights (also by two
// administrators at once), the radiology users search, and the one rule by
// which an employee holds a right.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "settings/UserRightsData.h"
#include "state/UserRights.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

using namespace Qt::StringLiterals;

namespace {

// Gives each test three active employees whose rights rows hold empty lists, so whatever a test
// finds in a list was put there by its own saves or updates.
class UserRightsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The names serve the users search: "Cruz" and "Cruz_Old" share their first letters and
        // differ by an underscore, which LIKE would take as a wildcard if it were not escaped.
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                     u" Active) VALUES ('E100', 'Cruz', 'Lia', '1'), ('E200', 'Reyes', 'Ana',"
                     u" '1'), ('E300', 'Cruz_Old', 'Ben', '1')"_s);
        for (const QString &code : {u"E100"_s, u"E200"_s, u"E300"_s}) {
            db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights,"
                         u" RadioSectionID) VALUES (?, '', '')"_s,
                         {code});
        }
    }

    // Reads one column of the employee's rights row as text. The column name is joined into the
    // statement, so pass a literal; the employee code is bound and must match the stored spelling.
    QString stored(const QString &employee, const QString &column)
    {
        return db()
            .scalar(u"SELECT "_s + column
                        + u" FROM radiology.tbRadioUserRights WHERE EmployeeID = ?"_s,
                    {employee})
            .toText();
    }
};

TEST_P(UserRightsTest, CatalogueNumbersComeFromTheCounterAndChangesNeedAnEntry)
{
    // Seeded: the 51 rights of the program; new entries follow them, passing
    // over a number somebody wrote by hand.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioUserSettings"_s).toInt(), 51);
    // With the first flag true a new entry is made and the code text is not used as its number:
    // "(NEW)" gives 52 here and "0" gives 54 below.
    EXPECT_EQ(UserRightsData::SaveProgramSetting(db(), true, u"(NEW)"_s, u"Night reading"_s, true),
              52);
    // Takes 53 without moving the counter, so the next new entry has to step over it to 54 instead
    // of colliding.
    db().execute(u"INSERT INTO radiology.tbRadioUserSettings (ItemID, Description, Status)"
                 u" VALUES (53, 'By hand', 'A')"_s);
    // The apostrophe must arrive in the description unchanged, and the last argument, false, is
    // stored as status "I".
    EXPECT_EQ(UserRightsData::SaveProgramSetting(db(), true, u"0"_s, u"It's mine"_s, false), 54);
    const auto added = db().first(
        u"SELECT Description, Status FROM radiology.tbRadioUserSettings WHERE ItemID = 54"_s);
    ASSERT_TRUE(added);
    EXPECT_EQ((*added)[u"Description"_s].toText(), u"It's mine"_s);
    EXPECT_EQ((*added)[u"Status"_s].toText(), u"I"_s);

    // A change names its entry, blanks around the number allowed.
    EXPECT_EQ(UserRightsData::SaveProgramSetting(db(), false, u" 52 "_s, u"Night"_s, false), 52);
    EXPECT_EQ(db()
                  .scalar(u"SELECT Description || Status FROM radiology.tbRadioUserSettings"
                          u" WHERE ItemID = 52"_s)
                  .toText(),
              u"NightI"_s);
    // A change of no entry adds nothing and says so.
    for (const QString &code : {u"999"_s, u"(NEW)"_s, u""_s}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_THROW(UserRightsData::SaveProgramSetting(db(), false, code, u"X"_s, true),
                     db::Error);
    }
    // 51 seeded entries plus 52, 53 and 54 make 54, so the three refused changes inserted nothing.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioUserSettings"_s).toInt(), 54);
}

TEST_P(UserRightsTest, CatalogueSearchMatchesNumbersAndDescriptionsLiterally)
{
    // Collects the first column, the item number, in the order the search returns it, so the
    // comparisons below check the order as well as the matches.
    const auto codes = [&](const QString &text) {
        QStringList found;
        for (const auto &row : UserRightsData::SearchProgramAccess(db(), text)) {
            found << row[0].toText();
        }
        return found;
    };
    EXPECT_EQ(codes(u""_s).size(), 51);
    // The blanks are trimmed and a number matches from its start: 5, 50 and 51 are found, while 15
    // and 25 are not.
    EXPECT_EQ(codes(u" 5 "_s), (QStringList{u"5"_s, u"50"_s, u"51"_s}));
    // Descriptions match without regard to case. The "%" and "_" below would match all 51 entries
    // if they reached LIKE as wildcards.
    EXPECT_EQ(codes(u"verify RES"_s), QStringList{u"6"_s});
    EXPECT_TRUE(codes(u"%"_s).isEmpty());
    EXPECT_TRUE(codes(u"_"_s).isEmpty());
}

TEST_P(UserRightsTest, SavesReplaceTheWholeRowAndMarkItActive)
{
    // Starts from a filled, inactive row, so an old right, an old section or the inactive mark
    // left by the save would show.
    db().execute(u"UPDATE radiology.tbRadioUserRights SET EmployeeRights = '|1|2',"
                 u" RadioSectionID = '|XR', isActive = '0' WHERE EmployeeID = 'E100'"_s);
    // The code " e100 " is trimmed and matched without case, so it updates E100's row; the count
    // of 3 below proves that no fourth row was added. The empty loaded record lets the save
    // replace the row without a comparison.
    UserRightsData::SaveUserRights(db(),
                                   {},
                                   u" e100 "_s,
                                   u"|6"_s,
                                   u""_s,
                                   u"A900"_s,
                                   u"XRAY"_s,
                                   UserRightsData::AuditText(u"E100"_s));
    EXPECT_EQ(stored(u"E100"_s, u"EmployeeRights"_s), u"|6"_s);
    EXPECT_EQ(stored(u"E100"_s, u"RadioSectionID"_s), u""_s);
    EXPECT_EQ(stored(u"E100"_s, u"isActive"_s), u"1"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioUserRights"_s).toInt(), 3);

    // An employee without a row gets one; the audit row names the acting one.
    UserRightsData::SaveUserRights(db(),
                                   {},
                                   u"E400"_s,
                                   u"|4"_s,
                                   u"|CT"_s,
                                   u"A900"_s,
                                   u"XRAY"_s,
                                   UserRightsData::AuditText(u"E400 "_s));
    EXPECT_EQ(stored(u"E400"_s, u"EmployeeRights"_s), u"|4"_s);
    EXPECT_EQ(stored(u"E400"_s, u"RadioSectionID"_s), u"|CT"_s);
    // The earlier save of E100 left an audit row too, hence the filter on E400. AuditText keeps
    // the code as given, so the trailing blank is part of the expected action.
    const auto audit = db().first(u"SELECT EmployeeID, Module, Action FROM build_file.tbLogUserUpdate"
                                  u" WHERE Action LIKE '%E400%'"_s);
    ASSERT_TRUE(audit);
    EXPECT_EQ((*audit)[u"EmployeeID"_s].toText(), u"A900"_s);
    EXPECT_EQ((*audit)[u"Action"_s].toText(), u"SAVE/EDIT USER RIGHTS; EMPLOYEEID:E400 "_s);

    // "e200" and "E200" name the same employee, so the second list replaces the first instead of
    // standing beside it.
    UserRightsData::SaveVerify(db(), {}, u"e200"_s, u"|1|3"_s, u"A900"_s, u"XRAY"_s, u"x"_s);
    UserRightsData::SaveVerify(db(), {}, u"E200"_s, u"|2"_s, u"A900"_s, u"XRAY"_s, u"x"_s);
    EXPECT_EQ(db().scalar(u"SELECT Access FROM radiology.tbVerifyRights"_s).toText(), u"|2"_s);
    EXPECT_EQ(UserRightsData::LoadSavedAccess(db(), u"E200"_s), u"|2"_s);
    // Read through the rights row: without it nothing shows.
    UserRightsData::SaveVerify(db(), {}, u"E900"_s, u"|2"_s, u"A900"_s, u"XRAY"_s, u"x"_s);
    EXPECT_EQ(UserRightsData::LoadSavedAccess(db(), u"E900"_s), u""_s);
}

TEST_P(UserRightsTest, RefusedSavesWriteNothing)
{
    struct Case
    {
        const char *name;
        QString employee;
        QString rights;
    };
    // A code of blanks counts as no employee, and a list has to begin with a bar: "4|12" is
    // refused where "|4|12" has the right form. Both saves must refuse both cases.
    const Case cases[] = {
        {"no employee", u"  "_s, u"|4"_s},
        {"list without its leading bar", u"E100"_s, u"4|12"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(UserRightsData::SaveUserRights(
                         db(), {}, c.employee, c.rights, u""_s, u"A900"_s, u"XRAY"_s, u"x"_s),
                     db::Error);
        EXPECT_THROW(
            UserRightsData::SaveVerify(
                db(), {}, c.employee, c.rights, u"A900"_s, u"XRAY"_s, u"x"_s),
            db::Error);
    }
    // Checked after all four refusals: E100 keeps its empty list, and neither a verify row nor an
    // audit row was left behind.
    EXPECT_EQ(stored(u"E100"_s, u"EmployeeRights"_s), u""_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbVerifyRights"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(), 0);
}

TEST_P(UserRightsTest, UsersSearchIsBoundEscapedAndCaseBlind)
{
    const auto found = [&](const QString &typed) {
        QStringList codes;
        // The three employees have no section in their rights rows, and the search under XR still
        // finds them.
        for (const auto &row : UserRightsData::SearchUsers(db(), u"XR"_s, typed)) {
            codes << row[0].toText();
        }
        return codes;
    };
    // "cRu" matches Cruz and Cruz_Old. With the underscore taken literally, "cruz_" leaves just
    // Cruz_Old, and "e2" matches on the employee code instead of the name.
    EXPECT_EQ(found(u"cRu"_s), (QStringList{u"E100"_s, u"E300"_s}));
    EXPECT_EQ(found(u"cruz_"_s), QStringList{u"E300"_s});
    EXPECT_EQ(found(u"e2"_s), QStringList{u"E200"_s});
    EXPECT_TRUE(found(u"%"_s).isEmpty());
    // The quotes stay part of the bound text, so the condition is searched for as a name and
    // matches nobody.
    EXPECT_TRUE(found(u"' OR '1'='1"_s).isEmpty());
}

TEST_P(UserRightsTest, OneRuleDecidesWhetherAnEmployeeHoldsARight)
{
    db().execute(u"UPDATE radiology.tbRadioUserRights SET EmployeeRights = '|1|35| 6|135'"
                 u" WHERE EmployeeID = 'E100'"_s);
    struct Case
    {
        int right;
        bool holds;
    };
    // Blanks around a code count at sign-in and so everywhere.
    const Case cases[] = {{1, true}, {35, true}, {6, true}, {13, false}, {5, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.right);
        EXPECT_EQ(ModFunc::EmployeeHoldsRight(db(), u" e100 "_s, c.right), c.holds);
        // The sign-in's loader reads the same codes.
        bool loaded = false;
        // The procedure returns one row for each code, so the right is held when some row's
        // RightsID equals it. Both readings must agree, or a right could work at sign-in and fail
        // in a window.
        for (const auto &row : db().call(u"RADIOLOGY..spRadio_GetSavedUserRights"_s, {u"E100"_s})) {
            loaded = loaded || row[u"RightsID"_s].toText() == QString::number(c.right);
        }
        EXPECT_EQ(loaded, c.holds);
    }
    EXPECT_FALSE(ModFunc::EmployeeHoldsRight(db(), u"E999"_s, 1));
}

// Runs on a database that several connections can open at once, which the two-desk tests need; the
// employees and their empty rights rows come from the parent class.
class UserRightsRaceTest : public UserRightsTest
{
protected:
    bool shareable() const override { return true; }
};

TEST_P(UserRightsRaceTest, TwoAdministratorsSavingOneEmployeeLeaveOneWholeRow)
{
    const QString location = sharedLocation();
    {
        // Removing the rows makes the first round race to insert E100, and later rounds race to
        // update it. The block closes this connection before the race starts.
        auto c = db::Connection::open(location);
        c->execute(u"DELETE FROM radiology.tbRadioUserRights"_s);
    }
    constexpr int kRounds = 12;
    // The two saves differ in both columns, so a row mixed from the two is recognised: "|40|41"
    // together with "|XR|CT|US" belongs to neither.
    const QString rights[] = {u"|1|2|3|4|5|6|7|8"_s, u"|40|41"_s};
    const QString sections[] = {u"|XR|CT|US"_s, u"|MR"_s};
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int which, int) {
            // The loaded record is empty, so neither desk is refused as stale; what is tested is
            // that one save replaces the other whole.
            UserRightsData::SaveUserRights(c,
                                           {},
                                           u"E100"_s,
                                           rights[which],
                                           sections[which],
                                           which == 0 ? u"A900"_s : u"A901"_s,
                                           u"XRAY"_s,
                                           UserRightsData::AuditText(u"E100"_s));
        }));
    auto check = db::Connection::open(location);
    const db::Rows rows = check->select(
        u"SELECT EmployeeRights, RadioSectionID FROM radiology.tbRadioUserRights"_s);
    ASSERT_EQ(rows.size(), 1);
    const QString gotRights = rows.first()[0].toText();
    const QString gotSections = rows.first()[1].toText();
    EXPECT_TRUE((gotRights == rights[0] && gotSections == sections[0])
                || (gotRights == rights[1] && gotSections == sections[1]))
        << gotRights.toStdString() << " " << gotSections.toStdString();
    // Each save writes its own audit row even when the other desk then overwrites its rights: 12
    // rounds of two saves give 24.
    EXPECT_EQ(check->scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(),
              2 * kRounds);
}

// A desk saving an employee's rights while another desk's save of the same
// employee is still open waits for it, then finds the rights changed since it
// loaded them and writes nothing; the rights stay as the other desk saved them.
TEST_P(UserRightsRaceTest, RightsAndAppointmentsRefuseAStaleSave_WhileAnotherDeskHoldsItsSave)
{
    const QString location = sharedLocation();
    auto waiting = db::Connection::open(location);
    // Taken before either save, so it describes E100's empty lists, which the other desk's save
    // makes out of date.
    const database::LoadedRecord loaded = UserRightsData::LoadedRights(*waiting, u"E100"_s);
    QString refusedBy;
    ASSERT_TRUE(testsupport::saveWhileAnotherHolds(
        location,
        [&](db::Connection &c) {
            // This desk loads the record just before it saves, so its own save is not stale and
            // commits.
            UserRightsData::SaveUserRights(c,
                                           UserRightsData::LoadedRights(c, u"E100"_s),
                                           u"E100"_s,
                                           u"|6"_s,
                                           u"|XR"_s,
                                           u"A901"_s,
                                           u"XRAY"_s,
                                           UserRightsData::AuditText(u"E100"_s));
        },
        [&](db::Connection &c) {
            // The refusal is caught here so the test can read who made the change: A901, the
            // acting employee of the other desk's save.
            try {
                UserRightsData::SaveUserRights(c,
                                               loaded,
                                               u"E100"_s,
                                               u"|12"_s,
                                               u"|CT"_s,
                                               u"A900"_s,
                                               u"XRAY"_s,
                                               UserRightsData::AuditText(u"E100"_s));
            } catch (const database::StaleRecord &stale) {
                refusedBy = stale.changedBy();
            }
        }));
    EXPECT_EQ(refusedBy, u"A901"_s);
    auto check = db::Connection::open(location);
    EXPECT_EQ(check
                  ->scalar(u"SELECT EmployeeRights || RadioSectionID FROM"
                           u" radiology.tbRadioUserRights WHERE EmployeeID = 'E100'"_s)
                  .toText(),
              u"|6|XR"_s);
    // One audit row, from the save that succeeded; the refused one left none.
    EXPECT_EQ(check->scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(), 1);
}

// A TEST_P body runs once for each parameter of an instantiation. The derived class is a suite of
// its own and does not inherit its parent's, so it needs a second line.
RIS_INSTANTIATE_DB_TEST(UserRightsTest);
RIS_INSTANTIATE_DB_TEST(UserRightsRaceTest);

} // namespace

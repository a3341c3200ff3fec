// The SQL functions statements use inside their text, side by side on both
// engines: the same statements give the same answers.
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Calls the name and age functions inside SELECT statements and compares their answers as text.
// SetUp stores two employees and a doctor linked to one of them. Each test then walks a table of
// cases, binds the case's values and checks null and text separately; the names are also read once
// over a stored row.
class SqlFunctionsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // E100 has a middle name, which shows as the initial "P.", and E200 has a null one, after
        // which nothing may follow the first name.
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                     u" MiddleName) VALUES (?, ?, ?, ?), (?, ?, ?, ?)"_s,
                     {u"E100"_s,
                      u"Dela Cruz"_s,
                      u"Juan"_s,
                      u"Pablo"_s,
                      u"E200"_s,
                      u"Santos"_s,
                      u"Ana"_s,
                      QVariant()});
        // The doctor's own name differs from that of employee E100, whom UserID points to, so a
        // look-up in the wrong table would show.
        db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName,"
                     u" MiddleName, UserID, Radiologist) VALUES (?, ?, ?, ?, ?, ?)"_s,
                     {u"D7"_s, u"Reyes"_s, u"Jose"_s, u"Maria"_s, u"E100"_s, u"Y"_s});
    }
};

struct NameCase
{
    const char *name;
    const char16_t *sql;
    // A null string here stands for no code at all and is bound as NULL, not as empty text.
    QString code;
    QVariant expected; // null: no such person
};

TEST_P(SqlFunctionsTest, DisplayNamesOfEmployeesAndDoctors)
{
    const NameCase cases[] = {
        {"employee with a middle name",
         u"SELECT fn_GetEmployeeName(?) AS n",
         u"E100"_s,
         u"Dela Cruz, Juan P."_s},
        {"employee code in another case",
         u"SELECT fn_GetEmployeeName(?) AS n",
         u"e100"_s,
         u"Dela Cruz, Juan P."_s},
        {"employee without a middle name",
         u"SELECT fn_GetEmployeeName(?) AS n",
         u"E200"_s,
         u"Santos, Ana"_s},
        {"no such employee", u"SELECT fn_GetEmployeeName(?) AS n", u"E999"_s, QVariant()},
        {"no employee code", u"SELECT fn_GetEmployeeName(?) AS n", QString(), QVariant()},
        {"doctor", u"SELECT fn_GetDoctorsName(?) AS n", u"D7"_s, u"Reyes, Jose M."_s},
        {"no such doctor", u"SELECT fn_GetDoctorsName(?) AS n", u"D8"_s, QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const db::Value v = db().scalar(QString::fromUtf16(c.sql),
                                        {c.code.isNull() ? QVariant() : QVariant(c.code)});
        // A null expected value turns into an empty string, so the text check alone could not tell
        // NULL from an empty name.
        EXPECT_EQ(v.isNull(), c.expected.isNull());
        EXPECT_EQ(v.toText(), c.expected.toString());
    }
    // Inside a statement over rows, as the current doctor is read at sign-in.
    const auto row = db().first(
        u"SELECT DoctorID, fn_GetDoctorsName(DoctorID) AS DoctorName, UserID AS EmployeeID,"
        u" fn_GetEmployeeName(UserID) AS EmployeeName FROM build_file.tbCoDoctor"
        u" WHERE UserID = ?"_s,
        {u"E100"_s});
    // Fatal, because the row is dereferenced below.
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ((*row)[u"DoctorName"_s].toText(), u"Reyes, Jose M."_s);
    EXPECT_EQ((*row)[u"EmployeeName"_s].toText(), u"Dela Cruz, Juan P."_s);
}

struct AgeCase
{
    const char *name;
    // A QVariant, so that a case can give a date, a date with a time, or nothing.
    QVariant birth;
    QVariant asOf;
    QVariant expected; // completed years as text; null when a date is missing
};

TEST_P(SqlFunctionsTest, AgeInCompletedYears)
{
    // The years are subtracted and one is taken off while the birthday is still ahead: from 10
    // March 1990 to 9 March 2026 is 36 less 1, so 35. A birth on 29 February counts its first year
    // on 1 March 2025, not on 28 February. A birth after the date gives 0, not a negative age.
    const AgeCase cases[] = {
        {"on the birthday", QDate(1990, 3, 9), QDate(2026, 3, 9), u"36"_s},
        {"the day before the birthday", QDate(1990, 3, 10), QDate(2026, 3, 9), u"35"_s},
        {"times of day do not count",
         QDateTime(QDate(1990, 3, 9), QTime(23, 0)),
         QDateTime(QDate(2026, 3, 9), QTime(1, 0)),
         u"36"_s},
        {"born on the 29th of February, a year on", QDate(2024, 2, 29), QDate(2025, 2, 28), u"0"_s},
        {"born on the 29th of February, the 1st of March",
         QDate(2024, 2, 29),
         QDate(2025, 3, 1),
         u"1"_s},
        {"a newborn", QDate(2026, 3, 1), QDate(2026, 3, 9), u"0"_s},
        {"a birth date after the date", QDate(2027, 1, 1), QDate(2026, 1, 1), u"0"_s},
        {"no birth date", QVariant(), QDate(2026, 3, 9), QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const db::Value v
            = db().scalar(u"SELECT fn_LabComputeAge(?, ?) AS Age"_s, {c.birth, c.asOf});
        // A newborn's "0" and a missing date's NULL are different answers, so null is checked by
        // itself.
        EXPECT_EQ(v.isNull(), c.expected.isNull());
        EXPECT_EQ(v.toText(), c.expected.toString());
    }
}

RIS_INSTANTIATE_DB_TEST(SqlFunctionsTest);

} // namespace

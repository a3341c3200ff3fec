// Parameter types, template syntax and table log-on.
#include "platform/reporting/Error.h"
#include "platform/reporting/Report.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how a report's inputs are read before anything is rendered: parameter values turned into
// their declared type, template text parsed into a definition, and table names resolved to a
// database. The objects are built in memory and no connection is opened. The longer checks run
// through tables of cases, with SCOPED_TRACE naming the case that failed. Refusals arrive as
// reporting::Error, and where a user or template writer reads the message its text is compared as
// well.
struct TypeCase
{
    const char *name;
    reporting::ParamType type;
    QVariant given;
    // A valid but null variant is different from an invalid one: it means the value is accepted
    // and reads as no value.
    QVariant typed; // invalid when the value is refused
};

TEST(ParameterFieldTest, ValuesReadAsTheDeclaredTypeOrAreRefused)
{
    using T = reporting::ParamType;
    // The refusals mark where conversion stops: 4.2 is not cut down to 4 for an integer, 30
    // February does not roll over into March, and "yes" is no boolean although "True" and "0" are.
    const TypeCase cases[] = {
        {"date from month/day/year text", T::Date, u"03/15/2024"_s, QDate(2024, 3, 15)},
        {"date from a date", T::Date, QDate(2024, 3, 15), QDate(2024, 3, 15)},
        {"date from ISO text", T::Date, u"2024-03-15"_s, QDate(2024, 3, 15)},
        {"date keeps the day of a date-time",
         T::Date,
         u"3/15/2024 4:05:00 PM"_s,
         QDate(2024, 3, 15)},
        {"date-time from text",
         T::DateTime,
         u"03/15/2024 13:45:00"_s,
         QDateTime(QDate(2024, 3, 15), QTime(13, 45))},
        {"no such day", T::Date, u"02/30/2024"_s, {}},
        {"words for a date", T::Date, u"yesterday"_s, {}},
        {"empty text for a date is no date",
         T::Date,
         u""_s,
         QVariant(QMetaType::fromType<QDate>())},
        {"number from text", T::Number, u" 12.5 "_s, 12.5},
        {"number refuses words", T::Number, u"12 pesos"_s, {}},
        {"integer", T::Integer, u"42"_s, qint64(42)},
        {"integer refuses a fraction", T::Integer, u"4.2"_s, {}},
        {"boolean from True", T::Boolean, u"True"_s, true},
        {"boolean from 0", T::Boolean, u"0"_s, false},
        {"boolean refuses yes", T::Boolean, u"yes"_s, {}},
        {"text keeps apostrophes", T::Text, u"O'Brien"_s, u"O'Brien"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new field for each case, so hasCurrentValue after a refusal shows that the refused
        // value was not stored.
        reporting::ParameterField f(reporting::ParamDef{u"P"_s, c.type});
        if (!c.typed.isValid()) {
            EXPECT_THROW(f.addCurrentValue(c.given), reporting::Error);
            EXPECT_FALSE(f.hasCurrentValue());
            continue;
        }
        f.addCurrentValue(c.given);
        // Only the empty date text comes here; its expected value is a null date, so the typed
        // value has to be null too.
        if (c.typed.isNull()) {
            EXPECT_TRUE(f.typedValue().isNull());
        } else {
            EXPECT_EQ(f.typedValue(), c.typed);
        }
        // The field keeps two views of one value: " 12.5 " stays text with its blanks here, while
        // typedValue gives the number 12.5.
        EXPECT_EQ(f.currentValue(), c.given); // kept as the caller gave it
    }
}

// A field a heading formats with a pattern is a date whether the engine hands
// it over typed or as the text the embedded database keeps.
TEST(ParameterFieldTest, DateTimesReadFromTheFormsTheEnginesGive)
{
    const QDateTime morning(QDate(2026, 3, 9), QTime(9, 5));
    // The forms differ but name the same moment, five past nine, except the bare date, which has
    // no time and reads as the start of its day.
    const struct
    {
        QVariant given;
        QDateTime read;
    } cases[] = {
        {QDateTime(morning), morning},
        {QDate(2026, 3, 9), QDate(2026, 3, 9).startOfDay()},
        {u"2026-03-09 09:05:00.000"_s, morning},
        {u"2026-03-09 09:05:00"_s, morning},
        {u"2026-03-09T09:05:00"_s, morning},
        {u"03/09/2026 9:05 AM"_s, morning},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toString().toStdString());
        const auto read = reporting::readDateTime(c.given);
        // Has to be fatal, since the next check dereferences the optional.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.read);
    }
    // Text that is no date gives an empty optional and not an exception, so a caller can try any
    // value and fall back to showing it as it is.
    EXPECT_FALSE(reporting::readDateTime(u"Dela Cruz"_s).has_value());
}

TEST(ParameterFieldTest, RefusalNamesTheFieldTheTypeAndTheValue)
{
    reporting::ParameterField f(reporting::ParamDef{u"StartDate"_s, reporting::ParamType::Date});
    try {
        f.addCurrentValue(u"13/45/2024"_s);
        FAIL();
    } catch (const reporting::Error &e) {
        EXPECT_EQ(e.text(),
                  u"The report parameter \"StartDate\" needs a date; \"13/45/2024\" is not one."_s);
    }
    // The code follows the declared type alone: this field has just refused its only value and
    // still answers.
    EXPECT_EQ(f.valueTypeCode(), 10);
    EXPECT_EQ(reporting::ParameterField({u"T"_s, reporting::ParamType::DateTime}).valueTypeCode(),
              16);
}

TEST(TemplateSyntaxTest, FaultsNameTheLine)
{
    struct SyntaxCase
    {
        const char *name;
        QString text;
        QString message;
    };
    const SyntaxCase cases[] = {
        {"unknown statement",
         u"title \"x\"\nfrobnicate\n"_s,
         u"line 2: unknown statement \"frobnicate\""_s},
        {"unclosed quote", u"title \"x\n"_s, u"line 1: a quoted text is not closed"_s},
        {"query without end", u"query\nSELECT 1\n"_s, u"line 1: no closing \"end\""_s},
        {"unknown type", u"param A money\n"_s, u"line 1: unknown parameter type \"money\""_s},
        {"parameter twice",
         u"param A text\nparam A date\n"_s,
         u"line 2: parameter \"A\" is declared twice"_s},
        {"bad parameter name", u"param A-B text\n"_s, u"line 1: \"A-B\" is not a parameter name"_s},
        {"unknown paper", u"paper B9\n"_s, u"line 1: unknown paper \"B9\""_s},
        {"unknown format",
         u"column A \"A\" format=roman\n"_s,
         u"line 1: unknown format \"roman\""_s},
        {"query and provider",
         u"provider p\nquery\nSELECT 1\nend\n"_s,
         u"a query or a provider, not both"_s},
        {"sort without its parameter", u"sort a \"A\"\n"_s, u"sortparam"_s},
        {"link to a missing parameter",
         u"subreport S\n link X=param:Y\nendsubreport\n"_s,
         u"subreport S has no parameter X"_s},
        {"nested subreport",
         u"subreport S\nsubreport T\nendsubreport\n"_s,
         u"cannot hold another subreport"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            reporting::parseTemplate(c.text, u"t.rpt"_s);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "parsed";
        } catch (const reporting::Error &e) {
            // The name passed to parseTemplate opens the message, which tells the reader which
            // template is at fault.
            EXPECT_TRUE(e.text().startsWith(u"Template t.rpt"_s)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.message)) << e.text().toStdString();
        }
    }
}

TEST(TemplateSyntaxTest, ParametersKeepTheTemplateOrderAndSubreportsTheirOwn)
{
    const auto def = reporting::parseTemplate(u"param B date\nparam A text\nparam C number\n"
                                              u"subreport PatientPhoto place=before\n"
                                              u"  param HospNum text\n"
                                              u"endsubreport\n"_s,
                                              u"t.rpt"_s);
    reporting::Report r(def);
    QStringList names;
    for (const auto &p : r.parameterFields()) {
        names << p.name();
    }
    // B, A, C is the order of declaration, not of the alphabet. HospNum is missing because it
    // belongs to the subreport's own list.
    EXPECT_EQ(names, (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    reporting::Report &sub = r.openSubreport(u"PatientPhoto"_s);
    ASSERT_EQ(sub.parameterFields().size(), 1);
    // Opening a subreport twice gives the same object, so parameter values set through one
    // reference are there for the next caller.
    EXPECT_EQ(&sub, &r.openSubreport(u"PatientPhoto"_s));
    // The template declares no such subreport, and asking for it throws instead of making an empty
    // one.
    EXPECT_THROW(r.openSubreport(u"Signature.rpt"_s), reporting::Error);
}

TEST(DatabaseTableTest, LogOnChoosesAKnownDatabaseOnly)
{
    reporting::DatabaseTable t(u"RADIOLOGY.dbo.tbXRRequest"_s);
    // The database part is put in lower case and the "dbo" part dropped, while the table keeps its
    // spelling.
    EXPECT_EQ(t.sqlName(), u"radiology.tbXRRequest"_s);
    EXPECT_EQ(t.alias(), u"tbXRRequest"_s);
    t.setLogOnInfo(u"Build_file"_s);
    EXPECT_EQ(t.logOnDatabase(), u"Build_file"_s);
    EXPECT_THROW(t.setLogOnInfo(u"master"_s), reporting::Error);
    // A new location replaces the database as well as the table, so the SQL name moves from
    // radiology to build_file.
    t.setLocation(u"Build_file.dbo.tbXRRequest"_s);
    EXPECT_EQ(t.sqlName(), u"build_file.tbXRRequest"_s);
    // A bare table name is accepted here, and the missing database is noticed only when sqlName is
    // asked for. The earlier log-on to Build_file does not fill it in.
    t.setLocation(u"tbXRRequest"_s);
    EXPECT_THROW(t.sqlName(), reporting::Error);
}

} // namespace

// The procedure registry: names, duplicate registrations, and the checking and
// conversion of a call's arguments against the declared parameters.
#include "platform/db/Procedures.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Registers procedures in a local registry and looks them up under different spellings, then binds
// good and bad argument lists to one declared procedure. No connection is opened and no procedure
// is called here, so noRows only fills the body a definition asks for. The argument tests are
// tables of cases: each row goes through kSave.bind(), and the loop compares the error or the
// converted values with the row's expectation. kSave is constant and the registry belongs to its
// own test, so the tests do not depend on their order.
db::Rows noRows(db::Connection &, const db::Args &)
{
    return {};
}

TEST(ProcedureRegistry, KeysByDatabaseAndNameAndRefusesASecondRegistration)
{
    db::ProcedureRegistry registry;
    registry.add(u"Radiology..spRadio_Save"_s, {}, noRows);
    registry.add(u"Build_File..spRadio_Save"_s, {}, noRows); // same name, other database

    // Letter case, square brackets and an explicit dbo make no difference to the key. The
    // definition found keeps the name as it was registered.
    EXPECT_NE(registry.find(u"RADIOLOGY.dbo.[SPRADIO_SAVE]"_s), nullptr);
    EXPECT_EQ(registry.find(u"radiology..spradio_save"_s)->name, u"Radiology..spRadio_Save"_s);
    EXPECT_EQ(registry.find(u"build_file..spRadio_Save"_s)->name, u"Build_File..spRadio_Save"_s);
    // An unknown name gives a null pointer, while the ambiguous one below throws.
    EXPECT_EQ(registry.find(u"Patient_Data..spRadio_Save"_s), nullptr);
    // A bare name must say which database when two have it.
    EXPECT_THROW(registry.find(u"spRadio_Save"_s), db::Error);

    // Both spellings lead to the key of the first Radiology entry, so each counts as a duplicate.
    for (const auto &twice : {u"radiology.dbo.SPRADIO_SAVE"_s, u"Radiology..[spRadio_Save]"_s}) {
        SCOPED_TRACE(twice.toStdString());
        try {
            registry.add(twice, {}, noRows);
            FAIL() << "a second registration must be refused";
        } catch (const std::logic_error &e) {
            // The message must quote the name as the refused call spelled it, so that the
            // offending registration can be found.
            EXPECT_NE(std::string(e.what()).find(twice.toStdString()), std::string::npos);
        }
    }
    // Lookup accepts a bare name, but registration needs the database, which is part of the key.
    EXPECT_THROW(registry.add(u"spRadio_NoDatabase"_s, {}, noRows), std::logic_error);

    registry.remove(u"Build_File..spRadio_Save"_s);
    ASSERT_NE(registry.find(u"spRadio_Save"_s), nullptr); // unique again
    // The name still has its first spelling, so the refused registrations above did not replace
    // the entry.
    EXPECT_EQ(registry.find(u"spRadio_Save"_s)->name, u"Radiology..spRadio_Save"_s);
}

// Two required parameters, then two optional ones: @Rate falls back to the text "0", @When has no
// default and becomes null. A fifth argument is therefore one too many.
const db::ProcedureDef kSave{u"Radiology..spTest_Save"_s,
                             {db::integerParam(u"@TypeID"_s),
                              db::textParam(u"@Description"_s),
                              db::optionalParam(db::numberParam(u"@Rate"_s), u"0"_s),
                              db::optionalParam(db::dateTimeParam(u"@When"_s))},
                             noRows};

struct BadCall
{
    const char *name;
    QVariantList args;
    int number;
    const char16_t *mentions; // the parameter or text the message must name
};

TEST(ProcedureArguments, AWrongCallFailsNamingTheProcedureAndTheParameter)
{
    // Parameters are checked from the left: with no arguments both required ones are missing, and
    // @TypeID is the one named. 9223372036854775808 is 2^63, one more than a signed 64-bit integer
    // holds.
    const BadCall cases[] = {
        {"a required argument left out", {1}, ris::kErrMissingArgument, u"'@Description'"},
        {"no arguments at all", {}, ris::kErrMissingArgument, u"'@TypeID'"},
        {"one argument too many",
         {1, u"x"_s, 2, QDateTime(), 3},
         ris::kErrTooManyArguments,
         u"too many arguments"},
        {"letters for a whole number", {u"abc"_s, u"x"_s}, ris::kErrConversionFailed, u"'@TypeID'"},
        {"an injection for a whole number",
         {u"' OR 1=1 --"_s, u"x"_s},
         ris::kErrConversionFailed,
         u"'@TypeID'"},
        {"a fraction as text", {u"2.5"_s, u"x"_s}, ris::kErrConversionFailed, u"'@TypeID'"},
        {"a fraction as a double", {2.5, u"x"_s}, ris::kErrConversionFailed, u"'@TypeID'"},
        {"an exponent beyond 64 bits",
         {u"1e300"_s, u"x"_s},
         ris::kErrConversionFailed,
         u"'@TypeID'"},
        {"a double beyond 64 bits", {1e300, u"x"_s}, ris::kErrConversionFailed, u"'@TypeID'"},
        {"digits beyond 64 bits",
         {u"9223372036854775808"_s, u"x"_s},
         ris::kErrConversionFailed,
         u"'@TypeID'"},
        {"empty text for a whole number", {u""_s, u"x"_s}, ris::kErrConversionFailed, u"'@TypeID'"},
        {"a date for a whole number",
         {QDate(2026, 3, 9), u"x"_s},
         ris::kErrConversionFailed,
         u"'@TypeID'"},
        {"text for a number", {1, u"x"_s, u"12,50"_s}, ris::kErrConversionFailed, u"'@Rate'"},
        {"infinity for a number", {1, u"x"_s, u"inf"_s}, ris::kErrConversionFailed, u"'@Rate'"},
        {"text for a date", {1, u"x"_s, 1, u"13/45/2026"_s}, ris::kErrConversionFailed, u"'@When'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)kSave.bind(c.args);
            FAIL() << "the call must be refused";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), c.number);
            // The source is the bare procedure name, without the database it was registered under.
            EXPECT_EQ(e.source(), u"spTest_Save"_s);
            EXPECT_TRUE(e.description().contains(QString::fromUtf16(c.mentions)))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(u"spTest_Save"_s));
            // The refused value stays out of the message.
            if (c.args.size() > 0 && c.args.first().typeId() == QMetaType::QString
                && !c.args.first().toString().isEmpty()) {
                // Empty text is left out above because every string contains it, which would fail
                // this check for no reason.
                EXPECT_FALSE(e.description().contains(c.args.first().toString()));
            }
        }
    }
}

struct GoodCall
{
    const char *name;
    QVariantList args;
    QVariantList expected; // after conversion, every parameter filled
};

TEST(ProcedureArguments, ArgumentsArriveConvertedToTheirParameterTypes)
{
    // Midnight at the start of 9 March, not nine o'clock: a plain date given for a date-time gets
    // this time.
    const QDateTime nine(QDate(2026, 3, 9), QTime(0, 0));
    const QDateTime at(QDate(2026, 3, 9), QTime(10, 30));
    // A default fills only an argument left out: the first row gets "0" for @Rate, while an
    // explicit null stays null. Decimal text is trimmed but stays text, so " 1234.5678 " arrives
    // as "1234.5678" without passing through a double.
    const GoodCall cases[] = {
        {"digits with blanks and a sign",
         {u" -12 "_s, u"X-ray"_s},
         {qint64(-12), u"X-ray"_s, u"0"_s, QVariant()}},
        {"a whole double and a boolean text",
         {3.0, true, 2.25, nine},
         {qint64(3), u"true"_s, 2.25, nine}},
        {"a decimal kept exact and ISO text for the date",
         {qint64(7), 5, u" 1234.5678 "_s, u"2026-03-09 10:30:00"_s},
         {qint64(7), u"5"_s, u"1234.5678"_s, at}},
        {"nulls stay null",
         {QVariant(), QVariant(), QVariant(), QVariant()},
         {QVariant(), QVariant(), QVariant(), QVariant()}},
        {"a date for a date-time", {1, u"x"_s, 1, QDate(2026, 3, 9)}, {qint64(1), u"x"_s, 1, nine}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const db::Args a = kSave.bind(c.args);
        // Stops the test on a wrong count, since the loop indexes the expected list by the bound
        // count.
        ASSERT_EQ(a.count(), int(c.expected.size()));
        for (int i = 0; i < a.count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a.raw(i).isNull(), c.expected.at(i).isNull());
            // Nulls are compared only by isNull(), as a null variant may carry a type and then
            // differ from a plain QVariant().
            if (!c.expected.at(i).isNull()) {
                EXPECT_EQ(a.raw(i), c.expected.at(i));
            }
        }
    }
}

} // namespace

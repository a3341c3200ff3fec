// The procedures and SQL functions over patients, visits, guarantors, doctors and
// the price list, on a small fixture of each.
#include "platform/db/Connection.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs stored procedures and SQL functions by name against a small set of patients, visits,
// companies and doctors, and compares the returned fields with expected text. SetUp writes the
// shared rows through the MasterFiles builder, and single tests add or update what only they need.
// Procedures go through first(), functions through function(); both turn a missing answer into a
// marker text, so one table of cases can hold ordinary values and absent ones side by side.
// Expected sums and classes depend on the exact rows of SetUp, so changing a visit there changes
// results in several tests.
class PatientProceduresTest : public testsupport::DbTest
{
protected:
    // The base set-up goes first because the rows are then written through db(). Each visit
    // differs in one or two traits that some case relies on: A100 has a guarantor with its own
    // rate code, A090 and V080B are billed, V200B has no account, and A300 has a guarantor without
    // a class.
    void SetUp() override
    {
        DbTest::SetUp();
        testsupport::MasterFiles m(db());
        m.company(u"HMO1"_s, u"Care Plan"_s, u"P"_s, u"SPC"_s)
            .company(u"CORP"_s, u"Acme Corp."_s, u"C"_s)
            .company(u"NOCLASS"_s, u"Unclassed Inc."_s)
            .patient(testsupport::PatientRow(u"H1"_s, u"Cruz"_s, u"Ana"_s))
            .patient(testsupport::PatientRow(u"H2"_s, u"Reyes"_s, u"Ben"_s))
            // H1: an HMO admission and two earlier visits, one still owing.
            .admission(testsupport::VisitRow(u"A100"_s, u"H1"_s)
                           .account(u"HMO1"_s)
                           .ofClass(u"P"_s)
                           .er(u"1"_s)
                           .with(u"PackageID"_s, u"EXEC1"_s))
            .admission(testsupport::VisitRow(u"A090"_s, u"H1"_s)
                           .billed(QDateTime(QDate(2025, 1, 5), QTime(9, 0)), u"1250.50"_s))
            .outPatient(testsupport::VisitRow(u"V080B"_s, u"H1"_s)
                            .billed(QDateTime(QDate(2024, 6, 1), QTime(9, 0)), u"100"_s))
            // H2: a personal-account visit, a company visit and a service
            // admission whose emergency-room flag was never told.
            .outPatient(
                testsupport::VisitRow(u"V200B"_s, u"H2"_s).er(u" 0 "_s).with(u"RateType"_s, u"A"_s))
            .outPatient(testsupport::VisitRow(u"V201B"_s, u"H2"_s).account(u"CORP"_s))
            .admission(testsupport::VisitRow(u"A300"_s, u"H2"_s)
                           .account(u"NOCLASS"_s)
                           .ofClass(u"S"_s)
                           .er(QVariant()));
    }

    // The first field of the procedure's first row; "<no row>" when none.
    QString first(const QString &procedure, const QVariantList &args, const QString &field)
    {
        // Telling "no row" from an empty field matters: A300 must give a row with an empty class,
        // while X999 must give no row at all.
        const auto rows = db().call(procedure, args);
        return rows.isEmpty() ? u"<no row>"_s : rows.first()[field].toText();
    }
    QString function(const QString &name, const QString &idNum)
    {
        // A function's name cannot be a bound parameter, so it is joined into the statement; the
        // visit number is bound. Null is checked before the conversion to text so that it stays
        // distinct from an empty value.
        const auto v = db().scalar(u"SELECT "_s + name + u"(?)"_s, {idNum});
        return v.isNull() ? u"<null>"_s : v.toText();
    }
};

TEST_P(PatientProceduresTest, GuarantorClassAccountAndPatientClass)
{
    struct Case
    {
        const char *name;
        QString idNum, hmoClass, account, company, patientClass;
    };
    // V200B has no guarantor, so its account falls back to the patient's hospital number H2 and
    // its company reads PERSONAL. The last case checks that a quote is matched as part of the
    // number: were it read as SQL, the OR would match every visit and rows would come back.
    const Case cases[] = {
        {"HMO admission", u"A100"_s, u"P"_s, u"HMO1"_s, u"Care Plan"_s, u"P"_s},
        {"personal visit", u"V200B"_s, u""_s, u"H2"_s, u"PERSONAL"_s, u"P"_s},
        {"company visit", u"V201B"_s, u"C"_s, u"CORP"_s, u"Acme Corp."_s, u"P"_s},
        {"company without class", u"A300"_s, u""_s, u"NOCLASS"_s, u"Unclassed Inc."_s, u"S"_s},
        {"unknown number", u"X999"_s, u"<no row>"_s, u"<no row>"_s, u"<no row>"_s, u"<no row>"_s},
        {"quote in the number",
         u"A100' OR '1'='1"_s,
         u"<no row>"_s,
         u"<no row>"_s,
         u"<no row>"_s,
         u"<no row>"_s},
    };
    for (const auto &c : cases) {
        // Adds the case's name to any failure message in this pass, since all cases share the same
        // checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(first(u"RADIOLOGY..Radiology_CheckIfHMO"_s, {c.idNum}, u"Class"_s), c.hmoClass);
        EXPECT_EQ(first(u"Radiology..spRadio_SearchAccount"_s, {c.idNum}, u"AccountNum"_s),
                  c.account);
        EXPECT_EQ(first(u"Radiology..spRadio_SearchAccount"_s, {c.idNum}, u"company"_s), c.company);
        EXPECT_EQ(first(u"RADIOLOGY..spRadio_CheckPatientClass"_s, {c.idNum}, u"PatientClass"_s),
                  c.patientClass);
    }
}

TEST_P(PatientProceduresTest, SqlFunctionsOfTheVisit)
{
    db().execute(u"UPDATE patient_data.tbOutPatient SET BusinessClass = 'AA'"
                 u" WHERE IDNum = 'V201B'"_s);
    // A blank class must come back as null, not as a space.
    db().execute(u"UPDATE patient_data.tbOutPatient SET BusinessClass = ' '"
                 u" WHERE IDNum = 'V200B'"_s);
    // Discharged but without a billing date, so its "N" for cancelling can come only from the
    // discharge; A090 and V080B cover the billed side.
    testsupport::MasterFiles(db()).admission(
        testsupport::VisitRow(u"A400"_s, u"H2"_s)
            .with(u"DischargeDate"_s, QDateTime(QDate(2025, 2, 1), QTime(10, 0))));
    struct Case
    {
        const char *name;
        QString idNum, hmoByClass, specialHmo, erPatient, businessClass, canCancel;
    };
    // Must match the marker function() returns for a null.
    const QString null = u"<null>"_s;
    // clang-format off
    const Case cases[] = {
        {"HMO with its own rates, through the ER", u"A100"_s, u"P"_s, u"SPC"_s, u"1"_s, null,
         u"Y"_s},
        {"personal account, blank business class", u"V200B"_s, null, null, u" 0 "_s, null,
         u"Y"_s},
        {"visit of business class AA", u"V201B"_s, u"C"_s, null, u"0"_s, u"AA"_s, u"Y"_s},
        {"ER flag never told", u"A300"_s, null, null, null, null, u"Y"_s},
        {"admission closed for billing", u"A090"_s, null, null, u"0"_s, null, u"N"_s},
        {"visit closed for billing", u"V080B"_s, null, null, u"0"_s, null, u"N"_s},
        {"discharged, not yet billed", u"A400"_s, null, null, u"0"_s, null, u"N"_s},
        {"unknown visit (a walk-in)", u"X999"_s, null, null, u"0"_s, null, u"Y"_s},
        {"quote in the number", u"A090' OR '1'='1"_s, null, null, u"0"_s, null, u"Y"_s},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A guarantor without a class gives null here, where Radiology_CheckIfHMO gives a row with
        // an empty class.
        EXPECT_EQ(function(u"fn_RadIsHMObyClass"_s, c.idNum), c.hmoByClass);
        EXPECT_EQ(function(u"fn_Radio_CheckIfSpecialHMO"_s, c.idNum), c.specialHmo);
        // The stored flag comes back untrimmed, as " 0 " shows. A known visit with a null flag
        // gives null, but an unknown visit gives "0".
        EXPECT_EQ(function(u"fn_CheckIfERPatient"_s, c.idNum), c.erPatient);
        EXPECT_EQ(function(u"fn_GetBusinessClass"_s, c.idNum), c.businessClass);
        // Billing or discharge alone is enough for "N"; a number that matches no visit gives "Y".
        EXPECT_EQ(function(u"fn_LabCanCancelBilled"_s, c.idNum), c.canCancel);
    }
}

TEST_P(PatientProceduresTest, OldAccountsClassificationAndPackage)
{
    // The earlier billed visits of the patient that still owe, whichever visit asks.
    const auto old = db().call(u"PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts"_s, {u"A100"_s});
    // Stops the test here on a wrong count, because first() on an empty result has nothing to
    // return.
    ASSERT_EQ(old.size(), 1);
    // Both billed visits of H1 are added into one row: 1250.50 + 100 = 1350.50.
    EXPECT_DOUBLE_EQ(old.first()[u"Amount"_s].toDouble(), 1350.5);
    const auto fromOld
        = db().call(u"PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts"_s, {u"A090"_s});
    ASSERT_EQ(fromOld.size(), 1);
    // The asking visit's own 1250.50 is left out, which leaves V080B's 100.
    EXPECT_DOUBLE_EQ(fromOld.first()[u"Amount"_s].toDouble(), 100.0);
    // H2 has visits but none billed, and that gives no row rather than a row of zero.
    EXPECT_TRUE(
        db().call(u"PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts"_s, {u"V200B"_s}).isEmpty());
    EXPECT_TRUE(
        db().call(u"PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts"_s, {u"X999"_s}).isEmpty());

    EXPECT_EQ(first(u"PATIENT_DATA..sp_Get_OPD_Classification"_s, {u"V200B"_s}, u"RateType"_s),
              u"A"_s);
    // A visit without a rate type yields no row, not a row with an empty field; the package lookup
    // below behaves alike.
    EXPECT_EQ(first(u"PATIENT_DATA..sp_Get_OPD_Classification"_s, {u"V201B"_s}, u"RateType"_s),
              u"<no row>"_s);
    EXPECT_EQ(first(u"Build_File..sp_Build_GetExecutivePackage"_s, {u"A100"_s}, u"Package"_s),
              u"EXEC1"_s);
    EXPECT_EQ(first(u"Build_File..sp_Build_GetExecutivePackage"_s, {u"A300"_s}, u"Package"_s),
              u"<no row>"_s);
}

TEST_P(PatientProceduresTest, SpecialRatesDoctorsSubSectionsAndEmployees)
{
    // XR001 sits in section H under revenue XR, so a section lookup that merely returned the
    // revenue would fail. D2 has no middle name and a blank title, to exercise the fallbacks of
    // the composed name.
    testsupport::MasterFiles(db())
        .doctor(u"D1"_s,
                u"Reyes"_s,
                u"Ramon"_s,
                {{u"MiddleName"_s, u"Cruz"_s},
                 {u"Title"_s, u"M.D., FPCR"_s},
                 {u"Position"_s, u"Radiologist"_s}})
        .doctor(u"D2"_s, u"Lim"_s, u"Anna"_s, {{u"Title"_s, u"  "_s}})
        .priceItem(u"XR"_s, u"XR001"_s, {{u"SectionID"_s, u"H"_s}})
        .priceItem(u"CT"_s, u"CT001"_s, {{u"SectionID"_s, u"CT"_s}});
    db().execute(u"INSERT INTO radiology.tbRadSpecialHMORates (HMOCode, RevenueID, ItemID, Rate)"
                 u" VALUES ('SPC', 'CT', 'CT001', '4000.25')"_s);
    EXPECT_DOUBLE_EQ(
        db().call(u"Radiology..Radio_SpecialHMORates"_s, {u"CT001"_s, u"CT"_s, u"SPC"_s})
            .first()[u"Rate"_s]
            .toDouble(),
        4000.25);
    // Same item and same HMO code, but the rate was stored under CT: the revenue is part of the
    // key.
    EXPECT_TRUE(db().call(u"Radiology..Radio_SpecialHMORates"_s, {u"CT001"_s, u"XR"_s, u"SPC"_s})
                    .isEmpty());

    const auto d1 = db().call(u"Radiology..spDoctor_Specialization"_s, {u"D1"_s});
    ASSERT_EQ(d1.size(), 1);
    // The middle name is cut to its initial and the title follows after a comma.
    EXPECT_EQ(d1.first()[u"Doctor"_s].toText(), u"Ramon C. Reyes, M.D., FPCR"_s);
    EXPECT_EQ(d1.first()[u"Position"_s].toText(), u"Radiologist"_s);
    const auto d2 = db().call(u"Radiology..spDoctor_Specialization"_s, {u"D2"_s});
    // Without a middle name no initial or extra space appears, and a title of blanks is replaced
    // by "M.D.".
    EXPECT_EQ(d2.first()[u"Doctor"_s].toText(), u"Anna Lim, M.D."_s);
    EXPECT_EQ(d2.first()[u"Position"_s].toText(), u""_s);
    EXPECT_TRUE(db().call(u"Radiology..spDoctor_Specialization"_s, {u"D9"_s}).isEmpty());

    EXPECT_EQ(first(u"Radiology..spRadio_CheckSectionID"_s, {u"XR001"_s}, u"SectionID"_s), u"H"_s);
    EXPECT_EQ(first(u"Radiology..spRadio_CheckSectionID"_s, {u"CT001"_s}, u"SectionID"_s), u"CT"_s);
    EXPECT_EQ(first(u"Radiology..spRadio_CheckSectionID"_s, {u"NONE"_s}, u"SectionID"_s),
              u"<no row>"_s);

    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                 u" MiddleName) VALUES ('emp7', 'Santos', 'Maria', NULL)"_s);
    // The employee is stored as emp7 and asked for as EMP7, so the match must ignore case on each
    // engine tested.
    const auto name = db().call(u"PASSWORD..spPass_GetUserName"_s, {u"EMP7"_s});
    ASSERT_EQ(name.size(), 1);
    EXPECT_EQ(name.first()[u"LastName"_s].toText(), u"Santos"_s);
    // The missing middle name must arrive as null, not as empty text.
    EXPECT_TRUE(name.first()[u"MiddleName"_s].isNull());
    EXPECT_TRUE(db().call(u"PASSWORD..spPass_GetUserName"_s, {u"nobody"_s}).isEmpty());
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so this line is what
// makes the tests above run.
RIS_INSTANTIATE_DB_TEST(PatientProceduresTest);

} // namespace

// The patient details look-up: a registered patient with the file numbers of
// each section, missing columns, a walk-in patient, a patient not found, and
// the hospital number of an admission or visit.
#include "lookups/LookupTestSupport.h"
#include "lookups/clsPatientInfo.h"
#include "state/AppDb.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;
using lookuptest::RecordedProcedure;

namespace {

// Puts the 21 details in one fixed order so that a test can compare them all at once. The expected
// lists below rely on it: the hospital number is at position 0, and a getter added here changes
// the size they have to have.
QStringList allOf(const clsPatientInfo &p)
{
    return {p.HospNum(), p.LastName(),    p.FirstName(), p.MiddleName(), p.CivilStatus(),
            p.Sex(),     p.BirthDate(),   p.Age(),       p.XRayNum(),    p.UltraNum(),
            p.CTNum(),   p.MRINum(),      p.MAMMONum(),  p.OBNum(),      p.NucNum(),
            p.TelNum(),  p.HouseStreet(), p.Barangay(),  p.ZipCode(),    p.Town(),
            p.Province()};
}

// Holds one patient for each situation: H1 with every detail, H2 with nothing but a number, and T1
// as a walk-in kept in a table of its own.
class PatientInfoTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture f(db());
        // Sets up every section whose file number is looked up, before the numbers are stored
        // under the section codes.
        for (const char16_t *form :
             {u"XRAY", u"CTSCAN", u"ULTRA", u"MRI", u"MAMMO", u"OBULTRA", u"NUCLEAR"}) {
            f.standardSection(QString::fromUtf16(form));
        }
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName,"
                     u" MiddleName, BirthDate, Age, Sex, CivilStatus, HouseStreet, Barangay,"
                     u" Town, Province, ZipCode, TelNum) VALUES ('H1', 'DELA CRUZ', 'JUANA',"
                     u" 'SANTOS', ?, '46', 'F', '2', '12 Mabini St.', 'San Roque',"
                     u" 'Demo City', 'Metro Province', '1100', '555-0101')"_s,
                     {QDate(1980, 3, 9).startOfDay()});
        // All other columns stay unset, so this row shows how a patient who exists but has no
        // details is read.
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum) VALUES ('H2')"_s);
        // Each section has a number of its own, so two sections read the wrong way round would
        // fail. The CT number S-300, for example, may only come back from CTNum().
        const std::pair<const char16_t *, const char16_t *> numbers[] = {{u"XR", u"X-100"},
                                                                         {u"US", u"U-200"},
                                                                         {u"CT", u"S-300"},
                                                                         {u"MR", u"N-400"},
                                                                         {u"MM", u"M-500"},
                                                                         {u"OB", u"W-600"},
                                                                         {u"NU", u"K-700"}};
        for (const auto &[section, number] : numbers) {
            db().execute(u"INSERT INTO radiology.tbRadioFileNumbers (RevenueID, HospNum, FileNum)"
                         u" VALUES (?, 'H1', ?)"_s,
                         {QString::fromUtf16(section), QString::fromUtf16(number)});
        }
        // A walk-in has three address lines in place of street, barangay and town, and gets no
        // file number in any section.
        db().execute(u"INSERT INTO patient_data.tbCashPatient (HospNum, LastName, FirstName,"
                     u" Sex, CivilStatusId, Address1, Address2, Address3, ZipCode)"
                     u" VALUES ('T1', 'RAMOS', 'CARLO', 'M', '1', '8 Rizal Ave.', 'Poblacion',"
                     u" 'lake town', '4000')"_s);
        // The admission belongs to H1 and the visit to H2, so the answer also tells which of the
        // two tables was read.
        db().execute(
            u"INSERT INTO patient_data.tbPatient (IDNum, HospNum) VALUES ('1001', 'H1')"_s);
        db().execute(
            u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum) VALUES ('2002B', 'H2')"_s);
    }
    void TearDown() override
    {
        // Clears the global before the base class takes the database away.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

TEST_P(PatientInfoTest, APatientWithTheFileNumberOfEachSection)
{
    // Has to exist before the search, since it only records the calls made while it stands in
    // front of the procedure.
    RecordedProcedure recorded(u"RADIOLOGY..spRadio_PatientInfo"_s);
    clsPatientInfo info;
    ASSERT_TRUE(info.Search(u"H1"_s, QString(), QString(), QString()));
    // The order is that of allOf(). The birth date, 9 March 1980, comes back with the month first
    // as 03/09/1980. Town and province are turned to upper case, while street and barangay keep
    // their spelling.
    EXPECT_EQ(allOf(info),
              (QStringList{u"H1"_s,
                           u"DELA CRUZ"_s,
                           u"JUANA"_s,
                           u"SANTOS"_s,
                           u"2"_s,
                           u"F"_s,
                           u"03/09/1980"_s,
                           u"46"_s,
                           u"X-100"_s,
                           u"U-200"_s,
                           u"S-300"_s,
                           u"N-400"_s,
                           u"M-500"_s,
                           u"W-600"_s,
                           u"K-700"_s,
                           u"555-0101"_s,
                           u"12 Mabini St."_s,
                           u"San Roque"_s,
                           u"1100"_s,
                           u"DEMO CITY"_s,
                           u"METRO PROVINCE"_s}));
    // One search makes a single procedure call, which brings the file numbers of all seven
    // sections. The three search texts left out arrive as empty texts.
    ASSERT_EQ(recorded.calls().size(), 1);
    EXPECT_EQ(recorded.calls().first(), (QStringList{u"H1"_s, QString(), QString(), QString()}));
}

// Separates two outcomes that are easy to confuse: a patient found with null columns overwrites
// every detail, whereas a patient not found changes none.
TEST_P(PatientInfoTest, MissingColumnsAndMissingPatients)
{
    clsPatientInfo info;
    EXPECT_FALSE(info.Search(u"NOBODY"_s, QString(), QString(), QString()));
    // The object is new, so there are no earlier details and all 21 are empty.
    EXPECT_EQ(allOf(info), QStringList(21, QString()));

    // H1 is loaded first only to fill every field, so that the nulls of H2 have something to
    // clear.
    ASSERT_TRUE(info.Search(u"H1"_s, QString(), QString(), QString()));
    ASSERT_TRUE(info.Search(u"H2"_s, QString(), QString(), QString()));
    QStringList bare(21, QString());
    bare[0] = u"H2"_s;
    EXPECT_EQ(allOf(info), bare);

    // A patient not found leaves the last one's details.
    ASSERT_TRUE(info.Search(u"H1"_s, QString(), QString(), QString()));
    // The whole text is taken as a hospital number, which no patient has. Read as part of the
    // statement, its condition would be true for every row and the search would succeed.
    EXPECT_FALSE(info.Search(u"H1' OR '1'='1"_s, QString(), QString(), QString()));
    EXPECT_EQ(info.LastName(), u"DELA CRUZ"_s);
}

// The three address lines come back as street, barangay and town. Only the town is turned to upper
// case, so "lake town" becomes "LAKE TOWN" and "Poblacion" stays as it is.
TEST_P(PatientInfoTest, AWalkInPatient)
{
    clsPatientInfo info;
    ASSERT_TRUE(info.Search(u"T1"_s, QString(), QString(), QString()));
    EXPECT_EQ(info.LastName(), u"RAMOS"_s);
    EXPECT_EQ(info.CivilStatus(), u"1"_s);
    EXPECT_EQ(info.HouseStreet(), u"8 Rizal Ave."_s);
    EXPECT_EQ(info.Barangay(), u"Poblacion"_s);
    EXPECT_EQ(info.Town(), u"LAKE TOWN"_s);
    EXPECT_EQ(info.ZipCode(), u"4000"_s);
    EXPECT_EQ(info.XRayNum(), QString());
}

// The number is found among the admissions (1001) or the out-patient visits (2002B). One found in
// neither gives "CASH" rather than an empty text, and so does an empty number, so a caller cannot
// test for emptiness to see that nothing was found.
TEST_P(PatientInfoTest, HospitalNumberOfAnAdmissionOrVisit)
{
    clsPatientInfo info;
    EXPECT_EQ(info.getHospNum(u"1001"_s), u"H1"_s);
    EXPECT_EQ(info.getHospNum(u"2002B"_s), u"H2"_s);
    EXPECT_EQ(info.getHospNum(u"9999"_s), u"CASH"_s);
    EXPECT_EQ(info.getHospNum(QString()), u"CASH"_s);
}

RIS_INSTANTIATE_DB_TEST(PatientInfoTest);

} // namespace

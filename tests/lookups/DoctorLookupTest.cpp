// The doctor look-ups played as a caller: a unique code, a text that several
// doctors match (the pick list picked from or cancelled), and a text that
// matches nothing, for each group of doctors; the modes each step sends.
#include "lookups/LookupTestSupport.h"
#include "lookups/clsRadiologist.h"
#include "lookups/clsResidentDoctors.h"
#include "lookups/clsSonologist.h"
#include "platform/db/Error.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using lookuptest::Asked;
using lookuptest::kNotFound;
using lookuptest::RecordedProcedure;

namespace {

// The first four values run different methods of clsRadiologist; the last two have a class of
// their own.
enum class Member { Radiologist, Resident, Cardio, Vascular, ResidentDoctors, Sonologist };

struct Outcome
{
    bool found = false;
    QString doctorId;
    QString lastName, firstName, middleName;
};

// Runs one look-up on a fresh object, so nothing found by an earlier case can show up in the
// outcome. The properties are read whether or not the look-up succeeded, which lets a case check
// that a failed one leaves DoctorID empty.
Outcome lookUp(Member member, const QString &criteria)
{
    // Generic so that one body serves three classes; std::invoke calls whichever member function
    // is passed in.
    const auto run = [&](auto &&lookup, auto validate) {
        Outcome o;
        o.found = std::invoke(validate, lookup, criteria);
        o.doctorId = lookup.DoctorID();
        o.lastName = lookup.LastName();
        o.firstName = lookup.FirstName();
        o.middleName = lookup.MiddleName();
        return o;
    };
    switch (member) {
    case Member::Radiologist:
        return run(clsRadiologist(), &clsRadiologist::Validate);
    case Member::Resident:
        return run(clsRadiologist(), &clsRadiologist::ValidateResident);
    case Member::Cardio:
        return run(clsRadiologist(), &clsRadiologist::ValidateCardio);
    case Member::Vascular:
        return run(clsRadiologist(), &clsRadiologist::ValidateVascular);
    case Member::ResidentDoctors:
        return run(clsResidentDoctors(), &clsResidentDoctors::Validate);
    case Member::Sonologist:
        return run(clsSonologist(), &clsSonologist::Validate);
    }
    return {};
}

// The four groups looked up through clsRadiologist share one procedure, so just the modes tell
// them apart: their first call sends 1, 4, 8 or 11.
QString procedureOf(Member member)
{
    switch (member) {
    case Member::ResidentDoctors:
        return u"RADIOLOGY..spRadio_SearchResidentDoctor"_s;
    case Member::Sonologist:
        return u"RADIOLOGY..spRadio_SearchSonologists"_s;
    default:
        return u"RADIOLOGY..spRadio_SearchRadiologists"_s;
    }
}

struct DoctorCase
{
    const char *name;
    Member member;
    QString typed;
    Asked asked;
    QString caption;    // pick list: its caption
    // The expected order follows last name, then first name: R2 (ANTONIO SANTOS) comes before R1
    // (MARIA SANTOS), and V1 (AQUINO) before C2 (LIM).
    QStringList listed; // pick list: the codes it lists, in order
    QString picked;     // pick list: the code picked; empty cancels
    // One number per call of the procedure. For radiologists, 1 alone means a unique match at
    // once, 1,2 that nothing matched, 1,2,0 that the pick list was filled and cancelled, and
    // 1,2,0,1 that the picked code was read back. Residents read the pick back with the list mode
    // again, hence 4,6,5,5.
    QString modes;      // the modes sent, in order
    // Drives two checks: whether the look-up reports success, and which DoctorID it holds
    // afterwards.
    QString foundId;    // empty: not found
};

// clang-format off
const DoctorCase kDoctorCases[] = {
    {"radiologist by unique code", Member::Radiologist, u"R1"_s, Asked::Nothing, {}, {}, {}, u"1"_s, u"R1"_s},
    {"radiologist code in lower case", Member::Radiologist, u"r2"_s, Asked::Nothing, {}, {}, {}, u"1"_s, u"R2"_s},
    {"two radiologists of one last name, one picked", Member::Radiologist, u"SANTOS"_s, Asked::PickList,
     u"Doctors"_s, {u"R2"_s, u"R1"_s}, u"R1"_s, u"1,2,0,1"_s, u"R1"_s},
    {"two radiologists of one last name, cancelled", Member::Radiologist, u"santos"_s, Asked::PickList,
     u"Doctors"_s, {u"R2"_s, u"R1"_s}, {}, u"1,2,0"_s, {}},
    {"part of a name, one match still listed", Member::Radiologist, u"BRIEN"_s, Asked::PickList,
     u"Doctors"_s, {u"R3"_s}, u"R3"_s, u"1,2,0,1"_s, u"R3"_s},
    {"a resident is no radiologist", Member::Radiologist, u"D1"_s, Asked::Message, {}, {}, {}, u"1,2"_s, {}},
    {"unknown radiologist", Member::Radiologist, u"XYZ"_s, Asked::Message, {}, {}, {}, u"1,2"_s, {}},
    {"a last name holding ß, typed in lower case", Member::Radiologist, u"großmann"_s, Asked::Nothing,
     {}, {}, {}, u"1"_s, u"R4"_s},
    {"a last name holding ñ, typed in lower case", Member::Radiologist, u"muñoz"_s, Asked::Nothing,
     {}, {}, {}, u"1"_s, u"R5"_s},
    {"resident by code", Member::Resident, u"D2"_s, Asked::Nothing, {}, {}, {}, u"4"_s, u"D2"_s},
    {"residents of one name, read again by the list mode", Member::Resident, u"GARCIA"_s, Asked::PickList,
     u"Resident Doctors"_s, {u"D2"_s, u"D1"_s}, u"D1"_s, u"4,6,5,5"_s, u"D1"_s},
    {"unknown resident", Member::Resident, u"R1"_s, Asked::Message, {}, {}, {}, u"4,6"_s, {}},
    {"cardiologist by code", Member::Cardio, u"C1"_s, Asked::Nothing, {}, {}, {}, u"8"_s, u"C1"_s},
    {"cardiologists of one name", Member::Cardio, u"LIM"_s, Asked::PickList,
     u"Doctors"_s, {u"C2"_s, u"C1"_s}, u"C2"_s, u"8,9,7,8"_s, u"C2"_s},
    {"cardiologists, cancelled", Member::Cardio, u"LIM"_s, Asked::PickList,
     u"Doctors"_s, {u"C2"_s, u"C1"_s}, {}, u"8,9,7"_s, {}},
    {"unknown cardiologist", Member::Cardio, u"V1"_s, Asked::Message, {}, {}, {}, u"8,9"_s, {}},
    {"one vascular doctor of that last name", Member::Vascular, u"LIM"_s, Asked::Nothing, {}, {}, {}, u"11"_s, u"C2"_s},
    {"vascular doctors by part of a name", Member::Vascular, u"I"_s, Asked::PickList,
     u"Doctors"_s, {u"V1"_s, u"C2"_s}, u"V1"_s, u"11,12,10,11"_s, u"V1"_s},
    {"unknown vascular doctor", Member::Vascular, u"C1"_s, Asked::Message, {}, {}, {}, u"11,12"_s, {}},
    {"resident class by code", Member::ResidentDoctors, u"D1"_s, Asked::Nothing, {}, {}, {}, u"1"_s, u"D1"_s},
    {"resident class, two of one name", Member::ResidentDoctors, u"GARCIA"_s, Asked::PickList,
     u"Resident Doctors"_s, {u"D2"_s, u"D1"_s}, u"D2"_s, u"1,2,0,1"_s, u"D2"_s},
    {"resident class, unknown", Member::ResidentDoctors, u"C1"_s, Asked::Message, {}, {}, {}, u"1,2"_s, {}},
    {"sonologist: the one Santos who is one", Member::Sonologist, u"SANTOS"_s, Asked::Nothing, {}, {}, {}, u"1"_s, u"R1"_s},
    {"sonologists by part of a name", Member::Sonologist, u"A"_s, Asked::PickList,
     u"Radiologists"_s, {u"S1"_s, u"R1"_s}, u"S1"_s, u"1,2,0,1"_s, u"S1"_s},
    {"sonologists, cancelled", Member::Sonologist, u"A"_s, Asked::PickList,
     u"Radiologists"_s, {u"S1"_s, u"R1"_s}, {}, u"1,2,0"_s, {}},
    {"a radiologist who is no sonologist", Member::Sonologist, u"R2"_s, Asked::Message, {}, {}, {}, u"1,2"_s, {}},
};
// clang-format on

class DoctorLookupTest : public testsupport::DbTest
{
protected:
    // The base class goes first because db() is needed for everything after it. setAppDb gives the
    // look-ups their connection, as they are passed none.
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        // Groups: radiologist, resident, cardiologist, vascular, sonologist.
        doctor(u"R1"_s, u"SANTOS"_s, u"MARIA"_s, u"CRUZ"_s, u"YNNNY"_s);
        // R2 shares the last name with R1 but is no sonologist, so SANTOS needs a pick list among
        // radiologists and is a unique match among sonologists.
        doctor(u"R2"_s, u"SANTOS"_s, u"ANTONIO"_s, u"LIM"_s, u"YNNNN"_s);
        // The name is stored with a back-tick for the apostrophe, and the middle name is null.
        doctor(u"R3"_s, u"O`BRIEN"_s, u"PATRICK"_s, QVariant(), u"YNNNN"_s);
        doctor(u"D1"_s, u"GARCIA"_s, u"LUIS"_s, u"PEREZ"_s, u"NYNNN"_s);
        doctor(u"D2"_s, u"GARCIA"_s, u"ANA"_s, u"RAMOS"_s, u"NYNNN"_s);
        doctor(u"C1"_s, u"LIM"_s, u"ROBERTO"_s, u"SY"_s, u"NNYNN"_s);
        // C2 belongs to two groups: LIM is ambiguous among cardiologists, where C1 matches too,
        // but unique among vascular doctors.
        doctor(u"C2"_s, u"LIM"_s, u"ELENA"_s, u"CRUZ"_s, u"NNYYN"_s);
        doctor(u"V1"_s, u"AQUINO"_s, u"MIGUEL"_s, u"LOPEZ"_s, u"NNNYN"_s);
        doctor(u"S1"_s, u"BAUTISTA"_s, u"GRACE"_s, u"ONG"_s, u"NNNNY"_s);
        // Stored with ß inside an upper-case name. Full upper-casing turns ß into SS, so a search
        // that did this to the typed text would look for GROSSMANN and miss the row.
        doctor(u"R4"_s, u"GROßMANN"_s, u"PETRA"_s, QVariant(), u"YNNNN"_s);
        doctor(u"R5"_s, u"MUÑOZ"_s, u"ELISA"_s, QVariant(), u"YNNNN"_s);
    }
    // The global pointer is cleared before the base class tears down, so it does not outlive the
    // database it points to.
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // The groups string holds one Y or N per flag column, in the order of the column list, and
    // must be five characters long: NNYYN sets Cardiologist and Vascular.
    void doctor(const QString &id,
                const QString &last,
                const QString &first,
                const QVariant &middle,
                const QString &groups)
    {
        db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName,"
                     u" MiddleName, Radiologist, Resident, Cardiologist, Vascular, Sonologist)"
                     u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {id,
                      last,
                      first,
                      middle,
                      groups.mid(0, 1),
                      groups.mid(1, 1),
                      groups.mid(2, 1),
                      groups.mid(3, 1),
                      groups.mid(4, 1)});
    }
};

TEST_P(DoctorLookupTest, EachGroupFindsPicksOrRefuses)
{
    for (const auto &c : kDoctorCases) {
        SCOPED_TRACE(c.name);
        // The recorder and both scripts must exist before lookUp runs, because the calls, messages
        // and pick list all occur inside it.
        RecordedProcedure recorded(procedureOf(c.member));
        PromptScript prompts;
        ModalScript modals;
        lookuptest::expectAsked(prompts, modals, c.asked, c.caption, c.typed, c.listed, c.picked);
        const Outcome o = lookUp(c.member, c.typed);
        EXPECT_EQ(o.found, !c.foundId.isEmpty());
        EXPECT_EQ(o.doctorId, c.foundId);
        // The first argument of each recorded call is the mode, joined by commas in call order.
        EXPECT_EQ(recorded.argumentTrail(0), c.modes);
        // Applies to the cases that end in a message; the others show none, and first() needs a
        // non-empty list.
        if (prompts.shown().size() == 1) {
            EXPECT_EQ(prompts.shown().first().icon(), forms::vbExclamation);
        }
    }
}

// One object is used throughout: after R3 is found, neither a text that matches nothing nor a
// cancelled pick list may overwrite its properties.
TEST_P(DoctorLookupTest, FoundDoctorFillsEveryPropertyAndAFailureKeepsThem)
{
    clsRadiologist lookup;
    ASSERT_TRUE(lookup.Validate(u"R3"_s));
    EXPECT_EQ(lookup.DoctorID(), u"R3"_s);
    EXPECT_EQ(lookup.LastName(), u"O`BRIEN"_s);
    EXPECT_EQ(lookup.FirstName(), u"PATRICK"_s);
    EXPECT_EQ(lookup.MiddleName(), QString()); // null
    PromptScript prompts;
    prompts.expect(kNotFound);
    EXPECT_FALSE(lookup.Validate(u"NOBODY"_s));
    EXPECT_EQ(lookup.DoctorID(), u"R3"_s);
    EXPECT_EQ(lookup.LastName(), u"O`BRIEN"_s);

    ModalScript modals;
    modals.on<frmSearch>([](frmSearch &w) { w.cmdCancel->click(); });
    EXPECT_FALSE(lookup.Validate(u"SANTOS"_s));
    EXPECT_EQ(lookup.DoctorID(), u"R3"_s);
}

TEST_P(DoctorLookupTest, TypedTextCannotChangeTheStatement)
{
    const int before = int(db().scalar(u"SELECT COUNT(*) FROM build_file.tbCoDoctor"_s).toInt());
    // An apostrophe is searched as the back-tick the names are stored with.
    clsRadiologist byName;
    EXPECT_TRUE(byName.Validate(u"O'BRIEN"_s));
    EXPECT_EQ(byName.DoctorID(), u"R3"_s);

    // The quotes would end a string literal if the text were pasted into the SQL. As LIKE
    // patterns, % would match every doctor and _1 would match R1, so finding nothing shows that
    // both are taken literally.
    for (const QString &hostile :
         {u"' OR '1'='1"_s, u"R1'; DELETE FROM build_file.tbCoDoctor; --"_s, u"%"_s, u"_1"_s}) {
        SCOPED_TRACE(hostile.toStdString());
        PromptScript prompts;
        prompts.expect(kNotFound);
        clsRadiologist lookup;
        EXPECT_FALSE(lookup.Validate(hostile));
    }
    // Counted after all the texts have run, so a DELETE carried out by one of them would show
    // here.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbCoDoctor"_s).toInt(), before);
}

TEST_P(DoctorLookupTest, APickedDoctorRemovedMeanwhileIsAnError)
{
    ModalScript modals;
    // The row goes after the list has been filled but before the pick, so R2 can still be chosen
    // and reading it back finds nothing. That raises db::Error instead of returning false, and
    // DoctorID stays empty.
    modals.on<frmSearch>([this](frmSearch &w) {
        db().execute(u"DELETE FROM build_file.tbCoDoctor WHERE DoctorID = 'R2'"_s);
        lookuptest::pick(w, u"R2"_s);
    });
    clsRadiologist lookup;
    EXPECT_THROW(lookup.Validate(u"SANTOS"_s), db::Error);
    EXPECT_EQ(lookup.DoctorID(), QString());
}

// TEST_P only defines the test bodies; they run once the suite is instantiated with its
// parameters.
RIS_INSTANTIATE_DB_TEST(DoctorLookupTest);

} // namespace

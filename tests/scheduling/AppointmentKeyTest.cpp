// The booked key of the appointment book on an older database: a book that
// already holds a patient booked twice at one time keeps both bookings through
// the upgrade and takes no third.
#include "database/Schema.h"
#include "database/procedures/MainWindowProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "scheduling/SchedulingData.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDate kDay(2026, 3, 10);
const QString kTaken = u"CRUZ, ANA already has an appointment on 03/10/2026 at 09:30 AM."_s;

SchedulingData::Appointment cruzAtHalfPastNine(const QString &employee)
{
    return {u"CRUZ, ANA"_s,
            u"ULTRASOUND"_s,
            u"DR. LIM"_s,
            kDay,
            u"09:30 AM"_s,
            u"0917"_s,
            employee,
            u"US"_s,
            {}};
}

class AppointmentKeyTest : public testsupport::EngineTest
{
};

TEST_P(AppointmentKeyTest, BookingsMadeTwiceBeforeTheKeyStayAndNoMoreAreTaken)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, 61);
    const QString insert = u"INSERT INTO radiology.tbUltraAppointment (RevenueID, PatientName,"
                           u" AppointmentDate, AppTime, Status) VALUES (?, ?, ?, ?, ?)"_s;
    const QDateTime day = kDay.startOfDay();
    const QVariant booked;
    for (const QVariantList &row :
         {QVariantList{u"US"_s, u"CRUZ, ANA"_s, day, u"09:30 AM"_s, booked},
          QVariantList{u"US"_s, u"CRUZ, ANA"_s, day, u"09:30 AM"_s, booked},
          QVariantList{u"US"_s, u"CRUZ, ANA"_s, day, u"09:30 AM"_s, u"R"_s},
          QVariantList{u"XR"_s, u"CRUZ, ANA"_s, day, u"09:30 AM"_s, booked},
          QVariantList{u"US"_s, u"GO, BEN"_s, day, u"09:30 AM"_s, booked}}) {
        c.execute(insert, row);
    }
    database::upgradeSchema(c);

    QStringList rows;
    for (const db::Row &r : c.select(u"SELECT PatientNo, RevenueID, COALESCE(Status, '') AS Status,"
                                     u" DuplicateOf FROM radiology.tbUltraAppointment"
                                     u" ORDER BY PatientNo"_s)) {
        rows << r[0].toText() + u' ' + r[1].toText() + u' ' + r[2].toText() + u' ' + r[3].toText();
    }
    EXPECT_EQ(rows,
              (QStringList{u"1 US  "_s, u"2 US  1"_s, u"3 US R "_s, u"4 XR  "_s, u"5 US  "_s}));
    EXPECT_EQ(SchedulingData::sectionAppointments(c, u"US"_s).size(), 3) << "both still booked";

    try {
        SchedulingData::saveAppointment(c, cruzAtHalfPastNine(u"E5"_s));
        ADD_FAILURE() << "a third booking at the taken time";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.description(), kTaken);
    }
    EXPECT_EQ(c.scalar(u"SELECT COUNT(*) FROM radiology.tbUltraAppointment"_s).toInt(), 5);
}

// One key on both engines: bookings written before the key, with a tab, a line
// break or white space at either end in the name, are keyed after the upgrade
// as the program keys a new booking, so the patient typed plainly is asked
// about their taken time on either engine; two such bookings of one patient at
// one time both stay booked, the later noting the earlier.
TEST_P(AppointmentKeyTest, OneAppointmentKeyOnBothEnginesForOlderBookings)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, 63);
    const QString insert = u"INSERT INTO radiology.tbUltraAppointment (RevenueID, PatientName,"
                           u" AppointmentDate, AppTime) VALUES ('US', ?, ?, ?)"_s;
    const QStringList names{
        u"Cruz,\tAna"_s, u"GO,\r\nBEN"_s, u"\tDizon, Carla\n"_s, u"YU, DAN"_s, u"Yu,\tDan"_s};
    for (const QString &name : names) {
        c.execute(insert,
                  {name,
                   kDay.startOfDay(),
                   name.startsWith(u"Y"_s, Qt::CaseInsensitive) ? u"10:00 AM"_s : u"09:30 AM"_s});
    }
    database::upgradeSchema(c);

    QStringList keys;
    QStringList expected;
    for (const db::Row &r : c.select(u"SELECT PatientName, PatientKey, DuplicateOf"
                                     u" FROM radiology.tbUltraAppointment ORDER BY PatientNo"_s)) {
        keys << r[u"PatientKey"_s].toText() + u' ' + r[u"DuplicateOf"_s].toText();
        expected << database::appointmentPatientKey(r[u"PatientName"_s].toText()) + u' '
                        + (r[u"PatientName"_s].toText() == u"Yu,\tDan"_s ? u"4"_s : QString());
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(keys,
              (QStringList{
                  u"CRUZ,ANA "_s, u"GO,BEN "_s, u"DIZON,CARLA "_s, u"YU,DAN "_s, u"YU,DAN 4"_s}));
    EXPECT_EQ(SchedulingData::sectionAppointments(c, u"US"_s).size(), 5) << "all still booked";

    for (const QString &typed : {u"CRUZ, ANA"_s, u"GO, BEN"_s, u"DIZON, CARLA"_s}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_TRUE(
            SchedulingData::patientTimeTaken(c, u"US"_s, typed, kDay, u"09:30 AM"_s, QString()));
        auto a = cruzAtHalfPastNine(u"E5"_s);
        a.patientName = typed;
        EXPECT_THROW(SchedulingData::saveAppointment(c, a), db::Error);
    }
    EXPECT_TRUE(SchedulingData::patientTimeTaken(c, u"US"_s, u"yu,dan"_s, kDay, u"10:00 AM"_s, {}));
}

// The appointment book names no patient record: its key is the patient's name
// written one way (capitals, one blank between words, none around a comma), so
// the same patient typed another way is still refused the taken time. Patient
// Scheduling keys on the hospital number, whatever visit number is typed.
TEST_P(AppointmentKeyTest, AppointmentKeyByPatientWrittenAnyWay)
{
    testsupport::TestDatabase fresh(GetParam(), false);
    db::Connection &c = fresh.connection();
    database::migrateSchema(c, 63);
    // Booked twice before the key compared names written one way.
    const QString insert = u"INSERT INTO radiology.tbUltraAppointment (RevenueID, PatientName,"
                           u" AppointmentDate, AppTime) VALUES ('US', ?, ?, '09:30 AM')"_s;
    c.execute(insert, {u"CRUZ, ANA"_s, kDay.startOfDay()});
    c.execute(insert, {u"Cruz,Ana"_s, kDay.startOfDay()});
    database::upgradeSchema(c);
    EXPECT_EQ(c.scalar(u"SELECT DuplicateOf FROM radiology.tbUltraAppointment"
                       u" WHERE PatientName = 'Cruz,Ana'"_s)
                  .toText(),
              u"1"_s);
    EXPECT_EQ(SchedulingData::sectionAppointments(c, u"US"_s).size(), 2) << "both still booked";

    struct Case
    {
        QString name;
        QString time;
        bool taken;
    };
    const Case cases[] = {
        {u"CRUZ,ANA"_s, u"09:30 AM"_s, true},
        {u"Cruz, Ana"_s, u"09:30 AM"_s, true},
        {u"CRUZ,  ANA"_s, u"09:30 AM"_s, true},
        {u" cruz , ana "_s, u"09:30 AM"_s, true},
        {u"CRUZ, ANA MARIE"_s, u"09:30 AM"_s, false},
        {u"Cruz, Ana"_s, u"10:00 AM"_s, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name.toStdString() + " " + k.time.toStdString());
        SchedulingData::Appointment a = cruzAtHalfPastNine(u"E5"_s);
        a.patientName = k.name;
        a.time = k.time;
        bool refused = false;
        try {
            SchedulingData::saveAppointment(c, a);
        } catch (const db::Error &e) {
            refused = e.description().contains(u"already has an appointment"_s);
        }
        EXPECT_EQ(refused, k.taken);
    }
    // An edit that renames another booking to the patient written another way.
    const QString other = c.scalar(u"SELECT PatientNo FROM radiology.tbUltraAppointment"
                                   u" WHERE PatientName = 'CRUZ, ANA MARIE'"_s)
                              .toText();
    SchedulingData::Appointment renamed = cruzAtHalfPastNine(u"E6"_s);
    renamed.patientName = u"cruz,ana"_s;
    renamed.number = other;
    EXPECT_THROW(SchedulingData::saveAppointment(c, renamed), db::Error);

    // Patient Scheduling: the same hospital number under another visit number
    // is the same patient.
    const auto book = [&c](const QString &visit) {
        c.call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
               {QString(),
                kDay,
                u"9:00:00 AM"_s,
                u"H-9"_s,
                visit,
                u"REFNNUM"_s,
                u"XR001"_s,
                u"E5"_s,
                u"XR"_s,
                u"D2"_s});
    };
    book(u"O-7B"_s);
    EXPECT_THROW(book(u"O-8C"_s), db::Error);
}

// Two patients of one name at one time: the second booking, which the desk
// said is another patient, is not asked about again when it is edited; when
// the booking that held the time is revoked or moved, the one beside it takes
// its place, so a further booking of that name at that time is asked about
// and refused, as the first was.
TEST_P(AppointmentKeyTest, SameNameBookingsAfterARevokeOrAMoveKeepTheTimeTaken)
{
    testsupport::TestDatabase fresh(GetParam(), false);
    db::Connection &c = fresh.connection();
    database::createSchema(c);
    const auto number = [&c](const QString &contact) {
        return c.scalar(u"SELECT PatientNo FROM radiology.tbUltraAppointment"
                        u" WHERE ContactNo = ?"_s,
                        {contact})
            .toText();
    };
    const auto asked = [&c](const QString &time, const QString &editing) {
        return SchedulingData::patientTimeTaken(
            c, u"US"_s, u"Cruz, Ana"_s, kDay, time, editing);
    };
    const auto book = [&c](const QString &contact, bool sameNameAsked, const QString &edited) {
        auto a = cruzAtHalfPastNine(u"E5"_s);
        a.contact = contact;
        a.sameNameAsked = sameNameAsked;
        a.number = edited;
        SchedulingData::saveAppointment(c, a);
    };
    book(u"first"_s, false, {});
    ASSERT_TRUE(asked(u"09:30 AM"_s, {}));
    book(u"second"_s, true, {});
    const QString first = number(u"first"_s);
    const QString second = number(u"second"_s);

    // The second booking edited twice: no question, and it stays booked.
    for (const QString &contact : {u"second, new phone"_s, u"second"_s}) {
        EXPECT_FALSE(asked(u"09:30 AM"_s, second)) << "asked again at an edit";
        book(contact, false, second);
    }
    EXPECT_EQ(SchedulingData::sectionAppointments(c, u"US"_s).size(), 2);

    // The first is revoked: the second now holds the time.
    ASSERT_TRUE(SchedulingData::setAppointmentStatus(c, u"R"_s, first));
    EXPECT_TRUE(asked(u"09:30 AM"_s, {})) << "the second still holds the patient's time";
    EXPECT_THROW(book(u"third"_s, false, {}), db::Error);
    book(u"third"_s, true, {});

    // The second moves to ten: the third takes its place at half past nine.
    auto moved = cruzAtHalfPastNine(u"E5"_s);
    moved.contact = u"second"_s;
    moved.time = u"10:00 AM"_s;
    moved.number = second;
    SchedulingData::saveAppointment(c, moved);
    EXPECT_TRUE(asked(u"09:30 AM"_s, {}));
    EXPECT_THROW(book(u"fourth"_s, false, {}), db::Error);
    EXPECT_TRUE(asked(u"10:00 AM"_s, {}));
    EXPECT_EQ(SchedulingData::sectionAppointments(c, u"US"_s).size(), 2);
}

// Names written before the key with a no-break space or another Unicode space
// are keyed on both engines as the program keys a new booking; a booking that
// stood beside one revoked since holds the time after the upgrade.
TEST_P(AppointmentKeyTest, OlderNamesWithAnyUnicodeSpaceAreKeyedAsTyped)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, 63);
    const QString insert = u"INSERT INTO radiology.tbUltraAppointment (RevenueID, PatientName,"
                           u" AppointmentDate, AppTime) VALUES ('US', ?, ?, ?)"_s;
    const QStringList names{u"CRUZ,\u00A0ANA"_s,
                            u"GO\u3000BEN"_s,
                            u"\u2007Dizon,\u202FCarla\u00A0"_s,
                            u"LIM, EVA"_s,
                            u"LIM,\u00A0EVA"_s};
    for (const QString &name : names) {
        c.execute(insert, {name, kDay.startOfDay(), u"09:30 AM"_s});
    }
    database::migrateSchema(c, 72);
    // At the older version the second LIM stood beside the first, which was
    // revoked later.
    c.execute(u"UPDATE radiology.tbUltraAppointment SET DuplicateOf = 4 WHERE PatientNo = 5"_s);
    c.execute(u"UPDATE radiology.tbUltraAppointment SET Status = 'R' WHERE PatientNo = 4"_s);
    database::upgradeSchema(c);

    QStringList keys;
    for (const db::Row &r : c.select(u"SELECT PatientName, PatientKey, DuplicateOf"
                                     u" FROM radiology.tbUltraAppointment ORDER BY PatientNo"_s)) {
        EXPECT_EQ(r[u"PatientKey"_s].toText(),
                  database::appointmentPatientKey(r[u"PatientName"_s].toText()));
        keys << r[u"PatientKey"_s].toText() + u' ' + r[u"DuplicateOf"_s].toText();
    }
    EXPECT_EQ(keys,
              (QStringList{u"CRUZ,ANA "_s,
                           u"GO BEN "_s,
                           u"DIZON,CARLA "_s,
                           u"LIM,EVA "_s,
                           u"LIM,EVA "_s}));
    for (const QString &typed :
         {u"CRUZ, ANA"_s, u"Go Ben"_s, u"DIZON, CARLA"_s, u"Lim, Eva"_s}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_TRUE(
            SchedulingData::patientTimeTaken(c, u"US"_s, typed, kDay, u"09:30 AM"_s, QString()));
        auto a = cruzAtHalfPastNine(u"E5"_s);
        a.patientName = typed;
        EXPECT_THROW(SchedulingData::saveAppointment(c, a), db::Error);
    }
}

RIS_INSTANTIATE_DB_TEST(AppointmentKeyTest);

} // namespace

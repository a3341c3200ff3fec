// The booked key of the appointment book on an older database: a book that
// already holds a patient booked twice at one time keeps both bookings through
// the upgrade and takes no third.
#include "database/Schema.h"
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

RIS_INSTANTIATE_DB_TEST(AppointmentKeyTest);

} // namespace

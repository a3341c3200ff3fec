// The schedules and the appointment book on the database: booking (typed date
// and time, the database's number, one booked schedule of a patient, exam and
// day, a booking all or nothing), the list and the main window's poll with one
// rule, cancelling by section and number, the request loader's days, two
// workstations booking at once; appointments added, found, replaced, marked.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "scheduling/SchedulingData.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// The pinned server day of every test connection.
const QDate kToday = testsupport::kPinnedNow.date();

// Checks the rules for schedules and for the appointment book by writing through the program's
// procedures and reading the tables back. Single schedules go in through book(), which calls the
// stored procedure, and bookings of several lines through SchedulingData::saveBooking. A refusal
// arrives as a db::Error, which refusal() turns into text that can be compared. Days are counted
// from the pinned server day, so expected texts such as 03/10 stay fixed. The two race tests work
// on connections opened at sharedLocation() and count outcomes there.
class ScheduleProceduresTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the fixture writes the sections through db().
        DbTest::SetUp();
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
    }

    // Books one exam of the out-patient H-9 (visit O-7B) in the section.
    void book(const QString &exam,
              const QVariant &day,
              const QVariant &time = u"9:00:00 AM"_s,
              const QString &section = u"XR"_s,
              const QString &hospNum = u"H-9"_s)
    {
        // The arguments go by position, so their order must match the procedure. The visit number
        // stays O-7B whatever hospNum is, so a case with another patient differs in the hospital
        // number alone. Day and time are variants so that a test can pass a typed value, a text or
        // nothing.
        db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
                  {QString(),
                   day,
                   time,
                   hospNum,
                   u"O-7B"_s,
                   u"REFNNUM"_s,
                   exam,
                   u"E5"_s,
                   section,
                   u"D2"_s});
    }
    // One text per row as exam, month/day and status, for example "XR02 03/10 S", in the order the
    // rows were numbered.
    QStringList statuses()
    {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT ExamCode, SchedDate, Status FROM radiology.tbRadioSchedule"
                         u" ORDER BY SequenceNum"_s)) {
            out << r[u"ExamCode"_s].toText() + u' '
                       + r[u"SchedDate"_s].toDateTime().date().toString(u"MM/dd"_s) + u' '
                       + r[u"Status"_s].toText();
        }
        return out;
    }
    // Reads by position, so the numbers passed in depend on the column order of the query behind
    // the rows.
    static QStringList column(const db::Rows &rows, int col)
    {
        QStringList out;
        for (const db::Row &r : rows) {
            out << r[col].toText();
        }
        return out;
    }
    // An empty result means the call was accepted, so comparing with QString() asserts success.
    // Exceptions other than db::Error pass through and fail the test.
    QString refusal(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const db::Error &e) {
            return e.description();
        }
        return {};
    }
};

TEST_P(ScheduleProceduresTest, ABookingIsNumberedByTheDatabaseWithItsTypedDateAndTime)
{
    // The same time of day once as a QTime and once as text; both must be stored as 14:30:00.
    book(u"XR01"_s, kToday, QTime(14, 30));
    book(u"XR02"_s, kToday, u"2:30:00 PM"_s);
    const auto rows = db().select(u"SELECT SequenceNum, SchedDate, SchedTime, Status, RefNum"
                                  u" FROM radiology.tbRadioSchedule ORDER BY SequenceNum"_s);
    ASSERT_EQ(rows.size(), 2);
    // Only the rising order is checked, since the database chooses the numbers themselves.
    EXPECT_LT(rows[0][u"SequenceNum"_s].toInt(), rows[1][u"SequenceNum"_s].toInt());
    for (const db::Row &r : rows) {
        // The date column holds midnight and the time has its own column, so a day can be selected
        // by comparing with the start of the next one.
        EXPECT_EQ(r[u"SchedDate"_s].toDateTime(), kToday.startOfDay());
        EXPECT_EQ(r[u"SchedTime"_s].toText(), u"14:30:00"_s);
        EXPECT_EQ(r[u"Status"_s].toText(), u"S"_s);
        EXPECT_EQ(r[u"RefNum"_s].toText(), u"REFNNUM"_s);
    }
    EXPECT_EQ(refusal([&] { book(u"XR03"_s, kToday, u"half past two"_s); }),
              u"The schedule time is no time of day."_s);
    // The time is valid here, so the null date alone causes the refusal.
    EXPECT_EQ(refusal([&] { book(u"XR03"_s, QVariant(), u"9:00 AM"_s); }),
              u"The schedule has no date."_s);
    // Still the two rows from the start: neither refused booking left anything behind.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioSchedule"_s).toInt(), 2);
}

// One booked schedule of a patient, exam and day in a section; a cancelled or
// processed one leaves the day free again.
TEST_P(ScheduleProceduresTest, APatientIsBookedForAnExamOnceADay)
{
    // The booking that the cases are measured against, made at the default 9:00.
    book(u"XR01"_s, kToday);
    const QString refused = u"The patient is already scheduled for exam XR01 on "_s
                            + kToday.toString(u"MM/dd/yyyy"_s) + u'.';
    struct Case
    {
        const char *name;
        QString exam;
        QDate day;
        QString section;
        QString hospNum;
        QString refusal;
    };
    // After the repeat, each case changes exactly one of day, exam, section and hospital number,
    // and each such change is enough for a second booking.
    const Case cases[] = {
        {"the same exam the same day", u"XR01"_s, kToday, u"XR"_s, u"H-9"_s, refused},
        {"another day", u"XR01"_s, kToday.addDays(7), u"XR"_s, u"H-9"_s, {}},
        {"another exam", u"XR02"_s, kToday, u"XR"_s, u"H-9"_s, {}},
        {"another section", u"XR01"_s, kToday, u"CT"_s, u"H-9"_s, {}},
        {"another patient", u"XR01"_s, kToday, u"XR"_s, u"H-10"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Booked at 10:00 against the 9:00 above: the repeat is refused all the same, so the time
        // of day does not make a schedule a different one.
        EXPECT_EQ(refusal([&] { book(c.exam, c.day, u"10:00 AM"_s, c.section, c.hospNum); }),
                  c.refusal);
    }
    // The upper bound on SchedDate keeps the update to today's row; the booking seven days ahead
    // has the same exam, section and patient and must stay booked.
    db().execute(u"UPDATE radiology.tbRadioSchedule SET Status = 'C'"
                 u" WHERE ExamCode = 'XR01' AND RevenueID = 'XR' AND HospNum = 'H-9'"
                 u" AND SchedDate < ?"_s,
                 {kToday.addDays(1).startOfDay()});
    EXPECT_EQ(refusal([&] { book(u"XR01"_s, kToday); }), QString()); // cancelled: free again
    // The filter on status S picks the row booked just above and leaves the cancelled one at C.
    db().execute(u"UPDATE radiology.tbRadioSchedule SET Status = 'X'"
                 u" WHERE Status = 'S' AND ExamCode = 'XR01' AND HospNum = 'H-9'"
                 u" AND RevenueID = 'XR' AND SchedDate < ?"_s,
                 {kToday.addDays(1).startOfDay()});
    EXPECT_EQ(refusal([&] { book(u"XR01"_s, kToday); }), QString()); // processed: free again
}

// A booking of several lines is saved whole or not at all.
TEST_P(ScheduleProceduresTest, ABookingWithARefusedLineSavesNothing)
{
    // Occupies the exam and day that the second line of the booking below asks for.
    book(u"XR02"_s, kToday.addDays(1));
    SchedulingData::Booking booking{u"H-9"_s, u"O-7B"_s, u"D2"_s, u"E5"_s, u"XR"_s, {}};
    // The acceptable line stands first on purpose. It can already have been written when the
    // second is refused, so its absence afterwards shows that it was undone; with the lines
    // swapped the test would prove less.
    booking.lines = {{u"XR01"_s, kToday.addDays(1), QTime(8, 0)},
                     {u"XR02"_s, kToday.addDays(1), QTime(9, 0)}};
    EXPECT_THROW(SchedulingData::saveBooking(db(), booking), db::Error);
    // The pinned day is March 9, so the day after it reads 03/10. Only the row booked beforehand
    // is there.
    EXPECT_EQ(statuses(), QStringList{u"XR02 03/10 S"_s});
    // Without the clashing line the same booking goes through, so nothing of the failed attempt
    // blocks XR01.
    booking.lines.removeLast();
    SchedulingData::saveBooking(db(), booking);
    EXPECT_EQ(statuses(), (QStringList{u"XR02 03/10 S"_s, u"XR01 03/10 S"_s}));
}

// The list orders a day by the time of day (the afternoon after the morning),
// and the main window's poll sees exactly the rows the list shows for today.
TEST_P(ScheduleProceduresTest, TheListAndThePollFollowOneRule)
{
    // The afternoon is booked before the morning, so sorting by number and sorting by time give
    // different results.
    book(u"XR01"_s, kToday, u"2:00:00 PM"_s);
    book(u"XR02"_s, kToday, u"9:00:00 AM"_s);
    book(u"XR03"_s, kToday, u"11:00:00 AM"_s);
    // This row is out by its day, CT01 by its section and XR03 by its status, which leaves two
    // rows for the list.
    book(u"XR04"_s, kToday.addDays(1), u"8:00:00 AM"_s);
    book(u"CT01"_s, kToday, u"8:00:00 AM"_s, u"CT"_s);
    db().execute(u"UPDATE radiology.tbRadioSchedule SET Status = 'C' WHERE ExamCode = 'XR03'"_s);

    const auto list = SchedulingData::scheduleList(db(), u"XR"_s, kToday, kToday);
    // In the list, column 15 is the exam code, 2 the time and 9 the schedule number.
    EXPECT_EQ(column(list, 15), (QStringList{u"XR02"_s, u"XR01"_s}));
    EXPECT_EQ(column(list, 2), (QStringList{u"09:00:00"_s, u"14:00:00"_s}));
    // The section is passed with a trailing blank and must still match.
    const auto poll = db().call(u"RADIOLOGY..spRadio_GetTodaySchedule"_s, {u"XR "_s, kToday});
    QStringList polled;
    for (const db::Row &r : poll) {
        polled << r[u"SequenceNum"_s].toText();
    }
    // Compares numbers in sequence, so the poll has to agree with the list on the order as well as
    // on the rows.
    EXPECT_EQ(polled, column(list, 9));
    // XR04 is booked for one day ahead, so two days ahead the section has nothing and the poll
    // comes back empty.
    EXPECT_TRUE(db().call(u"RADIOLOGY..spRadio_GetTodaySchedule"_s, {u"XR"_s, kToday.addDays(2)})
                    .isEmpty());
}

TEST_P(ScheduleProceduresTest, CancelTakesTheRowOfItsOwnSectionAndNumber)
{
    book(u"XR01"_s, kToday);
    book(u"CT01"_s, kToday, u"9:00 AM"_s, u"CT"_s);
    // The exam code is enough to find the row because each exam is booked once in this test.
    const auto number = [this](const QString &exam) {
        return db()
            .scalar(u"SELECT SequenceNum FROM radiology.tbRadioSchedule WHERE ExamCode = ?"_s,
                    {exam})
            .toText();
    };
    struct Case
    {
        const char *name;
        QString section;
        QString number;
        bool cancelled;
    };
    // The cases share the rows and run in order: the last one expects false only because the one
    // before it has cancelled the row.
    const Case cases[] = {
        {"another section's number", u"XR"_s, number(u"CT01"_s), false},
        {"no number", u"XR"_s, u" "_s, false},
        {"the section's own row, with blanks around",
         u"XR"_s,
         u" "_s + number(u"XR01"_s) + u" "_s,
         true},
        {"the same row again", u"XR"_s, number(u"XR01"_s), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // False means that no row was changed; none of these cases raises an error.
        EXPECT_EQ(SchedulingData::cancelSchedule(db(), c.section, c.number), c.cancelled);
    }
    // CT01 is still booked although its number was tried from section XR.
    EXPECT_EQ(statuses(), (QStringList{u"XR01 03/09 C"_s, u"CT01 03/09 S"_s}));
}

// Request entry loads the visit's booked schedules of the section for today,
// each with its own number; a later day's waits for its day, and an earlier
// day's was missed and is not loaded as a charge line.
TEST_P(ScheduleProceduresTest, TheRequestLoaderTakesTodaysSchedules)
{
    // Apart from XR02, each booking is left out for one reason: a day already past, a day still to
    // come, or another section.
    book(u"XR01"_s, kToday.addDays(-1), u"3:00 PM"_s);
    book(u"XR02"_s, kToday, u"8:00 AM"_s);
    book(u"XR03"_s, kToday.addDays(7), u"8:00 AM"_s);
    book(u"CT01"_s, kToday, u"8:00 AM"_s, u"CT"_s);
    // The loader is asked by the visit number O-7B, not by the hospital number.
    const auto lines = db().call(u"RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs"_s,
                                 {u"O-7B"_s, u"0"_s, u"XR"_s});
    EXPECT_EQ(column(lines, 1), QStringList{u"XR02"_s});
    for (const db::Row &line : lines) {
        // RequestNum carries the schedule's own number, so looking it up must lead back to the
        // exam on the same line.
        EXPECT_EQ(db().scalar(u"SELECT ExamCode FROM radiology.tbRadioSchedule"
                              u" WHERE SequenceNum = ?"_s,
                              {line[u"RequestNum"_s].toText().toLongLong()})
                      .toText(),
                  line[1].toText());
    }
}

// Two desks book the same patient, exam and day at the same moment: one
// booking stands and the other desk is told.
TEST_P(ScheduleProceduresTest, TwoDesksBookingTheSameExamAtOnceLeaveOneBooking)
{
    const QString location = sharedLocation();
    // On SQLite the section is added at the shared location itself, because the set-up wrote its
    // sections through db().
    if (GetParam() == db::Engine::Sqlite) {
        auto c = db::Connection::open(location);
        testsupport::Fixture(*c).standardSection(u"XRAY"_s);
    }
    constexpr int kRounds = 20;
    // Atomic because both desks add to the counters from the callback while they run at the same
    // time.
    std::atomic<int> booked = 0;
    std::atomic<int> refused = 0;
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int which, int round) {
            // The desks differ only in the employee, which does not make a schedule a different
            // one, so the two bookings collide.
            SchedulingData::Booking booking{
                u"H-9"_s, u"O-7B"_s, u"D2"_s, which == 0 ? u"E5"_s : u"E6"_s, u"XR"_s, {}};
            // Each round moves on by a day, so the desks compete for a day that no earlier round
            // has used.
            booking.lines = {{u"XR01"_s, kToday.addDays(round), QTime(9, 0)}};
            try {
                SchedulingData::saveBooking(c, booking);
                ++booked;
            } catch (const db::Error &e) {
                // Only the refusal for a taken day counts as the expected outcome. Any other
                // database error is thrown on, so a failure of another kind can't pass for a
                // refusal.
                if (e.description().startsWith(u"The patient is already scheduled"_s)) {
                    ++refused;
                } else {
                    throw;
                }
            }
        }));
    // Twenty rounds with two desks make 40 attempts: 20 booked and 20 refused.
    EXPECT_EQ(booked.load(), kRounds);
    EXPECT_EQ(refused.load(), kRounds);
    // A fresh connection sees what was committed, not the state of either desk's connection.
    auto check = db::Connection::open(location);
    EXPECT_EQ(check->scalar(u"SELECT COUNT(*) FROM radiology.tbRadioSchedule"_s).toInt(), kRounds);
}

// The appointment book: added with the database's number, found by a part of
// the name whatever its case (a typed % is a percent sign), replaced by its
// number, and gone from both lists once marked.
TEST_P(ScheduleProceduresTest, AppointmentsAreAddedFoundReplacedAndMarked)
{
    // The last field, the appointment number, is empty, which makes the save add a row instead of
    // replacing one.
    SchedulingData::Appointment a{u"CRUZ, ANA"_s,
                                  u"ULTRASOUND"_s,
                                  u"DR. LIM"_s,
                                  kToday.addDays(2),
                                  u"09:30 AM"_s,
                                  u"0917"_s,
                                  u"E5"_s,
                                  u"US"_s,
                                  {}};
    SchedulingData::saveAppointment(db(), a);
    // The date and time stay the same; another patient may share them.
    a.patientName = u"GO, 100% BEN"_s;
    SchedulingData::saveAppointment(db(), a);
    // The same patient at the same time once more, accepted because the section differs.
    a.revenueID = u"XR"_s;
    SchedulingData::saveAppointment(db(), a);

    const auto names = [this](const QString &text) {
        QStringList out;
        // Searches section US only, so the row saved under XR never shows up in these lists.
        for (const db::Row &r : SchedulingData::searchAppointments(db(), text, u"US"_s)) {
            out << r[u"PatientName"_s].toText();
        }
        return out;
    };
    EXPECT_EQ(names(QString()), (QStringList{u"CRUZ, ANA"_s, u"GO, 100% BEN"_s}));
    EXPECT_EQ(names(u"ana"_s), QStringList{u"CRUZ, ANA"_s});
    EXPECT_EQ(names(u"0%"_s), QStringList{u"GO, 100% BEN"_s});
    EXPECT_EQ(names(u"X%"_s), QStringList());

    const auto shown = SchedulingData::sectionAppointments(db(), u"US"_s);
    ASSERT_EQ(shown.size(), 2);
    // The number as the database gave it; the edit and the marking below address the row by it.
    const QString cruz = shown[0][u"PatientNo"_s].toText();
    // The two readers name their columns differently: AppDate and Time here, AppointmentDate and
    // Recordedby in the search.
    EXPECT_EQ(shown[0][u"AppDate"_s].toDateTime().date(), kToday.addDays(2));
    EXPECT_EQ(shown[0][u"Time"_s].toText(), u"09:30 AM"_s);
    const auto found = SchedulingData::searchAppointments(db(), u"CRUZ"_s, u"US"_s);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0][u"Recordedby"_s].toText(), u"E5"_s);
    EXPECT_EQ(found[0][u"AppointmentDate"_s].toDateTime().date(), kToday.addDays(2));

    // The number of the first appointment in the last field turns this save into a replacement.
    SchedulingData::Appointment edited{u"CRUZ, ANA L"_s,
                                       u"ULTRASOUND KUB"_s,
                                       u"DR. LIM"_s,
                                       kToday.addDays(3),
                                       u"10:00 AM"_s,
                                       u"0917"_s,
                                       u"E6"_s,
                                       u"US"_s,
                                       cruz};
    SchedulingData::saveAppointment(db(), edited);
    // The edited appointment has moved from two days ahead to three, so it now comes after the
    // other one.
    EXPECT_EQ(names(QString()), (QStringList{u"GO, 100% BEN"_s, u"CRUZ, ANA L"_s}));
    // Two rows in US and one in XR: the edit has added none.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbUltraAppointment"_s).toInt(), 3);

    EXPECT_TRUE(SchedulingData::setAppointmentStatus(db(), u"P"_s, cruz));
    // Marked already: stays present, and the caller learns that nothing changed.
    EXPECT_FALSE(SchedulingData::setAppointmentStatus(db(), u"R"_s, cruz));
    EXPECT_EQ(db().scalar(u"SELECT Status FROM radiology.tbUltraAppointment WHERE PatientNo = ?"_s,
                          {cruz.toLongLong()})
                  .toText(),
              u"P"_s);
    EXPECT_EQ(names(QString()), QStringList{u"GO, 100% BEN"_s});
    // The marked row is gone here too, which leaves the one appointment still booked.
    EXPECT_EQ(SchedulingData::sectionAppointments(db(), u"US"_s).size(), 1);
    // A marked appointment is no longer replaced; a status other than P or R is refused.
    EXPECT_THROW(SchedulingData::saveAppointment(db(), edited), db::Error);
    // An unknown status raises an error, unlike the known status R above, which only returned
    // false for the same marked row.
    EXPECT_THROW(SchedulingData::setAppointmentStatus(db(), u"X"_s, cruz), db::Error);
}

// An appointment edited by another employee keeps who recorded it (the list's
// "Register By") and names who changed it, and when.
TEST_P(ScheduleProceduresTest, BookingDateAtSaveAnEditKeepsWhoRecordedTheAppointment)
{
    SchedulingData::Appointment a{u"CRUZ, ANA"_s,
                                  u"ULTRASOUND"_s,
                                  u"DR. LIM"_s,
                                  kToday.addDays(2),
                                  u"09:30 AM"_s,
                                  u"0917"_s,
                                  u"E5"_s,
                                  u"US"_s,
                                  {}};
    SchedulingData::saveAppointment(db(), a);
    // The save returns no number, so it is read back; the book holds a single row, so the first is
    // the right one.
    a.number = SchedulingData::sectionAppointments(db(), u"US"_s)
                   .first()[u"PatientNo"_s]
                   .toText();
    // With the number set, the save is an edit, and this employee goes to ChangedBy while
    // RecordedBy keeps E5.
    a.employee = u"E6"_s;
    a.time = u"10:00 AM"_s;
    SchedulingData::saveAppointment(db(), a);
    const auto row = db().first(u"SELECT RecordedBy, ChangedBy, ChangedAt, AppTime"
                                u" FROM radiology.tbUltraAppointment"_s);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[u"RecordedBy"_s].toText(), u"E5"_s) << "the recorder is kept";
    EXPECT_EQ((*row)[u"ChangedBy"_s].toText(), u"E6"_s);
    // An exact comparison works because the connection's clock is pinned.
    EXPECT_EQ((*row)[u"ChangedAt"_s].toDateTime(), testsupport::kPinnedNow);
    EXPECT_EQ((*row)[u"AppTime"_s].toText(), u"10:00 AM"_s);
    const auto listed = SchedulingData::searchAppointments(db(), u"CRUZ"_s, u"US"_s);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first()[u"Recordedby"_s].toText(), u"E5"_s);
}

// One length rule on both engines: a text longer than its column is refused
// by the save with a message naming the box, and nothing is stored; one that
// fits is stored whole.
TEST_P(ScheduleProceduresTest, TextLengthRuleOfTheAppointmentAndScheduleSaves)
{
    const QString seventy(70, u'7');
    struct Case
    {
        const char *name;
        // The saves are stored as functions so that they run inside refusal() in the loop, not
        // while the table is being built.
        std::function<void()> save;
        QString refusal; // empty: saved
    };
    // Only the name and the contact vary; the other fields are valid, so a refusal can come only
    // from those two.
    const auto appointment = [](const QString &name, const QString &contact) {
        return SchedulingData::Appointment{name,
                                           u"ULTRASOUND"_s,
                                           u"DR. LIM"_s,
                                           kToday.addDays(2),
                                           u"09:30 AM"_s,
                                           contact,
                                           u"E5"_s,
                                           u"US"_s,
                                           {}};
    };
    const auto booking = [](const QString &idNum) {
        // The visit number is the one value a case can make too long.
        SchedulingData::Booking b{u"H-9"_s, idNum, u"D2"_s, u"E5"_s, u"XR"_s, {}};
        b.lines.append({u"XR001"_s, kToday, QTime(9, 0)});
        return b;
    };
    // The limits are tried just past the edge with 101 against 100 and 21 against 20, and on the
    // edge with a contact of exactly 50, which is accepted.
    const Case cases[] = {
        {"contact of 70",
         [&] { SchedulingData::saveAppointment(db(), appointment(u"GO, BEN"_s, seventy)); },
         u"Contact No. takes at most 50 characters; 70 were entered."_s},
        {"contact of 50",
         [&] {
             SchedulingData::saveAppointment(db(), appointment(u"GO, BEN"_s, seventy.left(50)));
         },
         {}},
        {"name of 101",
         [&] { SchedulingData::saveAppointment(db(), appointment(QString(101, u'A'), {})); },
         u"Patient Name takes at most 100 characters; 101 were entered."_s},
        {"visit number of 21",
         [&] { SchedulingData::saveBooking(db(), booking(QString(21, u'9'))); },
         u"Adm/Hosp No takes at most 20 characters; 21 were entered."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(c.save), c.refusal);
    }
    // The one row is the contact of 50 characters; the refused saves stored nothing, not even a
    // shortened text.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbUltraAppointment"_s).toInt(), 1);
    // All 50 characters come back, so a text that fills its column is not cut.
    EXPECT_EQ(db().scalar(u"SELECT ContactNo FROM radiology.tbUltraAppointment"_s).toText(),
              seventy.left(50));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioSchedule"_s).toInt(), 0);
}

// Two desks book the same patient at the same date and time at one moment:
// one booking stands and the other desk is told.
TEST_P(ScheduleProceduresTest, TwoDesksBookingThePatientAtOneTimeLeaveOneBooking)
{
    const QString location = sharedLocation();
    constexpr int kRounds = 20;
    std::atomic<int> booked = 0;
    std::atomic<int> refused = 0;
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int which, int round) {
            // Both desks send an empty number, so each tries to add. The round shifts the date
            // while the time stays, which gives every round a free slot to compete for.
            SchedulingData::Appointment a{u"CRUZ, ANA"_s,
                                          u"ULTRASOUND"_s,
                                          u"DR. LIM"_s,
                                          kToday.addDays(round),
                                          u"09:30 AM"_s,
                                          u"0917"_s,
                                          which == 0 ? u"E5"_s : u"E6"_s,
                                          u"US"_s,
                                          {}};
            try {
                SchedulingData::saveAppointment(c, a);
                ++booked;
            } catch (const db::Error &e) {
                // Looks for the phrase inside the message, because the text begins with the
                // patient's name. Other errors are thrown on and not counted.
                if (e.description().contains(u"already has an appointment"_s)) {
                    ++refused;
                } else {
                    throw;
                }
            }
        }));
    // One booking and one refusal per round, so neither a double booking nor a round lost by both
    // desks would pass.
    EXPECT_EQ(booked.load(), kRounds);
    EXPECT_EQ(refused.load(), kRounds);
    auto check = db::Connection::open(location);
    // Counts the stored rows as well, since the counters only record what each desk was told.
    EXPECT_EQ(check->scalar(u"SELECT COUNT(*) FROM radiology.tbUltraAppointment"_s).toInt(),
              kRounds);
}

// Supplies the engine that GetParam() returns, which the schedule race uses to decide on its extra
// set-up.
RIS_INSTANTIATE_DB_TEST(ScheduleProceduresTest);

} // namespace

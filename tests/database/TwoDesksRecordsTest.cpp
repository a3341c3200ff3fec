// Two desks at every window that saves a record it loaded, played at the save
// each window calls, each desk on a workstation's connection of its own. Both
// load the record; one saves first. The other's save then writes nothing and
// names who saved, whether it comes after the first committed or while the
// first holds its save open; when the first changed nothing the other edits,
// the other's save goes through. (The windows that serve a thing, a ward
// request, a booking or a paid receipt's line, are played by two desks in the
// charge windows' own tests.)
#include "database/LoadedRecord.h"
#include "films/BorrowedFilms.h"
#include "films/FilmInventory.h"
#include "films/FilmsData.h"
#include "platform/db/Connection.h"
#include "scheduling/SchedulingData.h"
#include "settings/UserRightsData.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <array>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A window's record as the two desks load and save it: value is what a desk
// saves into the fields the window edits.
struct RecordWindow
{
    const char *name;
    // What this returns is handed to save as it is; it is the desk's proof of what it saw when the
    // window opened.
    std::function<database::LoadedRecord(db::Connection &)> load;
    // Throws database::StaleRecord when the record was changed since loaded was read. The acting
    // employee's code is what the other desk's refusal later names.
    std::function<void(db::Connection &,
                       const database::LoadedRecord &,
                       const QString &value,
                       const QString &acting)>
        save;
    // Reads the edited field straight from its table, so the check does not lean on the window's
    // own loading code.
    std::function<QString(db::Connection &)> stored;
    // Has to match what storeRecords leaves, because it is also the value the first desk saves
    // when it changes nothing.
    QString before; // the stored value both desks load
    // Differs from before and from secondValue, so the stored value alone tells whose save stands:
    // for films used they are 1, 3 and 5.
    QString firstValue;
    QString secondValue;
    // Whether the window can save its record unchanged (a lending or a
    // return always changes it).
    bool savesUnchanged = true;
};

// The employee whose rights are edited, kept apart from A901 and A900, the codes the two desks
// save under.
const QString kEmployee = u"E100"_s;

// Used both to store the booking and to save it again, so a desk's save differs from the stored
// one just in what it sets afterwards. The number is left unset here.
SchedulingData::Appointment bookedAppointment(const QString &employee)
{
    SchedulingData::Appointment a;
    a.patientName = u"DELA CRUZ, JUAN"_s;
    a.procedure = u"CHEST PA"_s;
    a.doctor = u"DR. LIM"_s;
    a.date = QDate(2026, 3, 10);
    a.time = u"09:30 AM"_s;
    a.contact = u"555-0101"_s;
    a.employee = employee;
    a.revenueID = u"XR"_s;
    return a;
}

// The highest number is the right one because storeRecords empties the table and books a single
// appointment.
QString appointmentNumber(db::Connection &c)
{
    return c.scalar(u"SELECT MAX(PatientNo) FROM radiology.tbUltraAppointment"_s).toText();
}

// The records the windows load, as stored before the desks open them.
void storeRecords(db::Connection &c)
{
    // Emptied before each round, or rows of the last one would count: old stock card rows would
    // add to the wasted films' sum, and an open lending would be found again. The stock card and
    // borrowing tables get no new rows, hence "0" and an empty string as those windows' before
    // values.
    for (const char16_t *table : {u"radiology.tbRadioUserRights",
                                  u"radiology.tbVerifyRights",
                                  u"radiology.tbXRRequest",
                                  u"radiology.tbRadioRequestFilms",
                                  u"inventory.tbInvStockCard",
                                  u"radiology.tbRadioBorrowedFilms",
                                  u"radiology.tbUltraAppointment"}) {
        // A table name cannot be bound as a parameter; these come from the fixed list above.
        c.execute(u"DELETE FROM "_s + QString::fromUtf16(table));
    }
    c.execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights,"
              u" RadioSectionID) VALUES (?, '|4', '|XR')"_s,
              {kEmployee});
    c.execute(u"INSERT INTO radiology.tbVerifyRights (EmployeeId, Access) VALUES (?, '|3')"_s,
              {kEmployee});
    // Film1 is the films-used window's starting value, and XR-1 is the request that all the film
    // windows share.
    c.execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, HospNum, IdNum,"
              u" LastName, FirstName, MiddleName, ItemID, Description, RefNum, Film1)"
              u" VALUES ('XR-1', 'XR', 'H100', 'A200', 'DELA CRUZ', 'JUAN', 'SANTOS', 'XR001',"
              u" 'CHEST PA', 'C-300', '1')"_s);
    // One row serves two windows: film inventory changes WastageCause and films released changes
    // FilmsReceivedBy. The two times, the codes and the flags equal what those windows' saves
    // pass, so saving the before value really leaves the row unchanged.
    c.execute(u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum, ExamCode,"
              u" FilmWaste1, WastageCause, RadTechCode, Location, DoneAt, FilmsReleased,"
              u" FilmsUserCode, FilmsReceivedBy, FilmOnly, ResultOnly, FilmResult)"
              u" VALUES (1, 'XR-1', 'XR001', ' 1', 'SCRATCHED', 'T1', 'QC', ?, ?, 'T1',"
              u" 'MARIA CRUZ', '1', '0', '0')"_s,
              {QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
               QDateTime(QDate(2026, 3, 3), QTime(10, 15, 30))});
    // Saved without a loaded record, which makes it a new booking. E5 is neither of the desks.
    SchedulingData::saveAppointment(c, bookedAppointment(u"E5"_s));
}

const RecordWindow kWindows[] = {
    {"user rights",
     [](db::Connection &c) { return UserRightsData::LoadedRights(c, kEmployee); },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
         // The section list "|XR" is the stored one, so the rights are the only field of the
         // record that changes.
         UserRightsData::SaveUserRights(c,
                                        loaded,
                                        kEmployee,
                                        value,
                                        u"|XR"_s,
                                        acting,
                                        u"XRAY"_s,
                                        UserRightsData::AuditText(kEmployee));
     },
     [](db::Connection &c) {
         return c
             .scalar(u"SELECT EmployeeRights FROM radiology.tbRadioUserRights"
                     u" WHERE EmployeeID = ?"_s,
                     {kEmployee})
             .toText();
     },
     u"|4"_s,
     u"|1|2"_s,
     u"|7"_s},
    {"verify rights",
     [](db::Connection &c) { return UserRightsData::LoadedVerify(c, kEmployee); },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
         UserRightsData::SaveVerify(
             c, loaded, kEmployee, value, acting, u"XRAY"_s, UserRightsData::AuditText(kEmployee));
     },
     [](db::Connection &c) {
         return c
             .scalar(u"SELECT Access FROM radiology.tbVerifyRights WHERE EmployeeId = ?"_s,
                     {kEmployee})
             .toText();
     },
     u"|3"_s,
     u"|1|2"_s,
     u"|7"_s},
    {"films used",
     [](db::Connection &c) { return films::LoadedFilmCounts(c, u"1"_s, u"XR-1"_s); },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
         // The value fills the first of eight counts and the rest become 0: "3" gives 3, 0, 0 and
         // so on. No stock is passed, so this round leaves wasted films out.
         films::SaveFilmCorrection(
             c, u"1"_s, u"XR-1"_s, loaded, acting, std::nullopt, std::array<int, 8>{value.toInt()});
     },
     [](db::Connection &c) {
         return c
             .scalar(u"SELECT TRIM(Film1) FROM radiology.tbXRRequest WHERE RequestNum = 'XR-1'"_s)
             .toText();
     },
     u"1"_s,
     u"3"_s,
     u"5"_s},
    {"films wasted",
     [](db::Connection &c) { return films::LoadedWastedFilms(c, u"XR-1"_s, u"XR"_s); },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
         // The value is the quantity for film "1", and "CC" with request XR-1 are what the stored
         // query below looks for. No used counts are passed here.
         films::FilmStock stock{u"CC"_s,
                                u"H100"_s,
                                u"A200"_s,
                                u"C-300"_s,
                                acting,
                                {{u"1"_s, value.toInt()}},
                                false,
                                u"XR"_s};
         films::SaveFilmCorrection(c, u"1"_s, u"XR-1"_s, loaded, acting, stock);
     },
     [](db::Connection &c) {
         // With no rows SUM is NULL, which COALESCE turns into 0 to match before. Going through a
         // double gives plain "2" however many decimals the engine returns.
         return QString::number(
             c.scalar(u"SELECT COALESCE(SUM(Quantity), 0) FROM inventory.tbInvStockCard"
                      u" WHERE TransType = 'CC' AND RequestNum = 'XR-1'"_s)
                 .toDouble());
     },
     u"0"_s,
     u"2"_s,
     u"1"_s},
    {"film inventory",
     [](db::Connection &c) { return films::LoadedSpoilage(c, u"1"_s, u"XR-1"_s, 8); },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
         // Everything but the remarks repeats the stored rows, with one film used and one spoiled
         // as in Film1 and FilmWaste1. The remarks are what the stored query finds in
         // WastageCause.
         films::FilmInventoryRecord record;
         record.gtype = u"1"_s;
         record.requestNum = u"XR-1"_s;
         record.code = u"XR001"_s;
         record.used = {1};
         record.spoiled = {1};
         record.remarks = value;
         record.employee = acting;
         record.location = u"QC"_s;
         record.radTech = u"T1"_s;
         record.doneAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
         // The used counts are the films-used row's; here the spoilage record
         // is what the desks change.
         films::SaveFilmInventory(c, record, {{}, loaded});
     },
     [](db::Connection &c) {
         return c
             .scalar(u"SELECT WastageCause FROM radiology.tbRadioRequestFilms"
                     u" WHERE RequestNum = 'XR-1'"_s)
             .toText();
     },
     u"SCRATCHED"_s,
     u"FOGGED"_s,
     u"TORN"_s},
    {"films released",
     [](db::Connection &c) { return films::LoadedRelease(c, u"1"_s, u"XR-1"_s); },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
         // The release time is the stored one to the second, and true, false, false repeat the
         // stored flags 1, 0, 0. Any difference there would turn the unchanged save into a change.
         films::SaveFilmsReleased(c,
                                  {u"1"_s,
                                   u"XR-1"_s,
                                   QDateTime(QDate(2026, 3, 3), QTime(10, 15, 30)),
                                   u"T1"_s,
                                   value,
                                   true,
                                   false,
                                   false},
                                  loaded,
                                  acting);
     },
     [](db::Connection &c) {
         return c
             .scalar(u"SELECT FilmsReceivedBy FROM radiology.tbRadioRequestFilms"
                     u" WHERE RequestNum = 'XR-1'"_s)
             .toText();
     },
     u"MARIA CRUZ"_s,
     u"JOSE CRUZ"_s,
     u"PEDRO CRUZ"_s},
    {"film borrowing",
     [](db::Connection &c) { return films::LoadedBorrowing(c, u"XR"_s, u"XR-1"_s); },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
         // Nothing is lent when the desks load, so both try to lend the same film. Such a save
         // adds a lending whatever its value, which is why this window skips the unchanged
         // meeting.
         films::BorrowSave save;
         save.revenueID = u"XR"_s;
         save.requestNum = u"XR-1"_s;
         save.name = value;
         save.location = u"WARD 3"_s;
         save.employee = acting;
         save.folderFlag = u"0"_s;
         films::SaveBorrowedFilm(c, save, loaded, u"XRAY"_s, u"A200"_s);
     },
     [](db::Connection &c) {
         // Only a lending not yet returned counts. Before the first save there is none, and the
         // text is empty.
         return c
             .scalar(u"SELECT BorrowedBy FROM radiology.tbRadioBorrowedFilms"
                     u" WHERE RequestNum = 'XR-1' AND ReturnedDate IS NULL"_s)
             .toText();
     },
     QString(),
     u"DR. LIM"_s,
     u"DR. TAN"_s,
     false},
    {"appointment",
     [](db::Connection &c) {
         // Only the loaded record is kept; the save builds the booking's fields afresh.
         return SchedulingData::appointmentToEdit(c, appointmentNumber(c)).loaded;
     },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
         // Only the time and the employee differ from the stored booking, and the number makes the
         // save an edit of it. An unchanged save still carries A901 in place of E5, so that
         // meeting also shows that another employee code alone does not refuse the second desk.
         SchedulingData::Appointment a = bookedAppointment(acting);
         a.time = value;
         a.number = appointmentNumber(c);
         SchedulingData::saveAppointment(c, a, loaded);
     },
     [](db::Connection &c) {
         // Needs no condition, because the table holds just the one appointment.
         return c.scalar(u"SELECT AppTime FROM radiology.tbUltraAppointment"_s).toText();
     },
     u"09:30 AM"_s,
     u"10:00 AM"_s,
     u"11:00 AM"_s},
};

// How the second desk meets the first desk's save.
enum class Meeting { AfterItCommitted, WhileItIsOpen, AfterAnUnchangedSave };

struct MeetingCase
{
    const char *name;
    Meeting meeting;
};

const MeetingCase kMeetings[] = {
    {"the second saves after the first committed", Meeting::AfterItCommitted},
    {"the second saves while the first holds its save open", Meeting::WhileItIsOpen},
    {"the first saved the record unchanged", Meeting::AfterAnUnchangedSave},
};

class TwoDesksRecordsTest : public testsupport::DbTest
{
protected:
    // The test opens several connections on sharedLocation(), so its database has to be one that
    // more than one connection can reach.
    bool shareable() const override { return true; }
};

TEST_P(TwoDesksRecordsTest, TwoDesksOnEveryWindowThatSavesALoadedRecord)
{
    const QString location = sharedLocation();
    // A connection for each desk, so that neither sees the other's work except through the
    // database.
    auto first = db::Connection::open(location);
    auto second = db::Connection::open(location);
    // The refusal shows the first desk's name as well as its code, so A901 needs a row here.
    first->execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                   u" Active) VALUES ('A901', 'Reyes', 'Ana', '1')"_s);
    testsupport::Fixture(*first).hospital(u"TEST"_s).standardSection(u"XRAY"_s);
    // Eight windows with three meetings each, less the one that film borrowing skips, make 23
    // rounds.
    for (const RecordWindow &w : kWindows) {
        for (const MeetingCase &m : kMeetings) {
            if (m.meeting == Meeting::AfterAnUnchangedSave && !w.savesUnchanged) {
                continue;
            }
            SCOPED_TRACE(std::string(w.name) + ": " + m.name);
            // Has to come before both loads, as the last round left a changed record.
            storeRecords(*first);
            // Both desks load before either saves. If the second loaded after the first's save, it
            // would hold the new values and nothing would be stale.
            const database::LoadedRecord atFirst = w.load(*first);
            const database::LoadedRecord atSecond = w.load(*second);
            const QString firstValue
                = m.meeting == Meeting::AfterAnUnchangedSave ? w.before : w.firstValue;
            // Both stay empty unless the second save is refused, which is how the checks below
            // tell a refusal from a save that went through.
            QString refusedBy;
            QString refusal;
            // Takes its connection as an argument because one meeting runs it on the second desk's
            // connection and the other inside saveWhileAnotherHolds. Only StaleRecord is caught,
            // so another error is not mistaken for a refusal.
            const auto secondSaves = [&](db::Connection &c) {
                try {
                    w.save(c, atSecond, w.secondValue, u"A900"_s);
                } catch (const database::StaleRecord &stale) {
                    refusedBy = stale.changedBy();
                    refusal = stale.description();
                }
            };
            if (m.meeting == Meeting::WhileItIsOpen) {
                // Fatal, because the checks below mean nothing if the two saves did not meet as
                // intended.
                ASSERT_TRUE(testsupport::saveWhileAnotherHolds(
                    location,
                    [&](db::Connection &c) { w.save(c, atFirst, firstValue, u"A901"_s); },
                    secondSaves));
            } else {
                // Not wrapped in a catch: the first desk's save must go through in every meeting,
                // and an exception here fails the test.
                w.save(*first, atFirst, firstValue, u"A901"_s);
                secondSaves(*second);
            }
            // For films used, the first desk saves 1 over 1 and the second's 5 is then stored with
            // no refusal. In the other meetings the first stores 3, the second's 5 is refused, and
            // 3 stays.
            if (m.meeting == Meeting::AfterAnUnchangedSave) {
                EXPECT_EQ(refusal, QString());
                EXPECT_EQ(w.stored(*first), w.secondValue);
            } else {
                EXPECT_EQ(refusedBy, u"A901"_s);
                EXPECT_TRUE(refusal.contains(u"Reyes, Ana (A901) changed"_s))
                    << refusal.toStdString();
                // Naming the other desk is not enough; the field must still hold the first desk's
                // value, so the refused save wrote nothing over it.
                EXPECT_EQ(w.stored(*first), firstValue);
            }
        }
    }
}

RIS_INSTANTIATE_DB_TEST(TwoDesksRecordsTest);

} // namespace

// Two desks at every window that saves a record it loaded, played at the save
// each window calls, each desk on a workstation's connection of its own. Both
// load the record; one saves first. The other's save then writes nothing and
// names who saved, whether it comes after the first committed or while the
// first holds its save open; when the first changed nothing the other edits,
// the other's save goes through. (The windows that serve a thing, a ward
// request, a booking or a paid receipt's line, are played by two desks in the
// charge windows' own tests.)
#include "database/LoadedRecord.h"
#include "platform/db/Connection.h"
#include "settings/UserRightsData.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A window's record as the two desks load and save it: value is what a desk
// saves into the fields the window edits.
struct RecordWindow
{
    const char *name;
    std::function<database::LoadedRecord(db::Connection &)> load;
    std::function<void(db::Connection &,
                       const database::LoadedRecord &,
                       const QString &value,
                       const QString &acting)>
        save;
    std::function<QString(db::Connection &)> stored;
    QString before; // the stored value both desks load
};

const QString kEmployee = u"E100"_s;

const RecordWindow kWindows[] = {
    {"user rights",
     [](db::Connection &c) { return UserRightsData::LoadedRights(c, kEmployee); },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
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
     u"|4"_s},
    {"verify rights",
     [](db::Connection &c) { return UserRightsData::LoadedVerify(c, kEmployee); },
     [](db::Connection &c,
        const database::LoadedRecord &loaded,
        const QString &value,
        const QString &acting) {
         UserRightsData::SaveVerify(c,
                                    loaded,
                                    kEmployee,
                                    value,
                                    acting,
                                    u"XRAY"_s,
                                    UserRightsData::AuditText(kEmployee));
     },
     [](db::Connection &c) {
         return c
             .scalar(u"SELECT Access FROM radiology.tbVerifyRights WHERE EmployeeId = ?"_s,
                     {kEmployee})
             .toText();
     },
     u"|3"_s},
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
    bool shareable() const override { return true; }
};

TEST_P(TwoDesksRecordsTest, TwoDesksOnEveryWindowThatSavesALoadedRecord)
{
    const QString location = sharedLocation();
    auto first = db::Connection::open(location);
    auto second = db::Connection::open(location);
    first->execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                   u" Active) VALUES ('A901', 'Reyes', 'Ana', '1')"_s);
    for (const RecordWindow &w : kWindows) {
        for (const MeetingCase &m : kMeetings) {
            SCOPED_TRACE(std::string(w.name) + ": " + m.name);
            first->execute(u"DELETE FROM radiology.tbRadioUserRights"_s);
            first->execute(u"DELETE FROM radiology.tbVerifyRights"_s);
            first->execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights,"
                           u" RadioSectionID) VALUES (?, '|4', '|XR')"_s,
                           {kEmployee});
            first->execute(u"INSERT INTO radiology.tbVerifyRights (EmployeeId, Access)"
                           u" VALUES (?, '|3')"_s,
                           {kEmployee});
            const database::LoadedRecord atFirst = w.load(*first);
            const database::LoadedRecord atSecond = w.load(*second);
            const QString firstValue
                = m.meeting == Meeting::AfterAnUnchangedSave ? w.before : u"|1|2"_s;
            QString refusedBy;
            QString refusal;
            const auto secondSaves = [&](db::Connection &c) {
                try {
                    w.save(c, atSecond, u"|7"_s, u"A900"_s);
                } catch (const database::StaleRecord &stale) {
                    refusedBy = stale.changedBy();
                    refusal = stale.description();
                }
            };
            if (m.meeting == Meeting::WhileItIsOpen) {
                ASSERT_TRUE(testsupport::saveWhileAnotherHolds(
                    location,
                    [&](db::Connection &c) { w.save(c, atFirst, firstValue, u"A901"_s); },
                    secondSaves));
            } else {
                w.save(*first, atFirst, firstValue, u"A901"_s);
                secondSaves(*second);
            }
            if (m.meeting == Meeting::AfterAnUnchangedSave) {
                EXPECT_EQ(refusal, QString());
                EXPECT_EQ(w.stored(*first), u"|7"_s);
            } else {
                EXPECT_EQ(refusedBy, u"A901"_s);
                EXPECT_TRUE(refusal.contains(u"Reyes, Ana (A901) changed"_s))
                    << refusal.toStdString();
                EXPECT_EQ(w.stored(*first), firstValue);
            }
        }
    }
}

RIS_INSTANTIATE_DB_TEST(TwoDesksRecordsTest);

} // namespace

#include "database/demo/DemoRights.h"

#include "database/CodeList.h"
#include "platform/db/Connection.h"
#include "platform/devices/FingerprintSimulated.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The stored code list of numbered codes.
QString codeList(const QList<int> &rights)
{
    QStringList codes;
    for (const int right : rights) {
        codes << QString::number(right);
    }
    return codelist::write(codes);
}

} // namespace

void fillDemoRights(db::Connection &c)
{
    QList<int> everything;
    for (int right = 1; right <= 51; ++right) {
        everything << right;
    }
    const QList<std::pair<QString, QList<int>>> employees{
        {u"1001"_s, {1, 2, 3, 7, 15, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 32, 37, 40, 44}},
        {u"2001"_s, {4, 6, 9, 10, 36, 38, 39, 41, 50}},
        {u"9001"_s, everything},
    };
    for (const auto &[code, rights] : employees) {
        c.execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights,"
                  u" RadioSectionID) VALUES (?, ?, '')"_s,
                  {code, codeList(rights)});
    }
    // The sections an employee may be given are the demo's sections.
    c.execute(u"INSERT INTO radiology.tbRadioSection (RadioSectionID, RadioSection, departmentID,"
              u" Status) SELECT RevenueID, Description, DeptNum, 'A'"
              u" FROM radiology.tbRadiologyRevenues"_s);
    // The radiologist and the administrator verify the results of every section
    // (listed by section number).
    const QString everySection = codeList({1, 2, 3, 4, 5, 6, 7});
    for (const QString &code : {u"2001"_s, u"9001"_s}) {
        c.execute(u"INSERT INTO radiology.tbVerifyRights (EmployeeId, Access) VALUES (?, ?)"_s,
                  {code, everySection});
    }
    // The radiologist's right index finger, enrolled on the simulated reader
    // (the workstation setting [FINGERPRINT] READER=SIMULATED), for the
    // section that verifies by fingerprint.
    c.execute(u"INSERT INTO radiology.tbFingerPrint (Empnum, Finger, FingerPrint, Driver,"
              u" EnrolledOn) VALUES ('2001', 'RI', ?, ?, ?)"_s,
              {devices::FingerprintSimulated::printOf(demoRadiologistFinger()),
               QString::fromLatin1(devices::FingerprintSimulated::kDriver),
               c.serverDateTime()});
}

} // namespace database

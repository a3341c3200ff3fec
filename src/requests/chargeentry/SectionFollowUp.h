// SectionFollowUp: the sections of a save's lines when the section set-up
// handles the user's sections together, each line being saved under the
// section its revenue code belongs to. The option is read once, when the save
// begins, and the section of every code is worked out then, before the save's
// transaction: a code without one is reported there, and inside the
// transaction a line only switches to a section found beforehand, so no
// message waits on the clerk while the save holds the database.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace chargeentry {

class SectionFollowUp
{
public:
    // Reads the option (gUnifiedSections). When it is on, finds the section of
    // each revenue code among the employee's sections: a section's own code,
    // or the section a supply's or fee's department code names. For a code
    // with no revenue-code row it shows "There is no assigned DepartmentCode
    // for revenue '...' at build."; such a line stays in the section current
    // when it is reached. The connection must outlive the object. Throws
    // db::Error.
    SectionFollowUp(db::Connection &c,
                    const QString &employeeCode,
                    const QStringList &revenueCodes);

    // The option as it stood when the save began.
    bool on() const { return m_on; }

    // Makes the section of the line's revenue code current and loads its
    // set-up, when the option was on, the code differs from gRevenueID and its
    // section is not the current one. The option itself is not read again, so
    // a section whose set-up has it off does not stop the lines after it.
    // Gives true when it switched. Throws db::Error.
    bool follow(const QString &revenueCode);

private:
    struct Section
    {
        int entry = 0;     // of the employee's department list (all sections)
        QString revenueID; // the section's own code
    };

    db::Connection &m_connection;
    QString m_employeeCode;
    bool m_on = false;
    QHash<QString, Section> m_sections; // by the lines' revenue codes
};

} // namespace chargeentry

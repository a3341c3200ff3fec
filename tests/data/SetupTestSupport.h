// Rows and resets shared by the tests of the current section, the set-up
// options, the slip counters, the logs and the release flag.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {
class Connection;
}

namespace setuptest {

// Every program-wide value of these areas back to its start.
void resetDataGlobals();

// An employee of the password table whose department number gives the sections
// with that DeptNum.
void addEmployee(db::Connection &c, const QString &employeeCode, const QString &department);

// A section row (the slip counter ChargeSlipNum given, or null).
struct Section
{
    QString revenueId;
    int gtype = 1;
    QString form;
    QString deptNum;
    QString active = QStringLiteral("1");
    QVariant chargeSlipNum = 1;
    QString suffix = QStringLiteral("Z");
};
void addSection(db::Connection &c, const Section &s);

// A set-up row for the section: every flag "0", every text column empty, then
// the given columns set (a null QVariant stores null).
using Columns = QList<std::pair<QString, QVariant>>;
void addSetupRow(db::Connection &c, const QString &department, const Columns &columns = {});
// Sets columns of an existing set-up row.
void updateSetupRow(db::Connection &c, const QString &department, const Columns &columns);

// The flag columns of the set-up row.
const QStringList &setupFlagColumns();

} // namespace setuptest

// The data of the exam build window: the exam list, the rate row, the exam's
// extras and supply list, the machines, the default supply department of a
// section, and the save of one exam in one transaction.
#pragma once

#include "platform/db/Row.h"
#include "requests/chargeentry/BuildSupplies.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace ExamBuild {

// The site whose price list is read with fewer rate columns.
inline constexpr char16_t kShortRatesSite[] = u"BAXU";

// The exams of the section's price list, active or inactive ones, whose code
// begins with the text or whose name holds it (any case, wildcards literal).
db::Rows
ViewExams(db::Connection &c, const QString &revenueId, bool showInactive, const QString &search);

// The price-list columns the rate load reads at the site: every rate set A to
// I, or at the short-rates site rates A to H and reader fees A to E only.
QStringList RateColumns(const QString &siteCode);
// The price-list column behind rate box `box` (0 for A .. 8 for I) of the build
// type ("A", "B", "C", "D"; none shows the reader fees).
QString RateColumn(const QString &classification, int box);
// The exam's rate row with RateColumns(siteCode); none when the section's
// price list has no such exam.
std::optional<db::Row> RateRow(db::Connection &c,
                               const QString &siteCode,
                               const QString &revenueId,
                               const QString &examCode);
// An amount as a rate box shows it: "0" for none, else the shortest decimal.
QString AmountText(const db::Value &value);

// The machines as the machine list shows them: "MachineID-MachineName".
QStringList Machines(db::Connection &c);

// The exam's extras (quantity rule, supply flag, format, default film).
std::optional<db::Row> ExamExtras(db::Connection &c,
                                  const QString &sectionForm,
                                  const QString &revenueId,
                                  const QString &examCode);

// The exam's supply list (Radio_SaveBuildSupplies mode '0').
db::Rows Supplies(db::Connection &c, const QString &revenueId, const QString &examCode);

// The section's default stock department (RevenueID, Revenue) by the flag
// column of its form code; none for a form without one, or unless exactly one
// revenue code carries the flag.
std::optional<std::pair<QString, QString>> DefaultRevenue(db::Connection &c,
                                                          const QString &sectionForm);

// The stored price-list row of the exam as one text, to tell whether another
// workstation saved it since it was loaded; empty when there is none.
QString StoredRowStamp(db::Connection &c, const QString &revenueId, const QString &examCode);

// The films of a film group (Code, Description), by code.
db::Rows FilmsOfGroup(db::Connection &c, const QString &gtype);

// One exam as the window's boxes hold it.
struct ExamEntry
{
    QString revenueId;   // the current section
    QString sectionForm; // its form code: the charge master and the audit module
    QString examCode;    // "NEW" for an exam being added
    QString name;
    QString sectionId;
    // Boxes A to I; none: not written (boxes the rate load did not fill).
    std::array<std::optional<QString>, 9> rates;
    bool passRateI = true; // false at the short-rates site: 16 arguments
    QString status;        // "A" or "I"
    QString classification;
    QString formatId;
    QString filmCode;
    // Whether the default film is written; with the film option off the stored
    // one is kept.
    bool saveDefaultFilm = true;
    QString filmRevenueId;
    QString inventoryCode;
    QString locationId;
    bool openQuantity = false;
    QString maxQty;
    bool isSupply = false;
    QList<chargeentry::ExamSupplyLine> supplies;
    QString actingEmployee;
};

// Saves the exam in one transaction: its price-list row (a new exam takes the
// section's next code, and the open-quantity flag the charge windows lock the
// quantity by), its supply list, its name, status, exam rates, quantity rule
// and supply flag in the section's exam master, which the charge windows price
// and limit quantities from (a row is added when the master has none), its
// default film, and the audit row. loadedStamp: for an edited exam, the
// StoredRowStamp read at its load; a row changed since is refused. Returns the
// exam code saved under. Throws db::Error; nothing is written then.
QString
SaveExam(db::Connection &c, const ExamEntry &entry, const std::optional<QString> &loadedStamp);

} // namespace ExamBuild

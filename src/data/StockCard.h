// Postings of supply lines to the stock card through the drug-information
// component: an issue when a supply is charged, a return when its charge is
// cancelled or credited. A posting that fails raises to its caller, so the
// caller's transaction rolls back with it and no charge stands without its
// stock line.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace ModFunc {

// One supply line as the postings receive it.
struct StockCardLine
{
    QString InventoryCode; // the kind of stock ("CS", "PH", ...)
    QString HospNum;
    QString IdNum;
    QString ItemID;
    QString RefNum;
    double Quantity = 0; // negated by the callers of a return
    double Price = 0;    // likewise
    QString RequestedBy;
    QString LocationID;
    QString RoomID;
    // The request the line is for (an exam's build supplies name the exam's),
    // passed at position 21 of the issue and the return as the supply issue
    // passes its request; none when empty.
    QString RequestNum = {};
};

// The component's argument lists. An omitted optional argument is an invalid
// QVariant; numbers are doubles, the two fixed zeros small integers; the
// posting moment travels as a date and time (to the minute), never as text.

// 22 values: the issue, recorded as the acting employee's (the authorising
// administrator while the section's login option is on).
QVariantList StockCardIssueValues(const StockCardLine &line,
                                  const QDateTime &postedAt,
                                  const QString &actingEmployee);

// 31 values: the return by the signed-in employee, with the return's remark
// and number.
QVariantList StockCardReturnValues(const StockCardLine &line,
                                   const QString &ReturnRemark,
                                   double ReturnNumber,
                                   const QDateTime &postedAt,
                                   const QString &employee);

// 21 values: a pharmacy or central-supply issue ("CS" as the inventory code,
// whatever the line says) naming the section and the request.
QVariantList StockPharmaCSRValues(const StockCardLine &line,
                                  const QString &RevenueID,
                                  const QString &RequestNum,
                                  const QDateTime &postedAt,
                                  const QString &actingEmployee);

// 22 values: a physical-count adjustment of the item at the line's location,
// by the acting employee: transaction type "ADJ", entry kind "A" at 22. Its
// quantity is what the count found missing (the stock on hand less the count),
// negative when the count found more, so that like an issue it is taken off
// the stock on hand.
QVariantList StockCardAdjustmentValues(const StockCardLine &line,
                                       const QDateTime &postedAt,
                                       const QString &actingEmployee);

// The postings through the drug-information component (gDrugInfo). Each throws
// db::Error when the component was not created or refuses the line, so that
// the caller's transaction rolls back with it.

// The issue at the server's date and time, by the acting employee
// (ModFunc::ActingEmployeeCode).
void PostDrugStockCardIssue(const StockCardLine &line);
// The return at the workstation's date and time, by the signed-in employee.
void PostDrugStockCardReturn(const StockCardLine &line,
                             const QString &ReturnRemark,
                             double ReturnNumber);
// Hands the 21 values of StockPharmaCSRValues to the component, at the
// server's date and time, by the acting employee.
void PostStockPharmaCSRItem(const StockCardLine &line,
                            const QString &RevenueID,
                            const QString &RequestNum);

// The adjustment at the server's date and time, by the acting employee; the
// component moves the location's stock on hand with it.
void PostStockCardAdjustment(const StockCardLine &line);

} // namespace ModFunc

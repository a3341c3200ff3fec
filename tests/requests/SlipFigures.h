// What one save charged, as each document a clerk or the billing office reads
// shows it: the standing lines of the bill under the slip, the slip's own lines
// (the charge slip's and credit memo's procedure) and the ledgers' charges on
// the slip (the section's and the doctors' fees'). A charge window's test compares them with the total the
// window showed before Save.
#pragma once

#include "data/MoneyLines.h"
#include "database/procedures/AccountProcedures.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "data/ReportProviders.h"
#include "platform/reporting/Report.h"
#include "pricing/MarkUps.h"

#include <QDir>

#include <QString>
#include <QStringList>

namespace slipfigures {

struct Figures
{
    QString bill;
    QString slip;
    QString ledger;
    QStringList slipItems; // the items the slip lists, in order
};

// As the window's total box writes an amount ("540.00"); the sums are whole
// centavos, so the division is exact to the cent.
inline QString moneyText(qint64 units)
{
    return pricing::amountText(ris::Currency::fromUnits(units).toDouble());
}

// The figures of the slip charged to the visit (or admission) in the section.
inline Figures ofSlip(db::Connection &c,
                      const QString &slip,
                      const QString &idNum,
                      const QString &section,
                      bool inPatient)
{
    Figures f;
    const QString bill = inPatient ? QStringLiteral("billing.tbBillDailyBill")
                                   : QStringLiteral("billing.tbBillOPDailyOut");
    f.bill = moneyText(c.scalar(QStringLiteral("SELECT COALESCE(%1, 0) FROM %2 L"
                                               " WHERE L.RefNum = ? AND %3")
                                    .arg(reportdata::unitsSumOf(QStringLiteral("L.Amount")),
                                         bill,
                                         reportdata::standingLineCondition()),
                                {slip})
                           .toInt());

    qint64 listed = 0;
    for (const db::Row &r : c.call(QStringLiteral("RADIOLOGY..spRadio_LoadChargeSlip"),
                                   {section, slip})) {
        if (r[QStringLiteral("Status")].toText().trimmed().isEmpty()) {
            listed += database::moneyUnits(r[QStringLiteral("Amount")].variant());
            f.slipItems << r[QStringLiteral("ItemID")].toText().trimmed();
        }
    }
    f.slip = moneyText(listed);

    // The section's ledger and the doctors' fee ledgers (a fee is an account
    // of its own): the charges they hold on the slip.
    qint64 charged = 0;
    for (const QString &code : {section, QStringLiteral("MD"), QStringLiteral("RD")}) {
        c.call(QStringLiteral("RADIOLOGY..spRadio_Ledger"),
               {inPatient ? QStringLiteral("I") : QStringLiteral("O"),
                idNum,
                code,
                QStringLiteral("SLIPFIGURES")});
        for (const db::Row &r : database::preparedLedgerRows(c)) {
            if (r[QStringLiteral("RefNum")].toText().trimmed() == slip) {
                charged += database::moneyUnits(r[QStringLiteral("Charge")].variant())
                           - database::moneyUnits(r[QStringLiteral("Credit")].variant());
            }
        }
    }
    f.ledger = moneyText(charged);
    return f;
}

// The balance due of the statement of account of an admission or visit, as
// the program's template (in `reports`) gives it, in ten-thousandths.
inline qint64 statementOwed(db::Connection &c, const QString &idNum, const QString &reports)
{
    reportdata::registerReportProviders();
    auto report = reporting::Report::open(
        QDir(reports).filePath(QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.rpt")));
    report->setConnection(&c);
    for (reporting::ParameterField &p : report->parameterFields()) {
        p.addCurrentValue(p.name().compare(QStringLiteral("IdNum"), Qt::CaseInsensitive) == 0
                              ? QVariant(idNum)
                              : QVariant(QString()));
    }
    qint64 owed = 0;
    for (const db::Row &r : report->fetchRowsUnsorted()) {
        owed += database::moneyUnits(r[QStringLiteral("Amount")].variant());
    }
    return owed;
}

} // namespace slipfigures

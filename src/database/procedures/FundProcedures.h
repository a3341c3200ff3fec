// Procedures of the billing module's sponsor funds (PDAF/CDF): a patient's fund
// allocations and balances, the company payments posted against them and their
// reversal, and the check whether a registration has a fund company.
#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Connection;
class ProcedureRegistry;
} // namespace db

namespace database {

void registerFundProcedures(db::ProcedureRegistry &registry);

// A charge line whose company payments are reversed: the visit or admission,
// the slip, the revenue code and item it was posted under, and its request
// (null for a caller that names none: then every standing posting of the
// slip, revenue code and item).
struct FundLine
{
    QString idNum;
    QString refNum;
    QString revenueID;
    QString itemID;
    QVariant requestNum;
    QString userID;
    QString drCr = QStringLiteral("C");
};

// Reverses every posting of the line that still stands, each for its own
// amount back to the allocation it drew on, and marks it reversed; a line
// with nothing standing is left alone. The one reversal of fund postings:
// sp_PARS_CancelCompanyPayment, a credit memo and a fee that falls with its
// exam all go through it.
void reverseLinePostings(db::Connection &c, const FundLine &line);

} // namespace database

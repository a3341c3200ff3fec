// The data sources of the money templates (audits, income, gross income,
// out-patient charges, cancellations, receivables): each reads its amounts
// through the one money rule of data/MoneyLines.h and adds them up as Currency.
#pragma once

namespace reportdata {

// Registers radiology.moneyaudit, radiology.income, radiology.grossincome,
// radiology.opdcharges, radiology.cancellations, radiology.receivables,
// and radiology.patientledger.
void registerMoneyProviders();

} // namespace reportdata

// The data sources of the money templates (audits, income, gross income,
// out-patient charges, cancellations, receivables): each reads its amounts
// through the one money rule of data/MoneyLines.h and adds them up as Currency.
// The lists of cash assessments and the assessment slip name each line as it
// was charged, through the charged names the money reports read.
#pragma once

namespace reportdata {

// Registers radiology.moneyaudit, radiology.income, radiology.grossincome,
// radiology.opdcharges, radiology.cancellations, radiology.receivables,
// radiology.patientledger, billing.assessments and billing.assessmentslip.
void registerMoneyProviders();

} // namespace reportdata

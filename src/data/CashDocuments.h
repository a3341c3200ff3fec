// The cash documents' lines named as they were charged: a cash-assessment line
// by its doctor, its stock item, or the request that served it, through the
// charged names the money reports read (database/procedures/ChargedNames.h);
// the data sources of the documents that list such lines beside the money
// reports' own.
#pragma once

#include <QString>

namespace db {
class Row;
} // namespace db

namespace database {
class ChargedNames;
} // namespace database

namespace reportdata {

// The columns assessedName() reads, of a cash-assessment line A joined with
// assessedNameJoins().
const QString &assessedNameColumns();
const QString &assessedNameJoins();

// A cash-assessment line's name as it was charged: a doctor's fee by its
// doctor (after `feePrefix`), a supply by its stock item, an exam by the
// request that served it, else as the price list, the exam master or another
// request of the item name it, else its code. The row carries the columns of
// assessedNameColumns().
QString assessedName(database::ChargedNames &names, const db::Row &r, const QString &feePrefix);

// Registers billing.allassessments (every line of a section's assessments of a
// range, with its status), radiology.chargeslip (the lines of one charge slip
// or assessment), radiology.costcentreslip (the cost-centre slip's),
// radiology.requestform (the request form of the sites with their own),
// billing.assessmentform (an assessment's request form) and billing.quotation
// (a quotation's priced lines), billing.assessments (the paid or the unpaid
// lines of a section's assessments of a range) and billing.assessmentslip (an
// assessment's lines).
void registerCashDocumentProviders();

} // namespace reportdata

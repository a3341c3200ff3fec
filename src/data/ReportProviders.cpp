/*
 * Connects the data source names that report templates use to functions that return rows from the
 * connection they are given. Most entries only read their parameters, through param or dateParam,
 * and pass them to a procedure wrapper in another module. The radiologist's patient list is worked
 * out here: one query reads the exams, the settled bill lines of each account are matched to them
 * by request number, and sums stay in whole ten-thousandths until a row is written. Registration
 * must come before a template asks for its data, and a missing date shows up only when the rows
 * are fetched.
 */
#include "data/ReportProviders.h"

#include "data/CashDocuments.h"
#include "data/FeeProviders.h"
#include "data/LogbookRows.h"
#include "data/MoneyLines.h"
#include "data/MoneyProviders.h"
#include "database/procedures/AccountProcedures.h"
#include "database/procedures/DailyReportProcedures.h"
#include "database/procedures/ReportProcedures.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace reportdata {

// Walks the parameters one by one because a direct look-up would respect case. If two names differ
// only in case, the first one met wins. A missing name gives an invalid QVariant, which callers
// using toString see as empty text.
QVariant param(const reporting::ProviderRequest &request, const QString &name)
{
    for (auto it = request.params.constBegin(); it != request.params.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            return it.value();
        }
    }
    return {};
}

// Only a missing parameter throws. One that is present but cannot be read as a date gives an
// invalid QDate, which goes on to the caller.
QDate dateParam(const reporting::ProviderRequest &request, const QString &name)
{
    const QVariant value = param(request, name);
    if (!value.isValid()) {
        throw std::runtime_error("The report has no parameter " + name.toStdString() + ".");
    }
    return value.toDate();
}

namespace {

// The daily census as the template prints it: grouped by exam section when
// GROUP is "2", else all requests in one group.
db::Rows dailyCensusRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QString kind = param(request, u"Kind"_s).toString();
    // Spaces around the value are ignored, and a missing GroupBy counts as not "2".
    const bool bySection = param(request, u"GroupBy"_s).toString().trimmed() == u"2";
    return database::preparedDailyCensus(
        c, kind, dateParam(request, u"ReportDate"_s), bySection);
}

// ---- the radiologist's patient list: what each exam cost and what was paid

qint64 units(const db::Value &v)
{
    return moneyUnits(v.variant());
}

double amount(qint64 units)
{
    return printedAmount(units);
}

// The section's exams of the range read by the doctor (every radiologist when
// none is given), grouped by radiologist, each with its gross charge, discount,
// net, what was paid, the balance and whether it was paid in full, in part or
// not at all.
db::Rows radiologistPatients(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QDate from = dateParam(request, u"FromDate"_s);
    const QDate to = dateParam(request, u"ToDate"_s);
    const QString doctor = param(request, u"DoctorCode"_s).toString().trimmed();
    const QString revenueId = param(request, u"RevenueID"_s).toString().trimmed();
    // The upper bound is the start of the day after ToDate and is exclusive, so a range of 5 March
    // to 5 March takes in exams at any hour of that day. Section and doctor are each bound twice,
    // once for the test for empty and once for the comparison, so the values must stay in the
    // order of the question marks. The left join keeps exams whose doctor is not found. Rows of
    // another line department, supplies and rows with swfin "C" are left out.
    const db::Rows exams = c.select(
        u"SELECT A.RequestNum, A.RefNum, A.IdNum, A.HospNum, A.RevenueID, A.PatientType,"
        u" A.TransDate, A.Description, A.Amount, COALESCE(A.RadCode, '') AS RadCode,"
        u" COALESCE(D.LastName || ', ' || D.FirstName, 'No radiologist') AS Radiologist,"
        u" COALESCE(A.LastName, '') || ', ' || COALESCE(A.FirstName, '') AS PatientName"
        u" FROM radiology.tbRadiologyRequests A"
        u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = A.RadCode"
        u" WHERE A.TransDate >= ? AND A.TransDate < ?"
        u" AND (COALESCE(?, '') = '' OR A.RevenueID = ?)"
        u" AND (COALESCE(?, '') = '' OR A.RadCode = ?)"
        u" AND COALESCE(A.LineDepartment, A.RevenueID) = A.RevenueID"
        u" AND COALESCE(A.issupply, '0') <> '1' AND COALESCE(A.swfin, '') <> 'C'"
        u" ORDER BY A.TransDate, A.RequestNum"_s,
        {from.startOfDay(), to.addDays(1).startOfDay(), revenueId, revenueId, doctor, doctor});
    // The settled lines of each account met, by admission or visit and section.
    QHash<std::pair<QString, QString>, QList<ChargeLine>> accounts;
    // The values given to out.add below must follow this column order.
    db::RowsBuilder out({u"RadCode"_s, u"Radiologist"_s, u"TransDate"_s, u"RequestNum"_s,
                         u"RefNum"_s, u"HospNum"_s, u"PatientName"_s, u"Description"_s,
                         u"Gross"_s, u"Discount"_s, u"Net"_s, u"Paid"_s, u"Balance"_s,
                         u"Payment"_s});
    for (const db::Row &r : exams) {
        const bool inPatient = r[u"PatientType"_s].toText().trimmed() == u"I";
        const std::pair key{r[u"IdNum"_s].toText(), r[u"RevenueID"_s].toText()};
        // The bill lines are fetched once for each account and section and then reused for its
        // other exams. An account without lines is remembered too, so it is not asked for again.
        auto it = accounts.find(key);
        if (it == accounts.end()) {
            it = accounts.insert(key, settledLines(c, key.first, key.second, inPatient));
        }
        ChargeLine total;
        // Kept apart from the sums, so that an exam billed at zero stays at zero and does not fall
        // back to the request's own price.
        bool charged = false;
        for (const ChargeLine &line : it.value()) {
            // A request may have several exam lines, which are added up. Lines that are not exams,
            // or that belong to another request, do not count here.
            if (line.exam && line.requestNum == r[u"RequestNum"_s].toText()) {
                total.gross += line.gross;
                total.discount += line.discount;
                total.paid += line.paid;
                charged = true;
            }
        }
        if (!charged) {
            // Not on the bill yet: the request's own price, nothing paid.
            total.gross = units(r[u"Amount"_s]);
        }
        const qint64 balance = total.net() - total.paid;
        // The order of the tests matters. A net of 800.00 with 300.00 paid leaves 5,000,000 units,
        // so it is "Partial"; with nothing paid it is "None". An exam discounted to zero has no
        // balance and counts as "Full" although nothing was paid, and so does an overpaid one.
        const QString payment = total.paid <= 0 && balance > 0 ? u"None"_s
                                : balance > 0                 ? u"Partial"_s
                                                              : u"Full"_s;
        // A backquote in a name is printed as an apostrophe, so O`Hara comes out as O'Hara.
        out.add({r[u"RadCode"_s].variant(),
                 r[u"Radiologist"_s].toText().replace(u'`', u'\''),
                 r[u"TransDate"_s].variant(),
                 r[u"RequestNum"_s].variant(),
                 r[u"RefNum"_s].variant(),
                 r[u"HospNum"_s].variant(),
                 r[u"PatientName"_s].toText().replace(u'`', u'\''),
                 r[u"Description"_s].variant(),
                 amount(total.gross),
                 amount(total.discount),
                 amount(total.net()),
                 amount(total.paid),
                 amount(balance),
                 payment});
    }
    return out.rows();
}

} // namespace

double printedAmount(qint64 units)
{
    return ris::Currency::fromUnits(units).toText().toDouble();
}

void registerReportProviders()
{
    // SOP.rpt: the SOP look-up with the section, the SOP code and the mode.
    reporting::registerProvider(u"radiology.sop"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &r) {
                                    // These three names are looked up exactly as spelled, case
                                    // included, unlike those read through param.
                                    return c.call(u"RADIOLOGY..spRadio_LoadSOP"_s,
                                                  {r.params.value(u"Section"_s),
                                                   r.params.value(u"SOPCode"_s),
                                                   r.params.value(u"Mode"_s)});
                                });
    // The wasted films the wastage procedure prepared, for the daily and
    // wastage templates.
    reporting::registerProvider(u"radiology.dailywaste"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &) {
                                    // The request is ignored: what prints is whatever was prepared
                                    // on this connection beforehand.
                                    return database::preparedWasteRows(c);
                                });
    // The section ledger the ledger procedure prepared.
    reporting::registerProvider(u"radiology.ledger"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &) {
                                    return database::preparedLedgerRows(c);
                                });
    // The statement of account and its hospital bill, by the account's rule.
    reporting::registerProvider(u"billing.statement"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &r) {
                                    // A missing IdNum is passed on as empty text and raises no
                                    // error here, unlike a missing date.
                                    return database::statementRows(
                                        c, param(r, u"IdNum"_s).toString());
                                });
    reporting::registerProvider(u"billing.hospitalbill"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &r) {
                                    return database::hospitalBillRows(
                                        c, param(r, u"IdNum"_s).toString());
                                });
    // Registered without a lambda because the function already has the signature of a provider.
    reporting::registerProvider(u"radiology.dailycensus"_s, dailyCensusRows);
    reporting::registerProvider(u"radiology.filmconsumption"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &r) {
                                    return database::preparedFilmConsumption(
                                        c, dateParam(r, u"ReportDate"_s));
                                });
    reporting::registerProvider(u"patient_data.census"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &r) {
                                    return database::preparedCensus(c,
                                                                    dateParam(r, u"CensusDate"_s));
                                });
    reporting::registerProvider(u"patient_data.dailydischarges"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &r) {
                                    return database::preparedDischarges(
                                        c, dateParam(r, u"ReportDate"_s));
                                });
    reporting::registerProvider(u"radiology.radiologistpatients"_s, radiologistPatients);
    // The money, cash document and fee providers register themselves through their own functions,
    // so one call to this function covers them as well.
    registerMoneyProviders();
    registerCashDocumentProviders();
    // LogbookReport.rpt and RadCardioLogbook.rpt: a section's logbook reads its own tables.
    reporting::registerProvider(u"radiology.logbook"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &r) {
                                    // Holds the request by reference, which is enough because it
                                    // is used only while this provider runs.
                                    const auto text = [&r](const QString &name) {
                                        return param(r, name).toString();
                                    };
                                    // The values fill the filter by position, so their order must
                                    // follow its fields. Missing text filters arrive empty, while
                                    // a missing date stops the report.
                                    return logbookRows(c,
                                                       {dateParam(r, u"FromDate"_s),
                                                        dateParam(r, u"ToDate"_s),
                                                        text(u"RevenueID"_s),
                                                        text(u"CompanyID"_s),
                                                        text(u"PatientType"_s)});
                                });
    registerFeeProviders();
}

} // namespace reportdata

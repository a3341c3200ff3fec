#include "data/ReportProviders.h"

#include "database/procedures/AccountProcedures.h"
#include "database/procedures/DailyReportProcedures.h"
#include "database/procedures/ReportProcedures.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace reportdata {

namespace {

// The value of a template parameter, its name matched without regard to case.
QVariant param(const reporting::ProviderRequest &request, const QString &name)
{
    for (auto it = request.params.constBegin(); it != request.params.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            return it.value();
        }
    }
    return {};
}

// A date parameter the provider cannot do without: a template lacking it is a
// fault of the template.
QDate dateParam(const reporting::ProviderRequest &request, const QString &name)
{
    const QVariant value = param(request, name);
    if (!value.isValid()) {
        throw std::runtime_error("The report has no parameter " + name.toStdString() + ".");
    }
    return value.toDate();
}

// The daily census as the template prints it: grouped by exam section when
// GROUP is "2", else all requests in one group.
db::Rows dailyCensusRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QString kind = param(request, u"Kind"_s).toString();
    const bool bySection = param(request, u"GroupBy"_s).toString().trimmed() == u"2";
    return database::preparedDailyCensus(
        c, kind, dateParam(request, u"ReportDate"_s), bySection);
}

} // namespace

void registerReportProviders()
{
    // SOP.rpt: the SOP look-up with the section, the SOP code and the mode.
    reporting::registerProvider(u"radiology.sop"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &r) {
                                    return c.call(u"RADIOLOGY..spRadio_LoadSOP"_s,
                                                  {r.params.value(u"Section"_s),
                                                   r.params.value(u"SOPCode"_s),
                                                   r.params.value(u"Mode"_s)});
                                });
    // The wasted films the wastage procedure prepared, for the daily and
    // wastage templates.
    reporting::registerProvider(u"radiology.dailywaste"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &) {
                                    return database::preparedWasteRows(c);
                                });
    // The section ledger the ledger procedure prepared.
    reporting::registerProvider(u"radiology.ledger"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &) {
                                    return database::preparedLedgerRows(c);
                                });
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
}

} // namespace reportdata

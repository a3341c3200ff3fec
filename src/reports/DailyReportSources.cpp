#include "reports/DailyReportSources.h"

#include "database/procedures/DailyReportProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/reporting/Report.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRangeProcedure.h"
#include "reports/frmDateRangeWithID.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// The date parameter a provider reads; a template without it is a template
// fault.
QDate dateParam(const reporting::ProviderRequest &request, const QString &name)
{
    for (auto it = request.params.constBegin(); it != request.params.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            return it.value().toDate();
        }
    }
    throw std::runtime_error("The report has no parameter " + name.toStdString() + ".");
}

QString textParam(const reporting::ProviderRequest &request, const QString &name)
{
    for (auto it = request.params.constBegin(); it != request.params.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            return it.value().toString();
        }
    }
    return {};
}

// The daily census as the template prints it: grouped by exam section when
// GROUP is "2", else all requests in one group.
db::Rows dailyCensusRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QString kind = textParam(request, u"Kind"_s);
    const bool bySection = textParam(request, u"GroupBy"_s).trimmed() == u"2";
    return database::preparedDailyCensus(
        c, kind, dateParam(request, u"ReportDate"_s), bySection);
}

} // namespace

void registerDailyReportWindows()
{
    forms::registerWindow(u"frmDaily"_s, [] { return std::make_unique<frmDaily>(); });
    forms::registerWindow(u"frmCensus"_s, [] { return std::make_unique<frmCensus>(); });
    forms::registerWindow(u"frmDateRangeProcedure"_s,
                          [] { return std::make_unique<frmDateRangeProcedure>(); });
    forms::registerWindow(u"frmDateRangeWithID"_s,
                          [] { return std::make_unique<frmDateRangeWithID>(); });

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

} // namespace reports

#include "support/ReportBench.h"

#include "platform/reporting/Report.h"

namespace bench {

std::shared_ptr<reporting::Report>
openReport(db::Connection &c, const QString &path, const QVariantList &values)
{
    auto report = reporting::Report::open(path);
    report->setConnection(&c);
    for (int i = 0; i < values.size(); ++i) {
        report->parameterFields()[i].addCurrentValue(values[i]);
    }
    return report;
}

QString typedDay(const QDate &day)
{
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace bench

#include "components/SharedClasses.h"

#include "data/ReportRunner.h"
#include "platform/db/Error.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace components {

void SharedClasses::OpenMainReport(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        throw db::Error(-1, u"TORVIKClasses.clsTORVIK"_s, u"No report was named."_s);
    }
    QVariantList values;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        values << arguments.at(i);
    }
    // Every report runs on the program's own connection over the department's
    // database, so UseDefaultDatabase has nothing left to choose.
    ModFunc::LoadAndShowReport(u"RADIOLOGY"_s,
                               arguments.first(),
                               QFileInfo(arguments.first()).completeBaseName(),
                               true,
                               values);
}

} // namespace components

/*
 * Composes the texts for message titles and logbook captions from the running application's name
 * and version and a small table of sections.
 */
#include "reports/ReportTitles.h"

#include <QCoreApplication>
#include <QList>
#include <QVersionNumber>

using namespace Qt::StringLiterals;

namespace reports {

QString programTitle()
{
    return QCoreApplication::applicationName();
}

QString versionedProgramTitle()
{
    // Further version segments are dropped, so "6.2.14" ends in "6.2"; text that is no version
    // gives "0.0".
    const QVersionNumber version
        = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return programTitle() + u' ' + QString::number(version.majorVersion()) + u'.'
           + QString::number(version.minorVersion());
}

QString logbookTitle(const QString &revId, const QString &patientType, const QString &sectionForm)
{
    struct Section
    {
        QString revId;
        QString name;
    };
    static const QList<Section> sections{
        {u"XR"_s, u"X-Ray"_s}, {u"CT"_s, u"CT-Scan"_s}, {u"US"_s, u"Ultrasound"_s}};
    // "US" with "I" gives "Ultrasound In Patient Logbook Report"; a lower-case "i" counts as
    // out-patient.
    for (const auto &section : sections) {
        if (section.revId == revId) {
            // The out-patient titles carry two blanks before "Out".
            return section.name
                   + (patientType == u"I" ? u" In Patient Logbook Report"_s
                                          : u"  Out Patient Logbook Report"_s);
        }
    }
    return sectionForm + u" Logbook Report"_s;
}

} // namespace reports

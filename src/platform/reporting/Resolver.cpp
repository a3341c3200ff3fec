// Template look-up inside the Reports folder.
#include "platform/reporting/Resolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace reporting {

namespace {

// Turns a template name into a file path in the Reports folder. resolveTemplate first refuses
// unsafe names by their text alone, then tries the customised copy before the standard one, and
// accepts a candidate only if it is a file whose real location lies inside the folder.
QString normalizedName(const QString &name)
{
    QString n = name;
    n.replace(u'\\', u'/');
    return n;
}

// A file that exists and whose real location is inside the folder.
bool insideAndPresent(const QString &folder, const QString &relative)
{
    const QFileInfo fi(QDir(folder).filePath(relative));
    if (!fi.isFile()) {
        return false;
    }
    // Canonical paths have links resolved. The added slash keeps a sibling such as "Reports2" from
    // matching "Reports".
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString real = fi.canonicalFilePath();
    return !root.isEmpty() && real.startsWith(root + u'/');
}

} // namespace

QString reportsFolder()
{
    const QString fromEnv = qEnvironmentVariable("RIS_REPORTS_DIR");
    QString folder = !fromEnv.isEmpty()
                         ? fromEnv
                         : QDir(QCoreApplication::applicationDirPath()).filePath(u"Reports"_s);
    // Stops at one character so that the root "/" survives.
    while (folder.size() > 1 && folder.endsWith(u'/')) {
        folder.chop(1);
    }
    return folder;
}

bool isSafeTemplateName(const QString &name)
{
    const QString n = normalizedName(name);
    // The second test catches drive letters such as "C:".
    if (n.isEmpty() || n.startsWith(u'/') || (n.size() > 1 && n[1] == u':')) {
        return false;
    }
    const auto parts = n.split(u'/');
    for (const auto &part : parts) {
        // Empty parts come from doubled or trailing separators.
        if (part.isEmpty() || part == u"." || part == u"..") {
            return false;
        }
    }
    return true;
}

Resolution resolveTemplate(const QString &name)
{
    if (!isSafeTemplateName(name)) {
        return {Resolution::Status::Refused, {}};
    }
    const QString folder = reportsFolder();
    const QString n = normalizedName(name);
    for (const QString &candidate : QStringList{u"customised/"_s + n, n}) {
        if (insideAndPresent(folder, candidate)) {
            return {Resolution::Status::Found, QDir(folder).filePath(candidate)};
        }
    }
    return {Resolution::Status::Missing, {}};
}

} // namespace reporting

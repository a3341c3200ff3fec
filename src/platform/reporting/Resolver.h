// Where report templates live: the Reports folder beside the program, with a
// "customised" sub-folder whose copy of a template wins over the standard one.
#pragma once

#include <QString>

namespace reporting {

// The Reports folder: RIS_REPORTS_DIR when set (tests), else "Reports" beside the
// program. Without a trailing separator.
QString reportsFolder();

struct Resolution
{
    enum class Status { Found, Missing, Refused };
    Status status = Status::Missing;
    QString path; // the file to open when Found
};

// Resolves a template name relative to the Reports folder ("SOP.rpt",
// "customised\\Income.rpt"; either separator). A name that is absolute, names a
// parent folder or leads outside the folder through a link is refused.
Resolution resolveTemplate(const QString &name);

// True when the name stays inside the Reports folder (no "..", not absolute).
bool isSafeTemplateName(const QString &name);

} // namespace reporting

// The procedures result entry reads with: the saved result and its text, the
// request as a new result starts from, the history of the visit, the staff
// lists, the image viewer's address and the patient's age; and the section a
// section type names, with its checked tables.
#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class ProcedureRegistry;
} // namespace db

namespace database {

// The section of a section type (Gtype) or of a revenue code, with its tables
// checked against the schema and written "radiology.<table>".
struct ResultSection
{
    QString revenueID;
    QString requestTable;
    QString resultTable;
    QString historyTable;
    int gtype = 0;
    // tbResultMaster holds the results of several sections: its rows are keyed
    // by request number and revenue code.
    bool shared = false;

    // The condition that finds the request's result row (" RequestNum = ?",
    // with the revenue code in the shared table) and its values.
    QString whereKey(const QString &alias = {}) const;
    QVariantList keyArgs(const QString &requestNum) const;
};

// Throws db::Error when no section has the type or a table name is not one of
// the schema's.
ResultSection resultSectionOfType(db::Connection &c, int gtype, const QString &source);
ResultSection
resultSectionOfRevenue(db::Connection &c, const QString &revenueID, const QString &source);

void registerResultInquiryProcedures(db::ProcedureRegistry &registry);

} // namespace database

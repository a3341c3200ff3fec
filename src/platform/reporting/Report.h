// The report engine's report object: a loaded template with its database tables,
// typed parameter fields, summary texts and subreports, and what it renders to
// (pages for the preview and the printer, a PDF file, an .xlsx file).
#pragma once

#include "platform/reporting/Template.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QPrinter;

namespace db {
class Connection;
class Row;
using Rows = QList<Row>;
} // namespace db

namespace reporting {

class Document;

// A database table of a report, by its location "database.table" (a middle
// "dbo" part is accepted and ignored). Logging the table on chooses the database
// it reads on the program's own connection; no credential ever reaches a report.
class DatabaseTable
{
public:
    explicit DatabaseTable(const QString &location)
        : m_location(location)
    {}
    const QString &location() const { return m_location; }
    void setLocation(const QString &location) { m_location = location; }
    // Points the table at a database. Throws reporting::Error for a name that is
    // not one of the hospital's databases.
    void setLogOnInfo(const QString &database);
    const QString &logOnDatabase() const { return m_logOn; }
    // The name a query refers to it by: the last part of the location.
    QString alias() const;
    // "schema.table" for SQL text. Throws reporting::Error when the location is
    // not a known database followed by a plain table name.
    QString sqlName() const;

private:
    QString m_location;
    QString m_logOn;
};

// A parameter field of a template, in the template's order.
class ParameterField
{
public:
    explicit ParameterField(const ParamDef &def)
        : m_def(def)
    {}
    const QString &name() const { return m_def.name; }
    ParamType valueType() const { return m_def.type; }
    // The value-type numbers callers test: 10 date, 16 date-time, 6 number,
    // 7 integer, 9 Boolean, 12 text.
    int valueTypeCode() const;
    // Gives the field its value, kept as given. Throws reporting::Error, with a
    // text for the user, when the value does not read as the field's type.
    void addCurrentValue(const QVariant &value);
    void clearCurrentValue();
    bool hasCurrentValue() const { return m_has; }
    const QVariant &currentValue() const { return m_given; }
    // The value converted to the field's type (null without a value): what a
    // query binds.
    const QVariant &typedValue() const { return m_typed; }

private:
    ParamDef m_def;
    bool m_has = false;
    QVariant m_given;
    QVariant m_typed;
};

// Reads a date or date-time from a value: a QDate/QDateTime, or a text
// "MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", either with a time. nullopt otherwise.
std::optional<QDateTime> readDateTime(const QVariant &value);

// What a registered C++ data source receives.
struct ProviderRequest
{
    QString schema;                  // the database the report was logged on to
    QHash<QString, QVariant> params; // typed values by parameter name (null: none)
};
using Provider = std::function<db::Rows(db::Connection &, const ProviderRequest &)>;

// Registers a C++ data source that templates name with "provider NAME".
void registerProvider(const QString &name, Provider provider);

// The connection that reports run on when none was set on the report itself.
void setConnectionProvider(std::function<db::Connection &()> provider);

class Report
{
public:
    // Opens a template file. Throws reporting::Error when it cannot be read or parsed.
    static std::shared_ptr<Report> open(const QString &path);
    // A report from a parsed template (subreports, tests).
    explicit Report(std::shared_ptr<const TemplateDef> def, const QString &path = {});
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const TemplateDef &definition() const { return *m_def; }
    const QString &path() const { return m_path; }

    // The tables that logging on re-points, in the template's order.
    QList<DatabaseTable> &tables() { return m_tables; }
    QList<ParameterField> &parameterFields() { return m_params; }
    const QList<ParameterField> &parameterFields() const { return m_params; }
    // The field of that exact name. Throws reporting::Error when there is none.
    ParameterField &parameterField(const QString &name);

    // Summary texts that templates print as {title} and {comments}.
    void setTitle(const QString &title) { m_title = title; }
    const QString &title() const { return m_title; }
    void setComments(const QString &comments) { m_comments = comments; }
    const QString &comments() const { return m_comments; }
    // The user printed by {user}.
    void setUser(const QString &user) { m_user = user; }
    const QString &user() const { return m_user; }
    // The database a provider reads; set by logging the report on.
    void setDefaultSchema(const QString &schema) { m_schema = schema; }
    const QString &defaultSchema() const { return m_schema; }
    // The connection the data comes from; without one, the provider's.
    void setConnection(db::Connection *connection) { m_connection = connection; }
    db::Connection &connection() const;

    // The named subreport, which lives as long as this report. Throws
    // reporting::Error when the template has none of that name.
    Report &openSubreport(const QString &name);
    QStringList subreportNames() const;

    // Fetches the data and lays out the pages. Throws reporting::Error (a template
    // fault, a refused sort order) or db::Error (the query).
    std::shared_ptr<const Document> render();
    // The detail rows after sorting, as the spreadsheet export writes them.
    db::Rows fetchRows();
    // The rows as the query or provider returns them.
    db::Rows fetchRowsUnsorted();
    // A parameter's typed value by name (exact, else ignoring case); null when it
    // has none. Throws reporting::Error when the template declares no such name.
    QVariant paramValue(const QString &name) const;

    // Prints without a dialog on the default printer (promptUser false) or after
    // the print dialog (true), where the user may change the number of copies.
    // Returns false when the user cancelled the dialog.
    // Throws reporting::Error when there is no printer.
    bool printOut(bool promptUser, int copies = 1);
    // Prints on a printer the caller chose.
    void printTo(QPrinter &printer, int copies = 1);
    // Writes the whole report to a PDF file / the detail rows to an .xlsx file.
    // Throw reporting::Error when the file cannot be written.
    void exportPdf(const QString &path);
    void exportXlsx(const QString &path);

private:
    QString preparedQuery(QVariantList &args) const;

    std::shared_ptr<const TemplateDef> m_def;
    QString m_path;
    QList<DatabaseTable> m_tables;
    QList<DatabaseTable> m_fixedTables;
    QList<ParameterField> m_params;
    QString m_title;
    QString m_comments;
    QString m_user;
    QString m_schema;
    db::Connection *m_connection = nullptr;
    QHash<QString, std::shared_ptr<Report>> m_subreports;
};

} // namespace reporting

// The report object: tables, parameters, data and outputs.
#include "platform/reporting/Report.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Dialogs.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Layout.h"
#include "platform/reporting/Printing.h"
#include "platform/reporting/Xlsx.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace reporting {

namespace {

// Keys are lower-case names: registerProvider and fetchRowsUnsorted both lower the name first, so
// a template may spell its provider in any case.
QHash<QString, Provider> &providers()
{
    static QHash<QString, Provider> registry;
    return registry;
}

std::function<db::Connection &()> &connectionProvider()
{
    static std::function<db::Connection &()> provider;
    return provider;
}

// Table names go into the SQL as text because a placeholder can't stand for them. This check keeps
// out spaces, quotes, dots and a leading digit.
bool isPlainName(const QString &s)
{
    static const QRegularExpression re(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return re.match(s).hasMatch();
}

bool isKnownDatabase(const QString &name)
{
    return db::databaseNames().contains(name, Qt::CaseInsensitive);
}

// Each phrase carries its article because addCurrentValue puts it straight after "needs" in its
// message.
QString typeName(ParamType t)
{
    switch (t) {
    case ParamType::Text:
        return u"a text"_s;
    case ParamType::Number:
        return u"a number"_s;
    case ParamType::Integer:
        return u"a whole number"_s;
    case ParamType::Date:
        return u"a date"_s;
    case ParamType::DateTime:
        return u"a date and time"_s;
    case ParamType::Boolean:
        return u"True or False"_s;
    }
    return {};
}

// A digit can't start a name, so a colon before a number, as in 10:30, stays plain query text.
bool isParamStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'@';
}

bool isParamChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@';
}

} // namespace

// ---- database tables

void DatabaseTable::setLogOnInfo(const QString &database)
{
    // The check comes before the assignment, so a refused name leaves the earlier setting in
    // place.
    if (!isKnownDatabase(database)) {
        throw Error(u"\"%1\" is not a database of the hospital."_s.arg(database));
    }
    m_logOn = database;
}

// Takes the part after the last dot: "Main.dbo.Visits" gives "Visits", and a location without dots
// gives itself. Queries use this name in braces.
QString DatabaseTable::alias() const
{
    return m_location.section(u'.', -1);
}

// Drops a middle "dbo" and lowers the database part. If Main is a known database,
// "Main.dbo.Visits" and "Main.Visits" both become "main.Visits", while "Main.other.Visits" keeps
// three parts and throws.
QString DatabaseTable::sqlName() const
{
    QStringList parts = m_location.split(u'.');
    if (parts.size() == 3 && parts[1].compare(u"dbo"_s, Qt::CaseInsensitive) == 0) {
        parts.removeAt(1);
    }
    if (parts.size() != 2 || !isKnownDatabase(parts[0]) || !isPlainName(parts[1])) {
        throw Error(
            u"The report table \"%1\" is not a table of a hospital database."_s.arg(m_location));
    }
    return parts[0].toLower() + u'.' + parts[1];
}

// ---- parameter fields

int ParameterField::valueTypeCode() const
{
    switch (m_def.type) {
    case ParamType::Number:
        return 6;
    case ParamType::Integer:
        return 7;
    case ParamType::Boolean:
        return 9;
    case ParamType::Date:
        return 10;
    case ParamType::DateTime:
        return 16;
    case ParamType::Text:
        break;
    }
    return 12;
}

// Real date values are used directly, a plain date becoming the start of its day. Other values are
// read as text, which must match one date form joined to one time form in full; otherwise the
// result is nullopt.
std::optional<QDateTime> readDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate().isValid() ? std::optional(value.toDate().startOfDay()) : std::nullopt;
    }
    if (value.typeId() == QMetaType::QDateTime) {
        return value.toDateTime().isValid() ? std::optional(value.toDateTime()) : std::nullopt;
    }
    const QString text = value.toString().trimmed();
    static const QStringList kDateForms = {u"MM/dd/yyyy"_s, u"M/d/yyyy"_s, u"yyyy-MM-dd"_s};
    static const QStringList kTimeForms = {u""_s,
                                           u" hh:mm:ss"_s,
                                           u" h:mm:ss"_s,
                                           u" hh:mm"_s,
                                           u" h:mm:ss AP"_s,
                                           u" h:mm AP"_s,
                                           u" hh:mm:ss.zzz"_s,
                                           u"Thh:mm:ss"_s,
                                           u"Thh:mm:ss.zzz"_s};
    // The first combination that fits wins. Slashed dates are read month first, so "03/04/2024" is
    // March 4, and the empty time form gives midnight.
    for (const auto &d : kDateForms) {
        for (const auto &t : kTimeForms) {
            const QDateTime dt = QDateTime::fromString(text, d + t);
            if (dt.isValid()) {
                return dt;
            }
        }
    }
    return std::nullopt;
}

void ParameterField::addCurrentValue(const QVariant &value)
{
    // Only builds the error; the callers throw it. It quotes the value as it was given, before
    // trimming.
    auto refuse = [&] {
        return Error(u"The report parameter \"%1\" needs %2; \"%3\" is not one."_s.arg(
            m_def.name, typeName(m_def.type), value.toString()));
    };
    QVariant typed;
    const QString text = value.toString().trimmed();
    switch (m_def.type) {
    case ParamType::Text:
        // A date given to a text parameter is written month first, as the first form in
        // readDateTime, instead of in the variant's own ISO form.
        typed = value.typeId() == QMetaType::QDate ? value.toDate().toString(u"MM/dd/yyyy"_s)
                                                   : value.toString();
        break;
    case ParamType::Number:
    case ParamType::Integer: {
        const auto n = db::parseNumber(text);
        // A whole number may be written with a fraction of zero: 3.0 passes and is stored as the
        // integer 3, while 3.5 is refused.
        if (!n || (m_def.type == ParamType::Integer && std::floor(*n) != *n)) {
            throw refuse();
        }
        typed = m_def.type == ParamType::Integer ? QVariant(qint64(*n)) : QVariant(*n);
        break;
    }
    case ParamType::Date:
    case ParamType::DateTime: {
        if (value.isNull() || (value.typeId() == QMetaType::QString && text.isEmpty())) {
            break; // no date: a null the query can test
        }
        const auto dt = readDateTime(value);
        if (!dt) {
            throw refuse();
        }
        // A Date parameter drops the time of day: "03/04/2024 15:30" is kept as March 4 alone.
        typed = m_def.type == ParamType::Date ? QVariant(dt->date()) : QVariant(*dt);
        break;
    }
    case ParamType::Boolean: {
        const auto b = db::Value(value).toBoolean();
        if (!b) {
            throw refuse();
        }
        typed = *b;
        break;
    }
    }
    // The fields change only after the conversion has succeeded, so a refused value leaves the
    // previous one intact. A second accepted value replaces the first, and a blank date still
    // counts as given.
    m_given = value;
    m_typed = typed;
    m_has = true;
}

void ParameterField::clearCurrentValue()
{
    m_has = false;
    m_given = QVariant();
    m_typed = QVariant();
}

// ---- registries

void registerProvider(const QString &name, Provider provider)
{
    // Registering a name again, in any case, replaces the earlier provider.
    providers().insert(name.toLower(), std::move(provider));
}

void setConnectionProvider(std::function<db::Connection &()> provider)
{
    connectionProvider() = std::move(provider);
}

// ---- the report

std::shared_ptr<Report> Report::open(const QString &path)
{
    return std::make_shared<Report>(loadTemplateFile(path), path);
}

// The argument is moved into m_def, so the other initializers read the template through m_def.
// Members initialize in their declaration order, so m_def must stay declared ahead of those that
// use it.
Report::Report(std::shared_ptr<const TemplateDef> def, const QString &path)
    : m_def(std::move(def))
    , m_path(path)
    , m_title(m_def->title)
    , m_comments(m_def->comments)
    , m_schema(m_def->database)
{
    for (const auto &t : m_def->tables) {
        m_tables << DatabaseTable(t);
    }
    for (const auto &t : m_def->fixedTables) {
        m_fixedTables << DatabaseTable(t);
    }
    for (const auto &p : m_def->params) {
        m_params << ParameterField(p);
    }
}

Report::~Report() = default;

// Returns the report's own field, so values added through the reference reach the query. The name
// must match exactly here, whereas paramValue also accepts a different case.
ParameterField &Report::parameterField(const QString &name)
{
    for (auto &p : m_params) {
        if (p.name() == name) {
            return p;
        }
    }
    throw Error(u"The report %1 has no parameter \"%2\"."_s.arg(m_def->name, name));
}

// The report's own connection takes precedence. Otherwise the provider is asked on each call, so
// nothing is remembered here.
db::Connection &Report::connection() const
{
    if (m_connection) {
        return *m_connection;
    }
    if (connectionProvider()) {
        return connectionProvider()();
    }
    throw Error(u"The report %1 has no database connection."_s.arg(m_def->name));
}

// A subreport is built on first request and kept in m_subreports, so later calls return the same
// object with the parameter values already set on it.
Report &Report::openSubreport(const QString &name)
{
    if (auto it = m_subreports.find(name); it != m_subreports.end()) {
        return **it;
    }
    for (const auto &s : m_def->subreports) {
        if (s.name == name) {
            auto sub = std::make_shared<Report>(s.def, m_path);
            sub->m_connection = m_connection;
            // A subreport whose template names a database uses that one; otherwise it takes over
            // the parent's current schema.
            sub->m_schema = s.def->database.isEmpty() ? m_schema : s.def->database;
            m_subreports.insert(name, sub);
            return *sub;
        }
    }
    throw Error(u"The report %1 has no subreport \"%2\"."_s.arg(m_def->name, name));
}

QStringList Report::subreportNames() const
{
    QStringList names;
    for (const auto &s : m_def->subreports) {
        names << s.name;
    }
    return names;
}

// The exact spelling is tried over the whole list before case is ignored, so with "ID" and "id"
// both declared, each name finds its own parameter.
QVariant Report::paramValue(const QString &name) const
{
    for (const auto &p : m_params) {
        if (p.name() == name) {
            return p.typedValue();
        }
    }
    for (const auto &p : m_params) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) {
            return p.typedValue();
        }
    }
    throw Error(u"The report %1 names a parameter \"%2\" that it does not declare."_s.arg(
        m_def->name, name));
}

// Table names come from the report's own tables (checked names); values become
// bound placeholders, so no parameter text ever reaches the SQL.
QString Report::preparedQuery(QVariantList &args) const
{
    // One pass from left to right copies the text and swaps in tables and parameters. With Visits
    // located in Main, "{Visits} WHERE id = :id" becomes "main.Visits WHERE id = ?", and the value
    // of id is appended to args. Placeholders are matched by position, so args must grow in the
    // same order as the question marks.
    const QString &q = m_def->query;
    QString out;
    const int n = int(q.size());
    for (int i = 0; i < n;) {
        const QChar c = q[i];
        if (c == u'\'') {
            int j = i + 1;
            while (j < n) {
                // A doubled quote is an escaped quote inside the literal, so 'it''s :x' is copied
                // whole and its :x isn't taken for a parameter.
                if (q[j] == u'\'' && j + 1 < n && q[j + 1] == u'\'') {
                    j += 2;
                } else if (q[j] == u'\'') {
                    break;
                } else {
                    ++j;
                }
            }
            // For a literal that never closes, j is already n: the rest of the query is copied and
            // the loop ends.
            out += q.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && q[i + 1] == u'-') {
            // Comments are copied unread, so braces, quotes and colons in them have no effect. The
            // newline is left for the next round.
            const int end = q.indexOf(u'\n', i);
            const int stop = end < 0 ? n : end;
            out += q.mid(i, stop - i);
            i = stop;
        } else if (c == u'{') {
            const int close = q.indexOf(u'}', i);
            if (close < 0) {
                throw Error(u"The query of %1 has an unclosed \"{\"."_s.arg(m_def->name));
            }
            const QString alias = q.mid(i + 1, close - i - 1).trimmed();
            const DatabaseTable *found = nullptr;
            for (const auto *list : {&m_tables, &m_fixedTables}) {
                for (const auto &t : *list) {
                    if (t.alias().compare(alias, Qt::CaseInsensitive) == 0) {
                        found = &t;
                    }
                }
            }
            if (!found) {
                throw Error(
                    u"The query of %1 reads a table {%2} that the report does not declare."_s.arg(
                        m_def->name, alias));
            }
            out += found->sqlName();
            i = close + 1;
        } else if (c == u':' && i + 1 < n && q[i + 1] == u':') {
            // Both colons of a cast are consumed together. Copying just one would leave ":text" of
            // "::text" to be read as a parameter.
            out += u"::"_s;
            i += 2;
        } else if (c == u':' && i + 1 < n && isParamStart(q[i + 1])) {
            int j = i + 1;
            while (j < n && isParamChar(q[j])) {
                ++j;
            }
            // A parameter used twice adds its value twice, since each placeholder needs its own
            // entry.
            QVariant value = paramValue(q.mid(i + 1, j - i - 1));
            static const QString kNextDay = u".nextday"_s;
            if (q.mid(j, kNextDay.size()).compare(kNextDay, Qt::CaseInsensitive) == 0) {
                // The end of a day range: "< next day" takes in the whole last day.
                if (value.typeId() == QMetaType::QDate) {
                    value = value.toDate().addDays(1);
                } else if (value.typeId() == QMetaType::QDateTime) {
                    value = value.toDateTime().addDays(1);
                }
                // The suffix is dropped whatever the value's type, so a null date stays null and
                // ".nextday" stays out of the SQL. For a date of March 31, the bound value is
                // April 1.
                j += int(kNextDay.size());
            }
            args << value;
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// A provider named by the template takes precedence over its query. A template with neither yields
// no rows, not an error.
db::Rows Report::fetchRowsUnsorted()
{
    if (!m_def->provider.isEmpty()) {
        const auto it = providers().constFind(m_def->provider.toLower());
        if (it == providers().constEnd()) {
            throw Error(u"The report %1 names a data provider \"%2\" that the program lacks."_s.arg(
                m_def->name, m_def->provider));
        }
        ProviderRequest request;
        request.schema = m_schema;
        for (const auto &p : std::as_const(m_params)) {
            request.params.insert(p.name(), p.typedValue());
        }
        return (*it)(connection(), request);
    }
    if (m_def->query.trimmed().isEmpty()) {
        return {};
    }
    QVariantList args;
    // This call fills args, so it must finish before args is passed to select.
    const QString sql = preparedQuery(args);
    return connection().select(sql, args);
}

db::Rows Report::fetchRows()
{
    return sortedRows(*this, fetchRowsUnsorted());
}

// Nothing is cached: each call fetches the rows again, so every output shows the data and
// parameters of that moment.
std::shared_ptr<const Document> Report::render()
{
    return layoutReport(*this, fetchRows());
}

bool Report::printOut(bool promptUser, int copies)
{
    // Rendering comes first, so a bad parameter or failed query is reported before the user sees a
    // print dialog.
    const auto doc = render();
    std::unique_ptr<QPrinter> printer = defaultPrinter();
    if (!printer && promptUser) {
        // Without a default printer the dialog still needs a printer object to work on; a direct
        // print has nowhere to go and throws below.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    if (!printer) {
        throw Error(u"No printer is installed on this workstation."_s);
    }
    // Set before the dialog opens, because printPages reads the count back from the printer
    // afterwards, including any change made there. Zero or less becomes 1.
    printer->setCopyCount(std::max(1, copies));
    if (promptUser && !forms::printDialog(*printer)) {
        // False means that the user cancelled; failures are thrown instead.
        return false;
    }
    printPages(*doc, *printer);
    return true;
}

void Report::printTo(QPrinter &printer, int copies)
{
    const auto doc = render();
    // Overwrites the copy count that the caller's printer already had.
    printer.setCopyCount(std::max(1, copies));
    printPages(*doc, printer);
}

void Report::exportPdf(const QString &path)
{
    // The pages are laid out before the writer exists, so a failing report doesn't touch a file
    // already at that path.
    const auto doc = render();
    QPdfWriter writer(path);
    writer.setTitle(doc->title);
    writer.setCreator(programName());
    doc->paintAll(writer, 1);
}

void Report::exportXlsx(const QString &path)
{
    // The workbook is written from the sorted rows themselves, without laying out pages.
    writeXlsx(*this, fetchRows(), path);
}

} // namespace reporting

/*
 * Finds registered procedures by name and fits a caller's arguments to their parameters. The
 * registry keeps two hashes: "database.name" to the definition, and a bare name to the databases
 * that have it, so a call without a database can still be resolved. Adding and removing go through
 * the same key form as finding, and change both hashes together. Once a definition is found, bind
 * matches arguments to parameters by position, converts each and returns one value per parameter.
 * Bad registrations throw std::logic_error; bad calls throw Error with a number from
 * ErrorNumbers.h.
 */
#include "platform/db/Procedures.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace db {

namespace {

// Cuts after the last dot, for messages: "DB.dbo.spX" and "DB..spX" both give "spX". Case and
// brackets stay as registered, unlike in ProcedureRegistry::key.
QString bareName(const QString &registered)
{
    const qsizetype dot = registered.lastIndexOf(u'.');
    return dot < 0 ? registered : registered.mid(dot + 1);
}

QString typeWord(ParamType type)
{
    switch (type) {
    case ParamType::Integer:
        return u"a whole number"_s;
    case ParamType::Number:
        return u"a number"_s;
    case ParamType::DateTime:
        return u"a date"_s;
    case ParamType::Text:
        break;
    }
    return u"text"_s;
}

// Bool and ULongLong are left out because convert treats them apart: a Bool becomes 1 or 0 for an
// Integer and is refused for a Number, and a ULongLong may not fit a qint64.
bool isIntegerType(int typeId)
{
    return typeId == QMetaType::Int || typeId == QMetaType::UInt || typeId == QMetaType::LongLong
           || typeId == QMetaType::Short || typeId == QMetaType::UShort || typeId == QMetaType::Char
           || typeId == QMetaType::SChar || typeId == QMetaType::UChar;
}

bool isTextType(int typeId)
{
    return typeId == QMetaType::QString || typeId == QMetaType::QByteArray;
}

// The argument converted to the parameter's type; nullopt when the type refuses it.
std::optional<QVariant> convert(const QVariant &v, ParamType type)
{
    const Value value(v);
    // An accepted null is an engaged optional holding an invalid QVariant; nullopt means refusal.
    // Callers must test the optional, not the value in it.
    if (value.isNull()) {
        return QVariant();
    }
    const int typeId = v.typeId();
    switch (type) {
    case ParamType::Text:
        return QVariant(value.toText());
    case ParamType::Integer: {
        if (typeId == QMetaType::Bool) {
            return QVariant(qint64(v.toBool() ? 1 : 0));
        }
        if (isIntegerType(typeId)) {
            return QVariant(v.toLongLong());
        }
        if (typeId == QMetaType::ULongLong) {
            // 9223372036854775807 passes; one more is refused, as the cast would turn it negative.
            const qulonglong u = v.toULongLong();
            return u <= qulonglong(std::numeric_limits<qint64>::max())
                       ? std::optional<QVariant>(QVariant(qint64(u)))
                       : std::nullopt;
        }
        if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
            const double d = v.toDouble();
            // The upper bound is exclusive because the largest qint64, 2^63 - 1, has no exact
            // double, while -2^63 has one and is allowed. So 3.0 gives 3, and 3.5, NaN and 2^63
            // are refused before the cast, which is undefined out of range.
            if (!std::isfinite(d) || std::trunc(d) != d || d < -0x1p63 || d >= 0x1p63) {
                return std::nullopt;
            }
            return QVariant(qint64(d));
        }
        if (isTextType(typeId)) {
            const auto n = parseWholeNumber(value.toText());
            return n ? std::optional<QVariant>(QVariant(*n)) : std::nullopt;
        }
        return std::nullopt;
    }
    case ParamType::Number: {
        if (isIntegerType(typeId) || typeId == QMetaType::ULongLong) {
            return v;
        }
        if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
            return std::isfinite(v.toDouble()) ? std::optional<QVariant>(v) : std::nullopt;
        }
        if (isTextType(typeId)) {
            // Kept as text so a decimal travels exactly.
            const QString text = value.toText().trimmed();
            // parseNumber only judges here; its result is dropped and the trimmed text goes on, so
            // " 1.10 " arrives as "1.10" with its last zero.
            return parseNumber(text) ? std::optional<QVariant>(QVariant(text)) : std::nullopt;
        }
        return std::nullopt;
    }
    case ParamType::DateTime: {
        // Tested before toDateTime so that a number is refused whatever that conversion would make
        // of it.
        if (typeId != QMetaType::QDate && typeId != QMetaType::QDateTime && !isTextType(typeId)) {
            return std::nullopt;
        }
        const QDateTime moment = value.toDateTime();
        return moment.isValid() ? std::optional<QVariant>(QVariant(moment)) : std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

Args ProcedureDef::bind(const QVariantList &arguments) const
{
    const QString procedure = bareName(name);
    if (arguments.size() > qsizetype(params.size())) {
        throw Error(ris::kErrTooManyArguments,
                    procedure,
                    u"Procedure or function "_s + procedure
                        + u" has too many arguments specified."_s);
    }
    QVariantList values;
    values.reserve(qsizetype(params.size()));
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Param &p = params[i];
        // Arguments are positional, so only trailing ones can be left out. A null that is passed
        // counts as given and stays null instead of taking the fallback. The fallback skips
        // convert, so it must be declared in the parameter's own form.
        if (qsizetype(i) >= arguments.size()) {
            if (!p.optional) {
                throw Error(ris::kErrMissingArgument,
                            procedure,
                            u"Procedure or function '"_s + procedure + u"' expects parameter '"_s
                                + p.name + u"', which was not supplied."_s);
            }
            values.append(p.fallback);
            continue;
        }
        const auto converted = convert(arguments.at(qsizetype(i)), p.type);
        if (!converted) {
            // The value itself stays out of the message: it may be a patient's.
            throw Error(ris::kErrConversionFailed,
                        procedure,
                        u"Error converting the argument of parameter '"_s + p.name + u"' of "_s
                            + procedure + u" to "_s + typeWord(p.type) + u'.');
        }
        values.append(*converted);
    }
    // With three parameters and two arguments, count() is 3 and given() is 2.
    return Args(std::move(values), int(arguments.size()));
}

ProcedureRegistry &ProcedureRegistry::instance()
{
    static ProcedureRegistry registry;
    return registry;
}

ProcedureRegistry::Key ProcedureRegistry::key(const QString &name)
{
    const QString t = name.trimmed();
    const qsizetype dot = t.lastIndexOf(u'.');
    QString bare = dot < 0 ? t : t.mid(dot + 1);
    if (bare.startsWith(u'[') && bare.endsWith(u']')) {
        bare = bare.mid(1, bare.size() - 2);
    }
    QString database;
    // The database ends at the first dot and the name starts after the last, so a schema between
    // them is dropped. A leading dot, as in ".spX", leaves the database empty, like a bare name.
    if (dot > 0) {
        database = t.left(t.indexOf(u'.'));
        if (database.startsWith(u'[') && database.endsWith(u']')) {
            database = database.mid(1, database.size() - 2);
        }
    }
    return {database.toLower(), bare.toLower()};
}

void ProcedureRegistry::add(const QString &name,
                            std::vector<Param> params,
                            const Procedure &body,
                            CallScope scope)
{
    const Key k = key(name);
    if (k.database.isEmpty() || k.name.isEmpty()) {
        throw std::logic_error("The procedure " + name.toStdString()
                               + " is registered without its database.");
    }
    const QString full = k.database + u'.' + k.name;
    // Both checks precede the first insert, so a throw leaves the two hashes as they were. The
    // same name in another database is accepted, but makes the bare name ambiguous for find.
    if (m_procedures.contains(full)) {
        throw std::logic_error("The procedure " + name.toStdString() + " is registered twice.");
    }
    m_procedures.insert(full, ProcedureDef{name.trimmed(), std::move(params), body, scope});
    m_databasesByName[k.name].append(k.database);
}

void ProcedureRegistry::remove(const QString &name)
{
    const Key k = key(name);
    // A bare name gives the key ".name", which add never stores, so nothing is removed. An emptied
    // database list may stay behind; find reads it as no such procedure.
    if (m_procedures.remove(k.database + u'.' + k.name) > 0) {
        m_databasesByName[k.name].removeOne(k.database);
    }
}

const ProcedureDef *ProcedureRegistry::find(const QString &name) const
{
    const Key k = key(name);
    QString database = k.database;
    if (database.isEmpty()) {
        const QStringList databases = m_databasesByName.value(k.name);
        if (databases.size() > 1) {
            throw Error(ris::kErrProcedureNotFound,
                        name,
                        u"The procedure "_s + name.trimmed() + u" is in several databases ("_s
                            + databases.join(u", "_s) + u"); name its database."_s);
        }
        if (databases.isEmpty()) {
            return nullptr;
        }
        database = databases.first();
    }
    // The pointer leads into m_procedures, so use it before the next add or remove, which can move
    // or destroy the entry.
    const auto it = m_procedures.constFind(database + u'.' + k.name);
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

QStringList ProcedureRegistry::names() const
{
    QStringList out;
    for (const auto &def : m_procedures) {
        out.append(def.name);
    }
    // QHash iterates in no fixed order; sorting makes the list repeatable.
    out.sort(Qt::CaseInsensitive);
    return out;
}

} // namespace db

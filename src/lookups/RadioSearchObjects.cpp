/*
 * Turns one of six search kinds into calls of a stored procedure. CreateRadioSearchObject takes
 * the kind, procedure and captions from a table; the caller then sets RevenueID and, for
 * interpretations, SectionID, which are read afresh whenever a statement is put together. Exact
 * look-ups run at once through appDb(), while the count, the pick list and the patient list are
 * only handed back as statements for the caller to run.
 */
#include "lookups/RadioSearchObjects.h"

#include "platform/db/Connection.h"
#include "state/AppDb.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace lookups {

namespace {

const QString kRadioSearch = u"RADIOLOGY..spComp_RadioSearch"_s;
const QString kInterpretations = u"RADIOLOGY..spRadio_SearchInterpretation"_s;
const QString kPatientListing = u"RADIOLOGY..spRadio_PatientListing"_s;
// The mode sent to the look-up procedures: 1 asks for an exact code, 2 for the count and 0 for the
// list.
const QString kExact = u"1"_s;
const QString kCount = u"2"_s;
const QString kList = u"0"_s;

} // namespace

RadioSearchObject::RadioSearchObject(int kind,
                                     LookupProcedure procedure,
                                     QString caption,
                                     QString currentCaption)
    : m_kind(kind)
    , m_procedure(std::move(procedure))
    , m_caption(std::move(caption))
    , m_currentCaption(std::move(currentCaption))
{}

LookupProcedure RadioSearchObject::procedure() const
{
    // The section (and, for interpretations, the section id) as set before the
    // search.
    LookupProcedure p = m_procedure;
    // Kind 201 has a procedure of its own that takes the section id after the revenue code; the
    // other kinds send the revenue code alone.
    p.trailing = m_kind == 201 ? QVariantList{RevenueID, SectionID} : QVariantList{RevenueID};
    return p;
}

bool RadioSearchObject::exact(const QString &code)
{
    const LookupProcedure p = procedure();
    // No row and two or more rows both give false, so a code that fits several records is refused
    // just like an unknown one.
    return appDb().call(p.name, p.arguments(kExact, code.trimmed())).size() == 1;
}

bool RadioSearchObject::Validate(QString &criteria)
{
    // Kept before the query runs, so text that matches nothing, or a query that throws, still
    // leaves it for the count and the lists. It is kept as typed; only the look-up trims it.
    m_criteria = criteria;
    return exact(criteria);
}

bool RadioSearchObject::ValidatePatient(QString &criteria)
{
    return Validate(criteria);
}

void RadioSearchObject::FillUpProperty(QString &criteria)
{
    const LookupProcedure p = procedure();
    const db::Rows rows = appDb().call(p.name, p.arguments(kExact, criteria.trimmed()));
    // No row clears the record of an earlier look-up, so Found cannot answer from an old one.
    m_record = rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

bool RadioSearchObject::Found(QString &fileNumber)
{
    FillUpProperty(fileNumber);
    return m_record.has_value();
}

SearchQuery RadioSearchObject::SearchCount() const
{
    return procedure().listQuery(kCount);
}

SearchQuery RadioSearchObject::searchQuery() const
{
    return procedure().listQuery(kList);
}

PatientListQuery RadioSearchObject::patientQuery() const
{
    return {kPatientListing, {QString::number(m_kind), RevenueID}};
}

std::unique_ptr<RadioSearchObject> CreateRadioSearchObject(const QString &progId)
{
    struct Library
    {
        const char16_t *progId;
        int kind;
        const char16_t *caption;
        const char16_t *currentCaption;
    };
    static const Library objects[] = {
        {u"Fennick.clsInterpretation", 201, u"Interpretations", u""},
        {u"Fennick.clsRadioSection", 202, u"Sections", u""},
        {u"Fennick.clsRadioEmployee", 203, u"Employees", u""},
        {u"Fennick.clsOutpatientSearch",
         204,
         u"Registered Outpatients",
         u"Current Registration Only"},
        {u"Fennick.clsInpatientSearch", 205, u"Confined Patients", u"Current Admission Only"},
        {u"Fennick.clsFileNumSearch", 206, u"File Numbers", u""},
    };
    for (const auto &o : objects) {
        // Case is ignored, so "fennick.clsfilenumsearch" also finds kind 206.
        if (progId.compare(QStringView(o.progId), Qt::CaseInsensitive) != 0) {
            continue;
        }
        // The five kinds that share a procedure send their number first to tell it what to search:
        // "Fennick.clsRadioSection" leads with 202.
        LookupProcedure p = o.kind == 201 ? LookupProcedure{kInterpretations, {}, {}}
                                          : LookupProcedure{kRadioSearch, {o.kind}, {}};
        return std::make_unique<RadioSearchObject>(o.kind,
                                                   std::move(p),
                                                   QString::fromUtf16(o.caption),
                                                   QString::fromUtf16(o.currentCaption));
    }
    // Reached only when no entry matched, so a caller never has to test for a null object.
    throw std::runtime_error(progId.toStdString() + " is not properly registered.");
}

} // namespace lookups

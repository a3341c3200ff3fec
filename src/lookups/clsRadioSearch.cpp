/*
 * Routes a search to one of six objects chosen by a kind number, and falls back on a list or
 * window when the text alone does not validate. The objects sit in one array shared by every
 * instance of the class, so Initialize_Classes must run before a search, and destroying an
 * instance releases them for all. A listing call passes the section to the object where the kind
 * needs it, validates, offers the pick if view is set, and then has the object load the row.
 */
#include "lookups/clsRadioSearch.h"

#include "data/LookupPattern.h"
#include "lookups/frmPatientListOPD.h"
#include "platform/db/Connection.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QApplication>

#include <array>
#include <stdexcept>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(radioSearch, RIS_RADIO_SEARCH_VALUES)

namespace {

// The six search objects, program-wide as gSearchInterpretation,
// gSearchSection, gSearchEmployee, gSearchOutpatient, gSearchInpatient and
// gSearchFileNum, by kind 201 to 206.
std::array<std::unique_ptr<lookups::RadioSearchObject>, 6> &searchObjects()
{
    // Built on first use with six null pointers, which stay null until Initialize_Classes fills
    // them.
    static std::array<std::unique_ptr<lookups::RadioSearchObject>, 6> objects;
    return objects;
}

void releaseSearchObjects()
{
    for (auto &object : searchObjects()) {
        object.reset();
    }
}

// The order is the kind minus 201: the fourth entry serves kind 204. Reordering the names would
// send searches to the wrong object.
const char16_t *const kProgIds[] = {
    u"Fennick.clsInterpretation",
    u"Fennick.clsRadioSection",
    u"Fennick.clsRadioEmployee",
    u"Fennick.clsOutpatientSearch",
    u"Fennick.clsInpatientSearch",
    u"Fennick.clsFileNumSearch",
};

} // namespace

RIS_REGISTER_PROGRAM_RESET(radioSearchObjects, releaseSearchObjects)

clsRadioSearch::~clsRadioSearch()
{
    releaseSearchObjects();
}

void clsRadioSearch::Initialize_Classes()
{
    for (std::size_t i = 0; i < searchObjects().size(); ++i) {
        // A repeated call replaces the objects, which leaves references handed out earlier
        // dangling.
        searchObjects()[i] = lookups::CreateRadioSearchObject(QString::fromUtf16(kProgIds[i]));
    }
}

void clsRadioSearch::setHospital(const QString &hospital)
{
    gSearchHospital = hospital;
}

lookups::RadioSearchObject &clsRadioSearch::SelectSearchObject(int kind) const
{
    // The range is tested before the cast to an unsigned index: kind 200 would give -1 and wrap to
    // a huge number, while 205 gives slot 4.
    if (kind < 201 || kind > 206) {
        throw std::runtime_error("Object variable or With block variable not set");
    }
    const auto &object = searchObjects()[std::size_t(kind - 201)];
    // A valid kind before Initialize_Classes, or after a release, ends in the same exception as an
    // unknown kind.
    if (!object) {
        throw std::runtime_error("Object variable or With block variable not set");
    }
    return *object;
}

lookups::RadioSearchObject &clsRadioSearch::Interpretation() const
{
    return SelectSearchObject(201);
}
lookups::RadioSearchObject &clsRadioSearch::Section() const
{
    return SelectSearchObject(202);
}
lookups::RadioSearchObject &clsRadioSearch::Employee() const
{
    return SelectSearchObject(203);
}
lookups::RadioSearchObject &clsRadioSearch::Outpatient() const
{
    return SelectSearchObject(204);
}
lookups::RadioSearchObject &clsRadioSearch::Inpatient() const
{
    return SelectSearchObject(205);
}
lookups::RadioSearchObject &clsRadioSearch::FileNum() const
{
    return SelectSearchObject(206);
}

bool clsRadioSearch::SearchListing(QString &criteria, int kind, bool view)
{
    m_kind = kind;
    m_criteria = criteria;
    lookups::RadioSearchObject &object = SelectSearchObject(kind);
    // An employee search gets no section from here; kind 201 gets the section ID as well as the
    // revenue ID.
    if (kind != 203) {
        object.RevenueID = m_revenueId;
    }
    if (kind == 201) {
        object.SectionID = m_sectionId;
    }
    bool result = object.Validate(criteria);
    if (view && !result) {
        const auto count = object.SearchCount().run(appDb(), object.SearchCriteria());
        // The count comes first so that no empty pick list opens when nothing matches.
        if (!count.isEmpty() && count.first()[u"RecCount"_s].toDouble() > 0) {
            const auto picked = lookups::pickFromList(
                object.SearchCaption(), object.SearchCriteria(), object.searchQuery());
            if (picked) {
                criteria = *picked;
            }
            // A cancelled list gives false and leaves criteria as it was.
            result = picked.has_value();
        }
    }
    if (result) {
        // Runs after both routes, because criteria may have just been replaced by the picked code.
        object.FillUpProperty(criteria);
    }
    return result;
}

bool clsRadioSearch::PatientListing(QString &criteria, int kind, bool view)
{
    // Must be set before the window opens, since the patient list window reads it.
    gListRevenueID = m_revenueId;
    m_kind = kind;
    m_criteria = criteria;
    lookups::RadioSearchObject &object = SelectSearchObject(kind);
    if (kind == 206) {
        object.RevenueID = m_revenueId;
    }
    bool result = object.ValidatePatient(criteria);
    if (view && !result) {
        // No count is made first, unlike SearchListing: in view mode the window opens after every
        // failed validation.
        frmPatientListOPD list(QApplication::activeWindow());
        list.setListCaption(object.SearchCaption());
        list.setCurrentCaption(object.CurrentCaption());
        list.setPatientRecord(object.SearchCriteria());
        list.setPatientQuery(object.patientQuery());
        forms::showModal(list);
        if (list.Valid()) {
            criteria = list.ResultCode();
        }
        result = list.Valid();
    }
    if (result) {
        object.FillUpProperty(criteria);
    }
    return result;
}

bool clsRadioSearch::FileNumFound(QString &fileNumber)
{
    lookups::RadioSearchObject &object = FileNum();
    // Uses the program's current section, not the one given to setRevenueID. PatientListing sets
    // its own value again for kind 206, so this one does not carry over.
    object.RevenueID = gRevenueID;
    return object.Found(fileNumber);
}

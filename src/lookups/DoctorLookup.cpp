/*
 * Runs the shared look-up pattern over a doctor procedure and keeps the columns of the row it
 * finds.
 */
#include "lookups/DoctorLookup.h"

#include "state/AppDb.h"

using namespace Qt::StringLiterals;

bool DoctorLookup::find(const QString &procedure,
                        const lookups::LookupModes &modes,
                        const QString &caption,
                        const QString &criteria)
{
    const auto row = lookups::FindOne(appDb(), {procedure, {}, {}}, modes, caption, criteria);
    if (!row) {
        return false;
    }
    // All four come from the same row, so a successful look-up never mixes two doctors.
    m_doctorId = (*row)[u"DoctorID"_s].toText();
    m_lastName = (*row)[u"LastName"_s].toText();
    m_firstName = (*row)[u"FirstName"_s].toText();
    m_middleName = (*row)[u"MiddleName"_s].toText();
    return true;
}

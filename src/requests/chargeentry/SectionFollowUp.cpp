// SectionFollowUp: each line of a save under its own section.
#include "requests/chargeentry/SectionFollowUp.h"

#include "state/CurrentSection.h"
#include "state/RadioSetup.h"
#include "platform/forms/MsgBox.h"

using namespace Qt::StringLiterals;

namespace chargeentry {

SectionFollowUp::SectionFollowUp(db::Connection &c,
                                 const QString &employeeCode,
                                 const QStringList &revenueCodes)
    : m_connection(c)
    , m_employeeCode(employeeCode)
    , m_on(gUnifiedSections)
{
    if (!m_on) {
        return;
    }
    // The entry numbers kept below are positions in the list loaded here; follow() repeats the
    // same load before it uses one.
    ModFunc::LoadUserDepartments(c, employeeCode, false);
    for (const QString &code : revenueCodes) {
        // Every code handled is inserted, even without a section, so a repeated code shows the box
        // once at most.
        if (code.isEmpty() || m_sections.contains(code)) {
            continue;
        }
        qint16 gtype = ModFunc::GetRevenuetype(c, code, true);
        if (gtype == 0) {
            const std::optional<qint16> supplyType = ModFunc::GetSupplyMedsRevType(c, code);
            if (!supplyType) {
                forms::MsgBox(u"There is no assigned DepartmentCode for revenue '"_s + code
                                  + u"' at build."_s,
                              forms::vbOKOnly);
            }
            gtype = supplyType.value_or(0);
        }
        if (gtype == 0) {
            // An empty section has entry 0, which follow() takes as "stay in the current section".
            m_sections.insert(code, {});
            continue;
        }
        const int entry
            = ModFunc::GetDepartmentIndex(c, employeeCode, QString::number(gtype), false);
        // The range is tested before the array is indexed, so an entry of 0 or one past
        // kMaxDepartments gives an empty section.
        const bool listed
            = entry >= 1 && entry <= kMaxDepartments && !gDeptRevenueIDs[entry].isEmpty();
        m_sections.insert(code, listed ? Section{entry, gDeptRevenueIDs[entry]} : Section{});
    }
}

bool SectionFollowUp::follow(const QString &revenueCode)
{
    if (!m_on || revenueCode == gRevenueID) {
        return false;
    }
    // A code the constructor was not given yields a default section, also with entry 0.
    const Section section = m_sections.value(revenueCode);
    if (section.entry == 0 || section.revenueID == gRevenueID) {
        return false;
    }
    ModFunc::LoadUserDepartments(m_connection, m_employeeCode, false);
    // The entry is made current first, because the set-up is then loaded for the new gRevenueID.
    StoredProcs::UseDepartmentEntry(section.entry);
    StoredProcs::LoadRadioSetup(m_connection, gRevenueID);
    return true;
}

} // namespace chargeentry

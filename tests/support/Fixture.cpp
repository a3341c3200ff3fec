/*
 * Writes a hospital row, section rows and numbered settings straight into the database over the
 * connection the builder holds. The hospital and a setting are replaced by deleting before
 * inserting, so repeating those calls leaves the last value. Sections are only inserted, so calls
 * add up, and the preset sections go through the same insert as hand-built ones.
 */
#include "support/Fixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

using namespace Qt::StringLiterals;

namespace testsupport {

// The delete has no condition: whatever hospital rows were there go, and the table holds just this
// one afterwards.
Fixture &Fixture::hospital(const QString &siteCode, const QString &name, const QString &address)
{
    m_c.execute(u"DELETE FROM patient_data.tbHospitalInfo"_s);
    m_c.execute(u"INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1)"
                u" VALUES (?, ?, ?)"_s,
                {siteCode, name, address});
    return *this;
}

// An empty description falls back to the section name. A null chargeSlipNum is bound as it is,
// giving a section without a counter of its own.
Fixture &Fixture::section(const SectionRow &s)
{
    m_c.execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, Description,"
                u" Form, SectionName, RefNumSuffix, RequestTableName, resultTableName,"
                u" HistoryTableName, Active, DeptNum, ChargeSlipNum)"
                u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {s.revenueId,
                 s.gtype,
                 s.description.isEmpty() ? s.sectionName : s.description,
                 s.form,
                 s.sectionName,
                 s.suffix,
                 s.requestTable,
                 s.resultTable,
                 s.historyTable,
                 s.active,
                 s.deptNum,
                 s.chargeSlipNum});
    return *this;
}

Fixture &Fixture::standardSection(const QString &form)
{
    struct Standard
    {
        const char16_t *form, *revenueId, *suffix, *prefix, *history;
        int gtype;
    };
    // History tables are spelled out because they don't always follow the prefix: ULTRA gives
    // tbULRequest and tbULResult, but tbUltraResultHistory.
    static const Standard kStandard[] = {
        {u"XRAY", u"XR", u"X", u"XR", u"tbXrResultHistory", 1},
        {u"CTSCAN", u"CT", u"S", u"CT", u"tbCTResultHistory", 2},
        {u"ULTRA", u"US", u"U", u"UL", u"tbUltraResultHistory", 3},
        {u"MRI", u"MR", u"N", u"MRI", u"tbMRIResultHistory", 4},
        {u"MAMMO", u"MM", u"M", u"Mammo", u"tbMammoResultHistory", 5},
        {u"OBULTRA", u"OB", u"W", u"OBUL", u"tbOBResultHistory", 6},
        {u"NUCLEAR", u"NU", u"K", u"NUC", u"tbNUCResultHistory", 7},
    };
    for (const auto &s : kStandard) {
        if (form == QStringView(s.form)) {
            const QString prefix = QString::fromUtf16(s.prefix);
            // The values are positional and must keep the field order of SectionRow; the form code
            // serves as section name too.
            return section({QString::fromUtf16(s.revenueId),
                            s.gtype,
                            form,
                            form,
                            QString::fromUtf16(s.suffix),
                            u"1"_s,
                            QString(u"IMG"_s + QString::number(s.gtype)),
                            QString(u"tb"_s + prefix + u"Request"_s),
                            QString(u"tb"_s + prefix + u"Result"_s),
                            QString::fromUtf16(s.history),
                            1,
                            QString()});
        }
    }
    // The match is exact and case-sensitive, so "xray" ends here with nothing written.
    throw db::Error(-1, form, u"No standard section "_s + form);
}

// Only the row of this id is replaced; other settings stay.
Fixture &Fixture::feature(int id, const QString &value)
{
    m_c.execute(u"DELETE FROM radiology.tbrissettings WHERE SettingID = ?"_s, {id});
    m_c.execute(u"INSERT INTO radiology.tbrissettings (SettingID, SettingName, SettingValue)"
                u" VALUES (?, ?, ?)"_s,
                {id, QString(u"Feature "_s + QString::number(id)), value});
    return *this;
}

} // namespace testsupport

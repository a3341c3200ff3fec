// What every charge window's Save and Save/Print share around the save itself.

#include "requests/chargeentry/SaveSteps.h"

#include "data/ChargeSlipNumbers.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeStatements.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <exception>

namespace chargeentry {

void SaveWrites::setFaultInjector(std::function<void(const QString &)> injector)
{
    m_injector = std::move(injector);
}

void SaveWrites::write(const QString &what, const std::function<void()> &statement) const
{
    if (m_injector) {
        m_injector(what);
    }
    statement();
}

db::Rows SaveWrites::run(db::Connection &c, const ChargeStatements::Statement &s) const
{
    db::Rows rows;
    write(s.procedure.isEmpty() ? s.sql.section(u' ', 0, 1) : s.procedure,
          [&] { rows = ChargeStatements::run(c, s); });
    return rows;
}

db::Rows SaveWrites::run(const ChargeStatements::Statement &s) const
{
    return run(appDb(), s);
}

QString savedRequestNum(const db::Rows &rows)
{
    return rows.isEmpty() ? QString() : rows.first()[QStringLiteral("RequestNum")].toText();
}

bool runSave(const std::function<bool()> &save)
{
    // The option as it stood when the save began: a section the lines switched
    // to may have it off.
    const bool unified = gUnifiedSections;
    bool saved = false;
    try {
        saved = save();
    } catch (...) {
        if (unified) {
            StoredProcs::ClearSectionSlipNumbers();
        }
        throw; // the handler shows it; the window keeps what the clerk entered
    }
    if (unified) {
        StoredProcs::ClearSectionSlipNumbers();
    }
    return saved;
}

void restoreSection(const QString &revenueID)
{
    if (gRevenueID != revenueID) {
        StoredProcs::SetCurrentSection(revenueID);
        StoredProcs::LoadRadioSetup(revenueID);
    }
}

void afterSave(const QString &title, const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &e) {
        forms::MsgBox(QString::fromUtf8(e.what()), forms::vbCritical, title);
    }
}

} // namespace chargeentry

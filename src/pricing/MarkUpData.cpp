// Reading what the mark-ups depend on.
#include "pricing/MarkUpData.h"

#include "data/ServerClock.h"
#include "platform/db/Connection.h"
#include "platform/db/Row.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

using namespace Qt::StringLiterals;

namespace pricing {

// Turns a few small queries and the session's globals into plain values that the mark-up rules can
// take without a connection. markUpEnvironment gathers the holidays, the ward request and the
// clock in one go, while the portable option and the exception flags are fetched separately.
// Nothing is cached, so each call reads the current state.
std::optional<PortableOption> GetMarkUpOptions(db::Connection &c, const QString &revenueID)
{
    const auto row = c.first(u"SELECT Markup, Operator FROM radiology.tbRadioMarkUpOptions"
                             u" WHERE DepartmentID = ? ORDER BY OptionID LIMIT 1"_s,
                             {revenueID});
    if (!row) {
        return std::nullopt;
    }
    // A mark-up that is not a number becomes 0, yet the option is still returned. With an operator
    // other than "+" or "*", portableAddOn ignores the value and takes half the price.
    return PortableOption{db::parseNumber((*row)[u"Markup"_s].toText()).value_or(0.0),
                          (*row)[u"Operator"_s].toText().trimmed()};
}

QList<QDate> activeFixedHolidays(db::Connection &c)
{
    const db::Rows rows = c.select(u"SELECT HolidayDate FROM build_file.tbcoHolidays"
                                   u" WHERE isFixed = '1' AND Status = '1'"_s);
    QList<QDate> dates;
    dates.reserve(rows.size());
    for (const db::Row &row : rows) {
        dates.append(row[u"HolidayDate"_s].toDate());
    }
    return dates;
}

std::optional<WardRequest> wardRequest(db::Connection &c, const QString &requestNum)
{
    const QString number = requestNum.trimmed();
    // A number of blanks only is treated as empty and costs no query.
    if (number.isEmpty()) {
        return std::nullopt;
    }
    const auto row = c.first(u"SELECT Stat, StationID FROM station.tbNurseCommunicationFile"
                             u" WHERE RequestNum = ? LIMIT 1"_s,
                             {number});
    if (!row) {
        return std::nullopt;
    }
    // Trimmed because the ward rules compare exactly with "Y" and "ER".
    return WardRequest{(*row)[u"Stat"_s].toText().trimmed(),
                       (*row)[u"StationID"_s].toText().trimmed()};
}

MarkUpEnvironment markUpEnvironment(db::Connection &c, const QString &wardRequestNum)
{
    MarkUpEnvironment env;
    // One reading serves both the date and the time checks, so they cannot fall on different sides
    // of midnight.
    env.serverNow = StoredProcs::GetServerDateTime(c);
    env.activeFixedHolidays = activeFixedHolidays(c);
    env.wardRequest = wardRequest(c, wardRequestNum);
    env.siteCode = gSiteCode;
    env.holidayMarkUp = gHolidayMarkUp;
    return env;
}

ExceptionFlags programExceptionFlags()
{
    // Filled by position, so the order must match the members of ExceptionFlags.
    return {gExStat, gExPortable, gExBeyond, gExER, gExHoliday};
}

} // namespace pricing

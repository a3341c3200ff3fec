/*
 * Reads, checks and stores the turn-around-time targets of one exam as text. Callers run refusal()
 * before save(), because save() passes the parts on without checking them. A missing row comes
 * back as no value, which is distinct from a row whose parts are empty.
 */
#include "buildfiles/TurnAroundTimes.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace TurnAroundTimes {

namespace {

// An empty text passes because the loop body never runs, which is how refusal() lets a part stay
// blank; "12" passes, while "-1" and "1.5" do not.
bool wholeNumber(const QString &text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<Targets> read(db::Connection &c, const QString &section, const QString &examCode)
{
    // The values are bound by position: the exam code goes to itemid and the section to revenueid,
    // the reverse of the argument order.
    const auto row = c.first(u"SELECT InHours, InMinutes, OutHours, OutMinutes, Active"
                             u" FROM radiology.tbBuildTAT WHERE itemid = ? AND revenueid = ?"_s,
                             {examCode, section});
    if (!row) {
        return std::nullopt;
    }
    const auto &r = *row;
    return Targets{r[u"InHours"_s].toText(),
                   r[u"InMinutes"_s].toText(),
                   r[u"OutHours"_s].toText(),
                   r[u"OutMinutes"_s].toText(),
                   r[u"Active"_s].toText() == u"1"_s};
}

std::optional<QString> refusal(const Targets &t)
{
    for (const QString *part : {&t.inHours, &t.inMinutes, &t.outHours, &t.outMinutes}) {
        if (!wholeNumber(part->trimmed())) {
            return u"Hours and minutes must be whole numbers."_s;
        }
    }
    // The first loop has left only digits or blanks here, so " 75 " is read as 75 and refused,
    // while 59 passes.
    for (const QString *minutes : {&t.inMinutes, &t.outMinutes}) {
        if (!minutes->trimmed().isEmpty() && minutes->trimmed().toInt() > 59) {
            return u"Minutes must be from 0 to 59."_s;
        }
    }
    return std::nullopt;
}

void save(db::Connection &c,
          const QString &section,
          const QString &examCode,
          const Targets &t,
          const QString &employeeCode)
{
    // The arguments are positional, with the complicated pair before the uncomplicated one, and
    // are trimmed just as refusal() trimmed them for its check.
    c.call(u"Radiology..Radio_Save_TAT"_s,
           {section,
            examCode,
            t.inHours.trimmed(),
            t.inMinutes.trimmed(),
            t.outHours.trimmed(),
            t.outMinutes.trimmed(),
            t.active ? u"1"_s : u"0"_s,
            employeeCode});
}

} // namespace TurnAroundTimes

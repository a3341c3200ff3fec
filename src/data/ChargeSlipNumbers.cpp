// Charge-slip counters and the forms of the slip numbers.
#include "data/ChargeSlipNumbers.h"

#include "database/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"

#include <optional>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(chargeSlips, RIS_CHARGE_SLIP_VALUES)

namespace ChargeSlips {

namespace {

// The counter of a standard section: a table whose first row (lowest CounterID)
// holds, as text, the number the next slip gets.
struct StandardCounter
{
    const char16_t *form;
    const char16_t *table;
    const char16_t *column;
    const char16_t *letter;
    LastSlip lastSlip;
};

const StandardCounter kStandardCounters[] = {
    {u"CTSCAN", u"radiology.tbCTOpd", u"CSlip", u"S", LastSlip::CT},
    {u"XRAY", u"radiology.tbXROpd", u"CSlip", u"X", LastSlip::XRay},
    {u"ULTRA", u"radiology.tbULOpd", u"CSlip", u"U", LastSlip::Ultra},
    {u"MRI", u"radiology.tbmriopd", u"CSlip", u"N", LastSlip::MRI},
    {u"MAMMO", u"radiology.tbMammoSlip", u"RefNum", u"M", LastSlip::Mammo},
    {u"OBULTRA", u"radiology.tbOBULOPD", u"CSlip", u"W", LastSlip::OB},
    {u"NUCLEAR", u"radiology.tbNucSlip", u"ChargeSlip", u"K", LastSlip::Nuclear},
};

const StandardCounter *standardCounter(const QString &form)
{
    for (const auto &counter : kStandardCounters) {
        if (form == QStringView(counter.form)) {
            return &counter;
        }
    }
    return nullptr;
}

[[noreturn]] void counterError(const QString &table, const QString &what)
{
    throw db::Error(50000, table, u"The charge-slip counter in "_s + table + u' ' + what);
}

// Advances a counter held as text in one statement and gives the number it held.
// The row is chosen by `where` (with its bound values). A counter that is not a
// plain number is left as it is: the statement changes no row, and the reason is
// read afterwards for the error. nullopt when no row matches `where`.
// Table, column and condition come from the fixed lists of this file.
std::optional<qint64> advanceTextCounter(db::Connection &c,
                                         const QString &table,
                                         const QString &column,
                                         const QString &where,
                                         const QVariantList &args)
{
    const QString trimmed = u"TRIM("_s + column + u')';
    const QString digitsOnly
        = c.engine() == db::Engine::Postgres
              ? QString(trimmed + u" ~ '^[0-9]+$'"_s)
              : QString(trimmed + u" <> '' AND "_s + trimmed + u" NOT GLOB '*[^0-9]*'"_s);
    const db::Rows taken
        = c.select(u"UPDATE "_s + table + u" SET "_s + column + u" = CAST(CAST(TRIM("_s + column
                       + u") AS BIGINT) + 1 AS VARCHAR(20)) WHERE "_s + where + u" AND "_s
                       + digitsOnly + u" RETURNING "_s + column + u" AS counter"_s,
                   args);
    if (!taken.isEmpty()) {
        return taken.first()[u"counter"_s].toInt() - 1;
    }
    const auto current = c.first(
        u"SELECT "_s + column + u" AS counter FROM "_s + table + u" WHERE "_s + where, args);
    if (!current) {
        return std::nullopt;
    }
    const db::Value value = (*current)[u"counter"_s];
    if (value.isNull() || value.toText().trimmed().isEmpty()) {
        counterError(table, u"is empty."_s);
    }
    counterError(table, u"is not a number."_s);
}

// The section row's counter (RADIOLOGY..tbradiologyrevenues.ChargeSlipNum). With
// nullAsOne an empty counter counts as 1 (feature 14); otherwise it is an error.
// A section without its row cannot be numbered.
qint64 advanceSectionCounter(db::Connection &c, const QString &revenueID, bool nullAsOne)
{
    const QString next = nullAsOne ? u"COALESCE(ChargeSlipNum, 1) + 1"_s : u"ChargeSlipNum + 1"_s;
    const db::Rows taken
        = c.select(u"UPDATE radiology.tbRadiologyRevenues SET ChargeSlipNum = "_s + next
                       + u" WHERE RevenueID = ?"_s
                       + (nullAsOne ? QString() : u" AND ChargeSlipNum IS NOT NULL"_s)
                       + u" RETURNING ChargeSlipNum"_s,
                   {revenueID});
    if (!taken.isEmpty()) {
        return taken.first()[u"ChargeSlipNum"_s].toInt() - 1;
    }
    const QString table = u"radiology.tbRadiologyRevenues"_s;
    if (c.first(u"SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE RevenueID = ?"_s,
                {revenueID})) {
        counterError(table, u"is empty."_s);
    }
    counterError(table, u"has no row for revenue code "_s + revenueID + u'.');
}

} // namespace

namespace {

SlipTaken takeOnce(db::Connection &c, const SlipSection &section, bool isInpatient)
{
    if (section.siteCode == QStringView(kRevenueCodeSite)) {
        const QString column = isInpatient ? u"IPDSlip"_s : u"OPDSlip"_s;
        const QString table = u"clinical_area.tbchargeslipsetup"_s;
        const auto n
            = advanceTextCounter(c, table, column, u"Revenueid = ?"_s, {section.revenueID});
        if (!n) {
            counterError(table, u"has no row for revenue code "_s + section.revenueID + u'.');
        }
        return SlipTaken{section.revenueID + QString::number(*n), *n, LastSlip::CT};
    }
    if (section.perSection) {
        const qint64 n = advanceSectionCounter(c, section.revenueID, true);
        return SlipTaken{u"C"_s + QString::number(n) + section.refNumSuffix, n, LastSlip::None};
    }
    if (const StandardCounter *counter = standardCounter(section.sectionForm)) {
        const QString table = QString::fromUtf16(counter->table);
        const auto n
            = advanceTextCounter(c,
                                 table,
                                 QString::fromUtf16(counter->column),
                                 u"CounterID = (SELECT MIN(CounterID) FROM "_s + table + u')',
                                 {});
        if (!n) {
            counterError(table, u"has no row."_s);
        }
        return SlipTaken{u"C"_s + QString::number(*n) + QString::fromUtf16(counter->letter),
                         *n,
                         counter->lastSlip};
    }
    const qint64 n = advanceSectionCounter(c, section.revenueID, false);
    return SlipTaken{u"C"_s + QString::number(n) + section.refNumSuffix, n, LastSlip::None};
}

} // namespace

SlipTaken takeNext(db::Connection &c, const SlipSection &section, bool isInpatient)
{
    // The counters of a section advance apart (out-patient, in-patient and
    // assessment), and a number may have been given by hand: a number already
    // on a slip or an assessment is passed over, the counter staying past it.
    db::Transaction tx(c);
    for (;;) {
        const SlipTaken taken = takeOnce(c, section, isInpatient);
        if (!database::slipOrAssessmentNumberUsed(c, taken.slipNumber)) {
            tx.commit();
            return taken;
        }
    }
}

} // namespace ChargeSlips

namespace StoredProcs {

QString GetNextChargeSlipNum(bool isInpatient)
{
    return GetNextChargeSlipNum(appDb(), isInpatient);
}

QString GetNextChargeSlipNum(db::Connection &c, bool isInpatient)
{
    using ChargeSlips::LastSlip;
    const ChargeSlips::SlipSection section{
        gSiteCode, gChargeSlipPerSection, gSectionForm, gRevenueID, gRefNumSuffix};
    const ChargeSlips::SlipTaken taken = ChargeSlips::takeNext(c, section, isInpatient);
    gLastSlipNumber = QString::number(taken.counter);
    switch (taken.lastSlip) {
    case LastSlip::XRay:
        gLastSlipXRay = taken.slipNumber;
        break;
    case LastSlip::CT:
        gLastSlipCT = taken.slipNumber;
        break;
    case LastSlip::Ultra:
        gLastSlipUltra = taken.slipNumber;
        break;
    case LastSlip::MRI:
        gLastSlipMRI = taken.slipNumber;
        break;
    case LastSlip::Mammo:
        gLastSlipMammo = taken.slipNumber;
        break;
    case LastSlip::OB:
        gLastSlipOB = taken.slipNumber;
        break;
    case LastSlip::Nuclear:
        gLastSlipNuclear = taken.slipNumber;
        break;
    case LastSlip::None:
        break;
    }
    return taken.slipNumber;
}

void ClearSectionSlipNumbers()
{
    for (QString *slip : {&gLastSlipXRay,
                          &gLastSlipCT,
                          &gLastSlipUltra,
                          &gLastSlipMRI,
                          &gLastSlipMammo,
                          &gLastSlipOB,
                          &gLastSlipNuclear}) {
        slip->clear();
    }
}

} // namespace StoredProcs

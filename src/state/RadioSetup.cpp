// Loading the section set-up options from the set-up row.
#include "state/RadioSetup.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <utility>

using namespace Qt::StringLiterals;

// The option list lives in the header, which declares the same values from it. A new option goes
// into that list and, when a set-up column fills it, into optionColumns below as well.
RIS_DEFINE_PROGRAM_VALUES(radioSetup, RIS_RADIO_SETUP_VALUES)

namespace {

const QString kSetupProcedure = u"Radiology..Sp_RadioSetup"_s;

// Gives a reference to the one stored hook, so the setter and LoadRadioSetup work on the same
// object. As a local static it is built on first use, whatever order the program's other globals
// are built in.
std::function<void()> &appointmentTimerHook()
{
    static std::function<void()> hook;
    return hook;
}

using Kind = RadioSetup::OptionColumn::Kind;

// A flag column: "True", "False" or a number. Anything else, empty and null
// included, cannot be converted and stops the load.
bool flagOf(const db::Row &row, const QString &column)
{
    // toBoolean gives no value when the text cannot be converted. A Film column that fails this
    // way ends as "Type mismatch in the set-up column Film.", which tells the user which column to
    // correct.
    const auto value = row[column].toBoolean();
    if (!value) {
        throw db::Error(
            13, kSetupProcedure, u"Type mismatch in the set-up column "_s + column + u'.');
    }
    return *value;
}

// Pacs: a flag whose empty or null value counts as off.
bool pacsOf(const db::Row &row, const QString &column)
{
    const db::Value v = row[column];
    // The blank test has to come before flagOf, which throws on empty and null. A text that is
    // neither blank nor a flag still goes on to flagOf and stops the load.
    if (v.isNull() || v.toText().trimmed().isEmpty()) {
        return false;
    }
    return flagOf(row, column);
}

// Sets the options from the row: every value is converted first and the options
// change only when all of them could be, so a bad column never leaves the program
// with the options of two sections mixed.
void applyRow(const db::Row &row, bool startUpOnly)
{
    // Each pair holds the address of an option and the value waiting for it. If a later column
    // throws, these lists are simply dropped and no option has been touched.
    std::vector<std::pair<bool *, bool>> flags;
    std::vector<std::pair<QString *, QString>> texts;
    for (const auto &option : RadioSetup::optionColumns()) {
        // An option not marked atStartUp, such as gAllowICURate, keeps its present value here
        // until LoadRadioSetup reads the full row.
        if (startUpOnly && !option.atStartUp) {
            continue;
        }
        const QString column = QString::fromUtf16(option.column);
        switch (option.kind) {
        case Kind::Flag:
            flags.emplace_back(option.flag, flagOf(row, column));
            break;
        case Kind::Pacs:
            flags.emplace_back(option.flag, pacsOf(row, column));
            break;
        case Kind::Text:
            // A text needs no conversion, so this kind cannot fail with a type mismatch as the
            // flags can.
            texts.emplace_back(option.text, row[column].toText());
            break;
        }
    }
    // Read before anything changes, as the flags are.
    const pricing::MarkUpSettings markUps = pricing::markUpSettingsFromRow(row);
    // From here on there are only assignments. Anything that can reject a column belongs above
    // this point, or the all-or-nothing rule is lost.
    for (const auto &[target, value] : flags) {
        *target = value;
    }
    for (const auto &[target, value] : texts) {
        *target = value;
    }
    // The mark-ups are replaced as a whole on both kinds of load; startUpOnly does not hold them
    // back.
    gMarkUps = markUps;
}

} // namespace

namespace RadioSetup {

void setAppointmentTimerHook(std::function<void()> enableTimer)
{
    appointmentTimerHook() = std::move(enableTimer);
}

// The table that drives applyRow. An entry of kind Flag or Pacs must give the bool pointer and one
// of kind Text the QString pointer, because applyRow writes through the pointer its kind calls for
// without testing it. The order decides which of several bad columns is reported. CompanyMarkUp is
// kept here as text, while markUpSettingsFromRow reads the same column as a number into gMarkUps.
const std::vector<OptionColumn> &optionColumns()
{
    // clang-format off
    static const std::vector<OptionColumn> columns = {
        {u"Bonzi", Kind::Flag, &gBonzi, nullptr, true},
        {u"Merlin", Kind::Flag, &gMerlin, nullptr, true},
        {u"Dictation", Kind::Flag, &gDictation, nullptr, true},
        {u"ResultUpdateOnlyByRadiologist", Kind::Flag, &gResultUpdateOnlyByRadiologist, nullptr, true},
        {u"VerifyByFingerPrint", Kind::Flag, &gVerifyByFingerPrint, nullptr, true},
        {u"VerifyByPassword", Kind::Flag, &gVerifyByPassword, nullptr, true},
        {u"ResultDLL", Kind::Flag, &gResultDLL, nullptr, true},
        {u"ResultFormatted", Kind::Flag, &gResultFormatted, nullptr, true},
        {u"ImagingReason", Kind::Flag, &gImagingReason, nullptr, true},
        {u"AddNurseRequests", Kind::Flag, &gAddNurseRequests, nullptr, true},
        {u"CompanyRates", Kind::Flag, &gCompanyRates, nullptr, true},
        {u"OPDRequestForm", Kind::Flag, &gOPDRequestForm, nullptr, true},
        {u"CashRequestForm", Kind::Flag, &gCashRequestForm, nullptr, true},
        {u"UnifiedSections", Kind::Flag, &gUnifiedSections, nullptr, true},
        {u"AdmRequestForm", Kind::Flag, &gAdmRequestForm, nullptr, true},
        {u"AutoPrintForms", Kind::Flag, &gAutoPrintForms, nullptr, true},
        {u"MultipleFormat", Kind::Flag, &gMultipleFormat, nullptr, true},
        {u"Film", Kind::Flag, &gFilm, nullptr, true},
        {u"FilmStockCard", Kind::Flag, &gFilmStockCard, nullptr, true},
        {u"CorvaleIn", Kind::Flag, &gCorvaleIn, nullptr, true},
        {u"CorvaleOut", Kind::Flag, &gCorvaleOut, nullptr, true},
        {u"CorvaleCash", Kind::Flag, &gCorvaleCash, nullptr, true},
        {u"ERIn", Kind::Flag, &gERIn, nullptr, true},
        {u"EROut", Kind::Flag, &gEROut, nullptr, true},
        {u"ERCash", Kind::Flag, &gERCash, nullptr, true},
        {u"OutsideDoctors", Kind::Flag, &gOutsideDoctors, nullptr, true},
        {u"ColorScheme", Kind::Flag, &gColorScheme, nullptr, true},
        {u"WalkIn", Kind::Flag, &gWalkIn, nullptr, true},
        {u"ClientForm", Kind::Flag, &gClientForm, nullptr, true},
        {u"LoginID", Kind::Flag, &gLoginID, nullptr, true},
        {u"HMOFileNum", Kind::Text, nullptr, &gHMOFileNum, true},
        {u"CashFileNum", Kind::Text, nullptr, &gCashFileNum, true},
        {u"CorvaleFileNum", Kind::Text, nullptr, &gCorvaleFileNum, true},
        {u"ResultEdit", Kind::Text, nullptr, &gResultEdit, true},
        {u"BGImage", Kind::Flag, &gBGImage, nullptr, true},
        {u"ItemPF", Kind::Flag, &gItemPF, nullptr, true},
        {u"ItemReader", Kind::Flag, &gItemReader, nullptr, true},
        {u"ZeroSupply", Kind::Flag, &gZeroSupply, nullptr, true},
        {u"ReasonEdit", Kind::Flag, &gReasonEdit, nullptr, true},
        {u"EditResultSameUser", Kind::Flag, &gEditResultSameUser, nullptr, true},
        {u"cancelRequestby", Kind::Flag, &gCancelRequestBy, nullptr, true},
        {u"EvaluCashBaseWalkIn", Kind::Flag, &gEvaluCashBaseWalkIn, nullptr, true},
        {u"EvaluCashBaseOPD", Kind::Flag, &gEvaluCashBaseOPD, nullptr, true},
        {u"EvaluCashBaseIPD", Kind::Flag, &gEvaluCashBaseIPD, nullptr, true},
        {u"PACSProvider", Kind::Text, nullptr, &gPACSProvider, true},
        {u"AllowOPDRequest", Kind::Flag, &gAllowOPDRequest, nullptr, true},
        {u"AllowPrepaidRequest", Kind::Flag, &gAllowPrepaidRequest, nullptr, true},
        {u"Pacs", Kind::Pacs, &gPacs, nullptr, true},
        {u"company", Kind::Text, nullptr, &gSetupCompany, false},
        {u"AllowICURate", Kind::Flag, &gAllowICURate, nullptr, false},
        {u"AllowZeroOnHand", Kind::Flag, &gAllowZeroOnHand, nullptr, false},
        {u"AllowERRate", Kind::Flag, &gAllowERRate, nullptr, false},
        // Columns the set-up window saves and the pricing and result windows read.
        {u"SelectFormat", Kind::Flag, &gSelectFormat, nullptr, false},
        {u"DraftBySameUser", Kind::Flag, &gDraftBySameUser, nullptr, false},
        {u"CancelRequestByStatus", Kind::Text, nullptr, &gCancelRequestByStatus, false},
        {u"CompanyMarkUp", Kind::Text, nullptr, &gCompanyMarkUp, false},
        {u"ExStat", Kind::Flag, &gExStat, nullptr, false},
        {u"ExPortable", Kind::Flag, &gExPortable, nullptr, false},
        {u"ExBeyond", Kind::Flag, &gExBeyond, nullptr, false},
        {u"ExER", Kind::Flag, &gExER, nullptr, false},
        {u"ExHoliday", Kind::Flag, &gExHoliday, nullptr, false},
    };
    // clang-format on
    return columns;
}

// Works on the section in gRevenueID, which must be set before the call. The set-up row decides
// the outcome; the tbRadioOptions row is then read whatever that outcome is, unless applyRow
// throws, which ends the load before it.
ProgramOptions LoadProgramOptions(db::Connection &c, const ProgramOptionsHooks &hooks)
{
    // Stands for the case that neither branch below handles: with two or more rows the options and
    // mark-ups keep their values and only this outcome reports it.
    ProgramOptions outcome = ProgramOptions::SeveralRows;
    const db::Rows rows = c.call(kSetupProcedure, {u"1"_s, gRevenueID});
    if (rows.size() == 1) {
        applyRow(rows.first(), true);
        outcome = ProgramOptions::Loaded;
    } else if (rows.isEmpty()) {
        // Without a row the mark-ups go to 0 before any message is shown, so nothing can be priced
        // with old ones while the user reads it.
        gMarkUps = {};
        forms::MsgBox(u"Please contact IT department.\nSettings for Revenue Code {"_s + gRevenueID
                          + u"} has not yet been set."_s,
                      forms::vbInformation);
        // A missing checkUserSettings hook counts as a refusal, so the set-up window is reachable
        // only when the check exists and agrees.
        if (hooks.checkUserSettings && hooks.checkUserSettings()) {
            if (hooks.showSetupWindow) {
                hooks.showSetupWindow();
            }
            outcome = ProgramOptions::SetupShown;
        } else {
            forms::MsgBox(
                u"System Settings Access Denied."_s, forms::vbCritical, forms::systemTitle());
            if (hooks.closeMainWindow) {
                // Closing the window does not end this function: the query below still runs and
                // the caller still receives AccessDenied.
                hooks.closeMainWindow();
            }
            outcome = ProgramOptions::AccessDenied;
        }
    }
    const auto options = c.first(u"SELECT COALESCE(DischargeNotice, '0') AS DischargeNotice,"
                                 u" COALESCE(EnableRadioPF, '0') AS EnableRadioPF"
                                 u" FROM radiology.tbRadioOptions WHERE RevenueID = ?"_s,
                                 {gRevenueID});
    // A section without an options row leaves gEnableRadioPF as it was, which is off at program
    // start.
    if (options) {
        gEnableRadioPF = flagOf(*options, u"EnableRadioPF"_s);
    }
    gOPDDiscountEnabled = false;
    return outcome;
}

} // namespace RadioSetup

namespace StoredProcs {

RadioSetup::SetupLoad LoadRadioSetup(const QString &revenueID)
{
    // Uses the program's own connection; the overload below does the work and can be given another
    // one.
    return LoadRadioSetup(appDb(), revenueID);
}

RadioSetup::SetupLoad LoadRadioSetup(db::Connection &c, const QString &revenueID)
{
    auto outcome = RadioSetup::SetupLoad::Loaded;
    const db::Rows rows = c.call(kSetupProcedure, {u"1"_s, revenueID});
    if (rows.size() == 1) {
        // Passing false reads the full table, including the options that start-up skips. An
        // exception from here leaves the function at once, so the appointment hook is not called
        // and gAppointmentsOn is not set.
        applyRow(rows.first(), false);
    } else {
        // The previous section's options stay; only the company rule falls back.
        gSetupCompany = u"3"_s;
        // The text and the number of the company mark-up fall back together: "0" here and 0 in the
        // cleared gMarkUps.
        gCompanyMarkUp = u"0"_s;
        gMarkUps = {};
        outcome
            = rows.isEmpty() ? RadioSetup::SetupLoad::NoRow : RadioSetup::SetupLoad::SeveralRows;
    }
    // Calling an empty std::function throws std::bad_function_call, so the hook is tested first.
    if (appointmentTimerHook()) {
        appointmentTimerHook()();
    }
    gAppointmentsOn = true;
    return outcome;
}

bool SectionChecksStock(db::Connection &c, const QString &revenueID)
{
    const db::Rows rows = c.call(kSetupProcedure, {u"1"_s, revenueID});
    // The size test comes first because first() needs a row. An unreadable flag becomes false
    // through value_or instead of an error as in flagOf, so asking about another section never
    // fails on that column.
    return rows.size() == 1 && rows.first()[u"AllowZeroOnHand"_s].toBoolean().value_or(false);
}

QString LoadMarkupSetup(const QString &revenueID)
{
    return LoadMarkupSetup(appDb(), revenueID);
}

QString LoadMarkupSetup(db::Connection &c, const QString &revenueID)
{
    // Set before the call, so the fallback also holds when the procedure throws.
    gCashBasis = u"2"_s;
    const db::Rows rows = c.call(kSetupProcedure, {u"1"_s, revenueID});
    // The first row is enough here, even when there are several, whereas LoadRadioSetup accepts
    // exactly one.
    if (!rows.isEmpty()) {
        gCashBasis = rows.first()[u"CashBasis"_s].toText();
        gMarkup = rows.first()[u"Markup"_s].toText();
    }
    return {};
}

} // namespace StoredProcs

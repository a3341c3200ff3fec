// The section set-up options: program-wide copies of the columns of a section's
// set-up row (RADIOLOGY..tbRadioSetup through Radiology..Sp_RadioSetup mode '1'),
// which the rest of the program reads instead of the database.
#pragma once

#include "platform/base/ProgramValues.h"
#include "state/MarkUpSettings.h"

#include <QString>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

// The options, each off or empty at program start.
// clang-format off
#define RIS_RADIO_SETUP_VALUES(X) \
    /* Flags of the set-up row. */ \
    X(bool, gBonzi, false) \
    X(bool, gMerlin, false) \
    X(bool, gDictation, false) \
    X(bool, gResultUpdateOnlyByRadiologist, false) \
    X(bool, gVerifyByFingerPrint, false) \
    X(bool, gVerifyByPassword, false) \
    X(bool, gResultDLL, false) \
    X(bool, gResultFormatted, false) \
    X(bool, gImagingReason, false) \
    X(bool, gAddNurseRequests, false) \
    X(bool, gCompanyRates, false) \
    X(bool, gOPDRequestForm, false) \
    X(bool, gCashRequestForm, false) \
    X(bool, gUnifiedSections, false) \
    X(bool, gAdmRequestForm, false) \
    X(bool, gAutoPrintForms, false) \
    X(bool, gMultipleFormat, false) \
    X(bool, gFilm, false) \
    X(bool, gFilmStockCard, false) \
    X(bool, gCorvaleIn, false) \
    X(bool, gCorvaleOut, false) \
    X(bool, gCorvaleCash, false) \
    X(bool, gERIn, false) \
    X(bool, gEROut, false) \
    X(bool, gERCash, false) \
    X(bool, gOutsideDoctors, false) \
    X(bool, gColorScheme, false) \
    X(bool, gWalkIn, false) \
    X(bool, gClientForm, false) \
    X(bool, gLoginID, false) \
    X(bool, gBGImage, false) \
    X(bool, gItemPF, false) \
    X(bool, gItemReader, false) \
    X(bool, gZeroSupply, false) \
    X(bool, gReasonEdit, false) \
    X(bool, gEditResultSameUser, false) \
    X(bool, gCancelRequestBy, false) \
    X(bool, gEvaluCashBaseWalkIn, false) \
    X(bool, gEvaluCashBaseOPD, false) \
    X(bool, gEvaluCashBaseIPD, false) \
    X(bool, gAllowOPDRequest, false) \
    X(bool, gAllowPrepaidRequest, false) \
    X(bool, gPacs, false) \
    X(bool, gAllowICURate, false) \
    X(bool, gAllowZeroOnHand, false) \
    X(bool, gAllowERRate, false) \
    X(bool, gSelectFormat, false) \
    X(bool, gDraftBySameUser, false) \
    /* Mark-up exceptions from the mark-up limit (shared with the charge windows). */ \
    X(bool, gExStat, false) \
    X(bool, gExPortable, false) \
    X(bool, gExBeyond, false) \
    X(bool, gExER, false) \
    X(bool, gExHoliday, false) \
    /* Texts of the set-up row. */ \
    X(QString, gHMOFileNum, ) \
    X(QString, gCashFileNum, ) \
    X(QString, gCorvaleFileNum, ) \
    X(QString, gResultEdit, ) \
    X(QString, gPACSProvider, ) \
    X(QString, gSetupCompany, ) /* "3" after loading a section without a set-up row */ \
    X(QString, gCompanyMarkUp, ) \
    X(QString, gCancelRequestByStatus, ) \
    /* Further values of the section's set-up. */ \
    X(QString, gCashBasis, ) /* LoadMarkupSetup: "2" when the section has no row */ \
    X(QString, gMarkup, ) /* LoadMarkupSetup: the STAT mark-up value as text */ \
    X(bool, gEnableRadioPF, false) /* RADIOLOGY..tbRadioOptions, read at start-up */ \
    X(bool, gOPDDiscountEnabled, false) /* off from start-up on */ \
    X(bool, gAppointmentsOn, false) /* on after every LoadRadioSetup */ \
    /* The section's mark-ups, which the charge windows price their lines with; */ \
    /* all 0 while the section has no set-up row. */ \
    X(pricing::MarkUpSettings, gMarkUps, )
// clang-format on
RIS_DECLARE_PROGRAM_VALUES(RIS_RADIO_SETUP_VALUES)

namespace RadioSetup {

// The main window's appointment poll: LoadRadioSetup enables it through this
// hook, which the main window installs (none in tests unless set).
void setAppointmentTimerHook(std::function<void()> enableTimer);

// One option of the set-up row, as the loaders read it. For tests and the set-up
// window, which lists what each column feeds.
struct OptionColumn
{
    enum class Kind { Flag, Text, Pacs };
    const char16_t *column;
    Kind kind;
    bool *flag;     // Flag and Pacs
    QString *text;  // Text
    bool atStartUp; // also read by frmMain::LoadProgramOptions
};
// The options in the order the loaders read them.
const std::vector<OptionColumn> &optionColumns();

// Outcome of LoadRadioSetup.
enum class SetupLoad { Loaded, NoRow, SeveralRows };

// What LoadProgramOptions did, so the main window can act on it.
enum class ProgramOptions {
    Loaded,       // one set-up row: the start-up options are set
    SetupShown,   // no row; the user was sent to the set-up window
    AccessDenied, // no row and the user may not change settings: the program ends
    SeveralRows,  // more than one row: nothing set, nothing shown
};

// What LoadProgramOptions needs of the signed-in user and the main window.
struct ProgramOptionsHooks
{
    std::function<bool()> checkUserSettings; // the user may change program settings
    std::function<void()> showSetupWindow;   // shows frmSetup modally
    std::function<void()> closeMainWindow;   // ends the program
};

} // namespace RadioSetup

namespace StoredProcs {

// Loads the set-up options of the section. With exactly one set-up row every
// option is set from it, the mark-ups too; a row whose flag column cannot be
// converted sets none (the error, naming the column, goes to the caller). With
// no row or several, the options keep the previous section's values,
// gSetupCompany becomes "3", gCompanyMarkUp "0" and the mark-ups are all 0, so
// no charge takes another section's mark-ups. In every case but an error the
// appointment poll is enabled and gAppointmentsOn set.
RadioSetup::SetupLoad LoadRadioSetup(const QString &revenueID);
RadioSetup::SetupLoad LoadRadioSetup(db::Connection &c, const QString &revenueID);

// The stock check (AllowZeroOnHand) of a section's set-up row, read without
// loading the other options; off for a section without one set-up row or with
// a flag that does not read as one.
bool SectionChecksStock(db::Connection &c, const QString &revenueID);

// Sets gCashBasis (and gMarkup) from the section's set-up row; gCashBasis is "2"
// when the section has none. Always gives the empty text.
QString LoadMarkupSetup(const QString &revenueID);
QString LoadMarkupSetup(db::Connection &c, const QString &revenueID);

} // namespace StoredProcs

namespace RadioSetup {

// frmMain::LoadProgramOptions, which the main window's load runs once.
// The start-up read of the current section's (gRevenueID) set-up: the options
// the main window needs from the start and the mark-ups (all 0 without a row),
// the section's tbRadioOptions row, and, when the section has no set-up row
// yet, the messages and the set-up window.
RadioSetup::ProgramOptions LoadProgramOptions(db::Connection &c,
                                              const RadioSetup::ProgramOptionsHooks &hooks);

} // namespace RadioSetup

// The section set-up options: program-wide copies of the columns of a section's
// set-up row (RADIOLOGY..tbRadioSetup through Radiology..Sp_RadioSetup mode '1'),
// which the rest of the program reads instead of the database.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

// Flags of the set-up row.
extern bool gBonzi;
extern bool gMerlin;
extern bool gDictation;
extern bool gResultUpdateOnlyByRadiologist;
extern bool gVerifyByFingerPrint;
extern bool gVerifyByPassword;
extern bool gResultDLL;
extern bool gResultFormatted;
extern bool gImagingReason;
extern bool gAddNurseRequests;
extern bool gCompanyRates;
extern bool gOPDRequestForm;
extern bool gCashRequestForm;
extern bool gUnifiedSections;
extern bool gAdmRequestForm;
extern bool gAutoPrintForms;
extern bool gMultipleFormat;
extern bool gFilm;
extern bool gFilmStockCard;
extern bool gCorvaleIn;
extern bool gCorvaleOut;
extern bool gCorvaleCash;
extern bool gERIn;
extern bool gEROut;
extern bool gERCash;
extern bool gOutsideDoctors;
extern bool gColorScheme;
extern bool gWalkIn;
extern bool gClientForm;
extern bool gLoginID;
extern bool gBGImage;
extern bool gItemPF;
extern bool gItemReader;
extern bool gZeroSupply;
extern bool gReasonEdit;
extern bool gEditResultSameUser;
extern bool gCancelRequestBy;
extern bool gEvaluCashBaseWalkIn;
extern bool gEvaluCashBaseOPD;
extern bool gEvaluCashBaseIPD;
extern bool gAllowOPDRequest;
extern bool gAllowPrepaidRequest;
extern bool gPacs;
extern bool gAllowICURate;
extern bool gAllowZeroOnHand;
extern bool gAllowERRate;
extern bool gSelectFormat;
extern bool gDraftBySameUser;
// Mark-up exceptions from the mark-up limit (shared with the charge windows).
extern bool gExStat;
extern bool gExPortable;
extern bool gExBeyond;
extern bool gExER;
extern bool gExHoliday;
// Texts of the set-up row.
extern QString gHMOFileNum;
extern QString gCashFileNum;
extern QString gCorvaleFileNum;
extern QString gResultEdit;
extern QString gPACSProvider;
extern QString gSetupCompany; // "3" after loading a section without a set-up row
extern QString gCompanyMarkUp;
extern QString gCancelRequestByStatus;
// Further values of the section's set-up.
extern QString gCashBasis;       // LoadMarkupSetup: "2" when the section has no row
extern QString gMarkup;          // LoadMarkupSetup: the STAT mark-up value as text
extern bool gEnableRadioPF;      // RADIOLOGY..tbRadioOptions, read at start-up
extern bool gOPDDiscountEnabled; // off from start-up on
extern bool gAppointmentsOn;     // on after every LoadRadioSetup

// Every option off or empty, as at program start.
void resetRadioSetupGlobals();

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
// option is set from it; a row whose flag column cannot be converted sets none
// (the error, naming the column, goes to the caller). With no row or several,
// the options keep the previous section's values, gSetupCompany becomes "3" and
// gCompanyMarkUp "0". In every case but an error the appointment poll is enabled
// and gAppointmentsOn set.
RadioSetup::SetupLoad LoadRadioSetup(const QString &revenueID);
RadioSetup::SetupLoad LoadRadioSetup(db::Connection &c, const QString &revenueID);

// Sets gCashBasis (and gMarkup) from the section's set-up row; gCashBasis is "2"
// when the section has none. Always gives the empty text.
QString LoadMarkupSetup(const QString &revenueID);
QString LoadMarkupSetup(db::Connection &c, const QString &revenueID);

} // namespace StoredProcs

namespace RadioSetup {

// frmMain::LoadProgramOptions, which the main window's load runs once.
// The start-up read of the current section's (gRevenueID) set-up: the options
// the main window needs from the start, the section's tbRadioOptions row, and,
// when the section has no set-up row yet, the messages and the set-up window.
RadioSetup::ProgramOptions LoadProgramOptions(db::Connection &c,
                                              const RadioSetup::ProgramOptionsHooks &hooks);

} // namespace RadioSetup

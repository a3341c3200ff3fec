// frmSetup: the Settings window. A section's set-up row (switched with the
// section buttons and saved at once for that section), the workstation's
// registration and per-user options, the feature table and the main window's
// picture.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "settings/SetupData.h"

#include <QString>

#include <vector>

// These types are only named here because the window holds its controls through pointers. A source
// file that calls a control's members must include the matching Qt or forms header, as
// frmSetup_layout.cpp does.
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace forms {
class CheckBox;
class CommonDialog;
class DatePicker;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

// The control pointers start out null and are filled by buildLayout and the builders it calls, so
// code that touches a control has to run after that. The widgets belong to their Qt parents, which
// delete them with the window; the pointers here only refer to them and must not be deleted by
// hand.
class frmSetup : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSetup(QWidget *parent = nullptr);
    ~frmSetup() override;

    void Form_Load() override;
    void LoadSetup();
    void SaveSetup();
    void LoadFeatures();
    void SavePhoto();

    // Sections and commands of the set-up.
    void optDepartment_Click(int Index);
    void Command1_Click();
    void imgSave_Click();
    void Command2_Click();

    // Tick rules.
    void chkFilm_Click();
    void chkNarrative_Click();
    void chkFormatted_Click();
    void chkSelectFormat_Click();
    void chkThumbPrint_Click();
    void chkPassword_Click();
    void chkUnifiedSection_Click();
    void chkByDepartment_Click();
    void chkBGImage_Click();

    // Keys of the rate and operator boxes.
    void txtRate_KeyPress(forms::TextBox *box, int &KeyAscii);
    // The box is passed in, so one handler can serve several boxes. KeyAscii is a reference, so a
    // change made to it inside the handler reaches the caller.
    void txtOperator_KeyPress(forms::TextBox *box, int &KeyAscii);

    // Workstation and per-user options.
    void perUserOption_Click(forms::CheckBox *box);
    void txtPrintCopies_KeyPress(int &KeyAscii);
    void txtTotalLineBreaks_KeyPress(int &KeyAscii);
    void cmdSMSEmailUpdate_Click();
    void cmdRegister_Click();
    void chkAddRevenue_Click();
    void cmdDeleteResult_Click();

    // The feature table.
    void grdFeatures_Click();
    void cmdSaveFeature_Click();

    // The picture.
    void cmdAddPicture_Click();
    void Image1_Click();
    void Image7_Click();

    // The setting the feature editor holds; 0 when none.
    int editedFeature() const { return m_featureId; }
    // The picture file chosen last.
    const QString &photoPath() const { return m_photoPath; }

    // SSTab3 is the outer tab set. SSTab1 sits inside its first page and SSTab4 inside its second,
    // while SSTab2 lies one level deeper, on the PACS page of SSTab1.
    QTabWidget *SSTab3 = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QTabWidget *SSTab2 = nullptr;
    QTabWidget *SSTab4 = nullptr;

    // "by Department"
    QGroupBox *Frame15 = nullptr;
    // Indexed from 1 to 12; there is no element 0. The buttons are built hidden and without
    // captions, so a button needs both a caption and setVisible(true) before it can be used.
    forms::ControlArray<forms::OptionButton> optDepartment;
    QLabel *Label30 = nullptr;
    // Captioned SAVE. imgSave next to it is an icon button with the tool tip "Save Settings", and
    // Command2 is captioned CLOSE.
    QPushButton *Command1 = nullptr;
    QToolButton *imgSave = nullptr;
    QPushButton *Command2 = nullptr;

    // General
    forms::CheckBox *chkBGImage = nullptr;
    forms::CheckBox *chkLoginID = nullptr;
    forms::CheckBox *chkColorScheme = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::OptionButton *rbtnSocRate = nullptr;
    forms::OptionButton *rbtnOPDRate = nullptr;
    forms::OptionButton *rbtnCashRate = nullptr;
    QGroupBox *Frame20 = nullptr;
    // Indexed from 0, unlike the two modality arrays: 0 is WALKIN, 1 is OPD and 2 is IPD.
    forms::ControlArray<forms::CheckBox> ChkCashBaseByPxType;
    QGroupBox *Frame7 = nullptr;
    forms::CheckBox *chkBonzi = nullptr;
    forms::CheckBox *chkMerlin = nullptr;
    forms::CheckBox *chkDictation = nullptr;
    QGroupBox *Frame6 = nullptr;
    forms::TextBox *txtFileNo = nullptr;
    forms::OptionButton *optPerSection = nullptr;
    forms::OptionButton *OptAll = nullptr;
    forms::TextBox *txtPrefix = nullptr;
    forms::TextBox *txtHMOFileNum = nullptr;
    forms::TextBox *txtCashFileNum = nullptr;
    forms::TextBox *txtCorvaleFileNum = nullptr;
    forms::CheckBox *chkFilNumbers = nullptr;
    QGroupBox *Frame5 = nullptr;
    forms::OptionButton *rbtnCompanyEnabled = nullptr;
    forms::OptionButton *rbtnCompanyDisabled = nullptr;
    forms::OptionButton *rbtnRateH = nullptr;
    forms::OptionButton *rbtnSocialized = nullptr;
    forms::OptionButton *optHmoRates = nullptr;
    forms::TextBox *txtCompanyMarkup = nullptr;
    QLabel *Label29 = nullptr;
    QGroupBox *Frame18 = nullptr;
    forms::CheckBox *chkUnifiedSection = nullptr;
    forms::CheckBox *chkByDepartment = nullptr;
    // Built disabled, which also disables the options inside it until the frame itself is enabled.
    QGroupBox *fraByDepartment = nullptr;
    // Indexed from 1 to 11, one fewer than optDepartment, so a loop written for that array would
    // run past the end of this one.
    forms::ControlArray<forms::OptionButton> optByDepartment;

    // Markups
    QLabel *Label12 = nullptr;
    // The operator and rate boxes are paired by the frame they sit in, not by their names:
    // txtStatOperator goes with txtMarkupRate, txtEROperator with txtERPatient, and
    // txtHolidayOperator with txtHoliday.
    forms::TextBox *txtStatOperator = nullptr;
    forms::TextBox *txtMarkupRate = nullptr;
    forms::CheckBox *chkExStat = nullptr;
    forms::TextBox *txtEROperator = nullptr;
    forms::TextBox *txtERPatient = nullptr;
    forms::CheckBox *chkExER = nullptr;
    forms::TextBox *txtHolidayOperator = nullptr;
    forms::TextBox *txtHoliday = nullptr;
    forms::CheckBox *chkExHoliday = nullptr;
    forms::TextBox *txtMarkUpLimit = nullptr;
    forms::TextBox *txtMarkUpLimitOperator = nullptr;
    forms::TextBox *txtOperator = nullptr;
    // The rate of the Portable mark-up, paired with txtOperator. It differs by one letter from
    // txtMarkupRate, the STAT rate, so check which of the two is meant.
    forms::TextBox *txtMrkupRate = nullptr;
    forms::CheckBox *chkExPortable = nullptr;
    forms::TextBox *txtBRegHrsOperator = nullptr;
    forms::TextBox *txtBRegHrsRate = nullptr;
    forms::CheckBox *chkExBeyond = nullptr;
    // Both pickers carry a check box of their own, so having no time is a state apart from
    // whatever time the picker shows.
    forms::DatePicker *dtRegFrom = nullptr;
    forms::DatePicker *dtRegTo = nullptr;

    // Requests
    forms::OptionButton *optCancelStatusPending = nullptr;
    forms::OptionButton *optCancelStatusDraft = nullptr;
    forms::CheckBox *chkERCash = nullptr;
    forms::CheckBox *chkERIn = nullptr;
    forms::CheckBox *chkEROut = nullptr;
    forms::CheckBox *chkCorvaleOut = nullptr;
    forms::CheckBox *chkCorvaleIn = nullptr;
    forms::CheckBox *chkCorvaleCash = nullptr;
    forms::CheckBox *chkAllowZeroOnHand = nullptr;
    forms::CheckBox *chkKioskPrintingQueue = nullptr;
    // Built disabled, unlike the other boxes in the Requests Options frame.
    forms::CheckBox *chkFilmStockCard = nullptr;
    forms::CheckBox *chkFilm = nullptr;
    forms::CheckBox *chkAutoPrintForms = nullptr;
    forms::CheckBox *chkIPDRequestForm = nullptr;
    forms::CheckBox *chkCashRequestForm = nullptr;
    forms::CheckBox *chkOPDRequestForm = nullptr;
    forms::CheckBox *chkCompanyRates = nullptr;
    forms::CheckBox *chkAddNurseRequests = nullptr;
    forms::CheckBox *chkOutsideDoctors = nullptr;
    forms::CheckBox *chkSupplyNoPrice = nullptr;
    forms::CheckBox *chkWalkIn = nullptr;
    forms::CheckBox *chkClientForm = nullptr;
    forms::CheckBox *chkSuppliesZero = nullptr;
    forms::CheckBox *chkItemPF = nullptr;
    forms::CheckBox *chkItemReaderFee = nullptr;
    forms::CheckBox *chkCancelRequestBy = nullptr;
    forms::CheckBox *chkOPDRequesting = nullptr;
    forms::CheckBox *chkPrepaidRequests = nullptr;

    // Result
    forms::CheckBox *chkReason = nullptr;
    forms::CheckBox *chkSignature = nullptr;
    forms::CheckBox *chkNarrative = nullptr;
    forms::CheckBox *chkResultDLL = nullptr;
    forms::CheckBox *chkResultsUpdateByRad = nullptr;
    forms::CheckBox *chkFormatted = nullptr;
    forms::CheckBox *chkSelectFormat = nullptr;
    forms::TextBox *txtResultEdit = nullptr;
    forms::CheckBox *chkReasonEdit = nullptr;
    forms::CheckBox *chkThumbPrint = nullptr;
    forms::CheckBox *chkPassword = nullptr;
    // Its caption speaks of editing and verifying by another radiologist, so go by the caption
    // rather than the name when working out what a tick tells the user.
    forms::CheckBox *chkEditSameUser = nullptr;
    forms::CheckBox *chkDraftBySameUser = nullptr;

    // PACS Settings and Reports Enablities
    forms::CheckBox *chkEnablePACS = nullptr;
    forms::CheckBox *chkAutoPacs = nullptr;
    // Captioned with dashes only; it shares its frame with optSiemens and optTorvik.
    forms::OptionButton *Option2 = nullptr;
    forms::OptionButton *optSiemens = nullptr;
    forms::OptionButton *optTorvik = nullptr;
    forms::FlexGrid *MSHFlexGrid1 = nullptr;
    forms::CheckBox *chkPACSLogin = nullptr;
    forms::FlexGrid *MSHFlexGrid2 = nullptr;

    // "Unit Accessibility / Registery"
    forms::OptionButton *Option3 = nullptr;
    // Captioned Excel70, while Option3 is Excel70Tabular; the numbers in the names give no order.
    forms::OptionButton *Option1 = nullptr;
    forms::CheckBox *chkPatientList = nullptr;
    // A push button in spite of its prefix, so it has no tick to load or save.
    QPushButton *chkAddRevenue = nullptr;
    // Built disabled; it cannot be clicked until other code enables it.
    QPushButton *cmdAddPicture = nullptr;
    forms::CheckBox *chkServer = nullptr;
    // The caption reads "Enable notice", so to the user a tick means on, although the name
    // suggests the reverse.
    forms::CheckBox *chkDisAbleNotice = nullptr;
    // The label above this box tells the user that 0 turns the automatic lock off.
    forms::TextBox *txtIdleTime = nullptr;
    QPushButton *cmdDeleteResult = nullptr;
    forms::CheckBox *chkLineBreak = nullptr;
    forms::CheckBox *chkResultDirectPrint = nullptr;
    forms::TextBox *txtPrintCopies = nullptr;
    forms::TextBox *txtTotalLineBreaks = nullptr;
    forms::CheckBox *chkAutoClose = nullptr;
    forms::CheckBox *chkPendingRequest = nullptr;
    forms::CheckBox *chkAllDateSearchRequest = nullptr;
    forms::CheckBox *chkExcludeTaggedSupply = nullptr;
    forms::CheckBox *chkEditProcPrice = nullptr;
    forms::CheckBox *chkRequestStatus = nullptr;
    // showEmailTexts fills this box and the two after it, and overwrites whatever they hold.
    forms::TextBox *txtSender = nullptr;
    forms::TextBox *txtDefaultSubject = nullptr;
    QPlainTextEdit *txtDefaultMessage = nullptr;
    QPushButton *cmdSMSEmailUpdate = nullptr;
    // The panel that holds imgPhoto, lblDoctors, Image1 and Image7. It is a sibling of SSTab3
    // rather than a page of it, and it starts hidden.
    QFrame *pctPreview = nullptr;
    QLabel *imgPhoto = nullptr;
    QLabel *lblDoctors = nullptr;
    // Shows the save icon, and Image7 the close icon; both sit in the top row of the preview
    // panel.
    QToolButton *Image1 = nullptr;
    QToolButton *Image7 = nullptr;
    QLabel *Label37 = nullptr;
    forms::CommonDialog *dlgPhoto = nullptr;

    // "Others"
    QGroupBox *Frame13 = nullptr;
    forms::CheckBox *chkPrevResults = nullptr;
    forms::CheckBox *chkResultEntry = nullptr;
    forms::CheckBox *chkCharging = nullptr;
    QPushButton *cmdRegister = nullptr;
    QGroupBox *Frame27 = nullptr;
    forms::FlexGrid *grdFeatures = nullptr;
    QLabel *lblCaption = nullptr;
    forms::TextBox *txtSet = nullptr;
    QPushButton *cmdSaveFeature = nullptr;

private:
    // A column of the set-up row and the control that shows it.
    struct Binding
    {
        QString column;
        SetupData::Kind kind;
        // The three control pointers default to null, so a binding can name just the control it
        // has. Test a pointer before using it.
        forms::CheckBox *check = nullptr;
        forms::TextBox *text = nullptr;
        forms::DatePicker *time = nullptr;
    };
    // A per-user option: its box, where it is stored and how it is shown.
    struct PerUserOption
    {
        // This pointer has no default, so an entry must supply it. The three flags at the end do
        // have defaults, so an entry that stops after defaultText is both read and stored, with
        // truthRead off.
        forms::CheckBox *box;
        QString section;
        QString key;
        QString onText;         // stored when ticked
        QString offText;        // stored when cleared
        QString defaultText;    // read when the key is missing
        bool read = true;       // false: opens cleared whatever is stored
        bool stored = true;     // false: shown only, never written
        bool truthRead = false; // ticked for any text reading as true
    };

    // The root of the builders. Each build...Tab function fills the control members of its page
    // and returns that page, which the caller hands to a tab set.
    void buildLayout();
    QWidget *buildDepartmentTab();
    QWidget *buildGeneralTab();
    QWidget *buildMarkupsTab();
    QWidget *buildRequestsTab();
    QWidget *buildResultTab();
    QWidget *buildPacsTab();
    QWidget *buildReportsTab();
    QWidget *buildUnitTab();
    QWidget *buildOthersTab();
    QFrame *buildPreview(QWidget *parent);
    // A binding copies the control's pointer, not a reference to the member, so it has to be made
    // after buildLayout. Made earlier, it would keep null even once the control exists.
    void bindColumns();
    void bindPerUserOptions();
    void connectHandlers();

    void showSavedRow(const std::optional<db::Row> &row);
    void showRow(const std::optional<db::Row> &row);
    void showOptionColumn(const QString &column, const QString &value);
    QString optionCode(const QString &column) const;
    SetupData::SetupRecord recordFromControls(const QString &authorisedBy) const;
    std::optional<QString> firstEntryError(forms::TextBox **box) const;
    void applySavedOptions(const SetupData::SetupRecord &record);
    void loadWorkstation();
    void loadPerUserOptions();
    void showEmailTexts();
    void showOptionsAsLoaded();
    void storePerUserOption(const PerUserOption &option);
    QString windowsUser() const;

    // This vector and the three after it hold plain pointers to controls that their Qt parents
    // own. They are valid as long as those widgets live, and clearing a vector deletes no widget.
    std::vector<Binding> m_bindings;
    std::vector<PerUserOption> m_perUser;
    std::vector<forms::TextBox *> m_rateBoxes;
    std::vector<forms::TextBox *> m_operatorBoxes;
    SetupData::RowSnapshot m_loaded;
    // The section whose row the window shows: the one its save writes, even
    // when another window has switched the program's section since.
    QString m_section;
    bool m_showingOptions = false; // per-user boxes are being set from the store
    int m_featureId = 0;
    QString m_photoPath;
};

// frmSetup: the Settings window: the section set-up, its switch and its save.
#include "settings/frmSetup.h"

#include "data/InputHelpers.h"
#include "data/StoredText.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/store/Settings.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using forms::CheckBox;
using forms::OptionButton;
using forms::TextBox;
using SetupData::Kind;

namespace {

const QString kSetupTitle = forms::systemTitle();
// The ending of a section's name by which LoadSetup recognises that the user is working in the
// default department.
const QString kDefaultDepartmentMark = u"[Default Department]"_s;

bool ticked(const CheckBox *box)
{
    return box->Value() == forms::vbChecked;
}

void tick(CheckBox *box, bool on)
{
    box->setValue(on ? forms::vbChecked : forms::vbUnchecked);
}

// A flag column read as a number: ticked when it is the number 1.
bool isNumberOne(const QString &text)
{
    // Text that gives no number leaves the box unticked. Comparing numbers lets a stored 1.0 count
    // as 1, which the plain text comparison for Kind::Flag in showRow does not.
    const auto n = db::parseNumber(text.trimmed());
    return n && *n == 1.0;
}

// The option buttons of a coded column, each with its code.
struct CodedOption
{
    OptionButton *button;
    QString code;
};

} // namespace

// The order is fixed: buildLayout creates the controls, the two bind steps note them in lists, and
// connectHandlers walks those lists. Connecting earlier would find them empty and leave the rate,
// operator and per-user boxes without handlers.
frmSetup::frmSetup(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSetup"_s);
    setCaption(u"Settings"_s);
    buildLayout();
    bindColumns();
    bindPerUserOptions();
    connectHandlers();
    resize(1100, 760);
}

frmSetup::~frmSetup() = default;

// Ties each plain column to its control. showRow fills the controls through this table and
// recordFromControls reads them back through it, so one entry serves both directions; showRow also
// needs the column in SetupData::columns(). Columns chosen by option buttons are not bound here:
// showOptionColumn and optionCode handle them by name.
void frmSetup::bindColumns()
{
    // Of the three control pointers in a binding just the one that fits its kind is set, the
    // others being null. Code that uses a binding must therefore go by the kind, or test the
    // pointer as Form_Load does.
    const auto flag = [this](const char16_t *column, CheckBox *box, Kind kind = Kind::Flag) {
        m_bindings.push_back({QString::fromUtf16(column), kind, box, nullptr, nullptr});
    };
    const auto text = [this](const char16_t *column, TextBox *box) {
        m_bindings.push_back({QString::fromUtf16(column), Kind::Text, nullptr, box, nullptr});
    };
    const auto time = [this](const char16_t *column, forms::DatePicker *picker) {
        m_bindings.push_back(
            {QString::fromUtf16(column), Kind::DateTime, nullptr, nullptr, picker});
    };
    // Several names here differ by a letter or two: Markup goes with txtMarkupRate, PMarkUp with
    // txtMrkupRate, Operator with txtOperator and MarkUpOperator with txtStatOperator. Swapping
    // two of them would still compile, but would show and save one rate under the other's column.
    text(u"Markup", txtMarkupRate);
    text(u"PMarkUp", txtMrkupRate);
    text(u"Operator", txtOperator);
    flag(u"Pacs", chkEnablePACS);
    text(u"CompanyMarkUp", txtCompanyMarkup);
    text(u"FileNumber", txtFileNo);
    text(u"FileNoPrefix", txtPrefix);
    flag(u"Bonzi", chkBonzi);
    flag(u"Merlin", chkMerlin);
    flag(u"Dictation", chkDictation);
    text(u"BeyondRegHrsMarkUp", txtBRegHrsRate);
    text(u"BeyondRegHrsMarkUpOperator", txtBRegHrsOperator);
    text(u"HighestMarkUpLimit", txtMarkUpLimit);
    text(u"HMarkUpLimitOperator", txtMarkUpLimitOperator);
    time(u"BeyondRegHrsFrom", dtRegFrom);
    time(u"BeyondRegHrsTo", dtRegTo);
    text(u"MarkUpOperator", txtStatOperator);
    text(u"ERPatientMarkUp", txtERPatient);
    text(u"ERPatientOperator", txtEROperator);
    text(u"HolidayMarkUp", txtHoliday);
    text(u"HolidayOperator", txtHolidayOperator);
    flag(u"ResultDLL", chkResultDLL);
    flag(u"ResultFormatted", chkNarrative);
    flag(u"Signature", chkSignature);
    flag(u"ImagingReason", chkReason);
    flag(u"VerifyByFingerPrint", chkThumbPrint);
    flag(u"VerifyByPassword", chkPassword);
    flag(u"AddNurseRequests", chkAddNurseRequests);
    flag(u"CompanyRates", chkCompanyRates);
    flag(u"OPDRequestForm", chkOPDRequestForm);
    flag(u"CashRequestForm", chkCashRequestForm);
    flag(u"UnifiedSections", chkUnifiedSection);
    flag(u"AdmRequestForm", chkIPDRequestForm);
    flag(u"AutoPrintForms", chkAutoPrintForms);
    flag(u"MultipleFormat", chkFormatted);
    flag(u"SelectFormat", chkSelectFormat);
    flag(u"Film", chkFilm);
    flag(u"FilmStockCard", chkFilmStockCard);
    flag(u"CorvaleIn", chkCorvaleIn);
    flag(u"CorvaleOut", chkCorvaleOut);
    flag(u"CorvaleCash", chkCorvaleCash);
    flag(u"ERIn", chkERIn);
    flag(u"EROut", chkEROut);
    flag(u"ERCash", chkERCash);
    flag(u"OutsideDoctors", chkOutsideDoctors);
    flag(u"SupplyNoPrice", chkSupplyNoPrice);
    flag(u"ColorScheme", chkColorScheme);
    flag(u"ClientForm", chkClientForm);
    flag(u"LoginID", chkLoginID);
    // FlagNumber affects reading alone: the stored value is compared as a number instead of as the
    // text 1. On saving, both flag kinds become the same true or false.
    flag(u"ExStat", chkExStat, Kind::FlagNumber);
    flag(u"ExPortable", chkExPortable, Kind::FlagNumber);
    flag(u"ExBeyond", chkExBeyond, Kind::FlagNumber);
    flag(u"ExER", chkExER, Kind::FlagNumber);
    flag(u"ExHoliday", chkExHoliday, Kind::FlagNumber);
    text(u"HMOFileNum", txtHMOFileNum);
    text(u"CashFileNum", txtCashFileNum);
    text(u"CorvaleFileNum", txtCorvaleFileNum);
    text(u"ResultEdit", txtResultEdit);
    flag(u"BGImage", chkBGImage, Kind::FlagNumber);
    flag(u"ZeroSupply", chkSuppliesZero, Kind::FlagNumber);
    flag(u"ItemPF", chkItemPF, Kind::FlagNumber);
    flag(u"ItemReader", chkItemReaderFee, Kind::FlagNumber);
    flag(u"ReasonEdit", chkReasonEdit, Kind::FlagNumber);
    flag(u"ResultUpdateOnlyByRadiologist", chkResultsUpdateByRad, Kind::FlagNumber);
    flag(u"EditResultSameUser", chkEditSameUser, Kind::FlagNumber);
    flag(u"DraftBySameUser", chkDraftBySameUser, Kind::FlagNumber);
    flag(u"WalkIn", chkWalkIn, Kind::FlagNumber);
    flag(u"cancelRequestby", chkCancelRequestBy, Kind::FlagNumber);
    flag(u"AllowZeroOnHand", chkAllowZeroOnHand, Kind::FlagNumber);
    flag(u"EvaluCashBaseWalkIn", &ChkCashBaseByPxType(0), Kind::FlagNumber);
    flag(u"EvaluCashBaseOPD", &ChkCashBaseByPxType(1), Kind::FlagNumber);
    flag(u"EvaluCashBaseIPD", &ChkCashBaseByPxType(2), Kind::FlagNumber);
    flag(u"AllowOPDRequest", chkOPDRequesting, Kind::FlagNumber);
    flag(u"AllowPrepaidRequest", chkPrepaidRequests, Kind::FlagNumber);

    // This list drives three things: the key filter, the check before a save, and the 0 shown for
    // a section without a row. txtCompanyMarkup and txtFileNo belong here for the first two, while
    // showRow exempts them from the third. The order also decides which wrong entry is reported
    // first.
    m_rateBoxes = {txtMarkupRate,
                   txtMrkupRate,
                   txtERPatient,
                   txtHoliday,
                   txtMarkUpLimit,
                   txtBRegHrsRate,
                   txtCompanyMarkup,
                   txtFileNo};
    m_operatorBoxes = {txtStatOperator,
                       txtOperator,
                       txtEROperator,
                       txtHolidayOperator,
                       txtMarkUpLimitOperator,
                       txtBRegHrsOperator};
}

void frmSetup::connectHandlers()
{
    on(optDepartment, &OptionButton::Click, &frmSetup::optDepartment_Click);
    on(Command1, &QPushButton::clicked, &frmSetup::Command1_Click);
    on(imgSave, &QToolButton::clicked, &frmSetup::imgSave_Click);
    on(Command2, &QPushButton::clicked, &frmSetup::Command2_Click);
    on(chkFilm, &CheckBox::Click, &frmSetup::chkFilm_Click);
    on(chkNarrative, &CheckBox::Click, &frmSetup::chkNarrative_Click);
    on(chkFormatted, &CheckBox::Click, &frmSetup::chkFormatted_Click);
    on(chkSelectFormat, &CheckBox::Click, &frmSetup::chkSelectFormat_Click);
    on(chkThumbPrint, &CheckBox::Click, &frmSetup::chkThumbPrint_Click);
    on(chkPassword, &CheckBox::Click, &frmSetup::chkPassword_Click);
    on(chkUnifiedSection, &CheckBox::Click, &frmSetup::chkUnifiedSection_Click);
    on(chkByDepartment, &CheckBox::Click, &frmSetup::chkByDepartment_Click);
    on(chkBGImage, &CheckBox::Click, &frmSetup::chkBGImage_Click);
    for (TextBox *box : m_rateBoxes) {
        // One handler serves all the rate boxes, so the lambda passes on which box raised the key.
        // The pointer is captured by value because the loop variable is gone by the time a key is
        // pressed.
        on(box, &TextBox::KeyPress, [this, box](int &KeyAscii) {
            txtRate_KeyPress(box, KeyAscii);
        });
    }
    for (TextBox *box : m_operatorBoxes) {
        on(box, &TextBox::KeyPress, [this, box](int &KeyAscii) {
            txtOperator_KeyPress(box, KeyAscii);
        });
    }
    for (const PerUserOption &option : m_perUser) {
        CheckBox *box = option.box;
        on(box, &CheckBox::Click, [this, box] { perUserOption_Click(box); });
    }
    on(txtPrintCopies, &TextBox::KeyPress, &frmSetup::txtPrintCopies_KeyPress);
    on(txtTotalLineBreaks, &TextBox::KeyPress, &frmSetup::txtTotalLineBreaks_KeyPress);
    on(cmdSMSEmailUpdate, &QPushButton::clicked, &frmSetup::cmdSMSEmailUpdate_Click);
    on(cmdRegister, &QPushButton::clicked, &frmSetup::cmdRegister_Click);
    // Wired as a push button in spite of its prefix: it raises clicked and has no part in the tick
    // rules.
    on(chkAddRevenue, &QPushButton::clicked, &frmSetup::chkAddRevenue_Click);
    on(cmdDeleteResult, &QPushButton::clicked, &frmSetup::cmdDeleteResult_Click);
    on(grdFeatures, &forms::FlexGrid::Click, &frmSetup::grdFeatures_Click);
    on(cmdSaveFeature, &QPushButton::clicked, &frmSetup::cmdSaveFeature_Click);
    on(cmdAddPicture, &QPushButton::clicked, &frmSetup::cmdAddPicture_Click);
    on(Image1, &QToolButton::clicked, &frmSetup::Image1_Click);
    on(Image7, &QToolButton::clicked, &frmSetup::Image7_Click);
}

// ---- loading and the section switch

void frmSetup::Form_Load()
{
    // The tabs and both save controls stay hidden until optDepartment_Click picks a section,
    // although LoadSetup below already fills the controls from the current one.
    SSTab1->setVisible(false);
    Command1->setVisible(false);
    imgSave->setVisible(false);
    // Just the bindings that own a text box have a length to limit; tick boxes and time pickers
    // are passed over.
    QList<ModFunc::BoxColumn> sized;
    for (const Binding &b : m_bindings) {
        if (b.text) {
            sized.append({b.text, b.column});
        }
    }
    ModFunc::LimitToColumns(appDb(), u"radiology"_s, u"tbRadioSetup"_s, sized);
    ModFunc::LimitToColumns(
        appDb(), u"radiology"_s, u"tbRisSettings"_s, {{txtSet, u"SettingValue"_s}});
    LoadSetup();
    LoadFeatures();
}

// Runs when the window opens and again after each section switch. The department arrays are read
// from slot 1 up to the first empty ID, so with three sections the loops end at slot 4. The limits
// differ because each loop serves its own set of buttons: 12 to switch sections, 11 for the
// workstation's department.
void frmSetup::LoadSetup()
{
    ModFunc::LoadUserDepartments(true);
    for (int i = 1; i <= 12 && !gDeptRevenueIDs[i].isEmpty(); ++i) {
        OptionButton &b = optDepartment(i);
        b.setText(gDeptRevenueIDs[i]);
        // optDepartment_Click reads the section's ID back from this property, so the switch does
        // not depend on the caption.
        b.setProperty("Tag", gDeptRevenueIDs[i]);
        b.setToolTip(gDeptForms[i]);
        b.setVisible(true);
    }
    for (int i = 1; i <= kMaxDepartments && !gDeptRevenueIDs[i].isEmpty(); ++i) {
        // The notice appears when the current section itself carries the default mark, not when
        // some other section in the list does. The break keeps it to one message per load.
        if (gDeptRevenueIDs[i] == gRevenueID
            && gDeptSectionNames[i].endsWith(kDefaultDepartmentMark)) {
            forms::MsgBox(u"There is no department added to your account.\n"
                          u"Please Contact IT Department to add department.[UserManager]\n\n"
                          u"Default department activated."_s,
                          forms::vbInformation,
                          kSetupTitle);
            break;
        }
    }
    for (int i = 1; i <= 11 && !gDeptRevenueIDs[i].isEmpty(); ++i) {
        OptionButton &b = optByDepartment(i);
        b.setText(gDeptRevenueIDs[i]);
        b.setProperty("Tag", gDeptRevenueIDs[i]);
        b.setVisible(true);
    }
    SSTab1->setCurrentIndex(0);
    // Fixes the section this window works on. Another window may change gRevenueID later; the save
    // still goes to m_section, and comparing the two tells whether the program's globals should
    // follow.
    m_section = gRevenueID;
    showSavedRow(SetupData::LoadSetupRow(appDb(), m_section));
    loadWorkstation();
    loadPerUserOptions();
}

// The section's stored row as the window shows it, kept to refuse a save over
// another workstation's change; the picture's preview is closed.
void frmSetup::showSavedRow(const std::optional<db::Row> &row)
{
    // Positions are given in twips, 1440 to the inch. At 96 dots per inch 15 twips make one pixel,
    // so 60 and 1470 become 4 and 98.
    pctPreview->move(forms::twipsToPixels(60, this), forms::twipsToPixels(1470, this));
    pctPreview->setVisible(false);
    showRow(row);
    // The snapshot comes from the very row just shown, so SaveSetup compares the database with
    // what the user saw. Showing a row without renewing it would break that check.
    m_loaded = SetupData::snapshotOf(row);
}

// Shows every column in the load's order. A section without a set-up row shows
// the defaults (flags off, rates 0, no operator) and the department's choice of
// unified sections, never what the previous section showed.
void frmSetup::showRow(const std::optional<db::Row> &row)
{
    // The department-wide choice is not the section's own: a section without a
    // row shows what the department chose.
    const bool unifiedByDepartment = !row && SetupData::departmentUnifiedSections(appDb());
    // Without a row each column reads as empty, which unticks flags and clears texts. The one
    // exception is UnifiedSections, given as the text 1 because its Flag kind ticks on exactly
    // that.
    const auto valueOf = [&row, unifiedByDepartment](const QString &column) {
        if (!row) {
            return column == u"UnifiedSections"_s && unifiedByDepartment ? u"1"_s : QString();
        }
        return (*row)[column].toText();
    };
    // The order of columns counts because the tick rules untick rival boxes: if ResultFormatted
    // and MultipleFormat are both stored as 1, the one shown later can clear the other.
    for (const SetupData::Column &column : SetupData::columns()) {
        const QString name = QString::fromUtf16(column.name);
        if (column.kind == Kind::Option || column.kind == Kind::FileNoSetup) {
            showOptionColumn(name, row ? valueOf(name) : QString());
            continue;
        }
        for (const Binding &b : m_bindings) {
            // Letter case is ignored, so a binding such as cancelRequestby still meets its column
            // when the two spell it differently. A column without a binding matches nothing and is
            // not shown.
            if (b.column.compare(name, Qt::CaseInsensitive) != 0) {
                continue;
            }
            const QString value = valueOf(name);
            switch (b.kind) {
            case Kind::Flag:
                tick(b.check, value == u"1"_s);
                break;
            case Kind::FlagNumber:
                tick(b.check, isNumberOne(value));
                break;
            case Kind::Text: {
                // Without a row the mark-up rates show 0 (no mark-up); an empty
                // number of result edits shows 0 as the loader reads it.
                const bool rate = std::find(m_rateBoxes.begin(), m_rateBoxes.end(), b.text)
                                  != m_rateBoxes.end();
                // For a section without a row six of the eight rate boxes show 0, while txtFileNo
                // and txtCompanyMarkup stay empty. With a row, an empty rate stays empty;
                // ResultEdit alone turns empty into 0 in both cases.
                const bool zero
                    = (!row && rate && b.text != txtFileNo && b.text != txtCompanyMarkup)
                      || (name == u"ResultEdit"_s && value.isEmpty());
                // A stored text longer than its box is shown whole (the save
                // refuses it until shortened), never cut.
                ModFunc::ShowWholeText(*b.text, zero ? u"0"_s : value);
                break;
            }
            case Kind::DateTime: {
                // An unset bound stays unset: showing the current time would save it.
                const QDateTime moment = row ? (*row)[name].toDateTime() : QDateTime();
                b.time->setValue(moment.isValid() ? moment : QDateTime());
                break;
            }
            // No binding carries these kinds; the cases keep the switch complete.
            case Kind::Option:
            case Kind::FileNoSetup:
            case Kind::NotShown:
                break;
            }
        }
    }
    // The upload button follows the box as shown, changed or not.
    chkBGImage_Click();
    // Showing a section makes these its values program-wide, unless another
    // window has made another section the program's since the load.
    if (row && m_section == gRevenueID) {
        // Taken from the boxes and not from the row, so an empty ResultEdit reaches the program as
        // the 0 on screen.
        gHMOFileNum = txtHMOFileNum->Text();
        gCashFileNum = txtCashFileNum->Text();
        gCorvaleFileNum = txtCorvaleFileNum->Text();
        gResultEdit = txtResultEdit->Text();
    }
}

// Turns a stored code into the chosen option button; optionCode does the reverse on saving. A code
// added to one must be added to the other, or the choice will not survive a save and reload.
void frmSetup::showOptionColumn(const QString &column, const QString &value)
{
    const auto select =
        [](const std::vector<CodedOption> &options, const QString &code, OptionButton *otherwise) {
            // Clearing comes first because a code that matches nothing, with no fallback button
            // given, sets nothing afterwards.
            for (const CodedOption &o : options) {
                o.button->setValue(false);
            }
            for (const CodedOption &o : options) {
                if (o.code == code) {
                    o.button->setValue(true);
                    return;
                }
            }
            if (otherwise) {
                otherwise->setValue(true);
            }
        };
    if (column == u"CashBasis"_s) {
        // No row: the OPD rate, as the loader's fallback.
        const QString code = value.isEmpty() ? u"2"_s : value;
        // With no fallback button, a stored code outside 1 to 3 selects none of the three, and a
        // save then writes 2, the default in optionCode.
        select(
            {{rbtnCashRate, u"1"_s}, {rbtnOPDRate, u"2"_s}, {rbtnSocRate, u"3"_s}}, code, nullptr);
    } else if (column == u"company"_s) {
        // Code 3 is missing from the list on purpose of the fallback: 3, an empty value and
        // unknown codes all end at rbtnRateH, which optionCode saves as 3.
        select({{rbtnCompanyEnabled, u"1"_s},
                {rbtnCompanyDisabled, u"2"_s},
                {rbtnSocialized, u"4"_s},
                {optHmoRates, u"5"_s}},
               value,
               rbtnRateH);
    } else if (column == u"FileNoSetup"_s) {
        // The column may read as True or as 1; anything else, empty included, selects OptAll. The
        // save writes 1 or 0.
        const bool perSection = value == u"True"_s || value == u"1"_s;
        (perSection ? optPerSection : OptAll)->setValue(true);
    } else if (column == u"CancelRequestByStatus"_s) {
        (value == u"1"_s ? optCancelStatusPending : optCancelStatusDraft)->setValue(true);
    } else if (column == u"PACSProvider"_s) {
        (value == u"TORVIK"_s ? optTorvik : optSiemens)->setValue(true);
    }
}

// The order matters. The set-up is loaded for gRevenueID, not for the local ID, so the section
// must be made current first; LoadSetup then copies the same global into m_section. Doing it the
// other way round would load the section being left.
void frmSetup::optDepartment_Click(int Index)
{
    const QString revenueID = optDepartment(Index).property("Tag").toString();
    StoredProcs::SetCurrentSection(revenueID);
    StoredProcs::LoadRadioSetup(gRevenueID);
    LoadSetup();
    SSTab1->setVisible(true);
    imgSave->setVisible(true);
    Command1->setVisible(true);
}

void frmSetup::Command1_Click()
{
    SaveSetup();
}

void frmSetup::imgSave_Click()
{
    SaveSetup();
}

void frmSetup::Command2_Click()
{
    unload();
}

// ---- tick rules

void frmSetup::chkFilm_Click()
{
    if (ticked(chkFilm)) {
        chkFilmStockCard->setEnabled(true);
    } else {
        chkFilmStockCard->setEnabled(false);
        // A disabled box is still read by recordFromControls, so it must be unticked as well, or a
        // stock card would be saved for a section without film.
        tick(chkFilmStockCard, false);
    }
}

// This and the next two rules allow at most one of the three result formats; all three may be off.
// Each acts only when its own box is ticked, so unticking the rivals does not set off a chain
// back.
void frmSetup::chkNarrative_Click()
{
    if (ticked(chkNarrative)) {
        tick(chkFormatted, false);
        tick(chkSelectFormat, false);
    }
}

void frmSetup::chkFormatted_Click()
{
    if (ticked(chkFormatted)) {
        tick(chkNarrative, false);
        tick(chkSelectFormat, false);
    }
}

void frmSetup::chkSelectFormat_Click()
{
    if (ticked(chkSelectFormat)) {
        tick(chkFormatted, false);
        tick(chkNarrative, false);
    }
}

// Fingerprint and password verification exclude each other in the same way, and neither is
// required.
void frmSetup::chkThumbPrint_Click()
{
    if (ticked(chkThumbPrint)) {
        tick(chkPassword, false);
    }
}

void frmSetup::chkPassword_Click()
{
    if (ticked(chkPassword)) {
        tick(chkThumbPrint, false);
    }
}

void frmSetup::chkUnifiedSection_Click()
{
    if (ticked(chkUnifiedSection)) {
        tick(chkByDepartment, false);
        // Called directly so that fraByDepartment is closed even when the box was already unticked
        // and nothing changed to raise its Click.
        chkByDepartment_Click();
    }
}

void frmSetup::chkByDepartment_Click()
{
    if (ticked(chkByDepartment)) {
        fraByDepartment->setEnabled(true);
        tick(chkUnifiedSection, false);
    } else {
        fraByDepartment->setEnabled(false);
    }
}

void frmSetup::chkBGImage_Click()
{
    cmdAddPicture->setEnabled(ticked(chkBGImage));
}

// ---- keys

void frmSetup::txtRate_KeyPress(TextBox *box, int &KeyAscii)
{
    KeyAscii = ModFunc::FilterKeyInList(KeyAscii, u"1234567890."_s, true);
    // A second decimal point would make a rate the pricing cannot read.
    if (KeyAscii == '.' && box->Text().remove(box->SelText()).contains(u'.')) {
        KeyAscii = 0;
    }
}

void frmSetup::txtOperator_KeyPress(TextBox *box, int &KeyAscii)
{
    KeyAscii = ModFunc::FilterKeyInList(KeyAscii, u"+-/*"_s, true);
    // One operator: a typed one replaces what the box holds.
    if (KeyAscii != 0 && KeyAscii != 8) {
        box->setText(QString());
    }
}

// ---- saving

std::optional<QString> frmSetup::firstEntryError(TextBox **box) const
{
    // Rates are checked before operators, each in list order, and the first failure ends the
    // search. The box is set only together with a message, so the caller may use it only when one
    // is returned. The whole text is checked because the key filters see single keys.
    for (TextBox *t : m_rateBoxes) {
        if (auto message = SetupData::checkRate(t->Text())) {
            *box = t;
            return message;
        }
    }
    for (TextBox *t : m_operatorBoxes) {
        if (auto message = SetupData::checkOperator(t->Text())) {
            *box = t;
            return message;
        }
    }
    return std::nullopt;
}

// Gives the code to save for an option column, the reverse of showOptionColumn. When no button is
// chosen the result is a default, the value the program already holds, or an empty text, depending
// on the column.
QString frmSetup::optionCode(const QString &column) const
{
    if (column == u"CashBasis"_s) {
        return rbtnCashRate->Value()  ? u"1"_s
               : rbtnOPDRate->Value() ? u"2"_s
               : rbtnSocRate->Value() ? u"3"_s
                                      : u"2"_s;
    }
    if (column == u"company"_s) {
        return rbtnCompanyEnabled->Value()    ? u"1"_s
               : rbtnCompanyDisabled->Value() ? u"2"_s
               : rbtnRateH->Value()           ? u"3"_s
               : rbtnSocialized->Value()      ? u"4"_s
               : optHmoRates->Value()         ? u"5"_s
                                              : u"2"_s;
    }
    if (column == u"FileNoSetup"_s) {
        return optPerSection->Value() ? u"1"_s : OptAll->Value() ? u"0"_s : QString();
    }
    if (column == u"CancelRequestByStatus"_s) {
        // With neither button chosen the status the program already works with is kept.
        return optCancelStatusDraft->Value()     ? u"2"_s
               : optCancelStatusPending->Value() ? u"1"_s
                                                 : gCancelRequestByStatus;
    }
    if (column == u"PACSProvider"_s) {
        // The second button is saved as the text URL. When shown again, every value other than
        // TORVIK selects it, so an empty column looks the same as URL.
        return optTorvik->Value() ? u"TORVIK"_s : optSiemens->Value() ? u"URL"_s : QString();
    }
    return {};
}

SetupData::SetupRecord frmSetup::recordFromControls(const QString &authorisedBy) const
{
    SetupData::SetupRecord r;
    // The section shown in the window, not gRevenueID, which another window may have changed
    // meanwhile.
    r.department = m_section;
    r.actingEmployee = authorisedBy;
    for (const Binding &b : m_bindings) {
        switch (b.kind) {
        case Kind::Flag:
        case Kind::FlagNumber:
            // Keys keep the spelling used in bindColumns. SaveSetup and applySavedOptions look
            // them up by exact spelling, so renaming a binding there means changing it here in
            // their lookups too.
            r.flags.insert(b.column, ticked(b.check));
            break;
        case Kind::Text:
            r.texts.insert(b.column, b.text->Text());
            break;
        case Kind::DateTime:
            r.times.insert(b.column, b.time->Value());
            break;
        case Kind::Option:
        case Kind::FileNoSetup:
        case Kind::NotShown:
            break;
        }
    }
    // These columns have no binding, so their codes are added by name among the texts.
    for (const QString &column : {u"CashBasis"_s,
                                  u"company"_s,
                                  u"FileNoSetup"_s,
                                  u"CancelRequestByStatus"_s,
                                  u"PACSProvider"_s}) {
        r.texts.insert(column, optionCode(column));
    }
    return r;
}

// Works in a fixed order: check the entries, ask for the administrator if the section wants one,
// write, read the row back, and only then update the program's globals. Each early return leaves
// database and globals untouched.
void frmSetup::SaveSetup()
{
    TextBox *wrong = nullptr;
    // Checked before the sign-in, so nobody has to fetch an administrator for an entry that would
    // be refused anyway.
    if (const auto message = firstEntryError(&wrong)) {
        forms::MsgBox(*message, forms::vbExclamation, kSetupTitle);
        wrong->setFocus();
        return;
    }
    // The row names who authorised this save: the administrator who signed in
    // for it when the section asked for one, else the signed-in user; never an
    // earlier run's administrator, whatever the box says now.
    // The gate is the saved section's own "Login ID on Saving Item." as stored,
    // whichever section another window has made the program's since.
    QString authorisedBy = Session::currentEmployeeCode();
    if (SetupData::asksAdministrator(m_loaded)) {
        if (!ModFunc::VerifyAdministrator()) {
            return;
        }
        authorisedBy = gOverrideEmployeeCode;
    }
    // Collected before the write because showSavedRow repaints the controls afterwards, while
    // applySavedOptions still needs what was saved.
    const SetupData::SetupRecord record = recordFromControls(authorisedBy);
    try {
        SetupData::SaveSetup(
            appDb(), record, ticked(chkUnifiedSection), ticked(chkAllowZeroOnHand), m_loaded);
    } catch (const SetupData::StaleSetup &stale) {
        // Neither the controls nor m_loaded is refreshed here: the entries stay on screen, and a
        // second attempt is still compared with the old snapshot.
        forms::MsgBox(stale.message(), forms::vbExclamation, kSetupTitle);
        return;
    }
    // Only a committed save changes what the rest of the program works with.
    // The window then stands as its load leaves it: the saved row as the load
    // shows it (an option saved as none shows as the load reads it back).
    const auto stored = SetupData::LoadSetupRow(appDb(), m_section);
    // This also renews m_loaded. Otherwise the next save from this window would be compared with
    // the row as it was before this one, and could be refused over the user's own change.
    showSavedRow(stored);
    showOptionsAsLoaded();
    // The program works with the current section's options: a save of another
    // section changes only the one choice every section shares.
    if (m_section == gRevenueID) {
        applySavedOptions(record);
        // The mark-ups come from the row read back, not from the boxes. If the row cannot be found
        // any more, the current ones stay in force.
        if (stored) {
            gMarkUps = pricing::markUpSettingsFromRow(*stored);
        }
    } else {
        gUnifiedSections = record.flags.value(u"UnifiedSections"_s);
    }
    // Stores the slot number, not the section's ID: choosing the third button writes 3. With none
    // chosen nothing is written, and an earlier choice remains.
    for (int i = 1; i <= 11; ++i) {
        if (optByDepartment(i).Value()) {
            store::SaveSetting(u"TORVIKRADIOLOGY"_s,
                               u"LOGINSETTINGS"_s,
                               u"RadiologyDepartment"_s,
                               QString::number(i));
        }
    }
    // Reloaded for the signed-in user, not for the administrator who may have authorised the save.
    ModFunc::LoadUserRights(appDb(), Session::currentEmployeeCode());
    forms::MsgBox(u"Record has been successfully saved. Press OK to continue."_s, forms::vbOKOnly);
}

// Carries a saved record into the globals the rest of the program reads. SaveSetup calls it after
// the write and only for the current section; for another section it would impose foreign options
// on the running program.
void frmSetup::applySavedOptions(const SetupData::SetupRecord &record)
{
    const auto flag = [&record](const QString &column) { return record.flags.value(column); };
    for (const auto &option : RadioSetup::optionColumns()) {
        const QString column = QString::fromUtf16(option.column);
        // The test for the key is essential: value() gives false for a missing one, so an option
        // this window does not bind would be switched off by every save. Text options are skipped
        // because the target here is a true-or-false flag; those needed are assigned by name
        // below.
        if (!record.flags.contains(column) || option.kind == RadioSetup::OptionColumn::Kind::Text) {
            continue;
        }
        *option.flag = flag(column);
    }
    gHMOFileNum = record.texts.value(u"HMOFileNum"_s);
    gCashFileNum = record.texts.value(u"CashFileNum"_s);
    gCorvaleFileNum = record.texts.value(u"CorvaleFileNum"_s);
    gResultEdit = record.texts.value(u"ResultEdit"_s);
    gCancelRequestByStatus = record.texts.value(u"CancelRequestByStatus"_s);
    gUnifiedSections = flag(u"UnifiedSections"_s);
    gAllowZeroOnHand = flag(u"AllowZeroOnHand"_s);
}

// frmPatientList: the pick list of patients of the cash side.
#include "lookups/frmPatientList.h"

#include "data/InputHelpers.h"
#include "lookups/PlaceControls.h"
#include "lookups/SchemeColors.h"
#include "lookups/clsAssessInfo.h"
#include "platform/base/ProgramValues.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

namespace {

// Application key under which this window's choices are saved; a different text would start a
// separate set of settings.
const QString kSettingsApp = u"TORVIKRADIOLOGY"_s;
// Serves as the combo box entry and is also compared with its text in setHeading and
// currentListKind, so the entry and the tests must keep sharing this constant.
const QString kConfined = u"Confined Patients"_s;
const QString kOutPatients = u"OPD/Regular Patients"_s;
// Upper limit of the columns that cmdSearch_Click sizes; a result may have fewer.
constexpr int kListColumns = 17;

// The window's values, kept from one showing to the next for the whole program.
struct PatientListValues
{
    QString searchString;
    // List kind as currentListKind returns it: 1 or 3 to 6. 0 means that neither a caller nor a
    // search has set one yet.
    int listOption = 0;
    bool comboBoxEnable = false;
    bool searchAtOnce = false;
    // 1 searches the hospital number, 2 the admission number, 3 the last name; Form_Load treats
    // any other value, such as the initial 0, as last name.
    int searchField = 0;
    QString hospNumber;
    QString idNumber;
    QString searchOption1;
    // searchNow and isCancel are set together as opposites when the window closes; both are false
    // only before the first outcome or after a reset.
    bool searchNow = false;
    bool isCancel = false;
};

// One static object, created on first use and shared by every instance of the window. This is why
// a caller can still read the pick after the window has been unloaded.
PatientListValues &values()
{
    static PatientListValues v;
    return v;
}

void resetValues()
{
    // Assigns defaults to the same object instead of replacing it, so a reference obtained from
    // values() stays valid.
    values() = {};
}

} // namespace

// Registers resetValues for the program-wide reset, since the static object would otherwise carry
// one run's patient and search into the next.
RIS_REGISTER_PROGRAM_RESET(patientList, resetValues)

frmPatientList::frmPatientList(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmPatientList"_s);
    setCaption(u"Patient List"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls must exist before connectHandlers uses them. Connecting last also keeps the
    // initial check marks and combo entries from running handlers that save settings.
    buildLayout();
    connectHandlers();
}

QString frmPatientList::SearchString() const
{
    return values().searchString;
}
void frmPatientList::setSearchString(const QString &text)
{
    values().searchString = text;
}
int frmPatientList::ListOption() const
{
    return values().listOption;
}
void frmPatientList::setListOption(int kind)
{
    values().listOption = kind;
}
bool frmPatientList::ComboBoxEnable() const
{
    return values().comboBoxEnable;
}
void frmPatientList::setComboBoxEnable(bool enable)
{
    values().comboBoxEnable = enable;
}
int frmPatientList::SearchField() const
{
    return values().searchField;
}
bool frmPatientList::SearchAtOnce() const
{
    return values().searchAtOnce;
}
void frmPatientList::setSearchAtOnce(bool atOnce)
{
    values().searchAtOnce = atOnce;
}
void frmPatientList::setSearchField(int field)
{
    values().searchField = field;
}
QString frmPatientList::HospNumber() const
{
    return values().hospNumber;
}
// Stores the number only and leaves isCancel and searchNow alone; cmdAddWalkIn_Click sets those
// after the walk-in window has written here.
void frmPatientList::setHospNumber(const QString &hospNum)
{
    values().hospNumber = hospNum;
}
QString frmPatientList::Idnumber() const
{
    return values().idNumber;
}
void frmPatientList::setIdnumber(const QString &idNum)
{
    values().idNumber = idNum;
}
QString frmPatientList::SearchOption1() const
{
    return values().searchOption1;
}
bool frmPatientList::SearchNow() const
{
    return values().searchNow;
}
bool frmPatientList::isCancel() const
{
    return values().isCancel;
}

// ---- layout

void frmPatientList::buildLayout()
{
    Shape2 = lookups::addBand(this, Label6, u"Patient List"_s);

    // Index 0 of the control array is the search panel and index 1 the list panel; Form_Resize
    // goes through both.
    auto *search = fraSearch.add(new QGroupBox(this), 0);
    search->setObjectName(u"fraSearch"_s);
    Label1 = new QLabel(u"1. Select Patient Type:            "_s, search);
    Label1->setObjectName(u"Label1"_s);
    cmbPatientCode = new forms::ComboBox(search);
    cmbPatientCode->setObjectName(u"cmbPatientCode"_s);
    cmbPatientCode->AddItem(kConfined);
    cmbPatientCode->AddItem(kOutPatients);
    Label2 = new QLabel(u"2. Select Search Option:         "_s, search);
    Label2->setObjectName(u"Label2"_s);
    Frame3 = new QGroupBox(search);
    Frame3->setObjectName(u"Frame3"_s);
    optHosp = new forms::OptionButton(u"&HospNo."_s, Frame3);
    optHosp->setObjectName(u"optHosp"_s);
    optAdm = new forms::OptionButton(u"&AdmNo."_s, Frame3);
    optAdm->setObjectName(u"optAdm"_s);
    optLastName = new forms::OptionButton(u"&Lastname"_s, Frame3);
    optLastName->setObjectName(u"optLastName"_s);
    optLastName->setChecked(true);
    auto *options = new QVBoxLayout(Frame3);
    options->addWidget(optHosp);
    options->addWidget(optAdm);
    options->addWidget(optLastName);
    chkCurrentt = new forms::CheckBox(u"CURRENT REGISTRATION"_s, search);
    chkCurrentt->setObjectName(u"chkCurrentt"_s);
    chkCurrentt->setChecked(true);
    txtSearch = new TextBox(search);
    txtSearch->setObjectName(u"txtSearch"_s);
    cmdSearch = new QPushButton(u"Search"_s, search);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    cmdAddWalkIn = new QPushButton(u"Add Walkin"_s, search);
    cmdAddWalkIn->setObjectName(u"cmdAddWalkIn"_s);
    cmdOK = new QPushButton(u"&Select"_s, search);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdCancel = new QPushButton(u"&Close"_s, search);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    setCancelButton(cmdCancel);
    auto *left = new QVBoxLayout(search);
    left->addWidget(Label1);
    left->addWidget(cmbPatientCode);
    left->addWidget(Label2);
    left->addWidget(Frame3);
    left->addWidget(chkCurrentt);
    left->addWidget(txtSearch);
    left->addWidget(cmdSearch);
    left->addWidget(cmdAddWalkIn);
    left->addStretch(1);
    left->addWidget(cmdOK);
    left->addWidget(cmdCancel);

    auto *list = fraSearch.add(
        new QGroupBox(u"Select A Patient from the grid then click SELECT button."_s, this), 1);
    list->setObjectName(u"fraSearch"_s);
    flexMSHList = new FlexGrid(list);
    flexMSHList->setObjectName(u"flexMSHList"_s);
    flexMSHList->setFixedCols(0);
    flexMSHList->setRows(1); // empty until the first search
    flexMSHList->setSelectionMode(forms::flexSelectionByRow);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(flexMSHList);

    auto *body = new QHBoxLayout;
    body->addWidget(search);
    body->addWidget(list, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(body, 1);
    resize(forms::twipsToPixels(15000, this), forms::twipsToPixels(8000, this));
}

void frmPatientList::connectHandlers()
{
    on(cmdSearch, &QPushButton::clicked, &frmPatientList::cmdSearch_Click);
    on(cmdOK, &QPushButton::clicked, &frmPatientList::cmdOK_Click);
    on(cmdCancel, &QPushButton::clicked, &frmPatientList::cmdCancel_Click);
    on(cmdAddWalkIn, &QPushButton::clicked, &frmPatientList::cmdAddWalkIn_Click);
    on(cmbPatientCode, &forms::ComboBox::Click, &frmPatientList::cmbPatientCode_Click);
    on(chkCurrentt, &forms::CheckBox::Click, &frmPatientList::chkCurrentt_Click);
    on(optAdm, &forms::OptionButton::Click, &frmPatientList::optAdm_Click);
    on(optLastName, &forms::OptionButton::Click, &frmPatientList::optLastName_Click);
    on(txtSearch, &TextBox::KeyPress, &frmPatientList::txtSearch_KeyPress);
    on(txtSearch, &TextBox::KeyDown, &frmPatientList::txtSearch_KeyDown);
    on(flexMSHList, &FlexGrid::KeyPress, &frmPatientList::flexMSHList_KeyPress);
    on(flexMSHList, &FlexGrid::DblClick, &frmPatientList::flexMSHList_DblClick);
    on(flexMSHList, &FlexGrid::MouseUp, &frmPatientList::flexMSHList_MouseUp);
}

// ---- opening

void frmPatientList::Form_Load()
{
    PatientListValues &v = values();
    // A hidden check box still counts: its value goes on deciding the heading and the list kind.
    chkCurrentt->setVisible(gShowCurrentRegistration);
    if (gColorScheme) {
        lookups::paintBand(Shape2, Label6);
    }
    if (!v.searchString.isEmpty()) {
        txtSearch->setText(v.searchString);
    }
    // Remembered apart from listOption because each search overwrites that. Opened with kind 1, a
    // search among current in-patients stores 3, yet switching back to out-patients must give 1
    // again.
    m_walkIns = v.listOption == 1;
    cmdAddWalkIn->setEnabled(m_walkIns);
    cmbPatientCode->setListIndex(v.listOption == 4 || v.listOption == 1 ? 1 : 0);
    cmbPatientCode->setEnabled(v.comboBoxEnable);
    if (v.searchField == 1) {
        optHosp->setValue(true);
    } else if (v.searchField == 2) {
        optAdm->setValue(true);
    } else {
        optLastName->setValue(true);
    }
    cmdAddWalkIn->setVisible(gWalkIn);
    // Replaces the check mark set in buildLayout with the stored preference.
    chkCurrentt->setValue(lookups::currentRegistrationsOnly() ? forms::vbChecked
                                                              : forms::vbUnchecked);
    // Comes after the combo box and the check box are set, because the heading is made from both.
    setHeading();
    // A caller that asks for it sees the list of its text at once.
    if (std::exchange(v.searchAtOnce, false)) {
        // The request flag is already false here, so the next showing does not search by itself
        // even if this search throws. The search runs last because it reads the controls set
        // above.
        cmdSearch_Click();
    }
}

void frmPatientList::setHeading()
{
    QString text
        = cmbPatientCode->Text() == kConfined ? u"InPatient List "_s : u"OutPatient List"_s;
    // Checked in-patients, for example, read "InPatient List  - (Currently Registered/Admitted) ".
    if (chkCurrentt->Value() == forms::vbChecked) {
        text += u" - (Currently Registered/Admitted) "_s;
    }
    Label6->setText(text);
}

void frmPatientList::cmbPatientCode_Click()
{
    setHeading();
    // The rows found among the other patient type go with it.
    flexMSHList->setRows(1);
    flexMSHList->Clear();
}

void frmPatientList::chkCurrentt_Click()
{
    // Saves the choice as "1" or "0" and changes the heading, but does not search again: the rows
    // shown remain those of the previous search.
    store::SaveSetting(kSettingsApp,
                       u"CURRENTREGSETTINGS"_s,
                       u"ISENABLED"_s,
                       chkCurrentt->Value() == forms::vbChecked ? u"1"_s : u"0"_s);
    setHeading();
}

void frmPatientList::optAdm_Click()
{
    // "2" here and "3" in optLastName_Click are the same codes as searchField uses for these
    // options.
    store::SaveSetting(kSettingsApp, u"OPTIONSETTINGS"_s, u"HOSP/IDNUM/LASTNAME"_s, u"2"_s);
}

void frmPatientList::optLastName_Click()
{
    store::SaveSetting(kSettingsApp, u"OPTIONSETTINGS"_s, u"HOSP/IDNUM/LASTNAME"_s, u"3"_s);
    // Form_Load can select this option before the window is shown; the focus moves only once the
    // box is visible.
    if (txtSearch->isVisible()) {
        txtSearch->setFocus();
    }
}

// Gives both panels the window height less the band and a margin of 800 twips. At 96 dpi the
// margin is about 53 pixels, so a window 533 high with a 40-pixel band gives about 440. The floor
// of 0 covers windows smaller than band and margin.
void frmPatientList::Form_Resize()
{
    const int bandHeight = Shape2->height();
    const int margin = forms::twipsToPixels(800, this);
    for (const int i : fraSearch.indexes()) {
        fraSearch(i).setMinimumHeight(std::max(0, height() - bandHeight - margin));
    }
}

// ---- searching

int frmPatientList::currentListKind() const
{
    // In-patients give 3 when current and 6 for all; out-patients give 4 and 5. The patient type
    // is tested before m_walkIns, so a window opened for walk-ins can still list in-patients, but
    // its out-patient list is kind 1 whatever the check box says.
    const bool current = chkCurrentt->Value() == forms::vbChecked;
    if (cmbPatientCode->Text() == kConfined) {
        return current ? 3 : 6;
    }
    if (m_walkIns) {
        return 1;
    }
    return current ? 4 : 5;
}

// Stores the choices before the query, so the next showing starts from them, and empties the grid
// first, so a search without a match does not leave the earlier patients on screen to be picked.
void frmPatientList::cmdSearch_Click()
{
    PatientListValues &v = values();
    v.listOption = currentListKind();
    // Reads as a chain: hospital number 1, otherwise admission number 2, otherwise last name 3.
    v.searchField = optHosp->Value() ? 1 : optAdm->Value() ? 2 : 3;
    v.searchString = txtSearch->Text();
    flexMSHList->setRedraw(false);
    flexMSHList->setRows(1);
    flexMSHList->Clear();
    const db::Rows rows
        = gAssessInfo().PatientList(qint16(v.listOption), qint16(v.searchField), v.searchString);
    // Without rows the grid keeps the single row set above, and cmdOK_Click then finds nothing to
    // pick.
    if (!rows.isEmpty()) {
        flexMSHList->bind(rows);
    }
    // Widths from the grid's width at this search (twips); a search run as
    // the window opens has the window's layout place the grid first.
    lookups::placeControls(*this);
    // A grid 12000 twips wide gives 12000 / 6 - 300 = 1700 for ordinary columns and 1100 for
    // column 1. Columns 8 to 11 are hidden by width 0, and those from 12 on get a fixed 900.
    const int width = forms::pixelsToTwips(flexMSHList->width(), this);
    const int first = int(std::lround(width / 6.0 - 300));
    for (int c = 0; c < flexMSHList->Cols() && c < kListColumns; ++c) {
        int w = first;
        if (c == 1) {
            w = first - 600;
        } else if (c >= 8 && c <= 11) {
            w = 0;
        } else if (c >= 12) {
            w = 900;
        }
        // Below 5400 twips of grid width column 1 would come out negative, since 5400 / 6 - 900 is
        // 0; the floor hides it instead.
        flexMSHList->setColWidth(c, std::max(0, w));
    }
    flexMSHList->setRedraw(true);
}

void frmPatientList::txtSearch_KeyPress(int &KeyAscii)
{
    // Capitalizes a to z as typed, so 'b' (98) becomes 'B' (66); Enter is swallowed and starts the
    // search.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
    } else if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

void frmPatientList::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    ModFunc::DownArrowIntoGrid(KeyCode, *flexMSHList, false);
}

void frmPatientList::flexMSHList_MouseUp(int Button, int /*Shift*/, int /*x*/, int /*y*/)
{
    // Only a left click on the heading row sorts; the column test rules out a click that hits no
    // column.
    if (Button == forms::vbLeftButton && flexMSHList->MouseRow() == 0
        && flexMSHList->MouseCol() >= 0) {
        ModFunc::SortGridByColumn(flexMSHList->MouseCol(), *flexMSHList);
    }
}

// ---- picking

void frmPatientList::flexMSHList_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdOK_Click();
    }
}

void frmPatientList::flexMSHList_DblClick()
{
    const int row = flexMSHList->Row();
    // Stricter than Select: the hospital number must have at least two characters, so a double
    // click on a row with a one-character value does nothing.
    if (row >= 1 && flexMSHList->Cols() > 1 && flexMSHList->TextMatrix(row, 1).size() > 1) {
        cmdOK_Click();
    }
}

void frmPatientList::cmdOK_Click()
{
    const int row = flexMSHList->Row();
    // An empty list, or a row without a hospital number: nothing to pick.
    if (row < 1 || flexMSHList->Cols() < 2 || flexMSHList->TextMatrix(row, 1).isEmpty()) {
        return;
    }
    // Column 0 holds the ID number and column 1 the hospital number; a result with these columns
    // in another order would hand back the wrong numbers.
    const QString idNum = flexMSHList->TextMatrix(row, 0);
    const QString hospNum = flexMSHList->TextMatrix(row, 1);
    // The text CASH in column 0 stands in place of an ID number, so the account check is skipped
    // for it. For any other ID a patient chargeable to an account is refused: the window stays
    // open and the stored values are untouched.
    if (idNum != u"CASH"_s && lookups::chargeableToAccount(appDb(), idNum, gSectionForm)) {
        forms::MsgBox(u"Patient is not Under Cash Basis. Use Post Charges Option."_s,
                      forms::vbInformation | forms::vbOKOnly,
                      u"Message Alert"_s);
        return;
    }
    PatientListValues &v = values();
    v.isCancel = false;
    v.hospNumber = hospNum;
    // A CASH row has no ID of its own, so the hospital number fills both values: CASH with 12345
    // hands back 12345 twice.
    v.idNumber = idNum == u"CASH"_s ? hospNum : idNum;
    v.searchNow = true;
    // Taken from the controls as they stand at Select, not from the kind stored by the last
    // search.
    v.searchOption1 = QString::number(currentListKind());
    unload();
}

// Clears the outcome only. Search text, list kind and search field stay for the next showing.
void frmPatientList::closeWithoutPick()
{
    PatientListValues &v = values();
    v.isCancel = true;
    v.searchNow = false;
    v.hospNumber.clear();
    v.idNumber.clear();
    v.searchOption1.clear();
}

void frmPatientList::cmdCancel_Click()
{
    closeWithoutPick();
    unload();
}

void frmPatientList::Form_QueryUnload(int & /*Cancel*/, int UnloadMode)
{
    // Only the title bar's close button counts as a cancel here. unload() called after Select also
    // passes through this handler, and clearing then would wipe the pick just stored.
    if (UnloadMode == forms::vbFormControlMenu) {
        closeWithoutPick();
    }
}

void frmPatientList::cmdAddWalkIn_Click()
{
    // Clearing first is what makes the test below valid: a hospital number found afterwards can
    // only have been written while the walk-in window was open.
    closeWithoutPick();
    unload();
    // The walk-in window writes a saved walk-in's number into this window's
    // HospNumber and Idnumber: that new walk-in is the pick.
    const auto walkIn = forms::createWindow(u"frmWalkIn"_s);
    // Must be set before the window is shown, so that it is in place when the window opens.
    walkIn->setProperty("FromAssessment", true);
    forms::showModal(*walkIn);
    // showModal returns once the walk-in window has closed. If nothing was saved the number is
    // still empty, and the cancelled outcome set at the top stands.
    PatientListValues &v = values();
    if (!v.hospNumber.isEmpty()) {
        v.isCancel = false;
        v.searchNow = true;
        v.searchOption1 = u"1"_s;
    }
}

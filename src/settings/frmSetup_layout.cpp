// frmSetup: the window's tabs, frames and controls.
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FlexGrid.h"
#include "settings/frmSetup.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;
using forms::CheckBox;
using forms::OptionButton;
using forms::TextBox;

namespace {

// Placed in the sender box by showEmailTexts whenever it runs, so a change here changes what the
// user sees on opening the window.
const QString kDefaultSender = u"radiology@hospital.local"_s;
// The compiler joins the adjacent pieces into one literal, and the _s suffix on the last piece
// applies to the whole. Pieces that continue a sentence start with a blank, which keeps the words
// apart; a doubled \n makes an empty line between paragraphs.
const QString kDefaultMessage
    = u"Dear Patient,\n\n"
      u"Your examination result is attached to this mail as a document in Portable Document"
      u" Format (PDF). To open it you need a PDF reader, which you can download free of charge"
      u" from https://pdfreaders.org/.\n\n"
      u"This mail was sent by the hospital's automatic e-mailing program; please do not reply"
      u" to it.\n\n"
      u"If you cannot find our mails, your spam filter may have put them into your bulk-mail"
      u" folder. You can change this under the \"Mail Options\" of your e-mail account."_s;

// Gives back the same pointer with its own type, so a control can be created, named and assigned
// to its member in one expression without a cast. The object name is what findChild and style
// sheets go by, so it is kept equal to the member's name.
template <class T> T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// The parent owns the new box and deletes it. Without a caption the box shows no text.
CheckBox *check(QWidget *parent, const QString &name, const QString &caption = {})
{
    return named(new CheckBox(caption, parent), name);
}

// The caption has no default here: the modality loops pass an empty QString on purpose, because
// those buttons are built without text.
OptionButton *option(QWidget *parent, const QString &name, const QString &caption)
{
    return named(new OptionButton(caption, parent), name);
}

TextBox *textBox(QWidget *parent, const QString &name)
{
    return named(new TextBox(parent), name);
}

// In a group box title a single & marks a shortcut key, so a visible one has to be doubled, as in
// "Company Markup && Settings".
QGroupBox *frame(QWidget *parent, const QString &name, const QString &title = {})
{
    return named(new QGroupBox(title, parent), name);
}

// A mark-up frame: operator, rate and, when given, the exception box.
QGroupBox *markUpFrame(QWidget *parent,
                       const QString &name,
                       const QString &title,
                       TextBox *op,
                       TextBox *rate,
                       CheckBox *exception)
{
    auto *f = frame(parent, name, title);
    auto *grid = new QGridLayout(f);
    grid->addWidget(new QLabel(u"Operator"_s, f), 0, 0);
    // The boxes arrive as children of the page. Adding them to this grid, which is the layout of
    // f, makes them children of f, so they are shown, hidden and disabled together with the frame.
    grid->addWidget(op, 0, 1);
    grid->addWidget(new QLabel(u"Rate"_s, f), 1, 0);
    grid->addWidget(rate, 1, 1);
    // With a null exception the frame ends after row 1, and the caller may go on from row 2, as
    // buildMarkupsTab does for the hours outside the regular ones.
    if (exception) {
        grid->addWidget(exception, 2, 0, 1, 2);
        // Finishes the caption of the box above it: "Exception from" in row 2 and "MU Limit" in
        // row 3 read as one phrase.
        grid->addWidget(new QLabel(u"MU Limit"_s, f), 3, 0, 1, 2);
    }
    return f;
}

// Aligning to the top keeps the rows packed there; otherwise spare height would be spread between
// them. A widget takes one layout only, so call this once per page or frame: Qt refuses a second
// layout with a warning, and what is added to it is not arranged.
QVBoxLayout *column(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

// A check box to build: where it goes, its name and its caption.
using SetupCheck = std::pair<CheckBox **, std::pair<const char16_t *, const char16_t *>>;

// The check boxes, named and captioned as listed, one under another in `frame`.
QVBoxLayout *setupCheckColumn(QGroupBox *frame, std::initializer_list<SetupCheck> boxes)
{
    // Inside this function the parameter hides the helper that is also called frame, so no nested
    // frame can be made here by that name.
    auto *layout = column(frame);
    // target is the address of a frmSetup member, so writing through it fills the member itself:
    // the entry for &chkERCash leaves chkERCash pointing at the new box. The order of the list is
    // the order on the screen.
    for (const auto &[target, texts] : boxes) {
        *target = check(frame, QString::fromUtf16(texts.first), QString::fromUtf16(texts.second));
        layout->addWidget(*target);
    }
    // Returned so that the caller can add more rows below the boxes, as buildResultTab does with
    // the number of result edits.
    return layout;
}

} // namespace

// Creates every control the window has, so it must run before anything that loads, binds or
// connects them. The order of the addTab calls fixes the page indexes: 0 for the departments, 1
// for the unit, 2 for the others. The tab builders need nothing from one another and start from
// this window as parent; addTab then moves each page into its tab set.
void frmSetup::buildLayout()
{
    SSTab3 = named(new QTabWidget(this), u"SSTab3"_s);
    SSTab3->addTab(buildDepartmentTab(), u"by Department"_s);
    SSTab3->addTab(buildUnitTab(), u"Unit Accessibility / Registery"_s);
    SSTab3->addTab(buildOthersTab(), u"Others"_s);
    // Built after SSTab3 because Qt stacks a later sibling above an earlier one. Built first, the
    // preview would lie underneath the tab set and be covered by it.
    pctPreview = buildPreview(this);
    dlgPhoto = new forms::CommonDialog(this);
    dlgPhoto->setObjectName(u"dlgPhoto"_s);
    dlgPhoto->setObjectName(u"dlgPhoto"_s);
    // Only the tab set goes into the window's layout, so it follows the window's size, while the
    // preview panel keeps the size and position it is given.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab3);
}

// Builds the page for one section: the modality buttons on top, the six set-up pages in the middle
// and the commands at the bottom. The six inner builders run while SSTab1 is being filled, so
// their controls exist by the time this returns.
QWidget *frmSetup::buildDepartmentTab()
{
    auto *page = new QWidget(this);
    Frame15 = frame(page, u"Frame15"_s);
    auto *buttons = new QHBoxLayout(Frame15);
    for (int i = 1; i <= 12; ++i) {
        // The index serves both as the key in the array and as the end of the object name, so
        // element 3 is named optDepartment3. Code that looks up a button by either must keep to
        // the same numbering.
        auto *b = optDepartment.add(
            option(Frame15, u"optDepartment"_s + QString::number(i), QString()), i);
        // A hidden button takes no room in the row, so the ones shown later stand side by side
        // even when numbers between them stay hidden.
        b->setVisible(false);
        buttons->addWidget(b);
    }
    // The stretch takes the spare width, which keeps the visible buttons together at the left.
    buttons->addStretch(1);
    Label30 = named(
        new QLabel(u"           MODALITIES (select a modality to proceed on resettings)"_s, page),
        u"Label30"_s);

    SSTab1 = named(new QTabWidget(page), u"SSTab1"_s);
    // The order of these calls gives the pages indexes 0 to 5; code that picks a page by index
    // depends on it.
    SSTab1->addTab(buildGeneralTab(), u"General"_s);
    SSTab1->addTab(buildMarkupsTab(), u"Markups"_s);
    SSTab1->addTab(buildRequestsTab(), u"Requests"_s);
    SSTab1->addTab(buildResultTab(), u"Result"_s);
    SSTab1->addTab(buildPacsTab(), u"PACS Settings"_s);
    SSTab1->addTab(buildReportsTab(), u"Reports Enablities"_s);

    Command1 = named(new QPushButton(u"SAVE"_s, page), u"Command1"_s);
    imgSave = named(new QToolButton(page), u"imgSave"_s);
    // The icon comes from the current widget style, so no picture file has to be shipped for it.
    imgSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    imgSave->setToolTip(u"Save Settings"_s);
    Command2 = named(new QPushButton(u"CLOSE"_s, page), u"Command2"_s);
    // Created without a parent; the addLayout call further down hands it to the page's layout,
    // which then owns it. Without that call the three buttons would never be placed.
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(imgSave);
    commands->addWidget(Command1);
    commands->addWidget(Command2);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Label30);
    layout->addWidget(Frame15);
    // The stretch factor gives spare height to the inner tabs; the label, the buttons and the
    // commands keep the height they need.
    layout->addWidget(SSTab1, 1);
    layout->addLayout(commands);
    return page;
}

// Groups the general settings in frames and sets the frames out in three columns. Each option
// button gets its frame as parent, not the page, which keeps the choices of one frame apart from
// those of the next.
QWidget *frmSetup::buildGeneralTab()
{
    auto *page = new QWidget(this);
    chkBGImage = check(page, u"chkBGImage"_s, u"Customize Main Window BG Image."_s);
    chkLoginID = check(page, u"chkLoginID"_s, u"Login ID on Saving Item."_s);
    chkColorScheme = check(page, u"chkColorScheme"_s, u"Color Scheme"_s);

    Frame1 = frame(page, u"Frame1"_s, u"Assessment Rate"_s);
    rbtnSocRate = option(Frame1, u"rbtnSocRate"_s, u"Socialized(BY Room)"_s);
    rbtnOPDRate = option(Frame1, u"rbtnOPDRate"_s, u"OPD Rate (A)"_s);
    rbtnCashRate = option(Frame1, u"rbtnCashRate"_s, u"Cash Rate(G)"_s);
    // Nested in Frame1, so disabling or hiding Frame1 takes the three patient types with it.
    Frame20 = frame(Frame1, u"Frame20"_s, u"Evaluate by Patient Type"_s);
    auto *byType = new QHBoxLayout(Frame20);
    // The position in this list is the index in ChkCashBaseByPxType, so element 1 is captioned
    // OPD. Reordering the captions would change what each index stands for.
    const QString types[] = {u"WALKIN"_s, u"OPD"_s, u"IPD"_s};
    for (int i = 0; i < 3; ++i) {
        byType->addWidget(ChkCashBaseByPxType.add(
            check(Frame20, u"ChkCashBaseByPxType"_s + QString::number(i), types[i]), i));
    }
    auto *rates = new QVBoxLayout(Frame1);
    // A braced list in a range-for needs one common type, and option buttons and a group box do
    // not give one. The casts settle it here; the Frame5 loop below does the same by spelling out
    // the initializer_list type.
    for (QWidget *w : {static_cast<QWidget *>(rbtnSocRate),
                       static_cast<QWidget *>(rbtnOPDRate),
                       static_cast<QWidget *>(rbtnCashRate),
                       static_cast<QWidget *>(Frame20)}) {
        rates->addWidget(w);
    }

    Frame7 = frame(page, u"Frame7"_s, u"Agent Settings"_s);
    chkBonzi = check(Frame7, u"chkBonzi"_s, u"Bonzi"_s);
    chkMerlin = check(Frame7, u"chkMerlin"_s, u"Merlin"_s);
    chkDictation = check(Frame7, u"chkDictation"_s, u"Dictation"_s);
    auto *agents = new QVBoxLayout(Frame7);
    agents->addWidget(chkBonzi);
    agents->addWidget(chkMerlin);
    agents->addWidget(chkDictation);

    Frame6 = frame(page, u"Frame6"_s, u"File No. Setup"_s);
    txtFileNo = textBox(Frame6, u"txtFileNo"_s);
    optPerSection = option(Frame6, u"optPerSection"_s, u"Per Section"_s);
    OptAll = option(Frame6, u"OptAll"_s, u"All Section"_s);
    txtPrefix = textBox(Frame6, u"txtPrefix"_s);
    txtHMOFileNum = textBox(Frame6, u"txtHMOFileNum"_s);
    txtCashFileNum = textBox(Frame6, u"txtCashFileNum"_s);
    txtCorvaleFileNum = textBox(Frame6, u"txtCorvaleFileNum"_s);
    chkFilNumbers = check(Frame6, u"chkFilNumbers"_s, u"Enable"_s);
    auto *fileNo = new QGridLayout(Frame6);
    // clang-format off
    fileNo->addWidget(new QLabel(u"No."_s, Frame6), 0, 0);      fileNo->addWidget(txtFileNo, 0, 1);
    // The two options share a row and take the place of a label and its box.
    fileNo->addWidget(optPerSection, 1, 0);                      fileNo->addWidget(OptAll, 1, 1);
    fileNo->addWidget(new QLabel(u"Prefix"_s, Frame6), 2, 0);   fileNo->addWidget(txtPrefix, 2, 1);
    fileNo->addWidget(new QLabel(u"HMO`s"_s, Frame6), 3, 0);    fileNo->addWidget(txtHMOFileNum, 3, 1);
    fileNo->addWidget(new QLabel(u"Cash"_s, Frame6), 4, 0);     fileNo->addWidget(txtCashFileNum, 4, 1);
    fileNo->addWidget(new QLabel(u"Corvale"_s, Frame6), 5, 0);  fileNo->addWidget(txtCorvaleFileNum, 5, 1);
    // Spans both columns, since the box carries its own caption.
    fileNo->addWidget(chkFilNumbers, 6, 0, 1, 2);
    // clang-format on

    Frame5 = frame(page, u"Frame5"_s, u"Company Markup && Settings"_s);
    rbtnCompanyEnabled = option(Frame5, u"rbtnCompanyEnabled"_s, u"Enabled"_s);
    rbtnCompanyDisabled = option(Frame5, u"rbtnCompanyDisabled"_s, u"Disabled"_s);
    rbtnRateH = option(Frame5, u"rbtnRateH"_s, u"Rate H"_s);
    rbtnSocialized = option(Frame5, u"rbtnSocialized"_s, u"Socialized"_s);
    optHmoRates = option(Frame5, u"optHmoRates"_s, u"HMORates"_s);
    txtCompanyMarkup = textBox(Frame5, u"txtCompanyMarkup"_s);
    Label29 = named(new QLabel(u"                          Options will apply if PX's COMPANY"
                               u" class = ' P '"_s,
                               Frame5),
                    u"Label29"_s);
    auto *company = new QVBoxLayout(Frame5);
    // The order of this list is the order from top to bottom, with the explaining label last.
    for (QWidget *w : std::initializer_list<QWidget *>{rbtnCompanyEnabled,
                                                       rbtnCompanyDisabled,
                                                       rbtnRateH,
                                                       rbtnSocialized,
                                                       optHmoRates,
                                                       txtCompanyMarkup,
                                                       Label29}) {
        company->addWidget(w);
    }

    Frame18 = frame(page, u"Frame18"_s);
    chkUnifiedSection
        = check(Frame18, u"chkUnifiedSection"_s, u"Enable Unified Radiology Sections"_s);
    chkByDepartment = check(Frame18, u"chkByDepartment"_s, u"By Modality Enabilities"_s);
    fraByDepartment = frame(Frame18, u"fraByDepartment"_s);
    // Qt disables the children of a disabled frame too, so none of the modality options can be
    // clicked until the frame is enabled.
    fraByDepartment->setEnabled(false);
    auto *modalities = new QGridLayout(fraByDepartment);
    // Runs to 11, while the buttons on the section row run to 12; there is no option here for the
    // twelfth.
    for (int i = 1; i <= 11; ++i) {
        auto *b = optByDepartment.add(
            option(fraByDepartment, u"optByDepartment"_s + QString::number(i), QString()), i);
        b->setVisible(false);
        // Four to a row, counted from 1: button 1 goes to row 0, column 0, button 5 to row 1,
        // column 0, and button 11 to row 2, column 2. The cell depends on the index alone, so
        // hiding one button does not shift the others.
        modalities->addWidget(b, (i - 1) / 4, (i - 1) % 4);
    }
    auto *unified = new QVBoxLayout(Frame18);
    unified->addWidget(chkUnifiedSection);
    unified->addWidget(chkByDepartment);
    unified->addWidget(fraByDepartment);

    auto *grid = new QGridLayout(page);
    grid->addWidget(chkBGImage, 0, 0);
    grid->addWidget(chkLoginID, 1, 0);
    grid->addWidget(chkColorScheme, 2, 0);
    grid->addWidget(Frame1, 3, 0);
    grid->addWidget(Frame7, 4, 0);
    // Spans the five rows that the first column uses. In the third column, Frame5 covers rows 0 to
    // 2 and Frame18 rows 3 and 4, so the three columns end level.
    grid->addWidget(Frame6, 0, 1, 5, 1);
    grid->addWidget(Frame5, 0, 2, 3, 1);
    grid->addWidget(Frame18, 3, 2, 2, 1);
    return page;
}

// Creates the boxes on the page first and then moves them into their frames, since markUpFrame
// takes finished controls. A box that is left out of every frame would stay on the page without a
// place in its layout.
QWidget *frmSetup::buildMarkupsTab()
{
    auto *page = new QWidget(this);
    Label12 = named(
        new QLabel(u"*Zero rate value on Markups signifies that mark-up is inactive/disabled."_s,
                   page),
        u"Label12"_s);
    txtStatOperator = textBox(page, u"txtStatOperator"_s);
    txtMarkupRate = textBox(page, u"txtMarkupRate"_s);
    chkExStat = check(page, u"chkExStat"_s, u"Exception from"_s);
    txtEROperator = textBox(page, u"txtEROperator"_s);
    txtERPatient = textBox(page, u"txtERPatient"_s);
    chkExER = check(page, u"chkExER"_s, u"Exception from"_s);
    txtHolidayOperator = textBox(page, u"txtHolidayOperator"_s);
    txtHoliday = textBox(page, u"txtHoliday"_s);
    chkExHoliday = check(page, u"chkExHoliday"_s, u"Exception from"_s);
    txtMarkUpLimit = textBox(page, u"txtMarkUpLimit"_s);
    txtMarkUpLimitOperator = textBox(page, u"txtMarkUpLimitOperator"_s);
    // The operator and rate of the Portable mark-up; the Frame3 call below is what ties this pair
    // together.
    txtOperator = textBox(page, u"txtOperator"_s);
    txtMrkupRate = textBox(page, u"txtMrkupRate"_s);
    chkExPortable = check(page, u"chkExPortable"_s, u"Exception from"_s);
    txtBRegHrsOperator = textBox(page, u"txtBRegHrsOperator"_s);
    txtBRegHrsRate = textBox(page, u"txtBRegHrsRate"_s);
    chkExBeyond = check(page, u"chkExBeyond"_s, u"Exception from Mark-up Limit"_s);
    // Walks over the addresses of the two members, so both pickers are created and set up alike.
    for (forms::DatePicker **picker : {&dtRegFrom, &dtRegTo}) {
        *picker = new forms::DatePicker(page);
        // Unticked: the section keeps no regular hours.
        (*picker)->setCheckBox(true);
        (*picker)->setFormat(forms::dtpCustom);
        (*picker)->setCustomFormat(u"MM/dd/yyyy hh:mm tt"_s);
    }
    dtRegFrom->setObjectName(u"dtRegFrom"_s);
    dtRegTo->setObjectName(u"dtRegTo"_s);

    auto *limit = frame(page, u"Frame9"_s, u"Mark-up Limit"_s);
    auto *limitGrid = new QGridLayout(limit);
    limitGrid->addWidget(new QLabel(u"Rate"_s, limit), 0, 0);
    limitGrid->addWidget(txtMarkUpLimit, 0, 1);
    limitGrid->addWidget(new QLabel(u"Operator"_s, limit), 1, 0);
    limitGrid->addWidget(txtMarkUpLimitOperator, 1, 1);

    // No exception box is passed, because chkExBeyond has its full caption and needs no "MU Limit"
    // label below it. That leaves the rows from 2 on free for this frame's own controls.
    auto *beyond = markUpFrame(page,
                               u"Frame8"_s,
                               u"Beyond Regular Hours Mark-up"_s,
                               txtBRegHrsOperator,
                               txtBRegHrsRate,
                               nullptr);
    // layout() returns the base type. The cast is unchecked and holds only as long as markUpFrame
    // gives its frame a QGridLayout; if that helper is changed to another layout, this line must
    // change with it.
    auto *beyondGrid = static_cast<QGridLayout *>(beyond->layout());
    // Goes on where markUpFrame stopped: rows 0 and 1 hold the operator and the rate, so the
    // exception takes row 2 and the two pickers rows 3 and 4.
    beyondGrid->addWidget(chkExBeyond, 2, 0, 1, 2);
    beyondGrid->addWidget(new QLabel(u"From"_s, beyond), 3, 0);
    beyondGrid->addWidget(dtRegFrom, 3, 1);
    beyondGrid->addWidget(new QLabel(u"To"_s, beyond), 4, 0);
    beyondGrid->addWidget(dtRegTo, 4, 1);

    auto *grid = new QGridLayout(page);
    grid->addWidget(Label12, 0, 0, 1, 3);
    grid->addWidget(
        markUpFrame(
            page, u"Frame2"_s, u"STAT Mark-up"_s, txtStatOperator, txtMarkupRate, chkExStat),
        1,
        0);
    grid->addWidget(
        markUpFrame(page, u"Frame10"_s, u"ER Mark-up"_s, txtEROperator, txtERPatient, chkExER),
        1,
        1);
    grid->addWidget(
        markUpFrame(
            page, u"Frame11"_s, u"Holiday Mark-up"_s, txtHolidayOperator, txtHoliday, chkExHoliday),
        1,
        2);
    grid->addWidget(limit, 2, 0);
    grid->addWidget(
        markUpFrame(
            page, u"Frame3"_s, u"Portable Mark-up"_s, txtOperator, txtMrkupRate, chkExPortable),
        2,
        1);
    grid->addWidget(beyond, 2, 2);
    // Row 3 is empty and takes up the spare height, so the six frames stay at the top instead of
    // being pulled apart.
    grid->setRowStretch(3, 1);
    return page;
}

QWidget *frmSetup::buildRequestsTab()
{
    auto *page = new QWidget(this);
    auto *cancel = frame(page, u"Frame19"_s, u"Allow Cancel"_s);
    optCancelStatusPending = option(cancel, u"optCancelStatusPending"_s, u"Pending"_s);
    optCancelStatusDraft = option(cancel, u"optCancelStatusDraft"_s, u"Draft"_s);
    auto *cancelLayout = new QVBoxLayout(cancel);
    cancelLayout->addWidget(optCancelStatusPending);
    cancelLayout->addWidget(optCancelStatusDraft);

    auto *er = frame(page, u"Frame17"_s, u"ER (Rate B)"_s);
    // The returned layout is not needed, as nothing follows the three boxes; the frame owns it.
    setupCheckColumn(er,
                     {{&chkERCash, {u"chkERCash", u"Assessment."}},
                      {&chkERIn, {u"chkERIn", u"Admitted Patients."}},
                      {&chkEROut, {u"chkEROut", u"Regular Patients"}}});

    auto *corvale = frame(page, u"Frame16"_s, u"Corvale (Rate F)"_s);
    setupCheckColumn(corvale,
                     {{&chkCorvaleOut, {u"chkCorvaleOut", u"Regular Patients."}},
                      {&chkCorvaleIn, {u"chkCorvaleIn", u"Admitted Patients."}},
                      {&chkCorvaleCash, {u"chkCorvaleCash", u"Assessment."}}});

    auto *options = frame(page, u"Frame14"_s, u"Requests Options"_s);
    // Uses the same entries as setupCheckColumn but fills a grid of two columns, so the boxes are
    // created in the loop below. To add an option, add a line here and the matching member in the
    // header.
    const SetupCheck boxes[] = {
        {&chkAllowZeroOnHand, {u"chkAllowZeroOnHand", u"Allow Zero On Hand"}},
        {&chkKioskPrintingQueue, {u"chkKioskPrintingQueue", u"Enable Kiosk Printing"}},
        {&chkFilm, {u"chkFilm", u"Films"}},
        {&chkFilmStockCard, {u"chkFilmStockCard", u"Films Stockcard"}},
        {&chkAutoPrintForms, {u"chkAutoPrintForms", u"Autoprinting of Slip and Request Form."}},
        {&chkIPDRequestForm, {u"chkIPDRequestForm", u"IPD Request Form Printing"}},
        {&chkCashRequestForm,
         {u"chkCashRequestForm", u"Allow Cash Patient Request Form printing."}},
        {&chkOPDRequestForm, {u"chkOPDRequestForm", u"Use OPD Request Form"}},
        {&chkCompanyRates, {u"chkCompanyRates", u"Allow company rates."}},
        {&chkAddNurseRequests,
         {u"chkAddNurseRequests",
          u"Allow additional requests to be inputed in the communication/pending requests."}},
        {&chkOutsideDoctors, {u"chkOutsideDoctors", u"Enable Outside Doctors"}},
        {&chkSupplyNoPrice, {u"chkSupplyNoPrice", u"Exclude Supplies Price"}},
        {&chkWalkIn, {u"chkWalkIn", u"Enable Walk-in Request Entry."}},
        {&chkClientForm, {u"chkClientForm", u"Use Client Forms (Charge Slips)."}},
        {&chkSuppliesZero, {u"chkSuppliesZero", u"Zero-amount Supplies."}},
        {&chkItemPF, {u"chkItemPF", u"Professional Fee per Item."}},
        {&chkItemReaderFee, {u"chkItemReaderFee", u"Reader Fee per Item."}},
        {&chkCancelRequestBy,
         {u"chkCancelRequestBy", u"Cancel Charged Request (by chargeslip / by item )"}},
        {&chkOPDRequesting, {u"chkOPDRequesting", u"Enable OPD Module Requesting"}},
        {&chkPrepaidRequests, {u"chkPrepaidRequests", u"Enable Prepaid Requests"}},
    };
    auto *optionsGrid = new QGridLayout(options);
    int n = 0;
    for (const auto &[target, texts] : boxes) {
        *target = check(options, QString::fromUtf16(texts.first), QString::fromUtf16(texts.second));
        // Fills downwards, ten to a column: entry 0 goes to row 0 of column 0, entry 9 to row 9,
        // and entry 10, chkOutsideDoctors, to row 0 of column 1. The twenty entries fill both
        // columns exactly, so one more would open a third.
        optionsGrid->addWidget(*target, n % 10, n / 10);
        ++n;
    }
    // Has to come after the loop, which is what creates the box; before it the pointer is still
    // null.
    chkFilmStockCard->setEnabled(false);

    auto *grid = new QGridLayout(page);
    grid->addWidget(cancel, 0, 0);
    grid->addWidget(er, 1, 0);
    grid->addWidget(corvale, 2, 0);
    // Spans three rows, level with the three frames stacked in the first column.
    grid->addWidget(options, 0, 1, 3, 1);
    return page;
}

QWidget *frmSetup::buildResultTab()
{
    auto *page = new QWidget(this);
    auto *results = frame(page, u"Frame12"_s, u"Results Options"_s);
    // The layout is kept because the row for the number of edits is added to it after the twelve
    // boxes.
    auto *layout = setupCheckColumn(
        results,
        {
            {&chkReason, {u"chkReason", u"Enforce Imaging Reason input."}},
            {&chkSignature, {u"chkSignature", u"Allow electronic signature."}},
            {&chkNarrative, {u"chkNarrative", u"Narrative Result (use newer version.)"}},
            {&chkResultDLL, {u"chkResultDLL", u"Use Result Entry DLL."}},
            {&chkResultsUpdateByRad,
             {u"chkResultsUpdateByRad", u"Results are only verifiied by Radiologist."}},
            {&chkFormatted, {u"chkFormatted", u"Results in Multiple Formats."}},
            {&chkSelectFormat, {u"chkSelectFormat", u"Select Format on Result Entry."}},
            {&chkReasonEdit, {u"chkReasonEdit", u"Enforce reason for editing of result"}},
            {&chkThumbPrint, {u"chkThumbPrint", u"Verify by thumb print"}},
            {&chkPassword, {u"chkPassword", u"Login Password."}},
            {&chkEditSameUser, {u"chkEditSameUser", u"Edit && Verify Result by other Radiologist"}},
            {&chkDraftBySameUser, {u"chkDraftBySameUser", u"Print draft result by same user"}},
        });
    txtResultEdit = textBox(results, u"txtResultEdit"_s);
    auto *edits = new QHBoxLayout;
    edits->addWidget(new QLabel(u"No. of Result Edits:"_s, results));
    edits->addWidget(txtResultEdit);
    // Passes the row to the column's layout, which takes ownership and places it under the last
    // box.
    layout->addLayout(edits);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(results);
    return page;
}

QWidget *frmSetup::buildPacsTab()
{
    auto *page = new QWidget(this);
    chkEnablePACS = check(page, u"chkEnablePACS"_s, u"ENABLE"_s);
    chkAutoPacs = check(page, u"chkAutoPacs"_s, u"Auto Show PACS"_s);
    // An untitled frame that groups the three options with SSTab2, so the options and the tabs can
    // be enabled or hidden as one.
    auto *provider = frame(page, u"Frame4"_s);
    Option2 = option(provider, u"Option2"_s, u"-----"_s);
    optSiemens = option(provider, u"optSiemens"_s, u"Siemens"_s);
    optTorvik = option(provider, u"optTorvik"_s, u"Torvik"_s);
    SSTab2 = named(new QTabWidget(provider), u"SSTab2"_s);
    SSTab2->addTab(new QWidget(SSTab2), u"TORVIK"_s);
    // The page needs its own layout because a tab set sizes only the page itself, not what is on
    // it.
    auto *url = new QWidget(SSTab2);
    MSHFlexGrid1 = named(new forms::FlexGrid(url), u"MSHFlexGrid1"_s);
    chkPACSLogin = check(url, u"chkPACSLogin"_s, u"Enable doctor login"_s);
    auto *urlLayout = new QVBoxLayout(url);
    urlLayout->addWidget(MSHFlexGrid1);
    urlLayout->addWidget(chkPACSLogin);
    SSTab2->addTab(url, u"URL SETTING"_s);
    SSTab2->addTab(new QWidget(SSTab2), u"INI SETTING"_s);
    auto *providerLayout = new QGridLayout(provider);
    providerLayout->addWidget(Option2, 0, 0);
    providerLayout->addWidget(optSiemens, 0, 1);
    providerLayout->addWidget(optTorvik, 0, 2);
    // Spans three columns, one for each option above it.
    providerLayout->addWidget(SSTab2, 1, 0, 1, 3);
    auto *layout = column(page);
    layout->addWidget(chkEnablePACS);
    layout->addWidget(chkAutoPacs);
    layout->addWidget(provider);
    return page;
}

QWidget *frmSetup::buildReportsTab()
{
    auto *page = new QWidget(this);
    MSHFlexGrid2 = named(new forms::FlexGrid(page), u"MSHFlexGrid2"_s);
    auto *legend = frame(page, u"Frame21"_s, u"Report Classification Code"_s);
    auto *legendLayout = column(legend);
    // The pieces differ in length, but in the braced list each decays to a plain pointer, so they
    // share one type. fromUtf16 without a length reads up to the terminating zero.
    for (const auto *text : {u"1 - Radiology Reports",
                             u"2 - Census Reports",
                             u"3 - Statiscal Reports",
                             u"4 - Financial Reports"}) {
        legendLayout->addWidget(new QLabel(QString::fromUtf16(text), legend));
    }
    auto *layout = new QHBoxLayout(page);
    // The stretch lets the grid take the spare width while the legend beside it stays as narrow as
    // its text allows.
    layout->addWidget(MSHFlexGrid2, 1);
    layout->addWidget(legend);
    return page;
}

// Builds the workstation page: a tab set with one page for each form of the program that has
// options here. Pages go into SSTab4 in the order in which they are finished, so moving a block
// changes the tab indexes.
QWidget *frmSetup::buildUnitTab()
{
    auto *page = new QWidget(this);
    SSTab4 = named(new QTabWidget(page), u"SSTab4"_s);

    auto *mainForm = new QWidget(SSTab4);
    auto *settings = frame(mainForm, u"fraMainForm"_s, u"Main Form Settings"_s);
    // The name ends in an underscore because export is a reserved word in C++.
    auto *export_ = frame(settings, u"Frame26"_s, u"Export Format Type"_s);
    Option3 = option(export_, u"Option3"_s, u"Excel70Tabular"_s);
    Option1 = option(export_, u"Option1"_s, u"Excel70"_s);
    auto *exportLayout = new QHBoxLayout(export_);
    exportLayout->addWidget(Option3);
    exportLayout->addWidget(Option1);
    chkPatientList
        = check(settings, u"chkPatientList"_s, u"Enable Radiologist Patient List exporting"_s);
    chkAddRevenue = named(new QPushButton(u"Update Imaging Department  Settings"_s, settings),
                          u"chkAddRevenue"_s);
    cmdAddPicture = named(new QPushButton(u"Upload Main B.G."_s, settings), u"cmdAddPicture"_s);
    // Starts disabled, so the upload cannot be started before other code turns the button on.
    cmdAddPicture->setEnabled(false);
    chkServer = check(settings, u"chkServer"_s, u"Show Server Name"_s);
    chkDisAbleNotice = check(settings, u"chkDisAbleNotice"_s, u"Enable notice/(BONZI && MERLIN)"_s);
    txtIdleTime = textBox(settings, u"txtIdleTime"_s);
    auto *settingsLayout = column(settings);
    settingsLayout->addWidget(export_);
    settingsLayout->addWidget(chkPatientList);
    settingsLayout->addWidget(chkAddRevenue);
    settingsLayout->addWidget(cmdAddPicture);
    settingsLayout->addWidget(chkServer);
    settingsLayout->addWidget(chkDisAbleNotice);
    settingsLayout->addWidget(new QLabel(u"*Auto Lock Time (0 - Disable)"_s, settings));
    settingsLayout->addWidget(txtIdleTime);
    column(mainForm)->addWidget(settings);
    SSTab4->addTab(mainForm, u"Main Form"_s);

    auto *resultForm = new QWidget(SSTab4);
    auto *frame25 = frame(resultForm, u"Frame25"_s, u"Result/Reporting Form Settings"_s);
    cmdDeleteResult = named(new QPushButton(u"[Administrator] - Cancel Result"_s, frame25),
                            u"cmdDeleteResult"_s);
    chkLineBreak
        = check(frame25, u"chkLineBreak"_s, u"Show line break indicator at result entry"_s);
    chkResultDirectPrint = check(frame25, u"chkResultDirectPrint"_s, u"Result Direct Printing"_s);
    txtPrintCopies = textBox(frame25, u"txtPrintCopies"_s);
    // The starting text is one copy; it stands until other code sets the box.
    txtPrintCopies->setText(u"1"_s);
    txtTotalLineBreaks = textBox(frame25, u"txtTotalLineBreaks"_s);
    chkAutoClose = check(frame25, u"chkAutoClose"_s, u"Enable auto close PACS image viewer"_s);
    auto *resultLayout = column(frame25);
    resultLayout->addWidget(cmdDeleteResult);
    resultLayout->addWidget(chkLineBreak);
    resultLayout->addWidget(chkResultDirectPrint);
    resultLayout->addWidget(new QLabel(u"*Result Print Copies"_s, frame25));
    resultLayout->addWidget(txtPrintCopies);
    resultLayout->addWidget(new QLabel(u"*Total Line Breaks per Page (Result Entry)"_s, frame25));
    resultLayout->addWidget(txtTotalLineBreaks);
    resultLayout->addWidget(chkAutoClose);
    column(resultForm)->addWidget(frame25);
    SSTab4->addTab(resultForm, u"Result Entry Form"_s);

    // Builds a page with a single frame: makes the frame and its column, moves the given widgets
    // in, and adds the page to SSTab4. It captures this to reach SSTab4. The widgets may come in
    // as children of tabPage, as they do in both calls below.
    const auto oneFrame = [this](const QString &tab,
                                 const QString &frameName,
                                 const QString &title,
                                 std::initializer_list<QWidget *> widgets,
                                 QWidget *tabPage) {
        auto *f = frame(tabPage, frameName, title);
        auto *l = column(f);
        for (QWidget *w : widgets) {
            // From here on the widget belongs to the frame and is hidden, disabled or deleted
            // along with it.
            w->setParent(f);
            l->addWidget(w);
        }
        column(tabPage)->addWidget(f);
        SSTab4->addTab(tabPage, tab);
    };
    auto *pending = new QWidget(SSTab4);
    chkPendingRequest = check(pending, u"chkPendingRequest"_s, u"Auto Load PENDING REQUESTS"_s);
    oneFrame(u"Pending Requests"_s,
             u"Frame22"_s,
             u"Pending Requests Form Settings"_s,
             {chkPendingRequest},
             pending);
    auto *forResult = new QWidget(SSTab4);
    chkAllDateSearchRequest
        = check(forResult, u"chkAllDateSearchRequest"_s, u"Enable -ALL DATE- Search"_s);
    chkExcludeTaggedSupply = check(
        forResult, u"chkExcludeTaggedSupply"_s, u"Exclude tagged isSupply(from build_file)"_s);
    oneFrame(u"For Result Patient List"_s,
             u"Frame24"_s,
             u"For-Result Monitoring Form"_s,
             {chkAllDateSearchRequest, chkExcludeTaggedSupply},
             forResult);
    auto *buildFile = new QWidget(SSTab4);
    chkEditProcPrice
        = check(buildFile, u"chkEditProcPrice"_s, u"Enable Update Procedure/Exam Price Command"_s);
    // This page and the Request Status page hold a single box with no frame around it, so they
    // bypass oneFrame and put the box straight on the page.
    column(buildFile)->addWidget(chkEditProcPrice);
    SSTab4->addTab(buildFile, u"Build File"_s);
    auto *requestStatus = new QWidget(SSTab4);
    chkRequestStatus = check(
        requestStatus, u"chkRequestStatus"_s, u"Enable All-Date searching at Request Status"_s);
    column(requestStatus)->addWidget(chkRequestStatus);
    SSTab4->addTab(requestStatus, u"Request Status"_s);

    auto *email = new QWidget(SSTab4);
    auto *frame23 = frame(email, u"Frame23"_s, u"[Emailing Server Settings]"_s);
    txtSender = textBox(frame23, u"txtSender"_s);
    txtDefaultSubject = textBox(frame23, u"txtDefaultSubject"_s);
    txtDefaultMessage = named(new QPlainTextEdit(frame23), u"txtDefaultMessage"_s);
    // The three text boxes must exist before this call, as showEmailTexts uses them without a null
    // check. The button created next is not touched by it.
    showEmailTexts();
    cmdSMSEmailUpdate
        = named(new QPushButton(u"Update Email Settings"_s, frame23), u"cmdSMSEmailUpdate"_s);
    auto *emailGrid = new QGridLayout(frame23);
    emailGrid->addWidget(new QLabel(u"Sender"_s, frame23), 0, 0);
    emailGrid->addWidget(txtSender, 0, 1);
    emailGrid->addWidget(new QLabel(u"Default Subject"_s, frame23), 1, 0);
    emailGrid->addWidget(txtDefaultSubject, 1, 1);
    emailGrid->addWidget(new QLabel(u"Default Message"_s, frame23), 2, 0);
    emailGrid->addWidget(txtDefaultMessage, 2, 1);
    emailGrid->addWidget(cmdSMSEmailUpdate, 3, 1);
    column(email)->addWidget(frame23);
    SSTab4->addTab(email, u"Emailing Server Settings"_s);

    // Stands above the inner tab set, outside its pages, so it stays in view whichever page is
    // selected.
    Label37 = named(new QLabel(u"AUTOSAVE  "_s, page), u"Label37"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Label37);
    layout->addWidget(SSTab4, 1);
    return page;
}

// Fills lblDoctors, imgPhoto, Image1 and Image7 as it goes, but leaves pctPreview for the caller
// to set from the returned panel.
QFrame *frmSetup::buildPreview(QWidget *parent)
{
    // Lies over the tab set, outside any layout, where the picture is centred.
    auto *panel = named(new QFrame(parent), u"pctPreview"_s);
    panel->setFrameShape(QFrame::Box);
    // A child widget does not paint its own background by default; without this the tabs
    // underneath would show through the panel.
    panel->setAutoFillBackground(true);
    lblDoctors = named(new QLabel(u"Preview"_s, panel), u"lblDoctors"_s);
    imgPhoto = named(new QLabel(panel), u"imgPhoto"_s);
    // Stretches the picture to the label whatever its proportions. At the fixed 320 by 240, a 640
    // by 480 picture is simply halved, while a 640 by 640 one is squeezed to three quarters of its
    // proper height.
    imgPhoto->setScaledContents(true);
    imgPhoto->setFixedSize(320, 240);
    Image1 = named(new QToolButton(panel), u"Image1"_s);
    Image1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Image7 = named(new QToolButton(panel), u"Image7"_s);
    Image7->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto *top = new QHBoxLayout;
    top->addWidget(lblDoctors);
    top->addStretch(1);
    top->addWidget(Image1);
    top->addWidget(Image7);
    auto *layout = new QVBoxLayout(panel);
    layout->addLayout(top);
    layout->addWidget(imgPhoto);
    // No outer layout sizes the panel, so it takes its size from its contents here. This has to
    // follow the addWidget calls, or the panel would be measured without them.
    panel->adjustSize();
    // Hidden explicitly, because a child that is not hidden appears as soon as its parent window
    // is shown.
    panel->setVisible(false);
    return panel;
}

// Puts the registration of the unit on the left and the feature table on the right. The table
// comes without rows or columns; only its selection mode is set here.
QWidget *frmSetup::buildOthersTab()
{
    auto *page = new QWidget(this);
    Frame13 = frame(page, u"Frame13"_s);
    chkPrevResults
        = check(Frame13, u"chkPrevResults"_s, u"Register unit to ACCESS PREVIOUS RESULTS"_s);
    chkResultEntry = check(Frame13, u"chkResultEntry"_s, u"Register Unit for RESULT ENTRY"_s);
    chkCharging = check(Frame13, u"chkCharging"_s, u"Register unit for EXAM CHARGING"_s);
    cmdRegister = named(new QPushButton(u"Save to database"_s, Frame13), u"cmdRegister"_s);
    auto *registration = column(Frame13);
    registration->addWidget(chkPrevResults);
    registration->addWidget(chkResultEntry);
    registration->addWidget(chkCharging);
    registration->addWidget(cmdRegister);

    Frame27 = frame(page, u"Frame27"_s, u"Other Features Available"_s);
    grdFeatures = named(new forms::FlexGrid(Frame27), u"grdFeatures"_s);
    // A click marks the whole row, which fits a table whose rows are edited one at a time in the
    // line below it.
    grdFeatures->setSelectionMode(forms::flexSelectionByRow);
    lblCaption = named(new QLabel(Frame27), u"lblCaption"_s);
    txtSet = textBox(Frame27, u"txtSet"_s);
    cmdSaveFeature = named(new QPushButton(u"Save"_s, Frame27), u"cmdSaveFeature"_s);
    auto *editor = new QHBoxLayout;
    // The caption and the box have equal stretch factors and share the spare width, while the
    // button keeps its own. The caption is empty at first.
    editor->addWidget(lblCaption, 1);
    editor->addWidget(txtSet, 1);
    editor->addWidget(cmdSaveFeature);
    auto *features = new QVBoxLayout(Frame27);
    features->addWidget(grdFeatures, 1);
    features->addLayout(editor);

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(Frame13);
    // The feature table's frame takes the spare width; the registration frame stays as wide as its
    // captions need.
    layout->addWidget(Frame27, 1);
    return page;
}

// The e-mail boxes always open with these texts; the stored ones are not read
// back.
void frmSetup::showEmailTexts()
{
    // Replaces whatever is in the boxes, so a call made after the user has typed discards that
    // text. The subject is left empty on purpose of being filled in; the sender and the message
    // come from the constants at the top.
    txtSender->setText(kDefaultSender);
    txtDefaultSubject->setText(QString());
    txtDefaultMessage->setPlainText(kDefaultMessage);
}

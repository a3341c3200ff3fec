// frmResultEntry: the controls and their arrangement, and the joining of their
// events to the handlers.
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "platform/richtext/RichTextBox.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "results/aids/FormattingBar.h"
#include "results/aids/PageCounter.h"
#include "results/aids/asRuler1.h"
#include "results/aids/clsRTFtable.h"
#include "results/entry/frmResultEntry.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::twipsToPixels;

namespace {

// Sets the object name and hands the same pointer back with its own type, so a control is made,
// named and stored in one expression. The builders below use the same text for the object name as
// for the member it fills.
template <class T> T *named(T *control, const QString &name)
{
    // Qt does not ask object names to be unique, and the option groups below rely on that: all
    // their buttons carry one name.
    control->setObjectName(name);
    return control;
}

forms::TextBox *textBox(QWidget *parent, const QString &name)
{
    return named(new forms::TextBox(parent), name);
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name);
}

// Makes a framed box as a direct child of the parent, outside the parent's layout, so it lies over
// the window's contents instead of pushing them aside. It starts hidden, and its layout is a
// QVBoxLayout; addPanelHead and several builders cast to that type, so changing the layout here
// breaks them.
QFrame *floatingPanel(QWidget *parent, const QString &name, const QString &title)
{
    auto *panel = named(new QFrame(parent), name);
    panel->setFrameShape(QFrame::Box);
    // Without its own background, whatever lies beneath the panel would show through between its
    // controls.
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    // An empty title leaves the panel without a label, for callers that put in their own head row
    // or need none.
    if (!title.isEmpty()) {
        layout->addWidget(new QLabel(title, panel));
    }
    panel->hide();
    return panel;
}

// The head row of a floating panel: its title, and the button "x" that closes it.
void addPanelHead(QFrame *panel,
                  QLabel *&title,
                  const QString &titleName,
                  const QString &caption,
                  QPushButton *&close,
                  const QString &closeName)
{
    // The row is made without a parent; addLayout at the end gives it to the panel's layout, which
    // then owns it.
    auto *head = new QHBoxLayout;
    // Both title and close are references to the caller's pointers, so these assignments fill the
    // form's members directly.
    title = named(new QLabel(caption, panel), titleName);
    close = button(panel, closeName, u"x"_s);
    // The stretch of 1 lets the title take the spare width and keeps the close button at the right
    // edge.
    head->addWidget(title, 1);
    head->addWidget(close);
    // The cast is needed because QLayout itself offers no addLayout. It holds only for panels made
    // by floatingPanel.
    static_cast<QVBoxLayout *>(panel->layout())->addLayout(head);
}

} // namespace

// The order matters. The three build calls create the controls and set the member pointers, so the
// calls after them can use them. Qt also stacks later children above earlier ones, so the floating
// panels must come after buildLayout or they would open behind the entry area; the reason panel,
// made last of these, lies above the others.
frmResultEntry::frmResultEntry(QWidget *parent)
    : Form(parent)
{
    setCaption(u"Result Entry"_s);
    buildLayout();
    buildFloatingPanels();
    buildReasonPanel();
    wireEvents();
    buildSpellingControls();
    buildServices();
    wireFilmEvents();
}

// Defined here, where the supply classes are complete types, so the unique_ptr members can delete
// them. Members go before the QWidget base deletes the child controls, so the supply objects are
// gone before the grid and the entry box they were built on.
frmResultEntry::~frmResultEntry() = default;

// Stacks the menu bar, the entry area and the button rows in one column. Only the entry area has a
// stretch, so it takes all extra height when the window grows. The data panel from buildDataPanel
// is made here too but stays outside the column.
void frmResultEntry::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    menuBar = named(new QMenuBar(this), u"menuBar"_s);
    mnuFile = named(menuBar->addMenu(u"&File"_s), u"mnuFile"_s);
    auto *saveAs = mnuFile->addAction(u"&Save As"_s);
    // The two actions are kept in no member. Later code can reach them only through mnuFile or by
    // these object names, so a renamed action is lost to any search by name.
    saveAs->setObjectName(u"mnuSaveas"_s);
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *openFile = mnuFile->addAction(u"&Open"_s);
    openFile->setObjectName(u"open"_s);
    openFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    outer->setMenuBar(menuBar);

    // The panel is hidden but not idle: its boxes hold the values of the current request, and
    // saveRequest reads many of them, such as txtHospNo, txtTransDate and txtDoctorID. Removing a
    // box because nobody sees it would break the save.
    Picture1 = buildDataPanel();
    Picture1->hide();

    pctEntry = named(new QWidget(this), u"pctEntry"_s);
    auto *entry = new QVBoxLayout(pctEntry);
    Shape1 = named(new QFrame(pctEntry), u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    auto *frame = new QVBoxLayout(Shape1);
    // From here the frame is filled from top to bottom: header, toolbar row, ruler, text. The
    // order of the add calls is the order on screen.
    frame->addWidget(buildHeader());

    tbrFormatting = named(new QToolBar(Shape1), u"tbrFormatting"_s);
    ResultAids::FormattingBar::addButtons(*tbrFormatting);
    picInfo = named(new QWidget(Shape1), u"picInfo"_s);
    lblLineBreaks = named(new QLabel(u"1"_s, picInfo), u"lblLineBreaks"_s);
    // A hidden widget takes no room in a Qt layout, so only the word and the page number show,
    // while the label can still hold its text.
    lblLineBreaks->hide();
    Label38 = named(new QLabel(u"Page"_s, picInfo), u"Label38"_s);
    lblPageNum = named(new QLabel(u"1"_s, picInfo), u"lblPageNum"_s);
    lblPageNum->setToolTip(u"double-click for result template settings"_s);
    auto *info = new QHBoxLayout(picInfo);
    info->setContentsMargins(0, 0, 0, 0);
    info->addWidget(lblLineBreaks);
    info->addWidget(Label38);
    info->addWidget(lblPageNum);
    dlgtxtInterpretation = named(new forms::CommonDialog(this), u"dlgtxtInterpretation"_s);
    dlgRTBEditor = named(new forms::CommonDialog(this), u"dlgRTBEditor"_s);
    auto *tools2 = new QHBoxLayout;
    // The toolbar takes the spare width and the page information keeps to the right end of the
    // row.
    tools2->addWidget(tbrFormatting, 1);
    tools2->addWidget(picInfo);
    frame->addLayout(tools2);

    // The ruler above the text, saved in inches.
    asRuler11 = named(new asRuler1(Shape1), u"asRuler11"_s);
    asRuler11->setRulerMode(1);
    // A twip is 1/1440 inch, so at 96 dots per inch 255 twips make 17 pixels. The fixed height
    // keeps the ruler a thin strip while the text below it grows.
    asRuler11->setFixedHeight(forms::twipsToPixels(255, asRuler11));
    frame->addWidget(asRuler11);
    txtInterpretation = named(new richtext::RichTextBox(Shape1), u"txtInterpretation"_s);
    // Qt sends mouse moves only while a button is held unless tracking is on.
    txtInterpretation->setMouseTracking(true);
    frame->addWidget(txtInterpretation, 1);
    // This second text box is a child of the window but in no layout and hidden, so it works as a
    // holder of text, not as something the user edits.
    txtPreInterpret = named(new richtext::RichTextBox(this), u"txtPreInterpret"_s);
    txtPreInterpret->setText(u"RichTextBox1"_s);
    txtPreInterpret->hide();
    entry->addWidget(Shape1, 1);
    outer->addWidget(pctEntry, 1);

    pctButtons = buildButtons();
    outer->addWidget(pctButtons);
    // At 96 dots per inch this is about 787 by 700 pixels. It is only the starting size; the
    // layout follows the user's resizing.
    resize(twipsToPixels(11800), twipsToPixels(10500));
}

// Builds the hidden panel that holds the request's data: the plain boxes run down column 0, the
// choices, the result date and one button down column 1.
QWidget *frmResultEntry::buildDataPanel()
{
    auto *panel = named(new QWidget(this), u"Picture1"_s);
    auto *grid = new QGridLayout(panel);
    // Each entry pairs the address of a member pointer with its object name, so the loop can both
    // create the box and store it in the form. A new box needs its member and one entry here; an
    // entry left out leaves that pointer unset for saveRequest and others.
    const std::pair<forms::TextBox **, const char16_t *> boxes[] = {
        {&txtHospNo, u"txtHospNo"},
        {&txtAdmNo, u"txtAdmNo"},
        {&txtTest, u"txtTest"},
        {&txtTransNo, u"txtTransNo"},
        {&txtControlNum, u"txtControlNum"},
        {&txtTransDate, u"txtTransDate"},
        {&txtAdmDate, u"txtAdmDate"},
        {&txtDoctorID, u"txtDoctorID"},
        {&txtDoctor, u"txtDoctor"},
        {&txtRadioID, u"txtRadioID"},
        {&txtRadio, u"txtRadio"},
        {&txtRoomNo, u"txtRoomNo"},
        {&txtSname, u"txtSname"},
        {&txtFname, u"txtFname"},
        {&txtMname, u"txtMname"},
        {&txtBirth, u"txtBirth"},
        {&txtAge, u"txtAge"},
        {&txtTelNum, u"txtTelNum"},
        {&txtAddress, u"txtAddress"},
        {&txtPayService, u"txtPayService"},
        {&txtInterpretationCode, u"txtInterpretationCode"},
    };
    int row = 0;
    for (const auto &[box, name] : boxes) {
        *box = textBox(panel, QString::fromUtf16(name));
        // The 21 boxes take rows 0 to 20 in the order of the table.
        grid->addWidget(*box, row++, 0);
    }
    const char16_t *const civil[]
        = {u"Child", u"Single", u"Married", u"Widow/er", u"Separated", u"Divorced"};
    // The index given to add is the position of the caption, so optCivil(0) is Child and
    // optCivil(5) is Divorced. Since all six share one object name, the index is the only way to
    // tell them apart; reordering the captions changes what each index means.
    for (int i = 0; i < 6; ++i) {
        auto *option
            = optCivil.add(new forms::OptionButton(QString::fromUtf16(civil[i]), panel), i);
        option->setObjectName(u"optCivil"_s);
        grid->addWidget(option, i, 1);
    }
    auto *sexBox = new QWidget(panel); // its own group, apart from the civil status
    auto *sexLayout = new QHBoxLayout(sexBox);
    // Index 0 is Male and 1 is Female, and the layout lines below fetch the buttons back by these
    // indexes.
    optSex.add(new forms::OptionButton(u"Male"_s, sexBox), 0)->setObjectName(u"optSex"_s);
    optSex.add(new forms::OptionButton(u"Female"_s, sexBox), 1)->setObjectName(u"optSex"_s);
    sexLayout->addWidget(&optSex(0));
    sexLayout->addWidget(&optSex(1));
    grid->addWidget(sexBox, 6, 1);
    dtpResultDate = named(new forms::DatePicker(panel), u"dtpResultDate"_s);
    dtpResultDate->setCustomFormat(u"MM/dd/yyyy HH:mm:ss"_s);
    dtpResultDate->setFormat(forms::dtpCustom);
    grid->addWidget(dtpResultDate, 7, 1);
    cmdDirectPrintVerify = button(panel, u"cmdDirectPrintVerify"_s, u"Direct Print/Verif&y"_s);
    // It starts disabled. SaveResult and SaveRetrieve enable it once the server reports the result
    // as verified.
    cmdDirectPrintVerify->setEnabled(false);
    grid->addWidget(cmdDirectPrintVerify, 8, 1);
    // This frame is hidden and put in no grid cell, so showing it would also need a place for it.
    frmAdditionalRad = named(new QFrame(panel), u"frmAdditionalRad"_s);
    frmAdditionalRad->hide();
    return panel;
}

// Fills a grid six columns wide: patient data in rows 0 to 4, staff in rows 5 to 7, the history
// boxes in rows 8 to 10 and the dates in row 11. The caller adds the returned widget to the entry
// frame.
QWidget *frmResultEntry::buildHeader()
{
    // The window is only its first parent; adding it to the frame's layout in buildLayout moves it
    // under Shape1.
    Picture2 = named(new QWidget(this), u"Picture2"_s);
    Picture2->setMouseTracking(true);
    auto *grid = new QGridLayout(Picture2);
    // Puts a caption at the given column and a locked box in the next one, so a pair at column 2
    // uses columns 2 and 3. The lambda captures by reference and is used only inside this method,
    // while those locals still live.
    const auto shown
        = [&](forms::TextBox *&box, const QString &name, const QString &caption, int row, int col) {
              box = textBox(Picture2, name);
              box->setLocked(true);
              grid->addWidget(new QLabel(caption, Picture2), row, col);
              grid->addWidget(box, row, col + 1);
          };
    // clang-format off
    shown(txtPatientName,    u"txtPatientName"_s,    u"Patient Name :"_s,  0, 0);
    shown(txtHospitalNo,     u"txtHospitalNo"_s,     u"Hospital No. :"_s,  0, 2);
    shown(txtPatientAddress, u"txtPatientAddress"_s, u"Address :"_s,       1, 0);
    shown(txtIDNum,          u"txtIDNum"_s,          u"Adm./Visit No. :"_s, 1, 2);
    shown(txtRefPhysician,   u"txtRefPhysician"_s,   u"Ref. Physician :"_s, 2, 0);
    shown(txtRoomNum,        u"txtRoomNum"_s,        u"Room :"_s,          2, 2);
    shown(txtAgeSex,         u"txtAgeSex"_s,         u"Age / Sex :"_s,     3, 0);
    shown(txtTransNum,       u"txtTransNum"_s,       u"Accession No. :"_s, 3, 2);
    shown(txtDateVerified,   u"txtDateVerified"_s,   u"Date :"_s,          4, 2);
    // clang-format on

    // Staff: the radiologist with both co-radiologists on the left, the
    // technologist with the resident on the right.
    Label15 = named(new QLabel(QString(30, u' ') + u"Radiologist"_s, Picture2), u"Label15"_s);
    txtRadiologist = textBox(Picture2, u"txtRadiologist"_s);
    txtRadiologist->setLocked(true);
    cmdRadiologist = button(Picture2, u"cmdRadiologist"_s, u"..."_s);
    grid->addWidget(Label15, 5, 0);
    grid->addWidget(txtRadiologist, 5, 1);
    grid->addWidget(cmdRadiologist, 5, 2);
    // Builds one staff line of code box, name box and pick button, and fills the three members
    // passed by reference. Index 5 is special: Label9 keeps the 5, but the controls get the suffix
    // 2, so the resident's are txtRadioID2, txtRadio2 and cmdRadio2. Indexes 3 and 4 are used
    // unchanged, giving txtRadioID3 and txtRadioID4.
    const auto staffRow = [&](int index,
                              const QString &caption,
                              forms::TextBox *&code,
                              forms::TextBox *&name,
                              QPushButton *&pick,
                              int row,
                              int col,
                              bool nameLocked) {
        auto *label = Label9.add(new QLabel(caption, Picture2), index);
        label->setObjectName(u"Label9"_s);
        code = textBox(Picture2, u"txtRadioID"_s + QString::number(index == 5 ? 2 : index));
        name = textBox(Picture2, u"txtRadio"_s + QString::number(index == 5 ? 2 : index));
        name->setLocked(nameLocked);
        pick = button(Picture2, u"cmdRadio"_s + QString::number(index == 5 ? 2 : index), u"..."_s);
        auto *line = new QHBoxLayout;
        line->addWidget(code);
        line->addWidget(name, 1);
        line->addWidget(pick);
        grid->addWidget(label, row, col);
        grid->addLayout(line, row, col + 1, 1, col == 0 ? 2 : 2);
    };
    // With column 0 the label is in column 0 and the line spans columns 1 and 2; with column 3 the
    // label is in column 3 and the line spans 4 and 5. So the two halves sit side by side in row 6
    // without overlapping.
    staffRow(3, u"Co-Radiologist "_s, txtRadioID3, txtRadio3, cmdRadio3, 6, 0, true);
    staffRow(4, u"Co-Radiologist "_s, txtRadioID4, txtRadio4, cmdRadio4, 7, 0, true);
    // The resident's name box is left open for typing, while the names of the co-radiologists are
    // locked.
    staffRow(5, u"Resident "_s, txtRadioID2, txtRadio2, cmdRadio2, 6, 3, false);
    Label13 = named(new QLabel(u"Rad. Technologist"_s, Picture2), u"Label13"_s);
    txtRadTech = textBox(Picture2, u"txtRadTech"_s);
    // The technologist's code is kept in a hidden box beside the visible name. saveRequest sends
    // the code and not the name, so whoever changes one must keep the other in step.
    txtRadTechID = textBox(Picture2, u"txtRadTechID"_s);
    txtRadTechID->hide();
    cmdRadCode = button(Picture2, u"cmdRadCode"_s, u"..."_s);
    auto *techLine = new QHBoxLayout;
    techLine->addWidget(txtRadTech, 1);
    techLine->addWidget(cmdRadCode);
    grid->addWidget(Label13, 5, 3);
    grid->addLayout(techLine, 5, 4, 1, 2);
    Label45 = named(new QLabel(u"Num Case"_s, Picture2), u"Label45"_s);
    txtNumcase = textBox(Picture2, u"txtNumcase"_s);
    // The caption and box are hidden together but keep their cells, and saveRequest still reads
    // txtNumcase, shown or not.
    Label45->hide();
    txtNumcase->hide();
    grid->addWidget(Label45, 7, 3);
    grid->addWidget(txtNumcase, 7, 4);

    // Unlike the boxes above, these stay open for typing. They track the mouse, so moves over them
    // arrive without a button held.
    const auto history
        = [&](forms::TextBox *&box, const QString &name, const QString &caption, int row) {
              box = textBox(Picture2, name);
              box->setMouseTracking(true);
              grid->addWidget(new QLabel(caption, Picture2), row, 0);
              // The box spans columns 1 to 5, the full width beside its caption.
              grid->addWidget(box, row, 1, 1, 5);
          };
    history(txtReason, u"txtReason"_s, u"Reason for Imaging Requests :"_s, 8);
    history(txtSurgical, u"txtSurgical"_s, u"Surgical History :"_s, 9);
    history(txtAdmDiagnosis, u"txtAdmDiagnosis"_s, u"Admitting Diagnosis :"_s, 10);

    dtpExamDate = named(new forms::DatePicker(Picture2), u"dtpExamDate"_s);
    dtpExamDate->setCustomFormat(u"MM/dd/yyyy HH:mm:ss"_s);
    dtpExamDate->setFormat(forms::dtpCustom);
    imgNoteFromPacs = button(Picture2, u"imgNoteFromPacs"_s, u"!"_s);
    imgNoteFromPacs->setToolTip(u"There was a study date detected from PACS"_s);
    // Hidden at the start; in the date row it takes no space until it is shown.
    imgNoteFromPacs->hide();
    fraFilenum = named(new QFrame(Picture2), u"fraFilenum"_s);
    auto *fileLine = new QHBoxLayout(fraFilenum);
    fileLine->setContentsMargins(0, 0, 0, 0);
    fileLine->addWidget(new QLabel(u"File No. :"_s, fraFilenum));
    txtFileNo = textBox(fraFilenum, u"txtFileNo"_s);
    fileLine->addWidget(txtFileNo);
    // Hiding the frame hides the caption and txtFileNo together. The box can still be read: each
    // successful save copies its trimmed text to LoadedFileNum.
    fraFilenum->hide();
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(u"Exam Date :"_s, Picture2));
    dates->addWidget(dtpExamDate);
    dates->addWidget(imgNoteFromPacs);
    dates->addWidget(fraFilenum);
    // The stretch at the end keeps the date controls together at the left instead of spreading
    // them over six columns.
    dates->addStretch(1);
    grid->addLayout(dates, 11, 0, 1, 6);
    return Picture2;
}

// Creates the command buttons from one table and lays them out ten to a row. The order of the
// table is the order on screen, so inserting an entry moves every button after it.
QWidget *frmResultEntry::buildButtons()
{
    auto *panel = named(new QWidget(this), u"pctButtons"_s);
    auto *grid = new QGridLayout(panel);
    // In these captions a single & marks the shortcut letter and && shows a real ampersand, so
    // "Draft && &Print" reads as Draft & Print with P as its letter.
    const std::pair<QPushButton **, std::pair<const char16_t *, const char16_t *>> buttons[] = {
        {&cmdSave, {u"cmdSave", u"&Draft"}},
        {&cmdPrint, {u"cmdPrint", u"Draft && &Print"}},
        {&cmdSaveVerify, {u"cmdSaveVerify", u"&Verify"}},
        {&cmdPrintVerify, {u"cmdPrintVerify", u"Verify && &Print"}},
        {&cmdPrint1, {u"cmdPrint1", u"Previe&w"}},
        {&cmdViewImages, {u"cmdViewImages", u"PACS"}},
        {&cmdPreviousresult, {u"cmdPreviousresult", u"Prev Results"}},
        {&cmdPrevious, {u"cmdPrevious", u"Prev. Interpretation"}},
        {&cmdView, {u"cmdView", u"View Versions"}},
        {&cmdDictate, {u"cmdDictate", u"Dictate"}},
        {&cmdInsert, {u"cmdInsert", u"&Insert Table"}},
        {&cmdInsertImage, {u"cmdInsertImage", u"Image"}},
        {&Spellcheck, {u"Spellcheck", u"Spell Check"}},
        {&cmdCoded, {u"cmdCoded", u"Coded Templates"}},
        {&cmdCodedTemp, {u"cmdCodedTemp", u"Coded Temp."}},
        {&cmdNormalTemp, {u"cmdNormalTemp", u"Normal Temp."}},
        {&cmdDraftHistory, {u"cmdDraftHistory", u"Draft History"}},
        {&cmdFilms, {u"cmdFilms", u"Films Used"}},
        {&cmdFilmsReleased, {u"cmdFilmsReleased", u"Films Released"}},
        {&cmdOptions, {u"cmdOptions", u"Show Options"}},
        {&cmdClose, {u"cmdClose", u"Close"}},
    };
    int i = 0;
    for (const auto &[member, text] : buttons) {
        *member = button(panel, QString::fromUtf16(text.first), QString::fromUtf16(text.second));
        // Division gives the row and the remainder the column. Entry 9, Dictate, ends row 0 at
        // column 9; entry 10, Insert Table, starts row 1; entry 20, Close, stands alone at row 2,
        // column 0.
        grid->addWidget(*member, i / 10, i % 10);
        ++i;
    }
    // Hidden after the loop, so both hidden buttons still have their cells and the others keep
    // their places.
    cmdCoded->hide();
    cmdOptions->hide();
    // This button is disabled as well as hidden, so making it usable takes both a show and an
    // enable.
    cmdOptions->setEnabled(false);
    setCancelButton(cmdClose);
    return panel;
}

// Creates the panels that open over the window, each hidden until something shows it. They get a
// size but no position here, so the code that shows one has to place it.
void frmResultEntry::buildFloatingPanels()
{
    // The title is left empty because addPanelHead adds a row with title and close button; passing
    // a title too would show two.
    pctDoctors = floatingPanel(this, u"pctDoctors"_s, {});
    addPanelHead(pctDoctors, lblDoctors, u"lblDoctors"_s, u"Doctors"_s, Image7, u"Image7"_s);
    grdDoctors = named(new forms::FlexGrid(pctDoctors), u"grdDoctors"_s);
    // A plain QLayout is enough for addWidget, so no cast is needed here.
    pctDoctors->layout()->addWidget(grdDoctors);
    pctDoctors->resize(twipsToPixels(4600), twipsToPixels(2600));

    pctOptions = floatingPanel(this, u"pctOptions"_s, u"Options"_s);
    pctOptions->layout()->addWidget(new QPushButton(u"Other Details"_s, pctOptions));
    cmdSupplies = button(pctOptions, u"cmdSupplies"_s, u"Supplies"_s);
    pctOptions->layout()->addWidget(cmdSupplies);
    imgCloseOptions = button(pctOptions, u"imgCloseOptions"_s, u"x"_s);
    pctOptions->layout()->addWidget(imgCloseOptions);

    // This panel takes its instruction text through the title and then its own close button, so it
    // has no head row.
    pctFingerPrint = floatingPanel(
        this,
        u"pctFingerPrint"_s,
        u"Input your Employee Code then Scan your Finger Print to verify the result."_s);
    Image1 = button(pctFingerPrint, u"Image1"_s, u"x"_s);
    pctFingerPrint->layout()->addWidget(Image1);

    // This panel and pctToolTip hold one locked box each and no close button, so hiding them is
    // left to other code.
    pctDiagnosis = floatingPanel(this, u"pctDiagnosis"_s, {});
    txtDiagnosis = textBox(pctDiagnosis, u"txtDiagnosis"_s);
    txtDiagnosis->setLocked(true);
    pctDiagnosis->layout()->addWidget(txtDiagnosis);
    // About 467 by 40 pixels at 96 dots per inch, a strip for one line of text.
    pctDiagnosis->resize(twipsToPixels(7000), twipsToPixels(600));
    pctToolTip = floatingPanel(this, u"pctToolTip"_s, {});
    txtSurgicalToolTip = textBox(pctToolTip, u"txtSurgicalToolTip"_s);
    txtSurgicalToolTip->setLocked(true);
    pctToolTip->layout()->addWidget(txtSurgicalToolTip);
    pctToolTip->resize(twipsToPixels(7000), twipsToPixels(600));

    buildVersionPanels();
    buildSuppliesPanel();
    buildTemplatesPanel();
    picPACSLogIn = floatingPanel(this, u"picPACSLogIn"_s, u"PACS"_s);
    buildPreviousResultsPanel();
}

// Builds the supply grid with its floating entry box, then the two objects that work on them. The
// controls must come first, because both objects are given references to them.
void frmResultEntry::buildSuppliesPanel()
{
    picSupplies = floatingPanel(this, u"picSupplies"_s, {});
    addPanelHead(picSupplies, Label43, u"Label43"_s, u"Supplies"_s, Image11, u"Image11"_s);
    grdSupplies = named(new forms::FlexGrid(picSupplies), u"grdSupplies"_s);
    picSupplies->layout()->addWidget(grdSupplies);
    // The entry box floats over the grid's current cell, outside the layout.
    txtEntry = textBox(picSupplies, u"txtEntry"_s);
    txtEntry->setText(u"Entry"_s);
    txtEntry->hide();
    // Hidden and outside the layout, this box only carries a department code for the editor. It is
    // separate from m_revenueID, which the editor gets through sectionRevenue.
    txtRevenueID = textBox(picSupplies, u"txtRevenueID"_s);
    txtRevenueID->hide();
    picSupplies->resize(twipsToPixels(8800), twipsToPixels(3000));
    m_supplies = std::make_unique<chargeentry::BuildSupplies>(*grdSupplies);
    // The steps are the editor's way back into the form: it asks for a default department, a check
    // of a code or an item without knowing the window. They capture this, which holds because the
    // form owns the editor.
    chargeentry::SupplyEditSteps steps;
    steps.departmentBox = txtRevenueID;
    steps.defaultDepartment = [this] { txtRevenueID_GotFocus(); };
    // The member is read at each call and not copied now, so the editor sees the section of the
    // request loaded at that time.
    steps.sectionRevenue = [this] { return m_revenueID; };
    steps.validateDepartment = [this](const QString &code) { return ValidateSupplyDepartment(code); };
    steps.lookupItem = [this](const QString &text, const QString &location) {
        return LookupSupplyItem(text, location);
    };
    // The editor is built on *m_supplies, so m_supplies must be set before this line and must not
    // be replaced while the editor lives.
    m_supplyEditor
        = std::make_unique<chargeentry::SupplyEditor>(*grdSupplies, *txtEntry, *m_supplies, steps);
}

// Stacks a head row, a search line and a body with the list on the left and a preview on the
// right.
void frmResultEntry::buildTemplatesPanel()
{
    pctInterpretations = floatingPanel(this, u"pctInterpretations"_s, {});
    auto *layout = static_cast<QVBoxLayout *>(pctInterpretations->layout());
    addPanelHead(pctInterpretations,
                 Label33,
                 u"Label33"_s,
                 u"Coded Interpretations/Templates"_s,
                 Image8,
                 u"Image8"_s);
    auto *search = new QHBoxLayout;
    Label34 = named(new QLabel(u"Search( Description)"_s, pctInterpretations), u"Label34"_s);
    txtInterpretSearch = textBox(pctInterpretations, u"txtInterpretSearch"_s);
    search->addWidget(Label34);
    search->addWidget(txtInterpretSearch, 1);
    layout->addLayout(search);
    auto *body = new QHBoxLayout;
    grdInterpretations = named(new forms::FlexGrid(pctInterpretations), u"grdInterpretations"_s);
    txtInterpretPreview
        = named(new richtext::RichTextBox(pctInterpretations), u"txtInterpretPreview"_s);
    // Equal stretches share the width evenly between list and preview, and the body's own stretch
    // gives it the spare height.
    body->addWidget(grdInterpretations, 1);
    body->addWidget(txtInterpretPreview, 1);
    layout->addLayout(body, 1);
    pctInterpretations->resize(twipsToPixels(11000), twipsToPixels(5000));
}

// Builds two panels: pctPrevious with the grid of versions, and the larger pctResultVersion for
// reading one of them.
void frmResultEntry::buildVersionPanels()
{
    pctPrevious = floatingPanel(this, u"pctPrevious"_s, {});
    addPanelHead(pctPrevious,
                 Label27,
                 u"Label27"_s,
                 u"Verified Results"_s,
                 imgClosePrevious,
                 u"imgClosePrevious"_s);
    grdVersions = named(new forms::FlexGrid(pctPrevious), u"grdVersions"_s);
    pctPrevious->layout()->addWidget(grdVersions);
    pctPrevious->resize(twipsToPixels(5600), twipsToPixels(2400));

    // This panel has no head row; cmdCloseVersion at the bottom takes the place of the "x" button.
    pctResultVersion = floatingPanel(this, u"pctResultVersion"_s, {});
    auto *layout = static_cast<QVBoxLayout *>(pctResultVersion->layout());
    auto *who = new QHBoxLayout;
    txtVerifier = textBox(pctResultVersion, u"txtVerifier"_s);
    txtDateVerification = textBox(pctResultVersion, u"txtDateVerification"_s);
    txtVerifier->setLocked(true);
    txtDateVerification->setLocked(true);
    who->addWidget(new QLabel(u"Verifier : "_s, pctResultVersion));
    who->addWidget(txtVerifier, 1);
    who->addWidget(new QLabel(u"Date Verified : "_s, pctResultVersion));
    who->addWidget(txtDateVerification);
    layout->addLayout(who);
    txtPrevResult = named(new richtext::RichTextBox(pctResultVersion), u"txtPrevResult"_s);
    // The shown version is for reading only, so its text is locked like the verifier and the date
    // above it.
    txtPrevResult->setLocked(true);
    layout->addWidget(txtPrevResult, 1);
    auto *commands = new QHBoxLayout;
    cmdPrintVersion = button(pctResultVersion, u"cmdPrintVersion"_s, u"Print Result"_s);
    // The print button is in the row but hidden. The stretch before it keeps Close at the right,
    // whether the print button shows or not.
    cmdPrintVersion->hide();
    cmdCloseVersion = button(pctResultVersion, u"cmdCloseVersion"_s, u"Close"_s);
    commands->addStretch(1);
    commands->addWidget(cmdPrintVersion);
    commands->addWidget(cmdCloseVersion);
    layout->addLayout(commands);
    pctResultVersion->resize(twipsToPixels(9000), twipsToPixels(5400));
}

// Builds a panel with a row of section choices above two tabs, a list and a single result.
void frmResultEntry::buildPreviousResultsPanel()
{
    pctPreviousResults = floatingPanel(this, u"pctPreviousResults"_s, u"Previous Results"_s);
    auto *layout = static_cast<QVBoxLayout *>(pctPreviousResults->layout());
    // The option buttons all get this widget as their parent, which makes them one group, apart
    // from options elsewhere in the window. The close button shares the row, so addPanelHead is
    // not used.
    Picture5 = named(new QWidget(pctPreviousResults), u"Picture5"_s);
    auto *sections = new QHBoxLayout(Picture5);
    const std::pair<forms::OptionButton **, std::pair<const char16_t *, const char16_t *>> options[]
        = {
            {&optAll, {u"optAll", u"ALL"}},
            {&optXR, {u"optXR", u"XR"}},
            {&optCT, {u"optCT", u"CT"}},
            {&optUS, {u"optUS", u"US"}},
            {&OptMRI, {u"OptMRI", u"MRI"}},
            {&optMammo, {u"optMammo", u"MAMMO"}},
            {&optWC, {u"optWC", u"WC"}},
            {&optNU, {u"optNU", u"NUCLEAR"}},
        };
    for (const auto &[member, text] : options) {
        *member = named(new forms::OptionButton(QString::fromUtf16(text.second), Picture5),
                        QString::fromUtf16(text.first));
        sections->addWidget(*member);
    }
    Image9 = button(Picture5, u"Image9"_s, u"x"_s);
    sections->addWidget(Image9);
    layout->addWidget(Picture5);
    SSTab1 = named(new QTabWidget(pctPreviousResults), u"SSTab1"_s);
    fraList = named(new QFrame(SSTab1), u"fraList"_s);
    auto *listLayout = new QVBoxLayout(fraList);
    grdList = named(new forms::FlexGrid(fraList), u"grdList"_s);
    listLayout->addWidget(grdList);
    // The tabs are numbered in the order they are added: List is 0 and Result is 1. Code that
    // switches tabs by index depends on it.
    SSTab1->addTab(fraList, u"List"_s);
    auto *reading = new QWidget(SSTab1);
    auto *readingLayout = new QGridLayout(reading);
    txtResultDate1 = textBox(reading, u"txtResultDate1"_s);
    lblReader1 = named(new QLabel(reading), u"lblReader1"_s);
    readingLayout->addWidget(txtResultDate1, 0, 0);
    readingLayout->addWidget(new QLabel(u"Reader :"_s, reading), 0, 1);
    readingLayout->addWidget(lblReader1, 0, 2);
    txtViewPrevInterpret = named(new richtext::RichTextBox(reading), u"txtViewPrevInterpret"_s);
    // The text spans the three columns used by the date, the caption and the reader's name above
    // it.
    readingLayout->addWidget(txtViewPrevInterpret, 1, 0, 1, 3);
    SSTab1->addTab(reading, u"Result"_s);
    layout->addWidget(SSTab1, 1);
    frmOLDFiles = named(new QFrame(pctPreviousResults), u"frmOLDFiles"_s);
    // While hidden it takes no height, so the tabs fill the panel.
    frmOLDFiles->hide();
    layout->addWidget(frmOLDFiles);
    pctPreviousResults->resize(twipsToPixels(9000), twipsToPixels(5000));
}

// Builds the panel that asks why a verified result is edited. saveRequest takes its contents on
// every save: the remarks, the text of the other category and the value from GetReasonCategory.
void frmResultEntry::buildReasonPanel()
{
    pctReasonEdit = floatingPanel(this, u"pctReasonEdit"_s, {});
    auto *layout = static_cast<QVBoxLayout *>(pctReasonEdit->layout());
    Label44
        = named(new QLabel(u"Reason of Editing Verified Results"_s, pctReasonEdit), u"Label44"_s);
    layout->addWidget(Label44);
    const char16_t *const categories[] = {u"Typographical Error",
                                          u"After receiving additional clinical information",
                                          u"After comparison w/ previous result",
                                          u"Classification 1"};
    // The index follows the order of the captions, so chkClassification(0) is Typographical Error.
    // The four boxes share one object name and are told apart by index only.
    for (int i = 0; i < 4; ++i) {
        auto *box = chkClassification.add(
            new forms::CheckBox(QString::fromUtf16(categories[i]), pctReasonEdit), i);
        box->setObjectName(u"chkClassification"_s);
        layout->addWidget(box);
    }
    // The open category is a separate control outside chkClassification, so a loop over that array
    // does not cover it.
    chkOthers = named(new forms::CheckBox(u"Other Category"_s, pctReasonEdit), u"chkOthers"_s);
    txtOtherCategory = textBox(pctReasonEdit, u"txtOtherCategory"_s);
    auto *others = new QHBoxLayout;
    others->addWidget(chkOthers);
    others->addWidget(txtOtherCategory, 1);
    layout->addLayout(others);
    Label26 = named(new QLabel(u"Remarks : "_s, pctReasonEdit), u"Label26"_s);
    txtReasonEdit = textBox(pctReasonEdit, u"txtReasonEdit"_s);
    layout->addWidget(Label26);
    layout->addWidget(txtReasonEdit);
    imgSaveReasonEdit = button(pctReasonEdit, u"imgSaveReasonEdit"_s, u"Save"_s);
    Image12 = button(pctReasonEdit, u"Image12"_s, u"Cancel"_s);
    auto *commands = new QHBoxLayout;
    commands->addWidget(imgSaveReasonEdit);
    commands->addWidget(Image12);
    layout->addLayout(commands);
    pctReasonEdit->resize(twipsToPixels(6000), twipsToPixels(3600));
}

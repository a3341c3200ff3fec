// frmInterpretBuild: the window's controls and their wiring.
#include "buildfiles/frmInterpretBuild.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/NamedWidgets.h"
#include "platform/forms/Units.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/FormattingBar.h"
#include "results/aids/PageCounter.h"
#include "results/aids/clsRTFtable.h"
#include "state/CurrentSection.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::OptionButton;
using forms::TextBox;

namespace {

// PageCounter receives this as its last constructor argument, so changing it moves the point where
// the text counts as a new page in this window only.
constexpr int kInterpretPerPage = 43;  // this window's lines a page
// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and the panel's corner lands
// near x 134, y 154. The values pass through twipsToPixels before use.
constexpr int kResultTableLeft = 2010; // twips
constexpr int kResultTableTop = 2310;  // twips

} // namespace

// The order of the steps matters. buildLayout creates the widgets, then the two helpers take
// references to them, and the handlers are connected last. Setting starting texts and adding the
// first tab therefore runs none of this window's handlers while it is still half built.
frmInterpretBuild::frmInterpretBuild(QWidget *parent)
    : SectionBuildForm(parent)
{
    setObjectName(u"frmInterpretBuild"_s);
    setCaption(u"Coded Interpretation"_s);
    buildLayout();
    // The pointers are dereferenced here, so the toolbar, the text box and the dialog must exist
    // by now. FormattingBar is handed references to widgets that the window owns.
    m_formatting = std::make_unique<ResultAids::FormattingBar>(
        *tbrFormatting, *txtInterpretation, *dlgtxtInterpretation);
    // The two labels are the ones buildEntryTab places beside the text.
    m_counter = std::make_unique<ResultAids::PageCounter>(
        *txtInterpretation, *lblPageNum, *lblLineBreaks, QString(), kInterpretPerPage);
    connectHandlers();
    resize(forms::twipsToPixels(12500, this), forms::twipsToPixels(9000, this));
}

// Defined here because destroying the unique_ptr members needs the complete FormattingBar and
// PageCounter types, which this file includes. Members are destroyed before QWidget deletes its
// children, so the widgets the helpers were given outlive them.
frmInterpretBuild::~frmInterpretBuild() = default;

void frmInterpretBuild::buildLayout()
{
    // Both lambdas are handed to buildFrame as callbacks, so the command column and the pages are
    // built when buildFrame asks for them. They capture only this and store what they create in
    // the window's members.
    const auto commands = [this] { return buildCommands(); };
    const auto addPages = [this] {
        tabBuild->addTab(buildListTab(), u"Listing     "_s);
        tabBuild->addTab(buildEntryTab(), u"Add / Edit     "_s);
    };
    buildFrame(u" Interpretation Maintenance"_s, true, commands, addPages);

    // This must exist before the constructor hands it to FormattingBar. The window is its parent
    // and so deletes it.
    dlgtxtInterpretation = new forms::CommonDialog(this);
    dlgtxtInterpretation->setObjectName(u"dlgtxtInterpretation"_s);
    dlgtxtInterpretation->setObjectName(u"dlgtxtInterpretation"_s);

    // The panel is a direct child of the window and belongs to no layout, which lets it lie over
    // the tabs. It is built after them because a later sibling is stacked on top, and it needs an
    // explicit position for the same reason.
    fraResultTable = buildResultTable();
    fraResultTable->move(forms::twipsToPixels(kResultTableLeft, this),
                         forms::twipsToPixels(kResultTableTop, this));
    // Without this call the panel would appear together with the window, since showing a parent
    // shows each child that was not explicitly hidden.
    fraResultTable->hide();
}

// Fills Frame1 and also returns it, so that buildFrame gets the finished column from its callback.
QGroupBox *frmInterpretBuild::buildCommands()
{
    Frame1 = new QGroupBox(u"Commands"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    cmdNew = forms::namedButton(Frame1, u"cmdNew"_s, u"&New"_s);
    cmdEdit = forms::namedButton(Frame1, u"cmdEdit"_s, u"&Edit"_s);
    cmdRefresh = forms::namedButton(Frame1, u"cmdRefresh"_s, u"&Refresh"_s);
    cmdResultTable = forms::namedButton(Frame1, u"cmdResultTable"_s, u"Result Table"_s);
    Command1 = forms::namedButton(Frame1, u"Command1"_s, u"ResultEntry"_s);
    // The button keeps its place in the layout and its connection to Command1_Click, but a hidden
    // widget takes no room, so the column shows no gap.
    Command1->hide();
    cmdClose = forms::namedButton(Frame1, u"cmdClose"_s, u"&Close"_s);
    // Leaving txtCode by way of Close should not set off txtCode_Validate, so a half-typed code
    // does not stand in the way of closing. Cancel on the entry tab is marked likewise.
    forms::setCausesValidation(cmdClose, false);
    auto *commands = new QVBoxLayout(Frame1);
    for (QPushButton *b : {cmdNew, cmdEdit, cmdRefresh, cmdResultTable, Command1}) {
        commands->addWidget(b);
    }
    // The stretch takes up the spare height and keeps Close at the bottom, apart from the other
    // commands.
    commands->addStretch(1);
    commands->addWidget(cmdClose);
    return Frame1;
}

QWidget *frmInterpretBuild::buildListTab()
{
    // The window is only the first parent. The tab widget takes the page over when addTab is
    // called with it.
    auto *page = new QWidget(this);
    txtSearch = forms::namedBox(page, u"txtSearch"_s);
    grdTable = new FlexGrid(page);
    grdTable->setObjectName(u"grdTable"_s);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u"Search"_s, page));
    search->addWidget(txtSearch, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(search);
    layout->addWidget(grdTable, 1);
    return page;
}

// Each lookup row has the same pattern: a box for the ID, a locked box for the name and a "..."
// button that starts the search. The frame is kept in Frame3 and also returned; buildEntryTab uses
// the member.
QGroupBox *frmInterpretBuild::buildRecordFrame(QWidget *parent)
{
    Frame3 = new QGroupBox(parent);
    Frame3->setObjectName(u"Frame3"_s);
    txtCode = forms::namedBox(Frame3, u"txtCode"_s);
    txtDescription = forms::namedBox(Frame3, u"txtDescription"_s);
    txtSectionID = forms::namedBox(Frame3, u"txtSectionID"_s);
    txtSection = forms::lockedBox(Frame3, u"txtSection"_s);
    cmdSection = forms::namedButton(Frame3, u"cmdSection"_s, u"..."_s);
    txtExamID = forms::namedBox(Frame3, u"txtExamID"_s);
    txtExamName = forms::lockedBox(Frame3, u"txtExamName"_s);
    cmdExam = forms::namedButton(Frame3, u"cmdExam"_s, u"..."_s);
    cmdSaveExam = forms::namedButton(Frame3, u"cmdSaveExam"_s, u"Save"_s);
    cmdDelExam = forms::namedButton(Frame3, u"cmdDelExam"_s, u"Del"_s);
    // Both buttons keep their handlers and their cells in row 3 of the grid, so showing them later
    // needs no change to the layout.
    cmdSaveExam->hide();
    cmdDelExam->hide();
    txtRadioID = forms::namedBox(Frame3, u"txtRadioID"_s);
    txtRadio = forms::lockedBox(Frame3, u"txtRadio"_s);
    cmdRadio = forms::namedButton(Frame3, u"cmdRadio"_s, u"..."_s);
    txtEquipment = forms::namedBox(Frame3, u"txtEquipment"_s);
    fraGender = new QGroupBox(u"Gender"_s, Frame3);
    fraGender->setObjectName(u"fraGender"_s);
    optMale = new OptionButton(u"Male"_s, fraGender);
    optMale->setObjectName(u"optMale"_s);
    optFemale = new OptionButton(u"Female"_s, fraGender);
    optFemale->setObjectName(u"optFemale"_s);
    optNoData = new OptionButton(u"No Data"_s, fraGender);
    optNoData->setObjectName(u"optNoData"_s);
    auto *genders = new QHBoxLayout(fraGender);
    for (OptionButton *o : {optMale, optFemale, optNoData}) {
        // Auto-exclusive buttons that share a parent cannot all be unchecked once one of them is
        // checked. Turning this off lets code clear the whole group.
        o->setAutoExclusive(false);
        genders->addWidget(o);
    }

    // Columns 0 to 3 hold label, ID, name and search button. Column 2 alone stretches, so a wider
    // window gives its extra room to the names and descriptions.
    auto *grid = new QGridLayout(Frame3);
    // clang-format off
    grid->addWidget(new QLabel(u" Code : "_s, Frame3),        0, 0); grid->addWidget(txtCode,        0, 1);
    grid->addWidget(new QLabel(u"Description : "_s, Frame3),  1, 0); grid->addWidget(txtDescription, 1, 1, 1, 3);
    grid->addWidget(new QLabel(u"Section : "_s, Frame3),      2, 0); grid->addWidget(txtSectionID,   2, 1);
    grid->addWidget(txtSection,                               2, 2); grid->addWidget(cmdSection,     2, 3);
    grid->addWidget(new QLabel(u"Exam: "_s, Frame3),          3, 0); grid->addWidget(txtExamID,      3, 1);
    grid->addWidget(txtExamName,                              3, 2); grid->addWidget(cmdExam,        3, 3);
    grid->addWidget(cmdSaveExam,                              3, 4); grid->addWidget(cmdDelExam,     3, 5);
    grid->addWidget(new QLabel(u" Radiologist : "_s, Frame3), 4, 0); grid->addWidget(txtRadioID,     4, 1);
    grid->addWidget(txtRadio,                                 4, 2); grid->addWidget(cmdRadio,       4, 3);
    grid->addWidget(new QLabel(u"Equipment Used : "_s, Frame3), 5, 0); grid->addWidget(txtEquipment, 5, 1, 1, 3);
    // Spans rows 0 to 2 and columns 4 to 5, which leaves row 3 of those columns free for
    // cmdSaveExam and cmdDelExam.
    grid->addWidget(fraGender,                                0, 4, 3, 2);
    // clang-format on
    grid->setColumnStretch(2, 1);
    return Frame3;
}

// Creates the widgets first and arranges them at the end, from top to bottom: record,
// classification with toolbar, text with counters, buttons. The constructor relies on the toolbar,
// the text box and both counter labels made here.
QWidget *frmInterpretBuild::buildEntryTab()
{
    auto *page = new QWidget(this);
    buildRecordFrame(page);

    Frame8 = new QGroupBox(u"Classification"_s, page);
    Frame8->setObjectName(u"Frame8"_s);
    auto *classes = new QHBoxLayout(Frame8);
    const QString captions[] = {u"Normal "_s, u"Complicated"_s};
    for (int i = 0; i < 2; ++i) {
        // The loop index becomes the control's index in the array, so 0 is Normal and 1 is
        // Complicated. Reordering the captions would change what a stored or tested index means.
        auto *option = optClassification.add(new OptionButton(captions[i], Frame8), i);
        option->setObjectName(u"optClassification"_s);
        classes->addWidget(option);
    }
    // Normal is the starting choice, so one of the two is selected from the outset.
    optClassification(0).setChecked(true);

    tbrFormatting = new QToolBar(page);
    tbrFormatting->setObjectName(u"tbrFormatting"_s);
    // The buttons must be added before the next step, which finds the picture button by its
    // position, index 6, the seventh action. Inserting or reordering buttons in addButtons would
    // make that step hide a different one.
    ResultAids::FormattingBar::addButtons(*tbrFormatting);
    // The bar's picture button has no command here.
    tbrFormatting->actions().at(6)->setVisible(false);
    // Hiding only takes the button off the bar. A disabled action does not trigger either, so it
    // cannot reach tbrFormatting_ButtonClick.
    tbrFormatting->actions().at(6)->setEnabled(false);

    txtInterpretation = new richtext::RichTextBox(page);
    txtInterpretation->setObjectName(u"txtInterpretation"_s);
    txtInterpretation->setFont(QFont(u"Tahoma"_s, 11));
    // setFont gives the widget its default font, while this sets the character format at the
    // cursor, which newly typed text takes on. Both are set alike so that the two agree.
    txtInterpretation->setCurrentFont(QFont(u"Tahoma"_s, 11));
    lblPageNum = new QLabel(u"1"_s, page);
    lblPageNum->setObjectName(u"lblPageNum"_s);
    QFont big = lblPageNum->font();
    // Enlarges the font relative to the label's own, so a 9 point font becomes 15 point and the
    // page number stands out over the line count below it.
    big.setPointSize(big.pointSize() + 6);
    lblPageNum->setFont(big);
    lblLineBreaks = new QLabel(u"1"_s, page);
    lblLineBreaks->setObjectName(u"lblLineBreaks"_s);

    Frame5 = new QGroupBox(page);
    Frame5->setObjectName(u"Frame5"_s);
    cmdInsert = forms::namedButton(Frame5, u"cmdInsert"_s, u"&Insert Table"_s);
    open = forms::namedButton(Frame5, u"open"_s, u"Open File"_s);
    mnuSaveas = forms::namedButton(Frame5, u"mnuSaveas"_s, u"Save File"_s);
    cmdPrint = forms::namedButton(Frame5, u"cmdPrint"_s, u"&Print"_s);
    cmdDelete = forms::namedButton(Frame5, u"cmdDelete"_s, u"&Delete File"_s);
    cmdSave = forms::namedButton(Frame5, u"cmdSave"_s, u"&Save"_s);
    cmdCancel = forms::namedButton(Frame5, u"cmdCancel"_s, u"Ca&ncel"_s);
    forms::setCausesValidation(cmdCancel, false);
    auto *buttons = new QHBoxLayout(Frame5);
    for (QPushButton *b : {cmdInsert, open, mnuSaveas, cmdPrint, cmdDelete}) {
        buttons->addWidget(b);
    }
    // Pushes Save and Cancel to the right edge, away from the table and file commands.
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto *tools = new QHBoxLayout;
    tools->addWidget(Frame8);
    tools->addWidget(tbrFormatting, 1);
    auto *counters = new QVBoxLayout;
    counters->addWidget(lblPageNum);
    counters->addWidget(lblLineBreaks);
    counters->addStretch(1);
    auto *text = new QHBoxLayout;
    text->addWidget(txtInterpretation, 1);
    text->addLayout(counters);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Frame3);
    layout->addLayout(tools);
    // The text row is the only one with a stretch factor, so it takes the extra height when the
    // window grows.
    layout->addLayout(text, 1);
    layout->addWidget(Frame5);
    return page;
}

// Builds a grid with a label column, two headings over two columns each, four subheadings and
// seven rows of four cells. The caller positions and hides the panel.
QFrame *frmInterpretBuild::buildResultTable()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(u"fraResultTable"_s);
    panel->setFrameShape(QFrame::Box);
    // The panel lies over other widgets and paints its own background so that they do not show
    // through.
    panel->setAutoFillBackground(true);
    Label22 = new QLabel(u"Examinations Without Result"_s, panel);
    Label22->setObjectName(u"Label22"_s);
    lblUpdate = forms::namedButton(panel, u"lblUpdate"_s, u"Update"_s);
    lblCancelNoResult = forms::namedButton(panel, u"lblCancelNoResult"_s, u"Cancel"_s);
    for (QPushButton *b : {lblUpdate, lblCancelNoResult}) {
        b->setFlat(true);
    }
    // The texts the boxes hold until they are first cleared.
    txtHead1 = forms::namedBox(panel, u"txtHead1"_s);
    txtHead1->setText(u"LEFT KIDNEY"_s);
    txtHead2 = forms::namedBox(panel, u"txtHead2"_s);
    txtHead2->setText(u"RIGHT KIDNEY"_s);
    const QString subHeads[]
        = {u"Patient (mm)"_s, u"Normal Value"_s, u"Patient (mm)"_s, u"Normal Value"_s};
    for (int i = 0; i < 4; ++i) {
        // Object names count from 1 while the array counts from 0, so txtSubHead[0] is named
        // txtSubHead1. The row labels below follow the same scheme.
        txtSubHead[size_t(i)] = forms::namedBox(panel, u"txtSubHead"_s + QString::number(i + 1));
        txtSubHead[size_t(i)]->setText(subHeads[i]);
    }
    // The last three entries are empty strings, which leaves three rows without a label for the
    // user to fill in.
    const QString rows[]
        = {u"Length"_s, u"Width"_s, u"Thickness"_s, u"Cort. Thickness"_s, {}, {}, {}};
    for (int i = 0; i < 7; ++i) {
        txtFieldRow[size_t(i)] = forms::namedBox(panel, u"txtFieldRow"_s + QString::number(i + 1));
        txtFieldRow[size_t(i)]->setText(rows[i]);
    }
    auto *grid = new QGridLayout;
    // Column 0 belongs to the row labels, so the first heading covers columns 1 and 2 and the
    // second covers 3 and 4.
    grid->addWidget(txtHead1, 0, 1, 1, 2);
    grid->addWidget(txtHead2, 0, 3, 1, 2);
    for (int c = 0; c < 4; ++c) {
        grid->addWidget(txtSubHead[size_t(c)], 1, c + 1);
    }
    // The tab order, which Enter follows: headings, then each row's label and
    // its four cells.
    QWidget *previous = txtSubHead[3];
    // Each setTabOrder call links only one pair, so the chain is built link by link. It ends at
    // the last subheading, where previous starts for the rows.
    setTabOrder(txtHead1, txtHead2);
    setTabOrder(txtHead2, txtSubHead[0]);
    for (int c = 1; c < 4; ++c) {
        setTabOrder(txtSubHead[size_t(c - 1)], txtSubHead[size_t(c)]);
    }
    for (int r = 0; r < 7; ++r) {
        grid->addWidget(txtFieldRow[size_t(r)], r + 2, 0);
        setTabOrder(previous, txtFieldRow[size_t(r)]);
        previous = txtFieldRow[size_t(r)];
        for (int c = 0; c < 4; ++c) {
            // Cells are numbered row by row: row 2, column 3 has index 4 * 2 + 3 = 11, and the 28
            // cells run from 0 to 27. Code that reads the grid must use the same formula.
            auto *cell = txtResultGrid.add(new TextBox(panel), 4 * r + c);
            // The cells all share one object name, so the index is what tells them apart.
            cell->setObjectName(u"txtResultGrid"_s);
            grid->addWidget(cell, r + 2, c + 1);
            setTabOrder(previous, cell);
            previous = cell;
        }
    }
    auto *commands = new QHBoxLayout;
    commands->addWidget(Label22, 1);
    commands->addWidget(lblUpdate);
    commands->addWidget(lblCancelNoResult);
    auto *layout = new QVBoxLayout(panel);
    layout->addLayout(commands);
    layout->addLayout(grid);
    // No layout outside the panel gives it a size, so it must take the size its contents ask for.
    panel->adjustSize();
    return panel;
}

// Called once, after the widgets exist. Calling it again would connect the handlers twice and run
// them twice for each event.
void frmInterpretBuild::connectHandlers()
{
    using F = frmInterpretBuild;
    on(optDepartment, &OptionButton::Click, &F::optDepartment_Click);
    on(cmdNew, &QPushButton::clicked, &F::cmdNew_Click);
    on(cmdEdit, &QPushButton::clicked, &F::cmdEdit_Click);
    on(cmdRefresh, &QPushButton::clicked, &F::cmdRefresh_Click);
    on(cmdResultTable, &QPushButton::clicked, &F::cmdResultTable_Click);
    on(Command1, &QPushButton::clicked, &F::Command1_Click);
    on(cmdClose, &QPushButton::clicked, &F::cmdClose_Click);
    // currentChanged also fires when code switches the tab, not just when the user clicks one.
    on(tabBuild, &QTabWidget::currentChanged, &F::tabBuild_Click);
    on(txtSearch, &TextBox::KeyPress, &F::txtSearch_KeyPress);
    on(txtSearch, &TextBox::Change, &F::txtSearch_Change);
    on(grdTable, &FlexGrid::KeyDown, &F::grdTable_KeyDown);
    on(grdTable, &FlexGrid::KeyPress, &F::grdTable_KeyPress);
    on(grdTable, &FlexGrid::DblClick, &F::grdTable_DblClick);
    on(txtCode, &TextBox::GotFocus, &F::txtCode_GotFocus);
    on(txtCode, &TextBox::Validate, &F::txtCode_Validate);
    on(cmdSave, &QPushButton::clicked, &F::cmdSave_Click);
    on(cmdDelete, &QPushButton::clicked, &F::cmdDelete_Click);
    on(cmdCancel, &QPushButton::clicked, &F::cmdCancel_Click);
    on(cmdPrint, &QPushButton::clicked, &F::cmdPrint_Click);
    on(cmdExam, &QPushButton::clicked, &F::cmdExam_Click);
    on(txtExamID, &TextBox::KeyPress, &F::txtExamID_KeyPress);
    on(cmdRadio, &QPushButton::clicked, &F::cmdRadio_Click);
    on(txtRadioID, &TextBox::KeyPress, &F::txtRadioID_KeyPress);
    on(cmdSection, &QPushButton::clicked, &F::cmdSection_Click);
    on(txtSectionID, &TextBox::KeyPress, &F::txtSectionID_KeyPress);
    on(cmdSaveExam, &QPushButton::clicked, &F::cmdSaveExam_Click);
    on(cmdDelExam, &QPushButton::clicked, &F::cmdDelExam_Click);
    on(lblUpdate, &QPushButton::clicked, &F::lblUpdate_Click);
    on(lblCancelNoResult, &QPushButton::clicked, &F::lblCancelNoResult_Click);
    // The toolbar has one signal for all its actions, so the object name set on the action tells
    // the handler which button was pressed.
    on(tbrFormatting, &QToolBar::actionTriggered, [this](QAction *button) {
        tbrFormatting_ButtonClick(button->objectName());
    });
    on(cmdInsert, &QPushButton::clicked, &F::cmdInsert_Click);
    on(open, &QPushButton::clicked, &F::open_Click);
    on(mnuSaveas, &QPushButton::clicked, &F::mnuSaveas_Click);
    // textChanged is also emitted when code replaces the text, so loading a record runs this
    // handler as typing does.
    on(txtInterpretation, &QTextEdit::textChanged, &F::txtInterpretation_Change);
    on(txtInterpretation, &richtext::RichTextBox::SelChange, &F::txtInterpretation_SelChange);
    // Enter in a box of the result table moves on as Tab does.
    const auto enterMovesOn = [this](int &KeyAscii) {
        // 13 is the carriage return. KeyAscii is a reference, so setting it to 0 reaches the
        // sender and cancels the key before the focus moves along the chain set in
        // buildResultTable.
        if (KeyAscii == 13) {
            KeyAscii = 0;
            focusNextChild();
        }
    };
    for (forms::TextBox *box : headingBoxes()) {
        on(box, &TextBox::KeyPress, enterMovesOn);
    }
    // Handlers of a control array get the index first. It is not needed here, since the move
    // depends on the focus and not on the cell.
    on(txtResultGrid, &TextBox::KeyPress, [enterMovesOn](int, int &KeyAscii) {
        enterMovesOn(KeyAscii);
    });
}

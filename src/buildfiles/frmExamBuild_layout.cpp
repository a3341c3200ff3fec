// frmExamBuild: the window's controls and their wiring.
#include "buildfiles/frmExamBuild.h"
#include "buildfiles/frmSearchFormFormats.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/NamedWidgets.h"
#include "platform/forms/Units.h"
#include "state/CurrentSection.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::CheckBox;
using forms::FlexGrid;
using forms::OptionButton;
using forms::TextBox;

namespace {

// Raises a callback on a double-click of the watched control: the build-type
// options take a caption that way.
class ExamBuildDoubleClick : public QObject
{
public:
    // The filter is parented to the control it watches, so Qt deletes both together and the
    // callback cannot fire for an option that is gone.
    ExamBuildDoubleClick(QObject *parent, std::function<void()> onDoubleClick)
        : QObject(parent)
        , m_onDoubleClick(std::move(onDoubleClick))
    {}

protected:
    // Sees each event of the watched control before the control does. Only a double-click is
    // taken; everything else goes to the base class, which lets it through, so painting, focus and
    // single clicks work as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_onDoubleClick();
            // True ends delivery here, so the option does not also handle the second press as
            // another click.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onDoubleClick;
};

} // namespace

// The order of the steps matters. The layout comes first because the supplies grid and the editor
// are built on references to its widgets, and the editor also needs the finished m_supplies. The
// handlers are connected last, so signals raised while the controls are filled, such as the tab
// widget's currentChanged when its first page is added, do not reach a half-built form.
frmExamBuild::frmExamBuild(QWidget *parent)
    : SectionBuildForm(parent)
{
    setObjectName(u"frmExamBuild"_s);
    setCaption(u" "_s);
    buildLayout();
    m_supplies = std::make_unique<chargeentry::ExamSuppliesGrid>(*grdSupplies);
    // The editor calls back into the form through these steps. Capturing this is sound because the
    // form owns the editor, and m_editor, declared after m_supplies, is destroyed before the grid
    // wrapper it refers to. The widgets outlive both, since Qt deletes child widgets in the base
    // destructor.
    chargeentry::SupplyEditSteps steps;
    steps.departmentBox = txtRevenueID;
    steps.defaultDepartment = [this] { defaultRevenueLookup(); };
    // Reads the global at each call instead of copying it now, so a later change of section is
    // picked up by the same editor.
    steps.sectionRevenue = [] { return gRevenueID; };
    steps.validateDepartment = [this](const QString &code) { return ValidateRevenueCode(code); };
    steps.lookupItem = [this](const QString &text, const QString &location) {
        return LookupSupplyItem(text, location);
    };
    steps.wholeQuantities = true;
    m_editor = std::make_unique<chargeentry::SupplyEditor>(*grdSupplies, *txtEntry, *m_supplies, steps);
    connectHandlers();
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel and the window opens at 800 by
    // 560.
    resize(forms::twipsToPixels(12000, this), forms::twipsToPixels(8400, this));
}

// Defaulted here and not in the header, because the unique_ptr to frmSearchFormFormats needs the
// complete type to delete it and the header only forward-declares that class.
frmExamBuild::~frmExamBuild() = default;

void frmExamBuild::buildLayout()
{
    // The option frame and the pages are handed to buildFrame as callbacks, so the base class
    // decides when each is built. The page callback dereferences tabBuild, which therefore has to
    // exist by the time it runs.
    const auto commands = [this] { return buildOptions(); };
    const auto addPages = [this] {
        // The order of these calls sets the index tabBuild_Click receives: 0 for the list, 1 for
        // the entry, 2 for the supplies. Inserting a page in between would shift the later ones.
        tabBuild->addTab(buildListTab(), u"Listings     "_s);
        tabBuild->addTab(buildEntryTab(), u"Add / Edit     "_s);
        tabBuild->addTab(buildSuppliesTab(), u"Supplies   "_s);
    };
    buildFrame(u"Examination/Charge Maintenance     "_s, false, commands, addPages);
}

QGroupBox *frmExamBuild::buildOptions()
{
    fraOptions = new QGroupBox(u"Options"_s, this);
    fraOptions->setObjectName(u"fraOptions"_s);
    cmdNew = forms::namedButton(fraOptions, u"cmdNew"_s, u"&New"_s);
    cmdEdit = forms::namedButton(fraOptions, u"cmdEdit"_s, u"&Edit"_s);
    cmdClose = forms::namedButton(fraOptions, u"cmdClose"_s, u"E&xit"_s);
    // Exit must stay reachable while the focused box holds an unfinished or invalid value, so
    // clicking it does not trigger that box's validation. Cancel Entry is set up the same way.
    forms::setCausesValidation(cmdClose, false);
    auto *options = new QVBoxLayout(fraOptions);
    for (QPushButton *b : {cmdNew, cmdEdit, cmdClose}) {
        options->addWidget(b);
    }
    options->addStretch(1);
    return fraOptions;
}

QWidget *frmExamBuild::buildListTab()
{
    auto *page = new QWidget(this);
    txtSearch = forms::namedBox(page, u"txtSearch"_s);
    chkInActive = new CheckBox(u"Show Inactive Exams"_s, page);
    chkInActive->setObjectName(u"chkInActive"_s);
    grdTable = new FlexGrid(page);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u"Search :"_s, page));
    search->addWidget(txtSearch, 1);
    search->addWidget(chkInActive);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(search);
    layout->addWidget(grdTable, 1);
    return page;
}

QWidget *frmExamBuild::buildEntryTab()
{
    auto *page = new QWidget(this);
    txtExamID = forms::lockedBox(page, u"txtExamID"_s);
    txtExam = forms::namedBox(page, u"txtExam"_s);
    txtSectionID = forms::namedBox(page, u"txtSectionID"_s);
    txtSection = forms::lockedBox(page, u"txtSection"_s);
    cmdSection = forms::namedButton(page, u"cmdSection"_s, u"..."_s);
    cmbMachines = new forms::ComboBox(page);
    cmbMachines->setObjectName(u"cmbMachines"_s);
    chkActive = new CheckBox(u"&Active"_s, page);
    chkActive->setObjectName(u"chkActive"_s);
    chkActive->setValue(forms::vbChecked);
    chkIsSupply = new CheckBox(u"isSupply"_s, page);
    chkIsSupply->setObjectName(u"chkIsSupply"_s);
    chkIsSupply->setToolTip(u"Exclusion tagging at for_result_entry list"_s);

    // The format box, its name and the button are children of one frame, so hiding or disabling
    // picFormat acts on the whole row at once.
    picFormat = new QFrame(page);
    picFormat->setObjectName(u"picFormat"_s);
    txtFormatID = forms::namedBox(picFormat, u"txtFormatID"_s);
    txtFormat = forms::lockedBox(picFormat, u"txtFormat"_s);
    cmdFormat = forms::namedButton(picFormat, u"cmdFormat"_s, u"..."_s);
    auto *format = new QHBoxLayout(picFormat);
    format->setContentsMargins(0, 0, 0, 0);
    format->addWidget(new QLabel(u"Format :"_s, picFormat));
    format->addWidget(txtFormatID);
    format->addWidget(txtFormat, 1);
    format->addWidget(cmdFormat);

    // Where the last validated revenue code's stock lies; never shown.
    txtLocationID = forms::namedBox(page, u"txtLocationID"_s);
    txtLocationID->hide();
    txtInventoryCode = forms::namedBox(page, u"txtInventoryCode"_s);
    // Neither hidden box is added to a layout; if shown, they would sit over the page's top left
    // corner.
    txtInventoryCode->hide();

    cmdSave = forms::namedButton(page, u"cmdSave"_s, u"&Save"_s);
    cmdCancel = forms::namedButton(page, u"cmdCancel"_s, u"Ca&ncel Entry"_s);
    forms::setCausesValidation(cmdCancel, false);

    // Four columns: label, code, name, button. Rows without a button let their field span columns
    // 1 to 3, and column 2 takes the spare width, so the section code stays narrow while its name
    // grows.
    auto *grid = new QGridLayout;
    // clang-format off
    grid->addWidget(new QLabel(u"Code:"_s, page),    0, 0); grid->addWidget(txtExamID,    0, 1);
    grid->addWidget(new QLabel(u"Name:"_s, page),    1, 0); grid->addWidget(txtExam,      1, 1, 1, 3);
    grid->addWidget(new QLabel(u"Section:"_s, page), 2, 0); grid->addWidget(txtSectionID, 2, 1);
    grid->addWidget(txtSection,                      2, 2); grid->addWidget(cmdSection,   2, 3);
    grid->addWidget(new QLabel(u"Machine:"_s, page), 3, 0); grid->addWidget(cmbMachines,  3, 1, 1, 3);
    // clang-format on
    grid->setColumnStretch(2, 1);

    auto *flags = new QHBoxLayout;
    flags->addWidget(chkActive);
    flags->addWidget(chkIsSupply);
    flags->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    // buildRates and buildBuildType create their controls as they are called, so the position of
    // each call in this sequence is also the place of its group on the page.
    layout->addWidget(buildRates(page));
    layout->addLayout(flags);
    layout->addWidget(buildBuildType(page));
    layout->addWidget(picFormat);
    layout->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

QGroupBox *frmExamBuild::buildRates(QWidget *parent)
{
    fraRates = new QGroupBox(parent);
    fraRates->setObjectName(u"fraRates"_s);
    auto *grid = new QGridLayout(fraRates);
    // The bound must match the size of txtRate, and m_rateLoaded holds one flag for each of the
    // same nine indexes.
    for (int i = 0; i < 9; ++i) {
        // Index 0 gives A and index 8 gives I, so the object names run from txtRateA to txtRateI.
        const QChar letter(u'A' + i);
        txtRate[i] = forms::namedBox(fraRates, u"txtRate"_s + letter);
        // Five rates to a column pair, label then box. Index 4 (E) lands in row 4, columns 0 and
        // 1; index 5 (F) starts again at row 0, columns 2 and 3; index 8 (I) ends in row 3. Column
        // 4 is left for the quantity controls.
        grid->addWidget(new QLabel(u"Rate "_s + letter + u':', fraRates), i % 5, (i / 5) * 2);
        grid->addWidget(txtRate[i], i % 5, (i / 5) * 2 + 1);
    }
    chkQuantity = new CheckBox(u"Open Quantity"_s, fraRates);
    chkQuantity->setObjectName(u"chkQuantity"_s);
    fraMaxQty = new QGroupBox(u"Max Quantity"_s, fraRates);
    fraMaxQty->setObjectName(u"fraMaxQty"_s);
    txtMaxQty = forms::namedBox(fraMaxQty, u"txtMaxQty"_s);
    auto *maxQty = new QVBoxLayout(fraMaxQty);
    maxQty->addWidget(txtMaxQty);
    grid->addWidget(chkQuantity, 0, 4);
    grid->addWidget(fraMaxQty, 1, 4, 2, 1);
    return fraRates;
}

QGroupBox *frmExamBuild::buildBuildType(QWidget *parent)
{
    fraClass = new QGroupBox(u"(1)Select Build Type"_s, parent);
    fraClass->setObjectName(u"fraClass"_s);
    auto *row = new QHBoxLayout(fraClass);
    // The position in this array is the Index that optClass_Click and optClass_DblClick receive,
    // from 0 for Exam to 3 for HMO ReaderFee, so reordering the captions changes what the handlers
    // see. The ampersands give each option its own Alt key: E, R, H and M.
    const QString captions[] = {u"&Exam"_s, u"&ReaderFee"_s, u"&HMO-Rate"_s, u"H&MO ReaderFee"_s};
    for (int i = 0; i < 4; ++i) {
        auto *option = optClass.add(new OptionButton(captions[i], fraClass), i);
        // All four options share one object name, as members of a control array; they are told
        // apart by index, not by name.
        option->setObjectName(u"optClass"_s);
        // The double-click is wired here and not in connectHandlers, because it comes from an
        // event filter. The index is captured by value, since the loop variable is gone when the
        // event arrives. The first click of the pair still reaches the option as an ordinary press
        // and release.
        option->installEventFilter(new ExamBuildDoubleClick(
            option, [this, i] { runHandler([&] { optClass_DblClick(i); }); }));
        row->addWidget(option);
    }
    return fraClass;
}

QWidget *frmExamBuild::buildSuppliesTab()
{
    auto *page = new QWidget(this);
    txtRevenueID = forms::namedBox(page, u"txtRevenueID"_s);
    txtRevenue = forms::lockedBox(page, u"txtRevenue"_s);
    cmdRevenueID = forms::namedButton(page, u"cmdRevenueID"_s, u"..."_s);
    txtSupplyID = forms::namedBox(page, u"txtSupplyID"_s);
    txtSupplyDesc = forms::lockedBox(page, u"txtSupplyDesc"_s);
    cmdSupplies = forms::namedButton(page, u"cmdSupplies"_s, u"..."_s);
    Command1 = forms::namedButton(page, u"Command1"_s, u"Add"_s);
    grdSupplies = new FlexGrid(page);
    grdSupplies->setObjectName(u"grdSupplies"_s);
    txtEntry = forms::namedBox(page, u"txtEntry"_s);
    // The cell editor starts hidden and stays out of the layout, so no layout pass overrides its
    // position. It is handed to SupplyEditor together with the grid.
    txtEntry->hide();

    auto *grid = new QGridLayout;
    // clang-format off
    grid->addWidget(new QLabel(u"Revenue :"_s, page), 0, 0); grid->addWidget(txtRevenueID, 0, 1);
    grid->addWidget(txtRevenue,                       0, 2); grid->addWidget(cmdRevenueID, 0, 3);
    grid->addWidget(new QLabel(u"Films :"_s, page),   1, 0); grid->addWidget(txtSupplyID,  1, 1);
    grid->addWidget(txtSupplyDesc,                    1, 2); grid->addWidget(cmdSupplies,  1, 3);
    grid->addWidget(new QLabel(u"Search Supplies : "_s, page), 2, 0);
    grid->addWidget(Command1,                         2, 3);
    // clang-format on
    grid->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(grdSupplies, 1);
    return page;
}

// Runs once, after every control and helper exists. Handlers named here but not declared in
// frmExamBuild, such as grdTable_KeyDown, cmdSection_Click and txtSectionID_KeyPress, are
// inherited from the section form.
void frmExamBuild::connectHandlers()
{
    // For a control array such as optDepartment or optClass, the handler takes the index of the
    // clicked button as its argument.
    on(optDepartment, &OptionButton::Click, &frmExamBuild::optDepartment_Click);
    on(cmdNew, &QPushButton::clicked, &frmExamBuild::cmdNew_Click);
    on(cmdEdit, &QPushButton::clicked, &frmExamBuild::cmdEdit_Click);
    on(cmdClose, &QPushButton::clicked, &frmExamBuild::cmdClose_Click);
    // Qt raises currentChanged for a switch made in code as well as for a user's click, so
    // tabBuild_Click runs in both cases.
    on(tabBuild, &QTabWidget::currentChanged, &frmExamBuild::tabBuild_Click);
    on(txtSearch, &TextBox::KeyPress, &frmExamBuild::txtSearch_KeyPress);
    on(txtSearch, &TextBox::Change, &frmExamBuild::txtSearch_Change);
    on(txtSearch, &TextBox::KeyDown, &frmExamBuild::txtSearch_KeyDown);
    on(grdTable, &FlexGrid::KeyDown, &frmExamBuild::grdTable_KeyDown);
    on(grdTable, &FlexGrid::KeyPress, &frmExamBuild::grdTable_KeyPress);
    on(grdTable, &FlexGrid::DblClick, &frmExamBuild::grdTable_DblClick);
    on(cmdSave, &QPushButton::clicked, &frmExamBuild::cmdSave_Click);
    on(cmdCancel, &QPushButton::clicked, &frmExamBuild::cmdCancel_Click);
    on(cmdSection, &QPushButton::clicked, &frmExamBuild::cmdSection_Click);
    on(txtSectionID, &TextBox::KeyPress, &frmExamBuild::txtSectionID_KeyPress);
    on(optClass, &OptionButton::Click, &frmExamBuild::optClass_Click);
    on(chkQuantity, &CheckBox::Click, &frmExamBuild::chkQuantity_Click);
    on(cmdFormat, &QPushButton::clicked, &frmExamBuild::cmdFormat_Click);
    on(txtFormatID, &TextBox::KeyPress, &frmExamBuild::txtFormatID_KeyPress);
    on(cmdSupplies, &QPushButton::clicked, &frmExamBuild::cmdSupplies_Click);
    on(txtSupplyID, &TextBox::KeyPress, &frmExamBuild::txtSupplyID_KeyPress);
    on(txtSupplyID, &TextBox::LostFocus, &frmExamBuild::txtSupplyID_LostFocus);
    on(txtRevenueID, &TextBox::GotFocus, &frmExamBuild::txtRevenueID_GotFocus);
    on(txtRevenueID, &TextBox::KeyPress, &frmExamBuild::txtRevenueID_KeyPress);
    on(cmdRevenueID, &QPushButton::clicked, &frmExamBuild::cmdRevenueID_Click);
    on(grdSupplies, &FlexGrid::EnterCell, &frmExamBuild::grdSupplies_EnterCell);
    on(grdSupplies, &FlexGrid::LeaveCell, &frmExamBuild::grdSupplies_LeaveCell);
    on(grdSupplies, &FlexGrid::Click, &frmExamBuild::grdSupplies_Click);
    on(txtEntry, &TextBox::GotFocus, &frmExamBuild::txtEntry_GotFocus);
    on(txtEntry, &TextBox::Change, &frmExamBuild::txtEntry_Change);
    on(txtEntry, &TextBox::KeyPress, &frmExamBuild::txtEntry_KeyPress);
    on(txtEntry, &TextBox::KeyDown, &frmExamBuild::txtEntry_KeyDown);
}

// Creates the search form on first use and returns the same instance afterwards, so a window that
// never searches does not pay for it. It is built without a parent, which leaves m_pickList as its
// sole owner; the reference stays valid as long as this form lives.
frmSearchFormFormats &frmExamBuild::pickList()
{
    if (!m_pickList) {
        m_pickList = std::make_unique<frmSearchFormFormats>();
    }
    return *m_pickList;
}

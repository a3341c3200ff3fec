/*
 * Runs a window of two pages that share one stack. The first page finds an exam of the current
 * section and links it to a result format; the second lists the section's formats and adds or
 * edits them. Searches and picks write their result into the text boxes, and the save handlers
 * read it back from there. A new format goes through Add and then Save, while a click on a grid
 * row leads to Update. Both of those writes wait for an administrator's approval and end in
 * afterFormatSaved(), which reloads the grid. The section comes from gRevenueID, and the exam
 * found last is kept in globals.
 */
#include "buildfiles/frmBuildFormFormats.h"

#include "buildfiles/ExamSearch.h"
#include "buildfiles/FormFormats.h"
#include "buildfiles/frmSearchFormFormats.h"
#include "data/ActivityLog.h"
#include "data/InputHelpers.h"
#include "database/procedures/FormFormatProcedures.h"
#include "platform/db/Value.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;
using forms::TextBox;

namespace {

// Function key codes are consecutive, so F10 lies nine after F1.
constexpr int kKeyF10 = forms::vbKeyF1 + 9;

// The parent given here owns the button and deletes it, so the form's raw pointers need no cleanup
// of their own.
QPushButton *formatButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

TextBox *formatBox(const QString &name, QWidget *parent)
{
    auto *box = new TextBox(parent);
    box->setObjectName(name);
    return box;
}

// The employee code is read at each call, so an entry carries whoever is set in gEmployeeCode at
// that moment.
void trail(const QString &text)
{
    ActivityLog::Update_LogFile(gEmployeeCode, text);
}

} // namespace

frmBuildFormFormats::frmBuildFormFormats(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmBuildFormFormats"_s);
    setCaption(u"BUILD FILE: Result Form Formats"_s);
    // The widgets must exist before the handlers are connected, since their pointers are null
    // until buildLayout() has run.
    buildLayout();
    on(txtExamID, &TextBox::KeyPress, &frmBuildFormFormats::txtExamID_KeyPress);
    on(cmdSearch, &QPushButton::clicked, &frmBuildFormFormats::cmdSearch_Click);
    on(txtFormatID, &TextBox::KeyPress, &frmBuildFormFormats::txtFormatID_KeyPress);
    on(txtFormatID, &TextBox::KeyDown, &frmBuildFormFormats::txtFormatID_KeyDown);
    on(cmdFormat, &QPushButton::clicked, &frmBuildFormFormats::cmdFormat_Click);
    on(cmdSave, &QPushButton::clicked, &frmBuildFormFormats::cmdSave_Click);
    on(cmdView, &QPushButton::clicked, &frmBuildFormFormats::cmdView_Click);
    on(cmdClose, &QPushButton::clicked, &frmBuildFormFormats::cmdClose_Click);
    on(cmdAdd, &QPushButton::clicked, &frmBuildFormFormats::cmdAdd_Click);
    on(cmdSave2, &QPushButton::clicked, &frmBuildFormFormats::cmdSave2_Click);
    on(grdExam, &forms::FlexGrid::Click, &frmBuildFormFormats::grdExam_Click);
    on(cmdUpdate, &QPushButton::clicked, &frmBuildFormFormats::cmdUpdate_Click);
    on(cmdCancel, &QPushButton::clicked, &frmBuildFormFormats::cmdCancel_Click);
    // F10 anywhere in the window, as the window's own key handler sees it; the
    // format code box has its own KeyDown and does not pass the key on.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    on(f10, &QShortcut::activated, [this] {
        // Form_KeyDown() takes the key by reference, so it needs a variable rather than the
        // constant itself.
        int key = kKeyF10;
        Form_KeyDown(key, 0);
    });
}

// Defined here and not in the header because destroying m_pickList needs the complete
// frmSearchFormFormats type, which the header merely declares.
frmBuildFormFormats::~frmBuildFormFormats() = default;

// clang-format off
void frmBuildFormFormats::buildLayout()
{
    // This call has to come first: it sets Label6, whose font is enlarged just below.
    Shape2 = forms::headingBand(this, Label6, u"Exam Form Formats"_s, true);
    QFont titleFont = Label6->font();
    // The title is scaled from the font it already has, so a 10 point font becomes 12 point.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    Label6->setFont(titleFont);

    m_pages = new QStackedWidget(this);
    // The order of adding fixes the page numbers that showFormatFrame() relies on: the link page
    // is 0 and fmeAdd is 1.
    m_pages->addWidget(buildLinkPage());
    // fmeAdd is null until this has run, so it must come before the frame is added to the stack.
    buildFormatFrame();
    m_pages->addWidget(fmeAdd);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(m_pages, 1);
    resize(forms::twipsToPixels(7400), forms::twipsToPixels(4000));
}

QWidget *frmBuildFormFormats::buildLinkPage()
{
    auto *page = new QWidget(this);
    Frame1 = new QGroupBox(u"Search Exam"_s, page);
    Frame1->setObjectName(u"Frame1"_s);
    txtExamID = formatBox(u"txtExamID"_s, Frame1);
    cmdSearch = formatButton(u"..."_s, u"cmdSearch"_s, Frame1);
    cmdSearch->setFixedWidth(32);
    txtExam = formatBox(u"txtExam"_s, Frame1);
    // The name is locked because it is filled from a search; the user types in the code box beside
    // it.
    txtExam->setLocked(true);
    auto *exam = new QGridLayout(Frame1);
    exam->addWidget(txtExamID, 0, 0);
    exam->addWidget(cmdSearch, 0, 1);
    exam->addWidget(txtExam,   0, 2);
    exam->setColumnStretch(2, 1);

    Frame2 = new QGroupBox(u"Format Exam Result"_s, page);
    Frame2->setObjectName(u"Frame2"_s);
    txtFormatID = formatBox(u"txtFormatID"_s, Frame2);
    cmdFormat = formatButton(u"..."_s, u"cmdFormat"_s, Frame2);
    cmdFormat->setFixedWidth(32);
    txtFormat = formatBox(u"txtFormat"_s, Frame2);
    // Locked like the exam name: the description is filled from the exam's stored format or from
    // the pick list.
    txtFormat->setLocked(true);
    cmdSave = formatButton(u"&Save"_s, u"cmdSave"_s, Frame2);
    cmdView = formatButton(u"&New Format"_s, u"cmdView"_s, Frame2);
    cmdClose = formatButton(u"&Close"_s, u"cmdClose"_s, Frame2);
    auto *format = new QGridLayout(Frame2);
    format->addWidget(txtFormatID, 0, 0);
    format->addWidget(cmdFormat,   0, 1);
    format->addWidget(txtFormat,   0, 2, 1, 3);
    format->addWidget(cmdSave,     1, 2);
    format->addWidget(cmdView,     1, 3);
    format->addWidget(cmdClose,    1, 4);
    format->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addStretch(1);
    // The page is returned for the caller to add to the stack, unlike the format frame, which is
    // left in fmeAdd.
    return page;
}

void frmBuildFormFormats::buildFormatFrame()
{
    fmeAdd = new QGroupBox(u"Format Exam Result"_s, this);
    fmeAdd->setObjectName(u"fmeAdd"_s);
    grdExam = new forms::FlexGrid(fmeAdd);
    grdExam->setObjectName(u"grdExam"_s);
    grdExam->setFixedCols(1);

    // The entry fields share this group box so that disabling it blocks them all at once;
    // startingState() and cmdAdd_Click() depend on that.
    fraAddFormat = new QGroupBox(fmeAdd);
    fraAddFormat->setObjectName(u"fraAddFormat"_s);
    txtNewFormatID = formatBox(u"txtNewFormatID"_s, fraAddFormat);
    txtNewFormat = formatBox(u"txtNewFormat"_s, fraAddFormat);
    chkActive = new forms::CheckBox(u"&Active"_s, fraAddFormat);
    chkActive->setObjectName(u"chkActive"_s);
    auto *entry = new QGridLayout(fraAddFormat);
    entry->addWidget(new QLabel(u" Code    :"_s, fraAddFormat), 0, 0);
    entry->addWidget(txtNewFormatID,                            0, 1);
    entry->addWidget(chkActive,                                 0, 2);
    entry->addWidget(new QLabel(u" Format :"_s, fraAddFormat), 1, 0);
    entry->addWidget(txtNewFormat,                              1, 1, 1, 2);
    entry->setColumnStretch(1, 1);

    cmdAdd = formatButton(u"&Add"_s, u"cmdAdd"_s, fmeAdd);
    cmdSave2 = formatButton(u"S&ave"_s, u"cmdSave2"_s, fmeAdd);
    cmdUpdate = formatButton(u"&Update"_s, u"cmdUpdate"_s, fmeAdd);
    cmdCancel = formatButton(u"Canc&el"_s, u"cmdCancel"_s, fmeAdd);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {cmdAdd, cmdSave2, cmdUpdate, cmdCancel}) {
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(fmeAdd);
    layout->addWidget(grdExam, 1);
    layout->addWidget(fraAddFormat);
    layout->addLayout(buttons);
}
// clang-format on

// Opening and closing

void frmBuildFormFormats::Form_Load()
{
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            u"tbRadioFormFormats"_s,
                            {{txtNewFormatID, u"FormType"_s}, {txtNewFormat, u"FormDescription"_s}});
    txtNewFormatID->setEnabled(true);
    // Must be cleared before LoadFormats() below, which passes this box's text to its query.
    txtNewFormatID->clear();
    chkActive->setValue(forms::vbUnchecked);
    fraAddFormat->setEnabled(true);
    cmdAdd->setEnabled(true);
    cmdSave2->setEnabled(true);
    cmdUpdate->setVisible(false);
    // The window opens on the link page, whichever page was showing when it was last closed.
    showFormatFrame(false);
    trail(u"Open BUILD FILE: Result Form Formats; "_s);
    LoadFormats();
}

void frmBuildFormFormats::Form_Unload(int & /*Cancel*/)
{
    trail(u"Exit BUILD FILE: Result Form Formats; "_s);
}

void frmBuildFormFormats::Form_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == kKeyF10) {
        // This merely turns to the format page and leaves its fields and buttons as they are,
        // whereas cmdView_Click() also resets them through startingState().
        showFormatFrame(true);
    }
}

void frmBuildFormFormats::cmdClose_Click()
{
    unload();
}

// The exam and its format

void frmBuildFormFormats::txtExamID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        SearchExam();
    }
}

void frmBuildFormFormats::cmdSearch_Click()
{
    SearchExam();
}

// A search that picks nothing shows the exam found before. The format boxes
// always show the shown exam's own format (empty when it has none), so a save
// never links an exam to the format of the exam shown before it.
void frmBuildFormFormats::SearchExam()
{
    // The globals change only when something was picked. They outlast this window object, so the
    // exam found last can be shown again by a later one.
    if (const auto picked
        = buildfiles::searchSectionExam(txtExamID->text(), gSectionForm, gRevenueID)) {
        gFormFormatExamCode = picked->code;
        gFormFormatExamName = picked->name;
    }
    txtExamID->setText(gFormFormatExamCode);
    txtExam->setText(gFormFormatExamName);
    // The boxes are emptied before the early return and before the lookup. If exam A had a format
    // and exam B has none, the boxes are blank for B instead of still showing A's format.
    txtFormatID->clear();
    txtFormat->clear();
    // Nothing has been picked so far, so there is no exam whose format could be looked up.
    if (gFormFormatExamCode.isEmpty()) {
        return;
    }
    if (const auto format = FormFormats::examFormat(appDb(), gFormFormatExamCode, gRevenueID)) {
        txtFormatID->setText(format->code);
        txtFormat->setText(format->description);
    }
}

void frmBuildFormFormats::txtFormatID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        pickFormat();
    }
}

void frmBuildFormFormats::txtFormatID_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == kKeyF10) {
        // The key is marked as used, so the text box does not handle F10 as well.
        KeyCode = 0;
        showFormatFrame(true);
    }
}

void frmBuildFormFormats::cmdFormat_Click()
{
    pickFormat();
}

// A cancelled pick gives back the code and name it was given.
void frmBuildFormFormats::pickFormat()
{
    // The pick list is created at the first pick and then reused, so its three fields have to be
    // set again before each showing.
    if (!m_pickList) {
        m_pickList = std::make_unique<frmSearchFormFormats>();
    }
    m_pickList->Criteria = u"FORMATS"_s;
    // These two fields carry values both ways: they go in as the current choice and are read back
    // after the modal window closes. A cancelled pick therefore writes the same texts into the
    // boxes again.
    m_pickList->FormatID = txtFormatID->text();
    m_pickList->FormatName = txtFormat->text();
    forms::showModal(*m_pickList);
    txtFormatID->setText(m_pickList->FormatID);
    txtFormat->setText(m_pickList->FormatName);
}

// The link needs both an exam and a format of the section; the procedure
// refuses an exam that the section's price list does not hold.
void frmBuildFormFormats::cmdSave_Click()
{
    if (txtExamID->text().trimmed().isEmpty()) {
        forms::MsgBox(u"No Exam Selected"_s, forms::vbOKOnly | forms::vbInformation, u"Message"_s);
        return;
    }
    if (txtFormatID->text().trimmed().isEmpty()) {
        forms::MsgBox(
            u"No Format Selected"_s, forms::vbOKOnly | forms::vbInformation, u"Message"_s);
        return;
    }
    // The code box can be typed in without using the pick list, so the code is checked against the
    // section's formats before the link is written.
    if (!database::sectionFormatCode(appDb(), gRevenueID, txtFormatID->text())) {
        forms::MsgBox(database::notASectionFormat(txtFormatID->text()),
                      forms::vbOKOnly | forms::vbInformation,
                      u"Message"_s);
        // Focus goes back to the code box so the refused code can be corrected at once; the typed
        // text is kept.
        txtFormatID->setFocus();
        return;
    }
    FormFormats::saveLink(appDb(), gRevenueID, txtExamID->text(), txtFormatID->text());
    // Reached only when saveLink() returned normally; an exception from it skips this message.
    forms::MsgBox(u"Record Saved."_s, forms::vbOKOnly | forms::vbInformation, u"Message"_s);
}

// The format frame

void frmBuildFormFormats::showFormatFrame(bool shown)
{
    m_pages->setCurrentIndex(shown ? 1 : 0);
}

// The resting state of the format page: the entry fields are blocked and Add is the way in. Save
// is off until Add is pressed, and Update stays hidden until a grid row is clicked.
void frmBuildFormFormats::startingState()
{
    showFormatFrame(true);
    fraAddFormat->setEnabled(false);
    cmdAdd->setEnabled(true);
    cmdSave2->setEnabled(false);
    cmdUpdate->setVisible(false);
}

void frmBuildFormFormats::cmdView_Click()
{
    startingState();
}

void frmBuildFormFormats::cmdAdd_Click()
{
    fraAddFormat->setEnabled(true);
    // A grid click disables the code box, so it has to be enabled again before a new code can be
    // typed.
    txtNewFormatID->setEnabled(true);
    txtNewFormatID->clear();
    txtNewFormat->clear();
    chkActive->setValue(forms::vbChecked);
    // Add stays off during the entry, so a second press cannot wipe what has been typed;
    // startingState() turns it on again.
    cmdAdd->setEnabled(false);
    cmdSave2->setEnabled(true);
    // Update belongs to an existing row, so it is hidden while a new format is being entered.
    cmdUpdate->setVisible(false);
}

void frmBuildFormFormats::LoadFormats()
{
    // The callers in this class clear the code box first, since its text is passed to the query
    // along with the section.
    const db::Rows rows = FormFormats::sectionFormats(appDb(), gRevenueID, txtNewFormatID->text());
    if (rows.isEmpty()) {
        return;
    }
    grdExam->bind(rows);
    // A width of 0 hides a column but keeps its text readable. Columns 2 and 3 show the code and
    // the description, while the hidden column 5 still gives grdExam_Click() the active flag.
    const int widths[] = {100, 0, 800, 2500, 0, 0, 0};
    // The second bound guards against a result with fewer columns than there are widths: with five
    // columns, only 0 to 4 are set.
    for (int col = 0; col < 7 && col < grdExam->Cols(); ++col) {
        grdExam->setColWidth(col, widths[col]);
    }
}

// A code taken in any section is refused, also when another workstation took
// it between the check and the insert.
void frmBuildFormFormats::cmdSave2_Click()
{
    const auto refuse = [] {
        forms::MsgBox(
            u"Format Already Exist."_s, forms::vbOKOnly | forms::vbInformation, u"MESSAGE"_s);
    };
    // Checked before the approval, so an administrator is not asked to approve a code that is
    // already taken.
    if (FormFormats::formatExists(appDb(), txtNewFormatID->text())) {
        refuse();
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // A false result is treated as the code having been taken in the meantime and gets the same
    // message as the check above. The typed entry is kept, so the user can change the code and
    // save again.
    if (!FormFormats::addFormat(appDb(),
                                txtNewFormatID->text(),
                                txtNewFormat->text(),
                                gRevenueID,
                                chkActive->Value() == forms::vbChecked)) {
        refuse();
        return;
    }
    // Logged after the insert, so a refused or unapproved save leaves no entry in the trail.
    trail(u"Click Save new format: "_s + txtNewFormat->text().trimmed() + u"; "_s);
    afterFormatSaved();
}

void frmBuildFormFormats::grdExam_Click()
{
    const int row = grdExam->Row();
    // Row 0 is the heading, and column 5 is read below, so at least six columns are needed. A row
    // with a blank code is ignored as well, because there would be no format to update.
    if (row < 1 || grdExam->Cols() < 6 || grdExam->TextMatrix(row, 2).trimmed().isEmpty()) {
        return;
    }
    cmdUpdate->setVisible(true);
    txtNewFormatID->setText(grdExam->TextMatrix(row, 2));
    txtNewFormat->setText(grdExam->TextMatrix(row, 3));
    const auto active = db::parseNumber(grdExam->TextMatrix(row, 5));
    // Only a text that parses to exactly 1 ticks the box; an empty or unreadable flag counts as
    // inactive.
    chkActive->setValue(active && *active == 1 ? forms::vbChecked : forms::vbUnchecked);
    // The code identifies the row that cmdUpdate_Click() changes, so it is locked while the
    // description and the flag stay editable.
    txtNewFormatID->setEnabled(false);
    fraAddFormat->setEnabled(true);
}

void frmBuildFormFormats::cmdUpdate_Click()
{
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // The result is the number of rows changed. Zero means that no format has this code, for
    // instance because it was removed after the grid was loaded.
    if (FormFormats::updateFormat(appDb(),
                                  txtNewFormatID->text(),
                                  txtNewFormat->text(),
                                  chkActive->Value() == forms::vbChecked)
        == 0) {
        // Throwing skips both the trail entry and the completion message, so a failed update is
        // not reported as saved.
        throw std::runtime_error("No format is stored under this code.");
    }
    trail(u"Click Update format: "_s + txtNewFormat->text().trimmed() + u"; "_s);
    afterFormatSaved();
}

void frmBuildFormFormats::afterFormatSaved()
{
    forms::MsgBox(
        u"Saving Completed."_s, forms::vbOKOnly | forms::vbInformation, u"Notification"_s);
    // The fields are cleared before LoadFormats() because it reads the code box; otherwise the
    // code just saved would go into the query.
    txtNewFormatID->clear();
    txtNewFormat->clear();
    chkActive->setValue(forms::vbUnchecked);
    LoadFormats();
    // Comes last so that the window stays on the format page, ready for another Add or a click on
    // a row.
    startingState();
}

void frmBuildFormFormats::cmdCancel_Click()
{
    trail(u"Cancel BUILD FILE: Result Form Formats; "_s);
    // There is nothing to undo in the database, because this page writes only in cmdSave2_Click()
    // and cmdUpdate_Click().
    showFormatFrame(false);
}

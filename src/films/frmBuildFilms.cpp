// frmBuildFilms: the film master list.
#include "films/frmBuildFilms.h"

#include "data/InputHelpers.h"
#include "data/clsFunction.h"
#include "films/FilmsData.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/Units.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Keeps the film codes of the current section: it lists them, adds new ones and changes existing
// ones. Adding goes from cmdAdd_Click, which proposes a code, to cmdSave_Click, which checks and
// inserts it. Changing starts with a click in the grid, which copies the row into the entry boxes
// and into m_picked, and ends in cmdUpdate_Click, which hands both to UpdateFilm. Both saves need
// an administrator's approval. The list, the code checks and the saves depend on gGtype, so the
// list is loaded again when a department button changes the section.
constexpr int kDepartmentButtons = 10;

// A film code is a whole number: the next code is the largest plus one.
std::optional<QString> wholeCode(const QString &typed)
{
    // Nine digits at most keep the number within an int: 999999999 is below 2147483647, so toInt
    // cannot overflow. Empty text, signs and letters do not match.
    static const QRegularExpression digits(u"^\\d{1,9}$"_s);
    const QString code = typed.trimmed();
    if (!digits.match(code).hasMatch()) {
        return std::nullopt;
    }
    // Going through a number drops leading zeros: " 007 " is trimmed to "007" and returned as "7".
    return QString::number(code.toInt());
}

} // namespace

// Both entry boxes share one KeyPress handler, while the duplicate check on leaving a box belongs
// to txtCode. The handlers are attached after buildLayout because it creates the widgets.
frmBuildFilms::frmBuildFilms(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmBuildFilms"_s);
    buildLayout();
    on(optDepartment, &forms::OptionButton::Click, &frmBuildFilms::optDepartment_Click);
    on(grdFilms, &forms::FlexGrid::Click, &frmBuildFilms::grdFilms_Click);
    on(cmdAdd, &QPushButton::clicked, &frmBuildFilms::cmdAdd_Click);
    on(txtCode, &forms::TextBox::Validate, &frmBuildFilms::txtCode_Validate);
    on(txtCode, &forms::TextBox::KeyPress, &frmBuildFilms::txtEntry_KeyPress);
    on(txtDescription, &forms::TextBox::KeyPress, &frmBuildFilms::txtEntry_KeyPress);
    on(cmdSave, &QPushButton::clicked, &frmBuildFilms::cmdSave_Click);
    on(cmdUpdate, &QPushButton::clicked, &frmBuildFilms::cmdUpdate_Click);
    on(cmdClose, &QPushButton::clicked, &frmBuildFilms::cmdClose_Click);
}

// Layout

void frmBuildFilms::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    Shape2 = forms::headingBand(this, Label6, u"Films Build File"_s);
    layout->addWidget(Shape2);
    layout->addWidget(forms::sectionButtonRow(optDepartment, this, kDepartmentButtons));
    auto *list = new QGroupBox(u"List of Films"_s, this);
    auto *listLayout = new QVBoxLayout(list);
    grdFilms = new forms::FlexGrid(list);
    grdFilms->setObjectName(u"grdFilms"_s);
    listLayout->addWidget(grdFilms);
    layout->addWidget(list, 1);
    layout->addWidget(buildEntry());
    auto *buttons = new QHBoxLayout;
    cmdAdd = new QPushButton(u"Add"_s, this);
    cmdAdd->setObjectName(u"cmdAdd"_s);
    cmdSave = new QPushButton(u"Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdUpdate = new QPushButton(u"Update"_s, this);
    cmdUpdate->setObjectName(u"cmdUpdate"_s);
    // Hidden until grdFilms_Click picks a row, since an update needs the picked values in
    // m_picked.
    cmdUpdate->hide();
    cmdClose = new QPushButton(u"Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    // Lets the user leave by Close without txtCode_Validate running first on a half-typed code.
    forms::setCausesValidation(cmdClose, false);
    for (QPushButton *button : {cmdAdd, cmdSave, cmdUpdate, cmdClose}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // A twip is 1/1440 of an inch, so this is about 3.6 by 4.6 inches.
    resize(forms::twipsToPixels(5200, this), forms::twipsToPixels(6600, this));
}

// Sets the entry members and returns the box for buildLayout to place. Since the boxes are
// children of fraDataEntry, disabling it disables them together.
QGroupBox *frmBuildFilms::buildEntry()
{
    fraDataEntry = new QGroupBox(u"Data Entry"_s, this);
    fraDataEntry->setObjectName(u"fraDataEntry"_s);
    auto *grid = new QGridLayout(fraDataEntry);
    txtCode = new forms::TextBox(fraDataEntry);
    txtCode->setObjectName(u"txtCode"_s);
    txtDescription = new forms::TextBox(fraDataEntry);
    txtDescription->setObjectName(u"txtDescription"_s);
    chkActive = new forms::CheckBox(u"&Active"_s, fraDataEntry);
    chkActive->setObjectName(u"chkActive"_s);
    // clang-format off
    grid->addWidget(new QLabel(u" Code          :"_s, fraDataEntry),  0, 0);
    grid->addWidget(txtCode,                                             0, 1);
    grid->addWidget(new QLabel(u" Description :"_s, fraDataEntry),    1, 0);
    grid->addWidget(txtDescription,                                      1, 1);
    grid->addWidget(new QLabel(u" Active         :"_s, fraDataEntry), 2, 0);
    grid->addWidget(chkActive,                                           2, 1);
    // clang-format on
    return fraDataEntry;
}

// Opening and the department buttons

void frmBuildFilms::Form_Load()
{
    // cmdUpdate_Click runs this method again after a save, so the steps here must bear repeating.
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            u"tbBuildFilms"_s,
                            {{txtCode, u"Code"_s}, {txtDescription, u"Description"_s}});
    note(u"Open Build Films; "_s);
    cmdSave->setEnabled(false);
    if (gUnifiedSections) {
        QList<QAbstractButton *> buttons;
        // The department buttons are numbered from 1, not 0.
        for (int i = 1; i <= kDepartmentButtons; ++i) {
            buttons.append(&optDepartment(i));
        }
        // Checks the current section's button, whose click switches to it.
        ModFunc::FillDepartmentButtons(buttons);
    }
    // Needed even though a department click also loads the list: without unified sections no
    // button is clicked here.
    LoadFilmList();
    cmdAdd->setEnabled(true);
    cmdSave->setEnabled(false);
}

// The button's section becomes the program's current section, with its
// set-up, and stays so after the window closes.
void frmBuildFilms::optDepartment_Click(int Index)
{
    // The section must change before the list is loaded, because LoadFilmList reads gGtype.
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    LoadFilmList();
}

// The list

void frmBuildFilms::LoadFilmList()
{
    const db::Rows rows = films::FilmList(appDb(), gGtype);
    // Cleared before the empty check, so a section without films shows an empty grid and not the
    // films of the section before.
    grdFilms->Clear();
    if (rows.isEmpty()) {
        return;
    }
    grdFilms->bind(rows);
    FormatFilmGrid();
}

void frmBuildFilms::FormatFilmGrid()
{
    // Widths by position. Column 1 is the code, 2 the description and 3 the active flag, the same
    // positions grdFilms_Click reads.
    const int widths[] = {100, 800, 2500, 800};
    for (int c = 0; c < 4 && c < grdFilms->Cols(); ++c) {
        grdFilms->setColWidth(c, widths[c]);
    }
}

void frmBuildFilms::grdFilms_Click()
{
    const int row = grdFilms->Row();
    // Ignores a click on the heading, on a grid without the four columns, or on a row with a blank
    // description.
    if (grdFilms->Cols() < 4 || row < grdFilms->FixedRows()
        || grdFilms->TextMatrix(row, 2).trimmed().isEmpty()) {
        return;
    }
    cmdUpdate->show();
    txtCode->setText(grdFilms->TextMatrix(row, 1));
    txtDescription->setText(grdFilms->TextMatrix(row, 2));
    chkActive->setValue(grdFilms->TextMatrix(row, 3) == u"1"_s);
    // Remembers the row as the grid showed it, not as the boxes may later be edited. UpdateFilm
    // gets it beside the new values, and cmdUpdate_Click reports a change from elsewhere if no
    // update was made.
    m_picked = {gGtype,
                gRevenueID,
                grdFilms->TextMatrix(row, 1),
                grdFilms->TextMatrix(row, 2),
                grdFilms->TextMatrix(row, 3) == u"1"_s};
    fraDataEntry->setEnabled(true);
    // The code identifies the film, so it stays fixed during a change; cmdAdd_Click opens the box
    // again. Save goes off too, so a picked row cannot be inserted as a new one.
    txtCode->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdAdd->setEnabled(true);
}

// Entry

void frmBuildFilms::EnableEntry()
{
    // Turns Add off and Save on together, so a new entry is finished before another is begun.
    fraDataEntry->setEnabled(true);
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
}

void frmBuildFilms::DisableEntry()
{
    fraDataEntry->setEnabled(false);
    cmdAdd->setEnabled(true);
    cmdSave->setEnabled(false);
}

void frmBuildFilms::cmdAdd_Click()
{
    EnableEntry();
    txtCode->setText(QString());
    txtDescription->setText(QString());
    chkActive->setValue(false);
    // Without this, the new entry could be sent through Update against the row picked earlier.
    cmdUpdate->hide();
    txtCode->setEnabled(true);
    // The number is a proposal the user may overtype, so cmdSave_Click checks the code again.
    txtCode->setText(QString::number(films::NextFilmCode(appDb(), gGtype)));
}

// A duplicate empties the box but leaves Cancel alone, so the focus still moves on. The empty code
// is then refused by wholeCode at the save.
void frmBuildFilms::txtCode_Validate(bool & /*Cancel*/)
{
    if (FilmCodeExists(txtCode->text())) {
        forms::MsgBox(u"Code already exist."_s, forms::vbInformation, u"Message"_s);
        txtCode->setText(QString());
    }
}

void frmBuildFilms::txtEntry_KeyPress(int &KeyAscii)
{
    // Enter acts like Tab. Setting the key to 0 swallows it, so the box does not handle it as
    // well.
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        focusNextChild();
        return;
    }
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
}

// Asks within the current gGtype, for both the check on leaving the box and the one at the save.
bool frmBuildFilms::FilmCodeExists(const QString &code)
{
    return films::FilmCodeExists(appDb(), gGtype, code);
}

// Saves

void frmBuildFilms::cmdSave_Click()
{
    // The save runs as a lambda handed to runHandler with its ErrorBox; the returns inside leave
    // the lambda, not the handler around it.
    runHandler(
        [this] {
            // A code that is no whole number would stop the next code of the
            // whole section; it is refused here.
            const auto code = wholeCode(txtCode->text());
            if (!code) {
                forms::MsgBox(
                    u"The film code must be a whole number."_s, forms::vbInformation, u"MESSAGE"_s);
                return;
            }
            // Tests the cleaned code, the same one that is inserted: a typed 007 is looked up as
            // 7.
            if (FilmCodeExists(*code)) {
                forms::MsgBox(u"Format Already Exist."_s, forms::vbInformation, u"MESSAGE"_s);
                return;
            }
            // Asked after the checks, so an administrator is not called for an entry that would be
            // refused anyway.
            if (!ModFunc::administratorApproves()) {
                return;
            }
            films::InsertFilm(appDb(),
                              {gGtype,
                               gRevenueID,
                               *code,
                               txtDescription->text().trimmed(),
                               chkActive->Value() == forms::vbChecked});
            forms::MsgBox(u"Data Successfully Added."_s, forms::vbInformation, u"Message"_s);
            cmdAdd->setEnabled(true);
            // Save goes off after the insert, so a second click does not send the same film again.
            cmdSave->setEnabled(false);
        },
        forms::ErrorBox{{}, {}, forms::vbOKOnly | forms::vbCritical, QString()});
}

void frmBuildFilms::cmdUpdate_Click()
{
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // Declared outside the block because the answer is needed after the transaction has ended.
    bool updated = false;
    {
        // The change and its audit row stand or fall together.
        db::Transaction tx(appDb());
        updated = films::UpdateFilm(appDb(),
                                    {gGtype,
                                     gRevenueID,
                                     txtCode->text(),
                                     txtDescription->text().trimmed(),
                                     chkActive->Value() == forms::vbChecked},
                                    m_picked);
        // When no film was updated, neither the audit row nor the commit is reached, and the block
        // ends the transaction uncommitted.
        if (updated) {
            appDb().call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
                         {ModFunc::ActingEmployeeCode(), gSectionForm, u"SAVE FILM"_s});
            tx.commit();
        }
    }
    // Told once the transaction has ended: the other workstations' saves do not
    // wait on the answer.
    if (!updated) {
        forms::MsgBox(u"The film was changed at another workstation since it was picked."
                      u" Pick it again from the list."_s,
                      forms::vbExclamation,
                      u"Save"_s);
        return;
    }
    // Loads the list again so that the grid shows the saved values.
    Form_Load();
    note(u"Click Save; "_s);
    forms::MsgBox(u"Data successfully saved."_s, forms::vbInformation, u"Save"_s);
    // m_picked still holds the values from before this save, so Update stays away until a row is
    // picked anew.
    cmdUpdate->hide();
}

// Closing

void frmBuildFilms::cmdClose_Click()
{
    note(u"Exit Build Films; "_s);
    unload();
}

void frmBuildFilms::Form_Unload(int & /*Cancel*/)
{
    note(u"Exit Build Films; "_s);
}

void frmBuildFilms::note(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

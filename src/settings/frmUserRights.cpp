/*
 * Edits one employee's rights and radiology sections as two checklists filled from database
 * catalogues. Form_Load shows the catalogues with nothing held and keeps the rights frame and Save
 * disabled. The RightsWindow overrides do the rest: loadSaved keeps the record it read in
 * m_loaded, rebuilds both lists around the codes held and ticks them, and save hands that record
 * back with the codes now ticked. Ticks live only in the list widgets, so each refill must be
 * followed by ticking again.
 */
#include "settings/frmUserRights.h"

#include "data/clsFunction.h"
#include "database/CodeList.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "settings/UserRightsData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

namespace {

const QString kExit = u"Exit User Rights Form; "_s;

struct UserRightsEntry
{
    // The key for matching against the held codes: exact text, case included, so "a1" and "A1" are
    // two different codes.
    QString code;
    QString text;
    bool offered; // active in its catalogue
};

// Fills the list with the entries the catalogue offers, in its order, and the
// codes the employee holds that it does not offer: an inactive entry, marked
// so, in its place, and a code no entry names, after the rest. Sign-in grants
// every code held, whatever the catalogue says, so each one is shown and a
// save keeps it unless the administrator unticks it; an inactive entry is
// never offered to an employee who does not hold it.
void fillUserRightsList(QListWidget *list,
                        const QList<UserRightsEntry> &catalogue,
                        const QString &held)
{
    list->clear();
    const QStringList heldCodes = codelist::codes(held);
    QSet<QString> listed;
    // With catalogue entries 1 (active), 2 (inactive) and 3 (inactive) and held codes 2 and 9,
    // this pass adds 1 and 2, the latter marked inactive, and skips 3. The second pass then adds 9
    // at the end as not in the catalogue.
    for (const UserRightsEntry &entry : catalogue) {
        if (entry.offered) {
            rightslist::add(list, entry.text, entry.code);
        } else if (heldCodes.contains(entry.code)) {
            rightslist::add(list, entry.text + u"  (inactive)"_s, entry.code);
        } else {
            continue;
        }
        // Reached only for entries that were shown, inactive ones included, so the second pass
        // does not add a held inactive code again.
        listed.insert(entry.code);
    }
    for (const QString &code : heldCodes) {
        if (!listed.contains(code)) {
            rightslist::add(list, code + u"  (not in the catalogue)"_s, code);
            // Recorded here as well, so a code repeated in the held list gets one line.
            listed.insert(code);
        }
    }
}

bool userRightsActive(const db::Row &row)
{
    // Padding is ignored, so "A " counts as active; any other text, a lower-case "a" included,
    // counts as inactive.
    return row[u"Status"_s].toText().trimmed() == u"A"_s;
}

} // namespace

frmUserRights::frmUserRights(QWidget *parent)
    : RightsWindow(parent)
{
    setObjectName(u"frmUserRights"_s);
    // Must come before the connections below: cmdClose is null until the layout has been built.
    buildLayout();
    connectShared();
    on(grdUsers, &FlexGrid::KeyPress, &frmUserRights::grdUsers_KeyPress);
    on(cmdClose, &QPushButton::clicked, &frmUserRights::cmdClose_Click);
    on(txtEmployeeID, &TextBox::GotFocus, &frmUserRights::txtEmployeeID_GotFocus);
    on(txtEmployeeID, &TextBox::LostFocus, &frmUserRights::txtEmployeeID_LostFocus);
    resize(760, 560);
}

void frmUserRights::buildLayout()
{
    // Runs first so that Frame2 is ready to be placed beside Frame3 below.
    buildRightsFrame();
    Frame3 = new QGroupBox(u"3. Search Section"_s, this);
    Frame3->setObjectName(u"Frame3"_s);
    lstSection = new QListWidget(Frame3);
    lstSection->setObjectName(u"lstSection"_s);
    auto *sections = new QVBoxLayout(Frame3);
    sections->addWidget(lstSection);
    auto *lists = new QWidget(this);
    auto *listRow = new QHBoxLayout(lists);
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->addWidget(Frame2, 1);
    listRow->addWidget(Frame3, 1);

    cmdSave = button(u"&Save"_s, u"cmdSave"_s);
    cmdClose = button(u"&Close"_s, u"cmdClose"_s);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    forms::colorscheme::markBand(Shape1);
    Label1 = new QLabel(u"Shortcut keys"_s, Shape1);
    Label1->setObjectName(u"Label1"_s);
    Label5 = new QLabel(u"F12 - Add Rights  |   F2 - Setup  |   F10 - Build Form Formats   |"
                        u"  F3 - Register Finger Print"_s,
                        Shape1);
    Label5->setObjectName(u"Label5"_s);
    // Hidden except while txtEmployeeID has the focus; its two focus handlers show and hide it.
    Label5->hide();
    auto *band = new QHBoxLayout(Shape1);
    band->addWidget(Label1);
    band->addWidget(Label5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Shape1, 1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    layOut(QString(), lists, buttons);
    // Clears just these two bits and keeps the other window flags. Qt hides a visible widget when
    // its flags are set, so this belongs in construction, before the window is shown.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

void frmUserRights::Form_Load()
{
    // Called without held codes, both loaders list active entries only, since no employee has been
    // picked yet.
    LoadRightsCatalogue();
    LoadSections();
    gFunctions().Update_LogFile(gEmployeeCode, u"Open User Rights Form; "_s);
    // Stays off until setPicked(true), so nothing can be saved before an employee is picked.
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmUserRights::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, kExit);
}

// Reads the catalogue from the database on every call and refills the list from nothing, which
// drops any ticks; a caller that needs them must tick afterwards, as loadSaved does.
void frmUserRights::LoadRightsCatalogue(const QString &held)
{
    QList<UserRightsEntry> entries;
    for (const db::Row &row : UserRightsData::RightsCatalogue(appDb())) {
        entries.append(
            {row[u"ItemID"_s].toText(), row[u"Description"_s].toText(), userRightsActive(row)});
    }
    fillUserRightsList(lstRights, entries, held);
}

void frmUserRights::LoadSections(const QString &held)
{
    QList<UserRightsEntry> entries;
    for (const db::Row &row : UserRightsData::SectionCatalogue(appDb())) {
        const QString code = row[u"RadioSectionID"_s].toText();
        // The label joins code and name, so code "2" named "CT" reads "2: CT", while ticking and
        // saving work on the bare code "2".
        entries.append(
            {code, code + u": "_s + row[u"RadioSection"_s].toText(), userRightsActive(row)});
    }
    fillUserRightsList(lstSection, entries, held);
}

void frmUserRights::grdUsers_KeyPress(int &KeyAscii)
{
    // Enter in the grid takes the same path as a double-click; KeyAscii is passed by reference but
    // left unchanged.
    if (KeyAscii == forms::vbKeyReturn) {
        grdUsers_DblClick();
    }
}

void frmUserRights::cmdClose_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, kExit);
    unload();
}

void frmUserRights::txtEmployeeID_GotFocus()
{
    // Works on a copy of the palette and changes the Base role alone, so the box keeps its other
    // colours.
    QPalette p = txtEmployeeID->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 192));
    txtEmployeeID->setPalette(p);
    Label5->show();
}

void frmUserRights::txtEmployeeID_LostFocus()
{
    QPalette p = txtEmployeeID->palette();
    // Sets plain white rather than a remembered colour, so a different background given to the box
    // elsewhere is lost after its first focus.
    p.setColor(QPalette::Base, Qt::white);
    txtEmployeeID->setPalette(p);
    Label5->hide();
}

void frmUserRights::loadSaved(const QString &employee)
{
    // Both code lists come from this one reading, which save later passes on, so what is ticked
    // and what counts as loaded agree.
    m_loaded = UserRightsData::LoadedRights(appDb(), employee);
    const UserRightsData::SavedRights saved{m_loaded.loadedText(u"EmployeeRights"_s),
                                            m_loaded.loadedText(u"RadioSectionID"_s)};
    // The lists are rebuilt around the held codes before ticking, because a held code that is
    // inactive or unknown has no line to tick until then.
    LoadRightsCatalogue(saved.rights);
    LoadSections(saved.sections);
    rightslist::tick(lstRights, saved.rights);
    rightslist::tick(lstSection, saved.sections);
}

void frmUserRights::setPicked(bool picked)
{
    Frame2->setEnabled(picked);
    cmdSave->setEnabled(picked);
}

// Back to the lists as the catalogue offers them, nothing ticked: a code only
// the released employee held is not offered to the next one.
void frmUserRights::clearTicks()
{
    LoadRightsCatalogue();
    LoadSections();
}

void frmUserRights::save(const QString &employee, const QString &acting)
{
    // Relies on loadSaved having filled m_loaded for this same employee. The ticks are read at
    // this moment, and held codes that are inactive or not in the catalogue are among them while
    // they stay ticked.
    UserRightsData::SaveUserRights(appDb(),
                                   m_loaded,
                                   employee,
                                   rightslist::ticked(lstRights),
                                   rightslist::ticked(lstSection),
                                   acting,
                                   gSectionForm,
                                   UserRightsData::AuditText(txtEmployeeID->Text()));
}

#include "settings/frmUserRights.h"

#include "data/clsFunction.h"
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
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

namespace {

const QString kExit = u"Exit User Rights Form; "_s;

} // namespace

frmUserRights::frmUserRights(QWidget *parent)
    : RightsWindow(parent)
{
    setObjectName(u"frmUserRights"_s);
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
    Label5->hide();
    auto *band = new QHBoxLayout(Shape1);
    band->addWidget(Label1);
    band->addWidget(Label5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Shape1, 1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    layOut(QString(), lists, buttons);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

void frmUserRights::Form_Load()
{
    LoadRightsCatalogue();
    LoadSections();
    gFunctions().Update_LogFile(gEmployeeCode, u"Open User Rights Form; "_s);
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmUserRights::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, kExit);
}

void frmUserRights::LoadRightsCatalogue()
{
    lstRights->clear();
    for (const db::Row &row : UserRightsData::RightsCatalogue(appDb())) {
        rightslist::add(lstRights, row[u"Description"_s].toText(), row[u"ItemID"_s].toText());
    }
}

void frmUserRights::LoadSections()
{
    lstSection->clear();
    for (const db::Row &row : UserRightsData::SectionCatalogue(appDb())) {
        const QString code = row[u"RadioSectionID"_s].toText();
        rightslist::add(lstSection, code + u": "_s + row[u"RadioSection"_s].toText(), code);
    }
}

void frmUserRights::grdUsers_KeyPress(int &KeyAscii)
{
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
    QPalette p = txtEmployeeID->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 192));
    txtEmployeeID->setPalette(p);
    Label5->show();
}

void frmUserRights::txtEmployeeID_LostFocus()
{
    QPalette p = txtEmployeeID->palette();
    p.setColor(QPalette::Base, Qt::white);
    txtEmployeeID->setPalette(p);
    Label5->hide();
}

void frmUserRights::loadSaved(const QString &employee)
{
    const UserRightsData::SavedRights saved = UserRightsData::LoadSavedRights(appDb(), employee);
    rightslist::tick(lstRights, saved.rights);
    rightslist::tick(lstSection, saved.sections);
}

void frmUserRights::setPicked(bool picked)
{
    Frame2->setEnabled(picked);
    cmdSave->setEnabled(picked);
}

void frmUserRights::clearTicks()
{
    rightslist::tickAll(lstRights, false);
    rightslist::tickAll(lstSection, false);
}

void frmUserRights::save(const QString &employee, const QString &acting)
{
    UserRightsData::SaveUserRights(appDb(),
                                   employee,
                                   rightslist::ticked(lstRights),
                                   rightslist::ticked(lstSection),
                                   acting,
                                   gSectionForm,
                                   UserRightsData::AuditText(txtEmployeeID->Text()));
}

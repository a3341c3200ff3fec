/*
 * Edits which section types one employee may verify, as a single checklist. Form_Load fills the
 * list once; loadSaved then ticks the stored access for the picked employee, and save writes the
 * ticked codes together with the m_loaded record taken at that time.
 */
#include "settings/frmVerifyRights.h"

#include "platform/forms/Controls.h"
#include "settings/UserRightsData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmVerifyRights::frmVerifyRights(QWidget *parent)
    : RightsWindow(parent)
{
    setObjectName(u"frmVerifyRights"_s);
    buildLayout();
    // Follows buildLayout because Command2, connected next, is created there.
    connectShared();
    on(Command2, &QPushButton::clicked, &frmVerifyRights::Command2_Click);
    resize(640, 520);
}

void frmVerifyRights::buildLayout()
{
    buildRightsFrame();
    cmdSave = button(u"Save"_s, u"cmdSave"_s);
    Command2 = button(u"Cancel"_s, u"Command2"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(Command2);
    layOut(u"User"_s, Frame2, buttons);
}

void frmVerifyRights::Form_Load()
{
    LoadSectionTypes();
}

void frmVerifyRights::Command2_Click()
{
    unload();
}

void frmVerifyRights::LoadSectionTypes()
{
    lstRights->clear();
    for (const db::Row &row : UserRightsData::SectionTypes(appDb())) {
        // The line shows RevenueID and Description, but the code behind it is the trimmed GType,
        // so a row with GType "3 " is ticked and saved as "3".
        rightslist::add(lstRights,
                        row[u"RevenueID"_s].toText() + u'\t' + row[u"Description"_s].toText(),
                        row[u"GType"_s].toText().trimmed());
    }
}

void frmVerifyRights::loadSaved(const QString &employee)
{
    m_loaded = UserRightsData::LoadedVerify(appDb(), employee);
    // Ticks the lines already there without refilling them, so LoadSectionTypes must have run
    // first.
    rightslist::tick(lstRights, UserRightsData::LoadSavedAccess(appDb(), employee));
}

void frmVerifyRights::save(const QString &employee, const QString &acting)
{
    UserRightsData::SaveVerify(appDb(),
                               m_loaded,
                               employee,
                               rightslist::ticked(lstRights),
                               acting,
                               gSectionForm,
                               UserRightsData::AuditText(txtEmployeeID->Text()));
}

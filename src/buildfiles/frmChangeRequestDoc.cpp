/*
 * Replaces the requesting doctor of one saved request. Choosing a section makes it current, and a
 * search by slip number then fetches the request and remembers its slip and section in three
 * private strings. Save writes to what those strings hold, not to what the boxes show. Changing
 * the number or the section clears the strings and disables Save, so a search has to come before a
 * save. The new doctor is either a code of the doctor master or the code 0 with a typed name, and
 * an administrator check stands before the write.
 */
#include "buildfiles/frmChangeRequestDoc.h"

#include "buildfiles/DoctorMaster.h"
#include "data/DoctorLookups.h"
#include "data/InputHelpers.h"
#include "database/procedures/RequestDoctorProcedures.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SectionButtons.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/HelperObjects.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::OptionButton;
using forms::TextBox;

namespace {

// Form_Load collects the buttons 1 to 11 by this bound, so it has to match what buildLayout
// creates.
constexpr int kDepartmentButtons = 11;

} // namespace

frmChangeRequestDoc::frmChangeRequestDoc(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmChangeRequestDoc"_s);
    setCaption(u"Modify Requesting Doctor"_s);
    // Has to come before the connections below: until it runs, the control pointers are null.
    buildLayout();
    on(optDepartment, &OptionButton::Click, &frmChangeRequestDoc::optDepartment_Click);
    on(Text1, &TextBox::Change, &frmChangeRequestDoc::Text1_Change);
    on(cmdSearch, &QPushButton::clicked, &frmChangeRequestDoc::cmdSearch_Click);
    on(cmdDoctor, &QPushButton::clicked, &frmChangeRequestDoc::cmdDoctor_Click);
    on(cmbSave, &QPushButton::clicked, &frmChangeRequestDoc::cmbSave_Click);
}

void frmChangeRequestDoc::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *sections = new QHBoxLayout;
    forms::addSectionButtons(optDepartment, this, sections, 1, kDepartmentButtons);
    // The button with index 0 is added after the others, so it stands last in the row. Form_Load
    // leaves it out of the list it fills.
    forms::addSectionButtons(optDepartment, this, sections, 0, 0);
    sections->addStretch(1);
    layout->addLayout(sections);

    const auto box = [](QWidget *parent, const QString &name, bool readOnly) {
        auto *b = new TextBox(parent);
        b->setObjectName(name);
        b->setLocked(readOnly);
        return b;
    };
    auto *number = new QGroupBox(u"Chargeslip Number / OR Number"_s, this);
    auto *numberLayout = new QHBoxLayout(number);
    Text1 = box(number, u"Text1"_s, false);
    cmdSearch = new QPushButton(u"Search"_s, number);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    numberLayout->addWidget(Text1, 1);
    numberLayout->addWidget(cmdSearch);
    layout->addWidget(number);

    auto *details = new QGroupBox(u"Patient Details"_s, this);
    auto *detailsLayout = new QGridLayout(details);
    Text2 = box(details, u"Text2"_s, true);
    Text3 = box(details, u"Text3"_s, true);
    // Locked like the two boxes above, but with more depending on it: Save quotes this text in the
    // audit row as the previous doctor.
    Text4 = box(details, u"Text4"_s, true);
    // clang-format off
    detailsLayout->addWidget(new QLabel(u"Patient name"_s, details), 0, 0);
    detailsLayout->addWidget(Text2,                                  0, 1);
    detailsLayout->addWidget(new QLabel(u"TransDate"_s, details),    1, 0);
    detailsLayout->addWidget(Text3,                                  1, 1);
    detailsLayout->addWidget(new QLabel(u"Doctor Name"_s, details),  2, 0);
    detailsLayout->addWidget(Text4,                                  2, 1);
    // clang-format on
    layout->addWidget(details);

    auto *doctor = new QGroupBox(u"Change Requesting Doctor"_s, this);
    auto *doctorLayout = new QHBoxLayout(doctor);
    txtDoctorID = box(doctor, u"txtDoctorID"_s, false);
    // The form starts with the code for a typed doctor, so a name can be entered without using the
    // pick list.
    txtDoctorID->setText(u"0"_s);
    cmdDoctor = new QPushButton(u"..."_s, doctor);
    cmdDoctor->setObjectName(u"cmdDoctor"_s);
    cmdDoctor->setFixedWidth(32);
    txtDoctor = box(doctor, u"txtDoctor"_s, false);
    doctorLayout->addWidget(txtDoctorID);
    doctorLayout->addWidget(cmdDoctor);
    doctorLayout->addWidget(txtDoctor, 1);
    layout->addWidget(doctor);

    cmbSave = new QPushButton(u"Save"_s, this);
    cmbSave->setObjectName(u"cmbSave"_s);
    // A successful search is what turns this on; forgetSearch turns it off again.
    cmbSave->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmbSave);
    layout->addLayout(buttons);
}

// Opening and the section buttons

void frmChangeRequestDoc::Form_Load()
{
    ModFunc::LimitToColumns(
        appDb(), u"radiology"_s, u"tbRequestMaster"_s, {{txtDoctor, u"RequestDoctorName"_s}});
    // The list counts from 0 while the buttons count from 1: button 1 goes to position 0 and
    // button 11 to position 10.
    QList<QAbstractButton *> buttons;
    for (int i = 1; i <= kDepartmentButtons; ++i) {
        buttons.append(&optDepartment(i));
    }
    // Checks the current section's button (the first when the user lacks the
    // section), whose click makes its section current.
    ModFunc::FillDepartmentButtons(buttons);
    // Repeats what a section click does, so the form starts without a remembered request even if
    // the fill above raised no click.
    forgetSearch();
}

// The button's section becomes the program's current section with its set-up,
// so the override rule of the section whose request changes applies.
void frmChangeRequestDoc::optDepartment_Click(int Index)
{
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    forgetSearch();
}

void frmChangeRequestDoc::Text1_Change()
{
    // One edited character is enough. Typing the same number again still calls for a new search.
    forgetSearch();
}

// Drops the remembered request and disables Save in one step, so the button and the strings stay
// in agreement. The patient boxes keep their text.
void frmChangeRequestDoc::forgetSearch()
{
    m_slip.clear();
    m_typedSlip.clear();
    m_revenueID.clear();
    cmbSave->setEnabled(false);
}

// The search

void frmChangeRequestDoc::cmdSearch_Click()
{
    // The query and the remembered slip use the trimmed number, while the audit text uses the box
    // as typed: " 1024 " is looked up as "1024".
    const QString slip = Text1->text().trimmed();
    const db::Rows rows = DoctorMaster::findRequest(appDb(), slip, gRevenueID);
    if (rows.isEmpty()) {
        // A miss after an earlier hit has to drop that hit, or Save would still change the request
        // found before.
        forgetSearch();
        return;
    }
    // If several rows match, the first one is shown.
    const db::Row &r = rows.first();
    // Stored backquotes are shown as apostrophes, so O`Hara reads O'Hara. The audit text takes the
    // old doctor's name in this shown form.
    const auto shown
        = [&r](const QString &field) { return r[field].toText().replace(u'`', u'\''); };
    Text2->setText(shown(u"PatientName"_s));
    // A request without a date leaves the box empty; otherwise it reads like 3/7/2024 2:05:09 PM.
    const db::Value when = r[u"TransDate"_s];
    Text3->setText(when.isNull() ? QString()
                                 : when.toDateTime().toString(u"M/d/yyyy h:mm:ss AP"_s));
    Text4->setText(shown(u"DoctorName"_s));
    m_slip = slip;
    m_typedSlip = Text1->text();
    // The section is kept with the slip, so Save addresses the section that was searched.
    m_revenueID = gRevenueID;
    cmbSave->setEnabled(true);
}

// The doctor pick

void frmChangeRequestDoc::cmdDoctor_Click()
{
    QString criteria = txtDoctorID->text().trimmed();
    // When nothing is chosen, the code and the name stay as they were.
    if (!gCodeSearch->SearchListing(criteria, 1)) {
        return;
    }
    const auto &d = gCodeSearch->DoctorRecord;
    txtDoctorID->setText(d.ResultCode);
    txtDoctor->setText(d.LastName + u", "_s + d.FirstName + u' ' + d.MiddleName);
}

// Save

// A code that is no number zero must be a doctor of the master; the code 0
// needs the typed name. The change and its audit row are one transaction.
void frmChangeRequestDoc::cmbSave_Click()
{
    const QString code = txtDoctorID->text().trimmed();
    if (code.isEmpty() || m_slip.isEmpty()) {
        return;
    }
    // Decides which source counts. For a master doctor the name handed on is empty, so text left
    // in the name box is not passed as a typed name.
    const bool typed = database::isTypedDoctorCode(code);
    const QString name = typed ? txtDoctor->text().trimmed() : QString();
    if (typed && name.isEmpty()) {
        forms::MsgBox(u"Type the requesting doctor's name, or pick the doctor with \"...\"."_s,
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    if (!typed && !ModFunc::DoctorExists(appDb(), code)) {
        forms::MsgBox(u"There is no doctor "_s + code + u" in the doctor master."_s,
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    // Asked after the checks above, so an administrator is not called for an entry that would be
    // refused anyway.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // The audit names the doctor stored: a master doctor by the master's name,
    // whatever the name box still shows of an earlier pick.
    const QString storedName = typed ? txtDoctor->text() : DoctorMaster::masterName(appDb(), code);
    const QString audit = u"Change Requesting Doctor "_s + m_typedSlip + u" From "_s + Text4->text()
                          + u" To "_s + storedName;
    DoctorMaster::changeRequestDoctor(appDb(),
                                      m_slip,
                                      m_revenueID,
                                      code,
                                      name,
                                      ModFunc::ActingEmployeeCode(),
                                      gSectionForm,
                                      audit);
    forms::MsgBox(u"Done."_s, forms::vbOKOnly, forms::systemTitle());
    // The form closes after a save, so the next change starts from Form_Load with nothing
    // remembered.
    unload();
}

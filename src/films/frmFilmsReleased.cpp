// frmFilmsReleased: the release of films and result to the patient.
#include "films/frmFilmsReleased.h"

#include "data/InputHelpers.h"
#include "data/ServerClock.h"
#include "data/clsFunction.h"
#include "films/FilmDialogParts.h"
#include "films/FilmInventory.h"
#include "films/FilmsData.h"
#include "films/RadTechPick.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// buildLayout runs first because it creates the buttons and the code box that are connected below.
// No handler follows the text as it changes; cmdSave_Click reads the widgets directly.
frmFilmsReleased::frmFilmsReleased(QWidget *parent)
    : FilmSectionForm(parent)
{
    setObjectName(u"frmFilmsReleased"_s);
    setCaption(u"Film Inventory "_s);
    buildLayout();
    on(cmdSave, &QPushButton::clicked, &frmFilmsReleased::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &frmFilmsReleased::cmdClose_Click);
    on(txtRadCode, &forms::TextBox::KeyPress, &frmFilmsReleased::txtRadCode_KeyPress);
}

// Layout

void frmFilmsReleased::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    films::addRequestHeader(this, layout, u"Films Released"_s, *this);
    layout->addWidget(buildReleaseFrames());
    auto *buttons = new QHBoxLayout;
    films::saveCloseButtons(this, buttons, cmdSave, cmdClose);
    layout->addLayout(buttons);
}

QWidget *frmFilmsReleased::buildReleaseFrames()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // The helper sets txtRadCode, lblRadTech and lblChargeSlip through references, and
    // dateTimeFrame does the same for the two pickers. Form_Load can use them because the
    // constructor has already built the layout.
    auto *releasedBy
        = films::radTechFrame(panel, u"Released by"_s, txtRadCode, lblRadTech, lblChargeSlip);
    auto *when = films::dateTimeFrame(
        panel, u"Films Released"_s, u"dtFilmsDate"_s, u"dtFilmsTime"_s, dtFilmsDate, dtFilmsTime);
    auto *receivedBy = new QGroupBox(u"Received by"_s, panel);
    auto *receivedColumn = new QVBoxLayout(receivedBy);
    txtReceivedBy = new forms::TextBox(receivedBy);
    txtReceivedBy->setObjectName(u"txtReceivedBy"_s);
    receivedColumn->addWidget(txtReceivedBy);
    auto *type = new QGroupBox(u"Procedure Type"_s, panel);
    auto *typeColumn = new QVBoxLayout(type);
    // The three boxes are independent: nothing here unticks one when another is ticked, and each
    // is saved as a flag of its own.
    chkFilmResult = new forms::CheckBox(u"Film and Result"_s, type);
    chkFilmResult->setObjectName(u"chkFilmResult"_s);
    chkFilmOnly = new forms::CheckBox(u"Film Only"_s, type);
    chkFilmOnly->setObjectName(u"chkFilmOnly"_s);
    chkResultOnly = new forms::CheckBox(u"Result Only"_s, type);
    chkResultOnly->setObjectName(u"chkResultOnly"_s);
    typeColumn->addWidget(chkFilmResult);
    typeColumn->addWidget(chkFilmOnly);
    typeColumn->addWidget(chkResultOnly);
    grid->addWidget(releasedBy, 0, 0);
    grid->addWidget(when, 0, 1);
    grid->addWidget(receivedBy, 1, 0);
    grid->addWidget(type, 1, 1);
    return panel;
}

// Opening

void frmFilmsReleased::Form_Load()
{
    ModFunc::LimitToColumns(
        appDb(),
        u"radiology"_s,
        u"tbRadioRequestFilms"_s,
        {{txtRadCode, u"FilmsUserCode"_s}, {txtReceivedBy, u"FilmsReceivedBy"_s}});
    takeSection();
    note(u"Open Film Released Form; "_s);
    const QDateTime now = StoredProcs::GetServerDateTime(appDb());
    dtFilmsDate->setValue(now);
    dtFilmsTime->setValue(now);
    // Read before the release is shown: another desk's save in between is
    // found at this one's save.
    m_loaded = films::LoadedRelease(appDb(), section().gtype, RequestNum);
    const auto row = films::LoadRequestWaste(appDb(), section().gtype, RequestNum);
    if (!row) {
        showSignedInUser();
    } else if (films::keepsFilmRecord(section().sectionForm)) {
        showRelease(*row);
    }
    // The release time of films already received stays as recorded.
    const bool received = !txtReceivedBy->text().isEmpty();
    dtFilmsDate->setEnabled(!received);
    dtFilmsTime->setEnabled(!received);
}

// Proposes the signed-in employee as the one releasing the films; nothing is stored until Save.
void frmFilmsReleased::showSignedInUser()
{
    txtRadCode->setText(Session::currentEmployeeCode());
    lblRadTech->setText(signedInName());
}

QString frmFilmsReleased::signedInName()
{
    // The name comes from the signed-in user object when there is one; otherwise it is looked up
    // in the database by the employee code.
    return gCurrentUser ? gCurrentUser->employeename()
                        : films::EmployeeName(appDb(), Session::currentEmployeeCode());
}

// Puts a stored release on screen. Form_Load has already set the pickers to the server's time and
// calls this only for a section that keeps film records.
void frmFilmsReleased::showRelease(const db::Row &row)
{
    films::showRequestLabels(*this, row);
    // Without a release date the pickers keep the server's date and time.
    const QDateTime released = row[u"FilmsReleased"_s].toDateTime();
    if (released.isValid()) {
        dtFilmsDate->setValue(released);
        dtFilmsTime->setValue(released);
    }
    const QString code = row[u"filmsusercode"_s].toText();
    const QString name = row[u"filmsuser"_s].toText();
    // A request that has not been released yet has no code or name of its own, so the signed-in
    // employee is offered for both.
    txtRadCode->setText(code.isEmpty() ? Session::currentEmployeeCode() : code);
    lblRadTech->setText(name.isEmpty() ? signedInName() : name);
    txtReceivedBy->setText(films::shownText(row[u"FilmsReceivedBy"_s].toText()));
    // Only the stored text 1 ticks a box; an empty value, 0 or anything else leaves it unticked.
    chkFilmOnly->setValue(row[u"FilmOnly"_s].toText() == u"1"_s ? 1 : 0);
    chkResultOnly->setValue(row[u"ResultOnly"_s].toText() == u"1"_s ? 1 : 0);
    chkFilmResult->setValue(row[u"FilmResult"_s].toText() == u"1"_s ? 1 : 0);
    lblChargeSlip->setText(row[u"RefNum"_s].toText());
}

// Editing

void frmFilmsReleased::txtRadCode_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Zeroing the key uses up the Return. The pick is then called with the release indicator
        // for both of its text arguments, where the inventory dialog passes its object name and an
        // empty string, and it gets the code box and the name label to work on.
        KeyAscii = 0;
        const QString self = QString::fromUtf16(films::kReleasedIndicator);
        films::PickRadTech(self, self, *txtRadCode, *lblRadTech);
    }
}

// Save and closing

void frmFilmsReleased::cmdSave_Click()
{
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // In a section whose release this window does not show, a Save would
    // overwrite a stored release with what the user never saw.
    if (hiddenReleaseStored()) {
        forms::MsgBox(u"The films of this request were already released. The release can be"
                      u" changed only from the request's own section."_s,
                      forms::vbExclamation,
                      caption());
        return;
    }
    films::FilmRelease release;
    release.gtype = section().gtype;
    release.requestNum = RequestNum;
    // The date of one picker and the time of the other are joined into a single release time.
    release.releasedAt = films::pickedDateTime(dtFilmsDate->Value(), dtFilmsTime->Value());
    release.radTechCode = txtRadCode->text();
    release.receivedBy = txtReceivedBy->text();
    release.filmOnly = chkFilmOnly->Value() == forms::vbChecked;
    release.resultOnly = chkResultOnly->Value() == forms::vbChecked;
    release.filmResult = chkFilmResult->Value() == forms::vbChecked;
    // m_loaded goes along as the release was when the window opened. If the save throws, the two
    // lines below are skipped, so the window stays open with its entries and no save is logged.
    films::SaveFilmsReleased(appDb(), release, m_loaded, ModFunc::ActingEmployeeCode());
    note(u"Click Save and Exit Film Released Form; "_s);
    unload();
}

// Answers true only when this section does not show releases and the request already has one. The
// request is read again at Save instead of reusing the row from Form_Load, so a release stored
// while the window was open counts too.
bool frmFilmsReleased::hiddenReleaseStored()
{
    if (films::keepsFilmRecord(section().sectionForm)) {
        return false;
    }
    const auto row = films::LoadRequestWaste(appDb(), section().gtype, RequestNum);
    // A request that is not found gives false, and the test of row also guards the dereference
    // after it.
    return row && films::ReleaseStored(*row);
}

// Closes without saving. This dialog hands back no results, so there is nothing to mark as
// cancelled, unlike in the inventory dialog.
void frmFilmsReleased::cmdClose_Click()
{
    note(u"Exit Film Released Form; "_s);
    unload();
}

// Leaves Cancel as it was, so the closing goes ahead.
void frmFilmsReleased::Form_Unload(int & /*Cancel*/)
{
    note(u"Exit Film Released Form; "_s);
}

// Log entries go under gEmployeeCode, while the release itself is saved with the acting employee's
// code.
void frmFilmsReleased::note(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

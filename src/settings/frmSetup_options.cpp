// frmSetup: the workstation's registration and per-user options, the buttons
// to other windows, the feature table and the main window's picture.
#include "platform/db/Value.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "requests/status/ResultCancellationGate.h"
#include "settings/frmSetup.h"
#include "data/StoredText.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/HospitalInfo.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using forms::CheckBox;

namespace {

// Both the reads and the writes of the per-user settings here go under this one application name.
// Changing it would leave the stored values unfound, and the loads would fall back to their
// defaults.
const QString kApp = u"TORVIKRADIOLOGY"_s;
const QString kOptionsTitle = forms::systemTitle();

// Only the fully checked state counts as on; any other state the box can hold reads as off.
bool optionTicked(const CheckBox *box)
{
    return box->Value() == forms::vbChecked;
}

// A stored text that reads as true: "True", or a number other than 0.
bool readsTrue(const QString &text)
{
    // Spaces around the word and its letter case don't matter, so " true " passes as well as
    // "True".
    if (text.trimmed().compare(u"True"_s, Qt::CaseInsensitive) == 0) {
        return true;
    }
    // Text that is neither the word nor a number is false, as is "0"; "1" and "2" are both true.
    const auto n = db::parseNumber(text.trimmed());
    return n && *n != 0;
}

} // namespace

// ---- per-user options

void frmSetup::bindPerUserOptions()
{
    // Read in this order; the sign-in defaults of the three in-memory options
    // are what the window shows when their key is missing, so the window shows
    // what the program does.
    m_perUser = {
        {chkAutoPacs, u"TORVIKSETUP"_s, u"AUTOSHOWPACS"_s, {}, {}, {}, true, false},
        {chkDisAbleNotice, u"DISABLENOTICEMERLINBONZI"_s, u"ISENABLED"_s, u"1"_s, u"0"_s, u"0"_s},
        {chkEditProcPrice, u"UPDATEPROCPRICE"_s, u"ISENABLED"_s, u"1"_s, u"0"_s, u"0"_s},
        {chkRequestStatus, u"ENABLEALLDATESEARCHREQUEST"_s, u"ISENABLED"_s, u"1"_s, u"0"_s, u"0"_s},
        {chkExcludeTaggedSupply,
         u"FRMSTATUSPATIENTLIST"_s,
         u"EXCLUDETAGGEDSUPPLY"_s,
         u"1"_s,
         u"0"_s,
         u"0"_s},
        {chkLineBreak,
         u"RESULTENTRY"_s,
         u"LINEBREAK"_s,
         u"True"_s,
         u"False"_s,
         u"False"_s,
         true,
         true,
         true},
        {chkResultDirectPrint,
         u"RESULTENTRY"_s,
         u"DIRECTRESULTPRINTING"_s,
         u"1"_s,
         u"0"_s,
         u"False"_s},
        {chkServer, u"MAINFORM"_s, u"SHOWSERVERNAME"_s, u"1"_s, u"0"_s, u"0"_s},
        {chkPendingRequest,
         u"PENDINGNURSEREQUEST"_s,
         u"AUTOLOADPENDINGREQUEST"_s,
         u"1"_s,
         u"0"_s,
         u"0"_s},
        {chkAutoClose, u"FRMRESULTENTRY"_s, u"AUTOCLOSEPACS"_s, u"1"_s, u"0"_s, u"0"_s},
        // Not read: they open cleared whatever is stored.
        {chkPatientList, u"REPORTING"_s, u"EXPORTENABLE"_s, u"True"_s, u"False"_s, {}, false},
        {chkAllDateSearchRequest,
         u"FRMSTATUSPATIENTLIST"_s,
         u"SEARCHALLDATE"_s,
         u"1"_s,
         u"0"_s,
         {},
         false},
    };
}

// Walks the table that bindPerUserOptions fills, so that must have run first; with an empty table
// no box would be set. The two text boxes at the end aren't in the table and are read separately.
void frmSetup::loadPerUserOptions()
{
    // Showing the options writes nothing: only a user's click stores one.
    m_showingOptions = true;
    // The flag is dropped on every way out, an exception included. If it stayed set,
    // perUserOption_Click would go on ignoring the user's clicks.
    const auto done = qScopeGuard([this] { m_showingOptions = false; });
    for (const PerUserOption &o : m_perUser) {
        if (!o.read) {
            continue;
        }
        const QString value = store::GetSetting(kApp, o.section, o.key, o.defaultText);
        // The plain reading is strict: exactly "1" is on. A default of "0" or "False" therefore
        // gives a cleared box either way, and a stored "True" wouldn't tick it.
        bool on = value == u"1"_s;
        if (o.truthRead) {
            // The line-break option is stored as "True" or "False", which the comparison with "1"
            // would never accept, so it takes the wider reading.
            on = readsTrue(value);
        } else if (o.box == chkAutoClose) {
            // Compared as a number, so "1" with spaces around it still counts; unlike readsTrue, a
            // 2 here is off.
            const auto n = db::parseNumber(value.trimmed());
            on = n && *n == 1.0;
        }
        // Setting the box from code may raise its click handler, which is why m_showingOptions has
        // to be set before this loop.
        o.box->setValue(on ? forms::vbChecked : forms::vbUnchecked);
    }
    txtTotalLineBreaks->setText(
        store::GetSetting(kApp, u"RESULTENTRY"_s, u"TOTALLINEBREAKSPERPAGE"_s, u"43"_s));
    // The default is the text already in the box, so a missing key leaves the box unchanged
    // instead of resetting it.
    txtPrintCopies->setText(
        store::GetSetting(kApp, u"RESULTENTRY"_s, u"RESULTPRINTCOPIES"_s, txtPrintCopies->Text()));
}

// What the section's Save does not write stands as a load shows it after the
// save: the workstation's registration and the per-user boxes as stored, the
// e-mail texts as they open, the feature editor empty. An edit that needed its
// own button (Register, the feature's Save, Enter, Update) and did not get it
// is not left on screen as though it had been saved.
void frmSetup::showOptionsAsLoaded()
{
    loadWorkstation();
    // Has to come before loadPerUserOptions, which uses this box's text as its default. Otherwise
    // an unsaved 7 would stay on screen whenever no number of copies is stored.
    txtPrintCopies->setText(u"1"_s); // what the box opens with when nothing is stored
    loadPerUserOptions();
    showEmailTexts();
    txtSet->setText(QString());
    lblCaption->setText(QString());
    // Zero means no feature is chosen; cmdSaveFeature_Click refuses to write until a row is
    // clicked again.
    m_featureId = 0;
}

// One handler serves the boxes in the table: the box that was clicked is looked up there and its
// own section and key are written at once. A box that isn't in the table stores nothing.
void frmSetup::perUserOption_Click(CheckBox *box)
{
    if (m_showingOptions) {
        return;
    }
    for (const PerUserOption &o : m_perUser) {
        if (o.box == box) {
            storePerUserOption(o);
        }
    }
}

void frmSetup::storePerUserOption(const PerUserOption &o)
{
    // An option can be shown from its key yet not be written from here, as chkAutoPacs is.
    if (!o.stored) {
        return;
    }
    const bool on = optionTicked(o.box);
    // The words written are the option's own, so they must suit the way loadPerUserOptions reads
    // them back: "1" for the strict comparison, "True" for the line break.
    store::SaveSetting(kApp, o.section, o.key, on ? o.onText : o.offText);
    // These three options also have a copy in memory, changed together with the stored value so
    // that the running program and the settings agree. The one for closing PACS is kept as the
    // text "1" or "0", not as a bool.
    if (o.box == chkAllDateSearchRequest) {
        gSearchAllDates = on;
    } else if (o.box == chkPendingRequest) {
        gAutoLoadPendingRequests = on;
    } else if (o.box == chkAutoClose) {
        gAutoClosePACS = on ? u"1"_s : u"0"_s;
    }
}

void frmSetup::txtPrintCopies_KeyPress(int &KeyAscii)
{
    // Typing alone stores nothing; the number is checked and written when Enter is pressed.
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    // The check gives back something only when it refuses the text, so a true result here means
    // the entry is bad. The old stored value then stays.
    if (SetupData::checkPrintCopies(txtPrintCopies->Text())) {
        forms::MsgBox(u"Invalid Entry."_s, forms::vbInformation, kOptionsTitle);
        return;
    }
    store::SaveSetting(
        kApp, u"RESULTENTRY"_s, u"RESULTPRINTCOPIES"_s, txtPrintCopies->Text().trimmed());
}

void frmSetup::txtTotalLineBreaks_KeyPress(int &KeyAscii)
{
    // Works as the print copies box does: Enter commits, a refused number leaves the stored one
    // alone, and the text is trimmed before it is written.
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    if (SetupData::checkLinesPerPage(txtTotalLineBreaks->Text())) {
        forms::MsgBox(u"Invalid Entry."_s, forms::vbInformation, kOptionsTitle);
        return;
    }
    store::SaveSetting(
        kApp, u"RESULTENTRY"_s, u"TOTALLINEBREAKSPERPAGE"_s, txtTotalLineBreaks->Text().trimmed());
}

void frmSetup::cmdSMSEmailUpdate_Click()
{
    // The three texts are stored just as typed, with no check or trimming, and each click writes
    // all of them.
    store::SaveSetting(kApp, u"SMSEMAIL"_s, u"EMAILSENDER"_s, txtSender->Text());
    store::SaveSetting(kApp, u"SMSEMAIL"_s, u"DEFAULTSUBJECT"_s, txtDefaultSubject->Text());
    store::SaveSetting(kApp, u"SMSEMAIL"_s, u"DEFAULTBODY"_s, txtDefaultMessage->toPlainText());
}

// ---- the workstation

QString frmSetup::windowsUser() const
{
    return gWindowsUserName;
}

void frmSetup::loadWorkstation()
{
    // A workstation that was never registered may do everything: show that.
    const auto flags = SetupData::LoadWorkstation(appDb(), windowsUser())
                           .value_or(SetupData::WorkstationFlags{});
    // Only the boxes change here; the workstation's rights in memory are set by cmdRegister_Click.
    chkResultEntry->setValue(flags.resultEntry ? forms::vbChecked : forms::vbUnchecked);
    chkCharging->setValue(flags.charging ? forms::vbChecked : forms::vbUnchecked);
    chkPrevResults->setValue(flags.prevResults ? forms::vbChecked : forms::vbUnchecked);
}

void frmSetup::cmdRegister_Click()
{
    // The boxes are read once, so the question, the database row and the rights in memory all work
    // from the same three values.
    const SetupData::WorkstationFlags flags{
        optionTicked(chkResultEntry), optionTicked(chkCharging), optionTicked(chkPrevResults)};
    // The question comes up only when all three boxes are cleared; one tick is enough to skip it.
    // No is the default button, so a stray Enter registers nothing.
    if (!flags.resultEntry && !flags.charging && !flags.prevResults
        && forms::MsgBox(u"With all three boxes cleared this computer may neither enter results,"
                         u" charge exams nor open previous results. Register it so?"_s,
                         forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                         kOptionsTitle)
               != forms::vbYes) {
        return;
    }
    // The database is written first. If that throws, the rights in memory below keep their old
    // values and no success message appears.
    SetupData::RegisterWorkstation(appDb(), windowsUser(), flags, Session::currentEmployeeCode());
    gWorkstationResultEntry = flags.resultEntry;
    gWorkstationCharging = flags.charging;
    gWorkstationPrevResults = flags.prevResults;
    forms::MsgBox(u"Computer was registered to database."_s, forms::vbInformation);
}

// ---- other windows

void frmSetup::chkAddRevenue_Click()
{
    forms::showWindowModal(u"frmRevenueSetting"_s);
}

void frmSetup::cmdDeleteResult_Click()
{
    // This box only informs: it offers no choice, and the supervisor's sign-in follows whatever
    // way it is closed.
    forms::MsgBox(u"You are about to cancel doctor's reading!"_s,
                  forms::vbInformation,
                  u"ADMINISTRATOR RIGHT!"_s);
    // The supervisor's own sign-in and the cancel right, as from the main window.
    ResultCancellation::OpenThroughSupervisor();
}

// ---- the feature table

void frmSetup::LoadFeatures()
{
    grdFeatures->setCols(1);
    grdFeatures->setFixedCols(0);
    grdFeatures->setCol(0);
    grdFeatures->bind(SetupData::LoadFeatures(appDb()));
    // The columns are the feature's number, its caption and its value, the same order
    // grdFeatures_Click reads them in. A change of order in the query has to be made in both
    // places.
    const int widths[] = {900, 4000, 7800};
    for (int c = 0; c < 3 && c < grdFeatures->Cols(); ++c) {
        grdFeatures->setColWidth(c, widths[c]);
    }
}

void frmSetup::grdFeatures_Click()
{
    const int row = grdFeatures->RowSel();
    // Leaves out the header and an empty list: with one fixed row and Rows() at 1, row 0 fails the
    // first test and row 1 the second.
    if (row < grdFeatures->FixedRows() || row >= grdFeatures->Rows()) {
        return;
    }
    // A row whose first cell isn't a whole number is ignored, and the editor keeps the feature it
    // was showing.
    const auto id = db::parseWholeNumber(grdFeatures->TextMatrix(row, 0));
    if (!id) {
        return;
    }
    m_featureId = int(*id);
    lblCaption->setText(grdFeatures->TextMatrix(row, 1));
    ModFunc::ShowWholeText(*txtSet, grdFeatures->TextMatrix(row, 2));
}

void frmSetup::cmdSaveFeature_Click()
{
    // The setting written is the one the editor shows, wherever the list's
    // selection has moved since.
    if (m_featureId == 0) {
        forms::MsgBox(
            u"Choose a setting in the list first."_s, forms::vbInformation, kOptionsTitle);
        return;
    }
    // A refused value leaves the text and m_featureId in place, so the user can correct it and
    // save again.
    if (const auto message = SetupData::checkFeatureValue(m_featureId, txtSet->Text())) {
        forms::MsgBox(*message, forms::vbExclamation, kOptionsTitle);
        return;
    }
    SetupData::SaveFeature(appDb(), m_featureId, txtSet->Text(), Session::currentEmployeeCode());
    // The list is read again so that it shows what the database now holds; clearing the editor
    // afterwards means a second click on Save asks for a new choice.
    LoadFeatures();
    txtSet->setText(QString());
    lblCaption->setText(QString());
    m_featureId = 0;
}

// ---- the picture

void frmSetup::cmdAddPicture_Click()
{
    runHandler(
        [this] {
            dlgPhoto->setFilter(u"JPEG Files (*.jpg)|*.jpg;|"_s);
            dlgPhoto->ShowOpen();
            // The path is remembered as soon as a file is chosen, before its content is checked.
            // SavePhoto can therefore meet a file that was refused here, and checks it again.
            if (!dlgPhoto->FileTitle().isEmpty()) {
                m_photoPath = dlgPhoto->FileName();
            }
            // When the dialog gives no name, the picture chosen earlier is shown again.
            const QString path
                = dlgPhoto->FileName().isEmpty() ? m_photoPath : dlgPhoto->FileName();
            // Cleared before the file is read, so a file that can't be read or is refused doesn't
            // leave the previous picture on view.
            imgPhoto->clear();
            if (!path.isEmpty()) {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly)) {
                    throw std::runtime_error(
                        QString(u"The file "_s + path + u" cannot be read."_s).toStdString());
                }
                const QByteArray bytes = file.readAll();
                if (const auto refusal = SetupData::checkPicture(bytes)) {
                    throw std::runtime_error(refusal->toStdString());
                }
                QPixmap picture;
                picture.loadFromData(bytes);
                imgPhoto->setPixmap(picture);
            }
            // Reached with no path as well, in which case the preview opens empty.
            pctPreview->setVisible(true);
            pctPreview->raise();
            // The tab's middle is turned into this window's coordinates, then half the preview's
            // size is taken off. With the middle at (310, 220) and a 200 by 100 preview, its
            // corner goes to (210, 170).
            const QPoint centre
                = SSTab3->mapTo(this, QPoint(SSTab3->width() / 2, SSTab3->height() / 2));
            pctPreview->move(centre.x() - pctPreview->width() / 2,
                             centre.y() - pctPreview->height() / 2);
        },
        forms::ErrorBox{u"ERROR: "_s, {}, forms::vbOKOnly, QString()});
}

void frmSetup::Image1_Click()
{
    SavePhoto();
}

void frmSetup::Image7_Click()
{
    // Only hides the preview; m_photoPath is kept, so the chosen file can still be shown or saved
    // later.
    pctPreview->setVisible(false);
}

void frmSetup::SavePhoto()
{
    if (m_photoPath.isEmpty()) {
        forms::MsgBox(u"Choose a picture first."_s, forms::vbInformation, kOptionsTitle);
        return;
    }
    // Stored from the file as it is now, not from the preview.
    QFile file(m_photoPath);
    if (!file.open(QIODevice::ReadOnly)) {
        forms::MsgBox(u"The file "_s + m_photoPath + u" cannot be read."_s,
                      forms::vbExclamation,
                      kOptionsTitle);
        return;
    }
    // One byte past the limit is enough to tell a file that is too large from one exactly at the
    // limit, without reading all of a huge file into memory.
    const QByteArray bytes = file.read(SetupData::kMaxPictureBytes + 1);
    // Checked again because the file may have changed since the preview; nothing reaches the
    // database unless it passes.
    if (const auto refusal = SetupData::checkPicture(bytes)) {
        forms::MsgBox(*refusal, forms::vbExclamation, kOptionsTitle);
        return;
    }
    SetupData::StoreBackgroundPicture(appDb(), bytes, Session::currentEmployeeCode());
}

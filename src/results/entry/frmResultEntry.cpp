// frmResultEntry: the load of one request, its status decision, the command
// states it leaves, and the presentation by section, site and rights.
#include "results/entry/frmResultEntry.h"

#include "data/DoctorLookups.h"
#include "data/InputHelpers.h"
#include "data/PatientLookups.h"
#include "data/ReleaseFlag.h"
#include "data/clsFunction.h"
#include "database/CodeList.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/clsRequestSearch.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/store/Settings.h"
#include "results/entry/ResultEntryData.h"
#include "results/entry/ResultText.h"
#include "results/printing/ResultPrintCommands.h"
#include "results/verification/VerifyChecks.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

using namespace Qt::StringLiterals;
using forms::twipsToPixels;

namespace {

const QString kPlacement = u"Result Entry"_s;

// A code of the saved result looked up in the doctor records: the code and the
// names joined by single blanks; nothing when the code search finds no one.
void lookUpDoctor(const QString &code, forms::TextBox *codeBox, forms::TextBox *nameBox)
{
    // Without a code or a search object both boxes keep what they hold, so a caller can fill them
    // from the row first and let this replace them.
    if (code.isEmpty() || !gCodeSearch) {
        return;
    }
    QString criteria = code;
    if (!gCodeSearch->SearchListing(criteria, 1)) {
        return;
    }
    // The record belongs to the shared search object and is held here by reference, so it has to
    // be read before the next look-up runs.
    const auto &d = gCodeSearch->DoctorRecord;
    codeBox->setText(d.ResultCode);
    nameBox->setText(ResultEntryData::DoctorShownName(d.FirstName, d.MiddleName, d.LastName));
}

QString shownDateTime(const db::Value &v, const QString &format)
{
    // A null column gives an empty text, so the box stays blank.
    return v.isNull() ? QString() : v.toDateTime().toString(format);
}

void showAll(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (auto *w : widgets) {
        w->setVisible(visible);
    }
}

} // namespace

// Load

void frmResultEntry::Form_Load()
{
    // Only NotFound is reported here. A load that failed with an exception has already shown its
    // message and unloaded the window, so it must not be handled a second time.
    m_loadOutcome = LoadResultEntry();
    if (m_loadOutcome == LoadOutcome::NotFound) {
        forms::MsgBox(u"Request not found! Please notify IRM."_s, forms::vbCritical);
        unload();
    }
}

// Runs the load in a fixed order. The status comes first because it chooses between the saved
// result and a new one; the patient comes after the result, whose file number has precedence; the
// command states come after both, because they read the radiologist and the verification. The
// locks close the sequence, since earlier steps may still enable buttons. Returns NotFound without
// a message and leaves that to Form_Load.
frmResultEntry::LoadOutcome frmResultEntry::LoadResultEntry()
{
    try {
        db::Connection &c = appDb();
        ModFunc::LimitToColumns(c,
                                u"radiology"_s,
                                u"tbResultMaster"_s,
                                {{txtFileNo, u"FileNum"_s},
                                 {txtNumcase, u"NumCase"_s},
                                 {txtRadioID, u"RadCode"_s},
                                 {txtRadioID2, u"CoRadiologist1"_s},
                                 {txtRadioID3, u"CoRadiologist2"_s},
                                 {txtRadioID4, u"CoRadiologist3"_s},
                                 {txtRadTechID, u"RadTechID"_s}});
        // The section's set-up as it stands now: the window keeps working under
        // it after the program's current section moves on.
        Setup = ResultEntry::SectionSetup::fromProgram();
        m_openedBy = gEmployeeCode;
        createEditingAids();
        // 1-5: the buttons of the feature settings, logos, placement, panels.
        Spellcheck->setVisible(gSpellCheckEnabled);
        if (!gInsertTableEnabled) {
            cmdInsert->hide();
        }
        if (!gInsertImageEnabled) {
            cmdInsertImage->hide();
        }
        // The inner try keeps a placement error away from the outer catch, which would close the
        // window.
        try {
            ModFunc::RestoreFormPlacement(*this, kPlacement);
        } catch (...) {
            // A placement that cannot be read leaves the window where it is.
        }
        placePanels();
        page = ResultPrinting::loadedWindowPage(gSiteCode);

        // 6-7: the status decision, from the stored rows.
        // The stored rows decide: the opener's status may be a list's other text
        // ("ONGOING", "Re") or older than a save made since.
        if (!ResultEntryData::HasResultRow(c, m_requestNum, m_revenueID)) {
            // Without a stored row the request counts as new, whatever status the opener passed;
            // with a row, any status other than Y or V becomes Y.
            m_status = u"X"_s;
        } else if (m_status != u"Y"_s && m_status != u"V"_s) {
            m_status = u"Y"_s;
        }
        if (m_status == u"Y"_s && !gRightVerifyResult) {
            cmdSaveVerify->setEnabled(false);
            cmdPrintVerify->setEnabled(false);
            cmdViewImages->setEnabled(false);
        }
        // Empty for a new result; loadSavedResult fills it from the stored row.
        VerifierID.clear();
        // The patient's earlier results need the right and the workstation's
        // flag, as the worklist's earlier files do.
        cmdPreviousresult->setEnabled(ModFunc::PreviousResultsAllowed());

        // 9-10: the request.
        clsRequestSearch search;
        search.setRevenueID(m_revenueID);
        if (!search.Validate(m_requestNum)) {
            return LoadOutcome::NotFound;
        }
        const QString hospNum = search.HospNum();
        RequestExamID = search.examid();
        RequestRefNum = search.RefNum();
        // Either value is enough to go on with. The request counts as missing only when the
        // patient number and the exam code are both empty.
        if (hospNum.isEmpty() && RequestExamID.isEmpty()) {
            return LoadOutcome::NotFound;
        }
        txtHospNo->setText(hospNum);
        txtAdmNo->setText(search.IdNum());
        txtTest->setText(search.Exam());
        txtTransNo->setText(m_requestNum);

        // 11: the exam's build supplies, already charged with the request.
        InitSuppliesGrid();
        LoadBuildSupplies(RequestExamID, m_revenueID, u"S"_s);

        // 13-14: the saved result, or the request a new result starts from.
        if (m_status != u"X"_s) {
            loadSavedResult(hospNum);
        } else {
            // The flag is up only around the load's own writes to the reading box, here and in
            // loadSavedResult, and goes down again right after each.
            m_showingStoredText = true;
            // A new result starts with the exam's name as its text, with stored back-ticks shown
            // as apostrophes again.
            txtInterpretation->setText(ResultText::unescapeRtf(txtTest->Text()));
            m_showingStoredText = false;
            LoadRequestData(m_requestNum);
        }
        // 15-16: the patient, the header, the visit's history.
        loadPatient(hospNum, search.IdNum(), search.Exam());
        LoadNewLayout();
        LoadHistory();

        // 17: the technologist of the result.
        if (const auto tech
            = ResultEntryData::ResultTechnologist(c, Setup.sectionForm, txtTransNo->Text())) {
            txtRadTechID->setText(tech->code);
            txtRadTech->setText(tech->name);
        }
        // 18: caption, trail, versions.
        setCaption(txtPatientName->Text() + u' ' + Setup.sectionName + u" Result Form"_s);
        cmdView->setText(u"Show Versions"_s);
        LoadVersions();
        PanelFilter = m_revenueID;
        // Taken after loadSavedResult and loadPatient have had their turn at the box, so a number
        // filled in from the patient's record counts as loaded, and only a later edit counts as a
        // change.
        LoadedFileNum = txtFileNo->Text().trimmed();
        gFunctions().Update_LogFile(
            gEmployeeCode, u"Open Retrieve and Inquiry Result: "_s + txtTransNo->Text() + u"; "_s);
        applyLoadStates();
        applyPresentation();
        // Has to follow applyPresentation: ApplyVerifyRights sets cmdSave and cmdPrint outright
        // and could turn them on again over a locked text.
        if (resultLocked()) {
            lockEditingAids();
        }
        markTextSaved();
        // The size is above 0 only when loadSavedResult met a text over the reader's limit. This
        // goes last for the same reason as the lock above, as the verify buttons may have been
        // enabled in between.
        if (m_storedSize > 0) {
            openReadOnly();
        }
        return LoadOutcome::Loaded;
    } catch (...) {
        // Any error of the load ends here: the user reads it once, the window closes, and Failed
        // tells Form_Load that nothing is left to report.
        const auto error = std::current_exception();
        forms::MsgBox(forms::errorText(error) + u" ObjectRef(LoadingMainForm)"_s, forms::vbOKOnly);
        unload();
        return LoadOutcome::Failed;
    }
}

void frmResultEntry::placePanels()
{
    // The arguments are top, then left, in twips, while move takes x before y; the lambda swaps
    // them.
    const auto place = [](QWidget *panel, int top, int left) {
        panel->move(twipsToPixels(left), twipsToPixels(top));
    };
    place(pctDiagnosis, 2100, 2040);
    place(pctToolTip, 2610, 1740);
    place(picSupplies, 3480, 150);
    place(pctInterpretations, 3660, 150);
    place(pctDoctors, 1440, 1380);
    place(pctOptions, 7500, 5600);
    place(pctPrevious, 6450, 7500);
    // Only the left edge is set; the panel keeps its own top.
    picPACSLogIn->move(twipsToPixels(1380), picPACSLogIn->y());
    // The next two panels are centred across Shape1. With a shape 800 pixels wide and a panel of
    // 300, the left edge is 400 - 150 = 250.
    const int middle = Shape1->width() / 2;
    pctFingerPrint->move(middle - pctFingerPrint->width() / 2, twipsToPixels(1050));
    pctResultVersion->move(middle - pctResultVersion->width() / 2, twipsToPixels(1050));
    place(pctPreviousResults, 2610, 1560);
    frmAdditionalRad->move(twipsToPixels(4440), twipsToPixels(3510));
}

// The saved result: its text, edit count, fields and people, and what its
// verification leaves of the commands.
void frmResultEntry::loadSavedResult(const QString &hospNum)
{
    db::Connection &c = appDb();
    const auto text = c.call(u"RADIOLOGY..spRadio_InquiryInterpret"_s,
                             {m_gtype, txtTransNo->Text().trimmed(), hospNum});
    if (!text.empty()) {
        // The stored text is shown only when the edit row is found as well. Without that row the
        // reading box is left alone, the count is 0 and the equipment is empty.
        if (const auto edit = ResultEntryData::ReadEditRow(c, m_requestNum, m_revenueID)) {
            LoadedEditCount = qint16(edit->count);
            InterpretationEquipment
                = ModFunc::GetInterpretationEquipment(c, edit->interpretationCode, m_revenueID);
            // The box shows the stored RTF as it is; reading it back out would
            // give the same document at the cost of writing it again.
            const QString shown = ResultText::unescapeRtf(text[0][u"Interpretation"_s].toText());
            m_showingStoredText = true;
            // Back-ticks are swapped one for one, so this length equals that of the stored text. A
            // text of exactly kMaxRtfSize is still read as RTF.
            if (shown.size() > richtext::kMaxRtfSize) {
                // Too large to be read (stored before saves refused such texts):
                // its words are shown, and the window opens read-only.
                m_storedSize = shown.size();
                // Reads without a row lock, since the load writes nothing to the result. If no row
                // comes back, the box is left with an empty text.
                const auto stored = ResultEntry::readStored(c, m_revenueID, m_requestNum);
                txtInterpretation->setText(
                    ResultText::unescapeRtf(stored ? stored->plain : QString()));
            } else {
                txtInterpretation->setTextRTF(shown);
            }
            m_showingStoredText = false;
            // The checks compare plain text with plain text: the text as loaded.
            LoadedResultText = txtInterpretation->Text();
        } else {
            LoadedEditCount = 0;
            InterpretationEquipment.clear();
        }
    }
    const auto rows = c.call(u"RADIOLOGY..spRadio_InquiryResult"_s, {m_gtype, txtTransNo->Text()});
    // Leaving here skips everything below: the fields, the stamp and the command states all stay
    // as they were.
    if (rows.empty()) {
        return;
    }
    const auto &r = rows[0];
    txtControlNum->setText(r[u"ControlNum"_s].toText());
    txtTest->setText(r[u"Examination"_s].toText());
    txtTransDate->setText(shownDateTime(r[u"ResultDate"_s], u"MM/dd/yyyy HH:mm:ss"_s));
    txtDoctorID->setText(r[u"DoctorID"_s].toText());
    // With doctor code 0 the name comes from the row's DoctorName; any other code takes the Doctor
    // column.
    txtDoctor->setText(r[u"DoctorID"_s].toText() == u"0"_s ? r[u"DoctorName"_s].toText()
                                                           : r[u"Doctor"_s].toText());
    txtRadioID->setText(r[u"RadiologistID"_s].toText());
    const QString radiologist
        = ResultEntryData::DoctorShownName(c, r[u"RadiologistID"_s].toText());
    // The name built from the doctor records has precedence; the row's own Radiologist text is the
    // fallback when that name is empty.
    txtRadio->setText(radiologist.isEmpty() ? r[u"Radiologist"_s].toText() : radiologist);
    txtFileNo->setText(r[u"FileNum"_s].toText());
    txtRoomNo->setText(r[u"RoomID"_s].toText());
    // A null date leaves the picker at the value it has, and the same goes for the exam date
    // below.
    if (!r[u"ResultDate"_s].isNull()) {
        // The result keeps its own time through every later save.
        dtpResultDate->setValue(r[u"ResultDate"_s].toDateTime());
    }
    if (!r[u"ExamDate"_s].isNull()) {
        dtpExamDate->setValue(r[u"ExamDate"_s].toDateTime());
    }
    txtAdmDate->setText(shownDateTime(r[u"TransDate"_s], u"MM/dd/yyyy HH:mm:ss"_s));
    TranscriberID = r[u"TranscribedByID"_s].toText();
    VerifierID = r[u"VerifyByID"_s].toText();
    SavedResultCode = r[u"Resultcode"_s].toText();
    txtReason->setText(r[u"ImagingReason"_s].toText().trimmed());
    txtSurgical->setText(r[u"SurgicalReason"_s].toText().trimmed());
    // The stamp of the row as this window read it. A later save uses it to notice that someone
    // else saved the result in the meantime, so it must describe the same row as the fields shown.
    LoadedStamp = r[u"SaveStamp"_s].toInt();
    lookUpDoctor(r[u"CoRadiologistID"_s].toText(), txtRadioID2, txtRadio2);
    lookUpDoctor(r[u"CoRadiologistID3"_s].toText(), txtRadioID3, txtRadio3);
    lookUpDoctor(r[u"CoRadiologistID4"_s].toText(), txtRadioID4, txtRadio4);
    // The doctor and the radiologist were already filled from the row above. The look-up replaces
    // code and name only when it finds a record, so it has to run after those lines.
    lookUpDoctor(r[u"DoctorID"_s].toText(), txtDoctorID, txtDoctor);
    lookUpDoctor(r[u"RadiologistID"_s].toText(), txtRadioID, txtRadio);

    // A first pass over the commands. For a verified result the draft commands go off here, and
    // applyLoadStates later decides by the edit limit whether its text may still be changed.
    if (StoredProcs::IsResultVerified(c, txtTransNo->Text(), m_gtype)) {
        cmdPrint->setEnabled(false);
        cmdSave->setEnabled(false);
        cmdCoded->setEnabled(false);
        cmdPrevious->show();
        cmdDirectPrintVerify->setEnabled(true);
        mnuFile->menuAction()->setVisible(false);
    } else {
        cmdPrevious->hide();
        txtInterpretation->setLocked(false);
        cmdDirectPrintVerify->setEnabled(true);
        if (gCurrentDoctorID.size() > 1 && !gCurrentIsRadiologist) {
            cmdSaveVerify->setEnabled(false);
            cmdPrintVerify->setEnabled(false);
        }
    }
}

void frmResultEntry::loadPatient(const QString &hospNum, const QString &idNum, const QString &exam)
{
    clsPatientInfo patient;
    // Searches by hospital number, admission number, section and exam together; the boxes below
    // are filled from the record this leaves in the local object.
    patient.Search(hospNum, idNum, m_revenueID, exam);
    txtSname->setText(patient.LastName());
    txtFname->setText(patient.FirstName());
    txtMname->setText(patient.MiddleName());
    applyCivilStatus(patient.CivilStatus());
    applySex(patient.Sex());
    txtBirth->setText(patient.BirthDate());
    txtAge->setText(patient.Age());
    // A file number already in the box, such as the one stored with the result, is kept. Only an
    // empty box is filled from the patient's record.
    if (txtFileNo->Text().isEmpty()) {
        const std::pair<const char16_t *, QString> numbers[] = {
            {u"CTSCAN", patient.CTNum()},
            {u"XRAY", patient.XRayNum()},
            {u"ULTRA", patient.UltraNum()},
            {u"MRI", patient.MRINum()},
            {u"MS", patient.MRINum()},
            {u"MAMMO", patient.MAMMONum()},
            {u"MG", patient.MAMMONum()},
            {u"OBULTRA", patient.OBNum()},
            {u"NUCLEAR", patient.NucNum()},
        };
        // Picks the number by the section form the window loaded under, not the program's current
        // one. MS shares the MRI number and MG the MAMMO number; a form outside the table leaves
        // the box empty.
        for (const auto &[form, number] : numbers) {
            if (Setup.sectionForm == QStringView(form)) {
                txtFileNo->setText(number);
            }
        }
    }
    txtTelNum->setText(patient.TelNum());
    QString address;
    // Each part present brings its own separator. Street A, barangay B, town C and province D give
    // "A, B, C, D"; town and province are added together and depend on the zip code being filled.
    if (!patient.HouseStreet().isEmpty()) {
        address += patient.HouseStreet() + u", "_s;
    }
    if (!patient.Barangay().isEmpty()) {
        address += patient.Barangay() + u", "_s;
    }
    if (!patient.ZipCode().isEmpty()) {
        address += patient.Town() + u", "_s + patient.Province();
    }
    txtAddress->setText(address);
}

// A civil status code "0" to "5" and a sex "M" or "F" select their options;
// other values leave them as they are.
void frmResultEntry::applyCivilStatus(const QString &code)
{
    bool number = false;
    const int index = code.toInt(&number);
    // The length test turns away texts that convert to a number without being a one-digit code:
    // "05" converts to 5 but selects nothing. The range keeps optCivil within its six options.
    if (number && code.size() == 1 && index >= 0 && index <= 5) {
        optCivil(index).setValue(true);
    }
}

void frmResultEntry::applySex(const QString &sex)
{
    if (sex == u"M"_s) {
        optSex(0).setValue(true);
    } else if (sex == u"F"_s) {
        optSex(1).setValue(true);
    }
}

// Steps 19-27: the commands by section, settings, doctor record and edit limit.
// A stored result too large to be read shows its words and can be neither
// changed nor saved, verified or printed from here.
void frmResultEntry::openReadOnly()
{
    // The lock is set on the box itself, so resultLocked answers true from here on.
    txtInterpretation->setLocked(true);
    lockEditingAids();
    // lockEditingAids has already turned off cmdSave and cmdPrint; these are the remaining verify
    // and print commands.
    for (QWidget *command : std::initializer_list<QWidget *>{
             cmdSaveVerify, cmdPrintVerify, cmdDirectPrintVerify, cmdPrint1}) {
        command->setEnabled(false);
    }
    mnuFile->menuAction()->setVisible(false);
    forms::MsgBox(u"This result is too large to be read: it takes "_s
                      + ResultEntry::megabytes(m_storedSize)
                      + u" MB, and a result can take at most "_s
                      + ResultEntry::megabytes(richtext::kMaxRtfSize)
                      + u" MB. It opens read-only, showing its words without their formatting"
                        u" and pictures."_s,
                  forms::vbExclamation,
                  forms::systemTitle());
}

bool frmResultEntry::resultLocked() const
{
    // The text box's own lock is the only record of a locked result; no separate flag has to be
    // kept in step with it. applyLoadStates and openReadOnly set it.
    return txtInterpretation->Locked();
}

// A locked result text offers neither the editing aids nor a draft; Save As
// still writes the text out.
void frmResultEntry::lockEditingAids()
{
    // This only disables. It never turns a command back on, so it can run more than once, as it
    // does when openReadOnly follows a lock found by the load.
    for (QWidget *command : std::initializer_list<QWidget *>{cmdSave,
                                                             cmdPrint,
                                                             cmdNormalTemp,
                                                             cmdCodedTemp,
                                                             cmdInsert,
                                                             cmdInsertImage,
                                                             Spellcheck,
                                                             cmdDictate,
                                                             tbrFormatting}) {
        command->setEnabled(false);
    }
    // The toolbar's open command is found by its object name and may be absent, hence the null
    // check.
    if (auto *open = findChild<QAction *>(u"open"_s)) {
        open->setEnabled(false);
    }
}

void frmResultEntry::applyLoadStates()
{
    db::Connection &c = appDb();
    if (Setup.sectionForm == u"ULTRA"_s) {
        cmdFilms->setEnabled(false);
    }
    cmdDictate->setEnabled(Setup.dictation);
    cmdViewImages->setEnabled(Setup.pacs);
    // The user's verify right is the starting point for both buttons; the checks further down in
    // this method only take them away.
    cmdSaveVerify->setEnabled(gRightVerifyResult);
    cmdPrintVerify->setEnabled(gRightVerifyResult);

    // The checks below read gCurrentDoctorID and gCurrentIsRadiologist. Clearing before loading
    // keeps values of an earlier look-up from standing in for a user who has no doctor record.
    StoredProcs::ClearCurrentDoctor();
    QString self;
    StoredProcs::LoadCurrentDoctor(c, self);
    // Only an empty radiologist box gets a default: the user, when the user is a radiologist,
    // otherwise the professional named on the request. A radiologist stored with the result is
    // left alone.
    if (txtRadioID->Text().isEmpty()) {
        if (!gCurrentDoctorID.isEmpty() && gCurrentIsRadiologist) {
            txtRadioID->setText(gCurrentDoctorID);
            const QString name = ResultEntryData::DoctorShownName(c, gCurrentDoctorID);
            txtRadio->setText(name);
            txtRadiologist->setText(name);
        } else if (const auto professional
                   = ResultEntryData::RequestProfessional(c, m_revenueID, m_requestNum)) {
            txtRadioID->setText(professional->code);
            txtRadio->setText(professional->name);
            txtRadiologist->setText(professional->name);
        }
    }
    if (gDefaultReaderIsUser) {
        const QString reader = GetDocID(Session::currentEmployeeCode());
        // Compared after the default above is filled in. A new result is exempt; a saved one whose
        // radiologist code is D12 is locked for a user whose own code is D7.
        if (m_status != u"X"_s && txtRadioID->Text() != reader) {
            txtInterpretation->setLocked(true);
            cmdSaveVerify->setEnabled(false);
            cmdPrintVerify->setEnabled(false);
        }
    }
    // What counts here is an empty doctor code. Such a user can read the result but gets no
    // command that saves, verifies or prints it from this list, and the caption says so.
    if (Setup.resultUpdateOnlyByRadiologist && gCurrentDoctorID.isEmpty()) {
        for (auto *b : {cmdSave,
                        cmdPrint,
                        cmdSaveVerify,
                        cmdPrintVerify,
                        cmdViewImages,
                        cmdView,
                        cmdPreviousresult,
                        cmdDraftHistory,
                        cmdFilmsReleased,
                        cmdFilms,
                        cmdCodedTemp,
                        cmdNormalTemp,
                        cmdOk}) {
            b->setEnabled(false);
        }
        txtInterpretation->setLocked(true);
        setCaption(caption() + u" -- INQUIRY ONLY"_s);
    }
    if (StoredProcs::IsResultVerified(c, txtTransNo->Text(), m_gtype)) {
        // Within the edit limit a verified result opens for changes, but the draft print stays
        // off. Past the limit the text is locked and both verify commands go off.
        if (CheckWithEditCount()) {
            if (!txtInterpretation->isHidden()) {
                txtInterpretation->setLocked(false);
            }
            dtpResultDate->setEnabled(true);
            dtpExamDate->setEnabled(true);
            cmdPrint->setEnabled(false);
        } else {
            txtInterpretation->setLocked(true);
            cmdPrevious->hide();
            cmdSaveVerify->setEnabled(false);
            cmdPrintVerify->setEnabled(false);
        }
    }
    txtOtherCategory->setEnabled(false);
}

// The closing steps of the load: feature settings, site and section, verify
// rights, classification.
void frmResultEntry::applyPresentation()
{
    db::Connection &c = appDb();
    // The setting is kept as text and compared exactly: only "True" shows the label, and a missing
    // setting reads as "False".
    lblLineBreaks->setVisible(
        store::GetSetting(u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"LINEBREAK"_s, u"False"_s)
        == u"True"_s);
    if (Setup.useFileNumbers) {
        fraFilenum->show();
    }
    if (!gDraftHistoryEnabled) {
        cmdDraftHistory->setEnabled(false);
    }
    dtpExamDate->setCustomFormat(u"MM/dd/yyyy"_s);
    // Tool numbers count from 1 while the toolbar's actions count from 0, so tool(1) is
    // actions().at(0). The largest number used below is 15, so the toolbar must hold at least 15
    // actions.
    const auto tool = [this](int index) { return tbrFormatting->actions().at(index - 1); };
    if (gSiteCode == u"ZENTO"_s || gSiteCode == u"GX"_s) {
        showAll({&Label9(3),
                 &Label9(4),
                 &Label9(5),
                 txtRadioID2,
                 txtRadio2,
                 txtRadio3,
                 txtRadioID3,
                 txtRadioID4,
                 txtRadio4,
                 cmdRadio2,
                 cmdRadio3,
                 cmdRadio4},
                false);
    }
    // The sections share one set of person boxes and labels; the blocks by revenue code give them
    // other captions or hide them. The codes differ, so at most one of these blocks applies to a
    // window.
    if (m_revenueID == u"P4"_s) {
        Label15->setText(u"NucMed Physician"_s);
        Label13->setText(u"NucMed Physician"_s);
        Label9(3).setText(u"Radiologist"_s);
        showAll({&Label9(4), txtRadio4, cmdRadio4, txtRadioID4, txtRadioID3}, false);
        Label9(5).setText(u"Radiologist"_s);
    }
    if (m_revenueID == u"MM"_s) {
        Label15->setText(u"Physician"_s);
        Label13->setText(u"Technologist"_s);
    }
    // The dates are compared as text, so m_procedureDate has to be in the same form, with two
    // digits for month and day; otherwise the note would appear for equal dates too.
    if (!m_procedureDate.isEmpty() && gUsePACSExamList
        && dtpExamDate->Value().toString(u"MM/dd/yyyy"_s) != m_procedureDate) {
        imgNoteFromPacs->show();
    }
    cmdFilmsReleased->setVisible(gFilmsEnabled);
    cmdFilms->setVisible(gFilmsEnabled);
    // The place in the sequence matters. At this site MM shows "Assisted By" over the
    // "Technologist" set above, while the NU and C1 blocks below still put their own caption in
    // its place.
    if (gSiteCode == u"BAXU"_s && m_revenueID != u"P4"_s) {
        Label13->setText(u"Assisted By"_s);
        for (const int index : {1, 7, 8, 15}) {
            tool(index)->setEnabled(false);
        }
    }
    if (m_revenueID == u"NU"_s) {
        Label15->setText(u"NucMed Physician"_s);
        Label13->setText(u"NucMed Physician"_s);
        showAll({&Label9(3),
                 txtRadio3,
                 cmdRadio3,
                 &Label9(4),
                 txtRadio4,
                 cmdRadio4,
                 txtRadioID4,
                 txtRadioID3},
                false);
        Label9(5).setText(u"NucTech"_s);
        // Turns on again the first tool, which the site block above may have disabled.
        tool(1)->setEnabled(true);
        Label45->show();
    }
    if (m_revenueID == u"C1"_s) {
        // The leading blanks push the caption to the right within its label.
        Label15->setText(QString(29, u' ') + u"Cardiologist:"_s);
        Label13->setText(u"Anesthesia:"_s);
        Label9(3).setText(u"Cardiologist:"_s);
        Label9(4).setText(u"Vascular:"_s);
        Label45->setText(u"Reffered By:"_s);
        Label45->show();
        txtNumcase->show();
    }
    // With this feature on, the save, print and verify buttons are set anew from the user's access
    // list, replacing the states left by applyLoadStates.
    if (gVerifyRightsEnabled) {
        ApplyVerifyRights();
    }
    // When no classification is found, both boxes stay as the steps above left them.
    if (const auto classification
        = ResultEntryData::RequestClassification(c, m_requestNum, m_revenueID, m_hospNum)) {
        txtPayService->setText(classification->mss);
        if (gMSSClassification) {
            txtNumcase->setText(classification->numCase);
        } else {
            txtNumcase->hide();
        }
    }
    // Runs after the load has set the result's technologist, so at this site the one on the slip
    // replaces it. If the slip names none, the earlier one stays.
    if (gSiteCode == u"GX"_s) {
        if (const auto tech = ResultEntryData::SlipTechnologist(c, RequestRefNum, RequestExamID)) {
            txtRadTechID->setText(tech->code);
            txtRadTech->setText(tech->name);
        }
    }
}

void frmResultEntry::ApplyVerifyRights()
{
    db::Connection &c = appDb();
    // Everything starts disabled, so a user whose access list has no type of this section is left
    // with none of the four commands.
    for (auto *b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) {
        b->setEnabled(false);
    }
    const QString access = verification::verifyAccess(c, Session::currentEmployeeCode());
    for (const QString &type : codelist::codes(access)) {
        // The access list holds result types, while the window knows its section by revenue code,
        // so each type is translated before the comparison.
        if (GetRevenue(type) != m_revenueID) {
            continue;
        }
        const bool verified = StoredProcs::IsResultVerified(c, txtTransNo->Text(), m_gtype);
        for (auto *b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) {
            // The right to the section is not enough: a verified result keeps all four commands
            // off.
            b->setEnabled(!verified);
        }
        // A doctor code of one character counts as none here. A doctor with a longer code who is
        // not a radiologist keeps the draft commands but cannot verify.
        if (!verified && gCurrentDoctorID.size() > 1 && !gCurrentIsRadiologist) {
            cmdSaveVerify->setEnabled(false);
            cmdPrintVerify->setEnabled(false);
        }
    }
}

QString frmResultEntry::GetRevenue(const QString &gtype)
{
    return verification::revenueOfType(appDb(), gtype);
}

// The worklist

void frmResultEntry::RefreshStatusList()
{
    // A workstation without this setting counts as switched on, because the default is "1"; any
    // other stored value skips the refresh.
    if (store::GetSetting(u"TORVIKRADIOLOGY"_s, u"AUTOSEARCHING"_s, u"ISENABLED"_s, u"1"_s)
        != u"1"_s) {
        return;
    }
    // The worklist is another area's window: it is reached by name, and a
    // stand-in without a Search (not registered) is left alone.
    forms::Form &worklist = forms::defaultInstance(u"frmStatusPatientList"_s, nullptr);
    // The method is looked up by its signature at run time, so this file needs no header of the
    // worklist. Renaming Search or giving it a parameter there would end the refresh without a
    // compile error.
    if (worklist.metaObject()->indexOfMethod("Search()") >= 0) {
        worklist.load();
        // A direct call: the search has finished by the time RefreshStatusList returns.
        QMetaObject::invokeMethod(&worklist, "Search", Qt::DirectConnection);
    }
}

void frmResultEntry::RefreshAge()
{
    runHandler([this] {
        const auto rows
            = appDb().call(u"RADIOLOGY..spGlobal_ViewAge"_s, {txtHospNo->Text().trimmed()});
        const QString age = rows.empty() ? QString() : rows[0][u"Age"_s].toText();
        // No row and an empty age both show as 0, so the box is never blank after a refresh.
        txtAge->setText(age.isEmpty() ? u"0"_s : age);
    });
}

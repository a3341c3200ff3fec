// frmInterpretBuild: the coded interpretation maintenance window.
#include "buildfiles/frmInterpretBuild.h"

#include "buildfiles/Interpretations.h"
#include "data/InputHelpers.h"
#include "data/PatientLookups.h"
#include "data/ReportRunner.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/reporting/Report.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/EditorErrors.h"
#include "results/aids/FileCommands.h"
#include "results/aids/FormattingBar.h"
#include "results/aids/PageCounter.h"
#include "results/aids/TableCommands.h"
#include "results/aids/clsRTFtable.h"
#include "results/entry/ResultText.h"
#include "results/entry/StoredReading.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Tab numbers as showTab and tabBuild_Click take them. The entry frame and the result-table button
// are in use on kTabEntry only.
constexpr int kTabListing = 0;
constexpr int kTabEntry = 1;
// This window counts 43 lines a page unless the user's setting says otherwise.
constexpr int kInterpretLinesPerPage = 43;
const QString kNotSaved = u"Current entry will not be saved! Do you want to continue?"_s;

// The exam look-up of the section's form: the search kind and the chosen
// record's code and name.
struct ExamKind
{
    // The search kind given to SearchListing. It must agree with examSearchKind for the same
    // section form, since each kind is read back from its own record.
    int kind;
    QString code, name;
};

// Reads the exam chosen in the last search, so it is of use only after SearchListing has returned
// true. For "CTSCAN" the search runs as kind 14 and the result is read from CTExamRecord; a form
// not named here falls to kind 21 and OtherRevenueRecord.
ExamKind examKindOf(const QString &sectionForm)
{
    const components::clsCodeSearch &s = *gCodeSearch;
    if (sectionForm == u"XRAY"_s) {
        return {29, s.XRayExamRecord.ResultCode, s.XRayExamRecord.XRAYExam};
    }
    if (sectionForm == u"CTSCAN"_s) {
        return {14, s.CTExamRecord.ResultCode, s.CTExamRecord.CTExam};
    }
    if (sectionForm == u"ULTRA"_s) {
        return {27, s.UltraSoundRecord.ResultCode, s.UltraSoundRecord.ULTRAExam};
    }
    return {21, s.OtherRevenueRecord.ResultCode, s.OtherRevenueRecord.otherrevenue};
}

// The kind alone, needed before the search, when no record has been chosen yet. A number changed
// here must be changed in examKindOf too.
int examSearchKind(const QString &sectionForm)
{
    if (sectionForm == u"XRAY"_s) {
        return 29;
    }
    if (sectionForm == u"CTSCAN"_s) {
        return 14;
    }
    if (sectionForm == u"ULTRA"_s) {
        return 27;
    }
    return 21;
}

// A stored text loses each character 236 that stands right before a line
// feed, with the line feed.
QString withoutLineMarks(QString text)
{
    // Only the pair is removed, wherever it occurs: "ab", character 236, line feed, "cd" becomes
    // "abcd". A line feed or a character 236 standing alone stays.
    return text.remove(QString(QChar(0xEC)) + u'\n');
}

} // namespace

// ---- opening and closing

void frmInterpretBuild::Form_Load()
{
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            u"tbRadInterpretations"_s,
                            {{txtCode, u"Code"_s}, {txtDescription, u"Description"_s}});
    QList<ModFunc::BoxColumn> tableBoxes;
    const auto headings = headingBoxes();
    // Box i goes with column i + 1, so the 13 heading boxes stand for FieldName1 to FieldName13 in
    // the order headingBoxes gives them.
    for (size_t i = 0; i < headings.size(); ++i) {
        tableBoxes.append({headings[i], u"FieldName"_s + QString::number(i + 1)});
    }
    // Runs up to the first index without a box, so the cells 0 to 27 stand for Value1 to Value28.
    for (int i = 0; txtResultGrid.exists(i); ++i) {
        tableBoxes.append({&txtResultGrid(i), u"Value"_s + QString::number(i + 1)});
    }
    ModFunc::LimitToColumns(appDb(), u"radiology"_s, u"tbRadInterpretationTables"_s, tableBoxes);
    m_table = std::make_unique<clsRTFtable>();
    m_departmentIndex = fillSectionButtons();
    LoadInterpretationList();
    SearchTyped = false;
    showTab(kTabListing);
    Frame3->hide();
    cmdResultTable->setEnabled(false);
    setHeading();
    if (gDirodovSearch) {
        gDirodovSearch->RevenueID = gRevenueID;
    }
    // Sets Save's first state by hand: with nothing in the editor it starts disabled, without
    // waiting for a change to be reported.
    txtInterpretation_Change();
    // The first snapshot to compare with. shownRecord always holds its separators and so is never
    // empty; without this line an untouched window would count as changed and ask before closing.
    keepShownText();
}

void frmInterpretBuild::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // A typed text is never thrown away without asking, but the idle lock
    // asks nobody: its notice has said unsaved entries are lost.
    if (UnloadMode != forms::vbAppTaskManager && !discardApproved()) {
        // A value other than 0 keeps the window open with the typed text in place.
        Cancel = 1;
    }
}

void frmInterpretBuild::cmdClose_Click()
{
    unload();
}

// Calls tabBuild_Click itself because QTabWidget reports no change when the tab asked for is
// already the current one, and the frame and button must be set in that case too.
void frmInterpretBuild::showTab(int tab)
{
    tabBuild->setCurrentIndex(tab);
    tabBuild_Click(tab);
}

void frmInterpretBuild::tabBuild_Click(int Tab)
{
    Frame3->setVisible(Tab == kTabEntry);
    cmdResultTable->setEnabled(Tab == kTabEntry);
}

void frmInterpretBuild::setHeading()
{
    Label6->setText(gSectionName + u" Interpretation Maintenance"_s);
}

// ---- sections

void frmInterpretBuild::optDepartment_Click(int Index)
{
    // The refusal below sets buttons from code. This guard keeps such a change from being taken as
    // another switch of section.
    if (m_loading) {
        return;
    }
    // The typed text goes with the switch only when the user says so; No keeps
    // both the section and the text.
    if (!discardApproved()) {
        m_loading = true;
        // An index above 0 is a section chosen before, and its button is set again. With no
        // earlier section there is nothing to go back to, so the clicked button is just released.
        if (optDepartment.exists(m_departmentIndex) && m_departmentIndex > 0) {
            optDepartment(m_departmentIndex).setValue(true);
        } else {
            optDepartment(Index).setValue(false);
        }
        m_loading = false;
        return;
    }
    m_departmentIndex = Index;
    // Has to run before the lines below, which take the section from gRevenueID and gSectionName.
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    if (gDirodovSearch) {
        gDirodovSearch->RevenueID = gRevenueID;
    }
    // The record goes together with its section. Left open, it would be saved under the new
    // gRevenueID, because Save takes the section from there and not from the record.
    ClearEntry();
    closeRecord();
    showTab(kTabListing);
    LoadInterpretationList();
    Command1->setVisible(gRevenueID == u"NU"_s);
    setHeading();
}

// ---- the list and its search

void frmInterpretBuild::LoadInterpretationList()
{
    // Drawing is held back while the grid is emptied, bound and sized, and must be switched on
    // again at the end.
    grdTable->setRedraw(false);
    grdTable->Clear();
    grdTable->bind(InterpretBuild::ViewInterpretations(
        appDb(), gRevenueID, txtSearch->Text(), gCurrentDoctorID));
    const int widths[] = {200, 1000, 5500};
    // The second test covers a result with fewer than three columns. Column 1 holds the code that
    // cmdEdit_Click reads.
    for (int c = 0; c < 3 && c < grdTable->Cols(); ++c) {
        grdTable->setColWidth(c, widths[c]);
    }
    grdTable->setRedraw(true);
}

void frmInterpretBuild::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        txtSearch_KeyPressEnter();
        return;
    }
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    // Marks the coming change as typed. txtSearch_Change reloads the list only on this mark and
    // then takes it off, so a text set by code starts no query.
    SearchTyped = true;
}

void frmInterpretBuild::txtSearch_Change()
{
    if (SearchTyped) {
        LoadInterpretationList();
        SearchTyped = false;
    }
}

// Enter moves from the search box to the list, where a second Enter opens the row.
void frmInterpretBuild::txtSearch_KeyPressEnter()
{
    grdTable->setRedraw(false);
    // The first visible row is chosen, but never a heading row: with TopRow 0 and one fixed row,
    // row 1 is taken.
    grdTable->setRow(std::max(grdTable->TopRow(), grdTable->FixedRows()));
    grdTable->setRedraw(true);
    grdTable->setFocus();
}

void frmInterpretBuild::grdTable_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdEdit_Click();
    }
}

void frmInterpretBuild::grdTable_DblClick()
{
    cmdEdit_Click();
}

void frmInterpretBuild::cmdRefresh_Click()
{
    note(u"Click Refresh; "_s);
    LoadInterpretationList();
}

// ---- New, Edit and the record

void frmInterpretBuild::cmdNew_Click()
{
    if (!discardApproved()) {
        return;
    }
    // Also takes a new snapshot of the empty fields, so a new record in which nothing was typed is
    // left without a question.
    ClearEntry();
    note(u"Click Add; "_s);
    showTab(kTabEntry);
    EntryMode = u"NEW"_s;
    m_recordOpen = true;
    // A new record has no stored row, so there is no stamp for Save to hand on.
    m_loadedStamp.clear();
    // The code box is no part of shownRecord, so this placeholder does not count as a typed
    // change.
    txtCode->setText(u"NEW"_s);
    txtDescription->setFocus();
}

void frmInterpretBuild::cmdEdit_Click()
{
    // Edit, a double-click and Enter on a row all open another record: the
    // open one's typed text is not thrown away without asking.
    if (!discardApproved()) {
        return;
    }
    EntryMode = u"EDIT"_s;
    // Row 0 is the heading, so a list with a single row has nothing to open. A current row of 0 is
    // raised to row 1 below.
    if (grdTable->Rows() > 1) {
        const QString code = grdTable->TextMatrix(std::max(grdTable->Row(), 1), 1);
        // The one empty row of a search that found nothing opens nothing.
        if (!code.isEmpty()) {
            LoadInterpretation(code);
        }
    }
    note(u"Click Edit; "_s);
}

void frmInterpretBuild::LoadInterpretation(const QString &code)
{
    gDirodovSearch->SectionID = QString();
    gDirodovSearch->RevenueID = gRevenueID;
    if (!gDirodovSearch->SearchListing(code, 201, true)) {
        forms::MsgBox(u"Sorry, the interpretation you selected cannot be found."_s,
                      forms::vbExclamation);
        // The row may have gone since the list was read, so the list is read again. The return
        // comes before ClearEntry, which leaves the fields as they were.
        LoadInterpretationList();
        return;
    }
    const auto &record = gDirodovSearch->Interpretation;
    // Must come before the fields are filled and before m_unreadText is set, since it empties the
    // former and resets the latter.
    ClearEntry();
    txtCode->setText(record.Code);
    txtDescription->setText(record.Description);
    txtSectionID->setText(record.SectionID);
    txtSection->setText(record.SectionName);
    // The stored form keeps apostrophes as back-ticks; the editor shows them. A
    // text stored too large to be read is said to be there instead, and the
    // record opens all the same: its text may be typed anew.
    m_unreadText = !ResultEntry::showStoredReading(
        *txtInterpretation, ResultText::unescapeRtf(withoutLineMarks(record.Interpretation)));
    // The notice is kept just as the editor gives it back, so that Save can tell whether it still
    // stands there or has been typed over.
    m_unreadWord = m_unreadText ? txtInterpretation->Text() : QString();
    showTab(kTabEntry);
    txtCode->setFocus();
    txtExamID->setText(record.ExamCode);
    if (const auto details
        = InterpretBuild::ReadDetails(appDb(), txtCode->Text().trimmed(), gRevenueID)) {
        txtExamName->setText(details->examName);
        txtRadio->setText(details->radName);
        txtRadioID->setText(details->radCode);
        (details->gender == u"M"_s   ? optMale
         : details->gender == u"F"_s ? optFemale
                                     : optNoData)
            ->setValue(true);
    } else {
        txtExamName->clear();
    }
    // Button 0 means normal and button 1 anything else: a stored 1 picks button 0, every other
    // value button 1. Save and shownRecord read button 0 in the same sense.
    optClassification(record.Normal == 1 ? 0 : 1).setValue(true);
    // Without a stored equipment text the box stays empty from ClearEntry.
    if (const auto equipment = InterpretBuild::ReadEquipment(appDb(), code, gRevenueID)) {
        txtEquipment->setText(*equipment);
    }
    // Taken when the record opens and handed to SaveInterpretation later, so that the save knows
    // which state of the row the edit began from.
    m_loadedStamp = InterpretBuild::StoredStamp(appDb(), gRevenueID, record.Code);
    m_recordOpen = true;
    // The snapshot must follow the last field set. Taken earlier, the loaded values themselves
    // would count as typed changes.
    keepShownText();
}

// Empties the fields only. EntryMode, m_recordOpen and the stamp stay, because New and
// LoadInterpretation clear first and open the record afterwards; to leave a record, call
// closeRecord as well.
void frmInterpretBuild::ClearEntry()
{
    for (forms::TextBox *box : {txtCode,
                                txtDescription,
                                txtSectionID,
                                txtSection,
                                txtExamID,
                                txtExamName,
                                txtRadio,
                                txtRadioID,
                                txtEquipment}) {
        box->clear();
    }
    txtInterpretation->setText(QString());
    m_unreadText = false;
    m_unreadWord.clear();
    // With all three buttons off, genderLetter gives "N", the same as for optNoData.
    for (forms::OptionButton *option : {optMale, optFemale, optNoData}) {
        option->setValue(false);
    }
    // The emptied fields become the state to compare with, so clearing never leads to a question
    // about discarding.
    keepShownText();
}

// Ends the record for Save and Delete, which both refuse while m_recordOpen is false. It leaves
// the fields alone, so its callers run ClearEntry first.
void frmInterpretBuild::closeRecord()
{
    m_recordOpen = false;
    m_loadedStamp.clear();
}

void frmInterpretBuild::txtCode_GotFocus()
{
    txtCode->selectAll();
}

void frmInterpretBuild::txtCode_Validate(bool &Cancel)
{
    // Only a new code is tested. The code of a record opened for editing is already stored and
    // would always be found taken.
    if (EntryMode != u"NEW"_s) {
        return;
    }
    if (txtCode->Text().trimmed().isEmpty()) {
        forms::MsgBox(u"Please enter a valid code."_s, forms::vbInformation);
        // Setting Cancel holds the focus in the code box until the code is changed.
        Cancel = true;
        return;
    }
    bool taken = false;
    try {
        taken = InterpretBuild::CodeTaken(appDb(), gRevenueID, txtCode->Text());
    } catch (const std::exception &) {
        // The check on leaving the box is a courtesy; Save checks again.
        return;
    }
    if (taken) {
        forms::MsgBox(u"Code already existed..."_s, forms::vbInformation, u"Message"_s);
        Cancel = true;
    }
}

// "N" covers both the no-data button and no choice at all, so a save always has a letter.
QString frmInterpretBuild::genderLetter() const
{
    if (optMale->Value()) {
        return u"M"_s;
    }
    if (optFemale->Value()) {
        return u"F"_s;
    }
    return u"N"_s;
}

// ---- Save, Delete, Cancel

void frmInterpretBuild::cmdSave_Click()
{
    const QString gender = genderLetter();
    const bool normal = optClassification(0).Value();
    // Save acts only on a record New or Edit opened: after a save, a cancel or a
    // delete the boxes belong to no record.
    if (txtCode->Text().trimmed().isEmpty() || !m_recordOpen) {
        forms::MsgBox(u"Please select an interpretation first."_s, forms::vbInformation);
        return;
    }
    // The word that stands for a text too large to be read is never saved as
    // that text.
    if (m_unreadText && txtInterpretation->Text() == m_unreadWord) {
        forms::MsgBox(u"The stored text of this interpretation is too large to be read, and it was"
                      u" not saved. Type its text anew in place of the notice, or delete it."_s,
                      forms::vbInformation);
        return;
    }
    const auto mode = EntryMode == u"NEW"_s ? InterpretBuild::SaveMode::Insert
                                            : InterpretBuild::SaveMode::Update;
    // Checked again here because the test on leaving the box gives way silently when the database
    // fails, and because another user may have stored the code since. An update expects its code
    // to exist and skips the test.
    if (mode == InterpretBuild::SaveMode::Insert
        && InterpretBuild::CodeTaken(appDb(), gRevenueID, txtCode->Text())) {
        forms::MsgBox(u"Code already existed..."_s, forms::vbInformation, u"Message"_s);
        txtCode->setFocus();
        return;
    }
    // Asked only once the entry has passed every check, so nobody has to approve a save that would
    // be refused anyway.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    InterpretBuild::Entry e;
    e.revenueId = gRevenueID;
    e.code = txtCode->Text();
    e.description = txtDescription->Text();
    e.sectionId = txtSectionID->Text();
    // The text goes out with its formatting. The plain text serves only to decide whether Save is
    // enabled.
    e.rtf = txtInterpretation->TextRTF();
    e.normal = normal;
    e.examId = txtExamID->Text();
    e.radioId = txtRadioID->Text();
    e.gender = gender;
    e.sectionForm = gSectionForm;
    e.actingEmployee = ModFunc::ActingEmployeeCode();
    // An exception thrown here skips everything below, so the typed text and the open record stay
    // as they are.
    InterpretBuild::SaveInterpretation(appDb(), mode, e, m_loadedStamp);
    note(u"Click Save "_s + txtCode->Text().trimmed() + u"; "_s);
    forms::MsgBox(u"The entry has been saved."_s, forms::vbInformation);
    ClearEntry();
    closeRecord();
    showTab(kTabListing);
    LoadInterpretationList();
}

void frmInterpretBuild::cmdDelete_Click()
{
    // Besides an open record this needs the EDIT mode, because a record begun with New has no
    // stored row to delete.
    if (!m_recordOpen || EntryMode != u"EDIT"_s || txtCode->Text().trimmed().isEmpty()) {
        forms::MsgBox(u"Please select an interpretation first."_s, forms::vbInformation);
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    if (forms::MsgBox(u"Are you sure to Delete the Coded Result? "_s,
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton1)
        != forms::vbYes) {
        return;
    }
    const QString code = txtCode->Text();
    InterpretBuild::DeleteInterpretation(
        appDb(), gRevenueID, code, gSectionForm, ModFunc::ActingEmployeeCode());
    forms::MsgBox(u"Record Successfully Deleted!"_s, forms::vbInformation);
    note(u"Click Delete Code"_s + code.trimmed() + u"; "_s);
    ClearEntry();
    closeRecord();
    showTab(kTabListing);
    LoadInterpretationList();
    SearchTyped = false;
}

void frmInterpretBuild::cmdCancel_Click()
{
    // Asks whenever the code box is filled, even if nothing was changed; a new record counts too,
    // since its box starts with "NEW". With an empty box the fields are cleared at once.
    if (!txtCode->Text().isEmpty()
        && forms::MsgBox(kNotSaved, forms::vbYesNo | forms::vbQuestion) != forms::vbYes) {
        return;
    }
    ClearEntry();
    closeRecord();
    showTab(kTabListing);
    LoadInterpretationList();
}

// ---- printing

void frmInterpretBuild::cmdPrint_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on every way out, including an exception from loading or
    // showing the report.
    struct RestoreCursor
    {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    // An open record passes its own code to the report; without one the code parameter is empty.
    const QString code = m_recordOpen ? txtCode->Text().trimmed() : QString();
    OpenMainReport1(ModFunc::ReportPath(u"CodedInterpretation.rpt"_s),
                    {gCompanyName, gCompanyAddress, gRevenueID, code});
    ModFunc::ShowReport(true,
                        u"List of Coded Interpratation"_s,
                        false,
                        1,
                        QString(),
                        QString(),
                        QString(),
                        QString(),
                        QString());
}

void frmInterpretBuild::OpenMainReport1(const QString &reportPath, const QVariantList &parameters)
{
    // The report runs on the program's own connection: no credentials reach it.
    ModFunc::LoadReport(reportPath, u"RADIOLOGY"_s, parameters);
    if (!gReportLoaded) {
        // A load that failed without giving a cause shows no message. Title and comments are set
        // only on a report that did load.
        const QString cause = ModFunc::LastLoadError();
        if (!cause.isEmpty()) {
            forms::MsgBox(cause, forms::vbCritical);
        }
        return;
    }
    gReport->setTitle(gCompanyName);
    gReport->setComments(gCompanyAddress);
}

// ---- look-ups

void frmInterpretBuild::cmdExam_Click()
{
    QString criteria = txtExamID->Text().trimmed();
    const int kind = examSearchKind(gSectionForm);
    // When the search returns false, the exam code and name keep what they had.
    if (gCodeSearch->SearchListing(criteria, kind)) {
        const ExamKind chosen = examKindOf(gSectionForm);
        txtExamID->setText(chosen.code);
        txtExamName->setText(chosen.name);
    }
}

void frmInterpretBuild::txtExamID_KeyPress(int &KeyAscii)
{
    // Enter looks the exam up among the section's own exams, as "..." does.
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdExam_Click();
    }
}

void frmInterpretBuild::cmdRadio_Click()
{
    clsRadiologist radiologist;
    bool found = false;
    try {
        found = radiologist.Validate(txtRadioID->Text());
    } catch (const std::exception &) {
        forms::MsgBox(u"Error "_s
                          + QString::number(ResultAids::errorNumberOf(std::current_exception())),
                      forms::vbOKOnly);
        return;
    }
    // A doctor not found leaves both boxes unchanged and shows no message; only an exception is
    // reported, by its number.
    if (found) {
        txtRadioID->setText(radiologist.DoctorID());
        txtRadio->setText(radiologist.FirstName() + u' ' + radiologist.LastName());
    }
}

void frmInterpretBuild::txtRadioID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdRadio_Click();
    }
}

void frmInterpretBuild::cmdSaveExam_Click()
{
    // The name is filled by the look-up or by opening a record, so an empty one means that no exam
    // has been picked. Nothing is written then and no message appears.
    if (txtExamName->Text().isEmpty()) {
        return;
    }
    InterpretBuild::SaveExamLink(
        appDb(), txtExamID->Text(), txtExamName->Text(), txtCode->Text(), gRevenueID);
    forms::MsgBox(u"Data successfully saved."_s, forms::vbInformation);
    txtExamID->setFocus();
}

void frmInterpretBuild::cmdDelExam_Click()
{
    if (txtExamName->Text().isEmpty()) {
        return;
    }
    InterpretBuild::DeleteExamLink(appDb(), txtExamID->Text(), txtCode->Text(), gRevenueID);
    forms::MsgBox(u"Data successfully deleted."_s, forms::vbInformation);
}

// ---- the result-table template

std::array<forms::TextBox *, 13> frmInterpretBuild::headingBoxes() const
{
    // The order is the link between box and column: index 0 is FieldName1, index 2 (the first
    // sub-heading) FieldName3, index 12 FieldName13. Opening, saving and clearing the panel all
    // walk this array, so a changed order would show stored texts in the wrong boxes.
    return {txtHead1,
            txtHead2,
            txtSubHead[0],
            txtSubHead[1],
            txtSubHead[2],
            txtSubHead[3],
            txtFieldRow[0],
            txtFieldRow[1],
            txtFieldRow[2],
            txtFieldRow[3],
            txtFieldRow[4],
            txtFieldRow[5],
            txtFieldRow[6]};
}

void frmInterpretBuild::cmdResultTable_Click()
{
    // The button works as a switch: a second click closes the panel and drops what was typed
    // there. Only lblUpdate_Click saves.
    if (fraResultTable->isVisible()) {
        fraResultTable->hide();
        ClearResultTable();
        return;
    }
    // Without a code, or with no table stored for it, the panel opens with the boxes empty, as the
    // last closing left them.
    if (!txtCode->Text().isEmpty()) {
        if (const auto table
            = InterpretBuild::ReadResultTable(appDb(), txtCode->Text(), gRevenueID)) {
            const auto boxes = headingBoxes();
            for (size_t i = 0; i < boxes.size(); ++i) {
                boxes[i]->setText(table->headings[i]);
            }
            for (int i = 0; i < int(table->cells.size()); ++i) {
                txtResultGrid(i).setText(table->cells[size_t(i)]);
            }
        }
    }
    fraResultTable->show();
    fraResultTable->raise();
}

void frmInterpretBuild::lblUpdate_Click()
{
    // With no code there is no record to save under, so the panel just closes and its texts are
    // dropped.
    if (!txtCode->Text().isEmpty()) {
        InterpretBuild::ResultTable table;
        const auto boxes = headingBoxes();
        for (size_t i = 0; i < boxes.size(); ++i) {
            table.headings[i] = boxes[i]->Text();
        }
        for (int i = 0; i < int(table.cells.size()); ++i) {
            table.cells[size_t(i)] = txtResultGrid(i).Text();
        }
        try {
            InterpretBuild::SaveResultTable(appDb(), txtCode->Text(), gRevenueID, table);
        } catch (const std::exception &) {
            forms::MsgBox(forms::errorText(std::current_exception())
                              + u" (append.Interpretation) "_s,
                          forms::vbOKOnly);
            // After a failed save the panel stays open with its texts, so the user can try again.
            return;
        }
    }
    fraResultTable->hide();
    // The next code opened must not show, nor save, this code's texts.
    ClearResultTable();
}

void frmInterpretBuild::lblCancelNoResult_Click()
{
    fraResultTable->hide();
    ClearResultTable();
}

void frmInterpretBuild::ClearResultTable()
{
    for (forms::TextBox *box : headingBoxes()) {
        box->clear();
    }
    // Covers the cells 0 to 27, the whole of txtResultGrid.
    for (int i = 0; i < 28; ++i) {
        txtResultGrid(i).clear();
    }
}

void frmInterpretBuild::Command1_Click()
{
    // The section "NU" has its own window for building results; all other sections share
    // frmResultTables.
    forms::showWindowModal(gRevenueID != u"NU"_s ? u"frmResultTables"_s : u"frmNucBuildResult"_s);
}

// ---- the editor

void frmInterpretBuild::tbrFormatting_ButtonClick(const QString &key)
{
    m_formatting->ButtonClick(key);
}

void frmInterpretBuild::SelectAlignLeft()
{
    m_formatting->SelectAlignLeft();
}

void frmInterpretBuild::SelectAlignCenter()
{
    m_formatting->SelectAlignCenter();
}

void frmInterpretBuild::SelectAlignRight()
{
    m_formatting->SelectAlignRight();
}

void frmInterpretBuild::cmdInsert_Click()
{
    ResultAids::InsertTableCommand(*txtInterpretation, *m_table);
}

void frmInterpretBuild::open_Click()
{
    QString chosen;
    // The file read replaces the text typed only when the user says so.
    ResultAids::OpenCommand(
        *txtInterpretation, *dlgtxtInterpretation, chosen, [this] { return discardApproved(); });
}

void frmInterpretBuild::mnuSaveas_Click()
{
    QString chosen;
    ResultAids::SaveAsCommand(*txtInterpretation, *dlgtxtInterpretation, QString(), chosen);
}

void frmInterpretBuild::txtInterpretation_Change()
{
    // Tests the plain text because the formatted text holds markup even when nothing is written.
    // Clearing the editor thus disables Save as well.
    cmdSave->setEnabled(!txtInterpretation->toPlainText().isEmpty());
}

void frmInterpretBuild::txtInterpretation_SelChange()
{
    m_counter->Count();
}

// A typed change is never thrown away without asking.
bool frmInterpretBuild::discardApproved()
{
    // The box appears only when something differs from the snapshot. A Yes does not renew the
    // snapshot: the caller has to clear or replace the fields, or the next call asks again.
    return !recordChangedSinceKept()
           || forms::MsgBox(u"Discard the changes?"_s, forms::vbYesNo | forms::vbQuestion)
                  == forms::vbYes;
}

bool frmInterpretBuild::recordChangedSinceKept() const
{
    return shownRecord() != m_keptRecord;
}

void frmInterpretBuild::keepShownText()
{
    // Call this once the fields show a finished state. Whatever is shown at that moment counts as
    // unchanged from then on.
    m_keptRecord = shownRecord();
}

// What a save writes, as the window shows it: the text with its formatting,
// the description and the fields beside them.
QString frmInterpretBuild::shownRecord() const
{
    // The formatted text is compared, so a change of formatting alone counts as a change. The
    // separator keeps the fields apart: without it "ab" beside an empty field would equal "a"
    // beside "b". A field added to the save belongs here too, or its changes would be lost without
    // a question.
    return QStringList{txtInterpretation->TextRTF(),
                       txtDescription->Text(),
                       txtSectionID->Text(),
                       txtExamID->Text(),
                       txtRadioID->Text(),
                       genderLetter(),
                       optClassification(0).Value() ? u"1"_s : u"0"_s}
        .join(u'\x02');
}

// frmResultEntry: the radiologist's window for the result of one request. The
// opener sets the six inputs and shows it modeless; its load fills the request,
// the patient, the staff and any saved result and decides the commands. The
// saves keep the text a verification replaces and refuse to write over a
// result saved by another since the load.
#pragma once

#include "platform/devices/Dictation.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "results/entry/ResultSave.h"
#include "results/entry/ResultSetup.h"
#include "results/printing/PrintInputs.h"
#include "results/printing/ResultPage.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTextCursor;
class QTimer;
class QToolBar;

namespace chargeentry {
class BuildSupplies;
class SupplyEditor;
struct FileNumberOwner;
} // namespace chargeentry

namespace richtext {
class RichTextBox;
}

namespace ResultAids {
class FormattingBar;
class PageCounter;
} // namespace ResultAids
namespace ResultAids {
struct PacsExam;
}
namespace films {
struct FilmSection;
}
class asRuler1;
class clsRTFtable;

namespace forms {
class CheckBox;
class CommonDialog;
class DatePicker;
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmResultEntry : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString propRequestnum READ propRequestnum WRITE setPropRequestnum)
    Q_PROPERTY(QString propRevenueID READ propRevenueID WRITE setPropRevenueID)
    Q_PROPERTY(QString propGType READ propGType WRITE setPropGType)
    Q_PROPERTY(QString PropHospNum READ PropHospNum WRITE setPropHospNum)
    Q_PROPERTY(QString PropRequestStatus READ PropRequestStatus WRITE setPropRequestStatus)
    Q_PROPERTY(QString PropProcedureDate READ PropProcedureDate WRITE setPropProcedureDate)
    Q_PROPERTY(qint16 FilmAdjustOrWaste MEMBER FilmAdjustOrWaste)

public:
    explicit frmResultEntry(QWidget *parent = nullptr);
    ~frmResultEntry() override;

    // Inputs, set before the window is shown.
    QString propRequestnum() const { return m_requestNum; }
    void setPropRequestnum(const QString &v) { m_requestNum = v; }
    QString propRevenueID() const { return m_revenueID; }
    void setPropRevenueID(const QString &v) { m_revenueID = v; }
    QString propGType() const { return m_gtype; }
    void setPropGType(const QString &v) { m_gtype = v; }
    QString PropHospNum() const { return m_hospNum; }
    void setPropHospNum(const QString &v) { m_hospNum = v; }
    QString PropRequestStatus() const { return m_status; }
    void setPropRequestStatus(const QString &v) { m_status = v; }
    QString PropProcedureDate() const { return m_procedureDate; }
    void setPropProcedureDate(const QString &v) { m_procedureDate = v; }

    // How the load ended.
    enum class LoadOutcome { Loaded, NotFound, Failed };
    LoadOutcome loadOutcome() const { return m_loadOutcome; }

    // Window state set by the load and kept up by the commands.
    QString RequestExamID;
    QString RequestRefNum;
    QString VerifierID;
    QString TranscriberID;
    QString SavedResultCode;
    qint16 LoadedEditCount = 0;
    QString InterpretationEquipment;
    QString LoadedResultText;
    QString LoadedFileNum;
    QString BirthDateText;
    bool SaveAsVerified = false;
    bool PendingVerify = false;
    bool PendingPrint = false;
    QString ShownVersion;
    QString Verifier1Value;
    QString Verifier2Value;
    // The save stamp of the stored row when loaded or last saved by this window.
    std::optional<qint64> LoadedStamp;
    // The set-up of the window's section, taken when it loaded; the commands
    // read it, not the program's current section.
    ResultEntry::SectionSetup Setup;

    // Load and the routines it runs.
    void Form_Load() override;
    LoadOutcome LoadResultEntry();
    void RefreshStatusList();
    void RefreshAge();
    void LoadRequestData(const QString &requestNum);
    void LoadNewLayout();
    void LoadHistory();
    void LoadBirthDate();
    QString GetMammogramNum(const QString &hospNum);
    void ApplyCompactLayout();
    void ApplyVerifyRights();
    QString GetRevenue(const QString &gtype);

    // Staff entries.
    void cmdRadiologist_Click();
    void cmdRadio2_Click();
    void cmdRadio3_Click();
    void cmdRadio4_Click();
    void cmdRadCode_Click();
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    void grdDoctors_KeyDown(int &KeyCode, int Shift);
    void Init_DoctorsGrid();
    void txtRadiologist_Validate(bool &Cancel);
    void txtRadio3_Validate(bool &Cancel);
    void txtRadio4_Validate(bool &Cancel);
    void staffKeyDown(forms::TextBox *box, int &KeyCode, int Shift);
    void txtRadioID2_GotFocus();
    void txtRadioID4_LostFocus();
    void focusResultText();
    QString GetDocID(const QString &employeeCode);

    // Saves: true when the result was stored. A failure is shown here.
    bool SaveResult();
    bool SaveRetrieve();
    bool CheckWithEditCount();
    ResultEntry::SaveRequest saveRequest() const;

    // The result commands: Draft, Verify, Draft & Print, Verify & Print,
    // Direct Print/Verify and Preview. A command whose save fails stops there:
    // no log, print, status change or closing follows.
    void cmdSave_Click();
    void cmdSaveVerify_Click();
    void cmdPrint_Click();
    void cmdPrintVerify_Click();
    void cmdDirectPrintVerify_Click();
    void cmdPrint1_Click();
    void ValidateResult();
    // How the verification tail ended: the reason panel asked for, the save
    // failed (nothing else done), or saved, logged, printed and closed.
    enum class TailOutcome { ReasonAsked, SaveFailed, Finished };
    TailOutcome ContinueVerifyPrint(bool blnVerify, bool blnPrint);

    // The supplies the exam consumes, posted to the stock card when the result
    // is first verified; the load lists the exam's build supplies marked "S"
    // (already charged with the request), which are never posted again. A row
    // whose item is looked up in the grid loses its mark and is posted.
    void InitSuppliesGrid();
    void LoadBuildSupplies(const QString &examCode, const QString &revenueCode, const QString &mark);
    int PostSuppliesToStockCard(const QString &reference, const QString &examCode);
    // The posting itself, whatever the status (the verifying save runs it).
    int postSupplies(const QString &reference, const QString &examCode);
    void AppendBuildSupplies();
    void ClearSuppliesByMark(const QString &mark);
    bool IsDuplicateSupply(int row, const QString &code, const QString &department);
    void ShowBlankMessage();
    // The supplies panel and its in-place editing.
    void cmdSupplies_Click();
    void Image11_Click();
    void grdSupplies_Click();
    void grdSupplies_EnterCell();
    void grdSupplies_LeaveCell();
    void txtEntry_GotFocus();
    void txtEntry_Change();
    void txtEntry_KeyPress(int &KeyAscii);
    void txtRevenueID_GotFocus();
    void MoveToNextSupplyCell();
    bool LookupSupplyCell(const QString &text, const QString &department);
    bool ValidateSupplyDepartment(const QString &code);
    bool LookupSupplyItem(const QString &text, const QString &location);

    // What printing reads of the window, the printing options under the
    // window's own section, and the window's composed page.
    ResultPrinting::ResultWindowValues printValues() const;
    ResultPrinting::PrintOptions printOptions() const;
    // The employee an action of the window records: the administrator who
    // signed in for the command under way (the section's override login),
    // else the signed-in user. An override passed for an earlier command, here
    // or in another window, signs nothing of this one.
    QString actingEmployee() const;
    // True when the result text differs from what was loaded or last saved.
    bool textChangedSinceSave() const;
    // True when the load locked the result text (another reader's draft, an
    // inquiry, a verified result past its edits, a text too large to read): no
    // editing aid changes it and no draft of it is saved.
    bool resultLocked() const;
    ResultPrinting::ResultPage page;

    // Window handling.
    void Form_KeyDown(int &KeyCode, int Shift);
    void Form_KeyPress(int &KeyAscii);
    void Form_DragDrop(QWidget *source, int x, int y);
    void dropDragged(const QPoint &globalPos);
    void Form_Resize() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;
    void cmdClose_Click();
    void cmdOptions_Click();
    void imgCloseOptions_Click();
    void imgNoteFromPacs_Click();
    void imgClosePrevious_Click();
    void txtAdmDiagnosis_MouseMove();
    void txtSurgical_MouseMove();
    void txtInterpretation_MouseMove(int x);
    void hideSurgicalPopUp();

    // The editing commands of the result text: the formatting bar.
    void tbrFormatting_ButtonClick(const QString &key);
    void SelectFont();
    void SelectBold();
    void SelectItalic();
    void SelectUnderline();
    void SelectColor();
    void SelectLowerCase();
    void SelectUpperCase();
    void SelectAlignLeft();
    void SelectAlignCenter();
    void SelectAlignRight();
    void SelectBullets();
    void SelectSubscript();
    void SelectSuperscript();
    void ToggleBullets();
    void Label38_DblClick();
    void lblPageNum_DblClick();
    // The bar of the window; null until the load.
    ResultAids::FormattingBar *formattingBar() const { return m_formatting.get(); }
    // Tables, pictures and files, and the line and page counter.
    void cmdInsert_Click();
    void cmdInsertImage_Click();
    void mnuSaveas_Click();
    void open_Click();
    void SelectPicture();
    void txtInterpretation_SelChange();
    // The file chosen in the last Save As or Open.
    QString LastFileName;

    // The spell check of the result text (one check at a time) and dictation
    // into it; neither changes a result the window locked.
    void Spellcheck_Click();
    void tmrStartSpell_Timer();
    void CheckSpelling();
    void cmdDictate_Click();
    void SetDictating(bool on);
    void RecoContext_Recognition(const QString &phrase);
    // The window's dictation engine, made at the first "Dictate".
    devices::Dictation &RecoContext();
    QTimer *tmrStartSpell = nullptr;
    forms::CheckBox *chkStop = nullptr;
    forms::TextBox *txtCheckWord = nullptr;
    // The patient's images in the PACS viewer, and the patient's file number of
    // the section (frmResultEntry_services.cpp).
    void cmdViewImages_Click();
    void cmdFileNum_Click();
    void cmdOk_Click();
    void CmdNewFileNo_Click();
    void Generate_NewFileNo();
    QPushButton *cmdFileNum = nullptr;
    QPushButton *CmdNewFileNo = nullptr;
    QPushButton *cmdOk = nullptr;
    // The archive's log-in panel, which no command shows.
    void cmdOkPACS_Click();
    void txtUserNamePACS_KeyPress(int &KeyAscii);
    void HidePACSLogIn();
    forms::TextBox *txtUserNamePACS = nullptr;
    forms::TextBox *txtPasswordPACS = nullptr;
    QPushButton *cmdOkPACS = nullptr;
    QPushButton *cmdCancelPACS = nullptr;
    // The archive's address the log-in panel's Ok read last.
    QString PacsAddress;

    // The film commands: "Films Used" records the request's films through the
    // film inventory dialog (mode 2; mode 1 adjusts or wastes the films of a
    // picked request), "Films Released" their release to the patient.
    void cmdFilms_Click();
    void cmdFilmsReleased_Click();
    void AdjustFilms();
    qint16 FilmAdjustOrWaste = 0;
    films::FilmSection filmSection() const;

    // Reason for editing a verified result.
    void showReasonPanel();
    void imgSaveReasonEdit_Click();
    void Image12_Click();
    void chkOthers_Click();
    void txtOtherCategory_Validate(bool &Cancel);
    void bringReasonPanelToFront();
    QString GetReasonCategory() const;
    void SetReasonCategory(const QString &flags);

    // Templates: the section's normal and coded interpretations, listed on the
    // templates panel; a chosen one becomes the result text.
    void cmdNormalTemp_Click();
    void cmdCodedTemp_Click();
    void ShowNormalTemplates();
    void ShowCodedTemplates();
    void FormatTemplateGrid();
    void PreviewTemplate();
    void ChooseTemplate();
    void grdInterpretations_KeyDown(int &KeyCode, int Shift);
    void txtInterpretSearch_Change();
    void txtInterpretSearch_KeyDown(int &KeyCode, int Shift);
    void Image8_Click();
    // Puts a stored text (apostrophes shown again) in place of the whole result
    // text as one edit, which undo takes back whole.
    void replaceResultText(const QString &storedRtf);
    // Adds a stored text after the result text, three line breaks between.
    void appendResultText(const QString &storedRtf);

    // Verified versions of the result: the versions panel and the viewer.
    void LoadVersions();
    void InitVersionsGrid();
    QString GetStoredInterpretation();
    void cmdView_Click();
    void grdVersions_DblClick();
    void cmdCloseVersion_Click();
    void cmdPrintVersion_Click();
    void pctPrevious_DblClick();
    void bringVersionsToFront();

    // The patient's previous results and the draft history of the result.
    void cmdPreviousresult_Click();
    void cmdDraftHistory_Click();
    // The window's own previous-results panel (hidden; nothing shows it).
    void ShowPrevious();
    void choosePanelSection(const QString &filter);
    void grdList_DblClick();
    void SSTab1_Click();
    void Image9_Click();
    // The section the panel lists; starts as the request's section.
    QString PanelFilter;

    // Controls. The hidden data panel.
    QWidget *Picture1 = nullptr;
    forms::TextBox *txtHospNo = nullptr;
    forms::TextBox *txtAdmNo = nullptr;
    forms::TextBox *txtTest = nullptr;
    forms::TextBox *txtTransNo = nullptr;
    forms::TextBox *txtControlNum = nullptr;
    forms::TextBox *txtTransDate = nullptr;
    forms::TextBox *txtAdmDate = nullptr;
    forms::TextBox *txtDoctorID = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    forms::TextBox *txtRadioID = nullptr;
    forms::TextBox *txtRadio = nullptr;
    forms::TextBox *txtRoomNo = nullptr;
    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    forms::TextBox *txtBirth = nullptr;
    forms::TextBox *txtAge = nullptr;
    forms::TextBox *txtTelNum = nullptr;
    forms::TextBox *txtAddress = nullptr;
    forms::TextBox *txtPayService = nullptr;
    forms::TextBox *txtInterpretationCode = nullptr;
    forms::ControlArray<forms::OptionButton> optCivil;
    forms::ControlArray<forms::OptionButton> optSex;
    forms::DatePicker *dtpResultDate = nullptr;
    QPushButton *cmdDirectPrintVerify = nullptr;
    QFrame *frmAdditionalRad = nullptr;

    // The entry panel and its header.
    QWidget *pctEntry = nullptr;
    QWidget *Picture2 = nullptr;
    QFrame *Shape1 = nullptr;
    forms::TextBox *txtPatientName = nullptr;
    forms::TextBox *txtHospitalNo = nullptr;
    forms::TextBox *txtRefPhysician = nullptr;
    forms::TextBox *txtPatientAddress = nullptr;
    forms::TextBox *txtIDNum = nullptr;
    forms::TextBox *txtRoomNum = nullptr;
    forms::TextBox *txtAgeSex = nullptr;
    forms::TextBox *txtRadiologist = nullptr;
    forms::TextBox *txtDateVerified = nullptr;
    forms::TextBox *txtTransNum = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label13 = nullptr;
    forms::ControlArray<QLabel> Label9;
    QLabel *Label45 = nullptr;
    QPushButton *cmdRadiologist = nullptr;
    forms::TextBox *txtRadioID2 = nullptr;
    forms::TextBox *txtRadio2 = nullptr;
    QPushButton *cmdRadio2 = nullptr;
    forms::TextBox *txtRadioID3 = nullptr;
    forms::TextBox *txtRadio3 = nullptr;
    QPushButton *cmdRadio3 = nullptr;
    forms::TextBox *txtRadioID4 = nullptr;
    forms::TextBox *txtRadio4 = nullptr;
    QPushButton *cmdRadio4 = nullptr;
    forms::TextBox *txtRadTech = nullptr;
    forms::TextBox *txtRadTechID = nullptr;
    QPushButton *cmdRadCode = nullptr;
    forms::TextBox *txtNumcase = nullptr;
    forms::TextBox *txtReason = nullptr;
    forms::TextBox *txtSurgical = nullptr;
    forms::TextBox *txtAdmDiagnosis = nullptr;
    forms::DatePicker *dtpExamDate = nullptr;
    QPushButton *imgNoteFromPacs = nullptr;
    QFrame *fraFilenum = nullptr;
    forms::TextBox *txtFileNo = nullptr;
    QLabel *lblLineBreaks = nullptr;
    QLabel *Label38 = nullptr;
    QLabel *lblPageNum = nullptr;
    forms::CommonDialog *dlgtxtInterpretation = nullptr;
    forms::CommonDialog *dlgRTBEditor = nullptr;
    asRuler1 *asRuler11 = nullptr;
    QToolBar *tbrFormatting = nullptr;
    QWidget *picInfo = nullptr;
    richtext::RichTextBox *txtInterpretation = nullptr;
    richtext::RichTextBox *txtPreInterpret = nullptr;
    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;

    // The button panel.
    QWidget *pctButtons = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdSaveVerify = nullptr;
    QPushButton *cmdPrintVerify = nullptr;
    QPushButton *cmdPrint1 = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdViewImages = nullptr;
    QPushButton *cmdPreviousresult = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdDictate = nullptr;
    QPushButton *cmdInsert = nullptr;
    QPushButton *cmdInsertImage = nullptr;
    QPushButton *Spellcheck = nullptr;
    QPushButton *cmdCoded = nullptr;
    QPushButton *cmdCodedTemp = nullptr;
    QPushButton *cmdNormalTemp = nullptr;
    QPushButton *cmdDraftHistory = nullptr;
    QPushButton *cmdFilms = nullptr;
    QPushButton *cmdFilmsReleased = nullptr;
    QPushButton *cmdOptions = nullptr;

    // Floating panels.
    QFrame *pctDoctors = nullptr;
    QLabel *lblDoctors = nullptr;
    forms::FlexGrid *grdDoctors = nullptr;
    QPushButton *Image7 = nullptr;
    QFrame *pctOptions = nullptr;
    QPushButton *imgCloseOptions = nullptr;
    QFrame *pctFingerPrint = nullptr;
    QPushButton *Image1 = nullptr;
    QFrame *pctDiagnosis = nullptr;
    forms::TextBox *txtDiagnosis = nullptr;
    QFrame *pctToolTip = nullptr;
    forms::TextBox *txtSurgicalToolTip = nullptr;
    QFrame *pctPrevious = nullptr;
    QLabel *Label27 = nullptr;
    forms::FlexGrid *grdVersions = nullptr;
    QPushButton *imgClosePrevious = nullptr;
    QFrame *pctResultVersion = nullptr;
    forms::TextBox *txtVerifier = nullptr;
    forms::TextBox *txtDateVerification = nullptr;
    richtext::RichTextBox *txtPrevResult = nullptr;
    QPushButton *cmdCloseVersion = nullptr;
    QPushButton *cmdPrintVersion = nullptr;
    QPushButton *cmdSupplies = nullptr;
    QFrame *picSupplies = nullptr;
    QLabel *Label43 = nullptr;
    QPushButton *Image11 = nullptr;
    forms::FlexGrid *grdSupplies = nullptr;
    forms::TextBox *txtEntry = nullptr;
    forms::TextBox *txtRevenueID = nullptr;
    QFrame *pctInterpretations = nullptr;
    QLabel *Label33 = nullptr;
    QLabel *Label34 = nullptr;
    forms::TextBox *txtInterpretSearch = nullptr;
    forms::FlexGrid *grdInterpretations = nullptr;
    richtext::RichTextBox *txtInterpretPreview = nullptr;
    QPushButton *Image8 = nullptr;
    QFrame *picPACSLogIn = nullptr;
    QFrame *pctPreviousResults = nullptr;
    QWidget *Picture5 = nullptr;
    forms::OptionButton *optAll = nullptr;
    forms::OptionButton *optXR = nullptr;
    forms::OptionButton *optCT = nullptr;
    forms::OptionButton *optUS = nullptr;
    forms::OptionButton *OptMRI = nullptr;
    forms::OptionButton *optMammo = nullptr;
    forms::OptionButton *optWC = nullptr;
    forms::OptionButton *optNU = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QFrame *fraList = nullptr;
    forms::FlexGrid *grdList = nullptr;
    richtext::RichTextBox *txtViewPrevInterpret = nullptr;
    forms::TextBox *txtResultDate1 = nullptr;
    QLabel *lblReader1 = nullptr;
    QFrame *frmOLDFiles = nullptr;
    QPushButton *Image9 = nullptr;

    // The reason panel.
    QFrame *pctReasonEdit = nullptr;
    QLabel *Label44 = nullptr;
    forms::ControlArray<forms::CheckBox> chkClassification;
    forms::CheckBox *chkOthers = nullptr;
    forms::TextBox *txtOtherCategory = nullptr;
    QLabel *Label26 = nullptr;
    forms::TextBox *txtReasonEdit = nullptr;
    QPushButton *imgSaveReasonEdit = nullptr;
    QPushButton *Image12 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildDataPanel();
    QWidget *buildHeader();
    QWidget *buildButtons();
    void buildFloatingPanels();
    void buildReasonPanel();
    void buildTemplatesPanel();
    void buildVersionPanels();
    void buildPreviousResultsPanel();
    void wireHistoryEvents();
    void insertStoredText(QTextCursor &at, int lineBreaks, const QString &storedRtf);
    void showVersion(const QString &version);
    void closeVersionViewer();
    QString sexLetter() const;
    void wireEvents();
    void wireFilmEvents();
    void createEditingAids();
    void buildSpellingControls();

    void loadSavedResult(const QString &hospNum);
    void applyCivilStatus(const QString &code);
    void applySex(const QString &sex);
    void loadPatient(const QString &hospNum, const QString &idNum, const QString &exam);
    void applyLoadStates();
    void applyPresentation();
    void openReadOnly();
    void lockEditingAids();
    void placePanels();
    void pickDoctor(int entry);
    void showStaffList();
    void takeStaffRow();
    // The staff list is shown for the text now in the technologist's box.
    bool staffListOpen() const;
    // The text the staff list was searched with.
    QString m_staffSearched;
    // Started when a click on the staff list took a row.
    QElapsedTimer m_staffPickedByClick;
    bool saveFailed(const std::exception_ptr &error, bool first);
    bool saveByStatus();
    bool examDateGiven();
    void clearUnnamedStaff();
    QString auditText(const QString &action) const;
    QString verificationSubject() const;
    QString trailText(const QString &action, const QString &requestWord) const;
    bool confirmDraftOverSaved();
    bool draftStaffAtDovran();
    void logAudit(const QString &text);
    void logTrail(const QString &text);
    void printVerified();
    void printDirectVerified();
    bool doctorRuleHolds(const QString &verifier);
    void finishDirectPrintVerify();
    bool discardApproved();
    bool readingSettledAtSessionEnd();
    bool saveDraft();
    bool askDiscard();
    // The one answer to "changed?" for Draft, Verify, Close, Preview and the
    // session's end: the reading (its words or its formatting) or another
    // field a save writes (the people named on it, the exam and result dates,
    // the file and case numbers) differs from the load or the last save.
    bool changedSinceSave() const;
    void markTextSaved();
    // The fields other than the reading that a save writes, as the window
    // shows them.
    QString savedFieldsSignature() const;
    // Those fields as loaded or last saved.
    QString m_savedFields;
    void closeViewer();
    void clearOngoingMarker();
    void buildServices();
    void buildPacsLogIn();
    ResultAids::PacsExam pacsExam() const;
    chargeentry::FileNumberOwner fileNumberOwner() const;
    bool proposeFileNumber();
    // Written in the next save's transaction (the supplies of a first
    // verification); empty otherwise.
    std::function<void()> m_alsoWrite;
    // The number "*New" put into the file-number box last.
    QString m_generatedFileNo;

    QString m_requestNum;
    QString m_revenueID;
    QString m_gtype;
    QString m_hospNum;
    QString m_status;
    QString m_procedureDate;
    LoadOutcome m_loadOutcome = LoadOutcome::Failed;
    bool m_additionalRad = false;
    QPointer<QWidget> m_dragged;
    // Set while the load shows stored text, whose apostrophes stay as shown.
    bool m_showingStoredText = false;
    // The size of a stored result too large to be read; 0 for one that was read.
    qsizetype m_storedSize = 0;
    // Set while the reason panel shows the reason of a viewed version: closing
    // the viewer empties it, so a later verification asks its own reason.
    bool m_reasonFromVersion = false;
    // The result text (RTF) as loaded or last saved, for the question before
    // typed text is thrown away.
    QString m_savedRtf;
    // The employee whose window this is: the ongoing marker it releases.
    QString m_openedBy;
    // The administrator who signed in for the command under way; each command
    // starts without one.
    QString m_overrideSignedIn;
    // Asks for the administrator's sign-in when the section wants one; false
    // when it was refused. The one who signed in acts for the command.
    bool overrideSignedIn();
    // The command the reason panel's Save goes on with.
    enum class ReasonFor { Verification, DirectPrintVerify };
    ReasonFor m_reasonFor = ReasonFor::Verification;
    std::unique_ptr<chargeentry::BuildSupplies> m_supplies;
    std::unique_ptr<chargeentry::SupplyEditor> m_supplyEditor;
    void buildSuppliesPanel();
    std::unique_ptr<ResultAids::FormattingBar> m_formatting;
    std::unique_ptr<clsRTFtable> m_table;
    std::unique_ptr<ResultAids::PageCounter> m_counter;
    std::unique_ptr<devices::Dictation> m_recoContext;
    bool m_dictating = false;
    bool m_spellChecking = false;
};

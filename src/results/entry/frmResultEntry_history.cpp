// frmResultEntry: the templates panel, the verified versions with their viewer,
// the previous results and draft history, and the window's own hidden
// previous-results panel.
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/ResultHistory.h"
#include "results/aids/frmPrevious.h"
#include "results/entry/ResultText.h"
#include "results/entry/StoredReading.h"
#include "results/entry/frmResultEntry.h"
#include "results/printing/ResultPrintCommands.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/UserRights.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Shared by the two template lists, so runHandler is given the same error box, with a lone OK
// button, for both.
const forms::ErrorBox kPlainError{{}, {}, forms::vbOKOnly, QString()};

// The position is relative to the panel's parent, so the panel should be a direct child of the
// window. In a window 1000 wide, a panel 400 wide starts at 500 - 200 = 300.
void centreOn(QWidget *panel, const QWidget &window)
{
    panel->move(window.width() / 2 - panel->width() / 2, window.height() / 2 - panel->height() / 2);
}

} // namespace

void frmResultEntry::wireHistoryEvents()
{
    on(cmdNormalTemp, &QPushButton::clicked, &frmResultEntry::cmdNormalTemp_Click);
    on(cmdCodedTemp, &QPushButton::clicked, &frmResultEntry::cmdCodedTemp_Click);
    on(grdInterpretations, &forms::FlexGrid::Click, &frmResultEntry::PreviewTemplate);
    on(grdInterpretations, &forms::FlexGrid::DblClick, &frmResultEntry::ChooseTemplate);
    on(grdInterpretations, &forms::FlexGrid::KeyDown, &frmResultEntry::grdInterpretations_KeyDown);
    on(txtInterpretSearch, &forms::TextBox::Change, &frmResultEntry::txtInterpretSearch_Change);
    on(txtInterpretSearch, &forms::TextBox::KeyDown, &frmResultEntry::txtInterpretSearch_KeyDown);
    on(Image8, &QPushButton::clicked, &frmResultEntry::Image8_Click);

    on(cmdView, &QPushButton::clicked, &frmResultEntry::cmdView_Click);
    on(grdVersions, &forms::FlexGrid::DblClick, &frmResultEntry::grdVersions_DblClick);
    on(grdVersions, &forms::FlexGrid::Click, &frmResultEntry::bringVersionsToFront);
    on(cmdCloseVersion, &QPushButton::clicked, &frmResultEntry::cmdCloseVersion_Click);
    on(cmdPrintVersion, &QPushButton::clicked, &frmResultEntry::cmdPrintVersion_Click);
    on(imgClosePrevious, &QPushButton::clicked, &frmResultEntry::imgClosePrevious_Click);

    on(cmdPreviousresult, &QPushButton::clicked, &frmResultEntry::cmdPreviousresult_Click);
    on(cmdDraftHistory, &QPushButton::clicked, &frmResultEntry::cmdDraftHistory_Click);
    // Each option stands beside the section code it filters the previous results by. The empty
    // code of optAll names no section.
    const std::pair<forms::OptionButton *, QString> sections[] = {
        {optAll, QString()},
        {optXR, u"XR"_s},
        {optCT, u"CT"_s},
        {optUS, u"US"_s},
        {OptMRI, u"MI"_s},
        {optMammo, u"MM"_s},
        {optWC, u"WC"_s},
        {optNU, u"NU"_s},
    };
    for (const auto &[option, filter] : sections) {
        // The option and its code are captured by value, because the table is local and is gone
        // when the click arrives.
        on(option, &forms::OptionButton::Click, [this, option, filter] {
            QString chosen = filter;
            // This site uses its own codes for two sections. The site is tested at the click, not
            // at the wiring, so gSiteCode need not be set when the window is wired.
            if (gSiteCode == u"DOVRAN"_s && option == OptMRI) {
                chosen = u"MS"_s;
            } else if (gSiteCode == u"DOVRAN"_s && option == optMammo) {
                chosen = u"MG"_s;
            }
            choosePanelSection(chosen);
        });
    }
    // Qt sends currentChanged for a change made by code as well as by the user, so setCurrentIndex
    // in the methods below also ends in ShowPrevious.
    on(SSTab1, &QTabWidget::currentChanged, [this](int) { SSTab1_Click(); });
    on(grdList, &forms::FlexGrid::DblClick, &frmResultEntry::grdList_DblClick);
    on(Image9, &QPushButton::clicked, &frmResultEntry::Image9_Click);
}

// Templates

QString frmResultEntry::sexLetter() const
{
    // With neither option on, the answer is F. The template queries below all filter by this
    // letter.
    return optSex(0).Value() ? u"M"_s : u"F"_s;
}

void frmResultEntry::cmdNormalTemp_Click()
{
    ShowNormalTemplates();
}

void frmResultEntry::cmdCodedTemp_Click()
{
    ShowCodedTemplates();
}

// The number of matches decides what happens: none leaves the window as it was, one is written
// into the result at once, and several open the panel for a choice. A locked result stops it
// before the query.
void frmResultEntry::ShowNormalTemplates()
{
    runHandler(
        [this] {
            if (resultLocked()) {
                return;
            }
            const auto rows = ResultTemplates::NormalTemplates(appDb(),
                                                               m_revenueID,
                                                               txtInterpretSearch->Text().trimmed(),
                                                               txtRadioID->Text().trimmed(),
                                                               sexLetter());
            if (rows.size() == 1) {
                // One match goes straight in, and counts as the text to alter.
                replaceResultText(rows.first()[u"Interpretation"_s].toText());
                // Read back from the box after the insertion, so it holds the text as the box
                // gives it, not the stored form from the row.
                LoadedResultText = txtInterpretation->Text();
            } else if (rows.size() > 1) {
                grdInterpretations->bind(rows);
                FormatTemplateGrid();
                // Set after the common formatting, so that this width is the one applied last.
                grdInterpretations->setColWidth(3, 4500);
                Label33->setText(u"Coded Interpretations/Templates - NORMAL"_s);
                centreOn(pctInterpretations, *this);
                pctInterpretations->show();
                pctInterpretations->raise();
            }
        },
        kPlainError);
}

// Unlike the normal list, this one also filters by the request's exam and opens the panel however
// many rows come back. Even a single match waits for the user to choose it.
void frmResultEntry::ShowCodedTemplates()
{
    runHandler(
        [this] {
            if (resultLocked()) {
                return;
            }
            grdInterpretations->bind(
                ResultTemplates::CodedTemplates(appDb(),
                                                m_revenueID,
                                                txtInterpretSearch->Text().trimmed(),
                                                RequestExamID.trimmed(),
                                                txtRadioID->Text().trimmed(),
                                                sexLetter()));
            FormatTemplateGrid();
            Label33->setText(u"Coded Interpretations/Templates"_s);
            pctInterpretations->show();
            centreOn(pctInterpretations, *this);
            pctInterpretations->raise();
        },
        kPlainError);
}

void frmResultEntry::FormatTemplateGrid()
{
    ResultTemplates::FormatTemplateList(*grdInterpretations);
}

// Shows the current template without touching the result. Row 0 is the heading, and the template
// code is in column 2, hence the need for three columns. If no text is found for the code, the
// preview keeps what it showed before.
void frmResultEntry::PreviewTemplate()
{
    const int row = grdInterpretations->Row();
    if (row == 0 || grdInterpretations->Cols() < 3) {
        return;
    }
    const auto text = ResultTemplates::TemplateText(
        appDb(), grdInterpretations->TextMatrix(row, 2), m_revenueID);
    if (text) {
        ResultEntry::showStoredReading(*txtInterpretPreview, ResultText::unescapeRtf(*text));
    }
}

// Puts the current template in place of the whole result text. On the heading row it says so and
// leaves the panel open; otherwise the panel closes, even when no text was found for the code.
void frmResultEntry::ChooseTemplate()
{
    const int row = grdInterpretations->Row();
    if (row == 0) {
        forms::MsgBox(u"No selected data"_s, forms::vbOKOnly);
        return;
    }
    const QString code
        = grdInterpretations->Cols() > 2 ? grdInterpretations->TextMatrix(row, 2) : QString();
    if (const auto text = ResultTemplates::TemplateText(appDb(), code, m_revenueID)) {
        // The text is passed on as stored, because insertStoredText undoes the escaping itself.
        // Doing it here too would apply it twice.
        replaceResultText(*text);
    }
    pctInterpretations->hide();
}

void frmResultEntry::grdInterpretations_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == forms::vbKeyReturn) {
        ChooseTemplate();
    } else if (KeyCode == forms::vbKeyUp && Shift == forms::vbShiftMask) {
        // Shift with Up must be tested before plain Up, or the branch below would take it as a
        // move in the list. It is the way back from the Down key in txtInterpretSearch.
        txtInterpretSearch->setFocus();
    } else if (KeyCode == forms::vbKeyUp || KeyCode == forms::vbKeyDown) {
        PreviewTemplate();
    }
}

void frmResultEntry::txtInterpretSearch_Change()
{
    // Typing always lists the coded templates, whichever list the panel shows.
    grdInterpretations->bind(ResultTemplates::CodedTemplates(appDb(),
                                                             m_revenueID,
                                                             txtInterpretSearch->Text().trimmed(),
                                                             RequestExamID.trimmed(),
                                                             txtRadioID->Text().trimmed(),
                                                             sexLetter()));
}

// Down moves into the list, where Shift with Up returns here, so a template can be searched for
// and chosen from the keyboard.
void frmResultEntry::txtInterpretSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyDown) {
        grdInterpretations->setFocus();
    } else if (KeyCode == forms::vbKeyEscape) {
        pctInterpretations->hide();
    }
}

void frmResultEntry::Image8_Click()
{
    pctInterpretations->hide();
}

// The cursor selects the whole document, so the insertion removes the old text first. Both happen
// in one edit, and a single undo brings the old text back.
void frmResultEntry::replaceResultText(const QString &storedRtf)
{
    QTextCursor all(txtInterpretation->document());
    all.select(QTextCursor::Document);
    insertStoredText(all, 0, storedRtf);
}

// The cursor has no selection, so nothing is removed. Three breaks after the last paragraph leave
// two empty paragraphs between the old text and the new.
void frmResultEntry::appendResultText(const QString &storedRtf)
{
    QTextCursor end(txtInterpretation->document());
    end.movePosition(QTextCursor::End);
    insertStoredText(end, 3, storedRtf);
}

// The stored text, apostrophes shown again, in place of the cursor's selection
// after the given number of line breaks, as one edit; a text that cannot be
// read, or a locked result text, leaves the box as it was.
void frmResultEntry::insertStoredText(QTextCursor &at, int lineBreaks, const QString &storedRtf)
{
    if (resultLocked()) {
        return;
    }
    const QString rtf = ResultText::unescapeRtf(storedRtf);
    // Up for the whole edit and lowered on both ways out. A new exit from this method must lower
    // it too, or later typing would still run with it set.
    m_showingStoredText = true;
    // Groups the removal, the breaks and the new text into one undo step. The failure path depends
    // on this, since it calls undo just once.
    at.beginEditBlock();
    at.removeSelectedText();
    for (int i = 0; i < lineBreaks; ++i) {
        at.insertBlock();
    }
    // setSelRTF writes at the box's own cursor, which is separate from the one passed in, so the
    // box must take over the position reached after the breaks.
    txtInterpretation->setTextCursor(at);
    try {
        txtInterpretation->setSelRTF(rtf);
    } catch (...) {
        // The block has to be closed before the undo, so that the undo takes back the whole group.
        // The error is then thrown on for the caller to report.
        at.endEditBlock();
        m_showingStoredText = false;
        txtInterpretation->undo();
        throw;
    }
    at.endEditBlock();
    m_showingStoredText = false;
}

// Verified versions

void frmResultEntry::LoadVersions()
{
    // Listed by the window's own section form and request number. ReadVersion is given the same
    // pair, so a version picked from this list can be found again.
    const auto versions = ResultVersions::ListVersions(appDb(), Setup.sectionForm, m_requestNum);
    if (versions.isEmpty()) {
        InitVersionsGrid();
        cmdView->setEnabled(false);
        return;
    }
    forms::FlexGrid &g = *grdVersions;
    g.setCols(4);
    // One row more than the versions, for the headings: three versions need four rows, and the
    // version at index 0 goes to row 1.
    g.setRows(1 + int(versions.size()));
    g.setRowTexts(0, {QString(), u"Version"_s, u"Verify Date"_s, u"Verified By"_s});
    for (int i = 0; i < versions.size(); ++i) {
        const auto &v = versions.at(i);
        g.setRowTexts(i + 1, {QString(), v.version, v.verified, v.verifier});
    }
    g.setRow(1);
    g.setCol(1);
    InitVersionsGrid();
    // A verification that adds the first version opens the list at once.
    cmdView->setEnabled(true);
}

// Works on up to four columns but never beyond those the grid has, so it can also run before
// LoadVersions has set the grid up.
void frmResultEntry::InitVersionsGrid()
{
    const int widths[] = {50, 700, 2000, 2500};
    for (int col = 0; col < 4 && col < grdVersions->Cols(); ++col) {
        grdVersions->setColWidth(col, widths[col]);
    }
}

// Returns the stored text of the first row with its escaping still in place, or an empty text when
// there is no row.
QString frmResultEntry::GetStoredInterpretation()
{
    const auto rows = appDb().call(u"RADIOLOGY..spRadio_InquiryInterpret"_s,
                                   {m_gtype, txtTransNo->Text().trimmed(), txtHospNo->Text()});
    return rows.isEmpty() ? QString() : rows.first()[u"Interpretation"_s].toText();
}

// Opens or closes the list of versions. isHidden asks whether the panel itself was hidden, so the
// answer does not depend on the window being on screen.
void frmResultEntry::cmdView_Click()
{
    if (pctPrevious->isHidden()) {
        // The button's place is translated into window coordinates to line up the left edges. The
        // list then stands on top of the button bar: with the bar at 600 and a list 200 high, its
        // top is 400.
        const QPoint at = cmdView->mapTo(this, QPoint(0, 0));
        pctPrevious->move(at.x(), pctButtons->y() - pctPrevious->height());
        pctPrevious->show();
        pctPrevious->raise();
        cmdView->setText(u"Hide Versions"_s);
    } else {
        imgClosePrevious_Click();
    }
}

void frmResultEntry::bringVersionsToFront()
{
    pctPrevious->raise();
}

// Column 1 holds the version number that LoadVersions wrote there, and that number is the key
// showVersion reads by.
void frmResultEntry::grdVersions_DblClick()
{
    const int row = grdVersions->Row();
    showVersion(grdVersions->Cols() > 1 ? grdVersions->TextMatrix(row, 1) : QString());
}

// Opens a version in the viewer and borrows the reason panel to show the reason saved with it. The
// panel's two images are hidden and the panel disabled, so the reason can be read but not changed.
// The editor and the button bar are disabled while the version is shown.
void frmResultEntry::showVersion(const QString &version)
{
    bringVersionsToFront();
    if (const auto v
        = ResultVersions::ReadVersion(appDb(), Setup.sectionForm, m_requestNum, version)) {
        txtVerifier->setText(v->resident);
        txtDateVerification->setText(v->verifyDate);
        ResultEntry::showStoredReading(*txtPrevResult, ResultText::unescapeRtf(v->interpretation));
        txtReasonEdit->setText(v->reason);
        SetReasonCategory(v->reasonCategory);
        // Tells closeVersionViewer that the reason and the categories belong to a version and must
        // be cleared on closing.
        m_reasonFromVersion = true;
        ShownVersion = version;
    } else {
        forms::MsgBox(u"No data selected."_s);
    }
    Image12->hide();
    imgSaveReasonEdit->hide();
    const int left = width() / 2 - pctResultVersion->width() / 2;
    // Places the viewer above the middle and leaves room for the list. With a window 900 high, a
    // viewer of 300 and a list of 150, the top is 450 - 200 - 150 = 100, and the reason panel
    // follows directly below at 400.
    const int top = int(height() / 2.0 - pctResultVersion->height() / 1.5) - pctPrevious->height();
    pctResultVersion->move(left, top);
    pctReasonEdit->move(width() / 2 - pctReasonEdit->width() / 2, top + pctResultVersion->height());
    pctResultVersion->show();
    pctResultVersion->raise();
    pctReasonEdit->show();
    pctReasonEdit->raise();
    // The disabled state also has a meaning for imgClosePrevious_Click, which takes an enabled
    // reason panel without the viewer as a verification waiting for its reason.
    pctReasonEdit->setEnabled(false);
    pctEntry->setEnabled(false);
    pctButtons->setEnabled(false);
}

// The viewer's reason and categories were the version's: they go with it, and
// the reason panel is the reason entry's again.
void frmResultEntry::closeVersionViewer()
{
    Image12->show();
    imgSaveReasonEdit->show();
    pctResultVersion->hide();
    pctReasonEdit->hide();
    pctReasonEdit->setEnabled(true);
    // Cleared only when a version filled them, so a reason the user has typed survives a close
    // with no version shown.
    if (m_reasonFromVersion) {
        m_reasonFromVersion = false;
        txtReasonEdit->clear();
        // Goes by the indexes the control array reports instead of counting from 0, so it does not
        // depend on their being consecutive.
        for (const int i : chkClassification.indexes()) {
            chkClassification(i).setValue(0);
        }
    }
}

// The version open in the viewer on paper: its own text, under its number,
// whatever the result says now.
void frmResultEntry::cmdPrintVersion_Click()
{
    VerifierID.clear();
    // Read again by the number showVersion kept, not taken from the viewer's box, so the print
    // starts from the stored text.
    const auto shown
        = ResultVersions::ReadVersion(appDb(), Setup.sectionForm, m_requestNum, ShownVersion);
    if (!shown) {
        forms::MsgBox(u"No data selected."_s);
        return;
    }
    // The other print values are the window's present ones; the interpretation alone is replaced
    // by the version's.
    auto v = printValues();
    v.interpretationRtf = ResultText::unescapeRtf(shown->interpretation);
    ResultPrinting::cmdPrintVersion_Click(appDb(), v, printOptions());
}

// Closes the viewer but leaves the list open, so another version can be picked. The editor and the
// buttons stay disabled until the list is closed as well.
void frmResultEntry::cmdCloseVersion_Click()
{
    closeVersionViewer();
    txtPrevResult->clear();
    cmdView->setText(u"Show Versions"_s);
}

void frmResultEntry::imgClosePrevious_Click()
{
    // A verification waiting for its reason keeps its panel, and the editor
    // and the buttons wait with it.
    const bool reasonAsked = pctResultVersion->isHidden() && pctReasonEdit->isVisibleTo(this)
                             && pctReasonEdit->isEnabled();
    pctPrevious->hide();
    ShownVersion.clear();
    cmdView->setText(u"View Versions"_s);
    // Must leave before closeVersionViewer, which would hide the reason panel the verification is
    // waiting on. The state was read before anything was hidden, so hiding the list does not
    // affect it.
    if (reasonAsked) {
        return;
    }
    closeVersionViewer();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
}

// However the panel is hidden, the viewer goes with it and the editor and the
// buttons come back: a version opened and closed with the viewer's Close leaves
// them disabled until then.
void frmResultEntry::pctPrevious_DblClick()
{
    imgClosePrevious_Click();
}

// Previous results and draft history

void frmResultEntry::cmdPreviousresult_Click()
{
    if (!ModFunc::PreviousResultsAllowed()) {
        return;
    }
    forms::Form &shared = forms::defaultInstance(u"frmPrevious"_s, nullptr);
    // The default instance is shared under its name and comes back as a plain form. The cast is
    // needed to reach openFor, which passes it this window's patient.
    if (auto *previous = qobject_cast<frmPrevious *>(&shared)) {
        previous->openFor(txtHospNo->Text(), txtPatientName->Text());
    } else {
        shared.showModeless();
    }
}

// Hands the modal window its inputs by name. The section comes from this window's own fields and
// the patient from its boxes, so LoadNewLayout must have filled the name.
void frmResultEntry::cmdDraftHistory_Click()
{
    forms::showWindowModal(u"frmResultHistory"_s,
                           {{u"HospNum"_s, txtHospNo->Text()},
                            {u"PatientName"_s, txtPatientName->Text()},
                            {u"DraftVerified"_s, u"Draft "_s},
                            {u"RequestNum"_s, txtTransNo->Text()},
                            {u"SectionType"_s, m_gtype},
                            {u"RevenueID"_s, m_revenueID}});
}

// The window's own previous-results panel

void frmResultEntry::choosePanelSection(const QString &filter)
{
    // Set before the tab changes, because that change lists the results at once and would
    // otherwise use the old filter.
    PanelFilter = filter;
    SSTab1->setCurrentIndex(0);
    frmOLDFiles->hide();
    // Still needed after the tab change: when the first tab was already current, Qt sends no
    // signal and this call alone lists the results for the new filter.
    ShowPrevious();
}

void frmResultEntry::SSTab1_Click()
{
    ShowPrevious();
}

// Lists the patient's earlier results for the chosen section. Without the right to see them, the
// grid is emptied and its frame disabled before any query is made. It searches by txtHospitalNo,
// so LoadNewLayout must have run first.
void frmResultEntry::ShowPrevious()
{
    if (!ModFunc::PreviousResultsAllowed()) {
        grdList->Clear();
        fraList->setEnabled(false);
        return;
    }
    const auto rows = PreviousResults::ListPrevious(appDb(), PanelFilter, txtHospitalNo->Text());
    if (!rows.isEmpty()) {
        grdList->bind(rows);
        fraList->setEnabled(true);
    } else {
        grdList->Clear();
        forms::MsgBox(u"No data found!"_s);
        SSTab1->setTabEnabled(1, false);
        fraList->setEnabled(false);
    }
    // Columns 0 and 5 to 7 get a width of 1, which keeps their values in the grid for TextMatrix
    // while leaving them practically out of sight.
    const int widths[] = {1, 1500, 1500, 1000, 4000, 1, 1, 1};
    for (int col = 0; col < 8 && col < grdList->Cols(); ++col) {
        grdList->setColWidth(col, widths[col]);
    }
    forms::defaultInstance(u"frmPrevious"_s, nullptr).showModeless();
}

// Opens the result on the current row: it takes the key and the reader from the row, moves to the
// second tab, then reads the detail by that key and shows its text. The right is checked again
// here, apart from the check made when listing.
void frmResultEntry::grdList_DblClick()
{
    if (!ModFunc::PreviousResultsAllowed()) {
        return;
    }
    // The row is read before the tab changes: the change lists the results
    // again, which makes the first row current.
    const auto cell = [this](int col) {
        return col < grdList->Cols() ? grdList->TextMatrix(grdList->Row(), col) : QString();
    };
    const QString key = cell(PreviousResults::kKeyColumn);
    QString reader = cell(PreviousResults::kReaderColumn);
    SSTab1->setCurrentIndex(1);
    // The shared search helper may be absent, hence the test before its use. The label is written
    // only when the reader is found; otherwise it keeps its earlier name.
    if (gCodeSearch && gCodeSearch->SearchListing(reader, 1)) {
        const auto &d = gCodeSearch->DoctorRecord;
        lblReader1->setText(u"DR. "_s + d.FirstName + u' ' + d.MiddleName + u' ' + d.LastName);
    }
    // Uses the same section filter and patient as the list, narrowed to one result by the key read
    // before the tab changed.
    const auto rows = PreviousResults::PreviousDetail(
        appDb(), PanelFilter, txtHospitalNo->Text(), QString(), key);
    if (rows.isEmpty()) {
        grdList->Clear();
        SSTab1->setTabEnabled(1, false);
        fraList->setEnabled(false);
        return;
    }
    // The detail rows take the place of the list in the same grid. The next ShowPrevious puts the
    // list back.
    grdList->bind(rows);
    ResultEntry::showStoredReading(*txtViewPrevInterpret,
                                   PreviousResults::shownReading(rows),
                                   u"Its words show when the result is opened."_s);
    txtResultDate1->setText(rows.first()[u"Resultdate"_s].toText());
    fraList->setEnabled(true);
}

// Hides the panel without clearing it, so the section filter and the rows are still there when it
// is shown again.
void frmResultEntry::Image9_Click()
{
    pctPreviousResults->hide();
}

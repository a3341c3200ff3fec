/*
 * Finds coded interpretations of the current section, previews the row moved to and can add the
 * chosen one to a result window. SearchList fills the grid from the search box, the radiologist
 * and two hidden labels set by the opener; moving in the grid copies the row's description to the
 * box and refreshes the preview. Because the box is both typed in and written by code, m_typing
 * tells the two apart. The hidden lblIndicator decides whether Select writes the text anywhere, so
 * the opener must set it beforehand.
 */
#include "results/aids/frmSearchInterpret.h"

#include "data/InputHelpers.h"
#include "lookups/clsRadiologist.h"
#include "platform/db/Connection.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/ResultHistory.h"
#include "results/entry/ResultText.h"
#include "results/entry/StoredReading.h"
#include "results/entry/frmResultEntry.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The role an opener puts in lblIndicator to have Select write into a result window. With another
// value Select just closes the window.
const QString kRetrieve = u"frmRetrieve"_s;

// Names a control and hands back the same pointer with its own type, so that creating, naming and
// storing it fit in one statement.
template <class T> T *namedControl(T *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

frmSearchInterpret::frmSearchInterpret(QWidget *parent)
    : Form(parent)
{
    setCaption(u"Search List"_s);
    // Creates the controls, so it must come before the connections below, which use their
    // pointers.
    buildLayout();
    on(txtSearchStr, &forms::TextBox::KeyPress, &frmSearchInterpret::txtSearchStr_KeyPress);
    on(txtSearchStr, &forms::TextBox::KeyDown, &frmSearchInterpret::txtSearchStr_KeyDown);
    on(txtSearchStr, &forms::TextBox::Change, &frmSearchInterpret::txtSearchStr_Change);
    on(txtSearchStr, &forms::TextBox::GotFocus, &frmSearchInterpret::txtSearchStr_GotFocus);
    on(grdDispWindow,
       &forms::FlexGrid::RowColChange,
       &frmSearchInterpret::grdDispWindow_RowColChange);
    on(grdDispWindow, &forms::FlexGrid::KeyDown, &frmSearchInterpret::grdDispWindow_KeyDown);
    on(grdDispWindow, &forms::FlexGrid::DblClick, &frmSearchInterpret::grdDispWindow_DblClick);
    on(chkViewAll, &forms::CheckBox::Click, &frmSearchInterpret::chkViewAll_Click);
    on(chkAutoSearch, &forms::CheckBox::Click, &frmSearchInterpret::chkAutoSearch_Click);
    on(cmdRadio, &QPushButton::clicked, &frmSearchInterpret::cmdRadio_Click);
    on(cmdSelect, &QPushButton::clicked, &frmSearchInterpret::cmdSelect_Click);
    on(cmdCancel, &QPushButton::clicked, &frmSearchInterpret::cmdCancel_Click);
}

void frmSearchInterpret::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    auto *band = namedControl(new QFrame(this), u"imgTitle"_s);
    forms::colorscheme::markBand(band);
    auto *bandLayout = new QVBoxLayout(band);
    lblHospital = namedControl(new QLabel(u"#Hospital#"_s, band), u"lblHospital"_s);
    lblSTitle = namedControl(new QLabel(u"Products"_s, band), u"lblSTitle"_s);
    lblTitle = namedControl(new QLabel(u"Products "_s, band), u"lblTitle"_s);
    bandLayout->addWidget(lblHospital);
    bandLayout->addWidget(lblSTitle);
    bandLayout->addWidget(lblTitle);
    outer->addWidget(band);

    auto *filters = new QGridLayout;
    Label9 = namedControl(new QLabel(u"Radiologist :"_s, this), u"Label9"_s);
    txtRadioID = namedControl(new forms::TextBox(this), u"txtRadioID"_s);
    txtRadio = namedControl(new forms::TextBox(this), u"txtRadio"_s);
    cmdRadio = namedControl(new QPushButton(u"..."_s, this), u"cmdRadio"_s);
    txtSearchStr = namedControl(new forms::TextBox(this), u"txtSearchStr"_s);
    chkAutoSearch = namedControl(new forms::CheckBox(u"AutoSearch"_s, this), u"chkAutoSearch"_s);
    chkViewAll = namedControl(new forms::CheckBox(u"View All"_s, this), u"chkViewAll"_s);
    filters->addWidget(Label9, 0, 0);
    filters->addWidget(txtRadioID, 0, 1);
    filters->addWidget(txtRadio, 0, 2);
    filters->addWidget(cmdRadio, 0, 3);
    filters->addWidget(txtSearchStr, 1, 0, 1, 3);
    filters->addWidget(chkAutoSearch, 1, 3);
    filters->addWidget(chkViewAll, 1, 4);
    outer->addLayout(filters);

    auto *body = new QHBoxLayout;
    fraDispWinFrame = namedControl(new QFrame(this), u"fraDispWinFrame"_s);
    fraDispWinFrame->setFrameShape(QFrame::Box);
    auto *list = new QVBoxLayout(fraDispWinFrame);
    list->addWidget(new QLabel(u"Records List"_s, fraDispWinFrame));
    grdDispWindow = namedControl(new forms::FlexGrid(fraDispWinFrame), u"grdDispWindow"_s);
    list->addWidget(grdDispWindow, 1);
    auto *total = new QHBoxLayout;
    lblTotalCap = namedControl(new QLabel(u"Total Records:"_s, fraDispWinFrame), u"lblTotalCap"_s);
    lblTotal = namedControl(new QLabel(u"0"_s, fraDispWinFrame), u"lblTotal"_s);
    total->addWidget(lblTotalCap);
    total->addWidget(lblTotal);
    total->addStretch(1);
    list->addLayout(total);
    body->addWidget(fraDispWinFrame, 1);
    auto *preview = new QVBoxLayout;
    Label1 = namedControl(new QLabel(u"Interpretation Preview"_s, this), u"Label1"_s);
    lblPrevInter = namedControl(new richtext::RichTextBox(this), u"lblPrevInter"_s);
    lblPrevInter->setLocked(true);
    lblPrevInter->setFrameShape(QFrame::NoFrame);
    preview->addWidget(Label1);
    preview->addWidget(lblPrevInter, 1);
    body->addLayout(preview, 1);
    outer->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    lblExamID = namedControl(new QLabel(this), u"lblExamID"_s);
    lblGender = namedControl(new QLabel(this), u"lblGender"_s);
    lblIndicator = namedControl(new QLabel(u"form indicator"_s, this), u"lblIndicator"_s);
    lblHelpTip = namedControl(new QLabel(u"Help Tip"_s, this), u"lblHelpTip"_s);
    // Hidden, but in use: the exam and the sex are filters read by SearchList, and the indicator
    // holds the role that cmdSelect_Click checks.
    for (QLabel *hidden : {lblExamID, lblGender, lblIndicator}) {
        hidden->hide();
    }
    cmdSelect = namedControl(new QPushButton(u"&Select"_s, this), u"cmdSelect"_s);
    cmdCancel = namedControl(new QPushButton(u"&Cancel"_s, this), u"cmdCancel"_s);
    bottom->addWidget(lblHelpTip, 1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    outer->addLayout(bottom);
    // Twips run 1440 to the inch, so this asks for about 7.6 by 4.9 inches.
    resize(forms::twipsToPixels(11000), forms::twipsToPixels(7000));
}

// Load and activation

void frmSearchInterpret::Form_Load()
{
    lblHospital->setText(gCompanyName);
    setCaption(u"Coded Interpretation"_s);
    lblSTitle->setText(u"Coded Interpretation"_s);
    lblTitle->setText(m_searchCaption);
    FormatList();
    // Takes the starting state of the check box; chkAutoSearch_Click keeps the flag in step
    // afterwards.
    m_autoSearch = chkAutoSearch->Value() == 1;
}

void frmSearchInterpret::Form_Activate()
{
    // The list is rebuilt at each activation, not just at load, so filters set on the hidden
    // labels after loading still take effect when the window comes to the front.
    grdDispWindow->Clear();
    SearchList();
    txtSearchStr->setFocus();
}

void frmSearchInterpret::FormatList()
{
    ResultTemplates::FormatTemplateList(*grdDispWindow);
}

// The list of the current section's interpretations for the typed text and
// the filters the opener set.
void frmSearchInterpret::SearchList()
{
    grdDispWindow->bind(ResultTemplates::CodedTemplates(appDb(),
                                                        gRevenueID.trimmed(),
                                                        txtSearchStr->Text().trimmed(),
                                                        lblExamID->text().trimmed(),
                                                        txtRadioID->Text().trimmed(),
                                                        lblGender->text().trimmed()));
}

void frmSearchInterpret::ShowPreview()
{
    const int row = grdDispWindow->Row();
    // Row 0 is the heading and a grid not yet filled may have fewer columns; both give an empty
    // code instead of a read outside the data.
    const QString code
        = row > 0 && grdDispWindow->Cols() > 2 ? grdDispWindow->TextMatrix(row, 2) : QString();
    // The code is matched together with the section, so the preview cannot come from another
    // section that uses the same code.
    const auto rows = appDb().select(u"SELECT Interpretation FROM radiology.tbXRInterpretation"
                                     u" WHERE code = ? AND strGrevenueid = ?"_s,
                                     {code, gRevenueID});
    // Nothing to show for a code without a row there: the preview is emptied
    // rather than left showing another interpretation.
    const QString text = rows.isEmpty() ? QString() : rows.first()[u"Interpretation"_s].toText();
    // The stored text is unescaped first, since the preview is to show formatting and not the
    // escaped form.
    ResultEntry::showStoredReading(*lblPrevInter, ResultText::unescapeRtf(text));
}

// The search box

void frmSearchInterpret::txtSearchStr_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
}

void frmSearchInterpret::txtSearchStr_GotFocus()
{
    txtSearchStr->selectAll();
}

void frmSearchInterpret::txtSearchStr_KeyDown(int &KeyCode, int /*Shift*/)
{
    forms::FlexGrid &g = *grdDispWindow;
    // Down leaves the box for the first row in view, which need not be the first of the list if
    // the grid was scrolled.
    if (KeyCode == forms::vbKeyDown) {
        g.setRow(g.TopRow());
        g.setFocus();
    } else if (KeyCode == forms::vbKeyReturn) {
        const QString shown = g.Cols() > 1 ? g.TextMatrix(g.Row(), 1) : QString();
        // Moving in the grid copies the row's description into the box. A difference therefore
        // points to text typed since, and Enter searches for it; with equal texts Enter goes on
        // towards choosing the row. The comparison is exact, case and blanks included.
        if (shown != txtSearchStr->Text()) {
            SearchList();
        } else if (g.Row() > 1) {
            cmdSelect_Click();
        }
    } else {
        // Marks the next Change as coming from the keyboard. Without it txtSearchStr_Change
        // ignores the new text.
        m_typing = true;
    }
}

void frmSearchInterpret::txtSearchStr_Change()
{
    // Text set by code, as when grdDispWindow_RowColChange copies a description, must not search:
    // the list would be rebuilt under a user who is only moving through it.
    if (!m_typing) {
        return;
    }
    setCriteria(txtSearchStr->Text());
    // With AutoSearch off, typed text waits for Enter.
    if (m_autoSearch) {
        SearchList();
    }
    m_typing = false;
}

// The list and the check boxes

void frmSearchInterpret::grdDispWindow_RowColChange()
{
    const int row = grdDispWindow->Row();
    // This raises the box's Change event, which m_typing keeps from starting a search.
    txtSearchStr->setText(grdDispWindow->Cols() > 1 ? grdDispWindow->TextMatrix(row, 1)
                                                    : QString());
    // Runs after each move, so browsing the list costs one query a step.
    ShowPreview();
}

void frmSearchInterpret::grdDispWindow_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyReturn) {
        grdDispWindow_DblClick();
    }
}

void frmSearchInterpret::grdDispWindow_DblClick()
{
    // Enter in the grid and a double-click both arrive here. A direct call would run even with
    // Select disabled, so the button's state is checked first.
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void frmSearchInterpret::chkViewAll_Click()
{
    // The grayed state is neither on nor off and leaves the list as it is.
    if (chkViewAll->Value() == forms::vbGrayed) {
        return;
    }
    grdDispWindow->Clear();
    SearchList();
}

void frmSearchInterpret::chkAutoSearch_Click()
{
    m_autoSearch = chkAutoSearch->Value() == 1;
}

void frmSearchInterpret::cmdRadio_Click()
{
    clsRadiologist radiologist;
    // An ID that fails validation leaves both boxes as they were. One that passes is replaced by
    // the form the lookup returns; the list takes it as a filter at the next search, not here.
    if (radiologist.Validate(txtRadioID->Text())) {
        txtRadioID->setText(radiologist.DoctorID());
        txtRadio->setText(radiologist.FirstName() + u' ' + radiologist.LastName());
    }
}

// Select and Cancel

void frmSearchInterpret::cmdSelect_Click()
{
    const int row = grdDispWindow->Row();
    // Row 0 is the heading, so nothing has been chosen; the window stays open for another try.
    if (row == 0) {
        forms::MsgBox(u"No selected data"_s, forms::vbOKOnly);
        return;
    }
    // The code is read as a whole number ("007" is code 7); a code that is no
    // number is looked up as it stands.
    QString code
        = grdDispWindow->Cols() > 2 ? grdDispWindow->TextMatrix(row, 2).trimmed() : QString();
    bool number = false;
    // The conversion also fails for an empty text, for "12A" and for digits beyond the 64-bit
    // range; each of these keeps its text.
    const qlonglong value = code.toLongLong(&number);
    if (number) {
        code = QString::number(value);
    }
    const auto text = ResultTemplates::TemplateText(appDb(), code, gRevenueID);
    // Both are needed: the retrieve role and a text found for the code. If either is missing
    // nothing is written, yet the window still closes below.
    if (lblIndicator->text() == kRetrieve && text) {
        frmResultEntry *target = ResultWindow;
        // ResultWindow is a QPointer and turns null when its window is destroyed, so a result
        // window closed in the meantime leads to the shared instance and not to a dangling
        // pointer.
        if (!target) {
            target
                = qobject_cast<frmResultEntry *>(forms::findDefaultInstance(u"frmResultEntry"_s));
        }
        // The cast gives null if there is no shared instance, or if it is of another type; then
        // there is nowhere to write.
        if (target) {
            target->appendResultText(*text);
            // The code shown is the normalised one used for the lookup, so "007" in the list
            // appears as "7" here.
            target->txtInterpretationCode->setText(code);
        }
    }
    // The role serves for one selection. An opener that wants the text again must set it again.
    lblIndicator->clear();
    unload();
}

void frmSearchInterpret::cmdCancel_Click()
{
    m_valid = false;
    unload();
}

// frmResultEntry as a window: its function keys, the apostrophe rule for typed
// and pasted text, its floating panels and pop-up texts, resizing, closing, and
// the reason asked when a verified result is edited.
#include "data/InputHelpers.h"
#include "data/OngoingMarker.h"
#include "data/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/aids/PacsViewing.h"
#include "results/aids/asRuler1.h"
#include "results/entry/frmResultEntry.h"
#include "state/AppDb.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Computed once, when this file's statics are initialised, so systemTitle() has to work that
// early. askDiscard and the session-end question call it afresh instead.
const QString kWindowTitle = forms::systemTitle();

} // namespace

// Joining the events

void frmResultEntry::wireEvents()
{
    // The controls must all exist before this runs: the connections take their pointers, and the
    // loops at the end reach only the children present at that moment.
    on(cmdSave, &QPushButton::clicked, &frmResultEntry::cmdSave_Click);
    on(cmdSaveVerify, &QPushButton::clicked, &frmResultEntry::cmdSaveVerify_Click);
    on(cmdPrint, &QPushButton::clicked, &frmResultEntry::cmdPrint_Click);
    on(cmdPrintVerify, &QPushButton::clicked, &frmResultEntry::cmdPrintVerify_Click);
    on(cmdDirectPrintVerify, &QPushButton::clicked, &frmResultEntry::cmdDirectPrintVerify_Click);
    on(cmdPrint1, &QPushButton::clicked, &frmResultEntry::cmdPrint1_Click);
    on(cmdClose, &QPushButton::clicked, &frmResultEntry::cmdClose_Click);
    on(cmdOptions, &QPushButton::clicked, &frmResultEntry::cmdOptions_Click);
    on(imgCloseOptions, &QPushButton::clicked, &frmResultEntry::imgCloseOptions_Click);
    on(cmdSupplies, &QPushButton::clicked, &frmResultEntry::cmdSupplies_Click);
    on(Image11, &QPushButton::clicked, &frmResultEntry::Image11_Click);
    on(grdSupplies, &forms::FlexGrid::Click, &frmResultEntry::grdSupplies_Click);
    on(grdSupplies, &forms::FlexGrid::EnterCell, &frmResultEntry::grdSupplies_EnterCell);
    on(grdSupplies, &forms::FlexGrid::LeaveCell, &frmResultEntry::grdSupplies_LeaveCell);
    on(txtEntry, &forms::TextBox::GotFocus, &frmResultEntry::txtEntry_GotFocus);
    on(txtEntry, &forms::TextBox::Change, &frmResultEntry::txtEntry_Change);
    on(txtEntry, &forms::TextBox::KeyPress, &frmResultEntry::txtEntry_KeyPress);
    on(txtRevenueID, &forms::TextBox::GotFocus, &frmResultEntry::txtRevenueID_GotFocus);
    on(Image7, &QPushButton::clicked, [this] { pctDoctors->hide(); });
    on(Image1, &QPushButton::clicked, [this] { pctFingerPrint->hide(); });
    on(imgNoteFromPacs, &QPushButton::clicked, &frmResultEntry::imgNoteFromPacs_Click);
    on(cmdRadiologist, &QPushButton::clicked, &frmResultEntry::cmdRadiologist_Click);
    on(cmdRadio2, &QPushButton::clicked, &frmResultEntry::cmdRadio2_Click);
    on(cmdRadio3, &QPushButton::clicked, &frmResultEntry::cmdRadio3_Click);
    on(cmdRadio4, &QPushButton::clicked, &frmResultEntry::cmdRadio4_Click);
    on(cmdRadCode, &QPushButton::clicked, &frmResultEntry::cmdRadCode_Click);
    on(grdDoctors, &forms::FlexGrid::Click, &frmResultEntry::grdDoctors_Click);
    on(grdDoctors, &forms::FlexGrid::DblClick, &frmResultEntry::grdDoctors_DblClick);
    on(grdDoctors, &forms::FlexGrid::KeyDown, &frmResultEntry::grdDoctors_KeyDown);
    on(txtRadiologist, &forms::TextBox::Validate, &frmResultEntry::txtRadiologist_Validate);
    on(txtRadio3, &forms::TextBox::Validate, &frmResultEntry::txtRadio3_Validate);
    on(txtRadio4, &forms::TextBox::Validate, &frmResultEntry::txtRadio4_Validate);
    // The staff boxes share one key handler, which needs to know the box it was called for. The
    // lambda therefore captures the box by value, as the loop variable is gone when a key arrives.
    for (auto *box : {txtRadiologist,
                      txtRadio2,
                      txtRadio3,
                      txtRadio4,
                      txtRadTech,
                      txtRadioID2,
                      txtRadioID3,
                      txtRadioID4}) {
        on(box, &forms::TextBox::KeyDown, [this, box](int &KeyCode, int Shift) {
            staffKeyDown(box, KeyCode, Shift);
        });
    }
    // Tab from the technologist's name goes into the staff list while it shows.
    QWidget::setTabOrder(txtRadTech, grdDoctors);
    // These two serve the way to the co-radiologists. Ctrl in txtRadioID2 sets m_additionalRad,
    // focus returning there is then sent on while txtRadio3 is empty, and leaving txtRadioID4
    // empty ends it.
    on(txtRadioID2, &forms::TextBox::GotFocus, &frmResultEntry::txtRadioID2_GotFocus);
    on(txtRadioID4, &forms::TextBox::LostFocus, &frmResultEntry::txtRadioID4_LostFocus);
    on(txtInterpretation, &richtext::RichTextBox::MouseMove, [this](int, int, int x, int) {
        txtInterpretation_MouseMove(x);
    });
    on(txtInterpretation,
       &richtext::RichTextBox::SelChange,
       &frmResultEntry::txtInterpretation_SelChange);
    on(cmdInsert, &QPushButton::clicked, &frmResultEntry::cmdInsert_Click);
    on(cmdInsertImage, &QPushButton::clicked, &frmResultEntry::cmdInsertImage_Click);
    // The actions are found by object name, so the names given where they are created must match
    // these two. The lambda drops the checked flag that triggered carries.
    on(findChild<QAction *>(u"mnuSaveas"_s), &QAction::triggered, [this] { mnuSaveas_Click(); });
    on(findChild<QAction *>(u"open"_s), &QAction::triggered, [this] { open_Click(); });
    // The toolbar has one signal for all its actions; the object name tells the handler which was
    // pressed.
    on(tbrFormatting, &QToolBar::actionTriggered, [this](QAction *button) {
        tbrFormatting_ButtonClick(button->objectName());
    });
    on(imgSaveReasonEdit, &QPushButton::clicked, &frmResultEntry::imgSaveReasonEdit_Click);
    on(Image12, &QPushButton::clicked, &frmResultEntry::Image12_Click);
    on(chkOthers, &forms::CheckBox::Click, &frmResultEntry::chkOthers_Click);
    on(txtOtherCategory, &forms::TextBox::Validate, &frmResultEntry::txtOtherCategory_Validate);
    on(chkClassification, &forms::CheckBox::Click, [this](int) { bringReasonPanelToFront(); });
    on(txtReasonEdit, &forms::TextBox::GotFocus, &frmResultEntry::bringReasonPanelToFront);
    on(txtOtherCategory, &forms::TextBox::GotFocus, &frmResultEntry::bringReasonPanelToFront);
    wireHistoryEvents();

    // Apostrophes pasted or dropped into the result text become back-ticks too.
    connect(txtInterpretation->document(),
            &QTextDocument::contentsChange,
            this,
            [this](int position, int, int added) {
                // Pure deletions add nothing to search. Text shown from storage is passed over
                // while m_showingStoredText is set, so showing it does not alter it.
                if (added <= 0 || m_showingStoredText) {
                    return;
                }
                QTextDocument *doc = txtInterpretation->document();
                QTextCursor find(doc);
                find.setPosition(position);
                // Only the added stretch is changed: with 5 characters added at position 10,
                // apostrophes at 10 to 14 are replaced and one at 15 ends the loop. The end stays
                // valid because each replacement is one character for one.
                while (true) {
                    find = doc->find(u"'"_s, find);
                    if (find.isNull() || find.selectionStart() >= position + added) {
                        break;
                    }
                    // The replacement fires contentsChange again, but that nested call finds no
                    // apostrophe in its own stretch and stops, so this does not recurse without
                    // end.
                    find.insertText(u"`"_s);
                }
            });
    for (auto *box : findChildren<forms::TextBox *>()) {
        // textEdited fires for the user's edits and not for setText. Values set by the program
        // keep their apostrophes, and the setText below does not call this handler again.
        connect(box, &QLineEdit::textEdited, this, [box](const QString &text) {
            if (text.contains(u'\'')) {
                // setText moves the cursor to the end, so the position is kept and put back. It
                // still fits, as the replacement leaves the length unchanged.
                const int at = box->cursorPosition();
                box->setText(QString(text).replace(u'\'', u'`'));
                box->setCursorPosition(at);
            }
        });
    }
    // The window sees every key before its controls, and the mouse over the
    // history boxes and the header.
    for (auto *w : findChildren<QWidget *>()) {
        // Widgets created after this loop are not filtered: their keys reach neither Form_KeyDown
        // nor the apostrophe rule unless they get the filter too.
        w->installEventFilter(this);
    }
}

bool frmResultEntry::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // isAncestorOf is false for a child that is a window of its own, so keys typed in a dialog
    // opened from here do not run this window's commands.
    if (!widget || !isAncestorOf(widget)) {
        return Form::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        int code = forms::keyCodeOf(*key);
        const int before = code;
        runHandler([&] { Form_KeyDown(code, forms::shiftOf(key->modifiers())); },
                   forms::ErrorBox{{}, {}, forms::vbOKOnly, QString()});
        // Form_KeyDown sets the code to 0 when it has used the key, and the focused control then
        // never receives it. The test of the earlier value keeps a key that had no code from the
        // start from being taken as used.
        if (code == 0 && before != 0) {
            return true;
        }
        if (key->text() == u"'"_s) {
            // The typed apostrophe is swallowed and a back-tick key press is sent to the same
            // control. That event passes through this filter as well, but its text is no
            // apostrophe, so it goes on to the control.
            QKeyEvent tick(QEvent::KeyPress, Qt::Key_QuoteLeft, key->modifiers(), u"`"_s);
            QCoreApplication::sendEvent(watched, &tick);
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        if (watched == txtAdmDiagnosis) {
            txtAdmDiagnosis_MouseMove();
        } else if (watched == txtSurgical) {
            txtSurgical_MouseMove();
        } else if (watched == pctEntry || watched == Picture2) {
            hideSurgicalPopUp();
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // grdDoctors_Click starts this timer when one click picks a row and hides the list. A
        // double-click reported outside the list within the system's interval is the rest of that
        // gesture and is dropped. isValid is asked first because the elapsed time of a timer never
        // started is undefined.
        if (m_staffPickedByClick.isValid()
            && m_staffPickedByClick.elapsed() <= QApplication::doubleClickInterval()
            && widget != pctDoctors && !pctDoctors->isAncestorOf(widget)) {
            // One pick swallows one double-click; the next one counts as usual.
            m_staffPickedByClick.invalidate();
            return true;
        }
        if (watched == pctOptions) {
            imgCloseOptions_Click();
        } else if (watched == pctDoctors) {
            pctDoctors->hide();
        } else if (watched == pctDiagnosis) {
            pctDiagnosis->hide();
        } else if (watched == pctInterpretations) {
            Image8_Click();
        } else if (watched == pctPrevious) {
            runHandler([this] { pctPrevious_DblClick(); });
        } else if (watched == pctPreviousResults) {
            Image9_Click();
        } else if (watched == Label38) {
            runHandler([this] { Label38_DblClick(); });
        } else if (watched == lblPageNum) {
            runHandler([this] { lblPageNum_DblClick(); });
        }
    } else if (event->type() == QEvent::MouseButtonRelease && m_dragged) {
        // The release goes to the widget that took the press, wherever the mouse is by then, so
        // the global position is used to find the drop point.
        dropDragged(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == pctDoctors || watched == pctPreviousResults) {
            // A press only remembers the panel; the move happens at the release, in dropDragged.
            m_dragged = widget;
        }
        // While showReasonPanel has the entry area disabled, a press there closes nothing.
        if ((watched == pctEntry || watched == Picture2) && pctEntry->isEnabled()) {
            imgClosePrevious_Click();
        } else if (watched == pctReasonEdit || watched == Label44) {
            bringReasonPanelToFront();
        } else if (watched == pctPrevious || watched == Label27) {
            bringVersionsToFront();
        }
    }
    return Form::eventFilter(watched, event);
}

// Keys

void frmResultEntry::Form_KeyDown(int &KeyCode, int /*Shift*/)
{
    const auto press = [&KeyCode](QPushButton *button) {
        // The key is used up even when the button is disabled, so the focused control does not act
        // on it instead.
        KeyCode = 0;
        if (button->isEnabled()) {
            button->click();
        }
    };
    switch (KeyCode) {
    case forms::vbKeyF1:
        KeyCode = 0;
        forms::showWindowModal(u"frmHelp"_s, {{u"Tab"_s, 1}});
        break;
    // The function keys have consecutive codes: + 1 is F2, + 6 is F7 and + 10 is F11.
    case forms::vbKeyF1 + 1:
        press(cmdDirectPrintVerify);
        break;
    case forms::vbKeyF1 + 2:
        press(cmdSaveVerify);
        break;
    case forms::vbKeyF1 + 3:
        press(cmdPrintVerify);
        break;
    case forms::vbKeyF1 + 4:
        press(cmdSave);
        break;
    case forms::vbKeyF1 + 5:
        press(cmdPrint);
        break;
    case forms::vbKeyF1 + 6:
        press(cmdPreviousresult);
        break;
    case forms::vbKeyF1 + 10:
        KeyCode = 0;
        if (txtFname->Text().isEmpty() && txtSname->Text().isEmpty()) {
            forms::MsgBox(
                u"Unable to proceed, No patient selected"_s, forms::vbInformation, u"ERROR"_s);
        }
        break;
    case forms::vbKeyEscape:
        // Escape in the staff list closes the list (its key handling), not the window.
        if (!pctDoctors->isHidden() && pctDoctors->isAncestorOf(focusWidget())) {
            // KeyCode stays non-zero, so eventFilter lets Escape through to the focused control.
            break;
        }
        // Escape in the templates' search box hides the panel, not the window.
        if (!pctInterpretations->isHidden() && pctInterpretations->isAncestorOf(focusWidget())) {
            break;
        }
        press(cmdClose);
        break;
    default:
        break;
    }
}

void frmResultEntry::Form_KeyPress(int &KeyAscii)
{
    if (KeyAscii == '\'') {
        KeyAscii = '`';
    }
}

// Panels

void frmResultEntry::Form_DragDrop(QWidget *source, int x, int y)
{
    if (source) {
        // The point is in twips and becomes the panel's top left corner, wherever in the panel it
        // was grabbed.
        source->move(forms::twipsToPixels(x), forms::twipsToPixels(y));
    }
}

// A dragged panel released over the window's bare surface moves there; over
// another control it stays.
void frmResultEntry::dropDragged(const QPoint &globalPos)
{
    QWidget *panel = m_dragged;
    // Cleared at once, so that a later release is not taken for another drop.
    m_dragged = nullptr;
    const QPoint at = mapFromGlobal(globalPos);
    // childAt passes over widgets that are transparent for the mouse. Without this the panel
    // itself would be found under the pointer and every drop on top of it would be refused.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget *under = childAt(at);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // childAt also returns null outside the window, so the bounds are checked as well.
    if (!under && rect().contains(at)) {
        // Form_DragDrop takes twips and converts back. At 96 dpi, where a pixel is 15 twips, 200
        // pixels go over as 3000.
        Form_DragDrop(panel, forms::pixelsToTwips(at.x()), forms::pixelsToTwips(at.y()));
    }
}

void frmResultEntry::cmdOptions_Click()
{
    if (pctOptions->isVisible()) {
        pctOptions->hide();
        cmdOptions->setText(u"Show Options"_s);
    } else {
        pctOptions->show();
        pctOptions->raise();
        // The caption must follow the panel's state, which is why imgCloseOptions_Click, also run
        // by a double-click on the panel, resets it too.
        cmdOptions->setText(u"Hide Options"_s);
    }
}

void frmResultEntry::imgCloseOptions_Click()
{
    pctOptions->hide();
    cmdOptions->setText(u"Show Options"_s);
}

void frmResultEntry::imgNoteFromPacs_Click()
{
    // Only a date in exactly this form is taken: 03/05/2024 sets 5 March at midnight, while an
    // empty text or 2024-03-05 gives an invalid date and leaves the exam date alone.
    const QDate date = QDate::fromString(m_procedureDate, u"MM/dd/yyyy"_s);
    if (date.isValid()) {
        dtpExamDate->setValue(QDateTime(date, QTime(0, 0)));
    }
}

void frmResultEntry::txtAdmDiagnosis_MouseMove()
{
    // The pop-up appears from 108 characters on. A shorter text neither shows nor hides anything.
    // The diagnosis and surgical pop-ups replace each other, so each hides the other.
    if (txtAdmDiagnosis->Text().size() > 107) {
        txtDiagnosis->setText(txtAdmDiagnosis->Text());
        pctDiagnosis->show();
        pctDiagnosis->raise();
        pctToolTip->hide();
    }
}

void frmResultEntry::txtSurgical_MouseMove()
{
    if (txtSurgical->Text().size() > 110) {
        txtSurgicalToolTip->setText(txtSurgical->Text());
        pctToolTip->show();
        pctToolTip->raise();
        pctDiagnosis->hide();
    }
}

void frmResultEntry::txtInterpretation_MouseMove(int x)
{
    // Moving onto the result text closes both pop-ups, while moving over the entry area closes
    // only the surgical one.
    pctDiagnosis->hide();
    pctToolTip->hide();
    asRuler11->MouseMoved(static_cast<float>(x));
}

void frmResultEntry::hideSurgicalPopUp()
{
    pctToolTip->hide();
}

void frmResultEntry::focusResultText()
{
    txtInterpretation->setFocus();
}

void frmResultEntry::Form_Resize()
{
    // Each step on its own: a minimised window gives negative sizes.
    const int h = height();
    const int w = width();
    // For a window 800 pixels high with a 60 pixel button bar at 96 dpi, 900 twips are 60 pixels
    // and the entry area may take 680. A result of zero or less keeps the previous limit.
    if (const int entryHeight = h - pctButtons->height() - forms::twipsToPixels(900);
        entryHeight > 0) {
        pctEntry->setMaximumHeight(entryHeight);
    }
    Q_UNUSED(w);
    picInfo->setFixedHeight(tbrFormatting->sizeHint().height());
}

// Closing

// Close and Esc, and the window's close box, ask before a reading typed since
// the last save is thrown away, and so does the end of the user's session (a
// log-off, an exit); the commands that close after their save, and the
// program's own unloads (the idle lock among them, which announces that
// unsaved entries are lost), do not.
void frmResultEntry::cmdClose_Click()
{
    if (!discardApproved()) {
        return;
    }
    unload();
}

void frmResultEntry::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // Only the window's close box asks here; the Close button and Escape ask in cmdClose_Click
    // before they unload.
    if (UnloadMode == forms::vbFormControlMenu && !discardApproved()) {
        Cancel = 1;
    }
    if (UnloadMode == forms::vbAppWindows && !readingSettledAtSessionEnd()) {
        Cancel = 1;
    }
}

// At the end of the session the reading may still be kept as a draft where
// Draft would take it; otherwise it is discarded or the window stays (and the
// log-off with it).
bool frmResultEntry::readingSettledAtSessionEnd()
{
    if (!changedSinceSave()) {
        return true;
    }
    // With Draft disabled or the text locked there is no draft to offer, so only the plain
    // question about discarding remains.
    if (!cmdSave->isEnabled() || txtInterpretation->Locked()) {
        return discardApproved();
    }
    // The third button, Cancel, is the default, so a stray Enter neither saves nor discards.
    const int answer = forms::MsgBox(
        u"The reading of request "_s + m_requestNum
            + u" has changes that are not saved.\r\n\r\nYes saves them as a draft, No discards"
              u" them, Cancel keeps the window open."_s,
        forms::vbYesNoCancel | forms::vbQuestion | forms::vbDefaultButton3,
        forms::systemTitle());
    if (answer == forms::vbNo) {
        return true;
    }
    // Whatever is neither No nor Yes keeps the window open and cancels the end of the session.
    if (answer != forms::vbYes) {
        return false;
    }
    m_overrideSignedIn.clear();
    // It starts as false so that an error inside saveDraft, which runHandler reports, counts as
    // not saved and the window stays with its text.
    bool saved = false;
    runHandler([&] { saved = saveDraft(); }, forms::ErrorBox{{}, {}, forms::vbOKOnly, QString()});
    return saved;
}

// What a save keeps, the reading and the fields beside it, is asked about
// before it goes.
bool frmResultEntry::discardApproved()
{
    // The question comes up only when something changed; an untouched window closes silently.
    return !changedSinceSave() || askDiscard();
}

bool frmResultEntry::changedSinceSave() const
{
    return textChangedSinceSave() || savedFieldsSignature() != m_savedFields;
}

bool frmResultEntry::askDiscard()
{
    // The second button, No, is the default, so Enter alone does not throw the reading away.
    return forms::MsgBox(u"Discard the changes?"_s,
                         forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                         forms::systemTitle())
           == forms::vbYes;
}

void frmResultEntry::markTextSaved()
{
    // Text and fields are recorded together as the state that changedSinceSave compares with. Call
    // this once the window shows what is stored; a call before that would hide changes, a
    // forgotten one would ask about a reading already saved.
    m_savedRtf = txtInterpretation->TextRTF();
    m_savedFields = savedFieldsSignature();
}

QString frmResultEntry::savedFieldsSignature() const
{
    // The line break keeps each value in its place: a code 12 in the first of two boxes gives a
    // different text from 12 in the second. A field added to the save has to be added here too, or
    // its change is lost without a question.
    QStringList staff;
    for (const forms::TextBox *box : {txtRadioID,
                                      txtRadiologist,
                                      txtRadioID2,
                                      txtRadio2,
                                      txtRadioID3,
                                      txtRadio3,
                                      txtRadioID4,
                                      txtRadio4,
                                      txtRadTechID,
                                      txtRadTech}) {
        staff << box->Text();
    }
    // The ISO form includes the time, so a change of the hour alone counts as well.
    staff << dtpExamDate->Value().toString(Qt::ISODate) << dtpResultDate->Value().toString(Qt::ISODate)
          << txtFileNo->Text() << txtNumcase->Text();
    return staff.join(u'\n');
}

bool frmResultEntry::textChangedSinceSave() const
{
    // The RTF is compared, so a change of formatting alone counts as unsaved.
    return txtInterpretation->TextRTF() != m_savedRtf;
}

void frmResultEntry::Form_Unload(int & /*Cancel*/)
{
    // Closing cannot be refused and says nothing of a failed step; the ongoing
    // marker is released whatever else failed on the way out.
    try {
        gFunctions().Update_LogFile(
            gEmployeeCode, u"Exit Retrieve and Inquiry Result: "_s + txtTransNo->Text() + u"; "_s);
        closeViewer();
    } catch (...) {
        // The failure goes to the program's log instead of a message, and the marker release below
        // still runs.
        qWarning("Closing the result window: the trail or the image viewer failed: %s",
                 qUtf8Printable(forms::errorText(std::current_exception())));
    }
    clearOngoingMarker();
    m_recoContext.reset(); // the engine goes with the window, listening or not
    try {
        // Placement has its own try because it comes last and matters least; its failure does not
        // stop the window from closing.
        ModFunc::SaveFormPlacement(*this, u"Result Entry"_s);
    } catch (...) {
        qWarning("The result window's placement was not saved: %s",
                 qUtf8Printable(forms::errorText(std::current_exception())));
    }
}

// The image viewer closes with the window when the text changed and the user
// asked for it.
void frmResultEntry::closeViewer()
{
    const QString text = txtInterpretation->Text().trimmed();
    // Here the trimmed plain text is compared with the text as loaded, so new formatting or outer
    // spaces do not count as a change, unlike in textChangedSinceSave.
    if (text.isEmpty() || text == LoadedResultText.trimmed()) {
        return;
    }
    // Closing the viewer applies to the URL provider only. The setting is text: 1 turns it on,
    // while an empty or non-numeric value converts to 0 and leaves the viewer open.
    if (Setup.pacsProvider != u"URL"_s || !cmdViewImages->isEnabled()
        || gAutoClosePACS.trimmed().toDouble() == 0) {
        return;
    }
    ResultAids::openWebAddress(ResultAids::viewerAddress(
        appDb(), pacsExam(), ResultAids::PacsRequest::Unload, ResultAids::pacsAccount()));
}

void frmResultEntry::clearOngoingMarker()
{
    // With the ongoing status switched off nothing is sent to the database.
    if (!gResultOngoingStatus) {
        return;
    }
    try {
        // The marker of the employee whose window this is, whoever is signed in
        // when it closes.
        OngoingMarker::clear(appDb(), m_revenueID, txtHospNo->Text(), txtTransNo->Text(), m_openedBy);
    } catch (...) {
        // An error must not leave this method, as Form_Unload calls it outside its try blocks and
        // still has the engine and the placement to deal with.
        qWarning("The request's ongoing marker was not released: %s",
                 qUtf8Printable(forms::errorText(std::current_exception())));
    }
}

// Reason for editing a verified result

void frmResultEntry::showReasonPanel()
{
    // Centred: in a window 1000 wide, a panel of 400 starts at 300.
    pctReasonEdit->move((width() - pctReasonEdit->width()) / 2,
                        (height() - pctReasonEdit->height()) / 2);
    pctReasonEdit->show();
    pctReasonEdit->raise();
    // Entry area and buttons are locked until the reason is given or dropped, so each way out of
    // the panel must enable both again. The panel must not be a child of either, since Qt disables
    // children with their parent.
    pctEntry->setEnabled(false);
    pctButtons->setEnabled(false);
}

void frmResultEntry::imgSaveReasonEdit_Click()
{
    // Either a typed other category or one ticked box is enough.
    bool category = !txtOtherCategory->Text().isEmpty();
    for (const int i : chkClassification.indexes()) {
        category = category || chkClassification(i).Value() == 1;
    }
    if (!category) {
        forms::MsgBox(
            u"Please select a category in the checklist."_s, forms::vbInformation, kWindowTitle);
        return;
    }
    // A reason of spaces alone counts as blank. Both refusals leave the panel open with its
    // entries.
    if (txtReasonEdit->Text().trimmed().isEmpty()) {
        forms::MsgBox(u"Reason for editting field is blank."_s, forms::vbInformation, kWindowTitle);
        return;
    }
    // The command that asked for the reason goes on; its own failures are shown
    // here as that command shows them.
    if (m_reasonFor == ReasonFor::DirectPrintVerify) {
        runHandler([this] { finishDirectPrintVerify(); },
                   forms::ErrorBox{{}, {}, forms::vbOKOnly, kWindowTitle});
    } else {
        runHandler([this] { ContinueVerifyPrint(PendingVerify, PendingPrint); },
                   forms::ErrorBox{{}, {}, forms::vbOKOnly, QString()});
    }
    // runHandler keeps a failure of the command from leaving this method, so the panel closes and
    // the window is usable again either way.
    pctReasonEdit->hide();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
}

void frmResultEntry::Image12_Click()
{
    // Dropping the reason runs no waiting command; it clears the reason and the ticks and unlocks
    // the window.
    txtReasonEdit->setText(QString());
    for (const int i : chkClassification.indexes()) {
        chkClassification(i).setValue(0);
    }
    pctReasonEdit->hide();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
}

void frmResultEntry::chkOthers_Click()
{
    if (chkOthers->Value() == 0) {
        txtOtherCategory->setText(QString());
        txtOtherCategory->setEnabled(false);
    } else {
        // Enabled before the focus is moved, because a disabled box cannot take it.
        txtOtherCategory->setEnabled(true);
        txtOtherCategory->setFocus();
    }
    bringReasonPanelToFront();
}

void frmResultEntry::txtOtherCategory_Validate(bool & /*Cancel*/)
{
    // An empty category on leaving the box unticks Others, so that the tick does not stand without
    // a text.
    if (txtOtherCategory->Text().isEmpty()) {
        chkOthers->setValue(0);
    }
}

void frmResultEntry::bringReasonPanelToFront()
{
    pctReasonEdit->raise();
}

QString frmResultEntry::GetReasonCategory() const
{
    // One number per box, in index order: three boxes with the first and third ticked give 1|0|1.
    // SetReasonCategory reads the same form.
    QStringList flags;
    for (const int i : chkClassification.indexes()) {
        flags << QString::number(chkClassification(i).Value());
    }
    return flags.join(u'|');
}

void frmResultEntry::SetReasonCategory(const QString &flags)
{
    // An empty text leaves the ticks as they are; it does not clear them.
    if (flags.isEmpty()) {
        return;
    }
    // Pieces are matched by the box's index, so the indexes must run from 0 without gaps to fit
    // what GetReasonCategory joined.
    const QStringList pieces = flags.split(u'|');
    for (const int i : chkClassification.indexes()) {
        // A missing piece leaves its box unticked.
        const QString piece = i < pieces.size() ? pieces[i].trimmed() : QString();
        // Only the leading digits of a piece count: 1x reads as 1, while x1 and -1 have none and
        // read as 0.
        qsizetype digits = 0;
        while (digits < piece.size() && piece.at(digits).isDigit()) {
            ++digits;
        }
        // Any non-zero number ticks the box. The value is cut to 16 bits first, so 65536 becomes 0
        // and leaves it unticked; a number too large for toInt also gives 0.
        chkClassification(i).setValue(int(qint16(piece.left(digits).toInt())) != 0 ? 1 : 0);
    }
}

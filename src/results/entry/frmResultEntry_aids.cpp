// The editing commands of the result window: thin calls into the editing aids
// that the load sets over the result text.
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/FileCommands.h"
#include "results/aids/FormattingBar.h"
#include "results/aids/PageCounter.h"
#include "results/aids/TableCommands.h"
#include "results/aids/clsRTFtable.h"
#include "results/entry/frmResultEntry.h"

#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

void frmResultEntry::createEditingAids()
{
    if (!m_formatting) {
        m_formatting = std::make_unique<ResultAids::FormattingBar>(
            *tbrFormatting, *txtInterpretation, *dlgtxtInterpretation);
    }
    if (!m_table) {
        m_table = std::make_unique<clsRTFtable>();
    }
    if (!m_counter) {
        m_counter = std::make_unique<ResultAids::PageCounter>(
            *txtInterpretation, *lblPageNum, *lblLineBreaks, m_revenueID);
    }
}

// The formatting bar

void frmResultEntry::tbrFormatting_ButtonClick(const QString &key)
{
    if (m_formatting && !resultLocked()) {
        m_formatting->ButtonClick(key);
    }
}

#define RIS_BAR_COMMAND(name)                                                                      \
    void frmResultEntry::name()                                                                    \
    {                                                                                              \
        if (m_formatting && !resultLocked()) {                                                     \
            m_formatting->name();                                                                  \
        }                                                                                          \
    }
RIS_BAR_COMMAND(SelectFont)
RIS_BAR_COMMAND(SelectBold)
RIS_BAR_COMMAND(SelectItalic)
RIS_BAR_COMMAND(SelectUnderline)
RIS_BAR_COMMAND(SelectColor)
RIS_BAR_COMMAND(SelectLowerCase)
RIS_BAR_COMMAND(SelectUpperCase)
RIS_BAR_COMMAND(SelectAlignLeft)
RIS_BAR_COMMAND(SelectAlignCenter)
RIS_BAR_COMMAND(SelectAlignRight)
RIS_BAR_COMMAND(SelectBullets)
RIS_BAR_COMMAND(SelectSubscript)
RIS_BAR_COMMAND(SelectSuperscript)
RIS_BAR_COMMAND(ToggleBullets)
#undef RIS_BAR_COMMAND

// The information strip's notices

void frmResultEntry::Label38_DblClick()
{
    forms::MsgBox(u"Please contact IT Department for template, page, formattin settings."_s,
                  forms::vbInformation,
                  forms::systemTitle());
}

void frmResultEntry::lblPageNum_DblClick()
{
    forms::MsgBox(u"Please contact IT Department for result template settings."_s,
                  forms::vbInformation,
                  forms::systemTitle());
}

// Tables, pictures and files

// None of them changes a locked result text.

void frmResultEntry::cmdInsert_Click()
{
    if (m_table && !resultLocked()) {
        ResultAids::InsertTableCommand(*txtInterpretation, *m_table);
    }
}

void frmResultEntry::cmdInsertImage_Click()
{
    if (resultLocked()) {
        return;
    }
    ResultAids::InsertImageCommand(*txtInterpretation, *dlgRTBEditor);
}

// A verified result has no File menu; its shortcuts do nothing either.
void frmResultEntry::mnuSaveas_Click()
{
    if (mnuFile->menuAction()->isVisible()) {
        ResultAids::SaveAsCommand(
            *txtInterpretation, *dlgtxtInterpretation, caption(), LastFileName);
    }
}

void frmResultEntry::open_Click()
{
    if (mnuFile->menuAction()->isVisible() && !resultLocked()) {
        // Text typed since the last save is thrown away only when the user says so.
        ResultAids::OpenCommand(*txtInterpretation, *dlgtxtInterpretation, LastFileName, [this] {
            return !textChangedSinceSave() || askDiscard();
        });
    }
}

void frmResultEntry::SelectPicture()
{
    if (resultLocked()) {
        return;
    }
    ResultAids::SelectPictureCommand(*txtInterpretation, *dlgtxtInterpretation);
}

// The line and page counter

void frmResultEntry::txtInterpretation_SelChange()
{
    if (m_counter) {
        m_counter->Count();
    }
}

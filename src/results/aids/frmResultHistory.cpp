/*
 * Lists the stored versions of one request's reading and fetches the one double-clicked. Form_Load
 * settles Section, and ShowPrevious lists by section, patient, kind and request; a section button
 * replaces Section and lists again. The caller must set these properties before the window loads,
 * because Form_Load reads them.
 */
#include "results/aids/frmResultHistory.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/ResultHistory.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QLabel>

using namespace Qt::StringLiterals;

frmResultHistory::frmResultHistory(QWidget *parent)
    : ResultViewerBase(false, parent)
{
    setCaption(u"Result History"_s);
    lblViewResult->setText(u"Result History"_s);
}

void frmResultHistory::Form_Load()
{
    Section = RevenueID.isEmpty() ? gRevenueID : RevenueID;
    // Without a button for the opener's section type the section is dropped, so the list is not
    // held to a section that no button shows.
    if (gUnifiedSections && !showSectionButtons(SectionType)) {
        Section.clear();
    }
    setCaption(m_kind + u" Result History ( "_s + patientName() + u" )"_s);
    lblViewResult->setText(m_kind + u" Result History "_s);
    txtInterpretation->setLocked(true);
    ShowPrevious();
}

void frmResultHistory::optDepartment_Click(int Index)
{
    Section = optDepartment(Index).property("Tag").toString();
    ShowPrevious();
}

void frmResultHistory::ShowPrevious()
{
    runHandler([this] {
        showList(PreviousResults::ListHistory(appDb(), Section, hospNum(), m_kind, m_requestNum),
                 1,
                 {{1, 800}, {2, 800}, {4, 800}, {5, 2000}, {10, 800}, {17, 800}});
    });
}

void frmResultHistory::grdList_DblClick()
{
    // One request can have several versions, so the row's request and version are passed together
    // to find the reading.
    runHandler([this] {
        showReading(
            PreviousResults::HistoryDetail(appDb(),
                                           Section,
                                           hospNum(),
                                           currentCell(PreviousResults::kHistoryRequestColumn),
                                           currentCell(PreviousResults::kHistoryVersionColumn)));
    });
}

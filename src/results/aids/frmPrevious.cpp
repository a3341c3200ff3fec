/*
 * Lists a patient's earlier results and fetches the reading of the one double-clicked.
 * ListPrevious takes Filter and the hospital number; a section button replaces Filter and lists
 * again, and a double-click uses the same two values with the row's key cell. The patient must be
 * set before the window loads, because Form_Load lists at once.
 */
#include "results/aids/frmPrevious.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/ResultHistory.h"
#include "state/AppDb.h"
#include "state/RadioSetup.h"

#include <QFont>
#include <QLabel>
#include <QTextDocument>

using namespace Qt::StringLiterals;

frmPrevious::frmPrevious(QWidget *parent)
    : ResultViewerBase(true, parent)
{
    setCaption(u"Previous Results"_s);
    lblViewResult->setText(u"Previous Results"_s);
    optDepartment(0).hide();
}

void frmPrevious::openFor(const QString &hospNum, const QString &patientName)
{
    setHospNum(hospNum);
    setPatientName(patientName);
    // A first showing gets its caption and list from Form_Load. A loaded window does not pass
    // there again, so both are renewed below; Filter is kept, and the new patient is listed under
    // the section last chosen.
    if (!isLoaded()) {
        showModeless();
        return;
    }
    setPatientCaption();
    ShowPrevious();
    show();
    raise();
    activateWindow();
}

void frmPrevious::setPatientCaption()
{
    setCaption(u"Previous Results ( "_s + patientName() + u" )"_s);
}

void frmPrevious::Form_Load()
{
    Filter.clear();
    if (gUnifiedSections) {
        showSectionButtons();
    }
    setPatientCaption();
    txtInterpretation->setLocked(true);
    ShowPrevious();
}

void frmPrevious::optDepartment_Click(int Index)
{
    Filter = optDepartment(Index).property("Tag").toString();
    ShowPrevious();
}

void frmPrevious::ShowPrevious()
{
    runHandler([this] {
        showList(PreviousResults::ListPrevious(appDb(), Filter, hospNum()),
                 2,
                 {{1, 1000}, {2, 2500}, {3, 2500}, {4, 2000}, {5, 1500}, {10, 1500}, {17, 1500}});
    });
}

void frmPrevious::grdList_DblClick()
{
    runHandler([this] {
        const QFont tahoma(u"Tahoma"_s, 12);
        txtInterpretation->setFont(tahoma);
        const auto rows = PreviousResults::PreviousDetail(
            appDb(), Filter, hospNum(), u"N"_s, currentCell(PreviousResults::kKeyColumn));
        showReading(rows);
        // Set once the reading is in place; it governs text that carries no font of its own.
        txtInterpretation->document()->setDefaultFont(tahoma);
    });
}

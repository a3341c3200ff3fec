/*
 * Displays one procedure in read-only boxes, which frmSOP::cmdSelect_Click fills before it shows
 * the window modally. All three buttons unload the window; they differ in what they tell the list
 * through gCloseSOPList. Back leaves it false and the list stays, while Close and Print & Close
 * set it to true and the list goes too.
 */
#include "session/frmSOPDetails.h"

#include "data/ReportRunner.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(sop, RIS_SOP_VALUES)

namespace {

// Read-only stops typing but not setText, which is how frmSOP fills the box. The parent widget
// owns the box and deletes it.
forms::TextBox *detailBox(QWidget *parent, const QString &name)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

} // namespace

frmSOPDetails::frmSOPDetails(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSOPDetails"_s);
    setCaption(u"Standard Operating Procedure"_s);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    forms::colorscheme::markBand(Shape2);
    lblHeading = new QLabel(u"STANDARD OPERATING PROCEDURE DETAILS"_s, Shape2);
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    (new QHBoxLayout(Shape2))->addWidget(lblHeading);

    txtSOPCode = detailBox(this, u"txtSOPCode"_s);
    txtSOPNo = detailBox(this, u"txtSOPNo"_s);
    txtTitle = detailBox(this, u"txtTitle"_s);
    fraDescription = new QGroupBox(u"  Description:"_s, this);
    txtDescription = new QPlainTextEdit(fraDescription);
    txtDescription->setObjectName(u"txtDescription"_s);
    txtDescription->setReadOnly(true);
    (new QVBoxLayout(fraDescription))->addWidget(txtDescription);

    cmdBack = new QPushButton(u"&Back "_s, this);
    cmdBack->setObjectName(u"cmdBack"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    // The first & makes P the shortcut key, and the doubled && shows as one ampersand: "Print &
    // Close".
    cmdPrint = new QPushButton(u"&Print && Close"_s, this);
    cmdPrint->setObjectName(u"cmdPrint"_s);

    auto *fields = new QFormLayout;
    fields->addRow(u"  SOP Code:"_s, txtSOPCode);
    fields->addRow(u"  SOP Number:"_s, txtSOPNo);
    fields->addRow(u"  Title:"_s, txtTitle);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {cmdBack, cmdClose, cmdPrint}) {
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(fields);
    layout->addWidget(fraDescription, 1);
    layout->addLayout(buttons);
    resize(620, 460);

    on(cmdBack, &QPushButton::clicked, &frmSOPDetails::cmdBack_Click);
    on(cmdClose, &QPushButton::clicked, &frmSOPDetails::cmdClose_Click);
    on(cmdPrint, &QPushButton::clicked, &frmSOPDetails::cmdPrint_Click);
}

void frmSOPDetails::cmdBack_Click()
{
    unload();
}

void frmSOPDetails::cmdClose_Click()
{
    unload();
    // Setting the flag after unload is still in time: this handler runs inside the modal showing,
    // and cmdSelect_Click reads the flag once showModal has returned.
    gCloseSOPList = true;
}

// The SOP prints at once on the default printer; a missing template or a
// failed print is the runner's to tell, and both windows close all the same.
void frmSOPDetails::cmdPrint_Click()
{
    // The code is taken from the box, so the report is asked for with the procedure on screen.
    // This comes before unload, while the window is still loaded.
    ModFunc::LoadAndPrintReport(
        ModFunc::ReportPath(u"SOP.rpt"_s),
        u"RADIOLOGY"_s,
        {gSectionRevenueID, txtSOPCode->text(), u"2"_s, gCompanyName, gCompanyAddress});
    unload();
    gCloseSOPList = true;
}

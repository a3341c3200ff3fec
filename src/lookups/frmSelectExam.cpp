// frmSelectExam: exam selection by batch.
#include "lookups/frmSelectExam.h"

#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;

namespace {

// Marked rows carry this text in column kMarkCol, and both the click toggle and Select test it;
// the picture in column 0 is only what the user sees.
const QString kMark = u"Y"_s;
// The mark picture of column 0.
const QString kMarkPicture = u"\u2714"_s;

} // namespace

frmSelectExam::frmSelectExam(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSelectExam"_s);
    setCaption(u"List"_s);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    Label6 = new QLabel(u"List of Patient`s Exams"_s, Shape2);
    Label6->setObjectName(u"Label6"_s);
    auto *band = new QHBoxLayout(Shape2);
    band->addWidget(Label6, 1);
    txtTransdate = new forms::TextBox(this);
    txtTransdate->setObjectName(u"txtTransdate"_s);
    auto *date = new QHBoxLayout;
    date->addWidget(new QLabel(u"Transdate :"_s, this));
    date->addWidget(txtTransdate);
    date->addStretch(1);
    grdExams = new FlexGrid(this);
    grdExams->setObjectName(u"grdExams"_s);
    chkAll = new forms::CheckBox(u"&Select All"_s, this);
    chkAll->setObjectName(u"chkAll"_s);
    cmdSelect = new QPushButton(u"&Select"_s, this);
    cmdSelect->setObjectName(u"cmdSelect"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkAll);
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(date);
    layout->addWidget(grdExams, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(7000, this), forms::twipsToPixels(5000, this));

    on(grdExams, &FlexGrid::Click, &frmSelectExam::grdExams_Click);
    on(chkAll, &forms::CheckBox::Click, &frmSelectExam::chkAll_Click);
    on(cmdSelect, &QPushButton::clicked, &frmSelectExam::cmdSelect_Click);
}

void frmSelectExam::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
        lookups::paintBackground(Shape2, u"BandColor"_s);
        lookups::paintForeground(Shape2, u"BandColor"_s);
        lookups::paintForeground(Label6, u"OtherColor"_s);
    }
    // Cleared on each load, so a window closed without Select returns an empty string and not the
    // numbers of an earlier showing.
    m_requestNumbers.clear();
    LoadExams();
}

void frmSelectExam::LoadExams()
{
    const db::Rows rows = appDb().call(u"RADIOLOGY..spRadio_GetPatientExamsbyBatch"_s,
                                       {m_requestNum.trimmed(), gRevenueID});
    grdExams->Clear();
    // With no exams only row 0 remains and FormatGrid is not run, so the handlers start at row 1
    // and test the column count before touching kMarkCol.
    grdExams->setRows(1);
    if (!rows.isEmpty()) {
        // FormatGrid clears the grid, so it has to come before bind; the other way round would
        // wipe the rows just filled in.
        FormatGrid();
        grdExams->bind(rows);
    }
}

void frmSelectExam::FormatGrid()
{
    grdExams->Clear();
    grdExams->setCols(6);
    // Width 0 hides columns 1 and 5: the request number that cmdSelect_Click reads back, and the
    // mark text.
    const int widths[] = {350, 0, 900, 3500, 1000, 0};
    for (int c = 0; c < 6; ++c) {
        grdExams->setColWidth(c, widths[c]);
    }
}

// Writes the picture and the mark text together, so that what the user sees and what Select
// collects stay in step.
void frmSelectExam::mark(int row, bool on)
{
    grdExams->setTextMatrix(row, 0, on ? kMarkPicture : QString());
    grdExams->setTextMatrix(row, kMarkCol, on ? kMark : QString());
}

void frmSelectExam::grdExams_Click()
{
    const int row = grdExams->Row();
    if (row < 1 || grdExams->Cols() <= kMarkCol) {
        return;
    }
    mark(row, grdExams->TextMatrix(row, kMarkCol) != kMark);
    // The selection runs from column 1 to the last one, 1 to 5 with six columns, leaving the
    // picture column out.
    grdExams->setCol(1);
    grdExams->setColSel(grdExams->Cols() - 1);
}

void frmSelectExam::chkAll_Click()
{
    if (grdExams->Cols() <= kMarkCol) {
        return;
    }
    // Each row takes the box's state, which overwrites marks set one by one; clearing the box
    // unmarks them all.
    const bool on = chkAll->Value() == forms::vbChecked;
    for (int r = 1; r < grdExams->Rows(); ++r) {
        mark(r, on);
    }
}

void frmSelectExam::cmdSelect_Click()
{
    QStringList marked;
    // The column test in the loop condition ends the loop at once for a grid that has no mark
    // column.
    for (int r = 1; r < grdExams->Rows() && grdExams->Cols() > kMarkCol; ++r) {
        if (grdExams->TextMatrix(r, kMarkCol).trimmed() == kMark) {
            marked.append(grdExams->TextMatrix(r, 1).trimmed());
        }
    }
    // With 101 and 103 marked and 102 not, the result is "101|103". It is stored before unload()
    // so that it is in place once the window has closed.
    m_requestNumbers = marked.join(u'|');
    unload();
}

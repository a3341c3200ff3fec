// frmCancellation: the controls and their arrangement.

#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "requests/status/frmCancellation.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Makes a text box that shows data without letting the user type in it. The parent owns the box,
// but no layout holds it yet, so each caller must add it to a row or grid itself.
forms::TextBox *readOnlyBox(QWidget *parent, const QString &name)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

} // namespace

// Builds the window from top to bottom: the title band, the Shape1 body and the button row, all
// stacked in one outer layout. Shape1 must exist before the two panel builders run, because both
// take it as the parent of the group box they return. The member pointers filled here are what the
// save code later reads, so this has to run before any of it.
void frmCancellation::buildLayout()
{
    setCaption(u"Request Cancellation"_s);
    auto *outer = new QVBoxLayout(this);

    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    forms::colorscheme::markBand(Shape2);
    auto *band = new QHBoxLayout(Shape2);
    lblTitle = new QLabel(u"Request Cancellation"_s, Shape2);
    lblTitle->setObjectName(u"lblTitle"_s);
    forms::colorscheme::markBandText(lblTitle);
    band->addWidget(lblTitle);
    outer->addWidget(Shape2);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    auto *body = new QVBoxLayout(Shape1);
    auto *top = new QHBoxLayout;
    // The stretch factors 3 and 2 share the width: of 1000 spare pixels the patient panel gets
    // about 600 and the hospital panel about 400.
    top->addWidget(buildPatientPanel(), 3);
    top->addWidget(buildHospitalPanel(), 2);
    body->addLayout(top);

    fraExams = new QGroupBox(u"Examinations"_s, Shape1);
    fraExams->setObjectName(u"fraExams"_s);
    auto *exams = new QVBoxLayout(fraExams);
    auto *hint = new QHBoxLayout;
    imgHint = new QLabel(fraExams);
    imgHint->setObjectName(u"imgHint"_s);
    imgHint->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    lblHint = new QLabel(u"Click on the item you want to cancel."_s, fraExams);
    lblHint->setObjectName(u"lblHint"_s);
    hint->addWidget(imgHint);
    hint->addWidget(lblHint, 1);
    exams->addLayout(hint);
    grdExams = new forms::FlexGrid(fraExams);
    grdExams->setObjectName(u"grdExams"_s);
    // The columns and rows are set before any heading is written, so that every cell the loop
    // below addresses exists. Two rows are the fixed heading row and one blank line, which is how
    // the grid looks until exam lines are filled in.
    grdExams->setCols(kColumns);
    grdExams->setRows(2);
    grdExams->setFixedCols(1);
    grdExams->setFixedRows(1);
    // The order here is a contract: the save code reads cells through column constants such as
    // kCode and kAmount, so a heading moved here without its constant would label the wrong data.
    // Column 0 is the fixed column and has no heading.
    static const char16_t *const headings[kColumns] = {u"",
                                                       u"Exam Code",
                                                       u"Description",
                                                       u"Amount",
                                                       u"Films Used",
                                                       u"No. of Films",
                                                       u"RevenueID",
                                                       u"RequestNum",
                                                       u"LocationID",
                                                       u"InventoryCode"};
    // One width for each heading, by the same index. A list shorter than kColumns still compiles
    // and leaves its last columns at width 0, so a new column needs an entry in both arrays.
    static const int widths[kColumns] = {200, 1200, 3600, 1100, 1000, 1000, 1000, 1200, 1000, 1200};
    for (int c = 0; c < kColumns; ++c) {
        grdExams->setTextMatrix(0, c, QString::fromUtf16(headings[c]));
        grdExams->setColWidth(c, widths[c]);
    }
    exams->addWidget(grdExams);
    // Within the body only this group has a stretch factor, so extra height goes to the exam grid
    // rather than to the panels above or the remarks below.
    body->addWidget(fraExams, 1);

    // The build supplies of the exam lines: a working list the user never sees.
    fraSupplies = new QGroupBox(u"Supplies"_s, this);
    fraSupplies->setObjectName(u"fraSupplies"_s);
    auto *supplies = new QVBoxLayout(fraSupplies);
    grdSupplies = new forms::FlexGrid(fraSupplies);
    grdSupplies->setObjectName(u"grdSupplies"_s);
    supplies->addWidget(grdSupplies);
    // The group is in no layout, and a child widget is shown along with its window unless hidden
    // explicitly, so without this it would lie over the other controls. The grid works while
    // hidden: the save reads its rows when build supplies go back to stock.
    fraSupplies->hide();

    auto *reasonRow = new QHBoxLayout;
    auto *reasonLabel = new QLabel(u"Remarks"_s, Shape1);
    // Made directly rather than through readOnlyBox because the user must type here: the save
    // refuses an empty remark or a single blank.
    txtReason = new forms::TextBox(Shape1);
    txtReason->setObjectName(u"txtReason"_s);
    reasonLabel->setBuddy(txtReason);
    reasonRow->addWidget(reasonLabel);
    reasonRow->addWidget(txtReason, 1);
    body->addLayout(reasonRow);
    outer->addWidget(Shape1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = new QPushButton(u"&Proceed Cancel"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    // The size is given in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel, so
    // 11000 by 8000 comes to about 733 by 533 pixels.
    resize(forms::twipsToPixels(11000, this), forms::twipsToPixels(8000, this));
}

// Returns the panel unplaced, for buildLayout to add. Its grid has two columns: name, civil status
// and address each span both, while sex and the birth and age boxes share row 1.
QGroupBox *frmCancellation::buildPatientPanel()
{
    auto *panel = new QGroupBox(Shape1);
    auto *grid = new QGridLayout(panel);

    auto *names = new QGroupBox(u"Patient's Name"_s, panel);
    auto *nameRow = new QHBoxLayout(names);
    txtSname = readOnlyBox(names, u"txtSname"_s);
    txtFname = readOnlyBox(names, u"txtFname"_s);
    txtMname = readOnlyBox(names, u"txtMname"_s);
    for (auto *box : {txtSname, txtFname, txtMname}) {
        nameRow->addWidget(box);
    }
    grid->addWidget(names, 0, 0, 1, 2);

    auto *sex = new QGroupBox(u"Sex"_s, panel);
    auto *sexRow = new QHBoxLayout(sex);
    const QStringList sexes{u"Male"_s, u"Female"_s};
    for (int i = 0; i < sexes.size(); ++i) {
        // The button's index is its place in the list, so optSex(0) is Male and optSex(1) is
        // Female. Reordering the list would change what an index means to code that sets or reads
        // the choice.
        auto *o = optSex.add(new forms::OptionButton(sexes[i], sex), i);
        o->setObjectName(u"optSex(%1)"_s.arg(i));
        // Disabled so the choice can be shown but not changed by a click, as the read-only boxes
        // do for text.
        o->setEnabled(false);
        sexRow->addWidget(o);
    }
    grid->addWidget(sex, 1, 0);

    // A plain widget holds the two boxes so that together they fill one grid cell beside the sex
    // group.
    auto *birth = new QWidget(panel);
    auto *birthRow = new QHBoxLayout(birth);
    txtBirth = readOnlyBox(birth, u"txtBirth"_s);
    txtAge = readOnlyBox(birth, u"txtAge"_s);
    birthRow->addWidget(txtBirth);
    birthRow->addWidget(txtAge);
    grid->addWidget(birth, 1, 1);

    auto *civil = new QGroupBox(u"Civil Status"_s, panel);
    auto *civilRow = new QHBoxLayout(civil);
    const QStringList statuses{
        u"Child"_s, u"Single"_s, u"Married"_s, u"Widow/er"_s, u"Separated"_s, u"Divorced"_s};
    for (int i = 0; i < statuses.size(); ++i) {
        // Indexed by position as well, from 0 for Child to 5 for Divorced. A new status belongs at
        // the end, since one put in the middle would shift those after it.
        auto *o = optCivil.add(new forms::OptionButton(statuses[i], civil), i);
        o->setObjectName(u"optCivil(%1)"_s.arg(i));
        o->setEnabled(false);
        civilRow->addWidget(o);
    }
    grid->addWidget(civil, 2, 0, 1, 2);

    auto *address = new QGroupBox(u"Address"_s, panel);
    auto *addressRow = new QHBoxLayout(address);
    txtHouse = readOnlyBox(address, u"txtHouse"_s);
    txtBarangay = readOnlyBox(address, u"txtBarangay"_s);
    txtTown = readOnlyBox(address, u"txtTown"_s);
    for (auto *box : {txtHouse, txtBarangay, txtTown}) {
        addressRow->addWidget(box);
    }
    grid->addWidget(address, 3, 0, 1, 2);
    return panel;
}

// Builds one labelled row for each table entry, so a further field needs only its member and a
// line in the table.
QGroupBox *frmCancellation::buildHospitalPanel()
{
    auto *panel = new QGroupBox(u"Hospital Information"_s, Shape1);
    auto *form = new QGridLayout(panel);
    struct Field
    {
        const char16_t *label;
        const char16_t *name;
        // Points at the form's own member pointer, not at a box: the loop creates the box and
        // stores it through this, which is how txtTransDate and the others get their values.
        forms::TextBox **box;
    };
    const Field fields[] = {{u"Date", u"txtTransDate", &txtTransDate},
                            {u"Charge Slip", u"txtCSlip", &txtCSlip},
                            {u"Adm. No.", u"txtAdmNo", &txtAdmNo},
                            {u"Hosp. No.", u"txtHospNo", &txtHospNo},
                            {u"Room No.", u"txtRoomNo", &txtRoomNo},
                            {u"Trans. No.", u"txtTransNo", &txtTransNo}};
    int row = 0;
    for (const Field &f : fields) {
        *f.box = readOnlyBox(panel, QString::fromUtf16(f.name));
        form->addWidget(new QLabel(QString::fromUtf16(f.label), panel), row, 0);
        form->addWidget(*f.box, row, 1);
        ++row;
    }
    return panel;
}

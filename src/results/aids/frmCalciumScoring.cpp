// frmCalciumScoring: the calcium scoring window.
#include "results/aids/frmCalciumScoring.h"

#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "state/AppDb.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Adds one captioned line to a grid, the label in column 0 and the box in column 1, and returns
// the box for the caller to keep. Both widgets belong to parent, which deletes them.
forms::TextBox *
field(QWidget *parent, QGridLayout *grid, int row, const QString &name, const QString &caption)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

QString shownDate(const db::Value &v)
{
    // A null date becomes an empty text; 5 March 2024 is shown as 03/05/2024.
    return v.isNull() ? QString() : v.toDate().toString(u"MM/dd/yyyy"_s);
}

// Regions of the score table with the indexes of their volume and score boxes.
struct Region
{
    const char16_t *caption;
    int volume;
    int score;
};
// Listed in the order of the rows on screen, while the numbers are positions in txtResult and
// follow no order: Left Main has its volume in txtResult(2) and its score in txtResult(11). No
// number may occur twice, since each stands for one box.
constexpr Region kRegions[] = {
    {u"  Left Main", 2, 11},
    {u"  Right Coronary Artery", 0, 16},
    {u"  Left Anterior Descending", 22, 12},
    {u"  Circumflex", 21, 13},
    {u"  Posterior Descending Artery", 20, 14},
    {u"  Other 1", 19, 15},
    {u"  Other 2", 18, 10},
    {u"  Other 3", 8, 9},
};

} // namespace

// Creates the controls and no more; the patient's data arrive in Form_Load, which writes to these
// boxes and so needs them all to exist.
frmCalciumScoring::frmCalciumScoring(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmCalciumScoring"_s);
    setCaption(u"Calcium Scoring"_s);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    // The page is created as a child of the window, and addTab hands it over to the tab widget.
    SSTab1->addTab(buildScoreTable(), u"Result Figures"_s);
    SSTab1->addTab(new QWidget(SSTab1), u"Tab 1"_s);
    SSTab1->addTab(new QWidget(SSTab1), u"Tab 2"_s);
    SSTab1->setCurrentIndex(1);

    auto *top = new QHBoxLayout;
    top->addWidget(buildPatientPanel());
    top->addWidget(buildHospitalPanel());
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(SSTab1, 1);
}

QWidget *frmCalciumScoring::buildPatientPanel()
{
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);

    auto *names = new QGroupBox(u"Patient's Name"_s, panel);
    auto *nameGrid = new QGridLayout(names);
    txtSname = field(names, nameGrid, 0, u"txtSname"_s, u"Last Name "_s);
    txtFname = field(names, nameGrid, 1, u"txtFname"_s, u"First Name  "_s);
    txtMname = field(names, nameGrid, 2, u"txtMname"_s, u"Middle Name "_s);
    column->addWidget(names);

    auto *sex = new QGroupBox(u"Sex"_s, panel);
    auto *sexLine = new QHBoxLayout(sex);
    // Form_Load relies on this order: 0 is Male and 1 is Female.
    int index = 0;
    for (const auto *caption : {u"Male", u"Female"}) {
        auto *option = new forms::OptionButton(QString::fromUtf16(caption), sex);
        // The buttons of a group share one object name; it is the index in the control array that
        // tells them apart.
        option->setObjectName(u"optSex"_s);
        optSex.add(option, index++);
        sexLine->addWidget(option);
    }
    column->addWidget(sex);

    auto *civil = new QGroupBox(u"Civil Status"_s, panel);
    auto *civilGrid = new QGridLayout(civil);
    index = 0;
    // The position of a caption is the number that civilStatusOption returns, from 0 for Child to
    // 5 for Divorced, so reordering them would select the wrong status for stored data.
    for (const auto *caption :
         {u"Child", u"Single", u"Married", u"Widow/er", u"Separated", u"Divorced"}) {
        auto *option = new forms::OptionButton(QString::fromUtf16(caption), civil);
        option->setObjectName(u"optCivil"_s);
        optCivil.add(option, index);
        civilGrid->addWidget(option, index / 3, index % 3);
        ++index;
    }
    column->addWidget(civil);

    auto *birth = new QGroupBox(panel);
    auto *birthGrid = new QGridLayout(birth);
    txtBirth = field(birth, birthGrid, 0, u"txtBirth"_s, u"Birth Date"_s);
    txtAge = field(birth, birthGrid, 1, u"txtAge"_s, u"Age"_s);
    column->addWidget(birth);
    return panel;
}

QWidget *frmCalciumScoring::buildHospitalPanel()
{
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    auto *hospital = new QGroupBox(u"Hospital Information"_s, panel);
    auto *grid = new QGridLayout(hospital);
    txtControlNum = field(hospital, grid, 0, u"txtControlNum"_s, u"Control No."_s);
    txtHospNo = field(hospital, grid, 1, u"txtHospNo"_s, u"Hospital No."_s);
    txtAdmNo = field(hospital, grid, 2, u"txtAdmNo"_s, u"Admission No."_s);
    txtAdmDate = field(hospital, grid, 3, u"txtAdmDate"_s, u"Admission Date"_s);
    txtRoomNo = field(hospital, grid, 4, u"txtRoomNo"_s, u"Room No."_s);
    txtTransNo = field(hospital, grid, 5, u"txtTransNo"_s, u"Transaction No."_s);
    txtTransDate = field(hospital, grid, 6, u"txtTransDate"_s, u"Transaction Date"_s);
    column->addWidget(hospital);

    auto *file = new QGroupBox(u"File"_s, panel);
    auto *fileGrid = new QGridLayout(file);
    txtDoctorID = field(file, fileGrid, 0, u"txtDoctorID"_s, u"Req. Physician"_s);
    // Made by hand because field fills only columns 0 and 1; the name box and the button continue
    // the same line in columns 2 and 3.
    txtDoctor = new forms::TextBox(file);
    txtDoctor->setObjectName(u"txtDoctor"_s);
    fileGrid->addWidget(txtDoctor, 0, 2);
    cmdDoctor = new QPushButton(u"..."_s, file);
    cmdDoctor->setObjectName(u"cmdDoctor"_s);
    fileGrid->addWidget(cmdDoctor, 0, 3);
    txtTest = field(file, fileGrid, 1, u"txtTest"_s, u"Test Taken"_s);
    column->addWidget(file);
    return panel;
}

QWidget *frmCalciumScoring::buildScoreTable()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(u"Region"_s, page), 0, 0);
    grid->addWidget(new QLabel(u"Volume (mm3)"_s, page), 0, 1);
    grid->addWidget(new QLabel(u"Calcium Score (Agatson)"_s, page), 0, 2);
    // Captures page and grid by reference, which is sound because it is called only while this
    // method runs.
    const auto box = [&](int index, int row, int col) {
        auto *b = new forms::TextBox(page);
        b->setObjectName(u"txtResult"_s);
        txtResult.add(b, index);
        grid->addWidget(b, row, col);
    };
    // Row 0 holds the headings, the eight regions take rows 1 to 8, and the loop leaves row at 9
    // for the totals.
    int row = 1;
    for (const auto &region : kRegions) {
        grid->addWidget(new QLabel(QString::fromUtf16(region.caption), page), row, 0);
        box(region.volume, row, 1);
        box(region.score, row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(u"       TOTAL"_s, page), row, 0);
    // These are indexes into Label10, separate from the boxes 12 and 13 of txtResult: 12 stands
    // under the volumes and 13 under the scores.
    for (const int index : {12, 13}) {
        auto *total = new QLabel(page);
        total->setObjectName(u"Label10"_s);
        Label10.add(total, index);
        grid->addWidget(total, row, index == 12 ? 1 : 2);
    }
    return page;
}

// Turns the stored civil status into an index of optCivil, or into nothing when no button matches,
// so that the caller leaves the group alone.
std::optional<int> frmCalciumScoring::civilStatusOption(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty()) {
        // A blank status counts as Single.
        return 1;
    }
    // The stored text's leading number, as the load has always read it.
    qsizetype digits = 0;
    // Stops at the first character that is no digit: "3 x" gives 3, Widow/er. Text that does not
    // start with a digit counts as 0, Child.
    while (digits < text.size() && text.at(digits).isDigit()) {
        ++digits;
    }
    const int value = digits == 0 ? 0 : text.left(digits).toInt();
    // Keeps an index without a button away from optCivil: "12" is read as 12 and selects none.
    if (value < 0 || value > 5) {
        return std::nullopt;
    }
    return value;
}

void frmCalciumScoring::Form_Load()
{
    // The request is found by m_requestNum, so that has to be set before the form loads.
    const auto rows = appDb().call(u"RADIOLOGY..spRadio_LoadRequest"_s, {u"1"_s, m_requestNum});
    // For an unknown request the boxes keep what they held.
    if (rows.empty()) {
        return;
    }
    // Further rows, if there are some, are ignored.
    const db::Row &r = rows.front();
    txtSname->setText(r[u"LastName"_s].toText());
    txtFname->setText(r[u"FirstName"_s].toText());
    txtMname->setText(r[u"MiddleName"_s].toText());
    txtHospNo->setText(r[u"HospNum"_s].toText());
    txtRoomNo->setText(r[u"RoomID"_s].toText());
    // Two boxes are named differently from their columns: RequestNum is shown as the transaction
    // number and IdNum as the admission number.
    txtTransNo->setText(r[u"RequestNum"_s].toText());
    txtAdmNo->setText(r[u"IdNum"_s].toText());
    txtTransDate->setText(shownDate(r[u"TransDate"_s]));
    txtBirth->setText(shownDate(r[u"BirthDate"_s]));
    txtAge->setText(r[u"Age"_s].toText());
    // The code must match exactly; with another text neither button is touched.
    const QString sex = r[u"Sex"_s].toText();
    if (sex == u"M"_s) {
        optSex(0).setValue(true);
    } else if (sex == u"F"_s) {
        optSex(1).setValue(true);
    }
    if (const auto civil = civilStatusOption(r[u"CivilStatus"_s].toText())) {
        optCivil(*civil).setValue(true);
    }
}

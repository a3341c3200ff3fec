// frmTables: the "Create Table" dialog.
#include "results/aids/frmTables.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "results/aids/TableCommands.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The number a text begins with (after blanks): digits with one decimal point
// and a leading sign; 0 when it begins with none.
double leadingTableNumber(const QString &text)
{
    // Takes the longest numeric start and ignores the rest: "12abc" gives 12, "3.5.1" gives 3.5
    // because the second point ends the scan, and "1e3" gives 1 because exponents are not read.
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) {
        ++end;
    }
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == u'.' && !point))) {
        point = point || t[end] == u'.';
        ++end;
    }
    // A start with no digit, such as "-" or an empty box, fails to convert and gives 0, which
    // countInRange then refuses for rows and columns.
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

// Builds the controls and connects them; the starting values are not set here but in Form_Load.
// The boxes are created before the labels because each label needs its box as buddy.
frmTables::frmTables(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmTables"_s);
    setCaption(u"Create Table"_s);
    Frame1 = new QGroupBox(u"Set Table Dimensions (inches)"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    txtRows = new forms::TextBox(Frame1);
    txtRows->setObjectName(u"txtRows"_s);
    txtCol = new forms::TextBox(Frame1);
    txtCol->setObjectName(u"txtCol"_s);
    txtWidth = new forms::TextBox(Frame1);
    txtWidth->setObjectName(u"txtWidth"_s);
    cmdSetWidth = new QPushButton(u"&Set Width"_s, Frame1);
    cmdSetWidth->setObjectName(u"cmdSetWidth"_s);
    auto *fields = new QFormLayout(Frame1);
    // With the box as buddy, the underlined letter of the caption moves the focus into that box:
    // Alt+R goes to the rows.
    const auto label = [this](const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, Frame1);
        l->setBuddy(buddy);
        return l;
    };
    fields->addRow(label(u"&Rows:"_s, txtRows), txtRows);
    fields->addRow(label(u"Co&lumns:"_s, txtCol), txtCol);
    fields->addRow(label(u"Column &Width:"_s, txtWidth), txtWidth);
    fields->addRow(cmdSetWidth);

    chkCenter = new forms::CheckBox(u"&Center table"_s, this);
    chkCenter->setObjectName(u"chkCenter"_s);
    cmdOkay = new QPushButton(u"&OK"_s, this);
    cmdOkay->setObjectName(u"cmdOkay"_s);
    cmdCancel = new QPushButton(u"Cancel"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOkay);
    buttons->addWidget(cmdCancel);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addWidget(chkCenter);
    outer->addLayout(buttons);

    on(txtRows, &forms::TextBox::KeyPress, &frmTables::txtRows_KeyPress);
    on(txtCol, &forms::TextBox::KeyPress, &frmTables::txtCol_KeyPress);
    on(txtWidth, &forms::TextBox::KeyPress, &frmTables::txtWidth_KeyPress);
    on(txtRows, &forms::TextBox::LostFocus, &frmTables::txtRows_LostFocus);
    on(txtCol, &forms::TextBox::LostFocus, &frmTables::txtCol_LostFocus);
    on(txtWidth, &forms::TextBox::LostFocus, &frmTables::txtWidth_LostFocus);
    on(cmdSetWidth, &QPushButton::clicked, &frmTables::cmdSetWidth_Click);
    on(cmdOkay, &QPushButton::clicked, &frmTables::cmdOkay_Click);
    on(cmdCancel, &QPushButton::clicked, &frmTables::cmdCancel_Click);
}

// Every showing starts from the defaults and counts as cancelled until OK.
void frmTables::Form_Load()
{
    gTableCancelled = true;
    chkCenter->setValue(forms::vbChecked);
    txtRows->setText(u"2"_s);
    txtCol->setText(u"2"_s);
    txtWidth->setText(u"350"_s);
}

// Typing: numbers only; Enter moves on.

void frmTables::numberKey(int &KeyAscii, QWidget *next)
{
    // KeyAscii is passed by reference, and setting it to 0 swallows the key. Moving the focus on
    // also makes the box being left run its LostFocus check.
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        next->setFocus();
        return;
    }
    // Judges one key at a time, not the whole text, so "-5" or "1.2.3" can still be typed;
    // countInRange and leadingTableNumber deal with such texts later.
    const bool passes = (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.' || KeyAscii == '-'
                        || KeyAscii == forms::vbKeyBack;
    if (!passes) {
        KeyAscii = 0;
        forms::MsgBox(u"Numbers only!"_s, forms::vbInformation, u"Enter a number"_s);
    }
}

void frmTables::txtRows_KeyPress(int &KeyAscii)
{
    numberKey(KeyAscii, txtCol);
}

void frmTables::txtCol_KeyPress(int &KeyAscii)
{
    numberKey(KeyAscii, txtWidth);
}

void frmTables::txtWidth_KeyPress(int &KeyAscii)
{
    // The width is the last box, so Enter there goes to the OK button.
    numberKey(KeyAscii, cmdOkay);
}

// Leaving a box.

bool frmTables::countInRange(forms::TextBox *box)
{
    // The limits apply to the number before rounding: 22.4 is refused, though it would round to
    // 22. What passes lies between 1 and 22 and stays there when rounded to a whole number.
    const double value = leadingTableNumber(box->Text());
    if (value >= 1 && value <= 22) {
        return true;
    }
    forms::MsgBox(u"Number must be between 1 and 22"_s, forms::vbCritical, u"Table Error"_s);
    // A refused count is replaced by 1, which is in range, so the check cannot fail again on the
    // same text when the user leaves the box.
    box->setText(u"1"_s);
    box->setFocus();
    return false;
}

void frmTables::txtRows_LostFocus()
{
    countInRange(txtRows);
}

void frmTables::txtCol_LostFocus()
{
    countInRange(txtCol);
}

// Writes the one width, times ten, into the slots of the columns in use: 2 columns and a width of
// 350 put 3500 into slots 1 and 2. Slots are counted from 1, and those beyond the column count
// keep what they held.
void frmTables::storeWidths()
{
    const int columns = ResultAids::roundHalfEven(leadingTableNumber(txtCol->Text()));
    const double width = leadingTableNumber(txtWidth->Text()) * 10;
    // Leaving the width box can come here while the column box holds an unchecked number, so the
    // loop is capped at 22; a count below 1 writes nothing.
    for (int c = 1; c <= std::min(columns, 22); ++c) {
        gTableColumnWidths[static_cast<size_t>(c)] = width;
    }
}

void frmTables::txtWidth_LostFocus()
{
    storeWidths();
}

// The buttons.

void frmTables::cmdSetWidth_Click() {}

// Stores the checked values and closes. If the rows are refused, the columns are not checked until
// the next OK, so one message is shown at a time.
void frmTables::cmdOkay_Click()
{
    // OK by Enter leaves no box: the counts are checked here as well, so a table
    // never gets more than 22 or fewer than 1 rows or columns.
    if (!countInRange(txtRows) || !countInRange(txtCol)) {
        return;
    }
    // Both counts have passed countInRange, so they fit a qint16.
    gTableRows
        = static_cast<qint16>(ResultAids::roundHalfEven(leadingTableNumber(txtRows->Text())));
    gTableColumns
        = static_cast<qint16>(ResultAids::roundHalfEven(leadingTableNumber(txtCol->Text())));
    // Stored again although leaving the width box did so: the column count may have grown since.
    // With 2 columns then and 5 now, slots 3 to 5 would otherwise keep old widths.
    storeWidths();
    gTableCentered = chkCenter->Value() == forms::vbChecked;
    // Set last, so a refused count above leaves the dialog marked as cancelled.
    gTableCancelled = false;
    unload();
}

void frmTables::cmdCancel_Click()
{
    gTableCancelled = true;
    unload();
}

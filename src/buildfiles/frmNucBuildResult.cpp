/*
 * Lets the user pick a nuclear exam, type its reference values and store them, with the exam's
 * stored values listed beside the entry. The search fills the exam boxes and loads the list;
 * adding checks the entry, asks for approval, stores it through NucReferenceValues, reloads the
 * list and empties the value boxes. The text of txtExamID is the shared state: it decides which
 * exam an entry is stored under and which list is reloaded afterwards.
 */
#include "buildfiles/frmNucBuildResult.h"

#include "buildfiles/ExamSearch.h"
#include "buildfiles/NucReferenceValues.h"
#include "data/InputHelpers.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::TextBox;

namespace {

TextBox *valueBox(const QString &name, QWidget *parent)
{
    auto *box = new TextBox(parent);
    box->setObjectName(name);
    return box;
}

// A box whose whole text is no number is emptied.
void keepNumeric(TextBox *box)
{
    // clear() raises Change again, which comes back here with an empty text, and the emptiness
    // test ends the recursion. If isNumeric rejects 12x, the whole text goes, not just the last
    // character.
    if (!box->text().isEmpty() && !NucReferenceValues::isNumeric(box->text())) {
        box->clear();
    }
}

} // namespace

frmNucBuildResult::frmNucBuildResult(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmNucBuildResult"_s);
    setCaption(u"Result Entry Build File"_s);
    buildLayout();
    on(cmdSearchExam, &QPushButton::clicked, &frmNucBuildResult::cmdSearchExam_Click);
    on(txtMinValue, &TextBox::Change, &frmNucBuildResult::txtMinValue_Change);
    on(txtMaxValue, &TextBox::Change, &frmNucBuildResult::txtMaxValue_Change);
    on(cmdAdd, &QPushButton::clicked, &frmNucBuildResult::cmdAdd_Click);
    // The name box is watched through an event filter so that a mouse press on it can act as a
    // click. The filter is installed after buildLayout because the box must exist.
    txtExamName->installEventFilter(this);
}

// clang-format off
void frmNucBuildResult::buildLayout()
{
    txtExamID = valueBox(u"txtExamID"_s, this);
    txtExamName = valueBox(u"txtExamName"_s, this);
    // The name comes from the exam search, so it cannot be typed and stays in step with the code.
    txtExamName->setLocked(true);
    cmdSearchExam = new QPushButton(u"..."_s, this);
    cmdSearchExam->setObjectName(u"cmdSearchExam"_s);
    cmdSearchExam->setFixedWidth(32);
    txtMinValue = valueBox(u"txtMinValue"_s, this);
    txtMaxValue = valueBox(u"txtMaxValue"_s, this);
    txtNormalValue = new QPlainTextEdit(this);
    txtNormalValue->setObjectName(u"txtNormalValue"_s);
    // Without this, Tab would insert a tab character into the text instead of moving on to the
    // units.
    txtNormalValue->setTabChangesFocus(true);
    txtUnits = valueBox(u"txtUnits"_s, this);
    Option1 = new forms::OptionButton(u"Male"_s, this);
    Option1->setObjectName(u"Option1"_s);
    Option2 = new forms::OptionButton(u"Female"_s, this);
    Option2->setObjectName(u"Option2"_s);
    txtGuide = valueBox(u"txtGuide"_s, this);
    cmdAdd = new QPushButton(u"Add"_s, this);
    cmdAdd->setObjectName(u"cmdAdd"_s);

    auto *exam = new QHBoxLayout;
    exam->addWidget(txtExamID);
    exam->addWidget(txtExamName, 1);
    exam->addWidget(cmdSearchExam);
    auto *gender = new QHBoxLayout;
    gender->addWidget(Option1);
    gender->addWidget(Option2);
    gender->addStretch(1);
    auto *entry = new QGridLayout;
    entry->addWidget(new QLabel(u"Exam :"_s, this),         0, 0);
    entry->addLayout(exam,                                  0, 1);
    entry->addWidget(new QLabel(u"Min Value :"_s, this),    1, 0);
    entry->addWidget(txtMinValue,                           1, 1);
    entry->addWidget(new QLabel(u"Max Value :"_s, this),    2, 0);
    entry->addWidget(txtMaxValue,                           2, 1);
    entry->addWidget(new QLabel(u"Normal Value :"_s, this), 3, 0, Qt::AlignTop);
    entry->addWidget(txtNormalValue,                        3, 1);
    entry->addWidget(new QLabel(u"Units :"_s, this),        4, 0);
    entry->addWidget(txtUnits,                              4, 1);
    entry->addWidget(new QLabel(u"Gender :"_s, this),       5, 0);
    entry->addLayout(gender,                                5, 1);
    entry->addWidget(new QLabel(u"Guide :"_s, this),        6, 0);
    entry->addWidget(txtGuide,                              6, 1);
    entry->addWidget(cmdAdd,                                7, 1, Qt::AlignRight);

    auto *results = new QGroupBox(u"Results"_s, this);
    MSHFlexGrid1 = new forms::FlexGrid(results);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    MSHFlexGrid1->setFixedCols(0);
    auto *list = new QVBoxLayout(results);
    list->addWidget(MSHFlexGrid1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(entry, 1);
    layout->addWidget(results, 1);
    resize(760, 380);
}
// clang-format on

bool frmNucBuildResult::eventFilter(QObject *watched, QEvent *event)
{
    // The press runs the click handler and then still goes to the base class, so the box keeps its
    // normal reaction to the mouse.
    if (watched == txtExamName && event->type() == QEvent::MouseButtonPress) {
        runHandler([this] { txtExamName_Click(); });
    }
    return Form::eventFilter(watched, event);
}

void frmNucBuildResult::Form_Load()
{
    // Pairs four entry boxes with the tbNucBuild columns that limit them. txtNormalValue is a
    // QPlainTextEdit and is not among them.
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            u"tbNucBuild"_s,
                            {{txtMinValue, u"MinValue"_s},
                             {txtMaxValue, u"MaxValue"_s},
                             {txtUnits, u"Units"_s},
                             {txtGuide, u"Guide"_s}});
}

// The exam

// A pick that chooses nothing leaves the exam empty and the list as it was.
void frmNucBuildResult::cmdSearchExam_Click()
{
    txtExamID->clear();
    txtExamName->clear();
    const auto picked = buildfiles::searchSectionExam(txtExamID->text().trimmed(),
                                                      u"NUCLEAR"_s,
                                                      gRevenueID);
    if (!picked) {
        return;
    }
    txtExamID->setText(picked->code);
    txtExamName->setText(picked->name);
    LoadReferenceValues(picked->code);
}

// Clicking the name drops the chosen exam. With the ID empty, cmdAdd_Click refuses to add until
// another exam is picked; the result list is left as it is.
void frmNucBuildResult::txtExamName_Click()
{
    txtExamID->clear();
    txtExamName->clear();
}

void frmNucBuildResult::LoadReferenceValues(const QString &examCode)
{
    // The grid is emptied before the query result is looked at, so an exam without stored values
    // shows an empty list and not the rows of the exam before it.
    MSHFlexGrid1->Clear();
    MSHFlexGrid1->setRows(1);
    const db::Rows rows = NucReferenceValues::list(appDb(), examCode);
    if (!rows.isEmpty()) {
        MSHFlexGrid1->bind(rows);
    }
    // The grid may have fewer than two columns when nothing was bound, so the widths are set only
    // if both columns exist.
    if (MSHFlexGrid1->Cols() >= 2) {
        MSHFlexGrid1->setColWidth(0, 1100);
        MSHFlexGrid1->setColWidth(1, 1500);
    }
}

// The values

void frmNucBuildResult::txtMinValue_Change()
{
    keepNumeric(txtMinValue);
}

void frmNucBuildResult::txtMaxValue_Change()
{
    keepNumeric(txtMaxValue);
}

// The entry is stored with its audit row in one transaction, so a failure
// leaves neither and the boxes keep what was typed.
void frmNucBuildResult::cmdAdd_Click()
{
    // Everything is read once, so the checks and the insert work on the same values. Female gives
    // F, Male gives M, and with neither chosen the gender is a null string.
    const NucReferenceValues::Entry entry{
        txtExamID->text(),
        txtMinValue->text(),
        txtMaxValue->text(),
        txtNormalValue->toPlainText(),
        txtUnits->text(),
        Option2->Value() ? u"F"_s : (Option1->Value() ? u"M"_s : QString()),
        txtGuide->text(),
    };
    // Trimming serves only this test, which treats blanks as no exam. The entry keeps the text as
    // it stands in the box.
    if (entry.examCode.trimmed().isEmpty()) {
        forms::MsgBox(u"No Exam Selected"_s);
        return;
    }
    // refusal returns a message if the two limits are not acceptable and nothing if they are, so
    // the text shown comes from there.
    if (const auto refused = NucReferenceValues::refusal(entry.minValue, entry.maxValue)) {
        forms::MsgBox(*refused, forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    // Approval is asked for last, so nobody is called on to approve an entry that the earlier
    // checks would turn down. A refusal leaves the boxes untouched.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    NucReferenceValues::add(appDb(), entry, Session::currentEmployeeCode(), gSectionForm);
    forms::MsgBox(
        u"Data Successfully Added."_s, forms::vbOKOnly | forms::vbInformation, u"Message"_s);
    // Reads the list back from the database so that the new entry shows as stored. This uses the
    // exam ID, which clearValues leaves in place.
    LoadReferenceValues(txtExamID->text());
    clearValues();
}

// Clears the values but not the exam, so several entries can be added for one exam in a row.
// Clearing the limits raises their Change handlers, which do nothing on an empty box.
void frmNucBuildResult::clearValues()
{
    txtMinValue->clear();
    txtMaxValue->clear();
    txtNormalValue->clear();
    txtUnits->clear();
    txtGuide->clear();
    Option1->setValue(false);
    Option2->setValue(false);
}

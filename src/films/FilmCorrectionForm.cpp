// The base of the films-used and films-wasted dialogs.
#include "films/FilmCorrectionForm.h"

#include "data/clsFunction.h"
#include "films/FilmCellEditor.h"
#include "platform/db/Row.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace films {

namespace {

QLabel *placeholder(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

FilmCorrectionForm::FilmCorrectionForm(FilmDialog dialog, Texts texts, QWidget *parent)
    : FilmCountsForm(parent)
    , m_dialog(dialog)
    , m_texts(std::move(texts))
{
    setCaption(m_texts.title);
    buildLayout();
    on(cmdSave, &QPushButton::clicked, &FilmCorrectionForm::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &FilmCorrectionForm::cmdClose_Click);
}

// Layout

void FilmCorrectionForm::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    auto *band = new QHBoxLayout(Shape2);
    Label6 = placeholder(Shape2, u"Label6"_s, m_texts.title);
    band->addWidget(Label6);
    forms::colorscheme::markBand(Shape2);
    forms::colorscheme::markBandText(Label6);
    layout->addWidget(Shape2);
    auto *frames = new QHBoxLayout;
    frames->addWidget(buildPatientFrame());
    frames->addWidget(buildFileFrame());
    layout->addLayout(frames);
    layout->addWidget(buildFilmsFrame());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(u"&Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
}

QGroupBox *FilmCorrectionForm::buildPatientFrame()
{
    auto *frame = new QGroupBox(u"Patient Info"_s, this);
    auto *form = new QFormLayout(frame);
    lblLastName = placeholder(frame, u"lblLastName"_s, u"LAST NAME"_s);
    lblFirstName = placeholder(frame, u"lblFirstName"_s, u"FIRST NAME"_s);
    lblMiddleName = placeholder(frame, u"lblMiddleName"_s, u"MIDDLE NAME"_s);
    form->addRow(u"Last Name"_s, lblLastName);
    form->addRow(u"First Name"_s, lblFirstName);
    form->addRow(u"Middle Name"_s, lblMiddleName);
    return frame;
}

QGroupBox *FilmCorrectionForm::buildFileFrame()
{
    auto *frame = new QGroupBox(u"File Info"_s, this);
    auto *form = new QFormLayout(frame);
    lblRequest = placeholder(frame, u"lblRequest"_s, u"99999"_s);
    lblHospital = placeholder(frame, u"lblHospital"_s, u"99999"_s);
    lblAdmission = placeholder(frame, u"lblAdmission"_s, u"99999"_s);
    lblReference = placeholder(frame, m_texts.referenceLabel, u"99999"_s);
    form->addRow(u"Request #"_s, lblRequest);
    form->addRow(u"Hospital #"_s, lblHospital);
    form->addRow(u"Admission #"_s, lblAdmission);
    form->addRow(u"Reference #"_s, lblReference);
    return frame;
}

QGroupBox *FilmCorrectionForm::buildFilmsFrame()
{
    auto *frame = new QGroupBox(u"Films"_s, this);
    auto *column = new QVBoxLayout(frame);
    auto *exam = new QHBoxLayout;
    exam->addWidget(new QLabel(u"Exam:"_s, frame));
    lblExamID = placeholder(frame, u"lblExamID"_s, u"99999"_s);
    lblExam = placeholder(frame, u"lblExam"_s, u"EXAM DESCRIPTION"_s);
    exam->addWidget(lblExamID);
    exam->addWidget(lblExam, 1);
    column->addLayout(exam);
    grdTable = new forms::FlexGrid(frame);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setMinimumHeight(forms::twipsToPixels(2700, this));
    column->addWidget(grdTable);
    txtEntry = new forms::TextBox(frame);
    txtEntry->setObjectName(u"txtEntry"_s);
    editor = new FilmCellEditor(*this, *grdTable, *txtEntry);
    return frame;
}

// Opening

void FilmCorrectionForm::Form_Load()
{
    Valid = false;
    setFilms({});
    note(m_texts.openTrail);
    Init_FilmsGrid();
    const auto request = loadRequest();
    m_found = request.has_value();
    if (request) {
        const db::Row &r = *request;
        lblHospital->setText(r[u"HospNum"_s].toText());
        lblRequest->setText(r[u"RequestNum"_s].toText());
        lblReference->setText(r[u"RefNum"_s].toText());
        lblAdmission->setText(r[u"IdNum"_s].toText());
        lblLastName->setText(r[u"LastName"_s].toText());
        lblFirstName->setText(r[u"FirstName"_s].toText());
        lblMiddleName->setText(r[u"MiddleName"_s].toText());
        lblExamID->setText(r[u"Code"_s].toText());
        lblExam->setText(r[u"Description"_s].toText());
        requestLoaded(r);
    }
    // A request that was not found, a layout without film rows, or a site
    // where nothing is recorded: Save would write placeholders or nothing.
    cmdSave->setEnabled(m_found && !m_layout.rows.isEmpty() && savesHere());
}

void FilmCorrectionForm::Init_FilmsGrid()
{
    m_layout = filmLayout(m_dialog, gSiteCode, gSectionForm);
    grdTable->Clear();
    grdTable->setRows(m_dialog == FilmDialog::Used ? 2 : 8);
    grdTable->setCols(2);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    if (m_layout.rows.isEmpty()) {
        grdTable->setRows(2);
        return;
    }
    grdTable->setCols(3);
    grdTable->setRows(int(m_layout.rows.size()) + 1);
    grdTable->setFixedCols(2);
    grdTable->setRowTexts(0, m_layout.headings);
    for (int r = 1; r <= m_layout.rows.size(); ++r) {
        grdTable->setTextMatrix(r, 0, m_layout.rows.at(r - 1).code);
        grdTable->setTextMatrix(r, 1, m_layout.rows.at(r - 1).size);
    }
    grdTable->setColWidth(0, 1000);
    grdTable->setColWidth(1, 2000);
    grdTable->setColWidth(2, 1200);
}

// Save and closing

void FilmCorrectionForm::cmdSave_Click()
{
    if (!ModFunc::administratorApproves()) {
        return;
    }
    const QList<FilmStockLine> lines
        = gSiteCode == u"JUX"_s ? stockLines() : QList<FilmStockLine>{};
    // The dialog's result says saved only once everything is written.
    if (!save(lines)) {
        return;
    }
    Valid = true;
    note(m_texts.saveTrail);
    unload();
}

void FilmCorrectionForm::cmdClose_Click()
{
    Valid = false;
    note(m_texts.exitTrail);
    unload();
}

void FilmCorrectionForm::Form_Unload(int & /*Cancel*/)
{
    note(m_texts.exitTrail);
}

void FilmCorrectionForm::note(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

// Every film row gives a line, a quantity of 0 included; the quantity is the
// number the cell begins with, unrounded.
QList<FilmStockLine> FilmCorrectionForm::stockLines() const
{
    QList<FilmStockLine> lines;
    const QString employee = ModFunc::ActingEmployeeCode();
    for (int r = 1; r < grdTable->Rows(); ++r) {
        lines.append({m_texts.stockKind,
                      lblHospital->text(),
                      lblAdmission->text(),
                      grdTable->TextMatrix(r, 0),
                      lblReference->text(),
                      leadingNumber(grdTable->TextMatrix(r, 2)),
                      employee});
    }
    return lines;
}

} // namespace films

/*
 * Builds the widgets the film dialogs have in common and asks the user about film stock that runs
 * short. The builders create each control under a Qt parent, which owns it, and hand plain
 * pointers back through a struct or reference parameters, so a dialog can keep them as its own
 * members. The header must be built before showRequestLabels() fills it from a request row.
 * filmIssueApproved() stands apart from the layout: it looks up shortages in the database and
 * turns them into a yes or no for the save.
 */
#include "films/FilmDialogParts.h"

#include "films/FilmCellEditor.h"
#include "films/FilmsData.h"
#include "platform/db/Row.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace films {

QLabel *namedLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Stacks the title band over a row with the patient box and the file box. The form returned
// already has three rows, so a row the caller adds comes fourth, below the admission number.
QFormLayout *addRequestHeader(QWidget *parent, QBoxLayout *layout, const QString &title, RequestHeader &header)
{
    header.Shape2 = forms::headingBand(parent, header.Label6, title);
    layout->addWidget(header.Shape2);

    auto *row = new QHBoxLayout;
    auto *patient = new QGroupBox(u"Patient Info"_s, parent);
    auto *patientForm = new QFormLayout(patient);
    header.lblLastName = namedLabel(patient, u"lblLastName"_s, u"LAST NAME"_s);
    header.lblFirstName = namedLabel(patient, u"lblFirstName"_s, u"FIRST NAME"_s);
    header.lblMiddleName = namedLabel(patient, u"lblMiddleName"_s, u"MIDDLE NAME"_s);
    patientForm->addRow(u"Last Name"_s, header.lblLastName);
    patientForm->addRow(u"First Name"_s, header.lblFirstName);
    patientForm->addRow(u"Middle Name"_s, header.lblMiddleName);
    auto *file = new QGroupBox(u"File Info"_s, parent);
    auto *fileForm = new QFormLayout(file);
    header.lblRequest = namedLabel(file, u"lblRequest"_s, u"99999"_s);
    header.lblHospital = namedLabel(file, u"lblHospital"_s, u"99999"_s);
    header.lblAdmission = namedLabel(file, u"lblAdmission"_s, u"99999"_s);
    fileForm->addRow(u"Request #"_s, header.lblRequest);
    fileForm->addRow(u"Hospital #"_s, header.lblHospital);
    fileForm->addRow(u"Admission #"_s, header.lblAdmission);
    row->addWidget(patient);
    row->addWidget(file);
    layout->addLayout(row);
    return fileForm;
}

// The header is const but its labels are not: only the pointers are protected. They must have been
// set by addRequestHeader(), and the row must carry the six columns read here; the admission
// number comes from IdNum.
void showRequestLabels(const RequestHeader &header, const db::Row &row)
{
    header.lblHospital->setText(row[u"HospNum"_s].toText());
    header.lblRequest->setText(row[u"RequestNum"_s].toText());
    header.lblAdmission->setText(row[u"IdNum"_s].toText());
    header.lblLastName->setText(row[u"LastName"_s].toText());
    header.lblFirstName->setText(row[u"FirstName"_s].toText());
    header.lblMiddleName->setText(row[u"MiddleName"_s].toText());
}

FilmsFrame filmsFrame(forms::Form &window)
{
    FilmsFrame films;
    films.frame = new QGroupBox(u"Films"_s, &window);
    auto *column = new QVBoxLayout(films.frame);
    films.examRow = new QHBoxLayout;
    films.examRow->addWidget(new QLabel(u"Exam:"_s, films.frame));
    films.lblExamID = namedLabel(films.frame, u"lblExamID"_s, u"99999"_s);
    films.lblExam = namedLabel(films.frame, u"lblExam"_s, u"EXAM DESCRIPTION"_s);
    films.examRow->addWidget(films.lblExamID);
    // The stretch factor gives spare width to the description, while the exam code keeps to its
    // own size.
    films.examRow->addWidget(films.lblExam, 1);
    column->addLayout(films.examRow);
    films.grdTable = new forms::FlexGrid(films.frame);
    films.grdTable->setObjectName(u"grdTable"_s);
    films.grdTable->setMinimumHeight(forms::twipsToPixels(2700, &window));
    column->addWidget(films.grdTable);
    // The box shares the grid's parent, as the editor requires. It is left out of the column
    // layout on purpose of place: the layout would give it a slot of its own, while the editor
    // lays it over the current cell.
    films.txtEntry = new forms::TextBox(films.frame);
    films.txtEntry->setObjectName(u"txtEntry"_s);
    // Made last, since it takes references to both the grid and the box.
    films.editor = new FilmCellEditor(window, *films.grdTable, *films.txtEntry);
    return films;
}

// The controls go out through references to pointers, so the dialog's own members are set by the
// call and whatever they held before is overwritten.
QGroupBox *radTechFrame(QWidget *parent,
                        const QString &caption,
                        forms::TextBox *&code,
                        QLabel *&name,
                        QLabel *&chargeSlip)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *column = new QVBoxLayout(frame);
    code = new forms::TextBox(frame);
    code->setObjectName(u"txtRadCode"_s);
    name = namedLabel(frame, u"lblRadTech"_s, u"Rad. Tech"_s);
    chargeSlip = namedLabel(frame, u"lblChargeSlip"_s, u"99999"_s);
    column->addWidget(code);
    column->addWidget(name);
    column->addWidget(chargeSlip);
    return frame;
}

// Each picker shows half of one moment: the first only the date, the second only the time on a
// 12-hour clock with AM or PM. A caller that needs the whole moment has to join the two values.
QGroupBox *dateTimeFrame(QWidget *parent,
                         const QString &caption,
                         const QString &dateName,
                         const QString &timeName,
                         forms::DatePicker *&date,
                         forms::DatePicker *&time)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *column = new QVBoxLayout(frame);
    date = new forms::DatePicker(frame);
    date->setObjectName(dateName);
    date->setCustomFormat(u"MM/dd/yyyy"_s);
    time = new forms::DatePicker(frame);
    time->setObjectName(timeName);
    time->setCustomFormat(u"hh:mm:ss AP"_s);
    column->addWidget(date);
    column->addWidget(time);
    return frame;
}

void saveCloseButtons(QWidget *parent, QBoxLayout *layout, QPushButton *&save, QPushButton *&close)
{
    // The stretch goes in first and takes up the free space, which pushes both buttons to the far
    // end.
    layout->addStretch();
    save = new QPushButton(u"&Save"_s, parent);
    save->setObjectName(u"cmdSave"_s);
    close = new QPushButton(u"&Close"_s, parent);
    close->setObjectName(u"cmdClose"_s);
    layout->addWidget(save);
    layout->addWidget(close);
}

bool filmIssueApproved(const QString &requestNum, const FilmStock &stock, const QString &caption)
{
    const QList<FilmShortage> shortages = FilmStockShortages(appDb(), requestNum, stock);
    // Stock that covers every film gives no message at all, so the user is stopped only when
    // something is short.
    if (shortages.isEmpty()) {
        return true;
    }
    const QString text = shortageText(shortages);
    // Here the user has no choice: the message names the short films and the answer is false, so
    // the dialog stays open for other counts.
    if (stock.refuseShort) {
        forms::MsgBox(
            text + u"\r\nEnter counts the stock on hand covers."_s, forms::vbCritical, caption);
        return false;
    }
    // The second button, No, is the default, so pressing Enter without reading does not save.
    // Anything but Yes counts as a refusal.
    return forms::MsgBox(text + u"\r\nSave anyway?"_s,
                         forms::vbYesNo + forms::vbExclamation + forms::vbDefaultButton2,
                         caption)
           == forms::vbYes;
}

} // namespace films

#include "films/FilmDialogParts.h"

#include "platform/db/Row.h"
#include "platform/forms/ColorScheme.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace films {

QLabel *namedLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QFrame *titleBand(QWidget *parent, const QString &title, QLabel *&label)
{
    auto *band = new QFrame(parent);
    band->setObjectName(u"Shape2"_s);
    band->setFrameShape(QFrame::Box);
    auto *row = new QHBoxLayout(band);
    label = namedLabel(band, u"Label6"_s, title);
    row->addWidget(label);
    forms::colorscheme::markBand(band);
    forms::colorscheme::markBandText(label);
    return band;
}

QWidget *requestFrames(QWidget *parent, RequestLabels &labels)
{
    auto *panel = new QWidget(parent);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto *patient = new QGroupBox(u"Patient Info"_s, panel);
    auto *patientForm = new QFormLayout(patient);
    labels.lastName = namedLabel(patient, u"lblLastName"_s, u"LAST NAME"_s);
    labels.firstName = namedLabel(patient, u"lblFirstName"_s, u"FIRST NAME"_s);
    labels.middleName = namedLabel(patient, u"lblMiddleName"_s, u"MIDDLE NAME"_s);
    patientForm->addRow(u"Last Name"_s, labels.lastName);
    patientForm->addRow(u"First Name"_s, labels.firstName);
    patientForm->addRow(u"Middle Name"_s, labels.middleName);
    auto *file = new QGroupBox(u"File Info"_s, panel);
    auto *fileForm = new QFormLayout(file);
    labels.request = namedLabel(file, u"lblRequest"_s, u"99999"_s);
    labels.hospital = namedLabel(file, u"lblHospital"_s, u"99999"_s);
    labels.admission = namedLabel(file, u"lblAdmission"_s, u"99999"_s);
    fileForm->addRow(u"Request #"_s, labels.request);
    fileForm->addRow(u"Hospital #"_s, labels.hospital);
    fileForm->addRow(u"Admission #"_s, labels.admission);
    row->addWidget(patient);
    row->addWidget(file);
    return panel;
}

void showRequestLabels(const RequestLabels &labels, const db::Row &row)
{
    labels.hospital->setText(row[u"HospNum"_s].toText());
    labels.request->setText(row[u"RequestNum"_s].toText());
    labels.admission->setText(row[u"IdNum"_s].toText());
    labels.lastName->setText(row[u"LastName"_s].toText());
    labels.firstName->setText(row[u"FirstName"_s].toText());
    labels.middleName->setText(row[u"MiddleName"_s].toText());
}

void saveCloseButtons(QWidget *parent, QBoxLayout *layout, QPushButton *&save, QPushButton *&close)
{
    layout->addStretch();
    save = new QPushButton(u"&Save"_s, parent);
    save->setObjectName(u"cmdSave"_s);
    close = new QPushButton(u"&Close"_s, parent);
    close->setObjectName(u"cmdClose"_s);
    layout->addWidget(save);
    layout->addWidget(close);
}

} // namespace films

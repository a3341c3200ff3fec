// frmCensus: the in-patient census dialog.
#include "reports/frmCensus.h"

#include "data/ReportRunner.h"
#include "data/ServerClock.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "reports/ReportRuns.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::OptionButton;

// Each widget gets the form or one of its frames as parent, so Qt deletes it with the form; the
// member pointers own nothing.
frmCensus::frmCensus(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmCensus"_s);
    setCaption(u"Inpatient Census"_s);
    auto *outer = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    auto *band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(u"Inpatient Census"_s, Shape2);
    Label6->setObjectName(u"Label6"_s);
    band->addWidget(Label6);
    forms::colorscheme::markBand(Shape2);
    forms::colorscheme::markBandText(Label6);
    outer->addWidget(Shape2);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *options = new QVBoxLayout(Frame1);
    // Index 1 is placed above index 0. ShowInpatientCensus goes by the index, so moving a button
    // on the form does not change its report, but renumbering it does.
    options->addWidget(
        optCensus.add(new OptionButton(u"All patients grouped by station"_s, Frame1), 1));
    options->addWidget(
        optCensus.add(new OptionButton(u"All patients arranged alphabetically"_s, Frame1), 0));
    outer->addWidget(Frame1);

    // This layout has no parent until addLayout below hands it to the outer one. The stretch in
    // front keeps both buttons together at the end of the row.
    auto *buttons = new QHBoxLayout;
    cmdView = new QPushButton(u"&View"_s, this);
    cmdView->setObjectName(u"cmdView"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    setCancelButton(cmdClose);

    on(cmdView, &QPushButton::clicked, &frmCensus::cmdView_Click);
    on(cmdClose, &QPushButton::clicked, &frmCensus::cmdClose_Click);
}

void frmCensus::Form_Load()
{
    // Preselects the alphabetical list, the lower of the two buttons.
    optCensus(0).setValue(true);
}

void frmCensus::cmdClose_Click()
{
    unload();
}

void frmCensus::cmdView_Click()
{
    ShowInpatientCensus();
}

// The server's date is read once, so the procedure and the template get the
// same day even when the census runs across midnight.
void frmCensus::ShowInpatientCensus()
{
    const QDate censusDate = StoredProcs::GetServerDateTime().date();
    auto &runs = reports::reportRuns();
    // Only index 1 is tested; anything else gives the alphabetical census. In both branches the
    // procedure must run before the template opens, because it prepares what the report shows.
    if (optCensus(1).Value()) {
        // The second argument is empty in both branches. If this call throws, the report is not
        // opened.
        runs.prepare(u"Patient_Data..sp_adm_censusbystation"_s, {censusDate, QString()});
        runs.loadAndShowReport(u"patient_data"_s,
                               ModFunc::ReportPath(u"CensusStation.RPT"_s),
                               u"Census Report"_s,
                               false,
                               {censusDate});
    } else {
        // Same arguments and viewer option as above; only the procedure, template and caption
        // differ.
        runs.prepare(u"Patient_Data..sp_adm_censusallpatient"_s, {censusDate, QString()});
        runs.loadAndShowReport(u"Patient_Data"_s,
                               ModFunc::ReportPath(u"GrandCensus_QOV.RPT"_s),
                               u"InPatient Census"_s,
                               false,
                               {censusDate});
    }
}

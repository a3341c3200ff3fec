// frmDateRangeWithID: the doctor's professional-fee report dialog.
#include "reports/frmDateRangeWithID.h"

#include "data/DoctorLookups.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "reports/ReportDates.h"
#include "reports/ReportTitles.h"
#include "state/AppDb.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

frmDateRangeWithID::frmDateRangeWithID(QWidget *parent)
    : DateRangeDialog(parent)
{
    setObjectName(u"frmDateRangeWithID"_s);
    setCaption(u"Doctor PF Report"_s);
    Label2 = new QLabel(u"DoctorID"_s, this);
    Label2->setObjectName(u"Label2"_s);
    txtDoctorID = new forms::TextBox(this);
    txtDoctorID->setObjectName(u"txtDoctorID"_s);
    criteria->addWidget(Label2, 2, 0);
    criteria->addWidget(txtDoctorID, 2, 1);
}

void frmDateRangeWithID::runCode(const QString &code, const QDate &start, const QDate &end)
{
    if (code != u"DOCTORPF") {
        return;
    }
    // A report for a doctor nobody has would come out empty as if the doctor
    // had no fees: an empty or unknown code is refused.
    const QString doctor = txtDoctorID->text();
    if (doctor.trimmed().isEmpty() || !ModFunc::DoctorExists(appDb(), doctor.trimmed())) {
        forms::MsgBox(u"Invalid Doctor Code."_s,
                      forms::vbInformation | forms::vbOKOnly,
                      reports::programTitle());
        return;
    }
    openReport(u"ProcedureReportPF.rpt"_s,
               u"Doctor's Professional Fee"_s,
               {reports::shortDate(start), reports::shortDate(end), doctor});
}

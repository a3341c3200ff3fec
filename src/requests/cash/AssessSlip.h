// The assessment slip: the assessment's number and section as its title, the
// patient, the requesting doctor, who issued it and when, filled into the
// template's parameter fields by name.
#pragma once

#include <QString>

namespace cash {

struct AssessSlipValues
{
    QString assessmentNum;
    QString patient;
    QString remarks;
    QString userId; // the employee the slip is issued under
    QString hospNum;
    QString doctor;
    QString age;
};

// Shows the slip in the report viewer captioned "Assessment Slip <number>";
// printDirect sends it to the printer instead. The charge date is the
// server's time to the minute; the section and hospital are the current ones.
void showAssessSlip(const AssessSlipValues &slip, bool printDirect);

} // namespace cash

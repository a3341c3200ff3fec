/*
 * Expands the header's value list into definitions for the reports.
 */
#include "reports/ReportValues.h"

RIS_DEFINE_PROGRAM_VALUES(reports, RIS_REPORT_VALUES)

-- The report groups that the department's statistics count exams under, and
-- the group of each item of the price list.
CREATE TABLE IF NOT EXISTS radiology.tbRadioReportGroups (
    ReportGroup     VARCHAR(10) NOT NULL PRIMARY KEY,
    ReportGroupName VARCHAR(100)
);
ALTER TABLE radiology.tbBillExamListing ADD COLUMN ReportGroup VARCHAR(10);

-- The next exam code of each section's price list, taken with one atomic update
-- when an exam is added, so two workstations never give out the same code.
-- ChangedBy: the employee who last saved the exam's price-list row, named when
-- a save over a row changed since its load is refused.
CREATE TABLE IF NOT EXISTS radiology.tbExamCodeCounters (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    NextCode  INTEGER NOT NULL
);
ALTER TABLE radiology.tbBillExamListing ADD COLUMN ChangedBy VARCHAR(20);

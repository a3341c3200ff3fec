-- Charge-slip numbers a clerk recorded by hand for a section, one row per
-- number. A number is recorded once: the key refuses a second workstation's
-- row for the same number, whatever its section.
CREATE TABLE IF NOT EXISTS radiology.tbRadioRecordedChargeSlips (
    RefNum     VARCHAR(10) NOT NULL PRIMARY KEY,
    RevenueID  VARCHAR(10) NOT NULL,
    EmployeeID VARCHAR(20),
    RecordedAt TIMESTAMP NOT NULL
);

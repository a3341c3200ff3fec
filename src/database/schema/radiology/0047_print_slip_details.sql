-- The print-slip rows of a patient: the charge slips (or assessments) a user
-- left to print for an admission, each with its section. The assessment window
-- prints a charge slip and cash request form for each row of the user and the
-- admission. Rows of one user never reach another's prints.
CREATE TABLE IF NOT EXISTS radiology.tbDumpPrintSlipDetails (
    DumpID     {{IDENTITY}},
    RequestNum VARCHAR(30) NOT NULL,
    IdNum      VARCHAR(20) NOT NULL,
    RevenueID  VARCHAR(10),
    UserID     VARCHAR(20) NOT NULL
);
CREATE INDEX IF NOT EXISTS ixDumpPrintSlipDetailsUser
    ON radiology.tbDumpPrintSlipDetails (UserID, IdNum);

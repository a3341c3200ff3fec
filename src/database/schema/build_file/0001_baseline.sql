-- BUILD_FILE: the hospital's master files.

-- Hospital-wide revenue codes; DepartmentCode ties a supply or medicine code to
-- the radiology section it belongs to.
CREATE TABLE IF NOT EXISTS build_file.tbCoRevenueCode (
    RevenueID      VARCHAR(10) NOT NULL PRIMARY KEY,
    ItemName       VARCHAR(100),
    LocationID     VARCHAR(10),
    DepartmentCode VARCHAR(10),
    risactive      VARCHAR(1),
    RecordStatus   VARCHAR(1)
);

-- The audit log: one row per change that matters to the hospital, with the
-- acting employee, the module (a section's form code) and the action text.
CREATE TABLE IF NOT EXISTS build_file.tbLogUserUpdate (
    LogID      {{IDENTITY}},
    EmployeeID VARCHAR(20),
    Module     VARCHAR(30),
    Action     TEXT,
    LogDate    TIMESTAMP
);

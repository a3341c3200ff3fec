-- The radiologist each section reads with by default.
CREATE TABLE IF NOT EXISTS radiology.tbRadDefaultRadiologist (
    RevenueID  VARCHAR(10) NOT NULL PRIMARY KEY,
    Code       VARCHAR(20),
    LastName   VARCHAR(50),
    FirstName  VARCHAR(50),
    MiddleName VARCHAR(50)
);

-- The film file number each patient has in a section, one per patient and
-- section. ControlNum numbers the rows in the order they were first stored.
-- The section's counter of new numbers is FileNumber/FileNoPrefix of its
-- set-up row.
CREATE TABLE IF NOT EXISTS radiology.tbRadioFileNumbers (
    ControlNum {{IDENTITY}},
    RevenueID  VARCHAR(10) NOT NULL,
    HospNum    VARCHAR(20) NOT NULL,
    FileNum    VARCHAR(30),
    LastName   VARCHAR(50),
    FirstName  VARCHAR(50),
    MiddleName VARCHAR(50),
    UpdateDate TIMESTAMP
);
CREATE UNIQUE INDEX IF NOT EXISTS ixRadioFileNumbersPatient ON radiology.tbRadioFileNumbers (RevenueID, HospNum);
CREATE INDEX IF NOT EXISTS ixRadioFileNumbersNumber ON radiology.tbRadioFileNumbers (FileNum);

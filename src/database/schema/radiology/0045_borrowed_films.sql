-- Film folders lent out of a section and their return, one row per request
-- lent. A folder lent whole gives a row for each of its requests, all with
-- ByFolder '1' and the same FolderList (the requests joined by "|"), so that
-- the return of any of them closes the folder. The patient, exam and file
-- number are kept as they were when the films left, for the status list and
-- the reports. A row is open while ReturnedDate is null; a request has at
-- most one open row per section.
CREATE TABLE IF NOT EXISTS radiology.tbRadioBorrowedFilms (
    BorrowID       {{IDENTITY}},
    RevenueID      VARCHAR(10) NOT NULL,
    RequestNum     VARCHAR(20) NOT NULL,
    HospNum        VARCHAR(20),
    PatientName    VARCHAR(160),
    Code           VARCHAR(20),
    Exam           VARCHAR(200),
    FileNum        VARCHAR(30),
    BorrowerCode   VARCHAR(20),
    BorrowedBy     VARCHAR(50),
    Location       VARCHAR(50),
    BorrowedDate   TIMESTAMP NOT NULL,
    BorrowEncoder  VARCHAR(20),
    ByFolder       VARCHAR(1) NOT NULL DEFAULT '0',
    FolderList     VARCHAR(2000),
    ReturnedByCode VARCHAR(20),
    ReturnedBy     VARCHAR(50),
    ReturnedDate   TIMESTAMP,
    ReturnEncoder  VARCHAR(20)
);
CREATE UNIQUE INDEX IF NOT EXISTS ixRadioBorrowedFilmsOpen ON radiology.tbRadioBorrowedFilms (RevenueID, RequestNum) WHERE ReturnedDate IS NULL;
CREATE INDEX IF NOT EXISTS ixRadioBorrowedFilmsSection ON radiology.tbRadioBorrowedFilms (RevenueID, BorrowedDate);

-- The rows the daily-report procedures prepare, kept apart per database
-- connection (ConnectionKey) so that two workstations preparing the same day at
-- once each print their own rows.

-- The day's census of in- or out-patient requests of the sections of one type
-- (Kind "I" or "O"), one row per request, as the daily census report prints it.
CREATE TABLE IF NOT EXISTS radiology.tbRadioDailyCensus (
    ConnectionKey VARCHAR(40) NOT NULL,
    Kind          VARCHAR(1) NOT NULL,
    CensusDate    TIMESTAMP NOT NULL,
    EmployeeID    VARCHAR(20),
    RequestNum    VARCHAR(20),
    RevenueID     VARCHAR(10),
    SectionName   VARCHAR(100),
    HospNum       VARCHAR(20),
    IdNum         VARCHAR(20),
    PatientName   VARCHAR(160),
    Description   VARCHAR(200),
    RoomID        VARCHAR(20),
    DoctorName    VARCHAR(150),
    Status        VARCHAR(20),
    TransDate     TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixRadioDailyCensusKey ON radiology.tbRadioDailyCensus (ConnectionKey);

-- The day's film consumption: films issued to patients that day, net of
-- returns, per film item, in-patients and out-patients apart.
CREATE TABLE IF NOT EXISTS radiology.tbRadioDailyRep (
    ConnectionKey VARCHAR(40) NOT NULL,
    ReportDate    TIMESTAMP NOT NULL,
    EmployeeID    VARCHAR(20),
    ItemID        VARCHAR(20) NOT NULL,
    InPatient     NUMERIC(19,4),
    OutPatient    NUMERIC(19,4)
);
CREATE INDEX IF NOT EXISTS ixRadioDailyRepKey ON radiology.tbRadioDailyRep (ConnectionKey);

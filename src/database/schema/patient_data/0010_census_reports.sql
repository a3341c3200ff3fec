-- The rows the census and discharge-list procedures prepare, kept apart per
-- database connection (ConnectionKey) so that two workstations preparing at
-- once each print their own rows.

-- The admitted patients of a census day: one row per admission in the house at
-- the end of that day, with its room, station and attending doctor.
CREATE TABLE IF NOT EXISTS patient_data.tbAdmCensus (
    ConnectionKey VARCHAR(40) NOT NULL,
    CensusDate    TIMESTAMP NOT NULL,
    StationID     VARCHAR(20),
    Station       VARCHAR(100),
    RoomID        VARCHAR(20),
    HospNum       VARCHAR(20),
    IDNum         VARCHAR(20),
    PatientName   VARCHAR(160),
    Age           VARCHAR(10),
    Sex           VARCHAR(1),
    AdmDate       TIMESTAMP,
    DoctorName    VARCHAR(150)
);
CREATE INDEX IF NOT EXISTS ixAdmCensusKey ON patient_data.tbAdmCensus (ConnectionKey);

-- The discharges of one day, with the station, the attending doctor and the
-- time of discharge.
CREATE TABLE IF NOT EXISTS patient_data.tbAdmDailyDischarges (
    ConnectionKey VARCHAR(40) NOT NULL,
    ReportDate    TIMESTAMP NOT NULL,
    StationID     VARCHAR(20),
    Station       VARCHAR(100),
    RoomID        VARCHAR(20),
    HospNum       VARCHAR(20),
    IDNum         VARCHAR(20),
    PatientName   VARCHAR(160),
    DoctorName    VARCHAR(150),
    AdmDate       TIMESTAMP,
    DischargeDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixAdmDailyDischargesKey ON patient_data.tbAdmDailyDischarges (ConnectionKey);
CREATE INDEX IF NOT EXISTS ixPatientDischargeDate ON patient_data.tbPatient (DischargeDate);

-- The printed worklist: the rows of one print, kept apart per workstation's
-- connection by its session key, so two workstations printing at once never
-- empty or print each other's lists. A print replaces its own rows only.
CREATE TABLE IF NOT EXISTS radiology.tbRadio_PatientsMonitring (
    SessionKey     VARCHAR(40) NOT NULL,
    HospNum        VARCHAR(20),
    PatientName    VARCHAR(160),
    ProcedureName  VARCHAR(200),
    TransDate      TIMESTAMP,
    Age            VARCHAR(10),
    Transcribedby  VARCHAR(20),
    Verifiedby     VARCHAR(20),
    VerifyDate     TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixPatientsMonitringSession ON radiology.tbRadio_PatientsMonitring (SessionKey);

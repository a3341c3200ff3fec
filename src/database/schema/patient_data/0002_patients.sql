-- The hospital's patients as the admitting and out-patient modules keep them;
-- this program reads them and never registers a patient itself.

-- The patient master: one row per hospital number.
CREATE TABLE IF NOT EXISTS patient_data.tbMaster (
    HospNum           VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName          VARCHAR(50),
    FirstName         VARCHAR(50),
    MiddleName        VARCHAR(50),
    BirthDate         TIMESTAMP,
    Age               VARCHAR(10),
    Sex               VARCHAR(1),
    CivilStatus       VARCHAR(20),
    HouseStreet       VARCHAR(100),
    Barangay          VARCHAR(100),
    Town              VARCHAR(100),
    Province          VARCHAR(100),
    ZipCode           VARCHAR(10),
    TelNum            VARCHAR(30),
    Email             VARCHAR(100),
    MSSClassification VARCHAR(10)
);

-- Admissions (in-patients). An admission number ends in a digit. AccountNum is
-- the guarantor's account: the hospital number for a personal account, else a
-- company's (billing.tbCompany). PatientClass "P" pay, "S" service. ERPatient
-- "1" admitted through the emergency room, "0" not. BillingDate is set when the
-- account is closed for billing; UnpaidBalance is what the billing module
-- still has to collect on a closed account.
CREATE TABLE IF NOT EXISTS patient_data.tbPatient (
    IDNum         VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum       VARCHAR(20) NOT NULL,
    AccountNum    VARCHAR(20),
    AdmDate       TIMESTAMP,
    DischargeDate TIMESTAMP,
    RoomID        VARCHAR(20),
    AttendingDR1  VARCHAR(20),
    PatientClass  VARCHAR(5),
    ERPatient     VARCHAR(5),
    PackageID     VARCHAR(20),
    BillingDate   TIMESTAMP,
    UnpaidBalance NUMERIC(19,4),
    Latecharges   VARCHAR(5),
    AdmissionDiagnosis TEXT
);
CREATE INDEX IF NOT EXISTS ixPatientHospNum ON patient_data.tbPatient (HospNum);

-- Per-admission flags of the admitting module: Okey* 1 while the section may
-- charge the admission, 0 when it is on cash basis for that section; OkeyPH the
-- pharmacy's; AskCashbasis 1 when the whole account is on cash basis.
CREATE TABLE IF NOT EXISTS patient_data.tbPatient2 (
    IDNum           VARCHAR(20) NOT NULL PRIMARY KEY,
    OkeyXray        INTEGER,
    OkeyCT          INTEGER,
    OkeyUltra       INTEGER,
    OkeyMRI         INTEGER,
    OkeyMM          INTEGER,
    OkeyOB          INTEGER,
    OkeyNu          INTEGER,
    OkeyPH          INTEGER,
    AskCashbasis    INTEGER,
    AdmissionTypeID VARCHAR(5)
);

-- Out-patient registrations (visits). A visit number ends in a letter.
-- OPDStatus "R" revoked. RateType "A" cash rate, any other a charge rate.
-- Corvale 1 for a patient of the Corvale programme.
CREATE TABLE IF NOT EXISTS patient_data.tbOutPatient (
    IDNum         VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum       VARCHAR(20) NOT NULL,
    AccountNum    VARCHAR(20),
    AdmDate       TIMESTAMP,
    DoctorID1     VARCHAR(20),
    OPDStatus     VARCHAR(5),
    PatientClass  VARCHAR(5),
    ERPatient     VARCHAR(5),
    RateType      VARCHAR(5),
    Corvale       INTEGER,
    BillingDate   TIMESTAMP,
    UnpaidBalance NUMERIC(19,4),
    Latecharges   VARCHAR(5)
);
CREATE INDEX IF NOT EXISTS ixOutPatientHospNum ON patient_data.tbOutPatient (HospNum);

-- Walk-in (cash) patients, whose hospital numbers begin with a prefix letter.
CREATE TABLE IF NOT EXISTS patient_data.tbCashPatient (
    HospNum       VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName      VARCHAR(50),
    FirstName     VARCHAR(50),
    MiddleName    VARCHAR(50),
    BirthDate     TIMESTAMP,
    Age           VARCHAR(10),
    Sex           VARCHAR(1),
    CivilStatusId VARCHAR(5),
    Address1      VARCHAR(100),
    Address2      VARCHAR(100),
    Address3      VARCHAR(100),
    ZipCode       VARCHAR(10)
);

-- The admitting and out-patient histories.
CREATE TABLE IF NOT EXISTS patient_data.tbPatientHistory (
    IDNum          VARCHAR(20) NOT NULL PRIMARY KEY,
    ChiefComplaint TEXT,
    BriefHistory   TEXT
);
CREATE TABLE IF NOT EXISTS patient_data.tbOutPatientHistory (
    IDNum           VARCHAR(20) NOT NULL PRIMARY KEY,
    ChiefComplaints TEXT
);

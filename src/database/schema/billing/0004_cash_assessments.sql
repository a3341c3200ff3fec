-- Cash assessments: the lines a patient pays at the cashier before the exams,
-- all under one assessment number (RefNum). RevenueID is the line's department,
-- SectionID the section that made the assessment. RecordStatus null while
-- unpaid; ORNumber the official receipt once paid; ServedDate when the section
-- turned the paid line into a request.
CREATE TABLE IF NOT EXISTS billing.tbCashAssessment (
    AssessID     {{IDENTITY}},
    RefNum       VARCHAR(30) NOT NULL,
    Gtype        VARCHAR(5),
    PatientName  VARCHAR(200),
    TransDate    TIMESTAMP,
    RevenueID    VARCHAR(10),
    ItemID       VARCHAR(20),
    Quantity     NUMERIC(19,4),
    Amount       NUMERIC(19,4),
    UserID       VARCHAR(20),
    IdNum        VARCHAR(20),
    HospNum      VARCHAR(20),
    DoctorID     VARCHAR(20),
    DoctorName   VARCHAR(150),
    SectionID    VARCHAR(10),
    Film1        VARCHAR(10),
    Film2        VARCHAR(10),
    Film3        VARCHAR(10),
    Film4        VARCHAR(10),
    Film5        VARCHAR(10),
    Film6        VARCHAR(10),
    Film7        VARCHAR(10),
    ImagingReason TEXT,
    BriefHistory TEXT,
    isStat       VARCHAR(1),
    isPortable   VARCHAR(1),
    Remarks      TEXT,
    ReaderCode   VARCHAR(20),
    isDoctorFee  VARCHAR(1),
    EmailCharge  VARCHAR(1),
    QueueNum     VARCHAR(20),
    RadTechID    VARCHAR(20),
    ORNumber     VARCHAR(30),
    RecordStatus VARCHAR(1),
    ServedDate   TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixCashAssessmentRefNum ON billing.tbCashAssessment (RefNum, ItemID);
CREATE INDEX IF NOT EXISTS ixCashAssessmentOR ON billing.tbCashAssessment (ORNumber);
CREATE INDEX IF NOT EXISTS ixCashAssessmentHospNum ON billing.tbCashAssessment (HospNum);

-- The one-row counter of assessment numbers: AssessmentNum is the next value.
CREATE TABLE IF NOT EXISTS billing.tbAssessmentNum (
    AssessmentNum INTEGER NOT NULL
);

INSERT INTO billing.tbAssessmentNum (AssessmentNum) VALUES (1);

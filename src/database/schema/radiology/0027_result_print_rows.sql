-- The print row: each user's copy of a result as last printed or previewed,
-- written anew by spRadio_ResultPrint before every print and read back by the
-- request number, hospital number and employee code. Interpretation holds the
-- result's RTF with apostrophes stored as back-ticks; Radiologist and Verifier
-- hold a name and a title joined by "|"; an empty ResultDate marks a draft.
CREATE TABLE IF NOT EXISTS radiology.tbRadioResult (
    PrintID        {{IDENTITY}},
    UserID         VARCHAR(20) NOT NULL,
    AdmNum         VARCHAR(20),
    CTNum          VARCHAR(20) NOT NULL,
    HOSPNUM        VARCHAR(20),
    PatientName    VARCHAR(200),
    Doctor         VARCHAR(200),
    Examination    VARCHAR(200),
    CivilStatus    VARCHAR(20),
    Age            VARCHAR(20),
    Sex            VARCHAR(10),
    RoomNo         VARCHAR(30),
    ExamDate       TIMESTAMP,
    TransDate      TIMESTAMP,
    ResultDate     TIMESTAMP,
    BirthDate      VARCHAR(10),
    Transplant     VARCHAR(20),
    Interpretation TEXT,
    Radiologist    VARCHAR(200),
    Radiologist2   VARCHAR(200),
    Radiologist3   VARCHAR(200),
    Radiologist4   VARCHAR(200),
    Verifier       VARCHAR(200),
    Address        VARCHAR(60),
    TelNum         VARCHAR(40),
    FileNum        VARCHAR(30),
    ControlNum     VARCHAR(30),
    Remarks        VARCHAR(100),
    VersionNum     VARCHAR(10),
    RevenueID      VARCHAR(10),
    Equipment      VARCHAR(100),
    Classification VARCHAR(40),
    numCase        VARCHAR(10),
    PrintedAt      TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixRadioResultUser ON radiology.tbRadioResult (UserID, AdmNum);
CREATE INDEX IF NOT EXISTS ixRadioResultRequest ON radiology.tbRadioResult (CTNum, HOSPNUM, UserID);

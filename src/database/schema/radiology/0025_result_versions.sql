-- What a result save needs beside the result tables: a stamp that every save of
-- a result row raises (SaveStamp) with the moment of that save (SavedAt; EditedBy
-- names who saved), so a window that loaded the row earlier can tell that another
-- saved it since; the version tables of the sections, one row per text that a
-- verifying save replaced (the replaced RTF, its plain text, the reason and its
-- category flags "1|0|0|0"); the verify rights by section; the technologist of
-- an exam as the ward's technologist list records it.

ALTER TABLE radiology.tbXRResult ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE radiology.tbXRResult ADD COLUMN SavedAt TIMESTAMP;
ALTER TABLE radiology.tbCTResult ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE radiology.tbCTResult ADD COLUMN SavedAt TIMESTAMP;
ALTER TABLE radiology.tbULResult ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE radiology.tbULResult ADD COLUMN SavedAt TIMESTAMP;
ALTER TABLE radiology.tbMRIResult ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE radiology.tbMRIResult ADD COLUMN SavedAt TIMESTAMP;
ALTER TABLE radiology.tbMammoResult ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE radiology.tbMammoResult ADD COLUMN SavedAt TIMESTAMP;
ALTER TABLE radiology.tbOBULResult ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE radiology.tbOBULResult ADD COLUMN SavedAt TIMESTAMP;
ALTER TABLE radiology.tbNUCResult ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE radiology.tbNUCResult ADD COLUMN SavedAt TIMESTAMP;
ALTER TABLE radiology.tbResultMaster ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE radiology.tbResultMaster ADD COLUMN SavedAt TIMESTAMP;

CREATE TABLE IF NOT EXISTS radiology.tbXrResultHistory (
    RequestNum         VARCHAR(20) NOT NULL,
    RevenueID          VARCHAR(10) NOT NULL,
    Version            INTEGER NOT NULL,
    VerifyDate         TIMESTAMP,
    Interpretation     TEXT,
    InterpretationText TEXT,
    Remarks            TEXT,
    RadCode            VARCHAR(20),
    RadCode2           VARCHAR(20),
    DoctorID           VARCHAR(20),
    Reason             TEXT,
    ReasonCategory     VARCHAR(40),
    OtherCategory      TEXT,
    VerifybyID         VARCHAR(20),
    Verifier1          VARCHAR(20),
    Verifier2          VARCHAR(20),
    ResultCode         VARCHAR(30),
    SavedBy            VARCHAR(20),
    SavedAt            TIMESTAMP,
    PRIMARY KEY (RequestNum, RevenueID, Version)
);
CREATE TABLE IF NOT EXISTS radiology.tbCTResultHistory (
    RequestNum         VARCHAR(20) NOT NULL,
    RevenueID          VARCHAR(10) NOT NULL,
    Version            INTEGER NOT NULL,
    VerifyDate         TIMESTAMP,
    Interpretation     TEXT,
    InterpretationText TEXT,
    Remarks            TEXT,
    RadCode            VARCHAR(20),
    RadCode2           VARCHAR(20),
    DoctorID           VARCHAR(20),
    Reason             TEXT,
    ReasonCategory     VARCHAR(40),
    OtherCategory      TEXT,
    VerifybyID         VARCHAR(20),
    Verifier1          VARCHAR(20),
    Verifier2          VARCHAR(20),
    ResultCode         VARCHAR(30),
    SavedBy            VARCHAR(20),
    SavedAt            TIMESTAMP,
    PRIMARY KEY (RequestNum, RevenueID, Version)
);
CREATE TABLE IF NOT EXISTS radiology.tbUltraResultHistory (
    RequestNum         VARCHAR(20) NOT NULL,
    RevenueID          VARCHAR(10) NOT NULL,
    Version            INTEGER NOT NULL,
    VerifyDate         TIMESTAMP,
    Interpretation     TEXT,
    InterpretationText TEXT,
    Remarks            TEXT,
    RadCode            VARCHAR(20),
    RadCode2           VARCHAR(20),
    DoctorID           VARCHAR(20),
    Reason             TEXT,
    ReasonCategory     VARCHAR(40),
    OtherCategory      TEXT,
    VerifybyID         VARCHAR(20),
    Verifier1          VARCHAR(20),
    Verifier2          VARCHAR(20),
    ResultCode         VARCHAR(30),
    SavedBy            VARCHAR(20),
    SavedAt            TIMESTAMP,
    PRIMARY KEY (RequestNum, RevenueID, Version)
);
CREATE TABLE IF NOT EXISTS radiology.tbMRIResultHistory (
    RequestNum         VARCHAR(20) NOT NULL,
    RevenueID          VARCHAR(10) NOT NULL,
    Version            INTEGER NOT NULL,
    VerifyDate         TIMESTAMP,
    Interpretation     TEXT,
    InterpretationText TEXT,
    Remarks            TEXT,
    RadCode            VARCHAR(20),
    RadCode2           VARCHAR(20),
    DoctorID           VARCHAR(20),
    Reason             TEXT,
    ReasonCategory     VARCHAR(40),
    OtherCategory      TEXT,
    VerifybyID         VARCHAR(20),
    Verifier1          VARCHAR(20),
    Verifier2          VARCHAR(20),
    ResultCode         VARCHAR(30),
    SavedBy            VARCHAR(20),
    SavedAt            TIMESTAMP,
    PRIMARY KEY (RequestNum, RevenueID, Version)
);
CREATE TABLE IF NOT EXISTS radiology.tbMAMMOResultHistory (
    RequestNum         VARCHAR(20) NOT NULL,
    RevenueID          VARCHAR(10) NOT NULL,
    Version            INTEGER NOT NULL,
    VerifyDate         TIMESTAMP,
    Interpretation     TEXT,
    InterpretationText TEXT,
    Remarks            TEXT,
    RadCode            VARCHAR(20),
    RadCode2           VARCHAR(20),
    DoctorID           VARCHAR(20),
    Reason             TEXT,
    ReasonCategory     VARCHAR(40),
    OtherCategory      TEXT,
    VerifybyID         VARCHAR(20),
    Verifier1          VARCHAR(20),
    Verifier2          VARCHAR(20),
    ResultCode         VARCHAR(30),
    SavedBy            VARCHAR(20),
    SavedAt            TIMESTAMP,
    PRIMARY KEY (RequestNum, RevenueID, Version)
);
CREATE TABLE IF NOT EXISTS radiology.tbOBResultHistory (
    RequestNum         VARCHAR(20) NOT NULL,
    RevenueID          VARCHAR(10) NOT NULL,
    Version            INTEGER NOT NULL,
    VerifyDate         TIMESTAMP,
    Interpretation     TEXT,
    InterpretationText TEXT,
    Remarks            TEXT,
    RadCode            VARCHAR(20),
    RadCode2           VARCHAR(20),
    DoctorID           VARCHAR(20),
    Reason             TEXT,
    ReasonCategory     VARCHAR(40),
    OtherCategory      TEXT,
    VerifybyID         VARCHAR(20),
    Verifier1          VARCHAR(20),
    Verifier2          VARCHAR(20),
    ResultCode         VARCHAR(30),
    SavedBy            VARCHAR(20),
    SavedAt            TIMESTAMP,
    PRIMARY KEY (RequestNum, RevenueID, Version)
);
CREATE TABLE IF NOT EXISTS radiology.tbNUCResultHistory (
    RequestNum         VARCHAR(20) NOT NULL,
    RevenueID          VARCHAR(10) NOT NULL,
    Version            INTEGER NOT NULL,
    VerifyDate         TIMESTAMP,
    Interpretation     TEXT,
    InterpretationText TEXT,
    Remarks            TEXT,
    RadCode            VARCHAR(20),
    RadCode2           VARCHAR(20),
    DoctorID           VARCHAR(20),
    Reason             TEXT,
    ReasonCategory     VARCHAR(40),
    OtherCategory      TEXT,
    VerifybyID         VARCHAR(20),
    Verifier1          VARCHAR(20),
    Verifier2          VARCHAR(20),
    ResultCode         VARCHAR(30),
    SavedBy            VARCHAR(20),
    SavedAt            TIMESTAMP,
    PRIMARY KEY (RequestNum, RevenueID, Version)
);
CREATE TABLE IF NOT EXISTS radiology.tbRadioResultHistory (
    RequestNum         VARCHAR(20) NOT NULL,
    RevenueID          VARCHAR(10) NOT NULL,
    Version            INTEGER NOT NULL,
    VerifyDate         TIMESTAMP,
    Interpretation     TEXT,
    InterpretationText TEXT,
    Remarks            TEXT,
    RadCode            VARCHAR(20),
    RadCode2           VARCHAR(20),
    DoctorID           VARCHAR(20),
    Reason             TEXT,
    ReasonCategory     VARCHAR(40),
    OtherCategory      TEXT,
    VerifybyID         VARCHAR(20),
    Verifier1          VARCHAR(20),
    Verifier2          VARCHAR(20),
    ResultCode         VARCHAR(30),
    SavedBy            VARCHAR(20),
    SavedAt            TIMESTAMP,
    PRIMARY KEY (RequestNum, RevenueID, Version)
);

-- The sections each employee may verify: "|" before each section type ("|1|4").
CREATE TABLE IF NOT EXISTS radiology.tbVerifyRights (
    EmployeeId VARCHAR(20) NOT NULL PRIMARY KEY,
    Access     VARCHAR(400)
);
ALTER TABLE radiology.tbRadioUserRights ADD COLUMN isActive VARCHAR(1) NOT NULL DEFAULT '1';

-- The technologist who did an exam of a charge slip.
CREATE TABLE IF NOT EXISTS radiology.RadioRadTech (
    Refnum  VARCHAR(30) NOT NULL,
    itemid  VARCHAR(20) NOT NULL,
    Radtech VARCHAR(20),
    PRIMARY KEY (Refnum, itemid)
);

-- The image viewer's address, by mode ("OEM_LOAD", "OEM_UNLOAD"): its parts in
-- order, each a fixed text followed by the value of one argument of the address
-- request (FieldName: accession, revenue, hospnum, mode, user, password,
-- birthdate, patient, radiologist, option; empty for none).
CREATE TABLE IF NOT EXISTS radiology.tbPACSUrlParts (
    Mode      VARCHAR(20) NOT NULL,
    Seq       INTEGER NOT NULL,
    urlstring VARCHAR(400),
    FieldName VARCHAR(20),
    PRIMARY KEY (Mode, Seq)
);

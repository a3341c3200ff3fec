-- Exam requests that the out-patient clinics send to a section, queued until
-- the section prints their request form (Printed 'Y').
CREATE TABLE IF NOT EXISTS patient_data.tbOPDCommunicationFile (
    IdNum       VARCHAR(20) NOT NULL,
    RequestNum  VARCHAR(20) NOT NULL,
    RevenueID   VARCHAR(10) NOT NULL,
    HospNum     VARCHAR(20),
    ExamCode    VARCHAR(20),
    RequestDate TIMESTAMP,
    Printed     VARCHAR(1),
    PRIMARY KEY (IdNum, RequestNum)
);
CREATE INDEX IF NOT EXISTS ixOPDCommunicationSection ON patient_data.tbOPDCommunicationFile (RevenueID, Printed);

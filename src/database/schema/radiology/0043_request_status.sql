-- The request status monitor's records.
--
-- The procedure (the exam itself) of a request: when it started and when it was
-- done, one row per request and section type (the section's Gtype). DateandTime
-- stays empty while the procedure is under way.
CREATE TABLE IF NOT EXISTS radiology.tbRadioDateofProcedureDone (
    RequestNum  VARCHAR(20) NOT NULL,
    DeptID      INTEGER NOT NULL,
    HospNum     VARCHAR(20),
    StartDate   TIMESTAMP,
    DateandTime TIMESTAMP,
    StartedBy   VARCHAR(20),
    EndedBy     VARCHAR(20),
    PRIMARY KEY (RequestNum, DeptID)
);

-- The case (accession) number of an X-ray, CT or ultrasound request, and the
-- patient's menstruation period ("N/A" for a male patient). A case number is
-- given once in its section's table: the unique index keeps two workstations
-- from giving the same one.
ALTER TABLE radiology.tbXRRequest ADD COLUMN AccessNum VARCHAR(30);
ALTER TABLE radiology.tbXRRequest ADD COLUMN Period VARCHAR(50);
ALTER TABLE radiology.tbCTRequest ADD COLUMN AccessNum VARCHAR(30);
ALTER TABLE radiology.tbCTRequest ADD COLUMN Period VARCHAR(50);
ALTER TABLE radiology.tbULRequest ADD COLUMN AccessNum VARCHAR(30);
ALTER TABLE radiology.tbULRequest ADD COLUMN Period VARCHAR(50);
CREATE UNIQUE INDEX IF NOT EXISTS uxXRRequestAccessNum ON radiology.tbXRRequest (AccessNum) WHERE AccessNum <> '';
CREATE UNIQUE INDEX IF NOT EXISTS uxCTRequestAccessNum ON radiology.tbCTRequest (AccessNum) WHERE AccessNum <> '';
CREATE UNIQUE INDEX IF NOT EXISTS uxULRequestAccessNum ON radiology.tbULRequest (AccessNum) WHERE AccessNum <> '';

-- What a request cancellation keeps besides the marks it leaves on the request
-- and its charge.

-- The revoked charges: one row per cancelled exam charge, with the request's
-- patient, slip, item and amount as they stood, the employee who cancelled it
-- and the reason typed (apostrophes stored as back-ticks). PatientType 'I' an
-- in-patient charge, 'O' an out-patient one.
CREATE TABLE IF NOT EXISTS radiology.tbRadioRevokeCharges (
    RevokeID    {{IDENTITY}},
    RevenueID   VARCHAR(10) NOT NULL,
    RequestNum  VARCHAR(20) NOT NULL,
    PatientType VARCHAR(1),
    HospNum     VARCHAR(20),
    IdNum       VARCHAR(20),
    ItemID      VARCHAR(20),
    RefNum      VARCHAR(30),
    Amount      NUMERIC(19,4),
    UserID      VARCHAR(20),
    Reason      TEXT,
    RevokeDate  TIMESTAMP NOT NULL
);
CREATE INDEX IF NOT EXISTS ixRadioRevokeChargesRequest
    ON radiology.tbRadioRevokeCharges (RevenueID, RequestNum);

-- The patients' queue numbers of the sections: one row per request that drew a
-- number. A cancelled request gives its number up (the row goes).
CREATE TABLE IF NOT EXISTS radiology.tbRISPatientQueueNo (
    QueueID    {{IDENTITY}},
    Revenueid  VARCHAR(10) NOT NULL,
    Requestnum VARCHAR(20),
    Refnum     VARCHAR(30),
    HospNum    VARCHAR(20),
    QueueNum   VARCHAR(20),
    QueueDate  TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixRISPatientQueueNoRequest
    ON radiology.tbRISPatientQueueNo (Requestnum, Revenueid);
CREATE INDEX IF NOT EXISTS ixRISPatientQueueNoRefnum ON radiology.tbRISPatientQueueNo (Refnum);

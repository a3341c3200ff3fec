-- Enrolled fingerprints: one row per employee and finger. A print is the stored
-- form the reader driver made, kept with that driver's name: only a reader of
-- the same driver can match it.
CREATE TABLE IF NOT EXISTS radiology.tbFingerPrint (
    Empnum      VARCHAR(20) NOT NULL,
    Finger      VARCHAR(2)  NOT NULL,
    FingerPrint {{BLOB}}    NOT NULL,
    Driver      VARCHAR(60) NOT NULL,
    EnrolledOn  TIMESTAMP,
    PRIMARY KEY (Empnum, Finger)
);

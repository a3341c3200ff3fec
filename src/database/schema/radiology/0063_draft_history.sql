-- The drafts of a result: one row at each draft save of a request's result,
-- numbered from 1 per request and section, with the text the save stored (RTF
-- as stored, apostrophes as back-ticks, and its plain text), who saved it and
-- when, and the radiologist and resident it named. A later draft overwrites the
-- result row; its earlier texts stay here to be read again.
CREATE TABLE IF NOT EXISTS radiology.tbRadioDraftHistory (
    RequestNum         VARCHAR(20) NOT NULL,
    RevenueID          VARCHAR(10) NOT NULL,
    DraftNo            INTEGER NOT NULL,
    SavedAt            TIMESTAMP,
    SavedBy            VARCHAR(20),
    RadCode            VARCHAR(20),
    RadCode2           VARCHAR(20),
    Interpretation     TEXT,
    InterpretationText TEXT,
    PRIMARY KEY (RequestNum, RevenueID, DraftNo)
);

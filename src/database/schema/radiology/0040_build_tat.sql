-- The department's turn-around-time targets: for each section and exam, how
-- long after the exam its result should be ready, for a complicated case (In)
-- and an uncomplicated one (Out). A time left empty is stored as null.
CREATE TABLE IF NOT EXISTS radiology.tbBuildTAT (
    revenueid  VARCHAR(10) NOT NULL,
    itemid     VARCHAR(20) NOT NULL,
    InHours    INTEGER,
    InMinutes  INTEGER,
    OutHours   INTEGER,
    OutMinutes INTEGER,
    Active     VARCHAR(1) NOT NULL DEFAULT '1',
    UpdatedBy  VARCHAR(20),
    UpdatedOn  TIMESTAMP,
    PRIMARY KEY (revenueid, itemid)
);

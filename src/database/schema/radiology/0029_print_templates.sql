-- The page parts a section prints in the template print mode: RTF with fields of
-- the print row written <<Field>> (PatientName, HOSPNUM, CTNum, Age, Sex, ...),
-- which the template procedure fills in, escaped. ForPrint 'True' or 'False'
-- chooses the printer's or the preview's variant; an empty one serves both.
CREATE TABLE IF NOT EXISTS radiology.tbRadioPrintTemplate (
    RevenueID  VARCHAR(10) NOT NULL,
    ForPrint   VARCHAR(5)  NOT NULL DEFAULT '',
    Header     TEXT,
    Header2    TEXT,
    Header3    TEXT,
    Footer1    TEXT,
    Footer2    TEXT,
    Footer3    TEXT,
    Footer4    TEXT,
    Footer5    TEXT,
    Footer6    TEXT,
    PRIMARY KEY (RevenueID, ForPrint)
);

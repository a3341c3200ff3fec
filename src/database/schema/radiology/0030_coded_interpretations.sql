-- The department's coded interpretations: standard result texts kept per
-- section (RevenueID) and code, which the interpretation build window writes and
-- result entry offers as templates. SectionID is the sub-section picked from
-- the section list; Interpretation the rich text with apostrophes stored as
-- back-ticks; Normal "1" for a normal-findings text, "0" complicated; ExamCode
-- an item of the section's price list; RadCode the radiologist's doctor code
-- (empty for any); Gender "M", "F" or "N" (either).
CREATE TABLE IF NOT EXISTS radiology.tbRadInterpretations (
    RevenueID      VARCHAR(10) NOT NULL,
    code           VARCHAR(30) NOT NULL,
    Description    VARCHAR(200),
    SectionID      VARCHAR(10),
    Interpretation TEXT,
    Normal         VARCHAR(1),
    ExamCode       VARCHAR(20),
    RadCode        VARCHAR(20),
    Gender         VARCHAR(1),
    Equipment      VARCHAR(100)
);
CREATE UNIQUE INDEX IF NOT EXISTS ixRadInterpretationsCode ON radiology.tbRadInterpretations (RevenueID, code);

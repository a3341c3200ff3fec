-- The coded interpretations of the sections as the older result windows keep
-- them, one table per kind of section (and a common one for the others): the
-- template's code, text and the equipment it was written for. strGrevenueid is
-- the section a row belongs to where one table serves several.
CREATE TABLE IF NOT EXISTS radiology.tbULInterpretation (
    code           VARCHAR(30) NOT NULL,
    strGrevenueid  VARCHAR(10),
    Description    VARCHAR(200),
    Interpretation TEXT,
    Equipment      VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixtbULInterpretationCode ON radiology.tbULInterpretation (code);
CREATE TABLE IF NOT EXISTS radiology.tbXRInterpretation (
    code           VARCHAR(30) NOT NULL,
    strGrevenueid  VARCHAR(10),
    Description    VARCHAR(200),
    Interpretation TEXT,
    Equipment      VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixtbXRInterpretationCode ON radiology.tbXRInterpretation (code);
CREATE TABLE IF NOT EXISTS radiology.tbCTInterpretation (
    code           VARCHAR(30) NOT NULL,
    strGrevenueid  VARCHAR(10),
    Description    VARCHAR(200),
    Interpretation TEXT,
    Equipment      VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixtbCTInterpretationCode ON radiology.tbCTInterpretation (code);
CREATE TABLE IF NOT EXISTS radiology.tbMRIInterpretation (
    code           VARCHAR(30) NOT NULL,
    strGrevenueid  VARCHAR(10),
    Description    VARCHAR(200),
    Interpretation TEXT,
    Equipment      VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixtbMRIInterpretationCode ON radiology.tbMRIInterpretation (code);
CREATE TABLE IF NOT EXISTS radiology.tbMMInterpretation (
    code           VARCHAR(30) NOT NULL,
    strGrevenueid  VARCHAR(10),
    Description    VARCHAR(200),
    Interpretation TEXT,
    Equipment      VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixtbMMInterpretationCode ON radiology.tbMMInterpretation (code);
CREATE TABLE IF NOT EXISTS radiology.tbOBInterpretation (
    code           VARCHAR(30) NOT NULL,
    strGrevenueid  VARCHAR(10),
    Description    VARCHAR(200),
    Interpretation TEXT,
    Equipment      VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixtbOBInterpretationCode ON radiology.tbOBInterpretation (code);
CREATE TABLE IF NOT EXISTS radiology.tbNUInterpretation (
    code           VARCHAR(30) NOT NULL,
    strGrevenueid  VARCHAR(10),
    Description    VARCHAR(200),
    Interpretation TEXT,
    Equipment      VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixtbNUInterpretationCode ON radiology.tbNUInterpretation (code);
CREATE TABLE IF NOT EXISTS radiology.tbInterpretationTempMaster (
    code           VARCHAR(30) NOT NULL,
    strGrevenueid  VARCHAR(10),
    Description    VARCHAR(200),
    Interpretation TEXT,
    Equipment      VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixtbInterpretationTempMasterCode ON radiology.tbInterpretationTempMaster (code);

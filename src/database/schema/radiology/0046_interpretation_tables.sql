-- The exams a coded interpretation is linked to (one row per exam, code and
-- section; Description the exam's name as it was shown), and the result-table
-- template of a coded interpretation: thirteen headings (two groups, four value
-- columns, seven row labels) and the 28 cells below them, row by row, one
-- template per section and code. The columns keep their order: the reader of a
-- template takes the cells by position.
CREATE TABLE IF NOT EXISTS radiology.tbBuildInterpretExamCode (
    ItemID        VARCHAR(20) NOT NULL,
    Description   VARCHAR(200),
    InterpretCode VARCHAR(30) NOT NULL,
    RevenueID     VARCHAR(10) NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS ixBuildInterpretExamCode ON radiology.tbBuildInterpretExamCode (RevenueID, InterpretCode, ItemID);
CREATE TABLE IF NOT EXISTS radiology.tbRadInterpretationTables (
    TableID     {{IDENTITY}},
    code        VARCHAR(30) NOT NULL,
    RevenueID   VARCHAR(10) NOT NULL,
    FieldName1  VARCHAR(100),
    FieldName2  VARCHAR(100),
    FieldName3  VARCHAR(100),
    FieldName4  VARCHAR(100),
    FieldName5  VARCHAR(100),
    FieldName6  VARCHAR(100),
    FieldName7  VARCHAR(100),
    FieldName8  VARCHAR(100),
    FieldName9  VARCHAR(100),
    FieldName10 VARCHAR(100),
    FieldName11 VARCHAR(100),
    FieldName12 VARCHAR(100),
    FieldName13 VARCHAR(100),
    UpdateDate  TIMESTAMP,
    Value1      VARCHAR(100),
    Value2      VARCHAR(100),
    Value3      VARCHAR(100),
    Value4      VARCHAR(100),
    Value5      VARCHAR(100),
    Value6      VARCHAR(100),
    Value7      VARCHAR(100),
    Value8      VARCHAR(100),
    Value9      VARCHAR(100),
    Value10     VARCHAR(100),
    Value11     VARCHAR(100),
    Value12     VARCHAR(100),
    Value13     VARCHAR(100),
    Value14     VARCHAR(100),
    Value15     VARCHAR(100),
    Value16     VARCHAR(100),
    Value17     VARCHAR(100),
    Value18     VARCHAR(100),
    Value19     VARCHAR(100),
    Value20     VARCHAR(100),
    Value21     VARCHAR(100),
    Value22     VARCHAR(100),
    Value23     VARCHAR(100),
    Value24     VARCHAR(100),
    Value25     VARCHAR(100),
    Value26     VARCHAR(100),
    Value27     VARCHAR(100),
    Value28     VARCHAR(100)
);
CREATE UNIQUE INDEX IF NOT EXISTS ixRadInterpretationTables ON radiology.tbRadInterpretationTables (RevenueID, code);
-- Who saved an interpretation last and when, so that a save over a text another
-- workstation changed since it was opened can name who changed it.
ALTER TABLE radiology.tbRadInterpretations ADD COLUMN UpdatedBy VARCHAR(20);
ALTER TABLE radiology.tbRadInterpretations ADD COLUMN UpdatedAt TIMESTAMP;

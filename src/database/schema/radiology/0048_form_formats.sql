-- The result form formats: a short code, its description, whether it is active
-- and the section that keeps it (none: a format every section may use). The
-- code is unique over all sections, because the build window finds and updates
-- a format by its code alone. Codes are stored trimmed. The earlier list of
-- formats (code and name only) is carried over as formats of every section,
-- active, and then replaced by this one.
CREATE TABLE IF NOT EXISTS radiology.tbRadioFormFormats (
    FormType        VARCHAR(20) NOT NULL PRIMARY KEY,
    FormDescription VARCHAR(100),
    Active          VARCHAR(1) NOT NULL DEFAULT '1',
    RevenueID       VARCHAR(10)
);
INSERT INTO radiology.tbRadioFormFormats (FormType, FormDescription, Active)
    SELECT TRIM(FormatCode), Format, '1' FROM radiology.tbRadioResultFormat;
DROP TABLE radiology.tbRadioResultFormat;
CREATE INDEX IF NOT EXISTS ixRadioFormFormatsSection ON radiology.tbRadioFormFormats (RevenueID);

-- The sections' standard operating procedures, found by their code or title.
CREATE TABLE IF NOT EXISTS radiology.tbRadSOP (
    SOPCode        VARCHAR(30) NOT NULL,
    Department     VARCHAR(10) NOT NULL,
    SOPTitle       VARCHAR(200),
    QPNumber       VARCHAR(30),
    SOPDescription TEXT,
    PRIMARY KEY (Department, SOPCode)
);

-- The schema's versions are kept per database in tbRisSchemaMigrations now.
DROP TABLE IF EXISTS radiology.tbRisSchemaVersion;

-- RADIOLOGY: the department's own tables.

CREATE TABLE IF NOT EXISTS radiology.tbRisSchemaVersion (
    Version   INTEGER NOT NULL,
    AppliedAt TIMESTAMP
);

-- The sections (modalities) of the department, one row each.
CREATE TABLE IF NOT EXISTS radiology.tbRadiologyRevenues (
    RevenueID        VARCHAR(10) NOT NULL PRIMARY KEY,
    Gtype            INTEGER,
    Description      VARCHAR(100),
    Form             VARCHAR(20),
    SectionName      VARCHAR(100),
    RefNumSuffix     VARCHAR(10),
    RequestTableName VARCHAR(60),
    resultTableName  VARCHAR(60),
    HistoryTableName VARCHAR(60),
    Active           VARCHAR(1),
    Common           VARCHAR(1),
    DeptNum          VARCHAR(10),
    LocationID       VARCHAR(10),
    ChargeSlipNum    INTEGER
);

-- The numbered feature settings.
CREATE TABLE IF NOT EXISTS radiology.tbrissettings (
    SettingID    INTEGER NOT NULL PRIMARY KEY,
    SettingName  VARCHAR(100),
    SettingValue VARCHAR(255)
);

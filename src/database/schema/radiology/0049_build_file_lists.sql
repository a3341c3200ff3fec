-- The quantitative result table: two measurements side by side per row, each
-- with a caption, a value and its normal values. Shown and typed over on screen
-- only; its rows are kept outside the program.
CREATE TABLE IF NOT EXISTS radiology.tbResultQuantitativeMeasurements (
    RowID          {{IDENTITY}},
    ResultCaption  VARCHAR(100),
    Val            VARCHAR(50),
    Normal         VARCHAR(100),
    RESULtCAPTION2 VARCHAR(100),
    Values2        VARCHAR(50),
    Normal2        VARCHAR(100)
);
-- Nuclear-medicine reference values of an exam, one row per entry. NucCode is
-- the entry's number, taken from tbNucBuildCounter by one atomic update so two
-- workstations adding at once never get the same number; the first is 0.
CREATE TABLE IF NOT EXISTS radiology.tbNucBuild (
    NucCode     INTEGER NOT NULL PRIMARY KEY,
    ItemID      VARCHAR(20) NOT NULL,
    MinValue    VARCHAR(20),
    MaxValue    VARCHAR(20),
    NormalValue VARCHAR(1000),
    Units       VARCHAR(50),
    Gender      VARCHAR(1),
    Guide       VARCHAR(500)
);
CREATE INDEX IF NOT EXISTS ixNucBuildItem ON radiology.tbNucBuild (ItemID);
CREATE TABLE IF NOT EXISTS radiology.tbNucBuildCounter (
    CounterID INTEGER NOT NULL PRIMARY KEY,
    NextCode  INTEGER NOT NULL
);
INSERT INTO radiology.tbNucBuildCounter (CounterID, NextCode) VALUES (1, 0);
-- The department's consignment items for the inventory report, one row per
-- item code.
CREATE TABLE IF NOT EXISTS radiology.tbInvConsignList (
    ItemCode    VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(150)
);
-- The cardiac-catheterization laboratory's consignment items, one row per item
-- code, with the supplier and the employee who added it.
CREATE TABLE IF NOT EXISTS radiology.tbInvCathLabConsignList (
    ItemCode VARCHAR(20) NOT NULL PRIMARY KEY,
    Supplier VARCHAR(100),
    Userid   VARCHAR(20)
);

-- The portable add-on of a section's exam pricing: the add-on value and its
-- operator ("+" adds the value, "*" multiplies the price by it). Several rows
-- for one section: the first one entered counts.
CREATE TABLE IF NOT EXISTS radiology.tbRadioMarkUpOptions (
    OptionID     {{IDENTITY}},
    DepartmentID VARCHAR(10) NOT NULL,
    Markup       NUMERIC(19,4),
    Operator     VARCHAR(5)
);
CREATE INDEX IF NOT EXISTS ixRadioMarkUpOptionsDepartment
    ON radiology.tbRadioMarkUpOptions (DepartmentID, OptionID);

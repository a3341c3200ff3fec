-- The numbered rights and the radiology sections of each employee, as code
-- lists: empty for none, else one "|" before every code ("|4|12|30").
CREATE TABLE IF NOT EXISTS radiology.tbRadioUserRights (
    EmployeeID     VARCHAR(20) NOT NULL PRIMARY KEY,
    EmployeeRights VARCHAR(400),
    RadioSectionID VARCHAR(400)
);

-- Employee codes are compared without regard to case, as at sign-in.
CREATE UNIQUE INDEX IF NOT EXISTS ixRadioUserRightsCode ON radiology.tbRadioUserRights (UPPER(EmployeeID));

-- What a workstation may do, by its operating-system user name: '1' allowed.
-- A workstation without a row may do everything.
CREATE TABLE IF NOT EXISTS radiology.tbRadioAccess (
    WindowsUser VARCHAR(100) NOT NULL PRIMARY KEY,
    ResultEntry VARCHAR(1) NOT NULL DEFAULT '1',
    Charging    VARCHAR(1) NOT NULL DEFAULT '1',
    PrevResults VARCHAR(1) NOT NULL DEFAULT '1'
);

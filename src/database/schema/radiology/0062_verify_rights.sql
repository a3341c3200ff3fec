-- Verify rights by section: per employee the code list of section types (GType)
-- whose results he or she may verify ("|1|3"). A radiology user whose rights row
-- is not active ('1') verifies nothing by section.
CREATE TABLE IF NOT EXISTS radiology.tbVerifyRights (
    EmployeeId VARCHAR(20) NOT NULL PRIMARY KEY,
    Access     VARCHAR(400)
);
ALTER TABLE radiology.tbRadioUserRights ADD COLUMN isActive VARCHAR(1) DEFAULT '1';

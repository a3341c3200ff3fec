-- Whether an employee's password is the one an import of an older
-- installation's passwords stored: '0' while it is, '1' once it is set in this
-- program (changed since the import, or never imported); null when nothing
-- tells (a password set before imports were recorded, or none). The hash an
-- import stored is not kept beside the password's own hash any longer.
ALTER TABLE password.tbPasswordMain ADD COLUMN ChangedSinceImport VARCHAR(1);
UPDATE password.tbPasswordMain
    SET ChangedSinceImport = CASE WHEN PasswordHash = ImportedHash THEN '0' ELSE '1' END
    WHERE COALESCE(ImportedHash, '') <> '';
ALTER TABLE password.tbPasswordMain DROP COLUMN ImportedHash;

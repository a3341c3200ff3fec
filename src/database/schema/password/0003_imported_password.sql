-- The hash an import of an older installation's passwords stored for the
-- employee. An import run again stores a password only while the employee's
-- password is still the one imported (or none was), so a password changed
-- since is kept.
ALTER TABLE password.tbPasswordMain ADD COLUMN ImportedHash VARCHAR(255);

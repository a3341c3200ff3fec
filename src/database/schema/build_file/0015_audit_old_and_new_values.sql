-- An audit row of a changed value records the value before and after the
-- change beside its action text (a hospital-wide switch: a feature setting, a
-- workstation's registration, the main window's picture).
ALTER TABLE build_file.tbLogUserUpdate ADD COLUMN OldValue TEXT;
ALTER TABLE build_file.tbLogUserUpdate ADD COLUMN NewValue TEXT;

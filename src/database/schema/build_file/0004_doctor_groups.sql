-- The doctor master's further groups, each tagged "Y" or "N" like Radiologist
-- and Resident: cardiologists, vascular doctors and sonologists. The doctor
-- look-ups choose a doctor among one group.
ALTER TABLE build_file.tbCoDoctor ADD COLUMN Cardiologist VARCHAR(1);
ALTER TABLE build_file.tbCoDoctor ADD COLUMN Vascular VARCHAR(1);
ALTER TABLE build_file.tbCoDoctor ADD COLUMN Sonologist VARCHAR(1);

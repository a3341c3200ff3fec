-- More tags of the doctor master, "Y" or "N": nuclear-medicine physician,
-- nuclear-medicine technologist and anaesthesiologist, the staff of the
-- nuclear and cardiac sections.
ALTER TABLE build_file.tbCoDoctor ADD COLUMN NucMed VARCHAR(1);
ALTER TABLE build_file.tbCoDoctor ADD COLUMN Anesthesiologist VARCHAR(1);
ALTER TABLE build_file.tbCoDoctor ADD COLUMN NucTech VARCHAR(1);

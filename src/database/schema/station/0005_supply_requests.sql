-- The pharmacy and central-supply request lines the department writes into the
-- wards' log book: the patient type ("I" confined, "O" out-patient), the dosage
-- code, the request kind ("PH" pharmacy, "CS" central supply) and the
-- department charged with it, the attending doctor, the requesting employee,
-- the remarks (apostrophes as back-ticks) and the line's flags: Stat "Y"/"N",
-- ItemFlag the item's entry flag, Flag19 to Flag22 kept as the program sends
-- them for the ward system.
ALTER TABLE station.tbNurseLogBook ADD COLUMN PatientType VARCHAR(1);
ALTER TABLE station.tbNurseLogBook ADD COLUMN Dosage VARCHAR(20);
ALTER TABLE station.tbNurseLogBook ADD COLUMN RequestType VARCHAR(5);
ALTER TABLE station.tbNurseLogBook ADD COLUMN ChargeDepartment VARCHAR(5);
ALTER TABLE station.tbNurseLogBook ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE station.tbNurseLogBook ADD COLUMN RequestBy VARCHAR(20);
ALTER TABLE station.tbNurseLogBook ADD COLUMN Remarks VARCHAR(100);
ALTER TABLE station.tbNurseLogBook ADD COLUMN Stat VARCHAR(1);
ALTER TABLE station.tbNurseLogBook ADD COLUMN ItemFlag VARCHAR(5);
ALTER TABLE station.tbNurseLogBook ADD COLUMN Flag19 VARCHAR(5);
ALTER TABLE station.tbNurseLogBook ADD COLUMN Flag20 VARCHAR(5);
ALTER TABLE station.tbNurseLogBook ADD COLUMN Flag21 VARCHAR(5);
ALTER TABLE station.tbNurseLogBook ADD COLUMN Flag22 INTEGER;

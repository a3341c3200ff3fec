-- Which hospital revenue code is the default stock department of each imaging
-- section's exam supplies: "Y" in the section's column (X-ray, CT scan,
-- ultrasound, MRI, mammography, OB ultrasound, nuclear medicine).
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN XRActive VARCHAR(1);
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN CTActive VARCHAR(1);
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN USActive VARCHAR(1);
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN MRIActive VARCHAR(1);
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN MAMMOActive VARCHAR(1);
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN OBActive VARCHAR(1);
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN NUCActive VARCHAR(1);

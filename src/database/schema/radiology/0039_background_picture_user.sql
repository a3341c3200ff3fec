-- Who stored the hospital's first main-window picture.
ALTER TABLE radiology.tbRadioBGImage ADD COLUMN UserID VARCHAR(20);

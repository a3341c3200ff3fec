-- The picture the main window shows when the section's set-up asks for the
-- hospital's own (BGImage holds the picture file's bytes). One row.
CREATE TABLE IF NOT EXISTS radiology.tbRadioBGImage (
    ImageID {{IDENTITY}},
    BGImage {{BLOB}}
);

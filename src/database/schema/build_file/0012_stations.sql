-- The nursing stations of the hospital, by the code the rooms name
-- (tbCoRoom.StationID).
CREATE TABLE IF NOT EXISTS build_file.tbCoStation (
    StationID VARCHAR(20) NOT NULL PRIMARY KEY,
    Station   VARCHAR(100)
);

-- The address book of towns and provinces that the admitting module keeps: a
-- walk-in patient's record holds the ZipCode of its entry.
CREATE TABLE IF NOT EXISTS build_file.tbCoAddress (
    ZipCode  VARCHAR(10) NOT NULL PRIMARY KEY,
    Town     VARCHAR(100),
    Province VARCHAR(100)
);

-- The pharmacy's dosage codes: the code typed in a medicine line, its
-- description and the number of doses a day it stands for.
CREATE TABLE IF NOT EXISTS build_file.tbCoDosage (
    DosageID    VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    Frequency   NUMERIC(19,4)
);

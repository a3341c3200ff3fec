-- The result formats a result can be laid out in: a short code and the name the
-- result-format picker lists, in the order of that name.
CREATE TABLE IF NOT EXISTS radiology.tbRadioResultFormat (
    FormatCode VARCHAR(10) NOT NULL PRIMARY KEY,
    Format     VARCHAR(100) NOT NULL
);

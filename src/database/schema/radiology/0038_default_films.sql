-- The film an exam of a section uses by default: charge entry adds it as the
-- line after the exam. DepartmentID is the exam's section, RevenueID the
-- department of the film item, FilmCode its item code.
CREATE TABLE IF NOT EXISTS radiology.tbInvDefaultFilm (
    ItemID       VARCHAR(20) NOT NULL,
    DepartmentID VARCHAR(10) NOT NULL,
    RevenueID    VARCHAR(10) NOT NULL,
    FilmCode     VARCHAR(20) NOT NULL,
    PRIMARY KEY (ItemID, DepartmentID)
);

-- The film master: the films of each section group, one code per film within
-- its group. revenue is the section's revenue code, by which the films entry
-- dialog lists a section's films; Used follows the active flag.
CREATE TABLE IF NOT EXISTS radiology.tbBuildFilms (
    GType       VARCHAR(10) NOT NULL,
    Code        VARCHAR(10) NOT NULL,
    Description VARCHAR(100),
    Active      VARCHAR(1),
    revenue     VARCHAR(10),
    Used        VARCHAR(1),
    CONSTRAINT uqBuildFilmsCode UNIQUE (GType, Code)
);
CREATE INDEX IF NOT EXISTS ixBuildFilmsRevenue ON radiology.tbBuildFilms (revenue);

-- The film record of a request beside its section's request row: the films
-- spoiled of each of the eight sizes with the cause, the technologist, where
-- the films are kept, when the exam was done and who recorded it; and the
-- release to the patient: when, by which radiographer, to whom, and what was
-- released ("1" marks yes). One row per section type and request.
CREATE TABLE IF NOT EXISTS radiology.tbRadioRequestFilms (
    GType           INTEGER NOT NULL,
    RequestNum      VARCHAR(20) NOT NULL,
    ExamCode        VARCHAR(20),
    FilmWaste1      VARCHAR(10),
    FilmWaste2      VARCHAR(10),
    FilmWaste3      VARCHAR(10),
    FilmWaste4      VARCHAR(10),
    FilmWaste5      VARCHAR(10),
    FilmWaste6      VARCHAR(10),
    FilmWaste7      VARCHAR(10),
    FilmWaste8      VARCHAR(10),
    WastageCause    TEXT,
    RadTechCode     VARCHAR(20),
    Location        VARCHAR(2),
    DoneAt          TIMESTAMP,
    WasteUserID     VARCHAR(20),
    WasteSavedAt    TIMESTAMP,
    FilmsReleased   TIMESTAMP,
    FilmsUserCode   VARCHAR(20),
    FilmsReceivedBy VARCHAR(100),
    FilmOnly        VARCHAR(1) NOT NULL DEFAULT '0',
    ResultOnly      VARCHAR(1) NOT NULL DEFAULT '0',
    FilmResult      VARCHAR(1) NOT NULL DEFAULT '0',
    PRIMARY KEY (GType, RequestNum)
);

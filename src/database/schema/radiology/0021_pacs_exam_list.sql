-- The image archive's list of exams by study: whether images arrived and the
-- procedure date the archive recorded (its "yyyymmdd..." text). The worklist
-- reads it by studyuid when the site uses the archive's list.
CREATE TABLE IF NOT EXISTS radiology.tbRIS_ExamList (
    studyuid       VARCHAR(100) NOT NULL PRIMARY KEY,
    imagestatus    VARCHAR(1),
    procedure_date VARCHAR(30)
);

-- What the requests of one visit (admission or out-patient registration) say
-- about it: the chief complaint and admission diagnosis, and the reason for the
-- imaging and brief history of its latest request, offered again to the next.
CREATE TABLE IF NOT EXISTS radiology.tbRadioBriefHistory (
    IdNum          VARCHAR(20) NOT NULL PRIMARY KEY,
    ChiefComplaint TEXT,
    AdmDiagnosis   TEXT,
    Reason         TEXT,
    SurgicalReason TEXT,
    UpdateDate     TIMESTAMP
);

-- The radiologic technologists a request can name.
CREATE TABLE IF NOT EXISTS radiology.tbRadTechnologists (
    RadTechID  VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName   VARCHAR(50),
    FirstName  VARCHAR(50),
    MiddleName VARCHAR(50),
    Active     VARCHAR(1) NOT NULL DEFAULT '1'
);

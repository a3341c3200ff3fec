-- The doctor master: the names the doctors' display names are made of, the
-- extension name printed after a doctor's name (Title, "M.D." when empty), the
-- doctor's title (Position), the employee code of the doctor's user account
-- (UserID) and the tags: a reader/interventionist (Radiologist) and a
-- resident/typist (Resident), "Y" or "N".
CREATE TABLE IF NOT EXISTS build_file.tbCoDoctor (
    DoctorID    VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName    VARCHAR(50),
    FirstName   VARCHAR(50),
    MiddleName  VARCHAR(50),
    Title       VARCHAR(30),
    Position    VARCHAR(100),
    UserID      VARCHAR(20),
    Radiologist VARCHAR(1),
    Resident    VARCHAR(1)
);

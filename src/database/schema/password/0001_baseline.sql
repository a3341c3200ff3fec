-- PASSWORD: the hospital's employees and what each may sign in to.

-- One row per employee. OriginalDepartment is the employee's department number,
-- matched with a section's DeptNum to give the employee that section.
-- PasswordHash holds the salted argon2id hash of the password and nothing else
-- does; an employee without one cannot sign in.
CREATE TABLE IF NOT EXISTS password.tbPasswordMain (
    EmployeeID         VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName           VARCHAR(50),
    FirstName          VARCHAR(50),
    MiddleName         VARCHAR(50),
    Initial            VARCHAR(10),
    OriginalDepartment VARCHAR(10),
    Active             VARCHAR(1) NOT NULL DEFAULT '1',
    CanChangeSettings  VARCHAR(1) NOT NULL DEFAULT '0',
    PasswordHash       VARCHAR(255)
);

-- Employee codes are typed at sign-in and compared without regard to case, so
-- two codes may not differ by case alone.
CREATE UNIQUE INDEX IF NOT EXISTS ixPasswordMainCode ON password.tbPasswordMain (UPPER(EmployeeID));

-- The department codes an employee may sign in to ("IMG" the radiology
-- program, "00" administration).
CREATE TABLE IF NOT EXISTS password.tbPasswordDeptAccess (
    EmployeeID VARCHAR(20) NOT NULL,
    DeptCode   VARCHAR(10) NOT NULL,
    PRIMARY KEY (EmployeeID, DeptCode)
);

-- The rights an employee holds. RightKind 'L': a library right (letters such as
-- "A" and "S", and numbered right codes such as "1"); 'E': an employee right
-- code (such as "30", the administrator's).
CREATE TABLE IF NOT EXISTS password.tbPasswordRights (
    EmployeeID VARCHAR(20) NOT NULL,
    RightKind  VARCHAR(1) NOT NULL,
    RightCode  VARCHAR(10) NOT NULL,
    PRIMARY KEY (EmployeeID, RightKind, RightCode)
);

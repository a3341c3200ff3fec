-- The hospital's admission packages, whose items the wards request under the
-- package's code.
CREATE TABLE IF NOT EXISTS build_file.tbcoAdmPackage (
    PackageID VARCHAR(20) NOT NULL PRIMARY KEY,
    Package   VARCHAR(150)
);

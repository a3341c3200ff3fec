-- Rooms and the exam masters of the build files.

-- Hospital rooms: the room class is the rate letter of the patients in it;
-- StationID the nursing station ("ICU", "PICU", "NUR", "ER", wards...).
CREATE TABLE IF NOT EXISTS build_file.tbCoRoom (
    RoomID      VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    RoomClassID VARCHAR(5),
    StationID   VARCHAR(20)
);

-- The exam masters, one per section kind, all of one shape: the exam's rates
-- by class (RateI its emergency-room price), its intensive-care price, the
-- fixed-rate flag ("N": the price may be changed), and the charge-master flags
-- of the exam build (open quantity, maximum quantity, supply).
CREATE TABLE IF NOT EXISTS build_file.tbCoXrayExam (
    XrayExamID   VARCHAR(20) NOT NULL PRIMARY KEY,
    Description  VARCHAR(150),
    SectionID    VARCHAR(10),
    RateA        NUMERIC(19,4),
    RateB        NUMERIC(19,4),
    RateC        NUMERIC(19,4),
    RateD        NUMERIC(19,4),
    RateE        NUMERIC(19,4),
    RateF        NUMERIC(19,4),
    RateG        NUMERIC(19,4),
    RateH        NUMERIC(19,4),
    RateI        NUMERIC(19,4),
    ICURate      NUMERIC(19,4),
    FixRate      VARCHAR(1),
    OpenQuantity VARCHAR(1),
    MaxQty       VARCHAR(10),
    isSupply     VARCHAR(1),
    Status       VARCHAR(1)
);
CREATE TABLE IF NOT EXISTS build_file.tbCoCTExam (
    CTExamID     VARCHAR(20) NOT NULL PRIMARY KEY,
    Description  VARCHAR(150),
    SectionID    VARCHAR(10),
    RateA        NUMERIC(19,4),
    RateB        NUMERIC(19,4),
    RateC        NUMERIC(19,4),
    RateD        NUMERIC(19,4),
    RateE        NUMERIC(19,4),
    RateF        NUMERIC(19,4),
    RateG        NUMERIC(19,4),
    RateH        NUMERIC(19,4),
    RateI        NUMERIC(19,4),
    ICURate      NUMERIC(19,4),
    FixRate      VARCHAR(1),
    OpenQuantity VARCHAR(1),
    MaxQty       VARCHAR(10),
    isSupply     VARCHAR(1),
    Status       VARCHAR(1)
);
CREATE TABLE IF NOT EXISTS build_file.tbCoUltraExam (
    UltraExamID  VARCHAR(20) NOT NULL PRIMARY KEY,
    Description  VARCHAR(150),
    SectionID    VARCHAR(10),
    RateA        NUMERIC(19,4),
    RateB        NUMERIC(19,4),
    RateC        NUMERIC(19,4),
    RateD        NUMERIC(19,4),
    RateE        NUMERIC(19,4),
    RateF        NUMERIC(19,4),
    RateG        NUMERIC(19,4),
    RateH        NUMERIC(19,4),
    RateI        NUMERIC(19,4),
    ICURate      NUMERIC(19,4),
    FixRate      VARCHAR(1),
    OpenQuantity VARCHAR(1),
    MaxQty       VARCHAR(10),
    isSupply     VARCHAR(1),
    Status       VARCHAR(1)
);
CREATE TABLE IF NOT EXISTS build_file.tbCoNucExam (
    NucExamID    VARCHAR(20) NOT NULL PRIMARY KEY,
    Description  VARCHAR(150),
    SectionID    VARCHAR(10),
    RateA        NUMERIC(19,4),
    RateB        NUMERIC(19,4),
    RateC        NUMERIC(19,4),
    RateD        NUMERIC(19,4),
    RateE        NUMERIC(19,4),
    RateF        NUMERIC(19,4),
    RateG        NUMERIC(19,4),
    RateH        NUMERIC(19,4),
    RateI        NUMERIC(19,4),
    ICURate      NUMERIC(19,4),
    FixRate      VARCHAR(1),
    OpenQuantity VARCHAR(1),
    MaxQty       VARCHAR(10),
    isSupply     VARCHAR(1),
    Status       VARCHAR(1)
);
-- Items of every other section, keyed by code and section.
CREATE TABLE IF NOT EXISTS build_file.tbCoOtherRevenue (
    OtherRevenueID VARCHAR(20) NOT NULL,
    OtherSectionID VARCHAR(10) NOT NULL,
    Description    VARCHAR(150),
    SectionID      VARCHAR(10),
    RateA          NUMERIC(19,4),
    RateB          NUMERIC(19,4),
    RateC          NUMERIC(19,4),
    RateD          NUMERIC(19,4),
    RateE          NUMERIC(19,4),
    RateF          NUMERIC(19,4),
    RateG          NUMERIC(19,4),
    RateH          NUMERIC(19,4),
    RateI          NUMERIC(19,4),
    ICURate        NUMERIC(19,4),
    FixRate        VARCHAR(1),
    OpenQuantity   VARCHAR(1),
    MaxQty         VARCHAR(10),
    isSupply       VARCHAR(1),
    Status         VARCHAR(1),
    PRIMARY KEY (OtherRevenueID, OtherSectionID)
);
-- Exams of the heart station, with their readers' professional fees by class.
CREATE TABLE IF NOT EXISTS build_file.tbCoHSExam (
    HSExamID    VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(150),
    ProfFeeA    NUMERIC(19,4),
    ProfFeeB    NUMERIC(19,4),
    ProfFeeC    NUMERIC(19,4),
    ProfFeeD    NUMERIC(19,4),
    ProfFeeE    NUMERIC(19,4)
);

-- Executive (admission) packages.
CREATE TABLE IF NOT EXISTS build_file.tbCoAdmPackage (
    PackageID VARCHAR(20) NOT NULL PRIMARY KEY,
    Package   VARCHAR(100)
);

-- The department's price list: one row per section (RevenueID) and item.
-- Four sets of amounts by rate class A to I: the exam rates, the reader fees,
-- the HMO rates (to J) and the HMO reader fees; professional fees A to E.
-- Classification is the build type the rates were last saved with, FORMTYPE
-- the result-form format, DefaultFilm the film the exam uses. isFreeItem and
-- isEmailCharge hold "1" for a free item and for the e-mail service fee;
-- ChargeCount is how many times an item may be charged in one request;
-- OpenQuantity "1" lets the quantity be typed; FixRate "N" lets the price be
-- changed; Status "A" active, "I" inactive.
CREATE TABLE IF NOT EXISTS radiology.tbBillExamListing (
    RevenueID      VARCHAR(10) NOT NULL,
    ItemID         VARCHAR(20) NOT NULL,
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
    ReaderFeeA     NUMERIC(19,4),
    ReaderFeeB     NUMERIC(19,4),
    ReaderFeeC     NUMERIC(19,4),
    ReaderFeeD     NUMERIC(19,4),
    ReaderFeeE     NUMERIC(19,4),
    ReaderFeeF     NUMERIC(19,4),
    ReaderFeeG     NUMERIC(19,4),
    ReaderFeeH     NUMERIC(19,4),
    ReaderFeeI     NUMERIC(19,4),
    HMORateA       NUMERIC(19,4),
    HMORateB       NUMERIC(19,4),
    HMORateC       NUMERIC(19,4),
    HMORateD       NUMERIC(19,4),
    HMORateE       NUMERIC(19,4),
    HMORateF       NUMERIC(19,4),
    HMORateG       NUMERIC(19,4),
    HMORateH       NUMERIC(19,4),
    HMORateI       NUMERIC(19,4),
    HMORateJ       NUMERIC(19,4),
    HMOReaderFeeA  NUMERIC(19,4),
    HMOReaderFeeB  NUMERIC(19,4),
    HMOReaderFeeC  NUMERIC(19,4),
    HMOReaderFeeD  NUMERIC(19,4),
    HMOReaderFeeE  NUMERIC(19,4),
    HMOReaderFeeF  NUMERIC(19,4),
    HMOReaderFeeG  NUMERIC(19,4),
    HMOReaderFeeH  NUMERIC(19,4),
    HMOReaderFeeI  NUMERIC(19,4),
    ProfFeeA       NUMERIC(19,4),
    ProfFeeB       NUMERIC(19,4),
    ProfFeeC       NUMERIC(19,4),
    ProfFeeD       NUMERIC(19,4),
    ProfFeeE       NUMERIC(19,4),
    isFreeItem     VARCHAR(1),
    ChargeCount    INTEGER,
    isEmailCharge  VARCHAR(1),
    OpenQuantity   VARCHAR(1),
    FixRate        VARCHAR(1),
    Classification VARCHAR(1),
    FORMTYPE       VARCHAR(20),
    DefaultFilm    VARCHAR(20),
    Status         VARCHAR(1),
    PRIMARY KEY (RevenueID, ItemID)
);

-- The special rates of the HMOs that have their own price per item.
CREATE TABLE IF NOT EXISTS radiology.tbRadSpecialHMORates (
    HMOCode   VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    ItemID    VARCHAR(20) NOT NULL,
    Rate      NUMERIC(19,4),
    PRIMARY KEY (HMOCode, RevenueID, ItemID)
);

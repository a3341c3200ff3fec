-- Out-patient discounts: the patients' discount types, the discount of each
-- type and MSS classification in each section, and the discounts saved with
-- charge slips.

-- A patient's discount type (DiscType: "SM" senior citizen, "QF" medical
-- social service, ...): a row with a visit number holds for that visit only and
-- wins over the patient's standing row (IdNum null).
CREATE TABLE IF NOT EXISTS radiology.tbRadioPatientDiscount (
    PatientDiscountID {{IDENTITY}},
    HospNum           VARCHAR(20) NOT NULL,
    IdNum             VARCHAR(20),
    DiscType          VARCHAR(5) NOT NULL
);
CREATE INDEX IF NOT EXISTS ixRadioPatientDiscount
    ON radiology.tbRadioPatientDiscount (HospNum, IdNum);

-- The discount, in percent of the price, of a discount type in a section; a
-- row for an MSS classification wins over the type's row for every
-- classification (MSSClassification empty).
CREATE TABLE IF NOT EXISTS radiology.tbRadioDiscountRates (
    DiscType          VARCHAR(5) NOT NULL,
    MSSClassification VARCHAR(10) NOT NULL,
    RevenueID         VARCHAR(10) NOT NULL,
    DiscountPercent   NUMERIC(19,4) NOT NULL,
    PRIMARY KEY (DiscType, MSSClassification, RevenueID)
);

-- The discount total saved with a section's charge slip.
CREATE TABLE IF NOT EXISTS radiology.tbRadioDiscounts (
    DiscountID {{IDENTITY}},
    IdNum      VARCHAR(20),
    HospNum    VARCHAR(20),
    DiscType   VARCHAR(5),
    RevenueID  VARCHAR(10),
    RefNum     VARCHAR(30),
    Amount     NUMERIC(19,4),
    UserID     VARCHAR(20),
    TransDate  TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixRadioDiscountsSlip ON radiology.tbRadioDiscounts (RefNum, RevenueID);

-- PATIENT_DATA: patients and the hospital record.

-- The hospital record: one row. OPDPassword is kept for the other modules of the
-- hospital that still read it; this program compares a hash kept in its settings.
CREATE TABLE IF NOT EXISTS patient_data.tbHospitalInfo (
    ClientName                       VARCHAR(20),
    Company                          VARCHAR(150),
    Address1                         VARCHAR(250),
    IsAllowWalkInEntry               VARCHAR(10),
    enableRISPrintCSlipCashOnRequest VARCHAR(1),
    RISIdleTimeLock                  VARCHAR(10),
    PDAF                             VARCHAR(10),
    isRISUpdateAvail                 VARCHAR(1),
    OPDPassword                      VARCHAR(50)
);

-- CLINICAL_AREA: tables are added by the areas that use them.

-- Per-section charge-slip counters of the sites that number slips by revenue
-- code: in-patient and other slips, each the number the next slip gets.
CREATE TABLE IF NOT EXISTS clinical_area.tbchargeslipsetup (
    Revenueid VARCHAR(10) NOT NULL PRIMARY KEY,
    IPDSlip   VARCHAR(20),
    OPDSlip   VARCHAR(20)
);

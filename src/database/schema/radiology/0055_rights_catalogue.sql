-- The rights catalogue, which is also the access-settings catalogue: one entry
-- per numbered right, its description, and its status ('A' active, offered to
-- employees; 'I' inactive).
CREATE TABLE IF NOT EXISTS radiology.tbRadioUserSettings (
    ItemID      INTEGER NOT NULL PRIMARY KEY,
    Description VARCHAR(100) NOT NULL,
    Status      VARCHAR(1) NOT NULL DEFAULT 'A'
);

-- The number the next new catalogue entry gets, taken by one atomic update so
-- two workstations adding entries at once never get the same number.
CREATE TABLE IF NOT EXISTS radiology.tbRadioUserSettingsCounter (
    CounterID  INTEGER NOT NULL PRIMARY KEY,
    NextItemID INTEGER NOT NULL
);
INSERT INTO radiology.tbRadioUserSettingsCounter (CounterID, NextItemID) VALUES (1, 52);

-- The radiology sections an employee may be given: the section's code, its
-- name and department; only status 'A' is offered.
CREATE TABLE IF NOT EXISTS radiology.tbRadioSection (
    RadioSectionID VARCHAR(10) NOT NULL PRIMARY KEY,
    RadioSection   VARCHAR(100) NOT NULL,
    departmentID   VARCHAR(20),
    Status         VARCHAR(1) NOT NULL DEFAULT 'A'
);

-- The rights the program applies at sign-in, numbered as it reads them.
INSERT INTO radiology.tbRadioUserSettings (ItemID, Description, Status) VALUES
    (1, 'Cash and assessment request entry', 'A'),
    (2, 'HMO out-patient request entry', 'A'),
    (3, 'In-patient request entry', 'A'),
    (4, 'Result entry', 'A'),
    (5, 'Reserved (no command)', 'A'),
    (6, 'Verify results', 'A'),
    (7, 'Film borrowing and return', 'A'),
    (8, 'Reserved (no command) - 8', 'A'),
    (9, 'Census reports', 'A'),
    (10, 'Radiology and statistical reports', 'A'),
    (11, 'Build files: films', 'A'),
    (12, 'Build files: exams and charges', 'A'),
    (13, 'Build files: interpretations', 'A'),
    (14, 'Doctor tagging', 'A'),
    (15, 'Request cancellation', 'A'),
    (16, 'Film adjustment', 'A'),
    (17, 'Film inventory', 'A'),
    (18, 'Walk-in master file', 'A'),
    (19, 'Request form and charge slip duplicate', 'A'),
    (20, 'Slip verification', 'A'),
    (21, 'Patient ledger', 'A'),
    (22, 'File numbers inquiry', 'A'),
    (23, 'In-patient census', 'A'),
    (24, 'User logs', 'A'),
    (25, 'Pending requests', 'A'),
    (26, 'Pharmacy request', 'A'),
    (27, 'CSR request', 'A'),
    (28, 'Receivable entry', 'A'),
    (29, 'Assessment status and cancel billed requests', 'A'),
    (30, 'Request status', 'A'),
    (31, 'Financial reports', 'A'),
    (32, 'Scheduling and appointments', 'A'),
    (33, 'Build turn-around time', 'A'),
    (34, 'Doctor tagging - 34', 'A'),
    (35, 'Cancel verified result', 'A'),
    (36, 'Previous results', 'A'),
    (37, 'Print requests', 'A'),
    (38, 'Print worklist', 'A'),
    (39, 'Print results', 'A'),
    (40, 'Prepaid requests', 'A'),
    (41, 'E-mail results', 'A'),
    (42, 'Discharge notice', 'A'),
    (43, 'Manual posting', 'A'),
    (44, 'Print request form', 'A'),
    (45, 'Professional fees', 'A'),
    (46, 'Inventory', 'A'),
    (47, 'Edit referring physician', 'A'),
    (48, 'Add consignment (cath lab)', 'A'),
    (49, 'Inventory and supply reports', 'A'),
    (50, 'Dictionary', 'A'),
    (51, 'Doctor title', 'A');

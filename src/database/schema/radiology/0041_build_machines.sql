-- The machines (equipment) of the department that the exam build window offers
-- in its machine list, in MachineID order.
CREATE TABLE IF NOT EXISTS radiology.tbRadioBuildMachines (
    MachineID   INTEGER NOT NULL PRIMARY KEY,
    MachineName VARCHAR(100)
);

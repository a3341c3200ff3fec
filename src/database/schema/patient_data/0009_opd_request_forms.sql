-- What a clinic's queued exam request carries for its request form: how many,
-- the amount, the requesting clinic and doctor, and the charge slip the
-- request was charged under (none until it is charged).
ALTER TABLE patient_data.tbOPDCommunicationFile ADD COLUMN Quantity NUMERIC(19,4);
ALTER TABLE patient_data.tbOPDCommunicationFile ADD COLUMN Amount NUMERIC(19,4);
ALTER TABLE patient_data.tbOPDCommunicationFile ADD COLUMN ClinicName VARCHAR(100);
ALTER TABLE patient_data.tbOPDCommunicationFile ADD COLUMN DoctorName VARCHAR(150);
ALTER TABLE patient_data.tbOPDCommunicationFile ADD COLUMN RefNum VARCHAR(30);

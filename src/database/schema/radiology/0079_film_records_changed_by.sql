-- Who saved a request's film counts last (the films-used and film inventory
-- windows), and who saved its release to the patient last: named when another
-- desk's save of the same record is refused.
ALTER TABLE radiology.tbXRRequest ADD COLUMN FilmsChangedBy VARCHAR(20);
ALTER TABLE radiology.tbCTRequest ADD COLUMN FilmsChangedBy VARCHAR(20);
ALTER TABLE radiology.tbULRequest ADD COLUMN FilmsChangedBy VARCHAR(20);
ALTER TABLE radiology.tbMRIRequest ADD COLUMN FilmsChangedBy VARCHAR(20);
ALTER TABLE radiology.tbMammoRequest ADD COLUMN FilmsChangedBy VARCHAR(20);
ALTER TABLE radiology.tbOBULRequest ADD COLUMN FilmsChangedBy VARCHAR(20);
ALTER TABLE radiology.tbNUCRequest ADD COLUMN FilmsChangedBy VARCHAR(20);
ALTER TABLE radiology.tbrequestmaster ADD COLUMN FilmsChangedBy VARCHAR(20);
ALTER TABLE radiology.tbRadioRequestFilms ADD COLUMN ReleaseChangedBy VARCHAR(20);

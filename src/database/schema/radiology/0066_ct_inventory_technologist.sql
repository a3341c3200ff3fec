-- The film inventory of the CT section kept its technologist in the release's
-- radiographer column, so a release and an inventory save overwrote each other.
-- From now on every section keeps the inventory's technologist in RadTechCode
-- and the release's radiographer in FilmsUserCode. A CT record whose inventory
-- was saved takes over the technologist its inventory window showed.
UPDATE radiology.tbRadioRequestFilms SET RadTechCode = FilmsUserCode
 WHERE RadTechCode IS NULL AND FilmsUserCode IS NOT NULL AND WasteSavedAt IS NOT NULL
   AND GType IN (SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE TRIM(Form) = 'CTSCAN');

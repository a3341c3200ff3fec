-- The upgrade that gave the CT inventory's technologist a column of its own
-- copied it there but left it in the release's radiographer column too, so the
-- release window of films never released named that technologist as their
-- releaser. Where no release was ever stored, the radiographer column empties.
UPDATE radiology.tbRadioRequestFilms SET FilmsUserCode = NULL
 WHERE FilmsUserCode IS NOT NULL AND FilmsUserCode = RadTechCode
   AND WasteSavedAt IS NOT NULL AND FilmsReleased IS NULL
   AND COALESCE(FilmsReceivedBy, '') = ''
   AND GType IN (SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE TRIM(Form) = 'CTSCAN');

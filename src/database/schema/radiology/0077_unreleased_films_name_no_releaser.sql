-- A film record names its releaser only once a release is stored, and the
-- release window always stores a date. Records whose radiographer column was
-- filled some other way (a CT inventory saved by an older version, whatever
-- code it left there) would open the release window naming a releaser of films
-- never released: where no release date and no receiver are stored, the
-- column empties.
UPDATE radiology.tbRadioRequestFilms SET FilmsUserCode = NULL
 WHERE FilmsUserCode IS NOT NULL AND FilmsReleased IS NULL
   AND COALESCE(FilmsReceivedBy, '') = '';

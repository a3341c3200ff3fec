-- The spell check's dictionary, shared by every workstation: a word and its
-- sound code. Words are looked up without regard to case and suggestions are
-- fetched by sound code, so both have an index. A word may be stored twice (a
-- rebuild keeps every line of its list).
CREATE TABLE IF NOT EXISTS build_file.Dictionary (
    word    VARCHAR(100) NOT NULL DEFAULT '',
    Soundex VARCHAR(4)   NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ixDictionaryUpperWord ON build_file.Dictionary (UPPER(word));
CREATE INDEX IF NOT EXISTS ixDictionarySoundex ON build_file.Dictionary (Soundex);

// Demo rows of the film master: the films of every demo section.
#pragma once

namespace db {
class Connection;
}

namespace database {

// The film sizes of each demo section, coded 1, 2, ... within the section.
// Runs inside fillDemoHospital's transaction, after the sections.
void fillDemoFilms(db::Connection &c);
// Demo borrowings of film folders: open, overdue and returned. After the
// demo requests.
void fillDemoBorrowings(db::Connection &c);
// Demo film records: spoiled films of one request, a release of another. After
// the demo requests and technologists.
void fillDemoFilmRecords(db::Connection &c);

} // namespace database

/*
 * Gives every radiology section its list of film sizes, lends up to three X-ray requests, and
 * writes a film record for the first two of those requests. The sizes are plain inserts, while
 * lending and film records go through stored procedures that take their arguments by position. The
 * three functions share nothing but the database: the first needs the sections, the other two also
 * need the requests, and without these they find no rows and write nothing.
 */
#include "database/demo/DemoFilms.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The order sets the stored codes: 8X10 becomes code 1 and 14X17 code 5. A size put in the middle
// renumbers those after it.
const char16_t *const kGeneralFilms[] = {u"8X10", u"10X12", u"11X14", u"14X14", u"14X17"};
const char16_t *const kDryFilms[] = {u"DRY FILM 8X10", u"DRY FILM 14X17"};

} // namespace

void fillDemoFilms(db::Connection &c)
{
    const db::Rows sections
        = c.select(u"SELECT RevenueID, Gtype, Form FROM radiology.tbRadiologyRevenues"_s);
    for (const db::Row &section : sections) {
        // The form decides the list, not the section code, so a second section with the form XRAY
        // would get the general films too.
        const bool xray = section[u"Form"_s].toText() == u"XRAY"_s;
        QList<const char16_t *> films;
        if (xray) {
            films = QList<const char16_t *>(std::begin(kGeneralFilms), std::end(kGeneralFilms));
        } else {
            films = QList<const char16_t *>(std::begin(kDryFilms), std::end(kDryFilms));
        }
        // Numbering restarts for each section, so a code means something only together with its
        // section: code 2 is 10X12 in X-ray but DRY FILM 14X17 elsewhere.
        int code = 0;
        for (const char16_t *film : films) {
            c.execute(u"INSERT INTO radiology.tbBuildFilms (GType, Code, Description, Active,"
                      u" revenue, Used) VALUES (?, ?, ?, '1', ?, '1')"_s,
                      {section[u"Gtype"_s].toText(),
                       QString::number(++code),
                       QString::fromUtf16(film),
                       section[u"RevenueID"_s].toText()});
        }
    }
}

} // namespace database

namespace database {

// Three X-ray requests lent: one out since this morning, one out for five
// days (due), one lent a week ago and returned.
void fillDemoBorrowings(db::Connection &c)
{
    const QString revenue = c.scalar(u"SELECT RevenueID FROM radiology.tbRadiologyRevenues"
                                     u" WHERE Form = 'XRAY' ORDER BY RevenueID"_s)
                                .toText();
    if (revenue.isEmpty()) {
        return;
    }
    // The limit matches the three borrowers and three ages below, which are read by the same
    // index. Raise all of them together. With fewer requests the later cases are left out.
    const db::Rows requests = c.select(u"SELECT RequestNum FROM radiology.tbXRRequest"
                                       u" ORDER BY RequestNum LIMIT 3"_s);
    const QDateTime now = c.serverDateTime();
    const QStringList borrowers{u"DR. SANTOS, ANA"_s, u"DR. REYES, JOSE"_s, u"DR. LIM, GRACE"_s};
    const int ages[] = {0, 5, 7};
    for (int i = 0; i < requests.size(); ++i) {
        const QString requestNum = requests.at(i)[0].toText();
        c.call(u"RADIOLOGY..spRadio_SaveBorrowedFilm1"_s,
               {revenue, u"0"_s, requestNum, borrowers.at(i), u"OPD"_s, u"ADMIN"_s, QString()});
        // The lending call is given no date, so the age is written afterwards: the second request
        // goes back five days from the server's time. The row must already exist for this to take
        // effect.
        c.execute(u"UPDATE radiology.tbRadioBorrowedFilms SET BorrowedDate = ?"
                  u" WHERE RequestNum = ? AND RevenueID = ?"_s,
                  {now.addDays(-ages[i]), requestNum, revenue});
        // The same procedure records the return, told apart by its second argument, 1 instead of
        // 0.
        if (i == 2) {
            c.call(u"RADIOLOGY..spRadio_SaveBorrowedFilm1"_s,
                   {revenue, u"1"_s, requestNum, borrowers.at(i), QString(), u"ADMIN"_s, QString()});
        }
    }
}

} // namespace database

namespace database {

// The film records of two X-ray requests: one with spoiled films, its cause and
// technologist, filed; one released to the patient's relative, films and result.
void fillDemoFilmRecords(db::Connection &c)
{
    const QString gtype = c.scalar(u"SELECT Gtype FROM radiology.tbRadiologyRevenues"
                                   u" WHERE Form = 'XRAY' ORDER BY RevenueID"_s)
                              .toText();
    if (gtype.isEmpty()) {
        return;
    }
    const db::Rows requests = c.select(u"SELECT RequestNum, ItemID, TransDate FROM"
                                       u" radiology.tbXRRequest ORDER BY RequestNum LIMIT 2"_s);
    const QString tech = c.scalar(u"SELECT RadTechID FROM radiology.tbRadTechnologists"
                                  u" ORDER BY RadTechID"_s)
                             .toText();
    if (!requests.isEmpty()) {
        const db::Row &r = requests.first();
        c.call(u"RADIOLOGY..spRadio_UpdateFilmsUsed_Waste"_s,
               {gtype,
                r[u"RequestNum"_s].toText(),
                r[u"ItemID"_s].toText(),
                u" 1"_s,
                u" 0"_s,
                u" 0"_s,
                u" 0"_s,
                u" 1"_s,
                u" 0"_s,
                u" 0"_s,
                u"Patient moved during exposure"_s,
                u"ADMIN"_s,
                u"F"_s,
                tech,
                r[u"TransDate"_s].toDateTime(),
                u" 0"_s});
    }
    if (requests.size() > 1) {
        const db::Row &r = requests.at(1);
        // The release is dated one day after the request, so it never precedes it.
        c.call(u"RADIOLOGY..spRadio_UpdateFilmsReleased"_s,
               {gtype,
                r[u"RequestNum"_s].toText(),
                r[u"TransDate"_s].toDateTime().addDays(1),
                tech,
                u"ROSA DELA CRUZ (MOTHER)"_s,
                u"0"_s,
                u"0"_s,
                u"1"_s});
    }
}

} // namespace database

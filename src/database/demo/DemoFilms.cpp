#include "database/demo/DemoFilms.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

const char16_t *const kGeneralFilms[] = {u"8X10", u"10X12", u"11X14", u"14X14", u"14X17"};
const char16_t *const kDryFilms[] = {u"DRY FILM 8X10", u"DRY FILM 14X17"};

} // namespace

void fillDemoFilms(db::Connection &c)
{
    const db::Rows sections
        = c.select(u"SELECT RevenueID, Gtype, Form FROM radiology.tbRadiologyRevenues"_s);
    for (const db::Row &section : sections) {
        const bool xray = section[u"Form"_s].toText() == u"XRAY"_s;
        QList<const char16_t *> films;
        if (xray) {
            films = QList<const char16_t *>(std::begin(kGeneralFilms), std::end(kGeneralFilms));
        } else {
            films = QList<const char16_t *>(std::begin(kDryFilms), std::end(kDryFilms));
        }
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

#include "films/FilmInventory.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace films {

InventoryLayout inventoryLayout(const QString &site, const QString &sectionForm)
{
    if (sectionForm == u"XRAY"_s) {
        const bool dovran = site == u"DOVRAN"_s;
        const QStringList sizes{u"8x10"_s,
                                u"10x12"_s,
                                u"11x14"_s,
                                u"14x14"_s,
                                u"14x17"_s,
                                dovran ? u"17x24"_s : u"15x30"_s,
                                dovran ? u"15x30"_s : u"17x24"_s,
                                dovran ? u"12x12"_s : u"SCF"_s};
        InventoryLayout layout{u"Film Size"_s, {}};
        for (int k = 0; k < sizes.size(); ++k) {
            layout.rows.append({QString::number(k + 1), sizes.at(k)});
        }
        return layout;
    }
    if (sectionForm == u"CTSCAN"_s) {
        return {u"Film Used"_s, {{u"1"_s, u"KODAK DRYFILM"_s}}};
    }
    return {};
}

bool keepsFilmRecord(const QString &sectionForm)
{
    return sectionForm == u"XRAY"_s || sectionForm == u"CTSCAN"_s;
}

std::optional<db::Row>
FilmUsed(db::Connection &c, const QString &requestNum, const QString &revenueID)
{
    const db::Rows rows
        = c.call(u"Radiology..spRadio_FilmUsed"_s, {requestNum, revenueID, QString(), QString()});
    return rows.isEmpty() ? std::nullopt : std::optional<db::Row>(rows.first());
}

void SaveFilmInventory(db::Connection &c, const FilmInventoryRecord &record)
{
    QVariantList used{record.gtype, record.requestNum};
    for (const int count : record.used) {
        used << FilmCountText(count);
    }
    QVariantList waste{record.gtype, record.requestNum, record.code};
    for (int k = 0; k < 7; ++k) {
        waste << FilmCountText(record.spoiled.at(k));
    }
    waste << storedText(record.remarks) << record.employee << record.location << record.radTech
          << record.doneAt << FilmCountText(record.spoiled.at(7));
    database::refuseOverlongTexts(c,
                                  u"spRadio_UpdateFilmsUsed_Waste"_s,
                                  u"radiology"_s,
                                  u"tbRadioRequestFilms"_s,
                                  {{u"RadTechCode"_s, record.radTech, u"Rad. Tech."_s}});
    db::Transaction tx(c);
    c.call(u"RADIOLOGY..spRadio_UpdateFilmsUsed"_s, used);
    c.call(u"RADIOLOGY..spRadio_UpdateFilmsUsed_Waste"_s, waste);
    tx.commit();
}

void SaveFilmsReleased(db::Connection &c, const FilmRelease &release)
{
    const auto flag = [](bool on) { return on ? u"1"_s : u"0"_s; };
    database::refuseOverlongTexts(
        c,
        u"spRadio_UpdateFilmsReleased"_s,
        u"radiology"_s,
        u"tbRadioRequestFilms"_s,
        {{u"FilmsUserCode"_s, release.radTechCode, u"Released by"_s},
         {u"FilmsReceivedBy"_s, storedText(release.receivedBy), u"Received by"_s}});
    c.call(u"RADIOLOGY..spRadio_UpdateFilmsReleased"_s,
           {release.gtype,
            release.requestNum,
            release.releasedAt,
            release.radTechCode,
            storedText(release.receivedBy),
            flag(release.filmOnly),
            flag(release.resultOnly),
            flag(release.filmResult)});
}

bool ReleaseStored(const db::Row &request)
{
    return !request[u"FilmsReleased"_s].isNull()
           || !request[u"FilmsReceivedBy"_s].toText().isEmpty();
}

QDateTime pickedDateTime(const QDateTime &date, const QDateTime &time)
{
    const QTime t = time.time();
    return QDateTime(date.date(), QTime(t.hour(), t.minute(), t.second()));
}

QString EmployeeName(db::Connection &c, const QString &employeeCode)
{
    return c.scalar(u"SELECT fn_GetEmployeeName(?)"_s, {employeeCode}).toText();
}

QString storedText(const QString &text)
{
    return QString(text).replace(u'\'', u'`');
}

QString shownText(const QString &stored)
{
    return QString(stored).replace(u'`', u'\'');
}

} // namespace films

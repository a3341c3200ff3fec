#include "database/procedures/ExamBuildProcedures.h"

#include "database/ExamMasters.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QRegularExpression>
#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace database {

QString rateSetPrefix(const QString &classification)
{
    if (classification == u"A"_s) {
        return u"Rate"_s;
    }
    if (classification == u"C"_s) {
        return u"HMORate"_s;
    }
    if (classification == u"D"_s) {
        return u"HMOReaderFee"_s;
    }
    if (classification.isEmpty() || classification == u"B"_s) {
        return u"ReaderFee"_s;
    }
    return {};
}

namespace {

const QString kSaveExamBuild = u"RADIOLOGY..spRadio_SaveExamBuild"_s;

[[noreturn]] void refuseExamBuild(const QString &procedure, const QString &text)
{
    throw db::Error(ris::kErrRaised, procedure, text);
}

bool examListed(db::Connection &c, const QString &revenueId, const QString &code)
{
    return c
        .first(u"SELECT ItemID FROM radiology.tbBillExamListing"
               u" WHERE RevenueID = ? AND ItemID = ?"_s,
               {revenueId, code})
        .has_value();
}

// The counter starts above the highest numeric code the section's price list
// already holds, so codes typed in by hand before are not given out again.
qint64 firstFreeCode(db::Connection &c, const QString &revenueId)
{
    static const QRegularExpression digits(u"^\\d{1,9}$"_s);
    qint64 highest = 0;
    const auto rows = c.select(u"SELECT ItemID FROM radiology.tbBillExamListing"
                               u" WHERE RevenueID = ?"_s,
                               {revenueId});
    for (const auto &row : rows) {
        const QString code = row[0].toText().trimmed();
        if (digits.match(code).hasMatch()) {
            highest = std::max(highest, code.toLongLong());
        }
    }
    return highest + 1;
}

// The section's next exam code, from its counter: one atomic update, so two
// workstations adding exams at once get different codes. A code already used in
// the price list or the section's exam master is passed over.
QString takeExamCode(db::Connection &c, const QString &revenueId)
{
    c.execute(u"INSERT INTO radiology.tbExamCodeCounters (RevenueID, NextCode) VALUES (?, ?)"
              u" ON CONFLICT (RevenueID) DO NOTHING"_s,
              {revenueId, firstFreeCode(c, revenueId)});
    for (;;) {
        const auto taken = c.first(u"UPDATE radiology.tbExamCodeCounters"
                                   u" SET NextCode = NextCode + 1 WHERE RevenueID = ?"
                                   u" RETURNING NextCode - 1 AS taken"_s,
                                   {revenueId});
        const QString code = QString::number((*taken)[u"taken"_s].toInt());
        if (!examListed(c, revenueId, code)
            && !examMasterRow(c, revenueId, code, u"Description"_s).has_value()) {
            return code;
        }
    }
}

// RADIOLOGY..spRadio_ViewExams (section's revenue code, status letter, search
// text): the exams of the section's price list with that status ("A" active,
// "I" inactive; a row without a status counts as active) whose code begins
// with the text or whose name holds it, ignoring case; the code first, then the
// name, section and rates A to D, by name.
db::Rows viewExams(db::Connection &c, const db::Args &a)
{
    const QString text = a[2].toText().trimmed();
    return c.select(
        u"SELECT ItemID AS \"Code\", Description AS \"Examination\","
        u" SectionID AS \"Section\", RateA AS \"Rate A\", RateB AS \"Rate B\","
        u" RateC AS \"Rate C\", RateD AS \"Rate D\", COALESCE(Status, 'A') AS \"Status\""
        u" FROM radiology.tbBillExamListing"
        u" WHERE RevenueID = ? AND COALESCE(Status, 'A') = ?"
        u" AND (UPPER(ItemID) LIKE ?"_s
            % db::kLikeEscape % u" OR UPPER(Description) LIKE ?"_s % db::kLikeEscape
            % u") ORDER BY Description, ItemID"_s,
        {a[0].toText().trimmed(),
         a[1].toText().trimmed(),
         db::likeStartsWith(text),
         db::likeContains(text)});
}

// Radiology..spRadio_SearchExamSub (section's form code, revenue code, exam
// code): the exam's extras: the quantity rule (OpenQuantity, MaxQuantity) and
// supply flag (isSupply) of the section's charge master, the result format
// (FORMTYPE, FormDescription) of the price list, and the default film
// (FilmCode) with its name in the section's film master (FilmDesc). No row
// when the price list does not hold the exam.
db::Rows searchExamSub(db::Connection &c, const db::Args &a)
{
    const ExamMaster master = examMasterOfForm(a[0].toText().trimmed());
    const QString revenueId = a[1].toText().trimmed();
    const QString code = a[2].toText().trimmed();
    QVariantList args{revenueId};
    QString masterJoin
        = u" LEFT JOIN "_s % master.table % u" m ON m."_s % master.keyColumn % u" = l.ItemID"_s;
    if (master.keyedBySection) {
        masterJoin += u" AND m.OtherSectionID = ?"_s;
        args.append(revenueId);
    }
    args << revenueId << code;
    return c.select(u"SELECT m.OpenQuantity AS OpenQuantity, m.MaxQty AS MaxQuantity,"
                    u" m.isSupply AS isSupply, l.FORMTYPE AS FORMTYPE,"
                    u" f.FormDescription AS FormDescription, d.FilmCode AS FilmCode,"
                    u" b.Description AS FilmDesc"
                    u" FROM radiology.tbBillExamListing l"
                    u" LEFT JOIN radiology.tbRadiologyRevenues r ON r.RevenueID = ?"_s
                        % masterJoin
                        % u" LEFT JOIN radiology.tbRadioFormFormats f ON f.FormType = l.FORMTYPE"
                          u" LEFT JOIN radiology.tbInvDefaultFilm d ON d.ItemID = l.ItemID"
                          u" AND d.DepartmentID = l.RevenueID"
                          u" LEFT JOIN radiology.tbBuildFilms b ON b.Code = d.FilmCode"
                          u" AND b.GType = CAST(r.Gtype AS VARCHAR(10))"
                          u" WHERE l.RevenueID = ? AND l.ItemID = ?"_s,
                    args);
}

// RADIOLOGY..spRadio_SaveExamBuild (section, exam code, name, section code,
// rates A to E, status, build type, format code, film code, rates F to I):
// writes the exam's price-list row. An exam code "NEW" (any case) is a new exam
// and takes the section's next code from its counter. Name, section code,
// status, build type and format are stored as given; the nine amounts go into
// the rate set of the build type ("A" RateA..RateI, "B" or none
// ReaderFeeA..ReaderFeeI, "C" HMORateA..HMORateI, "D" HMOReaderFeeA..HMOReaderFeeI).
// A null amount (and rate I when the caller leaves it out) keeps the stored
// one. The film code is not kept here: the exam's default film lives in
// tbInvDefaultFilm (Radiology..Radiology_BuildInvDefaultFilm). Returns the exam
// code saved under (ItemID).
db::Rows saveExamBuild(db::Connection &c, const db::Args &a)
{
    const QString revenueId = a[0].toText().trimmed();
    QString code = a[1].toText().trimmed();
    if (revenueId.isEmpty() || code.isEmpty()) {
        refuseExamBuild(kSaveExamBuild, u"An exam is saved with its section and code."_s);
    }
    const QString classification = a[10].toText().trimmed();
    const QString prefix = rateSetPrefix(classification);
    if (prefix.isEmpty()) {
        refuseExamBuild(kSaveExamBuild, u"Unknown build type: "_s + classification);
    }
    if (code.compare(u"NEW"_s, Qt::CaseInsensitive) == 0) {
        code = takeExamCode(c, revenueId);
    }
    const QVariantList values{a.raw(2), a.raw(3), a.raw(9), classification, a.raw(11)};
    if (examListed(c, revenueId, code)) {
        c.execute(u"UPDATE radiology.tbBillExamListing SET Description = ?, SectionID = ?,"
                  u" Status = ?, Classification = ?, FORMTYPE = ?"
                  u" WHERE RevenueID = ? AND ItemID = ?"_s,
                  values + QVariantList{revenueId, code});
    } else {
        c.execute(u"INSERT INTO radiology.tbBillExamListing (Description, SectionID, Status,"
                  u" Classification, FORMTYPE, RevenueID, ItemID) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  values + QVariantList{revenueId, code});
    }
    // Arguments of rates A to I: 5 to 9, then 14 to 17 (counted from 1).
    static const int kRateArgs[9] = {4, 5, 6, 7, 8, 13, 14, 15, 16};
    QString sets;
    QVariantList amounts;
    for (int i = 0; i < 9; ++i) {
        if (a.raw(kRateArgs[i]).isNull()) {
            continue;
        }
        sets += (sets.isEmpty() ? QString() : u", "_s) % prefix % QChar(u'A' + i) % u" = ?"_s;
        amounts.append(a.raw(kRateArgs[i]));
    }
    if (!sets.isEmpty()) {
        c.execute(u"UPDATE radiology.tbBillExamListing SET "_s % sets
                      % u" WHERE RevenueID = ? AND ItemID = ?"_s,
                  amounts + QVariantList{revenueId, code});
    }
    return db::RowsBuilder({u"ItemID"_s}).add({code}).rows();
}

// Radiology..Radiology_BuildInvDefaultFilm (mode, film code, exam code,
// section, film's revenue code, inventory code, location): mode '2' keeps the
// film as the exam's default film in the section (replacing the one before),
// or removes the exam's default film when the film code is empty. The film's
// inventory code and location are read from its stock when it is charged, so
// they are not kept. Other modes are refused.
db::Rows buildInvDefaultFilm(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    if (mode != u"2"_s) {
        refuseExamBuild(u"Radiology..Radiology_BuildInvDefaultFilm"_s,
                        u"Unknown mode of Radiology_BuildInvDefaultFilm: "_s + mode);
    }
    const QString film = a[1].toText().trimmed();
    const QString exam = a[2].toText().trimmed();
    const QString section = a[3].toText().trimmed();
    // The exam window shows the stored film but not its revenue code, so a
    // save that left the revenue box empty keeps the revenue the same film was
    // stored under: its charge stays with its own department.
    QString revenue = a[4].toText().trimmed();
    if (revenue.isEmpty()) {
        if (const auto kept = c.first(u"SELECT RevenueID FROM radiology.tbInvDefaultFilm"
                                      u" WHERE ItemID = ? AND DepartmentID = ? AND FilmCode = ?"_s,
                                      {exam, section, film})) {
            revenue = (*kept)[0].toText().trimmed();
        }
    }
    c.execute(u"DELETE FROM radiology.tbInvDefaultFilm WHERE ItemID = ? AND DepartmentID = ?"_s,
              {exam, section});
    if (!film.isEmpty()) {
        c.execute(u"INSERT INTO radiology.tbInvDefaultFilm (ItemID, DepartmentID, RevenueID,"
                  u" FilmCode) VALUES (?, ?, ?, ?)"_s,
                  {exam, section, revenue, film});
    }
    return {};
}

// RADIOLOGY..spRadio_SearchFilms (section's form code, search text): the films
// of the film group of the section with that form code whose code begins with
// the text or whose name holds it, ignoring case, by code: the group (GType),
// Code, Description and the active flag.
db::Rows searchFilms(db::Connection &c, const db::Args &a)
{
    const QString text = a[1].toText().trimmed();
    return c.select(u"SELECT b.GType AS \"GType\", b.Code AS \"Code\","
                    u" b.Description AS \"Description\", b.Active AS \"Active\""
                    u" FROM radiology.tbBuildFilms b"
                    u" JOIN radiology.tbRadiologyRevenues r"
                    u" ON b.GType = CAST(r.Gtype AS VARCHAR(10))"
                    u" WHERE r.Form = ? AND (UPPER(b.Code) LIKE ?"_s
                        % db::kLikeEscape % u" OR UPPER(b.Description) LIKE ?"_s % db::kLikeEscape
                        % u") ORDER BY b.Code"_s,
                    {a[0].toText().trimmed(), db::likeStartsWith(text), db::likeContains(text)});
}

// RADIOLOGY..spRadio_SearchFormFormats (section's revenue code, search text,
// selection): the result formats the section may use (its own and those of
// every section) whose code begins with the text or whose description holds
// it, ignoring case, by description: the section asked for, FormType,
// FormDescription, an empty mark, Active as a number (1 active, 0 not) and the
// format's own section (null for a format of every section). The selection
// "0", or none, lists active and inactive formats alike; no other is known.
db::Rows searchFormFormats(db::Connection &c, const db::Args &a)
{
    const QString selection = a[2].toText().trimmed();
    if (!selection.isEmpty() && selection != u"0"_s) {
        refuseExamBuild(u"RADIOLOGY..spRadio_SearchFormFormats"_s,
                        u"Unknown format selection: "_s + selection);
    }
    const QString section = a[0].toText().trimmed();
    const QString text = a[1].toText().trimmed();
    return c.select(u"SELECT CAST(? AS VARCHAR(10)) AS \"Section\", FormType AS \"FormType\","
                    u" FormDescription AS \"FormDescription\", '' AS \"Mark\","
                    u" CASE WHEN Active = '1' THEN 1 ELSE 0 END AS \"Active\","
                    u" RevenueID AS \"FormSection\""
                    u" FROM radiology.tbRadioFormFormats"
                    u" WHERE (RevenueID = ? OR RevenueID IS NULL)"
                    u" AND (UPPER(FormType) LIKE ?"_s
                        % db::kLikeEscape % u" OR UPPER(COALESCE(FormDescription, '')) LIKE ?"_s
                        % db::kLikeEscape % u") ORDER BY FormDescription, FormType"_s,
                    {section, section, db::likeStartsWith(text), db::likeContains(text)});
}

} // namespace

void registerExamBuildProcedures(db::ProcedureRegistry &registry)
{
    const auto text = [](const char16_t *name) { return db::textParam(QString::fromUtf16(name)); };
    const auto rate = [](const char16_t *name) {
        return db::optionalParam(db::numberParam(QString::fromUtf16(name)));
    };
    registry.add(u"RADIOLOGY..spRadio_ViewExams"_s,
                 {text(u"@RevenueID"), text(u"@Status"), text(u"@SearchText")},
                 viewExams);
    registry.add(u"Radiology..spRadio_SearchExamSub"_s,
                 {text(u"@Form"), text(u"@RevenueID"), text(u"@ExamCode")},
                 searchExamSub);
    registry.add(kSaveExamBuild,
                 {text(u"@RevenueID"),
                  text(u"@ExamCode"),
                  text(u"@Exam"),
                  text(u"@SectionID"),
                  rate(u"@RateA"),
                  rate(u"@RateB"),
                  rate(u"@RateC"),
                  rate(u"@RateD"),
                  rate(u"@RateE"),
                  text(u"@Status"),
                  text(u"@Classification"),
                  text(u"@FormatID"),
                  text(u"@FilmCode"),
                  rate(u"@RateF"),
                  rate(u"@RateG"),
                  rate(u"@RateH"),
                  rate(u"@RateI")},
                 saveExamBuild);
    registry.add(u"Radiology..Radiology_BuildInvDefaultFilm"_s,
                 {text(u"@Mode"),
                  text(u"@FilmCode"),
                  text(u"@ExamCode"),
                  text(u"@RevenueID"),
                  text(u"@FilmRevenueID"),
                  text(u"@InventoryCode"),
                  text(u"@LocationID")},
                 buildInvDefaultFilm);
    registry.add(
        u"RADIOLOGY..spRadio_SearchFilms"_s, {text(u"@Form"), text(u"@SearchText")}, searchFilms);
    registry.add(u"RADIOLOGY..spRadio_SearchFormFormats"_s,
                 {text(u"@RevenueID"),
                  text(u"@SearchText"),
                  db::optionalParam(text(u"@Selection"), u"0"_s)},
                 searchFormFormats);
}

} // namespace database

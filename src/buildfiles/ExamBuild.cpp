// Data functions of the exam build window.
#include "buildfiles/ExamBuild.h"

#include "data/RateLookups.h"
#include "database/ExamMasters.h"
#include "database/Schema.h"
#include "database/procedures/ExamBuildProcedures.h"
#include "platform/base/Currency.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "requests/chargeentry/SupplyEditor.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace ExamBuild {

namespace {

const QString kSaveExamBuild = u"RADIOLOGY..spRadio_SaveExamBuild"_s;

QVariant amountArgument(const std::optional<QString> &box)
{
    if (!box) {
        return QVariant();
    }
    const QString text = box->trimmed();
    return text.isEmpty() ? u"0"_s : text;
}

// The section's exam master is what every charge window prices, names and
// filters exams by (and other modules of the hospital read it too), so the
// save keeps it one with the price list: the name, status and section, the
// exam rates when the exam's own rate set was edited, the quantity rule (the
// maximum a line may charge is read from here) and the supply flag (the result
// worklist leaves out exams so tagged).
void saveChargeMaster(db::Connection &c, const ExamEntry &e, const QString &code)
{
    const database::ExamMaster master = database::examMasterOfForm(e.sectionForm);
    QStringList columns{u"Description"_s,
                        u"SectionID"_s,
                        u"Status"_s,
                        u"OpenQuantity"_s,
                        u"MaxQty"_s,
                        u"isSupply"_s};
    QVariantList values{e.name,
                        e.sectionId,
                        e.status,
                        e.openQuantity ? u"1"_s : u"0"_s,
                        e.maxQty,
                        e.isSupply ? u"1"_s : u"0"_s};
    if (database::rateSetPrefix(e.classification) == u"Rate"_s) {
        for (int i = 0; i < int(e.rates.size()); ++i) {
            if (e.rates[i]) {
                columns << u"Rate"_s + QChar(u'A' + i);
                values << amountArgument(e.rates[i]);
            }
        }
    }
    QString where = u" WHERE "_s % master.keyColumn % u" = ?"_s;
    QVariantList key{code};
    if (master.keyedBySection) {
        where += u" AND OtherSectionID = ?"_s;
        key.append(e.revenueId);
    }
    // Column names from the fixed lists above; the values are bound.
    const int updated = c.execute(u"UPDATE "_s % master.table % u" SET "_s
                                      % columns.join(u" = ?, "_s) % u" = ?"_s % where,
                                  values + key);
    if (updated > 0) {
        return;
    }
    // An exam new to the master gets its row. The e-mail service fee is a fee
    // of the price list, charged as the e-mail fee is: a rate saved for it here
    // does not make it an exam of the section's master.
    if (StoredProcs::IsEmailCharge(c, e.revenueId, code)) {
        return;
    }
    const QString keyColumns
        = master.keyColumn % (master.keyedBySection ? u", OtherSectionID"_s : QString());
    QStringList marks;
    for (qsizetype i = 0; i < key.size() + values.size(); ++i) {
        marks << u"?"_s;
    }
    c.execute(u"INSERT INTO "_s % master.table % u" ("_s % keyColumns % u", "_s
                  % columns.join(u", "_s) % u") VALUES ("_s % marks.join(u", "_s) % u")"_s,
              key + values);
}

} // namespace

db::Rows
ViewExams(db::Connection &c, const QString &revenueId, bool showInactive, const QString &search)
{
    return c.call(u"RADIOLOGY..spRadio_ViewExams"_s,
                  {revenueId, showInactive ? u"I"_s : u"A"_s, search});
}

QStringList RateColumns(const QString &siteCode)
{
    QStringList columns;
    const bool shortRates = siteCode == QStringView(kShortRatesSite);
    for (const QString &prefix : {u"Rate"_s, u"ReaderFee"_s, u"HMORate"_s, u"HMOReaderFee"_s}) {
        int last = 9;
        if (shortRates) {
            last = prefix == u"Rate"_s ? 8 : prefix == u"ReaderFee"_s ? 5 : 0;
        }
        for (int i = 0; i < last; ++i) {
            columns.append(prefix + QChar(u'A' + i));
        }
    }
    return columns;
}

QString RateColumn(const QString &classification, int box)
{
    return database::rateSetPrefix(classification) + QChar(u'A' + box);
}

std::optional<db::Row> RateRow(db::Connection &c,
                               const QString &siteCode,
                               const QString &revenueId,
                               const QString &examCode)
{
    // Column names from the fixed list above; the values are bound.
    return c.first(u"SELECT "_s % RateColumns(siteCode).join(u", "_s)
                       % u" FROM radiology.tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"_s,
                   {revenueId, examCode});
}

QString AmountText(const db::Value &value)
{
    if (value.isNull()) {
        return u"0"_s;
    }
    const QString text = value.toText();
    const auto amount = ris::Currency::fromText(text);
    return amount ? amount->toText() : text;
}

QStringList Machines(db::Connection &c)
{
    QStringList out;
    const auto rows = c.select(u"SELECT MachineID, MachineName FROM radiology.tbRadioBuildMachines"
                               u" ORDER BY MachineID"_s);
    for (const auto &row : rows) {
        out.append(row[0].toText() + u'-' + row[1].toText());
    }
    return out;
}

std::optional<db::Row> ExamExtras(db::Connection &c,
                                  const QString &sectionForm,
                                  const QString &revenueId,
                                  const QString &examCode)
{
    const auto rows
        = c.call(u"Radiology..spRadio_SearchExamSub"_s, {sectionForm, revenueId, examCode});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

db::Rows Supplies(db::Connection &c, const QString &revenueId, const QString &examCode)
{
    return chargeentry::buildSupplies(c, revenueId, examCode);
}

std::optional<std::pair<QString, QString>> DefaultRevenue(db::Connection &c,
                                                          const QString &sectionForm)
{
    // The exam master takes every revenue code carrying the section's flag,
    // whatever its stock card.
    return chargeentry::defaultSupplyDepartment(
        c, chargeentry::sectionSupplyFlag(sectionForm), false);
}

db::Rows FilmsOfGroup(db::Connection &c, const QString &gtype)
{
    return c.select(u"SELECT Code, Description FROM radiology.tbBuildFilms WHERE GType = ?"
                    u" ORDER BY Code"_s,
                    {gtype});
}

QString StoredRowStamp(db::Connection &c, const QString &revenueId, const QString &examCode)
{
    const auto row = c.first(u"SELECT * FROM radiology.tbBillExamListing"
                             u" WHERE RevenueID = ? AND ItemID = ?"_s,
                             {revenueId, examCode});
    if (!row) {
        return {};
    }
    QStringList fields;
    for (int i = 0; i < row->count(); ++i) {
        fields.append((*row)[i].isNull() ? u"\u0001"_s : row->text(i));
    }
    return fields.join(u'\u001f');
}

QString SaveExam(db::Connection &c, const ExamEntry &e, const std::optional<QString> &loadedStamp)
{
    database::refuseOverlongTexts(c,
                                  kSaveExamBuild,
                                  u"radiology"_s,
                                  u"tbBillExamListing"_s,
                                  {{u"Description"_s, e.name, u"Name"_s}});
    db::Transaction tx(c);
    if (loadedStamp && StoredRowStamp(c, e.revenueId, e.examCode) != *loadedStamp) {
        const auto by = c.first(u"SELECT ChangedBy FROM radiology.tbBillExamListing"
                                u" WHERE RevenueID = ? AND ItemID = ?"_s,
                                {e.revenueId, e.examCode});
        const QString who = by ? (*by)[0].toText().trimmed() : QString();
        throw db::Error(ris::kErrRaised,
                        kSaveExamBuild,
                        u"This exam was changed"_s % (who.isEmpty() ? QString() : u" by "_s % who)
                            % u" on another workstation after it was opened. Your entries are"
                              u" kept; cancel the entry and open the exam again to see the"
                              u" change."_s);
    }
    QVariantList args{e.revenueId, e.examCode, e.name, e.sectionId};
    for (int i = 0; i < 5; ++i) {
        args.append(amountArgument(e.rates[i]));
    }
    args << e.status << e.classification << e.formatId << e.filmCode.trimmed();
    for (int i = 5; i < (e.passRateI ? 9 : 8); ++i) {
        args.append(amountArgument(e.rates[i]));
    }
    const auto saved = c.call(kSaveExamBuild, args);
    const QString code = saved.first()[u"ItemID"_s].toText();
    // The charge windows lock or open a line's quantity by the price list's
    // flag, so the open-quantity rule goes there as well as to the master.
    c.execute(u"UPDATE radiology.tbBillExamListing SET ChangedBy = ?, OpenQuantity = ?"
              u" WHERE RevenueID = ? AND ItemID = ?"_s,
              {e.actingEmployee, e.openQuantity ? u"1"_s : u"0"_s, e.revenueId, code});

    c.call(u"Radiology..Radio_SaveBuildSupplies"_s, {u"2"_s, e.revenueId, code});
    for (const auto &line : e.supplies) {
        c.call(u"Radiology..Radio_SaveBuildSupplies"_s,
               {u"1"_s,
                e.revenueId,
                code,
                line.department,
                line.code,
                line.description,
                QString::number(line.quantity),
                line.location,
                line.inventoryCode});
    }
    saveChargeMaster(c, e, code);
    if (e.saveDefaultFilm) {
        c.call(u"Radiology..Radiology_BuildInvDefaultFilm"_s,
               {u"2"_s,
                e.filmCode,
                code,
                e.revenueId,
                e.filmRevenueId,
                e.inventoryCode,
                e.locationId});
    }
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
           {e.actingEmployee, e.sectionForm, u"SAVE/ADD/EDIT EXAM"_s});
    tx.commit();
    return code;
}

} // namespace ExamBuild

/*
 * Reads exams and their price rules from the database. LoadExam replaces the exam's properties as
 * a set, LoadExam_OtherDEtails changes only the result code, and ISExamFixRate answers straight
 * from its query without touching a member. gRevenueID steers LoadExam and the price-list branch
 * of ISExamFixRate, so the current section has to be set before either is called.
 */
#include "lookups/clsLoadExam.h"

#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The fixed-rate statement of an item by the revenue code: the four sections
// with their own exam masters, else the current section's price list.
struct FixRateSource
{
    const char16_t *revenueId;
    const char16_t *statement;
};

const FixRateSource kFixRateSources[] = {
    {u"CT", u"SELECT FixRate FROM build_file.tbCoCTExam WHERE CTExamID = ?"},
    {u"XR", u"SELECT FixRate FROM build_file.tbCoXrayExam WHERE XrayExamID = ?"},
    {u"US", u"SELECT FixRate FROM build_file.tbCoUltraExam WHERE UltraExamID = ?"},
    {u"NU", u"SELECT FixRate FROM build_file.tbCoNucExam WHERE NucExamID = ?"},
};

} // namespace

RIS_DEFINE_SHARED_INSTANCE(clsLoadExam, gLoadExam)

void clsLoadExam::LoadExam(const QString &examid)
{
    const db::Rows rows = appDb().call(u"RADIOLOGY..spRadio_LoadExamEntry"_s, {gRevenueID, examid});
    m_found = !rows.isEmpty();
    // The pointer leads into the local rows, so fill copies what it needs and must not keep it.
    fill(m_found ? &rows.first() : nullptr);
}

void clsLoadExam::fill(const db::Row *row)
{
    // With no row every text column reads as empty, which lets the lines below serve both cases.
    const auto text
        = [row](const QString &column) { return row ? (*row)[column].toText() : QString(); };
    m_examId = text(u"examid"_s);
    m_exam = text(u"Exam"_s);
    m_sectionId = text(u"SectionID"_s);
    m_section = text(u"Section"_s);
    const QString rateColumns[] = {u"RateA"_s, u"RateB"_s, u"RateC"_s, u"RateD"_s, u"RateE"_s};
    for (int i = 0; i < 5; ++i) {
        m_rates[i] = row ? (*row)[rateColumns[i]].toDouble() : 0.0;
    }
    m_status = text(u"Status"_s);
    // Only a null or a missing row falls back to "A"; an empty text in the column is kept as it
    // is.
    const bool classified = row && !(*row)[u"Classification"_s].isNull();
    m_classification = classified ? text(u"Classification"_s) : u"A"_s;
    // Only "N" lets the price be changed; a null counts as fixed.
    m_fixRate = text(u"FixRate"_s) != u"N"_s;
    m_reportGroupName = text(u"ReportGroupName"_s);
    m_reportGroup = text(u"ReportGroup"_s);
}

void clsLoadExam::LoadExam_OtherDEtails(const QString &examid, const QString &revenueid)
{
    // The revenue code is bound first here and the item second; the price-list statement of
    // ISExamFixRate has them the other way round.
    const auto row = appDb().first(u"SELECT FORMTYPE FROM radiology.tbBillExamListing"
                                   u" WHERE RevenueID = ? AND ItemID = ?"_s,
                                   {revenueid, examid});
    m_resultCode = row ? (*row)[u"FORMTYPE"_s].toText() : QString();
}

bool clsLoadExam::hasOwnMaster(const QString &revenueid)
{
    // Searches the same table as ISExamFixRate, so an entry added there is known to both.
    return std::any_of(
        std::begin(kFixRateSources), std::end(kFixRateSources), [&](const auto &source) {
            return revenueid == QStringView(source.revenueId);
        });
}

bool clsLoadExam::ISExamFixRate(const QString &revenueid, const QString &itemid)
{
    QString statement = u"SELECT FixRate FROM radiology.tbBillExamListing"
                        u" WHERE ItemID = ? AND RevenueID = ?"_s;
    QVariantList args = {itemid, gRevenueID};
    for (const auto &source : kFixRateSources) {
        if (revenueid == QStringView(source.revenueId)) {
            statement = QString::fromUtf16(source.statement);
            // The exam masters are keyed by the item alone, so the arguments have to shrink from
            // two to one together with the change of statement.
            args = {itemid};
            break;
        }
    }
    const auto row = appDb().first(statement, args);
    // No row counts as fixed, and so does any text but a capital N, such as "n" or an empty one.
    return !(row && (*row)[u"FixRate"_s].toText() == u"N"_s);
}

namespace ModFunc {

bool IsExamFixRate(const QString &ItemID, const QString & /*RevenueID*/)
{
    // Replaces whatever exam the shared loader held, so a caller still working with its properties
    // has to copy them first. An exam that is not found leaves FixRate true, because its empty
    // text is not "N".
    gLoadExam().LoadExam(ItemID);
    return gLoadExam().FixRate();
}

} // namespace ModFunc

/*
 * Looks up one master item by code or text and copies the row found into the record that belongs
 * to the search kind. SearchListing checks the kind, has lookups::Find match or pick a row, and
 * passes that row to fillRecord, which chooses the record by the same kind number. The caller
 * reads the result from the record, the returned code and Cancelled, which tells a closed pick
 * list from a search that found nothing.
 */
#include "components/CodeSearch.h"

#include "components/ComponentConnection.h"
#include "data/LookupPattern.h"
#include "database/procedures/ComponentProcedures.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"

using namespace Qt::StringLiterals;

namespace components {

namespace {

// Fills the part shared by the five exam and revenue kinds; the caller adds the item's name from a
// column that differs by kind.
void fillRates(codesearch::ExamRates &record, const db::Row &row)
{
    record.ResultCode = row[u"ResultCode"_s].toText();
    // The order matters: position 0 takes column RateA, position 1 RateB, and so on to position 8,
    // RateI.
    double *rates[] = {&record.RateA,
                       &record.RateB,
                       &record.RateC,
                       &record.RateD,
                       &record.RateE,
                       &record.RateF,
                       &record.RateG,
                       &record.RateH,
                       &record.RateI};
    for (int i = 0; i < 9; ++i) {
        *rates[i] = row[u"Rate"_s + QChar(u'A' + i)].toDouble();
    }
    record.FixRate = row[u"FixRate"_s].toText();
    record.Classification = row[u"Classification"_s].toText();
}

} // namespace

bool CodeSearch::SearchListing(QString &criteria, int kind)
{
    // Reset before anything can throw, so a cancel from an earlier search is not read as this
    // one's.
    Cancelled = false;
    // The caption doubles as the test for a known kind: an empty one stops the search before the
    // database is asked.
    const QString caption = database::codeSearchCaption(kind);
    if (caption.isEmpty()) {
        throw db::Error(ris::kErrRaised,
                        u"Ostrel.clsCodeSearch"_s,
                        u"The code search has no search kind "_s + QString::number(kind) + u'.');
    }
    const lookups::LookupProcedure procedure{
        database::kCodeSearchProcedure, {kind}, {OtherSectionID}};
    const lookups::LookupOutcome outcome = lookups::Find(componentConnection(Connection),
                                                         procedure,
                                                         {u"1"_s, u"2"_s, u"0"_s, u"1"_s},
                                                         caption,
                                                         criteria.trimmed(),
                                                         criteria,
                                                         SearchMode);
    Cancelled = outcome.kind == lookups::LookupOutcome::Cancelled;
    // Without a row the records keep what an earlier search put there, so callers must go by the
    // return value.
    if (!outcome.row) {
        return false;
    }
    fillRecord(kind, *outcome.row);
    // The caller's text is replaced by the full code of the item, which matters when the user
    // typed part of a name and picked from the list.
    criteria = (*outcome.row)[u"ResultCode"_s].toText();
    return true;
}

// The numbers are the kinds passed to SearchListing. The brace assignments go by position, so
// their order must match the members of each record. A kind without a case fills no record, though
// SearchListing still returns its code.
void CodeSearch::fillRecord(int kind, const db::Row &row)
{
    const auto text = [&row](const QString &field) { return row[field].toText(); };
    switch (kind) {
    case 0:
        AddressRecord = {text(u"ResultCode"_s), text(u"Town"_s), text(u"Province"_s)};
        break;
    case 1:
        DoctorRecord = {text(u"ResultCode"_s),
                        text(u"DoctorID"_s),
                        text(u"LastName"_s),
                        text(u"FirstName"_s),
                        text(u"MiddleName"_s)};
        break;
    case 3:
        CompanyRecord = {text(u"ResultCode"_s), text(u"CompanyName"_s)};
        break;
    case 16:
        DosageRecord
            = {text(u"ResultCode"_s), text(u"Description"_s), row[u"Frequency"_s].toDouble()};
        break;
    case 14:
        fillRates(CTExamRecord, row);
        CTExamRecord.CTExam = text(u"CTExam"_s);
        break;
    case 20:
        fillRates(NuclearExamRecord, row);
        NuclearExamRecord.NuclearExam = text(u"NuclearExam"_s);
        break;
    case 21:
        fillRates(OtherRevenueRecord, row);
        OtherRevenueRecord.otherrevenue = text(u"otherrevenue"_s);
        break;
    case 27:
        fillRates(UltraSoundRecord, row);
        UltraSoundRecord.ULTRAExam = text(u"ULTRAExam"_s);
        break;
    case 29:
        fillRates(XRayExamRecord, row);
        XRayExamRecord.XRAYExam = text(u"XRAYExam"_s);
        break;
    default:
        break;
    }
}

} // namespace components

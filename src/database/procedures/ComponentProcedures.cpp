/*
 * Answers the lookups behind pick lists and code fields: two table-driven searches, plus stock
 * items, a drug's stock and prices, and a patient visit. Each search kind is a row of SQL
 * fragments in a table; kindIn() finds the row and searchKind() joins its fragments into a
 * statement that lists, counts or fetches one record. Fragments are placed in the SQL as they are,
 * while the caller's values are bound to placeholders, so the order of the arguments must follow
 * the order of the question marks. Registration fixes the argument positions on which the
 * functions and the kind tables rely.
 */
#include "database/procedures/ComponentProcedures.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QStringBuilder>

#include <array>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The rate columns every exam master shares, under the record's member names.
#define RIS_EXAM_RATES                                                                             \
    u" e.RateA AS \"RateA\", e.RateB AS \"RateB\", e.RateC AS \"RateC\", e.RateD AS \"RateD\","    \
    u" e.RateE AS \"RateE\", e.RateF AS \"RateF\", e.RateG AS \"RateG\", e.RateH AS \"RateH\","    \
    u" e.RateI AS \"RateI\", e.FixRate AS \"FixRate\", p.Classification AS \"Classification\""

// One search kind: where its items come from and the record fields it gives.
// `from` names the source as alias e (the exam masters join their section's
// price list as p for the classification); `fields` are the record's members;
// `scope` is an extra condition whose ? take the procedure's arguments at the
// positions of `scopeArgs` (3 the section, 4 the sub-section; 0 ends the list);
// `listed` adds columns to the pick list after its name and code; `fieldJoins`
// are joins that only the record's fields read, left out of the count and the
// pick list (a join the planner drops still keeps it from reading an index
// alone).
struct CodeKind
{
    // Matched by value, not by position, so the numbers may have gaps; if two rows of one table
    // shared a number, only the first would be found.
    int kind = 0;
    const char16_t *caption = nullptr;
    const char16_t *from = nullptr;
    // An SQL expression rather than a result name, because it is also used inside UPPER() in the
    // conditions and the sort.
    const char16_t *code = nullptr;
    // Null parts are replaced by empty text in these expressions: in SQL, joining a null to a text
    // makes the whole name null, and the row could then not be found by name.
    const char16_t *name = nullptr;
    // Read only when one record is fetched. It may therefore use aliases that `fieldJoins` brings
    // in, which the other fragments may not.
    const char16_t *fields = nullptr;
    // Must not be left null, since further conditions are appended to it with AND; a kind without
    // a restriction uses 1 = 1.
    const char16_t *scope = nullptr;
    // One entry for each question mark in `scope`, in the same order, with a position repeated
    // where its value is needed twice. The array holds three, and entries not given are 0.
    std::array<int, 3> scopeArgs{};
    // Written without a leading comma, which the pick list adds. Null means no more columns than
    // name and code.
    const char16_t *listed = nullptr;
    // Follows `from` directly, so the text has to begin with a space.
    const char16_t *fieldJoins = nullptr;
};

// Kind -> source table -> record fields of the code search.

// clang-format off
const CodeKind kCodeKinds[] = {
    {0, u"Addresses", u"build_file.tbCoAddress e", u"e.ZipCode",
     u"TRIM(COALESCE(e.Town, '') || ', ' || COALESCE(e.Province, ''))",
     u"e.ZipCode AS \"ResultCode\", e.Town AS \"Town\", e.Province AS \"Province\"",
     u"1 = 1", {}},
    {1, u"Doctors", u"build_file.tbCoDoctor e", u"e.DoctorID",
     u"TRIM(COALESCE(e.LastName, '') || ', ' || COALESCE(e.FirstName, '') || ' '"
     u" || COALESCE(e.MiddleName, ''))",
     u"e.DoctorID AS \"ResultCode\", e.DoctorID AS \"DoctorID\", e.LastName AS \"LastName\","
     u" e.FirstName AS \"FirstName\", e.MiddleName AS \"MiddleName\"",
     u"1 = 1", {}},
    {3, u"Companies", u"billing.tbCompany e", u"e.AccountNum", u"COALESCE(e.Company, '')",
     u"e.AccountNum AS \"ResultCode\", e.Company AS \"CompanyName\"",
     u"1 = 1", {}},
    {14, u"CT Scan Exams",
     u"build_file.tbCoCTExam e LEFT JOIN radiology.tbBillExamListing p"
     u" ON p.RevenueID = 'CT' AND p.ItemID = e.CTExamID",
     u"e.CTExamID", u"COALESCE(e.Description, '')",
     u"e.CTExamID AS \"ResultCode\", e.Description AS \"CTExam\"," RIS_EXAM_RATES,
     u"COALESCE(e.Status, 'A') <> 'I'", {}},
    {16, u"Dosages", u"build_file.tbCoDosage e", u"e.DosageID", u"COALESCE(e.Description, '')",
     u"e.DosageID AS \"ResultCode\", e.Description AS \"Description\","
     u" e.Frequency AS \"Frequency\"",
     u"1 = 1", {}},
    {20, u"Nuclear Medicine Exams",
     u"build_file.tbCoNucExam e LEFT JOIN radiology.tbBillExamListing p"
     u" ON p.RevenueID = 'NU' AND p.ItemID = e.NucExamID",
     u"e.NucExamID", u"COALESCE(e.Description, '')",
     u"e.NucExamID AS \"ResultCode\", e.Description AS \"NuclearExam\"," RIS_EXAM_RATES,
     u"COALESCE(e.Status, 'A') <> 'I'", {}},
    {21, u"Other Revenues",
     u"build_file.tbCoOtherRevenue e LEFT JOIN radiology.tbBillExamListing p"
     u" ON p.RevenueID = e.OtherSectionID AND p.ItemID = e.OtherRevenueID",
     u"e.OtherRevenueID", u"COALESCE(e.Description, '')",
     u"e.OtherRevenueID AS \"ResultCode\", e.Description AS \"otherrevenue\"," RIS_EXAM_RATES,
     u"COALESCE(e.Status, 'A') <> 'I' AND UPPER(e.OtherSectionID) = UPPER(?)", {3}},
    {27, u"Ultrasound Exams",
     u"build_file.tbCoUltraExam e LEFT JOIN radiology.tbBillExamListing p"
     u" ON p.RevenueID = 'US' AND p.ItemID = e.UltraExamID",
     u"e.UltraExamID", u"COALESCE(e.Description, '')",
     u"e.UltraExamID AS \"ResultCode\", e.Description AS \"ULTRAExam\"," RIS_EXAM_RATES,
     u"COALESCE(e.Status, 'A') <> 'I'", {}},
    {29, u"X-Ray Exams",
     u"build_file.tbCoXrayExam e LEFT JOIN radiology.tbBillExamListing p"
     u" ON p.RevenueID = 'XR' AND p.ItemID = e.XrayExamID",
     u"e.XrayExamID", u"COALESCE(e.Description, '')",
     u"e.XrayExamID AS \"ResultCode\", e.Description AS \"XRAYExam\"," RIS_EXAM_RATES,
     u"COALESCE(e.Status, 'A') <> 'I'", {}},
};

// Expects the visit as e, the patient master as m and the company as co. The company is joined
// only through `fieldJoins`, so a kind that uses these fields must supply that join.
#define RIS_PATIENT_FIELDS                                                                         \
    u"e.IDNum AS \"ResultCode\", e.IDNum AS \"Idnumber\", e.HospNum AS \"HospitalNumber\","        \
    u" m.LastName AS \"LastName\", m.FirstName AS \"FirstName\", m.MiddleName AS \"MiddleName\","  \
    u" m.BirthDate AS \"BirthDate\", m.Age AS \"Age\", m.Sex AS \"Sex\","                         \
    u" m.CivilStatus AS \"CivilStatus\", m.HouseStreet AS \"HouseStreet\","                       \
    u" m.Barangay AS \"Barangay\", m.Town AS \"Town\", m.Province AS \"Province\","               \
    u" e.AccountNum AS \"AccountNum\", co.Company AS \"company\", co.CompanyClassID AS \"CompanyClassID\","     \
    u" e.AdmDate AS \"AdmDate\","       \
    u" e.BillingDate AS \"BillingDate\""
// Needs only the patient master m, which both patient kinds join in `from`, so the name can be
// searched and listed without the company join.
#define RIS_PATIENT_NAME                                                                           \
    u"TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' '"                   \
    u" || COALESCE(m.MiddleName, ''))"

// Kind -> source table -> record fields of the radiology search.
const CodeKind kRadioKinds[] = {
    {201, u"Coded Interpretations",
     u"radiology.tbRadInterpretations e LEFT JOIN radiology.tbRadiologyRevenues s"
     u" ON UPPER(s.RevenueID) = UPPER(e.SectionID)",
     u"e.code", u"COALESCE(e.Description, '')",
     u"e.code AS \"ResultCode\", e.code AS \"Code\", e.Description AS \"Description\","
     u" e.SectionID AS \"SectionID\", COALESCE(s.SectionName, s.Description) AS \"SectionName\","
     u" e.Interpretation AS \"Interpretation\", e.ExamCode AS \"ExamCode\","
     u" e.Normal AS \"Normal\"",
     u"UPPER(e.RevenueID) = UPPER(?)"
     u" AND (COALESCE(?, '') = '' OR UPPER(e.SectionID) = UPPER(?))"
     u" AND COALESCE(e.code, '') <> ''",
     {3, 4, 4}},
    {202, u"Sections", u"radiology.tbRadiologyRevenues e", u"e.RevenueID",
     u"COALESCE(e.SectionName, e.Description, '')",
     u"e.RevenueID AS \"ResultCode\", e.RevenueID AS \"SectionID\","
     u" COALESCE(e.SectionName, e.Description) AS \"SectionName\"",
     u"COALESCE(e.Active, '1') = '1'", {}},
    {203, u"Employees", u"password.tbPasswordMain e", u"e.EmployeeID",
     u"TRIM(COALESCE(e.LastName, '') || ', ' || COALESCE(e.FirstName, '') || ' '"
     u" || COALESCE(e.MiddleName, ''))",
     u"e.EmployeeID AS \"ResultCode\", e.EmployeeID AS \"EmployeeID\","
     u" e.LastName AS \"LastName\", e.FirstName AS \"FirstName\","
     u" e.MiddleName AS \"MiddleName\"",
     u"e.Active = '1'", {}},
    {204, u"Registered Outpatients",
     u"patient_data.tbOutPatient e JOIN patient_data.tbMaster m ON m.HospNum = e.HospNum",
     u"e.IDNum", RIS_PATIENT_NAME, RIS_PATIENT_FIELDS,
     u"COALESCE(e.OPDStatus, '') <> 'R'", {},
     u"e.HospNum AS \"HospNum\", e.AdmDate AS \"Registered\"",
     u" LEFT JOIN billing.tbCompany co ON co.AccountNum = e.AccountNum"},
    {205, u"Confined Patients",
     u"patient_data.tbPatient e JOIN patient_data.tbMaster m ON m.HospNum = e.HospNum",
     u"e.IDNum", RIS_PATIENT_NAME,
     RIS_PATIENT_FIELDS u", e.RoomID AS \"RoomID\", e.AttendingDR1 AS \"AttendingDrID\","
     u" TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') || ' '"
     u" || COALESCE(d.MiddleName, '')) AS \"AttendingDr\"",
     u"e.DischargeDate IS NULL", {},
     u"e.HospNum AS \"HospNum\", e.RoomID AS \"RoomID\", e.AdmDate AS \"Admitted\"",
     u" LEFT JOIN billing.tbCompany co ON co.AccountNum = e.AccountNum"
     u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = e.AttendingDR1"},
    {206, u"File Numbers", u"radiology.tbRadioFileNumbers e", u"e.FileNum",
     u"TRIM(COALESCE(e.LastName, '') || ', ' || COALESCE(e.FirstName, '') || ' '"
     u" || COALESCE(e.MiddleName, ''))",
     u"e.FileNum AS \"ResultCode\", e.FileNum AS \"FileNum\", e.HospNum AS \"HospNum\","
     u" e.LastName AS \"LastName\", e.FirstName AS \"FirstName\","
     u" e.MiddleName AS \"MiddleName\", e.ControlNum AS \"ControlNum\"",
     u"UPPER(e.RevenueID) = UPPER(?)", {3}, u"e.HospNum AS \"HospNum\""},
};
// clang-format on

#undef RIS_EXAM_RATES
#undef RIS_PATIENT_FIELDS
#undef RIS_PATIENT_NAME

// The array is taken by reference so that its length is known from its type, and rows added to a
// table are searched without further change. The result points into a table that lives as long as
// the program; null means no such kind.
template <std::size_t N> const CodeKind *kindIn(const CodeKind (&kinds)[N], int kind)
{
    for (const auto &k : kinds) {
        if (k.kind == kind) {
            return &k;
        }
    }
    return nullptr;
}

// A search over a table of kinds, called as (kind, mode, criteria, scope value).
db::Rows
searchKind(db::Connection &c, const QString &procedure, const CodeKind *kind, const db::Args &a)
{
    // Checked before anything else because all that follows reads the kind. The callers pass the
    // result of kindIn() on unchecked and leave the error to this place.
    if (kind == nullptr) {
        throw db::Error(ris::kErrRaised,
                        procedure,
                        u"There is no search kind "_s % QString::number(a[0].toInt()));
    }
    // The mode is compared as text: "0" gives the pick list, "1" the record with exactly this
    // code, and "2" the number of matches.
    const QString mode = a[1].toText().trimmed();
    // Texts are stored with back-ticks for apostrophes: search the stored form.
    const QString text = a[2].toText().trimmed().replace(u'\'', u'`');
    // Holds the scope's values first, since the scope opens the WHERE clause and its question
    // marks come before those of the search text.
    QVariantList args;
    // Coded interpretations have {3, 4, 4}: the section once, then the sub-section twice, first
    // for the test whether it is empty and then for the comparison. An empty sub-section thus lets
    // every sub-section through.
    for (const int position : kind->scopeArgs) {
        if (position > 0) {
            args << a[position].toText().trimmed();
        }
    }
    const QString code = QString::fromUtf16(kind->code);
    const QString name = QString::fromUtf16(kind->name);
    const QString where = u" WHERE "_s % QStringView(kind->scope);
    // Already includes the WHERE clause but not `fieldJoins`, so it serves the count and the pick
    // list. The single record builds its own FROM, because joins have to stand before WHERE.
    const QString from = u" FROM "_s % QStringView(kind->from) % where;
    // The brackets keep the OR inside the scope; without them a match on the name would bring in
    // rows that the scope excludes.
    const QString matches = u" AND (UPPER("_s % code % u") LIKE ?"_s % db::kLikeEscape
                            % u" OR UPPER("_s % name % u") LIKE ?"_s % db::kLikeEscape % u")"_s;
    // Handled before the search patterns are added to the arguments, because this statement has
    // just one question mark after those of the scope. A code that does not exist gives no rows,
    // not an error.
    if (mode == u"1"_s) {
        return c.select(u"SELECT "_s % QStringView(kind->fields) % u" FROM "_s
                            % QStringView(kind->from) % QStringView(kind->fieldJoins) % where
                            % u" AND UPPER("_s % code % u") = ?"_s,
                        args << db::upperText(text));
    }
    // In the order of the two LIKE conditions: the code must begin with the text, while the name
    // may hold it anywhere. With "12", code 120 matches and code 312 does not, unless its name
    // contains 12.
    args << db::likeStartsWith(text) << db::likeContains(text);
    // Uses the same source and conditions as the pick list, so the count agrees with the number of
    // rows listed for the same text.
    if (mode == u"2"_s) {
        return c.select(u"SELECT COUNT(*) AS RecCount"_s % from % matches, args);
    }
    // An exact code comes first: searching for 12 puts code 12 above code 120 whatever their
    // names. The rest is sorted by result columns 1 and 2, the name and the code, so these two
    // must stay at the front of the SELECT list.
    if (mode == u"0"_s) {
        const QString listed
            = kind->listed == nullptr ? QString() : QString(u", "_s % QStringView(kind->listed));
        // The text is bound once more at the end, for the question mark in ORDER BY, which is the
        // last one in the statement.
        return c.select(u"SELECT "_s % name % u" AS \"Description\", "_s % code % u" AS \"Code\""_s
                            % listed % from % matches % u" ORDER BY CASE WHEN UPPER("_s % code
                            % u") = ? THEN 0 ELSE 1 END, 1, 2"_s,
                        args << db::upperText(text));
    }
    // Reached by any other mode, an empty one included, before a statement has been run.
    throw db::Error(ris::kErrRaised, procedure, u"Unknown mode of the search: "_s % mode);
}

// INVENTORY..spComp_StockItems (location, criteria): the items the location
// stocks whose code begins with the criteria or whose name holds it.
db::Rows stockItems(db::Connection &c, const db::Args &a)
{
    // Uses the same back-tick form of apostrophes and the same ranking as searchKind(), so an item
    // whose code equals the text leads the list. The inner join leaves out stock rows whose item
    // is not in the inventory master.
    const QString text = a[1].toText().trimmed().replace(u'\'', u'`');
    return c.select(
        u"SELECT m.ItemName AS \"Description\", m.ItemID AS \"Code\","
        u" i.OnHand AS \"OnHand\""
        u" FROM inventory.tbinvent i JOIN inventory.tbInvMaster m ON m.ItemID = i.ItemID"
        u" WHERE UPPER(i.LocationID) = UPPER(?) AND (UPPER(m.ItemID) LIKE ?"_s
            % db::kLikeEscape % u" OR UPPER(m.ItemName) LIKE ?"_s % db::kLikeEscape
            % u") ORDER BY CASE WHEN UPPER(m.ItemID) = ? THEN 0 ELSE 1 END,"
              u" m.ItemName, m.ItemID"_s,
        {a[0].toText(), db::likeStartsWith(text), db::likeContains(text), db::upperText(text)});
}

// INVENTORY..spComp_DrugInfo (item, location): the item as the location stocks
// it, the unit price standing for an empty selling price.
db::Rows drugInfo(db::Connection &c, const db::Args &a)
{
    // Each price falls back only on null: with no selling price and a unit price of 12.50 the
    // result is 12.50, while a stored selling price of 0 stays 0. With both null it is 0. An item
    // that the location has no stock row for gives no row at all, whereas an empty quantity on a
    // stock row reads as 0.
    return c.select(
        u"SELECT m.ItemID AS \"ItemID\", m.ItemName AS \"ItemName\","
        u" COALESCE(i.OnHand, 0) AS \"OnHand\","
        u" COALESCE(m.SellingPriceIn, m.UnitPrice, 0) AS \"SellingPriceIn\","
        u" COALESCE(m.SellingPriceOut, m.UnitPrice, 0) AS \"SellingPriceOut\","
        u" m.Inactive AS \"Inactive\""
        u" FROM inventory.tbinvent i JOIN inventory.tbInvMaster m ON m.ItemID = i.ItemID"
        u" WHERE UPPER(i.ItemID) = UPPER(?) AND UPPER(i.LocationID) = UPPER(?)"_s,
        {a[0].toText().trimmed(), a[1].toText().trimmed()});
}

// PATIENT_DATA..spComp_Admission (number): the admission or out-patient visit
// with its first attending doctor.
db::Rows admission(db::Connection &c, const db::Args &a)
{
    // The two visit tables are stacked under the column names of the first SELECT, so the
    // out-patient's DoctorID1 comes out as DoctorCode. UNION ALL removes no duplicates: a number
    // present in both tables gives a row for each. The doctor is joined from the left so that a
    // visit without a known doctor is still returned.
    return c.select(u"SELECT v.IDNum AS \"IDNum\", v.HospNum AS \"HospNum\","
                    u" v.DoctorCode AS \"DoctorCode\","
                    u" TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') || ' '"
                    u" || COALESCE(d.MiddleName, '')) AS \"DoctorName\""
                    u" FROM (SELECT IDNum, HospNum, AttendingDR1 AS DoctorCode"
                    u" FROM patient_data.tbPatient UNION ALL SELECT IDNum, HospNum,"
                    u" DoctorID1 FROM patient_data.tbOutPatient) v"
                    u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = v.DoctorCode"
                    u" WHERE UPPER(v.IDNum) = UPPER(?)"_s,
                    {a[0].toText().trimmed()});
}

} // namespace

// Unlike the search itself, an unknown kind is no error here: kind 2, which the table does not
// have, gives an empty caption.
QString codeSearchCaption(int kind)
{
    const CodeKind *k = kindIn(kCodeKinds, kind);
    return k == nullptr ? QString() : QString::fromUtf16(k->caption);
}

// Looks only in the radiology kinds; the two tables are separate, so a kind of the code search
// gives an empty caption here.
QString radioSearchCaption(int kind)
{
    const CodeKind *k = kindIn(kRadioKinds, kind);
    return k == nullptr ? QString() : QString::fromUtf16(k->caption);
}

// Arguments reach the functions by position, so the order of the parameters is part of the
// contract: moving one changes what a[0], a[1] and the `scopeArgs` of the kinds refer to.
void registerComponentProcedures(db::ProcedureRegistry &registry)
{
    // The two searches read with one statement in every mode: SQLite takes its
    // read locks as it starts, on the files it reads, in the files' order, as a
    // procedure's transaction takes them on every file, and it sees them all
    // as of one moment; they need no transaction of their own.
    registry.add(
        kCodeSearchProcedure,
        {db::integerParam(u"@Kind"_s),
         db::textParam(u"@Mode"_s),
         db::textParam(u"@Criteria"_s),
         db::optionalParam(db::textParam(u"@SectionID"_s), QString())},
        [](db::Connection &c, const db::Args &a) {
            // This search has no argument at position 4, so the `scopeArgs` of its kinds may go no
            // further than 3.
            return searchKind(c, kCodeSearchProcedure, kindIn(kCodeKinds, int(a[0].toInt())), a);
        },
        db::CallScope::Statements);
    registry.add(
        kRadioSearchProcedure,
        {db::integerParam(u"@Kind"_s),
         db::textParam(u"@Mode"_s),
         db::textParam(u"@Criteria"_s),
         db::optionalParam(db::textParam(u"@RevenueID"_s), QString()),
         db::optionalParam(db::textParam(u"@SectionID"_s), QString())},
        [](db::Connection &c, const db::Args &a) {
            // Here position 3 is the revenue section and position 4 the sub-section, although the
            // parameter called @SectionID stands at position 3 in the code search.
            return searchKind(c, kRadioSearchProcedure, kindIn(kRadioKinds, int(a[0].toInt())), a);
        },
        db::CallScope::Statements);
    // The location comes first here, but second in the drug lookup registered next.
    registry.add(kStockItemsProcedure,
                 {db::textParam(u"@LocationID"_s), db::textParam(u"@Criteria"_s)},
                 stockItems);
    registry.add(u"INVENTORY..spComp_DrugInfo"_s,
                 {db::textParam(u"@ItemID"_s), db::textParam(u"@LocationID"_s)},
                 drugInfo);
    registry.add(u"PATIENT_DATA..spComp_Admission"_s, {db::textParam(u"@IDNum"_s)}, admission);
}

} // namespace database

#include "database/procedures/SetupProcedures.h"

#include "database/Schema.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The columns that mode '2' writes, by the position of their value in the call
// (1-based; position 1 is the mode, 2 the section, 4 is not stored).
struct SavedColumn
{
    int position;
    const char16_t *column;
};

// clang-format off
const SavedColumn kSavedColumns[] = {
    {3, u"CashBasis"}, {5, u"UpdatedBy"}, {6, u"Markup"}, {7, u"PMarkUp"}, {8, u"Operator"},
    {9, u"Pacs"}, {10, u"company"}, {11, u"CompanyMarkUp"}, {12, u"FileNoSetup"},
    {13, u"FileNumber"}, {14, u"FileNoPrefix"}, {15, u"Bonzi"}, {16, u"Merlin"},
    {17, u"Dictation"}, {18, u"HighestMarkUpLimit"}, {19, u"HMarkUpLimitOperator"},
    {20, u"BeyondRegHrsMarkUp"}, {21, u"BeyondRegHrsMarkUpOperator"},
    {22, u"BeyondRegHrsFrom"}, {23, u"BeyondRegHrsTo"}, {24, u"MarkUpOperator"},
    {25, u"ERPatientMarkUp"}, {26, u"ERPatientOperator"}, {27, u"HolidayMarkUp"},
    {28, u"HolidayOperator"}, {29, u"ResultUpdateOnlyByRadiologist"},
    {30, u"VerifyByFingerPrint"}, {31, u"ResultDLL"}, {32, u"ResultFormatted"},
    {33, u"ExStat"}, {34, u"ExPortable"}, {35, u"ExBeyond"}, {36, u"ExER"},
    {37, u"ExHoliday"}, {38, u"Signature"}, {39, u"ImagingReason"},
    {40, u"AddNurseRequests"}, {41, u"CompanyRates"}, {42, u"OPDRequestForm"},
    {43, u"CashRequestForm"}, {44, u"AdmRequestForm"}, {45, u"UnifiedSections"},
    {46, u"AutoPrintForms"}, {47, u"MultipleFormat"}, {48, u"SelectFormat"}, {49, u"Film"},
    {50, u"FilmStockCard"}, {51, u"CorvaleIn"}, {52, u"CorvaleOut"}, {53, u"CorvaleCash"},
    {54, u"ERIn"}, {55, u"EROut"}, {56, u"ERCash"}, {57, u"OutsideDoctors"},
    {58, u"SupplyNoPrice"}, {59, u"HMOFileNum"}, {60, u"CashFileNum"}, {61, u"ColorScheme"},
    {62, u"WalkIn"}, {63, u"CorvaleFileNum"}, {64, u"ClientForm"}, {65, u"LoginID"},
    {66, u"ResultEdit"}, {67, u"BGImage"}, {68, u"ItemPF"}, {69, u"ItemReader"},
    {70, u"ZeroSupply"}, {71, u"ReasonEdit"}, {72, u"VerifyByPassword"},
    {73, u"EditResultSameUser"}, {74, u"DraftBySameUser"}, {75, u"cancelRequestby"},
    {76, u"CancelRequestByStatus"}, {77, u"EvaluCashBaseWalkIn"}, {78, u"EvaluCashBaseOPD"},
    {79, u"EvaluCashBaseIPD"}, {80, u"PACSProvider"}, {81, u"AllowOPDRequest"},
    {82, u"AllowPrepaidRequest"},
};
// clang-format on

QVariant savedValue(const db::Args &a, int position)
{
    const int i = position - 1;
    if (position == 22 || position == 23) {
        // The beyond-hours bounds travel as date-times; anything else is stored empty.
        const QDateTime moment = a[i].toDateTime();
        return moment.isValid() ? QVariant(moment) : QVariant();
    }
    if (position == 12) {
        // Per-section file numbers read back as "True", as the set-up window expects.
        const QString setup = a[i].toText();
        return setup == u"1"_s ? u"True"_s : setup == u"0"_s ? u"False"_s : setup;
    }
    return a[i].toText();
}

// Mode '2': stores the set-up row of the section in position 2 from the 82
// values of the set-up window's save, adding the row when the section has none.
void saveSetup(db::Connection &c, const db::Args &a)
{
    const QString department = a[1].toText();
    if (department.isEmpty()) {
        throw db::Error(
            ris::kErrRaised, u"Sp_RadioSetup"_s, u"No section is given for the set-up row."_s);
    }
    QStringList columns;
    QVariantList values;
    for (const auto &saved : kSavedColumns) {
        columns.append(QString::fromUtf16(saved.column));
        values.append(savedValue(a, saved.position));
    }
    // The column names come from the fixed list above, never from the caller.
    const int changed = c.execute(u"UPDATE radiology.tbRadioSetup SET "_s
                                      + columns.join(u" = ?, "_s) + u" = ? WHERE Department = ?"_s,
                                  values + QVariantList{department});
    if (changed == 0) {
        QStringList marks;
        marks.fill(u"?"_s, columns.size() + 1);
        c.execute(u"INSERT INTO radiology.tbRadioSetup ("_s + columns.join(u", "_s)
                      + u", Department) VALUES ("_s + marks.join(u", "_s) + u')',
                  values + QVariantList{department});
    }
}

// Radiology..Sp_RadioSetup (mode, revenue code, ...): mode '1' returns the set-up
// row of the section (none when it has no row); mode '2' saves it.
db::Rows radioSetup(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    if (mode == u"1"_s) {
        return c.select(u"SELECT * FROM radiology.tbRadioSetup WHERE Department = ?"_s,
                        {a[1].toText()});
    }
    if (mode == u"2"_s) {
        saveSetup(c, a);
        return {};
    }
    throw db::Error(
        ris::kErrRaised, u"Sp_RadioSetup"_s, u"Unknown mode of Sp_RadioSetup: "_s + mode);
}

// Radiology..spRadio_IsResultVerified (request number, section type): the saved
// result of the request in the result table of the section of that Gtype; no row
// when none has been saved. VerifyByID is empty until a radiologist verifies it.
db::Rows isResultVerified(db::Connection &c, const db::Args &a)
{
    const auto section = c.first(u"SELECT resultTableName FROM radiology.tbRadiologyRevenues"
                                 u" WHERE Gtype = ? ORDER BY RevenueID"_s,
                                 {a[1].toInt()});
    if (!section) {
        return {};
    }
    const QString table = (*section)[u"resultTableName"_s].toText();
    static const QRegularExpression plainName(u"^[A-Za-z_][A-Za-z0-9_]{0,59}$"_s);
    if (!plainName.match(table).hasMatch() || !tableExists(c, u"radiology"_s, table)) {
        throw db::Error(ris::kErrInvalidObjectName,
                        u"spRadio_IsResultVerified"_s,
                        u"Invalid object name '"_s + table + u"'."_s);
    }
    // The table name was checked against the schema above.
    return c.select(u"SELECT * FROM radiology."_s + table + u" WHERE requestnum = ?"_s,
                    {a[0].toText()});
}

// Sp_RadioSetup's parameters: the mode, the section, then the values of mode '2'
// by position, each named after the column it fills. Mode '1' passes only the
// first two, so the rest are optional.
std::vector<db::Param> radioSetupParams()
{
    std::vector<db::Param> params = {db::textParam(u"@Mode"_s), db::textParam(u"@Department"_s)};
    for (int position = 3; position <= 82; ++position) {
        QString name = u"@Unused"_s + QString::number(position);
        for (const auto &saved : kSavedColumns) {
            if (saved.position == position) {
                name = u"@"_s + QString::fromUtf16(saved.column);
            }
        }
        params.push_back(db::optionalParam(db::textParam(name)));
    }
    return params;
}

} // namespace

void registerSetupProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"Radiology..Sp_RadioSetup"_s, radioSetupParams(), radioSetup);
    registry.add(u"Radiology..spRadio_IsResultVerified"_s,
                 {db::textParam(u"@RequestNum"_s), db::integerParam(u"@GType"_s)},
                 isResultVerified);
}

} // namespace database

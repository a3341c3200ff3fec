// Data functions of the Settings window.
#include "settings/SetupData.h"

#include "database/Schema.h"
#include "database/procedures/ProcedureHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Value.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QRegularExpression>

#include <iterator>

using namespace Qt::StringLiterals;

namespace SetupData {

namespace {

// One procedure both loads the row (mode '1') and saves it (mode '2'). The name is also passed to
// the text length check in SaveSetup.
const QString kSetupProcedure = u"Radiology..Sp_RadioSetup"_s;

// The injector lives in a function-local static, so it is built on first use, and the returned
// reference lets setSaveFaultInjector replace it. It starts as an empty function, which tests as
// false.
std::function<void(const QString &)> &faultInjector()
{
    static std::function<void(const QString &)> injector;
    return injector;
}

// Does nothing unless an injector has been set. An injector that throws leaves SaveSetup before
// its commit, which is how a failure at a chosen write is simulated.
void beforeWrite(const QString &what)
{
    if (faultInjector()) {
        faultInjector()(what);
    }
}

// The columns that mode '2' carries, by position (3 to 82; 4 carries nothing and
// 5 the acting employee).
// clang-format off
const char16_t *const kPositions[] = {
    nullptr, nullptr, nullptr,
    u"CashBasis", nullptr, nullptr, u"Markup", u"PMarkUp", u"Operator", u"Pacs", u"company",
    u"CompanyMarkUp", u"FileNoSetup", u"FileNumber", u"FileNoPrefix", u"Bonzi", u"Merlin",
    u"Dictation", u"HighestMarkUpLimit", u"HMarkUpLimitOperator", u"BeyondRegHrsMarkUp",
    u"BeyondRegHrsMarkUpOperator", u"BeyondRegHrsFrom", u"BeyondRegHrsTo", u"MarkUpOperator",
    u"ERPatientMarkUp", u"ERPatientOperator", u"HolidayMarkUp", u"HolidayOperator",
    u"ResultUpdateOnlyByRadiologist", u"VerifyByFingerPrint", u"ResultDLL", u"ResultFormatted",
    u"ExStat", u"ExPortable", u"ExBeyond", u"ExER", u"ExHoliday", u"Signature", u"ImagingReason",
    u"AddNurseRequests", u"CompanyRates", u"OPDRequestForm", u"CashRequestForm",
    u"AdmRequestForm", u"UnifiedSections", u"AutoPrintForms", u"MultipleFormat", u"SelectFormat",
    u"Film", u"FilmStockCard", u"CorvaleIn", u"CorvaleOut", u"CorvaleCash", u"ERIn", u"EROut",
    u"ERCash", u"OutsideDoctors", u"SupplyNoPrice", u"HMOFileNum", u"CashFileNum",
    u"ColorScheme", u"WalkIn", u"CorvaleFileNum", u"ClientForm", u"LoginID", u"ResultEdit",
    u"BGImage", u"ItemPF", u"ItemReader", u"ZeroSupply", u"ReasonEdit", u"VerifyByPassword",
    u"EditResultSameUser", u"DraftBySameUser", u"cancelRequestby", u"CancelRequestByStatus",
    u"EvaluCashBaseWalkIn", u"EvaluCashBaseOPD", u"EvaluCashBaseIPD", u"PACSProvider",
    u"AllowOPDRequest", u"AllowPrepaidRequest",
};
// clang-format on
constexpr int kLastPosition = 82;
// The array index is the procedure's position, so 83 entries are needed for positions 0 to 82.
// This stops the build when a name is left out or added, but it cannot notice two names that were
// swapped.
static_assert(std::size(kPositions) == kLastPosition + 1);

// Looks the column up without regard to case, because the procedure's list and columns() are
// separate lists of names. A name that columns() does not hold comes back as NotShown, which
// procedureArgs sends as text.
Kind kindOf(const QString &column)
{
    for (const Column &c : columns()) {
        if (column.compare(QString::fromUtf16(c.name), Qt::CaseInsensitive) == 0) {
            return c.kind;
        }
    }
    return Kind::NotShown;
}

// The audit row of a hospital-wide switch, written in the switch's own
// transaction: who (the employee), when (the server clock), what, and the
// values before and after.
void auditSwitch(db::Connection &c,
                 const QString &employee,
                 const QString &what,
                 const QString &before,
                 const QString &after)
{
    // The fixed word SETTINGS stands where the user rights code passes its module name. No
    // transaction is opened here, so the caller must already hold the one that covers the change.
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
           {employee, u"SETTINGS"_s, what, before, after});
}

// The column of the section's file-number counter, which the window shows and
// the clerks' file numbers advance.
constexpr const char16_t *kFileNumberCounter = u"FileNumber";

// Whether a person changed a column the window edits since it loaded the row
// (or made or removed the row). The counter is no edit, nor are the columns the
// window neither shows nor saves.
bool editsDiffer(const RowSnapshot &now, const RowSnapshot &loaded)
{
    // With a row missing on either side there are no columns to compare. Missing on both sides
    // means nothing changed; missing on one side means the row was made or removed meanwhile.
    if (!now || !loaded) {
        return now.has_value() != loaded.has_value();
    }
    for (const Column &column : columns()) {
        // Snapshots are keyed by lower-case names (see snapshotOf), so the name must be lowered
        // before the lookup. Looking up "CashBasis" as spelt would find nothing on either side and
        // hide a change.
        const QString name = QString::fromUtf16(column.name).toLower();
        if (column.kind == Kind::NotShown || name == QString::fromUtf16(kFileNumberCounter).toLower()) {
            continue;
        }
        // A column absent from both snapshots gives an empty text twice and so counts as
        // unchanged.
        if (now->value(name) != loaded->value(name)) {
            return true;
        }
    }
    return false;
}

// Gives the text that the refusal message puts after "were changed by": the name with the code in
// brackets, the bare code when no name is found, or "another user" when the code is blank.
QString whoChanged(db::Connection &c, const QString &employee)
{
    if (employee.trimmed().isEmpty()) {
        return u"another user"_s;
    }
    const QString name = c.scalar(u"SELECT fn_GetEmployeeName(?)"_s, {employee}).toText();
    return name.trimmed().isEmpty() ? employee : name.trimmed() + u" ("_s + employee + u')';
}

} // namespace

// ---- the set-up row

const std::vector<Column> &columns()
{
    // clang-format off
    static const std::vector<Column> list = {
        {u"ChargeSlipSetup", Kind::NotShown}, {u"CashBasis", Kind::Option},
        {u"Markup", Kind::Text}, {u"PMarkUp", Kind::Text}, {u"Operator", Kind::Text},
        {u"Pacs", Kind::Flag}, {u"company", Kind::Option}, {u"CompanyMarkUp", Kind::Text},
        {u"FileNoSetup", Kind::FileNoSetup}, {u"FileNumber", Kind::Text},
        {u"FileNoPrefix", Kind::Text}, {u"Bonzi", Kind::Flag}, {u"Merlin", Kind::Flag},
        {u"Dictation", Kind::Flag}, {u"BeyondRegHrsMarkUp", Kind::Text},
        {u"BeyondRegHrsMarkUpOperator", Kind::Text}, {u"HighestMarkUpLimit", Kind::Text},
        {u"HMarkUpLimitOperator", Kind::Text}, {u"BeyondRegHrsFrom", Kind::DateTime},
        {u"BeyondRegHrsTo", Kind::DateTime}, {u"MarkUpOperator", Kind::Text},
        {u"ERPatientMarkUp", Kind::Text}, {u"ERPatientOperator", Kind::Text},
        {u"HolidayMarkUp", Kind::Text}, {u"HolidayOperator", Kind::Text},
        {u"ResultDLL", Kind::Flag}, {u"ResultFormatted", Kind::Flag}, {u"Signature", Kind::Flag},
        {u"ImagingReason", Kind::Flag}, {u"VerifyByFingerPrint", Kind::Flag},
        {u"VerifyByPassword", Kind::Flag}, {u"AddNurseRequests", Kind::Flag},
        {u"CompanyRates", Kind::Flag}, {u"OPDRequestForm", Kind::Flag},
        {u"CashRequestForm", Kind::Flag}, {u"UnifiedSections", Kind::Flag},
        {u"AdmRequestForm", Kind::Flag}, {u"AutoPrintForms", Kind::Flag},
        {u"MultipleFormat", Kind::Flag}, {u"SelectFormat", Kind::Flag}, {u"Film", Kind::Flag},
        {u"FilmStockCard", Kind::Flag}, {u"CorvaleIn", Kind::Flag}, {u"CorvaleOut", Kind::Flag},
        {u"CorvaleCash", Kind::Flag}, {u"ERIn", Kind::Flag}, {u"EROut", Kind::Flag},
        {u"ERCash", Kind::Flag}, {u"OutsideDoctors", Kind::Flag}, {u"SupplyNoPrice", Kind::Flag},
        {u"ColorScheme", Kind::Flag}, {u"ClientForm", Kind::Flag}, {u"LoginID", Kind::Flag},
        {u"ExStat", Kind::FlagNumber}, {u"ExPortable", Kind::FlagNumber},
        {u"ExBeyond", Kind::FlagNumber}, {u"ExER", Kind::FlagNumber},
        {u"ExHoliday", Kind::FlagNumber}, {u"HMOFileNum", Kind::Text},
        {u"CashFileNum", Kind::Text}, {u"CorvaleFileNum", Kind::Text},
        {u"ResultEdit", Kind::Text}, {u"BGImage", Kind::FlagNumber},
        {u"ZeroSupply", Kind::FlagNumber}, {u"ItemPF", Kind::FlagNumber},
        {u"ItemReader", Kind::FlagNumber}, {u"ReasonEdit", Kind::FlagNumber},
        {u"ResultUpdateOnlyByRadiologist", Kind::FlagNumber},
        {u"EditResultSameUser", Kind::FlagNumber}, {u"DraftBySameUser", Kind::FlagNumber},
        {u"WalkIn", Kind::FlagNumber}, {u"cancelRequestby", Kind::FlagNumber},
        {u"AllowZeroOnHand", Kind::FlagNumber}, {u"CancelRequestByStatus", Kind::Option},
        {u"EvaluCashBaseWalkIn", Kind::FlagNumber}, {u"EvaluCashBaseOPD", Kind::FlagNumber},
        {u"EvaluCashBaseIPD", Kind::FlagNumber}, {u"PACSProvider", Kind::Option},
        {u"AllowOPDRequest", Kind::FlagNumber}, {u"AllowPrepaidRequest", Kind::FlagNumber},
    };
    // clang-format on
    return list;
}

// Takes the first row the procedure returns. No row is a normal result, a section not yet set up,
// and is kept apart from a row whose columns are empty.
std::optional<db::Row> LoadSetupRow(db::Connection &c, const QString &department)
{
    const db::Rows rows = c.call(kSetupProcedure, {u"1"_s, department});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

// Names are lowered so that later lookups do not depend on how the database spells its columns.
// Whoever reads a snapshot must therefore use lower-case keys, as asksAdministrator does with
// "loginid".
RowSnapshot snapshotOf(const std::optional<db::Row> &row)
{
    if (!row) {
        return std::nullopt;
    }
    QMap<QString, QString> texts;
    for (int i = 0; i < row->count(); ++i) {
        texts.insert(row->name(i).toLower(), (*row)[i].toText());
    }
    return texts;
}

// Only the existence of a matching row matters, so the query stops at the first one and the
// department it returns is not used.
bool departmentUnifiedSections(db::Connection &c)
{
    return c.first(u"SELECT Department FROM radiology.tbRadioSetup WHERE UnifiedSections = '1'"
                   u" LIMIT 1"_s)
        .has_value();
}

// Works from the stored snapshot and not from the window's box, so clearing the box does not skip
// the login for the save that clears it. A section without a row asks for none.
bool asksAdministrator(const RowSnapshot &stored)
{
    return stored && stored->value(u"loginid"_s) == u"1"_s;
}

// The range is tested before the array is indexed. Position 3 gives CashBasis and 82 gives
// AllowPrepaidRequest, while 4, 5 and anything outside 3 to 82 give an empty name.
QString columnOfPosition(int position)
{
    if (position < 3 || position > kLastPosition || !kPositions[position]) {
        return {};
    }
    return QString::fromUtf16(kPositions[position]);
}

// Appends exactly one value per position, since the procedure takes them by order: two up front,
// then 80 from the loop. The record's maps are looked up by the exact spelling in kPositions, such
// as "cancelRequestby"; a key in another case is not found, so a flag goes out as "0" and a text
// as empty.
QVariantList procedureArgs(const SetupRecord &record)
{
    QVariantList args;
    args.reserve(kLastPosition);
    args << u"2"_s << record.department;
    for (int position = 3; position <= kLastPosition; ++position) {
        // The unused position still needs a value, or each later column would move one place
        // forward and be stored under its neighbour's name.
        if (position == 4) {
            args << QString();
            continue;
        }
        if (position == 5) {
            args << record.actingEmployee;
            continue;
        }
        const QString column = columnOfPosition(position);
        // There is no default branch, so a compiler that warns about unhandled enumerators will
        // point here when a Kind is added.
        switch (kindOf(column)) {
        case Kind::Flag:
        case Kind::FlagNumber:
            args << (record.flags.value(column) ? u"1"_s : u"0"_s);
            break;
        case Kind::DateTime: {
            const QDateTime moment = record.times.value(column);
            // An invalid QDateTime, which is also what a missing key gives, is sent as a null
            // variant so that the column is cleared.
            args << (moment.isValid() ? QVariant(moment) : QVariant());
            break;
        }
        case Kind::Text:
        case Kind::Option:
        case Kind::FileNoSetup:
        case Kind::NotShown:
            args << record.texts.value(column);
            break;
        }
    }
    return args;
}

// The base class keeps a UTF-8 copy for what(), while m_message keeps the QString for showing to
// the user without converting it back.
StaleSetup::StaleSetup(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{}

// The order is lock, claim the row, compare, check lengths, write, commit. Every refusal is thrown
// before the first update and every write comes before the single commit, so a new step that can
// refuse belongs above the first beforeWrite.
void SaveSetup(db::Connection &c,
               const SetupRecord &record,
               bool unifiedSections,
               bool allowZeroOnHand,
               const RowSnapshot &loaded)
{
    database::columnSizes(c, u"radiology"_s, u"tbRadioSetup"_s); // before the transaction
    db::Transaction tx(c);
    // Every row the save may write is locked before anything is compared, in
    // one order (by section): two workstations saving two sections at once
    // take turns instead of each holding its own row and waiting for the
    // other's; a save of the same section waits until the other has
    // committed, then finds the row changed. A section's first row is keyed
    // before it is compared, so a second workstation creating it waits for
    // the first and then finds it there. (SQLite: the transaction holds the
    // writers' lock from its start.)
    if (c.engine() == db::Engine::Postgres) {
        c.select(u"SELECT Department FROM radiology.tbRadioSetup ORDER BY Department"_s
                     + database::forUpdate(c),
                 {});
    }
    // The affected-row count tells the two cases apart: 1 when this save has just added the
    // section's row, 0 when the row was already there and the conflict clause skipped it.
    const bool created = c.execute(u"INSERT INTO radiology.tbRadioSetup (Department) VALUES (?)"
                                   u" ON CONFLICT (Department) DO NOTHING"_s,
                                   {record.department})
                         > 0;
    // A row added just above counts as no row. If the window loaded none either, the comparison
    // finds no difference and the first save goes ahead; if the window had loaded a row that was
    // deleted since, the save is refused.
    const auto stored = created ? std::optional<db::Row>() : LoadSetupRow(c, record.department);
    const RowSnapshot now = snapshotOf(stored);
    // Throwing here leaves before the commit, so a key row inserted above is not kept either. When
    // the loaded row has been deleted there is no UpdatedBy to read, and the message says "another
    // user".
    if (editsDiffer(now, loaded)) {
        const QString by = stored ? (*stored)[u"UpdatedBy"_s].toText() : QString();
        throw StaleSetup(u"The settings of section "_s + record.department + u" were changed by "_s
                         + whoChanged(c, by)
                         + u" after this window loaded them, so nothing was saved. Your changes"
                           u" are still in the window: note them, click the section again to"
                           u" load its settings, and enter them again."_s);
    }
    // Only the texts need a length check, because flags go out as one character and times as
    // date-times. The column name serves as the label as well.
    QList<database::SizedText> texts;
    for (auto it = record.texts.cbegin(); it != record.texts.cend(); ++it) {
        texts.append({it.key(), it.value(), it.key()});
    }
    database::refuseOverlongTexts(c, kSetupProcedure, u"radiology"_s, u"tbRadioSetup"_s, texts);
    // The file-number counter moves with every number a clerk gives: the save
    // puts a number there only when the administrator typed one.
    SetupRecord written = record;
    // The record spells the key "FileNumber" and the snapshots "filenumber". If the window loaded
    // 100 and clerks have since moved the counter to 105, an untouched box still says 100 and 105
    // is written back; a typed 200 differs from the loaded 100 and is written as it stands.
    const QString counter = QString::fromUtf16(kFileNumberCounter);
    if (now && loaded && record.texts.value(counter) == loaded->value(counter.toLower())) {
        written.texts[counter] = now->value(counter.toLower());
    }
    beforeWrite(u"setup row"_s);
    // Sends the copy with the adjusted counter, not the caller's record. Sending the record would
    // set the counter back and let file numbers be given out twice.
    c.call(kSetupProcedure, procedureArgs(written));
    // Unified sections are one choice for the whole department: written into
    // every section's row that does not hold it yet, under the name of
    // who made it (another section's open window then names that person when
    // it refuses its save), and audited when it changes.
    beforeWrite(u"unified sections"_s);
    const QString unified = unifiedSections ? u"1"_s : u"0"_s;
    // The CASE reads null and any value other than '1' as '0'. A plain comparison with null is
    // never true in SQL, so a row with a null column would be passed over when the switch goes on.
    // Rows that already agree are left alone and keep their UpdatedBy.
    const int othersChanged
        = c.execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = ?, UpdatedBy = ?"
                    u" WHERE CASE WHEN UnifiedSections = '1' THEN '1' ELSE '0' END <> ?"_s,
                    {unified, record.actingEmployee, unified});
    // The procedure call above already carries this section's flag at position 45, so the UPDATE
    // may no longer count its row. The change is therefore judged against the row as read before
    // the writes. With a single section going from "0" to "1", othersChanged can be 0 and this
    // still causes the audit row.
    const bool ownChanged
        = stored && ((*stored)[u"UnifiedSections"_s].toText() == u"1"_s) != unifiedSections;
    if (othersChanged > 0 || ownChanged) {
        // The switch has two values, so the value before is the opposite of the new one. One audit
        // row covers the department, however many section rows were updated.
        auditSwitch(c,
                    record.actingEmployee,
                    u"Unified sections changed"_s,
                    unifiedSections ? u"0"_s : u"1"_s,
                    unified);
    }
    beforeWrite(u"zero on hand"_s);
    // AllowZeroOnHand has no position among the procedure's values, so it needs a statement of its
    // own. Unlike unified sections it belongs to this section alone.
    c.execute(u"UPDATE radiology.tbRadioSetup SET AllowZeroOnHand = ? WHERE Department = ?"_s,
              {allowZeroOnHand ? u"1"_s : u"0"_s, record.department});
    tx.commit();
}

// Replaces any earlier injector, and it stays in force for later saves until replaced. Passing an
// empty function turns injection off again.
void setSaveFaultInjector(std::function<void(const QString &)> injector)
{
    faultInjector() = std::move(injector);
}

// ---- entry rules

std::optional<QString> checkRate(const QString &text)
{
    // Both digit groups are optional, so the empty text, "12", "1.5", ".5" and "5." pass while
    // "1.2.3" and "-3" fail. A lone "." also fits the pattern and is refused by the separate test.
    // Spaces are not trimmed, so " 5" is refused.
    static const QRegularExpression rate(u"^[0-9]*\\.?[0-9]*$"_s);
    if (rate.match(text).hasMatch() && text != u"."_s) {
        return std::nullopt;
    }
    return u"A rate takes digits with at most one decimal point."_s;
}

std::optional<QString> checkOperator(const QString &text)
{
    // The search is for a substring, so without the length test "+-" would pass as one operator.
    if (text.isEmpty() || (text.size() == 1 && u"+-*/"_s.contains(text))) {
        return std::nullopt;
    }
    return u"An operator is one of + - * /."_s;
}

namespace {

// Builds the refusal from the same limits it tests, so the message cannot disagree with the rule.
// Both limits are included in the range.
std::optional<QString> checkWhole(const QString &text, int low, int high, const QString &what)
{
    // At most four digits keeps toInt far from overflow and shuts out signs and decimals. Leading
    // zeros are accepted: "007" counts as 7, while "00007" is refused for its length.
    static const QRegularExpression digits(u"^[0-9]{1,4}$"_s);
    const QString t = text.trimmed();
    if (digits.match(t).hasMatch()) {
        const int n = t.toInt();
        if (n >= low && n <= high) {
            return std::nullopt;
        }
    }
    return what + u" must be a whole number from "_s + QString::number(low) + u" to "_s
           + QString::number(high) + u'.';
}

} // namespace

std::optional<QString> checkPrintCopies(const QString &text)
{
    return checkWhole(text, 1, 99, u"Result print copies"_s);
}

std::optional<QString> checkLinesPerPage(const QString &text)
{
    return checkWhole(text, 10, 200, u"Total line breaks per page"_s);
}

// ---- the feature table

db::Rows LoadFeatures(db::Connection &c)
{
    return c.select(u"SELECT SettingID, SettingName, SettingValue FROM radiology.tbRisSettings"
                    u" ORDER BY SettingID"_s);
}

// Compares the value exactly as typed, without trimming, so " 1" and an empty text are refused for
// an on/off setting. A setting number not singled out here falls through to the on/off rule, so a
// new setting of another kind needs its own branch.
std::optional<QString> checkFeatureValue(int settingId, const QString &value)
{
    const bool text = settingId == 1 || (settingId >= 16 && settingId <= 19) || settingId == 5
                      || settingId == 8 || settingId == 15;
    if (text) {
        return std::nullopt;
    }
    if (settingId == 38) {
        // Exactly one digit is allowed, so "04" is refused although it reads as 4.
        static const QRegularExpression mode(u"^[0-4]$"_s);
        if (mode.match(value).hasMatch()) {
            return std::nullopt;
        }
        return u"Setting 38 takes a whole number from 0 to 4."_s;
    }
    if (value == u"0"_s || value == u"1"_s) {
        return std::nullopt;
    }
    return u"Setting "_s + QString::number(settingId) + u" takes 0 (off) or 1 (on)."_s;
}

// Stores what it is given without calling checkFeatureValue; the only limit applied here is the
// column's length. The old value is read first because the audit row needs it after the update has
// replaced it.
void SaveFeature(db::Connection &c, int settingId, const QString &value, const QString &employee)
{
    database::columnSizes(c, u"radiology"_s, u"tbRisSettings"_s); // before the transaction
    db::Transaction tx(c);
    database::refuseOverlongTexts(c,
                                  u"tbRisSettings"_s,
                                  u"radiology"_s,
                                  u"tbRisSettings"_s,
                                  {{u"SettingValue"_s, value, u"The setting's value"_s}});
    // On Postgres the row stays locked from this read to the commit, so the audited old value is
    // the one the update replaces, even when two users change the same setting at once.
    const QString lock = c.engine() == db::Engine::Postgres ? u" FOR UPDATE"_s : QString();
    const auto before = c.first(u"SELECT SettingName, SettingValue FROM radiology.tbRisSettings"
                                u" WHERE SettingID = ?"_s
                                    + lock,
                                {settingId});
    const int changed
        = c.execute(u"UPDATE radiology.tbRisSettings SET SettingValue = ? WHERE SettingID = ?"_s,
                    {value, settingId});
    // Tested before the old row is read for the audit text, as that row may not exist. The throw
    // comes before both the audit row and the commit.
    if (!before || changed != 1) {
        throw db::Error(0,
                        u"tbRisSettings"_s,
                        u"Setting "_s + QString::number(settingId) + u" no longer exists."_s);
    }
    auditSwitch(c,
                employee,
                u"Setting "_s + QString::number(settingId) + u" ("_s
                    + (*before)[u"SettingName"_s].toText().trimmed() + u") changed"_s,
                (*before)[u"SettingValue"_s].toText(),
                value);
    tx.commit();
}

// ---- the workstation

std::optional<WorkstationFlags> LoadWorkstation(db::Connection &c, const QString &windowsUser)
{
    // An empty result means the workstation was never registered, which callers must keep apart
    // from a registered one with all three flags off.
    const db::Rows rows = c.call(u"Radiology..Sp_RadioAccess"_s, {u"2"_s, windowsUser});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const db::Row &row = rows.first();
    return WorkstationFlags{row[u"ResultEntry"_s].toText() == u"1"_s,
                            row[u"Charging"_s].toText() == u"1"_s,
                            row[u"PrevResults"_s].toText() == u"1"_s};
}

namespace {

// A workstation's flags as its audit rows name them.
QString describeWorkstation(const std::optional<WorkstationFlags> &f)
{
    // The wording agrees with the defaults of WorkstationFlags, where all three are on. A
    // registered workstation reads, for example, "ResultEntry=1, Charging=0, PrevResults=1".
    if (!f) {
        return u"not registered (allowed everything)"_s;
    }
    const auto flag = [](bool on) { return on ? u"1"_s : u"0"_s; };
    return u"ResultEntry="_s + flag(f->resultEntry) + u", Charging="_s + flag(f->charging)
           + u", PrevResults="_s + flag(f->prevResults);
}

} // namespace

void RegisterWorkstation(db::Connection &c,
                         const QString &windowsUser,
                         const WorkstationFlags &f,
                         const QString &employee)
{
    const auto flag = [](bool on) { return on ? u"1"_s : u"0"_s; };
    db::Transaction tx(c);
    // Must run before the procedure call, which replaces the row; afterwards the old flags could
    // no longer be read for the audit.
    const auto before = LoadWorkstation(c, windowsUser);
    c.call(u"RAdiology..Sp_RadioAccess"_s,
           {u"1"_s, windowsUser, flag(f.resultEntry), flag(f.charging), flag(f.prevResults)});
    // The state after is described from the flags passed in and not read back from the table.
    auditSwitch(c,
                employee,
                u"Workstation "_s + windowsUser + u" registered"_s,
                describeWorkstation(before),
                describeWorkstation(f));
    tx.commit();
}

// ---- the picture

std::optional<QString> checkPicture(const QByteArray &bytes)
{
    // The size is tested first so that an oversized file is never decoded. Exactly 5 MB (5,242,880
    // bytes) is still accepted.
    if (bytes.size() > kMaxPictureBytes) {
        return u"The picture is larger than 5 MB. Choose a smaller picture."_s;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Decodes the whole image instead of looking at its header, so a truncated or damaged file
    // that yields no image is refused too. Which formats pass depends on the image plugins Qt
    // finds.
    if (bytes.isEmpty() || reader.read().isNull()) {
        return u"The file is not a picture that can be shown."_s;
    }
    return std::nullopt;
}

namespace {

// A picture as its audit rows name it: its size and a fingerprint of its bytes.
QString describePicture(const std::optional<QByteArray> &bytes)
{
    // The audit row gets a short text in place of the picture itself. "none" means no row was
    // stored, whereas a stored but empty picture reads as 0 bytes. The fingerprint is the first 16
    // of the digest's 64 hex digits, enough to tell two pictures apart.
    if (!bytes) {
        return u"none"_s;
    }
    return QString::number(bytes->size()) + u" bytes, SHA-256 "_s
           + QString::fromLatin1(
               QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex().left(16));
}

} // namespace

void StoreBackgroundPicture(db::Connection &c, const QByteArray &bytes, const QString &employee)
{
    db::Transaction tx(c);
    // Mode '1' reads the present picture, which has to happen before mode '2' replaces it, or the
    // audit row would describe the new one twice.
    const db::Rows stored = c.call(u"Radiology..Radiology_SaveBGImage"_s, {u"1"_s});
    std::optional<QByteArray> before;
    if (!stored.isEmpty()) {
        before = stored.first()[u"BGImage"_s].toBytes();
    }
    // Base64 lets the bytes travel as a text parameter at four characters for every three bytes,
    // so a picture of the full 5 MB becomes 6,990,508 characters.
    c.call(u"Radiology..Radiology_SaveBGImage"_s,
           {u"2"_s, QString::fromLatin1(bytes.toBase64()), employee});
    auditSwitch(c, employee, u"Main window picture stored"_s, describePicture(before),
                describePicture(bytes));
    tx.commit();
}

} // namespace SetupData

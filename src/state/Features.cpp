/*
 * Reads the numbered settings into parallel lists and turns their texts into program values and
 * menu visibility. LoadRISSettings must read the table first, because the later steps fetch their
 * text through GetRISSetting. A failed read throws before any value or menu changes. Boolean and
 * integer text that does not convert leaves its target alone, so a default or an earlier load's
 * value survives.
 */
#include "state/Features.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/CommandStates.h"

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(features, RIS_FEATURE_VALUES)

namespace Features {

RisSettings gRisSettings;

namespace {

void resetRisSettings()
{
    gRisSettings = {};
}

const QString kMain = u"frmMain"_s;
const QString kReportBrowser = u"frmReportBrowser"_s;

// The platform's text-to-Boolean rule; nothing for text it cannot convert.
std::optional<bool> booleanOf(qint16 id)
{
    return db::Value(GetRISSetting(id)).toBoolean();
}

// A Boolean setting: a value that cannot be converted keeps what it had.
void assignBoolean(bool &target, qint16 id)
{
    if (const auto value = booleanOf(id)) {
        target = *value;
    }
}

// A 16-bit setting: numeric text within range, else the value stays.
void assignInteger(qint16 &target, qint16 id)
{
    bool ok = false;
    const double value = GetRISSetting(id).trimmed().toDouble(&ok);
    // The range is tested before the cast, which could not hold a larger number. The half-unit
    // margin admits what still rounds into range: 32767.4 becomes 32767, while 32767.5 is refused.
    if (ok && value >= std::numeric_limits<qint16>::min() - 0.5
        && value < std::numeric_limits<qint16>::max() + 0.5) {
        target = qint16(qRound(value));
    }
}

void applySettings1To38()
{
    assignBoolean(gEmailResultsEnabled, 2);
    assignBoolean(gUseFileNumbers, 3);
    assignBoolean(gEmailInPatients, 4);
    assignBoolean(gManualPostingEnabled, 6);
    assignBoolean(gPEMEFilterEnabled, 7);
    assignBoolean(gDraftHistoryEnabled, 9);
    assignBoolean(gQueueNumbersEnabled, 10);
    assignBoolean(gAcceptRevenueCodes, 11);
    assignBoolean(gShowWardRequestReason, 12);
    assignBoolean(gRequestFormItemCode, 13);
    assignBoolean(gChargeSlipPerSection, 14);
    // Set to a constant; setting 15 is not consulted.
    gQueueNumberDefault = u"0"_s;
    // Texts are taken as they come, so an absent setting empties the value instead of keeping the
    // former one.
    gEmailBodyText = GetRISSetting(17);
    gEmailSender = GetRISSetting(18);
    assignBoolean(gRequireExamDate, 20);
    assignBoolean(gRequireEmailCharge, 21);
    assignBoolean(gResultOngoingStatus, 22);
    assignBoolean(gRequestFormPhoto, 23);
    assignBoolean(gICURoomClassRule, 24);
    assignBoolean(gUsePACSExamList, 25);
    assignBoolean(gFilmsEnabled, 26);
    assignBoolean(gRefusePersonalAccounts, 27);
    assignBoolean(gInPatientDrugPrice, 28);
    assignBoolean(gPrintPhysicianSignature, 29);
    assignBoolean(gPrintTechSignature, 30);
    assignBoolean(gLoadAllWardItems, 31);
    assignBoolean(gPollPackageRequests, 32);
    assignBoolean(gShowCurrentRegistration, 34);
    assignBoolean(gWardSendForPayment, 35);
    assignBoolean(gUseResultEntryLib, 36);
    assignBoolean(gVerifyRightsEnabled, 37);
    assignInteger(gResultPrintMode, 38);
}

// Settings 39 to 42 switch menus. A setting that cannot be converted leaves the
// menu it alone switches as it was.
void applyMenuSettings()
{
    // An optional without a value also differs from true, so text that does not convert hides
    // these menus just as false does. True does not show them; it only leaves them as they are.
    if (booleanOf(39) != true) {
        for (const auto &menu : {u"cmdPF"_s, u"DoctorPF"_s, u"DoctorPFReport"_s}) {
            CommandStates::setVisible(kMain, menu, false);
        }
    }
    const auto modifyRP = booleanOf(40);
    const auto cathAdd = booleanOf(41);
    const auto inventory = booleanOf(42);
    // The tools menu is hidden only when all three settings convert to false. One that does not
    // convert is not equal to false: with 40 and 41 at false and 42 unconvertible, the menu is
    // shown.
    CommandStates::setVisible(
        kMain, u"cmbTools"_s, !(modifyRP == false && cathAdd == false && inventory == false));
    if (modifyRP) {
        CommandStates::setVisible(kMain, u"cmbModifyRP"_s, *modifyRP);
    }
    if (cathAdd) {
        CommandStates::setVisible(kMain, u"cmbCathAdd"_s, *cathAdd);
    }
    if (inventory) {
        CommandStates::setVisible(kMain, u"inv"_s, *inventory);
        CommandStates::setVisible(kReportBrowser, u"btnMenu1(4)"_s, *inventory);
        CommandStates::setVisible(kReportBrowser, u"lblLabel(13)"_s, *inventory);
    }
}

} // namespace

RIS_REGISTER_PROGRAM_RESET(risSettings, resetRisSettings)

void ReadRISSettings(db::Connection &c)
{
    static const QString sql = u"SELECT SettingID, SettingName, SettingValue"
                               u" FROM radiology.tbrissettings ORDER BY SettingID ASC"_s;
    // Rows are collected in a local object and moved into gRisSettings at the end, so an exception
    // halfway leaves the earlier settings whole.
    RisSettings read;
    const db::Rows rows = c.select(sql);
    for (const auto &row : rows) {
        const db::Value id = row[u"SettingID"_s];
        const db::Value name = row[u"SettingName"_s];
        const db::Value value = row[u"SettingValue"_s];
        if (id.isNull() || name.isNull() || value.isNull()) {
            throw db::Error(ris::kErrInvalidUseOfNull, sql, u"Invalid use of Null"_s);
        }
        // Taken as 64 bits so that the check sees the full number: 32768 throws an overflow
        // instead of wrapping to -32768 when narrowed.
        const qint64 number = id.toInt();
        if (number < std::numeric_limits<qint16>::min()
            || number > std::numeric_limits<qint16>::max()) {
            throw db::Error(ris::kErrOverflow, sql, u"Overflow"_s);
        }
        // The three lists grow together; GetRISSetting relies on an id and its value sharing one
        // position.
        read.ids.append(qint16(number));
        read.names.append(name.toText());
        read.values.append(value.toText());
    }
    gRisSettings = std::move(read);
}

QString GetRISSetting(qint16 settingId)
{
    // Gives the first match when a number occurs twice, and -1 when it is absent.
    const qsizetype at = gRisSettings.ids.indexOf(settingId);
    const QString value = at >= 0 ? gRisSettings.values.at(at) : QString();
    // Absent and empty are treated alike: setting 38 then gives the empty text, setting 39 gives
    // "0".
    if (value.isEmpty() && settingId >= 39) {
        return u"0"_s;
    }
    return value;
}

void LoadRISSettings(db::Connection &c)
{
    ReadRISSettings(c);
    applySettings1To38();
    applyMenuSettings();
    // Setting 42 is used twice: for the menus above and for this value.
    assignBoolean(gInventoryEnabled, 42);
    assignBoolean(gSpellCheckEnabled, 43);
    assignBoolean(gInsertTableEnabled, 44);
    assignBoolean(gInsertImageEnabled, 45);
    assignBoolean(gProcedureTiming, 46);
    assignBoolean(gMSSClassification, 47);
    assignBoolean(gDefaultReaderIsUser, 48);
}

} // namespace Features

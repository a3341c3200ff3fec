// frmStatusPatientList: the user's preferences, the settings panel and the
// grid's columns.
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "platform/store/Settings.h"
#include "state/CurrentUser.h"
#include "worklist/WorklistData.h"
#include "worklist/WorklistSettings.h"
#include "worklist/frmStatusPatientList.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace worklist::settings;

namespace worklist::settings {

// clang-format off
const std::array<ColumnKey, 15> kColumnKeys = {{
    {u"chkTransdate", u"TransDate", u"chkTransDate", true, 3, -1},
    {u"chkRegNum", u"Adm. #", u"chkRegNum", true, 4, -1},
    {u"chkHospNum", u"Hosp #", u"chkHospNum", true, 5, -1},
    {u"chkPatient", u"Patient", u"chkPatient", true, 6, -1},
    {u"chkProcedure", u"Procedure", u"chkProcedure", true, 8, -1},
    {u"chkRoomID", u"RoomID", u"chkRoomID", false, 10, -1},
    {u"chkAge", u"Age", u"chkAge", true, 13, -1},
    {u"chkSex", u"Sex", u"chkSex", true, 14, -1},
    {u"chkRefNum", u"Reference Number", u"chkRefNum", true, 15, -1},
    {u"chkRequest", u"Request #", u"chkRequest", false, 16, -1},
    {u"chkSection", u"Section", u"chkSection", false, 17, -1},
    {u"chkRadtech", u"Encoded By", u"chkRadtech", true, 18, 19},
    {u"chkVerfiedBy", u"Verified By", u"chkVerifiedBy", true, 20, -1},
    {u"chkClassification", u"Classification", u"chkClassification", true, 22, -1},
    {u"chkTimeVerified", u"Time Verified", u"chkTimeVerfied", false, 25, -1},
}};

// One entry per grid column, in column order: header, width, and the index into kColumnKeys and
// columnFlags that decides whether it shows, or -1 when no preference governs it. The two tables
// must stay in step: Age is column 13 here with flag 6, and entry 6 of kColumnKeys is chkAge,
// which carries 13. Encoded By and Edited By share flag 11, so one tick box rules both. A column
// of width 0 is invisible but holds its place, so taking one out would shift the numbers after it.
const std::array<GridColumn, 30> kGridColumns = {{
    {u"", 0, -1}, {u"Status", 0, -1}, {u"Status", 2000, -1}, {u"Trans Date", 2400, 0},
    {u"Adm No", 1200, 1}, {u"Hosp No", 1200, 2}, {u"Patient Name", 4100, 3},
    {u"Item Code", 0, -1}, {u"Procedure Name", 4100, 4}, {u"Transaction Date", 0, -1},
    {u"RoomID", 1000, 5}, {u"RequestDoctorCode", 0, -1}, {u"Birthdate", 0, -1},
    {u"Age", 600, 6}, {u"Sex", 500, 7}, {u"RefNum", 1500, 8}, {u"Accession#", 1000, 9},
    {u"Section", 1500, 10}, {u"Encoded By", 3000, 11}, {u"Edited By", 3000, 11},
    {u"Verified By", 3000, 12}, {u"", 0, -1}, {u"Classification", 1500, 13},
    {u"Machine", 0, -1}, {u"PROCEDURE DATE", 0, -1}, {u"Time Verified", 1500, 14},
    {u"Time Drafted", 0, -1}, {u"Is Released", 0, -1}, {u"SortingDate", 0, -1},
    {u"Is Request Email", 0, -1},
}};
// clang-format on

QString readSetting(const QString &key, const QString &defaultValue)
{
    // The column choices do not pass through here: they are kept under kColumnsApp and
    // kColumnsSection.
    return store::GetSetting(kApp, kSection, key, defaultValue);
}

void writeSetting(const QString &key, const QString &value)
{
    store::SaveSetting(kApp, kSection, key, value);
}

// A missing key falls back to the colour-scheme window's samples: the back
// colours to its band colour, the text colours to its back colour.
void applyColorScheme(QWidget &window)
{
    namespace cs = forms::colorscheme;
    const QColor back = cs::storedColor(cs::kBackColor, cs::kDefaultBand);
    const QColor fore = cs::storedColor(cs::kOtherColor, cs::kButtonFace);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, back);
    window.setPalette(p);
    // A widget that is not a top-level window paints its palette's Window colour only when it
    // fills its own background.
    window.setAutoFillBackground(true);
    // The search reaches nested widgets as well, but just those that exist at the time of the
    // call, so a control created later needs another call.
    for (auto *w : window.findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(w) || qobject_cast<QGroupBox *>(w)
            || qobject_cast<forms::CheckBox *>(w)) {
            // Starting from the widget's own palette changes the text colour alone; a colour
            // sample keeps the Window colour that paintSample gave it.
            QPalette wp = w->palette();
            wp.setColor(QPalette::WindowText, fore);
            w->setPalette(wp);
        }
    }
}

} // namespace worklist::settings

namespace {

// The default passed to readSetting covers a missing key; the ok flag covers a stored text that is
// empty or no number. Either way the caller gets a usable colour.
qint64 storedColor(const QString &key)
{
    bool ok = false;
    const qint64 v = readSetting(key, QString::number(kDefaultRowColor)).toLongLong(&ok);
    return ok ? v : kDefaultRowColor;
}

// Any state other than vbUnchecked counts as ticked, a third "greyed" state included.
bool checked(const forms::CheckBox *box)
{
    return box->Value() != forms::vbUnchecked;
}

} // namespace

// The label's palette is also where the chosen colour lives until OK: cmdOKSettings_Click reads it
// back from there, so the colour must go into the Window role and nowhere else.
void frmStatusPatientList::paintSample(QLabel *label, qint64 color)
{
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, forms::fromOleColor(color));
    label->setPalette(p);
}

// Brings the form in line with the stored preferences: tick boxes and options of the panel, the
// search fields they show or hide, and the members other code reads. It runs when the panel opens
// and again after OK, and overwrites what the controls held, so anything to be kept must be
// written to the store first.
void frmStatusPatientList::regSettings()
{
    // These four preferences are stored as the words vbChecked and vbUnchecked, not as 1 and 0;
    // any other text counts as off.
    const auto shown
        = [](const QString &key) { return readSetting(key, u"vbUnchecked"_s) == u"vbChecked"_s; };
    const auto setBox = [](forms::CheckBox *box, bool on) {
        box->setValue(on ? forms::vbChecked : forms::vbUnchecked);
    };
    const bool hosp = shown(kSearchByHospNum);
    setBox(mnuHospNum, hosp);
    Label4(3).setVisible(hosp);
    txtHospNum->setVisible(hosp);
    const bool resident = shown(kSearchByResident);
    setBox(mnuResidentDoctor, resident);
    for (QWidget *w : {static_cast<QWidget *>(lblResident),
                       static_cast<QWidget *>(txtResidentID),
                       static_cast<QWidget *>(txtResident),
                       static_cast<QWidget *>(cmdSearchDoctor2)}) {
        w->setVisible(resident);
    }
    const bool accession = shown(kSearchByAccession);
    setBox(mnuAccession, accession);
    Label4(4).setVisible(accession);
    txtAccession->setVisible(accession);
    const bool grouping = shown(kGroupBy);
    setBox(mnuGrouping, grouping);
    lblShowBy->setVisible(grouping);
    Frame4->setVisible(grouping);

    const QString selectAll = readSetting(kSelectAll, QString());
    strSelectAll = selectAll.isEmpty() ? u"C"_s : selectAll;
    if (selectAll == u"A"_s) {
        mnuSelectAll->setValue(true);
    } else if (selectAll == u"B"_s || selectAll.isEmpty()) {
        mnuTop100->setValue(true);
    } else {
        mnuTop200->setValue(true);
    }
    // Just the text "0" picks option 0; a missing or odd value picks option 1, so one of the pair
    // is chosen in each case.
    optOrderByFieldName(readSetting(kOrderFields, u"1"_s) == u"0"_s ? 0 : 1).setValue(true);
    optOrderBy(readSetting(kOrderBy, u"1"_s) == u"0"_s ? 0 : 1).setValue(true);

    regEnableEmailColorCoding = readSetting(kEmailColorOn, u"0"_s) == u"1"_s;
    if (regEnableEmailColorCoding) {
        chkEmail->setValue(forms::vbChecked);
    }
    regEnableWithImageColorCoding = readSetting(kImageColorOn, u"0"_s) == u"1"_s;
    if (regEnableWithImageColorCoding) {
        chkImageAvail->setValue(forms::vbChecked);
    }
    // The value passes through storedColor before it becomes text, so strcolor holds a number even
    // when the stored text does not, and turning it back for the sample works.
    strcolor = QString::number(storedColor(kEmailColor));
    paintSample(lblEmailColor, strcolor.toLongLong());
    strImagecolor = QString::number(storedColor(kImageColor));
    paintSample(lblImageAvailColor, strImagecolor.toLongLong());

    gSearchByExam = readSetting(kSearchByExam, u"0"_s) == u"1"_s;
    setBox(CheckByExam, gSearchByExam);
    lblExams->setVisible(gSearchByExam);
    txtExams->setVisible(gSearchByExam);
    chkExamCode->setVisible(gSearchByExam);
    // Unlike the other search fields, this one follows the tick box itself and not the store.
    // LoadColumnChecks fills that box and SaveColumnSettings writes it, together with the column
    // choices.
    const bool body = checked(CheckByInterpretation);
    lblReportBody->setVisible(body);
    txtReportBody->setVisible(body);
}

// Fills columnFlags, which SetupGridColumns reads. Both 1/0 and True/False in any letter case are
// understood; a missing or other value takes the column's own default, so RoomID starts hidden and
// Age shown.
void frmStatusPatientList::LoadColumnFlags()
{
    for (std::size_t i = 0; i < kColumnKeys.size(); ++i) {
        const QString v = store::GetSetting(
            kColumnsApp, kColumnsSection, QString::fromUtf16(kColumnKeys[i].key));
        if (v == u"1"_s || v.compare(u"True"_s, Qt::CaseInsensitive) == 0) {
            columnFlags[i] = true;
        } else if (v == u"0"_s || v.compare(u"False"_s, Qt::CaseInsensitive) == 0) {
            columnFlags[i] = false;
        } else {
            columnFlags[i] = kColumnKeys[i].shownByDefault;
        }
    }
}

// Here just an exact "0" clears a box; a missing value ticks it.
void frmStatusPatientList::LoadColumnChecks()
{
    for (std::size_t i = 0; i < kColumnKeys.size(); ++i) {
        const QString v = store::GetSetting(
            kColumnsApp, kColumnsSection, QString::fromUtf16(kColumnKeys[i].key));
        // columnBoxes runs parallel to kColumnKeys, so a new column needs its box at the same
        // index.
        columnBoxes[i]->setValue(v == u"0"_s ? forms::vbUnchecked : forms::vbChecked);
    }
    CheckByInterpretation->setValue(
        store::GetSetting(kColumnsApp, kColumnsSection, kInterpretationKey) == u"0"_s
            ? forms::vbUnchecked
            : forms::vbChecked);
}

void frmStatusPatientList::SaveColumnSettings()
{
    for (std::size_t i = 0; i < kColumnKeys.size(); ++i) {
        store::SaveSetting(kColumnsApp,
                           kColumnsSection,
                           QString::fromUtf16(kColumnKeys[i].key),
                           checked(columnBoxes[i]) ? u"1"_s : u"0"_s);
    }
    store::SaveSetting(kColumnsApp,
                       kColumnsSection,
                       kInterpretationKey,
                       checked(CheckByInterpretation) ? u"1"_s : u"0"_s);
}

// Needs columnFlags to be filled by LoadColumnFlags beforehand. A switched-off column gets width 0
// and is not removed, so the column numbers stay the same whatever the user picks. With flag 8
// off, RefNum goes from 1500 to 0 and Accession# is still column 16.
void frmStatusPatientList::SetupGridColumns()
{
    grdRequest->setCols(int(kGridColumns.size()));
    for (int c = 0; c < int(kGridColumns.size()); ++c) {
        const auto &g = kGridColumns[std::size_t(c)];
        const bool shown = g.flag < 0 || columnFlags[std::size_t(g.flag)];
        grdRequest->setColWidth(c, shown ? g.width : 0);
        grdRequest->setTextMatrix(0, c, c == 0 ? QString() : QString::fromUtf16(g.header));
    }
}

void frmStatusPatientList::cmdSettings_Click()
{
    // Reading the store first drops sample colours and search choices changed earlier but never
    // confirmed with OK.
    regSettings();
    fraMonitoringSettings->show();
    fraMonitoringSettings->raise();
    // Centres the panel on the form: in a form 1000 wide a panel of 400 starts at 300.
    fraMonitoringSettings->move((width() - fraMonitoringSettings->width()) / 2,
                                (height() - fraMonitoringSettings->height()) / 2);
}

// Writes the panel's state to the store, then rebuilds the form from the store. The closing
// regSettings must stay last, since it resets the controls from stored values and would undo a
// choice not yet written.
void frmStatusPatientList::cmdOKSettings_Click()
{
    fraMonitoringSettings->hide();
    const auto keep = [](const QString &key, forms::CheckBox *box, forms::TextBox *emptied) {
        writeSetting(key, checked(box) ? u"vbChecked"_s : u"vbUnchecked"_s);
        // A search field about to be hidden is emptied, so no value stays behind where the user
        // cannot see it.
        if (!checked(box) && emptied) {
            emptied->clear();
        }
    };
    keep(kSearchByHospNum, mnuHospNum, txtHospNum);
    keep(kSearchByResident, mnuResidentDoctor, txtResidentID);
    keep(kSearchByAccession, mnuAccession, txtAccession);
    keep(kGroupBy, mnuGrouping, nullptr);
    strSelectAll = mnuSelectAll->Value() ? u"A"_s : mnuTop100->Value() ? u"B"_s : u"C"_s;
    writeSetting(kSelectAll, strSelectAll);
    writeSetting(kOrderFields, optOrderByFieldName(0).Value() ? u"0"_s : u"1"_s);
    writeSetting(kOrderBy, optOrderBy(0).Value() ? u"0"_s : u"1"_s);
    // The order of these three matters: the flags are read back from the store, and the grid is
    // laid out from the flags.
    SaveColumnSettings();
    LoadColumnFlags();
    SetupGridColumns();
    writeSetting(kEmailColorOn, checked(chkEmail) ? u"1"_s : u"0"_s);
    writeSetting(
        kEmailColor,
        QString::number(forms::toOleColor(lblEmailColor->palette().color(QPalette::Window))));
    writeSetting(kImageColorOn, checked(chkImageAvail) ? u"1"_s : u"0"_s);
    writeSetting(
        kImageColor,
        QString::number(forms::toOleColor(lblImageAvailColor->palette().color(QPalette::Window))));
    writeSetting(kSearchByExam, checked(CheckByExam) ? u"1"_s : u"0"_s);
    gSearchByExam = checked(CheckByExam);
    regSettings();
}

void frmStatusPatientList::lblEmailColor_Click()
{
    // The dialog opens on the sample's present colour. Accepting it repaints the sample only; the
    // store changes on OK, and a cancelled dialog changes nothing.
    CommonDialog1->setColor(lblEmailColor->palette().color(QPalette::Window));
    if (CommonDialog1->ShowColor()) {
        paintSample(lblEmailColor, forms::toOleColor(CommonDialog1->Color()));
    }
}

void frmStatusPatientList::lblImageAvailColor_Click()
{
    CommonDialog1->setColor(lblImageAvailColor->palette().color(QPalette::Window));
    if (CommonDialog1->ShowColor()) {
        paintSample(lblImageAvailColor, forms::toOleColor(CommonDialog1->Color()));
    }
}

void frmStatusPatientList::optOrderByFieldName_DblClick(int Index)
{
    // The null test comes first, so without a current user the call is skipped and the double
    // click does nothing.
    if (!gCurrentUser || !gCurrentUser->CheckUserSettings()) {
        return;
    }
    // The typed text goes on the option itself; cmdOKSettings_Click stores which of the two
    // options is chosen, not its text.
    optOrderByFieldName(Index).setText(
        forms::InputBox(u"DB Field Name(s), separate by comma."_s, worklistMessageTitle()));
}

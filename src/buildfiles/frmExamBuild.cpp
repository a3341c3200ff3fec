// frmExamBuild: the exam and charge maintenance window.
#include "buildfiles/frmExamBuild.h"

#include "buildfiles/ExamBuild.h"
#include "buildfiles/FormFormats.h"
#include "buildfiles/frmSearchFormFormats.h"
#include "data/InputHelpers.h"
#include "database/procedures/FormFormatProcedures.h"
#include "lookups/clsLoadExam.h"
#include "lookups/clsRadioRevenueCode.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/store/Settings.h"
#include "pricing/TypedFigures.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
namespace sc = chargeentry::examsupplycol;

namespace {

// These indices have to match the order of the pages in tabBuild, since showTab and tabBuild_Click
// use them directly.
constexpr int kTabListings = 0;
constexpr int kExamBuildTabEntry = 1;
constexpr int kTabSupplies = 2;
// One width for each list column from the left. Column 1 holds the exam code that cmdEdit_Click
// reads.
constexpr int kExamBuildListWidths[] = {200, 1000, 5500, 1000, 1000, 1000, 1000, 1000, 1000};
// Shared by Cancel and the section switch, the two ways of giving up an open entry.
const QString kExamBuildNotSaved = u"Current entry will not be saved! Do you want to continue?"_s;

// Rate-load failures: the opening and closing text around the cause.
struct RateTrap
{
    // The struct keeps bare pointers, and showRateTrap reads up to the terminating null, so both
    // fields need string literals or other text that outlives the struct.
    const char16_t *opening;
    const char16_t *closing;
};
// For a failure to fetch the price-list row; failures while reading its columns use rateTrapOf
// instead.
constexpr RateTrap kListTrap{u"There was a problem loading LIST. (", u"\\RIS_TB_EXAMLISTING)"};

// Picks the wording by build type. B, D and an exam without a build type all fall through to the
// last text.
RateTrap rateTrapOf(const QString &classification)
{
    if (classification == u"A"_s) {
        return {u"There was a problem loading rates. (", u"\\RIS_TB_EXAMLISTING_FLD_RATES_A-I)"};
    }
    if (classification == u"C"_s) {
        return {u"There was a problem loading HMORates. (", u"\\RIS_TB_EXAMLISTING_FLD_RATES_A-I)"};
    }
    return {u"There was a problem loading PFRates. (", u"\\RIS_TB_EXAMLISTING_FLD_RATES_A-I)"};
}

// Called inside the catch of the failure it reports.
void showRateTrap(const RateTrap &trap)
{
    forms::MsgBox(QString::fromUtf16(trap.opening) + forms::errorText(std::current_exception())
                      + QString::fromUtf16(trap.closing),
                  forms::vbCritical);
}

// The format box of a save: a code typed there must name a format the section
// may use, and is written as that format stores it; the code the exam already
// carries passes unchanged, so a format removed since does not stop the
// exam's other changes. True (with the reason shown) when the save must stop.
// A rate or maximum quantity the rule of typed figures refuses: the message
// names the exam and the box, the focus goes to the box. Rates are amounts; a
// maximum of 0 sets no limit, any other is a whole quantity.
bool examBuildFigureRefused(const QString &examCode,
                            const std::array<forms::TextBox *, 9> &rates,
                            const std::array<bool, 9> &loaded,
                            forms::TextBox *maximum)
{
    const QString where = u"Exam "_s + examCode.trimmed();
    // Returns true each time, so a check can show the message, move the focus and report the
    // refusal in a single return statement.
    const auto refuse = [&](forms::TextBox *box, const QString &field, const QString &rule) {
        forms::MsgBox(pricing::figureRefusal(where, field, rule, box->Text()),
                      forms::vbExclamation);
        box->setFocus();
        return true;
    };
    // A box that was not loaded is not written by the save either, so its text must not stop the
    // entry. The index gives the letter in the message: 0 is Rate A and 8 is Rate I.
    for (int i = 0; i < 9; ++i) {
        if (loaded[i] && !pricing::typedAmount(rates[i]->Text())) {
            return refuse(rates[i], u"Rate "_s + QChar(u'A' + i), pricing::amountRuleText());
        }
    }
    // Zero is let through by its exact text after trimming, before the quantity rule is asked,
    // because here it stands for no limit.
    const QString most = maximum->Text().trimmed();
    if (most != u"0" && !pricing::typedQuantity(most)) {
        return refuse(maximum,
                      u"Max Quantity"_s,
                      pricing::quantityRuleText() + u", or 0 for no limit"_s);
    }
    return false;
}

bool examBuildFormatRefused(const QString &examCode, forms::TextBox *formatBox)
{
    const QString typed = formatBox->Text().trimmed();
    // The format is optional, so an empty box passes without a query.
    if (typed.isEmpty()) {
        return false;
    }
    // The exam's own code is compared before the section's formats are consulted. In the other
    // order, a format that has since been removed would be refused.
    const auto carried = FormFormats::examFormat(appDb(), examCode.trimmed(), gRevenueID);
    if (carried && carried->code.trimmed() == typed) {
        return false;
    }
    const auto stored = database::sectionFormatCode(appDb(), gRevenueID, typed);
    if (!stored) {
        forms::MsgBox(database::notASectionFormat(typed), forms::vbInformation);
        formatBox->setFocus();
        return true;
    }
    // Changes the box itself, because cmdSave_Click reads the format code from there after this
    // check.
    formatBox->setText(*stored);
    return false;
}

bool isShortRatesSite()
{
    return gSiteCode == QStringView(ExamBuild::kShortRatesSite);
}

// Rate boxes a save may write for the build type at this site: those whose
// price-list column the rate load reads.
std::array<bool, 9> writableRates(const QString &classification)
{
    // For each of the nine boxes, asks whether its column for this build type is among the site's
    // columns. A false entry keeps that box out of the save.
    const QStringList columns = ExamBuild::RateColumns(gSiteCode);
    std::array<bool, 9> out{};
    for (int i = 0; i < 9; ++i) {
        out[i] = columns.contains(ExamBuild::RateColumn(classification, i));
    }
    return out;
}

} // namespace

// ---- opening and closing

void frmExamBuild::Form_Load()
{
    ModFunc::LimitToColumns(
        appDb(), u"radiology"_s, u"tbBillExamListing"_s, {{txtExam, u"Description"_s}});
    // Zero means that no button was checked; the remembered index is then left alone.
    if (const int checked = fillSectionButtons()) {
        m_departmentIndex = checked;
    }
    LoadExamList();
    m_searchPending = false;
    showTab(kTabListings);
    // The supplies tab opens once an exam is open (leaving the list enables it).
    tabBuild->setTabEnabled(kTabSupplies, false);
    note(u"Open Exam Build Form; "_s);
    // Unticking runs chkQuantity_Click, which puts 1 into the maximum box, so the box is cleared
    // after this and not before.
    if (chkQuantity->Value() != forms::vbUnchecked) {
        chkQuantity->setValue(forms::vbUnchecked);
    }
    txtMaxQty->clear();
    picFormat->setVisible(gMultipleFormat);
    txtLocationID->clear();
    txtInventoryCode->clear();
    m_supplies->clear();
    InitSuppliesGrid();
    // Without the setting the answer is "0", so New and Edit stay disabled unless it has been
    // given another value.
    const bool canChange
        = store::GetSetting(u"TORVIKRADIOLOGY"_s, u"UPDATEPROCPRICE"_s, u"ISENABLED"_s, u"0"_s)
          != u"0"_s;
    cmdNew->setEnabled(canChange);
    cmdEdit->setEnabled(canChange);
    cmbMachines->Clear();
    // The blank first entry stands for no machine; cmdNew_Click selects it by index 0.
    cmbMachines->AddItem(QString());
    for (const QString &machine : ExamBuild::Machines(appDb())) {
        cmbMachines->AddItem(machine);
    }
    // The search object can be absent. When present it must follow the current section, which is
    // why optDepartment_Click sets it again after a switch.
    if (gDirodovSearch) {
        gDirodovSearch->RevenueID = gRevenueID;
    }
}

void frmExamBuild::Form_Unload(int & /*Cancel*/)
{
    note(u"Exit Exam Build Form; "_s);
}

void frmExamBuild::cmdClose_Click()
{
    note(u"Exit Exam Build Form; "_s);
    unload();
}

void frmExamBuild::showTab(int tab)
{
    tabBuild->setCurrentIndex(tab);
}

void frmExamBuild::tabBuild_Click(int Tab)
{
    // Hides the cell editor when the list is left, so it does not float over a page with an old
    // value.
    if (Tab != kTabListings) {
        txtEntry->hide();
    }
    // Going back to the list closes the supplies page again.
    tabBuild->setTabEnabled(kTabSupplies, Tab != kTabListings);
}

// ---- the list and its search

void frmExamBuild::LoadExamList()
{
    // Drawing is off while the grid is cleared, bound and sized, and has to be turned on again at
    // the end or the list would stay frozen.
    grdTable->setRedraw(false);
    grdTable->Clear();
    const db::Rows rows = ExamBuild::ViewExams(
        appDb(), gRevenueID, chkInActive->Value() != forms::vbUnchecked, txtSearch->Text());
    grdTable->bind(rows); // none: one empty row
    // Stops at whichever runs out first, the widths or the grid's columns, so a result with fewer
    // columns does not address one that is missing.
    for (int c = 0; c < int(std::size(kExamBuildListWidths)) && c < grdTable->Cols(); ++c) {
        grdTable->setColWidth(c, kExamBuildListWidths[c]);
    }
    grdTable->setRedraw(true);
}

void frmExamBuild::txtSearch_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    // Marks the coming text change as typed by the user. txtSearch_Change acts on the mark once
    // and clears it, so a text set by code does not reload the list by itself.
    m_searchPending = true;
}

void frmExamBuild::txtSearch_Change()
{
    if (m_searchPending) {
        LoadExamList();
        m_searchPending = false;
    }
}

void frmExamBuild::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyDown) {
        // Moves to the first row in view but not into the header: with TopRow 0 and one fixed row
        // the result is row 1.
        grdTable->setRow(std::max(grdTable->TopRow(), grdTable->FixedRows()));
        grdTable->setFocus();
    }
}

void frmExamBuild::grdTable_KeyPress(int &KeyAscii)
{
    // The handler is called directly and does not test the button itself, so the test has to be
    // made here. Otherwise Enter would open an exam where editing is switched off.
    if (KeyAscii == forms::vbKeyReturn && cmdEdit->isEnabled()) {
        KeyAscii = 0;
        cmdEdit_Click();
    }
}

void frmExamBuild::grdTable_DblClick()
{
    // The same test as for Enter, for the same reason.
    if (cmdEdit->isEnabled()) {
        cmdEdit_Click();
    }
}

// ---- New, Edit, Cancel Entry

void frmExamBuild::cmdNew_Click()
{
    ClearEntry();
    // A new exam starts from nothing: no rates, build type, quantity rule,
    // supply flag or machine of the exam shown before.
    for (int i = 5; i < 9; ++i) {
        // ClearEntry empties the rate boxes 0 to 4, so 5 to 8 are emptied here.
        txtRate[i]->clear();
    }
    clearBuildType();
    if (chkQuantity->Value() != forms::vbUnchecked) {
        chkQuantity->setValue(forms::vbUnchecked);
    }
    txtMaxQty->setText(u"1"_s);
    txtMaxQty->setEnabled(false);
    chkIsSupply->setValue(forms::vbUnchecked);
    cmbMachines->setListIndex(0);
    // The build type was cleared above, so these are the rates writable without one. Choosing a
    // type later runs loadRates, which sets the marks anew.
    m_rateLoaded = writableRates(classificationLetter());
    note(u"Click Add; "_s);
    showTab(kExamBuildTabEntry);
    // A filled exam box is what marks an entry as open: Save, Cancel and the section switch all
    // test it. The same text goes to SaveExam as the exam code.
    txtExamID->setText(u"NEW"_s);
    txtExam->setFocus();
}

void frmExamBuild::cmdEdit_Click()
{
    note(u"Click Edit; "_s);
    // Fewer than two rows means the header stands alone and there is nothing to edit.
    if (grdTable->Rows() < 2) {
        return;
    }
    // The lower bound of 1 keeps the header row from being read as an exam when no data row is
    // current.
    const QString code = grdTable->TextMatrix(std::max(grdTable->Row(), 1), 1);
    if (code.isEmpty()) {
        return; // the empty row of a search that found nothing
    }
    // Cleared before loading, so a load that stops halfway does not leave fields or the stamp of
    // the exam opened before.
    ClearEntry();
    LoadExamForEdit(code);
}

// Fills the entry page in a fixed order. The exam code goes into its box early because loadRates
// and LoadSupplies read it from there, and the build type, supplies and extras follow. The page is
// shown only after all of them have loaded.
void frmExamBuild::LoadExamForEdit(const QString &examCode)
{
    clsLoadExam exam;
    exam.setRevenueID(gRevenueID);
    exam.LoadExam(examCode);
    if (!exam.Found()) {
        forms::MsgBox(u"Sorry, the exam you entered cannot be found."_s, forms::vbExclamation);
        // The list offered an exam that can no longer be found, so it is read again.
        LoadExamList();
        return;
    }
    // Held in a local variable until the load is complete. An early return therefore leaves
    // m_loadedStamp empty, as ClearEntry set it.
    const QString stamp = ExamBuild::StoredRowStamp(appDb(), gRevenueID, exam.examid());
    txtExamID->setText(exam.examid());
    txtExam->setText(exam.Exam());
    txtSectionID->setText(exam.SectionID());
    txtSection->setText(exam.Section());
    // loadRates has already shown the reason, so the load simply ends here.
    if (!loadRates()) {
        return;
    }
    chkActive->setValue(exam.Status() == u"A"_s ? forms::vbChecked : forms::vbUnchecked);
    // The letter's position is the index of its option button: C gives 2. A letter outside the
    // four gives -1 and selects nothing.
    const int option = QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}.indexOf(exam.Classification());
    if (option >= 0) {
        optClass(option).setValue(true); // a change of set loads its rates
    }
    LoadSupplies();

    // The extras: quantity rule, format, default film and supply flag.
    if (chkQuantity->Value() != forms::vbUnchecked) {
        // The quantity rule goes back to its default first, so an exam without extras, or without
        // an open quantity, ends with a maximum of 1 and a disabled box.
        chkQuantity->setValue(forms::vbUnchecked);
    }
    txtMaxQty->setText(u"1"_s);
    txtMaxQty->setEnabled(false);
    const auto extras = ExamBuild::ExamExtras(appDb(), gSectionForm, gRevenueID, exam.examid());
    if (extras) {
        const auto &row = *extras;
        if (row[u"OpenQuantity"_s].toText().trimmed() == u"1"_s) {
            chkQuantity->setValue(forms::vbChecked);
            // Written after the tick, since chkQuantity_Click puts 1 into this box and would
            // overwrite the stored maximum.
            txtMaxQty->setText(row[u"MaxQuantity"_s].toText());
        }
        txtFormatID->setText(row[u"FORMTYPE"_s].toText());
        txtFormat->setText(row[u"FormDescription"_s].toText());
        if (gFilm) {
            txtSupplyID->setText(row[u"FilmCode"_s].toText());
            // This row's film description is used only when films are not kept on the stock card;
            // with the stock card, just the code is shown here.
            if (!gFilmStockCard) {
                txtSupplyDesc->setText(row[u"FilmDesc"_s].toText());
            }
        }
        chkIsSupply->setValue(row[u"isSupply"_s].toText().trimmed() == u"1"_s ? forms::vbChecked
                                                                              : forms::vbUnchecked);
    } else {
        chkIsSupply->setValue(forms::vbUnchecked);
    }
    // Handed to SaveExam together with the entry. A new exam reaches the save with no stamp.
    m_loadedStamp = stamp;
    showTab(kExamBuildTabEntry);
    txtExam->setFocus();
}

// Besides emptying the boxes, this ends the entry: with the exam box blank, Save refuses, and
// Cancel and the section switch no longer ask. Rates 5 to 8, the build type, the quantity rule and
// the machine are not touched, so callers that need them reset do it themselves.
void frmExamBuild::ClearEntry()
{
    for (forms::TextBox *box : {txtExamID,
                                txtExam,
                                txtSectionID,
                                txtSection,
                                txtFormatID,
                                txtFormat,
                                txtSupplyID,
                                txtSupplyDesc,
                                txtRevenueID,
                                txtRevenue,
                                txtLocationID,
                                txtInventoryCode}) {
        box->clear();
    }
    for (int i = 0; i < 5; ++i) {
        txtRate[i]->clear();
    }
    // An entry starts as active; loading an exam then sets the box by the stored status.
    chkActive->setValue(forms::vbChecked);
    txtEntry->hide();
    m_supplies->clear();
    m_loadedStamp.reset();
}

void frmExamBuild::cmdCancel_Click()
{
    note(u"Click Cancel; "_s);
    // The question comes only while an entry is open. Any answer but Yes leaves the entry and the
    // page as they are.
    if (!txtExamID->Text().isEmpty()
        && forms::MsgBox(kExamBuildNotSaved, forms::vbYesNo | forms::vbQuestion) != forms::vbYes) {
        return;
    }
    ClearEntry();
    showTab(kTabListings);
    LoadExamList();
}

// ---- sections

void frmExamBuild::optDepartment_Click(int Index)
{
    // Setting a button from code runs this handler again. The flag ends that inner call before it
    // can ask a second time or switch the section.
    if (m_loading) {
        return;
    }
    // An open entry is given up only when the user says so; No keeps both the
    // section and the entry.
    if (!txtExamID->Text().isEmpty()) {
        if (forms::MsgBox(kExamBuildNotSaved, forms::vbYesNo | forms::vbQuestion) != forms::vbYes) {
            // The click has already moved the selection, so it is moved back to the section still
            // in force. With no earlier section to return to, the clicked button is just released.
            if (optDepartment.exists(m_departmentIndex) && m_departmentIndex > 0) {
                m_loading = true;
                optDepartment(m_departmentIndex).setValue(true);
                m_loading = false;
            } else {
                optDepartment(Index).setValue(false);
            }
            return;
        }
        ClearEntry();
    }
    // The switch has to come first: the search object and the list below both work with the
    // section id that it makes current.
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    m_departmentIndex = Index;
    if (gDirodovSearch) {
        gDirodovSearch->RevenueID = gRevenueID;
    }
    showTab(kTabListings);
    LoadExamList();
}

// ---- build type and rates

void frmExamBuild::optClass_Click(int /*Index*/)
{
    // A change of build type reads the price list again and refills all nine boxes, so rates typed
    // under the former type are replaced. The result can be ignored because loadRates shows its
    // own messages.
    loadRates();
}

void frmExamBuild::optClass_DblClick(int Index)
{
    // Alters the caption on the screen only. classificationLetter goes by the button's index, so
    // the letter that is saved stays the same.
    optClass(Index).setText(forms::InputBox(u"Caption"_s, u"97"_s));
}

// Afterwards classificationLetter returns an empty string.
void frmExamBuild::clearBuildType()
{
    for (int i = 0; i < 4; ++i) {
        optClass(i).setValue(false);
    }
}

QString frmExamBuild::classificationLetter() const
{
    // The order mirrors the letter search in LoadExamForEdit; both have to change together, or an
    // exam would be saved under another type than it was loaded with.
    const QString letters[] = {u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    for (int i = 0; i < 4; ++i) {
        if (optClass(i).Value()) {
            return letters[i];
        }
    }
    return {};
}

// Reads the open exam's rates for the chosen build type and marks in m_rateLoaded the boxes that a
// save may write. On failure it shows the cause, returns false and leaves the rates frame hidden.
bool frmExamBuild::loadRates()
{
    // All marks go off before anything is read. If box 3 then fails, boxes 0 to 2 are marked and 3
    // to 8 are not, so their placeholder zeros are not taken for rates.
    m_rateLoaded.fill(false);
    fraRates->hide();
    for (forms::TextBox *box : txtRate) {
        box->setText(u"0"_s);
    }
    std::optional<db::Row> row;
    // Fetching the row and reading its columns are caught separately, because each failure has its
    // own message.
    try {
        row = ExamBuild::RateRow(appDb(), gSiteCode, gRevenueID, txtExamID->Text());
    } catch (const std::exception &) {
        showRateTrap(kListTrap);
        return false;
    }
    const QString classification = classificationLetter();
    if (row) {
        try {
            fillRates(classification, *row);
        } catch (const std::exception &) {
            showRateTrap(rateTrapOf(classification));
            return false;
        }
    } else {
        // No price-list row: the zeros are the exam's true rates.
        m_rateLoaded = writableRates(classification);
    }
    fraRates->show();
    return true;
}

void frmExamBuild::fillRates(const QString &classification, const db::Row &row)
{
    // The short-rates site keeps no exam rate I and no reader fees past E: those
    // boxes show "0" and are not written back. Its HMO sets are not kept at all:
    // reading them fails with the set's message.
    const bool readerFees = classification.isEmpty() || classification == u"B"_s;
    // At the short-rates site, type A loads boxes 0 to 7 and type B boxes 0 to 4. Elsewhere all
    // nine are read.
    for (int i = 0; i < 9; ++i) {
        if (isShortRatesSite()
            && ((i == 8 && classification == u"A"_s) || (i >= 5 && readerFees))) {
            txtRate[i]->setText(u"0"_s);
            continue;
        }
        txtRate[i]->setText(ExamBuild::AmountText(row[ExamBuild::RateColumn(classification, i)]));
        // Set after the read, so a column that throws leaves its box unmarked.
        m_rateLoaded[i] = true;
    }
}

// ---- the save

void frmExamBuild::cmdSave_Click()
{
    // Checks run first and approval last, and nothing is written until all have passed. Each
    // refusal returns with the entry still open, so the user can correct it and save again.
    if (txtExamID->Text().isEmpty()) {
        forms::MsgBox(u"Please select an exam first."_s, forms::vbInformation);
        return;
    }
    if (txtSectionID->Text().trimmed().isEmpty()) {
        forms::MsgBox(u"Please select Section."_s, forms::vbInformation);
        return;
    }
    QList<chargeentry::ExamSupplyLine> supplyLines;
    try {
        // The grid is read once, here, and the same lines go into the entry below. A quantity it
        // cannot accept arrives as an exception and is turned into a message.
        supplyLines = m_supplies->lines();
    } catch (const std::invalid_argument &) {
        forms::MsgBox(chargeentry::quantityRefusal(), forms::vbExclamation);
        return;
    }
    // A text that is no number at all gets its own message; the finer rules for figures follow in
    // the next check.
    if (!chargeentry::readsAsNumber(txtMaxQty->Text())) {
        forms::MsgBox(u"Maximum Quantity should be of type NUMERIC."_s,
                      forms::vbInformation | forms::vbExclamation);
        txtMaxQty->setFocus();
        return;
    }
    if (examBuildFigureRefused(txtExamID->Text(), txtRate, m_rateLoaded, txtMaxQty)) {
        return;
    }
    // Has to precede the filling of the entry, because it may rewrite the format code in the box.
    if (examBuildFormatRefused(txtExamID->Text(), txtFormatID)) {
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    ExamBuild::ExamEntry entry;
    entry.revenueId = gRevenueID;
    entry.sectionForm = gSectionForm;
    entry.examCode = txtExamID->Text();
    entry.name = txtExam->Text();
    entry.sectionId = txtSectionID->Text();
    for (int i = 0; i < 9; ++i) {
        // A rate that was not loaded is left as the entry starts it, so the zero shown in its box
        // is not passed on as a price.
        if (m_rateLoaded[i]) {
            entry.rates[i] = txtRate[i]->Text();
        }
    }
    entry.passRateI = !isShortRatesSite();
    entry.status = chkActive->Value() == forms::vbChecked ? u"A"_s : u"I"_s;
    entry.classification = classificationLetter();
    entry.formatId = txtFormatID->Text();
    entry.filmCode = txtSupplyID->Text();
    // With the film option off the film box was never loaded: the stored
    // default film stays.
    entry.saveDefaultFilm = gFilm;
    entry.filmRevenueId = txtRevenueID->Text();
    entry.inventoryCode = txtInventoryCode->Text();
    entry.locationId = txtLocationID->Text();
    entry.openQuantity = chkQuantity->Value() == forms::vbChecked;
    entry.maxQty = txtMaxQty->Text();
    entry.isSupply = chkIsSupply->Value() == forms::vbChecked;
    entry.supplies = supplyLines;
    entry.actingEmployee = ModFunc::ActingEmployeeCode();
    // The entry is cleared only after this call, so if it throws, the typed values are still in
    // the boxes.
    ExamBuild::SaveExam(appDb(), entry, m_loadedStamp);
    note(u"Click Save; "_s);
    forms::MsgBox(u"The entry has been saved."_s, forms::vbInformation);
    ClearEntry();
    showTab(kTabListings);
    LoadExamList();
}

// ---- quantity rule, format and default film

void frmExamBuild::chkQuantity_Click()
{
    // Ticking and unticking both put the maximum back to 1, and the box can be edited only while
    // the tick is set.
    txtMaxQty->setText(u"1"_s);
    txtMaxQty->setEnabled(chkQuantity->Value() == forms::vbChecked);
}

bool frmExamBuild::pickFromList(const QString &criteria, forms::TextBox *code, forms::TextBox *name)
{
    // The code and name go in through the list form's fields before it is shown and are read back
    // once the modal window has closed, so the order of these steps matters.
    frmSearchFormFormats &list = pickList();
    list.Criteria = criteria;
    list.FormatID = code->Text();
    list.FormatName = name->Text();
    forms::showModal(list);
    code->setText(list.FormatID);
    name->setText(list.FormatName);
    return true;
}

void frmExamBuild::cmdFormat_Click()
{
    pickFromList(u"FORMATS"_s, txtFormatID, txtFormat);
}

void frmExamBuild::txtFormatID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdFormat_Click();
    }
}

void frmExamBuild::cmdSupplies_Click()
{
    // Films that are not on the stock card come from the same pick list as the formats, under
    // another criterion.
    if (!gFilmStockCard) {
        pickFromList(u"FILMS"_s, txtSupplyID, txtSupplyDesc);
        return;
    }
    // Films kept on the stock card are picked from the stock of the last
    // validated department; the pick goes into the film boxes, never into a
    // supply line.
    const auto item = chargeentry::findStockItem(txtSupplyID->Text(), txtLocationID->Text(), QString());
    // Without a pick, the film code and description stay as they were.
    if (item) {
        txtSupplyID->setText(item->code);
        txtSupplyDesc->setText(item->name);
    }
}

void frmExamBuild::txtSupplyID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdSupplies_Click();
    }
}

void frmExamBuild::txtSupplyID_LostFocus()
{
    // A description without its code would name a film that the save does not pass on.
    if (txtSupplyID->Text().isEmpty()) {
        txtSupplyDesc->clear();
    }
}

// ---- the revenue box and the supplies grid

void frmExamBuild::defaultRevenueLookup()
{
    // Sections without a default department of their own go straight to the
    // revenue codes' pick list.
    const auto found = ExamBuild::DefaultRevenue(appDb(), gSectionForm);
    if (found) {
        txtRevenueID->setText(found->first);
        txtRevenue->setText(found->second);
        // Validating the default also fills the location and inventory codes, which the two lines
        // above do not supply.
        if (!found->first.isEmpty()) {
            ValidateRevenueCode(found->first);
        }
    }
    // Reached with an empty box when there was no default or it was blank; the empty code then
    // asks for a choice.
    if (txtRevenueID->Text().isEmpty()) {
        ValidateRevenueCode(QString());
    }
}

void frmExamBuild::txtRevenueID_GotFocus()
{
    defaultRevenueLookup();
}

void frmExamBuild::txtRevenueID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        // Takes the code as typed and does not bring in the section's default.
        ValidateRevenueCode(txtRevenueID->Text());
    }
}

void frmExamBuild::cmdRevenueID_Click()
{
    if (txtRevenueID->Text().isEmpty()) {
        defaultRevenueLookup();
    }
}

// On success this fills the revenue, location and inventory boxes together and passes the
// department to the supplies grid. On failure it changes nothing. The stock look-up for films
// relies on the location set here.
bool frmExamBuild::ValidateRevenueCode(const QString &code)
{
    // A shared object that holds the result of the last validation, so its values are copied
    // straight after the call.
    auto &revenue = gRadioRevenueCode();
    if (!revenue.Validate(code)) {
        return false;
    }
    txtRevenueID->setText(revenue.RevenueID());
    txtRevenue->setText(revenue.Revenue());
    txtLocationID->setText(revenue.LocationID());
    txtInventoryCode->setText(revenue.InventoryCode());
    chargeentry::writeSupplyDepartment(*grdSupplies, revenue);
    return true;
}

bool frmExamBuild::LookupSupplyItem(const QString &code, const QString &location)
{
    // The row is fixed before the look-up, so the answer goes to the line that asked for it even
    // if the current row moves meanwhile.
    const int row = grdSupplies->Row();
    const auto item = chargeentry::findStockItem(code, location, grdSupplies->TextMatrix(row, sc::Exam));
    if (!item) {
        return false;
    }
    // Code and name are written as a pair, so a line does not show one item's code with another's
    // name.
    grdSupplies->setTextMatrix(row, sc::Code, item->code);
    grdSupplies->setTextMatrix(row, sc::Exam, item->name);
    return true;
}

bool frmExamBuild::LookupSupplyCell(const QString &code, const QString &department)
{
    return m_editor->lookupCell(code, department);
}

void frmExamBuild::MoveToNextCell()
{
    m_supplies->moveToNextCell();
}

void frmExamBuild::InitSuppliesGrid()
{
    m_supplies->init();
}

void frmExamBuild::LoadSupplies()
{
    // Takes the exam from its box, so the box has to be filled before this is called.
    m_supplies->load(ExamBuild::Supplies(appDb(), gRevenueID, txtExamID->Text()));
}

void frmExamBuild::grdSupplies_EnterCell()
{
    m_editor->enterCell();
}

void frmExamBuild::grdSupplies_Click()
{
    // The same call as on entering a cell, so a click on the cell that is already current also
    // brings up the editor.
    m_editor->enterCell();
}

void frmExamBuild::grdSupplies_LeaveCell()
{
    m_editor->leaveCell();
}

void frmExamBuild::txtEntry_GotFocus()
{
    m_editor->gotFocus();
}

void frmExamBuild::txtEntry_Change()
{
    m_editor->change();
}

void frmExamBuild::txtEntry_KeyPress(int &KeyAscii)
{
    // The key goes on by reference, so the editor can change or swallow it.
    m_editor->keyPress(KeyAscii);
}

void frmExamBuild::txtEntry_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Escape hides the editor from here without calling leaveCell.
    if (KeyCode == forms::vbKeyEscape) {
        txtEntry->hide();
    }
}

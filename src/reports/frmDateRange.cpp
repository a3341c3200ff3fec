// frmDateRange: the report date-range dialog and its report runs.
#include "reports/frmDateRange.h"

#include "data/ActivityLog.h"
#include "data/ReportRunner.h"
#include "lookups/BusyPointer.h"
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/reporting/Resolver.h"
#include "platform/store/Settings.h"
#include "reports/DialogParts.h"
#include "reports/ReportDates.h"
#include "reports/ReportRuns.h"
#include "reports/ReportTitles.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <tuple>

using namespace Qt::StringLiterals;
using forms::MaskedEdit;
using forms::OptionButton;
using forms::TextBox;
using reports::Part;
using reports::Recipe;
using reports::Runner;
using reports::Step;
using reports::Value;

namespace {

// Database of the staff-role report and of the subreports; other reports take theirs from their
// variant.
const QString kRadiology = u"RADIOLOGY"_s;
const QString kDepartment = u"RADIOLOGY DEPARTMENT"_s;
const QString kProfessionalFees = u"PROFFEES"_s;

// The error box of Ok, the role report and the pickers: the error's text, OK
// only, no title.
forms::ErrorBox okErrorBox()
{
    forms::ErrorBox box;
    box.buttons = forms::vbOKOnly;
    box.title = QString();
    return box;
}

// The staff roles of the role panel: caption and letter.
struct Role
{
    QString caption;
    QString letter;
};
// The position in this list is the option's index: buildLayout creates the options from it and
// optPatientType_Click reads the letter back by it. The letters do not follow the order, so index
// 1, "Technologist", gives "C" and index 2, "Resident", gives "B".
const QList<Role> &roles()
{
    static const QList<Role> list{{u"Consultant"_s, u"A"_s},
                                  {u"Technologist"_s, u"C"_s},
                                  {u"Resident"_s, u"B"_s},
                                  {u"Typist"_s, u"D"_s},
                                  {u"Receptionist"_s, u"E"_s},
                                  {u"Referrals"_s, u"F"_s}};
    return list;
}

// The exam list of the procedure picker by the section's form code.
struct ExamList
{
    QString form;
    QString revenue; // empty: any section
    // The listing number for SearchListing. pickedExam needs a case for each number used here,
    // except 21, which its default serves.
    int kind;
};
ExamList examListFor(const QString &form)
{
    static const QList<ExamList> lists{{u"CTSCAN"_s, u"CT"_s, 14},
                                       {u"XRAY"_s, u"XR"_s, 29},
                                       {u"ULTRA"_s, u"US"_s, 27},
                                       {u"NUCLEAR"_s, u"NU"_s, 20}};
    // "XRAY" gives revenue "XR" and listing 29. The form is compared exactly, so "xray" falls
    // through to the general listing below.
    for (const auto &list : lists) {
        if (list.form == form) {
            return list;
        }
    }
    // The empty revenue tells cmdProcedure_Click to skip its section check.
    return {form, {}, 21};
}

// The picked exam's code and name from the record of the kind.
std::pair<QString, QString> pickedExam(const components::clsCodeSearch &search, int kind)
{
    // Each listing leaves its pick in a record of its own, so the kind must be the one just
    // searched with; another kind would read a record that this search did not fill.
    switch (kind) {
    case 14:
        return {search.CTExamRecord.ResultCode, search.CTExamRecord.CTExam};
    case 29:
        return {search.XRayExamRecord.ResultCode, search.XRayExamRecord.XRAYExam};
    case 27:
        return {search.UltraSoundRecord.ResultCode, search.UltraSoundRecord.ULTRAExam};
    case 20:
        return {search.NuclearExamRecord.ResultCode, search.NuclearExamRecord.NuclearExam};
    default:
        return {search.OtherRevenueRecord.ResultCode, search.OtherRevenueRecord.otherrevenue};
    }
}

components::clsCodeSearch &codeSearch()
{
    // Turns an absent search object into an error with a readable text. The callers run under
    // runHandler, so the click ends there instead of dereferencing null.
    if (!gCodeSearch) {
        throw std::runtime_error("The code search was not created at start-up.");
    }
    return *gCodeSearch;
}

// A Boolean setting as stored: "True"/"False" in any case, or a number.
bool settingFlag(const QString &text)
{
    // " true " and "-1" give true, "0" gives false. Empty text or a word such as "yes" is neither
    // and throws.
    const QString t = text.trimmed();
    if (t.compare(u"True"_s, Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (t.compare(u"False"_s, Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool numeric = false;
    const double number = t.toDouble(&numeric);
    if (!numeric) {
        throw std::runtime_error("Type mismatch");
    }
    return number != 0;
}

} // namespace

frmDateRange::frmDateRange(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmDateRange"_s);
    setCaption(u" "_s);
    dlgExport = new forms::CommonDialog(this);
    dlgExport->setObjectName(u"dlgExport"_s);
    // The handlers connect to widgets that exist only after this call.
    buildLayout();
    connectHandlers();
}

// ---- layout

void frmDateRange::buildLayout()
{
    auto *outer = new QVBoxLayout(this);

    std::tie(Shape2, Label6) = reports::addFilterBand(this, outer);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(u"Picture1"_s);
    auto *grid = new QGridLayout(Picture1);
    // The indexes are fixed: 0 and 1 label the dates, 2 the company and 3 the procedure. The two
    // show...Search methods address the labels by these numbers.
    const auto addLabel = [this](int index, const QString &caption) {
        auto *l = Label1.add(new QLabel(caption, Picture1), index);
        return l;
    };
    mskRange1 = reports::newDateBox(Picture1, u"mskRange1"_s);
    mskRange2 = reports::newDateBox(Picture1, u"mskRange2"_s);
    grid->addWidget(addLabel(0, u"Beginning Date:"_s), 0, 0);
    grid->addWidget(mskRange1, 0, 1);
    grid->addWidget(addLabel(1, u"Ending Date:"_s), 1, 0);
    grid->addWidget(mskRange2, 1, 1);

    auto *types = new QHBoxLayout;
    const QStringList typeCaptions{u"Inpatient"_s, u"Outpatient"_s, u"Both"_s};
    // The indexes carry meaning: the PatientTypeOption step reads 0 as "I", 1 as "O" and the rest
    // as "A". The options stay hidden unless showCompanySearch shows them.
    for (int i = 0; i < typeCaptions.size(); ++i) {
        auto *option = optPxType.add(new OptionButton(typeCaptions[i], Picture1), i);
        option->setVisible(false);
        types->addWidget(option);
    }
    grid->addLayout(types, 2, 0, 1, 3);

    const auto textBox = [this](const QString &name) {
        auto *box = new TextBox(Picture1);
        box->setObjectName(name);
        return box;
    };
    const auto pickButton = [this](const QString &name) {
        auto *button = new QPushButton(u"..."_s, Picture1);
        button->setObjectName(name);
        return button;
    };
    txtCompName = textBox(u"txtCompName"_s);
    cmdSearchAccount = pickButton(u"cmdSearchAccount"_s);
    // Holds the bare company code that goes to the reports, while txtCompName shows code and name
    // to the user. txtCode and txtProcedure below share the work in the same way.
    txtCompID = textBox(u"txtCompID"_s);
    txtCompID->setVisible(false);
    grid->addWidget(addLabel(2, u"Company"_s), 3, 0);
    grid->addWidget(txtCompName, 3, 1);
    grid->addWidget(cmdSearchAccount, 3, 2);
    grid->addWidget(txtCompID, 3, 3);

    txtCode = textBox(u"txtCode"_s);
    txtCode->setVisible(false);
    txtProcedure = textBox(u"txtProcedure"_s);
    cmdProcedure = pickButton(u"cmdProcedure"_s);
    grid->addWidget(addLabel(3, u"Procedure"_s), 4, 0);
    grid->addWidget(txtProcedure, 4, 1);
    grid->addWidget(cmdProcedure, 4, 2);
    grid->addWidget(txtCode, 4, 3);
    // The casts give the braced list a single element type, without which the loop would not
    // compile. Both rows start hidden, and Form_Load shows at most one of them.
    for (QWidget *w : {static_cast<QWidget *>(&Label1(2)),
                       static_cast<QWidget *>(txtCompName),
                       static_cast<QWidget *>(cmdSearchAccount),
                       static_cast<QWidget *>(&Label1(3)),
                       static_cast<QWidget *>(txtProcedure),
                       static_cast<QWidget *>(cmdProcedure)}) {
        w->setVisible(false);
    }
    outer->addWidget(Picture1);

    Picture3 = new QFrame(this);
    Picture3->setObjectName(u"Picture3"_s);
    auto *groupRow = new QHBoxLayout(Picture3);
    chkSection = new forms::CheckBox(u"Group by Exam Section"_s, Picture3);
    chkSection->setObjectName(u"chkSection"_s);
    groupRow->addWidget(chkSection);
    outer->addWidget(Picture3);

    // The radiologist row of the professional-fee report.
    fraRadiologist = new QFrame(this);
    fraRadiologist->setObjectName(u"fraRadiologist"_s);
    auto *radioRow = new QHBoxLayout(fraRadiologist);
    Label3 = new QLabel(u"Select Radiologist :"_s, fraRadiologist);
    Label3->setObjectName(u"Label3"_s);
    txtRadioID = new TextBox(fraRadiologist);
    txtRadioID->setObjectName(u"txtRadioID"_s);
    txtRadio = new TextBox(fraRadiologist);
    txtRadio->setObjectName(u"txtRadio"_s);
    cmdRadio = new QPushButton(u"..."_s, fraRadiologist);
    cmdRadio->setObjectName(u"cmdRadio"_s);
    radioRow->addWidget(Label3);
    radioRow->addWidget(txtRadioID);
    radioRow->addWidget(txtRadio, 1);
    radioRow->addWidget(cmdRadio);
    // Form_Load decides whether this row is shown.
    fraRadiologist->setVisible(false);
    outer->addWidget(fraRadiologist);

    // The staff-role panel, hidden until STATISTICALPERUSER shows it.
    pctPatientType = new QFrame(this);
    pctPatientType->setObjectName(u"pctPatientType"_s);
    auto *rolePanel = new QGridLayout(pctPatientType);
    Label30 = new QLabel(u"Options"_s, pctPatientType);
    Label30->setObjectName(u"Label30"_s);
    Image2 = new QToolButton(pctPatientType);
    Image2->setObjectName(u"Image2"_s);
    Image2->setText(u"x"_s);
    rolePanel->addWidget(Label30, 0, 0);
    rolePanel->addWidget(Image2, 0, 1);
    for (int i = 0; i < roles().size(); ++i) {
        auto *option = optPatientType.add(new OptionButton(roles()[i].caption, pctPatientType), i);
        // Two options to a row below the heading: index 3, "Typist", lands in row 1 + 3 / 2 = 2,
        // column 3 % 2 = 1.
        rolePanel->addWidget(option, 1 + i / 2, i % 2);
    }
    pctPatientType->setVisible(false);
    outer->addWidget(pctPatientType);

    std::tie(cmdOk, cmdCancel) = reports::addOkCancel(this, outer);

    // A twip is 1/1440 inch, so this is 393 by 192 pixels at 96 dpi. Form_Load makes the form
    // taller for the codes that show an extra row.
    resize(forms::twipsToPixels(5895, this), forms::twipsToPixels(2880, this));
}

void frmDateRange::connectHandlers()
{
    on(cmdOk, &QPushButton::clicked, &frmDateRange::cmdOk_Click);
    on(cmdCancel, &QPushButton::clicked, &frmDateRange::cmdCancel_Click);
    on(cmdRadio, &QPushButton::clicked, &frmDateRange::cmdRadio_Click);
    on(cmdProcedure, &QPushButton::clicked, &frmDateRange::cmdProcedure_Click);
    on(cmdSearchAccount, &QPushButton::clicked, &frmDateRange::cmdSearchAccount_Click);
    on(txtRadioID, &TextBox::KeyPress, &frmDateRange::txtRadioID_KeyPress);
    on(txtCompName, &TextBox::KeyPress, &frmDateRange::txtCompName_KeyPress);
    // Both date boxes share the key handler, but each has its own validation, which has to read
    // its own box.
    on(mskRange1, &MaskedEdit::KeyPress, &frmDateRange::mskRange_KeyPress);
    on(mskRange2, &MaskedEdit::KeyPress, &frmDateRange::mskRange_KeyPress);
    on(mskRange1, &MaskedEdit::Validate, &frmDateRange::mskRange1_Validate);
    on(mskRange2, &MaskedEdit::Validate, &frmDateRange::mskRange2_Validate);
    on(optPatientType, &OptionButton::Click, &frmDateRange::optPatientType_Click);
    on(Image2, &QToolButton::clicked, &frmDateRange::Image2_Click);
}

// ---- load, activate, unload

void frmDateRange::Form_Load()
{
    try {
        // The range is worked out from the workstation's date, and the texts are kept in members
        // besides filling the boxes.
        const auto [start, end] = reports::defaultRange(QDate::currentDate());
        DefaultStartDate = start;
        DefaultEndDate = end;
        mskRange1->setText(DefaultStartDate);
        mskRange2->setText(DefaultEndDate);
        if (ReportCode == kProfessionalFees) {
            resize(width(), forms::twipsToPixels(3000, this));
        }
        // The radiologist row is reachable whenever the code is the
        // professional-fee report, whatever its case.
        fraRadiologist->setVisible(ReportCode.toUpper() == kProfessionalFees);
        // SearchByCompany and ReportCode must be set before the form loads, since the rows are
        // chosen only here. Without the flag neither the company nor the procedure row appears.
        if (SearchByCompany) {
            if (ReportCode == u"CENSUSPERITEM") {
                showProcedureSearch();
            } else {
                showCompanySearch();
            }
        }
        // Grouping by section is offered for the income report alone. Hiding the frame does not
        // change the box, which Value::Grp reads for any report that asks for it.
        if (ReportCode.toUpper() != u"INCOME") {
            Picture3->setVisible(false);
        }
    } catch (const std::exception &) {
        forms::MsgBox(forms::errorText(std::current_exception()), forms::vbOKOnly);
    }
}

void frmDateRange::showCompanySearch()
{
    // Only the height changes, to make room for the patient types and the company row. The
    // procedure row is hidden explicitly, so the result does not depend on what was shown before.
    resize(width(), forms::twipsToPixels(4150, this));
    for (const int i : optPxType.indexes()) {
        optPxType(i).setVisible(true);
    }
    Label1(2).setVisible(true);
    cmdSearchAccount->setVisible(true);
    txtCompName->setVisible(true);
    Label1(3).setVisible(false);
    txtProcedure->setVisible(false);
    cmdProcedure->setVisible(false);
}

void frmDateRange::showProcedureSearch()
{
    resize(width(), forms::twipsToPixels(4150, this));
    // The patient types belong to the company search and are hidden with it.
    for (const int i : optPxType.indexes()) {
        optPxType(i).setVisible(false);
    }
    Label1(2).setVisible(false);
    cmdSearchAccount->setVisible(false);
    txtCompName->setVisible(false);
    // The procedure row takes the company row's place.
    auto *grid = static_cast<QGridLayout *>(Picture1->layout());
    // Adding a widget that the grid already holds moves it, here from row 4 to row 3. The company
    // widgets stay in the same cells but are hidden, so the two rows do not overlap on screen.
    grid->addWidget(&Label1(3), 3, 0);
    grid->addWidget(txtProcedure, 3, 1);
    grid->addWidget(cmdProcedure, 3, 2);
    Label1(3).setVisible(true);
    txtProcedure->setVisible(true);
    cmdProcedure->setVisible(true);
}

void frmDateRange::Form_Activate()
{
    // Leaves no role selected on activation; the click on a role is what runs its report.
    for (const int i : optPatientType.indexes()) {
        optPatientType(i).setValue(false);
    }
}

void frmDateRange::Form_Unload(int & /*Cancel*/)
{
    try {
        ActivityLog::Update_LogFile(gEmployeeCode, u"Exit Verification of Result; "_s);
        // The flag holds for one showing of the dialog; a launcher that wants a picker row sets it
        // again each time.
        SearchByCompany = false;
    } catch (const std::exception &) {
        forms::MsgBox(forms::errorText(std::current_exception()), forms::vbOKOnly);
    }
}

void frmDateRange::cmdCancel_Click()
{
    unload();
}

// ---- dates

void frmDateRange::mskRange_KeyPress(int &KeyAscii)
{
    // Enter moves on like Tab. Setting KeyAscii to 0 swallows the key, so the box does not process
    // it as well.
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        focusNextChild();
    }
}

namespace {
bool refuseInvalidDate(const MaskedEdit &box)
{
    // The result goes straight into Cancel: true refuses to let the user leave the box, after the
    // message has named the text that was not understood.
    if (reports::readDate(box.Text())) {
        return false;
    }
    forms::MsgBox(u"Invalid date "_s + box.Text() + u"."_s, forms::vbCritical);
    return true;
}
} // namespace

void frmDateRange::mskRange1_Validate(bool &Cancel)
{
    Cancel = refuseInvalidDate(*mskRange1);
}

void frmDateRange::mskRange2_Validate(bool &Cancel)
{
    Cancel = refuseInvalidDate(*mskRange2);
}

namespace {
// The date a box holds; a text that is not one stops the click with its message.
QDate dateOf(const MaskedEdit &box)
{
    // The text is parsed anew on each call, so startDate and endDate follow the boxes and can
    // throw wherever they are used, also while a report's values are being collected.
    const auto date = reports::readDate(box.Text());
    if (!date) {
        throw std::runtime_error(QString(u"Invalid date "_s + box.Text() + u'.').toStdString());
    }
    return *date;
}
} // namespace

QDate frmDateRange::startDate() const
{
    return dateOf(*mskRange1);
}

QDate frmDateRange::endDate() const
{
    return dateOf(*mskRange2);
}

// ---- pickers

void frmDateRange::cmdRadio_Click()
{
    runHandler(
        [this] {
            clsRadiologist radiologist;
            // An empty code is passed, so text typed into the ID box plays no part in the pick. If
            // it fails, both boxes keep what they held.
            if (radiologist.Validate(QString())) {
                txtRadioID->setText(radiologist.DoctorID());
                txtRadio->setText(radiologist.FirstName() + u' ' + radiologist.LastName());
            }
        },
        okErrorBox());
}

void frmDateRange::txtRadioID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        // Enter does the same as the button beside the box.
        cmdRadio_Click();
    }
}

void frmDateRange::cmdProcedure_Click()
{
    runHandler(
        [this] {
            // A revenue code that fails this check ends the click without a further message from
            // here.
            if (!gRadioRevenueCode().Validate(gRevenueID)) {
                return;
            }
            const ExamList list = examListFor(gSectionForm);
            // A form with a section of its own is searched only from that section: "CTSCAN" with
            // revenue ID "XR" stops here, unless the sections are unified. Forms outside the table
            // have no revenue and pass.
            if (!list.revenue.isEmpty() && gRevenueID != list.revenue && !gUnifiedSections) {
                return;
            }
            auto &search = codeSearch();
            // The text already in the box is the starting criteria, unlike the company search,
            // which starts empty.
            QString criteria = txtProcedure->text();
            if (search.SearchListing(criteria, list.kind)) {
                // The same kind must go to the search and to pickedExam. The code lands in the
                // hidden box that Value::Proc reads, the name in the visible one.
                const auto [code, name] = pickedExam(search, list.kind);
                txtCode->setText(code);
                txtProcedure->setText(name);
            }
        },
        okErrorBox());
}

void frmDateRange::cmdSearchAccount_Click()
{
    runHandler(
        [this] {
            auto &search = codeSearch();
            QString criteria;
            if (search.SearchListing(criteria, 3)) {
                // The bare code is what Value::Comp hands to a report; the visible box gets code
                // and name joined by " : ". A cancelled search changes neither.
                txtCompID->setText(search.CompanyRecord.ResultCode);
                txtCompName->setText(search.CompanyRecord.ResultCode + u" : "_s
                                     + search.CompanyRecord.CompanyName);
            }
        },
        okErrorBox());
}

void frmDateRange::txtCompName_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdSearchAccount_Click();
    } else if (KeyAscii == forms::vbKeyBack) {
        // Backspace clears the whole entry instead of one character, so the hidden code goes
        // together with the name shown.
        KeyAscii = 0;
        txtCompID->clear();
        txtCompName->clear();
    }
}

// ---- the staff-role report

void frmDateRange::optPatientType_Click(int Index)
{
    runHandler(
        [this, Index] {
            // The index is a position in roles(), which holds because buildLayout made the options
            // from that list. The letter is also what Value::Doctor would give from now on.
            PickedCode = roles()[Index].letter;
            const QString path = templatePath(u"StatisticalSummaryPerUser.rpt"_s);
            TemplatePath = path;
            // Checked before loading, so an absent template gives its own message and not the
            // engine's error.
            if (!templateFound(path)) {
                showNotFound(path);
                return;
            }
            // The values go by position: company name, address, the word RESULTS, and the two
            // dates as they stand in the boxes. The role letter follows as the sixth, "A" for a
            // consultant.
            QVariantList values
                = list(reports::parseRecipes(uR"(HOSP; ADDR; "RESULTS"; D1; D2)"_s));
            values << PickedCode;
            // loadReport must come first, since showReport acts on the report loaded last.
            reports::reportRuns().loadReport(path, kRadiology, values);
            reports::reportRuns().showReport(false, u"RESULTS"_s);
        },
        okErrorBox());
}

void frmDateRange::Image2_Click()
{
    pctPatientType->setVisible(false);
}

// ---- Ok

void frmDateRange::cmdOk_Click()
{
    runHandler([this] { runOk(); }, okErrorBox());
}

void frmDateRange::runOk()
{
    // Taken afresh on each Ok, as Value::Gt passes it on. Blanks around the number are ignored,
    // and text that is not a number gives 0.
    SectionType = qint16(gGtype.trimmed().toShort());
    // Equal dates pass, for a one-day report. A box without a readable date throws here, before
    // any step or procedure has run.
    if (startDate() > endDate()) {
        forms::MsgBox(u"The ending date must be equal or greater than ending date."_s,
                      forms::vbExclamation | forms::vbOKOnly);
        return;
    }
    lookups::BusyPointer busy;
    const reports::Entry *entry = reports::findEntry(ReportCode);
    // A code without an entry ends the click quietly: no message and no report.
    if (!entry) {
        return;
    }
    // The code's right is checked here, whoever set the code: a launcher that
    // skipped its gate, or a code left in the dialog by another user.
    if (!reports::holdsReportRight(entry->right)) {
        forms::MsgBox(u"Access Denied!"_s, forms::vbExclamation);
        return;
    }
    runEntry(*entry);
}

void frmDateRange::runEntry(const reports::Entry &entry)
{
    // One entry can have different variants by site; from here on only the chosen one counts.
    const reports::Variant &variant = reports::variantFor(entry, gSiteCode);
    // The steps must run first: they set PickedCode, PatientType and ReportTitle, which the title,
    // caption and parameters read later. False means that a step has ended the run.
    if (!runSteps(variant)) {
        return;
    }
    // For such a variant the steps were the whole job.
    if (variant.runner == Runner::None) {
        return;
    }
    if (variant.runner == Runner::D) {
        // Returns before the template part, because this runner works from a procedure name.
        runProcedure(variant.procedure);
        return;
    }
    // Composed before the caption and parameters, since Value::Title reads it. A variant without a
    // title keeps the one already there, such as that set by the LogbookTitle step.
    if (!variant.title.isEmpty()) {
        ReportTitle = text(variant.title);
    }
    const QString path = templatePath(variant.templateName);
    TemplatePath = path;
    // Only variants marked as checked get this message; the others go to their runner without a
    // test.
    if (variant.checked && !templateFound(path)) {
        showNotFound(path);
        return;
    }
    runVariant(variant, path);
}

bool frmDateRange::runSteps(const reports::Variant &variant)
{
    // The steps run in the order listed, and the order counts: LogbookTitle reads PatientType, so
    // a variant that uses both needs PatientTypeOption in front.
    for (const Step step : variant.steps) {
        switch (step) {
        case Step::RolePanel:
            // Ok only opens the panel. The run stops here and the click on a role starts the
            // report in optPatientType_Click.
            pctPatientType->setVisible(true);
            return false;
        case Step::PickDoctor: {
            QString criteria;
            // A doctor is required: without a pick the run stops and PickedCode keeps its old
            // value.
            if (!codeSearch().SearchListing(criteria, 1)) {
                forms::MsgBox(u"Invalid Doctor Code."_s,
                              forms::vbInformation | forms::vbOKOnly,
                              reports::programTitle());
                return false;
            }
            PickedCode = codeSearch().DoctorRecord.ResultCode;
            break;
        }
        case Step::PickRadiologist: {
            clsRadiologist radiologist;
            // A radiologist is optional: without a pick the code becomes empty and the run goes
            // on. Clearing it keeps an earlier pick out of this report.
            PickedCode = radiologist.Validate(QString()) ? radiologist.DoctorID() : QString();
            break;
        }
        case Step::LogbookTitle:
            ReportTitle = reports::logbookTitle(RevID, PatientType, gSectionForm);
            break;
        case Step::PatientTypeOption:
            // Anything other than the first two options, including no choice at all, gives "A".
            PatientType = optPxType(0).Value() ? u"I"_s : optPxType(1).Value() ? u"O"_s : u"A"_s;
            break;
        case Step::WastePreparation:
            // The arguments go by position, with the employee code between the two dates. This
            // runs before the template is looked for.
            reports::reportRuns().prepare(u"RADIOLOGY..spRadio_InOutDailyRep_Waste"_s,
                                          {startDate(), Session::currentEmployeeCode(), endDate()});
            break;
        case Step::RadiologistNeeded:
            // Only the ID counts, because that is what Value::Rad passes on; a name alone does not
            // satisfy it. The focus then moves to the box to be filled.
            if (txtRadioID->text().trimmed().isEmpty()) {
                forms::MsgBox(u"Provide criteria for Radiologist field."_s,
                              forms::vbOKOnly,
                              reports::programTitle());
                txtRadioID->setFocus();
                return false;
            }
            break;
        }
    }
    return true;
}

void frmDateRange::runVariant(const reports::Variant &variant, const QString &path)
{
    auto &runs = reports::reportRuns();
    switch (variant.runner) {
    case Runner::P:
    case Runner::PPlus:
        // Loading and showing are separate calls for these runners, which leaves room for
        // subreports and the export in between.
        runs.loadReport(path, variant.database, list(variant.parameters));
        // Subreports and the export work on the report loaded last, so they are left out when no
        // report is marked as loaded.
        if (gReportLoaded) {
            for (const QString &subreport : variant.subreports) {
                // Every subreport gets the same slots, but they are evaluated again for each one.
                runs.loadSubreport(subreport, kRadiology, list(variant.subreportSlots));
            }
            if (variant.spreadsheetExport) {
                exportSpreadsheet();
            }
        }
        // The two runners differ only in this viewer option. The call is modal, so anything that
        // must happen before the user sees the report belongs above it.
        runs.showReport(variant.runner == Runner::PPlus, text(variant.caption));
        break;
    case Runner::L:
    case Runner::LPlus:
        // Loads and shows in one call, so these runners have no place for subreports or the
        // export.
        runs.loadAndShowReport(variant.database,
                               path,
                               text(variant.caption),
                               variant.runner == Runner::LPlus,
                               list(variant.parameters));
        break;
    case Runner::S: {
        QStringList arguments{path};
        for (const QVariant &v : list(variant.parameters)) {
            // The shared component takes text only, with the path first. Booleans are spelled out
            // because QVariant would turn them into lower-case "true" and "false".
            arguments << (v.typeId() == QMetaType::Bool ? (v.toBool() ? u"True"_s : u"False"_s)
                                                        : v.toString());
        }
        runs.openSharedReport(arguments);
        break;
    }
    // runEntry has already returned for both of these.
    case Runner::None:
    case Runner::D:
        break;
    }
}

// The radiologist patient list goes to a spreadsheet when the user's setting
// allows it and the user agrees, before the report is shown.
void frmDateRange::exportSpreadsheet()
{
    // Without a stored setting the export is off. A stored text that settingFlag cannot read
    // throws, and the report is then not shown either.
    const QString setting
        = store::GetSetting(u"TORVIKRADIOLOGY"_s, u"REPORTING"_s, u"EXPORTENABLE"_s, u"False"_s);
    if (!settingFlag(setting)) {
        return;
    }
    // The time down to the second is part of the proposed name, so exports made at different
    // moments do not propose the same file.
    const QString name = u"RadiologisPatientList_"_s
                         + QDateTime::currentDateTime().toString(u"yyyy.MM.dd.hh.mm.ss"_s)
                         + u".xlsx"_s;
    if (forms::MsgBox(u"Do you want to export the file?"_s,
                      forms::vbYesNo | forms::vbInformation,
                      ModFunc::ReportMessageTitle())
        != forms::vbYes) {
        // Like the other early returns here, this skips the export only; runVariant still shows
        // the report.
        return;
    }
    // With the cancel error off, a cancelled dialog is just a false from ShowSave and does not
    // throw.
    dlgExport->setCancelError(false);
    dlgExport->setDialogTitle(u"Export to Excel"_s);
    dlgExport->setInitDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dlgExport->setFileName(name);
    dlgExport->setFilter(u"Excel Workbook (*.xlsx)|*.xlsx"_s);
    if (!dlgExport->ShowSave()) {
        return;
    }
    const QString file = dlgExport->FileName();
    // Writes the report loaded last, so it depends on loadReport having run. If it throws, the
    // success message is not reached.
    reports::reportRuns().exportSpreadsheet(file);
    forms::MsgBox(
        u"Report was successfully exported to "_s + file, forms::vbInformation, u"Information"_s);
}

// ---- values

QVariant frmDateRange::value(const Part &part)
{
    // Turns one recipe part into its current value. Nothing is cached, so it reflects the boxes,
    // members and globals at the moment of the call. Steps that change those must be finished
    // before.
    switch (part.value) {
    case Value::Hosp:
        return gCompanyName;
    case Value::Addr:
        return gCompanyAddress;
    case Value::Rev:
        return gRevenueID;
    case Value::Sect:
        return gSectionName;
    case Value::Form:
        return gSectionForm;
    case Value::Site:
        return gSiteCode;
    case Value::Gt:
        return int(SectionType);
    case Value::User:
        return Session::currentEmployeeName();
    case Value::Emp:
        return Session::currentEmployeeCode();
    case Value::Dept:
        return kDepartment;
    // D1 and D2 hand over the box text unchanged; the formatted forms below parse the date first
    // and throw if that fails.
    case Value::D1:
        return mskRange1->Text();
    case Value::D2:
        return mskRange2->Text();
    case Value::D1F:
    case Value::D1U:
        return reports::shortDate(startDate());
    case Value::D2F:
    case Value::D2U:
        return reports::shortDate(endDate());
    case Value::D1L:
        return reports::longDate(startDate());
    case Value::D2L:
        return reports::longDate(endDate());
    case Value::Sub:
        return ReportSubCode;
    case Value::PType:
        return PatientType;
    case Value::Rid:
        return RevID;
    case Value::Rad:
        return txtRadioID->text();
    case Value::Proc:
        return txtCode->text();
    case Value::Comp:
        return txtCompID->text();
    case Value::Grp:
        // Here checked is "1" and unchecked "0", while the daily dialog passes "2" and "1" for its
        // own box.
        return chkSection->Value() == forms::vbChecked ? u"1"_s : u"0"_s;
    case Value::Title:
        return ReportTitle;
    case Value::Month:
        // The ending date names the month, so a range from March into April gives April. The name
        // is also stored in the member, which is one reason this method is not const.
        ReportMonth = reports::monthName(endDate());
        return ReportMonth;
    case Value::Doctor:
        // Holds a doctor's or radiologist's code or a role letter, whichever was picked last.
        return PickedCode;
    case Value::Text:
        return part.text;
    case Value::False:
        return false;
    case Value::Num0:
        return 0;
    case Value::Empty:
        return QString();
    }
    // An invalid variant, reached only by a value without a case above.
    return {};
}

QVariant frmDateRange::slotValue(const Recipe &recipe)
{
    // A single part keeps its type, so Num0 reaches the report as a number and False as a Boolean.
    // Several parts are joined into one string, and a recipe without parts gives an empty one.
    if (recipe.size() == 1) {
        return value(recipe.first());
    }
    return text(recipe);
}

QString frmDateRange::text(const Recipe &recipe)
{
    QString joined;
    for (const Part &part : recipe) {
        // Types are lost here: Num0 adds "0" and False adds "false".
        joined += value(part).toString();
    }
    return joined;
}

QVariantList frmDateRange::list(const QList<Recipe> &recipes)
{
    QVariantList values;
    for (const Recipe &recipe : recipes) {
        // One value per recipe in the same order, since the receiver gets them by position; an
        // empty value still takes its place.
        values << slotValue(recipe);
    }
    return values;
}

// ---- templates

QString frmDateRange::templatePath(const QString &name)
{
    return ModFunc::ReportPath(name);
}

// The engine's one resolver decides: a customised copy counts.
bool frmDateRange::templateFound(const QString &path)
{
    // The resolver is given the name without the reports folder. The slash is part of the prefix,
    // so a neighbouring folder whose name merely starts the same does not match. A path from
    // elsewhere is passed unchanged.
    const QString folder = reporting::reportsFolder() + u'/';
    const QString name = path.startsWith(folder) ? path.mid(folder.size()) : path;
    return reporting::resolveTemplate(name).status == reporting::Resolution::Status::Found;
}

void frmDateRange::showNotFound(const QString &path)
{
    // Shows the full path that was tried, under a title with the program's version.
    forms::MsgBox(u"The file "_s + path + u" does not exists. Please inform Technical Support."_s,
                  forms::vbCritical,
                  reports::versionedProgramTitle());
}

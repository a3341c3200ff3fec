// frmRequestMaster: the requests master file.
#include "lookups/frmRequestMaster.h"

#include "data/InputHelpers.h"
#include "lookups/PickButtons.h"
#include "lookups/PickerData.h"
#include "lookups/SchemeColors.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

namespace {

// Searches the section's requests by patient, radiologist, verification and patient class, and
// returns the picked request. The filter handlers, Enter in the search box and a changed
// radiologist code lead to LoadPatientList, which reads the controls anew for each query. Changing
// the code box by program also runs its Change handler, so the order in which the boxes are filled
// matters. A pick is copied into values that outlive the window, where the opener reads them; the
// search text is kept there too and fills the box at the next opening.
constexpr int kMasterSectionButtons = 10;
// Form_Load restores and Form_Unload saves the placement under this one key; the two have to
// agree.
const QString kPlacement = u"frmRequestMaster"_s;
const QColor kButtonFace(0xf0, 0xf0, 0xf0);
const QColor kWindowBack(Qt::white);

// What the window keeps from one opening to the next.
struct RequestMasterValues
{
    QString searchCriteria;
    QString recordName;
    QString requestCode;
    QString radCode;
};

RequestMasterValues &kept()
{
    // One instance for the whole program, built at the first call; every window of this class
    // reads and writes the same values.
    static RequestMasterValues v;
    return v;
}

void resetKept()
{
    kept() = {};
}

void setBoxColor(TextBox *box, const QColor &color)
{
    // Works on a copy of the box's palette and replaces one role, so the text and selection
    // colours stay as they were.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, color);
    box->setPalette(p);
}

} // namespace

RIS_REGISTER_PROGRAM_RESET(requestMaster, resetKept)

frmRequestMaster::frmRequestMaster(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRequestMaster"_s);
    setCaption(u"Requests Master File"_s);

    auto *departments = new QHBoxLayout;
    // The indexes run from 1 to 10, the same range that Form_Load walks when it fills the buttons.
    forms::addSectionButtons(optDepartment, this, departments, 1, kMasterSectionButtons);
    departments->addStretch(1);

    auto *filters = new QGroupBox(this);
    ChkAll = new forms::CheckBox(u"Show All Doctors"_s, filters);
    ChkAll->setObjectName(u"ChkAll"_s);
    ChkAll->setChecked(true);
    chkVerified = new forms::CheckBox(u"Show Verified Results"_s, filters);
    chkVerified->setObjectName(u"chkVerified"_s);
    rbInOutpatients = new forms::OptionButton(u"All Patients"_s, filters);
    rbInOutpatients->setObjectName(u"rbInOutpatients"_s);
    rbInOutpatients->setChecked(true);
    rbInpatients = new forms::OptionButton(u"Inpatients"_s, filters);
    rbInpatients->setObjectName(u"rbInpatients"_s);
    rbChargePatients = new forms::OptionButton(u"Charge Patients"_s, filters);
    rbChargePatients->setObjectName(u"rbChargePatients"_s);
    rbCashPatients = new forms::OptionButton(u"Cash Patients"_s, filters);
    rbCashPatients->setObjectName(u"rbCashPatients"_s);
    rbCashPatients->hide(); // nothing shows it
    Label1 = new QLabel(u"Search Doctor"_s, filters);
    Label1->setObjectName(u"Label1"_s);
    txtRadsCode = new TextBox(filters);
    txtRadsCode->setObjectName(u"txtRadsCode"_s);
    // Both radiologist boxes start disabled to match ChkAll, which starts checked.
    txtRadsCode->setEnabled(false);
    txtRadsName = new TextBox(filters);
    txtRadsName->setObjectName(u"txtRadsName"_s);
    txtRadsName->setEnabled(false);
    setBoxColor(txtRadsName, kButtonFace);
    cmdSearchRad = new QPushButton(u"..."_s, filters);
    cmdSearchRad->setObjectName(u"cmdSearchRad"_s);
    // clang-format off
    auto *filterGrid = new QGridLayout(filters);
    filterGrid->addWidget(ChkAll, 0, 0);           filterGrid->addWidget(chkVerified, 0, 1);
    filterGrid->addWidget(rbInOutpatients, 1, 0);  filterGrid->addWidget(rbInpatients, 1, 1);
    filterGrid->addWidget(rbChargePatients, 1, 2); filterGrid->addWidget(rbCashPatients, 1, 3);
    filterGrid->addWidget(Label1, 2, 0);           filterGrid->addWidget(txtRadsCode, 2, 1);
    filterGrid->addWidget(txtRadsName, 2, 2);      filterGrid->addWidget(cmdSearchRad, 2, 3);
    // clang-format on

    auto *searchLabel = new QLabel(u"Search by HospNum or  LastName"_s, this);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(u"txtSearch"_s);
    auto *search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(txtSearch, 1);

    Frame1 = new QGroupBox(u"Patient List"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    grdTable = new FlexGrid(Frame1);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    auto *list = new QVBoxLayout(Frame1);
    list->addWidget(grdTable);

    auto *buttons = lookups::addPickButtons(this, cmdSelect, cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(departments);
    layout->addWidget(filters);
    layout->addLayout(search);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(9500, this), forms::twipsToPixels(8000, this));

    // Connected after the defaults are set, so checking ChkAll and the All Patients option above
    // does not run the query while the window is being built.
    on(ChkAll, &forms::CheckBox::Click, &frmRequestMaster::ChkAll_Click);
    on(chkVerified, &forms::CheckBox::Click, &frmRequestMaster::chkVerified_Click);
    // The four options share one handler, which needs no index because patientClass() looks up
    // which of them is set.
    for (auto *option : {rbInOutpatients, rbInpatients, rbChargePatients, rbCashPatients}) {
        on(option, &forms::OptionButton::Click, &frmRequestMaster::patientClass_Click);
    }
    on(cmdSearchRad, &QPushButton::clicked, &frmRequestMaster::cmdSearchRad_Click);
    on(txtRadsCode, &TextBox::Change, &frmRequestMaster::txtRadsCode_Change);
    on(txtRadsCode, &TextBox::KeyDown, &frmRequestMaster::txtRadsCode_KeyDown);
    on(txtSearch, &TextBox::KeyPress, &frmRequestMaster::txtSearch_KeyPress);
    on(txtSearch, &TextBox::KeyDown, &frmRequestMaster::txtSearch_KeyDown);
    on(grdTable, &FlexGrid::DblClick, &frmRequestMaster::grdTable_DblClick);
    on(grdTable, &FlexGrid::KeyPress, &frmRequestMaster::grdTable_KeyPress);
    on(cmdSelect, &QPushButton::clicked, &frmRequestMaster::cmdSelect_Click);
    on(cmdClose, &QPushButton::clicked, &frmRequestMaster::cmdClose_Click);
    on(optDepartment, &forms::OptionButton::Click, &frmRequestMaster::optDepartment_Click);
}

QString frmRequestMaster::SearchCriteria() const
{
    return kept().searchCriteria;
}
void frmRequestMaster::setSearchCriteria(const QString &text)
{
    kept().searchCriteria = text;
}
QString frmRequestMaster::RecordName() const
{
    return kept().recordName;
}
QString frmRequestMaster::RequestCode() const
{
    return kept().requestCode;
}
QString frmRequestMaster::RadCode() const
{
    return kept().radCode;
}

// ---- opening and closing

void frmRequestMaster::Form_Load()
{
    ModFunc::RestoreFormPlacement(*this, kPlacement);
    // Without unified sections the department buttons are not filled, and the current section
    // stays as it is.
    if (gUnifiedSections) {
        QList<QAbstractButton *> buttons;
        for (int i = 1; i <= kMasterSectionButtons; ++i) {
            buttons.append(&optDepartment(i));
        }
        // Checking the current section's button runs its click: the section is
        // set again and its set-up reloaded.
        ModFunc::FillDepartmentButtons(buttons);
    }
    // Any value but 1 keeps LoadLoggedInRadiologist quiet. The first time it finds no radiologist
    // it shows nothing and sets the mode to 1; from the second time on the message appears.
    m_messageMode = 2;
    // Filling the box does not run the list, as its Change is not connected; the query waits for
    // Enter or a filter.
    txtSearch->setText(kept().searchCriteria);
    m_resultCode.clear();
    m_valid = false;
    setColumnWidths();
}

void frmRequestMaster::Form_Activate()
{
    // Done at each activation. The check boxes, options and label are painted one by one in
    // addition to the window.
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
        for (QWidget *w : std::initializer_list<QWidget *>{ChkAll,
                                                           chkVerified,
                                                           rbInOutpatients,
                                                           rbInpatients,
                                                           rbChargePatients,
                                                           rbCashPatients,
                                                           Label1}) {
            lookups::paintBackground(w, u"BackColor"_s);
        }
    }
    setColumnWidths();
    txtSearch->setFocus();
}

void frmRequestMaster::Form_Unload(int & /*Cancel*/)
{
    ModFunc::SaveFormPlacement(*this, kPlacement);
}

void frmRequestMaster::setColumnWidths()
{
    const int widths[] = {200, 1000, 2000, 2000, 2000, 1200};
    // The grid can have fewer columns than there are widths, as before the first query, or more;
    // both limits are needed.
    for (int c = 0; c < grdTable->Cols() && c < 6; ++c) {
        grdTable->setColWidth(c, widths[c]);
    }
}

// ---- the list

QString frmRequestMaster::patientClass() const
{
    // Gives the class as the text the procedure receives: 1 for inpatients, 2 for charge, 3 for
    // cash. With All Patients set none of the tests holds and a null string goes out.
    if (rbInpatients->Value()) {
        return u"1"_s;
    }
    if (rbChargePatients->Value()) {
        return u"2"_s;
    }
    if (rbCashPatients->Value()) {
        return u"3"_s;
    }
    return QString();
}

void frmRequestMaster::setRadiologistBoxesEnabled(bool enabled)
{
    // Only the code box is switched here. The name box just changes colour to match; ChkAll_Click
    // sets whether it is enabled.
    txtRadsCode->setEnabled(enabled);
    setBoxColor(txtRadsCode, enabled ? kWindowBack : kButtonFace);
    setBoxColor(txtRadsName, enabled ? kWindowBack : kButtonFace);
}

void frmRequestMaster::LoadPatientList()
{
    if (ChkAll->Value() == forms::vbChecked) {
        // Emptying the code runs txtRadsCode_Change, which returns early on an empty code. Without
        // that return this method would call itself.
        txtRadsCode->setText(QString());
        txtRadsName->setText(QString());
        setRadiologistBoxesEnabled(false);
    } else {
        setRadiologistBoxesEnabled(true);
    }
    // The arguments go by position: section, search text, radiologist code, verified flag, patient
    // class. For all doctors, unverified, inpatients and SMITH, those after the section are SMITH,
    // an empty code, 0 and 1.
    const db::Rows rows = appDb().call(u"RADIOLOGY..spRadio_RequestMaster_New"_s,
                                       {gRevenueID,
                                        txtSearch->Text().trimmed(),
                                        txtRadsCode->Text(),
                                        chkVerified->Value() == forms::vbChecked ? u"1"_s : u"0"_s,
                                        patientClass()});
    // No rows were returned, so the headings are written by hand. The grid is cleared and set to
    // one row and six columns first, so that cells 0 to 5 exist.
    if (rows.isEmpty()) {
        grdTable->Clear();
        grdTable->setRows(1);
        grdTable->setCols(6);
        const QStringList headings = {QString(),
                                      u"Code"_s,
                                      u"Lastname"_s,
                                      u"Firstname"_s,
                                      u"Middlename"_s,
                                      u"Request Number"_s};
        for (int c = 0; c < 6; ++c) {
            grdTable->setTextMatrix(0, c, headings[c]);
        }
        setColumnWidths();
        return;
    }
    grdTable->setRedraw(false);
    grdTable->bind(rows);
    grdTable->setRedraw(true);
    // Double click and Enter in the grid also depend on this button, so the first list with rows
    // makes all three ways of picking work.
    cmdSelect->setEnabled(true);
    setColumnWidths();
}

void frmRequestMaster::txtSearch_KeyPress(int &KeyAscii)
{
    // Letters a to z are typed as capitals. Typing alone does not search here; Enter does, and is
    // swallowed by the zero.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
    } else if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        LoadPatientList();
    }
}

void frmRequestMaster::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    ModFunc::DownArrowIntoGrid(KeyCode, *grdTable, true);
}

void frmRequestMaster::chkVerified_Click()
{
    LoadPatientList();
}

void frmRequestMaster::patientClass_Click()
{
    LoadPatientList();
}

// ---- the radiologist filter

void frmRequestMaster::ChkAll_Click()
{
    if (ChkAll->Value() == forms::vbChecked) {
        txtRadsCode->setEnabled(false);
        txtRadsName->setEnabled(false);
        txtRadsCode->setText(QString());
        txtRadsName->setText(QString());
    } else {
        txtRadsCode->setEnabled(true);
        txtRadsName->setEnabled(true);
        // Unchecking the box proposes the logged-in user as the filter, if that user is found as a
        // radiologist.
        LoadLoggedInRadiologist();
    }
    // Needed for the paths that leave the code empty, because the code box runs the list only for
    // a code that is not empty.
    LoadPatientList();
}

void frmRequestMaster::LoadLoggedInRadiologist()
{
    const auto doctor = lookups::loggedInRadiologist(appDb(), gEmployeeCode);
    if (doctor) {
        const QString last = (*doctor)[u"LastName"_s].toText();
        const QString first = (*doctor)[u"FirstName"_s].toText();
        // A code that is not empty runs the list through txtRadsCode_Change at once, before the
        // name below is filled in.
        txtRadsCode->setText((*doctor)[u"DoctorID"_s].toText());
        // SMITH and JOHN give "SMITH, JOHN". The test keeps a lone comma out of the box when both
        // names are empty; with only one of them the comma stays.
        txtRadsName->setText(last.isEmpty() && first.isEmpty() ? QString()
                                                               : last + u", "_s + first);
        ChkAll->setValue(forms::vbUnchecked);
        return;
    }
    if (m_messageMode == 1) {
        forms::MsgBox(u"No Logged In Radiologist detected. Kindly select a Radiologist to "
                      u"further filter search"_s,
                      forms::vbInformation,
                      QString());
        txtRadsCode->setFocus();
    }
    // Without a radiologist the filter is empty although ChkAll stays unchecked, so the query goes
    // out with no code until the user gives one.
    txtRadsCode->setText(QString());
    txtRadsName->setText(QString());
    m_messageMode = 1;
}

void frmRequestMaster::cmdSearchRad_Click()
{
    SearchRadiologist(txtRadsName->Text().trimmed());
}

void frmRequestMaster::SearchRadiologistByCode()
{
    SearchRadiologist(txtRadsCode->Text().trimmed());
}

// The radiologist search hands back the chosen radiologist; this window writes
// the name and code boxes itself (the code's change runs the list).
void frmRequestMaster::SearchRadiologist(const QString &text)
{
    // The search window is made by its name, and its input and results go by property name, so
    // these strings have to match that window's own. The object is kept until the results have
    // been read.
    const auto search = forms::createWindow(u"frmSearchRadTechRMaster"_s);
    forms::setInput(*search, u"SearchText"_s, text);
    forms::showModal(*search);
    // Closing the search without a choice leaves both boxes and the list as they were.
    if (!forms::result(*search, u"Selected"_s).toBool()) {
        return;
    }
    // The name goes in before the code: an empty code makes the Change handler clear the name, and
    // a filled one runs the list with the name already showing.
    txtRadsName->setText(forms::result(*search, u"RadsName"_s).toString());
    txtRadsCode->setText(forms::result(*search, u"RadsCode"_s).toString());
}

void frmRequestMaster::txtRadsCode_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Enter opens the radiologist search with the typed code and Down moves to the list. Both keys
    // are zeroed so that the box does not act on them as well.
    if (KeyCode == forms::vbKeyReturn) {
        KeyCode = 0;
        SearchRadiologistByCode();
    } else if (KeyCode == forms::vbKeyDown) {
        KeyCode = 0;
        grdTable->setFocus();
    }
}

void frmRequestMaster::txtRadsCode_Change()
{
    // An empty code takes the name with it and does not query. Any other change does, so typing
    // 123 runs the list for 1, 12 and 123.
    if (txtRadsCode->Text().isEmpty()) {
        txtRadsName->setText(QString());
        return;
    }
    LoadPatientList();
}

// ---- picking

void frmRequestMaster::grdTable_DblClick()
{
    // A double click calls the handler directly, past the button, so the button's state has to be
    // tested here.
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void frmRequestMaster::grdTable_KeyPress(int &KeyAscii)
{
    if (lookups::enterSelects(KeyAscii, *cmdSelect)) {
        cmdSelect_Click();
    }
}

void frmRequestMaster::cmdSelect_Click()
{
    const int row = grdTable->Row();
    m_valid = true;
    // The result is column 1, the patient's code, while the request number comes from column 5.
    // Both positions follow the column order of the procedure's result.
    m_resultCode = lookups::cellText(*grdTable, row, 1);
    RequestMasterValues &v = kept();
    v.recordName = lookups::recordName(*grdTable, row);
    v.requestCode = lookups::cellText(*grdTable, row, 5).trimmed();
    // Taken from the filter box, not from the row, so it is empty when all doctors are listed.
    v.radCode = txtRadsCode->Text();
    unload();
}

void frmRequestMaster::cmdClose_Click()
{
    // Marks this showing as ended without a pick. The kept name, request and radiologist code are
    // not cleared and still belong to an earlier pick.
    m_valid = false;
    unload();
}

void frmRequestMaster::optDepartment_Click(int Index)
{
    // The button's Tag, not its index or caption, tells which department to choose. The list is
    // not run again from here.
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
}

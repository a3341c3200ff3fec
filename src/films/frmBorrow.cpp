// frmBorrow: the borrowing window.
#include "films/frmBorrow.h"

#include "data/InputHelpers.h"
#include "data/clsFunction.h"
#include "films/BorrowedFilms.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/clsRequestSearch.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kMark = u"\u2714"_s; // the mark picture of a marked folder row
const QString kHint
    = u"Press <F2> for list of doctors, <F3> for list of Torvik Users, or type name."_s;

// Locked unless told otherwise: the boxes that only display data take the default, and the boxes
// the user types in pass false for readOnly.
forms::TextBox *box(QWidget *parent, const QString &name, bool readOnly = true)
{
    auto *t = new forms::TextBox(parent);
    t->setObjectName(name);
    t->setLocked(readOnly);
    return t;
}

// The first row of the borrow and return frames: the code of who borrows or
// returns, with the look-up button beside it.
void addBorrowerCodeRow(QGroupBox *frame,
                        QFormLayout *form,
                        const QStyle *style,
                        forms::TextBox *&code,
                        const QString &codeName,
                        QPushButton *&search,
                        const QString &searchName)
{
    // code and search are references to the form's own pointers, so the widgets made here land in
    // its members, where the constructor later connects them.
    code = box(frame, codeName, false);
    search = new QPushButton(frame);
    search->setObjectName(searchName);
    search->setIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *row = new QHBoxLayout;
    row->addWidget(code);
    row->addWidget(search);
    form->addRow(QString(), row);
}

} // namespace

frmBorrow::frmBorrow(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmBorrow"_s);
    setCaption(u"Borrowed Films"_s);
    // The layout has to be built before any on() call below, because those calls take the widget
    // pointers that buildLayout fills in.
    buildLayout();
    on(chkAll, &forms::CheckBox::Click, &frmBorrow::chkAll_Click);
    on(grdExams, &forms::FlexGrid::Click, &frmBorrow::grdExams_Click);
    // Both name boxes share these two handlers, which only show and clear the key hint in the
    // status bar; their KeyDown handlers differ and are connected separately.
    for (auto *name : {txtBorrowedBy, txtReturnedBy}) {
        on(name, &forms::TextBox::GotFocus, &frmBorrow::nameBox_GotFocus);
        on(name, &forms::TextBox::LostFocus, &frmBorrow::nameBox_LostFocus);
    }
    on(txtBorrowedBy, &forms::TextBox::KeyDown, &frmBorrow::txtBorrowedBy_KeyDown);
    on(txtReturnedBy, &forms::TextBox::KeyDown, &frmBorrow::txtReturnedBy_KeyDown);
    on(txtBorrowerCode, &forms::TextBox::KeyPress, &frmBorrow::txtBorrowerCode_KeyPress);
    on(txtReturnedByCode, &forms::TextBox::KeyPress, &frmBorrow::txtReturnedByCode_KeyPress);
    on(cmdSearchA, &QPushButton::clicked, &frmBorrow::cmdSearchA_Click);
    on(cmdSearchB, &QPushButton::clicked, &frmBorrow::cmdSearchB_Click);
    on(cmdSave, &QPushButton::clicked, &frmBorrow::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &frmBorrow::cmdClose_Click);
}

// Layout

void frmBorrow::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        forms::headingBand(this, Labe6, u"Borrowed Films"_s, false, u"Shape2"_s, u"Labe6"_s));
    layout->addWidget(buildPatientFrame());
    auto *entry = new QHBoxLayout;
    entry->addWidget(buildBorrowFrame());
    entry->addWidget(buildReturnFrame());
    layout->addLayout(entry);
    layout->addWidget(buildExamsFrame());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(u"&Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    sbar = new QStatusBar(this);
    sbar->setObjectName(u"sbar"_s);
    layout->addWidget(sbar);
}

// Every box in this frame is locked: loadHeader fills them from the request and patient records.
// Two are also read back at the save, txtRequestNum as the request number and txtIDNum as the last
// argument of SaveBorrowedFilm, so they are more than display.
QGroupBox *frmBorrow::buildPatientFrame()
{
    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    txtIDNum = box(frame, u"txtIDNum"_s);
    txtFileNum = box(frame, u"txtFileNum"_s);
    // Only a stem; Form_Load puts the section's name in front of it, so for CTSCAN the label reads
    // "CTSCAN Num.".
    lblFileNum = new QLabel(u" Num."_s, frame);
    lblFileNum->setObjectName(u"lblFileNum"_s);
    txtName = box(frame, u"txtName"_s);
    txtAge = box(frame, u"txtAge"_s);
    txtSex = box(frame, u"txtSex"_s);
    txtBirthDate = box(frame, u"txtBirthDate"_s);
    txtExam = box(frame, u"txtExam"_s);
    txtRequestDate = box(frame, u"txtRequestDate"_s);
    txtRequestTime = box(frame, u"txtRequestTime"_s);
    txtRequestNum = box(frame, u"txtRequestNum"_s);
    // clang-format off
    grid->addWidget(new QLabel(u"Admission #:"_s, frame), 0, 0); grid->addWidget(txtIDNum, 0, 1);
    grid->addWidget(lblFileNum, 0, 2);                           grid->addWidget(txtFileNum, 0, 3);
    grid->addWidget(new QLabel(u"Name :"_s, frame), 1, 0);       grid->addWidget(txtName, 1, 1, 1, 3);
    grid->addWidget(new QLabel(u"Age:"_s, frame), 2, 0);         grid->addWidget(txtAge, 2, 1);
    grid->addWidget(new QLabel(u"Sex:"_s, frame), 2, 2);         grid->addWidget(txtSex, 2, 3);
    grid->addWidget(new QLabel(u"Birth Date:"_s, frame), 3, 0);  grid->addWidget(txtBirthDate, 3, 1);
    grid->addWidget(new QLabel(u"Exam Name:"_s, frame), 4, 0);   grid->addWidget(txtExam, 4, 1, 1, 3);
    grid->addWidget(new QLabel(u"Request Date:"_s, frame), 5, 0); grid->addWidget(txtRequestDate, 5, 1);
    grid->addWidget(new QLabel(u"Time:"_s, frame), 5, 2);        grid->addWidget(txtRequestTime, 5, 3);
    grid->addWidget(new QLabel(u"Trans #:"_s, frame), 6, 0);     grid->addWidget(txtRequestNum, 6, 1);
    // clang-format on
    return frame;
}

QGroupBox *frmBorrow::buildBorrowFrame()
{
    fraBorrow = new QGroupBox(u"Borrow"_s, this);
    fraBorrow->setObjectName(u"fraBorrow"_s);
    auto *form = new QFormLayout(fraBorrow);
    addBorrowerCodeRow(fraBorrow,
                       form,
                       style(),
                       txtBorrowerCode,
                       u"txtBorrowerCode"_s,
                       cmdSearchA,
                       u"cmdSearchA"_s);
    txtBorrowedBy = box(fraBorrow, u"txtBorrowedBy"_s, false);
    txtLocation = box(fraBorrow, u"txtLocation"_s, false);
    // Date and time stay locked. Form_Load fills them with the server's clock for a new lending or
    // with the stored moment for an open one, and cmdSave_Click does not pass them on.
    txtBorrowedDate = box(fraBorrow, u"txtBorrowedDate"_s);
    txtBorrowedTime = box(fraBorrow, u"txtBorrowedTime"_s);
    form->addRow(u"Borrowed by:"_s, txtBorrowedBy);
    form->addRow(u"Ward/ OPD :"_s, txtLocation);
    form->addRow(u"Date:"_s, txtBorrowedDate);
    form->addRow(u"Time:"_s, txtBorrowedTime);
    return fraBorrow;
}

QGroupBox *frmBorrow::buildReturnFrame()
{
    fraReturn = new QGroupBox(u"Return"_s, this);
    fraReturn->setObjectName(u"fraReturn"_s);
    auto *form = new QFormLayout(fraReturn);
    addBorrowerCodeRow(fraReturn,
                       form,
                       style(),
                       txtReturnedByCode,
                       u"txtReturnedByCode"_s,
                       cmdSearchB,
                       u"cmdSearchB"_s);
    txtReturnedBy = box(fraReturn, u"txtReturnedBy"_s, false);
    // Filled only when an open borrowing turns the window to returning; for a new lending both
    // stay blank and the whole frame is disabled.
    txtReturnDate = box(fraReturn, u"txtReturnDate"_s);
    txtReturnTime = box(fraReturn, u"txtReturnTime"_s);
    form->addRow(u" Returned by:"_s, txtReturnedBy);
    form->addRow(u"Date:"_s, txtReturnDate);
    form->addRow(u"Time:"_s, txtReturnTime);
    return fraReturn;
}

QGroupBox *frmBorrow::buildExamsFrame()
{
    auto *frame = new QGroupBox(u"Patients Exams"_s, this);
    auto *column = new QVBoxLayout(frame);
    chkAll = new forms::CheckBox(u"Borrow by Folder"_s, frame);
    chkAll->setObjectName(u"chkAll"_s);
    column->addWidget(chkAll);
    grdExams = new forms::FlexGrid(frame);
    grdExams->setObjectName(u"grdExams"_s);
    column->addWidget(grdExams);
    return frame;
}

// Opening

void frmBorrow::Form_Load()
{
    // These five are the boxes of the window that accept typing, each paired with its column in
    // the borrowed films table. A new entry box stored there belongs in this list too.
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            u"tbRadioBorrowedFilms"_s,
                            {{txtBorrowerCode, u"BorrowerCode"_s},
                             {txtBorrowedBy, u"BorrowedBy"_s},
                             {txtLocation, u"Location"_s},
                             {txtReturnedByCode, u"ReturnedByCode"_s},
                             {txtReturnedBy, u"ReturnedBy"_s}});
    // The window starts as a lending with Save off. Only the look-ups below can switch it to
    // returning or enable Save, so a load that stops halfway cannot leave Save enabled.
    m_returnMode = false;
    m_requestFound = false;
    cmdSave->setEnabled(false);
    // One reading of the server's clock serves both the date and the time shown, so the pair
    // cannot straddle midnight.
    const QDateTime now = appDb().serverDateTime();
    lblFileNum->setText(gSectionForm + u" Num."_s);
    FormatExamGrid();
    // A failing look-up shows its message and leaves the window open with
    // Save withheld, rather than closing it or lending against nothing.
    const bool loaded = runHandler([&] {
        // The order matters: loadHeader decides m_requestFound, and LoadFolderExams must have
        // filled the grid before ShowFolderMarks looks at its mark column.
        loadHeader(now);
        LoadFolderExams();
        // Read before the borrowing is shown: another desk's lending or
        // return in between is found at this one's save.
        m_loaded = films::LoadedBorrowing(appDb(), gRevenueID, RequestNum);
        const auto open = films::LoadBorrowedFilm(appDb(), gRevenueID, RequestNum);
        // A borrowing still on record makes this a return. The flag then decides which box gets
        // the first focus, which fields are saved and which message confirms the save.
        m_returnMode = open.has_value();
        const QString date = now.toString(u"MM/dd/yyyy"_s);
        const QString time = now.toString(u"hh:mm AP"_s);
        if (!open) {
            txtBorrowedDate->setText(date);
            txtBorrowedTime->setText(time);
            fraReturn->setEnabled(false);
        } else {
            const db::Row &b = *open;
            // Backticks in the stored text are shown as apostrophes, so O`BRIEN reads O'BRIEN.
            txtBorrowedBy->setText(b[u"BorrowedBy"_s].toText().replace(u'`', u'\''));
            txtLocation->setText(b[u"Location"_s].toText().replace(u'`', u'\''));
            const QDateTime lent = b[u"BorrowedDate"_s].toDateTime();
            // A stored date that is null or unreadable leaves both boxes blank instead of showing
            // a made-up moment.
            txtBorrowedDate->setText(lent.isValid() ? lent.toString(u"MM/dd/yyyy"_s) : QString());
            txtBorrowedTime->setText(lent.isValid() ? lent.toString(u"hh:mm AP"_s) : QString());
            // The flag is compared as text, so both "1" and "true" in any letter case tick the
            // box; anything else, including an empty value, leaves it as it is.
            const QString byFolder = b[u"byfolder"_s].toText();
            if (byFolder == u"1"_s || byFolder.compare(u"true"_s, Qt::CaseInsensitive) == 0) {
                chkAll->setValue(forms::vbChecked);
            }
            // Must follow the setting of chkAll, since the marks are shown or cleared according to
            // that box.
            ShowFolderMarks();
            txtReturnDate->setText(date);
            txtReturnTime->setText(time);
            // Only one side can be filled in at a time: lending disables the return frame,
            // returning disables this one, which still shows who holds the film.
            fraBorrow->setEnabled(false);
        }
        // Sets the section for the employee list that F3 opens in the name boxes. The helper may
        // be absent, and pickName makes the same check before using it.
        if (gDirodovSearch) {
            gDirodovSearch->RevenueID = gRevenueID;
        }
    });
    // Without the request found there is nothing to lend or return.
    cmdSave->setEnabled(loaded && m_requestFound);
    note(u"Open Borrowed Films; "_s);
    // Armed last, so that the next Form_Activate places the focus once m_returnMode is settled.
    m_firstActivation = true;
}

void frmBorrow::loadHeader(const QDateTime & /*now*/)
{
    clsRequestSearch request;
    request.setRevenueID(gRevenueID);
    // Leaving here keeps m_requestFound false, and with it Save disabled at the end of Form_Load;
    // the frame stays empty.
    if (!request.Validate(RequestNum)) {
        return;
    }
    // Validate succeeding is not enough by itself: the request must also carry a number before
    // Save may be enabled.
    m_requestFound = !request.RequestNum().isEmpty();
    clsPatientInfo patient;
    // A patient who is not found leaves name, age, sex, birth date and file number blank, but the
    // request's own fields below are still filled and the film can still be lent or returned.
    if (patient.Search(request.HospNum(), QString(), QString(), QString())) {
        txtName->setText(patient.LastName() + u", "_s + patient.FirstName() + u" "_s
                         + patient.MiddleName());
        txtAge->setText(patient.Age());
        txtBirthDate->setText(patient.BirthDate());
        txtSex->setText(patient.Sex());
        // A patient has a separate file number in each section, and gSectionForm picks one: "MRI"
        // shows MRINum. A section that is not in the table gives an empty text, not an error. A
        // new section needs its entry here, spelled exactly as gSectionForm holds it.
        const QHash<QString, QString> files{{u"XRAY"_s, patient.XRayNum()},
                                            {u"CTSCAN"_s, patient.CTNum()},
                                            {u"ULTRA"_s, patient.UltraNum()},
                                            {u"MRI"_s, patient.MRINum()},
                                            {u"MAMMO"_s, patient.MAMMONum()},
                                            {u"OBULTRA"_s, patient.OBNum()},
                                            {u"NUCLEAR"_s, patient.NucNum()}};
        txtFileNum->setText(files.value(gSectionForm));
    }
    txtIDNum->setText(request.IdNum());
    txtExam->setText(request.Exam());
    txtRequestDate->setText(request.TransDate());
    txtRequestTime->setText(request.TransTime());
    txtRequestNum->setText(RequestNum);
}

// Sets the focus on the first activation only. Later activations return early, so the cursor stays
// where the user left it.
void frmBorrow::Form_Activate()
{
    if (!m_firstActivation) {
        return;
    }
    m_firstActivation = false;
    (m_returnMode ? txtReturnedBy : txtBorrowedBy)->setFocus();
}

// The folder grid and its marks

void frmBorrow::LoadFolderExams()
{
    const db::Rows rows = films::GetExamsPerFolder(appDb(), RequestNum, gRevenueID);
    // Without rows the grid keeps the empty layout that Form_Load gave it.
    if (rows.isEmpty()) {
        return;
    }
    grdExams->Clear();
    FormatExamGrid();
    grdExams->bind(rows);
    // Applied again after binding, so that the hidden columns are back at width zero and the mark
    // column exists whatever bind did to the columns.
    FormatExamGrid();
}

// Gives the grid the columns the rest of the form relies on: 0 shows the tick, 1 holds the request
// number read at the save, and 6 holds the "Y" of a marked row. Columns 1, 2 and 6 have width
// zero, so they are hidden but still readable. The column count is raised to seven when lower and
// never reduced.
void frmBorrow::FormatExamGrid()
{
    grdExams->setFixedCols(1);
    if (grdExams->Cols() < 7) {
        grdExams->setCols(7);
    }
    const int widths[] = {500, 0, 0, 3000, 2000, 3000, 0};
    for (int c = 0; c < 7; ++c) {
        grdExams->setColWidth(c, widths[c]);
    }
}

// Writes the hidden flag and the visible tick together. The save reads only column 6 and the user
// sees only column 0, so marks should be changed through here to keep the two in step.
void frmBorrow::markRow(int row, bool marked)
{
    grdExams->setTextMatrix(row, 6, marked ? u"Y"_s : QString());
    grdExams->setTextMatrix(row, 0, marked ? kMark : QString());
}

void frmBorrow::MarkAllExams()
{
    const bool all = chkAll->Value() == forms::vbChecked;
    // Starts at 1 because row 0 is the heading; a grid with nothing but the heading is left alone.
    for (int r = 1; r < grdExams->Rows(); ++r) {
        markRow(r, all);
    }
}

// Shows the marks that came with the bound rows, where MarkAllExams would overwrite them. With the
// box ticked, rows holding "", "Y", "Y" get a tick on the second and third only; with it clear,
// every row loses its mark.
void frmBorrow::ShowFolderMarks()
{
    const bool all = chkAll->Value() == forms::vbChecked;
    for (int r = 1; r < grdExams->Rows(); ++r) {
        markRow(r, all && grdExams->TextMatrix(r, 6) == u"Y"_s);
    }
}

void frmBorrow::chkAll_Click()
{
    MarkAllExams();
}

// Clicking a marked row clears that row alone, while clicking an unmarked one marks it and clears
// all others. With rows 1 to 4 marked, a click on row 2 leaves 1, 3 and 4; a second click on row 2
// leaves only row 2.
void frmBorrow::grdExams_Click()
{
    const int clicked = grdExams->Row();
    if (clicked < 1) {
        return;
    }
    if (grdExams->TextMatrix(clicked, 6) == u"Y"_s) {
        markRow(clicked, false);
        return;
    }
    for (int r = 1; r < grdExams->Rows(); ++r) {
        markRow(r, r == clicked);
    }
}

// Borrower and returner

void frmBorrow::nameBox_GotFocus()
{
    sbar->showMessage(kHint);
}

void frmBorrow::nameBox_LostFocus()
{
    sbar->clearMessage();
}

// Handles the two look-up keys of a name box and returns true only when a name was picked and
// written as "LAST, FIRST MIDDLE". Another key, a missing helper object or a list closed without a
// choice returns false and leaves the typed text alone.
bool frmBorrow::pickName(forms::TextBox *target, int KeyCode)
{
    // The function keys have consecutive codes, so vbKeyF1 + 1 is F2 and, further down, vbKeyF1 +
    // 2 is F3, as the status bar hint says.
    if (KeyCode == forms::vbKeyF1 + 1 && gCodeSearch) {
        gCodeSearch->SearchMode = true;
        QString criteria;
        if (gCodeSearch->SearchListing(criteria, 1)) {
            const auto &d = gCodeSearch->DoctorRecord;
            target->setText(d.LastName + u", "_s + d.FirstName + u" "_s + d.MiddleName);
            return true;
        }
    } else if (KeyCode == forms::vbKeyF1 + 2 && gDirodovSearch) {
        if (gDirodovSearch->SearchListing(QString(), 203, true)) {
            const auto &e = gDirodovSearch->Employee;
            target->setText(e.LastName + u", "_s + e.FirstName + u" "_s + e.MiddleName);
            return true;
        }
    }
    return false;
}

void frmBorrow::txtBorrowedBy_KeyDown(int &KeyCode, int /*Shift*/)
{
    // pickName runs first for every key. The focus moves on after a successful pick or a plain
    // Enter; a look-up that yields nothing keeps it in the name box.
    if (pickName(txtBorrowedBy, KeyCode) || KeyCode == forms::vbKeyReturn) {
        txtLocation->setFocus();
    }
}

void frmBorrow::txtReturnedBy_KeyDown(int &KeyCode, int /*Shift*/)
{
    // The result is ignored because no further entry box follows this one in the return frame.
    pickName(txtReturnedBy, KeyCode);
}

void frmBorrow::txtBorrowerCode_KeyPress(int &KeyAscii)
{
    // "0" stands for a borrower without a doctor code, whose name is typed.
    if (KeyAscii == forms::vbKeyReturn && txtBorrowerCode->text() == u"0"_s) {
        // The name box is enabled and unlocked before it takes the focus, as a disabled widget
        // cannot receive it. The comparison is exact, so "00" does not count as "0".
        txtBorrowedBy->setEnabled(true);
        txtBorrowedBy->setLocked(false);
        txtBorrowedBy->setFocus();
    }
}

void frmBorrow::txtReturnedByCode_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        LookUpReturner(txtReturnedByCode->text());
    }
}

void frmBorrow::cmdSearchA_Click()
{
    // Any false result ends in this message, including the case where the code search helper does
    // not exist. The return side calls its look-up without reporting a failure.
    if (!LookUpBorrower(txtBorrowerCode->text().trimmed())) {
        forms::MsgBox(u"Invalid Code."_s, forms::vbExclamation);
    }
}

void frmBorrow::cmdSearchB_Click()
{
    LookUpReturner(txtReturnedByCode->text());
}

namespace {

// Shared by the borrow and return sides, which differ only in the two boxes they pass. Both boxes
// are written together after a successful search, or neither is touched.
bool lookUpDoctor(const QString &code, forms::TextBox *codeBox, forms::TextBox *nameBox)
{
    if (!gCodeSearch) {
        return false;
    }
    gCodeSearch->SearchMode = true;
    // SearchListing is given a local copy, so the caller's constant text cannot be altered by the
    // search.
    QString criteria = code;
    if (!gCodeSearch->SearchListing(criteria, 1)) {
        return false;
    }
    const auto &d = gCodeSearch->DoctorRecord;
    // The code from the doctor's record replaces what was typed, so the save takes the record's
    // code. The name is written as "DR. LAST, FIRST", unlike pickName, which adds the middle name
    // and no title.
    codeBox->setText(d.ResultCode);
    nameBox->setText(u"DR. "_s + d.LastName + u", "_s + d.FirstName);
    return true;
}

} // namespace

bool frmBorrow::LookUpBorrower(const QString &code)
{
    return lookUpDoctor(code, txtBorrowerCode, txtBorrowedBy);
}

bool frmBorrow::LookUpReturner(const QString &code)
{
    return lookUpDoctor(code, txtReturnedByCode, txtReturnedBy);
}

// Save and closing

void frmBorrow::cmdSave_Click()
{
    films::BorrowSave save;
    save.returning = m_returnMode;
    save.folderFlag = chkAll->Value() == forms::vbChecked ? u"1"_s : u"0"_s;
    save.requestNum = txtRequestNum->text().trimmed();
    // Asked before anything is written. When approval is not given, the window stays open with its
    // entries as they were.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // Row marks count only while the folder box is ticked. Marked rows 101, 102 and 105 give the
    // folder list "101|102|105"; with no row marked the list is empty and the number from
    // txtRequestNum stands.
    if (chkAll->Value() == forms::vbChecked) {
        QStringList folder;
        for (int r = 1; r < grdExams->Rows(); ++r) {
            if (grdExams->TextMatrix(r, 6).trimmed() == u"Y"_s) {
                save.requestNum = grdExams->TextMatrix(r, 1).trimmed();
                folder << save.requestNum;
            }
        }
        save.folderList = folder.join(u'|');
    }
    save.revenueID = gRevenueID;
    save.employee = ModFunc::ActingEmployeeCode();
    // The mode fixed in Form_Load picks the frame to read. A return has no location box, so
    // save.location keeps its default there.
    if (m_returnMode) {
        save.name = txtReturnedBy->text();
        save.doctorCode = txtReturnedByCode->text();
    } else {
        save.name = txtBorrowedBy->text();
        save.location = txtLocation->text();
        save.doctorCode = txtBorrowerCode->text();
    }
    // m_loaded is the state read in Form_Load, handed on so that the save can compare it with the
    // record as it stands now. Should the save throw, the message, the log entry and the closing
    // below are not reached.
    films::SaveBorrowedFilm(appDb(), save, m_loaded, gSectionForm, txtIDNum->text());
    forms::MsgBox(m_returnMode ? u"SAVING RETURNED FILM COMPLETED."_s
                               : u"SAVING BORROWED FILM COMPLETED."_s,
                  forms::vbInformation);
    note(u"Click Save; "_s);
    // Comes last, after everything that still needs the form and its boxes.
    unload();
}

void frmBorrow::cmdClose_Click()
{
    note(u"Exit Borrowed Films; "_s);
    unload();
}

// Leaves Cancel untouched, so this handler does not hold the window open.
void frmBorrow::Form_Unload(int & /*Cancel*/)
{
    note(u"Exit Borrowed Films; "_s);
}

void frmBorrow::note(const QString &text)
{
    // Log entries go under gEmployeeCode, whereas the saved borrowing takes its employee from
    // ModFunc::ActingEmployeeCode().
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

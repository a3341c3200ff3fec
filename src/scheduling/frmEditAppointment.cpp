// frmEditAppointment: the list of appointments.
#include "scheduling/frmEditAppointment.h"

#include "data/ActivityLog.h"
#include "data/StoredText.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "scheduling/SchedulingData.h"
#include "scheduling/SchedulingValues.h"
#include "scheduling/frmAppointment.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Lists appointments, either those of the current section or those found by patient name, and lets
// the selected one be marked present, revoked or opened for editing. gAppointmentMode picks the
// loader on opening; both loaders lay out the columns and hand their rows to fillList, so the
// later steps find the same cell positions whichever ran. The actions take the appointment number
// from the first cell of the selected row and pass it to SchedulingData, which reports whether the
// change took effect. The buttons follow the selection through selectionChanged, so it has to run
// after the rows are replaced.
const QString kEditAppointmentTitle = u"Message Alert"_s;
const QString kListDateForm = u"MM/dd/yyyy"_s;
const QString kNoLongerBooked = u"The appointment is no longer booked; nothing was changed."_s;

void noteEdit(const QString &text)
{
    ActivityLog::Update_LogFile(gEmployeeCode, text);
}

// What a cell of the list sorts by: a date or a time by its value (01/09/2027
// after 03/10/2026, 9:30 AM before 10:00 AM), an appointment number as a
// number, any other cell (and one that reads as none of these) as shown, after
// those that do.
QString editAppointmentSortKey(int column, const QString &text)
{
    const QString t = text.trimmed();
    if (column == 0) {
        bool isNumber = false;
        const qlonglong n = t.toLongLong(&isNumber);
        if (isNumber && n >= 0) {
            // Padding makes text order equal number order: "7" and "12" become 19 zeros and a 7,
            // and 18 zeros and a 12, so 7 comes first. A qlonglong has at most 19 digits, so 20
            // places are enough for the largest number.
            return QString::number(n).rightJustified(20, u'0');
        }
    } else if (column == 4) {
        const QDate date = QDate::fromString(t, kListDateForm);
        if (date.isValid()) {
            return date.toString(Qt::ISODate);
        }
    } else if (column == 5) {
        // The forms are tried in turn and the first that reads wins. "9:30 am" is capitalized and
        // gives "09:30", "2:15 PM" gives "14:15", and a time without AM or PM, such as "14:15", is
        // read by the 24-hour forms.
        for (const QString &form : {u"h:mm AP"_s, u"hh:mm AP"_s, u"H:mm"_s, u"HH:mm"_s}) {
            const QTime time = QTime::fromString(t.toUpper(), form);
            if (time.isValid()) {
                return time.toString(u"HH:mm"_s);
            }
        }
    } else {
        // Names, procedures and the other text columns compare as they stand, untrimmed and by
        // character code, so capitals come before small letters.
        return text;
    }
    // In character order '~' follows every digit, so "~TBA" lands behind "14:15". An empty cell
    // gives a bare "~" and leads this group.
    return u'~' + text;
}

} // namespace

frmEditAppointment::frmEditAppointment(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmEditAppointment"_s);
    setCaption(u" List"_s);
    // The widgets have to exist before the connections below, since their pointers are null until
    // buildLayout has run.
    buildLayout();
    on(Command1, &QPushButton::clicked, &frmEditAppointment::Command1_Click);
    on(lstAppointment, &forms::ListView::ItemClick, &frmEditAppointment::lstAppointment_ItemClick);
    on(lstAppointment,
       &forms::ListView::ColumnClick,
       &frmEditAppointment::lstAppointment_ColumnClick);
    on(cmdPresent, &QPushButton::clicked, &frmEditAppointment::cmdPresent_Click);
    on(cmdRevoke, &QPushButton::clicked, &frmEditAppointment::cmdRevoke_Click);
    on(cmdEdit, &QPushButton::clicked, &frmEditAppointment::cmdEdit_Click);
    on(cmdCancel, &QPushButton::clicked, &frmEditAppointment::cmdCancel_Click);
}

void frmEditAppointment::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    Shape2 = forms::headingBand(this, Label6, u"List of Appointment"_s);
    layout->addWidget(Shape2);

    auto *search = new QHBoxLayout;
    txtName = new forms::TextBox(this);
    txtName->setObjectName(u"txtName"_s);
    Command1 = new QPushButton(u"Search"_s, this);
    Command1->setObjectName(u"Command1"_s);
    search->addWidget(new QLabel(u"Patient Name"_s, this));
    search->addWidget(txtName, 1);
    search->addWidget(Command1);
    layout->addLayout(search);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *listLayout = new QVBoxLayout(Frame1);
    lstAppointment = new forms::ListView(Frame1);
    lstAppointment->setObjectName(u"lstAppointment"_s);
    listLayout->addWidget(lstAppointment);
    layout->addWidget(Frame1, 1);

    auto *buttons = new QHBoxLayout;
    cmdEdit = new QPushButton(u"Edit"_s, this);
    cmdEdit->setObjectName(u"cmdEdit"_s);
    cmdPresent = new QPushButton(u"Present"_s, this);
    cmdPresent->setObjectName(u"cmdPresent"_s);
    cmdPresent->hide();
    cmdRevoke = new QPushButton(u"Revoke"_s, this);
    cmdRevoke->setObjectName(u"cmdRevoke"_s);
    cmdCancel = new QPushButton(u"Cancel"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    buttons->addStretch();
    for (QPushButton *b : {cmdEdit, cmdPresent, cmdRevoke, cmdCancel}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(14000, this), forms::twipsToPixels(6000, this));
}

// Loading

void frmEditAppointment::Form_Load()
{
    // A mode other than these two loads nothing and leaves the list without columns.
    if (gAppointmentMode == u"EDIT"_s) {
        Init_Grid();
    } else if (gAppointmentMode == u"SHOW"_s) {
        Get_Appointment();
    }
    // Both loaders have already done this through fillList; the call here also turns the buttons
    // off when neither of them ran.
    selectionChanged();
    noteEdit(u"Open List of Appointment Form"_s);
}

void frmEditAppointment::Form_Unload(int & /*Cancel*/)
{
    noteEdit(u"Exit List of Appointment Form"_s);
}

// The list's eight columns; the last one names the recorder in EDIT mode only.
void frmEditAppointment::layOutColumns(const QString &lastHeader, int lastWidth)
{
    // Each reload lays the columns out again, so the old ones go first; otherwise every search
    // would append another eight.
    lstAppointment->clearColumns();
    // A column's place in this list is a contract: the sort key treats 0 as a number, 4 as a date
    // and 5 as a time, while fillList and cmdEdit_Click address cells by the same positions.
    for (const auto &[header, width] : {std::pair(u"PatientNo."_s, 1000),
                                        std::pair(u"PatientName"_s, 2500),
                                        std::pair(u"Procedure"_s, 2500),
                                        std::pair(u"Doctor"_s, 2500),
                                        std::pair(u"SchedDate"_s, 1500),
                                        std::pair(u"SchedTime"_s, 1500),
                                        std::pair(u"ContactNo."_s, 1500),
                                        std::pair(lastHeader, lastWidth)}) {
        lstAppointment->addColumn(header, width);
    }
}

// Searches with whatever txtName holds at this moment, within the section gRevenueID. This query
// names its date field differently from the one in Get_Appointment, which is why fillList is told
// the field.
void frmEditAppointment::Init_Grid()
{
    layOutColumns(u"Register By"_s, 2000);
    fillList(SchedulingData::searchAppointments(appDb(), txtName->text(), gRevenueID),
             u"AppointmentDate"_s,
             true);
}

void frmEditAppointment::Get_Appointment()
{
    // The last column keeps its place under an empty heading, and fillList leaves its cells unset,
    // so columns 0 to 6 mean the same in both modes.
    layOutColumns(QString(), 1440);
    fillList(SchedulingData::sectionAppointments(appDb(), gRevenueID), u"AppDate"_s, false);
}

void frmEditAppointment::fillList(const db::Rows &rows, const QString &dateField, bool withRecorder)
{
    lstAppointment->Clear();
    for (const db::Row &row : rows) {
        const int i = lstAppointment->Add(row[u"PatientNo"_s].toText());
        lstAppointment->setSubItem(i, 1, row[u"PatientName"_s].toText());
        lstAppointment->setSubItem(i, 2, row[u"Procedure"_s].toText());
        lstAppointment->setSubItem(i, 3, row[u"Doctor"_s].toText());
        const QDate date = row[dateField].toDateTime().date();
        // A missing or unreadable date becomes an empty cell, which cmdEdit_Click later reads back
        // as an invalid date and does not put in the picker.
        lstAppointment->setSubItem(i, 4, date.isValid() ? date.toString(kListDateForm) : QString());
        lstAppointment->setSubItem(i, 5, row[u"Time"_s].toText());
        lstAppointment->setSubItem(i, 6, row[u"ContactNo"_s].toText());
        if (withRecorder) {
            lstAppointment->setSubItem(i, 7, row[u"Recordedby"_s].toText());
        }
    }
    // The rows are new, so buttons switched on for a row of the old list must be judged again.
    selectionChanged();
}

void frmEditAppointment::Command1_Click()
{
    // The search runs in either mode and brings the recorder column with it. gAppointmentMode
    // itself does not change, so in SHOW mode noLongerBooked still goes back to the section's
    // list.
    Init_Grid();
}

// Selection and sorting

// Present, Revoke and Edit act on the selected row: off while there is none.
void frmEditAppointment::selectionChanged()
{
    // List rows count from 1 here; zero or less means that no row is selected.
    const bool selected = lstAppointment->SelectedIndex() > 0;
    for (QPushButton *b : {cmdPresent, cmdRevoke, cmdEdit}) {
        b->setEnabled(selected);
    }
}

void frmEditAppointment::lstAppointment_ItemClick(int /*Index*/)
{
    selectionChanged();
}

QString frmEditAppointment::selectedNumber() const
{
    const int index = lstAppointment->SelectedIndex();
    return index > 0 ? lstAppointment->ItemText(index) : QString();
}

void frmEditAppointment::lstAppointment_ColumnClick(int ColumnIndex)
{
    // The signal counts columns from 1, while the tree widget's cells and header count from 0.
    m_sortColumn = ColumnIndex - 1;
    // The direction flips at each heading click, whichever column is clicked. The member starts as
    // descending, so the first click sorts ascending.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The rows move whole, each keeping its cells and the selection its own.
    QTreeWidgetItem *selected = lstAppointment->currentItem();
    QList<QTreeWidgetItem *> rows;
    // takeTopLevelItem hands the item over to the caller and moves the rest up, so taking index 0
    // until none is left empties the list in order. The items belong to nobody until
    // addTopLevelItems gives them back.
    while (lstAppointment->topLevelItemCount() > 0) {
        rows.append(lstAppointment->takeTopLevelItem(0));
    }
    const int column = m_sortColumn;
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    // Descending order swaps the operands instead of negating the result: two equal keys then
    // compare false both ways, as the sort requires, and stable_sort keeps such rows in their
    // previous order.
    std::stable_sort(rows.begin(), rows.end(), [column, ascending](auto *a, auto *b) {
        const QString ka = editAppointmentSortKey(column, a->text(column));
        const QString kb = editAppointmentSortKey(column, b->text(column));
        return ascending ? ka < kb : kb < ka;
    });
    lstAppointment->addTopLevelItems(rows);
    lstAppointment->header()->setSortIndicator(m_sortColumn, m_sortOrder);
    // Taking the rows out disturbs the current item, so it is set again by pointer; this works
    // because the same items were put back.
    if (selected) {
        lstAppointment->setCurrentItem(selected);
    }
}

// The actions

// The selected appointment's number once the user confirmed the question with
// OK; empty when there is no selection or the answer was Cancel.
QString frmEditAppointment::confirmedNumber(const QString &question) const
{
    const QString number = selectedNumber();
    // The selection is tested first, so without a row the question is not asked.
    if (number.isEmpty()
        || forms::MsgBox(question, forms::vbOKCancel | forms::vbCritical, kEditAppointmentTitle)
               != forms::vbOK) {
        return {};
    }
    return number;
}

void frmEditAppointment::cmdPresent_Click()
{
    const QString number = confirmedNumber(u"Are you sure this Patient is present?"_s);
    if (number.isEmpty()) {
        return;
    }
    // False means that no booked appointment was changed. The window then stays open with a fresh
    // list; only a successful change closes it.
    if (!SchedulingData::setAppointmentStatus(appDb(), u"P"_s, number)) {
        noLongerBooked();
        return;
    }
    noteEdit(u"Click Present; "_s);
    unload();
}

void frmEditAppointment::cmdRevoke_Click()
{
    const QString number = confirmedNumber(u"Are you sure you want to revoke appointment?"_s);
    if (number.isEmpty()) {
        return;
    }
    // The administrator check is asked for only while gLoginID is set, and it comes after the
    // user's own confirmation. A refusal ends here, before anything is written.
    if (gLoginID && !ModFunc::VerifyAdministrator()) {
        return;
    }
    if (SchedulingData::setAppointmentStatus(appDb(), u"R"_s, number)) {
        forms::MsgBox(
            u"Appointment has been revoked."_s, forms::vbInformation, kEditAppointmentTitle);
    } else {
        forms::MsgBox(kNoLongerBooked, forms::vbInformation, kEditAppointmentTitle);
    }
    Init_Grid();
    noteEdit(u"Click Revoke; "_s);
}

// Another desk marked the appointment meanwhile: said, and the list shows
// what is still booked.
void frmEditAppointment::noLongerBooked()
{
    forms::MsgBox(kNoLongerBooked, forms::vbInformation, kEditAppointmentTitle);
    if (gAppointmentMode == u"SHOW"_s) {
        Get_Appointment();
    } else {
        Init_Grid();
    }
}

void frmEditAppointment::cmdEdit_Click()
{
    const int index = lstAppointment->SelectedIndex();
    if (index <= 0) {
        return;
    }
    frmAppointment entry;
    // The entry window is loaded before its fields are set, so its own loading cannot overwrite
    // the values placed below.
    entry.load();
    const QString number = lstAppointment->ItemText(index);
    entry.txtNo->setText(number);
    // What the save compares is read first, then the appointment is shown as
    // stored now: a list older than another desk's edit shows nothing stale.
    const auto edit = SchedulingData::appointmentToEdit(appDb(), number);
    entry.loaded = edit.loaded;
    // The slots follow list columns 1 to 6: name, procedure, doctor, date, time and contact
    // number. They serve as the fallback when the appointment cannot be read again.
    QString texts[6];
    for (int i = 0; i < 6; ++i) {
        texts[i] = lstAppointment->SubItem(index, i + 1);
    }
    QDate date = QDate::fromString(texts[3], kListDateForm);
    // A stored row replaces all the list's values. The date goes straight into the date variable,
    // so texts[3] keeps the list's text and is not used after this.
    if (edit.row) {
        const db::Row &r = *edit.row;
        texts[0] = r[u"PatientName"_s].toText();
        texts[1] = r[u"ExamProcedure"_s].toText();
        texts[2] = r[u"Doctor"_s].toText();
        date = r[u"AppointmentDate"_s].toDateTime().date();
        texts[4] = r[u"AppTime"_s].toText();
        texts[5] = r[u"ContactNo"_s].toText();
    }
    // What was stored is shown whole, never cut to the box: a text longer than
    // its column now holds is refused by the save, by the box's caption.
    ModFunc::ShowWholeText(*entry.txtPatientName, texts[0]);
    ModFunc::ShowWholeText(*entry.txtProcedure, texts[1]);
    ModFunc::ShowWholeText(*entry.txtDoctor, texts[2]);
    // An invalid date leaves the picker at the value it had after loading.
    if (date.isValid()) {
        entry.dtpDate->setDate(date);
    }
    entry.txtTime->setText(texts[4]);
    ModFunc::ShowWholeText(*entry.txtContact, texts[5]);
    entry.cmdSave->setEnabled(true);
    entry.Frame1->setEnabled(true);
    forms::showModal(entry);
}

void frmEditAppointment::cmdCancel_Click()
{
    noteEdit(u"Exit List of Appointment Form"_s);
    unload();
}

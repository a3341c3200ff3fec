/*
 * Lists the professional fees of a section over a range of dates, shows the charges and payments
 * of the selected patient, and records, corrects or deletes manual bills for those fees. A search
 * fills the census list, and the details are loaded from the row selected in it. Item n of the
 * census or payment list belongs to element n - 1 of m_census or m_payments, so a list and its
 * rows must be replaced together. The bill panel is filled from a census row for a new bill or
 * from a payment for a correction; an empty SelectedSequenceNum marks the new bill.
 */
#include "accounts/frmPFStat.h"

#include "accounts/ProfessionalFees.h"
#include "data/InputHelpers.h"
#include "data/ServerClock.h"
#include "lookups/BusyPointer.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "pricing/TypedFigures.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/HelperObjects.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// These captions also serve as the state of the details: cmdShowDetails_Click compares the
// button's text with kShowDetails, so the text must be set from these constants.
const QString kShowDetails = u"Show Detailed Transactions"_s;
const QString kHideDetails = u"Hide Detailed Transactions"_s;
// detailCells puts this before the doctor's name and Load_PaymentInfo takes it off again, so both
// must use the same constant.
const QString kFeePrefix = u"PROFESSIONAL FEE - "_s;

// A date field as a list cell: "M/d/yyyy", with the time when it has one;
// empty for null.
QString dateCell(const db::Value &v)
{
    if (v.isNull()) {
        return {};
    }
    const db::LocalDateTime at = v.toLocalDateTime();
    // A value that does not read as a date is shown as its own text, so it stays visible in the
    // list.
    if (!at.isValid()) {
        return v.toText();
    }
    const QString day = at.date.toString(u"M/d/yyyy"_s);
    // Midnight counts as having no time: 5 March 2024 at 0:00 gives "3/5/2024", and at 14:30 it
    // gives "3/5/2024 2:30:00 PM".
    return at.time == QTime(0, 0) ? day : day + u' ' + at.time.toString(u"h:mm:ss AP"_s);
}

// The codes are compared exactly; another code, or an empty one, gives an empty cell.
QString sectionName(const QString &code)
{
    if (code == u"CT") {
        return u"CT SCAN"_s;
    }
    if (code == u"US") {
        return u"ULTRASOUND"_s;
    }
    if (code == u"XR") {
        return u"XRAY"_s;
    }
    return {};
}

// A question of the manual bill, "1" when answered Yes and "0" when No.
QString answeredYes(const QString &question, int defaultButton = forms::vbDefaultButton1)
{
    // The answer is returned as text because it goes straight into InsertNewFlag. An answer other
    // than Yes counts as "0", and the caller can move the default button to No.
    return forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion | defaultButton, u"Message"_s)
                   == forms::vbYes
               ? u"1"_s
               : u"0"_s;
}

// The question before a fee already paid is billed again under another
// receipt: the fee, its doctor and what it was paid under.
QString
alreadyPaid(const ProfessionalFees::FeeToSettle &fee, const QString &doctorID, const QString &orNum)
{
    // The receipts are joined into one list, so a fee paid under 101 and 102 shows "101, 102". The
    // doctor's code and the new receipt number are trimmed to keep padding out of the sentence.
    return u"The professional fee of "_s + fee.doctorName + u" ("_s + doctorID.trimmed() + u"), "_s
           + fee.amount + u" on charge slip "_s + fee.slip + u", was already paid under O.R. # "_s
           + fee.receipts.join(u", "_s) + u". Bill it again under O.R. # "_s + orNum.trimmed()
           + u"?"_s;
}

// The position of a column in its list is the index later passed to SubItem, so reordering columns
// also means changing the index constants.
struct Column
{
    QString caption;
    int width;
};

// Refills a list: its columns again, then one item per row of cells, added at
// once so a long census fills quickly.
void refill(forms::ListView &list, const QList<Column> &columns, const QList<QStringList> &rows)
{
    // Clearing the items drops the selection with them, so after a refill the user has to select a
    // row again before a handler that needs one.
    list.Clear();
    list.clearColumns();
    for (const Column &c : columns) {
        list.addColumn(c.caption, c.width);
    }
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &cells : rows) {
        // The items are made without a parent and pass into the list's ownership when they are
        // added below.
        items.append(new QTreeWidgetItem(cells));
    }
    // Keeps the list from signalling while the items go in; the blocker lifts at the end of the
    // function.
    const QSignalBlocker block(&list);
    list.addTopLevelItems(items);
}

// Charges and payments share their first seven columns, so one function can build the cells of
// both. Payments add the sequence and the code at the end, and the correction and the deletion
// read both back from there.
const QList<Column> &detailColumns(bool payments)
{
    static const QList<Column> charges = {{u"Patient"_s, 3000},
                                          {u"IDNum"_s, 1000},
                                          {u"Description"_s, 4000},
                                          {u"Transaction Date"_s, 2000},
                                          {u"RefNum"_s, 1100},
                                          {u"Amount"_s, 1100},
                                          {u"Department"_s, 1500}};
    // Both lists are built once, on the first call, and stay alive, so the returned reference
    // remains valid.
    static const QList<Column> withPayment
        = charges + QList<Column>{{u"Sequence"_s, 500}, {u"Code"_s, 500}};
    return payments ? withPayment : charges;
}

// The cells follow the order of detailColumns, and both functions must be given the same flag.
// With payments set, a row has nine cells instead of seven.
QList<QStringList> detailCells(const db::Rows &rows, bool payments)
{
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const db::Row &r : rows) {
        QStringList row = {r[u"Name"_s].toText(),
                           r[u"IdNum"_s].toText(),
                           kFeePrefix + r[u"DoctorsName"_s].toText(),
                           dateCell(r[u"TransDate"_s]),
                           r[u"RefNum"_s].toText(),
                           r[u"Amount"_s].toText(),
                           r[u"DepartmentName"_s].toText()};
        if (payments) {
            row << r[u"SequenceNum"_s].toText() << r[u"ItemID"_s].toText();
        }
        cells.append(row);
    }
    return cells;
}

// A flat push button with a hand pointer looks like a link but still sends clicked, which the
// constructor connects.
QPushButton *clickLabel(const QString &caption, const QString &name, QWidget *parent)
{
    auto *label = new QPushButton(caption, parent);
    label->setObjectName(name);
    label->setFlat(true);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// The patient's number, the patient's name and the doctor's name are made locked: they are filled
// from a list or a look-up, so they cannot be typed over and stop matching the row they came from.
forms::TextBox *textBox(const QString &name, QWidget *parent, bool locked = false)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setLocked(locked);
    return box;
}

} // namespace

frmPFStat::frmPFStat(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmPFStat"_s);
    setCaption(u"Professional Fees"_s);
    // Leaves the window a title and a close button, with no buttons to minimise or maximise.
    // Setting flags hides a widget that is already shown, so this is done in the constructor.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Creates the controls that the connections below refer to, so it has to come before them.
    buildLayout();
    on(cmdSearch, &QPushButton::clicked, &frmPFStat::cmdSearch_Click);
    on(txtCriteria, &forms::TextBox::KeyPress, &frmPFStat::txtCriteria_KeyPress);
    on(cmdShowDetails, &QPushButton::clicked, &frmPFStat::cmdShowDetails_Click);
    on(lvwRequest, &forms::ListView::DblClick, &frmPFStat::lvwRequest_DblClick);
    on(cmdRefresh, &QPushButton::clicked, &frmPFStat::cmdRefresh_Click);
    on(cmdInsertOR, &QPushButton::clicked, &frmPFStat::cmdInsertOR_Click);
    on(lvwProfPayment, &forms::ListView::DblClick, &frmPFStat::lvwProfPayment_DblClick);
    on(lblUpd, &QPushButton::clicked, &frmPFStat::lblUpd_Click);
    on(lblDel, &QPushButton::clicked, &frmPFStat::lblDel_Click);
    on(lblEx, &QPushButton::clicked, &frmPFStat::lblEx_Click);
    on(lblDoctor, &QPushButton::clicked, &frmPFStat::lblDoctor_Click);
    on(txtDoctorID, &forms::TextBox::KeyPress, &frmPFStat::txtDoctorID_KeyPress);
    on(lblUpdatePF, &QPushButton::clicked, &frmPFStat::lblUpdatePF_Click);
    on(Label2, &QPushButton::clicked, &frmPFStat::Label2_Click);
}

void frmPFStat::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(u"Professional Fees"_s, this);
    Label1->setObjectName(u"Label1"_s);
    layout->addWidget(Label1);

    auto *search = new QHBoxLayout;
    dtStart = new forms::DatePicker(this);
    dtStart->setObjectName(u"dtStart"_s);
    dtEnd = new forms::DatePicker(this);
    dtEnd->setObjectName(u"dtEnd"_s);
    txtCriteria = textBox(u"txtCriteria"_s, this);
    cmdSearch = new QPushButton(u"SEARCH"_s, this);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    search->addWidget(new QLabel(u"Start Date : "_s, this));
    search->addWidget(dtStart);
    search->addWidget(new QLabel(u"End Date : "_s, this));
    search->addWidget(dtEnd);
    search->addWidget(txtCriteria, 1);
    search->addWidget(cmdSearch);
    layout->addLayout(search);
    Label5 = new QLabel(u"Search Criteria Format: Lastname, Firstname M."_s, this);
    Label5->setObjectName(u"Label5"_s);
    layout->addWidget(Label5);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *censusLayout = new QVBoxLayout(Frame1);
    lvwRequest = new forms::ListView(Frame1);
    lvwRequest->setObjectName(u"lvwRequest"_s);
    censusLayout->addWidget(lvwRequest);
    layout->addWidget(Frame1, 1);

    auto *commands = new QHBoxLayout;
    cmdShowDetails = new QPushButton(kShowDetails, this);
    cmdShowDetails->setObjectName(u"cmdShowDetails"_s);
    cmdRefresh = new QPushButton(u"Refresh"_s, this);
    cmdRefresh->setObjectName(u"cmdRefresh"_s);
    cmdInsertOR = new QPushButton(u"Insert ORNum"_s, this);
    cmdInsertOR->setObjectName(u"cmdInsertOR"_s);
    commands->addWidget(cmdShowDetails);
    commands->addWidget(cmdRefresh);
    commands->addWidget(cmdInsertOR);
    commands->addStretch(1);
    layout->addLayout(commands);

    Frame2 = new QGroupBox(u"Professional Fee Charges"_s, this);
    Frame2->setObjectName(u"Frame2"_s);
    auto *chargeLayout = new QVBoxLayout(Frame2);
    lvwProfCharge = new forms::ListView(Frame2);
    lvwProfCharge->setObjectName(u"lvwProfCharge"_s);
    chargeLayout->addWidget(lvwProfCharge);
    layout->addWidget(Frame2, 1);

    Frame3 = new QGroupBox(u"Payments"_s, this);
    Frame3->setObjectName(u"Frame3"_s);
    auto *paymentLayout = new QHBoxLayout(Frame3);
    lvwProfPayment = new forms::ListView(Frame3);
    lvwProfPayment->setObjectName(u"lvwProfPayment"_s);
    paymentLayout->addWidget(lvwProfPayment, 1);
    fraOROptions = new QWidget(Frame3);
    fraOROptions->setObjectName(u"fraOROptions"_s);
    auto *options = new QVBoxLayout(fraOROptions);
    lblDel = clickLabel(u"Delete"_s, u"lblDel"_s, fraOROptions);
    lblUpd = clickLabel(u"Update"_s, u"lblUpd"_s, fraOROptions);
    lblEx = clickLabel(u"Exit"_s, u"lblEx"_s, fraOROptions);
    options->addWidget(lblDel);
    options->addWidget(lblUpd);
    options->addWidget(lblEx);
    options->addStretch(1);
    // The options appear when a payment is double-clicked and go away when one of them is used.
    fraOROptions->setVisible(false);
    paymentLayout->addWidget(fraOROptions);
    layout->addWidget(Frame3, 1);

    // The cast holds because buildManualBillPanel creates a QGroupBox. The panel is in no layout
    // of the window: it floats over the census, and Form_Load gives it its place.
    fraManualBill = static_cast<QGroupBox *>(buildManualBillPanel());
    fraManualBill->setVisible(false);

    setFixedWidth(forms::twipsToPixels(15600, this));
    // Comes last because it uses the button and both frames, and it sets the starting state:
    // details hidden and the low height.
    setDetailsShown(false);
}

QWidget *frmPFStat::buildManualBillPanel()
{
    auto *panel = new QGroupBox(u"PF Fees"_s, this);
    panel->setObjectName(u"fraManualBill"_s);
    // The panel lies over other controls, which would show through it without a background of its
    // own.
    panel->setAutoFillBackground(true);
    txtDoctorID = textBox(u"txtDoctorID"_s, panel);
    lblDoctor = clickLabel(u"..."_s, u"lblDoctor"_s, panel);
    txtDoctorName = textBox(u"txtDoctorName"_s, panel, true);
    txtIDNum = textBox(u"txtIDNum"_s, panel, true);
    txtName = textBox(u"txtName"_s, panel, true);
    txtEncoder = textBox(u"txtEncoder"_s, panel);
    txtAmount = textBox(u"txtAmount"_s, panel);
    // The starting amount is a number but not a payment, so a bill saved without typing an amount
    // is refused in lblUpdatePF_Click. Clear_fraManualBill puts the same text back.
    txtAmount->setText(u"0.00"_s);
    txtORNum = textBox(u"txtORNum"_s, panel);
    dtTransDate = new forms::DatePicker(panel);
    dtTransDate->setObjectName(u"dtTransDate"_s);
    lblUpdatePF = clickLabel(u"Insert"_s, u"lblUpdatePF"_s, panel);
    Label2 = clickLabel(u"Exit"_s, u"Label2"_s, panel);

    auto *grid = new QGridLayout(panel);
    auto *doctor = new QHBoxLayout;
    doctor->addWidget(txtDoctorID);
    doctor->addWidget(lblDoctor);
    doctor->addWidget(txtDoctorName, 1);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(lblUpdatePF);
    commands->addWidget(Label2);
    // clang-format off
    grid->addWidget(new QLabel(u"Doctor"_s, panel),       0, 0);
    grid->addLayout(doctor,                               0, 1);
    grid->addWidget(new QLabel(u"IDNum"_s, panel),        1, 0);
    grid->addWidget(txtIDNum,                             1, 1);
    grid->addWidget(new QLabel(u"Name"_s, panel),         2, 0);
    grid->addWidget(txtName,                              2, 1);
    grid->addWidget(new QLabel(u"Encoded by"_s, panel),   3, 0);
    grid->addWidget(txtEncoder,                           3, 1);
    grid->addWidget(new QLabel(u"Amount Paid"_s, panel),  4, 0);
    grid->addWidget(txtAmount,                            4, 1);
    grid->addWidget(new QLabel(u"OR Number"_s, panel),    5, 0);
    grid->addWidget(txtORNum,                             5, 1);
    grid->addWidget(new QLabel(u"Date Settled"_s, panel), 6, 0);
    grid->addWidget(dtTransDate,                          6, 1);
    grid->addLayout(commands,                             7, 0, 1, 2);
    // clang-format on
    panel->resize(forms::twipsToPixels(7000, this), panel->sizeHint().height());
    return panel;
}

// Load

void frmPFStat::Form_Load()
{
    // Ties the two boxes the user types codes into to the table columns that hold those values.
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            u"tbRadManualBill"_s,
                            {{txtDoctorID, u"ItemID"_s}, {txtORNum, u"RefNum"_s}});
    // One reading of the server's clock fills both ends, so the search starts out covering a
    // single day, by the server's date and not the workstation's.
    const QDateTime now = StoredProcs::GetServerDateTime();
    dtStart->setValue(now);
    dtEnd->setValue(now);
    fraManualBill->move(forms::twipsToPixels(150, this), forms::twipsToPixels(420, this));
    // Puts the floating panel above the controls it overlaps. It is still hidden at this point and
    // shows when a bill is opened.
    fraManualBill->raise();
}

// The census

void frmPFStat::cmdSearch_Click()
{
    SearchList();
}

void frmPFStat::txtCriteria_KeyPress(int &KeyAscii)
{
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    // The census is replaced first. The two detail lists showed a patient of the earlier census,
    // so they are then emptied until the details are loaded again.
    SearchList();
    lvwProfCharge->Clear();
    lvwProfPayment->Clear();
}

void frmPFStat::SearchList()
{
    // The busy pointer lasts as long as this object, so it goes back at the end of the function or
    // when the query throws.
    const lookups::BusyPointer busy;
    // Only the dates of the two pickers are used; their time of day is dropped.
    db::Rows rows = ProfessionalFees::SearchDailyCensus(
        appDb(), dtStart->Value().date(), dtEnd->Value().date(), gRevenueID, txtCriteria->Text());
    static const QList<Column> columns = {{u"Patient"_s, 3000},
                                          {u"IDNum"_s, 1000},
                                          {u"Description"_s, 4000},
                                          {u"Transaction Date"_s, 2000},
                                          {u"RefNum"_s, 1100},
                                          {u"ORNum"_s, 1100},
                                          {u"Date Settled"_s, 2000},
                                          {u"Charge"_s, 750},
                                          {u"Payment"_s, 850},
                                          {u"Payment Type"_s, 1500},
                                          {u"Section"_s, 2000}};
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const db::Row &r : std::as_const(rows)) {
        QString settled = dateCell(r[u"DateSettled"_s]);
        // This date stands for a fee not settled yet, so the cell is left empty. The comparison is
        // with the text from dateCell, which has this form only when the time is midnight.
        if (settled == u"1/1/1900") {
            settled.clear();
        }
        // The order must match the columns above. Description joins the exam and the doctor, for
        // example "CHEST PA - " followed by the doctor's name.
        cells.append({r[u"Name"_s].toText(),
                      r[u"IdNum"_s].toText(),
                      r[u"Description"_s].toText() + u" - "_s + r[u"DoctorsName"_s].toText(),
                      dateCell(r[u"TransDate"_s]),
                      r[u"RefNum"_s].toText(),
                      r[u"ORNum"_s].toText(),
                      settled,
                      r[u"ItemPrice"_s].toText(),
                      r[u"ProfFee"_s].toText(),
                      r[u"PaymentType"_s].toText(),
                      sectionName(r[u"SectionID"_s].toText())});
    }
    refill(*lvwRequest, columns, cells);
    // The rows are kept because the list holds formatted text only, while a bill needs the full
    // transaction date and the fee line. They are moved last, after the cells are built; a failed
    // query leaves both the list and the rows as they were.
    m_census = std::move(rows);
}

// The details

void frmPFStat::setDetailsShown(bool shown)
{
    // Caption, frames and height change together here and should not be set separately. The
    // caption names what the next click does, so it is the opposite of the state just set.
    cmdShowDetails->setText(shown ? kHideDetails : kShowDetails);
    Frame2->setVisible(shown);
    Frame3->setVisible(shown);
    setFixedHeight(forms::twipsToPixels(shown ? kExpandedHeight : kCompactHeight, this));
}

void frmPFStat::cmdShowDetails_Click()
{
    // The caption tells whether the details are hidden. They are opened before the loads run, so
    // the frames stay open even when a load fails.
    if (cmdShowDetails->text() == kShowDetails) {
        setDetailsShown(true);
        SearchPFCharges();
        SearchPFPayments();
    } else {
        setDetailsShown(false);
    }
}

void frmPFStat::lvwRequest_DblClick()
{
    // Works as a toggle like the button: a double-click while the details are open closes them and
    // loads nothing.
    cmdShowDetails_Click();
}

void frmPFStat::cmdRefresh_Click()
{
    SearchPFCharges();
    SearchPFPayments();
}

QString frmPFStat::selectedCensusIDNum() const
{
    // Items count from 1, and 0 means that none is selected. Throwing here stops the query before
    // it starts, and runDetailLoad turns the text into a message.
    const int index = lvwRequest->SelectedIndex();
    if (index == 0) {
        throw std::runtime_error("No patient is selected in the census list.");
    }
    return lvwRequest->SubItem(index, kIDNum);
}

// A detail load reports its own failure and leaves its list as it was, so the
// other list still loads.
void frmPFStat::runDetailLoad(const std::function<void()> &load)
{
    runHandler(
        [&] {
            // The pointer object lives inside the lambda, so it is gone by the time a failure
            // reaches runHandler and the error box shows with the normal pointer.
            const lookups::BusyPointer busy;
            load();
        },
        forms::ErrorBox{{}, {}, forms::vbOKOnly, QString()});
}

void frmPFStat::SearchPFCharges()
{
    // The query finishes before the list is touched. The rows are not kept, because nothing reads
    // a charge back later.
    runDetailLoad([this] {
        const db::Rows rows = ProfessionalFees::SearchCharges(appDb(), selectedCensusIDNum());
        refill(*lvwProfCharge, detailColumns(false), detailCells(rows, false));
    });
}

void frmPFStat::SearchPFPayments()
{
    runDetailLoad([this] {
        db::Rows rows = ProfessionalFees::SearchPayments(appDb(), selectedCensusIDNum());
        refill(*lvwProfPayment, detailColumns(true), detailCells(rows, true));
        // Kept in step with the list just filled: a correction takes the transaction date and fee
        // line from here, and a deletion the transaction date.
        m_payments = std::move(rows);
    });
}

// The manual-bill panel

// A new bill from the census row: the patient and the exam's date, and no
// payment to correct.
void frmPFStat::cmdInsertOR_Click()
{
    // Fills the panel before it is shown, so the user does not see the values of an earlier bill
    // change.
    Load_fraManualBill();
    fraManualBill->setVisible(true);
    fraManualBill->raise();
}

void frmPFStat::Load_fraManualBill()
{
    const int index = lvwRequest->SelectedIndex();
    if (index == 0) {
        return;
    }
    txtName->setText(lvwRequest->SubItem(index, kPatient));
    txtIDNum->setText(lvwRequest->SubItem(index, kIDNum));
    // The settlement date starts at the server's present time; the user can change it, and
    // saveBill takes what the picker then holds.
    dtTransDate->setValue(StoredProcs::GetServerDateTime());
    txtEncoder->setText(Session::currentEmployeeName());
    // List item 1 is element 0 of the census. The date comes from the row and not from the cell,
    // because it has to identify the charge and the cell is only its text. An index beyond the
    // rows gives an empty row instead of a failure.
    SelectedTransDate = m_census.value(index - 1)[u"TransDate"_s].toDateTime();
    SelectedFeeLine = m_census.value(index - 1)[u"FeeLine"_s].toText();
    // An empty sequence makes this a new bill, which is why lblUpdatePF_Click may ask its
    // questions about earlier receipts. A number left over from a correction would suppress them.
    SelectedSequenceNum.clear();
    InsertNewFlag = u"0"_s;
}

void frmPFStat::Load_PaymentInfo()
{
    const int index = lvwProfPayment->SelectedIndex();
    if (index == 0) {
        return;
    }
    // The sequence number turns the panel into a correction: saveBill passes it on, and the
    // questions about earlier receipts are skipped.
    SelectedSequenceNum = lvwProfPayment->SubItem(index, kSequence);
    txtName->setText(lvwProfPayment->SubItem(index, kPatient));
    txtIDNum->setText(lvwProfPayment->SubItem(index, kIDNum));
    dtTransDate->setValue(StoredProcs::GetServerDateTime());
    txtEncoder->setText(Session::currentEmployeeName());
    SelectedTransDate = m_payments.value(index - 1)[u"TransDate"_s].toDateTime();
    SelectedFeeLine = m_payments.value(index - 1)[u"FeeLine"_s].toText();
    // Unlike a bill from the census, a correction also brings the doctor, the amount and the
    // receipt, so the user changes only what was wrong.
    txtDoctorID->setText(lvwProfPayment->SubItem(index, kCode));
    // Takes the doctor's name back out of the description: "PROFESSIONAL FEE - A. DOCTOR" becomes
    // "A. DOCTOR".
    txtDoctorName->setText(lvwProfPayment->SubItem(index, kDescription).remove(kFeePrefix));
    txtAmount->setText(lvwProfPayment->SubItem(index, kAmount));
    // In the payment list the RefNum column holds the receipt number, so it goes to the OR box;
    // lblDel_Click reads it the same way.
    txtORNum->setText(lvwProfPayment->SubItem(index, kRefNum));
}

void frmPFStat::Clear_fraManualBill()
{
    // Empties the boxes only. The transaction date, fee line and sequence of the last load stay in
    // their members until the next load sets them.
    txtAmount->setText(u"0.00"_s);
    for (forms::TextBox *box :
         {txtName, txtIDNum, txtORNum, txtEncoder, txtDoctorID, txtDoctorName}) {
        box->setText(QString());
    }
}

void frmPFStat::Label2_Click()
{
    // An answer other than Yes keeps the panel and what was typed. On Yes the boxes are cleared
    // after the panel is hidden.
    if (forms::MsgBox(u"Do you want to exit?"_s, forms::vbYesNo | forms::vbQuestion, u"Message"_s)
        != forms::vbYes) {
        return;
    }
    fraManualBill->setVisible(false);
    Clear_fraManualBill();
}

// The doctor

void frmPFStat::lblDoctor_Click()
{
    clsRadiologist radiologist;
    // When no doctor is chosen, both boxes keep what they had. Otherwise code and name are set
    // together, so they belong to the same doctor.
    if (!radiologist.Validate(QString())) {
        return;
    }
    txtDoctorID->setText(radiologist.DoctorID());
    txtDoctorName->setText(radiologist.FirstName() + u' ' + radiologist.LastName());
}

void frmPFStat::txtDoctorID_KeyPress(int &KeyAscii)
{
    // Enter opens the same look-up as the button, and the code typed so far is not passed to it.
    if (KeyAscii == forms::vbKeyReturn) {
        lblDoctor_Click();
    }
}

bool frmPFStat::IsDoctorRecognised(const QString &doctorID)
{
    // A component that was not created is a fault of the program and not an unknown doctor, so it
    // throws instead of returning false and blaming the typed code.
    if (!gCodeSearch) {
        throw std::logic_error("The code search component has not been created.");
    }
    // The search gets a copy, so whatever it does to its criteria leaves the caller's code alone.
    QString criteria = doctorID;
    return gCodeSearch->SearchListing(criteria, 1);
}

// Saving

void frmPFStat::lblUpdatePF_Click()
{
    // Shows the reason and then puts the focus on the box to correct. The checks below run one
    // after another, and nothing is written until they have passed.
    const auto refuse = [](const QString &text, QWidget *focus) {
        forms::MsgBox(text, forms::vbOKOnly);
        focus->setFocus();
    };
    if (txtDoctorID->Text().isEmpty()) {
        refuse(u"Please specify data in doctor text field."_s, txtDoctorID);
        return;
    }
    if (!IsDoctorRecognised(txtDoctorID->Text())) {
        refuse(u"The DoctorID specified is not recognised in our database. Please try again."_s,
               txtDoctorID);
        return;
    }
    // The amount passes three tests in turn: "abc" fails here, a number beyond what the books hold
    // fails the next one, and "0.00" passes both and fails the last.
    if (!ProfessionalFees::IsAmount(txtAmount->Text())) {
        refuse(u"Amount Paid is not a numerical value."_s, txtAmount);
        return;
    }
    // A number, but one the books cannot hold: the rule of every typed amount.
    if (!pricing::typedAmount(txtAmount->Text())) {
        refuse(pricing::figureRefusal(u"The manual bill"_s,
                                      u"Amount Paid"_s,
                                      pricing::amountRuleText(),
                                      txtAmount->Text()),
               txtAmount);
        return;
    }
    // A bill pays something: 0.00 settles nothing.
    if (pricing::typedAmount(txtAmount->Text())->units() <= 0) {
        // The test above dereferences the parsed amount, which relies on the check before it
        // having returned when there was none. The order of the two must stay.
        refuse(pricing::figureRefusal(u"The manual bill"_s,
                                      u"Amount Paid"_s,
                                      pricing::paymentRuleText(),
                                      txtAmount->Text()),
               txtAmount);
        return;
    }
    if (txtORNum->Text().isEmpty()) {
        refuse(u"ORNum text field has no data. Please input ORNum."_s, txtORNum);
        return;
    }
    // A bill pays one fee: the fee line of the row the panel was loaded from
    // (the doctor's standing fee on the account, charged at that time).
    const auto fee = ProfessionalFees::FindFeeToSettle(
        appDb(), txtIDNum->Text(), txtDoctorID->Text(), SelectedTransDate, SelectedFeeLine);
    // The date and fee line come from the loaded row and cannot be edited, so a missing fee points
    // to the doctor, and the focus goes there. NoFeeToSettle words the reason.
    if (!fee) {
        refuse(ProfessionalFees::NoFeeToSettle(
                   appDb(), txtIDNum->Text(), txtDoctorID->Text(), SelectedTransDate),
               txtDoctorID);
        return;
    }
    // A correction of a loaded payment finds its own receipt: only a new bill
    // asks whether to stand beside what paid the fee already: the same receipt
    // (the fee's manual bill under it, or its line bearing it), or another.
    InsertNewFlag = u"0"_s;
    if (SelectedSequenceNum.isEmpty()) {
        // The same receipt is asked about first, and only if it is not there does an existing
        // payment under another receipt matter. At most one question is asked.
        if (ProfessionalFees::FeeReceiptExists(appDb(),
                                               txtIDNum->Text(),
                                               txtDoctorID->Text(),
                                               SelectedTransDate,
                                               txtORNum->Text(),
                                               fee->feeLine)) {
            InsertNewFlag = answeredYes(u"IDNum and ORNum exist in the database. Insert new?"_s);
        } else if (fee->covered()) {
            // The default button is No here, so pressing Enter by habit does not bill a paid fee
            // twice.
            InsertNewFlag = answeredYes(alreadyPaid(*fee, txtDoctorID->Text(), txtORNum->Text()),
                                        forms::vbDefaultButton2);
        }
    }
    // Both answers lead to the save: No passes "0" as the flag and does not cancel. What is then
    // written is decided by SaveManualBill, and saveBill reports it.
    saveBill(SelectedSequenceNum, u"0"_s);
    // Reloads both lists so they show the saved bill. They are loaded for the patient selected in
    // the census, which need not be the one in the panel.
    SearchPFCharges();
    SearchPFPayments();
}

// Takes the bill from the panel's boxes and from the members set by the last load, so it must run
// while those still describe the same fee. The sequence and delete flag come as arguments; the
// flag for inserting is read from InsertNewFlag.
void frmPFStat::saveBill(const QString &sequence, const QString &deleteFlag)
{
    ProfessionalFees::ManualBill bill;
    bill.idNum = txtIDNum->Text();
    bill.doctorID = txtDoctorID->Text();
    bill.orNum = txtORNum->Text();
    bill.amount = txtAmount->Text();
    // The transaction date and fee line say which fee is paid; the settlement date below says
    // when, and comes from the picker.
    bill.transDate = SelectedTransDate;
    bill.feeLine = SelectedFeeLine;
    bill.dateSettled = dtTransDate->Value();
    bill.employee = Session::currentEmployeeCode();
    bill.sequenceNum = sequence;
    bill.insertNew = InsertNewFlag;
    bill.deleteFlag = deleteFlag;
    const qint64 written = ProfessionalFees::SaveManualBill(appDb(), bill);
    // The message depends on the count of what was written, so a save that ran but changed nothing
    // is told apart from one that did.
    forms::MsgBox(written > 0 ? u"Database updated."_s : u"Nothing was saved."_s, forms::vbOKOnly);
}

// The payment options

void frmPFStat::lvwProfPayment_DblClick()
{
    // Only opens the options. The payment is read when an option is clicked, so the selection at
    // that moment counts and not the row double-clicked.
    fraOROptions->setVisible(true);
}

void frmPFStat::lblEx_Click()
{
    fraOROptions->setVisible(false);
}

// A correction starts from the payment chosen in the list; with none chosen
// there is nothing to correct.
void frmPFStat::lblUpd_Click()
{
    fraOROptions->setVisible(false);
    // Tested before the panel opens, so a correction without a chosen payment does not show a
    // panel holding another bill's values.
    if (lvwProfPayment->SelectedIndex() == 0) {
        return;
    }
    fraManualBill->setVisible(true);
    fraManualBill->raise();
    Load_PaymentInfo();
}

// Removes the payment chosen in the list, with its own values: the panel and
// what it holds stay as they are.
void frmPFStat::lblDel_Click()
{
    fraOROptions->setVisible(false);
    const int index = lvwProfPayment->SelectedIndex();
    if (index == 0) {
        return;
    }
    // Item 1 of the list is element 0 of the rows. The row supplies the transaction date as a
    // value, while the other fields are read from the cells.
    const db::Row payment = m_payments.value(index - 1);
    // Built here and not through saveBill, which would read the panel's boxes and could pick up a
    // different bill being typed there.
    ProfessionalFees::ManualBill bill;
    bill.idNum = lvwProfPayment->SubItem(index, kIDNum);
    bill.doctorID = lvwProfPayment->SubItem(index, kCode);
    bill.orNum = lvwProfPayment->SubItem(index, kRefNum);
    bill.amount = lvwProfPayment->SubItem(index, kAmount);
    bill.transDate = payment[u"TransDate"_s].toDateTime();
    bill.dateSettled = StoredProcs::GetServerDateTime();
    bill.employee = Session::currentEmployeeCode();
    bill.sequenceNum = lvwProfPayment->SubItem(index, kSequence);
    bill.insertNew = u"0"_s;
    // The flag is "1" only around the save. The reset below is reached after a failure too,
    // because runHandler returns false instead of letting the error through.
    DeleteFlag = u"1"_s;
    bill.deleteFlag = DeleteFlag;
    qint64 written = 0;
    const bool saved
        = runHandler([&] { written = ProfessionalFees::SaveManualBill(appDb(), bill); });
    DeleteFlag = u"0"_s;
    // After a failed delete there is no result message and no reload, so the lists still show the
    // payment.
    if (!saved) {
        return;
    }
    forms::MsgBox(written > 0 ? u"Database updated."_s : u"Nothing was saved."_s, forms::vbOKOnly);
    // The payment list and m_payments are replaced together by this reload, so the deleted row
    // cannot be chosen again from old data once it succeeds.
    SearchPFCharges();
    SearchPFPayments();
}

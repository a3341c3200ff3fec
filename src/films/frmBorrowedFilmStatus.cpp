// frmBorrowedFilmStatus: the borrowed-film status list.
#include "films/frmBorrowedFilmStatus.h"

#include "data/clsFunction.h"
#include "films/BorrowedFilms.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Views.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Lists film borrowings with a status icon on each row and opens one of them in a detail panel
// below. fillList runs the query, both on opening and when Enter is pressed in the search box, and
// keeps the row's status key in the list item, where itemStatus reads it back. A double click
// queries the request again by its number, fills the panel and loads the folder grid, which stays
// hidden until cmdView shows it. The queries are made for gRevenueID, and note logs the user's
// steps under gEmployeeCode.
const QString kFolderMark = u"\u2714"_s; // the marker picture of a folder row

// A small round status picture: a coloured circle with a sign on it.
QIcon statusIcon(const QColor &fill, const QColor &ink, const QString &sign)
{
    QPixmap pixmap(16, 16);
    // A new pixmap holds undefined pixels, so without this fill the corners outside the circle
    // could show rubbish. It has to come before the painter opens the pixmap.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, 15, 15);
    // Text is drawn with the pen, which was switched off to leave the circle without an outline,
    // so the ink must be set before drawText.
    p.setPen(ink);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

// A moment of a borrowing as the list shows it; empty when there is none.
QString momentText(const db::Value &value)
{
    // A value that gives no valid moment ends as an empty string. The AP in the format puts hh on
    // the twelve-hour clock: 14:07 reads 02:07 PM and midnight reads 12:00 AM.
    const QDateTime moment = value.toDateTime();
    return moment.isValid() ? moment.toString(u"MM/dd/yyyy hh:mm AP"_s) : QString();
}

// Makes a box the user cannot type in but code can still fill through setText, as
// lvwBorrowed_DblClick does. The parent owns it.
forms::TextBox *readOnlyBox(QWidget *parent, const QString &name)
{
    auto *t = new forms::TextBox(parent);
    t->setObjectName(name);
    t->setLocked(true);
    return t;
}

} // namespace

// The three icons are made in the initialiser list because the legend in buildLayout already draws
// them. The on() calls come after buildLayout, since the widget pointers are null until it has
// run.
frmBorrowedFilmStatus::frmBorrowedFilmStatus(QWidget *parent)
    : Form(parent)
    , m_returned(statusIcon(QColor(0x00, 0x00, 0x80), Qt::white, u"i"_s))
    , m_unreturned(statusIcon(QColor(0x00, 0x80, 0x00), Qt::white, u"?"_s))
    , m_due(statusIcon(QColor(0xFF, 0xFF, 0x00), Qt::black, u"!"_s))
{
    setObjectName(u"frmBorrowedFilmStatus"_s);
    setCaption(u"Borrowed Film Status"_s);
    buildLayout();
    on(txtSearch, &forms::TextBox::KeyPress, &frmBorrowedFilmStatus::txtSearch_KeyPress);
    on(lvwBorrowed, &forms::ListView::DblClick, &frmBorrowedFilmStatus::lvwBorrowed_DblClick);
    on(cmdView, &QPushButton::clicked, &frmBorrowedFilmStatus::cmdView_Click);
    on(cmdClose, &QPushButton::clicked, &frmBorrowedFilmStatus::cmdClose_Click);
    on(cmdBack, &QPushButton::clicked, &frmBorrowedFilmStatus::cmdBack_Click);
    on(cmdCloseA, &QPushButton::clicked, &frmBorrowedFilmStatus::cmdCloseA_Click);
}

// Layout

void frmBorrowedFilmStatus::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    QLabel *title = nullptr;
    layout->addWidget(
        forms::headingBand(this, title, u"Borrowed Film Status"_s, false, u"Shape2"_s, QString()));

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u"Search by:"_s, this));
    cmbSearch = new forms::ComboBox(this, forms::vbComboDropdown);
    cmbSearch->setObjectName(u"cmbSearch"_s);
    // txtSearch_KeyPress compares the chosen text with these exact words. An item renamed here
    // must be renamed there as well, or its search falls back to mode 1.
    for (const QString &item : {u"Borrower"_s, u"PatientName"_s, u"RequestNum"_s}) {
        cmbSearch->AddItem(item);
    }
    // No field is chosen at first, so a search made before choosing one runs in mode 1.
    cmbSearch->setListIndex(-1);
    search->addWidget(cmbSearch);
    txtSearch = new forms::TextBox(this);
    txtSearch->setObjectName(u"txtSearch"_s);
    search->addWidget(txtSearch, 1);
    layout->addLayout(search);

    frmList = new QGroupBox(this);
    frmList->setObjectName(u"frmList"_s);
    auto *list = new QVBoxLayout(frmList);
    lvwBorrowed = new forms::ListView(frmList);
    lvwBorrowed->setObjectName(u"lvwBorrowed"_s);
    list->addWidget(lvwBorrowed);
    layout->addWidget(frmList, 1);

    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(u"Legend :"_s, this));
    // The label pointer is taken by reference so that the lambda sets the form's own member. The
    // icons are the ones fillList puts on the rows, which keeps legend and list alike.
    const auto legendItem = [&](QLabel *&image, const QString &name, const QIcon &icon,
                                const QString &caption) {
        image = new QLabel(this);
        image->setObjectName(name);
        image->setPixmap(icon.pixmap(16, 16));
        legend->addWidget(image);
        legend->addWidget(new QLabel(caption, this));
    };
    legendItem(imgReturned, u"imgReturned"_s, m_returned, u"Returned"_s);
    legendItem(imgUnReturned, u"imgUnReturned"_s, m_unreturned, u"Un-Returned"_s);
    legendItem(imgDue, u"imgDue"_s, m_due, u"Due (More than 2 Days)"_s);
    legend->addStretch();
    // This button unloads the window; cmdClose in the detail panel has the same caption but merely
    // hides that panel.
    cmdCloseA = new QPushButton(u"&Close"_s, this);
    cmdCloseA->setObjectName(u"cmdCloseA"_s);
    legend->addWidget(cmdCloseA);
    layout->addLayout(legend);
    layout->addWidget(buildDetailPanel());
}

// Creates the detail panel with its texts on the left and the folder grid on the right, and
// returns it hidden for buildLayout to place at the bottom.
QGroupBox *frmBorrowedFilmStatus::buildDetailPanel()
{
    fmeBorrowedFilm = new QGroupBox(u"Borrowed Film Information"_s, this);
    fmeBorrowedFilm->setObjectName(u"fmeBorrowedFilm"_s);
    auto *panel = new QHBoxLayout(fmeBorrowedFilm);
    auto *info = new QVBoxLayout;
    auto *form = new QFormLayout;
    txtHospNum = readOnlyBox(fmeBorrowedFilm, u"txtHospNum"_s);
    txtPatientName = readOnlyBox(fmeBorrowedFilm, u"txtPatientName"_s);
    txtRequestNum = readOnlyBox(fmeBorrowedFilm, u"txtRequestNum"_s);
    txtProcedure = readOnlyBox(fmeBorrowedFilm, u"txtProcedure"_s);
    form->addRow(u"Hosp.No.:"_s, txtHospNum);
    form->addRow(u"Patient Name : "_s, txtPatientName);
    form->addRow(u"Request No.:"_s, txtRequestNum);
    form->addRow(u"Procedure :"_s, txtProcedure);
    info->addLayout(form);
    lblFileNumber = new QLabel(u"File No. : "_s, fmeBorrowedFilm);
    lblFileNumber->setObjectName(u"lblFileNumber"_s);
    info->addWidget(lblFileNumber);
    // Builds one framed pair of name and date boxes. Both pointers are references, so the call for
    // the borrower and the call for the returner fill different members.
    const auto nameDate = [&](const QString &caption, forms::TextBox *&name,
                              const QString &nameObject, forms::TextBox *&date,
                              const QString &dateObject) {
        auto *frame = new QGroupBox(caption, fmeBorrowedFilm);
        auto *f = new QFormLayout(frame);
        name = readOnlyBox(frame, nameObject);
        date = readOnlyBox(frame, dateObject);
        f->addRow(u"Name :"_s, name);
        f->addRow(u"Date/Time :"_s, date);
        info->addWidget(frame);
    };
    nameDate(u"Borrowed By:"_s, txtBorrowedBy, u"txtBorrowedBy"_s, txtBorrowedDate,
             u"txtBorrowedDate"_s);
    nameDate(u"Returned By:"_s, txtReturnedBy, u"txtReturnedBy"_s, txtReturnedDate,
             u"txtReturnedDate"_s);
    auto *buttons = new QHBoxLayout;
    cmdView = new QPushButton(u"&ViewFolder"_s, fmeBorrowedFilm);
    cmdView->setObjectName(u"cmdView"_s);
    cmdClose = new QPushButton(u"&Close"_s, fmeBorrowedFilm);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    info->addLayout(buttons);
    panel->addLayout(info);

    fmeFolder = new QGroupBox(fmeBorrowedFilm);
    fmeFolder->setObjectName(u"fmeFolder"_s);
    auto *folder = new QVBoxLayout(fmeFolder);
    grdFolder = new forms::FlexGrid(fmeFolder);
    grdFolder->setObjectName(u"grdFolder"_s);
    folder->addWidget(grdFolder);
    cmdBack = new QPushButton(u">> BACK"_s, fmeFolder);
    cmdBack->setObjectName(u"cmdBack"_s);
    folder->addWidget(cmdBack);
    panel->addWidget(fmeFolder);
    // Both appear when a borrowing is opened.
    fmeFolder->hide();
    fmeBorrowedFilm->hide();
    return fmeBorrowedFilm;
}

// Opening and the list

void frmBorrowedFilmStatus::Form_Load()
{
    note(u"Open Borrowed Films Status; "_s);
    // Clearing first keeps the columns from doubling if the form is loaded again.
    lvwBorrowed->clearColumns();
    // This is column 0, the item's own text. The ten captions after it must stay in the order of
    // the fields in fillList, which are written by position.
    lvwBorrowed->addColumn(u"RequestNum"_s, 1200);
    for (const QString &caption : {u"HospNum"_s,
                                   u"PatientName"_s,
                                   u"Code"_s,
                                   u"Exam"_s,
                                   u"Borrowed By"_s,
                                   u"Borrowed Date"_s,
                                   u"Location"_s,
                                   u"Returned By"_s,
                                   u"Returned Date"_s,
                                   u"User"_s}) {
        lvwBorrowed->addColumn(caption, 1440);
    }
    fillList(u"1"_s, QString());
    if (lvwBorrowed->ItemCount() == 0) {
        frmList->setEnabled(false);
    }
}

void frmBorrowedFilmStatus::fillList(const QString &mode, const QString &criteria)
{
    // The rows are fetched before the list is cleared, so if the query throws, the old list is
    // still standing.
    const db::Rows rows = films::BorrowedFilmStatus(appDb(), gRevenueID, mode, criteria);
    lvwBorrowed->Clear();
    for (const db::Row &r : rows) {
        // Add returns a position counted from 1, while topLevelItem below counts from 0; hence the
        // index - 1.
        const int index = lvwBorrowed->Add(r[u"RequestNum"_s].toText());
        const QStringList fields{u"HospNum"_s,
                                 u"PatientName"_s,
                                 u"Code"_s,
                                 u"Exam"_s,
                                 u"BorrowedBy"_s,
                                 u"BorrowedDate"_s,
                                 u"Location"_s,
                                 u"returnedby"_s,
                                 u"returneddate"_s,
                                 u"USER"_s};
        // Sub-item 0 is the request number already added, so the fields start at 1 and are read at
        // sub - 1. Sub-items 6 and 9 are BorrowedDate and returneddate (fields 5 and 8) and go
        // through momentText. Moving a field in the list means changing these two numbers.
        for (int sub = 1; sub <= fields.size(); ++sub) {
            const db::Value value = r[fields.at(sub - 1)];
            lvwBorrowed->setSubItem(index, sub, sub == 6 || sub == 9 ? momentText(value)
                                                                     : value.toText());
        }
        const QString key = films::borrowStatusKey(r[u"due"_s].toText());
        QTreeWidgetItem *item = lvwBorrowed->topLevelItem(index - 1);
        // The key is kept as hidden data on the item, so itemStatus need not judge the status from
        // the icon.
        item->setData(0, Qt::UserRole, key);
        // A key other than Returned or Due gets the unreturned icon.
        item->setIcon(0,
                      key == u"Returned"_s ? m_returned
                      : key == u"Due"_s    ? m_due
                                           : m_unreturned);
    }
}

QString frmBorrowedFilmStatus::itemStatus(int index) const
{
    // The index must lie between 1 and the item count: outside that range topLevelItem gives null,
    // and the result is used at once.
    return lvwBorrowed->topLevelItem(index - 1)->data(0, Qt::UserRole).toString();
}

void frmBorrowedFilmStatus::txtSearch_KeyPress(int &KeyAscii)
{
    // Keys other than Enter pass through unchanged and start no search.
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    const QString field = cmbSearch->Text();
    // The query takes its search field as a number: 2 for borrower, 3 for patient name, 4 for
    // request number. Other text, including an empty choice, gives 1, the mode Form_Load opens
    // with.
    const QString mode = field == u"Borrower"_s      ? u"2"_s
                         : field == u"PatientName"_s ? u"3"_s
                         : field == u"RequestNum"_s  ? u"4"_s
                                                     : u"1"_s;
    fillList(mode, txtSearch->text().trimmed());
}

// The detail panel and the folder

void frmBorrowedFilmStatus::lvwBorrowed_DblClick()
{
    // Positions count from 1, so 0 means that no row is selected.
    const int selected = lvwBorrowed->SelectedIndex();
    if (selected == 0) {
        return;
    }
    fmeBorrowedFilm->show();
    const QString requestNum = lvwBorrowed->ItemText(selected).trimmed();
    // Mode 4 looks the borrowing up by its request number again, so the panel shows what the
    // database holds now and not what the list held when it was filled. If several rows come back,
    // the first is shown.
    const db::Rows rows = films::BorrowedFilmStatus(appDb(), gRevenueID, u"4"_s, requestNum);
    if (!rows.isEmpty()) {
        const db::Row &r = rows.first();
        txtRequestNum->setText(r[u"RequestNum"_s].toText());
        txtHospNum->setText(r[u"HospNum"_s].toText());
        txtPatientName->setText(r[u"PatientName"_s].toText());
        txtProcedure->setText(r[u"Exam"_s].toText());
        txtBorrowedBy->setText(r[u"BorrowedBy"_s].toText());
        txtBorrowedDate->setText(momentText(r[u"BorrowedDate"_s]));
        txtReturnedBy->setText(r[u"returnedby"_s].toText());
        txtReturnedDate->setText(momentText(r[u"returneddate"_s]));
        lblFileNumber->setText(u"File No. : "_s + r[u"Status"_s].toText());
    }
    loadFolder(requestNum);
}

void frmBorrowedFilmStatus::loadFolder(const QString &requestNum)
{
    const db::Rows rows = films::GetExamsPerFolder(appDb(), requestNum, gRevenueID);
    if (!rows.isEmpty()) {
        grdFolder->Clear();
        grdFolder->setFixedCols(1);
        grdFolder->bind(rows);
        // Widths by column position. The zeros hide columns 1, 2 and 6; column 6 carries the Y
        // flag that the loop below turns into a tick in column 0. The loop stops early if the
        // query returned fewer than seven columns.
        const int widths[] = {300, 0, 0, 2000, 1000, 2000, 0};
        for (int c = 0; c < 7 && c < grdFolder->Cols(); ++c) {
            grdFolder->setColWidth(c, widths[c]);
        }
    }
    // Row 0 is the heading, so the marks start at row 1.
    for (int r = 1; r < grdFolder->Rows(); ++r) {
        // Exactly Y counts as marked; a small y or a blank does not.
        const bool marked = grdFolder->Cols() > 6 && grdFolder->TextMatrix(r, 6) == u"Y"_s;
        grdFolder->setTextMatrix(r, 0, marked ? kFolderMark : QString());
        if (grdFolder->Cols() > 6) {
            // Rewrites the flag so that column 6 ends up holding either Y or nothing.
            grdFolder->setTextMatrix(r, 6, marked ? u"Y"_s : QString());
        }
    }
}

void frmBorrowedFilmStatus::cmdView_Click()
{
    note(u"Click View Folder; "_s);
    // Runs no query: the double click that opened the panel has already called loadFolder.
    fmeFolder->show();
}

void frmBorrowedFilmStatus::cmdBack_Click()
{
    // Hides the folder alone; the borrowing's texts stay in view.
    fmeFolder->hide();
}

void frmBorrowedFilmStatus::cmdClose_Click()
{
    note(u"Close Folder; "_s);
    // The folder box is a child of this panel and disappears with it, but keeps its own shown
    // state. If it was open, it comes back with the panel at the next double click, unless cmdBack
    // hid it first.
    fmeBorrowedFilm->hide();
}

void frmBorrowedFilmStatus::cmdCloseA_Click()
{
    unload();
}

// Cancel is left as it came, so this handler does not hold the window open.
void frmBorrowedFilmStatus::Form_Unload(int & /*Cancel*/)
{
    note(u"Exit Borrowed Films Status; "_s);
}

void frmBorrowedFilmStatus::note(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

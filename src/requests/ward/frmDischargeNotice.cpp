// frmDischargeNotice: the section's discharge notices.
#include "requests/ward/frmDischargeNotice.h"

#include "lookups/BusyPointer.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Views.h"
#include "requests/ward/WardBand.h"
#include "requests/ward/WardData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/DischargeNoticePoll.h"
#include "state/RadioSetup.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The "Adm. #" column of the list.
constexpr int kAdmissionColumn = 2;

// Draws a round status mark with a darker outline. The 12 pixel circle starts at 2,2 in a 16 pixel
// square, which leaves 2 pixels on every side for the smoothed edge.
QIcon statusIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is made transparent before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(color.darker());
    painter.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}

} // namespace

// The two icons are made once, green for cleared and red for not cleared, and serve both the list
// rows and the legend under the list.
frmDischargeNotice::frmDischargeNotice(QWidget *parent)
    : Form(parent)
    , m_clearIcon(statusIcon(QColor(0, 160, 0)))
    , m_openIcon(statusIcon(QColor(200, 0, 0)))
{
    setObjectName(u"frmDischargeNotice"_s);
    setCaption(u"Discharge Notice"_s);
    buildLayout();
    on(cmdSelect, &QPushButton::clicked, &frmDischargeNotice::cmdSelect_Click);
    on(lvwRequest, &forms::ListView::DblClick, &frmDischargeNotice::lvwRequest_DblClick);
    on(cmdClose, &QPushButton::clicked, &frmDischargeNotice::cmdClose_Click);
    on(optDepartment, &forms::OptionButton::Click, &frmDischargeNotice::optDepartment_Click);
    resize(760, 460);
}

void frmDischargeNotice::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    // Passing optDepartment makes the band create the department buttons as well, so this must run
    // before the constructor attaches their Click.
    Label6 = ward::addTitleBand(this, layout, u"Discharge Notice"_s, &optDepartment);

    lvwRequest = new forms::ListView(this);
    lvwRequest->setObjectName(u"lvwRequest"_s);

    imgClear = new QLabel(this);
    imgClear->setObjectName(u"imgClear"_s);
    imgOpen = new QLabel(this);
    imgOpen->setObjectName(u"imgOpen"_s);
    cmdSelect = new QPushButton(u"&Select"_s, this);
    cmdSelect->setObjectName(u"cmdSelect"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    setCancelButton(cmdClose);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(imgClear);
    bottom->addWidget(new QLabel(u"Cleared"_s, this));
    bottom->addSpacing(12);
    bottom->addWidget(imgOpen);
    bottom->addWidget(new QLabel(u"Not Cleared"_s, this));
    bottom->addStretch();
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdClose);

    layout->addWidget(lvwRequest, 1);
    layout->addLayout(bottom);
}

// Load and unload

void frmDischargeNotice::Form_Load()
{
    if (gUnifiedSections) {
        // Checks the current section's button, whose click switches to it and
        // loads its list.
        ward::fillDepartmentButtons(optDepartment);
    }
    // Paired with restart() in Form_Unload, which runs when the window closes.
    DischargeNoticePoll::rest();
    // Without unified sections no department button is clicked above, so this call is what fills
    // the list.
    loadList();
}

void frmDischargeNotice::Form_Unload(int & /*Cancel*/)
{
    DischargeNoticePoll::restart();
}

// The list

void frmDischargeNotice::loadList()
{
    // Every reload drops the earlier choice, so after a change of section IdNum() and Valid()
    // cannot still point to a notice of the section before.
    m_idNum.clear();
    m_valid = false;
    const lookups::BusyPointer busy;
    const db::Rows rows = ward::dischargeNotices(appDb(), gRevenueID);
    lvwRequest->clearColumns();
    lvwRequest->addColumn(u"Patient"_s, 3000);
    lvwRequest->addColumn(u"Room"_s, 1440);
    lvwRequest->addColumn(u"Adm. #"_s, 1440);
    lvwRequest->addColumn(u"Discharge Nurse"_s, 1440);
    lvwRequest->addColumn(u"Notice Time"_s, 2100);
    lvwRequest->Clear();
    for (const db::Row &row : rows) {
        // Add() gives a position counted from 1, while topLevelItem() counts from 0. The first row
        // has index 1 and is item 0, hence the index - 1 below.
        const int index = lvwRequest->Add(row[u"PatientName"_s].toText());
        lvwRequest->setSubItem(index, 1, row[u"RoomID"_s].toText());
        // This column must stay the one named by kAdmissionColumn, since cmdSelect_Click reads the
        // chosen admission back from it.
        lvwRequest->setSubItem(index, 2, row[u"IdNum"_s].toText());
        lvwRequest->setSubItem(index, 3, row[u"DischargeNurse"_s].toText());
        lvwRequest->setSubItem(index, 4, ward::generalDateTime(row[u"NoticeDate"_s]));
        const bool cleared = !row[u"ClearDate"_s].isNull();
        QTreeWidgetItem *item = lvwRequest->topLevelItem(index - 1);
        item->setIcon(0, cleared ? m_clearIcon : m_openIcon);
        // The key is kept beside the icon because an icon cannot be asked which status it shows;
        // statusKey() reads it from the same role.
        item->setData(0, Qt::UserRole, cleared ? u"clear"_s : u"open"_s);
    }
    imgClear->setPixmap(m_clearIcon.pixmap(16, 16));
    imgOpen->setPixmap(m_openIcon.pixmap(16, 16));
}

// The index must lie between 1 and the number of rows: topLevelItem() gives a null pointer outside
// that range, and the result is used without a test.
QString frmDischargeNotice::statusKey(int index) const
{
    return lvwRequest->topLevelItem(index - 1)->data(0, Qt::UserRole).toString();
}

bool frmDischargeNotice::CheckPending(const QString &idNum)
{
    return ward::hasPendingWork(appDb(), idNum.trimmed(), gRevenueID);
}

// Select and close

void frmDischargeNotice::cmdSelect_Click()
{
    const int selected = lvwRequest->SelectedIndex();
    // With nothing selected the window simply stays open and the result is unchanged.
    if (selected < 1) {
        return;
    }
    // The number is stored before the pending check, so a refused notice leaves it in place with
    // Valid() false. Callers must therefore go by Valid() and not by a filled IdNum().
    m_idNum = lvwRequest->SubItem(selected, kAdmissionColumn);
    if (CheckPending(m_idNum)) {
        forms::MsgBox(u"Sorry, but you cannot clear patient with pending requests.\n"
                      u"Please process the request/s first."_s,
                      forms::vbInformation,
                      u"With Pending"_s);
        m_valid = false;
        return;
    }
    // The result is complete before unload(), so a caller that reads it once the window has closed
    // finds both values set.
    m_valid = true;
    unload();
}

void frmDischargeNotice::lvwRequest_DblClick()
{
    cmdSelect_Click();
}

void frmDischargeNotice::cmdClose_Click()
{
    // Closing wipes a number left behind by a refused Select, so the caller gets an empty
    // admission.
    m_idNum.clear();
    m_valid = false;
    unload();
}

// A department button makes its section the program's current one.
void frmDischargeNotice::optDepartment_Click(int Index)
{
    // The section has to change first, because loadList() asks for the notices of whatever
    // gRevenueID holds at that moment.
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    loadList();
}

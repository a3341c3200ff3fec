// frmPatientListOPD: the radiology search's patient list.
#include "lookups/frmPatientListOPD.h"

#include "data/NewPatientRegistration.h"
#include "lookups/PickButtons.h"
#include "lookups/clsRadioSearch.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Runs a patient picker whose captions and list statement come from the opener. They have to be
// set before Form_Load, which copies the captions to the window and then asks the inherited
// LoadPatientList for the rows. listRows builds the call from the query object, and FormatGrid
// sets the widths and colours the closed rows of certain sections. Select hands over the current
// row's code, while Register passes the typed text on to the registration of a new patient.
constexpr int kColumns = 10;
constexpr int kClosedColumn = 6;
const QColor kClosed(0, 0, 255);

// The sections whose lists mark the closed rows.
bool marksClosedRows(const QString &revenueId)
{
    // Built once, on the first call. The match is exact and case-sensitive, so "xr" or an empty
    // section marks nothing.
    static const QStringList sections
        = {u"XR"_s, u"MI"_s, u"US"_s, u"WC"_s, u"MM"_s, u"NU"_s, u"CT"_s};
    return sections.contains(revenueId);
}

QLabel *legendEntry(QWidget *parent, const QColor &colour, const QString &text)
{
    // The caption is escaped because the label reads rich text; the colour goes in as hex, so
    // kClosed becomes #0000ff.
    auto *label = new QLabel(
        u"<span style=\"color:%1\">&#9679;</span> %2"_s.arg(colour.name(), text.toHtmlEscaped()),
        parent);
    return label;
}

} // namespace

frmPatientListOPD::frmPatientListOPD(QWidget *parent)
    : RegisteredPatientList(u"frmPatientListOPD"_s, u"Registered Outpatients"_s, parent)
{
    Frame3 = new QGroupBox(u"Legend"_s, this);
    Frame3->setObjectName(u"Frame3"_s);
    lblCash = legendEntry(Frame3, Qt::red, u"- Cash "_s);
    lblCash->hide();
    auto *legend = new QHBoxLayout(Frame3);
    legend->addWidget(legendEntry(Frame3, QColor(64, 64, 64), u"- Open"_s));
    legend->addWidget(legendEntry(Frame3, kClosed, u"- Closed"_s));
    legend->addWidget(lblCash);
    cmdRegister = new QPushButton(u"Register New Patient"_s, this);
    cmdRegister->setObjectName(u"cmdRegister"_s);
    // Positions 0 and 1 put the legend and then the button ahead of whatever the row already
    // holds.
    buttonRow()->insertWidget(0, Frame3);
    buttonRow()->insertWidget(1, cmdRegister);
    on(cmdRegister, &QPushButton::clicked, &frmPatientListOPD::cmdRegister_Click);
}

// ---- opening

void frmPatientListOPD::Form_Load()
{
    startLoad();
    setCaption(m_listCaption);
    if (m_currentCaption.isEmpty()) {
        chkCurrent->hide();
    } else {
        chkCurrent->setText(m_currentCaption);
    }
    LoadPatientList();
    if (caption() == u"Confined Patients"_s) {
        cmdRegister->hide();
    }
}

// ---- the list

QVariantList frmPatientListOPD::spPatientList(const QString &current,
                                              const QString &searchBy,
                                              const QString &text) const
{
    // A copy, so that appending does not lengthen the query's own list from one search to the
    // next.
    QVariantList args = m_patientQuery.leading;
    args << current << searchBy << text;
    return args;
}

db::Rows
frmPatientListOPD::listRows(const QString &current, const QString &searchBy, const QString &text)
{
    // Apostrophes go out as backticks: a typed O'NEIL is searched as O`NEIL. The box itself keeps
    // what was typed.
    const QString stored = QString(text).replace(u'\'', u'`').trimmed();
    return appDb().call(m_patientQuery.procedure, spPatientList(current, searchBy, stored));
}

void frmPatientListOPD::FormatGrid()
{
    // A width of 1 practically hides the last four columns, yet kClosedColumn among them can still
    // be read.
    const int widths[kColumns] = {200, 1000, 2000, 2000, 2000, 1500, 1, 1, 1, 1};
    grdTable->setCols(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        grdTable->setColWidth(c, widths[c]);
    }
    if (marksClosedRows(gListRevenueID)) {
        for (int r = 1; r < grdTable->Rows(); ++r) {
            if (grdTable->TextMatrix(r, kClosedColumn).isEmpty()) {
                continue;
            }
            // The colour applies to the current cell, so the row and column have to be moved cell
            // by cell. Row 0, the headings, and column 0 are left alone.
            grdTable->setRow(r);
            for (int c = 1; c < kColumns; ++c) {
                grdTable->setCol(c);
                grdTable->setCellForeColor(kClosed);
            }
        }
    }
    cmdSelect->setEnabled(false);
}

void frmPatientListOPD::cmdSelect_Click()
{
    pick(lookups::cellText(*grdTable, grdTable->Row(), 1));
}

void frmPatientListOPD::cmdRegister_Click()
{
    lookups::RegisterNewPatient(*this, txtSearch->Text());
}

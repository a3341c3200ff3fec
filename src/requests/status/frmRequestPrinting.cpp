// frmRequestPrinting: printing of the clinics' request forms.
#include "requests/status/frmRequestPrinting.h"

#include "data/ActivityLog.h"
#include "data/ReportRunner.h"
#include "lookups/BusyPointer.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/status/AdditionalInfoPanel.h"
#include "requests/status/OPDRequestQueue.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::TextBox;

namespace {

constexpr int kPrintingColumns = 11;
constexpr int kHospNumCol = 1;
constexpr int kAdmNoCol = 2;
constexpr int kPrintedCol = 9;
constexpr int kRequestNumCol = 10;

// Widths in twips, and the result column of each grid column.
constexpr int kPrintingWidths[kPrintingColumns] = {0, 900, 900, 3500, 0, 0, 3500, 500, 1100, 0, 0};
const char16_t *const kFields[kPrintingColumns] = {nullptr,
                                                   u"Hosp. No.",
                                                   u"Adm. No.",
                                                   u"Patient Name",
                                                   u"RevenueID",
                                                   u"Item Code",
                                                   u"Description",
                                                   u"Quantity",
                                                   u"Amount",
                                                   u"Printed",
                                                   u"Request Num"};
const QStringList kHeadings{QString(),
                            u"Hosp. No. "_s,
                            u"Adm. No. "_s,
                            u"Patient Name "_s,
                            u"Revenue ID "_s,
                            u"Item Code "_s,
                            u"Exam Name "_s,
                            u"Qty "_s,
                            u"Amount"_s};

// The legend's colour of a printed request: red 255, green 192, blue 128.
const QColor kPrintedColor(255, 192, 128);

} // namespace

frmRequestPrinting::frmRequestPrinting(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRequestPrinting"_s);
    setCaption(u"Printing of Request"_s);
    buildLayout();
    on(txtSearch, &TextBox::Change, &frmRequestPrinting::txtSearch_Change);
    on(txtSearch, &TextBox::KeyPress, &frmRequestPrinting::txtSearch_KeyPress);
    on(chkShow, &forms::CheckBox::Click, &frmRequestPrinting::chkShow_Click);
    on(cmdPrint, &QPushButton::clicked, &frmRequestPrinting::cmdPrint_Click);
    on(cmdClose, &QPushButton::clicked, &frmRequestPrinting::cmdClose_Click);
    on(lblOpenAddInfo, &QPushButton::clicked, &frmRequestPrinting::lblOpenAddInfo_Click);
    on(lblCloseAddInfo, &QPushButton::clicked, &frmRequestPrinting::lblCloseAddInfo_Click);
    on(Label12, &QPushButton::clicked, &frmRequestPrinting::Label12_Click);
    resize(1000, 560);
}

void frmRequestPrinting::buildLayout()
{
    cboSearch = new forms::ComboBox(this);
    cboSearch->setObjectName(u"cboSearch"_s);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(u"txtSearch"_s);
    cmdSearch = new QPushButton(u"..."_s, this);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    chkShow = new forms::CheckBox(u"Show Printed Request"_s, this);
    chkShow->setObjectName(u"chkShow"_s);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(cboSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    searchRow->addWidget(chkShow);

    grdRequest = new forms::FlexGrid(this);
    grdRequest->setObjectName(u"grdRequest"_s);
    grdRequest->setSelectionMode(forms::flexSelectionByRow);

    auto *swatch = new QLabel(this);
    swatch->setObjectName(u"lblLegendColor"_s);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, kPrintedColor);
    swatch->setPalette(palette);
    swatch->setFixedSize(24, 14);
    lblOpenAddInfo = new QPushButton(u"Additional Diagnosis"_s, this);
    lblOpenAddInfo->setObjectName(u"lblOpenAddInfo"_s);
    lblOpenAddInfo->setFlat(true);
    cmdPrint = new QPushButton(u"&Print"_s, this);
    cmdPrint->setObjectName(u"cmdPrint"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"Legend:"_s, this));
    bottom->addWidget(swatch);
    bottom->addWidget(new QLabel(u"- Printed"_s, this));
    bottom->addWidget(lblOpenAddInfo);
    bottom->addStretch();
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdClose);

    frmAddInfo = buildAddInfoPanel();
    frmAddInfo->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(grdRequest, 1);
    layout->addWidget(frmAddInfo);
    layout->addLayout(bottom);
}

QFrame *frmRequestPrinting::buildAddInfoPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(u"frmAddInfo"_s);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(u"Patient Diagnosis"_s, panel), 0, 0, 1, 2);
    const std::pair<const char16_t *, TextBox **> boxes[] = {
        {u"Contact Number", &txtContactNum},
        {u"Contrast Media Used", &txtMedia},
        {u"Creatinine Result", &txtCreatinine},
        {u"Need EKG Monitor?", &txtEKG},
        {u"Need Pulse Oximeter?", &txtOximeter},
        {u"Particular Clinical attention Requested for the Radiologys during CT Scan "
         u"Interpretation : ",
         &txtParticular},
        {u"Precaution to the Patient During the CT Scan Examination : ", &txtPrecaution},
        {u"Relevant Clinical Data, Laboratory or Surgery of the Patient : ", &txtRelevant},
    };
    const char16_t *const names[] = {u"txtContactNum",
                                     u"txtMedia",
                                     u"txtCreatinine",
                                     u"txtEKG",
                                     u"txtOximeter",
                                     u"txtParticular",
                                     u"txtPrecaution",
                                     u"txtRelevant"};
    int row = 1;
    for (const auto &[label, box] : boxes) {
        *box = new TextBox(panel);
        (*box)->setObjectName(QString::fromUtf16(names[row - 1]));
        grid->addWidget(new QLabel(QString::fromUtf16(label), panel), row, 0);
        grid->addWidget(*box, row, 1);
        ++row;
    }
    lblCloseAddInfo = new QPushButton(u"Update"_s, panel);
    lblCloseAddInfo->setObjectName(u"lblCloseAddInfo"_s);
    lblCloseAddInfo->setFlat(true);
    Label12 = new QPushButton(u"Cancel"_s, panel);
    Label12->setObjectName(u"Label12"_s);
    Label12->setFlat(true);
    auto *links = new QHBoxLayout;
    links->addStretch();
    links->addWidget(lblCloseAddInfo);
    links->addWidget(Label12);
    grid->addLayout(links, row, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return panel;
}

// Load: the section's queue, printed requests hidden unless asked for

void frmRequestPrinting::Form_Load()
{
    const lookups::BusyPointer busy;
    cboSearch->Clear();
    cboSearch->AddItem(u"1 - Last Name"_s);
    cboSearch->AddItem(u"2 - Adm. No."_s);
    cboSearch->AddItem(u"3 - Hosp. No."_s);
    cboSearch->setListIndex(0);
    FormatRequestGrid();
    LoadRequests();
    lblOpenAddInfo->hide();
}

void frmRequestPrinting::FormatRequestGrid()
{
    grdRequest->Clear();
    grdRequest->setCols(kPrintingColumns);
    grdRequest->setRows(2);
    grdRequest->setFixedRows(1);
    grdRequest->setFixedCols(1);
    for (int c = 0; c < kPrintingColumns; ++c) {
        grdRequest->setColWidth(c, kPrintingWidths[c]);
        grdRequest->setTextMatrix(0, c, kHeadings.value(c));
    }
    for (const int c : {3, 6, 8}) {
        grdRequest->setColAlignment(c, forms::flexAlignLeftCenter);
    }
}

void frmRequestPrinting::LoadRequests()
{
    grdRequest->setRedraw(false);
    fillGrid(opdqueue::queue(appDb(), gRevenueID), true);
    grdRequest->setRedraw(true);
}

void frmRequestPrinting::fillGrid(const db::Rows &rows, bool markPrinted)
{
    if (rows.isEmpty()) {
        return;
    }
    grdRequest->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const db::Row &row = rows.at(r);
        for (int c = 1; c < kPrintingColumns; ++c) {
            grdRequest->setTextMatrix(r + 1, c, row[QString::fromUtf16(kFields[c])].toText());
        }
        if (!markPrinted || grdRequest->TextMatrix(r + 1, kPrintedCol) != u"Y"_s) {
            continue;
        }
        if (!m_showPrinted) {
            grdRequest->setRowHeight(r + 1, 0);
        }
        for (int c = 1; c < kPrintingColumns; ++c) {
            grdRequest->setCellBackColor(r + 1, c, kPrintedColor);
        }
    }
}

// Search

void frmRequestPrinting::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii == '\'') {
        KeyAscii = ' ';
    }
}

void frmRequestPrinting::txtSearch_Change()
{
    const QString category = cboSearch->Text();
    if (category.isEmpty()) {
        forms::MsgBox(u"Choose a category before searching."_s, forms::vbInformation, u"ERROR"_s);
        return;
    }
    const QChar first = category.front();
    const QString mode
        = (first == u'1' || first == u'2' || first == u'3') ? QString(first) : QString();
    FormatRequestGrid();
    fillGrid(opdqueue::search(appDb(), mode, gRevenueID, txtSearch->text()), false);
}

void frmRequestPrinting::chkShow_Click()
{
    m_showPrinted = chkShow->Value() == forms::vbChecked;
    Form_Load();
}

// Print: the form of the current row, then its printed mark

void frmRequestPrinting::cmdPrint_Click()
{
    const int row = grdRequest->Row();
    if (row < 1 || row >= grdRequest->Rows()) {
        return;
    }
    const QString requestNum = grdRequest->TextMatrix(row, kRequestNumCol);
    const QString admission = grdRequest->TextMatrix(row, kAdmNoCol);
    if (requestNum.isEmpty()) {
        return;
    }
    ActivityLog::Update_LogFile(gEmployeeCode, u"Click Print Request Form; "_s);
    // The request's own charge slip, never the slip this workstation numbered
    // last for another patient.
    const QString slip = opdqueue::requestSlip(appDb(), admission, requestNum, gRevenueID);
    ModFunc::LoadReport(ModFunc::ReportPath(u"OPDRequestPrinting.rpt"_s),
                        u"RADIOLOGY"_s,
                        {gCompanyName,
                         gCompanyAddress,
                         gHospitalTitle,
                         gRevenueID,
                         requestNum,
                         ModFunc::ActingEmployeeCode(),
                         appDb().serverDateTime(),
                         slip});
    // A form that could not be produced (its template missing) leaves the
    // request in the queue.
    const bool produced = gReportLoaded;
    ModFunc::ShowReport(false, u"Radiology Request Form"_s, false, 1, {}, {}, {}, {}, {});
    if (produced) {
        opdqueue::markPrinted(appDb(), admission, requestNum, gRevenueID);
    }
    Form_Load();
}

void frmRequestPrinting::cmdClose_Click()
{
    m_showPrinted = false;
    unload();
}

// The additional information

void frmRequestPrinting::lblOpenAddInfo_Click()
{
    LoadAdditionalInfo();
    frmAddInfo->show();
}

void frmRequestPrinting::LoadAdditionalInfo()
{
    const int row = grdRequest->RowSel();
    requeststatus::fillAdditionalInfo(*this,
                                      appDb(),
                                      grdRequest->TextMatrix(row, kHospNumCol),
                                      grdRequest->TextMatrix(row, kAdmNoCol));
}

// The database keeps the request-form diagnosis by hospital number: the panel
// saves it as the status monitor's does.
void frmRequestPrinting::lblCloseAddInfo_Click()
{
    // A refused save leaves the panel open with what was typed.
    requeststatus::saveAdditionalInfo(
        *this, appDb(), grdRequest->TextMatrix(grdRequest->RowSel(), kHospNumCol));
    frmAddInfo->hide();
}

void frmRequestPrinting::Label12_Click()
{
    frmAddInfo->hide();
}

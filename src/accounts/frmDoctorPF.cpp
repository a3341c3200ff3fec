#include "accounts/frmDoctorPF.h"

#include "accounts/ProfessionalFees.h"
#include "accounts/SlipLookupPanel.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The widths of the slip's twelve columns in twips; 0 hides the column.
constexpr int kColumnWidths[] = {1100, 2100, 1000, 1000, 700, 3500, 0, 0, 3000, 1500, 1200, 0};

} // namespace

frmDoctorPF::frmDoctorPF(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmDoctorPF"_s);
    setCaption(u"Doctor Professional Fee"_s);
    buildLayout();
    on(cmdFind, &QPushButton::clicked, &frmDoctorPF::cmdFind_Click);
}

void frmDoctorPF::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    const auto slip = accounts::addSlipLookup(this, layout, lblLabel);
    txtChargeSlip = slip.txtChargeSlip;
    cmdFind = slip.cmdFind;
    grdDetails = slip.grdDetails;
    resize(900, 400);
}

// The look-up: each one replaces the list; a failure shows its text and leaves
// the list as it was.
void frmDoctorPF::cmdFind_Click()
{
    if (txtChargeSlip->Text().isEmpty()) {
        return;
    }
    const db::Rows rows = ProfessionalFees::DoctorFees(appDb(), txtChargeSlip->Text());
    grdDetails->setRows(1);
    grdDetails->setCols(1);
    grdDetails->setTextMatrix(0, 0, QString());
    if (!rows.isEmpty()) {
        grdDetails->bind(rows);
    }
    const int columns = grdDetails->Cols();
    for (int col = 0; col < columns && col < int(std::size(kColumnWidths)); ++col) {
        grdDetails->setColWidth(col, kColumnWidths[col]);
    }
}

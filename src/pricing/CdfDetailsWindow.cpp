// The shared layout of the sponsor-fund viewing windows.
#include "pricing/CdfDetailsWindow.h"

#include "platform/forms/Controls.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Lays out a fixed set of read-only figures once, in the constructor, and leaves their text to be
// set later through the public box pointers. The boxes come from one helper, so they share the
// same alignment and refuse typing. Widgets are created with a Qt parent, which deletes them, so
// the member pointers are never deleted here. The Close button leads through cmdClose_Click to
// unload(), and clearFigures blanks the figures between two showings.
forms::TextBox *figureBox(QWidget *parent, const QString &name)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

CdfDetailsWindow::CdfDetailsWindow(const QString &firstRowLabel, QWidget *parent)
    : Form(parent)
{
    shpBand = new QFrame(this);
    shpBand->setObjectName(u"shpBand"_s);
    shpBand->setFrameShape(QFrame::Box);
    lblHeading = new QLabel(u"CDF Details"_s, shpBand);
    lblHeading->setObjectName(u"lblHeading"_s);
    QFont headingFont = lblHeading->font();
    headingFont.setBold(true);
    // Scaled from the label's own font, so the heading follows the application's size: 10 points
    // become 13.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    lblHeading->setFont(headingFont);
    auto *band = new QHBoxLayout(shpBand);
    band->addWidget(lblHeading);

    fraDetails = new QGroupBox(this);
    fraDetails->setObjectName(u"fraDetails"_s);
    txtHospBill = figureBox(fraDetails, u"txtHospBill"_s);
    txtTotalCDF = figureBox(fraDetails, u"txtTotalCDF"_s);
    txtCDFBalance = figureBox(fraDetails, u"txtCDFBalance"_s);
    txtNetHospBill = figureBox(fraDetails, u"txtNetHospBill"_s);
    const std::pair<QString, forms::TextBox *> rows[] = {
        {firstRowLabel, txtHospBill},
        {u"Total CDF :"_s, txtTotalCDF},
        {u"CDF Balance :"_s, txtCDFBalance},
        {u"Net Hosp. Bill After CDF :"_s, txtNetHospBill},
    };
    auto *grid = new QGridLayout(fraDetails);
    int at = 0;
    // The array order is the row order on screen, and only the first label comes from the caller.
    for (const auto &[text, box] : rows) {
        grid->addWidget(new QLabel(text, fraDetails), at, 0);
        grid->addWidget(box, at, 1);
        ++at;
    }

    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    // Made without a parent; addLayout below hands it to the window's layout.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(shpBand);
    layout->addWidget(fraDetails);
    layout->addLayout(buttons);

    on(cmdClose, &QPushButton::clicked, &CdfDetailsWindow::cmdClose_Click);
    setCancelButton(cmdClose);
}

void CdfDetailsWindow::cmdClose_Click()
{
    unload();
}

void CdfDetailsWindow::clearFigures()
{
    // Leaves the boxes empty rather than at 0.00, so no figure can be mistaken for a real zero.
    for (forms::TextBox *box : {txtHospBill, txtTotalCDF, txtCDFBalance, txtNetHospBill}) {
        box->clear();
    }
}

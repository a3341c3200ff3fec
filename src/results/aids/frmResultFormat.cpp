// frmResultFormat: the list of result formats.
#include "results/aids/frmResultFormat.h"

#include "platform/forms/ColorScheme.h"
#include "platform/forms/FlexGrid.h"
#include "results/aids/ResultFormats.h"
#include "state/AppDb.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmResultFormat::frmResultFormat(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmResultFormat"_s);
    setCaption(u"Result Format"_s);
    lblBand = new QLabel(u"Result Format"_s, this);
    lblBand->setObjectName(u"lblBand"_s);
    lblBand->setAutoFillBackground(true);
    forms::colorscheme::markBand(lblBand);
    forms::colorscheme::markBandText(lblBand);
    grdResultFormat = new forms::FlexGrid(this);
    grdResultFormat->setObjectName(u"grdResultFormat"_s);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(lblBand);
    outer->addWidget(grdResultFormat, 1);
    on(grdResultFormat, &forms::FlexGrid::DblClick, &frmResultFormat::grdResultFormat_DblClick);
}

// Only the name shows: the row heading, the code and the heading row are one
// twip wide or high.
void frmResultFormat::Form_Load()
{
    const db::Rows rows = ResultAids::resultFormats(appDb());
    if (rows.isEmpty()) {
        return;
    }
    grdResultFormat->bind(rows);
    grdResultFormat->setColWidth(0, 1);
    grdResultFormat->setColWidth(1, 1);
    grdResultFormat->setColWidth(2, 4500);
    grdResultFormat->setRowHeight(0, 1);
}

// The choice goes back to the caller only; the program's current section is
// not touched.
void frmResultFormat::grdResultFormat_DblClick()
{
    m_selected = grdResultFormat->TextMatrix(grdResultFormat->Row(), 1);
    gSelectedResultFormat = m_selected;
}

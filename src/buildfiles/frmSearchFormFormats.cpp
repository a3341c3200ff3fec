// frmSearchFormFormats: the format and film pick list.
#include "buildfiles/frmSearchFormFormats.h"

#include "platform/db/Connection.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Widths in twips once the search found rows: the hidden first field, the code,
// the name and the narrow fourth field.
constexpr int kPickListWidths[] = {100, 0, 1000, 3000, 100};
// Grid columns run one ahead of the fields because column 0 comes before the first field: the
// hidden field sits in column 1, the code in 2 and the name in 3. A change in the procedures'
// field order must be followed here and in the widths.
constexpr int kPickCode = 2;
constexpr int kPickName = 3;

} // namespace

// Only builds the controls and connects them; no query runs until Form_Load, so the caller can
// still set Criteria and FormatID after construction.
frmSearchFormFormats::frmSearchFormFormats(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSearchFormFormats"_s);
    setCaption(u"Search List"_s);
    buildLayout();
    on(cmdSelect, &QPushButton::clicked, &frmSearchFormFormats::cmdSelect_Click);
    on(cmdCancel, &QPushButton::clicked, &frmSearchFormFormats::cmdCancel_Click);
    on(grdDispWindow, &forms::FlexGrid::DblClick, &frmSearchFormFormats::grdDispWindow_DblClick);
}

// Must run before the constructor's connections, which need the buttons and the grid to exist
// already.
void frmSearchFormFormats::buildLayout()
{
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    forms::colorscheme::markBand(Shape2);
    auto *band = new QHBoxLayout(Shape2);
    Label1 = new QLabel(u"Search :"_s, Shape2);
    Label1->setObjectName(u"Label1"_s);
    txtSearchStr = new forms::TextBox(Shape2);
    txtSearchStr->setObjectName(u"txtSearchStr"_s);
    band->addWidget(Label1);
    band->addWidget(txtSearchStr, 1);

    Frame1 = new QGroupBox(u"Records List"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    grdDispWindow = new forms::FlexGrid(Frame1);
    grdDispWindow->setObjectName(u"grdDispWindow"_s);
    grdDispWindow->setSelectionMode(forms::flexSelectionByRow);
    auto *list = new QVBoxLayout(Frame1);
    list->addWidget(grdDispWindow);

    cmdSelect = new QPushButton(u"&Select"_s, this);
    cmdSelect->setObjectName(u"cmdSelect"_s);
    cmdCancel = new QPushButton(u"&Cancel"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    // Leaving a field by way of Cancel triggers no validation, so the user can always back out.
    forms::setCausesValidation(cmdCancel, false);
    setCancelButton(cmdCancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(5000, this), forms::twipsToPixels(5000, this));
}

void frmSearchFormFormats::Form_Load()
{
    // LoadList reads its search text from this box and not from FormatID, so the box has to be
    // filled first.
    txtSearchStr->setText(FormatID);
    LoadList();
}

// The list is filled once, at opening, from the caller's code.
void frmSearchFormFormats::LoadList()
{
    grdDispWindow->Clear();
    // The comparison is case-sensitive, so "films" would list result formats. Films are looked up
    // by gSectionForm and formats by gRevenueID, each together with the search text.
    const db::Rows rows = Criteria == u"FILMS"_s
                              ? appDb().call(u"RADIOLOGY..spRadio_SearchFilms"_s,
                                             {gSectionForm, txtSearchStr->Text()})
                              : appDb().call(u"RADIOLOGY..spRadio_SearchFormFormats"_s,
                                             {gRevenueID, txtSearchStr->Text()});
    grdDispWindow->bind(rows); // none: one empty row, which Select does not take
    if (rows.isEmpty()) {
        return;
    }
    // Stops at the shorter of the width table and the grid, so a result with fewer fields never
    // addresses a column that isn't there.
    for (int c = 0; c < int(std::size(kPickListWidths)) && c < grdDispWindow->Cols(); ++c) {
        grdDispWindow->setColWidth(c, kPickListWidths[c]);
    }
    // Row 1 is the first that Select accepts, so the first match can be taken without clicking the
    // list.
    grdDispWindow->setRow(1);
}

void frmSearchFormFormats::cmdSelect_Click()
{
    // The row, the column count and the code are all checked before either property is written, so
    // FormatID and FormatName change together or not at all.
    const int row = grdDispWindow->Row();
    // An empty list picks nothing: the caller gets back what it set.
    if (row >= 1 && row < grdDispWindow->Rows() && grdDispWindow->Cols() > kPickName
        && !grdDispWindow->TextMatrix(row, kPickCode).isEmpty()) {
        FormatID = grdDispWindow->TextMatrix(row, kPickCode);
        FormatName = grdDispWindow->TextMatrix(row, kPickName);
    }
    unload();
}

void frmSearchFormFormats::grdDispWindow_DblClick()
{
    // Goes through the same checks as the button, so a double-click on an empty list just closes
    // the window.
    cmdSelect_Click();
}

void frmSearchFormFormats::cmdCancel_Click()
{
    // Leaves FormatID and FormatName as the caller set them, the same outcome as Select on a row
    // without a code.
    unload();
}

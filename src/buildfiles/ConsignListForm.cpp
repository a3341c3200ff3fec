/*
 * Runs an entry form of two text boxes over a list and leaves the data access to the subclass.
 * Loading the form limits the boxes and fills the list; the button takes a code through a
 * duplicate check, the administrator's approval and addItem, then reads the list again. The Shape
 * copied at construction supplies the texts, the table, the column names and the widths.
 */
#include "buildfiles/ConsignListForm.h"

#include "data/InputHelpers.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ConsignListForm::ConsignListForm(const Shape &shape, QWidget *parent)
    : Form(parent)
    , m_shape(shape)
{
    setObjectName(shape.name);
    setCaption(shape.caption);
    Text1 = new forms::TextBox(this);
    Text1->setObjectName(u"Text1"_s);
    Text2 = new forms::TextBox(this);
    Text2->setObjectName(u"Text2"_s);
    cmdSave = new QPushButton(u"ADD ITEM"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    grdDetails = new forms::FlexGrid(this);
    grdDetails->setObjectName(u"grdDetails"_s);
    // Without fixed columns, column 0 is the first data column, which is where the shape's widths
    // start counting.
    grdDetails->setFixedCols(0);

    // clang-format off
    auto *entry = new QGridLayout;
    entry->addWidget(new QLabel(u"Item Code:"_s, this),   0, 0);
    entry->addWidget(Text1,                               0, 1);
    entry->addWidget(new QLabel(shape.secondLabel, this), 1, 0);
    entry->addWidget(Text2,                               1, 1);
    entry->addWidget(cmdSave,                             1, 2);
    // clang-format on
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(new QLabel(u"Inventory Consignment List:"_s, this));
    layout->addWidget(grdDetails, 1);
    resize(620, 420);
    on(cmdSave, &QPushButton::clicked, &ConsignListForm::cmdSave_Click);
}

// The list is filled here and not in the constructor, because fillList calls the pure virtual
// listRows, which cannot reach the subclass while the base is being constructed.
void ConsignListForm::Form_Load()
{
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            m_shape.table,
                            {{Text1, u"ItemCode"_s}, {Text2, m_shape.secondColumn}});
    fillList();
}

void ConsignListForm::fillList()
{
    // Clearing first matters when there are no rows: bind is then skipped, and the old items would
    // otherwise stay on view.
    grdDetails->Clear();
    const db::Rows rows = listRows();
    if (!rows.isEmpty()) {
        grdDetails->bind(rows);
    }
    // Both bounds are needed because the shape may give fewer or more widths than the grid has
    // columns: three widths on a two-column grid set columns 0 and 1.
    for (int col = 0; col < m_shape.widths.size() && col < grdDetails->Cols(); ++col) {
        grdDetails->setColWidth(col, m_shape.widths[col]);
    }
}

// A listed code is refused before the administrator is asked, and again by the
// list's key when another workstation added it in between.
void ConsignListForm::cmdSave_Click()
{
    const QString itemCode = Text1->text().trimmed();
    if (itemCode.isEmpty()) {
        return;
    }
    const auto refuse = [] {
        forms::MsgBox(
            u"Format Already Exist."_s, forms::vbOKOnly | forms::vbInformation, u"MESSAGE"_s);
    };
    if (listed(itemCode)) {
        refuse();
        return;
    }
    // Without approval the click ends here with no message from this method, and both boxes keep
    // their text.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    if (!addItem(itemCode, Text2->text())) {
        refuse();
        return;
    }
    forms::MsgBox(
        u"Data Successfully Added."_s, forms::vbOKOnly | forms::vbInformation, u"Message"_s);
    fillList();
    if (m_shape.clearAfterAdd) {
        Text1->clear();
        Text2->clear();
    }
}

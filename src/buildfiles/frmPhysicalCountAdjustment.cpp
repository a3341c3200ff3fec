/*
 * Corrects the stock on hand of an item to a counted quantity. Clicking a row copies the item into
 * the locked boxes and reads its current stock, which is shown and also kept in m_shownOnHand.
 * Posting hands that remembered figure to PhysicalCount together with the count, so a stock that
 * moved in between is noticed. After each posting attempt the list and the stock are read again,
 * whatever the outcome.
 */
#include "buildfiles/frmPhysicalCountAdjustment.h"

#include "buildfiles/PhysicalCount.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/UserRights.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"Inventory Adjust Physical Count"_s;

namespace col {
// These positions index both the rows from PhysicalCount::stockItems and the grid's columns, so
// they must match the order in which that query returns its fields.
constexpr int Location = 0;
constexpr int Item = 1;
constexpr int Name = 2;
constexpr int OnHand = 3;
} // namespace col

QString quantityText(double quantity)
{
    // The C locale and fixed notation give the same text on every machine, with a decimal point
    // and no exponent or group separators. The shortest form drops needless zeros: 1250.50 becomes
    // 1250.5.
    return QLocale::c().toString(quantity, 'f', QLocale::FloatingPointShortest);
}

forms::TextBox *readOnlyBox(QWidget *parent, const QString &name)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setLocked(true);
    return box;
}

void tell(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, kCaption);
}

} // namespace

frmPhysicalCountAdjustment::frmPhysicalCountAdjustment(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmPhysicalCountAdjustment"_s);
    setCaption(kCaption);
    grdItems = new forms::FlexGrid(this);
    grdItems->setObjectName(u"grdItems"_s);
    grdItems->setFixedCols(0);
    txtLocationID = readOnlyBox(this, u"txtLocationID"_s);
    txtItemID = readOnlyBox(this, u"txtItemID"_s);
    txtItemName = readOnlyBox(this, u"txtItemName"_s);
    txtOnHand = readOnlyBox(this, u"txtOnHand"_s);
    txtCounted = new forms::TextBox(this);
    txtCounted->setObjectName(u"txtCounted"_s);
    cmdPost = new QPushButton(u"&Post"_s, this);
    cmdPost->setObjectName(u"cmdPost"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);

    // clang-format off
    auto *entry = new QGridLayout;
    entry->addWidget(new QLabel(u"Location :"_s, this), 0, 0);
    entry->addWidget(txtLocationID,                    0, 1);
    entry->addWidget(new QLabel(u"Item :"_s, this),     1, 0);
    entry->addWidget(txtItemID,                        1, 1);
    entry->addWidget(txtItemName,                      1, 2);
    entry->addWidget(new QLabel(u"On Hand :"_s, this),  2, 0);
    entry->addWidget(txtOnHand,                        2, 1);
    entry->addWidget(new QLabel(u"Counted :"_s, this),  3, 0);
    entry->addWidget(txtCounted,                       3, 1);
    entry->addWidget(cmdPost,                          3, 2);
    entry->addWidget(cmdClose,                         3, 3);
    // clang-format on
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdItems, 1);
    layout->addLayout(entry);
    resize(680, 460);
    on(grdItems, &forms::FlexGrid::Click, &frmPhysicalCountAdjustment::grdItems_Click);
    on(cmdPost, &QPushButton::clicked, &frmPhysicalCountAdjustment::cmdPost_Click);
    on(cmdClose, &QPushButton::clicked, &frmPhysicalCountAdjustment::cmdClose_Click);
}

void frmPhysicalCountAdjustment::Form_Load()
{
    loadItems();
}

void frmPhysicalCountAdjustment::loadItems()
{
    grdItems->Clear();
    const db::Rows rows = PhysicalCount::stockItems(appDb());
    if (!rows.isEmpty()) {
        grdItems->bind(rows);
        for (int row = 0; row < rows.size(); ++row) {
            // Row 0 of the grid is the heading, so data row 0 goes to grid row 1. The bound
            // quantity is overwritten with its quantityText form, to look the same as in
            // txtOnHand.
            grdItems->setTextMatrix(
                row + 1, col::OnHand, quantityText(rows[row][col::OnHand].toDouble()));
        }
        grdItems->setColWidth(col::Location, 1000);
        grdItems->setColWidth(col::Item, 1400);
        grdItems->setColWidth(col::Name, 4000);
    }
}

// The item of the clicked row with its stock on hand as stored now.
void frmPhysicalCountAdjustment::grdItems_Click()
{
    const int row = grdItems->Row();
    // Ignores a click on the heading or on a row without an item, and leaves the earlier choice
    // standing.
    if (row < 1 || grdItems->TextMatrix(row, col::Item).isEmpty()) {
        return;
    }
    txtLocationID->setText(grdItems->TextMatrix(row, col::Location));
    txtItemID->setText(grdItems->TextMatrix(row, col::Item));
    txtItemName->setText(grdItems->TextMatrix(row, col::Name));
    // A count typed for the previous item must not be posted against this one.
    txtCounted->clear();
    // Comes last because showOnHand looks the stock up by the item and location boxes just filled.
    showOnHand();
}

void frmPhysicalCountAdjustment::showOnHand()
{
    const auto stock = PhysicalCount::onHand(appDb(), txtItemID->text(), txtLocationID->text());
    // An item without a stock figure counts as 0. The number is kept beside its text because
    // posting compares with it.
    m_shownOnHand = stock.value_or(0);
    txtOnHand->setText(quantityText(m_shownOnHand));
}

// The right to adjust the inventory is checked here as well as on the menu, the
// count must be a plain quantity, and a count equal to the stock on hand posts
// nothing. A stock on hand that moved since it was shown is shown again and
// nothing is posted, so the clerk checks the count against it.
void frmPhysicalCountAdjustment::cmdPost_Click()
{
    if (!gRightInventory) {
        tell(u"You have no right to adjust the inventory."_s);
        return;
    }
    if (txtItemID->text().isEmpty()) {
        tell(u"Choose an item from the list first."_s);
        return;
    }
    // An empty result means the text is not an acceptable quantity, which keeps a bad count apart
    // from a count of 0.
    const auto counted = PhysicalCount::countedQuantity(txtCounted->text());
    if (!counted) {
        tell(u"Type the counted quantity as a number with at most four decimals."_s);
        return;
    }
    if (PhysicalCount::sameQuantity(*counted, m_shownOnHand)) {
        tell(u"The count equals the stock on hand: nothing to adjust."_s);
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // Passes the figure the clerk saw along with the count. If 10 was shown, 8 was counted and the
    // stock has since become 9, the outcome is Changed.
    const auto outcome = PhysicalCount::postAdjustment(
        appDb(), txtItemID->text(), txtLocationID->text(), m_shownOnHand, *counted, gSectionForm);
    loadItems();
    // Also renews m_shownOnHand, so a second try after a change is measured against the new
    // figure. The selected item stays in its boxes although the grid was reloaded.
    showOnHand();
    if (outcome == PhysicalCount::Outcome::Changed) {
        // txtCounted is kept here, so the clerk can post the same count again after checking it.
        tell(u"The stock on hand changed since it was shown. Check the count against it"
             u" and post again."_s);
        return;
    }
    txtCounted->clear();
    tell(u"Adjustment posted."_s);
}

void frmPhysicalCountAdjustment::cmdClose_Click()
{
    unload();
}

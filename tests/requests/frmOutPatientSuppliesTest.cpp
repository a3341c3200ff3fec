// The build supplies of the out-patient window's exam lines: listed when the
// cursor leaves an exam line, refreshed (the old copy emptied) when it leaves it
// again, posted once per exam to the stock card with the supply's own item
// code; the Supplies button; the films dialog's counts written back.
#include "OutPatientFixture.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;
namespace sup = chargeentry::supplycol;

namespace {

class frmOutPatientSuppliesTest : public outpatienttest::OutPatientTest
{
};

QStringList suppliesOf(frmOutPatient &w)
{
    QStringList out;
    for (int r = 1; r <= w.supplies().SupplyRowCount(); ++r) {
        out << w.grdSupplies->TextMatrix(r, sup::Code) + u'|'
                   + w.grdSupplies->TextMatrix(r, sup::Quantity) + u'|'
                   + w.grdSupplies->TextMatrix(r, sup::ExamCode) + u'|'
                   + w.grdSupplies->TextMatrix(r, sup::ExamRow);
    }
    return out;
}

TEST_P(frmOutPatientSuppliesTest, RefreshedOnLeavingAnExamAndPostedOnce)
{
    // A second supply of the skull series, kept without an inventory code.
    db().call(u"Radiology..Radio_SaveBuildSupplies"_s,
              {u"1"_s, u"XR"_s, u"XR002"_s, u"XS"_s, u"SYR010"_s, u"SYRINGE 10CC"_s, u"2"_s,
               u"CS01"_s, QVariant()});
    auto w = open(u"26030001B"_s);
    EXPECT_FALSE(w->fraSupplies->isVisible());
    w->cmdSupplies->click();
    EXPECT_TRUE(w->fraSupplies->isVisible());
    w->cmdSupplies->click();
    EXPECT_FALSE(w->fraSupplies->isVisible());

    type(*w, u"XR"_s);
    EXPECT_TRUE(suppliesOf(*w).isEmpty());
    type(*w, u"XR002"_s);
    // Listed as soon as the exam is settled, however the line is then left.
    EXPECT_EQ(suppliesOf(*w),
              (QStringList{u"FLM1014|2|XR002|1"_s, u"SYR010|2|XR002|1"_s}));
    enter(*w); // quantity
    enter(*w); // reader 0
    enter(*w); // PF 0: on to line 2
    ASSERT_EQ(at(*w), std::make_pair(2, col::Department));
    EXPECT_EQ(suppliesOf(*w),
              (QStringList{u"FLM1014|2|XR002|1"_s, u"SYR010|2|XR002|1"_s}));
    // Back to the quantity and on again: the line holds the same exam, and
    // its supplies are listed once.
    go(*w, 1, col::Quantity);
    enter(*w);
    enter(*w);
    enter(*w);
    EXPECT_EQ(suppliesOf(*w),
              (QStringList{u"FLM1014|2|XR002|1"_s, u"SYR010|2|XR002|1"_s}));

    w->txtHospNo->setText(u"100002"_s);
    w->txtRoomNo->setText(u"OPD"_s);
    w->PostSuppliesToStockCard(u"C-77"_s, u"XR002"_s, u"1"_s);
    const db::Rows posted = db().select(
        u"SELECT ItemID, Quantity, Amount, InventoryCode, LocationID, HospNum, IDNum, RoomID"
        u" FROM inventory.tbInvStockCard WHERE RefNum = 'C-77' ORDER BY ItemID"_s);
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[0][u"ItemID"_s].toText(), u"FLM1014"_s);
    EXPECT_DOUBLE_EQ(posted[0][u"Quantity"_s].toDouble(), 2);
    EXPECT_DOUBLE_EQ(posted[0][u"Amount"_s].toDouble(), 0);
    EXPECT_EQ(posted[0][u"LocationID"_s].toText(), u"LXR"_s);
    EXPECT_EQ(posted[1][u"ItemID"_s].toText(), u"SYR010"_s);
    EXPECT_EQ(posted[1][u"InventoryCode"_s].toText(), u"CS"_s); // none given
    EXPECT_EQ(posted[1][u"IDNum"_s].toText(), u"26030001B"_s);
    EXPECT_EQ(posted[1][u"RoomID"_s].toText(), u"OPD"_s);
}

TEST_P(frmOutPatientSuppliesTest, FilmCountsComeBackFromTheDialog)
{
    auto w = open(u"26030001B"_s);
    w->chargeGrid().setCell(1, col::FirstFilm, u"1.6"_s);
    ModalScript modals;
    QVariantList given;
    modals.on(u"frmFilms"_s, [&given](forms::Form &f) {
        for (int size = 1; size <= 7; ++size) {
            given << forms::input(f, u"Film"_s + QString::number(size));
        }
        f.setProperty("Film1", 3);
        f.setProperty("Film4", 1);
        f.unload();
    });
    w->grdTable->setCol(col::Code);
    w->cmdFilm_Click();
    EXPECT_EQ(given, (QVariantList{2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(line(*w, 1, {12, 13, 14, 15, 16, 17, 18}),
              (QStringList{u"3"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmOutPatientSuppliesTest);

// The two consignment item windows played as a clerk: adds, refusals of a
// listed code, the stored forms of the texts, the list with the inventory
// master's names, and the cath-lab report's way in.
#include "buildfiles/frmCathLabCon.h"
#include "buildfiles/frmInvConsign.h"

#include "BuildListsFixture.h"
#include "buildfiles/BuildFileWindows.h"
#include "buildfiles/ConsignmentLists.h"
#include "data/ReportServices.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

const QString kConsignmentAdded = u"Data Successfully Added."_s;
const QString kListed = u"Format Already Exist."_s;

class ConsignmentListsTest : public buildliststest::BuildListsTest
{
protected:
    void SetUp() override
    {
        BuildListsTest::SetUp();
        db().execute(u"INSERT INTO inventory.tbInvMaster (ItemID, ItemName) VALUES"
                     u" ('C-10', 'GUIDE WIRE 0.035'), ('C-20', 'SHEATH 6F')"_s);
    }
    static QStringList listed(const forms::FlexGrid &grid)
    {
        QStringList out;
        for (int row = 1; row < grid.Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid.Cols(); ++col) {
                cells << grid.TextMatrix(row, col);
            }
            out << cells.join(u'|');
        }
        return out;
    }
    QStringList storedRows(const QString &sql)
    {
        QStringList out;
        for (const auto &r : db().select(sql)) {
            QStringList fields;
            for (int i = 0; i < r.count(); ++i) {
                fields << r[i].toText();
            }
            out << fields.join(u'|');
        }
        return out;
    }
};

} // namespace

// The inventory list: blanks add nothing; a code is stored trimmed, its
// apostrophe as a back-tick and shown as typed; a second press of "ADD ITEM"
// and the same code with blanks are refused; the boxes keep their texts.
TEST_P(ConsignmentListsTest, InventoryListAddsOnceAndShowsWhatWasTyped)
{
    frmInvConsign w;
    w.load();
    EXPECT_EQ(w.caption(), u"Inventory Add Consignment"_s);
    EXPECT_EQ(listed(*w.grdDetails).join(QString()).remove(u'|'), QString()) << "an empty list";

    PromptScript prompts;
    w.Text1->setText(u"   "_s);
    w.cmdSave->click();
    EXPECT_EQ(prompts.shown().size(), 0);

    w.Text1->setText(u" C-10 "_s);
    w.Text2->setText(u" O'Neil catheter "_s);
    prompts.expect(kConsignmentAdded);
    w.cmdSave->click();
    prompts.expect(kListed);
    w.cmdSave->click();
    w.Text1->setText(u"C-10"_s);
    prompts.expect(kListed);
    w.cmdSave->click();
    EXPECT_EQ(w.Text2->text(), u" O'Neil catheter "_s);
    EXPECT_EQ(storedRows(u"SELECT ItemCode, Description FROM radiology.tbInvConsignList"_s),
              QStringList{u"C-10|O`Neil catheter"_s});
    EXPECT_EQ(listed(*w.grdDetails), QStringList{u"C-10|O'Neil catheter"_s});
    EXPECT_EQ(w.grdDetails->TextMatrix(0, 0), u"ItemCode"_s);
    EXPECT_EQ(prompts.pending(), 0);
}

// The cath-lab list: the supplier in capitals, the adding employee, the name
// from the inventory master (empty for a code it lacks), boxes emptied, and a
// listed code refused for any supplier.
TEST_P(ConsignmentListsTest, CathLabListNamesItemsFromTheInventoryMaster)
{
    frmCathLabCon w;
    w.load();
    EXPECT_EQ(w.caption(), u"Add Consignment Items"_s);
    PromptScript prompts;
    const std::pair<QString, QString> adds[] = {
        {u"C-20"_s, u"medi'supply inc"_s},
        {u"X-99"_s, u"Other Supplier"_s},
    };
    for (const auto &[code, supplier] : adds) {
        w.Text1->setText(code);
        w.Text2->setText(supplier);
        prompts.expect(kConsignmentAdded);
        w.cmdSave->click();
        EXPECT_EQ(w.Text1->text(), QString());
        EXPECT_EQ(w.Text2->text(), QString());
    }
    w.Text1->setText(u"C-20"_s);
    w.Text2->setText(u"ANOTHER"_s);
    prompts.expect(kListed);
    w.cmdSave->click();

    EXPECT_EQ(storedRows(u"SELECT ItemCode, Supplier, Userid FROM"
                         u" radiology.tbInvCathLabConsignList ORDER BY ItemCode"_s),
              (QStringList{u"C-20|MEDI`SUPPLY INC|C100"_s, u"X-99|OTHER SUPPLIER|C100"_s}));
    QStringList shown = listed(*w.grdDetails);
    shown.sort();
    EXPECT_EQ(shown,
              (QStringList{u"C-20|MEDI'SUPPLY INC|SHEATH 6F"_s, u"X-99|OTHER SUPPLIER|"_s}));
    EXPECT_EQ(w.grdDetails->TextMatrix(0, 2), u"Description"_s);
    EXPECT_EQ(prompts.pending(), 0);
}

// The list's key refuses a code another workstation added after this one
// looked: nothing is stored twice.
TEST_P(ConsignmentListsTest, ListedCodesAreRefusedByTheKey)
{
    EXPECT_TRUE(ConsignmentLists::addInventoryItem(db(), u"C-10"_s, u"FIRST"_s));
    EXPECT_FALSE(ConsignmentLists::addInventoryItem(db(), u" C-10"_s, u"SECOND"_s));
    EXPECT_TRUE(ConsignmentLists::addCathLabItem(db(), u"C-10"_s, u"A"_s, u"C100"_s));
    EXPECT_FALSE(ConsignmentLists::addCathLabItem(db(), u"C-10 "_s, u"B"_s, u"C200"_s));
    EXPECT_EQ(count(u"radiology.tbInvConsignList"_s), 1);
    EXPECT_EQ(count(u"radiology.tbInvCathLabConsignList"_s), 1);
}

// The cath-lab report's "Add Consignment" and the main window's menus reach
// the windows by name once the build files are registered.
TEST_P(ConsignmentListsTest, ReportAndMenusOpenTheRegisteredWindows)
{
    if (!forms::isWindowRegistered(u"frmCathLabCon"_s)) {
        buildfiles::registerWindows();
    }
    ModalScript modals;
    modals.on<frmCathLabCon>([](frmCathLabCon &w) { w.unload(); });
    modals.on<frmInvConsign>([](frmInvConsign &w) { w.unload(); });
    reportServices().showConsignment(nullptr);
    forms::showWindowModal(u"frmInvConsign"_s);
    EXPECT_EQ(modals.shown(), (QStringList{u"frmCathLabCon"_s, u"frmInvConsign"_s}));
}

RIS_INSTANTIATE_DB_TEST(ConsignmentListsTest);

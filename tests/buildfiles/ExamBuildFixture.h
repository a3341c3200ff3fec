// The exam build tests' database and components: a hospital with the X-ray and
// CT sections, the X-ray section current, the change setting on, an open login
// session for the activity trail, a stock department with two items, result
// formats, films, and one exam of the X-ray price list with its charge-master
// row, supply line and default film.
#pragma once

#include "platform/components/ServiceComponents.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Connection.h"
#include "platform/store/Settings.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/forms/TemporarySettings.h"

#include <QHash>
#include <QStringList>

namespace exambuildtest {

// The stock of the drug-information component: items by location.
class StockRecord : public components::clsDrugRecord
{
public:
    QHash<QString, QString> items; // "location|code" -> name
    bool SearchDrug(const QString &itemCode, const QString &location) override
    {
        // The key puts the location first, so item 2001 at L01 is looked up as "L01|2001". The
        // same code under another location is a miss.
        const auto it = items.constFind(location + u'|' + itemCode);
        if (it == items.constEnd()) {
            // A miss leaves m_name as the last hit set it, so DrugName belongs to the latest
            // search only when that search returned true.
            return false;
        }
        m_name = it.value();
        return true;
    }
    QString DrugName() const override { return m_name; }
    // Quantity and prices are the same for any item, found or not. Only the name depends on the
    // search.
    double StockOnHand() const override { return 10; }
    double SellingPriceIn() const override { return 0; }
    double SellingPriceOut() const override { return 0; }
    void AppendStockCard(const QVariantList &) override {}

private:
    QString m_name;
};

// Hands out a reference to its own record, so a test that changes the record's items changes what
// the code under test finds. The record lives exactly as long as this object.
class StockDrug : public components::clsDrug
{
public:
    bool InitConnect(components::ConnectionSource) override { return true; }
    components::clsDrugRecord &Drug() override { return record; }
    StockRecord record;
};

// The stock pick list as the clerk answers it: the item code chosen.
class PickingStockList : public components::clsListDrugs
{
public:
    bool InitConnection(components::ConnectionSource) override { return true; }
    QString ShowList(const QString &text, bool, const QString &location) override
    {
        // Logged as title, text and location, so a test can check both that the list was opened
        // and what it was opened with.
        shown << ListTitle + u'|' + text + u'|' + location;
        return pick;
    }
    QString pick;
    QStringList shown;
};

// The section picker of the radiology search: picks the section it is given.
class PickingSectionSearch : public components::clsRadioSearch
{
public:
    void Initialize_Classes() override {}
    bool PatientListing(const QString &, int, bool) override { return false; }
    bool SearchListing(const QString &criteria, int kind, bool) override
    {
        // Logged before the kind is checked, so refused searches show up too. Criteria "ct" with
        // kind 202 is kept as "ct|202".
        asked << criteria + u'|' + QString::number(kind);
        // Only kind 202 with a filled-in pick succeeds. In the other cases Section keeps whatever
        // it held, and a test that sets no pick gets a search that finds nothing.
        if (kind != 202 || pick.SectionID.isEmpty()) {
            return false;
        }
        Section = pick;
        return true;
    }
    bool FileNumFound(const QString &) override { return false; }
    SectionRecord pick;
    QStringList asked;
};

class ExamBuildTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // Everything below works through db(), so the base set-up comes first.
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db())
            .hospital(QStringLiteral("TEST"))
            .standardSection(QStringLiteral("XRAY"))
            .standardSection(QStringLiteral("CTSCAN"));
        gRevenueID = QStringLiteral("XR");
        gGtype = QStringLiteral("1");
        gSectionForm = QStringLiteral("XRAY");
        gSiteCode = QStringLiteral("TEST");
        gEmployeeCode = QStringLiteral("E1");
        gFilm = true;
        gMultipleFormat = true;
        db().execute(QStringLiteral("INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID,"
                                    " LogInDate, Remarks) VALUES ('E1', ?, '')"),
                     {db().serverDateTime()});
        // m_settings is a member, so it is already constructed when this value is saved.
        store::SaveSetting(QStringLiteral("TORVIKRADIOLOGY"),
                           QStringLiteral("UPDATEPROCPRICE"),
                           QStringLiteral("ISENABLED"),
                           QStringLiteral("1"));

        auto drug = std::make_unique<StockDrug>();
        // The plain pointer is taken while the local still owns the component. After the move
        // below, drug is null and gDrugInfo is the owner.
        m_stock = &drug->record;
        // L01 is also the location of the CSR row and of the exam's supply line. Item 2001 is the
        // one already on that line, while 2002 and 3001 are in stock but not on the exam.
        m_stock->items.insert(QStringLiteral("L01|2001"), QStringLiteral("SYRINGE 10CC"));
        m_stock->items.insert(QStringLiteral("L01|2002"), QStringLiteral("CONTRAST 50ML"));
        m_stock->items.insert(QStringLiteral("L01|3001"), QStringLiteral("FILM 14X17 STOCK"));
        gDrugInfo = std::move(drug);
        auto list = std::make_unique<PickingStockList>();
        m_stockList = list.get();
        gListDrugs = std::move(list);
        auto search = std::make_unique<PickingSectionSearch>();
        m_sections = search.get();
        gDirodovSearch = std::move(search);

        exec("INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID,"
             " DepartmentCode, risactive, RecordStatus, InvCode, XRActive)"
             " VALUES ('CSR', 'CENTRAL SUPPLY', 'L01', 'XR', '1', 'A', 'INV1', 'Y')");
        // The names sort in the opposite order to the codes: ABDOMEN FORMAT is F2 and CHEST FORMAT
        // is F1. A list ordered by name therefore differs from one ordered by code.
        exec("INSERT INTO radiology.tbRadioFormFormats (FormType, FormDescription)"
             " VALUES ('F1', 'CHEST FORMAT'), ('F2', 'ABDOMEN FORMAT')");
        // Code 1 occurs under both GType values, so a film is identified by GType and code
        // together. With gGtype at 1, the two films of the first kind are the ones that apply.
        exec("INSERT INTO radiology.tbBuildFilms (GType, Code, Description, Active, revenue, Used)"
             " VALUES ('1', '1', '8X10', '1', 'XR', '1'), ('1', '2', '14X17', '1', 'XR', '1'),"
             " ('2', '1', 'DRY FILM', '1', 'CT', '1')");
        // Inserted with 2 before 1, so a sorted list cannot be mistaken for one in insertion
        // order.
        exec("INSERT INTO radiology.tbRadioBuildMachines (MachineID, MachineName)"
             " VALUES (2, 'DR ROOM 2'), (1, 'CR ROOM 1')");
        // The nine rates run from 250 to 330 in steps of 10 and the reader fees are 50 and 55. No
        // two are equal, so amounts swapped between columns show up in a comparison.
        exec("INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description, SectionID,"
             " RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI,"
             " ReaderFeeA, ReaderFeeB, Status, Classification, FORMTYPE)"
             " VALUES ('XR', '101', 'CHEST PA', 'XR', 250, 260, 270, 280, 290, 300, 310, 320,"
             " 330, 50, 55, 'A', 'A', 'F1')");
        // Carries the same ID, description and section as the price list row above, which is what
        // pairs the two.
        exec("INSERT INTO build_file.tbCoXrayExam (XrayExamID, Description, SectionID,"
             " OpenQuantity, MaxQty, isSupply, Status)"
             " VALUES ('101', 'CHEST PA', 'XR', '1', '3', '1', 'A')");
        exec("INSERT INTO radiology.tbRadioBuildSupplies (RevenueID, ExamCode, DeptID, ItemID,"
             " ItemDesc, Quantity, Location, InventoryCode)"
             " VALUES ('XR', '101', 'CSR', '2001', 'SYRINGE 10CC', 2, 'L01', 'INV1')");
        // Film code 2 is the 14X17 film of GType 1 inserted above.
        exec("INSERT INTO radiology.tbInvDefaultFilm (ItemID, DepartmentID, RevenueID, FilmCode)"
             " VALUES ('101', 'XR', 'CSR', '2')");
    }

    // Releases the globals before the base class tears down, so no component or database pointer
    // carries over into the next test. gRightsLogin is reset as well, although SetUp does not fill
    // it, in case a test did.
    void TearDown() override
    {
        gDrugInfo.reset();
        gListDrugs.reset();
        gDirodovSearch.reset();
        gRightsLogin.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    void exec(const char *sql, const QVariantList &args = {})
    {
        db().execute(QString::fromUtf8(sql), args);
    }

    QString text(const char *sql, const QVariantList &args = {})
    {
        return db().scalar(QString::fromUtf8(sql), args).toText();
    }

    // Reads the first value of any query as an integer, so it serves for single numeric columns as
    // well as for COUNT.
    qint64 count(const char *sql, const QVariantList &args = {})
    {
        return db().scalar(QString::fromUtf8(sql), args).toInt();
    }

    // Every row of the tables an exam save writes, as text, to compare whole.
    QStringList everything()
    {
        QStringList out;
        for (const char *table : {"radiology.tbBillExamListing",
                                  "radiology.tbRadioBuildSupplies",
                                  "radiology.tbInvDefaultFilm",
                                  "radiology.tbExamCodeCounters",
                                  "build_file.tbCoXrayExam",
                                  "build_file.tbLogUserUpdate"}) {
            const auto rows
                = db().select(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table));
            QStringList lines;
            for (const auto &row : rows) {
                QStringList fields;
                for (int i = 0; i < row.count(); ++i) {
                    // A null is spelled out so that a change between null and an empty string is
                    // seen as a difference.
                    fields << (row[i].isNull() ? QStringLiteral("<null>") : row.text(i));
                }
                lines << fields.join(u'|');
            }
            // The query has no ORDER BY, so the rows may come back in any order. Sorting makes two
            // snapshots equal whenever the contents are.
            lines.sort();
            // The table name leads the entry, so an empty table still gives one, such as
            // "radiology.tbExamCodeCounters:", and a mismatch shows which table changed.
            out << QString::fromUtf8(table) + u':' + lines.join(u';');
        }
        return out;
    }

    forms::test::TemporarySettings m_settings;
    // These three pointers do not own anything. They are null until SetUp and must not be used
    // once TearDown has reset the globals that own the components.
    StockRecord *m_stock = nullptr;
    PickingStockList *m_stockList = nullptr;
    PickingSectionSearch *m_sections = nullptr;
};

} // namespace exambuildtest

// The wastage procedure that prepares the daily and wastage reports.
#include "ReportsTestSupport.h"
#include "database/procedures/ReportProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/reporting/Report.h"
#include "reports/ReportWindows.h"

using namespace Qt::StringLiterals;

namespace reportstest {
namespace {

// The wastage procedure needs other connections to the same database.
class WasteProcedureTest : public ReportsTest
{
protected:
    bool shareable() const override { return true; }

    void stockLine(const QString &item, const QString &kind, const QDateTime &at, double quantity)
    {
        db().execute(
            u"INSERT INTO inventory.tbInvStockCard (ItemID, TransDate, Quantity, TransType)"
            u" VALUES (?, ?, ?, ?)"_s,
            {item, at, quantity, kind});
    }

    static QStringList rows(db::Connection &c)
    {
        QStringList out;
        for (const auto &row : database::preparedWasteRows(c)) {
            out << row[u"ItemID"_s].toText() + u'=' + QString::number(row[u"Quantity"_s].toDouble())
                       + u'/' + row[u"EmployeeID"_s].toText();
        }
        return out;
    }
};

TEST_P(WasteProcedureTest, PreparesTheWastedFilmsOfTheRangeForTheCallingConnectionOnly)
{
    stockLine(u"F8X10"_s, u"CC"_s, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), 2);
    stockLine(u"F8X10"_s, u"CC"_s, QDateTime(QDate(2026, 3, 4), QTime(23, 59)), 1.5);
    stockLine(u"F14X17"_s, u"CC"_s, QDateTime(QDate(2026, 3, 3), QTime(9, 0)), 1);
    stockLine(
        u"F14X17"_s, u"CS"_s, QDateTime(QDate(2026, 3, 3), QTime(9, 0)), 7); // used, not wasted
    stockLine(u"F8X10"_s, u"CC"_s, QDateTime(QDate(2026, 3, 5), QTime(0, 0)), 9); // after the range
    stockLine(u"F8X10"_s, u"CC"_s, QDateTime(QDate(2026, 3, 1), QTime(23, 59)), 9); // before it
    // A line the films-wasted window posts through the film stock procedure.
    db().call(u"Radiology..sp_Inv_XRFilmStocks"_s,
              {u"CC"_s,
               u"H1"_s,
               u"A1"_s,
               u"F14X17"_s,
               QDateTime(QDate(2026, 3, 4), QTime(8, 0)),
               u"CC"_s,
               u"REF1"_s,
               0.5,
               0,
               0,
               0,
               u"165"_s,
               u"E100"_s});

    const auto call = [](db::Connection &c, const QVariantList &args) {
        c.call(u"radiology.spRadio_InOutDailyRep_Waste"_s, args);
    };
    call(db(), {QDate(2026, 3, 2), u"E100"_s, QDate(2026, 3, 4)});
    EXPECT_EQ(rows(db()), (QStringList{u"F14X17=1.5/E100"_s, u"F8X10=3.5/E100"_s}));

    // Another workstation prepares one day: its rows are its own, and ours stay.
    auto other = database().openAnother();
    call(*other, {QDate(2026, 3, 3), u"E200"_s});
    EXPECT_EQ(rows(*other), (QStringList{u"F14X17=1/E200"_s}));
    EXPECT_EQ(rows(db()), (QStringList{u"F14X17=1.5/E100"_s, u"F8X10=3.5/E100"_s}));

    // A second call on a connection replaces what it prepared before.
    call(db(), {QDate(2026, 3, 5), u"E100"_s, QDate(2026, 3, 5)});
    EXPECT_EQ(rows(db()), (QStringList{u"F8X10=9/E100"_s}));
    EXPECT_EQ(rows(*other), (QStringList{u"F14X17=1/E200"_s}));

    // A template reads the rows of the connection it runs on.
    forms::unregisterWindow(u"frmDateRange"_s);
    reports::registerWindows();
    writeTemplate(u"Waste.rpt"_s,
                  u"provider radiology.dailywaste\ncolumn ItemID \"Film\" width=30\n"
                  u"column Quantity \"Wasted\" width=20\n"_s);
    auto report = reporting::Report::open(m_reports + u"/Waste.rpt"_s);
    report->setConnection(other.get());
    const auto fetched = report->fetchRows();
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_EQ(fetched.first()[u"ItemID"_s].toText(), u"F14X17"_s);
}

RIS_INSTANTIATE_DB_TEST(WasteProcedureTest);

} // namespace
} // namespace reportstest

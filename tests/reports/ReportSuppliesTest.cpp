// The film transactions, supplies, consignment and turn-around-time templates,
// printed through the catalogue rows that open them on the report data
// fixture with its films, supplies and turn-around records, and read back
// from the PDF.
#include "buildfiles/BuildFileWindows.h"
#include "data/ReportRunner.h"
#include "data/StockCard.h"
#include "data/frmReport.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "reports/InventoryReportSources.h"
#include "reports/ReportCatalogue.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "support/PdfPrinter.h"
#include "support/ReportDataFixture.h"
#include "support/ReportDataSupplies.h"
#include "support/ReportTemplateTest.h"
#include "support/TemplateCheck.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using reports::Value;
using testsupport::ReportData;
using testsupport::ReportFilm;
using testsupport::ReportRequest;
using testsupport::ReportStockLine;
using testsupport::ReportSupplies;
using testsupport::SlotValues;

namespace {

// Prints each report from fixture records and compares the text of the page with lines worked out
// again in C++ from the same records. The fixture fills the database in SetUp; used() then sums
// the stock lines a report should count, itemLines() turns the sums into the expected rows, and
// itemsAbsent() names what must not be printed. Two tests write further rows to the database
// before printing. The last one opens the viewer itself and checks which buttons it offers.
const QStringList kTemplates = {u"XRMonth.rpt"_s,
                                u"Report_inventory.rpt"_s,
                                u"InventoryReportWithPName.rpt"_s,
                                u"InventoryReportNonConsignment.rpt"_s,
                                u"CathlabInventoryReportConsignment.rpt"_s,
                                u"CathlabInventoryReportNonConsignment.rpt"_s,
                                u"TurnAroundTIme.rpt"_s};

// Rows whose templates no window reaches: they stay without a file.
const QStringList kLeftOut = {u"FilmInventory.rpt"_s,
                              u"RadioDailyFilm.rpt"_s,
                              u"RadioFilm.rpt"_s,
                              u"RadioDailyDIPSReport.rpt"_s,
                              u"InventoryReport.rpt"_s,
                              u"RadioDaily.rpt"_s,
                              u"RadioSpoilageReport.rpt"_s,
                              u"Report_TurnAroundTime_Summary.rpt"_s,
                              u"Report_TurnAroundTime_Late.rpt"_s,
                              u"Report_TurnAroundTime_OnTime.rpt"_s,
                              u"Report_TurnAroundTime_detailed.rpt"_s};

// The locale is fixed so that the result does not depend on the machine: 1234.5 becomes "1,234.50"
// and 3 becomes "3.00". A template that formats numbers differently fails the comparison.
QString money(double amount)
{
    return QLocale(QLocale::English).toString(amount, 'f', 2);
}

class ReportSuppliesTest : public testsupport::ReportTemplateTest
{
protected:
    // The base class goes first, because the supplies are built on the database and the report
    // data that it prepares. The inventory sources must be registered before any test prints.
    void SetUp() override
    {
        ReportTemplateTest::SetUp();
        reports::registerInventoryReportSources();
        m_supplies.emplace(db(), *m_data);
    }

    const ReportSupplies &supplies() const { return *m_supplies; }

    // Looks a request up by its number. An unknown number throws, so a mistyped one stops the test
    // instead of quietly comparing with nothing.
    const ReportRequest &request(const QString &num) const
    {
        for (const ReportRequest &r : data().requests()) {
            if (r.requestNum == num) {
                return r;
            }
        }
        throw std::logic_error("no request");
    }

    // Compares dates only and includes both ends, so a record from 23:59 on the last day still
    // counts.
    bool inRange(const QDateTime &when) const
    {
        return when.date() >= ReportData::firstDay() && when.date() <= ReportData::lastDay();
    }

    // Quantity and amount per item of the stock lines in the range that keep.
    QMap<QString, std::pair<double, double>>
    used(const std::function<bool(const ReportStockLine &)> &keep) const
    {
        // The pair holds the quantity first and the amount second. A new key starts at zero for
        // both, and an item without a matching line gets no key at all, which itemsAbsent() relies
        // on.
        QMap<QString, std::pair<double, double>> perItem;
        for (const ReportStockLine &l : supplies().stockLines()) {
            if (inRange(l.when) && keep(l)) {
                perItem[l.itemId].first += l.quantity;
                perItem[l.itemId].second += l.amount;
            }
        }
        return perItem;
    }

    // The item lines a per-item report prints, in the order of the items'
    // names, and its total.
    QStringList itemLines(const QMap<QString, std::pair<double, double>> &perItem) const
    {
        // Sorts again by name, since perItem is ordered by item code. Names must be unique: two
        // items sharing one would leave a single row here, while the totals would still count
        // both.
        QMap<QString, QString> byName;
        double quantity = 0;
        double amount = 0;
        for (auto it = perItem.cbegin(); it != perItem.cend(); ++it) {
            byName[supplies().item(it.key()).name] = it.key();
            quantity += it.value().first;
            amount += it.value().second;
        }
        QStringList lines;
        for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
            const auto &[q, a] = perItem[it.value()];
            lines << u"%1 %2 %3 %4"_s.arg(it.value(), it.key(), money(q), money(a));
        }
        // For two items with 3 and 2 pieces worth 30 and 5, this gives "Total of 2 items 5.00
        // 35.00".
        lines
            << u"Total of %1 items %2 %3"_s.arg(perItem.size()).arg(money(quantity), money(amount));
        return lines;
    }

    // The counterpart of itemLines(): the names of the items with no entry in perItem. Handing
    // both lists to expectPrinted() catches rows that are missing as well as rows that should have
    // been filtered out.
    QStringList itemsAbsent(const QMap<QString, std::pair<double, double>> &perItem) const
    {
        QStringList absent;
        for (const auto &i : supplies().items()) {
            if (!perItem.contains(i.itemId)) {
                absent << i.name;
            }
        }
        return absent;
    }

    // Optional because it cannot be built before SetUp has a database to fill. supplies()
    // dereferences it unchecked, so it may be called only after SetUp.
    std::optional<ReportSupplies> m_supplies;
};

TEST_P(ReportSuppliesTest, EveryTemplateTakesTheSlotsOfEachRowThatOpensIt)
{
    // Seven templates and seven rows. A new catalogue row that opens one of these templates raises
    // the count, and the number below has to follow.
    const int rows = testsupport::expectSlotsOfEveryRow(kTemplates);
    // MONTH, STAT, INVENTORYDETAILED, INVENTORYDETAILEDCONSIGN, CATHCONSIGN,
    // CATHNONCONS, TURNAROUNDTIME.
    EXPECT_EQ(rows, 7);
    for (const QString &name : kLeftOut) {
        EXPECT_FALSE(QFile::exists(QDir(QStringLiteral(RIS_PROGRAM_REPORTS)).filePath(name)))
            << name.toStdString();
    }
}

TEST_P(ReportSuppliesTest, FilmTransactionsCountEachSizesFilmsUsedWastedAndReleased)
{
    SlotValues values = testsupport::rangeSlots(u"XR"_s);
    // The month is a slot of its own, printed as given and not worked out from the date range.
    values[Value::Month] = u"March"_s;
    const QString text = print(u"MONTH"_s, values);

    // The section's films of requests in the range, none cancelled.
    QMap<int, QList<ReportFilm>> perSize;
    QStringList absent;
    // The decision is made per request, so a film's slip ends up either among the expected rows or
    // among those that must not appear.
    for (const ReportFilm &f : supplies().films()) {
        const ReportRequest &r = request(f.requestNum);
        if (r.revenueId == u"XR"_s && !r.cancelled && inRange(r.transDate)) {
            perSize[f.size] << f;
        } else {
            absent << r.slip;
        }
    }
    QStringList expected = {u"Test Hospital"_s,
                            u"1 Test Street"_s,
                            u"FILM TRANSACTIONS"_s,
                            u"For the month of March"_s,
                            u"03/02/2026 - 03/04/2026"_s};
    int used = 0, wasted = 0, released = 0;
    // The map is ordered by its size key, so the groups are expected in ascending order of that
    // key and not of the printed size name.
    for (auto it = perSize.cbegin(); it != perSize.cend(); ++it) {
        const QString size = ReportSupplies::sizeName(it.key());
        expected << u"Film size: "_s + size;
        int sizeUsed = 0, sizeWasted = 0, sizeReleased = 0;
        for (const ReportFilm &f : it.value()) {
            const ReportRequest &r = request(f.requestNum);
            QString line = u"%1 %2 %3 %4"_s.arg(r.slip, data().patientOf(r).name())
                               .arg(f.used)
                               .arg(f.wasted);
            // The cause is part of the row only when films were wasted. Otherwise the released
            // count follows the wasted count directly.
            if (f.wasted > 0) {
                line += u' ' + f.cause;
            }
            // The released column repeats the number of films used once they are released, and is
            // 0 before that. With 2 used and 1 wasted, a released row ends in 2, so wasted films
            // are never counted as released.
            expected << line + u' ' + QString::number(f.released ? f.used : 0);
            sizeUsed += f.used;
            sizeWasted += f.wasted;
            sizeReleased += f.released ? f.used : 0;
        }
        expected << u"Films of %1: used, wasted, released %2 %3 %4"_s.arg(size)
                        .arg(sizeUsed)
                        .arg(sizeWasted)
                        .arg(sizeReleased);
        used += sizeUsed;
        wasted += sizeWasted;
        released += sizeReleased;
    }
    // The grand total adds up the size totals. The page line also requires the whole report to fit
    // on one page.
    expected << u"All film sizes %1 %2 %3"_s.arg(used).arg(wasted).arg(released)
             << u"Page 1 of 1"_s;
    testsupport::expectPrinted(
        text, expected, absent + QStringList{u"Fogged"_s, u"Machine fault"_s});
}

TEST_P(ReportSuppliesTest, SuppliesAreTheSectionsIssuesLessReturnsPerItem)
{
    // No condition on the date is needed in the filter, as used() has already dropped the lines
    // outside the range.
    const auto perItem = used([](const ReportStockLine &l) { return l.revenueId == u"XR"_s; });
    const QString text = print(u"STAT"_s, testsupport::rangeSlots(u"XR"_s));
    testsupport::expectPrinted(text,
                               QStringList{u"Test Hospital"_s,
                                           u"MEDICINE AND SUPPLIES REPORT"_s,
                                           u"03/02/2026 - 03/04/2026"_s}
                                   + itemLines(perItem),
                               itemsAbsent(perItem));

    // The same without the items on the consignment list.
    const auto unconsigned = used([this](const ReportStockLine &l) {
        return l.revenueId == u"XR"_s && !supplies().item(l.itemId).consigned;
    });
    // Items on the consignment list have no entry in unconsigned, so itemsAbsent() now requires
    // their names to be missing from this page.
    const QString other = print(u"INVENTORYDETAILEDCONSIGN"_s, testsupport::rangeSlots(u"XR"_s));
    testsupport::expectPrinted(other,
                               QStringList{u"NON-CONSIGNMENT ITEMS USED"_s}
                                   + itemLines(unconsigned),
                               itemsAbsent(unconsigned));
}

// A supply posted from an exam's built supply list goes on the stock card under
// its own item, on the exam's slip, whose request carries the exam's code: it
// is the exam's section's, and counts under its item as any other issue.
TEST_P(ReportSuppliesTest, SuppliesOfAnExamsBuiltListCountUnderTheirItem)
{
    const std::unique_ptr<components::clsDrug> poster = components::makeStockCardPoster();
    // The poster asks this function for its connection, so its rows go to the same database that
    // the reports read. The return type is spelled out because a lambda would otherwise try to
    // return the connection by value.
    poster->InitConnect([this]() -> db::Connection & { return db(); });
    struct Built
    {
        const char *requestNum;
        const char *itemId;
        double quantity;
    };
    // Two supplies for one X-ray request and one for a CT request. The CT one must leave the X-ray
    // figures unchanged.
    const QList<Built> built
        = {{"XR0003", "SUP02", 3}, {"XR0003", "CON01", 2}, {"CT0001", "SUP01", 4}};
    for (const Built &b : built) {
        const ReportRequest &r = request(QString::fromLatin1(b.requestNum));
        // Guards the sums below: a supply posted on a request outside the range would not be
        // printed, and the quantities added by hand would be wrong.
        ASSERT_TRUE(inRange(r.transDate));
        // Puts the supply on the exam's built list. The arguments go by position: r.itemId is the
        // exam, b.itemId the supply that belongs to it.
        db().call(u"Radiology..Radio_SaveBuildSupplies"_s,
                  {u"1"_s,
                   r.revenueId,
                   r.itemId,
                   u"CS"_s,
                   QString::fromLatin1(b.itemId),
                   supplies().item(QString::fromLatin1(b.itemId)).name,
                   b.quantity,
                   u"CS1"_s,
                   u"CS"_s});
        ModFunc::StockCardLine line;
        line.InventoryCode = u"CS"_s;
        line.ItemID = QString::fromLatin1(b.itemId);
        line.Quantity = b.quantity;
        line.LocationID = u"CS1"_s;
        line.HospNum = data().patientOf(r).hospNum;
        line.IdNum = data().patientOf(r).visit;
        // The slip number ties the stock line to its request, and through that to the section and
        // the patient.
        line.RefNum = r.slip;
        // Dated 600 seconds, that is ten minutes, after the request.
        poster->Drug().AppendStockCard(
            ModFunc::StockCardIssueValues(line, r.transDate.addSecs(600), u"E100"_s));
    }

    // Starts from the fixture's own lines and adds the two X-ray postings by hand. Only quantities
    // are added, so the amounts are expected to stay as they were, and the 4 pieces for the CT
    // request are left out.
    auto perItem = used([](const ReportStockLine &l) { return l.revenueId == u"XR"_s; });
    perItem[u"SUP02"_s].first += 3;
    perItem[u"CON01"_s].first += 2;
    testsupport::expectPrinted(print(u"STAT"_s, testsupport::rangeSlots(u"XR"_s)),
                               itemLines(perItem),
                               itemsAbsent(perItem));
    // CON01 is on the consignment list. Removing its key takes it out of the rows and the total,
    // and puts its name among those that must be absent.
    perItem.remove(u"CON01"_s);
    testsupport::expectPrinted(
        print(u"INVENTORYDETAILEDCONSIGN"_s, testsupport::rangeSlots(u"XR"_s)),
        itemLines(perItem),
        itemsAbsent(perItem));
    // The consigned one with the patient it went to, with the slip's other line.
    const ReportRequest &r = request(u"XR0003"_s);
    // The 3.00 is made up of the 2 pieces just posted and 1 already on the same slip. It is also
    // the total, so no other consigned line may be counted.
    testsupport::expectPrinted(
        print(u"INVENTORYDETAILED"_s, testsupport::rangeSlots(u"XR"_s)),
        {u"%1 %2 CON01 GUIDE WIRE %3"_s.arg(r.slip, data().patientOf(r).name(), money(3)),
         u"Total quantity "_s + money(3)});
}

TEST_P(ReportSuppliesTest, ConsignmentItemsAreListedWithThePatientTheyWentTo)
{
    const QString text = print(u"INVENTORYDETAILED"_s, testsupport::rangeSlots(u"XR"_s));
    QStringList expected = {u"CONSIGNMENT ITEMS USED PER PATIENT"_s};
    double total = 0;
    for (const ReportStockLine &l : supplies().stockLines()) {
        const auto &item = supplies().item(l.itemId);
        // A line has to pass all three tests: the section, the date range and the consignment
        // list.
        if (l.revenueId != u"XR"_s || !inRange(l.when) || !item.consigned) {
            continue;
        }
        const ReportRequest &r = request(l.requestNum);
        expected << u"%1 %2 %3 %4 %5 %6 %7"_s.arg(l.when.toString(u"MM/dd/yyyy hh:mm"_s),
                                                  r.slip,
                                                  data().patientOf(r).name(),
                                                  l.itemId,
                                                  item.name,
                                                  money(l.quantity),
                                                  item.cathSupplier);
        total += l.quantity;
    }
    // The heading plus exactly one row. If the fixture changed so that nothing matched, the
    // comparison below would prove little, so the test stops here instead.
    ASSERT_EQ(expected.size(), 2);
    expected << u"Total quantity "_s + money(total);
    // The CT request's guide wire and every item off the list stay out.
    testsupport::expectPrinted(
        text, expected, {request(u"CT0001"_s).slip, u"SYRINGE"_s, u"CORONARY STENT"_s});
}

TEST_P(ReportSuppliesTest, CathLabReportsSplitTheItemsByTheCathLabList)
{
    struct Case
    {
        const char *code;
        // True when the report shows items that are on the cath-lab list, false when it shows the
        // others.
        bool listed;
        QString heading;
    };
    for (const Case &c : {Case{"CATHCONSIGN", true, u"CATH-LAB CONSIGNMENT ITEMS USED"_s},
                          Case{"CATHNONCONS", false, u"CATH-LAB NON-CONSIGNMENT ITEMS USED"_s}}) {
        SCOPED_TRACE(c.code);
        const QString text = print(QString::fromLatin1(c.code), testsupport::rangeSlots(u"XR"_s));
        // Every section's lines count; the heading is the runner's title.
        const auto perItem = used([&](const ReportStockLine &l) {
            // An item counts as listed when it has a cath-lab supplier. One with a blank supplier
            // gives false on the left, so it is kept only by the report where listed is false.
            return !supplies().item(l.itemId).cathSupplier.isEmpty() == c.listed;
        });
        QStringList expected = {u"Test Hospital"_s, u"1 Test Street"_s, c.heading};
        // Builds the rows here instead of calling itemLines(), because the listed items carry two
        // more columns after the amount.
        QMap<QString, QString> byName;
        double quantity = 0, amount = 0;
        for (auto it = perItem.cbegin(); it != perItem.cend(); ++it) {
            byName[supplies().item(it.key()).name] = it.key();
            quantity += it.value().first;
            amount += it.value().second;
        }
        // The page shows names where the item holds a staff code. A code missing from this table
        // would yield an empty name, so a new one used by the fixture must be added here.
        const QHash<QString, QString> staff
            = {{u"TECH1"_s, u"BAUTISTA, NOEL"_s}, {u"TECH3"_s, u"DIAZ, PAULO"_s}};
        for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
            const auto &item = supplies().item(it.value());
            QString line = u"%1 %2 %3 %4"_s.arg(item.itemId,
                                                item.name,
                                                money(perItem[it.value()].first),
                                                money(perItem[it.value()].second));
            if (c.listed) {
                line += u' ' + item.cathSupplier + u' ' + staff.value(item.cathListedBy);
            }
            expected << line;
        }
        expected
            << u"Total of %1 items %2 %3"_s.arg(perItem.size()).arg(money(quantity), money(amount));
        testsupport::expectPrinted(
            text, expected, itemsAbsent(perItem) + QStringList{u"HEART`S"_s});
    }
}

TEST_P(ReportSuppliesTest, TurnAroundTimeWeighsEachExamAgainstItsActiveTarget)
{
    const QString text = print(u"TURNAROUNDTIME"_s, testsupport::rangeSlots(u"XR"_s));
    // The verified exams of the section: from the procedure time where one was
    // recorded, else from the request; the uncomplicated target.
    QStringList expected
        = {u"Test Hospital"_s, u"TURN AROUND TIME"_s, u"03/02/2026 - 03/04/2026"_s};
    QMap<QString, QList<ReportRequest>> perExam;
    // This is the data's own inRange(), which takes the section and a filter and returns requests.
    // It is not the helper of the fixture class that tests a single date.
    for (const ReportRequest &r : data().inRange(
             u"XR"_s, [](const ReportRequest &r) { return r.status == u"V"_s && !r.cancelled; })) {
        perExam[r.itemId] << r;
    }
    ASSERT_EQ(perExam.size(), 2);
    // Hours are not padded, minutes always have two digits: 90 becomes "1:30" and 121 becomes
    // "2:01".
    const auto clock = [](qint64 minutes) {
        return u"%1:%2"_s.arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
    };
    int verified = 0, onTime = 0, late = 0;
    for (auto it = perExam.cbegin(); it != perExam.cend(); ++it) {
        const testsupport::ReportTarget *target = nullptr;
        // Inactive targets are passed over, so an exam that has no other stays without a target.
        // If several were active, the last one would win.
        for (const auto &t : supplies().targets()) {
            if (t.itemId == it.key() && t.active) {
                target = &t;
            }
        }
        // The expected row depends on this: with a single request the count is 1 and both time
        // columns show the same value.
        ASSERT_EQ(it.value().size(), 1);
        const ReportRequest &r = it.value().first();
        const QDateTime done = supplies().procedureDone(r.requestNum);
        // The division drops any seconds left over. Without a procedure time the clock starts at
        // the request: from 08:15 to 10:00 is 105 minutes, printed as 1:45.
        const qint64 minutes = (done.isValid() ? done : r.transDate).secsTo(r.verifyDate) / 60;
        // Reaching the target exactly is still on time. An exam without a target is neither on
        // time nor late, which is why isLate tests the pointer again.
        const bool inTime = target != nullptr && minutes <= target->outMinutes;
        const bool isLate = target != nullptr && !inTime;
        expected << u"%1 %2 %3 1 %4 %4 %5 %6 0"_s
                        .arg(r.itemId,
                             r.exam,
                             target ? clock(target->outMinutes) : u"no target"_s,
                             clock(minutes))
                        .arg(int(inTime))
                        .arg(int(isLate));
        ++verified;
        onTime += int(inTime);
        late += int(isLate);
    }
    // Because exams without a target are in neither column, on time and late need not add up to
    // the number verified.
    expected << u"All exams %1 %2 %3 0"_s.arg(verified).arg(onTime).arg(late);
    testsupport::expectPrinted(text, expected, {u"CT BRAIN"_s});
}

TEST_P(ReportSuppliesTest, TurnAroundCases)
{
    // One chest exam, requested 08:15, weighed alone against a 2:00
    // uncomplicated target (0:30 for the complicated case, never used here).
    const ReportRequest &r = request(u"XR0001"_s);
    struct Case
    {
        const char *name;
        std::optional<QTime> done; // the procedure time
        QTime verified;
        // Three states: no value inserts no target row, true an active one, and false a row the
        // report must treat as if there were none.
        std::optional<bool> targetActive; // none: no target row
        QString line;
    };
    // From 09:00 to 11:00 is 120 minutes and meets the 2:00 target, while 11:01 gives 121 and is
    // late. In the last case 09:30 comes before the end of the exam at 10:00, so both time columns
    // stay blank, the exam counts as neither on time nor late, and the final column turns to 1.
    const Case cases[] = {
        {"on time", QTime(9, 0), QTime(10, 30), true, u"2:00 1 1:30 1:30 1 0 0"_s},
        {"late by a minute", QTime(9, 0), QTime(11, 1), true, u"2:00 1 2:01 2:01 0 1 0"_s},
        {"exactly at the target", QTime(9, 0), QTime(11, 0), true, u"2:00 1 2:00 2:00 1 0 0"_s},
        {"no procedure time", std::nullopt, QTime(10, 0), true, u"2:00 1 1:45 1:45 1 0 0"_s},
        {"no target", QTime(9, 0), QTime(10, 0), std::nullopt, u"no target 1 1:00 1:00 0 0 0"_s},
        {"inactive target", QTime(9, 0), QTime(12, 0), false, u"no target 1 3:00 3:00 0 0 0"_s},
        {"verified before the exam ended", QTime(10, 0), QTime(9, 30), true, u"2:00 1 0 0 1"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied for every case, since rows from the case before would otherwise
        // supply a procedure time or a target that this one is meant to lack.
        db().execute(u"DELETE FROM radiology.tbRadioDateofProcedureDone"_s);
        db().execute(u"DELETE FROM radiology.tbBuildTAT"_s);
        if (c.done) {
            db().execute(u"INSERT INTO radiology.tbRadioDateofProcedureDone (RequestNum, DeptID,"
                         u" DateandTime) VALUES ('XR0001', 1, ?)"_s,
                         {QDateTime(r.transDate.date(), *c.done)});
        }
        if (c.targetActive) {
            // OutMinutes is left NULL and has to count as zero, so that OutHours alone gives the
            // 2:00 in the expected lines.
            db().execute(
                u"INSERT INTO radiology.tbBuildTAT (revenueid, itemid, InHours, InMinutes,"
                u" OutHours, OutMinutes, Active) VALUES ('XR', 'XR01', 0, 30, 2, NULL, ?)"_s,
                {*c.targetActive ? u"1"_s : u"0"_s});
        }
        // The result row already exists in the fixture, so only its time changes. It stays on the
        // day of the request, like the procedure time.
        db().execute(
            u"UPDATE radiology.tbXRResult SET VerifyDate = ? WHERE RequestNum = 'XR0001'"_s,
            {QDateTime(r.transDate.date(), c.verified)});
        const QString text = print(u"TURNAROUNDTIME"_s, testsupport::rangeSlots(u"XR"_s));
        // Checks the exam's own row only; the rest of the page belongs to the test above.
        testsupport::expectPrinted(text, {u"XR01 CHEST PA "_s + c.line});
    }
}

TEST_P(ReportSuppliesTest, ViewerOffersTheExportAndTheConsignmentWindowByTemplate)
{
    // The launcher takes each window once per program.
    static const bool registered = (buildfiles::registerWindows(), true);
    // The comma expression above runs the registration and yields true. Being static, it is
    // evaluated once, even when this body runs again for another database parameter.
    ASSERT_TRUE(registered);
    forms::test::ModalScript modals;
    struct Case
    {
        const char *code;
        bool exportButton;
        bool consignmentButton;
    };
    const Case cases[] = {{"TURNAROUNDTIME", true, false},
                          {"CATHNONCONS", false, true},
                          {"CATHCONSIGN", false, false},
                          {"STAT", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const reports::Variant &variant
            = reports::variantFor(*reports::findEntry(QString::fromLatin1(c.code)), QString());
        // Puts the values in the order of the template's parameters, as LoadAndShowReport() takes
        // them by position.
        const QVariantList values
            = testsupport::slotValues(variant.parameters, testsupport::rangeSlots(u"XR"_s));
        bool exportShown = false;
        bool consignmentShown = false;
        // Stays false when the viewer has no consignment button, so it can be compared with the
        // same expected flag as the button itself.
        bool viewerStayed = false;
        // Set before the report is launched, as the viewer runs this handler while it is open. The
        // results go into the locals above, because the viewer is closed by the time they are
        // checked.
        modals.on<frmReport>([&](frmReport &w) {
            exportShown = !w.cmdExport->isHidden();
            consignmentShown = !w.cmdCathAddCon->isHidden();
            if (consignmentShown) {
                // The consignment window opens over the viewer, which stays.
                w.cmdCathAddCon_Click();
                viewerStayed = w.isLoaded();
            }
            w.cmdClose_Click();
        });
        // Scripted only for the case that opens this window, and before the launch, since it opens
        // from inside the viewer's handler.
        if (c.consignmentButton) {
            modals.on(u"frmCathLabCon"_s, [](forms::Form &f) { f.unload(); });
        }
        ModFunc::LoadAndShowReport(
            u"RADIOLOGY"_s, ModFunc::ReportPath(variant.templateName), u"Report"_s, true, values);
        EXPECT_EQ(exportShown, c.exportButton);
        EXPECT_EQ(consignmentShown, c.consignmentButton);
        EXPECT_EQ(viewerStayed, c.consignmentButton);
    }
    // Four viewers, one for each case, with the consignment window straight after the second, the
    // viewer of CATHNONCONS.
    EXPECT_EQ(
        modals.shown(),
        (QStringList{
            u"frmReport"_s, u"frmReport"_s, u"frmCathLabCon"_s, u"frmReport"_s, u"frmReport"_s}));
}

// Without this line GoogleTest has no parameters for the suite, and the bodies above would not
// run.
RIS_INSTANTIATE_DB_TEST(ReportSuppliesTest);

} // namespace

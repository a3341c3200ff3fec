// Exams paid at the cashier in the referring doctors' reports: each paid
// cash-assessment line goes to the doctor of the request that served it, or,
// while none has, to the assessment's own doctor; what no doctor referred is
// shown as such, so the doctors' revenues add up to the income of the range.
#include "data/FeeProviders.h"
#include "data/MoneyLines.h"
#include "platform/db/Connection.h"
#include "support/ReportTemplateTest.h"

#include <QLocale>
#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ris::Currency;
using testsupport::ReportData;

namespace {

const QString kNoDoctor = u"(no referring doctor)"_s;

// An amount as the templates print it: thousands grouped, two decimals.
QString printed(qint64 units)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(double(units) / Currency::kScale, 'f', 2);
}

// One cash-assessment line of the test, and the request that served it.
struct CashExam
{
    const char16_t *assessment;
    const char16_t *revenueId;
    const char16_t *itemId;
    const char *amount;
    const char16_t *orNumber;    // empty: unpaid
    const char16_t *assessedBy;  // the assessment's own doctor
    const char16_t *servedUnder; // the slip of the out-patient line serving it; empty: none
    const char16_t *request;     // that line's request
    const char16_t *requestedBy; // the request's requesting doctor (empty: none)
    int servedDay;               // the day of March the line was posted
    const char16_t *credited;    // whom the income goes to (empty: no doctor); null: no one
};

// On the first day of the range, for the walk-in patient.
const CashExam kCashExams[] = {
    // Served under its receipt by a request of another doctor than the
    // assessment's: the request's doctor.
    {u"A0101",
     u"XR",
     u"XR01",
     "1234.50",
     u"OR-A0101",
     u"DR3",
     u"OR-A0101",
     u"XR0101",
     u"DR1",
     4,
     u"DR1"},
    // Not served yet: the assessment's doctor, and enough to lead the ranking.
    {u"A0101", u"XR", u"XR02", "9000", u"OR-A0101", u"DR3", u"", u"", u"", 0, u"DR3"},
    // Served under the assessment number, after the range.
    {u"A0102",
     u"XR",
     u"XR03",
     "777.25",
     u"OR-A0102",
     u"DR3",
     u"A0102",
     u"XR0102",
     u"DR2",
     6,
     u"DR2"},
    // Served for a request naming no doctor: none, not the assessment's.
    {u"A0105", u"XR", u"XR02", "432.10", u"OR-A0105", u"DR1", u"OR-A0105", u"XR0105", u"", 3, u""},
    // Not served, the assessment names no doctor: none.
    {u"A0104", u"CT", u"CT01", "321", u"OR-A0104", u"", u"", u"", u"", 0, u""},
    // Unpaid: no one's income, though assessed by a doctor.
    {u"A0103", u"XR", u"XR01", "555.55", u"", u"DR2", u"", u"", u"", 0, nullptr},
};

class CashReferralsTest : public testsupport::ReportTemplateTest
{
protected:
    void SetUp() override
    {
        ReportTemplateTest::SetUp();
        const auto &walkIn = data().patients()[4];
        const QDateTime assessed(ReportData::firstDay(), QTime(8, 0));
        for (const CashExam &e : kCashExams) {
            const QString orNumber = QString::fromUtf16(e.orNumber);
            const QString doctor = QString::fromUtf16(e.assessedBy);
            db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, PatientName, TransDate,"
                         u" RevenueID, ItemID, Quantity, Amount, UserID, HospNum, SectionID,"
                         u" ORNumber, RecordStatus, DoctorID)"
                         u" VALUES (?, 'WALK, IN', ?, ?, ?, 1, ?, 'CLERK1', ?, ?, ?, ?, ?)"_s,
                         {QString::fromUtf16(e.assessment),
                          assessed,
                          QString::fromUtf16(e.revenueId),
                          QString::fromUtf16(e.itemId),
                          QString::fromLatin1(e.amount),
                          walkIn.hospNum,
                          QString::fromUtf16(e.revenueId),
                          orNumber.isEmpty() ? QVariant() : QVariant(orNumber),
                          orNumber.isEmpty() ? QVariant() : QVariant(u"1"_s),
                          doctor.isEmpty() ? QVariant() : QVariant(doctor)});
            const QString slip = QString::fromUtf16(e.servedUnder);
            if (slip.isEmpty()) {
                continue;
            }
            const QString request = QString::fromUtf16(e.request);
            const QString requestedBy = QString::fromUtf16(e.requestedBy);
            const QDateTime served(QDate(2026, 3, e.servedDay), QTime(9, 0));
            db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType,"
                         u" HospNum, IdNum, ItemID, Description, LineDepartment, Quantity, Amount,"
                         u" RefNum, TransDate, RequestDoctorCode, UserID, Status)"
                         u" VALUES (?, 'XR', 'O', ?, ?, ?, 'PAID AT THE CASHIER', 'XR', 1, ?, ?,"
                         u" ?, ?, 'CLERK1', 'X')"_s,
                         {request,
                          walkIn.hospNum,
                          walkIn.visit,
                          QString::fromUtf16(e.itemId),
                          QString::fromLatin1(e.amount),
                          slip,
                          served,
                          requestedBy.isEmpty() ? QVariant() : QVariant(requestedBy)});
            db().execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID,"
                         u" LineDepartment, ChargeKind, ItemID, Quantity, Amount, RefNum,"
                         u" RequestNum, TransDate, UserID, AccountNum, ORNumber)"
                         u" VALUES (?, ?, 'XR', 'XR', 'E', ?, 1, ?, ?, ?, ?, 'CLERK1', ?, ?)"_s,
                         {walkIn.visit,
                          walkIn.hospNum,
                          QString::fromUtf16(e.itemId),
                          QString::fromLatin1(e.amount),
                          slip,
                          request,
                          served,
                          walkIn.hospNum,
                          orNumber});
        }
    }

    struct Credit
    {
        int lines = 0;
        qint64 net = 0;
        bool operator==(const Credit &) const = default;
    };

    // What each doctor (empty: none) is credited with in the range, from the
    // fixture's definition: a request's charge to its requesting doctor; the
    // late charge (its request names no doctor) and the fixture's paid
    // assessment lines (naming no doctor, the one served charged for a
    // request not kept) to none; the test's paid lines as the table says.
    QMap<QString, Credit> credited(const QString &section, QDate first, QDate last) const
    {
        const auto inRange = [&](const QDateTime &when, const QString &revenueId) {
            return when.date() >= first && when.date() <= last
                   && (section.isEmpty() || revenueId == section);
        };
        QMap<QString, Credit> out;
        const auto add = [&out](const QString &doctor, qint64 net) {
            out[doctor].lines += 1;
            out[doctor].net += net;
        };
        for (const auto &r : data().requests()) {
            if (!r.cancelled && inRange(r.transDate, r.revenueId)) {
                add(r.requestDoctor, Currency::fromDouble(r.amount - r.discount)->units());
            }
        }
        for (const auto &l : data().money().lateCharges) {
            if (inRange(l.posted, l.revenueId)) {
                add({}, l.amount.units() - l.discount.units());
            }
        }
        for (const auto &a : data().money().assessments) {
            if (a.paid() && inRange(a.when, a.revenueId)) {
                add({}, a.amount.units());
            }
        }
        for (const CashExam &e : kCashExams) {
            if (e.credited != nullptr
                && inRange(QDateTime(ReportData::firstDay(), QTime(8, 0)),
                           QString::fromUtf16(e.revenueId))) {
                add(QString::fromUtf16(e.credited),
                    Currency::fromText(QString::fromLatin1(e.amount))->units());
            }
        }
        return out;
    }

    // The net of the income report's lines of the range and section.
    qint64 incomeNet(const QString &section, QDate first, QDate last)
    {
        qint64 net = 0;
        for (const auto &s : reportdata::sectionIncome(db(), {first, last, section, false})) {
            net += s.gross.units() - s.discount.units();
        }
        return net;
    }
};

TEST_P(CashReferralsTest, EachPaidExamGoesToTheDoctorOfTheRequestThatServedIt)
{
    QList<std::pair<QDate, QDate>> ranges = {{ReportData::firstDay(), ReportData::lastDay()}};
    for (QDate d = ReportData::firstDay(); d <= ReportData::lastDay(); d = d.addDays(1)) {
        ranges.append({d, d});
    }
    for (const auto &[first, last] : ranges) {
        for (const QString &section : {QString(), u"XR"_s, u"CT"_s, u"R1"_s}) {
            SCOPED_TRACE(QString(first.toString(Qt::ISODate) + u' ' + last.toString(Qt::ISODate)
                                 + u' ' + section)
                             .toStdString());
            const QList<reportdata::Referral> referrals
                = reportdata::referrals(db(), first, last, section);
            QMap<QString, Credit> got;
            qint64 total = 0;
            for (qsizetype i = 0; i < referrals.size(); ++i) {
                const reportdata::Referral &d = referrals[i];
                got[d.doctorId] = {d.referrals, d.revenue.units()};
                total += d.revenue.units();
                // None is shown as such, last and unranked.
                if (d.doctorId.isEmpty()) {
                    EXPECT_EQ(d.doctorName, kNoDoctor);
                    EXPECT_EQ(d.rank, 0);
                    EXPECT_EQ(i, referrals.size() - 1);
                } else {
                    EXPECT_EQ(d.rank, i + 1);
                }
            }
            EXPECT_EQ(got, credited(section, first, last));
            // Every line of the income goes to one doctor or to none.
            EXPECT_EQ(total, incomeNet(section, first, last));
        }
    }
}

TEST_P(CashReferralsTest, TheTopTenRankTheExamsPaidAtTheCashier)
{
    const QString text
        = testsupport::printRow(u"SUMMARY"_s, testsupport::rangeSlots(u"XR"_s), pdf());
    QMap<QString, Credit> credits
        = credited(u"XR"_s, ReportData::firstDay(), ReportData::lastDay());
    credits.remove({});
    QList<std::pair<QString, Credit>> ranked(credits.keyValueBegin(), credits.keyValueEnd());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.second.net > b.second.net;
    });
    // The unserved line's 9,000.00 puts its assessment's doctor first.
    ASSERT_FALSE(ranked.isEmpty());
    EXPECT_EQ(ranked.first().first, u"DR3"_s);
    QStringList expected;
    int lines = 0;
    qint64 net = 0;
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        const auto &[doctor, c] = ranked[i];
        expected << u"%1 %2 %3 %4 %5"_s.arg(i + 1)
                        .arg(doctor, data().doctor(doctor)->name())
                        .arg(c.lines)
                        .arg(printed(c.net));
        lines += c.lines;
        net += c.net;
    }
    expected << u"Total %1 %2"_s.arg(lines).arg(printed(net));
    testsupport::expectPrinted(text, expected, {kNoDoctor});
}

TEST_P(CashReferralsTest, TheContributionAddsUpToTheIncome)
{
    const QString text
        = testsupport::printRow(u"DOCTORCONTRIBUTION"_s, testsupport::rangeSlots(u"XR"_s), pdf());
    const QMap<QString, Credit> credits
        = credited(u"XR"_s, ReportData::firstDay(), ReportData::lastDay());
    ASSERT_TRUE(credits.contains({}));
    const Credit none = credits.value({});
    int lines = 0;
    qint64 net = 0;
    for (const Credit &c : credits) {
        lines += c.lines;
        net += c.net;
    }
    EXPECT_EQ(net, incomeNet(u"XR"_s, ReportData::firstDay(), ReportData::lastDay()));
    testsupport::expectPrinted(text,
                               {u"%1 %2 %3"_s.arg(kNoDoctor).arg(none.lines).arg(printed(none.net)),
                                u"Total %1 %2"_s.arg(lines).arg(printed(net))});
}

// The demo hospital: over a month and its days the doctors' revenues (none among them)
// add up to the income report's net, every section and each alone.
class DemoReferralsTest : public testsupport::DbTest
{
protected:
    const testsupport::TestSchema *schema() const override
    {
        return &testsupport::demoHospitalSchema();
    }
};

TEST_P(DemoReferralsTest, TheDoctorsRevenuesAddUpToTheIncome)
{
    const QDate today = db().serverDateTime().date();
    const QDate first = today.addDays(-31);
    const QDate last = today.addDays(7);
    qint64 cash = 0;
    for (const db::Row &r : db().select(u"SELECT Amount FROM billing.tbCashAssessment"
                                        u" WHERE COALESCE(TRIM(ORNumber), '') <> ''"_s)) {
        cash += reportdata::moneyUnits(r[u"Amount"_s].variant());
    }
    ASSERT_GT(cash, 0) << "the demo has exams paid at the cashier";
    QStringList sections = {QString()};
    for (const db::Row &r : db().select(u"SELECT DISTINCT TRIM(RevenueID) AS RevenueID"
                                        u" FROM billing.tbCashAssessment"_s)) {
        sections << r[u"RevenueID"_s].toText();
    }
    for (const QString &section : std::as_const(sections)) {
        SCOPED_TRACE(section.toStdString());
        qint64 income = 0;
        for (const auto &s : reportdata::sectionIncome(db(), {first, last, section, false})) {
            income += s.gross.units() - s.discount.units();
        }
        qint64 referred = 0;
        for (const auto &d : reportdata::referrals(db(), first, last, section)) {
            referred += d.revenue.units();
        }
        EXPECT_EQ(referred, income);
    }
}

RIS_INSTANTIATE_DB_TEST(CashReferralsTest);
RIS_INSTANTIATE_DB_TEST(DemoReferralsTest);

} // namespace

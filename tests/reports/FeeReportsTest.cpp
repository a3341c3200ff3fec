// The doctors' fee templates (readers' fees per radiologist, professional
// services per doctor) and the fee lines under them, on the report data
// fixture: every fee and sum recomputed in exact decimals from the fixture's
// own definition.
#include "data/FeeProviders.h"
#include "data/MoneyLines.h"
#include "data/ReferrerIncome.h"
#include "platform/db/Connection.h"
#include "reports/ReportCatalogue.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "support/PdfPrinter.h"
#include "support/ReportDataFixture.h"
#include "support/ReportTemplateTest.h"
#include "support/TemplateCheck.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;
using reports::Value;
using ris::Currency;
using testsupport::ReportData;
using testsupport::ReportDoctor;
using testsupport::ReportFee;
using testsupport::ReportPatient;
using testsupport::ReportRequest;
using testsupport::SlotValues;

namespace {

// An amount as the templates print it: thousands grouped, two decimals.
QString pesos(qint64 units)
{
    qint64 cents = units / 100;
    QString whole = QString::number(cents / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) {
        whole.insert(i, u',');
    }
    return whole + u'.' + QString::number(cents % 100).rightJustified(2, u'0');
}

// A fee the reports must show, from the fixture's definition.
struct Fee
{
    const ReportFee *fee;
    const ReportRequest *request;
};

class FeeReportsTest : public testsupport::ReportTemplateTest
{
protected:
    // The fees that count: standing on the bill, their request not cancelled,
    // charged within the range, of the section and the doctor (empty: all);
    // by doctor, then by the time charged.
    QList<Fee> fees(const QString &revenueId, const QString &doctor = {}) const
    {
        QList<Fee> out;
        for (const ReportFee &f : data().fees()) {
            for (const ReportRequest &r : data().requests()) {
                if (r.requestNum == f.requestNum && !f.reversed && !r.cancelled
                    && f.posted.date() >= ReportData::firstDay()
                    && f.posted.date() <= ReportData::lastDay()
                    && (revenueId.isEmpty() || r.revenueId == revenueId)
                    && (doctor.isEmpty() || f.doctor == doctor)) {
                    out.append({&f, &r});
                }
            }
        }
        std::stable_sort(out.begin(), out.end(), [](const Fee &a, const Fee &b) {
            return a.fee->doctor != b.fee->doctor ? a.fee->doctor < b.fee->doctor
                                                  : a.fee->posted < b.fee->posted;
        });
        return out;
    }

    // What a list of fees per radiologist prints: each doctor's fees with
    // date, patient, exam and fee, the doctor's total, then the total.
    QStringList feeList(const QList<Fee> &list) const
    {
        QStringList expected;
        QMap<QString, qint64> perDoctor;
        qint64 total = 0;
        for (const Fee &f : list) {
            perDoctor[f.fee->doctor] += f.fee->amount.units();
        }
        QString doctor;
        for (const Fee &f : list) {
            const QString name = data().doctor(f.fee->doctor)->name();
            if (f.fee->doctor != doctor) {
                if (!doctor.isEmpty()) {
                    expected << u"Total "_s + data().doctor(doctor)->name()
                             << pesos(perDoctor[doctor]);
                }
                doctor = f.fee->doctor;
                expected << u"Radiologist: "_s + name;
            }
            expected << f.fee->posted.toString(u"MM/dd/yyyy"_s)
                     << data().patientOf(*f.request).name() << f.request->exam
                     << pesos(f.fee->amount.units());
            total += f.fee->amount.units();
        }
        if (!doctor.isEmpty()) {
            expected << u"Total "_s + data().doctor(doctor)->name() << pesos(perDoctor[doctor]);
        }
        return expected << u"Total fees"_s << pesos(total);
    }

    // What a per-patient fee report prints for days first..last: per doctor
    // and patient, the fees (with INCL the requests read by the doctor
    // without a standing fee on their slip, without an amount), of the
    // admissions in `visits` when given; and the patients it must not name.
    std::pair<QStringList, QStringList> perPatient(QDate first,
                                                   QDate last,
                                                   const QString &doctor,
                                                   bool include,
                                                   const QStringList &visits = {}) const
    {
        struct Line
        {
            QString doctor, patient, exam;
            QDateTime when;
            qint64 fee = -1; // none
        };
        QList<Line> lines;
        QStringList absent;
        const auto within
            = [&](const QDateTime &t) { return t.date() >= first && t.date() <= last; };
        for (const ReportRequest &r : data().requests()) {
            const auto &p = data().patientOf(r);
            const bool shown = visits.isEmpty() || visits.contains(p.visit);
            bool charged = false;
            for (const ReportFee &f : data().fees()) {
                if (f.requestNum != r.requestNum || f.reversed) {
                    continue;
                }
                charged = true;
                if (!r.cancelled && within(f.posted) && shown
                    && (doctor.isEmpty() || f.doctor == doctor)) {
                    lines.append({f.doctor, p.name(), r.exam, f.posted, f.amount.units()});
                }
            }
            const bool listed = include && !charged && !r.cancelled && !r.reader.isEmpty()
                                && within(r.transDate) && shown
                                && (doctor.isEmpty() || r.reader == doctor);
            if (listed) {
                lines.append({r.reader, p.name(), r.exam, r.transDate});
            }
        }
        std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
            return std::tie(a.doctor, a.patient, a.when) < std::tie(b.doctor, b.patient, b.when);
        });
        QStringList expected;
        QString doctorNow, patientNow;
        qint64 total = 0;
        for (const Line &l : lines) {
            if (l.doctor != doctorNow) {
                doctorNow = l.doctor;
                patientNow.clear();
                expected << u"Radiologist: "_s + data().doctor(l.doctor)->name();
            }
            if (l.patient != patientNow) {
                patientNow = l.patient;
                expected << u"Patient: "_s + l.patient;
            }
            expected << l.exam;
            if (l.fee >= 0) {
                expected << pesos(l.fee);
                total += l.fee;
            }
        }
        expected << u"Total fees"_s << pesos(total);
        for (const ReportPatient &p : data().patients()) {
            if (std::none_of(lines.begin(), lines.end(), [&](const Line &l) {
                    return l.patient == p.name();
                })) {
                absent << u"Patient: "_s + p.name();
            }
        }
        return {expected, absent << leftOut()};
    }

    // The fees no report may print: reversed on the bill, of a cancelled
    // request, charged after the range.
    static QStringList leftOut() { return {u"120.00"_s, u"175.00"_s, u"250.00"_s}; }
};

TEST_P(FeeReportsTest, EveryTemplateTakesTheSlotsOfEachRowThatOpensIt)
{
    const QStringList templates = {u"ReportRadioPF.rpt"_s,
                                   u"ReportRadioPF_Mammo.rpt"_s,
                                   u"RadioRadReport.rpt"_s,
                                   u"RadioProfessionalServicesBAXU.rpt"_s,
                                   u"Report_DoctorsContribution_SUMMARY.rpt"_s,
                                   u"DoctorsContribution_NoHeadingBAXU.rpt"_s,
                                   u"Report_DoctorsContribution_Specialty.rpt"_s,
                                   u"UltrasoundProfessionalFeeReportWomenCentre.rpt"_s};
    const int rows = testsupport::expectSlotsOfEveryRow(templates);
    // PF_REPORT_MAMMO, PF_REPORT, PROFESSIONAL, OUTPATIENTLIST at SALTOR,
    // SUMMARY, DOCTORCONTRIBUTION, BYSPECIALTY, WOMEN_COMMISSION.
    EXPECT_EQ(rows, 8);
    // The rows no window reaches keep no template.
    for (const QString &name : {u"UltrasoundProfessionalFeeReport.rpt"_s,
                                u"UltrasoundProfessionalFeeReportPaid.rpt"_s,
                                u"UltrasoundProfessionalFeeReportUnpaid.rpt"_s,
                                u"DoctorsCommisionReport.rpt"_s,
                                u"DoctorsCommisionPaid.rpt"_s,
                                u"Report_DoctorsContribution.rpt"_s,
                                u"Report_DoctorsContribution_ByProcedure.rpt"_s,
                                u"Report_DoctorsContribution_ByGender.rpt"_s,
                                u"Report_DoctorsContribution_ByDate.rpt"_s,
                                u"Report_DoctorsContribution_HMOType.rpt"_s}) {
        EXPECT_FALSE(QFile::exists(QDir(QStringLiteral(RIS_PROGRAM_REPORTS)).filePath(name)))
            << name.toStdString();
    }
    // The fee reports the dialog's procedures open, and the doctor-fee
    // dialog's (its doctor code a typed text, as RAD's).
    const std::pair<QString, QString> opened[] = {
        {u"DailyProfessionalFeesRevenuePatient.rpt"_s, uR"(HOSP; ADDR; EMP; RAD; "0"; D1F; D2F)"_s},
        {u"DailyUnsettledProfFees.rpt"_s, uR"(HOSP; ADDR; EMP; "0"; D1F; D2F; REV)"_s},
        {u"ProcedureReportPF.rpt"_s, u"D1F; D2F; RAD"_s},
    };
    for (const auto &[name, recipes] : opened) {
        reports::Variant fees;
        fees.parameters = reports::parseRecipes(recipes);
        testsupport::expectSlotsMatch(name, fees);
    }
}

TEST_P(FeeReportsTest, ReadersFeesOfTheSectionPerRadiologist)
{
    for (const QString &code : {u"PF_REPORT"_s, u"PF_REPORT_MAMMO"_s}) {
        for (const QString &section : {u"XR"_s, u"CT"_s}) {
            SCOPED_TRACE(QString(code + u' ' + section).toStdString());
            const QString text
                = testsupport::printRow(code, testsupport::rangeSlots(section), pdf());
            QStringList expected = {u"Test Hospital"_s,
                                    u"1 Test Street"_s,
                                    u"PROFESSIONAL FEES"_s,
                                    u"Section: "_s + section,
                                    u"03/02/2026 - 03/04/2026"_s};
            expected << feeList(fees(section));
            QStringList absent = leftOut();
            // Neither the other section's fees.
            for (const Fee &f : fees(section == u"XR"_s ? u"CT"_s : u"XR"_s)) {
                absent << pesos(f.fee->amount.units());
            }
            testsupport::expectPrinted(text, expected, absent);
        }
    }
}

TEST_P(FeeReportsTest, TheRadiologistPickedOrEveryRadiologist)
{
    const reports::Entry *entry = reports::findEntry(u"OUTPATIENTLIST"_s);
    ASSERT_NE(entry, nullptr);
    const reports::Variant &saltor = reports::variantFor(*entry, u"SALTOR"_s);
    struct Case
    {
        QString doctor, section;
    };
    const Case cases[] = {{u"DR2"_s, u"XR"_s}, {u"DR3"_s, u"CT"_s}, {{}, u"XR"_s}, {{}, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.doctor + u' ' + c.section).toStdString());
        SlotValues values = testsupport::rangeSlots(c.section);
        values[Value::Doctor] = c.doctor;
        const QString text
            = testsupport::printTemplate(saltor.templateName,
                                         testsupport::slotValues(saltor.parameters, values),
                                         saltor.runner,
                                         pdf());
        const QList<Fee> shown = fees(c.section, c.doctor);
        QStringList absent = leftOut();
        for (const Fee &f : fees(QString())) {
            if (std::none_of(
                    shown.begin(), shown.end(), [&](const Fee &s) { return s.fee == f.fee; })) {
                absent << pesos(f.fee->amount.units());
            }
        }
        testsupport::expectPrinted(
            text, QStringList{u"PROFESSIONAL FEE"_s} << feeList(shown), absent);
    }
}

TEST_P(FeeReportsTest, ProfessionalServicesOfEverySectionPerDoctor)
{
    const QString text
        = testsupport::printRow(u"PROFESSIONAL"_s, testsupport::rangeSlots(QString()), pdf());
    QMap<QString, std::pair<int, qint64>> perDoctor;
    int count = 0;
    qint64 total = 0;
    for (const Fee &f : fees(QString())) {
        perDoctor[f.fee->doctor].first += 1;
        perDoctor[f.fee->doctor].second += f.fee->amount.units();
        count += 1;
        total += f.fee->amount.units();
    }
    // Every doctor of the fixture has fees in both sections or one.
    ASSERT_EQ(perDoctor.size(), 3);
    QStringList expected = {u"PROFESSIONAL SERVICES"_s, u"03/02/2026 - 03/04/2026"_s};
    for (auto it = perDoctor.constBegin(); it != perDoctor.constEnd(); ++it) {
        expected << u"%1 %2 %3 %4"_s.arg(it.key(), data().doctor(it.key())->name())
                        .arg(it->first)
                        .arg(pesos(it->second));
    }
    expected << u"Total %1 %2"_s.arg(count).arg(pesos(total));
    testsupport::expectPrinted(text, expected, leftOut());
}

// The section's doctors' commission: per doctor the patients and exams that
// carry the doctor's fee, the exams' charges and the fees.
TEST_P(FeeReportsTest, TheSectionsDoctorsCommission)
{
    for (const QString &section : {u"XR"_s, u"CT"_s}) {
        SCOPED_TRACE(section.toStdString());
        SlotValues values = testsupport::rangeSlots(section);
        const QString text = testsupport::printRow(u"WOMEN_COMMISSION"_s, values, pdf());
        struct Sum
        {
            QSet<QString> patients;
            int exams = 0;
            qint64 charges = 0, fees = 0;
        };
        QMap<QString, Sum> perDoctor;
        Sum total;
        for (const Fee &f : fees(section)) {
            for (Sum *s : {&perDoctor[f.fee->doctor], &total}) {
                s->patients.insert(data().patientOf(*f.request).hospNum);
                s->exams += 1;
                s->charges += Currency::fromDouble(f.request->amount)->units();
                s->fees += f.fee->amount.units();
            }
        }
        // The exams' charges headed as charges, apart from the doctors' fees.
        QStringList expected = {u"DOCTORS' COMMISSION"_s,
                                u"Section: "_s + section,
                                u"Patients Exams Charges Commission"_s};
        for (auto it = perDoctor.constBegin(); it != perDoctor.constEnd(); ++it) {
            expected << u"%1 %2 %3 %4 %5 %6"_s.arg(it.key(), data().doctor(it.key())->name())
                            .arg(it->patients.size())
                            .arg(it->exams)
                            .arg(pesos(it->charges), pesos(it->fees));
        }
        expected
            << u"Total %1 %2 %3"_s.arg(total.exams).arg(pesos(total.charges), pesos(total.fees));
        testsupport::expectPrinted(text, expected, leftOut());
    }
}

// The day's fees per radiologist and patient, of every patient or of those
// discharged that day, with and without the requests that carry no fee.
TEST_P(FeeReportsTest, TheDaysFeesPerRadiologistAndPatient)
{
    struct Case
    {
        QString templateName;
        QDate day;
        QString include;
        bool discharged;
    };
    const QDate first = ReportData::firstDay();
    const QDate last = ReportData::lastDay();
    const Case cases[] = {
        {u"DailyCensusProfFee.rpt"_s, last, u"0"_s, false},
        {u"DailyCensusProfFee.rpt"_s, last, u"1"_s, false},
        {u"DailyCensusProfFee.rpt"_s, first, u"0"_s, false},
        {u"DailyDischargePFMonitor.rpt"_s, first, u"0"_s, true},
        {u"DailyDischargePFMonitor.rpt"_s, first, u"1"_s, true},
        {u"DailyDischargePFMonitor.rpt"_s, last, u"1"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QString(c.templateName + u' ' + c.day.toString(Qt::ISODate) + u" INCL "_s + c.include)
                .toStdString());
        const QVariantList values = {u"Test Hospital"_s,
                                     u"1 Test Street"_s,
                                     u"E100"_s,
                                     c.day.toString(u"MM/dd/yyyy"_s),
                                     c.include};
        const QString text
            = testsupport::printTemplate(c.templateName, values, reports::Runner::L, pdf());
        const auto [expected, absent]
            = perPatient(c.day,
                         c.day,
                         QString(),
                         c.include == u"1"_s,
                         c.discharged ? QStringList{ReportFee::dischargedVisit()} : QStringList());
        testsupport::expectPrinted(
            text,
            QStringList{u"DAILY SUMMARY OF PROFESSIONAL FEES"_s, c.day.toString(u"MM/dd/yyyy"_s)}
                << expected,
            absent);
    }
}

// The fees of the radiologist picked per patient over the range, with and
// without the requests that carry no fee.
TEST_P(FeeReportsTest, TheRadiologistsFeesPerPatient)
{
    for (const QString &include : {u"0"_s, u"1"_s}) {
        for (const QString &doctor : {u"DR2"_s, u"DR3"_s}) {
            SCOPED_TRACE(QString(doctor + u" INCL "_s + include).toStdString());
            const QVariantList values = {u"Test Hospital"_s,
                                         u"1 Test Street"_s,
                                         u"E100"_s,
                                         doctor,
                                         u"0"_s,
                                         ReportData::firstDay().toString(u"MM/dd/yyyy"_s),
                                         ReportData::lastDay().toString(u"MM/dd/yyyy"_s),
                                         include};
            const QString text = testsupport::printTemplate(
                u"DailyProfessionalFeesRevenuePatient.rpt"_s, values, reports::Runner::L, pdf());
            const auto [expected, absent] = perPatient(
                ReportData::firstDay(), ReportData::lastDay(), doctor, include == u"1"_s);
            testsupport::expectPrinted(text, expected, absent);
        }
    }
}

// A fee goes with the exam charge of its slip once, whatever number of exams
// the slip carries, and names the request it comes from; a fee whose exam
// charge was credited back leaves with it.
TEST_P(FeeReportsTest, AFeeIsTracedToOneExamChargeOfItsSlip)
{
    const ReportRequest &first = data().requests()[0]; // XR0001, an in-patient
    const auto &p = data().patientOf(first);
    db().execute(u"INSERT INTO billing.tbBillDailyBill (IDNum, HospNum, RevenueID, LineDepartment,"
                 u" ChargeKind, ItemID, Quantity, Amount, RefNum, RequestNum, TransDate, UserID)"
                 u" VALUES (?, ?, 'XR', 'XR', 'E', 'XR02', 1, 800, ?, 'XR0001B', ?, 'CLERK1')"_s,
                 {p.visit, p.hospNum, first.slip, first.transDate.addSecs(60)});
    reportdata::FeeRange range{ReportData::firstDay(), ReportData::lastDay(), u"XR"_s, u"DR2"_s};
    QList<reportdata::FeeLine> lines = reportdata::feeLines(db(), range);
    QStringList requests;
    for (const auto &l : lines) {
        requests << l.requestNum + u' ' + l.fee.toText();
    }
    EXPECT_EQ(requests, (QStringList{u"XR0001 150.25"_s, u"XR0003 99.99"_s}));

    // Its exam charge credited back: the fee goes to the slip's other exam.
    db().execute(u"UPDATE billing.tbBillDailyBill SET RecordStatus = 'C'"
                 u" WHERE RequestNum = ? AND ChargeKind = 'E'"_s,
                 {first.requestNum});
    lines = reportdata::feeLines(db(), range);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].requestNum, u"XR0001B"_s);
    // Both exams credited back: no fee.
    db().execute(u"UPDATE billing.tbBillDailyBill SET RecordStatus = 'C' WHERE RequestNum = ?"_s,
                 {u"XR0001B"_s});
    lines = reportdata::feeLines(db(), range);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].requestNum, u"XR0003"_s);
}

// The section's fees not yet settled, with their age: a receipt on the fee
// line settles it, and so does a manual bill of that fee (its account, doctor
// and time charged) that pays it whole; a manual bill of the doctor written
// for another of his fees on the account, or of 0.00, settles nothing.
TEST_P(FeeReportsTest, TheSectionsUnsettledFeesWithTheirAge)
{
    const QDate today(2026, 3, 20);
    db().pinClock(QDateTime(today, QTime(9, 0)));
    const auto feeOf = [&](const QString &requestNum) -> std::pair<ReportPatient, ReportFee> {
        for (const ReportFee &f : data().fees()) {
            for (const ReportRequest &r : data().requests()) {
                if (r.requestNum == requestNum && f.requestNum == requestNum) {
                    return {data().patientOf(r), f};
                }
            }
        }
        ADD_FAILURE() << requestNum.toStdString();
        return {};
    };
    // By hand: XR0002's fee (DR3) whole; DR2 on XR0003's account for a fee
    // charged at another time; XR0004's fee (DR1) for 0.00.
    struct Manual
    {
        QString requestNum;
        qint64 minutesOff; // from the time the fee was charged
        QString amount;    // empty: the fee whole
    };
    const Manual manual[]
        = {{u"XR0002"_s, 0, {}}, {u"XR0003"_s, -60, u"100"_s}, {u"XR0004"_s, 0, u"0.00"_s}};
    QSet<std::pair<QString, QDateTime>> paidByHand;
    for (const Manual &m : manual) {
        const auto [p, f] = feeOf(m.requestNum);
        const QDateTime billed = f.posted.addSecs(m.minutesOff * 60);
        db().execute(u"INSERT INTO radiology.tbRadManualBill (IDNum, ItemID, RefNum, Amount,"
                     u" TransDate, DateSettled, UserID) VALUES (?, ?, ?, ?, ?, ?, 'E100')"_s,
                     {p.visit,
                      f.doctor,
                      QString(u"MOR-"_s + m.requestNum),
                      m.amount.isEmpty() ? f.amount.toText() : m.amount,
                      billed,
                      QDateTime(ReportData::lastDay(), QTime(8, 0))});
        if (m.minutesOff == 0 && m.amount != u"0.00") {
            paidByHand.insert({p.visit, billed});
        }
    }
    for (const QString &section : {u"XR"_s, u"CT"_s}) {
        SCOPED_TRACE(section.toStdString());
        const QVariantList values = {u"Test Hospital"_s,
                                     u"1 Test Street"_s,
                                     u"E100"_s,
                                     u"0"_s,
                                     ReportData::firstDay().toString(u"MM/dd/yyyy"_s),
                                     ReportData::lastDay().toString(u"MM/dd/yyyy"_s),
                                     section};
        const QString text = testsupport::printTemplate(
            u"DailyUnsettledProfFees.rpt"_s, values, reports::Runner::L, pdf());
        QStringList expected = {u"Test Hospital"_s,
                                u"UNSETTLED PROFESSIONAL FEES"_s,
                                u"Section: "_s + section,
                                u"03/02/2026 - 03/04/2026"_s};
        QStringList absent = leftOut();
        QString doctor;
        qint64 doctorTotal = 0, total = 0;
        int unsettled = 0;
        const auto closeDoctor = [&] {
            if (!doctor.isEmpty()) {
                expected << u"Total "_s + data().doctor(doctor)->name() << pesos(doctorTotal);
            }
        };
        for (const Fee &f : fees(section)) {
            const ReportPatient &p = data().patientOf(*f.request);
            if (!f.fee->orNumber.isEmpty() || paidByHand.contains({p.visit, f.fee->posted})) {
                absent << pesos(f.fee->amount.units());
                continue;
            }
            if (f.fee->doctor != doctor) {
                closeDoctor();
                doctor = f.fee->doctor;
                doctorTotal = 0;
                expected << u"Doctor: "_s + data().doctor(doctor)->name();
            }
            expected << f.fee->posted.toString(u"MM/dd/yyyy"_s) << f.request->slip << p.name()
                     << f.request->exam << QString::number(f.fee->posted.date().daysTo(today))
                     << pesos(f.fee->amount.units());
            doctorTotal += f.fee->amount.units();
            total += f.fee->amount.units();
            unsettled += 1;
        }
        closeDoctor();
        expected << u"Total unsettled"_s << pesos(total);
        // Settled and unsettled fees in each section.
        EXPECT_GT(unsettled, 0);
        EXPECT_GT(absent.size(), leftOut().size());
        testsupport::expectPrinted(text, expected, absent);
    }
}

// One doctor's fees per procedure, and the doctor-fee view of the slips
// giving the same fees and total for the doctor and range: a fee on a
// cancelled request or reversed on the bill leaves both.
TEST_P(FeeReportsTest, TheDoctorsFeesPerProcedureAsTheDoctorFeeViewGivesThem)
{
    const QDate first = ReportData::firstDay(), last = ReportData::lastDay();
    for (const QString &doctor : {u"DR2"_s, u"DR3"_s}) {
        SCOPED_TRACE(doctor.toStdString());
        const QVariantList values
            = {first.toString(u"MM/dd/yyyy"_s), last.toString(u"MM/dd/yyyy"_s), doctor};
        const QString text = testsupport::printTemplate(
            u"ProcedureReportPF.rpt"_s, values, reports::Runner::L, pdf());

        QList<Fee> list = fees(QString(), doctor);
        std::stable_sort(list.begin(), list.end(), [](const Fee &a, const Fee &b) {
            return std::tie(a.request->exam, a.fee->posted)
                   < std::tie(b.request->exam, b.fee->posted);
        });
        const QString name = data().doctor(doctor)->name();
        QStringList expected = {u"DOCTOR'S PROFESSIONAL FEE"_s,
                                u"03/02/2026 - 03/04/2026"_s,
                                u"Test Hospital, 1 Test Street"_s,
                                u"Doctor: "_s + name};
        QString exam;
        qint64 examTotal = 0, total = 0;
        int examCount = 0;
        const auto closeExam = [&] {
            if (!exam.isEmpty()) {
                expected << u"Total %1 (%2)"_s.arg(exam).arg(examCount) << pesos(examTotal);
            }
        };
        for (const Fee &f : list) {
            if (f.request->exam != exam) {
                closeExam();
                exam = f.request->exam;
                examTotal = 0;
                examCount = 0;
                expected << u"Procedure: "_s + exam;
            }
            expected << f.fee->posted.toString(u"MM/dd/yyyy"_s) << f.request->slip
                     << data().patientOf(*f.request).name() << pesos(f.fee->amount.units());
            examTotal += f.fee->amount.units();
            examCount += 1;
            total += f.fee->amount.units();
        }
        closeExam();
        expected << u"Total "_s + name << pesos(total) << u"Total fees"_s << pesos(total);
        QStringList absent = leftOut();
        for (const ReportDoctor &d : data().doctors()) {
            if (d.code != doctor) {
                absent << u"Doctor: "_s + d.name();
            }
        }
        testsupport::expectPrinted(text, expected, absent);

        // The doctor-fee view of every slip, kept to the doctor and range.
        QStringList view;
        qint64 viewTotal = 0;
        QSet<QString> slips;
        for (const ReportRequest &r : data().requests()) {
            slips.insert(r.slip);
        }
        for (const QString &slip : std::as_const(slips)) {
            for (const db::Row &r : db().call(u"Radiology..spRadio_Procedure_PF"_s, {slip})) {
                const QDateTime when = r[u"TransDate"_s].toDateTime();
                if (r[u"DoctorID"_s].toText().trimmed() == doctor && when.date() >= first
                    && when.date() <= last) {
                    view << slip + u' ' + when.toString(Qt::ISODate) + u' '
                                + r[u"Amount"_s].toText();
                    viewTotal += Currency::fromText(r[u"Amount"_s].toText())->units();
                }
            }
        }
        QStringList report;
        for (const reportdata::FeeLine &l :
             reportdata::feeLines(db(), {first, last, QString(), doctor})) {
            report << l.slip + u' ' + l.date.toString(Qt::ISODate) + u' '
                          + QString::number(l.fee.toDouble(), 'f', 2);
        }
        view.sort();
        report.sort();
        EXPECT_EQ(view, report);
        EXPECT_EQ(viewTotal, total);
        EXPECT_EQ(report.size(), list.size());
    }
}

// Eight more referring doctors, each with one X-ray exam charged to an
// out-patient within the range; the last two bring the same revenue, so
// they tie at tenth place over every section.
struct ExtraReferral
{
    const char16_t *doctor;
    double amount;
};
const ExtraReferral kExtraReferrals[] = {{u"RD04", 5000},
                                         {u"RD05", 4000},
                                         {u"RD06", 3000},
                                         {u"RD07", 2500},
                                         {u"RD08", 2000},
                                         {u"RD09", 1500},
                                         {u"RD10", 1000},
                                         {u"RD11", 1000}};

class ContributionReportsTest : public FeeReportsTest
{
protected:
    void SetUp() override
    {
        FeeReportsTest::SetUp();
        for (const ExtraReferral &e : kExtraReferrals) {
            addReferral(e);
        }
    }

    // A referring doctor of the master with one X-ray exam charged to an
    // out-patient on the range's second day.
    void addReferral(const ExtraReferral &e)
    {
        m_extra.append(e);
        const auto &p = data().patients()[1];
        const int n = int(m_extra.size());
        const QString doctor = QString::fromUtf16(e.doctor);
        const QString request = u"XR09%1"_s.arg(n, 2, 10, QChar(u'0'));
        const QDateTime when(ReportData::firstDay().addDays(1), QTime(10, n));
        db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName)"
                     u" VALUES (?, 'REFERRER', ?)"_s,
                     QVariantList{doctor, doctor});
        db().execute(
            u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType,"
            u" HospNum, IdNum, LastName, FirstName, ItemID, Description,"
            u" LineDepartment, Quantity, Amount, RefNum, TransDate,"
            u" RequestDoctorCode, UserID, Status)"
            u" VALUES (?, 'XR', 'O', ?, ?, 'O`BRIEN', 'MARY', 'XR01', 'CHEST PA',"
            u" 'XR', 1, ?, ?, ?, ?, 'CLERK1', 'X')"_s,
            QVariantList{
                request, p.hospNum, p.visit, e.amount, QString(u"SL"_s + request), when, doctor});
        db().execute(
            u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID,"
            u" LineDepartment, ChargeKind, ItemID, Quantity, Amount, RefNum,"
            u" RequestNum, TransDate, UserID, AccountNum)"
            u" VALUES (?, ?, 'XR', 'XR', 'E', 'XR01', 1, ?, ?, ?, ?, 'CLERK1', ?)"_s,
            {p.visit, p.hospNum, e.amount, QString(u"SL"_s + request), request, when, p.company});
    }

    struct Ranked
    {
        QString doctor, name;
        int referrals = 0;
        qint64 revenue = 0;
        QString specialty; // the master's Position
    };

    // The referring doctors of the section's exam charges that count as
    // income in the range (the net of each), most revenue first, ties by code.
    QList<Ranked> ranking(const QString &revenueId) const
    {
        QMap<QString, Ranked> by;
        for (const ReportRequest &r : data().inRange(revenueId)) {
            if (r.cancelled) {
                continue;
            }
            Ranked &d = by[r.requestDoctor];
            d.doctor = r.requestDoctor;
            d.name = data().doctor(r.requestDoctor)->name();
            d.referrals += 1;
            d.revenue += Currency::fromDouble(r.amount - r.discount)->units();
        }
        if (revenueId.isEmpty() || revenueId == u"XR"_s) {
            for (const ExtraReferral &e : m_extra) {
                const QString doctor = QString::fromUtf16(e.doctor);
                by[doctor] = {doctor,
                              u"REFERRER, "_s + doctor,
                              1,
                              Currency::fromDouble(e.amount)->units(),
                              {}};
            }
        }
        for (Ranked &d : by) {
            d.specialty = m_positions.value(d.doctor);
        }
        QList<Ranked> out = by.values();
        std::stable_sort(out.begin(), out.end(), [](const Ranked &a, const Ranked &b) {
            return a.revenue != b.revenue ? a.revenue > b.revenue : a.doctor < b.doctor;
        });
        return out;
    }

    // Gives doctors of the master their Position.
    void position(const QString &doctor, const QString &specialty)
    {
        db().execute(u"UPDATE build_file.tbCoDoctor SET Position = ? WHERE DoctorID = ?"_s,
                     {specialty, doctor});
        m_positions.insert(doctor, specialty.trimmed());
    }

    QList<ExtraReferral> m_extra;
    QHash<QString, QString> m_positions;
};

TEST_P(ContributionReportsTest, TheTenReferringDoctorsWhoBroughtTheMostRevenue)
{
    for (const QString &section : {QString(), u"XR"_s, u"CT"_s}) {
        SCOPED_TRACE(section.toStdString());
        const QString text
            = testsupport::printRow(u"SUMMARY"_s, testsupport::rangeSlots(section), pdf());
        const QList<Ranked> all = ranking(section);
        QStringList expected
            = {u"Test Hospital"_s, u"1 Test Street"_s, u"TOP TEN REFERRING DOCTORS"_s};
        QStringList absent;
        int referrals = 0;
        qint64 revenue = 0;
        for (qsizetype i = 0; i < all.size(); ++i) {
            const Ranked &d = all[i];
            const QString row = u"%1 %2 %3 %4 %5"_s.arg(i + 1)
                                    .arg(d.doctor, d.name)
                                    .arg(d.referrals)
                                    .arg(pesos(d.revenue));
            if (i < 10) {
                expected << row;
                referrals += d.referrals;
                revenue += d.revenue;
            } else {
                absent << d.doctor + u' ' + d.name;
            }
        }
        expected << u"Total %1 %2"_s.arg(referrals).arg(pesos(revenue));
        testsupport::expectPrinted(text, expected, absent);
        if (section.isEmpty()) {
            // Eleven doctors, the tenth and eleventh of equal revenue: the
            // lower code keeps the place.
            ASSERT_EQ(all.size(), 11);
            EXPECT_EQ(all[9].revenue, all[10].revenue);
            EXPECT_EQ(all[9].doctor, u"RD10"_s);
            EXPECT_EQ(testsupport::occurrences(text, u"RD11"_s), 0);
        }
    }
}

TEST_P(ContributionReportsTest, EveryReferringDoctorWithoutAPageHeading)
{
    const QString text
        = testsupport::printRow(u"DOCTORCONTRIBUTION"_s, testsupport::rangeSlots(u"XR"_s), pdf());
    QStringList expected;
    int referrals = 0;
    qint64 revenue = 0;
    for (const Ranked &d : ranking(u"XR"_s)) {
        expected << u"%1 %2 %3 %4"_s.arg(d.doctor, d.name).arg(d.referrals).arg(pesos(d.revenue));
        referrals += d.referrals;
        revenue += d.revenue;
    }
    // What no doctor referred (the exams paid at the cashier the fixture's
    // assessments, naming no doctor, brought) makes the total the income's.
    const reportdata::MoneyRange range{ReportData::firstDay(), ReportData::lastDay(), u"XR"_s};
    const QList<reportdata::MoneyLine> income = reportdata::incomeLines(db(), range);
    qint64 net = 0;
    for (const auto &l : income) {
        net += l.net().units();
    }
    expected << u"(no referring doctor) %1 %2"_s.arg(income.size() - referrals)
                    .arg(pesos(net - revenue));
    expected << u"Total %1 %2"_s.arg(income.size()).arg(pesos(net));
    testsupport::expectPrinted(text, expected, {u"Test Hospital"_s, u"Page 1"_s});
}

// The ten referring doctors of each specialty, the doctor master's Position:
// eleven internists (one written in capitals, the same specialty; two of equal
// revenue at the tenth place, where the lower code stays), a paediatrician
// and a doctor without a position.
TEST_P(ContributionReportsTest, TheTenReferringDoctorsOfEachSpecialty)
{
    addReferral({u"RD12", 1000});
    addReferral({u"RD13", 1000});
    position(u"DR1"_s, u"Internist"_s);
    position(u"DR2"_s, u"Pediatrician"_s);
    for (const auto *doctor :
         {u"RD04", u"RD06", u"RD07", u"RD08", u"RD09", u"RD10", u"RD11", u"RD12", u"RD13"}) {
        position(QString::fromUtf16(doctor), u"Internist"_s);
    }
    position(u"RD05"_s, u" INTERNIST "_s);
    for (const QString &section : {QString(), u"XR"_s, u"CT"_s}) {
        SCOPED_TRACE(section.toStdString());
        const QString text
            = testsupport::printRow(u"BYSPECIALTY"_s, testsupport::rangeSlots(section), pdf());
        // The specialties in the report's order, each under the name its
        // first doctor's Position gives it.
        QMap<QString, QList<Ranked>> bySpecialty;
        QHash<QString, QString> shownAs;
        for (const Ranked &d : ranking(section)) {
            const QString specialty = d.specialty.isEmpty() ? u"(no specialty)"_s : d.specialty;
            if (!shownAs.contains(specialty.toUpper())) {
                shownAs.insert(specialty.toUpper(), specialty);
            }
            bySpecialty[specialty.toUpper()].append(d);
        }
        QStringList expected = {u"Test Hospital"_s, u"DOCTORS CONTRIBUTION BY SPECIALTY"_s};
        QStringList absent;
        int referrals = 0;
        qint64 revenue = 0;
        for (auto it = bySpecialty.constBegin(); it != bySpecialty.constEnd(); ++it) {
            const QString name = shownAs.value(it.key());
            expected << u"Specialty: "_s + name;
            int groupReferrals = 0;
            qint64 groupRevenue = 0;
            for (qsizetype i = 0; i < it->size(); ++i) {
                const Ranked &d = it->at(i);
                if (i >= 10) {
                    absent << d.doctor + u' ' + d.name;
                    continue;
                }
                expected << u"%1 %2 %3 %4 %5"_s.arg(i + 1)
                                .arg(d.doctor, d.name)
                                .arg(d.referrals)
                                .arg(pesos(d.revenue));
                groupReferrals += d.referrals;
                groupRevenue += d.revenue;
            }
            expected
                << u"Total of %1 %2 %3"_s.arg(name).arg(groupReferrals).arg(pesos(groupRevenue));
            referrals += groupReferrals;
            revenue += groupRevenue;
        }
        expected << u"Total %1 %2"_s.arg(referrals).arg(pesos(revenue));
        testsupport::expectPrinted(text, expected, absent);
        EXPECT_FALSE(text.contains(u"(no referring doctor)"_s));
        if (section.isEmpty()) {
            const QList<Ranked> &internists = bySpecialty.value(u"INTERNIST"_s);
            ASSERT_EQ(internists.size(), 11);
            EXPECT_EQ(internists[9].revenue, internists[10].revenue);
            EXPECT_EQ(testsupport::occurrences(text, u"INTERNIST"_s), 0);
            EXPECT_EQ(bySpecialty.size(), 3);
        }
    }
}

// The income per referring doctor summed by the engine gives the figures of
// the money rule's lines added up one by one: the fixture's discounted slips
// (and one whose supply line, posted first, takes part of the discount before
// the exam), the served out-patient line, the late charge whose request names
// no doctor and the requests kept in the shared table, over every section,
// each section and a single day.
class ReferrerIncomeTest : public ContributionReportsTest
{
protected:
    void SetUp() override
    {
        ContributionReportsTest::SetUp();
        const auto &p = data().patients()[0];
        const QDateTime when(ReportData::firstDay(), QTime(7, 0));
        db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType,"
                     u" HospNum, IdNum, ItemID, Description, LineDepartment, Quantity, Amount,"
                     u" RefNum, TransDate, RequestDoctorCode, UserID, Status)"
                     u" VALUES ('XR0950', 'XR', 'I', ?, ?, 'XR02', 'SKULL AP/LAT', 'XR', 1, 1200,"
                     u" 'SLMIX', ?, 'DR2', 'CLERK1', 'X')"_s,
                     QVariantList{p.hospNum, p.visit, when});
        const QString line
            = u"INSERT INTO billing.tbBillDailyBill (IDNum, HospNum, RevenueID,"
              u" LineDepartment, ChargeKind, ItemID, Quantity, Amount, RefNum,"
              u" RequestNum, TransDate, UserID, AccountNum)"
              u" VALUES (?, ?, 'XR', 'XR', ?, ?, 1, ?, 'SLMIX', ?, ?, 'CLERK1', ?)"_s;
        db().execute(line,
                     {p.visit, p.hospNum, u"S"_s, u"SUP1"_s, 300, QVariant(), when, p.company});
        db().execute(line,
                     {p.visit,
                      p.hospNum,
                      u"E"_s,
                      u"XR02"_s,
                      1200,
                      u"XR0950"_s,
                      when.addSecs(60),
                      p.company});
        db().execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType,"
                     u" RevenueID, RefNum, Amount, UserID)"
                     u" VALUES (?, ?, 'SC', 'XR', 'SLMIX', 500, 'CLERK1')"_s,
                     QVariantList{p.visit, p.hospNum});
    }

    // The money rule's lines of the range added up by their request's
    // requesting doctor, each request looked up alone; a line without one
    // (the fixture's paid assessment lines name no doctor, and no request
    // kept served them) or whose request names none to none.
    QMap<QString, std::tuple<int, qint64, qint64>> lineByLine(const reportdata::MoneyRange &range)
    {
        QMap<QString, std::tuple<int, qint64, qint64>> out;
        for (const reportdata::MoneyLine &l : reportdata::incomeLines(db(), range)) {
            const auto request
                = db().first(u"SELECT RequestDoctorCode FROM radiology.tbRadiologyRequests"
                             u" WHERE RequestNum = ?"_s,
                             {l.requestNum});
            const QString doctor
                = request ? (*request)[u"RequestDoctorCode"_s].toText().trimmed() : QString();
            auto &[lines, gross, discount] = out[doctor];
            lines += 1;
            gross += l.gross.units();
            discount += l.discount.units();
        }
        return out;
    }
};

TEST_P(ReferrerIncomeTest, SummedPerDoctorAsTheLinesAddUp)
{
    const struct
    {
        QDate first, last;
        const char16_t *section;
    } cases[] = {{ReportData::firstDay().addDays(-30), ReportData::lastDay().addDays(30), u""},
                 {ReportData::firstDay(), ReportData::lastDay(), u"XR"},
                 {ReportData::firstDay(), ReportData::lastDay(), u"CT"},
                 {ReportData::firstDay(), ReportData::lastDay(), u"R1"},
                 {ReportData::firstDay(), ReportData::firstDay(), u""}};
    qint64 discounted = 0;
    for (const auto &k : cases) {
        const reportdata::MoneyRange range{k.first, k.last, QString::fromUtf16(k.section), false};
        SCOPED_TRACE(QString(range.first.toString() + u' ' + range.revenueId).toStdString());
        const auto expected = lineByLine(range);
        QMap<QString, std::tuple<int, qint64, qint64>> summed;
        for (auto [doctor, income] : reportdata::referrerIncome(db(), range).asKeyValueRange()) {
            summed[doctor] = {income.lines, income.gross.units(), income.discount.units()};
        }
        EXPECT_EQ(summed, expected);
        for (const auto &[lines, gross, discount] : expected) {
            discounted += discount;
        }
    }
    // The mixed slip's exam gets what the supply line left of the discount.
    const reportdata::MoneyRange day{
        ReportData::firstDay(), ReportData::firstDay(), u"XR"_s, false};
    const auto dr2 = reportdata::referrerIncome(db(), day).value(u"DR2"_s);
    EXPECT_EQ(dr2.discount.units(), Currency::fromDouble(200)->units());
    EXPECT_EQ(dr2.gross.units(), Currency::fromDouble(1200)->units());
    EXPECT_GT(discounted, 0);
}

RIS_INSTANTIATE_DB_TEST(FeeReportsTest);
RIS_INSTANTIATE_DB_TEST(ContributionReportsTest);
RIS_INSTANTIATE_DB_TEST(ReferrerIncomeTest);

} // namespace

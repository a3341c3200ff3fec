// A small hospital for the professional-fee windows: two patients (an
// out-patient visit and an admission), two doctors, four sections, and helpers
// that write the section requests, the bill lines and the manual bills the
// windows read. The server clock is pinned to 10 March 2026, 09:00.
#pragma once

#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"

#include <QDateTime>

namespace pftest {

using namespace Qt::StringLiterals;

// exam() and charge() compare a number with kAdmission alone, so this one, like any other number,
// is written as an out-patient's under hospital number H1.
inline const QString kVisit = u"V100A"_s;
// The one number exam() and charge() treat as an in-patient's: its lines go to
// billing.tbBillDailyBill under H2, the others to billing.tbBillOPDailyOut under H1.
inline const QString kAdmission = u"A2001"_s;

// The doctors' codes the code search recognises.
class KnownDoctors : public components::clsCodeSearch
{
public:
    // Look-ups in the order made, as "D100/1". Refused ones are listed too, since the entry is
    // added before the answer is worked out.
    QStringList asked;
    void Initialize_Classes() override {}
    bool SearchListing(QString &criteria, int kind) override
    {
        asked << criteria + u'/' + QString::number(kind);
        // The match is exact and for kind 1 alone: "D100" is found, "d100" is not. Both codes must
        // stay those of the doctors SetUp() writes.
        return kind == 1 && (criteria == u"D100" || criteria == u"D200");
    }
};

// SetUp() writes the master files and sets the application's globals; a test then adds requests,
// bill lines and manual bills through the helpers. A derived SetUp() calls this one first, because
// its rows refer to the patients made here.
class ProfessionalFeesTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp() only returns from that function, so without this check the
        // code below would go on to use the database. A derived SetUp() needs the same check.
        if (IsSkipped()) {
            return;
        }
        setAppDb(&db());
        db().pinClock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        testsupport::Fixture(db())
            .hospital(u"TST"_s)
            .standardSection(u"XRAY"_s)
            .standardSection(u"CTSCAN"_s)
            .standardSection(u"ULTRA"_s)
            .standardSection(u"MRI"_s);
        // H1, H2 and the patients' names are repeated as literals in exam() and charge(), so a
        // change here has to be made there as well.
        testsupport::PatientRow juan(u"H1"_s, u"DELA CRUZ"_s, u"JUAN"_s);
        juan.middleName = u"REYES"_s;
        testsupport::PatientRow liza(u"H2"_s, u"MENDOZA"_s, u"LIZA"_s);
        testsupport::MasterFiles(db())
            .patient(juan)
            .patient(liza)
            .outPatient(testsupport::VisitRow(kVisit, u"H1"_s))
            .admission(testsupport::VisitRow(kAdmission, u"H2"_s))
            .doctor(u"D100"_s, u"SANTOS"_s, u"ANA"_s, {{u"MiddleName"_s, u"CRUZ"_s}})
            .doctor(u"D200"_s, u"REYES"_s, u"BEN"_s, {});
        gRevenueID = u"XR"_s;
        // The back-log tests expect this name and the employee code below in their audit rows, as
        // in "E100|XRAY|...".
        gSectionForm = u"XRAY"_s;
        gEmployeeCode = u"E100"_s;
        // A test that turns the override on sets this to true; setting it here keeps that from
        // reaching the next test.
        gLoginID = false;
        auto search = std::make_unique<KnownDoctors>();
        // The plain pointer is taken before the move, which leaves search empty. gCodeSearch then
        // owns the object and m_search only looks at it.
        m_search = search.get();
        gCodeSearch = std::move(search);
    }
    void TearDown() override
    {
        // This destroys the KnownDoctors object, so m_search must not be used from here on.
        gCodeSearch.reset();
        DbTest::TearDown();
    }

    // An exam request of a section and its charge on the patient's bill, which
    // names the request as the charge-entry saves do.
    void exam(const QString &table,
              const QString &revenueID,
              const QString &requestNum,
              const QString &idNum,
              const QString &slip,
              const QDateTime &when,
              const QString &amount = u"450"_s,
              const QString &swfin = {})
    {
        const bool inPatient = idNum == kAdmission;
        const QString hospNum = inPatient ? u"H2"_s : u"H1"_s;
        // The table name is joined into the text because a placeholder cannot stand for one; the
        // values are bound. Item and description follow the section: "XR" gives "XR01" and "XR
        // EXAM". An empty swfin is stored as NULL.
        db().execute(u"INSERT INTO radiology."_s + table
                         + u" (RequestNum, RevenueID, PatientType, HospNum, IdNum, LastName,"
                           u" FirstName, MiddleName, ItemID, Description, LineDepartment,"
                           u" Quantity, Amount, RefNum, TransDate, swfin)"
                           u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"_s,
                     {requestNum,
                      revenueID,
                      inPatient ? u"I"_s : u"O"_s,
                      hospNum,
                      idNum,
                      inPatient ? u"MENDOZA"_s : u"DELA CRUZ"_s,
                      inPatient ? u"LIZA"_s : u"JUAN"_s,
                      inPatient ? QVariant() : QVariant(u"REYES"_s),
                      QString(revenueID + u"01"_s),
                      QString(revenueID + u" EXAM"_s),
                      revenueID,
                      amount,
                      slip,
                      when,
                      swfin.isEmpty() ? QVariant() : QVariant(swfin)});
        // The charge repeats the request's item, amount, slip and time, and its last argument ties
        // the bill line to the request. A test that cancels or credits one of them relies on the
        // two matching.
        charge(idNum,
               revenueID,
               u"E"_s,
               QString(revenueID + u"01"_s),
               {},
               amount,
               slip,
               when,
               {},
               requestNum);
    }

    // A line of the patient's bill (in-patient or out-patient by the number).
    void charge(const QString &idNum,
                const QString &revenueID,
                const QString &kind,
                const QString &item,
                const QString &doctor,
                const QString &amount,
                const QString &slip,
                const QDateTime &when,
                const QString &status = {},
                const QString &requestNum = {})
    {
        const bool inPatient = idNum == kAdmission;
        // Kind is "E" for an exam line and "D" for a doctor's fee. An empty doctor, status or
        // request number goes in as NULL, not as empty text.
        db().execute(
            u"INSERT INTO "_s
                + (inPatient ? u"billing.tbBillDailyBill"_s : u"billing.tbBillOPDailyOut"_s)
                + u" (IDNum, HospNum, RevenueID, LineDepartment, ChargeKind, ItemID,"
                  u" DoctorID, Quantity, Amount, RefNum, TransDate, UserID, RecordStatus,"
                  u" RequestNum) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 'E100', ?, ?)"_s,
            {idNum,
             inPatient ? u"H2"_s : u"H1"_s,
             revenueID,
             revenueID,
             kind,
             item,
             doctor.isEmpty() ? QVariant() : QVariant(doctor),
             amount,
             slip,
             when,
             status.isEmpty() ? QVariant() : QVariant(status),
             requestNum.isEmpty() ? QVariant() : QVariant(requestNum)});
    }

    // A doctor's fee on a slip.
    void fee(const QString &idNum,
             const QString &doctor,
             const QString &amount,
             const QString &slip,
             const QDateTime &when,
             const QString &status = {})
    {
        // The doctor's code fills both ItemID and DoctorID, under department MD. No request number
        // is passed, so the slip is what links the fee to its exam.
        charge(idNum, u"MD"_s, u"D"_s, doctor, doctor, amount, slip, when, status);
    }

    void manualBill(const QString &idNum,
                    const QString &doctor,
                    const QString &orNum,
                    const QString &amount,
                    const QDateTime &transDate,
                    const QVariant &settled)
    {
        // The row is written directly, not through ProfessionalFees::SaveManualBill, so a test can
        // keep a bill the fee window refuses, such as one of 0.00. RefNum holds the receipt number
        // here, not the slip; the fee meant is given by account, doctor and charge time.
        db().execute(u"INSERT INTO radiology.tbRadManualBill (IDNum, ItemID, RefNum, Amount,"
                     u" TransDate, DateSettled, UserID) VALUES (?, ?, ?, ?, ?, ?, 'E100')"_s,
                     {idNum, doctor, orNum, amount, transDate, settled});
    }

    // The manual bills as "IDNum|doctor|O.R.|amount", in the order written.
    QStringList manualBills()
    {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT IDNum, ItemID, RefNum, Amount FROM radiology.tbRadManualBill"
                         u" ORDER BY SequenceNum"_s)) {
            // Two fixed decimals make the text independent of how the amount was typed: "300" and
            // "300.00" both read "300.00".
            const double amount = r[u"Amount"_s].toDouble();
            out << r[u"IDNum"_s].toText() + u'|' + r[u"ItemID"_s].toText() + u'|'
                       + r[u"RefNum"_s].toText() + u'|' + QString::number(amount, 'f', 2);
        }
        return out;
    }

    qint64 firstSequence()
    {
        // MIN over an empty table is NULL, so a manual bill has to be written before this number
        // means anything.
        return db().scalar(u"SELECT MIN(SequenceNum) FROM radiology.tbRadManualBill"_s).toInt();
    }

    // Stays null when SetUp() skips; otherwise valid until TearDown().
    KnownDoctors *m_search = nullptr;
};

} // namespace pftest

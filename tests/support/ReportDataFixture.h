// The department's data that the report templates are printed on: two sections
// (X-ray and CT) over three days, in-, out-, ER and cash patients, two guarantor
// companies, three doctors, every request status, exam charges on the daily
// bills with a discount, paid, partly paid (a sponsor fund's posting, a payment
// on the account) and unpaid slips, radiation-oncology procedures of several
// kinds, a name with an apostrophe and
// one in non-Latin letters, and the requests on the edges of the range (the
// last minute of the last day, the first minute after it, the last minute
// before the first day).
//
// Each request is kept as a plain record (requests()), so a test recomputes the
// counts and sums a template must print from the fixture's own definition, not
// from the template's query. Templates grow the fixture: add what a template
// needs to the records and to build().
#pragma once

#include "support/ReportDataFees.h"
#include "support/ReportDataMoney.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace testsupport {

struct ReportPatient
{
    QString hospNum;
    QString lastName; // as typed (an apostrophe is stored as a back-tick)
    QString firstName;
    QString sex;
    QDate birthDate;
    QString civilStatus;
    QString address; // the town
    QString visit;   // the visit or admission number of its requests
    QString kind;    // "I" in-patient, "O" out-patient, "E" ER, "C" cash walk-in
    QString company; // the guarantor's account number; empty: personal
    QString room;    // in-patients only

    QString name() const { return lastName + QStringLiteral(", ") + firstName; }
    // The patient type its requests carry: "I" for in-patients, else "O".
    QString patientType() const { return kind == QStringLiteral("I") ? kind : QStringLiteral("O"); }
};

struct ReportRequest
{
    QString requestNum;
    QString revenueId; // "XR", "CT" or "R1" (radiation oncology)
    int patient = 0;   // index into patients()
    QString itemId;
    QString exam; // the exam's description
    QDateTime transDate;
    QString requestDoctor; // a doctor's code
    QString reader;        // the radiologist's code; empty: none yet
    QString tech;          // the technologist's code
    QString status;        // 'X' pending, 'Y' draft, 'V' verified
    bool cancelled = false;
    bool released = false;
    QDateTime verifyDate; // verified requests only
    QDateTime releasedDate;
    double amount = 0;   // the exam's charge
    double discount = 0; // on the slip
    bool paid = false;   // an official receipt on the charge
    QString slip;
    double fundPaid = 0; // standing sponsor-fund postings on the charge line
    QString fundCompany; // the fund's account number
    QString kind;        // the procedure kind (the exam's report group name)
};

// A payment received on an admission's or visit's account for a section.
struct ReportPayment
{
    QString visit;
    QString revenueId;
    QString orNumber;
    double amount = 0;
    QDateTime when;
};

struct ReportCompany
{
    QString accountNum;
    QString name;
    QString classId; // "P" an HMO, else a corporate account or a fund
};

struct ReportDoctor
{
    QString code;
    QString lastName;
    QString firstName;
    QString name() const { return lastName + QStringLiteral(", ") + firstName; }
};

class ReportData
{
public:
    // The range the reports are asked for: three days.
    static QDate firstDay() { return {2026, 3, 2}; }
    static QDate lastDay() { return {2026, 3, 4}; }

    // Writes the hospital's sections, patients, doctors, companies, requests,
    // results and charges with bound values.
    explicit ReportData(db::Connection &c);

    const QList<ReportPatient> &patients() const { return m_patients; }
    const QList<ReportRequest> &requests() const { return m_requests; }
    const QList<ReportDoctor> &doctors() const { return m_doctors; }
    const QList<ReportPayment> &payments() const { return m_payments; }
    const QList<ReportCompany> &companies() const { return m_companies; }
    const ReportCompany *company(const QString &accountNum) const;
    const ReportPatient &patientOf(const ReportRequest &r) const { return m_patients[r.patient]; }
    const ReportDoctor *doctor(const QString &code) const;
    // Cash assessments, a late charge and the cancellations kept.
    const ReportMoney &money() const { return m_money; }
    // Doctors' fees charged on the requests' slips.
    const QList<ReportFee> &fees() const { return m_fees; }

    // The requests of a section (empty: every section) within the range, the
    // whole last day included, that match the test.
    QList<ReportRequest>
    inRange(const QString &revenueId,
            const std::function<bool(const ReportRequest &)> &keep = {}) const;

    // The patient's age on a day, in completed years.
    static int ageOn(const QDate &birth, const QDate &day);

private:
    void write(db::Connection &c) const;

    QList<ReportPatient> m_patients;
    QList<ReportRequest> m_requests;
    QList<ReportDoctor> m_doctors;
    QList<ReportPayment> m_payments;
    QList<ReportCompany> m_companies;
    ReportMoney m_money;
    QList<ReportFee> m_fees;
};

} // namespace testsupport

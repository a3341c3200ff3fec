// The staff, classifications and releases the statistics templates count,
// written over the report data fixture (ReportDataFixture.h): the receptionist
// who entered each request, the resident and typist of each result, the
// request's classification, the patients' rate classes and the releases of the
// verified results (who released each and when). Some people hold two roles: a
// technologist also enters requests, the clerk also types results, a
// radiologist reads some results and is the resident of others.
#pragma once

#include "support/ReportDataFixture.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace testsupport {

struct ReportRelease
{
    QString requestNum;
    QString by; // an employee's code
    QDateTime when;
};

class ReportStaff
{
public:
    // Writes the staff over what ReportData wrote on the connection.
    ReportStaff(db::Connection &c, const ReportData &data);

    // True when the request has a saved result (a draft or a verified one).
    static bool hasResult(const ReportRequest &r);

    QString receptionistOf(const ReportRequest &r) const;
    QString residentOf(const ReportRequest &r) const;   // a doctor's code; empty: none
    QString typistOf(const ReportRequest &r) const;     // results only
    QString classificationOf(const ReportRequest &r) const; // empty: none
    // "P" pay, "S" service, empty: none.
    QString patientClassOf(const ReportPatient &p) const;
    const QList<ReportRelease> &releases() const { return m_releases; }

    // The name a report prints for a staff code: an employee's or a doctor's
    // "LAST, FIRST".
    QString nameOf(const QString &code) const;

private:
    const ReportData &m_data;
    QList<ReportRelease> m_releases;
};

} // namespace testsupport

#include "data/CashDocuments.h"

#include "data/ReportProviders.h"
#include "database/procedures/ChargedNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Row.h"
#include "platform/reporting/Report.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace reportdata {

namespace {

// ReportAssessmentAll.RPT: every line of the section's assessments of the
// days given, revoked, cancelled and expired ones included, by assessment.
db::Rows allAssessmentRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QString revenueId = reportdata::param(request, u"RevenueID"_s).toString().trimmed();
    const db::Rows lines
        = c.select(u"SELECT "_s + assessedNameColumns()
                       + u", A.PatientName, A.HospNum, A.TransDate, A.Amount, A.RecordStatus"
                         u" FROM billing.tbCashAssessment A"_s
                       + assessedNameJoins()
                       + u" WHERE (A.RevenueID = ? OR A.SectionID = ?) AND A.TransDate >= ?"
                         u" AND A.TransDate < ? ORDER BY A.RefNum, A.AssessID"_s,
                   {revenueId,
                    revenueId,
                    reportdata::param(request, u"From"_s).toDate().startOfDay(),
                    reportdata::param(request, u"To"_s).toDate().addDays(1).startOfDay()});
    database::ChargedNames names(c);
    db::RowsBuilder out({u"RefNum"_s,
                         u"PatientName"_s,
                         u"HospNum"_s,
                         u"ItemID"_s,
                         u"TransDate"_s,
                         u"Description"_s,
                         u"Amount"_s,
                         u"Status"_s});
    for (const db::Row &r : lines) {
        const QString status = r[u"RecordStatus"_s].toText().trimmed();
        const QString receipt = r[u"ORNumber"_s].toText();
        out.add({r[u"RefNum"_s].variant(),
                 r[u"PatientName"_s].variant(),
                 r[u"HospNum"_s].variant(),
                 r[u"ItemID"_s].variant(),
                 r[u"TransDate"_s].variant(),
                 assessedName(names, r, u"DR. "_s),
                 r[u"Amount"_s].variant(),
                 status == u"R"_s               ? u"REVOKED"_s
                 : status == u"C"_s             ? u"CANCELLED"_s
                 : status == u"X"_s             ? u"EXPIRED"_s
                 : !receipt.trimmed().isEmpty() ? u"PAID "_s + receipt
                                                : u"UNPAID"_s});
    }
    return out.rows();
}

// The columns requestLineName() reads, of a request R joined with
// requestNameJoins().
const QString &requestNameColumns()
{
    static const QString columns
        = u"R.RevenueID, R.RequestNum, R.ItemID, R.Description, I.ItemName,"
          u" CASE WHEN EXISTS (SELECT 1 FROM radiology.tbBillExamListing B"
          u" WHERE B.RevenueID = R.RevenueID AND B.ItemID = R.ItemID) THEN 1 ELSE 0 END AS IsExam"_s;
    return columns;
}

const QString &requestNameJoins()
{
    static const QString joins = u" LEFT JOIN inventory.tbInvMaster I ON I.ItemID = R.ItemID"_s;
    return joins;
}

// A request's line as it was charged: by the name the request stored, a
// supply by its stock item, else as the charged names give the exam. The
// requests' lines are noted with names.want() first.
QString requestLineName(database::ChargedNames &names, const db::Row &r)
{
    const QString stored = r[u"Description"_s].toText().trimmed();
    if (!stored.isEmpty()) {
        return stored;
    }
    if (!r[u"ItemName"_s].isNull() && !r[u"IsExam"_s].toInt()) {
        return r[u"ItemName"_s].toText();
    }
    return names.of(r[u"RevenueID"_s].toText().trimmed(),
                    r[u"RequestNum"_s].toText().trimmed(),
                    r[u"ItemID"_s].toText().trimmed());
}

void wantRequests(database::ChargedNames &names, const db::Rows &requests)
{
    for (const db::Row &r : requests) {
        names.want(r[u"RevenueID"_s].toText().trimmed(), r[u"RequestNum"_s].toText().trimmed());
    }
}

// The documents list a slip's requests by request number, then an
// assessment's lines in the order assessed.
using KeyedLines = QList<std::pair<QString, QVariantList>>;

db::Rows inKeyOrder(KeyedLines lines, const QStringList &columns)
{
    std::stable_sort(
        lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    db::RowsBuilder out(columns);
    for (auto &line : lines) {
        out.add(std::move(line.second));
    }
    return out.rows();
}

// ChargeSlip_NewFormat.rpt: every line standing under one slip number, the
// requests' (an exam by the name its request stored, a supply by its stock
// item) and an assessment's (named as assessedName() names them), with the
// patient, the requesting doctor and the nurse who sent a ward request.
db::Rows chargeSlipRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QString slip = reportdata::param(request, u"Slip"_s).toString();
    const QString idNum = reportdata::param(request, u"IdNum"_s).toString();
    const db::Rows requests = c.select(
        u"SELECT R.RefNum, R.HospNum, R.IdNum,"
        u" R.LastName || ', ' || R.FirstName || ' ' || COALESCE(R.MiddleName, '') AS PatientName,"
        u" (SELECT 'Requesting nurse: ' || P.LastName || ', ' || P.FirstName || ' '"
        u" || COALESCE(P.MiddleName, '') FROM station.tbNurseCommunicationFile N"
        u" JOIN password.tbPasswordMain P ON P.EmployeeID = N.RequestBy"
        u" WHERE N.RequestNum IN (SELECT W.WardRequestNum FROM radiology.tbRadiologyRequests W"
        u" WHERE W.RefNum = ? AND W.IdNum = ?) ORDER BY N.RequestDate LIMIT 1) AS NurseLine,"
        u" CASE WHEN R.PatientType = 'I' THEN 'Admission No.:' ELSE 'Visit No.:' END AS VisitLabel,"
        u" R.RequestDoctorName, R.RoomID, "_s
            + requestNameColumns()
            + u", R.LineDepartment, R.Quantity, R.Amount, R.TransDate"
              u" FROM radiology.tbRadiologyRequests R"_s
            + requestNameJoins()
            + u" WHERE R.RefNum = ? AND R.IdNum = ? AND COALESCE(R.SwFin, '') <> 'C'"
              u" ORDER BY R.RequestNum"_s,
        {slip, idNum, slip, idNum});
    const db::Rows assessed
        = c.select(u"SELECT "_s + assessedNameColumns()
                       + u", A.HospNum, A.IdNum, A.PatientName, A.DoctorName AS RequestDoctorName,"
                         u" A.Quantity, A.Amount, A.TransDate, A.AssessID"
                         u" FROM billing.tbCashAssessment A"_s
                       + assessedNameJoins()
                       + u" WHERE A.RefNum = ? AND COALESCE(A.RecordStatus, '') NOT IN ('R', 'C')"
                         u" ORDER BY A.AssessID"_s,
                   {slip});
    database::ChargedNames names(c);
    wantRequests(names, requests);
    KeyedLines lines;
    for (const db::Row &r : requests) {
        lines.append({r[u"RequestNum"_s].toText(),
                      {r[u"RefNum"_s].variant(),
                       r[u"HospNum"_s].variant(),
                       r[u"IdNum"_s].variant(),
                       r[u"PatientName"_s].variant(),
                       r[u"NurseLine"_s].variant(),
                       r[u"VisitLabel"_s].variant(),
                       r[u"RequestDoctorName"_s].variant(),
                       r[u"RoomID"_s].variant(),
                       r[u"ItemID"_s].variant(),
                       requestLineName(names, r),
                       r[u"LineDepartment"_s].variant(),
                       r[u"Quantity"_s].variant(),
                       r[u"Amount"_s].variant(),
                       r[u"TransDate"_s].variant(),
                       r[u"RequestNum"_s].variant(),
                       0}});
    }
    for (const db::Row &r : assessed) {
        const QString idNumOfLine = r[u"IdNum"_s].toText();
        lines.append({r[u"RefNum"_s].toText(),
                      {r[u"RefNum"_s].variant(),
                       r[u"HospNum"_s].variant(),
                       idNumOfLine,
                       r[u"PatientName"_s].variant(),
                       QVariant(),
                       idNumOfLine == u"CASH"_s ? u"Walk-in:"_s : u"Visit No.:"_s,
                       r[u"RequestDoctorName"_s].variant(),
                       QVariant(),
                       r[u"ItemID"_s].variant(),
                       assessedName(names, r, u"PROF. FEE: DR. "_s),
                       r[u"RevenueID"_s].variant(),
                       r[u"Quantity"_s].variant(),
                       r[u"Amount"_s].variant(),
                       r[u"TransDate"_s].variant(),
                       r[u"RefNum"_s].variant(),
                       r[u"AssessID"_s].variant()}});
    }
    return inKeyOrder(std::move(lines),
                      {u"RefNum"_s,
                       u"HospNum"_s,
                       u"IdNum"_s,
                       u"PatientName"_s,
                       u"NurseLine"_s,
                       u"VisitLabel"_s,
                       u"RequestDoctorName"_s,
                       u"RoomID"_s,
                       u"ItemID"_s,
                       u"Description"_s,
                       u"LineDepartment"_s,
                       u"Quantity"_s,
                       u"Amount"_s,
                       u"TransDate"_s,
                       u"LineKey"_s,
                       u"LineSeq"_s});
}

// ChargeSlip.rpt: the cost-centre slip, every line charged under one slip
// number and visit (an assessment's lines for an assessment number), named as
// charged.
db::Rows costCentreSlipRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QString slip = reportdata::param(request, u"@REFNUM"_s).toString();
    const db::Rows requests = c.select(
        u"SELECT "_s + requestNameColumns()
            + u", R.Quantity, R.Amount,"
              u" CASE WHEN R.PatientType = 'I' THEN 'Admission No.:' ELSE 'Visit No.:' END"
              u" AS VisitLabel FROM radiology.tbRadiologyRequests R"_s
            + requestNameJoins() + u" WHERE R.RefNum = ? AND R.IdNum = ?"_s,
        {slip, reportdata::param(request, u"@IDNUM"_s).toString()});
    const db::Rows assessed
        = c.select(u"SELECT "_s + assessedNameColumns()
                       + u", A.PatientName, A.Quantity, A.Amount, A.AssessID"
                         u" FROM billing.tbCashAssessment A"_s
                       + assessedNameJoins() + u" WHERE A.RefNum = ?"_s,
                   {slip});
    database::ChargedNames names(c);
    wantRequests(names, requests);
    KeyedLines lines;
    for (const db::Row &r : requests) {
        lines.append({r[u"RequestNum"_s].toText(),
                      {r[u"ItemID"_s].variant(),
                       requestLineName(names, r),
                       r[u"Quantity"_s].variant(),
                       r[u"Amount"_s].variant(),
                       r[u"VisitLabel"_s].variant(),
                       r[u"RequestNum"_s].variant(),
                       0}});
    }
    for (const db::Row &r : assessed) {
        lines.append({r[u"RefNum"_s].toText(),
                      {r[u"ItemID"_s].variant(),
                       assessedName(names, r, u"PROF. FEE: DR. "_s),
                       r[u"Quantity"_s].variant(),
                       r[u"Amount"_s].variant(),
                       QString(u"Assessment No.: "_s + r[u"RefNum"_s].toText() + u"    Patient: "_s
                               + r[u"PatientName"_s].toText() + u"    Visit No.:"_s),
                       r[u"RefNum"_s].variant(),
                       r[u"AssessID"_s].variant()}});
    }
    return inKeyOrder(std::move(lines),
                      {u"ItemID"_s,
                       u"Description"_s,
                       u"Quantity"_s,
                       u"Amount"_s,
                       u"VisitLabel"_s,
                       u"LineKey"_s,
                       u"LineSeq"_s});
}

// RadioConsultation_Version2.rpt: the request form of the sites with their
// own forms, each exam of the slip in the section (an assessment's lines for
// an assessment number) with its patient, reason and brief history.
db::Rows requestFormRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QString slip = reportdata::param(request, u"Slip"_s).toString();
    const db::Rows requests = c.select(
        u"SELECT R.RefNum, R.HospNum, R.IdNum,"
        u" R.LastName || ', ' || R.FirstName || ' ' || COALESCE(R.MiddleName, '') AS PatientName,"
        u" R.Sex, R.RequestDoctorName, R.RoomID, R.Quantity, R.ImagingReason, R.BriefHistory, "_s
            + requestNameColumns() + u" FROM radiology.tbRadiologyRequests R"_s
            + requestNameJoins()
            + u" WHERE R.RefNum = ? AND R.HospNum = ? AND R.RevenueID = ?"_s,
        {slip,
         reportdata::param(request, u"HospNum"_s).toString(),
         reportdata::param(request, u"RevenueID"_s).toString()});
    const db::Rows assessed
        = c.select(u"SELECT "_s + assessedNameColumns()
                       + u", A.HospNum, A.IdNum, A.PatientName, A.DoctorName AS RequestDoctorName,"
                         u" A.Quantity, A.ImagingReason, A.BriefHistory, A.AssessID"
                         u" FROM billing.tbCashAssessment A"_s
                       + assessedNameJoins() + u" WHERE A.RefNum = ?"_s,
                   {slip});
    database::ChargedNames names(c);
    wantRequests(names, requests);
    KeyedLines lines;
    for (const db::Row &r : requests) {
        lines.append({r[u"RequestNum"_s].toText(),
                      {r[u"RefNum"_s].variant(),
                       r[u"HospNum"_s].variant(),
                       r[u"IdNum"_s].variant(),
                       r[u"PatientName"_s].variant(),
                       r[u"Sex"_s].variant(),
                       r[u"RequestDoctorName"_s].variant(),
                       r[u"RoomID"_s].variant(),
                       r[u"ItemID"_s].variant(),
                       requestLineName(names, r),
                       r[u"Quantity"_s].variant(),
                       r[u"ImagingReason"_s].variant(),
                       r[u"BriefHistory"_s].variant(),
                       r[u"RequestNum"_s].variant(),
                       0}});
    }
    for (const db::Row &r : assessed) {
        lines.append({r[u"RefNum"_s].toText(),
                      {r[u"RefNum"_s].variant(),
                       r[u"HospNum"_s].variant(),
                       r[u"IdNum"_s].variant(),
                       r[u"PatientName"_s].variant(),
                       QVariant(),
                       r[u"RequestDoctorName"_s].variant(),
                       QVariant(),
                       r[u"ItemID"_s].variant(),
                       assessedName(names, r, u"PROF. FEE: DR. "_s),
                       r[u"Quantity"_s].variant(),
                       r[u"ImagingReason"_s].variant(),
                       r[u"BriefHistory"_s].variant(),
                       r[u"RefNum"_s].variant(),
                       r[u"AssessID"_s].variant()}});
    }
    return inKeyOrder(std::move(lines),
                      {u"RefNum"_s,
                       u"HospNum"_s,
                       u"IdNum"_s,
                       u"PatientName"_s,
                       u"Sex"_s,
                       u"RequestDoctorName"_s,
                       u"RoomID"_s,
                       u"ItemID"_s,
                       u"Description"_s,
                       u"Quantity"_s,
                       u"ImagingReason"_s,
                       u"BriefHistory"_s,
                       u"LineKey"_s,
                       u"LineSeq"_s});
}

// RequestforQuote.rpt: the priced lines of a quotation, named as the
// assessment slip names them.
db::Rows quotationRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const db::Rows lines
        = c.select(u"SELECT "_s + assessedNameColumns()
                       + u", A.HospNum, A.IdNum, A.PatientName, A.DoctorName AS RequestingDoctor,"
                         u" A.Quantity, A.Amount FROM billing.tbCashAssessment A"_s
                       + assessedNameJoins() + u" WHERE A.RefNum = ? ORDER BY A.AssessID"_s,
                   {reportdata::param(request, u"Slip"_s).toString()});
    database::ChargedNames names(c);
    db::RowsBuilder out({u"RefNum"_s,
                         u"HospNum"_s,
                         u"IdNum"_s,
                         u"PatientName"_s,
                         u"DoctorName"_s,
                         u"ItemID"_s,
                         u"RevenueID"_s,
                         u"Description"_s,
                         u"Quantity"_s,
                         u"Amount"_s});
    for (const db::Row &r : lines) {
        out.add({r[u"RefNum"_s].variant(),
                 r[u"HospNum"_s].variant(),
                 r[u"IdNum"_s].variant(),
                 r[u"PatientName"_s].variant(),
                 r[u"RequestingDoctor"_s].variant(),
                 r[u"ItemID"_s].variant(),
                 r[u"RevenueID"_s].variant(),
                 assessedName(names, r, u"PROF. FEE: DR. "_s),
                 r[u"Quantity"_s].variant(),
                 r[u"Amount"_s].variant()});
    }
    return out.rows();
}

// RadioConsultationChargedCash.rpt: the lines of one assessment with its
// patient, requesting doctor, reason for the imaging and brief history.
db::Rows assessmentFormRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const db::Rows lines
        = c.select(u"SELECT "_s + assessedNameColumns()
                       + u", A.HospNum, A.IdNum, A.PatientName, A.DoctorName AS RequestingDoctor,"
                         u" COALESCE(A.ImagingReason, '') AS ImagingReason,"
                         u" COALESCE(A.BriefHistory, '') AS BriefHistory, A.Quantity, A.Amount"
                         u" FROM billing.tbCashAssessment A"_s
                       + assessedNameJoins() + u" WHERE A.RefNum = ? ORDER BY A.AssessID"_s,
                   {reportdata::param(request, u"Slip"_s).toString()});
    database::ChargedNames names(c);
    db::RowsBuilder out({u"RefNum"_s,
                         u"HospNum"_s,
                         u"IdNum"_s,
                         u"PatientName"_s,
                         u"DoctorName"_s,
                         u"ItemID"_s,
                         u"Description"_s,
                         u"ImagingReason"_s,
                         u"BriefHistory"_s,
                         u"Quantity"_s,
                         u"Amount"_s});
    for (const db::Row &r : lines) {
        out.add({r[u"RefNum"_s].variant(),
                 r[u"HospNum"_s].variant(),
                 r[u"IdNum"_s].variant(),
                 r[u"PatientName"_s].variant(),
                 r[u"RequestingDoctor"_s].variant(),
                 r[u"ItemID"_s].variant(),
                 assessedName(names, r, u"PROF. FEE: DR. "_s),
                 r[u"ImagingReason"_s].variant(),
                 r[u"BriefHistory"_s].variant(),
                 r[u"Quantity"_s].variant(),
                 r[u"Amount"_s].variant()});
    }
    return out.rows();
}

} // namespace

const QString &assessedNameColumns()
{
    static const QString columns
        = u"A.RevenueID, A.RefNum, A.ORNumber, A.ItemID,"
          u" D.LastName || ', ' || D.FirstName AS DoctorName, I.ItemName,"
          u" CASE WHEN EXISTS (SELECT 1 FROM radiology.tbBillExamListing B"
          u" WHERE B.RevenueID = A.RevenueID AND B.ItemID = A.ItemID) THEN 1 ELSE 0 END AS IsExam"_s;
    return columns;
}

const QString &assessedNameJoins()
{
    static const QString joins = u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = A.ItemID"
                                 u" LEFT JOIN inventory.tbInvMaster I ON I.ItemID = A.ItemID"_s;
    return joins;
}

QString assessedName(database::ChargedNames &names, const db::Row &r, const QString &feePrefix)
{
    static const QStringList kFees = {u"MD"_s, u"RD"_s, u"SN"_s, u"RS"_s};
    const QString revenueId = r[u"RevenueID"_s].toText().trimmed();
    if (kFees.contains(revenueId) && !r[u"DoctorName"_s].isNull()) {
        return feePrefix + r[u"DoctorName"_s].toText();
    }
    if (!r[u"ItemName"_s].isNull() && !r[u"IsExam"_s].toInt()) {
        return r[u"ItemName"_s].toText();
    }
    return names.ofAssessment(revenueId,
                              r[u"RefNum"_s].toText().trimmed(),
                              r[u"ORNumber"_s].toText().trimmed(),
                              r[u"ItemID"_s].toText().trimmed());
}

void registerCashDocumentProviders()
{
    reporting::registerProvider(u"billing.allassessments"_s, allAssessmentRows);
    reporting::registerProvider(u"radiology.chargeslip"_s, chargeSlipRows);
    reporting::registerProvider(u"billing.assessmentform"_s, assessmentFormRows);
    reporting::registerProvider(u"radiology.costcentreslip"_s, costCentreSlipRows);
    reporting::registerProvider(u"radiology.requestform"_s, requestFormRows);
    reporting::registerProvider(u"billing.quotation"_s, quotationRows);
}

} // namespace reportdata

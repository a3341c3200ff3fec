#include "data/CashDocuments.h"

#include "data/ReportProviders.h"
#include "database/procedures/ChargedNames.h"
#include "database/procedures/SectionAccount.h"
#include "platform/db/Connection.h"
#include "platform/db/Row.h"
#include "platform/reporting/Report.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace reportdata {

namespace {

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

// An assessment line neither revoked nor cancelled, as a condition on A: a
// slip or form printed again leaves the others out, and its total with them.
QString standingAssessmentLine()
{
    return u"COALESCE(A.RecordStatus, '') NOT IN ('R', 'C')"_s;
}

// What a line puts in one column of a cash document: by default the line's
// field of the column's name; a document passes in what differs.
using DocumentCell = std::function<QVariant(const db::Row &)>;

DocumentCell fieldCell(const QString &name)
{
    return [name](const db::Row &r) { return r[name].variant(); };
}

DocumentCell fixedCell(const QVariant &value)
{
    return [value](const db::Row &) { return value; };
}

// The status a list of assessments shows for a line: revoked, cancelled and
// expired lines by their status, else paid (with the receipt, when
// `withReceipt`) or unpaid.
QString assessmentStatus(const db::Row &r, bool withReceipt)
{
    const QString status = r[u"RecordStatus"_s].toText().trimmed();
    const QString receipt = r[u"ORNumber"_s].toText();
    return status == u"R"_s               ? u"REVOKED"_s
           : status == u"C"_s             ? u"CANCELLED"_s
           : status == u"X"_s             ? u"EXPIRED"_s
           : !receipt.trimmed().isEmpty() ? (withReceipt ? u"PAID "_s + receipt : u"PAID"_s)
                                          : u"UNPAID"_s;
}

// The rows of one cash document: the lines of each source put in the
// document's columns. A keyed document lists its lines by key (a slip's
// requests by request number, then an assessment's lines in the order
// assessed); the others in the order the sources gave them.
class DocumentRows
{
public:
    explicit DocumentRows(QStringList columns)
        : m_columns(std::move(columns))
    {
    }

    // Adds the lines, each column filled by `cells` where given, else by the
    // line's field of the column's name; `key` orders a keyed document.
    void add(const db::Rows &lines, const QHash<QString, DocumentCell> &cells = {}, const DocumentCell &key = {})
    {
        for (const db::Row &r : lines) {
            QVariantList values;
            values.reserve(m_columns.size());
            for (const QString &column : std::as_const(m_columns)) {
                const auto cell = cells.constFind(column);
                values << (cell != cells.constEnd() ? (*cell)(r) : r[column].variant());
            }
            m_keyed = m_keyed || bool(key);
            m_lines.append({key ? key(r).toString() : QString(), std::move(values)});
        }
    }

    db::Rows rows()
    {
        if (m_keyed) {
            std::stable_sort(m_lines.begin(), m_lines.end(), [](const auto &a, const auto &b) {
                return a.first < b.first;
            });
        }
        db::RowsBuilder out(m_columns);
        for (auto &line : m_lines) {
            out.add(std::move(line.second));
        }
        return out.rows();
    }

private:
    QStringList m_columns;
    QList<std::pair<QString, QVariantList>> m_lines;
    bool m_keyed = false;
};

// What each exam line of the slip's requests stands discounted on its bill,
// by request number, as the receivables rule gives it (the discount the clerk
// gave the line, or its share of an older slip's discount): every slip shows
// what the statement asks.
QHash<QString, qint64> lineDiscounts(db::Connection &c, const db::Rows &requests)
{
    QHash<QString, qint64> out;
    QSet<std::pair<QString, QString>> accounts;
    for (const db::Row &r : requests) {
        accounts.insert({r[u"IdNum"_s].toText().trimmed(), r[u"RevenueID"_s].toText().trimmed()});
    }
    for (const auto &[idNum, revenueId] : std::as_const(accounts)) {
        const database::SectionAccount account = database::sectionAccount(
            c, idNum, revenueId, database::isAdmissionNumber(idNum));
        for (const database::AccountCharge &charge : account.charges) {
            if (charge.kind == u"E"_s && !charge.reversed && charge.discount != 0) {
                out[charge.requestNum.trimmed()] += charge.discount;
            }
        }
    }
    return out;
}

// The discount and net columns of a slip's lines: a request's exam line by
// its bill, any other line undiscounted.
QHash<QString, DocumentCell> discountCells(const QHash<QString, qint64> &discounts, bool requestLines)
{
    const auto discountOf = [discounts, requestLines](const db::Row &r) {
        return requestLines ? discounts.value(r[u"RequestNum"_s].toText().trimmed()) : qint64(0);
    };
    return {{u"Discount"_s,
             [discountOf](const db::Row &r) { return QVariant(printedAmount(discountOf(r))); }},
            {u"Net"_s, [discountOf](const db::Row &r) {
                 return QVariant(printedAmount(database::moneyUnits(r[u"Amount"_s].variant())
                                               - discountOf(r)));
             }}};
}

// A request's line and an assessment's line as the documents that list both
// name and key them.
QHash<QString, DocumentCell> requestCells(database::ChargedNames &names)
{
    return {{u"Description"_s, [&names](const db::Row &r) { return QVariant(requestLineName(names, r)); }},
            {u"LineKey"_s, fieldCell(u"RequestNum"_s)},
            {u"LineSeq"_s, fixedCell(0)}};
}

QHash<QString, DocumentCell> assessmentCells(database::ChargedNames &names, const QString &feePrefix)
{
    return {{u"Description"_s,
             [&names, feePrefix](const db::Row &r) {
                 return QVariant(assessedName(names, r, feePrefix));
             }},
            {u"LineKey"_s, fieldCell(u"RefNum"_s)},
            {u"LineSeq"_s, fieldCell(u"AssessID"_s)}};
}

QHash<QString, DocumentCell> withCells(QHash<QString, DocumentCell> cells, const QHash<QString, DocumentCell> &more)
{
    cells.insert(more);
    return cells;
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
                       + u" WHERE A.RefNum = ? AND "_s + standingAssessmentLine()
                       + u" ORDER BY A.AssessID"_s,
                   {slip});
    database::ChargedNames names(c);
    wantRequests(names, requests);
    const QHash<QString, qint64> discounts = lineDiscounts(c, requests);
    DocumentRows out({u"RefNum"_s,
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
                      u"Discount"_s,
                      u"Net"_s,
                      u"TransDate"_s,
                      u"LineKey"_s,
                      u"LineSeq"_s});
    out.add(requests,
            withCells(requestCells(names), discountCells(discounts, true)),
            fieldCell(u"RequestNum"_s));
    out.add(assessed,
            withCells(withCells(assessmentCells(names, u"PROF. FEE: DR. "_s), discountCells({}, false)),
                 {{u"NurseLine"_s, fixedCell({})},
                  {u"VisitLabel"_s,
                   [](const db::Row &r) {
                       return QVariant(r[u"IdNum"_s].toText() == u"CASH"_s ? u"Walk-in:"_s
                                                                           : u"Visit No.:"_s);
                   }},
                  {u"RoomID"_s, fixedCell({})},
                  {u"LineDepartment"_s, fieldCell(u"RevenueID"_s)}}),
            fieldCell(u"RefNum"_s));
    return out.rows();
}

// ChargeSlip.rpt: the cost-centre slip, every line charged under one slip
// number and visit (an assessment's lines for an assessment number), named as
// charged.
db::Rows costCentreSlipRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const QString slip = reportdata::param(request, u"@REFNUM"_s).toString();
    const db::Rows requests = c.select(
        u"SELECT "_s + requestNameColumns()
            + u", R.IdNum, R.Quantity, R.Amount,"
              u" CASE WHEN R.PatientType = 'I' THEN 'Admission No.:' ELSE 'Visit No.:' END"
              u" AS VisitLabel FROM radiology.tbRadiologyRequests R"_s
            + requestNameJoins()
            + u" WHERE R.RefNum = ? AND R.IdNum = ? AND COALESCE(R.SwFin, '') <> 'C'"_s,
        {slip, reportdata::param(request, u"@IDNUM"_s).toString()});
    const db::Rows assessed
        = c.select(u"SELECT "_s + assessedNameColumns()
                       + u", A.PatientName, A.Quantity, A.Amount, A.AssessID"
                         u" FROM billing.tbCashAssessment A"_s
                       + assessedNameJoins() + u" WHERE A.RefNum = ? AND "_s
                       + standingAssessmentLine(),
                   {slip});
    database::ChargedNames names(c);
    wantRequests(names, requests);
    DocumentRows out({u"ItemID"_s,
                      u"Description"_s,
                      u"Quantity"_s,
                      u"Amount"_s,
                      u"Discount"_s,
                      u"Net"_s,
                      u"VisitLabel"_s,
                      u"LineKey"_s,
                      u"LineSeq"_s});
    out.add(requests,
            withCells(requestCells(names), discountCells(lineDiscounts(c, requests), true)),
            fieldCell(u"RequestNum"_s));
    out.add(assessed,
            withCells(withCells(assessmentCells(names, u"PROF. FEE: DR. "_s), discountCells({}, false)),
                 {{u"VisitLabel"_s,
                   [](const db::Row &r) {
                       return QVariant(u"Assessment No.: "_s + r[u"RefNum"_s].toText()
                                       + u"    Patient: "_s + r[u"PatientName"_s].toText()
                                       + u"    Visit No.:"_s);
                   }}}),
            fieldCell(u"RefNum"_s));
    return out.rows();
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
            + u" WHERE R.RefNum = ? AND R.HospNum = ? AND R.RevenueID = ?"
              u" AND COALESCE(R.SwFin, '') <> 'C'"_s,
        {slip,
         reportdata::param(request, u"HospNum"_s).toString(),
         reportdata::param(request, u"RevenueID"_s).toString()});
    const db::Rows assessed
        = c.select(u"SELECT "_s + assessedNameColumns()
                       + u", A.HospNum, A.IdNum, A.PatientName, A.DoctorName AS RequestDoctorName,"
                         u" A.Quantity, A.ImagingReason, A.BriefHistory, A.AssessID"
                         u" FROM billing.tbCashAssessment A"_s
                       + assessedNameJoins() + u" WHERE A.RefNum = ? AND "_s
                       + standingAssessmentLine(),
                   {slip});
    database::ChargedNames names(c);
    wantRequests(names, requests);
    DocumentRows out({u"RefNum"_s,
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
    out.add(requests, requestCells(names), fieldCell(u"RequestNum"_s));
    out.add(assessed,
            withCells(assessmentCells(names, u"PROF. FEE: DR. "_s),
                 {{u"Sex"_s, fixedCell({})}, {u"RoomID"_s, fixedCell({})}}),
            fieldCell(u"RefNum"_s));
    return out.rows();
}

// The lines of one assessment in the order assessed, in the columns given,
// each named as assessedName() names it (a doctor's fee after "PROF. FEE:
// DR. "); `fields` are the further columns of A the document reads. A
// reprint (`standingOnly`) leaves out the lines revoked or cancelled since.
db::Rows assessmentLines(db::Connection &c,
                         const reporting::ProviderRequest &request,
                         bool standingOnly,
                         const QString &refNumParam,
                         const QString &fields,
                         const QStringList &columns,
                         const QHash<QString, DocumentCell> &cells = {})
{
    const db::Rows lines
        = c.select(u"SELECT "_s + assessedNameColumns() + u", "_s + fields
                       + u" FROM billing.tbCashAssessment A"_s + assessedNameJoins()
                       + u" WHERE A.RefNum = ? AND ("_s
                       + (standingOnly ? standingAssessmentLine() : u"1 = 1"_s)
                       + u") ORDER BY A.AssessID"_s,
                   {reportdata::param(request, refNumParam).toString()});
    database::ChargedNames names(c);
    DocumentRows out(columns);
    out.add(lines, withCells(assessmentCells(names, u"PROF. FEE: DR. "_s), cells));
    return out.rows();
}

// The patient and the requesting doctor of an assessment's line, read from A
// and put first in the quotation's and the assessment form's columns (the
// doctor as DoctorName, from RequestingDoctor).
const QString kAssessedPatient
    = u"A.HospNum, A.IdNum, A.PatientName, A.DoctorName AS RequestingDoctor"_s;
const QStringList kAssessedPatientColumns{
    u"RefNum"_s, u"HospNum"_s, u"IdNum"_s, u"PatientName"_s, u"DoctorName"_s, u"ItemID"_s};

// RequestforQuote.rpt: the priced lines of a quotation, named as the
// assessment slip names them.
db::Rows quotationRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    // A quotation is revoked as it is printed: it lists what it priced.
    return assessmentLines(c,
                           request,
                           false,
                           u"Slip"_s,
                           kAssessedPatient + u", A.Quantity, A.Amount"_s,
                           kAssessedPatientColumns
                               + QStringList{u"RevenueID"_s,
                                             u"Description"_s,
                                             u"Quantity"_s,
                                             u"Amount"_s},
                           {{u"DoctorName"_s, fieldCell(u"RequestingDoctor"_s)}});
}

// RadioConsultationChargedCash.rpt: the lines of one assessment with its
// patient, requesting doctor, reason for the imaging and brief history.
db::Rows assessmentFormRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    return assessmentLines(c,
                           request,
                           true,
                           u"Slip"_s,
                           kAssessedPatient
                               + u", COALESCE(A.ImagingReason, '') AS ImagingReason,"
                                 u" COALESCE(A.BriefHistory, '') AS BriefHistory, A.Quantity,"
                                 u" A.Amount"_s,
                           kAssessedPatientColumns
                               + QStringList{u"Description"_s,
                                             u"ImagingReason"_s,
                                             u"BriefHistory"_s,
                                             u"Quantity"_s,
                                             u"Amount"_s},
                           {{u"DoctorName"_s, fieldCell(u"RequestingDoctor"_s)}});
}

// AssessSlip.rpt: the lines of one assessment, in the order assessed.
db::Rows assessmentSlipRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    return assessmentLines(
        c,
        request,
        true,
        u"@REFNUM"_s,
        u"A.Quantity, A.Amount"_s,
        {u"ItemID"_s, u"RevenueID"_s, u"Description"_s, u"Quantity"_s, u"Amount"_s});
}

// A list of the section's assessment lines of the days given (the template's
// parameters `from` and `to`), by assessment, each with its status: the
// lines `condition` on A chooses (its values in `args`), a doctor's fee
// named after "DR. ".
db::Rows assessmentList(db::Connection &c,
                        const reporting::ProviderRequest &request,
                        const std::pair<QString, QString> &days,
                        const QString &condition,
                        const QVariantList &args,
                        const QStringList &columns,
                        bool statusWithReceipt)
{
    const QString revenueId = reportdata::param(request, u"RevenueID"_s).toString().trimmed();
    const db::Rows lines
        = c.select(u"SELECT "_s + assessedNameColumns()
                       + u", REPLACE(COALESCE(A.PatientName, ''), '`', '''') AS PatientName,"
                         u" A.HospNum, A.TransDate, A.Quantity, A.Amount, A.RecordStatus"
                         u" FROM billing.tbCashAssessment A"_s
                       + assessedNameJoins()
                       + u" WHERE (? = '' OR A.RevenueID = ? OR A.SectionID = ?)"
                         u" AND A.TransDate >= ? AND A.TransDate < ? AND "_s
                       + condition + u" ORDER BY A.RefNum, A.AssessID"_s,
                   QVariantList{revenueId,
                                revenueId,
                                revenueId,
                                reportdata::param(request, days.first).toDate().startOfDay(),
                                reportdata::param(request, days.second)
                                    .toDate()
                                    .addDays(1)
                                    .startOfDay()}
                       + args);
    database::ChargedNames names(c);
    DocumentRows out(columns);
    out.add(lines,
            {{u"Description"_s,
              [&names](const db::Row &r) { return QVariant(assessedName(names, r, u"DR. "_s)); }},
             {u"Status"_s, [statusWithReceipt](const db::Row &r) {
                  return QVariant(assessmentStatus(r, statusWithReceipt));
              }}});
    return out.rows();
}

// ReportAssessmentAll.RPT: every line of the section's assessments of the
// days given, revoked, cancelled and expired ones included, by assessment.
db::Rows allAssessmentRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    return assessmentList(c,
                          request,
                          {u"From"_s, u"To"_s},
                          u"1 = 1"_s,
                          {},
                          {u"RefNum"_s,
                           u"PatientName"_s,
                           u"HospNum"_s,
                           u"ItemID"_s,
                           u"TransDate"_s,
                           u"Description"_s,
                           u"Amount"_s,
                           u"Status"_s},
                          true);
}

// ReportAssessmentPaid.rpt: the section's cash assessments of the range with
// the status asked ("1" the paid lines, else the lines not paid, open or
// expired; revoked and cancelled lines in neither), by assessment.
db::Rows assessmentRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const bool paid = reportdata::param(request, u"Status"_s).toString().trimmed() == u"1"_s;
    return assessmentList(
        c,
        request,
        {u"FromDate"_s, u"ToDate"_s},
        u"COALESCE(A.RecordStatus, '') NOT IN ('R', 'C')"
        u" AND (CASE WHEN COALESCE(TRIM(A.ORNumber), '') <> '' THEN 1 ELSE 0 END) = ?"_s,
        {paid ? 1 : 0},
        {u"RefNum"_s,
         u"PatientName"_s,
         u"HospNum"_s,
         u"ItemID"_s,
         u"TransDate"_s,
         u"ORNumber"_s,
         u"Description"_s,
         u"Quantity"_s,
         u"Amount"_s,
         u"Status"_s},
        false);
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
    reporting::registerProvider(u"billing.assessments"_s, assessmentRows);
    reporting::registerProvider(u"billing.assessmentslip"_s, assessmentSlipRows);
}

} // namespace reportdata

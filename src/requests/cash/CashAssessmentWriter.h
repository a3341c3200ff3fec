// The one writer of a cash assessment, for the assessment window's save and
// for a charge window's Send for Payment: one assessment number for the whole
// request, the patient's e-mail addresses when a line carries the e-mail fee,
// one assessment line per coded line, a doctor line for a line with a reader
// and a reader's fee, the ward request's items and log-book rows marked taken
// under the number, and the audit row, all in one transaction. Each line is
// written under the section of its department when the section set-up handles
// the user's sections together.
#pragma once

#include "requests/chargeentry/ChargeStatements.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace cash {

// The request's header as the window holds it.
struct AssessmentRequest
{
    QString patientName; // last name, ", ", first name, " ", middle name
    QString idNum;       // the visit or admission, as typed
    QString hospNum;     // as typed; the lines send it trimmed, the audit as typed
    QString doctorCode;
    QString doctorName;
    QString reason;  // sent trimmed
    QString history; // sent trimmed
    // The ward request the window was opened for; its items are marked taken.
    // Empty: no ward request.
    QString wardRequestNum;
    // The ward's pending requests when the window loaded its ward hand-over
    // (chargeentry::pendingWardLines): a line added by hand takes one of these.
    QStringList wardRequestsSeen;
    QString remarks; // the assessment window's remarks, as typed
    // A line carries the e-mail service fee: every line says so, and the
    // patient's stored addresses are replaced by these (the empty ones skipped).
    bool emailCharge = false;
    QStringList emailAddresses;
    // The technologist, at the site whose assessments name one.
    std::optional<QString> radTechID;
    // Where the number comes from: the shared assessment counter (checked
    // against the numbers already saved), or, at the site that numbers its
    // assessments by charge slip, the section's out-patient or in-patient
    // slip counter.
    enum class Counter { Assessment, OutPatientSlip, InPatientSlip };
    Counter counter = Counter::Assessment;
};

// One line of the window's grid.
struct AssessmentItem
{
    QString department;
    QString code; // a line without a code is not sent
    QString quantity;
    double amount = 0;
    ChargeStatements::Films filmCounts; // sent only for an X-ray section's line
    QString reader;                     // reader "0" with fee "0": no reader
    QString readerFee;
    // The ward request the line came with, when it is not the request's.
    QString wardRequestNum;
    // The line as a refusal names it (code and exam).
    QString line;
};

// The clerk's go-ahead for a send for payment: the question, the refusal of a
// grid without a coded line (before any number is drawn), and the
// administrator override when gLoginID is on. True to go on.
bool approveSendForPayment(const QStringList &codes);

class CashAssessmentWriter
{
public:
    // The connection must outlive the writer.
    explicit CashAssessmentWriter(db::Connection &c);

    // Called with the name of each write before it runs; a test throws from it
    // to fail the assessment at that write.
    static void setFaultInjector(std::function<void(const QString &)> injector);

    // Writes the assessment and gives its number (the revenue code of the
    // section current when it is drawn, and the counter's value). On any
    // failure nothing stays written, no number is used, the current section is
    // put back, and the failure is thrown. The caller checks beforehand that a
    // line carries a code.
    QString write(const AssessmentRequest &request, const QList<AssessmentItem> &items);

private:
    QString takeNumber(AssessmentRequest::Counter counter);
    void run(const ChargeStatements::Statement &s);

    db::Connection &m_c;
};

} // namespace cash

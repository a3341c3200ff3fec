/*
 * Saves a cash assessment: one number, then a line for each coded item with its reader's fee line
 * and any ward request it takes over, and an audit entry, all in one transaction. Items can belong
 * to different sections, so the process-wide current section is moved as the loop goes and the
 * values read from it depend on that order. On failure the exception reaches the caller after the
 * section has been put back. The confirmation dialogs are a separate step that the write itself
 * does not call.
 */
#include "requests/cash/CashAssessmentWriter.h"

#include "data/ChargeSlipNumbers.h"
#include "data/DoctorLookups.h"
#include "database/Schema.h"
#include "database/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "pricing/TypedFigures.h"
#include "requests/cash/AssessData.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SectionFollowUp.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/outpatient/OutPatientStatements.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
namespace st = OutPatientStatements;

namespace cash {

namespace {

// Shared by every writer in the process, not held per object. While it is empty, the statements
// run with no extra call.
std::function<void(const QString &)> g_assessmentFaultInjector;

// The assessment line of an item remembers the ward request it was taken from,
// which the send renumbers to the assessment: a revoke gives it back.
ChargeStatements::Statement
wardRequestKept(const QString &assessmentNum, const QString &itemID, const QString &wardRequestNum)
{
    // An exam can appear twice in one assessment, so the newest matching line is taken; this must
    // therefore run after the item's own line is written and before the next item's. The COALESCE
    // keeps lines whose fee flag is null, which a bare comparison would drop. The arguments follow
    // the placeholders, not the order of the function's parameters.
    return {QString(),
            u"UPDATE billing.tbCashAssessment SET WardRequestNum = ? WHERE AssessID ="
            u" (SELECT MAX(AssessID) FROM billing.tbCashAssessment WHERE RefNum = ?"
            u" AND ItemID = ? AND COALESCE(isDoctorFee, '0') <> '1')"_s,
            {wardRequestNum, assessmentNum, itemID}};
}

} // namespace

bool approveSendForPayment(const QStringList &codes)
{
    // The questions run from cheapest to most demanding: the clerk's confirmation, then whether
    // there is anything to save, then the administrator's approval. The first refusal ends it, so
    // approval is not asked for an empty list.
    if (forms::MsgBox(u"Payment will be made first in the cashier before the patient will undergo "
                      u"this exam or procedure. Do you want to proceed?"_s,
                      forms::vbYesNo | forms::vbQuestion,
                      u"Send Payment"_s)
        != forms::vbYes) {
        return false;
    }
    const bool anyCode
        = std::any_of(codes.begin(), codes.end(), [](const QString &c) { return !c.isEmpty(); });
    if (!anyCode) {
        forms::MsgBox(u"There are no entries to be saved."_s, forms::vbExclamation, QString());
        return false;
    }
    return ModFunc::administratorApproves();
}

CashAssessmentWriter::CashAssessmentWriter(db::Connection &c)
    : m_c(c)
{}

void CashAssessmentWriter::setFaultInjector(std::function<void(const QString &)> injector)
{
    g_assessmentFaultInjector = std::move(injector);
}

QString CashAssessmentWriter::takeNumber(AssessmentRequest::Counter counter)
{
    using Counter = AssessmentRequest::Counter;
    // The assessment counter is kept per section under the current RevenueID; the other two
    // choices number the assessment from the charge-slip counters instead.
    if (counter == Counter::Assessment) {
        return database::takeAssessmentNumber(m_c, gRevenueID);
    }
    // The section's out-patient or in-patient slip counter, advanced in one
    // statement.
    const ChargeSlips::SlipSection section{QString::fromUtf16(ChargeSlips::kRevenueCodeSite),
                                           false,
                                           gSectionForm,
                                           gRevenueID,
                                           gRefNumSuffix};
    return ChargeSlips::takeNext(m_c, section, counter == Counter::InPatientSlip).slipNumber;
}

void CashAssessmentWriter::run(const ChargeStatements::Statement &s)
{
    // Called before the statement, so an injector that throws stops the save at that point. It is
    // given the procedure's name or, for plain SQL, the first two words, such as "UPDATE
    // billing.tbCashAssessment".
    if (g_assessmentFaultInjector) {
        g_assessmentFaultInjector(s.procedure.isEmpty() ? s.sql.section(u' ', 0, 1) : s.procedure);
    }
    st::run(m_c, s);
}

QString CashAssessmentWriter::write(const AssessmentRequest &request,
                                    const QList<AssessmentItem> &items)
{
    // Two employees are tracked: the acting one is recorded on the assessment lines and the audit
    // entry, while the signed-in one goes to the reader's fee line and the ward claim. They must
    // not be swapped.
    const QString acting = ModFunc::ActingEmployeeCode();
    const QString signedIn = Session::currentEmployeeCode();
    // Kept because following an item's department can change the current section, and a failed
    // save has to return to this one.
    const QString sectionAtStart = gRevenueID;
    QStringList departments;
    for (const AssessmentItem &item : items) {
        departments << item.department;
    }
    chargeentry::SectionFollowUp sections(m_c, gEmployeeCode, departments);
    // Checked before the transaction opens and a number is taken, so a text that is too long costs
    // neither.
    database::refuseOverlongTexts(m_c,
                                  u"spRadio_AssessmentEntry"_s,
                                  u"billing"_s,
                                  u"tbCashAssessment"_s,
                                  {{u"PatientName"_s, request.patientName, u"The patient's name"_s},
                                   {u"IdNum"_s, request.idNum, u"AdmNo"_s},
                                   {u"HospNum"_s, request.hospNum, u"HospNo"_s},
                                   {u"DoctorID"_s, request.doctorCode, u"Requesting Doctor"_s},
                                   {u"DoctorName"_s, request.doctorName, u"Requesting Doctor"_s},
                                   {u"RadTechID"_s, request.radTechID.value_or(QString()), u"RadTech"_s}});
    db::Transaction tx(m_c);
    try {
        // The gtype belongs to the current section, so it is read again below each time the
        // section moves.
        QString gtype = gGtype;
        if (g_assessmentFaultInjector) {
            g_assessmentFaultInjector(u"assessment number"_s);
        }
        const QString number = takeNumber(request.counter);
        // The stored addresses are replaced as a whole, but only when the e-mail charge is on;
        // otherwise they stay untouched. Blank entries are skipped without closing the gap: of
        // "a", "" and "c", the two saved carry positions 0 and 2.
        if (request.emailCharge) {
            run(st::deleteEmailAddresses(request.hospNum));
            for (int i = 0; i < request.emailAddresses.size(); ++i) {
                const QString address = request.emailAddresses.at(i).trimmed();
                if (!address.isEmpty()) {
                    run(st::saveEmailAddress(request.hospNum, number, address, i));
                }
            }
        }
        // The ward request lines the window's lines were loaded from.
        QStringList namedWardRequests;
        // Collected over all items before any is written, so that a line the clerk added near the
        // top can't take a ward row that a loaded line further down already names.
        for (const AssessmentItem &item : items) {
            if (!item.wardRequestNum.isEmpty()) {
                namedWardRequests << chargeentry::wardLineKey(item.wardRequestNum, item.code);
            }
        }
        // Both lines are dated by the server, never by the workstation.
        const QDateTime serverDate = QDateTime(m_c.serverDateTime().date(), QTime(0, 0));
        for (const AssessmentItem &item : items) {
            // Rows without a code write nothing, though their departments were already passed to
            // the section follow-up above.
            if (item.code.isEmpty()) {
                continue;
            }
            // Must come before anything else for the item: the RevenueID, the film arguments and
            // the ward search below all read the current section.
            if (sections.follow(item.department)) {
                gtype = gGtype;
            }
            const bool feeLine = writesReaderFeeLine(item.reader, item.readerFee);
            // The windows refuse these before the save; a caller that did not
            // gets the save refused here, with nothing written.
            if (feeLine && !pricing::typedAmount(item.readerFee)) {
                throw std::runtime_error(
                    QString(u"The reader's fee of "_s + item.code + u" is not an amount."_s)
                        .toStdString());
            }
            if (feeLine && !ModFunc::DoctorExists(m_c, item.reader.trimmed())) {
                throw std::runtime_error(QString(u"No doctor has the code \""_s + item.reader
                                                 + u"\" of the reader's fee of "_s + item.code
                                                 + u"."_s)
                                             .toStdString());
            }
            // In a doctor's fee department the item code is itself a doctor's code, so it has to
            // exist just as a reader's does.
            if (chargeentry::isDoctorFeeDepartment(item.department.trimmed())
                && !ModFunc::DoctorExists(m_c, item.code.trimmed())) {
                throw std::runtime_error(QString(u"No doctor has the code \""_s + item.code
                                                 + u"\" of the fee line "_s + item.department
                                                 + u"."_s)
                                             .toStdString());
            }
            // A reader code that names no doctor, such as "0", is stored as empty. A reader named
            // without a fee still goes on the assessment line, but gets no fee line.
            const QString reader
                = chargeentry::namesDoctor(item.reader) ? item.reader : QString();
            st::AssessmentLine line;
            line.gtype = gtype;
            line.patientName = request.patientName;
            line.serverDate = serverDate;
            line.department = item.department;
            line.code = item.code;
            line.quantity = item.quantity;
            line.amount = item.amount;
            line.actingEmployee = acting;
            line.assessmentNum = number;
            line.idNum = request.idNum;
            line.hospNum = request.hospNum;
            line.doctorCode = request.doctorCode;
            line.doctorName = request.doctorName;
            line.revenueID = gRevenueID;
            line.films = st::filmArguments(gSectionForm, false, item.filmCounts);
            line.reason = request.reason;
            line.history = request.history;
            line.readerCode = reader;
            line.remarks = request.remarks;
            line.emailCharge = request.emailCharge;
            line.radTechID = request.radTechID;
            if (gQueueNumbersEnabled) {
                line.queue = gQueueNumberDefault;
            }
            run(st::assessmentEntry(line));
            // The fee line is built from the same line values, so it carries the same number,
            // patient and section as the exam it belongs to.
            if (feeLine) {
                run(st::assessmentEntryDoctor(line, item.readerFee, signedIn));
            }
            // A line loaded from the ward request takes its rows over by its own
            // number, refused when they are gone; a line the clerk added to a
            // ward hand-over takes over what the ward has pending of the exam,
            // when anything is, so a later take-over cannot charge it again.
            QString ward = item.wardRequestNum;
            // Only a line with no ward request of its own, in an assessment that came from the
            // ward, is searched for; in a plain cash assessment nothing is claimed.
            if (ward.isEmpty() && !request.wardRequestNum.isEmpty()) {
                ward = chargeentry::pendingWardRequest(m_c,
                                                       request.idNum,
                                                       item.code,
                                                       gRevenueID,
                                                       namedWardRequests,
                                                       request.wardRequestNum,
                                                       request.wardRequestsSeen);
                // The row found is added to the named ones at once, so a second added line for the
                // same exam is not given it again.
                namedWardRequests << chargeentry::wardLineKey(ward, item.code);
            }
            if (!ward.isEmpty()) {
                chargeentry::claimWardRowForAssessment(m_c,
                                                       g_assessmentFaultInjector,
                                                       number,
                                                       signedIn,
                                                       request.idNum,
                                                       item.code,
                                                       ward,
                                                       item.quantity,
                                                       item.line);
                // The claim puts the ward rows under the assessment's number, so their old number
                // is stored on the assessment line here, in the same transaction; otherwise a
                // later revoke could not tell which request to give back.
                run(wardRequestKept(number, item.code, ward));
            }
        }
        // One entry covers the whole assessment, written after the loop, so it carries the section
        // form in force after the last item.
        run(st::auditAssessment(acting, gSectionForm, request.hospNum));
        tx.commit();
        return number;
    } catch (...) {
        // A rollback does not reach the globals, so the section and its setup are both restored
        // here. The exception is then passed on unchanged for the caller to report.
        if (gRevenueID != sectionAtStart) {
            StoredProcs::SetCurrentSection(sectionAtStart);
            StoredProcs::LoadRadioSetup(sectionAtStart);
        }
        throw;
    }
}

} // namespace cash

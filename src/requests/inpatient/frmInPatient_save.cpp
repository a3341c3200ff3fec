// frmInPatient: Save and Save/Print. The checks run first and write nothing;
// then every write of the save (the slip number, the e-mail addresses, each
// line's charge, request, doctor fees and stock-card issues, the ward request,
// the schedules and the file number) runs in one transaction, so a failure
// leaves no row and no slip number taken, and the window stays as the clerk
// left it for another try. The audit row, the trail and the printing come after
// the commit.

#include "data/ChargeSlipNumbers.h"
#include "data/DoctorLookups.h"
#include "data/RateLookups.h"
#include "data/StockCard.h"
#include "data/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUps.h"
#include "requests/chargeentry/FileNumberFrame.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/chargeentry/SectionFollowUp.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/inpatient/InPatientData.h"
#include "requests/inpatient/InPatientStatements.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "worklist/WorklistData.h"

#include <QApplication>
#include <QPushButton>

#include <limits>
#include <set>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;
namespace cs = ChargeStatements;

// Save and Save/Print

void frmInPatient::cmdSave_Click()
{
    saveFromButton(false);
}

void frmInPatient::cmdPrint_Click()
{
    saveFromButton(true);
}

bool frmInPatient::checkBeforeSave(bool print)
{
    return headerAcceptable(print) && (!gLoginID || ModFunc::VerifyAdministrator());
}

bool frmInPatient::headerAcceptable(bool print)
{
    if (gImagingReason) {
        GetDiagnosis();
        if (txtReason->text().trimmed().isEmpty()) {
            if (!print) {
                grdTable->setEnabled(false);
            }
            forms::MsgBox(
                u"No chief complaint or purpose of request is indicated. Interpretations "
                u"can be entered only after this information is provided in the request."_s,
                forms::vbInformation,
                u"MESSAGE"_s);
            txtReason->setFocus();
            return false;
        }
    }
    if (print && txtDoctorID->text() != u"0" && !ModFunc::DoctorExists(txtDoctorID->text())) {
        forms::MsgBox(u"Pls verify the doctor code."_s, forms::vbInformation, u"Message"_s);
        txtDoctorID->setFocus();
        return false;
    }
    return true;
}

void frmInPatient::saveFromButton(bool print)
{
    if (!chargeentry::settleOpenCell(*this, print ? u"Save/Print"_s : u"Save"_s) || !checkBeforeSave(print)) {
        return;
    }
    QString slip;
    if (!chargeentry::runSave([&] {
            return chargeentry::unlessRefused(kTitle, [&] { return SaveCharges(slip); });
        })) {
        return;
    }
    // The charges are committed: whatever fails from here on is shown and the
    // window still closes, so the save cannot be pressed again.
    const auto afterSave = [](const std::function<void()> &step) {
        chargeentry::afterSave(kTitle, step);
    };
    if (print) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    afterSave([&] {
        cs::run(appDb(),
                InPatientStatements::auditLog(ModFunc::ActingEmployeeCode(),
                                              gSectionForm,
                                              print,
                                              txtHospNo->text(),
                                              txtAdmNo->text()));
    });
    if (print) {
        QApplication::restoreOverrideCursor();
        afterSave([&] { PrintRequestFormAndSlip(slip); });
    } else {
        afterSave([&] { gFunctions().Update_LogFile(gEmployeeCode, u"Click Save; "_s); });
    }
    unload();
}

// The save's checks

// The section types of the lines' departments and of the current section: the
// admission must be chargeable in each of them.
bool frmInPatient::refuseCashBasis()
{
    std::set<QString> gtypes = {gGtype};
    for (int row = 1; row < grdTable->Rows(); ++row) {
        if (grdTable->TextMatrix(row, col::Code).isEmpty()) {
            continue;
        }
        const qint16 gtype
            = ModFunc::GetRevenuetype(appDb(), grdTable->TextMatrix(row, col::Department), false);
        if (gtype > 0) {
            gtypes.insert(QString::number(gtype));
        }
    }
    for (const QString &gtype : gtypes) {
        if (InPatientData::isCashBasis(
                InPatientData::cashBasisFlag(appDb(), gtype, txtAdmNo->text()))) {
            forms::MsgBox(u"Patient has been placed under cash basis. "_s
                              + u"Please contact the credit and collections officer."_s,
                          forms::vbExclamation,
                          kTitle);
            return true;
        }
    }
    return false;
}

bool frmInPatient::refuseQuantities()
{
    const bool wardOrSchedule = NursingRequest || SchedRequest;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        if (grdTable->TextMatrix(row, col::Code).isEmpty()) {
            continue;
        }
        const double tested = pricing::leadingNumber(
            grdTable->TextMatrix(row, wardOrSchedule ? col::Quantity : col::Amount));
        // A quantity is a 16-bit whole number: a larger one is refused here
        // rather than failing half-way through the save.
        const double quantity = pricing::leadingNumber(grdTable->TextMatrix(row, col::Quantity));
        const bool outOfRange = quantity > std::numeric_limits<qint16>::max()
                                || quantity < std::numeric_limits<qint16>::min();
        if (tested != 0 && !outOfRange) {
            continue;
        }
        forms::MsgBox(u"Enter the quantity for "_s + grdTable->TextMatrix(row, col::Exam) + u"."_s,
                      forms::vbInformation,
                      QString());
        grdTable->setRow(row);
        grdTable->setCol(col::Quantity);
        grdTable_EnterCell();
        return true;
    }
    return false;
}

QList<chargeentry::HeaderBox> frmInPatient::sizedHeaderBoxes()
{
    return {{txtAdmNo, u"IdNum"_s, u"Adm. No."_s},
            {txtHospNo, u"HospNum"_s, u"Hospital No."_s},
            {txtRoomNo, u"RoomID"_s, u"Room No."_s},
            {txtDoctorID, u"RequestDoctorCode"_s, u"Requesting. DR."_s},
            {txtDoctor, u"RequestDoctorName"_s, u"Requesting. DR."_s},
            {txtRadTechID, u"RadTechID"_s, u"Rad tech"_s}};
}

bool frmInPatient::SaveCharges(QString &slip)
{
    const auto headerRefused = [this] {
        if (refuseCashBasis()) {
            return true;
        }
        if (txtDoctorID->text() != u"0" && !ModFunc::DoctorExists(txtDoctorID->text())) {
            forms::MsgBox(
                u"Please enter patient's requesting doctor"_s, forms::vbExclamation, kTitle);
            return true;
        }
        return false;
    };
    // A line with a description but no code saves nothing: such a grid has no
    // entries.
    if (!chargeentry::saveOpens(*this,
                                appDb(),
                                m_grid,
                                {.header = sizedHeaderBoxes(),
                                 .headerRefused = headerRefused,
                                 .entryNeedsCode = true,
                                 .quantitiesRefused = [this] { return refuseQuantities(); },
                                 .maximumTitle = QString(),
                                 .title = kTitle})) {
        return false;
    }
    const bool emailCharge = gEmailResultsEnabled && chargeentry::emailChargeOnGrid(m_grid);
    // A box of blanks is no address.
    if (emailCharge && fraEmail->txtEmailAdd(0).text().trimmed().isEmpty()) {
        forms::MsgBox(u"Atleast 1 email address is required."_s, forms::vbInformation, QString());
        if (!fraEmail->isVisible()) {
            cmdEmailDetails_Click();
        }
        return false;
    }
    // The question about a number another patient holds is asked before the
    // transaction, so no message waits while it holds the database.
    const bool fileNumber = gUseFileNumbers && !fraFileNumber->txtFileNumber->text().isEmpty();
    if (fileNumber) {
        fraFileNumber->checkBeforeSave();
    }

    const QString sectionAtStart = gRevenueID;
    QStringList departments;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        departments << grdTable->TextMatrix(row, col::Department);
    }
    chargeentry::SectionFollowUp sections(appDb(), gEmployeeCode, departments);
    QString taken;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    db::Transaction tx(appDb());
    try {
        write(u"charge-slip number"_s,
              [&] { taken = StoredProcs::GetNextChargeSlipNum(appDb(), true); });
        saveLines(taken, emailCharge, sections);
        // The number stays with the section the frame was filled for, the
        // window's own, whichever section the lines typed or saved switched to.
        if (fileNumber) {
            write(u"RADIOLOGY..spRadio_FileNumUpdate"_s, [&] {
                fraFileNumber->saveWithRequest(
                    appDb(), fraFileNumber->ownSection(), fraFileNumber->owner());
            });
        }
        tx.commit();
    } catch (...) {
        chargeentry::restoreSection(sectionAtStart);
        throw;
    }
    slip = taken;
    return true;
}

// The lines

void frmInPatient::saveLines(const QString &slip,
                             bool emailCharge,
                             chargeentry::SectionFollowUp &sections)
{
    const QString hospNum = txtHospNo->text();
    const QString idNum = txtAdmNo->text();
    if (emailCharge) {
        chargeentry::saveEmailAddresses(saveWrites(), hospNum, slip, *fraEmail);
    }
    const QString acting = ModFunc::ActingEmployeeCode();
    const QString signedIn = Session::currentEmployeeCode();
    const cs::Diagnosis diagnosis = frmAddInfo->diagnosis();
    const bool wardOrSchedule = NursingRequest || SchedRequest;
    const auto requestLong = [&](int row, const QString &employee) {
        return cs::saveRequestLong(
            m_grid.lineRequest(row, m_header.request(slip, employee, diagnosis)));
    };

    chargeentry::BookedExams bookings = m_bookings;
    chargeentry::BookedExams missed = m_missedBookings;
    const QDate today = SchedRequest ? appDb().serverDateTime().date() : QDate();
    // The ward request lines the window's lines were loaded from: an exam the
    // clerk added takes over another pending line of the exam, never one of these.
    QStringList namedWardRequests;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        const QString ward = grdTable->TextMatrix(row, kWardRequestCol).trimmed();
        if (NursingRequest && !ward.isEmpty()) {
            namedWardRequests << chargeentry::wardLineKey(ward,
                                                          grdTable->TextMatrix(row, col::Code));
        }
    }
    for (int row = 1; row < grdTable->Rows(); ++row) {
        const auto cell = [&](int c) { return grdTable->TextMatrix(row, c); };
        const QString code = cell(col::Code);
        if (code.isEmpty()) {
            continue;
        }
        const QString dept = cell(col::Department);
        if (sections.on()) {
            gRowDeptCode = dept;
            sections.follow(dept);
        }
        const double amount = pricing::leadingNumber(cell(col::Amount));
        const QString named = chargeentry::lineName(code, cell(col::Exam));
        // The line's own ward request, or the booking of its exam it takes. An
        // exam the clerk added to a ward hand-over takes over what the ward has
        // pending of it (what the window saw pending at its load first), so a
        // later take-over cannot charge it again. Once the board has been
        // opened, every save does the same for each exam line: one pending
        // ward request a line leaves the board.
        QString wardRequest = NursingRequest ? cell(kWardRequestCol).trimmed() : QString();
        if (wardRequest.isEmpty() && dept == gRevenueID
            && (NursingRequest || gFromPendingRequest == u"1"_s)) {
            wardRequest = chargeentry::pendingWardRequest(
                appDb(),
                idNum,
                code,
                gRevenueID,
                namedWardRequests,
                NursingRequest ? PendingRequestNum : QString(),
                NursingRequest ? m_wardSeen : QStringList());
            namedWardRequests << chargeentry::wardLineKey(wardRequest, code);
        }
        // A plain save takes over only a ward request of the quantity it
        // charges; one the ward asked in another quantity stays on the board.
        if (!NursingRequest && !wardRequest.isEmpty()) {
            try {
                chargeentry::refuseOtherWardQuantity(
                    appDb(), idNum, code, wardRequest, cell(col::Quantity), named);
            } catch (const chargeentry::LineRefused &) {
                wardRequest.clear();
            }
        }
        // A booking of today the window loaded, else a missed one it loaded.
        QString booking = SchedRequest ? bookings.take(dept, code) : QString();
        if (SchedRequest && booking.isEmpty()) {
            booking = missed.take(dept, code);
        }
        QString examRequest;
        if (dept == gRevenueID) {
            InPatientStatements::InCharge charge;
            charge.gtype = gGtype;
            charge.idNum = idNum;
            charge.code = code;
            charge.description = cell(col::Exam);
            charge.quantity = cell(col::Quantity);
            charge.amount = amount;
            charge.hospNum = hospNum;
            charge.doctorCode = txtDoctorID->text();
            charge.room = txtRoomNo->text();
            charge.actingEmployee = acting;
            charge.slip = slip;
            if (!wardOrSchedule && gSectionForm == u"XRAY"_s
                && cell(col::Classification) == u"A"_s) {
                for (int f = 0; f < 7; ++f) {
                    charge.films[std::size_t(f)] = cell(col::FirstFilm + f);
                }
            }
            charge.classification = wardOrSchedule ? cell(col::Classification) : QString();
            charge.doctorName = txtDoctor->text();
            charge.department = dept;
            charge.portable = chkPortable->Value() == forms::vbChecked ? 1 : 0;
            charge.wardRequestNum = booking.isEmpty() ? wardRequest : booking;
            charge.diagnosis = diagnosis;
            charge.reason = txtReason->text();
            charge.history = txtBriefKo->text();
            charge.stat = chkStat->Value() == forms::vbChecked ? 1 : 0;
            charge.readerCode = cell(col::Reader);
            if (gSiteCode == u"GX"_s) {
                charge.radTechCode = txtRadTechID->text();
            }
            examRequest = chargeentry::savedRequestNum(
                runStatement(InPatientStatements::saveInCharge(charge)));
            saveFee(row, slip, signedIn, chargeentry::LineFee::Reader, examRequest);
            saveFee(row, slip, signedIn, chargeentry::LineFee::Professional, examRequest);
        } else if (chargeentry::isDoctorFeeDepartment(dept)) {
            runStatement(InPatientStatements::doctorCharge(
                slip, idNum, code, cs::amountText(amount), acting, dept));
            runStatement(requestLong(row, acting));
        } else if (!cell(col::LocationID).isEmpty()) {
            chargeentry::postSupplyIssue(saveWrites(), m_grid, row, amount, m_header, slip);
            runStatement(requestLong(row, signedIn));
        }
        // The ward request the line takes is claimed by its number; a booked
        // exam's line claims its booking, today's or a missed one the window
        // loaded, and another line closes a booking due now, if any.
        if (!wardRequest.isEmpty()) {
            chargeentry::claimWardRow(appDb(),
                                      saveWrites(),
                                      hospNum,
                                      idNum,
                                      code,
                                      gRevenueID,
                                      wardRequest,
                                      cell(col::Quantity),
                                      named);
        }
        if (!booking.isEmpty()) {
            chargeentry::claimBooking(appDb(), saveWrites(), idNum, dept, code, booking, named);
        } else if (SchedRequest) {
            runStatement(cs::scheduleDone(idNum, dept, code, today));
        }
        write(u"supplies"_s,
              [&] { PostSuppliesToStockCard(slip, code, QString::number(row), examRequest); });
    }
}

// The reader's or professional fee of an exam line: a doctor charge and its
// request, for the fee the total counted (the set-up charges the fee, a doctor
// is named and the fee is above 0).
void frmInPatient::saveFee(int row,
                           const QString &slip,
                           const QString &signedIn,
                           chargeentry::LineFee which,
                           const QString &examRequest)
{
    const double charged = m_grid.chargedFee(row, which);
    if (charged <= 0) {
        return;
    }
    const bool reader = which == chargeentry::LineFee::Reader;
    const QString doctor = grdTable->TextMatrix(row, reader ? col::Reader : col::PF);
    // The fee as the total counted it, never the cell's text.
    const QString fee = pricing::amountText(charged);
    runStatement(InPatientStatements::examFeeCharge(
        slip, txtAdmNo->text(), doctor, fee, signedIn, examRequest));
    cs::RequestShort r{gRevenueID,
                       txtHospNo->text(),
                       txtAdmNo->text(),
                       doctor,
                       txtDoctorID->text(),
                       grdTable->TextMatrix(row, col::Quantity),
                       fee,
                       txtRoomNo->text(),
                       slip,
                       signedIn,
                       grdTable->TextMatrix(row, col::Routine),
                       std::nullopt};
    if (reader) {
        r.transplant = QString::number(cmboTransplan->ListIndex());
    }
    runStatement(cs::saveRequestShort(r));
}

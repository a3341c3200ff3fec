// frmOutPatient: Save and Save/Print. The checks run first and write nothing;
// then every write of the save (the slip number, the e-mail addresses, each
// line's request, charge, discount, doctor fees, stock-card and fund postings,
// the ward request or schedule, the O.R. number and the file number) runs in one transaction, so a
// failure leaves no row and no slip number taken, and the window stays as the clerk left it for
// another try. The fund window, the audit row, the trail, the printing and the closing come after
// the commit.

#include "data/ChargeSlipNumbers.h"
#include "data/DoctorLookups.h"
#include "data/RateLookups.h"
#include "data/StockCard.h"
#include "data/clsFunction.h"
#include "database/procedures/ReceiptOwners.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "pricing/MarkUps.h"
#include "pricing/clsPDAF.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/chargeentry/SectionFollowUp.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/outpatient/OutPatientStatements.h"
#include "requests/outpatient/frmOutPatient.h"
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

#include <tuple>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;
namespace st = OutPatientStatements;

bool frmOutPatient::checkBeforeSave(const QString &reasonTitle, const QString &doctorTitle)
{
    return headerAcceptable(reasonTitle, doctorTitle)
           && (!gLoginID || ModFunc::VerifyAdministrator());
}

bool frmOutPatient::headerAcceptable(const QString &reasonTitle, const QString &doctorTitle)
{
    if (gImagingReason && txtOPDNo->text() != u"CASH") {
        GetDiagnosis();
        if (txtReason->text().trimmed().isEmpty()) {
            forms::MsgBox(u"No chief complaint or purpose of request is indicated. Interpretations "
                          u"can be entered only after this information is provided in the request."_s,
                          forms::vbInformation,
                          reasonTitle);
            txtReason->setFocus();
            return false;
        }
    }
    if (txtDoctorID->text() != u"0" && !ModFunc::DoctorExists(txtDoctorID->text())) {
        forms::MsgBox(u"Pls verify the doctor code."_s, forms::vbInformation, doctorTitle);
        txtDoctorID->setFocus();
        return false;
    }
    return true;
}

void frmOutPatient::cmdSave_Click()
{
    saveFromButton(false);
}

void frmOutPatient::cmdPrint_Click()
{
    saveFromButton(true);
}

void frmOutPatient::saveFromButton(bool print)
{
    if (!chargeentry::settleOpenCell(*this, print ? u"Save/Print"_s : u"Save"_s) || !receiptLinesShowNoDiscount()) {
        return;
    }
    if (!checkBeforeSave(print ? u"MESSAGE"_s : caption(), print ? u"Message"_s : caption())) {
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
    m_saved = true;
    const auto afterSave = [](const std::function<void()> &step) {
        chargeentry::afterSave(kTitle, step);
    };
    afterSave([&] { showFundWindow(); });
    if (print) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    afterSave([&] {
        st::run(appDb(),
                st::auditLog(ModFunc::ActingEmployeeCode(),
                             gSectionForm,
                             print,
                             txtHospNo->text(),
                             txtOPDNo->text()));
    });
    if (print) {
        afterSave([&] {
            if (gClientForm) {
                PrintRequestForm(slip);
            } else {
                PrintChargeSlip(slip);
            }
        });
    }
    afterSave([&] {
        gFunctions().Update_LogFile(gEmployeeCode,
                                    print ? u"Click Save and Print; "_s : u"Click Save; "_s);
    });
    if (print) {
        QApplication::restoreOverrideCursor();
    }
    unload();
}

QList<chargeentry::HeaderBox> frmOutPatient::sizedHeaderBoxes()
{
    return {{txtOPDNo, u"IdNum"_s, u"OPD No."_s},
            {txtHospNo, u"HospNum"_s, u"Hospital No."_s},
            {txtRoomNo, u"RoomID"_s, u"Room No."_s},
            {txtDoctorID, u"RequestDoctorCode"_s, u"Requesting Doctor"_s},
            {txtDoctor, u"RequestDoctorName"_s, u"Requesting Doctor"_s},
            {txtRadTechID, u"RadTechID"_s, u"RadTech"_s},
            {txtORNo, u"RefNum"_s, u"O. R. Number"_s}};
}

bool frmOutPatient::SaveCharges(QString &slip)
{
    // A receipt the cashier recorded as paid is served as a receipt whatever its
    // prefix or letter case, under the number as recorded; a number typed with
    // "OR" that no paid line carries is still served as one, and its claim
    // refuses the lines it does not pay.
    const std::optional<QString> recorded = database::recordedReceipt(appDb(), txtORNo->text());
    const bool orSave = recorded || txtORNo->text().startsWith(u"OR"_s);
    const QString receipt = orSave ? recorded.value_or(txtORNo->text().trimmed()) : QString();

    if (!chargeentry::saveOpens(
            *this,
            appDb(),
            m_grid,
            {.header = sizedHeaderBoxes(),
             .quantitiesRefused = [&] { return refuseMissingQuantities(orSave); },
             .maximumTitle = u"Outpatient Charges"_s,
             .title = u"Outpatient Charges"_s})) {
        return false;
    }
    // A receipt is one patient's.
    if (!database::otherHoldersOfReceipt(appDb(), txtORNo->text(), txtHospNo->text()).isEmpty()) {
        forms::MsgBox(database::receiptOfAnotherPatient(txtORNo->text()),
                      forms::vbExclamation,
                      u"Outpatient Charges"_s);
        txtORNo->setFocus();
        return false;
    }
    // The e-mail check comes before the slip number, so a refusal takes no number.
    const bool emailCharge = gEmailResultsEnabled && chargeentry::emailChargeOnGrid(m_grid);
    if (emailCharge) {
        // A box of blanks is no address.
        if (fraEmail->txtEmailAdd(0).text().trimmed().isEmpty()) {
            forms::MsgBox(
                u"Atleast 1 email address is required."_s, forms::vbInformation, QString());
            cmdEmailDetails_Click();
            return false;
        }
        if (!emailAddressesAcceptable()) {
            return false;
        }
    }

    // The question about a number another patient holds is asked before the
    // transaction, so no message waits while it holds the database.
    if (gUseFileNumbers) {
        Frame9->checkBeforeSave();
    }

    const QString sectionAtStart = gRevenueID;
    chargeentry::SectionFollowUp sections(appDb(), gEmployeeCode, lineDepartments());
    db::Transaction tx(appDb());
    try {
        saveLines(slip, receipt, emailCharge, sections);
        // The number stays with the section the frame was filled for, the
        // window's own, whichever section the lines typed or saved switched
        // to. A number "*New" proposed takes the counter's next value here.
        if (gUseFileNumbers && !Frame9->txtFileNumber->text().isEmpty()) {
            write(u"RADIOLOGY..spRadio_FileNumUpdate"_s,
                  [&] { Frame9->saveWithRequest(appDb(), Frame9->ownSection(), Frame9->owner()); });
        }
        tx.commit();
    } catch (...) {
        chargeentry::restoreSection(sectionAtStart);
        throw;
    }
    return true;
}

// A coded line that charges nothing (for a ward request or a booking: a
// quantity of 0) and is no free item: the first is named and the cursor taken
// to its quantity. An O.R. save is not asked.
bool frmOutPatient::refuseMissingQuantities(bool orSave)
{
    const bool wardOrSchedule = NursingRequest || SchedRequest;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        const double amount = pricing::leadingNumber(
            grdTable->TextMatrix(row, wardOrSchedule ? col::Quantity : col::Amount));
        const QString code = grdTable->TextMatrix(row, col::Code).trimmed();
        if (code.isEmpty() || amount != 0 || orSave) {
            continue;
        }
        if (!StoredProcs::IsFreeItem(grdTable->TextMatrix(row, col::Department),
                                     grdTable->TextMatrix(row, col::Code))) {
            forms::MsgBox(u"Please indicate the quantity for the exam '"_s
                              + grdTable->TextMatrix(row, col::Exam).trimmed() + u"'."_s,
                          forms::vbInformation,
                          u"Outpatient Charges"_s);
            grdTable_LeaveCell();
            grdTable->setRow(row);
            grdTable->setCol(col::Quantity);
            grdTable_EnterCell();
            return true;
        }
    }
    return false;
}

QStringList frmOutPatient::lineDepartments() const
{
    QStringList departments;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        departments << grdTable->TextMatrix(row, col::Department);
    }
    return departments;
}

void frmOutPatient::saveLines(QString &slip,
                              const QString &receipt,
                              bool emailCharge,
                              chargeentry::SectionFollowUp &sections)
{
    const bool orSave = !receipt.isEmpty();
    const auto takeSlip = [&] {
        if (orSave) {
            slip = receipt;
        } else {
            write(u"charge-slip number"_s,
                  [&] { slip = StoredProcs::GetNextChargeSlipNum(appDb(), false); });
        }
    };
    takeSlip();

    const QString hospNum = txtHospNo->text();
    const QString idNum = txtOPDNo->text();
    if (emailCharge) {
        chargeentry::saveEmailAddresses(saveWrites(), hospNum, slip, *fraEmail);
    }

    const QString acting = ModFunc::ActingEmployeeCode();
    const QString signedIn = Session::currentEmployeeCode();
    const st::Diagnosis diagnosis = frmAddInfo->diagnosis();
    const bool wardOrSchedule = NursingRequest || SchedRequest;
    std::unique_ptr<clsPDAF> fund;
    // Each posting records the request of the line it pays.
    const auto postFund
        = [&](const QString &dept, double amount, const QString &item, const QString &requestNum) {
              if (!sponsorFundsOn()) {
                  return;
              }
              if (!fund) {
                  fund = std::make_unique<clsPDAF>(appDb());
                  // A fund that cannot be read fails the save: no line is committed
                  // without the posting it owes the fund.
                  fund->ThrowReadFailures = true;
              }
              fund->AccountNum = txtAccountNum->text().trimmed();
              fund->DeptID = dept;
              fund->DrCr = u"C"_s;
              fund->HospNum = hospNum.trimmed();
              fund->IdNum = idNum.trimmed();
              fund->ItemAmount = amount;
              fund->ItemID = item;
              fund->RefNum = slip;
              fund->RevenueID = dept;
              fund->UserID = signedIn;
              fund->LineRequestNum = requestNum;
              write(u"fund posting"_s, [&] {
                  if (fund->With_Fund() && amount > 0) {
                      fund->Save_PDAF();
                  }
              });
          };

    // The ward request lines the window's lines were loaded from: an exam the
    // clerk added takes over another pending request of the exam, never one
    // of these. The missed bookings the window loaded, each taken once.
    QStringList namedWardRequests;
    for (int row = 1; row < grdTable->Rows() && NursingRequest; ++row) {
        const QString ward = grdTable->TextMatrix(row, col::Reference).trimmed();
        if (!ward.isEmpty()) {
            namedWardRequests << chargeentry::wardLineKey(ward,
                                                          grdTable->TextMatrix(row, col::Code));
        }
    }
    chargeentry::BookedExams missed = m_missedBookings;

    for (int row = 1; row < grdTable->Rows(); ++row) {
        const auto cell = [&](int c) { return grdTable->TextMatrix(row, c); };
        if (sections.on()) {
            gRowDeptCode = cell(col::Department);
            if (sections.follow(gRowDeptCode) && slip.isEmpty()) {
                takeSlip();
            }
        }
        const QString code = cell(col::Code);
        if (code.isEmpty()) {
            continue;
        }
        const QString kind = cell(col::Department);
        const double amount = pricing::leadingNumber(cell(col::Amount));
        QString examRequest;
        const QString line = chargeentry::lineName(code, cell(col::Exam));
        if (kind == gRevenueID) {
            if (orSave) {
                chargeentry::claimReceiptLine(
                    appDb(), saveWrites(), receipt, code, gRevenueID, line);
            }
            st::OutCharge charge;
            charge.gtype = gGtype;
            charge.idNum = idNum;
            charge.code = code;
            charge.quantity = cell(col::Quantity);
            charge.amount = amount;
            charge.hospNum = hospNum;
            charge.doctorCode = txtDoctorID->text();
            charge.actingEmployee = acting;
            charge.slip = slip;
            charge.room = txtRoomNo->text();
            charge.films = st::filmArguments(gSectionForm, wardOrSchedule, filmCounts(row));
            charge.wardColumn = wardOrSchedule ? cell(col::Classification) : QString();
            charge.doctorName = txtDoctor->text().trimmed();
            charge.portable = chkPortable->Value() == forms::vbChecked ? 1 : 0;
            charge.kind = kind;
            charge.reference = cell(col::Reference);
            charge.diagnosis = diagnosis;
            charge.reason = txtReason->text();
            charge.history = txtBriefHistory->text();
            charge.stat = chkStat->Value() == forms::vbChecked ? 1 : 0;
            charge.readerCode = cell(col::Reader);
            charge.emailCharge = emailCharge;
            if (gQueueNumbersEnabled) {
                charge.queue = gQueueNumberDefault;
            }
            if (gSiteCode == u"GX") {
                charge.radTechCode = txtRadTechID->text();
            }
            examRequest = chargeentry::savedRequestNum(runStatement(st::saveOutCharge(charge)));
            // A line served from the receipt was taken in full: no discount, and
            // no fund pays it again. The fund pays what the patient owes on the
            // line: its amount less its own discount.
            if (!orSave) {
                const double discount
                    = gOPDDiscountEnabled ? saveDiscount(row, slip, examRequest, signedIn) : 0;
                postFund(gRevenueID, amount - discount, code, examRequest);
            }
            if (!orSave) {
                // Only the fees the total counted: a doctor is named and the fee is above 0.
                for (const auto &[fee, doctorCol, feeCol] :
                     {std::tuple{chargeentry::LineFee::Reader, col::Reader, col::ReaderFee},
                      std::tuple{chargeentry::LineFee::Professional, col::PF, col::PFFee}}) {
                    const double feeAmount = m_grid.chargedFee(row, fee);
                    if (feeAmount <= 0) {
                        continue;
                    }
                    const QString doctor = cell(doctorCol);
                    // The fee as the total counted it, never the cell's text.
                    const QString feeText = pricing::amountText(feeAmount);
                    runStatement(st::doctorCharge1(slip,
                                                   idNum,
                                                   doctor,
                                                   feeText,
                                                   signedIn,
                                                   hospNum,
                                                   txtAccountNum->text(),
                                                   examRequest));
                    const db::Rows feeRequest
                        = runStatement(st::saveRequestShort({gRevenueID,
                                                             hospNum,
                                                             idNum,
                                                             doctor,
                                                             txtDoctorID->text(),
                                                             cell(col::Quantity),
                                                             feeText,
                                                             txtRoomNo->text(),
                                                             slip,
                                                             signedIn,
                                                             cell(col::Routine)}));
                    postFund(u"MD"_s, feeAmount, doctor, chargeentry::savedRequestNum(feeRequest));
                }
            }
            // A line loaded from the ward request or the booking takes it over by its
            // own number. A line added by hand takes over one request of the exam
            // the ward has pending (what the window saw pending at its load
            // first), and claims a missed booking of the exam the window loaded,
            // else closes a booking due now, if any.
            QString handedOver = cell(col::Reference).trimmed();
            if (NursingRequest && handedOver.isEmpty()) {
                handedOver = chargeentry::pendingWardRequest(appDb(),
                                                             idNum,
                                                             code,
                                                             gRevenueID,
                                                             namedWardRequests,
                                                             SourceRequestNum,
                                                             m_wardSeen);
                namedWardRequests << chargeentry::wardLineKey(handedOver, code);
            }
            if (SchedRequest && handedOver.isEmpty()) {
                handedOver = missed.take(gRevenueID, code);
            }
            if (NursingRequest && !handedOver.isEmpty()) {
                chargeentry::claimWardRow(appDb(),
                                          saveWrites(),
                                          hospNum,
                                          idNum,
                                          code,
                                          gRevenueID,
                                          handedOver,
                                          cell(col::Quantity),
                                          line);
            }
            if (SchedRequest && !handedOver.isEmpty()) {
                chargeentry::claimBooking(
                    appDb(), saveWrites(), idNum, gRevenueID, code, handedOver, line);
            } else if (SchedRequest) {
                runStatement(
                    st::scheduleDone(idNum, gRevenueID, code, appDb().serverDateTime().date()));
            }
        } else if (chargeentry::isDoctorFeeDepartment(kind)) {
            if (!orSave) {
                runStatement(st::doctorCharge(slip, idNum, code, amount, acting, kind));
                runStatement(st::saveRequestLong(requestLong(row, slip, acting, diagnosis)));
            }
        } else if (orSave || !cell(col::LocationID).isEmpty()) {
            // A supply the receipt paid is issued from its stock and serves its
            // paid line, as an exam does; one without a stock location cannot be
            // issued and is refused by name, never dropped.
            if (cell(col::LocationID).isEmpty()) {
                throw chargeentry::LineRefused(u"Nothing was saved: "_s + line
                                               + u" has no stock location to be issued from."_s);
            }
            if (orSave) {
                chargeentry::claimReceiptLine(
                    appDb(), saveWrites(), receipt, code, gRevenueID, line);
            }
            chargeentry::postSupplyIssue(saveWrites(), m_grid, row, amount, m_header, slip);
            const db::Rows supplyRequest
                = runStatement(st::saveRequestLong(requestLong(row, slip, acting, diagnosis)));
            if (!orSave) {
                postFund(gRevenueID, amount, code, chargeentry::savedRequestNum(supplyRequest));
            }
        }
        write(u"supplies"_s,
              [&] { PostSuppliesToStockCard(slip, code, QString::number(row), examRequest); });
    }

    if (!txtORNo->text().trimmed().isEmpty()) {
        runStatement(st::cashCommunication(orSave ? receipt : txtORNo->text(), gRevenueID));
    }
}

// The discount the clerk gave an exam line stays with the line: recorded
// under the line's request, on the slip, under the section the line is saved
// in (with unified sections, each line's own).
double frmOutPatient::saveDiscount(int row,
                                   const QString &slip,
                                   const QString &requestNum,
                                   const QString &employee)
{
    const QString discount = grdTable->TextMatrix(row, col::Discount).trimmed();
    if (discount.isEmpty()) {
        return 0;
    }
    const auto amount = ris::Currency::fromText(discount);
    if (!amount) {
        throw std::runtime_error(
            QString(u"The discount of line "_s + QString::number(row) + u" is not an amount."_s)
                .toStdString());
    }
    if (amount->units() == 0) {
        return 0;
    }
    runStatement(st::saveDiscount(txtOPDNo->text(),
                                  txtHospNo->text(),
                                  m_discount.DiscountType(),
                                  gRevenueID,
                                  slip,
                                  amount->toText(),
                                  employee,
                                  requestNum));
    return amount->toDouble();
}

OutPatientStatements::RequestLong frmOutPatient::requestLong(int row,
                                                             const QString &slip,
                                                             const QString &acting,
                                                             const std::array<QString, 7> &d)
{
    return m_grid.lineRequest(row, m_header.request(slip, acting, d));
}

// The fund window after the commit: for a visit with a fund company.
void frmOutPatient::showFundWindow()
{
    if (!sponsorFundsOn() || !modCDF::CheckCompany(appDb(), txtOPDNo->text().trimmed())) {
        return;
    }
    auto window = forms::createWindow(u"frmPDAF"_s);
    forms::setInput(*window, u"HospNum"_s, txtHospNo->text().trimmed());
    forms::setInput(*window, u"IdNum"_s, txtOPDNo->text().trimmed());
    window->setCaption(txtSname->text() + u", "_s + txtFname->text() + u" [ "_s + txtHospNo->text()
                       + u" ]"_s);
    forms::showModal(*window);
}

std::array<QString, 7> frmOutPatient::filmCounts(int row) const
{
    std::array<QString, 7> counts;
    for (int f = 0; f < 7; ++f) {
        counts[f] = grdTable->TextMatrix(row, col::FirstFilm + f);
    }
    return counts;
}

// frmOutPatient: Send for Payment. The priced lines go to the cashier as one
// cash assessment under a new number, and the ward request's items are marked
// taken under it; the number, the lines, the ward marks and the audit row are
// one transaction, so a failure leaves nothing and takes no number.

#include "requests/outpatient/frmOutPatient.h"

#include "data/clsFunction.h"
#include "database/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUps.h"
#include "requests/chargeentry/SectionFollowUp.h"
#include "requests/outpatient/OutPatientStatements.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;
namespace st = OutPatientStatements;

void frmOutPatient::cmdSendPayment_Click()
{
    if (forms::MsgBox(u"Payment will be made first in the cashier before the patient will undergo "
                      u"this exam or procedure. Do you want to proceed?"_s,
                      forms::vbYesNo | forms::vbQuestion,
                      u"Send Payment"_s)
        != forms::vbYes) {
        return;
    }
    bool anyCode = false;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        anyCode = anyCode || !grdTable->TextMatrix(row, col::Code).isEmpty();
    }
    if (!anyCode) {
        forms::MsgBox(u"There are no entries to be saved."_s, forms::vbExclamation, QString());
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    QString assessmentNum;
    if (SaveAssessment(assessmentNum)) {
        m_saved = true;
        gFunctions().Update_LogFile(gEmployeeCode, u"Click Save; "_s);
        unload();
    }
}

QString frmOutPatient::GetAssessmentNumber()
{
    return database::takeAssessmentNumber(appDb(), gRevenueID);
}

bool frmOutPatient::SaveAssessment(QString &assessmentNum)
{
    const QString hospNum = txtHospNo->text().trimmed();
    const QString patientName = txtSname->text().trimmed() + u", "_s + txtFname->text().trimmed()
                                + u" "_s + txtMname->text().trimmed();
    const QString acting = ModFunc::ActingEmployeeCode();
    const QString signedIn = Session::currentEmployeeCode();
    const QString sectionAtStart = gRevenueID;
    chargeentry::SectionFollowUp sections(appDb(), gEmployeeCode, lineDepartments());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    db::Transaction tx(appDb());
    try {
        QString gtype = gGtype;
        assessmentNum = GetAssessmentNumber();
        const QDateTime serverDate = QDateTime(appDb().serverDateTime().date(), QTime(0, 0));
        for (int row = 1; row < grdTable->Rows(); ++row) {
            const auto cell = [&](int c) { return grdTable->TextMatrix(row, c); };
            const QString code = cell(col::Code);
            if (code.isEmpty()) {
                continue;
            }
            if (sections.follow(cell(col::Department))) {
                gtype = gGtype;
            }
            QString reader = cell(col::Reader);
            QString readerFee = cell(col::ReaderFee);
            if (reader == u"0" && readerFee == u"0") {
                reader.clear();
                readerFee.clear();
            }
            st::AssessmentLine line;
            line.gtype = gtype;
            line.patientName = patientName;
            line.serverDate = serverDate;
            line.department = cell(col::Department);
            line.code = code;
            line.quantity = cell(col::Quantity);
            line.amount = pricing::leadingNumber(cell(col::Amount));
            line.actingEmployee = acting;
            line.assessmentNum = assessmentNum;
            line.idNum = txtOPDNo->text();
            line.hospNum = hospNum;
            line.doctorCode = txtDoctorID->text();
            line.doctorName = txtDoctor->text();
            line.revenueID = gRevenueID;
            line.films = st::filmArguments(gSectionForm, false, filmCounts(row));
            line.reason = txtReason->text();
            line.history = txtBriefHistory->text();
            line.readerCode = reader;
            if (gQueueNumbersEnabled) {
                line.queue = gQueueNumberDefault;
            }
            st::run(appDb(), st::assessmentEntry(line));
            if (!reader.isEmpty() && !readerFee.isEmpty()) {
                st::run(appDb(), st::assessmentEntryDoctor(line, readerFee, signedIn));
            }
            st::run(appDb(),
                    st::wardItemAssessed(
                        assessmentNum, signedIn, txtOPDNo->text(), code, SourceRequestNum));
            st::run(appDb(),
                    st::wardLogAssessed(
                        assessmentNum, signedIn, txtOPDNo->text(), code, SourceRequestNum));
        }
        st::run(appDb(), st::auditAssessment(acting, gSectionForm, txtHospNo->text()));
        tx.commit();
    } catch (...) {
        assessmentNum.clear();
        restoreSection(sectionAtStart);
        throw;
    }
    return true;
}

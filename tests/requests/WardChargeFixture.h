// The demo hospital with the X-ray section's ward requests of a patient in a
// class-F room (a suite whose own rates the X-ray exam master gives), signed in
// as the demo administrator: the pending board opens the charge window a
// request goes to, and the clerk's steps run in it.
#pragma once

#include "MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/ward/frmNursingRequest.h"
#include "state/AppDb.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "support/AccountCheck.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

#include <functional>

namespace wardcharge {

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

inline const QString kSendQuestion
    = u"Payment will be made first in the cashier before the patient will "
      u"undergo this exam or procedure. Do you want to proceed?"_s;

// One loaded line as the window shows it.
struct ShownLine
{
    QString code, price, amount;
    bool operator==(const ShownLine &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const ShownLine &l)
{
    return os << l.code.toStdString() << " " << l.price.toStdString() << " "
              << l.amount.toStdString();
}

class WardChargeTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (!forms::isWindowRegistered(u"frmInPatient"_s)) {
            forms::registerWindow(u"frmInPatient"_s,
                                  [] { return std::make_unique<frmInPatient>(); });
            m_registered << u"frmInPatient"_s;
        }
        if (!forms::isWindowRegistered(u"frmOutPatient"_s)) {
            forms::registerWindow(u"frmOutPatient"_s,
                                  [] { return std::make_unique<frmOutPatient>(); });
            m_registered << u"frmOutPatient"_s;
        }
        startAs(u"9001"_s);
        gAutoLoadPendingRequests = true;
        // A suite of class F, and its own rates in the X-ray exam master. The
        // price list gives no reader's or professional fee in that class, so
        // every figure on the screen is an exam line's amount.
        exec(u"INSERT INTO build_file.tbCoRoom (RoomID, Description, RoomClassID, StationID)"
             u" VALUES ('F-1', 'Suite F-1', 'F', 'W4')"_s);
        exec(u"UPDATE build_file.tbCoXrayExam SET RateF = ? WHERE XrayExamID = 'XR001'"_s, {700});
        exec(u"UPDATE build_file.tbCoXrayExam SET RateF = ? WHERE XrayExamID = 'XR002'"_s, {950});
        exec(u"UPDATE radiology.tbBillExamListing SET ReaderFeeF = 0, HMOReaderFeeF = 0"
             u" WHERE RevenueID = 'XR'"_s);
    }
    void TearDown() override
    {
        for (const QString &name : m_registered) {
            forms::unregisterWindow(name);
        }
        MainWindowTest::TearDown();
    }

    void exec(const QString &sql, const QVariantList &args = {}) { db().execute(sql, args); }

    // An admission of the patient in the class-F suite, with two ward
    // requests: a STAT chest film (request "XR-" n "1") and, later, a routine
    // skull series (request "XR-" n "2").
    void admit(const QString &idNum, int n)
    {
        exec(u"INSERT INTO patient_data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, RoomID,"
             u" AttendingDR1, PatientClass, ERPatient, AdmissionDiagnosis)"
             u" VALUES (?, '100002', '100002', ?, 'F-1', 'D2001', 'P', '0', 'For evaluation')"_s,
             {idNum, testsupport::kPinnedNow.addDays(-2)});
        exec(u"INSERT INTO patient_data.tbPatient2 (IDNum, OkeyXray, AskCashbasis,"
             u" AdmissionTypeID) VALUES (?, 1, 0, '1')"_s,
             {idNum});
        const QString prefix = u"XR-"_s + QString::number(n);
        wardRequest(idNum, prefix + u"1"_s, u"XR001"_s, u"CHEST PA"_s, u"Y"_s, 0);
        wardRequest(idNum, prefix + u"2"_s, u"XR002"_s, u"SKULL APL"_s, u"N"_s, 600);
    }
    void wardRequest(const QString &idNum,
                     const QString &requestNum,
                     const QString &item,
                     const QString &description,
                     const QString &stat,
                     int secondsLater)
    {
        const QDateTime when = testsupport::kPinnedNow.addSecs(secondsLater);
        exec(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
             u" RevenueID, ItemID, Description, Quantity, Classification, DoctorID, DoctorName,"
             u" StationID, RoomID, Stat, isPortable, Reason, Remarks, RequestBy, RequestDate)"
             u" VALUES (?, ?, '100002', 'XR', ?, ?, 1, 'A', 'D2001', 'Garcia, Jose', 'W4', 'F-1',"
             u" ?, '0', 'Fall', 'Bedside', 'N001', ?)"_s,
             {requestNum, idNum, item, description, stat, when});
        exec(u"INSERT INTO station.tbNurseLogBook (RequestNum, IDNum, HospNum, RevenueID, ItemID,"
             u" Description, Quantity, RequestDate) VALUES (?, ?, '100002', 'XR', ?, ?, 1, ?)"_s,
             {requestNum, idNum, item, description, when});
    }

    // The board opened, the request selected and processed; the charge
    // window it shows (in-patient for an admission, out-patient for a visit)
    // is handed to the clerk's steps.
    template <class W = frmInPatient>
    void takeOver(const QString &requestNum, const std::function<void(W &)> &clerk)
    {
        frmNursingRequest board;
        board.load();
        bool selected = false;
        for (int r = 1; r < board.grdRequest->Rows() && !selected; ++r) {
            if (board.grdRequest->TextMatrix(r, frmNursingRequest::colRequestNum) == requestNum) {
                board.grdRequest->setRow(r);
                board.grdRequest_Click();
                selected = true;
            }
        }
        ASSERT_TRUE(selected) << requestNum.toStdString();
        bool shown = false;
        ModalScript modals;
        modals.on<W>([&](W &w) {
            shown = true;
            clerk(w);
        });
        board.cmdProcess_Click();
        EXPECT_TRUE(shown);
    }

    template <class W> static QList<ShownLine> shownLines(W &w)
    {
        QList<ShownLine> lines;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            const QString code = w.grdTable->TextMatrix(r, col::Code);
            if (!code.isEmpty()) {
                lines.append({code,
                              w.grdTable->TextMatrix(r, col::Price),
                              w.grdTable->TextMatrix(r, col::Amount)});
            }
        }
        return lines;
    }

    // An amount column as "0.00", summed exactly: "ItemID amount" per line.
    QStringList amounts(const QString &table, const QString &idNum)
    {
        QStringList out;
        for (const db::Row &row :
             db().select(u"SELECT ItemID, CAST(ROUND(Amount * 100) AS BIGINT) AS Cents FROM "_s
                             + table + u" WHERE IDNum = ? ORDER BY ItemID"_s,
                         {idNum})) {
            const qint64 cents = row[u"Cents"_s].toText().toLongLong();
            out << row[u"ItemID"_s].toText() + u" "_s + QString::number(cents / 100) + u"."_s
                       + QString::number(cents % 100).rightJustified(2, u'0');
        }
        return out;
    }
    // Each ward item's request number and status, in the request table and
    // then in the log book.
    QStringList wardMarks(const QString &idNum)
    {
        QStringList out;
        for (const QString &table :
             {u"station.tbNurseCommunicationFile"_s, u"station.tbNurseLogBook"_s}) {
            for (const db::Row &row :
                 db().select(u"SELECT ItemID, RequestNum, COALESCE(RecordStatus, '') AS S FROM "_s
                                 + table + u" WHERE IDNum = ? ORDER BY ItemID"_s,
                             {idNum})) {
                out << row[u"ItemID"_s].toText() + u" "_s + row[u"RequestNum"_s].toText() + u" "_s
                           + row[u"S"_s].toText();
            }
        }
        return out;
    }

    QStringList m_registered;
};

} // namespace wardcharge

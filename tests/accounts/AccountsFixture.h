// The patient-account windows on the demo hospital, signed in as the demo
// administrator in the X-ray section, with charge slips written by the real
// out-patient and in-patient saves.
#pragma once

#include "OutPatientFixture.h"
#include "accounts/frmCreditMemo.h"
#include "accounts/frmLedger.h"
#include "accounts/frmReprint.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "support/forms/PromptScript.h"

#include <QStringList>

namespace accountstest {

using namespace Qt::StringLiterals;

// SetUp looks this visit up in tbOutPatient and fails the test when it has no row there.
inline const QString kVisit = u"26030001B"_s;
// The in-patient save types this number and the next into one window, so change them as a pair.
inline const QString kAdmission = u"2603000005"_s;
inline const QString kAdmissionHospNum = u"100007"_s;

// One charge line as the clerk types it: department, code, name, quantity,
// amount, for a stock item its location and kind of stock, and for an exam
// its reader and the reader's fee.
struct Line
{
    // Lines are written as positional lists, so the order of these fields matters: in {XS,
    // FLM1417, X-RAY FILM 14X17, 2, 150, LXR, CS} the sixth value lands in location and the
    // seventh in inventory.
    QString department;
    QString code;
    QString name;
    QString quantity;
    QString amount;
    // The defaults from here down let a plain exam stop after its amount.
    QString location = {};
    QString inventory = {};
    QString reader = {};
    QString readerFee = {};
};

// A derived fixture with its own SetUp calls this one first and then tests IsSkipped() again,
// since the return below leaves only this function.
class AccountsTest : public outpatienttest::OutPatientTest
{
protected:
    void SetUp() override
    {
        OutPatientTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Windows are made by name through forms::createWindow, so each name must be registered
        // before a test asks for it. TearDown lists the same four names; keep the two in step.
        forms::registerWindow(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
        forms::registerWindow(u"frmCreditMemo"_s, [] { return std::make_unique<frmCreditMemo>(); });
        forms::registerWindow(u"frmLedger"_s, [] { return std::make_unique<frmLedger>(); });
        forms::registerWindow(u"frmReprint"_s, [] { return std::make_unique<frmReprint>(); });
        const auto reg = db().first(
            u"SELECT HospNum, AccountNum FROM patient_data.tbOutPatient WHERE IDNum = ?"_s,
            {kVisit});
        // A missing registration ends SetUp here, before the empty result is dereferenced.
        ASSERT_TRUE(reg.has_value());
        m_hospNum = (*reg)[u"HospNum"_s].toText();
        m_account = (*reg)[u"AccountNum"_s].toText();
    }
    void TearDown() override
    {
        // The injector is static and would outlive the test that set it, so it is emptied even
        // after a skip.
        frmCreditMemo::setFaultInjector({});
        // A skipped SetUp returned before registering anything, so there is nothing to take back.
        if (!IsSkipped()) {
            for (const QString &name :
                 {u"frmInPatient"_s, u"frmCreditMemo"_s, u"frmLedger"_s, u"frmReprint"_s}) {
                forms::unregisterWindow(name);
            }
        }
        OutPatientTest::TearDown();
    }

    static void setLines(forms::FlexGrid &g, const QList<Line> &lines)
    {
        namespace col = chargeentry::col;
        // Row 0 is left alone and one row is kept after the last line: two lines give four rows,
        // with text written to rows 1 and 2.
        g.setRows(int(lines.size()) + 2);
        for (int i = 0; i < lines.size(); ++i) {
            const Line &l = lines[i];
            // Empty fields are written too, so they replace whatever the row held before.
            for (const auto &[c, text] :
                 QList<std::pair<int, QString>>{{col::Department, l.department},
                                                {col::Code, l.code},
                                                {col::Exam, l.name},
                                                {col::Quantity, l.quantity},
                                                {col::Amount, l.amount},
                                                {col::LocationID, l.location},
                                                {col::InventoryCode, l.inventory},
                                                {col::Reader, l.reader},
                                                {col::ReaderFee, l.readerFee},
                                                {col::Routine, u"Routine"_s}}) {
                g.setTextMatrix(i + 1, c, text);
            }
        }
    }

    // An out-patient slip of the visit with the lines, saved.
    QString saveOutPatientSlip(const QList<Line> &lines)
    {
        auto w = open(kVisit);
        w->txtHospNo->setText(m_hospNum);
        w->txtAccountNum->setText(m_account);
        w->txtSname->setText(u"Reyes"_s);
        w->txtFname->setText(u"Maria"_s);
        w->txtDoctorID->setText(u"D2001"_s);
        w->txtDoctor->setText(u"Garcia, Jose"_s);
        setLines(*w->grdTable, lines);
        QString slip;
        forms::test::PromptScript none;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed save is
        // recorded and the test goes on. Callers check the returned slip for emptiness before
        // relying on it.
        EXPECT_TRUE(w->SaveCharges(slip));
        w->unload();
        return slip;
    }

    // An in-patient slip of the admission with the lines, saved.
    QString saveInPatientSlip(const QList<Line> &lines)
    {
        auto made = forms::createWindow(u"frmInPatient"_s);
        // The cast is unchecked and holds only because SetUp registered frmInPatient under this
        // name. release() passes ownership to the typed pointer, which destroys the window on
        // return.
        std::unique_ptr<frmInPatient> w(static_cast<frmInPatient *>(made.release()));
        w->load();
        w->txtAdmNo->setText(kAdmission);
        w->txtHospNo->setText(kAdmissionHospNum);
        w->txtRoomNo->setText(u"101"_s);
        w->txtDoctorID->setText(u"D2002"_s);
        w->txtDoctor->setText(u"Cruz, Ana"_s);
        setLines(*w->grdTable, lines);
        QString slip;
        forms::test::PromptScript none;
        EXPECT_TRUE(w->SaveCharges(slip));
        w->unload();
        return slip;
    }

    int count(const QString &sql, const QVariantList &args = {})
    {
        // One value is read from the result, so the SQL must do the counting itself, as with
        // SELECT COUNT(*); the number of rows returned is not looked at.
        return int(db().scalar(sql, args).toInt());
    }

    // Both are read from the visit's registration in SetUp and stay empty when the test is
    // skipped.
    QString m_hospNum;
    QString m_account;
};

} // namespace accountstest

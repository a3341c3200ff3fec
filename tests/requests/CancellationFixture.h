// Request cancellation on the demo hospital, signed in as the demo
// administrator in the X-ray section: slips written by the real in-patient and
// out-patient saves, the cancellation window opened on them as the main window
// opens it, and the figures a cancellation must give back.
#pragma once

#include "OutPatientFixture.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/status/CancellationValues.h"
#include "requests/status/frmCancellation.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <map>

namespace cancellationtest {

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;

inline constexpr auto kVisit = u"26030001B";
inline constexpr auto kAdmission = u"2603000005";
inline const QString kDone = u"Record Successfully Cancelled."_s;

// What a cancellation must give back: the standing charges by bill, department
// and item, the stock card's quantities and amounts by item, what each fund
// allocation has used, and the open requests by patient. Zero sums are left
// out, so a figure no save touched and one put back to nothing read alike.
inline std::map<QString, qint64> figures(db::Connection &c)
{
    std::map<QString, qint64> out;
    const auto add = [&](const QString &key, const db::Value &v) {
        const auto amount = ris::Currency::fromText(v.toText());
        out[key] += amount ? amount->units() : 0;
    };
    for (const QString &table : {u"billing.tbBillOPDailyOut"_s, u"billing.tbBillDailyBill"_s}) {
        for (const db::Row &r : c.select(u"SELECT RevenueID, ItemID, Amount FROM "_s + table
                                         + u" WHERE COALESCE(RecordStatus, '') <> 'C'"_s)) {
            add(table + u'|' + r[u"RevenueID"_s].toText() + u'|' + r[u"ItemID"_s].toText(),
                r[u"Amount"_s]);
        }
    }
    for (const db::Row &r :
         c.select(u"SELECT ItemID, Quantity, Amount FROM inventory.tbInvStockCard"_s)) {
        add(u"stock quantity|"_s + r[u"ItemID"_s].toText(), r[u"Quantity"_s]);
        add(u"stock amount|"_s + r[u"ItemID"_s].toText(), r[u"Amount"_s]);
    }
    for (const db::Row &r :
         c.select(u"SELECT ItemID, LocationID, OnHand FROM inventory.tbinvent"_s)) {
        add(u"on hand|"_s + r[u"ItemID"_s].toText() + u'|' + r[u"LocationID"_s].toText(),
            r[u"OnHand"_s]);
    }
    for (const db::Row &r :
         c.select(u"SELECT AllocationID, UtilizedFund FROM billing.tbPDAFAllocation"_s)) {
        add(u"fund used|"_s + r[u"AllocationID"_s].toText(), r[u"UtilizedFund"_s]);
    }
    for (const db::Row &r : c.select(u"SELECT HospNum FROM radiology.tbRadiologyRequests"
                                     u" WHERE COALESCE(swfin, '') <> 'C'"_s)) {
        out[u"open requests|"_s + r[u"HospNum"_s].toText()] += 1;
    }
    std::erase_if(out, [](const auto &entry) { return entry.second == 0; });
    return out;
}

class CancellationFixture : public outpatienttest::OutPatientTest
{
protected:
    void SetUp() override
    {
        OutPatientTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
        forms::registerWindow(u"frmCancellation"_s,
                              [] { return std::make_unique<frmCancellation>(); });
        const auto reg = db().first(
            u"SELECT HospNum, AccountNum FROM patient_data.tbOutPatient WHERE IDNum = ?"_s,
            {QString::fromUtf16(kVisit)});
        ASSERT_TRUE(reg.has_value());
        m_hospNum = (*reg)[u"HospNum"_s].toText();
        m_account = (*reg)[u"AccountNum"_s].toText();
        // The visit's company account holds a fund for the section.
        db().execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
                     u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                     u" VALUES (?, ?, 'CO-1', 'XR', '1', '50000', '0')"_s,
                     {m_hospNum, m_account});
        gItemReader = true;
        gItemPF = true;
    }
    void TearDown() override
    {
        frmCancellation::setFaultInjector({});
        if (!IsSkipped()) {
            forms::unregisterWindow(u"frmInPatient"_s);
            forms::unregisterWindow(u"frmCancellation"_s);
        }
        OutPatientTest::TearDown();
    }

    // An out-patient slip: CHEST PA with a reader's fee and its build supply, a
    // radiologist's fee line, and three films from stock.
    QString saveOutPatientSlip()
    {
        return saveLines({examLine(u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s, u"150"_s),
                          {{col::Department, u"RD"_s},
                           {col::Code, u"D2001"_s},
                           {col::Exam, u"PROF. FEE"_s},
                           {col::Quantity, u"1"_s},
                           {col::Amount, u"500"_s}},
                          {{col::Department, u"XS"_s},
                           {col::Code, u"FLM1417"_s},
                           {col::Exam, u"X-RAY FILM 14X17"_s},
                           {col::Quantity, u"3"_s},
                           {col::Amount, u"255"_s},
                           {col::LocationID, u"LXR"_s},
                           {col::InventoryCode, u"CS"_s}}});
    }

    // One exam of a section, with Dr. Garcia's reader's fee when one is given.
    static QList<std::pair<int, QString>> examLine(const QString &department,
                                                   const QString &code,
                                                   const QString &exam,
                                                   const QString &amount,
                                                   const QString &readerFee = {})
    {
        QList<std::pair<int, QString>> line{{col::Department, department},
                                            {col::Code, code},
                                            {col::Exam, exam},
                                            {col::Quantity, u"1"_s},
                                            {col::Amount, amount}};
        if (!readerFee.isEmpty()) {
            line << std::pair{int(col::Reader), u"D1001"_s}
                 << std::pair{int(col::ReaderFee), readerFee};
        }
        return line;
    }

    // An in-patient slip: CHEST PA with the reader's and the professional fee
    // and its build supply, a radiologist's fee line, and two films from stock.
    QString saveInPatientSlip()
    {
        auto made = forms::createWindow(u"frmInPatient"_s);
        std::unique_ptr<frmInPatient> w(static_cast<frmInPatient *>(made.release()));
        w->load();
        w->txtAdmNo->setText(QString::fromUtf16(kAdmission));
        w->txtHospNo->setText(u"100007"_s);
        w->txtRoomNo->setText(u"101"_s);
        w->txtDoctorID->setText(u"D2002"_s);
        w->txtDoctor->setText(u"Cruz, Ana"_s);
        auto &g = *w->grdTable;
        g.setRows(5);
        setLines(g,
                 {{{col::Department, u"XR"_s},
                   {col::Code, u"XR001"_s},
                   {col::Exam, u"CHEST PA"_s},
                   {col::Quantity, u"1"_s},
                   {col::Amount, u"450.00"_s},
                   {col::Reader, u"D1001"_s},
                   {col::ReaderFee, u"90.00"_s},
                   {col::PF, u"D1002"_s},
                   {col::PFFee, u"112.00"_s}},
                  {{col::Department, u"RD"_s},
                   {col::Code, u"D2001"_s},
                   {col::Exam, u"DR. Garcia, Jose"_s},
                   {col::Quantity, u"1"_s},
                   {col::Amount, u"500.00"_s}},
                  {{col::Department, u"XS"_s},
                   {col::Code, u"FLM1014"_s},
                   {col::Exam, u"X-RAY FILM 10X14"_s},
                   {col::Quantity, u"2"_s},
                   {col::Amount, u"132.00"_s},
                   {col::LocationID, u"LXR"_s},
                   {col::InventoryCode, u"INV-XS"_s}}});
        w->LoadBuildSupplies(u"XR001"_s, u"XR"_s, u"1"_s);
        QString slip;
        PromptScript none;
        EXPECT_TRUE(w->SaveCharges(slip));
        w->unload();
        return slip;
    }

    static void setLines(forms::FlexGrid &g, const QList<QList<std::pair<int, QString>>> &lines)
    {
        for (int i = 0; i < lines.size(); ++i) {
            for (const auto &[c, text] : lines[i]) {
                g.setTextMatrix(i + 1, c, text);
            }
            g.setTextMatrix(i + 1, col::Routine, u"Routine"_s);
        }
    }

    // The window as the main window opens it for the slip, loaded.
    std::unique_ptr<frmCancellation> openCancellation(const QString &slip)
    {
        gCancelRefNum = slip;
        auto made = forms::createWindow(u"frmCancellation"_s);
        std::unique_ptr<frmCancellation> w(static_cast<frmCancellation *>(made.release()));
        forms::setInput(*w, u"RequestNum"_s, u"X-PICKED"_s);
        forms::setInput(*w, u"chargeslip"_s, slip);
        w->load();
        return w;
    }

    int count(const QString &sql, const QVariantList &args)
    {
        return int(db().scalar(sql, args).toInt());
    }

    // The request numbers of the slip still open.
    QStringList openRequests(const QString &slip)
    {
        QStringList open;
        for (const db::Row &r : db().select(u"SELECT RequestNum FROM radiology.tbRadiologyRequests"
                                            u" WHERE RefNum = ? AND COALESCE(swfin, '') <> 'C'"
                                            u" ORDER BY RequestNum"_s,
                                            {slip})) {
            open << r[u"RequestNum"_s].toText();
        }
        return open;
    }

    // An out-patient slip of the typed lines, saved as Save does (with unified
    // sections each line under its own section); with an O.R. number, a cash
    // slip under that number.
    QString saveLines(const QList<QList<std::pair<int, QString>>> &lines,
                      const QString &orNumber = {})
    {
        auto w = open(QString::fromUtf16(kVisit));
        w->txtORNo->setText(orNumber);
        w->txtHospNo->setText(m_hospNum);
        w->txtAccountNum->setText(m_account);
        w->txtSname->setText(u"Reyes"_s);
        w->txtFname->setText(u"Maria"_s);
        w->txtDoctorID->setText(u"D2001"_s);
        w->txtDoctor->setText(u"Garcia, Jose"_s);
        w->grdTable->setRows(int(lines.size()) + 2);
        setLines(*w->grdTable, lines);
        // Each exam issues its build supplies, as typing it in loads them.
        for (int row = 1; row <= int(lines.size()); ++row) {
            const QString department = w->grdTable->TextMatrix(row, col::Department);
            if (department == u"XR"_s || department == u"CT"_s) {
                w->LoadBuildSupplies(
                    w->grdTable->TextMatrix(row, col::Code), department, QString::number(row));
            }
        }
        QString slip;
        PromptScript none;
        EXPECT_TRUE(chargeentry::runSave([&] { return w->SaveCharges(slip); }));
        w->unload();
        return slip;
    }

    // The arrow key pressed on the lines list, as the clerk moves the highlight.
    static void arrow(frmCancellation &w, Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w.grdExams, &press);
    }

    QString m_hospNum;
    QString m_account;
};

} // namespace cancellationtest

// The late-charge windows on the demo hospital, signed in as the demo
// administrator in the X-ray section: the fixture of their tests, with the
// clerk's keys in the charge grid (a text typed into the entry box and Enter
// or Esc), the grid read back as text, and a window with lines to save.
#pragma once

#include "MainWindowFixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/receivables/ReceivableData.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "requests/receivables/frmReceivableSearch.h"
#include "state/AppDb.h"

#include <QApplication>
#include <QKeyEvent>

namespace receivabletest {

// What a save that went through says.
inline const QString kSaved = QStringLiteral("Requests have been saved.");

class ReceivableTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(QStringLiteral("frmReceivableSearch"),
                              [] { return std::make_unique<frmReceivableSearch>(); });
        startAs(QStringLiteral("9001"));
    }
    void TearDown() override
    {
        forms::unregisterWindow(QStringLiteral("frmReceivableSearch"));
        MainWindowTest::TearDown();
    }

    // The late-charge window of a billed visit, its header filled as the search
    // fills it, shown and activated.
    std::unique_ptr<frmReceivableEntry> open(const QString &idNum)
    {
        auto w = std::make_unique<frmReceivableEntry>();
        w->load();
        w->txtOPDNo->setText(idNum);
        w->txtAdmNo->setText(idNum);
        showActive(*w);
        return w;
    }
    // A paid, unserved X-ray assessment line of the patient under the receipt.
    void paidLine(const QString &receipt, const QString &item, const QString &hospNum)
    {
        db().execute(QStringLiteral("INSERT INTO billing.tbCashAssessment (RefNum, ORNumber,"
                                    " ItemID, SectionID, RevenueID, HospNum, Quantity, Amount,"
                                    " TransDate) VALUES (?, ?, ?, 'XR', 'XR', ?, 1, 450, ?)"),
                     {QString(QStringLiteral("A-") + receipt),
                      receipt,
                      item,
                      hospNum,
                      db().serverDateTime()});
    }
    // A mark-up column of the section's set-up row.
    void setSetup(const QString &section, const QString &column, const QString &value)
    {
        db().execute(QStringLiteral("UPDATE radiology.tbRadioSetup SET ") + column
                         + QStringLiteral(" = ? WHERE Department = ?"),
                     {value, section});
    }

    static void setLine(frmReceivableEntry &w, int row, const QList<std::pair<int, QString>> &cells)
    {
        if (w.grdTable->Rows() <= row) {
            w.grdTable->setRows(row + 1);
        }
        for (const auto &[c, text] : cells) {
            w.grdTable->setTextMatrix(row, c, text);
        }
    }
    // The window of the admission (its header from the admission) or of the
    // visit (its header as the search fills it, with a doctor picked): a
    // chest film with one film of size 5, a radiologist's fee and two films
    // from the X-ray supplies.
    std::unique_ptr<frmReceivableEntry> openWithLines(const QString &idNum)
    {
        auto w = open(idNum);
        if (!receivables::isInPatientNumber(idNum)) {
            w->txtHospNo->setText(QStringLiteral("100002"));
            w->txtSname->setText(QStringLiteral("Reyes"));
            w->txtRoomNo->setText(QStringLiteral("OPD"));
            w->txtDoctorID->setText(QStringLiteral("D2002"));
            w->txtDoctor->setText(QStringLiteral("Cruz, Ana"));
        }
        w->frmAddInfo->txtMedia->setText(QStringLiteral("contrast"));
        setLine(*w,
                1,
                {{chargeentry::col::Department, QStringLiteral("XR")},
                 {chargeentry::col::Code, QStringLiteral("XR001")},
                 {chargeentry::col::Exam, QStringLiteral("CHEST PA")},
                 {chargeentry::col::Price, QStringLiteral("450.00")},
                 {chargeentry::col::Quantity, QStringLiteral("1")},
                 {chargeentry::col::Amount, QStringLiteral("450.00")},
                 {chargeentry::col::Classification, QStringLiteral("A")},
                 {chargeentry::col::FirstFilm + 4, QStringLiteral("1")}});
        setLine(*w,
                2,
                {{chargeentry::col::Department, QStringLiteral("RD")},
                 {chargeentry::col::Code, QStringLiteral("D2001")},
                 {chargeentry::col::Exam, QStringLiteral("PROF. FEE: DR. Garcia, Jose")},
                 {chargeentry::col::Price, QStringLiteral("500.00")},
                 {chargeentry::col::Quantity, QStringLiteral("1")},
                 {chargeentry::col::Amount, QStringLiteral("500.00")}});
        setLine(*w,
                3,
                {{chargeentry::col::Department, QStringLiteral("XS")},
                 {chargeentry::col::Code, QStringLiteral("FLM1417")},
                 {chargeentry::col::Exam, QStringLiteral("X-RAY FILM 14X17")},
                 {chargeentry::col::Price, QStringLiteral("85.00")},
                 {chargeentry::col::Quantity, QStringLiteral("2")},
                 {chargeentry::col::Amount, QStringLiteral("170.00")},
                 {chargeentry::col::LocationID, QStringLiteral("LXR")},
                 {chargeentry::col::InventoryCode, QStringLiteral("CS")}});
        return w;
    }
    static void showActive(forms::Form &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activate();
    }
    static void key(QWidget *target, int qtKey, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
    }
    static void enter(frmReceivableEntry &w)
    {
        key(w.txtEntry, Qt::Key_Return, QStringLiteral("\r"));
    }
    static void escape(frmReceivableEntry &w)
    {
        key(w.txtEntry, Qt::Key_Escape, QStringLiteral("\x1b"));
    }
    // Types the text over the cell under the entry box, then Enter.
    static void type(frmReceivableEntry &w, const QString &text)
    {
        ASSERT_TRUE(w.txtEntry->isVisible()) << "no entry box at column " << w.grdTable->Col();
        w.txtEntry->setText(text);
        enter(w);
    }
    static void go(frmReceivableEntry &w, int row, int col)
    {
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(col);
        w.grdTable_EnterCell();
    }
    static std::pair<int, int> at(const frmReceivableEntry &w)
    {
        return {w.grdTable->Row(), w.grdTable->Col()};
    }
    static QStringList line(frmReceivableEntry &w, int row, std::initializer_list<int> columns)
    {
        QStringList out;
        for (const int c : columns) {
            out << w.grdTable->TextMatrix(row, c);
        }
        return out;
    }
};

} // namespace receivabletest

// The four charge windows opened on the demo hospital as the walk's clerk finds
// them: each on its patient, header filled, shown and active, the cursor in the
// first line; and the code search answered by picking what was typed. A test
// makes its dayofwork::Desk first (the look-ups' pick lists show through it).
#pragma once

#include "DayOfWork.h"
#include "data/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/cash/frmAssess.h"
#include "requests/chargeentry/CellEntry.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "support/AccountCheck.h"

#include <QGroupBox>
#include <QMouseEvent>

#include <gtest/gtest.h>
#include <memory>

namespace chargewindows {

// A visit of the demo's out-patient 100002.
inline std::unique_ptr<frmOutPatient> outPatient()
{
    auto w = std::make_unique<frmOutPatient>();
    forms::setInput(*w, QStringLiteral("NursingRequest"), false);
    forms::setInput(*w, QStringLiteral("IdNum"), QStringLiteral("26030001B"));
    w->load();
    w->txtOPDNo->setText(QStringLiteral("26030001B"));
    w->txtHospNo->setText(QStringLiteral("100002"));
    w->txtSname->setText(QStringLiteral("Mendoza"));
    w->txtFname->setText(QStringLiteral("Liza"));
    w->txtDoctorID->setText(QStringLiteral("D2001"));
    w->txtDoctor->setText(QStringLiteral("Garcia, Jose"));
    w->txtReason->setText(QStringLiteral("Cough"));
    dayofwork::showActive(*w);
    return w;
}

// An admission in a class-A room.
inline std::unique_ptr<frmInPatient> inPatient()
{
    auto w = std::make_unique<frmInPatient>();
    w->txtAdmNo->setText(QStringLiteral("2603000005"));
    w->txtHospNo->setText(QStringLiteral("100007"));
    w->txtSname->setText(QStringLiteral("Santos"));
    w->txtFname->setText(QStringLiteral("Ramon"));
    w->load();
    w->txtAdmNo->setText(QStringLiteral("2603000005"));
    w->txtHospNo->setText(QStringLiteral("100007"));
    w->txtRoomNo->setText(QStringLiteral("101"));
    w->txtDoctorID->setText(QStringLiteral("D2002"));
    w->txtDoctor->setText(QStringLiteral("Lim, Anna"));
    w->txtReason->setText(QStringLiteral("Cough"));
    dayofwork::showActive(*w);
    return w;
}

// A cash assessment of the out-patient 100002.
inline std::unique_ptr<frmAssess> assessment()
{
    auto w = std::make_unique<frmAssess>();
    w->load();
    dayofwork::showActive(*w);
    w->optReg->setValue(true);
    w->txtSname->setText(QStringLiteral("Mendoza"));
    w->txtFname->setText(QStringLiteral("Liza"));
    w->txtHospNum->setText(QStringLiteral("100002"));
    w->txtIDNum->setText(QStringLiteral("26030001B"));
    w->txtDoctorID->setText(QStringLiteral("D2001"));
    w->txtDoctor->setText(QStringLiteral("DR. Garcia,Jose Luna"));
    w->txtReason->setText(QStringLiteral("Cough"));
    // The charges open to the keys, as the patient's look-up leaves them.
    w->fraExams->setEnabled(true);
    return w;
}

// Late charges on a billed out-patient account.
inline std::unique_ptr<frmReceivableEntry> lateCharge()
{
    auto w = std::make_unique<frmReceivableEntry>();
    w->load();
    w->txtOPDNo->setText(QStringLiteral("26020005B"));
    w->txtAdmNo->setText(QStringLiteral("26020005B"));
    w->txtHospNo->setText(QStringLiteral("100002"));
    w->txtSname->setText(QStringLiteral("Mendoza"));
    w->txtRoomNo->setText(QStringLiteral("OPD"));
    w->txtDoctorID->setText(QStringLiteral("D2002"));
    w->txtDoctor->setText(QStringLiteral("Lim, Anna"));
    w->txtReason->setText(QStringLiteral("Cough"));
    dayofwork::showActive(*w);
    return w;
}

// The code search lists the matches of what was typed: the clerk selects it.
inline void pick(frmSearch &s)
{
    const QString typed = s.txtSearchStr->text().trimmed();
    for (int r = 1; r < s.grdDispWindow->Rows(); ++r) {
        for (int c = 0; c < s.grdDispWindow->Cols(); ++c) {
            if (s.grdDispWindow->TextMatrix(r, c).trimmed() == typed) {
                s.grdDispWindow->setRow(r);
                s.cmdSelect_Click();
                return;
            }
        }
    }
    ADD_FAILURE() << "no " << typed.toStdString() << " in the search list";
    s.unload();
}

// What the books hold charged to an account, with every cash assessment, in
// ten-thousandths.
inline qint64 chargedUnits(db::Connection &c, const QString &account)
{
    return accountcheck::billedUnits(c, account)
           + c.scalar(QStringLiteral("SELECT COALESCE(SUM(CAST(ROUND(Amount * 10000) AS BIGINT)),"
                                     " 0) FROM billing.tbCashAssessment"))
                 .toInt();
}

// A key pressed in a control, as the keyboard sends it.
inline void pressKey(QWidget *target, int qtKey)
{
    const QString text = qtKey == Qt::Key_Return   ? QStringLiteral("\r")
                         : qtKey == Qt::Key_Escape ? QStringLiteral("\x1b")
                         : qtKey == Qt::Key_Tab    ? QStringLiteral("\t")
                                                   : QString();
    dayofwork::key(target, qtKey, text);
}

// Keys typed over what the entry box shows, without Enter.
template <class W> void typeKeys(W &w, const QString &text)
{
    ASSERT_TRUE(w.txtEntry->isVisible()) << "no entry box at column " << w.grdTable->Col();
    w.txtEntry->selectAll();
    for (const QChar c : text) {
        dayofwork::key(w.txtEntry, c.unicode(), QString(c));
    }
}

// The cursor put on a cell, as the window's own moves put it.
template <class W> void goTo(W &w, int row, int column)
{
    w.grdTable_LeaveCell();
    w.grdTable->setRow(row);
    w.grdTable->setCol(column);
    w.grdTable_EnterCell();
}

// A click of the mouse on a cell of the grid.
template <class W> void clickCell(W &w, int row, int column)
{
    forms::FlexGrid &g = *w.grdTable;
    const QModelIndex at = g.model()->index(row, column);
    static_cast<QAbstractItemView &>(g).scrollTo(at);
    const QPointF point = g.visualRect(at).center();
    const QPointF global = g.viewport()->mapToGlobal(point);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type,
                      point,
                      global,
                      Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(g.viewport(), &e);
    }
}

// The type box's choice made, not yet confirmed.
template <class W> void chooseType(W &w, const QString &type)
{
    if constexpr (requires { w.cmbType; }) {
        ASSERT_TRUE(w.cmbType->isVisible()) << "no type box at column " << w.grdTable->Col();
        w.cmbType->setText(type);
    }
}

// Whether the open cell holds typing it does not show.
template <class W> bool unsettled(W &w)
{
    return w.cells().unsettled();
}

// A doctor's fee line: "RD", the doctor's code, and the cursor on Price.
template <class W> bool typeFeeLine(W &w, int row)
{
    if (w.grdTable->Rows() <= row) {
        w.grdTable->setRows(row + 1);
    }
    goTo(w, row, chargeentry::col::Department);
    const auto typeAndEnter = [&](const QString &text) {
        w.txtEntry->setText(text);
        pressKey(w.txtEntry, Qt::Key_Return);
    };
    if (w.grdTable->Col() == chargeentry::col::Department) {
        typeAndEnter(QStringLiteral("RD"));
    } else {
        // The assessment fills the department itself: the clerk types over it.
        w.grdTable->setTextMatrix(row, chargeentry::col::Department, QStringLiteral("RD"));
        goTo(w, row, chargeentry::col::Code);
    }
    if (w.grdTable->Col() != chargeentry::col::Code) {
        return false;
    }
    typeAndEnter(QStringLiteral("D2001"));
    return w.grdTable->Row() == row && w.grdTable->Col() == chargeentry::col::Price;
}

} // namespace chargewindows

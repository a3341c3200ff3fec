// The four charge windows opened on the demo hospital as the walk's clerk finds
// them: each on its patient, header filled, shown and active, the cursor in the
// first line; and the code search answered by picking what was typed. A test
// makes its dayofwork::Desk first (the look-ups' pick lists show through it).
#pragma once

#include "DayOfWork.h"
#include "data/frmSearch.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/cash/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivables/frmReceivableEntry.h"

#include <QGroupBox>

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

} // namespace chargewindows

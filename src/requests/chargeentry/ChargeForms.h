// The forms a charge window prints after its save: the request form with the
// patient's photo, the charge slip, and the cost-centre slip the clerk views
// before printing it. Each charge window says when a form prints and how it is
// shown; the templates, their values and the right to print a request form
// are these, for every window.
#pragma once

#include "platform/forms/Controls.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace chargeentry {

// The request form may print: the user holds the right to print request forms
// and the section or the request asks for one.
bool mayPrintRequestForm(bool asked);

// The templates, as the report runner takes them.
QString requestFormTemplate();
QString chargeSlipTemplate();

// The eight values of the request form in its order: the slip number, the
// section, the hospital's name, address and title, the issuing employee's name
// (as the window gives it), the hospital number as typed, and an empty remark.
QVariantList requestFormValues(const QString &slip, const QString &issuer, const QString &hospNum);
// The seven values of the charge slip in its order: the slip number, the visit
// (trimmed), the section, the hospital's address and name, the issuing
// employee's name and "0" (not a reprint).
QVariantList chargeSlipValues(const QString &slip, const QString &visit);

// Loads the request form into the program's report and, where the hospital
// prints the patient's photo on it, fills its photo with the hospital number.
// False when the template could not be loaded (the runner has said why).
bool loadRequestForm(const QString &slip, const QString &issuer, const QString &hospNum);
// The same with the form's values as the window gives them (a window may pass
// fewer than the eight; the rest stay empty).
bool loadRequestFormValues(const QVariantList &values, const QString &hospNum);
// Loads the charge slip; false as loadRequestForm.
bool loadChargeSlip(const QString &slip, const QString &visit);
// Shows the loaded form in the report window, or prints one copy of it at once.
void showLoadedForm(bool printAtOnce);

// What the cost-centre slip shows of the patient and the request, as the
// window's boxes hold them.
struct CostCentreSlip
{
    QString slip;
    QString lastName, firstName, middleName;
    QString visit; // the admission or out-patient number
    QString hospNum;
    QString room;
    QString doctor;
    QString age;
    // The employee code of the nurse who requested it; her name once found.
    QString requestingNurse;
    bool wardRequest = false;
};

// The requesting nurse's name ("Last, First Middle"), or the code as given when
// no employee has it; empty for no code.
QString nurseName(const QString &employeeCode);
// The patient's account ("number - company"), or the trimmed hospital number
// when the visit has none.
QString accountOrHospitalNumber(const QString &visit, const QString &hospNum);

// The cost-centre slip's values by the name of the template's parameter fields,
// with the account the slip names; the charge date is the server's.
QVariantMap costCentreValues(const CostCentreSlip &s, const QString &account);

// The cost-centre slip of a charge window's boxes (its patient's names, hospital
// number, room, doctor and age, its requesting nurse and ward-request mode) for
// the visit the window names.
template <class Window>
CostCentreSlip costCentreSlipOf(const Window &w, const QString &slip, const QString &visit)
{
    CostCentreSlip s;
    s.slip = slip;
    s.lastName = w.txtSname->text();
    s.firstName = w.txtFname->text();
    s.middleName = w.txtMname->text();
    s.visit = visit;
    s.hospNum = w.txtHospNo->text();
    s.room = w.txtRoomNo->text();
    s.doctor = w.txtDoctor->text();
    s.age = w.txtAge->text();
    s.requestingNurse = w.RequestingNurse;
    s.wardRequest = w.NursingRequest;
    return s;
}

// Opens the cost-centre slip (always the program's own template, never a
// customised one), fills its parameters by name and shows it in a modal report
// window captioned "Charge Slip " and the slip number. The nurse's code in s is
// replaced by her name; gives the account the slip named. A template that cannot
// be opened or filled throws.
QString showCostCentreSlip(CostCentreSlip &s);

} // namespace chargeentry

// What the pending ward-requests board hands a charge window for one ward
// request: the patient's header as the board's list shows it, with dates
// already as "MM/dd/yyyy". The board opens the window by name and passes this
// record to the window's TakeWardRequest, which fills its header from it.
#pragma once

#include <QMetaType>
#include <QString>

namespace chargeentry {

struct WardHandOff
{
    QString hospNum;
    QString idNum;
    QString lastName, firstName, middleName;
    QString itemID;
    QString roomID;
    QString admDate; // in-patients only
    QString birthDate;
    QString age;
    QString houseStreet, barangay, town;
    QString sexCode;   // "M" male, anything else female
    QString civilCode; // "0" child to "5" divorced
    QString doctorID, doctorName;
    QString remarks;
    QString requestingNurse; // the nurse's employee code
    QString roomClassID;     // in-patients only
};

} // namespace chargeentry

Q_DECLARE_METATYPE(chargeentry::WardHandOff)

// clsFunction: the operations that windows of several subsystems share: the
// activity trail, the e-mail address check, the result-entry ongoing marker of
// a request, a previous-patient look-up with its picker, a heart-station
// reader's rate, a stock location's inventory type and a cardiology request-item
// save. gFunctions is the program's own instance; a window may make one for a
// call. Apart from the patient fields that GetPatient fills, an instance keeps
// no state between calls.
#pragma once

#include "platform/base/Currency.h"

#include <QString>

#include <memory>

class clsFunction
{
public:
    // ReaderRate: the reader's fee of an exam of the heart station ("HS") for
    // the class, ProfFeeA..E (A outside A..E, 0 without the exam). Any other
    // revenue code has no exam master: throws db::Error.
    ris::Currency
    ReaderRate(const QString &RevenueID, const QString &ExamCode, const QString &RateClass);

    // SaveRequestItems: hands a cardiology request line to the cardiology
    // module's procedure; a failure shows "ERROR : " and its text.
    void SaveRequestItems(const QString &v1,
                          const QString &v2,
                          const QString &v3,
                          const QString &v4,
                          const QString &v5,
                          double v6,
                          double v7,
                          const QString &v8,
                          const QString &v9,
                          const QString &v10,
                          const QString &v11,
                          const QString &v12,
                          const QString &v13);

    // GetPatient: finds one patient of the patient type ("I" in-patients, any
    // other out-patients and walk-ins) among the current section's previous
    // requests by visit or hospital number, and fills the patient fields. When
    // none is found the picker lists them for the text; a pick searches again
    // with the picked visit number (SearchString becomes it). False when the
    // picker is cancelled; the fields then stay as they were.
    bool GetPatient(const QString &PatientType, QString &SearchString);

    // The patient fields: empty until GetPatient or a caller sets them.
    QString HospNum;
    QString AccountNum;
    QString IdNum;
    QString RoomID;
    QString FullName;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString RequestDoctor;
    QString Age;
    // Nothing sets the room class: always empty.
    QString SRoomClass() const { return {}; }

    // The activity trail and the request-activity entries (data/ActivityLog.h).
    void Update_LogFile(const QString &EmployeeID, const QString &Remarks);
    void NewLog_Update_LogFile(const QString &EmployeeCode,
                               const QString &RequestNum,
                               const QString &idNum,
                               const QString &hospNum,
                               const QString &RevenueID,
                               const QString &ItemID,
                               const QString &Remarks);

    // Save_StockPharmaCSRItem: posts one central-supply issue line of the
    // section's request to the stock card through the drug-information
    // component (ModFunc::PostStockPharmaCSRItem); a failure raises to the
    // caller.
    void Save_StockPharmaCSRItem(const QString &hospNum,
                                 const QString &idNum,
                                 const QString &ItemID,
                                 const QString &RefNum,
                                 double Quantity,
                                 double Amount,
                                 const QString &RequestedBy,
                                 const QString &LocationID,
                                 const QString &roomID,
                                 const QString &RequestNum,
                                 const QString &RevenueID);
    // The stock location's inventory type; empty for an unknown location.
    QString Get_InventoryType(const QString &LocationID);

    // The syntax check of the patients' e-mail addresses: something, "@", a
    // domain with a dot that is neither its first nor its last character, no
    // blank, no second "@", no "..", no quote and none of !#$%^&*()=+{}[]|\;:'/?>,<
    static bool ValidEmail(const QString &Email);

    // The ongoing marker of a request in its section's request table. The mark
    // is the signed-in employee's code (gEmployeeCode) or empty: any other tag
    // is written back as empty. The employee's mark is set only on a request
    // nobody else holds, and cleared only where it is the employee's own:
    // another workstation's mark is never overwritten. A section without a row
    // in the section table writes nothing.
    void UpdateRequestAsOngoingResult(const QString &RequestNum,
                                      const QString &hospNum,
                                      const QString &RevenueID,
                                      QString &Tag);
    // UserID when the request's mark is UserID, else "N".
    QString isRequestOngoing(const QString &RequestNum,
                             const QString &hospNum,
                             const QString &RevenueID,
                             const QString &UserID);
};

// The program's shared instance, made on first use and kept for the run.
clsFunction &gFunctions();

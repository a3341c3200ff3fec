// The statements of the pharmacy and central-supply request windows: the
// out-patient registration and cash-basis checks of the patient pick, and the
// request lines written into the wards' log book.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace SupplyRequestData {

// The leading number of a typed text: digits with at most one decimal point
// read from the start; 0 when the text does not begin with a number.
double leadingNumber(const QString &text);
// A number as plain decimal text ("12.5", "3").
QString plainNumber(double value);

// True when the out-patient registration exists and is not revoked ("R",
// blanks around it ignored).
bool CheckOPDStatus(db::Connection &c, const QString &idNum);

// The cash-basis and pharmacy flags of an admission (patient_data.tbPatient2);
// none without a row. A null flag stays unset.
struct AdmissionFlags
{
    std::optional<int> AskCashbasis;
    std::optional<int> OkeyPH;
};
std::optional<AdmissionFlags> admissionFlags(db::Connection &c, const QString &idNum);

// One request line as STATION..Nurse_AppendNurseLogBook takes it.
struct SupplyLine
{
    QString hospNum, idNum, patientType, itemCode;
    double amount = 0, quantity = 0;
    QString dosage, requestKind;
    QDateTime requestedAt;
    QString doctor, actingEmployee, remarks, description, revenueId, itemFlag;
};

// Writes every line in one transaction, then runs beforeCommit (the activity
// trail) inside it: a failure leaves none of them.
void saveLines(db::Connection &c,
               const std::vector<SupplyLine> &lines,
               const std::function<void()> &beforeCommit = {});

} // namespace SupplyRequestData

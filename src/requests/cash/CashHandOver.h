// What the cash lists hand on: the surname searched for a paid line's patient,
// the item codes of a receipt, and the patient header the out-patient window
// takes.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace cash {

// The surname part of a paid line's patient name: the text before the first
// comma when there is one, else before the first blank, else the whole name.
QString surnamePart(const QString &name);

// The item codes of the receipt in row order, each after "|" ("|A|B"; empty
// without one): rows are (receipt number, item code), numbers compared trimmed.
QString receiptItemCodes(const QList<std::pair<QString, QString>> &rows, const QString &orNumber);

// A date of the walk-in master as the out-patient window's birth-date box
// shows it ("mm/dd/yyyy"); text that holds no date stays as it is.
QString birthDateText(const QString &stored);

// The patient header the out-patient window takes from a cash hand-over.
struct CashHeader
{
    QString hospNum, idNum, lastName, firstName, middleName;
    QString roomNo, birthDate, age, sex, civilStatus;
    QString houseStreet, barangay, town;
    QString doctor, doctorID; // in-patients only
};

} // namespace cash

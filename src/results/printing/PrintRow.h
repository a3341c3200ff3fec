// The user's print row: the copy of the result that the report templates and
// the composed page read, written anew before every print.
#pragma once

#include "results/printing/PrintInputs.h"

#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

namespace ResultPrinting {

// The Preview command's row, or the version print's (the first radiologist
// without the site variant, the selected version, never the case number), or
// the verification's: Verify & Print's (the site variant, always the case
// number) and Direct Print/Verify's (no site variant, never the case number),
// both for the acting employee.
enum class PrintRoad { Preview, Version, VerifyPrint, DirectVerify };

QString civilStatusWord(int index);
QString patientNameText(const ResultWindowValues &v);
QString requestingDoctorText(const ResultWindowValues &v);

// The arguments of spRadio_ResultPrint for the window's values: 28, or 29 with
// the case number (feature 47, Preview road only). Looks up doctors' titles and
// whether the result is verified.
QVariantList printRowArguments(db::Connection &c,
                               const ResultWindowValues &v,
                               const PrintOptions &o,
                               PrintRoad road);

// Replaces the user's print rows of the admission by one for the window's
// values and writes the audit entry, in one transaction.
void writePrintRow(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o, PrintRoad road);

// The verification's print row: replaces the acting employee's rows of the
// admission by one for the window's values, in one transaction. Its audit entry
// is the verification's own.
void writeVerifyPrintRow(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o, PrintRoad road);

// A date and time as the print row is read back: "Jan  5 2024  9:05AM" (19
// characters), the date alone "Jan  5 2024" (11); empty for no date.
QString style100(const QDateTime &at);
QString style100Date(const QDateTime &at);

// The print row read back, every value as text with apostrophes restored.
struct PrintRow
{
    QString resDate, exDate, dateToday, transaDate; // style-100 texts
    QString resultDate;                             // the raw result date ("" for a draft)
    QString birthDate, transplant;
    QString radiologist, radiologist2, radiologist3, verifier;
    QString patientName, age, sex, doctor, roomNo, revenueId, numCase;
    QString interpretation;
};

// The newest print row of the request, hospital number and user; nullopt when
// there is none. Database errors go to the caller.
std::optional<PrintRow> readPrintRow(db::Connection &c,
                                     const QString &requestNum,
                                     const QString &hospNum,
                                     const QString &userId);

} // namespace ResultPrinting

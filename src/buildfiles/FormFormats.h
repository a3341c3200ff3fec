// The result form formats of a section and the format an exam carries: the
// data of the form-format build window.
#pragma once

#include "platform/base/ProgramValues.h"
#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace FormFormats {

struct Format
{
    QString code;
    QString description;
};

// The format the exam carries in the section (RADIOLOGY..SpUltra_FormType); none
// when it carries none. A description that is null reads as empty.
std::optional<Format>
examFormat(db::Connection &c, const QString &examCode, const QString &revenueId);

// Links the exam of the section to the format (RADIOLOGY..spRadio_SaveExamFormFormats).
// Throws db::Error when no format of the section has the code
// (database::sectionFormatCode), or when the section's price list does not hold
// the exam.
void saveLink(db::Connection &c,
              const QString &revenueId,
              const QString &examCode,
              const QString &formatCode);

// Every format the section may use, active or not (spRadio_SearchFormFormats
// with the selection "0"), for the window's list.
db::Rows sectionFormats(db::Connection &c, const QString &revenueId, const QString &searchText);

// True when a format has this code, trimmed, in any section.
bool formatExists(db::Connection &c, const QString &code);

// Stores a new format of the section (RADIOLOGY..spRadio_BuildExamFormat);
// false when its code, trimmed, was already taken, and then nothing is stored.
bool addFormat(db::Connection &c,
               const QString &code,
               const QString &description,
               const QString &revenueId,
               bool active);

// Sets the description and the active flag of the format with this code in
// every section that holds it, in one statement; the number of rows changed.
int updateFormat(db::Connection &c, const QString &code, const QString &description, bool active);

} // namespace FormFormats

// gFormFormatExamCode, gFormFormatExamName: the exam the form-format window's
// exam search returned last; kept from one opening of the window to the next
// for the whole run of the program.
#define RIS_FORM_FORMAT_VALUES(X)                                                                 \
    X(QString, gFormFormatExamCode, )                                                              \
    X(QString, gFormFormatExamName, )
RIS_DECLARE_PROGRAM_VALUES(RIS_FORM_FORMAT_VALUES)

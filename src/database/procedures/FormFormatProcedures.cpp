#include "database/procedures/FormFormatProcedures.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

const QString kSaveLink = u"RADIOLOGY..spRadio_SaveExamFormFormats"_s;
const QString kBuildFormat = u"RADIOLOGY..spRadio_BuildExamFormat"_s;

// RADIOLOGY..SpUltra_FormType (exam code, section's revenue code): the format
// the exam carries in the section's price list: FORMTYPE and the format's
// FormDescription (null when the code names no stored format). No row when the
// exam is not in the price list or carries no format.
db::Rows examFormType(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT l.FORMTYPE AS FORMTYPE, f.FormDescription AS FormDescription"
                    u" FROM radiology.tbBillExamListing l"
                    u" LEFT JOIN radiology.tbRadioFormFormats f ON f.FormType = TRIM(l.FORMTYPE)"
                    u" WHERE l.RevenueID = ? AND l.ItemID = ?"
                    u" AND TRIM(COALESCE(l.FORMTYPE, '')) <> ''"_s,
                    {a[1].toText().trimmed(), a[0].toText().trimmed()});
}

// RADIOLOGY..spRadio_SaveExamFormFormats (section's revenue code, exam code,
// format code): writes the format's code as stored into the format column of
// the exam's price-list row in the section, which the worklist reads to choose
// how the exam's result is entered; an empty code removes the link. Refused
// when no format the section may use has the code, and when the section's
// price list does not hold the exam, so a link is never reported saved when
// nothing was written, nor saved to a format that is not there.
db::Rows saveExamFormFormats(db::Connection &c, const db::Args &a)
{
    const QString revenueId = a[0].toText().trimmed();
    QString format = a[2].toText().trimmed();
    if (!format.isEmpty()) {
        const auto stored = sectionFormatCode(c, revenueId, format);
        if (!stored) {
            throw db::Error(ris::kErrRaised, kSaveLink, notASectionFormat(format));
        }
        format = *stored;
    }
    const int changed = c.execute(u"UPDATE radiology.tbBillExamListing SET FORMTYPE = ?"
                                  u" WHERE RevenueID = ? AND ItemID = ?"_s,
                                  {format, revenueId, a[1].toText().trimmed()});
    if (changed == 0) {
        throw db::Error(ris::kErrRaised,
                        kSaveLink,
                        u"The section's price list does not hold this exam."_s);
    }
    return {};
}

// RADIOLOGY..spRadio_BuildExamFormat (format code, description, section's
// revenue code, active "1" or "0"): stores a new format of the section, its
// code trimmed. The code is unique over all sections: when it is taken (by
// another workstation a moment before, say) nothing is stored and no row comes
// back; otherwise one row with the stored FormType.
db::Rows buildExamFormat(db::Connection &c, const db::Args &a)
{
    const QString code = a[0].toText().trimmed();
    if (code.isEmpty()) {
        throw db::Error(ris::kErrRaised, kBuildFormat, u"A format is stored with a code."_s);
    }
    const int stored = c.execute(u"INSERT INTO radiology.tbRadioFormFormats"
                                 u" (FormType, FormDescription, Active, RevenueID)"
                                 u" VALUES (?, ?, ?, ?) ON CONFLICT (FormType) DO NOTHING"_s,
                                 {code,
                                  a[1].toText(),
                                  a[3].toText().trimmed() == u"1"_s ? u"1"_s : u"0"_s,
                                  a[2].toText().trimmed()});
    if (stored == 0) {
        return {};
    }
    return db::RowsBuilder({u"FormType"_s}).add({code}).rows();
}

} // namespace

// A format whose code differs from the typed one only by case is taken when
// no format has the typed code exactly, as the server compared codes.
std::optional<QString>
sectionFormatCode(db::Connection &c, const QString &revenueId, const QString &typed)
{
    const QString code = typed.trimmed();
    if (code.isEmpty()) {
        return std::nullopt;
    }
    const auto row = c.first(u"SELECT FormType FROM radiology.tbRadioFormFormats"
                             u" WHERE UPPER(FormType) = UPPER(?)"
                             u" AND (RevenueID = ? OR RevenueID IS NULL)"
                             u" ORDER BY CASE WHEN FormType = ? THEN 0 ELSE 1 END, FormType"
                             u" LIMIT 1"_s,
                             {code, revenueId.trimmed(), code});
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"FormType"_s].toText();
}

QString notASectionFormat(const QString &typed)
{
    return u"No result form format of this section has the code \""_s + typed.trimmed() + u"\"."_s;
}

void registerFormFormatProcedures(db::ProcedureRegistry &registry)
{
    const auto text = [](const char16_t *name) { return db::textParam(QString::fromUtf16(name)); };
    registry.add(u"RADIOLOGY..SpUltra_FormType"_s,
                 {text(u"@ExamCode"), text(u"@RevenueID")},
                 examFormType);
    registry.add(kSaveLink,
                 {text(u"@RevenueID"), text(u"@ExamCode"), text(u"@FormatID")},
                 saveExamFormFormats);
    registry.add(kBuildFormat,
                 {text(u"@FormatID"), text(u"@Description"), text(u"@RevenueID"), text(u"@Active")},
                 buildExamFormat);
}

} // namespace database

/*
 * Turns the window's values into the argument list of the print-row procedure, replaces the user's
 * row in a transaction, and reads the row back as display text. Both writers take their arguments
 * from printRowArguments, where the road chooses the first radiologist's text, the employee code
 * and the optional case number. Deletion and lookup both filter on the user code, so a reader must
 * pass the code the row was written for.
 */
#include "results/printing/PrintRow.h"

#include "data/DoctorLookups.h"
#include "data/ReleaseFlag.h"
#include "database/RtfValues.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace ResultPrinting {

namespace {

// Swaps apostrophes for backquotes; readPrintRow undoes it through fromStored. The text is taken
// by value because replace edits in place, and the window's own value must stay as typed.
QString toStored(QString text)
{
    return text.replace(u'\'', u'`');
}

// "name, title" of a reading radiologist; empty when the name box is empty
// (tested untrimmed, so a box of blanks still gives a line).
QString furtherRadiologistLine(db::Connection &c, const QString &name, const QString &id)
{
    if (name.isEmpty()) {
        return {};
    }
    return name.trimmed() + u", "_s + ModFunc::GetDoctorTitle(c, id);
}

// Drops the time from a readable date; text that cannot be read as a date is passed on unchanged,
// blanks included.
QString requestDateText(const QString &text)
{
    const auto at = reporting::readDateTime(text.trimmed());
    return at ? at->toString(u"MM/dd/yyyy"_s) : text;
}

} // namespace

QString civilStatusWord(int index)
{
    static const char16_t *const words[] = {u"CHILD", u"SINGLE", u"MARRIED", u"WIDOW/ER", u"SEPARATED", u"DIVORCED"};
    // The limit 6 is the length of the table above, so a new word needs both changed. Index -1, no
    // option set, gives an empty text.
    if (index < 0 || index >= 6) {
        return {};
    }
    return QString::fromUtf16(words[index]);
}

QString patientNameText(const ResultWindowValues &v)
{
    return v.lastName.trimmed() + u", "_s + v.firstName.trimmed() + u' ' + v.middleName.trimmed();
}

// Only the test trims: a box of blanks gives an empty text, but a name's own trailing blanks stay
// in front of the suffix.
QString requestingDoctorText(const ResultWindowValues &v)
{
    return v.doctor.trimmed().isEmpty() ? QString() : v.doctor + u", M.D."_s;
}

QVariantList printRowArguments(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o, PrintRoad road)
{
    QString firstRadiologist;
    const bool verifying = road == PrintRoad::VerifyPrint || road == PrintRoad::DirectVerify;
    // At BAXU these two roads send the specialization instead of "name, title". Unlike the further
    // radiologists, an empty first name still gives the comma and the title.
    if ((road == PrintRoad::Preview || road == PrintRoad::VerifyPrint) && o.siteCode == u"BAXU"_s) {
        firstRadiologist = ModFunc::GetDoctorSpecialization(c, v.radioId[0]);
    } else {
        firstRadiologist = v.radio[0].trimmed() + u", "_s + ModFunc::GetDoctorTitle(c, v.radioId[0]);
    }
    const bool verified = StoredProcs::IsResultVerified(c, v.transNo.trimmed(), v.gType);
    // The procedure takes these by position, so inserting or moving one shifts the meaning of
    // those after it. The first radiologist's id is sent only for a verified result.
    QVariantList args{
        patientNameText(v),
        v.hospNo.trimmed(),
        requestingDoctorText(v),
        v.test.trimmed(),
        civilStatusWord(v.civilStatus),
        v.age,
        v.male ? u"MALE"_s : u"FEMALE"_s,
        v.admNo,
        v.transNo,
        v.roomNo,
        v.examDate.isValid() ? v.examDate.toString(u"MM/dd/yyyy HH:mm:ss"_s) : QString(),
        toStored(v.interpretationRtf),
        firstRadiologist,
        toStored(v.address.left(60)),
        v.telNum.trimmed(),
        v.fileNo,
        v.controlNum,
        verifying ? o.actingEmployee : o.employeeCode,
        furtherRadiologistLine(c, v.radio[1], v.radioId[1]),
        u"Remarks"_s,
        road == PrintRoad::Version ? v.selectedVersion : QString(),
        verified ? v.radioId[0].trimmed() : QString(),
        furtherRadiologistLine(c, v.radio[2], v.radioId[2]),
        furtherRadiologistLine(c, v.radio[3], v.radioId[3]),
        v.revenueId,
        requestDateText(v.transDate),
        v.interpretationEquipment,
        u"0|0|0|0|0|0|0"_s,
    };
    // Appended last, as the 29th, so the 28 fixed arguments keep their places.
    if ((road == PrintRoad::Preview && o.mssClassification) || road == PrintRoad::VerifyPrint) {
        args << v.numCase;
    }
    return args;
}

void writePrintRow(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o, PrintRoad road)
{
    // Built before the transaction opens: a failing doctor lookup leaves the old row untouched.
    const QVariantList args = printRowArguments(c, v, o, road);
    const QString audit = (road == PrintRoad::Preview ? u"SAVE/PRINT EDITED RESULT{ACCNO:"_s + v.transNum + u'}'
                                                      : u"SAVE/PRINT EDITED RESULT"_s)
                          + u"; HOSPNUM:"_s + v.hospNo + u" ;IDNUM:"_s + v.admNo;
    db::Transaction tx(c);
    // Old rows go first so that the new one replaces them; if a later call throws, commit is not
    // reached.
    c.execute(u"DELETE FROM radiology.tbRadioResult WHERE UserID = ? AND AdmNum = ?"_s, {o.employeeCode, v.admNo});
    c.call(u"RADIOLOGY..spRadio_ResultPrint"_s, args);
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {o.employeeCode, o.sectionForm, audit});
    tx.commit();
}

void writeVerifyPrintRow(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o, PrintRoad road)
{
    const QVariantList args = printRowArguments(c, v, o, road);
    db::Transaction tx(c);
    // The acting employee matches the code printRowArguments sends for VerifyPrint and
    // DirectVerify. With another road the deletion and the new row would name different users.
    c.execute(u"DELETE FROM radiology.tbRadioResult WHERE UserID = ? AND AdmNum = ?"_s, {o.actingEmployee, v.admNo});
    c.call(u"RADIOLOGY..spRadio_ResultPrint"_s, args);
    tx.commit();
}

QString style100(const QDateTime &at)
{
    if (!at.isValid()) {
        return {};
    }
    // The C locale keeps the month names English on every workstation.
    const QLocale c = QLocale::c();
    const QString month = c.monthName(at.date().month(), QLocale::ShortFormat);
    // Hours 0 and 12 both show as 12, and 13 shows as 1: 00:05 gives "12:05AM", 13:05 gives "
    // 1:05PM".
    const int hour12 = at.time().hour() % 12 == 0 ? 12 : at.time().hour() % 12;
    return u"%1 %2 %3 %4:%5%6"_s.arg(month)
        .arg(at.date().day(), 2)
        .arg(at.date().year(), 4)
        .arg(hour12, 2)
        .arg(at.time().minute(), 2, 10, QChar(u'0'))
        .arg(at.time().hour() < 12 ? u"AM"_s : u"PM"_s);
}

QString style100Date(const QDateTime &at)
{
    // Relies on the fixed widths above: month 3, day 2, year 4 and two blanks make 11. An empty
    // text stays empty.
    return style100(at).left(11);
}

std::optional<PrintRow> readPrintRow(db::Connection &c,
                                     const QString &requestNum,
                                     const QString &hospNum,
                                     const QString &userId)
{
    const auto row = c.first(u"SELECT * FROM radiology.tbRadioResult WHERE CTNum = ? AND HOSPNUM = ?"
                             u" AND UserID = ? ORDER BY PrintID DESC LIMIT 1"_s,
                             {requestNum, hospNum, userId});
    if (!row) {
        return std::nullopt;
    }
    auto text = [&](const char16_t *name) { return fromStored((*row)[QString::fromUtf16(name)].toText()); };
    PrintRow p;
    p.resDate = style100((*row)[u"ResultDate"_s].toDateTime());
    // Already formatted, and empty when the row has no valid result date; the end-of-report and
    // draft-notice parts are composed from it.
    p.resultDate = p.resDate;
    p.exDate = style100Date((*row)[u"ExamDate"_s].toDateTime());
    p.transaDate = style100((*row)[u"TransDate"_s].toDateTime());
    // The database server's clock, not the workstation's, so this costs another call.
    p.dateToday = style100(c.serverDateTime());
    p.birthDate = text(u"BirthDate");
    p.transplant = text(u"Transplant");
    p.radiologist = text(u"Radiologist");
    p.radiologist2 = text(u"Radiologist2");
    p.radiologist3 = text(u"Radiologist3");
    p.verifier = text(u"Verifier");
    p.patientName = text(u"PatientName");
    p.age = text(u"Age");
    p.sex = text(u"Sex");
    p.doctor = text(u"Doctor");
    p.roomNo = text(u"RoomNo");
    p.revenueId = text(u"RevenueID");
    p.numCase = text(u"numCase");
    p.interpretation = text(u"Interpretation");
    return p;
}

} // namespace ResultPrinting

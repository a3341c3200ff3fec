// frmResultEntry: the request, patient and visit data of the header, and the
// birth date the printed result needs.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Units.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/ResultEntryData.h"
#include "results/entry/frmResultEntry.h"
#include "state/AppDb.h"
#include "state/Globals.h"

#include <QPushButton>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// A value the request row must have: a null ends the load.
QString required(const db::Row &row, const QString &field)
{
    // Only a null is refused here. An empty text passes and is returned as it stands.
    const auto v = row[field];
    if (v.isNull()) {
        throw db::Error(94, field, u"Invalid use of Null"_s);
    }
    return v.toText();
}

// DoctorID decides which columns name the doctor. A blank id gives an empty name, "0" takes the
// free DoctorName column, and any other id joins the first, middle and last names. A null middle
// or last name adds neither text nor space, so "ANA", null and "CRUZ" give "ANA CRUZ".
QString doctorShown(const db::Row &row)
{
    const QString id = row[u"DoctorID"_s].toText().trimmed();
    if (id.isEmpty()) {
        return {};
    }
    if (id == u"0"_s) {
        return row[u"DoctorName"_s].toText();
    }
    QString name = row[u"DrFirstName"_s].toText();
    if (!row[u"DrMiddleName"_s].isNull()) {
        name += u' ' + row[u"DrMiddleName"_s].toText();
    }
    if (!row[u"DrLastName"_s].isNull()) {
        name += u' ' + row[u"DrLastName"_s].toText();
    }
    return name;
}

} // namespace

// Fills the header from the first row found. With no row the boxes keep what they had, yet the
// dates and the lock on the surname are still set. A null in a required column throws partway:
// boxes filled before it keep their new values, and the dates and the lock are not reached.
void frmResultEntry::LoadRequestData(const QString &requestNum)
{
    db::Connection &c = appDb();
    const auto rows = c.call(u"RADIOLOGY..spRadio_LoadRequest"_s, {m_gtype, requestNum});
    if (!rows.empty()) {
        const auto &r = rows[0];
        // Kept beyond the header: LoadHistory looks up the ward remarks with it, and the coded
        // template lists filter by it.
        RequestExamID = required(r, u"Code"_s);
        txtSname->setText(r[u"LastName"_s].toText());
        txtFname->setText(r[u"FirstName"_s].toText());
        txtMname->setText(r[u"MiddleName"_s].toText());
        txtHospNo->setText(required(r, u"HospNum"_s));
        txtAdmNo->setText(required(r, u"IdNum"_s));
        txtAdmDate->setText(r[u"AdmDate"_s].toDateTime().toString(u"MM/dd/yyyy"_s));
        txtRoomNo->setText(required(r, u"RoomID"_s));
        txtTransNo->setText(required(r, u"RequestNum"_s));
        txtTransDate->setText(r[u"TransDate"_s].toDateTime().toString(u"MM/dd/yyyy"_s));
        txtFileNo->setText(r[u"FileNum"_s].toText());
        const auto civil = r[u"CivilStatus"_s];
        // A null status is replaced by code 1, while an empty one that is not null goes through
        // unchanged.
        applyCivilStatus(civil.isNull() ? u"1"_s : civil.toText());
        applySex(r[u"Sex"_s].toText());
        const auto birth = r[u"BirthDate"_s];
        // A stored "0" counts as no birth date, like a null, so the box is left blank instead of
        // showing a converted date.
        txtBirth->setText(birth.isNull() || birth.toText() == u"0"_s
                              ? QString()
                              : birth.toDateTime().toString(u"MM/dd/yyyy"_s));
        txtAge->setText(r[u"Age"_s].toText());
        txtTest->setText(r[u"Description"_s].toText());
        txtDoctorID->setText(r[u"DoctorID"_s].toText());
        txtDoctor->setText(doctorShown(r));
        const qint64 control = r[u"ControlNum"_s].isNull()
                                   ? throw db::Error(94, u"ControlNum"_s, u"Invalid use of Null"_s)
                                   : r[u"ControlNum"_s].toInt();
        // The box shows the stored number plus one, padded with zeros to ten digits: 41 becomes
        // 0000000042. A longer number is not cut.
        txtControlNum->setText(QString::number(control + 1).rightJustified(10, u'0'));
        txtReason->setText(r[u"ImagingReason"_s].toText().trimmed());
        txtSurgical->setText(r[u"SurgicalReason"_s].toText().trimmed());
    }
    // Both dates come from one reading of the server's clock, so they agree on the day whatever
    // the workstation's clock says. The result date keeps the time; the exam date is set to
    // midnight.
    const QDateTime now = c.serverDateTime();
    dtpResultDate->setValue(now);
    dtpExamDate->setValue(QDateTime(now.date(), QTime(0, 0)));
    txtSname->setLocked(true);
}

// Copies the header boxes into the newer layout's boxes, so it has to run after LoadRequestData
// has filled them. The copy is made once: a later change to a header box does not reach its twin
// until this runs again. The previous results panel searches by the txtHospitalNo set here.
void frmResultEntry::LoadNewLayout()
{
    txtPatientName->setText(txtSname->Text() + u", "_s + txtFname->Text() + u' '
                            + txtMname->Text());
    txtHospitalNo->setText(txtHospNo->Text());
    txtRefPhysician->setText(txtDoctor->Text());
    txtPatientAddress->setText(txtAddress->Text());
    txtIDNum->setText(txtAdmNo->Text());
    txtRoomNum->setText(txtRoomNo->Text());
    // The second part is M when the first sex option is on and F in every other case, as in "34 /
    // F".
    txtAgeSex->setText(txtAge->Text() + u" / "_s + (optSex(0).Value() ? u"M"_s : u"F"_s));
    txtRadiologist->setText(txtRadio->Text());
    txtDateVerified->setText(dtpResultDate->Value().toString(u"MM/dd/yyyy"_s));
    txtTransNum->setText(txtTransNo->Text());
    if (gSiteCode == u"TYV"_s) {
        // Tests the name copied from txtRadio above, so it must stay after that copy. At this site
        // a name already present fixes the radiologist, and a blank one leaves the box and its
        // button open.
        const bool chosen = !txtRadiologist->Text().trimmed().isEmpty();
        txtRadiologist->setLocked(chosen);
        txtRadiologist->setEnabled(!chosen);
        cmdRadiologist->setEnabled(!chosen);
    }
}

// Completes the reason, surgical and diagnosis boxes. It relies on LoadRequestData for the
// admission number, the exam code and the transaction number that its two lookups use.
void frmResultEntry::LoadHistory()
{
    db::Connection &c = appDb();
    QString remarks;
    // The ward remarks serve only as a fallback for an empty reason, so a request that has one
    // skips this lookup. Nothing before the second test below changes txtReason, so both tests
    // agree.
    if (txtReason->Text().trimmed().isEmpty()) {
        if (const auto ward
            = ResultEntryData::NurseRemarks(c, m_revenueID, txtAdmNo->Text(), RequestExamID)) {
            remarks = *ward;
            remarks.replace(u'\'', u'`');
        }
    }
    const auto rows
        = c.call(u"RADIOLOGY..Rad_print_Diagnosis"_s, {txtTransNo->Text(), m_revenueID});
    // Gives an empty text when the call found no row, so the choices below treat a missing row
    // like a blank column.
    const auto field = [&rows](const QString &name) {
        return rows.empty() ? QString() : rows[0][name].toText();
    };
    if (txtReason->Text().trimmed().isEmpty()) {
        const QString imaging = field(u"ImagingReason"_s);
        // The imaging reason wins. Without it the remarks and the chief complaint are joined:
        // "fever" and "cough" give "fever; cough".
        txtReason->setText(imaging.isEmpty() ? remarks + u"; "_s + field(u"ChiefComplaint"_s)
                                             : imaging);
        txtSurgical->setText(txtSurgical->Text().isEmpty() ? u"No Surgical History."_s
                                                           : field(u"SurgicalReason"_s));
    }
    txtAdmDiagnosis->setText(txtAdmDiagnosis->Text().isEmpty() ? field(u"BriefHistory"_s)
                                                               : field(u"Diagnosis"_s));
}

// Needs the hospital number in the header. When no birth date is found, BirthDateText keeps its
// earlier value.
void frmResultEntry::LoadBirthDate()
{
    if (const auto birth = ResultEntryData::BirthDate(appDb(), txtHospNo->Text())) {
        BirthDateText = birth->toString(u"MM/dd/yyyy"_s);
    }
}

QString frmResultEntry::GetMammogramNum(const QString &hospNum)
{
    const auto rows = appDb().call(u"Radiology..spRadio_GetMammoGram"_s, {hospNum});
    return rows.empty() ? QString() : rows[0][u"MAMMONum"_s].toText();
}

// The measures are in twips, 1440 to the inch, and are converted to pixels for each call. The
// window keeps its height and its horizontal place. The three buttons share one top and stand 1140
// twips apart, so moving one means moving the others by the same step.
void frmResultEntry::ApplyCompactLayout()
{
    using forms::twipsToPixels;
    resize(twipsToPixels(9585), height());
    move(x(), twipsToPixels(405));
    txtInterpretation->setFixedSize(twipsToPixels(9225), twipsToPixels(2985));
    cmdViewImages->move(twipsToPixels(5430), twipsToPixels(4290));
    cmdPreviousresult->move(twipsToPixels(6570), twipsToPixels(4290));
    cmdPrevious->move(twipsToPixels(7710), twipsToPixels(4290));
    Shape1->setFixedWidth(twipsToPixels(9525));
}

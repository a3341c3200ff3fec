/*
 * Finds patients through one stored procedure and answers related questions about their
 * admissions. PatientInformationFound copies a single match into the members, while PatientList
 * returns the rows and changes no member; both run inside forms::guarded. patientListFor tries
 * several lists through the shared instance to tell where a patient turns up. chargeableToAccount
 * instead uses the connection it is given and lets its errors through to the caller.
 */
#include "lookups/clsAssessInfo.h"

#include "lookups/BusyPointer.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/store/Settings.h"
#include "state/AppDb.h"

#include <QApplication>
#include <QDate>

using namespace Qt::StringLiterals;

namespace {

const QString kAssessInfoProcedure = u"RADIOLOGY..Radio_CashAssessmentInfo_WithLastNameSearching"_s;

QVariantList arguments(qint16 listKind, qint16 searchField, const QString &text)
{
    QString stored = text;
    // Works on a copy, so the caller's text keeps its apostrophe: O'Neil is searched with a
    // back-tick after the O.
    stored.replace(u'\'', u'`');
    return {QString::number(listKind), QString::number(searchField), stored};
}

} // namespace

RIS_DEFINE_SHARED_INSTANCE(clsAssessInfo, gAssessInfo)

bool clsAssessInfo::PatientInformationFound(qint16 listKind,
                                            qint16 searchField,
                                            const QString &text)
{
    const lookups::BusyPointer busy;
    db::Rows rows;
    const bool ran = forms::guarded(
        [&] { rows = appDb().call(kAssessInfoProcedure, arguments(listKind, searchField, text)); },
        {u"PatientInformationFound "_s, {}, forms::vbOKOnly, QString()});
    // Nothing has been assigned yet, so leaving here keeps the earlier patient whole. A caller has
    // to go by the returned value, since the properties may still describe someone else.
    if (!ran || rows.size() != 1) {
        return false;
    }
    const db::Row &row = rows.first();
    const auto value = [&row](const QString &column) { return row[column].toText(); };
    m_idNumber = value(u"IdNum"_s);
    m_hospNumber = value(u"HospNum"_s);
    m_firstName = value(u"FirstName"_s);
    m_lastName = value(u"LastName"_s);
    m_middleName = value(u"MiddleName"_s);
    m_zipCode = value(u"ZipCode"_s);
    // The Address column fills Barangay; the Address property has no column of its own.
    m_barangay = value(u"Address"_s);
    m_sex = value(u"Sex"_s);
    const QDate birth = row[u"BirthDate"_s].toDate();
    // A date that is not valid becomes empty text; 5 March 1980 becomes 03/05/1980.
    m_birthDate = birth.isValid() ? birth.toString(u"MM/dd/yyyy"_s) : QString();
    m_civilStatus = value(u"CivilStatusId"_s);
    m_age = value(u"Age"_s);
    m_reqDocId = value(u"ReqDocID"_s);
    m_reqDocName = value(u"ReqDocName"_s);
    return true;
}

db::Rows clsAssessInfo::PatientList(qint16 listKind, qint16 searchField, const QString &text)
{
    const lookups::BusyPointer busy;
    db::Rows rows;
    // The outcome need not be checked: rows starts empty and is filled only by a call that
    // succeeds.
    forms::guarded(
        [&] { rows = appDb().call(kAssessInfoProcedure, arguments(listKind, searchField, text)); },
        {{}, u" Patient Listing."_s, forms::vbOKOnly, QString()});
    return rows;
}

namespace lookups {

bool chargeableToAccount(db::Connection &c, const QString &idNum, const QString &sectionForm)
{
    const std::pair<const char16_t *, const char16_t *> flags[] = {
        {u"XRAY", u"OkeyXray"},
        {u"CTSCAN", u"OkeyCT"},
        {u"ULTRA", u"OkeyUltra"},
        {u"MRI", u"OkeyMRI"},
        {u"MAMMO", u"OkeyMM"},
        {u"OBULTRA", u"OkeyOB"},
        {u"NUCLEAR", u"OkeyNu"},
    };
    for (const auto &[form, column] : flags) {
        // The form code must match exactly, capitals included: "MRI" reads OkeyMRI, while "mri"
        // matches no entry and ends in false.
        if (sectionForm != QStringView(form)) {
            continue;
        }
        // A column name cannot be bound as a parameter, so it is joined into the statement. It
        // comes from the table above and not from the caller; the admission number is bound.
        const auto row = c.first(u"SELECT "_s + QString::fromUtf16(column)
                                     + u" AS Flag FROM patient_data.tbPatient2 WHERE IDNum = ?"_s,
                                 {idNum});
        return row && (*row)[u"Flag"_s].toBool(false);
    }
    return false;
}

bool currentRegistrationsOnly()
{
    // A missing setting reads as "1" through the default; any stored text other than "1" means
    // off.
    return store::GetSetting(u"TORVIKRADIOLOGY"_s, u"CURRENTREGSETTINGS"_s, u"ISENABLED"_s, u"1"_s)
           == u"1"_s;
}

std::optional<PatientListChoice>
patientListFor(const QString &text, const std::function<bool(const QString &idNum)> &holdsCharges)
{
    const bool current = currentRegistrationsOnly();
    const std::pair<qint16, qint16> inpatients{3, 6};
    const std::pair<qint16, qint16> outpatients{4, 5};
    std::optional<PatientListChoice> first;
    // Up to four searches run, each kind by field 3 and then by field 1. With the setting on the
    // kinds are 3 and 4, with it off 6 and 5.
    for (const auto &[listOption, allKind] : {inpatients, outpatients}) {
        const qint16 kind = current ? listOption : allKind;
        for (const qint16 field : {qint16(3), qint16(1)}) {
            const db::Rows rows = gAssessInfo().PatientList(kind, field, text);
            if (rows.isEmpty()) {
                continue;
            }
            // Carries the patient type and not the kind that was searched: a match in kind 6 is
            // still answered as type 3.
            const PatientListChoice choice{listOption, field};
            if (!holdsCharges) {
                return choice;
            }
            for (const db::Row &r : rows) {
                if (holdsCharges(r[0].toText().trimmed())) {
                    return choice;
                }
            }
            // Only the earliest list with a match is kept as the fallback. If in-patients match by
            // last name without charges and out-patients match by last name with them, the answer
            // is 4 and 3; if no list holds charges, it is 3 and 3.
            if (!first) {
                first = choice;
            }
        }
    }
    return first;
}

} // namespace lookups

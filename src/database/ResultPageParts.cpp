/*
 * Composes the header, patient, information and footer pieces of a printed result by joining RTF
 * control words with the values passed in. Each piece starts with one of the kOpen prologues and
 * ends with the brace that closes it; fixed fragments are added as they are. loadRequestNames is
 * the one function that reads the database, and its RequestNames feed Header_Patient, while
 * SiteTexts::forSite supplies the texts for Header_Section and Footer_PrintDate. The builders
 * share no changing state, so they can be called in any order.
 */
#include "database/ResultPageParts.h"

#include "database/RtfValues.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace ResultPrinting {

namespace {

// The outer group is left open, so whatever is appended needs the closing brace of kCloseA. The
// empty entry in the colour table is colour 0, which makes the black after it the one \cf1
// selects.
const QString kOpenA = u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                       u"{\\f1\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}"_s;
const QString kCloseA = u"\\par }"_s;
const QString kOpenB = u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321{\\fonttbl{\\f0\\fnil\\fcharset0"
                       u" Arial;}}{\\*\\generator Riched20 10.0.10240}\\viewkind4\\uc1 "_s;
const QString kCloseB = u"\\par}"_s;
const QString kOpenC = u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321{\\fonttbl{\\f0\\fnil\\fcharset0"
                       u" Courier;}}{\\colortbl ;\\red102\\green102\\blue102;}{\\*\\generator Riched20"
                       u" 10.0.10240}\\viewkind4\\uc1 "_s;
// RTF sizes are in half-points and the last one set wins, so \fs24 followed by \fs18 prints at 9
// points. The closing space ends the control word and does not print, so what follows cannot be
// read as more digits of the size.
const QString kSignatureStart = u"\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\cf1\\b\\fs18 "_s;

// Both texts are built before the choice is made, so neither argument may have side effects or
// rely on the condition being true.
QString either(bool condition, const QString &then, const QString &otherwise)
{
    return condition ? then : otherwise;
}

QString rule(int underscores)
{
    return QString(underscores, u'_');
}

// The code must match exactly, case included; one that is not in the table gets the general
// department title. The fragments are RTF already and must not pass through rtfValue, which would
// print their control words as text.
QString sectionTitle(const QString &code)
{
    struct Title
    {
        const char16_t *code;
        const char16_t *fragment;
    };
    static const Title titles[] = {
        {u"P4", u"\\par \\plain  \\b  \\fs20 POSITRON EMISSION TOMOGRAPHY/COMPUTED TOMOGRAPHY \\par (PET/CT) UNIT"},
        {u"NU", u"\\par \\plain  \\b  \\fs20 NUCLEAR MEDICINE DIVISION"},
        {u"C1", u"\\par \\plain  \\b  \\fs20 CARDIOVASCULAR CATHETERIZATION AND RADIOLOGY UNIT"},
        {u"XR", u"\\par \\plain  \\b  \\fs20 DIAGNOSTIC X-RAY SECTION"},
        {u"CT", u"\\par \\plain  \\b  \\fs20 C.T. SCAN SECTION"},
        {u"RI", u"\\par \\plain  \\b  \\fs20 MAGNETIC RESONANCE IMAGING SECTION"},
        {u"US", u"\\par \\plain  \\b  \\fs20 ULTRASOUND SECTION"},
    };
    for (const auto &t : titles) {
        if (code == QStringView(t.code)) {
            return QString::fromUtf16(t.fragment);
        }
    }
    return u"\\par \\plain \\b   \\fs20 RADIOLOGY DEPARTMENT"_s;
}

} // namespace

// The site code decides only the telephone lines and the document code. Every code other than the
// one tested, an empty one included, gets the second set.
SiteTexts SiteTexts::forSite(const QString &siteCode, const QString &hospitalName, const QString &address)
{
    SiteTexts t;
    t.hospitalName = hospitalName;
    t.address = address;
    if (siteCode == u"BAXU"_s) {
        t.telephoneP4 = u"Tel. Nos. 8942-0110 local 3115 / 8942-0120"_s;
        t.telephoneNU = u"Tel. Nos. 8942-0110 local 3120 / 3121"_s;
        t.telephone = u"Tel. Nos. 8942-0110 local 3100 to 3105"_s;
        t.documentCode = u"BX-RAD-F-017 Rev. 2"_s;
    } else {
        t.telephoneP4 = u"Tel. No. (02) 555-0100 local 240"_s;
        t.telephoneNU = u"Tel. No. (02) 555-0100 local 230"_s;
        t.telephone = u"Tel. No. (02) 555-0100 local 210"_s;
        t.documentCode = u"RAD-F-001"_s;
    }
    return t;
}

RequestNames loadRequestNames(db::Connection &c, const QString &requestNum, const QString &hospNum)
{
    RequestNames names;
    const auto row = c.first(u"SELECT LastName, FirstName, MiddleName FROM radiology.tbRadiologyRequests"
                             u" WHERE RequestNum = ? AND HospNum = ? LIMIT 1"_s,
                             {requestNum, hospNum.trimmed()});
    if (!row) {
        return names;
    }
    names.lastName = fromStored((*row)[u"LastName"_s].toText());
    names.firstName = fromStored((*row)[u"FirstName"_s].toText());
    names.middleName = fromStored((*row)[u"MiddleName"_s].toText());
    // Empty parts keep their separators: an empty middle name leaves a trailing space, which
    // counts in the length that Header_Patient measures.
    names.patientName = names.lastName + u", "_s + names.firstName + u' ' + names.middleName;
    return names;
}

QString Header_Section(const SiteTexts &site, const QString &sectionCode, bool forPrinter)
{
    QString s = kOpenA;
    s += u"\\viewkind4\\uc1\\pard\\qc\\f0\\fs22  \\cf1\\b  \\fs24 "_s + rtfValue(site.hospitalName);
    s += u"\\par \\fs4"_s;
    s += u"\\par \\fs18 "_s + rtfValue(site.address);
    const QString &phone = sectionCode == u"P4"_s   ? site.telephoneP4
                           : sectionCode == u"NU"_s ? site.telephoneNU
                                                    : site.telephone;
    s += u"\\par "_s + rtfValue(phone);
    s += sectionTitle(sectionCode);
    s += u"\\par MEDICAL IMAGING REPORT"_s;
    // The P4 title already takes two lines and the other titles one, so the extra break here
    // brings the first rule to the same height for every section.
    if (sectionCode != u"P4"_s) {
        s += u"\\par "_s;
    }
    s += u"\\par \\plain\\fs1"_s;
    s += u"\\plain\\ul\\fs20\\b "_s + rule(104);
    s += u"\\par\\par\\par\\par"_s;
    // The printer form has a shorter second rule (99 underscores against 104) and one paragraph
    // break fewer above it. Both end in \plain so that underline and bold stop with the rule.
    if (forPrinter) {
        s += u"\\par \\plain\\ul\\fs20\\b\\qc "_s + rule(99) + u"\\plain"_s;
    } else {
        s += u"\\par\\par \\plain\\ul\\fs20\\b\\qc "_s + rule(104) + u"\\plain"_s;
    }
    return s + kCloseA;
}

QString Header_Patient(const RequestNames &names,
                       const QString &age,
                       const QString &birthDate,
                       const QString &sex,
                       const QString &physician)
{
    QString s = kOpenA;
    QString endMarker;
    // The limit is measured on the joined name before escaping. A name of 27 characters stays on
    // the NAME line; with 28, the last and first names print there and the middle name goes on the
    // next line.
    if (names.patientName.size() <= 27) {
        s += u"\\qj \\plain \\fs16\\b NAME\\b0 \\tab       : "_s + rtfValue(names.patientName);
        // Makes up for the line that the long form adds above, so both forms hold six paragraph
        // breaks and the block keeps its height.
        endMarker = u"\\par\\plain"_s;
    } else {
        s += u"\\qj \\plain \\fs16\\b NAME\\b0 \\tab       : "_s + rtfValue(names.lastName) + u", "_s
             + rtfValue(names.firstName) + u"\\par\\tab         "_s + rtfValue(names.middleName);
        endMarker = u"\\plain"_s;
    }
    s += u"\\par \\b DOB\\b0 \\tab       : "_s + rtfValue(birthDate) + u"  \\b AGE:\\b0 "_s + rtfValue(age);
    s += u"\\par \\b SEX\\b0 \\tab       : "_s + rtfValue(sex);
    s += u"\\par \\b REQUESTING\\b0 : "_s + rtfValue(physician);
    s += u"\\par \\b PHYSICIAN\\b0 "_s;
    return s + endMarker + kCloseA;
}

QString Header_Info(const QString &hospNum,
                    const QString &accessionNum,
                    const QString &roomNum,
                    const QString &patientType,
                    const QString &sectionCode,
                    const QString &dateRequested,
                    const QString &dateOfProcedure,
                    const QString &dateFinalized,
                    const QString &nucMedNumber,
                    bool forPrinter)
{
    QString s = kOpenA;
    s += u"\\qj \\plain \\fs16\\b HOSP.No.\\b0 \\tab : "_s + rtfValue(hospNum);
    // The tabs place the right-hand column, and a longer value on the left needs fewer. Outside
    // the printer form, a hospital number of 6 characters gets two tabs and one of 7 gets one; the
    // printer form uses one at any length. The accession number below has the same limit in both
    // forms.
    if (forPrinter) {
        s += u" \\tab \\b DATE REQUESTED \\b0       : "_s;
    } else if (hospNum.size() > 6) {
        s += u" \\tab \\b DATE REQUESTED \\b0\\tab       : "_s;
    } else {
        s += u" \\tab\\tab \\b DATE REQUESTED \\b0\\tab       : "_s;
    }
    s += rtfValue(dateRequested);
    s += u"\\par \\b ACCESSION NO.\\b0 \\tab : "_s + rtfValue(accessionNum);
    s += accessionNum.size() > 6 ? u" \\tab \\b DATE OF PROCEDURE \\b0 : "_s
                                 : u" \\tab\\tab \\b DATE OF PROCEDURE \\b0 : "_s;
    s += rtfValue(dateOfProcedure);
    s += u"\\par \\b ROOM NO.\\b0 \\tab : "_s + rtfValue(roomNum);
    s += forPrinter ? u" \\tab\\tab \\b DATE FINALIZED \\b0\\tab         : "_s
                    : u" \\tab\\tab \\b DATE FINALIZED \\b0\\tab       : "_s;
    s += rtfValue(dateFinalized);
    // NU prints its own number in place of the patient type, so patientType is ignored there and
    // nucMedNumber everywhere else. Four tabs stand in for the left column, which is empty on this
    // line.
    if (sectionCode == u"NU"_s) {
        s += u"\\par \\b \\tab\\tab\\tab\\tab \\b NucMed Number \\b0\\tab       : "_s + rtfValue(nucMedNumber);
    } else {
        s += u"\\par \\b PATIENT TYPE\\b0 \\tab : "_s + rtfValue(patientType);
    }
    return s + u"\\plain"_s + kCloseA;
}

QString Footer_EndOfReport(const QString &resultDate)
{
    QString s = kOpenA + u"\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\cf1\\b\\fs18 -END OF REPORT-"_s;
    // The date serves only as a flag and is not printed; any text in it adds the signed-out line.
    if (!resultDate.isEmpty()) {
        s += u"\\par **REPORT ELECTRONICALLY SIGNED OUT**"_s;
    }
    return s + kCloseA;
}

// The order of the names depends on the section: P4 puts firstName on top, the general branch puts
// secondName on top as resident or fellow, and NU does not print secondName at all.
QString Footer_Signature1(const QString &sectionCode,
                          const QString &firstName,
                          const QString &secondName,
                          const QString &title)
{
    QString s = kOpenA;
    if (sectionCode == u"NU"_s) {
        if (!firstName.isEmpty()) {
            s += kSignatureStart + rtfValue(firstName) + u", M.D."_s + u"\\par\\b0 "_s + rtfValue(title)
                 + kSignatureStart;
        } else {
            s += u"\\par\\b  \\fs18 "_s + u"\\par\\b0 "_s + kSignatureStart;
        }
        s += u"\\par\\b0 "_s;
    } else if (sectionCode == u"P4"_s) {
        // A missing name is replaced by the same paragraph breaks without text, so the name below
        // it keeps its position. The general branch does likewise.
        s += either(!firstName.isEmpty(), kSignatureStart + rtfValue(firstName) + u", M.D."_s + u"\\par\\b0 "_s + rtfValue(title), kSignatureStart + u"\\par\\b0 "_s);
        s += either(!secondName.isEmpty(), u"\\par\\b\\fs18 "_s + rtfValue(secondName) + u"\\par\\b0 "_s
                                         + u"NUCLEAR MEDICINE PHYSICIAN"_s, u"\\par\\b\\fs18 "_s + u"\\par\\b0 "_s);
    } else {
        s += either(!secondName.isEmpty(), kSignatureStart + rtfValue(secondName) + u"\\par\\b0 RESIDENT/FELLOW"_s, kSignatureStart + u"\\par\\b0 "_s);
        s += either(!firstName.isEmpty(), u"\\par\\b\\fs18 "_s + rtfValue(firstName) + u", M.D."_s + u"\\par\\b0 "_s
                                        + rtfValue(title), u"\\par\\b\\fs18 "_s + u"\\par\\b0 "_s);
    }
    return s + kCloseA;
}

// Unlike in Footer_Signature1, firstName is the upper name in every section. The caller's title is
// printed only in the general branch; NU and P4 have fixed titles.
QString Footer_Signature2(const QString &sectionCode,
                          const QString &firstName,
                          const QString &secondName,
                          const QString &title)
{
    // Takes effect only in the general branch below. Case does not matter, so "Nurse" gives ",
    // RN"; a title other than these two leaves the suffix empty.
    QString suffix;
    if (title.toUpper() == u"NURSE"_s) {
        suffix = u", RN"_s;
    } else if (title.toUpper() == u"RADIOLOGIC TECHNOLOGIST"_s) {
        suffix = u", RRT"_s;
    }
    const QString first = firstName.trimmed();
    const QString second = secondName.trimmed();
    QString s = kOpenA;
    if (sectionCode == u"NU"_s) {
        s += either(!first.isEmpty(), kSignatureStart + rtfValue(first) + u", M.D."_s + u"\\par\\b0 "_s
                                    + u"NUCLEAR MEDICINE PHYSICIAN"_s, kSignatureStart + u"\\par\\b0 "_s);
        s += either(!secondName.isEmpty(), u"\\par\\b\\fs18 "_s + rtfValue(second) + u"\\par\\b0\\fs18 CO-RADIOLOGIST"_s, u"\\par\\b\\fs18 "_s + u"\\par\\b0\\fs18 "_s);
    } else if (sectionCode == u"P4"_s) {
        s += either(!first.isEmpty(), kSignatureStart + rtfValue(first) + u"\\par\\b0 "_s + u"RADIOLOGIST"_s, kSignatureStart + u"\\par\\b0 "_s);
        s += either(!secondName.isEmpty(), u"\\par\\b\\fs18 "_s + rtfValue(second) + u"\\par\\b0\\fs18 RADIOLOGIST"_s, u"\\par\\b\\fs18 "_s + u"\\par\\b0\\fs18 "_s);
    } else {
        s += either(!firstName.isEmpty(), kSignatureStart + rtfValue(first) + suffix + u"\\par\\b0 "_s + rtfValue(title.trimmed()), kSignatureStart + u"\\par\\b0 "_s);
        s += either(!secondName.isEmpty(), u"\\par\\b\\qc\\fs18 "_s + rtfValue(second) + u"\\par\\b0\\fs18 CO-RADIOLOGIST"_s, u"\\par\\b\\fs18 "_s + u"\\par\\b0\\fs18 "_s);
    }
    return s + kCloseA;
}

// Takes no values, so there is nothing to escape. The \par marks break the sentence into three
// lines at set places.
QString Footer_Disclaimer()
{
    return kOpenB
           + u"\\pard\\qc\\f0\\fs17 *The above mentioned report is subjective medical opinion only based on"
             u" the objective imaging findings"
             u"\\par and should be correlated with the clinical, biochemical, microbiological and other"
             u" parameters before it can be"
             u"\\par used as a basis for management.\\lang9"_s
           + kCloseB;
}

QString Footer_DraftNotice(const QString &resultDate)
{
    // An empty result date marks a draft, the reverse of the test in Footer_EndOfReport.
    if (resultDate.isEmpty()) {
        // This text carries its own closing brace, so no kClose constant follows it.
        return kOpenC
               + u"\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18 *Unofficial Result: This is a Draft"
                 u" Report and will not be used for diagnostic study. \\par}"_s;
    }
    // With a date the document holds no words but is still complete, so the caller gets
    // well-formed RTF either way.
    return kOpenC + u"\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18"_s + kCloseB;
}

// The date prints as the caller formatted it; the clock is not read here. Five tabs set the
// document code apart on the same line.
QString Footer_PrintDate(const SiteTexts &site, const QString &printDate)
{
    return kOpenA + u"\\viewkind4\\uc1\\pard\\f0\\fs18 \\cf1 PRINT DATE: "_s + rtfValue(printDate)
           + u" \\tab\\tab\\tab\\tab\\tab\\b "_s + rtfValue(site.documentCode) + u" \\b0"_s + kCloseA;
}

} // namespace ResultPrinting

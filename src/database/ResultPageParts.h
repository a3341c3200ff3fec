// The parts of a composed result page, each one complete RTF document built from
// plain values. Every value is escaped (see RtfValues.h): a name holding braces or
// backslashes prints as typed and never changes the document.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace ResultPrinting {

// The site's fixed texts of the page header and print-date line.
struct SiteTexts
{
    QString hospitalName;
    QString address;
    QString telephoneP4; // the PET/CT unit's line
    QString telephoneNU; // the nuclear medicine division's line
    QString telephone;   // every other section's line
    QString documentCode;

    // The site's texts, with the hospital's name and address as given.
    static SiteTexts forSite(const QString &siteCode, const QString &hospitalName, const QString &address);
};

// The patient's name as the request row holds it, apostrophes restored.
struct RequestNames
{
    QString patientName; // "Last, First Middle"
    QString lastName;
    QString firstName;
    QString middleName;
};

// The names of the request and patient; all empty without a matching request.
RequestNames loadRequestNames(db::Connection &c, const QString &requestNum, const QString &hospNum);

// Page header: hospital, section title, report title and rules.
QString Header_Section(const SiteTexts &site, const QString &sectionCode, bool forPrinter);
// Patient block. The NAME line comes from names; the name argument of the
// original call prints nowhere, so it is not taken.
QString Header_Patient(const RequestNames &names,
                       const QString &age,
                       const QString &birthDate,
                       const QString &sex,
                       const QString &physician);
// Information block.
QString Header_Info(const QString &hospNum,
                    const QString &accessionNum,
                    const QString &roomNum,
                    const QString &patientType,
                    const QString &sectionCode,
                    const QString &dateRequested,
                    const QString &dateOfProcedure,
                    const QString &dateFinalized,
                    const QString &nucMedNumber,
                    bool forPrinter);
QString Footer_EndOfReport(const QString &resultDate);
// The two signature blocks; the section code is the result window's.
QString Footer_Signature1(const QString &sectionCode,
                          const QString &firstName,
                          const QString &secondName,
                          const QString &title);
QString Footer_Signature2(const QString &sectionCode,
                          const QString &firstName,
                          const QString &secondName,
                          const QString &title);
QString Footer_Disclaimer();
QString Footer_DraftNotice(const QString &resultDate);
QString Footer_PrintDate(const SiteTexts &site, const QString &printDate);

} // namespace ResultPrinting

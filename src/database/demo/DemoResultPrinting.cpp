#include "database/demo/DemoResultPrinting.h"

#include "database/ResultPageParts.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The offsets of the demo's page, in twips. The header and logos hang above the
// top line (1,400 from the paper's top), the patient and information blocks sit
// between the header's two rules, the body below them, and the footers at fixed
// places under the body; the page number falls under the print date.
struct DemoAlignment
{
    const char16_t *mode;
    int values[31];
};

// Columns in the table's order: D*, Body*, HTop, HP1Top, HP1Right, HP2Top,
// HP2Left, HP2Right, HPL1Top, HPL1Bottom, HPL1Left, HPL1Right, HPL2Top,
// HPL2Left, HPL2Right, F1Top, F1bottom, F2Top, F2Right, F3Top, F3Left, F4Top,
// F4Bottom, F5Top, F6Top.
const DemoAlignment kAlignments[] = {
    // The preview: A4. The document runs almost edge to edge so the header's
    // rules fit on one line; the body is set in from it. Every part ends above
    // the bottom line (1,400 from the paper's foot).
    {u"0", {1250, 3150, 1250, 3138, -700, 0, 700, 0, 900, 1350, 7606, 1350, 4100, 0, 900, 0,
            700, 9506, 900, 9506, 700, 11000, 0, 11500, 5803, 11500, 5803, 12450, 0, 13150, 13650}},
    // The printer: Letter (A4 at BAXU takes the same places); the page number
    // falls under the print date, below the bottom line.
    {u"1", {800, 2900, 800, 2040, -400, 0, -400, 1000, 900, 1500, 7240, 1500, 3900, 0, 900, 0,
            300, 9340, 900, 9540, 0, 10100, 0, 10600, 5520, 10600, 5520, 11550, 0, 12200, 12650}},
};

const char16_t *const kColumns =
    u"DLeftMargin, DTopMargin, DRightMargin, DBottomMargin, BodyLeftMargin, BodyTopMargin,"
    u" BodyRightMargin, BodyBottomMargin, HTop, HP1Top, HP1Right, HP2Top, HP2Left, HP2Right, HPL1Top,"
    u" HPL1Bottom, HPL1Left, HPL1Right, HPL2Top, HPL2Left, HPL2Right, F1Top, F1bottom, F2Top, F2Right,"
    u" F3Top, F3Left, F4Top, F4Bottom, F5Top, F6Top";

// The section's page templates: the composed page's parts with the print row's
// fields in place of the values.
void addTemplates(db::Connection &c, const QString &revenueId, const ResultPrinting::SiteTexts &site)
{
    using namespace ResultPrinting;
    for (const bool forPrint : {true, false}) {
        const RequestNames names{u"<<PatientName>>"_s, {}, {}, {}};
        c.execute(u"INSERT INTO radiology.tbRadioPrintTemplate (RevenueID, ForPrint, Header, Header2, Header3,"
                  u" Footer1, Footer2, Footer3, Footer4, Footer5, Footer6)"
                  u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {revenueId,
                   forPrint ? u"True"_s : u"False"_s,
                   Header_Section(site, revenueId, forPrint),
                   Header_Patient(names, u"<<Age>>"_s, u"<<BirthDate>>"_s, u"<<Sex>>"_s, u"<<Doctor>>"_s),
                   Header_Info(u"<<HOSPNUM>>"_s, u"<<CTNum>>"_s, u"<<RoomNo>>"_s, u"<<Transplant>>"_s, revenueId,
                               u"<<TransDate>>"_s, u"<<ExamDate>>"_s, u"<<ResultDate>>"_s, u"<<numCase>>"_s,
                               forPrint),
                   QVariant(), // the end of report and the draft notice follow the row's result date

                   Footer_Signature1(revenueId, u"<<RadiologistName>>"_s, u"<<Radiologist2>>"_s,
                                     u"<<RadiologistTitle>>"_s),
                   Footer_Signature2(revenueId, u"<<VerifierName>>"_s, u"<<Radiologist3>>"_s,
                                     u"<<VerifierTitle>>"_s),
                   Footer_Disclaimer(),
                   QVariant(),
                   Footer_PrintDate(site, u"<<PrintedAt>>"_s)});
    }
}

} // namespace

void fillDemoResultPrinting(db::Connection &c)
{
    const auto hospital = c.first(u"SELECT ClientName, Company, Address1 FROM patient_data.tbHospitalInfo"_s);
    const ResultPrinting::SiteTexts site = ResultPrinting::SiteTexts::forSite(
        hospital ? (*hospital)[u"ClientName"_s].toText() : QString(),
        hospital ? (*hospital)[u"Company"_s].toText() : QString(),
        hospital ? (*hospital)[u"Address1"_s].toText() : QString());
    const auto sections = c.select(u"SELECT RevenueID FROM radiology.tbRadiologyRevenues ORDER BY RevenueID"_s);
    QString marks;
    for (int i = 0; i < 31; ++i) {
        marks += i == 0 ? u"?"_s : u", ?"_s;
    }
    for (const db::Row &section : sections) {
        const QString revenueId = section[u"RevenueID"_s].toText();
        for (const auto &a : kAlignments) {
            QVariantList args{QString::fromUtf16(a.mode), revenueId};
            for (int v : a.values) {
                args << v;
            }
            c.execute(u"INSERT INTO radiology.tbRadioPrintAlignment (Mode, RevenueID, "_s
                          + QString::fromUtf16(kColumns) + u") VALUES (?, ?, "_s + marks + u')',
                      args);
        }
        addTemplates(c, revenueId, site);
    }
}

} // namespace database

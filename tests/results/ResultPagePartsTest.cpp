// The page parts of a composed result, as exact RTF per section and site, and
// values that can never change a document's structure.
#include "database/ResultPageParts.h"
#include "database/RtfValues.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfReader.h"
#include "results/printing/SiteLogos.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace ResultPrinting;

namespace {

// Checks the RTF that the header, footer and logo builders return, often character for character,
// so that even a changed space or control word fails a test. Expected strings that start with A
// take from it the shared opening, font table and colour table, then add a body and a closing \par
// }. A leaves the outer group open, so its last brace must come from the end of the string. Other
// checks pass the RTF through plainText or the rich-text reader and compare what a reader would
// show. The tests share only constants and small helpers that build fresh values, so they can run
// in any order.
const QString A = u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                  u"{\\f1\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}"_s;
// Opens a centred bold footer block. \fs24 is replaced at once by \fs18, which is 9 points, but
// both must stay because the comparison is by text, not by appearance.
const QString S = u"\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\cf1\\b\\fs18 "_s;

// Reads the RTF into a fresh document and returns its text with a line feed between paragraphs.
// Control words and their delimiting spaces are gone by then, so expected plain text can have one
// space fewer than the RTF after a control word.
QString plainText(const QString &rtf)
{
    richtext::Document doc;
    richtext::readRtf(rtf, doc);
    return doc.toPlainText();
}

// Gives the three telephone fields different values, so that an exact header also proves which one
// was picked for the section.
SiteTexts demoSite()
{
    SiteTexts s;
    s.hospitalName = u"Demo General Hospital"_s;
    s.address = u"1 Hospital Road"_s;
    s.telephoneP4 = u"TEL-P4"_s;
    s.telephoneNU = u"TEL-NU"_s;
    s.telephone = u"TEL"_s;
    s.documentCode = u"RAD-F-001"_s;
    return s;
}

struct SectionCase
{
    // Literals are kept as char16_t pointers and turned into QString where they are used, so the
    // table itself allocates nothing.
    const char16_t *code;
    const char16_t *phone;
    const char16_t *title;
    // True when one more \par follows MEDICAL IMAGING REPORT. Only P4 goes without it: its title
    // already takes two lines, so the rule below stays at the same height.
    bool extraLine;
};

TEST(ResultPagePartsTest, HeaderSectionPerSectionCode)
{
    // P4 and NU have telephones of their own and the other codes share the general one. MM and
    // lower-case xr both get the general department title, which shows that codes are matched by
    // exact case. That title also spaces its control words differently (\plain \b   \fs20), and
    // the difference has to be kept.
    const SectionCase cases[] = {
        {u"P4", u"TEL-P4",
         u"\\par \\plain  \\b  \\fs20 POSITRON EMISSION TOMOGRAPHY/COMPUTED TOMOGRAPHY \\par (PET/CT) UNIT", false},
        {u"NU", u"TEL-NU", u"\\par \\plain  \\b  \\fs20 NUCLEAR MEDICINE DIVISION", true},
        {u"C1", u"TEL", u"\\par \\plain  \\b  \\fs20 CARDIOVASCULAR CATHETERIZATION AND RADIOLOGY UNIT", true},
        {u"XR", u"TEL", u"\\par \\plain  \\b  \\fs20 DIAGNOSTIC X-RAY SECTION", true},
        {u"CT", u"TEL", u"\\par \\plain  \\b  \\fs20 C.T. SCAN SECTION", true},
        {u"RI", u"TEL", u"\\par \\plain  \\b  \\fs20 MAGNETIC RESONANCE IMAGING SECTION", true},
        {u"US", u"TEL", u"\\par \\plain  \\b  \\fs20 ULTRASOUND SECTION", true},
        {u"MM", u"TEL", u"\\par \\plain \\b   \\fs20 RADIOLOGY DEPARTMENT", true},
        {u"xr", u"TEL", u"\\par \\plain \\b   \\fs20 RADIOLOGY DEPARTMENT", true},
    };
    for (const auto &c : cases) {
        for (const bool forPrinter : {false, true}) {
            // The second rule depends on the target: 99 underscores after one \par for the
            // printer, 104 after two for the screen. The first rule, built into the expected text
            // below, has 104 in both.
            const QString rule2 = forPrinter ? u"\\par \\plain\\ul\\fs20\\b\\qc "_s + QString(99, u'_') + u"\\plain"_s
                                             : u"\\par\\par \\plain\\ul\\fs20\\b\\qc "_s + QString(104, u'_')
                                                   + u"\\plain"_s;
            const QString expected = A + u"\\viewkind4\\uc1\\pard\\qc\\f0\\fs22  \\cf1\\b  \\fs24 Demo General Hospital"_s
                                     + u"\\par \\fs4\\par \\fs18 1 Hospital Road\\par "_s + QString::fromUtf16(c.phone)
                                     + QString::fromUtf16(c.title) + u"\\par MEDICAL IMAGING REPORT"_s
                                     + (c.extraLine ? u"\\par "_s : QString()) + u"\\par \\plain\\fs1"_s
                                     + u"\\plain\\ul\\fs20\\b "_s + QString(104, u'_') + u"\\par\\par\\par\\par"_s
                                     + rule2 + u"\\par }"_s;
            EXPECT_EQ(Header_Section(demoSite(), QString::fromUtf16(c.code), forPrinter), expected)
                << QString::fromUtf16(c.code).toStdString() << " printer " << forPrinter;
        }
    }
}

// Checks the texts that forSite supplies for a site code, seen through the header and the print
// date footer rather than by reading the fields.
TEST(ResultPagePartsTest, SiteTextsOfTheHeaderAndPrintDate)
{
    struct Case
    {
        const char16_t *site;
        const char16_t *section;
        const char16_t *phone;
        const char16_t *code;
    };
    // The telephone varies with both site and section, the document code with the site alone. XR
    // and CT stand for the sections that use the general number.
    const Case cases[] = {
        {u"BAXU", u"P4", u"Tel. Nos. 8942-0110 local 3115 / 8942-0120", u"BX-RAD-F-017 Rev. 2"},
        {u"BAXU", u"NU", u"Tel. Nos. 8942-0110 local 3120 / 3121", u"BX-RAD-F-017 Rev. 2"},
        {u"BAXU", u"XR", u"Tel. Nos. 8942-0110 local 3100 to 3105", u"BX-RAD-F-017 Rev. 2"},
        {u"DEMO", u"P4", u"Tel. No. (02) 555-0100 local 240", u"RAD-F-001"},
        {u"DEMO", u"NU", u"Tel. No. (02) 555-0100 local 230", u"RAD-F-001"},
        {u"DEMO", u"CT", u"Tel. No. (02) 555-0100 local 210", u"RAD-F-001"},
    };
    for (const auto &c : cases) {
        const SiteTexts site = SiteTexts::forSite(QString::fromUtf16(c.site), u"H"_s, u"A"_s);
        const QString header = Header_Section(site, QString::fromUtf16(c.section), true);
        // The address before the telephone and the \par \plain after it fix both ends of the line,
        // so a number with extra or missing text would not match.
        EXPECT_TRUE(header.contains(u"\\par \\fs18 A\\par "_s + QString::fromUtf16(c.phone) + u"\\par \\plain"_s))
            << QString::fromUtf16(c.site).toStdString() << " " << QString::fromUtf16(c.section).toStdString();
        EXPECT_EQ(Footer_PrintDate(site, u"D"_s),
                  A + u"\\viewkind4\\uc1\\pard\\f0\\fs18 \\cf1 PRINT DATE: D \\tab\\tab\\tab\\tab\\tab\\b "_s
                      + QString::fromUtf16(c.code) + u" \\b0\\par }"_s);
    }
}

TEST(ResultPagePartsTest, HeaderPatientOneOrTwoNameLines)
{
    // These lines are the same in both name layouts. The birth date prints before the age,
    // although Header_Patient takes the age first; swapping two such string arguments would still
    // compile.
    const QString tail = u"\\par \\b DOB\\b0 \\tab       : 01/02/1980  \\b AGE:\\b0 44Y"
                         u"\\par \\b SEX\\b0 \\tab       : MALE"
                         u"\\par \\b REQUESTING\\b0 : Dr Reyes, M.D."
                         u"\\par \\b PHYSICIAN\\b0 "_s;
    // 27 characters: one line; 28: last and first name, the middle name under them.
    const RequestNames short27{u"Dela Cruz, Juan Santos Abad"_s, u"Dela Cruz"_s, u"Juan Santos"_s, u"Abad"_s};
    // Guards the test data: the case means something only if the name sits exactly on the limit,
    // so an edited name stops the test here.
    ASSERT_EQ(short27.patientName.size(), 27);
    // The one-line layout ends with an extra \par. Together with the four in the tail and the
    // closing one that makes six, the same as in the two-line layout, so the block keeps its
    // height whichever is used.
    EXPECT_EQ(Header_Patient(short27, u"44Y"_s, u"01/02/1980"_s, u"MALE"_s, u"Dr Reyes, M.D."_s),
              A + u"\\qj \\plain \\fs16\\b NAME\\b0 \\tab       : Dela Cruz, Juan Santos Abad"_s + tail
                  + u"\\par\\plain\\par }"_s);
    // One character more switches the layout. The lines are then built from the separate name
    // parts, not by cutting the full name, so those parts must be filled for long names.
    const RequestNames long28{u"Dela Cruz, Juan Santos Abadi"_s, u"Dela Cruz"_s, u"Juan Santos"_s, u"Abadi"_s};
    EXPECT_EQ(Header_Patient(long28, u"44Y"_s, u"01/02/1980"_s, u"MALE"_s, u"Dr Reyes, M.D."_s),
              A + u"\\qj \\plain \\fs16\\b NAME\\b0 \\tab       : Dela Cruz, Juan Santos\\par\\tab         Abadi"_s
                  + tail + u"\\plain\\par }"_s);
    // No request row: an empty name on the one-line layout.
    EXPECT_TRUE(Header_Patient({}, u"44Y"_s, u"01/02/1980"_s, u"MALE"_s, u"Dr Reyes, M.D."_s)
                    .startsWith(A + u"\\qj \\plain \\fs16\\b NAME\\b0 \\tab       : \\par \\b DOB"_s));
}

struct InfoCase
{
    const char16_t *hosp;
    const char16_t *accession;
    const char16_t *section;
    bool forPrinter;
    // The labels include the tabs before them, since those tabs are what changes with the length
    // of the value to their left.
    const char16_t *requestedLabel;
    const char16_t *procedureLabel;
    const char16_t *finalizedLabel;
    const char16_t *lastLine;
};

// Checks how the right-hand column is kept in line. On screen a 6-character hospital number is
// followed by two tabs and a 7-character one by a single tab, because the longer value already
// reaches further. The accession number follows the same rule in both layouts, while the printer's
// requested label has one tab for either length.
TEST(ResultPagePartsTest, HeaderInfoTabsByLengthAndLayout)
{
    // The NU row ends with the NucMed number in place of the patient type, so the OPD passed to it
    // is not printed.
    const InfoCase cases[] = {
        {u"123456", u"123456", u"XR", false, u" \\tab\\tab \\b DATE REQUESTED \\b0\\tab       : ",
         u" \\tab\\tab \\b DATE OF PROCEDURE \\b0 : ", u" \\tab\\tab \\b DATE FINALIZED \\b0\\tab       : ",
         u"\\par \\b PATIENT TYPE\\b0 \\tab : OPD"},
        {u"1234567", u"1234567", u"XR", false, u" \\tab \\b DATE REQUESTED \\b0\\tab       : ",
         u" \\tab \\b DATE OF PROCEDURE \\b0 : ", u" \\tab\\tab \\b DATE FINALIZED \\b0\\tab       : ",
         u"\\par \\b PATIENT TYPE\\b0 \\tab : OPD"},
        {u"123456", u"123456", u"XR", true, u" \\tab \\b DATE REQUESTED \\b0       : ",
         u" \\tab\\tab \\b DATE OF PROCEDURE \\b0 : ", u" \\tab\\tab \\b DATE FINALIZED \\b0\\tab         : ",
         u"\\par \\b PATIENT TYPE\\b0 \\tab : OPD"},
        {u"1234567", u"1234567", u"NU", true, u" \\tab \\b DATE REQUESTED \\b0       : ",
         u" \\tab \\b DATE OF PROCEDURE \\b0 : ", u" \\tab\\tab \\b DATE FINALIZED \\b0\\tab         : ",
         u"\\par \\b \\tab\\tab\\tab\\tab \\b NucMed Number \\b0\\tab       : NM-7"},
    };
    for (const auto &c : cases) {
        // Each right-hand label follows the value it is aligned to: requested after the hospital
        // number, procedure after the accession number, finalized after the room.
        const QString expected = A + u"\\qj \\plain \\fs16\\b HOSP.No.\\b0 \\tab : "_s + QString::fromUtf16(c.hosp)
                                 + QString::fromUtf16(c.requestedLabel) + u"Mar  1 2026 10:00AM"_s
                                 + u"\\par \\b ACCESSION NO.\\b0 \\tab : "_s + QString::fromUtf16(c.accession)
                                 + QString::fromUtf16(c.procedureLabel) + u"Mar  2 2026"_s
                                 + u"\\par \\b ROOM NO.\\b0 \\tab : 301"_s + QString::fromUtf16(c.finalizedLabel)
                                 + u"Mar  3 2026  9:05AM"_s + QString::fromUtf16(c.lastLine) + u"\\plain\\par }"_s;
        EXPECT_EQ(Header_Info(QString::fromUtf16(c.hosp), QString::fromUtf16(c.accession), u"301"_s, u"OPD"_s,
                              QString::fromUtf16(c.section), u"Mar  1 2026 10:00AM"_s, u"Mar  2 2026"_s,
                              u"Mar  3 2026  9:05AM"_s, u"NM-7"_s, c.forPrinter),
                  expected)
            << QString::fromUtf16(c.hosp).toStdString() << " printer " << c.forPrinter;
    }
}

TEST(ResultPagePartsTest, DraftAndSignedOutFooters)
{
    EXPECT_EQ(Footer_EndOfReport({}), A + S + u"-END OF REPORT-\\par }"_s);
    // Only whether the argument is empty matters: "x" adds the signed-out line but is not itself
    // printed.
    EXPECT_EQ(Footer_EndOfReport(u"x"_s), A + S + u"-END OF REPORT-\\par **REPORT ELECTRONICALLY SIGNED OUT**\\par }"_s);
    // The draft notice has its own opening, with Courier and a grey of 102,102,102, and does not
    // start from A.
    const QString C = u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321{\\fonttbl{\\f0\\fnil\\fcharset0"
                      u" Courier;}}{\\colortbl ;\\red102\\green102\\blue102;}{\\*\\generator Riched20 10.0.10240}"
                      u"\\viewkind4\\uc1 "_s;
    EXPECT_EQ(Footer_DraftNotice({}), C + u"\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18 *Unofficial Result: This"
                                          u" is a Draft Report and will not be used for diagnostic study. \\par}"_s);
    // The test is the reverse of the one for the end of the report: a finalized date removes the
    // notice. What remains is a valid document with an empty paragraph, not an empty string.
    EXPECT_EQ(Footer_DraftNotice(u"Mar  3 2026  9:05AM"_s), C + u"\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18\\par}"_s);
    EXPECT_EQ(Footer_PrintDate(demoSite(), u"Mar  9 2026 10:30AM"_s),
              A + u"\\viewkind4\\uc1\\pard\\f0\\fs18 \\cf1 PRINT DATE: Mar  9 2026 10:30AM \\tab\\tab\\tab\\tab\\tab\\b"
                  u" RAD-F-001 \\b0\\par }"_s);
    // Compared as text read back, so this check holds the wording and line breaks but not the
    // markup. Trimming drops blank paragraphs at the ends.
    EXPECT_EQ(plainText(Footer_Disclaimer()).trimmed(),
              u"*The above mentioned report is subjective medical opinion only based on the objective imaging"
              u" findings\nand should be correlated with the clinical, biochemical, microbiological and other"
              u" parameters before it can be\nused as a basis for management."_s);
}

struct SignatureCase
{
    const char16_t *section;
    const char16_t *first;
    const char16_t *second;
    const char16_t *title;
    // Holds the body only; the comparison adds A in front and the closing \par } behind.
    QString signature1;
    QString signature2;
};

// Covers who signs where. For XR, Footer_Signature1 puts the second name on top as RESIDENT/FELLOW
// and the first below it with M.D., while Footer_Signature2 keeps the given order and adds no M.D.
// For NU, Footer_Signature1 leaves the second block blank even when a second name is given.
TEST(ResultPagePartsTest, SignatureBlocksPerSection)
{
    // Starts the next signature in a new bold paragraph; it relies on the centring that S has
    // already set.
    const QString P = u"\\par\\b\\fs18 "_s;
    // Rows with empty names lose the M.D. and fixed captions such as CO-RADIOLOGIST as well, but
    // keep their paragraphs, so the blocks take up the same room. The title passed in is not used
    // everywhere: in Footer_Signature2, NU and P4 print fixed captions instead.
    const SignatureCase cases[] = {
        {u"XR", u"Ana Santos", u"Ben Cruz", u"Radiologist",
         S + u"Ben Cruz\\par\\b0 RESIDENT/FELLOW"_s + P + u"Ana Santos, M.D.\\par\\b0 Radiologist"_s,
         S + u"Ana Santos\\par\\b0 Radiologist"_s + u"\\par\\b\\qc\\fs18 Ben Cruz\\par\\b0\\fs18 CO-RADIOLOGIST"_s},
        {u"XR", u"", u"", u"", S + u"\\par\\b0 "_s + P + u"\\par\\b0 "_s, S + u"\\par\\b0 "_s + P + u"\\par\\b0\\fs18 "_s},
        {u"NU", u"Ana Santos", u"Ben Cruz", u"Nurse",
         S + u"Ana Santos, M.D.\\par\\b0 Nurse"_s + S + u"\\par\\b0 "_s,
         S + u"Ana Santos, M.D.\\par\\b0 NUCLEAR MEDICINE PHYSICIAN"_s + P + u"Ben Cruz\\par\\b0\\fs18 CO-RADIOLOGIST"_s},
        {u"NU", u"", u"", u"", u"\\par\\b  \\fs18 \\par\\b0 "_s + S + u"\\par\\b0 "_s,
         S + u"\\par\\b0 "_s + P + u"\\par\\b0\\fs18 "_s},
        {u"P4", u"Ana Santos", u"Ben Cruz", u"Radiologist",
         S + u"Ana Santos, M.D.\\par\\b0 Radiologist"_s + P + u"Ben Cruz\\par\\b0 NUCLEAR MEDICINE PHYSICIAN"_s,
         S + u"Ana Santos\\par\\b0 RADIOLOGIST"_s + P + u"Ben Cruz\\par\\b0\\fs18 RADIOLOGIST"_s},
    };
    for (const auto &c : cases) {
        const QString section = QString::fromUtf16(c.section);
        EXPECT_EQ(Footer_Signature1(section, QString::fromUtf16(c.first), QString::fromUtf16(c.second),
                                    QString::fromUtf16(c.title)),
                  A + c.signature1 + u"\\par }"_s)
            << section.toStdString();
        EXPECT_EQ(Footer_Signature2(section, QString::fromUtf16(c.first), QString::fromUtf16(c.second),
                                    QString::fromUtf16(c.title)),
                  A + c.signature2 + u"\\par }"_s)
            << section.toStdString();
    }
}

// The suffix comes from the full title, compared without regard to case: nurse gives RN and
// radiologic technologist gives RRT. The short forms RN and RT as titles add nothing. NU and P4
// ignore the title here, NU adding M.D. and P4 no suffix.
TEST(ResultPagePartsTest, VerifierSuffixByTitleOutsideNuAndP4)
{
    struct Case
    {
        const char16_t *section;
        const char16_t *title;
        const char16_t *shown;
    };
    const Case cases[] = {
        {u"XR", u"nurse", u"Ana Santos, RN"},
        {u"CT", u"NURSE", u"Ana Santos, RN"},
        {u"US", u"RADIOLOGIC TECHNOLOGIST", u"Ana Santos, RRT"},
        {u"XR", u"radiologic technologist", u"Ana Santos, RRT"},
        {u"XR", u"RN", u"Ana Santos"},
        {u"XR", u"RT", u"Ana Santos"},
        {u"NU", u"Nurse", u"Ana Santos, M.D."},
        {u"P4", u"Nurse", u"Ana Santos"},
    };
    for (const auto &c : cases) {
        const QString text = plainText(Footer_Signature2(QString::fromUtf16(c.section), u"Ana Santos"_s, {},
                                                         QString::fromUtf16(c.title)));
        // The first line holds the name with its suffix; the caption comes on the next line and is
        // left out.
        EXPECT_EQ(text.section(u'\n', 0, 0), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.section).toStdString() << " " << QString::fromUtf16(c.title).toStdString();
    }
}

TEST(ResultPagePartsTest, ValuesPrintAsTypedAndNeverChangeTheDocument)
{
    // Mixes braces, control words, accented letters and a character outside the code page. It is
    // exactly 27 characters long, so Header_Patient still prints it on one line; a longer value
    // would switch to the separate name parts, which this test leaves empty.
    const QString hostile = u"O'Neil {\\b0} \\par } Núñez 李"_s;
    EXPECT_EQ(rtfValue(hostile), u"O'Neil \\{\\\\b0\\} \\\\par \\} N\\u250?\\u241?ez \\u26446?"_s);

    // Each value-bearing part, read back, shows the value exactly and keeps its
    // own structure (the lines that follow the value are still there).
    const RequestNames names{hostile, {}, {}, {}};
    const QString patient = plainText(Header_Patient(names, u"4{0}"_s, u"\\1/2"_s, u"MALE"_s, u"}{"_s));
    // Also shows that the name's length is taken before escaping: the escaped form is longer than
    // 27 and would choose the other layout. Of the seven spaces after \tab in the RTF six remain,
    // as the first only ends the control word.
    EXPECT_EQ(patient.section(u'\n', 0, 0).toStdString(), QString(u"NAME\t      : "_s + hostile).toStdString())
        << patient.toStdString();
    EXPECT_TRUE(patient.contains(u"AGE:4{0}"_s));
    EXPECT_TRUE(patient.contains(u"DOB\t      : \\1/2"_s));
    // The unbalanced }{ would close the document's group early if it were written raw, and
    // PHYSICIAN would not follow on the next line.
    EXPECT_TRUE(patient.contains(u"REQUESTING: }{\nPHYSICIAN"_s));

    const QString sig = plainText(Footer_Signature1(u"XR"_s, hostile, u"\\}"_s, u"{T}"_s));
    // The second name comes first because XR puts the resident on top. Each value is odd in its
    // own way, so an unescaped one would upset the lines after it.
    EXPECT_EQ(sig.trimmed(), u"\\}\nRESIDENT/FELLOW\n"_s + hostile + u", M.D.\n{T}"_s);

    SiteTexts site = demoSite();
    site.hospitalName = u"St. {Luke}\\s"_s;
    EXPECT_TRUE(plainText(Header_Section(site, u"XR"_s, true)).contains(u"St. {Luke}\\s\n"_s));
}

TEST(ResultPagePartsTest, LogosBySite)
{
    struct Case
    {
        const char16_t *site;
        bool first;
        bool second;
        // The width the picture is shown at, in twips (1440 to the inch), so 1065 is about 0.74
        // inch. It is 0 for sites without a logo, where it is not compared.
        int goalWidth;
    };
    // Only BAXU has a second logo. Lower-case baxu gets none, so site codes are matched by exact
    // case, and an unknown site yields an empty string rather than an empty picture.
    const Case cases[] = {
        {u"BAXU", true, true, 1065}, {u"ZENTO", true, false, 1215}, {u"LUVA", true, false, 1140},
        {u"ROLK", true, false, 915}, {u"DEMO", true, false, 1150},  {u"baxu", false, false, 0},
        {u"OTHER", false, false, 0},
    };
    for (const auto &c : cases) {
        const QString site = QString::fromUtf16(c.site);
        const QString logo = Header_Logo(site);
        EXPECT_EQ(!logo.isEmpty(), c.first) << site.toStdString();
        EXPECT_EQ(!Header_Logo2(site).isEmpty(), c.second) << site.toStdString();
        // Without a logo there is no RTF to look into, so the picture checks below do not apply.
        if (!c.first) {
            continue;
        }
        EXPECT_TRUE(logo.contains(u"\\pngblip"_s));
        EXPECT_TRUE(logo.contains(u"\\picwgoal%1"_s.arg(c.goalWidth)));
        // The document holds one picture the rich-text reader shows.
        richtext::Document doc;
        richtext::readRtf(logo, doc);
        int pictures = 0;
        // Qt keeps an inline picture as a fragment with an image format, so going through the
        // fragments of each block finds it. This proves that the reader decoded the picture, which
        // finding \pngblip in the text does not.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                pictures += it.fragment().charFormat().isImageFormat() ? 1 : 0;
            }
        }
        EXPECT_EQ(pictures, 1) << site.toStdString();
    }
}

} // namespace

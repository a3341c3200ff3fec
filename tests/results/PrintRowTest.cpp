// The user's print row: the arguments taken from the result window, the row
// written and read back, the audit entry, and the alignment and template
// procedures.
#include "PrintingTestSupport.h"

#include "platform/db/Connection.h"
#include "results/printing/PageLayout.h"
#include "results/printing/PrintRow.h"

using namespace Qt::StringLiterals;
using namespace ResultPrinting;

namespace printingtest {
namespace {

// Checks how a user's print row is built and stored, working down from the bare argument list to
// the template rows a stored procedure makes of it. Most cases seed a request with addRequest,
// take default window values and options, and change only what they look at. Arguments are then
// compared by position, so their order and count are part of what is fixed here; stored rows go
// through a write function and are read back from the database. Several row counts have no filter,
// so a case must start with no print or audit rows left by another.
class PrintRowTest : public PrintingFixture
{
};

// One row of the table: an edit to the default values and options, and the single argument
// compared afterwards. An empty edit checks what the defaults give.
struct ArgCase
{
    const char *name;
    std::function<void(ResultWindowValues &, PrintOptions &)> change;
    int index; // 0-based argument
    QString expected;
};

TEST_P(PrintRowTest, ArgumentsFromTheWindow)
{
    const PatientRequest unverified{u"X0001"_s, u"H1001"_s, u"Dela Cruz"_s, u"Juan"_s, u"Abad"_s};
    const PatientRequest verified{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(unverified);
    addRequest(verified);
    // Blank input is not treated alike everywhere: a blank doctor gives an empty argument instead
    // of ", M.D.", while a blank second radiologist still gives ", Resident". Trimming differs
    // too, since the doctor keeps a leading space and the patient name loses it. In the address
    // case the apostrophe is character 71, so the cut to 60 removes it and only the letters
    // remain.
    const std::vector<ArgCase> cases = {
        {"patient name trimmed", [](auto &v, auto &) { v.lastName = u" Dela Cruz "_s; }, 0, u"Dela Cruz, Juan Abad"_s},
        {"empty doctor", [](auto &v, auto &) { v.doctor = u"   "_s; }, 2, QString()},
        {"doctor untrimmed", [](auto &v, auto &) { v.doctor = u" Reyes"_s; }, 2, u" Reyes, M.D."_s},
        {"no civil status", [](auto &v, auto &) { v.civilStatus = -1; }, 4, QString()},
        {"married", [](auto &, auto &) {}, 4, u"MARRIED"_s},
        {"female", [](auto &v, auto &) { v.male = false; }, 6, u"FEMALE"_s},
        {"exam date", [](auto &, auto &) {}, 10, u"03/02/2026 07:30:00"_s},
        {"apostrophes stored", [](auto &v, auto &) { v.interpretationRtf = u"{\\rtf1 O'Neil}"_s; }, 11,
         u"{\\rtf1 O`Neil}"_s},
        {"first radiologist", [](auto &, auto &) {}, 12, u"Ana L. Santos, Radiologist"_s},
        {"first radiologist at BAXU", [](auto &, auto &o) { o.siteCode = u"BAXU"_s; }, 12, u"Ana L. Santos, Radiologist|Head"_s},
        {"address cut at 60", [](auto &v, auto &) { v.address = QString(70, u'a') + u"'"_s; }, 13, QString(60, u'a')},
        {"telephone trimmed", [](auto &, auto &) {}, 14, u"555-1234"_s},
        {"second radiologist", [](auto &, auto &) {}, 18, u"Ben Cruz, Resident"_s},
        {"blank second radiologist", [](auto &v, auto &) { v.radio[1] = u"  "_s; }, 18, u", Resident"_s},
        {"no third radiologist", [](auto &, auto &) {}, 22, QString()},
        {"remarks", [](auto &, auto &) {}, 19, u"Remarks"_s},
        {"unverified: no verifier", [](auto &, auto &) {}, 21, QString()},
        {"request date", [](auto &v, auto &) { v.transDate = u"2026-03-01 10:00:00"_s; }, 25, u"03/01/2026"_s},
        {"seven zeros", [](auto &, auto &) {}, 27, u"0|0|0|0|0|0|0"_s},
    };
    for (const auto &c : cases) {
        // Fresh values and options on each pass keep one case's edit from reaching the next.
        ResultWindowValues v = windowValues(unverified, u"{\\rtf1 x}"_s);
        PrintOptions o = options();
        c.change(v, o);
        const QVariantList args = printRowArguments(db(), v, o, PrintRoad::Preview);
        // Must stop the test on a wrong size, because the next line indexes the list directly, up
        // to 27.
        ASSERT_EQ(args.size(), 28) << c.name;
        EXPECT_EQ(args[c.index].toString(), c.expected) << c.name;
    }

    // Verified: the trimmed radiologist id is the verifier.
    ResultWindowValues v = windowValues(verified, {});
    // The spaces stay in v for the rest of the test. The verifier argument trims them, but the
    // last check relies on them: with the untrimmed id the radiologist reads "M.D." instead of
    // "Radiologist".
    v.radioId[0] = u" D100 "_s;
    EXPECT_EQ(printRowArguments(db(), v, options(), PrintRoad::Preview)[21].toString(), u"D100"_s);

    // The case number only with feature 47, and never on the version road, which
    // also has no site variant and carries the version.
    PrintOptions o = options();
    o.mssClassification = true;
    o.siteCode = u"BAXU"_s;
    v.numCase = u"C-9"_s;
    // Set for both roads, so the empty argument 20 of the preview shows that the road decides, not
    // a missing value.
    v.selectedVersion = u"3"_s;
    const QVariantList preview = printRowArguments(db(), v, o, PrintRoad::Preview);
    ASSERT_EQ(preview.size(), 29);
    EXPECT_EQ(preview[28].toString(), u"C-9"_s);
    EXPECT_EQ(preview[20].toString(), QString());
    const QVariantList version = printRowArguments(db(), v, o, PrintRoad::Version);
    // One argument fewer than the preview although mssClassification is still on and numCase is
    // still filled.
    ASSERT_EQ(version.size(), 28);
    EXPECT_EQ(version[20].toString(), u"3"_s);
    // The title is looked up by the id box's text as it stands.
    EXPECT_EQ(version[12].toString(), u"Ana L. Santos, M.D."_s);
}

// The verification's rows: Verify & Print always carries the case number and
// the site's radiologist form, Direct Print/Verify neither; both are the acting
// employee's, replace only that employee's row of the admission, and write no
// audit row of their own.
TEST_P(PrintRowTest, VerificationRoadsForTheActingEmployee)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    ResultWindowValues v = windowValues(p, u"{\\rtf1 x}"_s);
    v.numCase = u"C-9"_s;
    PrintOptions o = options();
    o.siteCode = u"BAXU"_s;
    // Switched off so that the 29th argument of Verify & Print can't come from this option.
    o.mssClassification = false;
    o.actingEmployee = u"ADMIN1"_s;
    struct Road
    {
        PrintRoad road;
        int count;
        QString radiologist;
    };
    for (const Road &r : {Road{PrintRoad::VerifyPrint, 29, u"Ana L. Santos, Radiologist|Head"_s},
                          Road{PrintRoad::DirectVerify, 28, u"Ana L. Santos, Radiologist"_s}}) {
        const QVariantList args = printRowArguments(db(), v, o, r.road);
        ASSERT_EQ(args.size(), r.count);
        EXPECT_EQ(args[12].toString(), r.radiologist);
        EXPECT_EQ(args[17].toString(), u"ADMIN1"_s);
        // Index 28 exists only in the longer list.
        if (r.count == 29) {
            EXPECT_EQ(args[28].toString(), u"C-9"_s);
        }
    }
    writePrintRow(db(), v, o, PrintRoad::Preview); // the signed-in user's own row stays
    writeVerifyPrintRow(db(), v, o, PrintRoad::VerifyPrint);
    // Replaces the row written just before it for ADMIN1, so that employee still counts one row
    // and not two.
    writeVerifyPrintRow(db(), v, o, PrintRoad::DirectVerify);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult WHERE UserID = 'ADMIN1'"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult WHERE UserID = 'EMP01'"_s).toInt(), 1);
    // The one audit row comes from writePrintRow above; the two verification writes add none.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(), 1);
}

TEST_P(PrintRowTest, WrittenAndReadBackReplacingTheUsersEarlierRow)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"O'Brien"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    ResultWindowValues v = windowValues(p, u"{\\rtf1 first}"_s);
    writePrintRow(db(), v, options(), PrintRoad::Preview);
    // The apostrophe goes out as a backquote in the argument list, yet must read back as an
    // apostrophe.
    v.interpretationRtf = u"{\\rtf1 it's second}"_s;
    writePrintRow(db(), v, options(), PrintRoad::Preview);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioResult"_s).toInt(), 1);

    const auto row = readPrintRow(db(), u"X0002"_s, u"H1002"_s, u"EMP01"_s);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->interpretation, u"{\\rtf1 it's second}"_s);
    EXPECT_EQ(row->patientName, u"O'Brien, Maria Luz"_s);
    // Name and title went out joined by a comma and come back parted by a bar, for the first
    // radiologist and the verifier; the second radiologist keeps the comma.
    EXPECT_EQ(row->radiologist, u"Ana L. Santos|Radiologist"_s);
    EXPECT_EQ(row->radiologist2, u"Ben Cruz, Resident"_s);
    EXPECT_EQ(row->verifier, u"Ana L. Santos|Radiologist"_s);
    // These texts pad a one-digit day or hour with a space, hence the double blanks. The request
    // date is sent without a time, so it reads back as midnight.
    EXPECT_EQ(row->resDate, u"Mar  3 2026  9:05AM"_s);
    EXPECT_EQ(row->exDate, u"Mar  2 2026"_s);
    EXPECT_EQ(row->transaDate, u"Mar  1 2026 12:00AM"_s);
    EXPECT_EQ(row->dateToday, u"Mar  9 2026 10:30AM"_s);
    EXPECT_EQ(row->birthDate, u"01/02/1980"_s);
    EXPECT_EQ(row->transplant, u"O"_s);
    // The employee is part of the key: the same request and hospital number under another user
    // find nothing.
    EXPECT_FALSE(readPrintRow(db(), u"X0002"_s, u"H1002"_s, u"OTHER"_s));

    const auto audit = db().select(u"SELECT EmployeeID, Module, Action FROM build_file.tbLogUserUpdate"_s);
    // The second write replaced the print row but still added its own audit row.
    ASSERT_EQ(audit.size(), 2);
    EXPECT_EQ(audit[1][u"Module"_s].toText(), u"XRAY"_s);
    EXPECT_EQ(audit[1][u"Action"_s].toText(), u"SAVE/PRINT EDITED RESULT{ACCNO:X0002}; HOSPNUM:H1002 ;IDNUM:A-H1002"_s);
}

TEST_P(PrintRowTest, DraftHasNoResultDateAndAuditTexts)
{
    const PatientRequest p{u"X0001"_s, u"H1001"_s, u"Dela Cruz"_s, u"Juan"_s, u"Abad"_s};
    addRequest(p);
    writePrintRow(db(), windowValues(p, {}), options(), PrintRoad::Preview);
    const auto row = readPrintRow(db(), u"X0001"_s, u"H1001"_s, u"EMP01"_s);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->resultDate, QString());
    EXPECT_EQ(row->verifier, QString());
    writePrintRow(db(), windowValues(p, {}), options(), PrintRoad::Version);
    // If both writes carry the same LogDate, Action breaks the tie: the texts first differ at ";"
    // against "{", and ";" has the lower character code, so the version road's text comes first.
    EXPECT_EQ(db().scalar(u"SELECT Action FROM build_file.tbLogUserUpdate ORDER BY LogDate DESC, Action LIMIT 1"_s)
                  .toText(),
              u"SAVE/PRINT EDITED RESULT; HOSPNUM:H1001 ;IDNUM:A-H1001"_s);
    EXPECT_EQ(db().scalar(u"SELECT VersionNum FROM radiology.tbRadioResult"_s).toText(), QString());
}

TEST_P(PrintRowTest, AlignmentRowOfTheRequestWinsOverTheSections)
{
    // X0001 has no alignment row of its own yet, so the section's row answers.
    const auto section = loadAlignment(db(), Target::Printer, u"XR"_s, u"X0001"_s);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->DTopMargin, 2900);
    db().execute(u"INSERT INTO radiology.tbRadioPrintAlignment (Mode, RevenueID, RequestNum, DTopMargin)"
                 u" VALUES ('1', 'XR', 'X0001', 777)"_s);
    EXPECT_EQ(loadAlignment(db(), Target::Printer, u"XR"_s, u"X0001"_s)->DTopMargin, 777);
    // X0009 still gets the section's 2900, so the inserted row serves its own request only.
    EXPECT_EQ(loadAlignment(db(), Target::Printer, u"XR"_s, u"X0009"_s)->DTopMargin, 2900);
    EXPECT_FALSE(loadAlignment(db(), Target::Preview, u"ZZ"_s, u"X0001"_s));
}

TEST_P(PrintRowTest, TemplateRowFillsFieldsEscaped)
{
    // Braces and backslashes are RTF control characters, so a raw one in the name would break the
    // template's markup.
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Brace{}"_s, u"Back\\slash"_s, u"Tick'"_s, u"XR"_s, true};
    addRequest(p);
    // Run before the print row is written, when the procedure has nothing to return.
    EXPECT_TRUE(db().call(u"Radiology..spRadio_PrintResultTemplate"_s,
                          {u"X0002"_s, u"H1002"_s, u"EMP01"_s, u"True"_s})
                    .isEmpty());
    writePrintRow(db(), windowValues(p, u"{\\rtf1 body}"_s), options(), PrintRoad::Preview);
    const auto rows = db().call(u"Radiology..spRadio_PrintResultTemplate"_s,
                                {u"X0002"_s, u"H1002"_s, u"EMP01"_s, u"False"_s});
    ASSERT_EQ(rows.size(), 1);
    const db::Row &r = rows.first();
    EXPECT_TRUE(r[u"Header2"_s].toText().contains(u"Brace\\{\\}, Back\\\\slash Tick'"_s)) << r[u"Header2"_s].toText().toStdString();
    EXPECT_TRUE(r[u"Footer1"_s].toText().contains(u"SIGNED OUT"_s));
    EXPECT_TRUE(r[u"Footer2"_s].toText().contains(u"Ana L. Santos, M.D."_s));
    // The interpretation is already RTF, so its braces must come through unescaped, unlike those
    // in the name.
    EXPECT_EQ(r[u"Interpretation"_s].toText(), u"{\\rtf1 body}"_s);
    // A remaining "<<" would mean a template field was left unfilled.
    EXPECT_FALSE(r[u"Header3"_s].toText().contains(u"<<"_s));
}

// TEST_P only defines the cases; without an instantiation that supplies parameters, none of them
// would run.
RIS_INSTANTIATE_DB_TEST(PrintRowTest);

} // namespace
} // namespace printingtest

// The prepaid and package request forms on both engines, as a table of mode,
// site and photo setting: the rows listed, the rows stamped by "Recognized",
// the request form printed to PDF with its subreports; the empty list, a
// failing recognition, and the look-ups offered with the window.
#include "WardFixture.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/reporting/Report.h"
#include "requests/ward/frmRequestFormPackage.h"
#include "state/Features.h"
#include "state/RadioSetup.h"
#include "support/PdfPrinter.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QBuffer>
#include <QLabel>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Drives the pending request window from loading its list to the printed PDF, in package and
// prepaid mode, against rows that SetUp writes into the ward fixture's database. A table of cases
// sets mode, site and photo; for each, the test loads the window, recognises row 1, prints from
// the report window that opens, then reads back the stamps, the trail and the PDF. Site, photo and
// section settings are globals, so they must be set before the window that reads them. The other
// tests cover an empty list, a stamp that fails and the name look-ups.
class RequestFormPackageTest : public wardtest::WardTest
{
protected:
    void SetUp() override
    {
        WardTest::SetUp();
        exec("INSERT INTO build_file.tbcoAdmPackage (PackageID, Package)"
             " VALUES ('PKG1', 'Executive Checkup')");
        // Two items of package slip PK1 in XR, one of the same slip in CT, and
        // one already printed.
        const QDateTime requested(testsupport::kPinnedNow.date(), QTime(7, 0));
        exec("INSERT INTO station.tbNurseLogBook (RequestNum, ReferenceNum, IDNum, HospNum,"
             " RevenueID, ItemID, Description, Quantity, Amount, PackageID, RequestDate)"
             " VALUES ('N1', 'PK1', 'A100', 'H1', 'XR', 'XR01', 'CHEST PA', 1, 450, 'PKG1', ?),"
             " ('N2', 'PK1', 'A100', 'H1', 'XR', 'XR02', 'SKULL AP', 1, 300, 'PKG1', ?),"
             " ('N3', 'PK1', 'A100', 'H1', 'CT', 'CT01', 'CT BRAIN', 1, 5000, 'PKG1', ?)",
             {requested, requested, requested});
        exec("INSERT INTO station.tbNurseLogBook (RequestNum, ReferenceNum, IDNum, HospNum,"
             " RevenueID, ItemID, Description, PackageID, RequestDate, RequestPrintDate)"
             " VALUES ('N4', 'PK0', 'A200', 'H2', 'XR', 'XR01', 'CHEST PA', 'PKG1', ?, ?)",
             {requested, requested});
        // One prepaid row is still open (PP1, PrintStatus NULL) and one is already recognised
        // (PP0, PrintStatus '1'), so the prepaid list must show exactly one row.
        exec("INSERT INTO prepaid.tbPrepaidCharges (RevenueID, IdNum, HospNum, ItemID, Quantity,"
             " TransDate, PrintStatus, ChargeSlip, Description) VALUES"
             " ('XR', 'A200', 'H2', 'XR05', 1, ?, NULL, 'PP1', 'PELVIS AP'),"
             " ('XR', 'A200', 'H2', 'XR06', 1, ?, '1', 'PP0', 'KNEE AP')",
             {requested, requested});
        gUnifiedSections = true;
    }
};

// One pass of the form test: the settings to apply and what the list, the heading and the PDF must
// then show.
struct FormCase
{
    // Also the PDF's file name, so it must be unique in the table and valid in a path.
    const char *name;
    const char *mode;
    const char *site;
    bool photo;
    // Counts data rows without the grid's heading row: package mode lists N1 and N2, but neither
    // N3, which is in CT, nor N4, which is already printed.
    int rows;            // listed
    const char *slip;    // of row 1
    const char *hospNum; // of row 1
    const char *heading; // Label6
    const char *item;    // a charged item the subreport lists at QEL
};

// The third case expects SKULL AP, the slip's second item, although row 1 is the one recognised:
// the subreport must carry the whole slip. The photo is switched on once in each mode, at
// different sites, so it is tried apart from the QEL subreports.
const FormCase kFormCases[] = {
    {"package",
     "CLINICAL_MODULE",
     "GX",
     false,
     2,
     "PK1",
     "H1",
     " Package Pending Requests",
     "CHEST PA"},
    {"package at QEL with photo",
     "CLINICAL_MODULE",
     "QEL",
     true,
     2,
     "PK1",
     "H1",
     " Package Pending Requests",
     "CHEST PA"},
    {"empty mode is package",
     "",
     "QEL",
     false,
     2,
     "PK1",
     "H1",
     " Package Pending Requests",
     "SKULL AP"},
    {"prepaid",
     "PREPAID_MODULE",
     "GX",
     true,
     1,
     "PP1",
     "H2",
     " Industrial/Package Pending Requests",
     "PELVIS AP"},
    {"prepaid at QEL",
     "PREPAID_MODULE",
     "QEL",
     false,
     1,
     "PP1",
     "H2",
     " Industrial/Package Pending Requests",
     "PELVIS AP"},
};

TEST_P(RequestFormPackageTest, RecognisedRowsAreStampedAndTheirFormPrinted)
{
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    // QImage opens the closed buffer for writing by itself; afterwards png holds the complete
    // encoded file, stored below for both patients that the cases list.
    photo.save(&buffer, "PNG");
    exec("INSERT INTO patient_data.tbPatientPhoto (HospNum, Photo) VALUES ('H1', ?), ('H2', ?)",
         {png, png});
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    for (const FormCase &c : kFormCases) {
        SCOPED_TRACE(c.name);
        const bool prepaid = QString::fromUtf8(c.mode) == u"PREPAID_MODULE"_s;
        const bool qel = QString::fromUtf8(c.site) == u"QEL"_s;
        gSiteCode = QString::fromUtf8(c.site);
        gRequestFormPhoto = c.photo;
        gUnifiedSections = true;
        // Takes back the stamps of the case before, or the list would be empty from the second
        // package case on. N4 keeps its stamp, so there is still a printed row that the list must
        // leave out.
        exec("UPDATE station.tbNurseLogBook SET RequestPrintDate = NULL, RequestPrintedBy = NULL"
             " WHERE RequestNum <> 'N4'");
        exec("UPDATE prepaid.tbPrepaidCharges SET PrintStatus = NULL WHERE ChargeSlip = 'PP1'");
        testsupport::PdfPrinter printer(dir.filePath(QString::fromUtf8(c.name) + u".pdf"_s));

        frmRequestFormPackage w;
        w.Mode = QString::fromUtf8(c.mode);
        w.load();
        EXPECT_EQ(w.Label6->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(w.caption(), QString::fromUtf8(c.heading));
        EXPECT_EQ(gFromPendingRequest, u"1"_s);
        // Fatal on purpose, since the lines below read row 1. Two listed rows give Rows() 3 with
        // the heading.
        ASSERT_EQ(w.grdRequest->Rows(), c.rows + 1);
        EXPECT_EQ(w.grdRequest->TextMatrix(1, 1), QString::fromUtf8(c.hospNum));
        EXPECT_EQ(w.grdRequest->TextMatrix(1, 8), QString::fromUtf8(c.slip));
        EXPECT_EQ(w.grdRequest->TextMatrix(1, 10),
                  testsupport::kPinnedNow.date().toString(u"MM/dd/yyyy"_s));
        if (!prepaid) {
            EXPECT_EQ(w.grdRequest->TextMatrix(1, 7), u"(Executive Checkup) -CHEST PA"_s);
        }
        EXPECT_TRUE(w.cmdAccept->isEnabled());

        // The print dialog and the report window both come up during the click on cmdAccept, so
        // their scripts have to be in place before it.
        forms::test::DialogScript dialogs;
        dialogs.expectPrint();
        ModalScript modals;
        QString caption;
        QStringList filled;
        modals.on<frmReport>([&](frmReport &r) {
            caption = r.caption();
            for (const QString &name : {u"ItemCharged"_s, u"ItemCharged2"_s}) {
                // A Slip parameter that is not null shows that the main report handed the slip to
                // this subreport. At QEL both must have it, elsewhere neither.
                if (!gReport->openSubreport(name).paramValue(u"Slip"_s).isNull()) {
                    filled << name;
                }
            }
            r.cmdPrint_Click();
            // Closes the report only when printing has left it open.
            if (r.isLoaded()) {
                r.cmdClose_Click();
            }
        });
        w.grdRequest->setRow(1);
        w.cmdAccept->click();
        EXPECT_EQ(caption, u"Radiology Request Form"_s);
        EXPECT_EQ(filled, qel ? (QStringList{u"ItemCharged"_s, u"ItemCharged2"_s}) : QStringList());

        // Stamped: the slip's rows in the section only.
        if (prepaid) {
            EXPECT_EQ(
                text("SELECT PrintStatus FROM prepaid.tbPrepaidCharges WHERE ChargeSlip = 'PP1'"),
                u"1"_s);
            // With PP1 stamped just now and PP0 from the start, the procedure has nothing left to
            // return.
            EXPECT_TRUE(db().call(u"RADIOLOGY..spRadio_CheckPrepaidRequest_AllSecs"_s).isEmpty());
        } else {
            EXPECT_EQ(
                text("SELECT COUNT(*) FROM station.tbNurseLogBook WHERE ReferenceNum = 'PK1'"
                     " AND RevenueID = 'XR' AND RequestPrintedBy = 'E1' AND RequestPrintDate = ?",
                     {testsupport::kPinnedNow}),
                u"2"_s);
            // N3 belongs to the same slip PK1 but to CT, so recognising in XR must leave it
            // unstamped.
            EXPECT_EQ(text("SELECT COUNT(*) FROM station.tbNurseLogBook WHERE RevenueID = 'CT'"
                           " AND RequestPrintDate IS NULL"),
                      u"1"_s);
        }
        // The row stays until the list is loaded again.
        EXPECT_EQ(w.grdRequest->Rows(), c.rows + 1);
        EXPECT_TRUE(trail().endsWith(u"Open Pending Request Form; Click Reognized the Prepaid"
                                     u" Request; Exit Verification of Result; "_s))
            << trail().toStdString();

        ASSERT_EQ(printer.files().size(), 1);
        // Line breaks and runs of spaces become single spaces, so a phrase that wraps in the PDF
        // is still found.
        const QString pdf = testsupport::pdfText(printer.files().first()).simplified();
        EXPECT_TRUE(pdf.contains(u"RADIOLOGY REQUEST FORM"_s)) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(c.slip))) << pdf.toStdString();
        // Checks both ways: the item must be printed at QEL and must be absent at GX.
        EXPECT_EQ(pdf.contains(QString::fromUtf8(c.item)), qel) << pdf.toStdString();
        if (c.photo) {
            EXPECT_TRUE(testsupport::runTool(u"pdfimages"_s, {u"-list"_s, printer.files().first()})
                            .contains(u"image"_s));
        }
        w.cmdClose->click();
        // A single click on cmdClose leaves the exit text in the trail twice, and the check
        // expects both.
        EXPECT_TRUE(trail().endsWith(u"Exit Pending Request Form; Exit Pending Request Form; "_s));
    }
}

TEST_P(RequestFormPackageTest, EmptyListDisablesTheActions)
{
    exec("DELETE FROM station.tbNurseLogBook");
    exec("DELETE FROM prepaid.tbPrepaidCharges");
    for (const char *mode : {"CLINICAL_MODULE", "PREPAID_MODULE"}) {
        SCOPED_TRACE(mode);
        gUnifiedSections = true;
        frmRequestFormPackage w;
        w.Mode = QString::fromUtf8(mode);
        w.load();
        // An empty list also has Rows() 2, the same as a list with one request, so the disabled
        // buttons are what tells the two apart.
        EXPECT_EQ(w.grdRequest->Rows(), 2);
        EXPECT_FALSE(w.cmdAccept->isEnabled());
        EXPECT_FALSE(w.cmdPrint->isEnabled());
        w.unload();
    }
}

TEST_P(RequestFormPackageTest, FailedRecognitionPrintsNothing)
{
    frmRequestFormPackage w;
    w.Mode = u"PREPAID_MODULE"_s;
    w.load();
    ASSERT_EQ(w.grdRequest->Rows(), 2);
    // Dropped only after loading: the window already shows PP1, and the stamp is the step that
    // fails.
    exec("DROP TABLE prepaid.tbPrepaidCharges");
    PromptScript prompts;
    prompts.expectContaining(u"Failed to recognize. "_s);
    w.grdRequest->setRow(1);
    w.cmdAccept->click();
    // Must match the wording checked in the successful case letter for letter; with any other
    // spelling this check would pass whatever the trail held.
    EXPECT_FALSE(trail().contains(u"Click Reognized"_s));
    w.unload();
}

TEST_P(RequestFormPackageTest, LookUpsOfferedWithTheWindow)
{
    exec("INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType, HospNum, IdNum,"
         " LastName, ItemID, RefNum, RequestDoctorCode, TransDate)"
         " VALUES ('XR1', 'XR', 'I', 'H1', 'A100', 'Abad', 'XR01', 'CS7', 'D1', ?)",
         {testsupport::kPinnedNow});
    frmRequestFormPackage w;
    EXPECT_EQ(w.GetRequestingDoctor(u"CS7"_s, u"I"_s), u"Santos, Jose"_s);
    // The slip number alone is not enough: CS7 was saved for patient type I, so type O finds no
    // doctor and gives an empty name.
    EXPECT_EQ(w.GetRequestingDoctor(u"CS7"_s, u"O"_s), QString());
    EXPECT_EQ(w.GetPackageName(u"PKG1"_s), u"Executive Checkup"_s);
    EXPECT_EQ(w.GetPackageName(u"NONE"_s), QString());
    EXPECT_EQ(w.GetEmployeeName(u"N1"_s), u"Reyes, Maria"_s);
    EXPECT_EQ(w.GetEmployeeName(u"NOBODY"_s), QString());
}

// TEST_P only defines the tests; without this instantiation GoogleTest would have no parameters to
// run them with.
RIS_INSTANTIATE_DB_TEST(RequestFormPackageTest);

} // namespace

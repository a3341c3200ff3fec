// The late-charge window's charge slip and request form on the demo hospital,
// with the program's own templates and every printed form a PDF: what prints
// or shows by the section's print and form settings and the photo feature,
// each naming the slip, its lines and total; Save/Print prints exactly the slip
// its save used; and the file numbers of the window.
#include "FileNumberRows.h"
#include "PdfForms.h"
#include "ReceivableFixture.h"
#include "data/ChargeSlipNumbers.h"
#include "data/ReportRunner.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"
#include "requests/chargeentry/FileNumberFrame.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

constexpr auto kPrintedVisit = u"26020005B";
using receivabletest::kSaved;

class frmReceivablePrintTest : public receivabletest::ReceivableTest
{
protected:
    void SetUp() override
    {
        ReceivableTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_forms = std::make_unique<chargeforms::PdfForms>();
        gCompanyName = u"Demo General Hospital"_s;
        gCompanyAddress = u"1 Hospital Road"_s;
    }
    void TearDown() override
    {
        m_forms.reset();
        ReceivableTest::TearDown();
    }
    // The visit's patient has a photo on file.
    void givePhoto()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        db().execute(u"INSERT INTO patient_data.tbPatientPhoto (HospNum, Photo) VALUES (?, ?)"_s,
                     {u"100002"_s, png});
    }
    // The visit's exam and supply lines saved; the slip they went under.
    QString savedSlip()
    {
        auto w = openWithLines(QString::fromUtf16(kPrintedVisit));
        QString slip;
        PromptScript prompts;
        prompts.expect(kSaved);
        EXPECT_TRUE(w->SaveCharges(slip));
        w->unload();
        return slip;
    }
    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                    u" WHERE EmployeeID = '9001' AND LogOutDate IS NULL"_s)
            .toText();
    }

    std::unique_ptr<chargeforms::PdfForms> m_forms;
};

// By the section's direct printing and request-form settings and the photo
// feature: the charge slip first, then the request form; printed at once or
// shown in the viewers "CHARGESLIP" and "REQUESTFORM" (printed from there);
// each names the slip, the exam, the fee and the supply and their total; the photo on
// the form only with the feature.
TEST_P(frmReceivablePrintTest, SlipAndFormBySettings)
{
    givePhoto();
    struct Case
    {
        const char *name;
        bool autoPrint, requestForm, photo;
    };
    const Case cases[] = {
        {"printed, slip only", true, false, false},
        {"printed, slip only, photo feature", true, false, true},
        {"printed, slip and form", true, true, false},
        {"printed, slip and form with photo", true, true, true},
        {"shown, slip only", false, false, false},
        {"shown, slip only, photo feature", false, false, true},
        {"shown, slip and form", false, true, false},
        {"shown, slip and form with photo", false, true, true},
    };
    const QString slip = savedSlip();
    ASSERT_FALSE(slip.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gAutoPrintForms = c.autoPrint;
        gOPDRequestForm = c.requestForm;
        gRequestFormPhoto = c.photo;
        const qsizetype before = m_forms->files().size();
        QStringList texts;
        ModalScript modals;
        const auto printShown = [&](forms::Form &f) {
            const QString path = m_forms->path(u"shown%1.pdf"_s.arg(before + texts.size()));
            gReport->exportPdf(path);
            texts << testsupport::pdfText(path);
            f.unload();
        };
        if (!c.autoPrint) {
            modals.on(u"frmReport"_s, printShown);
            if (c.requestForm) {
                modals.on(u"frmReport"_s, printShown);
            }
        }
        auto w = open(QString::fromUtf16(kPrintedVisit));
        w->txtHospNo->setText(u"100002"_s);
        {
            PromptScript none;
            w->PrintChargeSlip(slip);
        }
        if (c.autoPrint) {
            EXPECT_TRUE(modals.shown().isEmpty());
            for (const QString &file : m_forms->files().mid(before)) {
                texts << testsupport::pdfText(file);
            }
        } else {
            EXPECT_EQ(m_forms->files().size(), before);
        }
        ASSERT_EQ(texts.size(), c.requestForm ? 2 : 1);
        EXPECT_TRUE(texts[0].contains(u"CHARGE SLIP"_s)) << texts[0].toStdString();
        if (c.requestForm) {
            EXPECT_TRUE(texts[1].contains(u"RADIOLOGY REQUEST FORM"_s)) << texts[1].toStdString();
            EXPECT_EQ(texts[1].contains(u"Photo"_s), c.photo) << texts[1].toStdString();
        }
        for (const QString &text : texts) {
            EXPECT_TRUE(text.contains(slip)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"CHEST PA"_s)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"X-RAY FILM 14X17"_s)) << text.toStdString();
            // The exam, the doctor's fee and the films: what the save charged.
            EXPECT_TRUE(text.contains(u"Garcia, Jose"_s)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"1,120.00"_s)) << text.toStdString();
        }
        if (!c.autoPrint) {
            EXPECT_EQ(modals.shown().size(), c.requestForm ? 2 : 1);
        }
        w->unload();
    }
}

// Save/Print prints the slip its own save used, once: not the slip another
// window left in the sections' last slips, and the O.R. number when paid so.
// The audit row and trail say Save/Print; the window closes.
TEST_P(frmReceivablePrintTest, SavePrintPrintsExactlyTheSlipItsSaveUsed)
{
    gAutoPrintForms = true;
    gOPDRequestForm = false;
    gUnifiedSections = true;
    struct Case
    {
        const char *name;
        QString orNumber;
    };
    const Case cases[] = {
        {"a new charge slip", QString()},
        {"paid with an O.R. number", u"OR12345"_s},
    };
    int saves = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++saves;
        // Left by another window of another section.
        gLastSlipCT = u"C900S"_s;
        const QString counter = db().scalar(u"SELECT CSlip FROM radiology.tbXROpd"_s).toText();
        const QString expected = c.orNumber.isEmpty() ? u"C"_s + counter + u"X"_s : c.orNumber;
        const qsizetype before = m_forms->files().size();
        auto w = openWithLines(QString::fromUtf16(kPrintedVisit));
        w->txtORNo->setText(c.orNumber);
        {
            PromptScript prompts;
            if (!c.orNumber.isEmpty()) {
                // The receipt paid the exam; the fee stays out, as the clerk agrees.
                paidLine(c.orNumber, u"XR001"_s, u"100002"_s);
                prompts.expect(u"Doctors' fees are not charged with an O.R. payment; these are"
                               u" left out:\nPROF. FEE: DR. Garcia, Jose 500.00\nSave the other"
                               u" lines, 620.00, without them?"_s,
                               forms::vbYes);
            }
            prompts.expect(kSaved);
            w->cmdPrint_Click();
        }
        EXPECT_FALSE(w->isLoaded());
        const QStringList printed = m_forms->files().mid(before);
        ASSERT_EQ(printed.size(), 1);
        const QString text = testsupport::pdfText(printed[0]);
        EXPECT_TRUE(text.contains(u"Slip No.: "_s + expected)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"C900S"_s));
        EXPECT_TRUE(gLastSlipCT.isEmpty());
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate WHERE Action = ?"_s,
                              {u"SAVE/PRINT OPD REQUEST; HOSPNUM:100002; IDNUM:26020005B"_s})
                      .toInt(),
                  saves);
    }
    EXPECT_EQ(trail().count(u"Click Save and Print; "_s), 2);
    gUnifiedSections = false;
}

// File numbers of the window, on the X-ray counter 41 with the prefix "X-": a
// new number (HMO visits behind the HMO prefix), another patient's number
// replaced by the computer's, a section without a counter, and the Save that
// stores the number and moves the counter at once.
TEST_P(frmReceivablePrintTest, FileNumbersOfTheWindow)
{
    db().execute(u"UPDATE radiology.tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'X-'"
                 u" WHERE Department = 'XR'"_s);
    gHMOFileNum = u"H"_s;
    gUseFileNumbers = true;
    struct Case
    {
        const char *name;
        const char16_t *idNum;
        const char16_t *proposed;
    };
    const Case cases[] = {
        {"a visit without a plan", kPrintedVisit, u"X-42"},
        {"an HMO company's visit", u"26020006B", u"HX-42"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(QString::fromUtf16(c.idNum));
        EXPECT_TRUE(w->txtFileNumber->isVisibleTo(w.get()));
        w->CmdNewFileNo_Click();
        EXPECT_EQ(w->txtFileNumber->text(), QString::fromUtf16(c.proposed));
        w->CmdNewFileNo_Click(); // the counter moves only with a save
        EXPECT_EQ(w->txtFileNumber->text(), QString::fromUtf16(c.proposed));
        EXPECT_TRUE(w->CmdNewFileNo->isEnabled());
        EXPECT_TRUE(w->cmdSaveFileNum->isEnabled());
        w->unload();
    }

    // Another patient's number typed: No empties the box, Yes gives the
    // computer's number, ControlNum + 1 in ten digits.
    db().execute(u"UPDATE radiology.tbRadioFileNumbers SET ControlNum = 123, LastName = 'Mendoza',"
                 u" FirstName = 'Liza', MiddleName = 'Ramos' WHERE FileNum = 'X3'"_s);
    const QString question = u"The File Num. X3 is assigned to Mendoza, Liza Ramos. Do you want"
                             u" to use a computer generated number?"_s;
    auto w = open(QString::fromUtf16(kPrintedVisit));
    w->txtHospNo->setText(u"100002"_s);
    w->txtSname->setText(u"Reyes"_s);
    for (const int answer : {int(forms::vbNo), int(forms::vbYes)}) {
        w->txtFileNumber->setText(u"X3"_s);
        PromptScript prompts;
        prompts.expect(question, answer);
        w->txtFileNumber_Validate();
    }
    EXPECT_EQ(w->txtFileNumber->text(), u"0000000124"_s);

    // Save: the number stored and the counter moved in one step.
    {
        PromptScript prompts;
        prompts.expect(u"File Number Saved!"_s);
        w->cmdSaveFileNum_Click();
    }
    EXPECT_EQ(filenumbertest::xrNumberOf(db(), u"100002"_s), u"0000000124"_s);
    EXPECT_EQ(filenumbertest::xrCounter(db()), u"42"_s);
    w->CmdNewFileNo_Click();
    EXPECT_EQ(w->txtFileNumber->text(), u"X-43"_s);

    // A number another patient of the section holds by the time of the save
    // (another workstation saved it meanwhile) is refused and nothing stored.
    w->txtFileNumber->setText(u"X-77"_s);
    db().execute(u"INSERT INTO radiology.tbRadioFileNumbers (RevenueID, FileNum, HospNum, LastName,"
                 u" FirstName, MiddleName) VALUES ('XR', 'X-77', '100004', 'Villanueva', 'Rosa',"
                 u" '')"_s);
    {
        PromptScript prompts;
        prompts.expect(u"The File Num. X-77 is assigned to Villanueva, Rosa . Do you want to use a"
                       u" computer generated number?"_s,
                       forms::vbNo);
        w->cmdSaveFileNum_Click();
    }
    EXPECT_EQ(filenumbertest::xrNumberOf(db(), u"100002"_s), u"0000000124"_s);
    EXPECT_EQ(filenumbertest::xrCounter(db()), u"42"_s);
    w->unload();

    // A section without a counter: "*New" empties the box and asks; No
    // cancels and keeps both buttons; Save on the empty box finds nothing.
    gRevenueID = u"ZZ"_s; // a section without a set-up row: the window's own
    auto bare = open(QString::fromUtf16(kPrintedVisit));
    {
        PromptScript prompts;
        prompts.expect(u"Do you want to generate a new File Number?"_s, forms::vbNo)
            .expect(u"User cancelled the transaction!"_s);
        bare->CmdNewFileNo_Click();
    }
    EXPECT_TRUE(bare->txtFileNumber->text().isEmpty());
    EXPECT_TRUE(bare->CmdNewFileNo->isEnabled());
    EXPECT_TRUE(bare->cmdSaveFileNum->isEnabled());
    {
        PromptScript prompts;
        prompts.expect(u"No file number found!"_s);
        bare->cmdSaveFileNum_Click();
    }
    gRevenueID = u"XR"_s;
    gUseFileNumbers = false;
}

RIS_INSTANTIATE_DB_TEST(frmReceivablePrintTest);

} // namespace
